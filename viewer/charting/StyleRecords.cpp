/*
 * Loads and saves the chart style records in an IniStore by walking one key list per record type,
 * with a reading functor when loading and a writing functor when saving, so key names and order
 * always match between the two directions. Reading and Saving extend the plain key reader and
 * writer with overloads for embedded records. Each overload appends the record's part to the
 * current prefix and hands off to that record's Load or Save function, which builds a fresh reader
 * or writer for the nested keys. Loaders first set what an absent key should mean, then walk the
 * list, then derive fields that have no key. The plot defaults are read in a fixed order: start
 * values, then "General_Plot" and the font check, then one section per record using that font.
 */
#include "StyleRecords.h"

#include "IniKeys.h"
#include "ProgramSettings.h"

using namespace General_Utilities;

namespace Plotting_Module {

namespace {

// Fields not set here (italic, alignment, back colour, positions and so on) keep TextStyle's
// member defaults.
TextStyle MakeText(std::string_view caption, bool bold, std::string_view font, float size) {
    TextStyle t;
    t.Caption = caption;
    t.TextBold = bold;
    t.TextFont = font;
    t.TextSize = size;
    t.TextColor = ColorBlack;
    return t;
}

// Fill, hatch, cap, join and LineStyle stay at LineStyle's zero defaults.
LineStyle MakeLine(float thickness, Colour colour, int32_t pattern) {
    LineStyle l;
    l.LineThickness = thickness;
    l.LineColor = colour;
    l.LinePattern = pattern;
    return l;
}

// ---- Key lists --------------------------------------------------------------------------------------
// Each record's keys in the order they are written; loading walks the same list with a reader, saving
// with a writer. An embedded record is listed with the part its keys take after the record's prefix.

template <class L, class Keys>
void LineStyleKeys(L& style, Keys&& key) {
    key("LineColor", style.LineColor);
    key("LineThickness", style.LineThickness);
    key("LinePattern", style.LinePattern);
    key("LineStyle", style.LineStyle);
    key("LineEndCap", style.LineEndCap);
    key("LineHatch", style.LineHatch);
    key("LineJoin", style.LineJoin);
    key("FillColor", style.FillColor);
    key("FillType", style.FillType);
}

template <class S, class Keys>
void SymbolStyleKeys(S& style, Keys&& key) {
    key("Symbol", style.Symbol);
    key("SymSize", style.SymSize);
    key("SymColor", style.SymColor);
    key("SymLineThickness", style.SymLineThickness);
    key("SymSkip", style.SymSkip);
    key("SymFillColor", style.SymFillColor);
    key("SymFillType", style.SymFillType);
}

template <class T, class Keys>
void TextStyleKeys(T& style, Keys&& key) {
    key("Caption", style.Caption);
    key("TextAlignment", style.TextAlignment);
    key("TextFont", style.TextFont);
    key("TextSize", style.TextSize);
    key("TextColor", style.TextColor);
    key("TextBold", style.TextBold);
    key("TextItalic", style.TextItalic);
    key("TextBackColor", style.TextBackColor);
    key("Precision", style.Precision);
    key("Prec_Type", style.Prec_Type);
    key("VertAlignment", style.VertAlignment);
    key("TextAngle", style.TextAngle);
    key("bShow", style.bShow);
    key("bShowLabel", style.bShowLabel);
    key("bBox", style.bBox);
    key("PosX", style.PosX);
    key("PosY", style.PosY);
    key("PosZ", style.PosZ);
}

template <class S, class Keys>
void SeriesStyleKeys(S& style, Keys&& key) {
    key("ShowSymbols", style.ShowSymbols);
    key("LineType", style.LineType);
    // MainLine and MainSymbol share the "Main_" part without clashing, because line keys start
    // with Line or Fill and symbol keys with Sym. With prefix "S1_" they give "S1_Main_LineColor"
    // and "S1_Main_Symbol".
    key("Main_", style.MainLine);
    key("Main_", style.MainSymbol);
}

template <class Grid, class Keys>
void GridKeys(Grid& grid, Keys&& key) {
    // Numbers the grid lines from 0, so a two-element grid uses the parts "Grid0_" and "Grid1_".
    for (size_t n = 0; n < grid.size(); ++n) key("Grid" + std::to_string(n) + "_", grid[n]);
}

template <class A, class Keys>
void ValueAxisKeys(A& axis, Keys&& key) {
    key("Title_", axis.Title);
    key("MinValue", axis.MinValue);
    key("MaxValue", axis.MaxValue);
    key("MajorInc", axis.MajorInc);
    key("MinorInc", axis.MinorInc);
    key("LabelDecimals", axis.LabelDecimals);
    key("ConvOffset", axis.ConvOffset);
    key("ConvSlope", axis.ConvSlope);
    key("ScaleFactor", axis.ScaleFactor);
    key("ShowFactor", axis.ShowFactor);
    key("UseScale", axis.UseScale);
    key("UserScale", axis.UserScale);
    key("LogAxis", axis.LogAxis);
    key("LogMax", axis.LogMax);
    key("LogMin", axis.LogMin);
    key("LogTicks", axis.LogTicks);
    key("Label_", axis.Label);
    key("MainLine_", axis.MainLine);
    key("ShowGrid", axis.ShowGrid);
    // The same key object is passed on, so a reader's line-completeness flag also covers the grid
    // lines of this list.
    GridKeys(axis.Grid, key);
    key("Auto", axis.Auto);
}

template <class A, class Keys>
void LogScaleAxisKeys(A& axis, Keys&& key) {
    key("Title_", axis.Title);
    // An empty part puts the axis line's keys right after the axis prefix, e.g. P + "LineColor".
    // No other key of this list starts with Line or Fill, so they do not clash.
    key("", axis.AxisLine);
    key("Label_", axis.Label);
    key("MaxExponent", axis.MaxExponent);
    key("MinExponent", axis.MinExponent);
    key("ShowGrid", axis.ShowGrid);
    GridKeys(axis.Grid, key);
    key("Auto", axis.Auto);
}

template <class A, class Keys>
void DateAxisKeys(A& axis, Keys&& key) {
    key("Title_", axis.Title);
    // The range bounds go through the key object's Date member instead of the plain call, so both
    // Reading and Saving must provide it.
    key.Date("MinValue", axis.MinValue);
    key.Date("MaxValue", axis.MaxValue);
    key("MinTick", axis.MinTick);
    key("HourTick", axis.HourTick);
    key("DayTick", axis.DayTick);
    key("WeekTick", axis.WeekTick);
    key("MonthTick", axis.MonthTick);
    key("YearTick", axis.YearTick);
    key("TickFlag", axis.TickFlag);
    key("Frequency", axis.Frequency);
    key("LabelFormat", axis.LabelFormat);
    key("Label_", axis.Label);
    key("MainLine_", axis.MainLine);
    key("ShowGrid", axis.ShowGrid);
    GridKeys(axis.Grid, key);
    key("Auto", axis.Auto);
}

// Section "General_Plot"; the default font and colour are the program's, the background colour the
// export settings'.
template <class D, class Font, class C, class Keys>
void GeneralPlotKeys(D& defaults, Font& defaultFont, C& defaultColor, C& backColor, Keys&& key) {
    // The font and colours are template parameters so one list serves both directions: loading
    // passes std::string and Colour references, while saving passes the std::string_view and
    // Colour copies that SavePlotDefaults received.
    key("Default_Font", defaultFont);
    key("Default_Color", defaultColor);
    key("Back_Color", backColor);
    key("LastColor0", defaults.LastColors[0]);
    key("LastColor1", defaults.LastColors[1]);
}

// The records of the plot defaults, each alone in its section.
template <class D, class Section>
void PlotDefaultsRecords(D& defaults, Section&& section) {
    // Each call builds a new reader or writer for that section with an empty prefix, and the empty
    // part puts the record's keys under their bare names, e.g. "LineColor" in section
    // "PlotBorder".
    section("PlotBorder")("", defaults.PlotBorderLine);
    section("ValueAxisDefaults")("", defaults.ValueAxisDefaults);
    section("DateAxisDefaults")("", defaults.DateAxisDefaults);
    section("LogAxisDefaults")("", defaults.LogAxisDefaults);
}

// Reads keys and embedded records; text styles take `font` as their default font.
class Reading : public IniKeyReader {
  public:
    // font_ is only a view, so the string it refers to must outlive the reader. Every caller here
    // builds and uses the reader within one call.
    Reading(const IniStore& store, std::string_view section, std::string_view prefix,
            std::string_view font = {})
        : IniKeyReader(store, section, prefix), font_(font) {}

