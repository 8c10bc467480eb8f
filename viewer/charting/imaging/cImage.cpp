/*
 * Keeps a bottom-up, DIB-style pixel buffer of 1, 4, 8 or 24 bits per pixel, with rows padded to
 * four bytes and a colour table for the indexed depths. Images come in through Create,
 * CopyStdPicture or CopyHDC, which release the old contents first; FillFrom maps a QImage onto the
 * buffer either by copying indexes or by choosing the nearest table colour. Picture expands the
 * buffer into an RGB32 QImage, which PaintHDC and Resample build on. Like, Greyscale, Resample,
 * Mirror and Rotate return new images and leave this one unchanged.
 */
#include "cImage.h"

#include <QPainter>
#include <cstring>
#include <limits>

#include "ImageCodecs.h"

int cImage::BytesPerScanLine(int bitCount, int width) {
    switch (bitCount) {
        case 1:
            // Rows are padded to a multiple of four bytes: 1 bit and width 10 gives (1 + 4) & ~3 =
            // 4, 24 bits and width 5 gives 18 & ~3 = 16.
            return ((width - 1) / 8 + 4) & ~3;
        case 4:
            return ((width - 1) / 2 + 4) & ~3;
        case 8:
            return (width + 3) & ~3;
        default:
            return (3 * width + 3) & ~3;
    }
}

void cImage::Release() {
    width_ = height_ = bits_ = 0;
    pixels_.clear();
    table_.clear();
}

bool cImage::Create(int width, int height, int bitCount) {
    Release();
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) return false;
    if (!Imaging::CheckImageSize(width, height, "Bitmap")) return false;
    width_ = width;
    height_ = height;
    bits_ = bitCount;
    // The buffer starts zeroed, so every pixel is index 0 or black.
    pixels_.assign(static_cast<size_t>(BytesPerScanLine()) * static_cast<size_t>(height), 0);
    if (bitCount < 24) {
        const int n = 1 << bitCount;
        for (int i = 0; i < n; ++i) {
            // The default table is an even grey ramp: black and white for 1 bit, steps of 17 for 4
            // bits, 0 to 255 for 8 bits.
            const int level = i * 255 / (n - 1);
            table_.push_back(qRgb(level, level, level));
        }
    }
    return true;
}

void cImage::SetColorTable(const std::vector<QRgb>& table) {
    if (bits_ >= 24) return;
    table_ = table;
    // A shorter table is padded with black and a longer one truncated, so the table always has
    // exactly 2^bits entries.
    table_.resize(size_t{1} << bits_, qRgb(0, 0, 0));
}

uint32_t cImage::PixelValue(int x, int y) const {
    const uint8_t* row =
        pixels_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(BytesPerScanLine());
    switch (bits_) {
        case 1:
            // The leftmost pixel is the byte's most significant bit; in 4-bit rows an even x is
            // the high nibble.
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4:
            return (row[x / 2] >> (x % 2 ? 0 : 4)) & 15;
        case 8:
            return row[x];
        default:
            // 24-bit pixels are stored blue, green, red; the alpha byte is dropped.
            return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]) & 0xFFFFFF;
    }
}

void cImage::SetPixelValue(int x, int y, uint32_t v) {
    uint8_t* row =
        pixels_.data() + static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(BytesPerScanLine());
    switch (bits_) {
        case 1: {
            const uint8_t mask = static_cast<uint8_t>(0x80 >> (x % 8));
            row[x / 8] = static_cast<uint8_t>((row[x / 8] & ~mask) | ((v & 1) ? mask : 0));
            break;
        }
        case 4: {
            const int shift = x % 2 ? 0 : 4;
            row[x / 2] = static_cast<uint8_t>((row[x / 2] & ~(15 << shift)) | ((v & 15) << shift));
            break;
        }
        case 8:
            row[x] = static_cast<uint8_t>(v);
            break;
        default:
            row[3 * x] = static_cast<uint8_t>(qBlue(v));
            row[3 * x + 1] = static_cast<uint8_t>(qGreen(v));
            row[3 * x + 2] = static_cast<uint8_t>(qRed(v));
    }
}

