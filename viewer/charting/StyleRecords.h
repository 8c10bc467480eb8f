// The style records of the charts and how they are kept in the settings store.
//
// Every chart is drawn from a few plain records: a line (`LineStyle`), a marker (`SymbolStyle`), a
// text (`TextStyle`), a data series (`SeriesStyle`) and the axes (`ValueAxis`, `LogScaleAxis`,
// `DateAxis`). A record is stored in one section of an IniStore: each field under the caller's
// prefix followed by the field's name, and an embedded record under the caller's prefix, the
// embedded part's prefix and its own keys run together. A `ValueAxis` saved with prefix P keeps its
// minimum under P + "MinValue", its title caption under P + "Title_Caption", its axis line colour
// under P + "MainLine_LineColor" and its major grid line colour under P + "Grid0_LineColor".
//
// Loading keeps the current value of every field whose key is missing or blank, except where a
// loader names another default, so callers fill a record with its defaults and then load it.
// Numbers are read and written with "." as the point; doubles and dates keep their precision
// (dates to the second), colours are 32-bit colour numbers, Booleans "True" and "False".
//
// Lengths and thicknesses are inches, text sizes points.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ColourRamp.h"
#include "IniStore.h"

using General_Utilities::Colour;

struct LineStyle {
    float LineThickness = 0;  // pen width, inches
    Colour LineColor = 0;
    int32_t LineStyle = 0;    // carried and stored, not used by the pen
    int32_t LinePattern = 0;  // 0 solid, 1..10 dash patterns of DashPatterns, 11 no line
    int32_t LineEndCap = 0;   // stored; the pen always uses flat caps
    int32_t LineJoin = 0;
    int32_t LineHatch = 0;  // the stroke's hatch: 1 vertical .. 5 diagonal cross; 0 (or other) none
    int16_t FillType = 0;  // 0 no fill, otherwise the hatch code of the fill
    Colour FillColor = 0;
};

struct SymbolStyle {
    int16_t Symbol = 0;  // index into SymbolNames, 0 none
    float SymSize = 0;   // inches
    Colour SymColor = 0;
    int16_t SymSkip = 0;         // every n-th point only; 0 all
    float SymLineThickness = 0;  // outside 0 to 0.1 the series line thickness is taken
    int16_t SymFillType = 0;     // -99 draws filled kinds as outlines only
    Colour SymFillColor = 0;
};

struct TextStyle {
    std::string Caption;
    bool TextBold = false;
    bool TextItalic = false;
    std::string TextFont;
    float TextSize = 0;  // points
    Colour TextColor = 0;
    Colour TextBackColor = 0;
    bool bBox = false;  // drawn on a box of TextBackColor
    int16_t Precision = 0;
    int16_t Prec_Type = 0;      // 0 general, 1 significant digits, 2 fixed
    int16_t TextAlignment = 0;  // 1..9: bottom/center/top x left/center/right
    int16_t VertAlignment = 0;
    float TextAngle = 0;  // degrees
    bool bShow = false;
    bool bShowLabel = false;
    double PosX = 0, PosY = 0;  // world units
    float PosZ = 0;
};

struct SeriesStyle {
    LineStyle MainLine;      // prefix "Main_"
    SymbolStyle MainSymbol;  // prefix "Main_"
    int16_t LineType = 0;
    bool ShowSymbols = false;
};

struct ValueAxis {
    bool Auto = false;
    bool RangeSet = false;  // no key: set on load when MaxValue differs from MinValue
    // No key: the branch whose cells the range was set for, on the distance and elevation axes of a
    // slot's branch drawings (BranchCells.h); 0 when not known.
    int16_t RangeBranch = 0;
    TextStyle Title;        // prefix "Title_"
    TextStyle Label;        // prefix "Label_"
    double MinValue = 0, MaxValue = 0, MajorInc = 0, MinorInc = 0;
    LineStyle MainLine;         // prefix "MainLine_"
    int16_t LabelDecimals = 0;  // -999: chosen from the increment
    float ConvOffset = 0;
    float ConvSlope = 0;  // 0 is taken as 1
    float UserScale = 0;
    bool UseScale = false;
    bool ShowGrid = false;
    std::array<LineStyle, 2> Grid;  // prefixes "Grid0_", "Grid1_"
    int16_t ScaleFactor = 0;        // values divided by 10^ScaleFactor
    bool ShowFactor = false;
    bool LogAxis = false;
    float LogMax = 0, LogMin = 0;
    bool LogTicks = false;
};

struct LogScaleAxis {
    bool Auto = false;
    TextStyle Title;  // prefix "Title_"
    TextStyle Label;  // prefix "Label_"
    int16_t MinExponent = 0, MaxExponent = 0;
    LineStyle AxisLine;  // stored under the record's prefix alone
    bool ShowGrid = false;
    std::array<LineStyle, 2> Grid;
};

struct DateAxis {
    bool Auto = false;
    bool RangeSet = false;  // no key
    TextStyle Title;
    TextStyle Label;
    double MinValue = 0, MaxValue = 0;  // date serials
    LineStyle MainLine;
    bool MinTick = false, HourTick = false, DayTick = false, WeekTick = false, MonthTick = false,
         YearTick = false;
    std::string TickFlag;     // "h", "d", "ww", "m" or "yyyy"
    std::string LabelFormat;  // date pattern of the labels
    int16_t Frequency = 0;    // tick step in tick units
    bool ShowGrid = false;
    std::array<LineStyle, 2> Grid;
};

