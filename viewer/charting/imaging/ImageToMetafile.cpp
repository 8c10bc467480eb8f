/*
 * Encodes a QImage as a placeable Windows metafile holding one StretchDIB record, either streamed
 * into a ByteSink or saved through Imaging::SaveStreamed. The placeable header, the metafile
 * header, the small setup records and the StretchDIB record's own header are built in memory
 * first, because the metafile header needs the file's total size in words and its largest record.
 * Only then are the 24-bit pixel rows converted and put, bottom-up, one row at a time. The string
 * overload hands over its bytes only on success, and ImageToMetafile checks the image size before
 * SaveStreamed is called.
 */
#include "ImageToMetafile.h"

#include <uwmf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ImageCodecs.h"

namespace GIS_Module {

namespace {

// Little-endian, low byte first: 0x0F43 is appended as 0x43, then 0x0F.
void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
// Low half first, so the whole 32-bit value comes out little-endian.
void Put32(std::string& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A small record built by libUEMF, appended; false when it could not be built.
bool Append(std::string& out, char* record) {
    // A null record means the libUEMF builder could not make it.
    if (!record) return false;
    // The length comes from the record's own size field, so records of any size are copied whole.
    out.append(record, U_wmr_size(reinterpret_cast<const U_METARECORD*>(record)));
    // The record is released here once its bytes are copied, so callers never free it.
    std::free(record);
    return true;
}

}  // namespace

// Every refusal below happens before the first byte reaches the sink, so a refused image leaves
// the sink untouched.
Outcome EncodeImageAsWmf(const QImage& image, QSize frame, Imaging::ByteSink& sink) {
    if (image.isNull()) return Outcome::Refused("There is no image to write as a metafile.");
    if (Outcome size = Imaging::CheckImageSize(image.width(), image.height(), "Metafile"); !size) return size;
    // A frame of 0 or less either way, such as a default QSize of -1 x -1, becomes the image size,
    // for example 640 x 480.
    if (frame.width() <= 0 || frame.height() <= 0) frame = image.size();
    // The frame is written as 16-bit bounding-box and window-extent values, so it must fit 32767.
    if (frame.width() > INT16_MAX || frame.height() > INT16_MAX) {
        return Outcome::Refused("Metafile: a frame of " + std::to_string(frame.width()) + " x " +
                                std::to_string(frame.height()) +
                                " exceeds the 32767 units a metafile can address.");
    }
    const int w = image.width(), h = image.height();
    // The StretchDIB record stores the source width and height as 16-bit values too.
    if (w > INT16_MAX || h > INT16_MAX) {
        return Outcome::Refused("Metafile: an image of " + std::to_string(w) + " x " + std::to_string(h) +
                                " pixels exceeds the 32767 a metafile can address.");
    }
    // Bottom-up 24-bit rows padded to four bytes, as a device-independent bitmap stores them.
    const uint32_t stride = (static_cast<uint32_t>(w) * 3 + 3) & ~uint32_t{3};
    // For a 5 x 2 image the stride is (15 + 3) & ~3 = 16, so pixelBytes is 32.
    const uint32_t pixelBytes = stride * static_cast<uint32_t>(h);

    // The placeable header: the frame and its units per inch, so that a reader draws the picture at
    // the image's size on paper (96 dots per inch when the image has no resolution).
    const double dpi = image.dotsPerMeterX() > 0 ? Imaging::DotsPerInch(image.dotsPerMeterX()) : 96.0;
    // Units per inch are scaled by frame width over image width, so the frame covers the image's
    // size on paper. For example, at 96 dpi an 800-pixel image in a 1600-unit frame gets 192. The
    // result is clamped to the 16-bit field.
    const auto inch = static_cast<uint16_t>(std::clamp<long>(std::lround(dpi * frame.width() / w), 1, 65535));
    std::string head;
    // The fixed 32-bit value that starts a placeable header.
    Put32(head, 0x9AC6CDD7u);
    Put16(head, 0);  // handle
    // Bounding box as left, top, right and bottom in frame units.
    for (const int v : {0, 0, frame.width(), frame.height()}) Put16(head, static_cast<uint16_t>(v));
    Put16(head, inch);
    Put32(head, 0);  // reserved
    uint16_t checksum = 0;
    // The checksum XORs the ten 16-bit words written so far: 4 + 2 + 8 + 2 + 4 = 20 bytes.
    for (size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(head[i]) | static_cast<uint8_t>(head[i + 1]) << 8);
    // The placeable header ends here at 22 bytes. The metafile header is appended to the same
    // string later, once the record sizes are known.
    Put16(head, checksum);

    // The records around the picture.
    std::string before, after;
    // The casts cannot wrap, because the frame was already checked against 32767.
    const auto p16 = [](int x, int y) { return point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y)); };
    // The window of the frame's size at origin 0,0, with anisotropic mapping, stretches the frame
    // over whatever area the reader draws into. The end-of-file record goes into `after`.
    bool ok = Append(before, U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC)) &&
              Append(before, U_WMRSETWINDOWORG_set(p16(0, 0))) &&
              Append(before, U_WMRSETWINDOWEXT_set(p16(frame.width(), frame.height()))) &&
              Append(before, U_WMRSETSTRETCHBLTMODE_set(U_STRETCH_DELETESCANS)) && Append(after, U_WMREOF_set());
    // Only a null record from a builder makes ok false.
    if (!ok) return Outcome::FileError("Metafile: out of memory.");
    // The picture: a StretchDIB record of the whole image over the whole frame.
    std::string dib;
    // 6 bytes of record size and function, 4 of raster operation, 2 of colour usage, 16 of eight
    // coordinates, and 40 of bitmap header. A 5 x 2 image gives 68 + 32 = 100 bytes. The total is
    // always even, because the stride is a multiple of four, so the halving is exact.
    const uint32_t dibBytes = 6 + 4 + 2 + 16 + 40 + pixelBytes;
    Put32(dib, dibBytes / 2);
    Put16(dib, 0x0F43);  // META_STRETCHDIB
    Put32(dib, U_SRCCOPY);
    Put16(dib, U_DIB_RGB_COLORS);
    // Source height, width, y and x, then destination height, width, y and x, so the whole image
    // stretches over the whole frame.
    for (const int v : {h, w, 0, 0, frame.height(), frame.width(), 0, 0}) Put16(dib, static_cast<uint16_t>(v));
    // A positive height marks bottom-up rows. The 24 bits, the uncompressed type and the zero
    // colour counts mean no colour table comes before the pixels.
    Put32(dib, 40);  // the bitmap's header
    Put32(dib, static_cast<uint32_t>(w));
    Put32(dib, static_cast<uint32_t>(h));
    Put16(dib, 1);
    Put16(dib, 24);
    Put32(dib, U_BI_RGB);
    Put32(dib, pixelBytes);
    Put32(dib, static_cast<uint32_t>(image.dotsPerMeterX()));
    Put32(dib, static_cast<uint32_t>(image.dotsPerMeterY()));
    Put32(dib, 0);
    Put32(dib, 0);
    // The metafile header: the file's size in words (after the placeable header), no objects, the
    // largest record.
    const uint32_t words = static_cast<uint32_t>((18 + before.size() + dibBytes + after.size()) / 2);
    Put16(head, 1);       // in memory
    Put16(head, 9);       // header words
    Put16(head, 0x0300);  // version
    Put32(head, words);
    Put16(head, 0);  // objects
    // The StretchDIB record is given as the largest record, since the setup records are only a few
    // words.
    Put32(head, dibBytes / 2);
    Put16(head, 0);
    // A failed Put ends the encoding with FileError. For a saved file, SaveStreamed then keeps the
    // previous file.
    if (!sink.Put(head) || !sink.Put(before) || !sink.Put(dib))
        return Outcome::FileError("Metafile: the file could not be written.");

    // RGB32 and ARGB32 scan lines are already QRgb values. Any other format is converted to RGB32
    // first. Alpha is never written.
    const QImage source = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    // The row is reused for every line. Its padding bytes past 3 * w are never written, so they
    // stay zero.
    std::vector<char> row(stride, 0);
    // Last scan line first, matching the bottom-up order declared by the positive height.
    for (int y = h - 1; y >= 0; --y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        char* out = row.data();
        for (int x = 0; x < w; ++x) {
            *out++ = static_cast<char>(qBlue(in[x]));
            *out++ = static_cast<char>(qGreen(in[x]));
            *out++ = static_cast<char>(qRed(in[x]));
        }
        if (!sink.Put(row.data(), row.size())) return Outcome::FileError("Metafile: the file could not be written.");
    }
    // The end-of-file record closes the file after the last pixel row.
    if (!sink.Put(after)) return Outcome::FileError("Metafile: the file could not be written.");
    return Outcome::Ok();
}

// `bytes` is replaced only on success. On failure it keeps its previous content.
Outcome EncodeImageAsWmf(const QImage& image, QSize frame, std::string& bytes) {
    std::string out;
    Imaging::StringSink sink(out);
    Outcome encoded = EncodeImageAsWmf(image, frame, sink);
    if (encoded) bytes = std::move(out);
    return encoded;
}

Outcome ImageToMetafile(const QImage& image, const std::filesystem::path& target, QSize frame) {
    // Checked here with the quoted target as the name, so the message names the file before
    // SaveStreamed is called.
    if (Outcome size = Imaging::CheckImageSize(image.width(), image.height(), Imaging::Quoted(target)); !size)
        return size;
    return Imaging::SaveStreamed(target,
                                 [&](Imaging::ByteSink& sink) { return EncodeImageAsWmf(image, frame, sink); });
}

}  // namespace GIS_Module
