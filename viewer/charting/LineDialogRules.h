// The arithmetic of the line, polygon and series-format dialogs, kept out of the windows: spin
// buttons, the texts the boxes show, the checks of typed values and the colour palettes.
//
// Typed thicknesses are clamped to what the spin buttons reach (0 to 0.5 inch for a line or polygon
// outline, 0 to 1 inch for a series line); text that is not a number is refused, the message naming
// the box. Marker sizes are 0.01 to 1 inch.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "StyleRecords.h"

namespace LineDialogs {

inline constexpr float kMaxLineThickness = 0.5f;    // inches, line and polygon dialogs
inline constexpr float kMaxSeriesThickness = 1.0f;  // inches, series line format
inline constexpr float kMinSymbolSize = 0.01f, kMaxSymbolSize = 1.0f;
inline constexpr int32_t kNoLine = 11;  // the last line pattern draws nothing

inline constexpr int16_t kPolyline = 0, kSolidFill = -1, kTransparentFill = -99;

inline constexpr std::string_view kBadThickness = "Bad line thickness!  Try again.";
inline constexpr std::string_view kBadSymbolSize = "Bad symbol size!  Try again.";

// "<message>\n(<field>)": a refusal that says which box holds what is not acceptable.
std::string NamingField(std::string_view message, std::string_view field);

// A single as a box shows it: its own 7 significant digits, a zero before the point ("0.02").
std::string SingleText(float value);

// ---- Line and polygon properties ------------------------------------------------------------------

// The style as the dialogs open it: a thickness of exactly 0 becomes 0.01.
void OpenLineStyle(LineStyle& style);
// The thickness box's text: the thickness rounded to the nearest thousandth (halves to even).
std::string LineThicknessText(float thickness);
// The thickness box after a spin: 0.002 a step, wrapping (below 0 to 0.5, from 0.5 up to 0), "#0.000".
std::string LineThicknessSpin(std::string_view text, bool up);
// A typed thickness clamped to 0 .. maxThickness; none for text that is not a number.
std::optional<float> TypedThickness(std::string_view text, float maxThickness);
// The pattern after a spin: 0 to 11 and round again.
int32_t PatternSpin(int32_t pattern, bool up);
// Whether a sample or a series draws its line (the pen only moves otherwise).
bool DrawsLine(const LineStyle& style);

struct NamedColour {
    std::string_view name;
    Colour colour;
};
// Boxes 0 to 14 of both rows of the polygon dialog; box 15 ("Last Color") holds a remembered colour.
extern const std::array<NamedColour, 15> kPaletteColours;
inline constexpr std::string_view kLastColourName = "Last Color";

// ---- Series line format ---------------------------------------------------------------------------

// The thickness box after a spin: 0.002 a step between 0 and 1 (no wrap), 5 significant digits,
// "#0.000".
std::string SeriesThicknessSpin(std::string_view text, bool up);
// A typed marker size from 0.01 to 1 inch; none otherwise.
std::optional<float> SymbolSizeValue(std::string_view text);

// The band around a series that the series dialog edits for the rest of the program run; the views
// do not draw it.
struct SeriesBands {
    SeriesStyle MinLineStyle, MaxLineStyle;
    int16_t MinMaxType =
        0;  // 0 "Don't Show", 1 "Hi/Lo", 2 "Min/Max Lines", 3 "Min Line Only", 4 "Max Line Only"
    bool bLabelN = false;
};
inline constexpr std::array<std::string_view, 5> kMinMaxTypes = {"Don't Show", "Hi/Lo", "Min/Max Lines",
                                                                 "Min Line Only", "Max Line Only"};

// What OK reads from the series dialog's boxes.
struct SeriesFormatBoxes {
    std::string txtSkip, txtSize, txtThickness, txtMinSize, txtMaxSize;
    int MinMaxType = 0;
    bool LabelN = false;
};
// OK: the skip into all three styles, the sizes, the thickness, the band's mode and label switch ("Hi/Lo"
// makes the maximum style a copy of the minimum one). Refused, naming the box and changing nothing,
// when the skip is not a whole number from 0 to 32767, the main size not a size of 0.01 to 1 inch or
// the thickness not a number; band sizes that are not numbers are left as they were.
std::optional<std::string> AcceptSeriesFormat(const SeriesFormatBoxes& boxes, SeriesStyle& style,
                                              SeriesBands& bands);

}  // namespace LineDialogs
