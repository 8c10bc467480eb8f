// Decoders the image class runs itself on file bytes: the entries of icon and cursor files, and
// 32-bit bitmap files whose fourth byte is alpha.
//
// Icon and cursor files (little-endian): a 6-byte directory header (reserved, type 1 icon or 2
// cursor, entry count), 16 bytes per entry (data size at entry byte 8, data offset from the start of
// the file at entry byte 12), then each entry's data: a PNG file, or a bitmap header whose height
// counts the colour rows and the mask rows together, a colour table for 1, 2, 4 and 8 bits per
// pixel, the colour rows bottom-up, and for fewer than 32 bits the one-bit mask rows (mask bit 1 =
// transparent). These bytes come from files, so every count, offset and size is checked against
// the length of the data before it is used, in 64-bit arithmetic, and an image is made only after
// its size passed the image layer's limit; a bad entry gives a message, never a read outside the
// data.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <string_view>

#include "Outcome.h"
#include "PixelFormat.h"

namespace IconDecoder {

// The directory test: type 1 or 2, at least one entry, the whole directory inside the data, and every
// entry's data inside the data and starting with the PNG signature or a plausible bitmap header
// (header size 40 or more, width and height above 0, bit count 1, 2, 4, 8, 16, 24 or 32).
bool LooksLikeIconDirectory(std::string_view bytes);

// The directory's type field (1 icon, 2 cursor) and its entry count (the low byte, as frames are
// counted); 0 when the data are too short to hold them.
int DirectoryType(std::string_view bytes);
int DirectoryCount(std::string_view bytes);

struct IconEntry {
    QImage Image;  // 32-bit ARGB (not premultiplied), upright
    bool Png = false;
    PixelFormat Format = PixelFormat::Undefined;  // the entry's own format
};
// Decodes entry `index` (0-based, below the directory's count).
Outcome DecodeIconEntry(std::string_view bytes, int index, IconEntry& entry);

// The bytes per scan line of a bitmap: width x bits, rounded up to whole 32-bit words.
int64_t ScanLineWidth(int64_t bitCount, int64_t width);

// A bitmap file ("BM") of 32 bits per pixel and one plane, rows bottom-up after the header. Its
// alpha bytes decide the format: all 0 or all 255, RGB32 (alpha ignored); a pixel with a colour byte
// above its partial alpha, straight ARGB32; otherwise premultiplied PARGB32. Refused (not an error
// for the caller, who tries other decoders) for any other file.
Outcome DecodeAlphaBitmap(std::string_view bytes, QImage& image, PixelFormat& format);

// The same classification of 32-bit rows already in memory (4 bytes a pixel, blue, green, red,
// alpha), rows in the order given.
PixelFormat ClassifyAlpha(const uint8_t* pixels, int64_t count);

}  // namespace IconDecoder
