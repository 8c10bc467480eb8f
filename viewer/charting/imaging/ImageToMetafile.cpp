#include "ImageToMetafile.h"

#include <uwmf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ImageCodecs.h"

namespace GIS_Module {

namespace {

// Appends a record built by libUEMF; false when it could not be built or appended.
bool Append(WMFTRACK* wt, char* record) {
    return record && wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1) == 0;
}

}  // namespace

Outcome EncodeImageAsWmf(const QImage& image, QSize frame, std::string& bytes) {
    if (image.isNull()) return Outcome::Refused("There is no image to write as a metafile.");
    if (Outcome size = Imaging::CheckImageSize(image.width(), image.height(), "Metafile"); !size) return size;
    if (frame.width() <= 0 || frame.height() <= 0) frame = image.size();
    if (frame.width() > INT16_MAX || frame.height() > INT16_MAX) {
        return Outcome::Refused("Metafile: a frame of " + std::to_string(frame.width()) + " x " +
                                std::to_string(frame.height()) +
                                " exceeds the 32767 units a metafile can address.");
    }

    // Bottom-up 24-bit rows padded to four bytes, as a device-independent bitmap stores them.
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    const int w = rgb.width(), h = rgb.height();
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    std::vector<char> pixels(stride * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels.data() + stride * static_cast<size_t>(h - 1 - y), rgb.constScanLine(y),
                    static_cast<size_t>(w) * 3);
    }
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, static_cast<uint32_t>(pixels.size()),
                             image.dotsPerMeterX(), image.dotsPerMeterY(), 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    if (!info) return Outcome::FileError("Metafile: out of memory.");

    // libUEMF writes its result to a named file when finished; it goes to a memory stream instead,
    // so that the target is only ever replaced whole.
    WMFTRACK* wt = nullptr;
    if (wmf_start("/dev/null", 1 << 16, 1 << 16, &wt) != 0 || !wt) {
        std::free(info);
        return Outcome::FileError("Metafile: the metafile writer could not start.");
    }
    std::fclose(wt->fp);
    char* buffer = nullptr;
    size_t length = 0;
    wt->fp = open_memstream(&buffer, &length);
    (void)wmf_highwater(U_HIGHWATER_CLEAR);

    const auto p16 = [](int x, int y) {
        return point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y));
    };
    bool ok = wt->fp != nullptr;
    ok = ok && wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(nullptr, 0)), wt, 1) == 0;
    ok = ok && Append(wt, U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    ok = ok && Append(wt, U_WMRSETWINDOWORG_set(p16(0, 0)));
    ok = ok && Append(wt, U_WMRSETWINDOWEXT_set(p16(frame.width(), frame.height())));
    ok = ok && Append(wt, U_WMRSETSTRETCHBLTMODE_set(U_STRETCH_DELETESCANS));
    ok = ok && Append(wt, U_WMRSTRETCHDIB_set(p16(0, 0), p16(frame.width(), frame.height()), p16(0, 0),
                                              p16(w, h), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                              static_cast<uint32_t>(pixels.size()), pixels.data()));
    ok = ok && Append(wt, U_WMREOF_set());
    ok = ok && wmf_finish(wt) == 0;  // fills in the header's sizes, writes and closes the stream
    if (wt->fp) std::fclose(wt->fp);
    wt->fp = nullptr;
    wmf_free(&wt);
    std::free(info);
    if (ok && buffer) bytes.assign(buffer, length);
    std::free(buffer);
    if (!ok) return Outcome::FileError("Metafile: the metafile could not be built.");
    return Outcome::Ok();
}

Outcome ImageToMetafile(const QImage& image, const std::filesystem::path& target, QSize frame) {
    std::string bytes;
    if (Outcome encoded = EncodeImageAsWmf(image, frame, bytes); !encoded) {
        return Imaging::Prefixed(encoded, Imaging::Quoted(target) + ": ");
    }
    return Imaging::WriteFileBytes(target, bytes);
}

}  // namespace GIS_Module
