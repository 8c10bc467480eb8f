#include "StyleRecords.h"

#include "ProgramSettings.h"

using namespace General_Utilities;

namespace Plotting_Module {

namespace {

// Reads and writes of one record's keys in one section under one prefix.
class Keys {
  public:
    Keys(const IniStore* in, IniStore* out, std::string_view section, std::string_view prefix)
        : in_(in), out_(out), section_(section), prefix_(prefix) {}

    std::string Text(std::string_view key) const {
        return in_->GetValue(section_, prefix_ + std::string(key));
    }
    std::string Sub(std::string_view part) const { return prefix_ + std::string(part); }
    const std::string& Section() const { return section_; }

    void Read(std::string_view key, float& v, float deflt) const { v = NumOrDefault(Text(key), deflt); }
    void Read(std::string_view key, float& v) const { Read(key, v, v); }
    void Read(std::string_view key, double& v, double deflt) const { v = DblOrDefault(Text(key), deflt); }
    void Read(std::string_view key, double& v) const { Read(key, v, v); }
    void Read(std::string_view key, int16_t& v) const { v = IntOrDefault<int16_t>(Text(key), v); }
    void Read(std::string_view key, int32_t& v) const { v = IntOrDefault<int32_t>(Text(key), v); }
    void Read(std::string_view key, bool& v, bool deflt) const { v = BoolOrDefault(Text(key), deflt); }
    void Read(std::string_view key, bool& v) const { Read(key, v, v); }
    void Read(std::string_view key, std::string& v) const { v = TextOrDefault(Text(key), v); }
    void ReadDate(std::string_view key, double& v) const { v = DateOrDefault(Text(key), v); }

    void Write(std::string_view key, std::string_view text) const {
        out_->SetValue(section_, prefix_ + std::string(key), text);
    }
    void Write(std::string_view key, float v) const { Write(key, ShortestText(v)); }
    void Write(std::string_view key, double v) const { Write(key, ShortestText(v)); }
    void Write(std::string_view key, int16_t v) const { Write(key, std::to_string(v)); }
    void Write(std::string_view key, int32_t v) const { Write(key, std::to_string(v)); }
    void Write(std::string_view key, bool v) const { Write(key, BoolText(v)); }
    void Write(std::string_view key, const std::string& v) const { Write(key, std::string_view(v)); }
    void WriteDate(std::string_view key, double v) const { Write(key, DateText(v)); }

  private:
    const IniStore* in_;
    IniStore* out_;
    std::string section_;
    std::string prefix_;
};

std::string GridPrefix(int n) {
    return "Grid" + std::to_string(n) + "_";
}

TextStyle MakeText(std::string_view caption, bool bold, std::string_view font, float size) {
    TextStyle t;
    t.Caption = caption;
    t.TextBold = bold;
    t.TextFont = font;
    t.TextSize = size;
    t.TextColor = ColorBlack;
    return t;
}

LineStyle MakeLine(float thickness, Colour colour, int32_t pattern) {
    LineStyle l;
    l.LineThickness = thickness;
    l.LineColor = colour;
    l.LinePattern = pattern;
    return l;
}

}  // namespace

// ---- LineStyle ----------------------------------------------------------------------------------------

bool LoadLineStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                   LineStyle& style) {
    const Keys k(&store, nullptr, section, prefix);
    if (TrimBlanks(k.Text("LineColor")).empty()) return false;
    k.Read("LineColor", style.LineColor);
    k.Read("LineThickness", style.LineThickness);
    if (style.LinePattern < 0 || style.LinePattern > 11) style.LinePattern = 0;
    k.Read("LinePattern", style.LinePattern);
    k.Read("LineStyle", style.LineStyle);
    k.Read("LineEndCap", style.LineEndCap);
    k.Read("LineHatch", style.LineHatch);
    k.Read("LineJoin", style.LineJoin);
    k.Read("FillType", style.FillType);
    k.Read("FillColor", style.FillColor);
    return true;
}

void SaveLineStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const LineStyle& style) {
    const Keys k(nullptr, &store, section, prefix);
    k.Write("LineColor", style.LineColor);
    k.Write("LineThickness", style.LineThickness);
    k.Write("LinePattern", style.LinePattern);
    k.Write("LineStyle", style.LineStyle);
    k.Write("LineEndCap", style.LineEndCap);
    k.Write("LineHatch", style.LineHatch);
    k.Write("LineJoin", style.LineJoin);
    k.Write("FillColor", style.FillColor);
    k.Write("FillType", style.FillType);
}

