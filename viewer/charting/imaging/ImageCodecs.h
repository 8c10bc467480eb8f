// The encoders and decoders under the image layer, and the one way image files are written.
//
// Every encoder turns a QImage into the bytes of a whole file held in memory; nothing here writes a
// file except `WriteFileBytes`, which saves through qx::SaveFile, the one save routine of both
// programs: a failed save never leaves a partial file or destroys the previous one.
//
// Encoders: PNG, BMP and JPEG through Qt's image writer (PNG and BMP carry the image's resolution,
// JPEG is written at the quality asked for), GIF through giflib (a colour table of at most 256
// entries, the first fully transparent entry as the transparent colour), TIFF through libtiff, which
// also writes several pages into one file (Qt's writer writes one page and picks the depth itself).
//
// Sizes: an image wider or higher than 20,000 pixels, or one whose 32-bit pixels would take more
// than 1 GB, is refused before any pixel memory is allocated.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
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

struct EncodeOptions {
    int Quality = 100;     // JPEG, 0 to 100
    bool Compress = true;  // TIFF: LZW
    int TiffDepth = 0;     // TIFF bits per pixel: 1, 4, 8 (palette), 24, 32; 0 from the image
};

// Encodes the image into the bytes of a whole file of the format (not Wmf, not None). The image's
// own resolution (dots per metre) is what PNG, BMP, JPEG and TIFF record.
Outcome EncodeImage(const QImage& image, ImageFormat format, std::string& bytes,
                    const EncodeOptions& options = {});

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

// Encodes the image (CheckImageSize first) and writes it through WriteFileBytes; messages name the
// file.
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
