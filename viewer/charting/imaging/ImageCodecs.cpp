/*
 * Encodes a QImage as PNG, BMP, JPEG, GIF or TIFF bytes, maps file names to formats, and saves and
 * reads image files. PNG, BMP and JPEG go through Qt's image writer, using a device that forwards
 * each write to a ByteSink. GIF and palette TIFF pages first reduce the pixels to a Palette, which
 * counts runs of equal pixels in a ColourMap. TIFF is built whole in a MemoryFile through libtiff
 * callbacks and then passed on. SaveImage checks the size first; SaveStreamed then opens a
 * SafeSave, lets the encoder write through a SaveSink that buffers in 1 MB pieces, and commits
 * only when both the sink and the encoder succeeded.
 */
#include "ImageCodecs.h"

#include <gif_lib.h>
#include <tiffio.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <optional>

#include "SafeSave.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Imaging {

namespace {

// Lowercases byte by byte with std::tolower. The cast to unsigned char keeps bytes above 127 from
// reaching tolower as negative values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Gives a std::string_view of the string, so FormatFromExtension can compare it with each
// encoder's extensions.
std::string_view TextOf(const std::string& s) {
    return s;
}

// ---- Qt's writers (PNG, BMP, JPEG) --------------------------------------------------------------------

// A write-only device that hands what a writer writes to a sink.
class SinkDevice : public QIODevice {
  public:
    // Opened unbuffered at construction, so each write the writer makes goes through writeData to
    // the sink at once.
    explicit SinkDevice(ByteSink& sink) : sink_(sink) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Returning -1 when the sink refuses the bytes makes the QIODevice write fail, and
    // QImageWriter::write then reports failure.
    qint64 writeData(const char* data, qint64 size) override {
        return sink_.Put(data, static_cast<size_t>(size)) ? size : -1;
    }

  private:
    ByteSink& sink_;
};

// A quality of -1 leaves the writer's own default; PNG and BMP are encoded that way. A failure
// carries the writer's error text, prefixed with the format name.
Outcome EncodeWithQt(const QImage& image, const char* format, int quality, ByteSink& sink) {
    SinkDevice device(sink);
    QImageWriter writer(&device, format);
    if (quality >= 0) writer.setQuality(quality);
    // JPEG has no alpha: composite a transparent chart onto white rather than let the writer drop
    // the alpha and show the colours that transparent pixels happen to hold.
    QImage source = image;
    if (std::string_view(format) == "jpeg" && image.hasAlphaChannel()) {
        source = QImage(image.size(), QImage::Format_RGB32);
        // The resolution is copied so that the composited JPEG keeps the chart's dots per metre.
        source.setDotsPerMeterX(image.dotsPerMeterX());
        source.setDotsPerMeterY(image.dotsPerMeterY());
        source.fill(Qt::white);
        QPainter painter(&source);
        painter.drawImage(0, 0, image);
    }
    if (!writer.write(source)) {
        return Outcome::FileError(std::string("The ") + format +
                                  " encoder failed: " + writer.errorString().toStdString());
    }
    return Outcome::Ok();
}

// ---- Colour tables ---------------------------------------------------------------------------------

// The rows of an image as 32-bit ARGB pixels, read where they are when the image holds them so
// (converted once otherwise).
class ArgbRows {
  public:
    // RGB32 and ARGB32 are used as they are. Every other format, premultiplied ARGB included, is
    // converted once to straight ARGB32, so Row always yields unpremultiplied 0xAARRGGBB words.
    explicit ArgbRows(const QImage& image)
        : image_(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32
                     ? image
                     : image.convertToFormat(QImage::Format_ARGB32)),
          opaque_(image_.format() == QImage::Format_RGB32),
          width_(image_.width()),
          height_(image_.height()) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    const QRgb* Row(int y) const { return reinterpret_cast<const QRgb*>(image_.constScanLine(y)); }
    // A pixel as the colour table keys it: alpha below 128 as the one transparent colour, others opaque.
    QRgb Key(QRgb pixel) const {
        // Pixels of an RGB32 image are all keyed opaque. Example: 0x40FF0000 from ARGB32 keys as
        // 0x00000000 (alpha 64 is below 128), and with alpha forced to 255 it keys as 0xFFFF0000.
        if (opaque_) return pixel | 0xFF000000u;
        return qAlpha(pixel) < 128 ? qRgba(0, 0, 0, 0) : (pixel | 0xFF000000u);
    }