    using IniKeyReader::operator();
    // This overload is not const because it clears linesComplete_ when the nested loader finds no
    // colour. Lines inside an embedded axis are loaded by that axis's own reader, so they never
    // touch this flag.
    void operator()(std::string_view part, LineStyle& style) {
        if (!LoadLineStyle(Store(), Section(), Sub(part), style)) linesComplete_ = false;
    }
    void operator()(std::string_view part, SymbolStyle& style) const {
        LoadSymbolStyle(Store(), Section(), Sub(part), style);
    }
    // Passes font_ down so that a text with an empty current font takes this reader's default.
    void operator()(std::string_view part, TextStyle& style) const {
        LoadTextStyle(Store(), Section(), Sub(part), style, font_);
    }
    // The font is forwarded so that the axis's title and label texts get the same default.
    void operator()(std::string_view part, ValueAxis& axis) const {
        LoadValueAxis(Store(), Section(), Sub(part), axis, font_);
    }
    void operator()(std::string_view part, LogScaleAxis& axis) const {
        LoadLogScaleAxis(Store(), Section(), Sub(part), axis, font_);
    }
    void operator()(std::string_view part, DateAxis& axis) const {
        LoadDateAxis(Store(), Section(), Sub(part), axis, font_);
    }
    // Whether every embedded line style read so far had its colour.
    bool LinesComplete() const { return linesComplete_; }

