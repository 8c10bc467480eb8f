/*
 * Implements the dialog arithmetic. Box texts are read through Number (ParseValue) or Val, moved
 * by spin steps, clamped or wrapped, and formatted back with ThousandthsText or NumberText.
 * AcceptSeriesFormat checks the skip, the main size and the thickness before it writes anything,
 * so a refusal leaves the style and the band untouched; only after all three pass does it write
 * the style and the band.
 */
#include "LineDialogRules.h"

#include <algorithm>
#include <cmath>

#include "DialogRules.h"
#include "Formatting.h"

using namespace General_Utilities;

namespace LineDialogs {

namespace {

std::string ThousandthsText(double value) {
    return FormatFixed(value, 3, 0);
}

// Empty when ParseValue refuses the text. A valid number may still be 0, so callers test the
// optional and not the value.
std::optional<double> Number(std::string_view text) {
    double v = 0;
    if (!ParseValue(text, v)) return std::nullopt;
    return v;
}

float ClampedSize(double v) {
    return static_cast<float>(std::clamp(v, double{kMinSymbolSize}, double{kMaxSymbolSize}));
}

}  // namespace

const std::array<NamedColour, 15> kPaletteColours = {{
    {"Black", Rgb(0, 0, 0)},
    {"Grey 80%", Rgb(64, 64, 64)},
    {"Grey 60%", Rgb(128, 128, 128)},
    {"Grey 40%", Rgb(192, 192, 192)},
    {"White", Rgb(255, 255, 255)},
    {"Blue", Rgb(0, 0, 128)},
    {"Light Blue", Rgb(0, 0, 255)},
    {"Green", Rgb(0, 128, 0)},
    {"Light Green", Rgb(0, 255, 0)},
    {"Khaki", Rgb(128, 128, 0)},
    {"Yellow", Rgb(255, 255, 0)},
    {"Brown", Rgb(128, 64, 0)},
    {"Orange", Rgb(255, 128, 0)},
    {"Red", Rgb(128, 0, 0)},
    {"Light Red", Rgb(255, 0, 0)},
}};

std::string NamingField(std::string_view message, std::string_view field) {
    return std::string(message) + "\n(" + std::string(field) + ")";
}

// Rounding to 7 significant digits drops the float's binary tail, so 0.02f shows its own digits
// and not the double's 0.0199999995….
std::string SingleText(float value) {
    return NumberText(RoundSignificant(value, 7));
}

void OpenLineStyle(LineStyle& style) {
    if (style.LineThickness == 0) style.LineThickness = 0.01f;
}

// Example: 0.0125f rounds to 0.0125 at 7 digits, 12.5 thousandths rounds half-even to 12, and the
// box shows 0.012.
std::string LineThicknessText(float thickness) {
    // The single's own decimal digits are rounded, not its binary neighbour's.
    return NumberText(RoundHalfEven(RoundSignificant(thickness, 7) * 1000) / 1000);
}

// Wrapping examples: "0.000" spun down gives -0.002, which becomes 0.5. "0.498" spun up reaches
// 0.5, which becomes 0, so spinning up never shows 0.500. "0.500" spun down gives 0.498.
std::string LineThicknessSpin(std::string_view text, bool up) {
    double v = Val(text) + (up ? 0.002 : -0.002);
    if (!up && v < 0) v = kMaxLineThickness;
    if (up && v >= kMaxLineThickness) v = 0;
    return ThousandthsText(v);
}

std::optional<float> TypedThickness(std::string_view text, float maxThickness) {
    const std::optional<double> v = Number(text);
    if (!v) return std::nullopt;
    return static_cast<float>(std::clamp(*v, 0.0, double{maxThickness}));
}

// Wraps at both ends: 0 down gives 11, and 11 up gives 0. A starting value outside 0 to 11 lands
// on 11 when the step goes below 0 and on 0 when it goes above 11.
int32_t PatternSpin(int32_t pattern, bool up) {
    int32_t p = pattern + (up ? 1 : -1);
    if (p < 0) p = kNoLine;
    if (p > kNoLine) p = 0;
    return p;
}

// A thickness of 0 draws no line, and neither does any pattern above 10, which covers kNoLine.
bool DrawsLine(const LineStyle& style) {
    return style.LineThickness != 0 && style.LinePattern <= 10;
}

// Clamped with no wrap: 1.000 spun up stays 1.000, and 0.000 spun down stays 0.000.
std::string SeriesThicknessSpin(std::string_view text, bool up) {
    const double v = std::clamp(Val(text) + (up ? 0.002 : -0.002), 0.0, double{kMaxSeriesThickness});
    return ThousandthsText(RoundSignificant(v, 5));
}

std::optional<float> SymbolSizeValue(std::string_view text) {
    const std::optional<double> v = Number(text);
    // Compared in single precision, as the record keeps it.
    if (!v || !(ToSingle(*v) >= kMinSymbolSize && ToSingle(*v) <= kMaxSymbolSize)) return std::nullopt;
    return ToSingle(*v);
}

std::optional<std::string> AcceptSeriesFormat(const SeriesFormatBoxes& boxes, SeriesStyle& style,
                                              SeriesBands& bands) {
    const std::optional<int16_t> skip = DialogRules::SymbolSkip(boxes.txtSkip);
    if (!skip)
        return NamingField("The skip must be a whole number from 0 to 32767 (0 for no skip).", "Skip:");
    const std::optional<float> size = SymbolSizeValue(boxes.txtSize);
    if (!size) return NamingField(kBadSymbolSize, "Size (inches):");
    const std::optional<float> thickness = TypedThickness(boxes.txtThickness, kMaxSeriesThickness);
    if (!thickness) return NamingField(kBadThickness, "Line Thickness (inches)");

    bands.bLabelN = boxes.LabelN;
    style.MainSymbol.SymSkip = bands.MinLineStyle.MainSymbol.SymSkip = bands.MaxLineStyle.MainSymbol.SymSkip =
        *skip;
    style.MainSymbol.SymSize = *size;
    style.MainLine.LineThickness = *thickness;
    // A band size whose text is not a number keeps its old value silently; it is not refused.
    if (const std::optional<double> v = Number(boxes.txtMinSize))
        bands.MinLineStyle.MainSymbol.SymSize = ClampedSize(*v);
    if (const std::optional<double> v = Number(boxes.txtMaxSize))
        bands.MaxLineStyle.MainSymbol.SymSize = ClampedSize(*v);
    // A type outside 0 to 4 is clamped, so 7 is stored as 4 and -1 as 0.
    bands.MinMaxType = static_cast<int16_t>(std::clamp(boxes.MinMaxType, 0, 4));
    // Copied after the band sizes are written, so for "Hi/Lo" the maximum size typed is replaced
    // by the minimum style's size.
    if (bands.MinMaxType == 1) bands.MaxLineStyle = bands.MinLineStyle;
    return std::nullopt;
}

}  // namespace LineDialogs