  private:
    QImage image_;
    bool opaque_;
    int width_, height_;
};

// The number of pixels from x on that hold the same 32 bits as pixel x (at least 1): charts are mostly
// long runs of one colour, compared here four pixels at a time.
int RunLength(const QRgb* in, int x, int width) {
    // Example: width 10 with all pixels equal and x = 0. The SSE2 loop checks 1..4 and 5..8, then
    // stops because 9 + 4 > 10. The scalar loop checks pixel 9, end becomes 10, and the run is 10.
    const QRgb c = in[x];
    int end = x + 1;
#if defined(__SSE2__)
    // _mm_cmpeq_epi32 sets each equal 32-bit lane to all ones, so a movemask of 0xFFFF means all
    // four pixels match. The first block with a mismatch is left to the scalar loop, which finds
    // the exact end.
    const __m128i cccc = _mm_set1_epi32(static_cast<int>(c));
    while (end + 4 <= width &&
           _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + end)), cccc)) ==
               0xFFFF)
        end += 4;
#endif
    while (end < width && in[end] == c) ++end;
    return end - x;
}

// A number for each colour, found by hashing: a table of its own (open addressing) rather than a
// general one, as it is asked once for every change of colour along the rows of a whole page.
class ColourMap {
  public:
    // Starts with 1024 slots. The capacity only ever doubles, so it stays a power of two, which
    // Slot's shift and wrap mask rely on.
    ColourMap() { Rehash(1024); }
    // The colour's number, made 0 when the colour is new.
    int64_t& operator[](QRgb colour) {
        size_t at = Slot(colour);
        if (keys_[at] != colour) {
            // Grows before a new key would fill more than half the slots, so Slot always finds an
            // empty slot. Example: at 1024 slots the 512th key fits (2 x 512 = 1024), but the
            // 513th doubles the table to 2048 first.
            if (2 * (size_ + 1) > keys_.size()) {
                Rehash(2 * keys_.size());
                // The slot found before growing was in the old arrays, so it is looked up again in
                // the new ones.
                at = Slot(colour);
            }
            keys_[at] = colour;
            values_[at] = 0;
            ++size_;
        }
        return values_[at];
    }
    // A colour never entered lands on an empty slot, whose value is 0.
    int64_t Value(QRgb colour) const { return values_[Slot(colour)]; }
    template <class F>
    void ForEach(F&& f) const {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != kEmpty) f(keys_[i], values_[i]);
    }

  private:
    // No key is 1: keyed colours are opaque, or the transparent colour 0.
    static constexpr QRgb kEmpty = 1;
    size_t Slot(QRgb colour) const {
        // Multiplies in wrapping 32-bit unsigned arithmetic and keeps the top bits. With 1024
        // slots the shift is 22, which leaves 10 bits, 0 to 1023. Collisions probe linearly and
        // wrap by the power-of-two mask.
        size_t at = (colour * 0x9E3779B1u) >> shift_;
        while (keys_[at] != kEmpty && keys_[at] != colour) at = (at + 1) & (keys_.size() - 1);
        return at;
    }
    void Rehash(size_t capacity) {
        std::vector<QRgb> keys(capacity, kEmpty);
        std::vector<int64_t> values(capacity, 0);
        // The new arrays are swapped in before reinserting, so Slot, which reads keys_ and shift_,
        // probes the new table while the old entries sit in the locals.
        keys.swap(keys_);
        values.swap(values_);
        // countr_zero of a power of two is its base-2 log: 2048 slots give a shift of 21 and 11
        // hash bits.
        shift_ = 32 - std::countr_zero(capacity);
        for (size_t i = 0; i < keys.size(); ++i)
            if (keys[i] != kEmpty) {
                const size_t at = Slot(keys[i]);
                keys_[at] = keys[i];
                values_[at] = values[i];
            }
    }
    std::vector<QRgb> keys_;
    std::vector<int64_t> values_;
    size_t size_ = 0;
    int shift_ = 22;
};

