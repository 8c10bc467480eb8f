// A device-independent bitmap of 1, 4, 8 or 24 bits per pixel: rows stored bottom-up, each padded to
// four bytes, with a colour table of up to 256 entries for the indexed depths; filled from a picture
// or from an area of another image, painted onto an image with a raster operation, and copied into
// grey, resized, mirrored or rotated images.
//
// Colours that an indexed image cannot hold exactly become the nearest entry of its table (least
// squared distance in red, green and blue; the first such entry). New indexed images get a grey
// table: entry i of 2^depth has the level i x 255 / (2^depth - 1).
#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

class cImage {
  public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BitCount() const { return bits_; }
    // The first byte of the bottom row; null when empty.
    uint8_t* DIBitsPtr() { return pixels_.empty() ? nullptr : pixels_.data(); }
    int BytesPerScanLine() const { return BytesPerScanLine(bits_, width_); }
    static int BytesPerScanLine(int bitCount, int width);
    // The colour table (RGB in the low three bytes), empty for 24 bits.
    const std::vector<QRgb>& ColorTable() const { return table_; }
    void SetColorTable(const std::vector<QRgb>& table);
    // The image as a QImage, for drawing it or looking at it.
    QImage Picture() const;

    // A new image of the size and depth (1, 4, 8 or 24); false, and the image empty, otherwise.
    bool Create(int width, int height, int bitCount);
    // A copy of the picture at `bitCount` bits, or at the picture's own depth when 0 (16 taken as
    // 24; a 32-bit picture cannot be copied at its own depth).
    bool CopyStdPicture(const QImage& picture, int bitCount);
    // A copy of the area at (srcLeft, srcTop); bitCount 0 takes the depth from the source's colour
    // table: 1 for up to 2 entries, 4 for up to 16, 8 for up to 256, 24 without a table.
    bool CopyHDC(const QImage& source, int width, int height, int bitCount, int srcLeft, int srcTop);
    // Copies the source's colour table when it has one of at most 2^BitCount entries.
    bool CopyPalletHDC(const QImage& source);
    // Block transfer of the whole image to (destLeft, destTop) with a raster operation (copy, paint,
    // and, invert, not-copy); false for another operation or an empty image.
    bool PaintHDC(QImage& target, int destLeft, int destTop, uint32_t rop) const;

    std::unique_ptr<cImage> Greyscale() const;
    std::unique_ptr<cImage> Resample(int width, int height) const;
    std::unique_ptr<cImage> Mirror(bool vertical) const;
    // 90, 180 or 270 degrees (any multiple; negative angles count backwards); null for other angles.
    std::unique_ptr<cImage> Rotate(int degrees) const;

    // A pixel (x, y from the top-left): its table index, or its RGB colour at 24 bits.
    uint32_t PixelValue(int x, int y) const;
    void SetPixelValue(int x, int y, uint32_t value);
    // The colour of a pixel.
    QRgb PixelColour(int x, int y) const;

  private:
    void Release();
    uint32_t Nearest(QRgb colour) const;
    // Fills every pixel from a QImage of the same size, mapping colours to the table.
    void FillFrom(const QImage& source, bool sameTable);
    std::unique_ptr<cImage> Like(int width, int height) const;

    int width_ = 0, height_ = 0, bits_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<QRgb> table_;
};
