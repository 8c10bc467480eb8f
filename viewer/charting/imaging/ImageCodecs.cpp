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
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "SafeSave.h"

namespace Imaging {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string_view TextOf(const std::string& s) {
    return s;
}

// ---- Qt's writers (PNG, BMP, JPEG) --------------------------------------------------------------------

Outcome EncodeWithQt(const QImage& image, const char* format, int quality, std::string& bytes) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    // JPEG has no alpha: composite a transparent chart onto white rather than let the writer drop
    // the alpha and show the colours that transparent pixels happen to hold.
    QImage source = image;
    if (std::string_view(format) == "jpeg" && image.hasAlphaChannel()) {
        source = QImage(image.size(), QImage::Format_RGB32);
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
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return Outcome::Ok();
}

// ---- Colour tables ---------------------------------------------------------------------------------

// The image as 8-bit indexes into a table of at most maxColours entries: exact when it holds that few
// colours (every pixel with alpha below 128 becomes one fully transparent entry), else Qt's dithered
// reduction when dithering is allowed; a null image otherwise.
QImage ToIndexed(const QImage& image, int maxColours, bool allowDither) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setDotsPerMeterX(image.dotsPerMeterX());
    out.setDotsPerMeterY(image.dotsPerMeterY());
    QList<QRgb> table;
    QHash<QRgb, int> index;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uchar* line = out.scanLine(y);
        QRgb previous = 0;
        int previousIndex = -1;
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = qAlpha(in[x]) < 128 ? qRgba(0, 0, 0, 0) : (in[x] | 0xFF000000u);
            if (c == previous && previousIndex >= 0) {  // charts are mostly runs of one colour
                line[x] = static_cast<uchar>(previousIndex);
                continue;
            }
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                if (table.size() == maxColours) {
                    if (!allowDither) return {};
                    return image.convertToFormat(QImage::Format_RGB32)
                        .convertToFormat(QImage::Format_Indexed8);
                }
                it = index.insert(c, static_cast<int>(table.size()));
                table.push_back(c);
            }
            line[x] = static_cast<uchar>(*it);
            previous = c;
            previousIndex = *it;
        }
    }
    out.setColorTable(table);
    return out;
}

// ---- GIF through giflib ---------------------------------------------------------------------------------

int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::string*>(gif->UserData);
    out->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

Outcome GifError(int code) {
    const char* text = GifErrorString(code);
    return Outcome::FileError(std::string("The GIF encoder failed: ") + (text ? text : "unknown error"));
}

Outcome EncodeGif(const QImage& image, std::string& bytes) {
    // Charts hold few colours and keep every pixel exact; a picture with more than 256 colours is
    // dithered into Qt's fixed palette.
    const QImage indexed = ToIndexed(image, 256, true);
    if (indexed.isNull())
        return Outcome::FileError("The GIF encoder failed: the image could not be reduced to 256 colours");
    QList<QRgb> table = indexed.colorTable();
    int transparent = -1;
    for (int i = 0; i < table.size(); ++i) {
        if (qAlpha(table[i]) == 0) {
            transparent = i;
            break;
        }
    }
    int size = 2;  // a GIF colour table has a power of two entries, at least two
    while (size < table.size()) size *= 2;
    std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (int i = 0; i < table.size(); ++i) {
        colours[static_cast<size_t>(i)] =
            GifColorType{static_cast<GifByteType>(qRed(table[i])), static_cast<GifByteType>(qGreen(table[i])),
                         static_cast<GifByteType>(qBlue(table[i]))};
    }

    std::string out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif) return GifError(error);
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    bool ok = map != nullptr;
    if (ok && transparent >= 0) EGifSetGifVersion(gif, true);
    ok = ok && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) == GIF_OK;
    if (ok && transparent >= 0) {
        GraphicsControlBlock gcb{};
        gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
        gcb.TransparentColor = transparent;
        GifByteType extension[4];
        const size_t length = EGifGCBToExtension(&gcb, extension);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<size_t>(indexed.width()));
    for (int y = 0; ok && y < indexed.height(); ++y) {
        std::memcpy(row.data(), indexed.constScanLine(y), row.size());
        ok = EGifPutLine(gif, row.data(), indexed.width()) == GIF_OK;
    }
    const int lastError = gif->Error;
    GifFreeMapObject(map);
    int closeError = 0;
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    if (!ok) return GifError(lastError);
    if (!closed) return GifError(closeError);
    bytes = std::move(out);
    return Outcome::Ok();
}

// ---- TIFF through libtiff -------------------------------------------------------------------------------

struct MemoryFile {
    std::string data;
    toff_t position = 0;
    std::string error;
};

tmsize_t TiffRead(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    if (f->position >= f->data.size()) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(size), f->data.size() - f->position);
    std::memcpy(buffer, f->data.data() + f->position, n);
    f->position += n;
    return static_cast<tmsize_t>(n);
}
tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<MemoryFile*>(h);
    const size_t end = static_cast<size_t>(f->position) + static_cast<size_t>(size);
    if (end > f->data.size()) f->data.resize(end);
    std::memcpy(f->data.data() + f->position, buffer, static_cast<size_t>(size));
    f->position = end;
    return size;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<MemoryFile*>(h);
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
int TiffMap(thandle_t, void**, toff_t*) {
    return 0;
}
void TiffUnmap(thandle_t, void*, toff_t) {}
int TiffError(TIFF*, void* user, const char* module, const char* format, va_list args) {
    auto* f = static_cast<MemoryFile*>(user);
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    if (f->error.empty()) f->error = std::string(module ? module : "TIFF") + ": " + text;
    return 1;
}
int TiffWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