// ---- SymbolStyle --------------------------------------------------------------------------------------

void LoadSymbolStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                     SymbolStyle& style) {
    const Keys k(&store, nullptr, section, prefix);
    k.Read("Symbol", style.Symbol);
    k.Read("SymSize", style.SymSize);
    k.Read("SymColor", style.SymColor);
    k.Read("SymLineThickness", style.SymLineThickness);
    k.Read("SymSkip", style.SymSkip);
    k.Read("SymFillColor", style.SymFillColor);
    k.Read("SymFillType", style.SymFillType);
}

void SaveSymbolStyle(IniStore& store, std::string_view section, std::string_view prefix,
                     const SymbolStyle& style) {
    const Keys k(nullptr, &store, section, prefix);
    k.Write("Symbol", style.Symbol);
    k.Write("SymSize", style.SymSize);
    k.Write("SymColor", style.SymColor);
    k.Write("SymLineThickness", style.SymLineThickness);
    k.Write("SymSkip", style.SymSkip);
    k.Write("SymFillColor", style.SymFillColor);
    k.Write("SymFillType", style.SymFillType);
}

// ---- TextStyle ----------------------------------------------------------------------------------------

void LoadTextStyle(const IniStore& store, std::string_view section, std::string_view prefix, TextStyle& style,
                   std::string_view defaultFont) {
    const Keys k(&store, nullptr, section, prefix);
    k.Read("Caption", style.Caption);
    k.Read("TextAlignment", style.TextAlignment);
    if (style.TextFont.empty()) style.TextFont = defaultFont;
    k.Read("TextFont", style.TextFont);
    if (style.TextSize == 0) style.TextSize = 10;
    k.Read("TextSize", style.TextSize);
    k.Read("TextColor", style.TextColor);
    k.Read("TextBold", style.TextBold);
    k.Read("TextItalic", style.TextItalic);
    style.TextBackColor = IntOrDefault<Colour>(k.Text("TextBackColor"), ColorWhite);
    k.Read("Precision", style.Precision);
    k.Read("Prec_Type", style.Prec_Type);
    k.Read("VertAlignment", style.VertAlignment);
    k.Read("TextAngle", style.TextAngle);
    k.Read("bShow", style.bShow, true);
    k.Read("bShowLabel", style.bShowLabel, true);
    k.Read("bBox", style.bBox, false);
    k.Read("PosX", style.PosX, 0.0);
    k.Read("PosY", style.PosY, 0.0);
    k.Read("PosZ", style.PosZ, 0.0f);
}

void SaveTextStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const TextStyle& style) {
    const Keys k(nullptr, &store, section, prefix);
    k.Write("Caption", style.Caption);
    k.Write("TextAlignment", style.TextAlignment);
    k.Write("TextFont", style.TextFont);
    k.Write("TextSize", style.TextSize);
    k.Write("TextColor", style.TextColor);
    k.Write("TextBold", style.TextBold);
    k.Write("TextItalic", style.TextItalic);
    k.Write("TextBackColor", style.TextBackColor);
    k.Write("Precision", style.Precision);
    k.Write("Prec_Type", style.Prec_Type);
    k.Write("VertAlignment", style.VertAlignment);
    k.Write("TextAngle", style.TextAngle);
    k.Write("bShow", style.bShow);
    k.Write("bShowLabel", style.bShowLabel);
    k.Write("bBox", style.bBox);
    k.Write("PosX", style.PosX);
    k.Write("PosY", style.PosY);
    k.Write("PosZ", style.PosZ);
}

// ---- SeriesStyle --------------------------------------------------------------------------------------

bool LoadSeriesStyle(const IniStore& store, std::string_view section, std::string_view prefix,
                     SeriesStyle& style) {
    const Keys k(&store, nullptr, section, prefix);
    k.Read("ShowSymbols", style.ShowSymbols);
    k.Read("LineType", style.LineType);
    const bool line = LoadLineStyle(store, section, k.Sub("Main_"), style.MainLine);
    LoadSymbolStyle(store, section, k.Sub("Main_"), style.MainSymbol);
    return line;
}