// The image's pixels as indexes into a table of at most maxColours entries (see the header). Built is
// false when the image has more colours and the nearest colours are not allowed.
class Palette {
  public:
    // Counts the pixels of each keyed colour, sorts the colours, keeps the first maxColours as the
    // table and maps every other colour to its nearest kept one. Without nearestAllowed, too many
    // colours leave built_ false and the table empty.
    Palette(const QImage& image, int maxColours, bool nearestAllowed) : rows_(image) {
        // Charts are mostly runs of one colour: the table is asked only where the colour changes.
        ColourMap count;
        const int width = rows_.Width();
        for (int y = 0; y < rows_.Height(); ++y) {
            const QRgb* in = rows_.Row(y);
            for (int x = 0; x < width;) {
                const int run = RunLength(in, x, width);
                // The whole run is added to its colour's count, so each run costs one lookup.
                count[rows_.Key(in[x])] += run;
                x += run;
            }
        }
        std::vector<std::pair<QRgb, int64_t>> colours;
        count.ForEach([&colours](QRgb c, int64_t n) { colours.emplace_back(c, n); });
        if (colours.size() > static_cast<size_t>(maxColours) && !nearestAllowed) return;
        // Exact colours in the order of their first appearance would do; by frequency (then colour)
        // the most frequent come first, which decides what is kept when there are too many.
        std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
            // Equal counts are ordered by colour value, so the same image always yields the same
            // table.
            return a.second != b.second ? a.second > b.second : a.first < b.first;
        });
        const size_t kept = std::min(colours.size(), static_cast<size_t>(maxColours));
        for (size_t i = 0; i < kept; ++i) {
            index_[colours[i].first] = static_cast<int64_t>(i);
            table_.push_back(colours[i].first);
        }
        // Done after every kept colour is in table_, because Nearest searches table_.
        for (size_t i = kept; i < colours.size(); ++i) index_[colours[i].first] = Nearest(colours[i].first);
        built_ = true;
    }
    bool Built() const { return built_; }
    const QList<QRgb>& Table() const { return table_; }
    // The indexes of row y.
    void Row(int y, uchar* out) const {
        const QRgb* in = rows_.Row(y);
        const int width = rows_.Width();
        for (int x = 0; x < width;) {
            const int run = RunLength(in, x, width);
            std::memset(out + x, static_cast<int>(index_.Value(rows_.Key(in[x]))), static_cast<size_t>(run));
            x += run;
        }
    }

  private:
    // The kept opaque colour nearest to c (by the sum of squared differences); the transparent entry
    // takes only the transparent colour.
    int Nearest(QRgb c) const {
        // Only entries with the same alpha compete, so an opaque colour never maps to the
        // transparent entry. When no kept entry shares the alpha, index 0 is returned. Example:
        // with 0xFF000000 and 0xFFFFFFFF kept, 0xFF202020 gives distances 3072 and 149187, so
        // index 0.
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < table_.size(); ++i) {
            const QRgb t = table_[i];
            if (qAlpha(t) != qAlpha(c)) continue;
            const long dr = qRed(t) - qRed(c), dg = qGreen(t) - qGreen(c), db = qBlue(t) - qBlue(c);
            const long distance = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        return best;
    }

    ArgbRows rows_;
    ColourMap index_;
    QList<QRgb> table_;
    bool built_ = false;
};

// ---- GIF through giflib ---------------------------------------------------------------------------------

struct GifOutput {
    // Handed to giflib as its user data. failed records that the sink refused bytes, which
    // EncodeGif reports ahead of giflib's own error code.
    ByteSink* sink;
    bool failed = false;
};

// giflib's output callback. Returning 0 instead of length is a short write, which makes the
// current giflib call fail.
int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<GifOutput*>(gif->UserData);
    if (!out->sink->Put(reinterpret_cast<const char*>(data), static_cast<size_t>(length))) {
        out->failed = true;
        return 0;
    }
    return length;
}