  private:
    // Nested prefixes run together: prefix "X_" with part "Title_" gives "X_Title_", so the
    // caption ends up under "X_Title_Caption".
    std::string Sub(std::string_view part) const { return Prefix() + std::string(part); }

    std::string_view font_;
    // Starts true and, once cleared, stays false for the life of this reader.
    bool linesComplete_ = true;
};

// Mirrors Reading for writing; it needs no font because it writes whatever the record holds.
class Saving : public IniKeyWriter {
  public:
    Saving(IniStore& store, std::string_view section, std::string_view prefix)
        : IniKeyWriter(store, section, prefix) {}

    using IniKeyWriter::operator();
    void operator()(std::string_view part, const LineStyle& style) const {
        SaveLineStyle(Store(), Section(), Sub(part), style);
    }
    void operator()(std::string_view part, const SymbolStyle& style) const {
        SaveSymbolStyle(Store(), Section(), Sub(part), style);
    }
    void operator()(std::string_view part, const TextStyle& style) const {
        SaveTextStyle(Store(), Section(), Sub(part), style);
    }
    void operator()(std::string_view part, const ValueAxis& axis) const {
        SaveValueAxis(Store(), Section(), Sub(part), axis);
    }
    void operator()(std::string_view part, const LogScaleAxis& axis) const {
        SaveLogScaleAxis(Store(), Section(), Sub(part), axis);
    }
    void operator()(std::string_view part, const DateAxis& axis) const {
        SaveDateAxis(Store(), Section(), Sub(part), axis);
    }

  private:
    std::string Sub(std::string_view part) const { return Prefix() + std::string(part); }
};

}  // namespace

// ---- LineStyle ----------------------------------------------------------------------------------------

bool LoadLineStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                   LineStyle& style) {
    Reading keys(store, section, prefix);
    // A blank colour means there is no stored line, so the function returns before any field
    // changes. The colour is read again as a number by the key list below.
    if (TrimBlanks(keys.Text("LineColor")).empty()) return false;
    // Only the current value is bounded, and this happens before reading. A current 15 with no
    // "LinePattern" key ends as 0, while a stored 15 is kept as 15.
    if (style.LinePattern < 0 || style.LinePattern > 11) style.LinePattern = 0;
    LineStyleKeys(style, keys);
    return true;
}

void SaveLineStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const LineStyle& style) {
    LineStyleKeys(style, Saving(store, section, prefix));
}

// ---- SymbolStyle --------------------------------------------------------------------------------------

void LoadSymbolStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                     SymbolStyle& style) {
    SymbolStyleKeys(style, Reading(store, section, prefix));
}

