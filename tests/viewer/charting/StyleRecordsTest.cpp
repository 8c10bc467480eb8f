/*
 * Tests saving and loading style records in an IniStore: line, symbol, series, text, value, log
 * and date axes, and the plot defaults. Each Save writes its keys in a fixed order into a named
 * section, with the given prefix before every key. Each Load reads the keys back by section and
 * prefix and decides for each record what happens when a key is missing or unreadable. The tests
 * check key order, round trips equal to the bit, defaults after loading from an empty store,
 * independence from the locale, and the fixed symbol and dash tables.
 */
#include "StyleRecords.h"

#include <gtest/gtest.h>

#include "CommaLocale.h"

using namespace Plotting_Module;
using General_Utilities::ColorBlack;
using General_Utilities::ColorGrey;
using General_Utilities::ColorWhite;

namespace {

// Parses INI text. A parse failure is recorded as a non-fatal test failure, and the store is
// returned either way.
IniStore Store(std::string_view text) {
    IniStore store;
    EXPECT_TRUE(store.LoadText(text));
    return store;
}

// Keys of every section whose name matches exactly, in stored order; a section that is not there
// gives an empty list.
std::vector<std::string> KeysOf(const IniStore& store, std::string_view section) {
    std::vector<std::string> keys;
    for (const IniSection& s : store.Sections())
        if (s.Name() == section)
            for (int i = 0; i < s.Count(); ++i) keys.push_back(s.Key(i));
    return keys;
}

// Nine keys with colour first, the four fields left at default written as 0. The load asks for
// section "s" and still finds "S", so section lookup ignores case.
TEST(StyleRecords, LineStyleKeysInOrder) {
    LineStyle l;
    l.LineThickness = 0.025f;
    l.LineColor = 255;
    l.LinePattern = 3;
    l.FillType = 2;
    l.FillColor = 65280;
    IniStore store;
    SaveLineStyle(store, "S", "WS_", l);
    EXPECT_EQ(
        store.Text(),
        "[S]\r\nWS_LineColor=255\r\nWS_LineThickness=0.025\r\nWS_LinePattern=3\r\nWS_LineStyle=0\r\n"
        "WS_LineEndCap=0\r\nWS_LineHatch=0\r\nWS_LineJoin=0\r\nWS_FillColor=65280\r\nWS_FillType=2\r\n");
    LineStyle back;
    ASSERT_TRUE(LoadLineStyle(store, "s", "WS_", back));
    EXPECT_FLOAT_EQ(back.LineThickness, 0.025f);
    EXPECT_EQ(back.LineColor, 255);
    EXPECT_EQ(back.LinePattern, 3);
    EXPECT_EQ(back.FillType, 2);
    EXPECT_EQ(back.FillColor, 65280);
}

// A value of spaces alone counts as no colour, and the whole load is refused even though
// LineThickness is present.
TEST(StyleRecords, LineStyleNeedsItsColour) {
    LineStyle l;
    l.LineThickness = 0.5f;
    l.LinePattern = 12;
    EXPECT_FALSE(LoadLineStyle(Store("[S]\nLineColor=  \nLineThickness=2\n"), "S", "", l));
    EXPECT_FLOAT_EQ(l.LineThickness, 0.5f);  // unchanged
    EXPECT_EQ(l.LinePattern, 12);
    ASSERT_TRUE(LoadLineStyle(Store("[S]\nLineColor=1\n"), "S", "", l));
    EXPECT_EQ(l.LinePattern, 0);  // out of range before the read, no key
    ASSERT_TRUE(LoadLineStyle(Store("[S]\nLineColor=1\nLinePattern=15\n"), "S", "", l));
    EXPECT_EQ(l.LinePattern, 15);  // a stored pattern is taken as it stands
}

// ShowSymbols and LineType come first, then the main line under Main_ and the symbol fields under
// Main_Sym. The fill type of -99 survives the round trip.
TEST(StyleRecords, SymbolAndSeriesKeys) {
    SeriesStyle s;
    s.ShowSymbols = true;
    s.MainSymbol.Symbol = 8;
    s.MainSymbol.SymSize = 0.1f;
    s.MainSymbol.SymFillType = -99;
    IniStore store;
    SaveSeriesStyle(store, "Series", "A_", s);
    const std::vector<std::string> expected = {
        "A_ShowSymbols",       "A_LineType",        "A_Main_LineColor",        "A_Main_LineThickness",
        "A_Main_LinePattern",  "A_Main_LineStyle",  "A_Main_LineEndCap",       "A_Main_LineHatch",
        "A_Main_LineJoin",     "A_Main_FillColor",  "A_Main_FillType",         "A_Main_Symbol",
        "A_Main_SymSize",      "A_Main_SymColor",   "A_Main_SymLineThickness", "A_Main_SymSkip",
        "A_Main_SymFillColor", "A_Main_SymFillType"};
    EXPECT_EQ(KeysOf(store, "Series"), expected);
    SeriesStyle back;
    ASSERT_TRUE(LoadSeriesStyle(store, "Series", "A_", back));
    EXPECT_TRUE(back.ShowSymbols);
    EXPECT_EQ(back.MainSymbol.Symbol, 8);
    EXPECT_EQ(back.MainSymbol.SymFillType, -99);
    // Without a main line colour the line stays, the symbol is read all the same.
    SeriesStyle partial;
    partial.MainLine.LineThickness = 7;
    // LoadSeriesStyle returns false when the main line is refused, yet it still reads the symbol,
    // so false does not mean nothing was loaded.
    EXPECT_FALSE(LoadSeriesStyle(Store("[S]\nMain_LineThickness=1\nMain_Symbol=3\n"), "S", "", partial));
    EXPECT_FLOAT_EQ(partial.MainLine.LineThickness, 7);
    EXPECT_EQ(partial.MainSymbol.Symbol, 3);
}

// An empty store resets some fields to fixed values: white back colour, shown, label shown, no
// box, PosX 0, size 10 and the given font. Caption is left as it was.
TEST(StyleRecords, TextStyleFromEmptySection) {
    TextStyle t;
    t.Caption = "keep";
    t.TextBackColor = 5;
    t.bShow = false;
    t.bBox = true;
    t.PosX = 3;
    t.TextSize = 0;
    LoadTextStyle(IniStore(), "S", "", t, "Verdana");
    EXPECT_EQ(t.Caption, "keep");
    EXPECT_EQ(t.TextBackColor, ColorWhite);
    EXPECT_TRUE(t.bShow);
    EXPECT_TRUE(t.bShowLabel);
    EXPECT_FALSE(t.bBox);
    EXPECT_EQ(t.PosX, 0);
    EXPECT_EQ(t.TextFont, "Verdana");
    EXPECT_FLOAT_EQ(t.TextSize, 10);
}

// PosX and PosY are doubles compared with ==, so the saved text must hold enough digits to read
// back exactly. TextBold is written as the word True.
TEST(StyleRecords, TextStyleRoundTripAndBooleans) {
    TextStyle t;
    t.Caption = "Elevation (m)";
    t.TextFont = "Arial";
    t.TextSize = 9.5f;
    t.TextBold = true;
    t.PosX = 1.0 / 3.0;
    t.PosY = 123456.789012345;
    t.TextAngle = 90;
    t.bShow = true;
    IniStore store;
    SaveTextStyle(store, "S", "Title_", t);
    EXPECT_EQ(KeysOf(store, "S").front(), "Title_Caption");
    EXPECT_EQ(store.GetValue("S", "Title_TextBold"), "True");
    TextStyle back;
    LoadTextStyle(store, "S", "Title_", back, "X");
    EXPECT_EQ(back.Caption, t.Caption);
    EXPECT_EQ(back.PosX, t.PosX);  // doubles read back exactly
    EXPECT_EQ(back.PosY, t.PosY);
    EXPECT_FLOAT_EQ(back.TextSize, 9.5f);

    // bShow reading as the cases show: -1, yes, true and Tx give true, while 0, 1 and no give
    // false.
    const struct {
        const char* value;
        bool shown;
    } cases[] = {{"-1", true},   {"0", false}, {"1", false}, {"yes", true},
                 {"true", true}, {"Tx", true}, {"no", false}};
    for (const auto& c : cases) {
        TextStyle s;
        LoadTextStyle(Store(std::string("[S]\nbShow=") + c.value + "\n"), "S", "", s, "Arial");
        EXPECT_EQ(s.bShow, c.shown) << c.value;
    }
}

// Record prefixes nest inside the axis prefix: the title under XAxis_Title_, the main line under
// XAxis_MainLine_ and the grids under XAxis_Grid0_ and XAxis_Grid1_. Auto is the last key. Loading
// a saved axis sets RangeSet.
TEST(StyleRecords, ValueAxisKeysAndDerivedFields) {
    ValueAxis a;
    a.MinValue = -1.5;
    a.MaxValue = 20;
    a.Title.Caption = "Depth";
    a.MainLine.LineColor = 7;
    a.Grid[0].LineColor = 8421504;
    IniStore store;
    SaveValueAxis(store, "Time Series", "XAxis_", a);
    EXPECT_EQ(store.GetValue("Time Series", "XAxis_MinValue"), "-1.5");
    EXPECT_EQ(store.GetValue("Time Series", "XAxis_Title_Caption"), "Depth");
    EXPECT_EQ(store.GetValue("Time Series", "XAxis_MainLine_LineColor"), "7");
    EXPECT_EQ(store.GetValue("Time Series", "XAxis_Grid0_LineColor"), "8421504");
    EXPECT_EQ(KeysOf(store, "Time Series").back(), "XAxis_Auto");
    ValueAxis back;
    LoadValueAxis(store, "Time Series", "XAxis_", back, "Arial");
    EXPECT_EQ(back.MinValue, -1.5);
    EXPECT_TRUE(back.RangeSet);

    ValueAxis empty;
    empty.ConvOffset = 4;
    empty.ConvSlope = 3;
    empty.MinValue = empty.MaxValue = 2;
    empty.RangeSet = true;
    // From an empty store the conversion goes back to offset 0 and slope 1 and RangeSet clears,
    // whatever the record held before.
    LoadValueAxis(IniStore(), "S", "", empty, "Arial");
    EXPECT_EQ(empty.ConvOffset, 0);
    EXPECT_EQ(empty.ConvSlope, 1);
    EXPECT_FALSE(empty.RangeSet);
}

TEST(StyleRecords, LogAndDateAxes) {
    PlotDefaults d;
    std::string font;
    InitPlotDefaults(d, font);
    IniStore store;
    // InitPlotDefaults gives the log axis line colour 0 and thickness 0.025; the grid lines go
    // under Grid0_ and Grid1_.
    SaveLogScaleAxis(store, "LogAxisDefaults", "", d.LogAxisDefaults);
    EXPECT_EQ(store.GetValue("LogAxisDefaults", "LineColor"), "0");  // the axis line, unprefixed
    EXPECT_EQ(store.GetValue("LogAxisDefaults", "LineThickness"), "0.025");
    EXPECT_EQ(store.GetValue("LogAxisDefaults", "Grid1_LineColor"), "8421504");
    EXPECT_EQ(KeysOf(store, "LogAxisDefaults").back(), "Auto");

    DateAxis t = d.DateAxisDefaults;
    t.MinValue = General_Utilities::DateSerial(2005, 1, 15) + 0.25;
    t.MaxValue = General_Utilities::DateSerial(2005, 3, 1);
    t.TickFlag = "d";
    SaveDateAxis(store, "DateAxisDefaults", "", t);
    // Dates are stored as text; a quarter day past midnight is written as 06:00:00.
    EXPECT_EQ(store.GetValue("DateAxisDefaults", "MinValue"), "2005-01-15 06:00:00");
    EXPECT_EQ(store.GetValue("DateAxisDefaults", "LabelFormat"), "");
    DateAxis back;
    // A fresh record comes back with LabelFormat yyyy-mm-dd and the title Date, though the saved
    // format is empty.
    LoadDateAxis(store, "DateAxisDefaults", "", back, "Arial");
    EXPECT_DOUBLE_EQ(back.MinValue, t.MinValue);
    EXPECT_EQ(back.TickFlag, "d");
    EXPECT_EQ(back.LabelFormat, "yyyy-mm-dd");
    EXPECT_TRUE(back.RangeSet);
    EXPECT_EQ(back.Title.Caption, "Date");

    DateAxis bad;
    bad.MinValue = 5;
    // A MinValue that does not parse as a date leaves the field at 5 rather than zeroing it.
    LoadDateAxis(Store("[D]\nMinValue=not a date\nAuto=True\nMaxValue=7\n"), "D", "", bad, "Arial");
    EXPECT_EQ(bad.MinValue, 5);  // kept
    EXPECT_FALSE(bad.RangeSet);  // Auto on: left alone
}

TEST(StyleRecords, PlotDefaultsStartUp) {
    PlotDefaults d;
    std::string font = "x";
    General_Utilities::Colour colour = 5, back = 0;
    // "Nope" is not in the list of available fonts, and the font comes out as Arial. No
    // Default_Color key gives colour 0, and Back_Color 12 is read. MajorInc 5 and MinorInc 1 from
    // the file come back as 0, while MaxValue 3 is kept and Auto is on.
    LoadPlotDefaults(Store("[ValueAxisDefaults]\nMajorInc=5\nMinorInc=1\nMaxValue=3\n[General_Plot]\n"
                           "Default_Font=Nope\nBack_Color=12\n"),
                     d, font, colour, back, {"Verdana", "Arial"});
    EXPECT_EQ(font, "Arial");
    EXPECT_EQ(colour, 0);
    EXPECT_EQ(back, 12);
    EXPECT_EQ(d.LastColors[1], ColorWhite);
    EXPECT_EQ(d.ValueAxisDefaults.MajorInc, 0);
    EXPECT_EQ(d.ValueAxisDefaults.MinorInc, 0);
    EXPECT_EQ(d.ValueAxisDefaults.MaxValue, 3);
    EXPECT_TRUE(d.ValueAxisDefaults.Auto);
    EXPECT_EQ(d.ValueAxisDefaults.LabelDecimals, -999);
    EXPECT_FLOAT_EQ(d.PlotBorderLine.LineThickness, 0.03f);
    EXPECT_EQ(d.DateAxisDefaults.Frequency, 1);
    EXPECT_TRUE(d.LogAxisDefaults.ShowGrid);
    EXPECT_FLOAT_EQ(d.LogAxisDefaults.Title.TextSize, 10);
    EXPECT_EQ(d.ValueAxisDefaults.Grid[1].LinePattern, 3);

    // The lines every chart starts with: width, colour and pattern of each.
    PlotDefaults start;
    InitPlotDefaults(start, font);
    // Holds a reference into start, so the table below is valid only while start lives.
    struct Line {
        const char* name;
        const LineStyle& line;
        float thickness;
        General_Utilities::Colour colour;
        int32_t pattern;
    };
    // The border line, plus the main line and two grids of each of the three axis kinds: ten
    // entries.
    const Line lines[] = {
        {"plot border", start.PlotBorderLine, 0.035f, ColorBlack, 0},
        {"value axis", start.ValueAxisDefaults.MainLine, 0.025f, ColorBlack, 0},
        {"value axis major grid", start.ValueAxisDefaults.Grid[0], 0.01f, ColorGrey, 3},
        {"value axis minor grid", start.ValueAxisDefaults.Grid[1], 0.01f, ColorGrey, 3},
        {"date axis", start.DateAxisDefaults.MainLine, 0.025f, ColorBlack, 0},
        {"date axis major grid", start.DateAxisDefaults.Grid[0], 0.01f, ColorGrey, 3},
        {"date axis minor grid", start.DateAxisDefaults.Grid[1], 0.01f, ColorGrey, 3},
        {"log axis", start.LogAxisDefaults.AxisLine, 0.025f, ColorBlack, 0},
        {"log axis major grid", start.LogAxisDefaults.Grid[0], 0.01f, ColorGrey, 3},
        {"log axis minor grid", start.LogAxisDefaults.Grid[1], 0.01f, ColorGrey, 3},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        EXPECT_FLOAT_EQ(l.line.LineThickness, l.thickness);
        EXPECT_EQ(l.line.LineColor, l.colour);
        EXPECT_EQ(l.line.LinePattern, l.pattern);
    }
    // Fixes the values of ColorGrey and ColorBlack, so the table cannot pass if both constants
    // change together.
    EXPECT_EQ(ColorGrey, General_Utilities::Rgb(128, 128, 128));
    EXPECT_EQ(ColorBlack, 0);

    IniStore out;
    // Sections come in this fixed order. General_Plot holds the font, the colour, the back colour
    // and two LastColor keys.
    SavePlotDefaults(out, d, font, colour, back);
    std::vector<std::string> names;
    for (const IniSection& s : out.Sections()) names.push_back(s.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"General_Plot", "PlotBorder", "ValueAxisDefaults",
                                               "DateAxisDefaults", "LogAxisDefaults"}));
    EXPECT_EQ(KeysOf(out, "General_Plot"),
              (std::vector<std::string>{"Default_Font", "Default_Color", "Back_Color", "LastColor0",
                                        "LastColor1"}));
}