Outcome GifError(int code) {
    // Falls back to a fixed text when giflib has no string for the code.
    const char* text = GifErrorString(code);
    return Outcome::FileError(std::string("The GIF encoder failed: ") + (text ? text : "unknown error"));
}

Outcome EncodeGif(const QImage& image, ByteSink& sink) {
    // Nearest colours are allowed, so the palette is always built, with at most 256 entries, of
    // which one may be the transparent colour 0.
    const Palette palette(image, 256, true);
    const QList<QRgb>& table = palette.Table();
    int transparent = -1;
    for (int i = 0; i < table.size(); ++i) {
        if (qAlpha(table[i]) == 0) {
            transparent = i;
            break;
        }
    }
    int size = 2;  // a GIF colour table has a power of two entries, at least two
    while (size < table.size()) size *= 2;
    // Padding entries stay black. Example: 5 colours give an 8-entry map, with entries 5 to 7
    // black.
    std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i) {
        colours[static_cast<size_t>(i)] =
            GifColorType{static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
                         static_cast<GifByteType>(qBlue(table[i]))};
    }

    GifOutput out{&sink};
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif) return GifError(error);
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    bool ok = map != nullptr;
    // The transparency extension needs the GIF89 version, so it is set only when a transparent
    // entry exists.
    if (ok && transparent >= 0) EGifSetGifVersion(gif, true);
    // Colour resolution 8 and background index 0; the global map holds the whole palette.
    ok = ok && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK;
    if (ok && transparent >= 0) {
        // The graphics control block goes before the image descriptor and names the palette index
        // that is shown as transparent.
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    // No local colour map and no interlacing. Rows then go top to bottom, one EGifPutLine each,
    // stopping at the first failure.
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(image.width()));
    for (int y = 0; ok && y < image.height(); ++y) {
        palette.Row(y, row.data());
        ok = EGifPutLine(gif, row.data(), image.width()) == GIF_OK;
    }
    // Read before EGifCloseFile, which frees gif.
    const int lastError = gif->Error;
    GifFreeMapObject(map);
    int closeError = 0;
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    // A sink failure is reported first, then an error from the writing steps, then a failure to
    // close.
    if (out.failed) return Outcome::FileError("The GIF file could not be written.");
    if (!ok) return GifError(lastError);
    if (!closed) return GifError(closeError);
    return Outcome::Ok();
}

// ---- TIFF through libtiff -------------------------------------------------------------------------------

struct MemoryFile {
    // The TIFF file being built in memory. libtiff reads, writes and seeks it through the
    // callbacks below, and error holds the first message its error handler receives.
    std::string data;
    toff_t position = 0;
    std::string error;
};

