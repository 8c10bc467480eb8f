// The contouring options of the viewer (`ContourSettings`): the contour levels, the lines, labels,
// colour bands and legend of the longitudinal profile's contours, the gridding, and the profile's
// water-surface and bottom lines.
//
// One record serves the whole viewer. `SetContourDefaults` resets it when the settings are loaded;
// the project file keeps the fields behind the keys of section "Contour_Plot" and the two profile
// lines of section "Long_Prof"; the others (the levels and most switches) live for one run. Values
// read from a project file are checked against the limits below, which the options dialog applies
// too: a value outside them keeps the value in force and is reported.
//
// Lengths on the page are inches, text sizes points, colours 32-bit colour numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "IniStore.h"
#include "Outcome.h"
#include "StyleRecords.h"

// How data points are posted on a chart: a marker and the value as text.
struct PostStyle {
    SeriesStyle Series;  // keys prefix + "Line_"
    TextStyle Label;     // keys prefix + "Label_"
    bool ShowSymbols = true;
    bool ShowLabels = true;
};

namespace Contour_Module {

// Limits of the options. The gridding keeps two points per sector and makes nXGrid x nYGrid nodes,
// each weighed against every data point, so the grid is bounded; more levels than kMaxLevels cannot be
// told apart on a page.
inline constexpr int16_t kMinSectors = 1;
inline constexpr int16_t kMaxSectors = 16;
inline constexpr float kMaxInvPower = 16;  // and greater than 0
inline constexpr int32_t kMinGridPoints = 2;
inline constexpr int32_t kMaxGridPoints = 1000;
inline constexpr int16_t kMaxLegendPrecision = 10;
inline constexpr float kMinLabelSpacing = 0.01f;  // inches
inline constexpr float kMaxLabelSpacing = 100;
inline constexpr int32_t kMaxLevels = 1000;

struct ContourSettings {
    // When set, the profile window derives the levels from the parameter's range (DeriveLevels), shows
    // the options dialog and clears the flag.
    bool ResetLevels = true;
    // Levels(1) .. Levels(nLevels) at index 0 .. nLevels - 1: first level + i x MinorInterval, ascending,
    // or descending when the intervals are negative.
    std::vector<float> Levels;
    float MajorInterval = 0;    // spacing of the labelled levels
    float MinorInterval = 0;    // spacing of consecutive levels
    bool UseSmoothing = false;  // contour a grid computed from the data instead of the data points
    int16_t nSectors = 4;       // "nSectors": angular sectors of the gridding search
    float InvPower = 2;         // "InvPower": power of the inverse-distance weights
    int16_t nPts_Sector = 2;    // "nPts_Sector": kept in the project only; the gridding keeps two
    int16_t nXGrid = 21;        // "nXGrid": grid columns
    int16_t nYGrid = 11;        // "nYGrid": grid nodes per column
    bool ShowLines = true;
    bool ColorLines = false;   // colour each line by its level instead of MajorLine and MinorLine
    LineStyle MajorLine;       // "Major_": the labelled lines
    LineStyle MinorLine;       // "Minor_"
    bool ShowLabels = true;    // "ShowLabels"
    float LabelSpacing = 2;    // "LabelSpacing": inches along a line between labels
    TextStyle LabelText;       // "ContLabel_"; its precision fields format the value
    bool FillContours = true;  // "FillContours": build and paint the colour bands
    bool ReverseColors = false;
    bool ClipRange = true;  // bands only between the first and the last level
    bool ShowLegend = true;
    bool LabelMinor = false;         // the legend lists every level, not only the major ones
    int16_t LegendPrecisionOpt = 0;  // "LegendPrecisionOpt": 0 general ("Float"), 1 fixed decimals
    int16_t LegendPrecision = 2;     // "LegendPrecision": decimals of the fixed format
    PostStyle PointPost;             // "Post_": how the data points are marked
    LineStyle PoolLine;              // "Long_Prof" "WS_": water surface of the profile
    LineStyle BottomLine;            // "Long_Prof" "BTM_": bottom of the profile

    int32_t nLevels() const { return static_cast<int32_t>(Levels.size()); }
};

// Resets the fields that have a default (all but the levels, their intervals, UseSmoothing,
// ReverseColors and LabelMinor) and raises ResetLevels. Of the style records only the sub-fields named
// here change; the post label starts as a copy of the line label in small grey italics.
void SetContourDefaults(ContourSettings& settings, std::string_view defaultFont,
                        General_Utilities::Colour defaultColor);

// A level is labelled (major) when (level - Levels(1)) / MajorInterval, in single precision, exceeds its
// whole part by at most 1e-6. False without levels or with a major interval of 0.
bool IsMajorLevel(const ContourSettings& settings, float level);

// The levels the profile window derives from a parameter's range when ResetLevels is set: major =
// majInt, or |max - min| / 10 when that is not positive; minor = minInt, or major / 2 when that is not
// positive; the two exchanged when major < minor; |max - min| / minor + 1 levels (halves to even) from
// the smaller of min and max upward. Refused, leaving the settings alone, when the minor interval comes
// out 0 (max = min without intervals) or there would be more than kMaxLevels levels.
Outcome DeriveLevels(ContourSettings& settings, float max, float min, float majInt, float minInt);

// span / minor + 1 levels (halves to even) from `first` in steps of minor (negative for a falling
// range). Refused when that is more than kMaxLevels or less than one level.
Outcome MakeLevels(std::vector<float>& levels, float first, float span, float minor);

// The project file's sections of the contour options.
inline constexpr std::string_view kLongProfSection = "Long_Prof";
inline constexpr std::string_view kContourPlotSection = "Contour_Plot";

// Section "Long_Prof": the water-surface line under "WS_" and the bottom line under "BTM_".
void LoadLongProfLines(const IniStore& store, ContourSettings& settings);
void SaveLongProfLines(IniStore& store, const ContourSettings& settings);

// Section "Contour_Plot", in the project file's key order. `measuredPost`, when given, is the posting
// style of measured data, whose keys ("DataPost_") stand between "Post_" and "nSectors". A key the
// store lacks keeps the value in force; a value outside the limits above keeps it too, and the returned
// messages (naming the line, the section and the key, not the file) say so. A "LegendPrecisionOpt" of -1
// (True) is the fixed format.
std::vector<std::string> LoadContourPlot(const IniStore& store, ContourSettings& settings,
                                         std::string_view defaultFont, PostStyle* measuredPost);
void SaveContourPlot(IniStore& store, const ContourSettings& settings, const PostStyle* measuredPost);

}  // namespace Contour_Module
