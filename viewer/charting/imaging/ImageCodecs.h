// The encoders and decoders under the image layer, and the one way image files are written.
//
// Every encoder turns a QImage into the bytes of a whole file, handed over in pieces to a sink: a
// string in memory, or a file being saved through qx::SafeSave, the one save routine of both programs,
// so that a failed save never leaves a partial file or destroys the previous one. An image is read
// row by row where it is encoded: no encoder makes a copy of the whole image, and a file is written as
// it is encoded rather than built in memory first (TIFF, which the encoder goes back into, is built in
// memory, compressed).
//
// Encoders: PNG, BMP and JPEG through Qt's image writer (PNG and BMP carry the image's resolution,
// JPEG is written at the quality asked for), GIF through giflib (a colour table of at most 256
// entries, the first fully transparent entry as the transparent colour), TIFF through libtiff, which
// also writes several pages into one file (Qt's writer writes one page and picks the depth itself).
//
// Colour tables (GIF, and TIFF pages of 1, 4 or 8 bits): an image of no more colours than the table
// holds keeps every colour exactly. A GIF of more colours (a chart whose texts are smoothed) takes the
// most frequent colours exactly, which are the chart's own flat colours and background, and gives
// every other pixel the nearest of them, without dithering.
//
// Resolutions: PNG and BMP record dots per metre, TIFF dots per inch; a whole number of dots per inch
// (the export's resolution, kept in the image as the nearest whole number of dots per metre) is
// written as that whole number.
//
// Sizes: an image wider or higher than 20,000 pixels, or one whose 32-bit pixels would take more
// than 1 GB, is refused before any pixel memory is allocated.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

namespace Imaging {

enum class ImageFormat { None, Png, Jpeg, Gif, Bmp, Tiff, Wmf };

// One registered encoder: its MIME type and the file extensions (lower case, without the dot) that
// choose it.
struct EncoderInfo {
    std::string_view MimeType;
    ImageFormat Format;
    std::vector<std::string_view> Extensions;
};
// The bitmap encoders in a fixed order: BMP, JPEG, GIF, TIFF, PNG.
const std::vector<EncoderInfo>& Encoders();

// The format that a file extension (without the dot) names, compared without regard to letter case:
// "png"; "jpg", "jpeg", "jpe"; "gif"; "bmp", "dib"; "tif", "tiff"; "wmf". None for any other.
ImageFormat FormatFromExtension(std::string_view extension);
// The format named by the whole extension of the path's file name (after its last "."); None when
// the name has no extension.
ImageFormat FormatFromPath(const std::filesystem::path& path);
std::string_view FormatName(ImageFormat format);  // "PNG", "JPEG", ...

inline constexpr int64_t kMaxImageSide = 20000;              // pixels, either way
inline constexpr int64_t kMaxImageBytes = int64_t{1} << 30;  // 32-bit pixels of the whole image
// Ok when an image of that size may be made; else Refused with a message that names `what` (the
// file or the operation) and the size.
Outcome CheckImageSize(int64_t width, int64_t height, std::string_view what);

// 1 inch = 0.0254 m; resolutions in files are kept as whole dots per metre.
int DotsPerMeter(double dpi);
// Dots per inch of a resolution kept as dots per metre: the whole number whose DotsPerMeter it is,
// else the exact conversion; 0 for 0.
double DotsPerInch(int dotsPerMeter);

// Where encoded bytes go, piece by piece; Put returns false once they can go no further.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual bool Put(const char* data, size_t size) = 0;
    bool Put(std::string_view bytes) { return Put(bytes.data(), bytes.size()); }
};

// Bytes appended to a string.
class StringSink : public ByteSink {
  public:
    explicit StringSink(std::string& out) : out_(out) {}
    bool Put(const char* data, size_t size) override {
        out_.append(data, size);
        return true;
    }

  private:
    std::string& out_;
};

// Writes the file at `path` with the bytes `encode` puts into the sink, through qx::SafeSave: the
// target is replaced only when the whole file is written. A failure of `encode` (its message prefixed
// with the quoted path) or of the disk leaves the previous file.
Outcome SaveStreamed(const std::filesystem::path& path, const std::function<Outcome(ByteSink&)>& encode);

struct EncodeOptions {
    int Quality = 100;     // JPEG, 0 to 100
    bool Compress = true;  // TIFF: LZW
    int TiffDepth = 0;     // TIFF bits per pixel: 1, 4, 8 (palette), 24, 32; 0 from the image
};

// Encodes the image into the bytes of a whole file of the format (not Wmf, not None). The image's
// own resolution (dots per metre) is what PNG, BMP, JPEG and TIFF record.
Outcome EncodeImage(const QImage& image, ImageFormat format, std::string& bytes,
                    const EncodeOptions& options = {});
Outcome EncodeImage(const QImage& image, ImageFormat format, ByteSink& sink, const EncodeOptions& options = {});

// One page of a TIFF file and the bits per pixel it is written with (1, 4 or 8 with a colour table,
// 24 RGB or 32 RGB with unassociated alpha).
struct TiffPage {
    QImage Image;
    int Depth = 24;
};
// Several pages into one TIFF file, in order.
Outcome EncodeTiffPages(const std::vector<TiffPage>& pages, bool compress, std::string& bytes);

// The bits per pixel a TIFF page takes from an image when none is asked for.
int NaturalTiffDepth(const QImage& image);

// Encodes the image (CheckImageSize first) straight into the file through SaveStreamed; messages name
// the file.
Outcome SaveImage(const QImage& image, const std::filesystem::path& path, ImageFormat format,
                  const EncodeOptions& options = {});

// The same outcome with its message prefixed (kind and warning kept).
Outcome Prefixed(const Outcome& outcome, const std::string& prefix);

// Writes the bytes as the whole content of the file by qx::SaveFile's rules.
Outcome WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file of at most maxBytes.
Outcome ReadFileBytes(const std::filesystem::path& path, std::string& bytes,
                      int64_t maxBytes = kMaxImageBytes);

// The path as text for messages, in brackets as the viewer's messages name files.
std::string Quoted(const std::filesystem::path& path);

}  // namespace Imaging