tmsize_t TiffRead(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    // At or past the end a read returns 0 bytes; otherwise it copies what remains, up to size.
    if (f->position >= f->data.size()) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(size), f->data.size() - f->position);
    std::memcpy(buffer, f->data.data() + f->position, n);
    f->position += n;
    return static_cast<tmsize_t>(n);
}
tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    const size_t end = static_cast<size_t>(f->position) + static_cast<size_t>(size);
    // Strips go at the end: appended, without clearing the room first.
    if (f->position == f->data.size()) {
        f->data.append(static_cast<const char*>(buffer), static_cast<size_t>(size));
    } else {
        // A write that starts inside the data, or after a seek past its end, grows the string to
        // the write's end, with new bytes zero, and overwrites from position.
        if (end > f->data.size()) f->data.resize(end);
        std::memcpy(f->data.data() + f->position, buffer, static_cast<size_t>(size));
    }
    f->position = end;
    return size;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
    // SEEK_SET takes offset as it is. A position past the end is kept, and the next write fills
    // the gap.
    if (whence == SEEK_CUR) offset += f->position;
    if (whence == SEEK_END) offset += f->data.size();
    f->position = offset;
    return offset;
}
int TiffClose(thandle_t) {
    return 0;
}
toff_t TiffSize(thandle_t h) {
    return static_cast<MemoryFile*>(h)->data.size();
}
// Returning 0 tells libtiff the file cannot be mapped, so it uses the read and seek callbacks.
int TiffMap(thandle_t, void**, toff_t*) {
    return 0;
}
void TiffUnmap(thandle_t, void*, toff_t) {}
// Keeps only the first error, cut to 511 characters by vsnprintf; later errors leave it unchanged.
int TiffError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* f = static_cast<MemoryFile*>(user);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    if (f->error.empty()) f->error = std::string(module ? module : "TIFF") + ": " + text;
    return 1;
}
// Warnings are accepted and dropped.
int TiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// Writes one page as the current directory. Depths 1, 4 and 8 become palette pages, 32 becomes RGB
// with alpha, and any other depth becomes 24-bit RGB. Returns false when the image has more
// colours than 2^depth, when a scan line fails, or when the directory cannot be written.
bool WriteTiffPage(TIFF* tif, const TiffPage& page, int pageIndex, int pageCount, bool compress) {
    const int depth = page.Depth;
    const bool palette = depth == 1 || depth == 4 || depth == 8;
    std::optional<Palette> table;
    std::optional<ArgbRows> pixels;
    if (palette) {
        // Nearest colours are not allowed, so a page that needs more than 2^depth colours fails
        // rather than change colours.
        table.emplace(page.Image, 1 << depth, false);
        if (!table->Built()) return false;  // more colours than the depth holds
    } else {
        pixels.emplace(page.Image);
    }
    const auto w = static_cast<uint32_t>(page.Image.width()), h = static_cast<uint32_t>(page.Image.height());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compress ? COMPRESSION_LZW : COMPRESSION_NONE);
    if (palette) {
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, depth);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // The colour map always has 2^depth entries per channel, padded with black. libtiff takes
        // 16-bit channel values, and multiplying by 257 maps 255 to 65535 and 0 to 0.
        const size_t n = size_t{1} << depth;
        std::vector<uint16_t> r(n, 0), g(n, 0), b(n, 0);
        const QList<QRgb>& colours = table->Table();
        for (size_t i = 0; i < static_cast<size_t>(colours.size()); ++i) {
            r[i] = static_cast<uint16_t>(qRed(colours[static_cast<int>(i)]) * 257);
            g[i] = static_cast<uint16_t>(qGreen(colours[static_cast<int>(i)]) * 257);
            b[i] = static_cast<uint16_t>(qBlue(colours[static_cast<int>(i)]) * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    } else {
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, depth == 32 ? 4 : 3);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (depth == 32) {
            // Unassociated alpha matches the straight, unpremultiplied ARGB32 that ArgbRows
            // yields.
            const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
    }
    // Set after the sample fields, because libtiff's default strip size depends on the scan line
    // size they determine.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (page.Image.dotsPerMeterX() > 0 && page.Image.dotsPerMeterY() > 0) {
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(DotsPerInch(page.Image.dotsPerMeterX())));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(DotsPerInch(page.Image.dotsPerMeterY())));
    }
    if (pageCount > 1) {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(pageIndex),
                     static_cast<uint16_t>(pageCount));
    }
    // Sized from the fields set above, so they must come first. Example: width 100 gives 50 bytes
    // at depth 4 and 400 at depth 32.
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tif)));
    std::vector<uchar> indexes(palette ? w : 0);
    for (uint32_t y = 0; y < h; ++y) {
        if (palette) {
            table->Row(static_cast<int>(y), indexes.data());
            if (depth < 8) {
                // Cleared first because the indexes are ORed in.
                std::fill(row.begin(), row.end(), 0);
                for (uint32_t x = 0; x < w; ++x) {
                    const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(depth);
                    // Packs the most significant bits first. Example at depth 4: x = 3 gives bit
                    // 12, byte 1, shift 8 - 4 - 4 = 0, the low nibble. At depth 1, x = 0 lands in
                    // bit 7 of byte 0.
                    row[bit / 8] |= static_cast<uint8_t>(indexes[x] << (8 - depth - bit % 8));
                }
            } else {
                std::memcpy(row.data(), indexes.data(), w);
            }
        } else {
            const QRgb* in = pixels->Row(static_cast<int>(y));
            uint8_t* out = row.data();
            for (uint32_t x = 0; x < w; ++x) {
                *out++ = static_cast<uint8_t>(qRed(in[x]));
                *out++ = static_cast<uint8_t>(qGreen(in[x]));
                *out++ = static_cast<uint8_t>(qBlue(in[x]));
                // Sources without an alpha channel write 255.
                if (depth == 32) *out++ = static_cast<uint8_t>(page.Image.hasAlphaChannel() ? qAlpha(in[x]) : 255);
            }
        }
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0) return false;
    }
    // Ends this page's directory; the next page's fields go into a new one.
    return TIFFWriteDirectory(tif) == 1;
}

}  // namespace