// Every field of every record set away from its start value (n keeps the records apart), saved and
// loaded into a fresh record: a field that the keys leave out, or read back through a narrower type,
// shows here.
LineStyle SomeLine(int n) {
    // Each field gets its own base (1000, 20, 30, 40 and so on), so a field read from another
    // field's key shows as a wrong value. LinePattern stays within 0..11 and FillType within
    // int16_t.
    LineStyle l;
    l.LineThickness = 0.0125f * static_cast<float>(n);
    l.LineColor = 1000 + n;
    l.LineStyle = 20 + n;
    l.LinePattern = n % 12;
    l.LineEndCap = 30 + n;
    l.LineJoin = 40 + n;
    l.LineHatch = 50 + n;
    l.FillType = static_cast<int16_t>(60 + n);
    l.FillColor = 70000 + n;
    return l;
}

void ExpectLine(const LineStyle& a, const LineStyle& b) {
    // Exact == even on the float thickness, so floats must survive the text bit for bit.
    EXPECT_EQ(a.LineThickness, b.LineThickness);
    EXPECT_EQ(a.LineColor, b.LineColor);
    EXPECT_EQ(a.LineStyle, b.LineStyle);
    EXPECT_EQ(a.LinePattern, b.LinePattern);
    EXPECT_EQ(a.LineEndCap, b.LineEndCap);
    EXPECT_EQ(a.LineJoin, b.LineJoin);
    EXPECT_EQ(a.LineHatch, b.LineHatch);
    EXPECT_EQ(a.FillType, b.FillType);
    EXPECT_EQ(a.FillColor, b.FillColor);
}

