// The bitmap export without its window: the export settings the engine keeps while the program
// runs, the arithmetic of the "Graphic as Bitmap" dialog, the proposal that opens it, and the
// encode-and-save half of `ExportPlotBitmap`, which takes the chart already painted at the chosen
// pixel size.
//
// The dialog keeps the physical size of the picture when the resolution changes (864 x 624 at 96 dpi
// become 2700 x 1950 at 300 dpi) and, with the lock on, the aspect ratio when one size is typed. Sizes
// are 16-bit numbers in the boxes: a result outside that range, a division by a last size of 0 and a
// spin on a box without a number leave the box as it was. Numbers are rounded half to even.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ColourRamp.h"
#include "ImageToMetafile.h"
#include "Outcome.h"

namespace ExportBitmap {

// The export settings of the charting engine, shared by the bitmap and the metafile exports (only
// the background colour is kept in the settings file, by its owner).
struct ExportSettings {
    std::string ExportFileName;  // the last export, any view
    int16_t ExportDpi = 0;       // 0 until the first export
    int32_t ExportWidthPx = 0;
    int32_t ExportHeightPx = 0;
    bool BackgroundFill = true;
    General_Utilities::Colour BackgroundColor = 0xFFFFFF;  // RGB, red in the low byte
};

inline constexpr std::array<std::string_view, 7> kResolutions = {"96",  "120", "150", "200",
                                                                 "300", "600", "1200"};
// Extensions of the format options 0 to 5.
inline constexpr std::array<std::string_view, 6> kFormatExtensions = {"png", "jpg", "gif",
                                                                      "bmp", "tif", "wmf"};

inline constexpr std::string_view kNoFileName = "Please select a filename.";
inline constexpr std::string_view kBadImageSize = "Bad Image Size.  Try Again.";
inline constexpr std::string_view kBadResolution = "Bad Image Resolution.  Try Again.";
inline constexpr std::string_view kGenerateFailed = "Error generating Image file.  Aborting";

// The format option (0 to 5) that the file name's whole extension names in any letter case
// ("x.JPEG" gives 1, "x.tiff" 4); -1 for another extension.
int FormatIndexForName(std::string_view fileName);

// The dialog's boxes, and what it remembers while open.
struct ExportBitmapForm {
    std::string txtFileName;
    std::string cmbResolution;  // the combo's text, as typed
    int ResolutionIndex = 0;    // the list entry selected at opening
    std::string txtScaleX, txtScaleY;
    bool ChkCProp = true;  // lock aspect ratio
    bool chkBackground = true;
    General_Utilities::Colour picBackColor = 0xFFFFFF;
    int FormatIndex = -1;  // the option button that is on; -1 none
    float PreviousResolution = 0;
    float LastX = 0, LastY = 0;  // the last accepted sizes
};

ExportBitmapForm OpenForm(const ExportSettings& settings);
// A format option clicked: the name gets that option's extension (nothing when the name is empty).
void FormatClicked(ExportBitmapForm& form, int index);
// The combo's text changed (click, change or leaving it).
void ResolutionChanged(ExportBitmapForm& form);
void ScaleXLostFocus(ExportBitmapForm& form);
void ScaleYLostFocus(ExportBitmapForm& form);
// A spin arrow on the X box (`xBox`) or the Y box: up or down to a multiple of ten, then that box's
// lost-focus handling.
void Spin(ExportBitmapForm& form, bool xBox, bool up);
// OK: stores resolution and sizes (even when they are then refused) and, when accepted, the
// background and the trimmed file name. Refused with kNoFileName, kBadResolution, kBadImageSize or
// the size limit of the image layer.
Outcome AcceptForm(const ExportBitmapForm& form, ExportSettings& settings);

// The time-series window's default name: the slot file's folder, "TS_", its base name and ".png".
std::string TimeSeriesDefaultName(std::string_view linkagePath);

// Steps 1 to 3 of the export: the name that opens the dialog (the view's default when none is set,
// then its folder with the proposed base name, or the kept base name, and ".png"), the resolution
// (the screen's when below 50) and the pixel size of the page at that resolution.
void PrepareExport(ExportSettings& settings, std::string_view viewDefaultName,
                   std::optional<std::string_view> proposedBaseName, double screenDpi, double pageWidthIn,
                   double pageHeightIn);

// Encodes the drawn chart in the format of the path's extension and writes it: PNG, BMP, JPEG
// (quality 100) and TIFF tagged with `dpi`, GIF, and WMF through `writeMetafile`. An extension that
// names no format is refused with kGenerateFailed; nothing is left behind on any failure.
Outcome SaveExportImage(const QImage& image, const std::filesystem::path& path, int dpi,
                        const GIS_Module::MetafileWriter& writeMetafile = GIS_Module::ImageToMetafile);

}  // namespace ExportBitmap