// ---- Formats ------------------------------------------------------------------------------------------

const std::vector<EncoderInfo>& Encoders() {
    // Each format's MIME type, enum value and lower-case extensions; FormatFromExtension searches
    // them in this order.
    static const std::vector<EncoderInfo> list = {
        {"image/bmp", ImageFormat::Bmp, {"bmp", "dib"}},
        {"image/jpeg", ImageFormat::Jpeg, {"jpg", "jpeg", "jpe"}},
        {"image/gif", ImageFormat::Gif, {"gif"}},
        {"image/tiff", ImageFormat::Tiff, {"tif", "tiff"}},
        {"image/png", ImageFormat::Png, {"png"}},
    };
    return list;
}

ImageFormat FormatFromExtension(std::string_view extension) {
    // Matching ignores case, so "PNG" and "png" both give Png. WMF is recognised even though
    // EncodeImage has no encoder for it and refuses it.
    const std::string ext = Lower(extension);
    if (ext == "wmf") return ImageFormat::Wmf;
    for (const EncoderInfo& e : Encoders()) {
        if (std::find(e.Extensions.begin(), e.Extensions.end(), TextOf(ext)) != e.Extensions.end())
            return e.Format;
    }
    return ImageFormat::None;
}

ImageFormat FormatFromPath(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    // Only the text after the last dot of the file name counts. "chart.tar.tif" is TIFF, "chart"
    // is None, and a dot in a directory name, as in "a.b/chart", is not seen.
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return ImageFormat::None;
    return FormatFromExtension(std::string_view(name).substr(dot + 1));
}

std::string_view FormatName(ImageFormat format) {
    switch (format) {
        case ImageFormat::Png:
            return "PNG";
        case ImageFormat::Jpeg:
            return "JPEG";
        case ImageFormat::Gif:
            return "GIF";
        case ImageFormat::Bmp:
            return "BMP";
        case ImageFormat::Tiff:
            return "TIFF";
        case ImageFormat::Wmf:
            return "WMF";
        case ImageFormat::None:
            break;
    }
    return "unknown";
}

// Refuses empty or oversized sizes. The side tests come first, so the byte product is computed
// only when both sides are within the side limit.
Outcome CheckImageSize(int64_t width, int64_t height, std::string_view what) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width < 1 || height < 1)
        return Outcome::Refused(std::string(what) + ": an image of " + size + " has no pixels.");
    if (width > kMaxImageSide || height > kMaxImageSide || width * height * 4 > kMaxImageBytes) {
        return Outcome::Refused(std::string(what) + ": an image of " + size +
                                " is too large; at most 20,000 x 20,000 pixels and 1 GB are allowed.");
    }
    return Outcome::Ok();
}

int DotsPerMeter(double dpi) {
    // Example: 96 dpi gives 96 / 0.0254 = 3779.53, rounded to 3780.
    return static_cast<int>(std::lround(dpi / 0.0254));
}

double DotsPerInch(int dotsPerMeter) {
    // Returns the whole dpi when it converts back to the same dots per metre, otherwise the exact
    // value. Example: 3780 gives 96.012, and 96 maps back to 3780, so the result is 96. 4000 gives
    // 101.6, but 102 maps to 4016, so the result is 101.6.
    const double dpi = dotsPerMeter * 0.0254;
    const double whole = std::round(dpi);
    return DotsPerMeter(whole) == dotsPerMeter ? whole : dpi;
}