void SaveSymbolStyle(IniStore& store, std::string_view section, std::string_view prefix,
                     const SymbolStyle& style) {
    SymbolStyleKeys(style, Saving(store, section, prefix));
}

// ---- TextStyle ----------------------------------------------------------------------------------------

void LoadTextStyle(const IniStore& store, std::string_view section, std::string_view prefix, TextStyle& style,
                   std::string_view defaultFont) {
    if (style.TextFont.empty()) style.TextFont = defaultFont;
    // These defaults are set before the keys are read, so they last only where the store has no
    // value.
    if (style.TextSize == 0) style.TextSize = 10;
    // What an absent key means, whatever the record held.
    style.TextBackColor = ColorWhite;
    style.bShow = true;
    style.bShowLabel = true;
    style.bBox = false;
    style.PosX = 0;
    style.PosY = 0;
    style.PosZ = 0;
    TextStyleKeys(style, Reading(store, section, prefix, defaultFont));
}

void SaveTextStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const TextStyle& style) {
    TextStyleKeys(style, Saving(store, section, prefix));
}

// ---- SeriesStyle --------------------------------------------------------------------------------------

bool LoadSeriesStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                     SeriesStyle& style) {
    // The reader is named, not a temporary, so its LinesComplete can be asked after the walk. Only
    // MainLine is read through it, so the answer is that line's result. ShowSymbols, LineType and
    // the symbol are read either way.
    Reading keys(store, section, prefix);
    SeriesStyleKeys(style, keys);
    return keys.LinesComplete();
}

void SaveSeriesStyle(IniStore& store, std::string_view section, std::string_view prefix,
                     const SeriesStyle& style) {
    SeriesStyleKeys(style, Saving(store, section, prefix));
}

// ---- ValueAxis ----------------------------------------------------------------------------------------

void LoadValueAxis(const IniStore& store, std::string_view section, std::string_view prefix, ValueAxis& axis,
                   std::string_view defaultFont) {
    // What an absent key means, whatever the record held.
    axis.ConvOffset = 0;
    axis.ConvSlope = 1;
    ValueAxisKeys(axis, Reading(store, section, prefix, defaultFont));
    // Computed from the loaded bounds and replaces any earlier RangeSet whatever Auto is. For
    // example, MinValue 0 and MaxValue 0 give false.
    axis.RangeSet = axis.MaxValue != axis.MinValue;
}

void SaveValueAxis(IniStore& store, std::string_view section, std::string_view prefix,
                   const ValueAxis& axis) {
    ValueAxisKeys(axis, Saving(store, section, prefix));
}

// ---- LogScaleAxis -------------------------------------------------------------------------------------

void LoadLogScaleAxis(const IniStore& store, std::string_view section, std::string_view prefix,
                      LogScaleAxis& axis, std::string_view defaultFont) {
    LogScaleAxisKeys(axis, Reading(store, section, prefix, defaultFont));
}

void SaveLogScaleAxis(IniStore& store, std::string_view section, std::string_view prefix,
                      const LogScaleAxis& axis) {
    LogScaleAxisKeys(axis, Saving(store, section, prefix));
}

// ---- DateAxis -----------------------------------------------------------------------------------------

void LoadDateAxis(const IniStore& store, std::string_view section, std::string_view prefix, DateAxis& axis,
                  std::string_view defaultFont) {
    DateAxisKeys(axis, Reading(store, section, prefix, defaultFont));
    // Checked after the keys are read, so it applies only when neither the store nor the record
    // supplied a format.
    if (axis.LabelFormat.empty()) axis.LabelFormat = "yyyy-mm-dd";
    // Unlike the value axis, this can only set RangeSet. An auto axis, or equal bounds, leaves
    // whatever the record already held.
    if (!axis.Auto && axis.MinValue != axis.MaxValue) axis.RangeSet = true;
}

void SaveDateAxis(IniStore& store, std::string_view section, std::string_view prefix, const DateAxis& axis) {
    DateAxisKeys(axis, Saving(store, section, prefix));
}

// ---- Plot defaults ------------------------------------------------------------------------------------