TextStyle SomeText(int n) {
    TextStyle t;
    // TextAlignment stays within 1..9. PosY has 15 significant digits, to catch a save that writes
    // fewer.
    t.Caption = "Caption " + std::to_string(n);
    t.TextBold = true;
    t.TextItalic = true;
    t.TextFont = "Font " + std::to_string(n);
    t.TextSize = 7.5f + static_cast<float>(n);
    t.TextColor = 100 + n;
    t.TextBackColor = 200 + n;
    t.bBox = true;
    t.Precision = static_cast<int16_t>(3 + n);
    t.Prec_Type = 2;
    t.TextAlignment = static_cast<int16_t>(1 + n % 9);
    t.VertAlignment = 3;
    t.TextAngle = 45;
    t.bShow = false;
    t.bShowLabel = false;
    t.PosX = 1.0 / 3.0 + n;
    t.PosY = 123456.789012345;
    t.PosZ = -2.25f;
    return t;
}

void ExpectText(const TextStyle& a, const TextStyle& b) {
    EXPECT_EQ(a.Caption, b.Caption);
    EXPECT_EQ(a.TextBold, b.TextBold);
    EXPECT_EQ(a.TextItalic, b.TextItalic);
    EXPECT_EQ(a.TextFont, b.TextFont);
    EXPECT_EQ(a.TextSize, b.TextSize);
    EXPECT_EQ(a.TextColor, b.TextColor);
    EXPECT_EQ(a.TextBackColor, b.TextBackColor);
    EXPECT_EQ(a.bBox, b.bBox);
    EXPECT_EQ(a.Precision, b.Precision);
    EXPECT_EQ(a.Prec_Type, b.Prec_Type);
    EXPECT_EQ(a.TextAlignment, b.TextAlignment);
    EXPECT_EQ(a.VertAlignment, b.VertAlignment);
    EXPECT_EQ(a.TextAngle, b.TextAngle);
    EXPECT_EQ(a.bShow, b.bShow);
    EXPECT_EQ(a.bShowLabel, b.bShowLabel);
    EXPECT_EQ(a.PosX, b.PosX);
    EXPECT_EQ(a.PosY, b.PosY);
    EXPECT_EQ(a.PosZ, b.PosZ);
}