void SaveSeriesStyle(IniStore& store, std::string_view section, std::string_view prefix,
                     const SeriesStyle& style) {
    const Keys k(nullptr, &store, section, prefix);
    k.Write("ShowSymbols", style.ShowSymbols);
    k.Write("LineType", style.LineType);
    SaveLineStyle(store, section, k.Sub("Main_"), style.MainLine);
    SaveSymbolStyle(store, section, k.Sub("Main_"), style.MainSymbol);
}

// ---- ValueAxis ----------------------------------------------------------------------------------------

void LoadValueAxis(const IniStore& store, std::string_view section, std::string_view prefix, ValueAxis& axis,
                   std::string_view defaultFont) {
    const Keys k(&store, nullptr, section, prefix);
    LoadTextStyle(store, section, k.Sub("Title_"), axis.Title, defaultFont);
    k.Read("MinValue", axis.MinValue);
    k.Read("MaxValue", axis.MaxValue);
    k.Read("MajorInc", axis.MajorInc);
    k.Read("MinorInc", axis.MinorInc);
    k.Read("LabelDecimals", axis.LabelDecimals);
    k.Read("ConvOffset", axis.ConvOffset, 0.0f);
    k.Read("ConvSlope", axis.ConvSlope, 1.0f);
    k.Read("ScaleFactor", axis.ScaleFactor);
    k.Read("ShowFactor", axis.ShowFactor);
    k.Read("UseScale", axis.UseScale);
    k.Read("UserScale", axis.UserScale);
    k.Read("LogAxis", axis.LogAxis);
    k.Read("LogMax", axis.LogMax);
    k.Read("LogMin", axis.LogMin);
    k.Read("LogTicks", axis.LogTicks);
    LoadTextStyle(store, section, k.Sub("Label_"), axis.Label, defaultFont);
    LoadLineStyle(store, section, k.Sub("MainLine_"), axis.MainLine);
    k.Read("ShowGrid", axis.ShowGrid);
    for (int n = 0; n < 2; ++n)
        LoadLineStyle(store, section, k.Sub(GridPrefix(n)), axis.Grid[static_cast<size_t>(n)]);
    k.Read("Auto", axis.Auto);
    axis.RangeSet = axis.MaxValue != axis.MinValue;
}

void SaveValueAxis(IniStore& store, std::string_view section, std::string_view prefix,
                   const ValueAxis& axis) {
    const Keys k(nullptr, &store, section, prefix);
    SaveTextStyle(store, section, k.Sub("Title_"), axis.Title);
    k.Write("MinValue", axis.MinValue);
    k.Write("MaxValue", axis.MaxValue);
    k.Write("MajorInc", axis.MajorInc);
    k.Write("MinorInc", axis.MinorInc);
    k.Write("LabelDecimals", axis.LabelDecimals);
    k.Write("ConvOffset", axis.ConvOffset);
    k.Write("ConvSlope", axis.ConvSlope);
    k.Write("ScaleFactor", axis.ScaleFactor);
    k.Write("ShowFactor", axis.ShowFactor);
    k.Write("UseScale", axis.UseScale);
    k.Write("UserScale", axis.UserScale);
    k.Write("LogAxis", axis.LogAxis);
    k.Write("LogMax", axis.LogMax);
    k.Write("LogMin", axis.LogMin);
    k.Write("LogTicks", axis.LogTicks);
    SaveTextStyle(store, section, k.Sub("Label_"), axis.Label);
    SaveLineStyle(store, section, k.Sub("MainLine_"), axis.MainLine);
    k.Write("ShowGrid", axis.ShowGrid);
    for (int n = 0; n < 2; ++n)
        SaveLineStyle(store, section, k.Sub(GridPrefix(n)), axis.Grid[static_cast<size_t>(n)]);
    k.Write("Auto", axis.Auto);
}

// ---- LogScaleAxis -------------------------------------------------------------------------------------