void InitPlotDefaults(PlotDefaults& d, std::string& defaultFont) {
    // The font is assigned first because the MakeText calls below take it as their font.
    defaultFont = "Arial";
    d.PlotBorderLine = MakeLine(0.035f, ColorBlack, 0);

    ValueAxis v;
    v.Auto = true;
    v.Title = MakeText("", true, defaultFont, 10);
    v.Label = MakeText("", false, defaultFont, 8);
    v.MainLine = MakeLine(0.025f, ColorBlack, 0);
    v.LabelDecimals = -999;
    v.ConvSlope = 1;
    // Pattern 3 is a DashPatterns entry, dashes of 4 and gaps of 2 pen widths, drawn at 0.01 inch
    // in grey. The minor grid copies the major grid.
    v.Grid[0] = MakeLine(0.01f, ColorGrey, 3);
    v.Grid[1] = v.Grid[0];
    d.ValueAxisDefaults = v;

    DateAxis t;
    t.Title = MakeText("Date", true, defaultFont, 10);
    t.Label = v.Label;
    t.MainLine = MakeLine(0.025f, ColorBlack, 0);
    t.Frequency = 1;
    t.Grid = v.Grid;
    d.DateAxisDefaults = t;

    LogScaleAxis g;
    g.Auto = true;
    // The log-axis title starts from the plain 8-point label and is raised to 10 points, so unlike
    // the value-axis title it is not bold.
    g.Title = v.Label;
    g.Title.TextSize = 10;
    g.Label = v.Label;
    g.AxisLine = MakeLine(0.025f, ColorBlack, 0);
    g.ShowGrid = true;
    g.Grid = v.Grid;
    d.LogAxisDefaults = g;
}

void LoadPlotDefaults(const IniStore& store, PlotDefaults& d, std::string& defaultFont, Colour& defaultColor,
                      Colour& backColor, const std::vector<std::string>& fonts) {
    // Starting from the start values means every key missing from the store leaves a known value
    // rather than a caller's leftover.
    InitPlotDefaults(d, defaultFont);
    // What an absent key means; the font is Arial already.
    defaultColor = ColorBlack;
    backColor = ColorWhite;
    d.LastColors = {ColorWhite, ColorWhite};
    // "General_Plot" is read before the records because the font it yields is the default font for
    // their texts.
    GeneralPlotKeys(d, defaultFont, defaultColor, backColor, Reading(store, "General_Plot", ""));
    // The records' texts default to this font, so it must be one that is installed.
    if (!FontInstalled(fonts, defaultFont)) defaultFont = ChooseDefaultFont(fonts);
    // Set before "PlotBorder" is read, so 0.03 is what an absent thickness means, whether only
    // that key is missing or the whole line is skipped for a blank colour.
    d.PlotBorderLine.LineThickness = 0.03f;
    // The lambda captures defaultFont by reference and runs after the installed-font check, so
    // every record reader sees the font that check settled on.
    PlotDefaultsRecords(d,
                        [&](std::string_view section) { return Reading(store, section, "", defaultFont); });
    // Zeroed after reading, so any stored increments are discarded.
    d.ValueAxisDefaults.MajorInc = 0;
    d.ValueAxisDefaults.MinorInc = 0;
}

void SavePlotDefaults(IniStore& store, const PlotDefaults& d, std::string_view defaultFont,
                      Colour defaultColor, Colour backColor) {
    // Uses the same key lists and section names as the loader, so anything written here reads back
    // under the same keys.
    GeneralPlotKeys(d, defaultFont, defaultColor, backColor, Saving(store, "General_Plot", ""));
    PlotDefaultsRecords(d, [&](std::string_view section) { return Saving(store, section, ""); });
}

void LoadPlotLabels(const IniStore& store, std::array<TextStyle, 3>& headings) {
    // Only headings 0 and 1 are read; heading 2 and every field other than font name, size and
    // bold keep their values.
    for (int n = 0; n < 2; ++n) {
        TextStyle& h = headings[static_cast<size_t>(n)];
        // The field name is appended directly, so heading 1's size is read from
        // "PlotLabel1_FontSize".
        const std::string key = "PlotLabel" + std::to_string(n);
        const IniKeyReader keys(store, "PlotLabels", key);
        keys("_FontName", h.TextFont);
        keys("_FontSize", h.TextSize);
        keys("_FontBold", h.TextBold);
    }
}

}  // namespace Plotting_Module