int NaturalTiffDepth(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return 1;
        case QImage::Format_Indexed8:
            // Indexed images with 16 or fewer colours fit a 4-bit palette. Every other format
            // becomes 32-bit or 24-bit depending on whether it has an alpha channel.
            return image.colorCount() <= 16 ? 4 : 8;
        default:
            return image.hasAlphaChannel() ? 32 : 24;
    }
}

Outcome EncodeImage(const QImage& image, ImageFormat format, ByteSink& sink, const EncodeOptions& options) {
    if (image.isNull()) return Outcome::Refused("There is no image to encode.");
    switch (format) {
        case ImageFormat::Png:
            return EncodeWithQt(image, "png", -1, sink);
        case ImageFormat::Bmp:
            return EncodeWithQt(image, "bmp", -1, sink);
        case ImageFormat::Jpeg:
            // The quality is clamped to 0..100 before it reaches the JPEG writer.
            return EncodeWithQt(image, "jpeg", std::clamp(options.Quality, 0, 100), sink);
        case ImageFormat::Gif:
            return EncodeGif(image, sink);
        case ImageFormat::Tiff: {
            // TIFF is built entirely in memory and then handed to the sink in one Put. A TiffDepth
            // of 0 or less picks the image's natural depth.
            std::string bytes;
            if (Outcome o = EncodeTiffPages(
                    {{image, options.TiffDepth > 0 ? options.TiffDepth : NaturalTiffDepth(image)}}, options.Compress,
                    bytes);
                !o)
                return o;
            return sink.Put(bytes) ? Outcome::Ok() : Outcome::FileError("The TIFF file could not be written.");
        }
        case ImageFormat::Wmf:
        case ImageFormat::None:
            break;
    }
    // WMF and None reach here, as does any format without a case above.
    return Outcome::Refused("There is no bitmap encoder for the format " + std::string(FormatName(format)) +
                            ".");
}

Outcome EncodeImage(const QImage& image, ImageFormat format, std::string& bytes,
                    const EncodeOptions& options) {
    std::string out;
    StringSink sink(out);
    Outcome encoded = EncodeImage(image, format, sink, options);
    // bytes changes only on success; on failure it keeps its earlier contents.
    if (encoded) bytes = std::move(out);
    return encoded;
}

Outcome EncodeTiffPages(const std::vector<TiffPage>& pages, bool compress, std::string& bytes) {
    if (pages.empty()) return Outcome::Refused("There is no page to write into the TIFF file.");
    MemoryFile file;
    // The handlers receive &file, so libtiff's messages land in file.error for the returned
    // outcome.
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, TiffError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, TiffWarning, &file);
    TIFF* tif = TIFFClientOpenExt("memory", "w", &file, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize,
                                  TiffMap, TiffUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tif) return Outcome::FileError("The TIFF encoder could not start: " + file.error);
    bool ok = true;
    for (size_t i = 0; ok && i < pages.size(); ++i) {
        ok = WriteTiffPage(tif, pages[i], static_cast<int>(i), static_cast<int>(pages.size()), compress);
    }
    // Closed even after a failed page. The bytes are taken only after TIFFClose, which writes out
    // whatever libtiff still holds.
    TIFFClose(tif);
    if (!ok)
        return Outcome::FileError("The TIFF encoder failed: " +
                                  (file.error.empty() ? "a page could not be written" : file.error));
    bytes = std::move(file.data);
    return Outcome::Ok();
}

Outcome SaveImage(const QImage& image, const std::filesystem::path& path, ImageFormat format,
                  const EncodeOptions& options) {
    // The size is checked before SafeSave is begun, so an empty or oversized image is refused
    // without starting a save.
    if (Outcome size = CheckImageSize(image.width(), image.height(), Quoted(path)); !size) return size;
    return SaveStreamed(path, [&](ByteSink& sink) { return EncodeImage(image, format, sink, options); });
}