TEST(StyleRecords, EveryFieldOfEveryRecordSurvivesTheStore) {
    SeriesStyle series;
    series.MainLine = SomeLine(1);
    // In SymbolStyle order: Symbol 12, SymSize 0.125, SymColor 4242, SymSkip 3, SymLineThickness
    // 0.05, SymFillType -99, SymFillColor 4343, as the checks below read them back.
    series.MainSymbol = {12, 0.125f, 4242, 3, 0.05f, -99, 4343};
    series.LineType = 2;
    series.ShowSymbols = true;

    ValueAxis value;
    value.Auto = true;
    value.Title = SomeText(1);
    value.Label = SomeText(2);
    value.MinValue = -0.1;
    // MaxValue 1e-7 and MinorInc 1/7 compare equal only if the text holds every digit.
    value.MaxValue = 1e-7;
    value.MajorInc = 0.3;
    value.MinorInc = 1.0 / 7.0;
    value.MainLine = SomeLine(2);
    value.LabelDecimals = 4;
    value.ConvOffset = 32;
    value.ConvSlope = 1.8f;
    value.UserScale = 2.5f;
    value.UseScale = true;
    value.ShowGrid = true;
    value.Grid = {SomeLine(3), SomeLine(4)};
    value.ScaleFactor = 3;
    value.ShowFactor = true;
    value.LogAxis = true;
    value.LogMax = 4;
    value.LogMin = -2;
    value.LogTicks = true;

    LogScaleAxis log;
    log.Auto = true;
    log.Title = SomeText(3);
    log.Label = SomeText(4);
    log.MinExponent = -3;
    log.MaxExponent = 5;
    log.AxisLine = SomeLine(5);
    log.ShowGrid = true;
    log.Grid = {SomeLine(6), SomeLine(7)};

    DateAxis date;
    date.Title = SomeText(5);
    date.Label = SomeText(6);
    date.MinValue = General_Utilities::DateSerial(2005, 1, 15) + 0.25;
    date.MaxValue = General_Utilities::DateSerial(2006, 12, 31) + 0.5;
    date.MainLine = SomeLine(8);
    date.MinTick = date.HourTick = date.DayTick = date.WeekTick = date.MonthTick = date.YearTick = true;
    date.TickFlag = "ww";
    date.LabelFormat = "dd-mmm";
    date.Frequency = 3;
    date.ShowGrid = true;
    date.Grid = {SomeLine(9), SomeLine(10)};

    IniStore store;
    // Four records go into four sections of one store; the log axis is saved with no prefix.
    SaveSeriesStyle(store, "S", "A_", series);
    SaveValueAxis(store, "V", "X_", value);
    SaveLogScaleAxis(store, "G", "", log);
    SaveDateAxis(store, "D", "T_", date);

    SeriesStyle seriesBack;
    ASSERT_TRUE(LoadSeriesStyle(store, "S", "A_", seriesBack));
    ExpectLine(seriesBack.MainLine, series.MainLine);
    const SymbolStyle& m = seriesBack.MainSymbol;
    EXPECT_EQ(m.Symbol, 12);
    EXPECT_EQ(m.SymSize, 0.125f);
    EXPECT_EQ(m.SymColor, 4242);
    EXPECT_EQ(m.SymSkip, 3);
    EXPECT_EQ(m.SymLineThickness, 0.05f);
    EXPECT_EQ(m.SymFillType, -99);
    EXPECT_EQ(m.SymFillColor, 4343);
    EXPECT_EQ(seriesBack.LineType, 2);
    EXPECT_TRUE(seriesBack.ShowSymbols);

    ValueAxis v;
    LoadValueAxis(store, "V", "X_", v, "Arial");
    EXPECT_TRUE(v.Auto);
    ExpectText(v.Title, value.Title);
    ExpectText(v.Label, value.Label);
    EXPECT_EQ(v.MinValue, value.MinValue);
    EXPECT_EQ(v.MaxValue, value.MaxValue);
    EXPECT_EQ(v.MajorInc, value.MajorInc);
    EXPECT_EQ(v.MinorInc, value.MinorInc);
    ExpectLine(v.MainLine, value.MainLine);
    EXPECT_EQ(v.LabelDecimals, 4);
    EXPECT_EQ(v.ConvOffset, 32);
    EXPECT_EQ(v.ConvSlope, 1.8f);
    EXPECT_EQ(v.UserScale, 2.5f);
    EXPECT_TRUE(v.UseScale);
    EXPECT_TRUE(v.ShowGrid);
    ExpectLine(v.Grid[0], value.Grid[0]);
    ExpectLine(v.Grid[1], value.Grid[1]);
    EXPECT_EQ(v.ScaleFactor, 3);
    EXPECT_TRUE(v.ShowFactor);
    EXPECT_TRUE(v.LogAxis);
    EXPECT_EQ(v.LogMax, 4);
    EXPECT_EQ(v.LogMin, -2);
    EXPECT_TRUE(v.LogTicks);

    LogScaleAxis g;
    LoadLogScaleAxis(store, "G", "", g, "Arial");
    EXPECT_TRUE(g.Auto);
    ExpectText(g.Title, log.Title);
    ExpectText(g.Label, log.Label);
    EXPECT_EQ(g.MinExponent, -3);
    EXPECT_EQ(g.MaxExponent, 5);
    ExpectLine(g.AxisLine, log.AxisLine);
    EXPECT_TRUE(g.ShowGrid);
    ExpectLine(g.Grid[0], log.Grid[0]);
    ExpectLine(g.Grid[1], log.Grid[1]);

    DateAxis t;
    LoadDateAxis(store, "D", "T_", t, "Arial");
    ExpectText(t.Title, date.Title);
    ExpectText(t.Label, date.Label);
    // Dates are compared with EXPECT_DOUBLE_EQ because they go through text in whole seconds,
    // which may move the last bits of the double.
    EXPECT_DOUBLE_EQ(t.MinValue, date.MinValue);
    EXPECT_DOUBLE_EQ(t.MaxValue, date.MaxValue);
    ExpectLine(t.MainLine, date.MainLine);
    EXPECT_TRUE(t.MinTick && t.HourTick && t.DayTick && t.WeekTick && t.MonthTick && t.YearTick);
    EXPECT_EQ(t.TickFlag, "ww");
    EXPECT_EQ(t.LabelFormat, "dd-mmm");
    EXPECT_EQ(t.Frequency, 3);
    EXPECT_TRUE(t.ShowGrid);
    ExpectLine(t.Grid[0], date.Grid[0]);
    ExpectLine(t.Grid[1], date.Grid[1]);

    // Saved again, each record gives the same keys and texts.
    IniStore again;
    SaveSeriesStyle(again, "S", "A_", seriesBack);
    SaveValueAxis(again, "V", "X_", v);
    SaveLogScaleAxis(again, "G", "", g);
    SaveDateAxis(again, "D", "T_", t);
    // The loaded records, saved again, give identical text, so no field changes between a load and
    // the next save.
    EXPECT_EQ(again.Text(), store.Text());
}

