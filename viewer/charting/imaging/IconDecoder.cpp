/*
 * Reads icon and cursor directories (types 1 and 2) and 32-bit bitmap files into QImage.
 * LooksLikeIconDirectory checks the six-byte header and each 16-byte entry, while DecodeIconEntry
 * finds one entry's data and hands it either to Qt's PNG reader or to the local bitmap decoder,
 * which turns the AND mask into alpha. DecodeAlphaBitmap copies a 32-bit bitmap and picks RGB32,
 * ARGB32 or premultiplied ARGB32 from its alpha bytes through ClassifyAlpha. Offsets and sizes
 * taken from the data are checked with Fits before the bytes they name are read, and the pixel
 * count goes through the image layer's size limit before pixels are allocated.
 */
#include "IconDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstring>
#include <vector>

#include "ImageCodecs.h"

namespace IconDecoder {

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Little-endian reads that callers have bounds-checked.
uint32_t U32(std::string_view b, uint64_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
uint16_t U16(std::string_view b, uint64_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}
int32_t I32(std::string_view b, uint64_t at) {
    return static_cast<int32_t>(U32(b, at));
}

bool Fits(std::string_view b, uint64_t offset, uint64_t size) {
    // Testing offset first and then size against b.size() - offset keeps offset + size from
    // overflowing. With 10 bytes, offset 8 and size 2 fit, but size 3 does not.
    return offset <= b.size() && size <= b.size() - offset;
}

bool ValidBitCount(uint32_t bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The data of entry k: offset and size checked against the data.
bool EntryData(std::string_view b, int k, std::string_view& data) {
    // Entry k's 16 bytes follow the 6-byte header; its data size is at +8 and its data offset at
    // +12.
    const uint64_t entry = 6 + 16 * static_cast<uint64_t>(k);
    if (!Fits(b, entry, 16)) return false;
    const uint32_t size = U32(b, entry + 8), offset = U32(b, entry + 12);
    // A size or offset of 0 is refused as if it lay outside the data.
    if (size == 0 || offset == 0 || !Fits(b, offset, size)) return false;
    data = b.substr(offset, size);
    return true;
}

bool IsPng(std::string_view data) {
    return data.size() >= 8 && std::memcmp(data.data(), kPngSignature, 8) == 0;
}

Outcome Bad(int index, const std::string& what) {
    return Outcome::Refused("Icon entry " + std::to_string(index) + ": " + what + ".");
}

Outcome DecodePngEntry(std::string_view data, int index, IconEntry& entry) {
    // fromRawData does not copy, so `data` must stay alive while the reader works; it does within
    // this function.
    QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size is read from the PNG header before decoding, so the size limit applies before
    // memory is taken for pixels.
    const QSize size = reader.size();
    if (!size.isValid()) return Bad(index, "the PNG data have no valid header");
    if (Outcome fits =
            Imaging::CheckImageSize(size.width(), size.height(), "Icon entry " + std::to_string(index));
        !fits) {
        return fits;
    }
    QImage image;
    if (!reader.read(&image)) return Bad(index, "the PNG data cannot be decoded");
    // The image becomes ARGB32 whatever the PNG's own pixel format.
    entry.Image = image.convertToFormat(QImage::Format_ARGB32);
    entry.Png = true;
    entry.Format = PixelFormat::ARGB32;
    return Outcome::Ok();
}

// Only valid bit counts reach here: 2-bit entries are reported as Indexed4, and 32 bits as ARGB32.
PixelFormat EntryFormat(uint32_t bits) {
    switch (bits) {
        case 1:
            return PixelFormat::Indexed1;
        case 2:
        case 4:
            return PixelFormat::Indexed4;
        case 8:
            return PixelFormat::Indexed8;
        case 16:
            return PixelFormat::RGB555;
        case 24:
            return PixelFormat::RGB24;
        default:
            return PixelFormat::ARGB32;
    }
}

uint8_t Expand5(uint32_t v) {
    // Spreads 0 to 31 over 0 to 255: 16 gives 132, 30 gives 247 and 31 gives 255.
    return v == 31 ? 255 : static_cast<uint8_t>((v * 256) / 31);
}

Outcome DecodeBitmapEntry(std::string_view data, int index, IconEntry& entry) {
    if (data.size() < 40) return Bad(index, "the bitmap header is cut short");
    const uint32_t headerSize = U32(data, 0);
    const int32_t width = I32(data, 4), fullHeight = I32(data, 8);
    const uint32_t bits = U16(data, 14), coloursUsed = U32(data, 32);
    if (headerSize < 40 || headerSize > data.size()) return Bad(index, "the bitmap header size is not valid");
    // The stored height counts the colour rows and the mask rows together, so the image gets half:
    // 64 gives 32 rows, and a height of 1 gives none.
    if (width <= 0 || fullHeight <= 1) return Bad(index, "the bitmap has no pixels");
    if (!ValidBitCount(bits))
        return Bad(index, "the bit count " + std::to_string(bits) + " is not supported");
    const int64_t height = fullHeight / 2;
    if (Outcome fits = Imaging::CheckImageSize(width, height, "Icon entry " + std::to_string(index)); !fits)
        return fits;

    uint64_t at = headerSize;
    std::vector<uint32_t> table;  // blue, green, red, fourth byte as stored
    if (bits <= 8) {
        // A colours-used count of 0 means the full table of 2^bits entries, so 4 bits give 16
        // entries and 64 bytes. More than 256 entries are refused.
        const uint64_t entries = coloursUsed != 0 ? coloursUsed : (uint64_t{1} << bits);
        if (entries > 256 || !Fits(data, at, entries * 4))
            return Bad(index, "the colour table does not fit the data");
        table.resize(entries);
        for (uint64_t i = 0; i < entries; ++i) table[i] = U32(data, at + 4 * i);
        at += entries * 4;
    }
    // Rows are padded to whole 4-byte words: width 10 takes 32 bytes at 24 bits, and its mask rows
    // take 4 bytes.
    const uint64_t stride = static_cast<uint64_t>(ScanLineWidth(bits, width));
    const uint64_t maskStride = static_cast<uint64_t>(ScanLineWidth(1, width));
    const uint64_t h = static_cast<uint64_t>(height), w = static_cast<uint64_t>(width);
    if (!Fits(data, at, stride * h)) return Bad(index, "the colour rows do not fit the data");
    const uint64_t maskAt = at + stride * h;
    // 32-bit entries need no mask rows, because their fourth byte is their own alpha.
    if (bits < 32 && !Fits(data, maskAt, maskStride * h))
        return Bad(index, "the mask rows do not fit the data");

    QImage image(width, static_cast<int>(height), QImage::Format_ARGB32);
    if (image.isNull()) return Bad(index, "out of memory");
    for (uint64_t row = 0; row < h; ++row) {
        // Rows are stored bottom-up.
        auto* out = reinterpret_cast<uint8_t*>(image.scanLine(static_cast<int>(h - 1 - row)));
        const auto* in = reinterpret_cast<const uint8_t*>(data.data() + at + row * stride);
        const auto* mask =
            bits < 32 ? reinterpret_cast<const uint8_t*>(data.data() + maskAt + row * maskStride) : nullptr;
        for (uint64_t x = 0; x < w; ++x) {
            uint8_t* px = out + 4 * x;  // blue, green, red, alpha in memory
            if (bits <= 8) {
                const uint64_t bit = x * bits;
                // Pixels are packed from the high end of each byte: with 4 bits, x = 3 gives bit
                // 12, byte 1 and shift 0, the low nibble. An index past the table gives colour 0.
                const uint32_t value = (in[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                const uint32_t colour = value < table.size() ? table[value] : 0;
                std::memcpy(px, &colour, 4);
            } else if (bits == 16) {
                const uint32_t v = in[2 * x] | (uint32_t{in[2 * x + 1]} << 8);
                px[0] = Expand5(v & 31);
                px[1] = Expand5((v >> 5) & 31);
                px[2] = Expand5((v >> 10) & 31);
                px[3] = 0;
            } else if (bits == 24) {
                std::memcpy(px, in + 3 * x, 3);
                px[3] = 0;
            } else {
                std::memcpy(px, in + 4 * x, 4);
            }
            // A set mask bit makes the pixel transparent and a clear bit makes it opaque; 32-bit
            // pixels keep their own alpha.
            if (mask) px[3] = ((mask[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
        }
    }
    entry.Image = image;
    entry.Png = false;
    entry.Format = EntryFormat(bits);
    return Outcome::Ok();
}

}  // namespace

int64_t ScanLineWidth(int64_t bitCount, int64_t width) {
    // Rounds the row's bits up to a multiple of 32 and returns bytes: 1 bit at width 33 gives 64
    // bits, so 8 bytes.
    return ((width * bitCount + 31) & ~int64_t{31}) / 8;
}

int DirectoryType(std::string_view bytes) {
    return bytes.size() >= 6 ? U16(bytes, 2) : 0;
}
int DirectoryCount(std::string_view bytes) {
    // Only the count's low byte is taken: a stored 259 gives 3.
    return bytes.size() >= 6 ? (U16(bytes, 4) & 0xFF) : 0;
}

bool LooksLikeIconDirectory(std::string_view b) {
    if (b.size() < 6) return false;
    const uint16_t type = U16(b, 2), count = U16(b, 4);
    // The file must be of type 1 or 2, list one entry or more, and hold the whole entry table.
    if ((type != 1 && type != 2) || count == 0 || !Fits(b, 6, 16 * uint64_t{count})) return false;
    for (int k = 0; k < count; ++k) {
        std::string_view data;
        if (!EntryData(b, k, data)) return false;
        if (IsPng(data)) continue;
        // A bitmap entry needs 16 bytes for the header fields checked next.
        if (data.size() < 16) return false;
        if (U32(data, 0) < 40 || I32(data, 4) <= 0 || I32(data, 8) <= 0 || !ValidBitCount(U16(data, 14)))
            return false;
    }
    return true;
}

Outcome DecodeIconEntry(std::string_view bytes, int index, IconEntry& entry) {
    const int count = DirectoryCount(bytes);
    // The index is checked against the low-byte count, while the table fit below uses the full
    // stored count.
    if (index < 0 || index >= count) {
        return Outcome::Refused("Icon entry " + std::to_string(index) + ": the directory lists " +
                                std::to_string(count) + " entries.");
    }
    if (!Fits(bytes, 6, 16 * uint64_t{U16(bytes, 4)})) {
        return Outcome::Refused("Icon directory: its " + std::to_string(U16(bytes, 4)) +
                                " entries do not fit the data.");
    }
    std::string_view data;
    if (!EntryData(bytes, index, data)) return Bad(index, "its offset and size lie outside the data");
    return IsPng(data) ? DecodePngEntry(data, index, entry) : DecodeBitmapEntry(data, index, entry);
}

PixelFormat ClassifyAlpha(const uint8_t* pixels, int64_t count) {
    int64_t transparent = 0, opaque = 0;
    for (int64_t i = 0; i < count; ++i) {
        const uint8_t* p = pixels + 4 * i;
        const uint8_t a = p[3];
        if (a == 0) {
            ++transparent;
        } else if (a == 255) {
            ++opaque;
        } else if (p[0] > a || p[1] > a || p[2] > a) {
            return PixelFormat::ARGB32;  // a colour above its alpha cannot be premultiplied
        }
    }
    // All alpha 0 or all 255, including a count of 0, gives RGB32 with alpha ignored; a mix that
    // passes the test above gives premultiplied ARGB32.
    if (transparent == count || opaque == count) return PixelFormat::RGB32;
    return PixelFormat::PARGB32;
}

Outcome DecodeAlphaBitmap(std::string_view b, QImage& image, PixelFormat& format) {
    // The tag at 0 must be 19778, the planes at 26 must be 1 and the bit count at 28 must be 32.
    if (b.size() < 30 || U16(b, 0) != 19778 || U16(b, 28) != 32 || U16(b, 26) != 1) {
        return Outcome::Refused("Not a 32-bit bitmap file.");
    }
    const int32_t width = I32(b, 18), height = I32(b, 22);
    const uint32_t headerSize = U32(b, 14);
    if (width <= 0 || height <= 0) return Outcome::Refused("The 32-bit bitmap has no pixels.");
    if (Outcome fits = Imaging::CheckImageSize(width, height, "Bitmap"); !fits) return fits;
    const uint64_t rowBytes = 4 * static_cast<uint64_t>(width);
    // The pixel rows are taken to start right after the 14-byte file header and the info header,
    // whose size is stored at 14.
    const uint64_t start = 14 + uint64_t{headerSize};
    // At 32 bits every row is exactly 4 × width bytes, so no padding is needed.
    if (!Fits(b, start, rowBytes * static_cast<uint64_t>(height))) {
        return Outcome::Refused("The rows of the 32-bit bitmap do not fit the file.");
    }
    const auto* rows = reinterpret_cast<const uint8_t*>(b.data() + start);
    format = ClassifyAlpha(rows, static_cast<int64_t>(width) * height);
    const QImage::Format qt = format == PixelFormat::RGB32    ? QImage::Format_RGB32
                              : format == PixelFormat::ARGB32 ? QImage::Format_ARGB32
                                                              : QImage::Format_ARGB32_Premultiplied;
    QImage out(width, height, qt);
    if (out.isNull()) return Outcome::Refused("Out of memory for the 32-bit bitmap.");
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so file row y fills image row height - 1 - y.
        uchar* line = out.scanLine(height - 1 - y);
        std::memcpy(line, rows + rowBytes * static_cast<uint64_t>(y), rowBytes);
        if (format == PixelFormat::RGB32) {
            for (int x = 0; x < width; ++x) line[4 * x + 3] = 255;  // the alpha bytes mean nothing here
        }
    }
    image = out;
    return Outcome::Ok();
}

}  // namespace IconDecoder