namespace {

// Bytes collected into pieces of 1 MB and written to the file being saved; the first failure of the
// save is kept.
class SaveSink : public ByteSink {
  public:
    // Reserves one piece up front, so appends below 1 MB do not reallocate.
    explicit SaveSink(qx::SafeSave& save) : save_(save) { buffer_.reserve(kPiece); }
    bool Put(const char* data, size_t size) override {
        // After the first failure every later Put returns false without writing.
        if (!failure_) return false;
        // Buffered bytes are written first when a put would overflow the buffer. Example: with 900
        // KB buffered, a put of 200 KB writes the 900 KB and then buffers the 200 KB. A put of 2
        // MB writes the buffer and then the 2 MB directly.
        if (buffer_.size() + size > kPiece && !Flush()) return false;
        if (size >= kPiece) {
            failure_ = save_.Write(std::string_view(data, size));
            return failure_.IsOk();
        }
        buffer_.append(data, size);
        return true;
    }
    bool Flush() {
        // Writes only while no failure is recorded; the buffer is cleared either way.
        if (failure_ && !buffer_.empty()) failure_ = save_.Write(buffer_);
        buffer_.clear();
        return failure_.IsOk();
    }
    const Outcome& Failure() const { return failure_; }

  private:
    static constexpr size_t kPiece = size_t{1} << 20;
    qx::SafeSave& save_;
    std::string buffer_;
    Outcome failure_ = Outcome::Ok();
};

}  // namespace

// The order is Begin, encode into a SaveSink, flush the rest, then Commit. Commit is reached only
// when the sink never failed and the encoder succeeded. A sink failure is returned ahead of the
// encoder's outcome, and an encoder failure is prefixed with the quoted path.
Outcome SaveStreamed(const std::filesystem::path& path, const std::function<Outcome(ByteSink&)>& encode) {
    qx::SafeSave save(path);
    if (Outcome begun = save.Begin(); !begun) return begun;
    SaveSink sink(save);
    const Outcome encoded = encode(sink);
    if (!sink.Failure()) return sink.Failure();
    if (!encoded) return Prefixed(encoded, Quoted(path) + ": ");
    if (!sink.Flush()) return sink.Failure();
    return save.Commit();
}

Outcome Prefixed(const Outcome& outcome, const std::string& prefix) {
    switch (outcome.kind()) {
        case Outcome::Kind::Ok:
            // An Ok outcome stays Ok, and only its warning message gets the prefix. Cancelled
            // passes unchanged, and the other kinds keep their kind with the prefix added.
            return outcome.HasWarning() ? Outcome::Ok(prefix + outcome.Message()) : outcome;
        case Outcome::Kind::Cancelled:
            return outcome;
        case Outcome::Kind::Refused:
            return Outcome::Refused(prefix + outcome.Message());
        case Outcome::Kind::FileError:
            return Outcome::FileError(prefix + outcome.Message());
        case Outcome::Kind::PrintError:
            return Outcome::PrintError(prefix + outcome.Message());
    }
    return outcome;
}

// ---- Files --------------------------------------------------------------------------------------------

std::string Quoted(const std::filesystem::path& path) {
    // Example: charts/a.png gives [charts/a.png].
    return "[" + path.string() + "]";
}

Outcome WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    return qx::SaveFile(path, bytes);
}

Outcome ReadFileBytes(const std::filesystem::path& path, std::string& bytes, int64_t maxBytes) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) {
        return Outcome::FileError("Could not open the file " + Quoted(path) + ": " +
                                  file.errorString().toStdString());
    }
    const qint64 size = file.size();
    // The size is checked before reading, so a file above maxBytes is never loaded.
    if (size > maxBytes) {
        return Outcome::Refused("The file " + Quoted(path) + " is too large to load as an image (" +
                                std::to_string(size) + " bytes).");
    }
    const QByteArray data = file.readAll();
    // A read that returns fewer bytes than the size reported before it is a file error, and bytes
    // is left unchanged.
    if (data.size() != size) return Outcome::FileError("Could not read the whole file " + Quoted(path) + ".");
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return Outcome::Ok();
}

}  // namespace Imaging