TEST(StyleRecords, WrittenUnderCommaLocaleReadBack) {
    ValueAxis a;
    // 0.1 + 0.2 is not 0.3 in binary, so the == below needs the text to have kept every digit.
    a.MaxValue = 0.1 + 0.2;
    a.ConvSlope = 0.3048f;
    IniStore store;
    {
        CommaLocale comma;
        // GTEST_SKIP returns from the test here, so the store is never read back when no comma
        // locale is available.
        if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
        SaveValueAxis(store, "A", "", a);
        EXPECT_EQ(store.GetValue("A", "ConvSlope"), "0.3048");
    }
    ValueAxis back;
    // Read back after the locale scope has closed, from text written while the comma locale was
    // active.
    LoadValueAxis(store, "A", "", back, "Arial");
    EXPECT_EQ(back.MaxValue, a.MaxValue);
    EXPECT_EQ(back.ConvSlope, a.ConvSlope);
}

TEST(StyleRecords, Tables) {
    // SymbolNames holds SymbolCount + 1 entries, with <None> at 0, so index 25 is the last marker
    // kind.
    EXPECT_EQ(SymbolNames[0], "<None>");
    EXPECT_EQ(SymbolNames[25], "Star 5Pt (Filled)");
    EXPECT_EQ(SymbolCount, 25);
    EXPECT_EQ(DashPatterns[6].count, 8);
    EXPECT_EQ(DashPatterns[10].lengths[3], 3);
}

}  // namespace
