/*
 * Holds the "Graphic as Bitmap" dialog's logic as plain functions over an ExportBitmapForm and the
 * shared ExportSettings. PrepareExport fills the settings before the dialog opens, OpenForm copies
 * them into the boxes, the change handlers (FormatClicked, ResolutionChanged, the two lost-focus
 * handlers and Spin) rewrite the boxes, and AcceptForm writes the result back. LastX, LastY and
 * PreviousResolution are the state the handlers share: each handler either scales from them or
 * refreshes them from the boxes through TakeLastSizes. SaveExportImage then encodes the painted
 * image in the format named by the path.
 */
#include "ExportBitmapSettings.h"

#include <cmath>
#include <limits>

#include "Formatting.h"
#include "ImageCodecs.h"
#include "IniStore.h"
#include "PathUtilities.h"

namespace ExportBitmap {

using General_Utilities::RoundHalfEven;
using General_Utilities::ValIfNumeric;

namespace {

// Only spaces are trimmed; empty or all-space text gives an empty string.
std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A rescaled size for a box: the value rounded half to even when it fits the box's 16 bits.
std::optional<int16_t> BoxSize(double value) {
    // NaN and infinities give no size. 32767.4 rounds to 32767 and fits; 32767.5 rounds to the
    // even 32768 and does not.
    if (!std::isfinite(value)) return std::nullopt;
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(rounded);
}

void TakeLastSizes(ExportBitmapForm& form) {
    // Makes whatever the boxes show now the base for the next scaling.
    form.LastX = ValIfNumeric(form.txtScaleX);
    form.LastY = ValIfNumeric(form.txtScaleY);
}

// The index follows the order of kFormatExtensions; None gives -1.
int IndexOfFormat(Imaging::ImageFormat format) {
    switch (format) {
        case Imaging::ImageFormat::Png:
            return 0;
        case Imaging::ImageFormat::Jpeg:
            return 1;
        case Imaging::ImageFormat::Gif:
            return 2;
        case Imaging::ImageFormat::Bmp:
            return 3;
        case Imaging::ImageFormat::Tiff:
            return 4;
        case Imaging::ImageFormat::Wmf:
            return 5;
        case Imaging::ImageFormat::None:
            break;
    }
    return -1;
}

}  // namespace

int FormatIndexForName(std::string_view fileName) {
    const auto parts = General_Utilities::SplitPathExt(fileName);
    // A name without an extension gives -1 without asking the codec layer.
    if (parts.extension.empty()) return -1;
    return IndexOfFormat(Imaging::FormatFromExtension(parts.extension));
}

ExportBitmapForm OpenForm(const ExportSettings& settings) {
    ExportBitmapForm form;
    form.PreviousResolution = settings.ExportDpi;
    // Index 0 ("96") stays selected when the stored resolution matches no entry. The combo then
    // shows 96 while PreviousResolution keeps the stored value; a stored 0 means ResolutionChanged
    // has nothing to scale from.
    form.ResolutionIndex = 0;
    for (size_t i = 0; i < kResolutions.size(); ++i) {
        if (General_Utilities::Val(kResolutions[i]) == settings.ExportDpi) {
            form.ResolutionIndex = static_cast<int>(i);
            break;
        }
    }
    form.cmbResolution = std::string(kResolutions[static_cast<size_t>(form.ResolutionIndex)]);
    form.LastX = static_cast<float>(settings.ExportWidthPx);
    form.LastY = static_cast<float>(settings.ExportHeightPx);
    form.txtScaleX = std::to_string(settings.ExportWidthPx);
    form.txtScaleY = std::to_string(settings.ExportHeightPx);
    form.chkBackground = settings.BackgroundFill;
    form.picBackColor = settings.BackgroundColor;
    form.txtFileName = settings.ExportFileName;
    form.FormatIndex = FormatIndexForName(form.txtFileName);
    return form;
}

void FormatClicked(ExportBitmapForm& form, int index) {
    // An index outside the six options is ignored entirely, and FormatIndex stays as it was.
    if (index < 0 || index >= static_cast<int>(kFormatExtensions.size())) return;
    form.FormatIndex = index;
    if (form.txtFileName.empty()) return;
    const auto parts = General_Utilities::SplitPathExt(form.txtFileName);
    // Only the extension is swapped: "plot.jpg" with index 0 becomes "plot.png" in the same
    // folder.
    form.txtFileName =
        parts.folder + parts.name + "." + std::string(kFormatExtensions[static_cast<size_t>(index)]);
}

void ResolutionChanged(ExportBitmapForm& form) {
    double resolution = General_Utilities::Val(form.cmbResolution);
    // Text below 10, empty or not a number is taken as 96; the negated comparison also sends NaN
    // there.
    if (!(resolution >= 10)) resolution = 96;
    // A box that still shows the size last scaled into it keeps that size unrounded: every digit typed
    // in the combo is a change, and 150 typed digit by digit must give what choosing 150 gives.
    const auto showing = [](const std::string& box, float last) {
        const auto shown = BoxSize(last);
        return shown && ValIfNumeric(box) == *shown;
    };
    if (!showing(form.txtScaleX, form.LastX) || !showing(form.txtScaleY, form.LastY)) TakeLastSizes(form);
    if (form.PreviousResolution == 0) return;  // nothing to scale from
    // Example: from 864 x 624 at 96, typing "15" gives 135 x 97.5, shown as 135 and 98, with LastY
    // kept at 97.5 and PreviousResolution at 15. Typing the "0" then finds 98 still showing,
    // scales the unrounded 97.5 by 150 / 15 and gets 975, the same as 624 × 150 / 96.
    const double exactX = form.LastX * resolution / form.PreviousResolution;
    const double exactY = form.LastY * resolution / form.PreviousResolution;
    const auto x = BoxSize(exactX);
    const auto y = BoxSize(exactY);
    if (!x || !y) return;  // keep the boxes and the resolution they were made for
    form.txtScaleX = std::to_string(*x);
    form.txtScaleY = std::to_string(*y);
    form.LastX = static_cast<float>(exactX);
    form.LastY = static_cast<float>(exactY);
    // Scaling used the exact resolution, but it is remembered rounded: "150.4" scales by 150.4 and
    // stores 150.
    form.PreviousResolution = static_cast<float>(RoundHalfEven(resolution));
}

void ScaleXLostFocus(ExportBitmapForm& form) {
    // With the lock on, Y follows the typed X at the last ratio: LastX 864, LastY 624 and a typed
    // 1000 give 722.2, shown as 722.
    if (form.ChkCProp && form.LastX != 0) {
        if (const auto y =
                BoxSize(ValIfNumeric(form.txtScaleX) * static_cast<double>(form.LastY) / form.LastX)) {
            form.txtScaleY = std::to_string(*y);
        }
    }
    // Runs whether or not Y was rewritten, so the boxes as they now stand become the base for
    // later scaling.
    TakeLastSizes(form);
}

void ScaleYLostFocus(ExportBitmapForm& form) {
    if (form.ChkCProp && form.LastY != 0) {
        // The mirror of the X case: X is set from the typed Y times LastX / LastY.
        if (const auto x = BoxSize(form.LastX * General_Utilities::Val(form.txtScaleY) / form.LastY)) {
            form.txtScaleX = std::to_string(*x);
        }
    }
    TakeLastSizes(form);
}

void Spin(ExportBitmapForm& form, bool xBox, bool up) {
    std::string& box = xBox ? form.txtScaleX : form.txtScaleY;
    if (!General_Utilities::IsNumeric(box)) return;
    // Steps from the nearest multiple of ten: 143 goes up to 150 or down to 130, and 145 rounds to
    // 140 first, giving 150 or 130. Going down never goes below 10, so 8 gives 10.
    const double v = RoundHalfEven(General_Utilities::Val(box));
    const double m = 10 * RoundHalfEven(v / 10);
    const auto next = BoxSize(up ? m + 10 : std::max(m - 10, 10.0));
    if (!next) return;
    box = std::to_string(*next);
    if (xBox) {
        ScaleXLostFocus(form);
    } else {
        ScaleYLostFocus(form);
    }
}

Outcome AcceptForm(const ExportBitmapForm& form, ExportSettings& settings) {
    const std::string name = Trimmed(form.txtFileName);
    // An empty name is refused before anything is stored.
    if (name.empty()) return Outcome::Refused(std::string(kNoFileName));
    const double dpi = RoundHalfEven(ValIfNumeric(form.cmbResolution));
    // Only the range 0 to 32767 is checked here, so a resolution of 0 is accepted.
    if (dpi < 0 || dpi > std::numeric_limits<int16_t>::max())
        return Outcome::Refused(std::string(kBadResolution));
    settings.ExportDpi = static_cast<int16_t>(dpi);
    const double width = RoundHalfEven(ValIfNumeric(form.txtScaleX));
    const double height = RoundHalfEven(ValIfNumeric(form.txtScaleY));
    // Clamping to the 32-bit range keeps the cast defined for huge or negative typed sizes.
    const auto to32 = [](double v) {
        return static_cast<int32_t>(std::clamp(v, double{std::numeric_limits<int32_t>::min()},
                                               double{std::numeric_limits<int32_t>::max()}));
    };
    settings.ExportWidthPx = to32(width);
    settings.ExportHeightPx = to32(height);
    // Either side below 10 is refused after the sizes are stored.
    if (width < 10 || height < 10) return Outcome::Refused(std::string(kBadImageSize));
    if (Outcome size =
            Imaging::CheckImageSize(settings.ExportWidthPx, settings.ExportHeightPx, "Graphic as Bitmap");
        !size) {
        return size;
    }
    settings.BackgroundFill = form.chkBackground;
    // With the fill off, the stored background colour is left as it was.
    if (form.chkBackground) settings.BackgroundColor = form.picBackColor;
    settings.ExportFileName = name;
    return Outcome::Ok();
}

std::string TimeSeriesDefaultName(std::string_view linkagePath) {
    const auto parts = General_Utilities::SplitPathExt(Trimmed(linkagePath));
    // A linkage path whose base name is "slot" gives "TS_slot.png" in the same folder.
    return parts.folder + "TS_" + parts.name + ".png";
}

void PrepareExport(ExportSettings& settings, std::string_view viewDefaultName,
                   std::optional<std::string_view> proposedBaseName, double screenDpi, double pageWidthIn,
                   double pageHeightIn) {
    // The view's default name is used only when no export has set a name yet.
    if (settings.ExportFileName.empty()) settings.ExportFileName = std::string(viewDefaultName);
    const auto parts = General_Utilities::SplitPathExt(settings.ExportFileName);
    // The extension is always reset to ".png", whatever format the last export used.
    settings.ExportFileName = parts.folder + std::string(proposedBaseName.value_or(parts.name)) + ".png";
    // Example: a resolution of 0 before the first export takes a 96 dpi screen's value, and a 9 x
    // 6.5 inch page then gives 864 x 624 pixels.
    if (settings.ExportDpi < 50) settings.ExportDpi = static_cast<int16_t>(RoundHalfEven(screenDpi));
    settings.ExportWidthPx = static_cast<int32_t>(RoundHalfEven(settings.ExportDpi * pageWidthIn));
    settings.ExportHeightPx = static_cast<int32_t>(RoundHalfEven(settings.ExportDpi * pageHeightIn));
}

Outcome SaveExportImage(const QImage& image, const std::filesystem::path& path, int dpi,
                        const GIS_Module::MetafileWriter& writeMetafile) {
    const Imaging::ImageFormat format = Imaging::FormatFromPath(path);
    // An unknown extension is refused before anything is encoded or written.
    if (format == Imaging::ImageFormat::None) {
        return Outcome::Refused(std::string(kGenerateFailed) + "\n" + Imaging::Quoted(path) +
                                ": the extension names no image format (png, jpg, gif, bmp, tif or wmf).");
    }
    // Tagged with the resolution; an image drawn for the export already carries it and is not copied.
    QImage tagged = image;
    // A dpi of 0 or below leaves the image's own resolution tag untouched.
    if (dpi > 0) {
        tagged.setDotsPerMeterX(Imaging::DotsPerMeter(dpi));
        tagged.setDotsPerMeterY(Imaging::DotsPerMeter(dpi));
    }
    // WMF goes through the given writer at the image's own size; every other known format goes
    // through SaveImage.
    if (format == Imaging::ImageFormat::Wmf) return writeMetafile(tagged, path, tagged.size());
    return Imaging::SaveImage(tagged, path, format);
}

}  // namespace ExportBitmap