void LoadLogScaleAxis(const IniStore& store, std::string_view section, std::string_view prefix,
                      LogScaleAxis& axis, std::string_view defaultFont) {
    const Keys k(&store, nullptr, section, prefix);
    LoadTextStyle(store, section, k.Sub("Title_"), axis.Title, defaultFont);
    LoadLineStyle(store, section, prefix, axis.AxisLine);
    LoadTextStyle(store, section, k.Sub("Label_"), axis.Label, defaultFont);
    k.Read("MaxExponent", axis.MaxExponent);
    k.Read("MinExponent", axis.MinExponent);
    k.Read("Auto", axis.Auto);
    k.Read("ShowGrid", axis.ShowGrid);
    for (int n = 0; n < 2; ++n)
        LoadLineStyle(store, section, k.Sub(GridPrefix(n)), axis.Grid[static_cast<size_t>(n)]);
}

void SaveLogScaleAxis(IniStore& store, std::string_view section, std::string_view prefix,
                      const LogScaleAxis& axis) {
    const Keys k(nullptr, &store, section, prefix);
    SaveTextStyle(store, section, k.Sub("Title_"), axis.Title);
    SaveLineStyle(store, section, prefix, axis.AxisLine);
    SaveTextStyle(store, section, k.Sub("Label_"), axis.Label);
    k.Write("MaxExponent", axis.MaxExponent);
    k.Write("MinExponent", axis.MinExponent);
    k.Write("ShowGrid", axis.ShowGrid);
    for (int n = 0; n < 2; ++n)
        SaveLineStyle(store, section, k.Sub(GridPrefix(n)), axis.Grid[static_cast<size_t>(n)]);
    k.Write("Auto", axis.Auto);
}

// ---- DateAxis -----------------------------------------------------------------------------------------

void LoadDateAxis(const IniStore& store, std::string_view section, std::string_view prefix, DateAxis& axis,
                  std::string_view defaultFont) {
    const Keys k(&store, nullptr, section, prefix);
    LoadTextStyle(store, section, k.Sub("Title_"), axis.Title, defaultFont);
    k.ReadDate("MinValue", axis.MinValue);
    k.ReadDate("MaxValue", axis.MaxValue);
    k.Read("MinTick", axis.MinTick);
    k.Read("HourTick", axis.HourTick);
    k.Read("DayTick", axis.DayTick);
    k.Read("WeekTick", axis.WeekTick);
    k.Read("MonthTick", axis.MonthTick);
    k.Read("YearTick", axis.YearTick);
    k.Read("TickFlag", axis.TickFlag);
    k.Read("Frequency", axis.Frequency);
    k.Read("LabelFormat", axis.LabelFormat);
    if (axis.LabelFormat.empty()) axis.LabelFormat = "yyyy-mm-dd";
    LoadTextStyle(store, section, k.Sub("Label_"), axis.Label, defaultFont);
    LoadLineStyle(store, section, k.Sub("MainLine_"), axis.MainLine);
    k.Read("ShowGrid", axis.ShowGrid);
    for (int n = 0; n < 2; ++n)
        LoadLineStyle(store, section, k.Sub(GridPrefix(n)), axis.Grid[static_cast<size_t>(n)]);
    k.Read("Auto", axis.Auto);
    if (!axis.Auto && axis.MinValue != axis.MaxValue) axis.RangeSet = true;
}

void SaveDateAxis(IniStore& store, std::string_view section, std::string_view prefix, const DateAxis& axis) {
    const Keys k(nullptr, &store, section, prefix);
    SaveTextStyle(store, section, k.Sub("Title_"), axis.Title);
    k.WriteDate("MinValue", axis.MinValue);
    k.WriteDate("MaxValue", axis.MaxValue);
    k.Write("MinTick", axis.MinTick);
    k.Write("HourTick", axis.HourTick);
    k.Write("DayTick", axis.DayTick);
    k.Write("WeekTick", axis.WeekTick);
    k.Write("MonthTick", axis.MonthTick);
    k.Write("YearTick", axis.YearTick);
    k.Write("TickFlag", axis.TickFlag);
    k.Write("Frequency", axis.Frequency);
    k.Write("LabelFormat", axis.LabelFormat);
    SaveTextStyle(store, section, k.Sub("Label_"), axis.Label);
    SaveLineStyle(store, section, k.Sub("MainLine_"), axis.MainLine);
    k.Write("ShowGrid", axis.ShowGrid);
    for (int n = 0; n < 2; ++n)
        SaveLineStyle(store, section, k.Sub(GridPrefix(n)), axis.Grid[static_cast<size_t>(n)]);
    k.Write("Auto", axis.Auto);
}