// The plot-wide defaults. DefaultFont and DefaultColor are kept with the program settings, and the
// background colour ("Back_Color") with the export settings; they are passed to the procedures that
// read or write them.
struct PlotDefaults {
    std::array<Colour, 2> LastColors = {General_Utilities::ColorWhite, General_Utilities::ColorWhite};
    LineStyle PlotBorderLine;  // section "PlotBorder"
    ValueAxis ValueAxisDefaults;
    DateAxis DateAxisDefaults;
    LogScaleAxis LogAxisDefaults;
};

namespace Plotting_Module {

inline constexpr int16_t SymbolCount = 25;  // the dialogs offer codes 0 to 24
inline constexpr std::array<std::string_view, 26> SymbolNames = {"<None>",
                                                                 "Cross",
                                                                 "Plus",
                                                                 "Square",
                                                                 "Square (Crossed)",
                                                                 "Square (Filled)",
                                                                 "Circle",
                                                                 "Circle (Crossed)",
                                                                 "Circle (Filled)",
                                                                 "Rhombus",
                                                                 "Rhombus (Filled)",
                                                                 "Triangle",
                                                                 "Triangle (Filled)",
                                                                 "Triangle-2",
                                                                 "Triangle-2 (Filled)",
                                                                 "Asterisk",
                                                                 "Slash",
                                                                 "Water Level",
                                                                 "Tower",
                                                                 "Horizontal Bar",
                                                                 "Vertical Bar",
                                                                 "Diamond",
                                                                 "Diamond (Crossed)",
                                                                 "Diamond (Filled)",
                                                                 "Star 5pt",
                                                                 "Star 5Pt (Filled)"};

// Dash and gap lengths in units of the pen width; entries 0 and 11 are never used by the pen.
struct DashPattern {
    int count;
    std::array<int32_t, 8> lengths;
};
inline constexpr std::array<DashPattern, 12> DashPatterns = {{
    {1, {1}},
    {2, {2, 1}},
    {2, {2, 2}},
    {2, {4, 2}},
    {5, {2, 2, 1, 2, 2}},
    {5, {3, 2, 2, 2, 3}},
    {8, {3, 1, 1, 1, 2, 1, 1, 2}},
    {2, {4, 4}},
    {2, {1, 4}},
    {4, {6, 2, 2, 2}},
    {4, {6, 3, 1, 3}},
    {1, {1}},
}};

// A line style whose "LineColor" is missing or blank is left unchanged and the loader answers
// false; otherwise true. A current pattern outside 0..11 becomes 0 before the pattern is read; a
// stored pattern is taken as it stands.
bool LoadLineStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                   LineStyle& style);
void SaveLineStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const LineStyle& style);

void LoadSymbolStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                     SymbolStyle& style);
void SaveSymbolStyle(IniStore& store, std::string_view section, std::string_view prefix,
                     const SymbolStyle& style);

// An empty current font becomes defaultFont and a current size of 0 becomes 10 before they are
// read; "TextBackColor" defaults to white, "bShow" and "bShowLabel" to True, "bBox" to False and the
// positions to 0, whatever the record held.
void LoadTextStyle(const IniStore& store, std::string_view section, std::string_view prefix, TextStyle& style,
                   std::string_view defaultFont);
void SaveTextStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const TextStyle& style);

// Answers what the main line's loader answered; the symbol is read either way.
bool LoadSeriesStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                     SeriesStyle& style);
void SaveSeriesStyle(IniStore& store, std::string_view section, std::string_view prefix,
                     const SeriesStyle& style);

// "ConvOffset" defaults to 0 and "ConvSlope" to 1 whatever the record held; RangeSet tells afterwards
// whether the minimum and maximum differ.
void LoadValueAxis(const IniStore& store, std::string_view section, std::string_view prefix, ValueAxis& axis,
                   std::string_view defaultFont);
void SaveValueAxis(IniStore& store, std::string_view section, std::string_view prefix, const ValueAxis& axis);

void LoadLogScaleAxis(const IniStore& store, std::string_view section, std::string_view prefix,
                      LogScaleAxis& axis, std::string_view defaultFont);
void SaveLogScaleAxis(IniStore& store, std::string_view section, std::string_view prefix,
                      const LogScaleAxis& axis);

// An empty "LabelFormat" becomes "yyyy-mm-dd". RangeSet becomes True when Auto is off and the
// minimum and maximum differ; otherwise it stays.
void LoadDateAxis(const IniStore& store, std::string_view section, std::string_view prefix, DateAxis& axis,
                  std::string_view defaultFont);
void SaveDateAxis(IniStore& store, std::string_view section, std::string_view prefix, const DateAxis& axis);

// The start values of the plot defaults; defaultFont becomes "Arial".
void InitPlotDefaults(PlotDefaults& defaults, std::string& defaultFont);

// The plot defaults from sections "General_Plot", "PlotBorder", "ValueAxisDefaults",
// "DateAxisDefaults" and "LogAxisDefaults". A default font that is not installed becomes "Arial",
// else the first installed font (fonts empty: not known, every name taken). The value-axis defaults
// never keep a major or minor increment.
void LoadPlotDefaults(const IniStore& store, PlotDefaults& defaults, std::string& defaultFont,
                      Colour& defaultColor, Colour& backColor, const std::vector<std::string>& fonts);
void SavePlotDefaults(IniStore& store, const PlotDefaults& defaults, std::string_view defaultFont,
                      Colour defaultColor, Colour backColor);

// Section "PlotLabels" (read only): the font name, size and bold flag of headings 0 and 1.
void LoadPlotLabels(const IniStore& store, std::array<TextStyle, 3>& headings);

}  // namespace Plotting_Module
