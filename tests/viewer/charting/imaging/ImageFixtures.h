// Small image files built byte by byte for the tests: icon and cursor files with bitmap or PNG
// entries, 32-bit bitmap files with alpha, and animated GIFs.
#pragma once

#include <gif_lib.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

inline void Put16(std::string& s, uint16_t v) {
    s.append(reinterpret_cast<const char*>(&v), 2);
}
inline void Put32(std::string& s, uint32_t v) {
    s.append(reinterpret_cast<const char*>(&v), 4);
}

// One entry's data: a bitmap header, table, colour rows and mask rows as given (rows bottom-up).
inline std::string BitmapEntry(int width, int height, int bits, const std::vector<uint32_t>& table,
                               const std::string& colourRows, const std::string& maskRows) {
    std::string d;
    Put32(d, 40);
    Put32(d, static_cast<uint32_t>(width));
    Put32(d, static_cast<uint32_t>(height * 2));
    Put16(d, 1);
    Put16(d, static_cast<uint16_t>(bits));
    Put32(d, 0);
    Put32(d, 0);
    Put32(d, 0);
    Put32(d, 0);
    Put32(d, static_cast<uint32_t>(table.size()));
    Put32(d, 0);
    for (uint32_t c : table) Put32(d, c);
    return d + colourRows + maskRows;
}

inline std::string PngBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

// An icon (type 1) or cursor (type 2) file of the entries' data.
inline std::string IconFile(int type, const std::vector<std::string>& entries) {
    std::string f;
    Put16(f, 0);
    Put16(f, static_cast<uint16_t>(type));
    Put16(f, static_cast<uint16_t>(entries.size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (const std::string& e : entries) {
        f.append(8, '\0');  // width, height, colours, reserved, planes, bit count: not read
        Put32(f, static_cast<uint32_t>(e.size()));
        Put32(f, offset);
        offset += static_cast<uint32_t>(e.size());
    }
    for (const std::string& e : entries) f += e;
    return f;
}

// A 32-bit bitmap file of the given pixels (blue, green, red, alpha), rows bottom-up.
inline std::string AlphaBitmap(int width, int height, const std::vector<uint32_t>& pixels) {
    std::string f = "BM";
    Put32(f, static_cast<uint32_t>(54 + pixels.size() * 4));
    Put32(f, 0);
    Put32(f, 54);
    Put32(f, 40);
    Put32(f, static_cast<uint32_t>(width));
    Put32(f, static_cast<uint32_t>(height));
    Put16(f, 1);
    Put16(f, 32);
    f.append(24, '\0');
    for (uint32_t p : pixels) Put32(f, p);
    return f;
}

inline int AppendGif(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

// An animated GIF of 4 x 4 frames, each a solid colour of a 4-entry table whose entry 3 is
// transparent when `transparent`; delays in hundredths; a loop extension when loop >= 0.
inline std::string AnimatedGif(const std::vector<int>& colourIndexes, const std::vector<int>& delaysCs,
                               int loop, bool transparent) {
    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 4, 4, 8, 0, map);
    if (loop >= 0) {
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        const unsigned char block[3] = {1, static_cast<unsigned char>(loop & 0xFF),
                                        static_cast<unsigned char>(loop >> 8)};
        EGifPutExtensionBlock(gif, 3, block);
        EGifPutExtensionTrailer(gif);
    }
    for (size_t i = 0; i < colourIndexes.size(); ++i) {
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, delaysCs[i],
                                 transparent ? 3 : NO_TRANSPARENT_COLOR};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        EGifPutImageDesc(gif, 0, 0, 4, 4, false, nullptr);
        std::vector<GifPixelType> row(4, static_cast<GifPixelType>(colourIndexes[i]));
        for (int y = 0; y < 4; ++y) EGifPutLine(gif, row.data(), 4);
    }
    GifFreeMapObject(map);
    EGifCloseFile(gif, &error);
    return out;
}

}  // namespace fixtures