// ---- Plot defaults ------------------------------------------------------------------------------------

void InitPlotDefaults(PlotDefaults& d, std::string& defaultFont) {
    defaultFont = "Arial";
    d.PlotBorderLine = MakeLine(0.035f, ColorBlack, 0);

    ValueAxis v;
    v.Auto = true;
    v.Title = MakeText("", true, defaultFont, 10);
    v.Label = MakeText("", false, defaultFont, 8);
    v.MainLine = MakeLine(0.025f, ColorBlack, 0);
    v.LabelDecimals = -999;
    v.ConvSlope = 1;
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
    g.Title = v.Label;
    g.Title.TextSize = 10;
    g.Label = v.Label;
    g.AxisLine = MakeLine(0.025f, ColorBlack, 0);
    g.ShowGrid = true;
    g.Grid = v.Grid;
    d.LogAxisDefaults = g;
}

void LoadPlotDefaults(const IniStore& store, PlotDefaults& d, std::string& defaultFont, Colour& defaultColor,
                      const std::vector<std::string>& fonts) {
    InitPlotDefaults(d, defaultFont);
    defaultFont = TextOrDefault(store.GetValue("General_Plot", "Default_Font"), "Arial");
    if (!FontInstalled(fonts, defaultFont)) defaultFont = ChooseDefaultFont(fonts);
    defaultColor = IntOrDefault<Colour>(store.GetValue("General_Plot", "Default_Color"), ColorBlack);
    d.PlotBackColor = IntOrDefault<Colour>(store.GetValue("General_Plot", "Back_Color"), ColorWhite);
    d.LastColors[0] = IntOrDefault<Colour>(store.GetValue("General_Plot", "LastColor0"), ColorWhite);
    d.LastColors[1] = IntOrDefault<Colour>(store.GetValue("General_Plot", "LastColor1"), ColorWhite);
    d.PlotBorderLine.LineThickness = 0.03f;
    LoadLineStyle(store, "PlotBorder", "", d.PlotBorderLine);
    LoadValueAxis(store, "ValueAxisDefaults", "", d.ValueAxisDefaults, defaultFont);
    d.ValueAxisDefaults.MajorInc = 0;
    d.ValueAxisDefaults.MinorInc = 0;
    LoadDateAxis(store, "DateAxisDefaults", "", d.DateAxisDefaults, defaultFont);
    LoadLogScaleAxis(store, "LogAxisDefaults", "", d.LogAxisDefaults, defaultFont);
}

void SavePlotDefaults(IniStore& store, const PlotDefaults& d, std::string_view defaultFont,
                      Colour defaultColor) {
    store.SetValue("General_Plot", "Default_Font", defaultFont);
    store.SetValue("General_Plot", "Default_Color", std::to_string(defaultColor));
    store.SetValue("General_Plot", "Back_Color", std::to_string(d.PlotBackColor));
    store.SetValue("General_Plot", "LastColor0", std::to_string(d.LastColors[0]));
    store.SetValue("General_Plot", "LastColor1", std::to_string(d.LastColors[1]));
    SaveLineStyle(store, "PlotBorder", "", d.PlotBorderLine);
    SaveValueAxis(store, "ValueAxisDefaults", "", d.ValueAxisDefaults);
    SaveDateAxis(store, "DateAxisDefaults", "", d.DateAxisDefaults);
    SaveLogScaleAxis(store, "LogAxisDefaults", "", d.LogAxisDefaults);
}

void LoadPlotLabels(const IniStore& store, std::array<TextStyle, 3>& headings) {
    for (int n = 0; n < 2; ++n) {
        TextStyle& h = headings[static_cast<size_t>(n)];
        const std::string key = "PlotLabel" + std::to_string(n);
        h.TextFont = TextOrDefault(store.GetValue("PlotLabels", key + "_FontName"), h.TextFont);
        h.TextSize = NumOrDefault(store.GetValue("PlotLabels", key + "_FontSize"), h.TextSize);
        h.TextBold = BoolOrDefault(store.GetValue("PlotLabels", key + "_FontBold"), h.TextBold);
    }
}

}  // namespace Plotting_Module