QRgb cImage::PixelColour(int x, int y) const {
    const uint32_t v = PixelValue(x, y);
    if (bits_ == 24) return 0xFF000000u | v;
    // An index outside the table reads as opaque black.
    return v < table_.size() ? (0xFF000000u | table_[v]) : qRgb(0, 0, 0);
}

uint32_t cImage::Nearest(QRgb colour) const {
    if (bits_ == 24) return colour & 0xFFFFFF;
    uint32_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // Squared RGB distance; the strict comparison keeps the lowest index on a tie, and an empty
    // table gives 0.
    for (size_t i = 0; i < table_.size(); ++i) {
        const int dr = qRed(colour) - qRed(table_[i]), dg = qGreen(colour) - qGreen(table_[i]),
                  db = qBlue(colour) - qBlue(table_[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<uint32_t>(i);
        }
    }
    return best;
}

void cImage::FillFrom(const QImage& source, bool sameTable) {
    // Indexes are copied only when the caller says the tables match and the source is 8-bit
    // indexed; otherwise every pixel is mapped to its nearest table colour.
    const bool indexes = sameTable && source.format() == QImage::Format_Indexed8;
    const QImage rgb = indexes ? source : source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y) {
        // Reads the source at this image's size.
        for (int x = 0; x < width_; ++x)
            SetPixelValue(x, y, indexes ? source.pixelIndex(x, y) : Nearest(rgb.pixel(x, y)));
    }
}

QImage cImage::Picture() const {
    if (pixels_.empty()) return {};
    QImage out(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out.setPixel(x, y, PixelColour(x, y));
    return out;
}

bool cImage::CopyStdPicture(const QImage& picture, int bitCount) {
    Release();
    if (picture.isNull()) return false;
    const bool ownDepth = bitCount == 0;
    // With no depth given the picture's own depth is used, 16-bit being stored as 24.
    if (ownDepth) bitCount = picture.depth() == 16 ? 24 : picture.depth();
    if (!Create(picture.width(), picture.height(), bitCount)) return false;
    // The picture's table is adopted only when the picture's own depth is kept, since then its
    // indexes fit.
    const bool copyTable = ownDepth && bits_ < 24 && !picture.colorTable().isEmpty();
    if (copyTable) SetColorTable(std::vector<QRgb>(picture.colorTable().begin(), picture.colorTable().end()));
    FillFrom(picture, copyTable);
    return true;
}

bool cImage::CopyHDC(const QImage& source, int width, int height, int bitCount, int srcLeft, int srcTop) {
    Release();
    if (source.isNull()) return false;
    const QList<QRgb> table = source.colorTable();
    if (bitCount == 0) {
        const qsizetype n = table.size();
        // With no depth given it follows the source's table size: none gives 24 bits, 10 entries
        // give 4 bits, 200 give 8 bits.
        bitCount = n == 0 ? 24 : n <= 2 ? 1 : n <= 16 ? 4 : 8;
    }
    if (!Create(width, height, bitCount)) return false;
    const bool copyTable =
        !table.isEmpty() && table.size() <= (qsizetype{1} << std::min(bits_, 8)) && bits_ < 24;
    if (copyTable) SetColorTable(std::vector<QRgb>(table.begin(), table.end()));
    // Outside the source the area is black, as a block transfer leaves it.
    QImage area(width, height,
                source.format() == QImage::Format_Indexed8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (area.format() == QImage::Format_Indexed8) {
        area.setColorTable(table);
        area.fill(0);
    } else {
        area.fill(Qt::black);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Source points that fall outside the source are skipped and keep the black (or index
            // 0) fill.
            if (!source.valid(srcLeft + x, srcTop + y)) continue;
            if (area.format() == QImage::Format_Indexed8) {
                area.setPixel(x, y, static_cast<uint>(source.pixelIndex(srcLeft + x, srcTop + y)));
            } else {
                area.setPixel(x, y, source.pixel(srcLeft + x, srcTop + y));
            }
        }
    }
    FillFrom(area, copyTable);
    return true;
}

bool cImage::CopyPalletHDC(const QImage& source) {
    const QList<QRgb> table = source.colorTable();
    // Only the table is replaced; the stored indexes stay, so the same pixels take the new
    // colours.
    if (table.isEmpty() || bits_ >= 24 || table.size() > (qsizetype{1} << bits_)) return false;
    SetColorTable(std::vector<QRgb>(table.begin(), table.end()));
    return true;
}

bool cImage::PaintHDC(QImage& target, int destLeft, int destTop, uint32_t rop) const {
    if (pixels_.empty() || target.isNull()) return false;
    QPainter::CompositionMode mode;
    switch (rop) {
        case 0x00CC0020:
            mode = QPainter::CompositionMode_Source;
            break;  // copy
        case 0x00EE0086:
            mode = QPainter::RasterOp_SourceOrDestination;
            break;  // paint
        case 0x008800C6:
            mode = QPainter::RasterOp_SourceAndDestination;
            break;  // and
        case 0x00660046:
            mode = QPainter::RasterOp_SourceXorDestination;
            break;  // invert
        case 0x00330008:
            mode = QPainter::RasterOp_NotSource;
            break;  // not-copy
        default:
            // Any other raster operation code is refused before painting.
            return false;
    }
    QPainter p(&target);
    if (!p.isActive()) return false;
    p.setCompositionMode(mode);
    p.drawImage(destLeft, destTop, Picture());
    return true;
}

std::unique_ptr<cImage> cImage::Like(int width, int height) const {
    auto out = std::make_unique<cImage>();
    if (!out->Create(width, height, bits_)) return nullptr;
    // The copy has the same depth and table but zeroed pixels.
    if (bits_ < 24) out->table_ = table_;
    return out;
}

std::unique_ptr<cImage> cImage::Greyscale() const {
    if (pixels_.empty()) return nullptr;
    auto out = std::make_unique<cImage>();
    if (!out->Create(width_, height_, 8)) return nullptr;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const QRgb c = PixelColour(x, y);
            // The rounded mean of the channels becomes an index into the default grey ramp: (255,
            // 0, 0) gives 256 / 3 = 85.
            out->SetPixelValue(x, y, static_cast<uint32_t>((qRed(c) + qGreen(c) + qBlue(c) + 1) / 3));
        }
    }
    return out;
}