bool WriteTiffPage(TIFF* tif, const TiffPage& page, int pageIndex, int pageCount, bool compress) {
    const int depth = page.Depth;
    const bool palette = depth == 1 || depth == 4 || depth == 8;
    QImage image;
    if (palette) {
        image = ToIndexed(page.Image, 1 << depth, false);
        if (image.isNull()) return false;  // more colours than the depth holds
    } else {
        image = page.Image.convertToFormat(depth == 32 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    }
    const auto w = static_cast<uint32_t>(image.width()), h = static_cast<uint32_t>(image.height());
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compress ? COMPRESSION_LZW : COMPRESSION_NONE);
    if (palette) {
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, depth);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        const size_t n = size_t{1} << depth;
        std::vector<uint16_t> r(n, 0), g(n, 0), b(n, 0);
        const QList<QRgb> table = image.colorTable();
        for (size_t i = 0; i < static_cast<size_t>(table.size()); ++i) {
            r[i] = static_cast<uint16_t>(qRed(table[static_cast<int>(i)]) * 257);
            g[i] = static_cast<uint16_t>(qGreen(table[static_cast<int>(i)]) * 257);
            b[i] = static_cast<uint16_t>(qBlue(table[static_cast<int>(i)]) * 257);
        }
        TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
    } else {
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, depth == 32 ? 4 : 3);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        if (depth == 32) {
            const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
        }
    }
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(image.dotsPerMeterX() * 0.0254));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(image.dotsPerMeterY() * 0.0254));
    }
    if (pageCount > 1) {
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(pageIndex),
                     static_cast<uint16_t>(pageCount));
    }
    std::vector<uint8_t> row(static_cast<size_t>(TIFFScanlineSize(tif)));
    for (uint32_t y = 0; y < h; ++y) {
        const uchar* line = image.constScanLine(static_cast<int>(y));
        if (palette && depth < 8) {
            std::fill(row.begin(), row.end(), 0);
            for (uint32_t x = 0; x < w; ++x) {
                const size_t bit = static_cast<size_t>(x) * static_cast<size_t>(depth);
                row[bit / 8] |= static_cast<uint8_t>(line[x] << (8 - depth - bit % 8));
            }
        } else {
            std::memcpy(row.data(), line, row.size());
        }
        if (TIFFWriteScanline(tif, row.data(), y, 0) < 0) return false;
    }
    return TIFFWriteDirectory(tif) == 1;
}

}  // namespace

// ---- Formats ------------------------------------------------------------------------------------------

const std::vector<EncoderInfo>& Encoders() {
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
    return static_cast<int>(std::lround(dpi / 0.0254));
}

int NaturalTiffDepth(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return 1;
        case QImage::Format_Indexed8:
            return image.colorCount() <= 16 ? 4 : 8;
        default:
            return image.hasAlphaChannel() ? 32 : 24;
    }
}

Outcome EncodeImage(const QImage& image, ImageFormat format, std::string& bytes,
                    const EncodeOptions& options) {
    if (image.isNull()) return Outcome::Refused("There is no image to encode.");
    switch (format) {
        case ImageFormat::Png:
            return EncodeWithQt(image, "png", -1, bytes);
        case ImageFormat::Bmp:
            return EncodeWithQt(image, "bmp", -1, bytes);
        case ImageFormat::Jpeg:
            return EncodeWithQt(image, "jpeg", std::clamp(options.Quality, 0, 100), bytes);
        case ImageFormat::Gif:
            return EncodeGif(image, bytes);
        case ImageFormat::Tiff:
            return EncodeTiffPages(
                {{image, options.TiffDepth > 0 ? options.TiffDepth : NaturalTiffDepth(image)}},
                options.Compress, bytes);
        case ImageFormat::Wmf:
        case ImageFormat::None:
            break;
    }
    return Outcome::Refused("There is no bitmap encoder for the format " + std::string(FormatName(format)) +
                            ".");
}

Outcome EncodeTiffPages(const std::vector<TiffPage>& pages, bool compress, std::string& bytes) {
    if (pages.empty()) return Outcome::Refused("There is no page to write into the TIFF file.");
    MemoryFile file;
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
    TIFFClose(tif);
    if (!ok)
        return Outcome::FileError("The TIFF encoder failed: " +
                                  (file.error.empty() ? "a page could not be written" : file.error));
    bytes = std::move(file.data);
    return Outcome::Ok();
}

Outcome SaveImage(const QImage& image, const std::filesystem::path& path, ImageFormat format,
                  const EncodeOptions& options) {
    if (Outcome size = CheckImageSize(image.width(), image.height(), Quoted(path)); !size) return size;
    std::string bytes;
    if (Outcome encoded = EncodeImage(image, format, bytes, options); !encoded)
        return Prefixed(encoded, Quoted(path) + ": ");
    return WriteFileBytes(path, bytes);
}

Outcome Prefixed(const Outcome& outcome, const std::string& prefix) {
    switch (outcome.kind()) {
        case Outcome::Kind::Ok:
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
    if (size > maxBytes) {
        return Outcome::Refused("The file " + Quoted(path) + " is too large to load as an image (" +
                                std::to_string(size) + " bytes).");
    }
    const QByteArray data = file.readAll();
    if (data.size() != size) return Outcome::FileError("Could not read the whole file " + Quoted(path) + ".");
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return Outcome::Ok();
}

}  // namespace Imaging
