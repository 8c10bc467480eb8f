// Moving pictures between files and memory without the image classes: loading any image file into
// a picture, saving a picture as JPEG, PNG or in the format its file name names, the encoder lookup
// by MIME type, and the texts of the imaging status codes.
//
// A picture here is a QImage. Nothing shows a box: a failure comes back as an Outcome whose message
// names the file, and a window shows it (status failures under the title "GDI Error").
#pragma once

#include <QImage>
#include <filesystem>
#include <string>
#include <string_view>

#include "ImageCodecs.h"
#include "Outcome.h"

namespace ModGDI {

inline constexpr std::string_view kStatusBoxTitle = "GDI Error";
inline constexpr std::string_view kEncoderBoxTitle = "Encoder Error";

// Status codes of the imaging layer: 0 success, 1 to 20 as below.
enum GpStatus : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

// "Generic Error." ... "Property Not Supported."; "Unknown GDI+ Error." for any other code.
std::string_view GdipStatusText(int status);
// Empty for 0; otherwise the text of the status box: the status text, " GDI+ Error:" and the code.
std::string CheckGdipStatus(int status);

// The encoder whose MIME type equals the text without regard to letter case; null when none does.
const Imaging::EncoderInfo* GetEncoderClsid(std::string_view mimeType);

// Decodes an image file of any format Qt reads (its size checked before any pixel is decoded).
Loaded<QImage> LoadPictureGdip(const std::filesystem::path& path);

// JPEG at the quality, clamped to 0 to 100.
Outcome SavePictureAsJpeg(const QImage& picture, const std::filesystem::path& path, int quality);
Outcome SavePictureAsPng(const QImage& picture, const std::filesystem::path& path);

}  // namespace ModGDI

namespace ModGDI_Plus {

// Saves in the format named by the path's whole extension, in any letter case (".png", ".JPEG",
// ".tiff", ...); an extension that names no bitmap format is refused and the file left untouched.
Outcome SaveBitmapToFile(const QImage& bitmap, const std::filesystem::path& path);

using ModGDI::GetEncoderClsid;

}  // namespace ModGDI_Plus