std::unique_ptr<cImage> cImage::Resample(int width, int height) const {
    if (pixels_.empty()) return nullptr;
    auto out = Like(width, height);
    if (!out) return nullptr;
    if (width == width_ && height == height_) {
        // At the same size the raw bytes are copied, so indexes survive without any colour
        // matching.
        out->pixels_ = pixels_;
        return out;
    }
    // Smooth scaling blends colours, which are then matched back to the table by nearest colour.
    out->FillFrom(Picture().scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), false);
    return out;
}

std::unique_ptr<cImage> cImage::Mirror(bool vertical) const {
    if (pixels_.empty()) return nullptr;
    auto out = Like(width_, height_);
    if (!out) return nullptr;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out->SetPixelValue(vertical ? x : width_ - 1 - x, vertical ? height_ - 1 - y : y,
                               PixelValue(x, y));
    return out;
}

std::unique_ptr<cImage> cImage::Rotate(int degrees) const {
    if (pixels_.empty()) return nullptr;
    int d = degrees % 360;
    // Negative angles are normalised: -90 becomes 270; any angle that is not a quarter turn gives
    // null.
    if (d < 0) d += 360;
    if (d != 90 && d != 180 && d != 270) return nullptr;
    const bool swap = d != 180;
    auto out = Like(swap ? height_ : width_, swap ? width_ : height_);
    if (!out) return nullptr;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // 90 turns the picture a quarter to the left: the top edge becomes the left edge.
            const int nx = d == 90 ? y : d == 180 ? width_ - 1 - x : height_ - 1 - y;
            // At 90 the top-left pixel goes to the bottom-left; at 270 it goes to the top-right, a
            // quarter turn the other way.
            const int ny = d == 90 ? width_ - 1 - x : d == 180 ? height_ - 1 - y : x;
            out->SetPixelValue(nx, ny, PixelValue(x, y));
        }
    }
    return out;
}
