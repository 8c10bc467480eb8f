/*
 * Turns imaging status codes into message text, finds a registered encoder by MIME type, and loads
 * and saves QImage pictures through the Imaging layer. Loading reads the whole file into memory
 * and checks the size QImageReader reports before decoding. Every failure comes back as an Outcome
 * whose message quotes the path. Saving picks JPEG, PNG or the format the extension names, then
 * hands over to Imaging::SaveImage.
 */
#include "ModGDI.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <array>
#include <cctype>

namespace ModGDI {

std::string_view GdipStatusText(int status) {
    // Indexed directly by status code. Entry 0 is empty because 0 is success and never looked up.
    static constexpr std::array<std::string_view, 21> kTexts = {
        "",
        "Generic Error.",
        "Invalid Parameter.",
        "Out Of Memory.",
        "Object Busy.",
        "Insufficient Buffer.",
        "Not Implemented.",
        "Win32 Error.",
        "Wrong State.",
        "Aborted.",
        "File Not Found.",
        "Value Overflow.",
        "Access Denied.",
        "Unknown Image Format.",
        "FontFamily Not Found.",
        "FontStyle Not Found.",
        "Not TrueType Font.",
        "Unsupported Gdiplus Version.",
        "Gdiplus Not Initialized.",
        "Property Not Found.",
        "Property Not Supported.",
    };
    // For example, 13 gives "Unknown Image Format.", while 0, 21 or -1 fall through to the unknown
    // text.
    if (status >= 1 && status <= 20) return kTexts[static_cast<size_t>(status)];
    return "Unknown GDI+ Error.";
}

std::string CheckGdipStatus(int status) {
    if (status == Ok) return {};
    // Status 3 gives "Out Of Memory. GDI+ Error:3", with no space after the colon.
    return std::string(GdipStatusText(status)) + " GDI+ Error:" + std::to_string(status);
}

const Imaging::EncoderInfo* GetEncoderClsid(std::string_view mimeType) {
    const auto same = [&](std::string_view a) {
        // Lengths are compared first, so std::equal never reads past either string. "IMAGE/PNG"
        // matches "image/png".
        return a.size() == mimeType.size() &&
               std::equal(a.begin(), a.end(), mimeType.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const Imaging::EncoderInfo& e : Imaging::Encoders()) {
        // The first match in Encoders() order wins. The pointer refers to an element of the list
        // Encoders() returns.
        if (same(e.MimeType)) return &e;
    }
    return nullptr;
}

Loaded<QImage> LoadPictureGdip(const std::filesystem::path& path) {
    Loaded<QImage> result;
    std::string bytes;
    // ReadFileBytes refuses files larger than kMaxImageBytes, so the whole file fits in memory.
    if (Outcome read = Imaging::ReadFileBytes(path, bytes); !read) {
        result.outcome = read;
        return result;
    }
    // fromRawData does not copy, so `bytes` must outlive `data`, `buffer` and `reader`, which all
    // end with this function.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() reads only the header. When the format reports no size, the check is skipped and the
    // allocation limit below is the remaining bound.
    const QSize size = reader.size();
    if (size.isValid()) {
        if (Outcome fits = Imaging::CheckImageSize(size.width(), size.height(), Imaging::Quoted(path));
            !fits) {
            result.outcome = fits;
            return result;
        }
    }
    if (!reader.canRead()) {
        result.outcome =
            Outcome::Refused("The file " + Imaging::Quoted(path) + " is not an image that can be read.");
        return result;
    }
    // The limit is in megabytes: 2^30 >> 20 = 1024.
    reader.setAllocationLimit(static_cast<int>(Imaging::kMaxImageBytes >> 20));
    // On failure result.value stays a null QImage and the outcome carries Qt's error text.
    if (!reader.read(&result.value)) {
        result.outcome = Outcome::Refused("The image file " + Imaging::Quoted(path) +
                                          " could not be decoded: " + reader.errorString().toStdString());
    }
    return result;
}

Outcome SavePictureAsJpeg(const QImage& picture, const std::filesystem::path& path, int quality) {
    Imaging::EncodeOptions options;
    // For example, 150 becomes 100 and -5 becomes 0.
    options.Quality = std::clamp(quality, 0, 100);
    return Imaging::SaveImage(picture, path, Imaging::ImageFormat::Jpeg, options);
}

Outcome SavePictureAsPng(const QImage& picture, const std::filesystem::path& path) {
    return Imaging::SaveImage(picture, path, Imaging::ImageFormat::Png);
}

}  // namespace ModGDI

namespace ModGDI_Plus {

Outcome SaveBitmapToFile(const QImage& bitmap, const std::filesystem::path& path) {
    const Imaging::ImageFormat format = Imaging::FormatFromPath(path);
    // "chart" (no extension) and "chart.wmf" are both refused, since WMF is not a bitmap format
    // SaveImage encodes. Nothing is written in either case.
    if (format == Imaging::ImageFormat::None || format == Imaging::ImageFormat::Wmf) {
        return Outcome::Refused("The file name " + Imaging::Quoted(path) +
                                " does not end in an image extension (png, jpg, jpeg, gif, bmp, tif, tiff).");
    }
    return Imaging::SaveImage(bitmap, path, format);
}

}  // namespace ModGDI_Plus
