// The line, polygon and series-format dialogs' arithmetic and checks, without a window.
#include <gtest/gtest.h>

#include "LineDialogRules.h"

using namespace LineDialogs;

TEST(LineDialogRules, SpinsOfThicknessAndPattern) {
    struct Case {
        const char* name;
        std::string got, expected;
    };
    // Each case holds the result it got, the text it expects and the name printed on a mismatch.
    const Case cases[] = {
        // Line and polygon dialogs wrap between 0 and 0.5 inch.
        {"line down from 0 wraps to 0.5", LineThicknessSpin("0", false), "0.500"},
        {"line up from 0.5 wraps to 0", LineThicknessSpin("0.5", true), "0.000"},
        {"line up from 0.499 wraps to 0", LineThicknessSpin("0.499", true), "0.000"},
        {"line up a step", LineThicknessSpin("0.01", true), "0.012"},
        {"line down from a box without a number", LineThicknessSpin("thin", false), "0.500"},
        // The series line stops at 0 and at 1 inch.
        {"series down stops at 0", SeriesThicknessSpin("0", false), "0.000"},
        {"series up stops at 1", SeriesThicknessSpin("1", true), "1.000"},
        {"series up a step", SeriesThicknessSpin("0.5", true), "0.502"},
        // Thousandths, halves to even.
        {"box text", LineThicknessText(0.0125f), "0.012"},
        {"box text plain", LineThicknessText(0.25f), "0.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.name;
    // Patterns run from 0 to 11 and wrap at both ends.
    EXPECT_EQ(PatternSpin(11, true), 0);
    EXPECT_EQ(PatternSpin(0, false), 11);
    EXPECT_EQ(PatternSpin(4, true), 5);
}

// A typed thickness is clamped to 0 up to the given maximum, which is 0.5 for lines and 1 for
// series, so even 1e300 becomes 1. Only text that is not a number gives no value.
TEST(LineDialogRules, TypedValuesAreClampedOrRefused) {
    EXPECT_EQ(TypedThickness("0.7", kMaxLineThickness), 0.5f);
    EXPECT_EQ(TypedThickness("-1", kMaxLineThickness), 0.0f);
    EXPECT_EQ(TypedThickness(" 0.03 ", kMaxLineThickness), 0.03f);
    EXPECT_EQ(TypedThickness("3", kMaxSeriesThickness), 1.0f);
    EXPECT_EQ(TypedThickness("1e300", kMaxSeriesThickness), 1.0f);
    EXPECT_FALSE(TypedThickness("thick", kMaxLineThickness));
    EXPECT_FALSE(TypedThickness("", kMaxLineThickness));

    // Unlike thickness, a symbol size outside 0.01 to 1 is refused rather than clamped.
    EXPECT_EQ(SymbolSizeValue("0.01"), 0.01f);
    EXPECT_EQ(SymbolSizeValue("1"), 1.0f);
    EXPECT_FALSE(SymbolSizeValue("0.005"));
    EXPECT_FALSE(SymbolSizeValue("1.5"));
    EXPECT_FALSE(SymbolSizeValue("1e300"));
    EXPECT_FALSE(SymbolSizeValue("big"));

    // Opening the dialog turns a thickness of 0 into 0.01.
    LineStyle zero;
    OpenLineStyle(zero);
    EXPECT_EQ(zero.LineThickness, 0.01f);
    LineStyle none;
    none.LineThickness = 0.02f;
    none.LinePattern = kNoLine;
    // No line is drawn with the kNoLine pattern or with a thickness of 0, whatever the other field
    // holds.
    EXPECT_FALSE(DrawsLine(none));
    EXPECT_FALSE(DrawsLine(LineStyle{}));  // thickness 0
}

// The boxes are accepted when no message comes back. The skip goes to both the series and the
// minimum band style, and the min/max type and label flag go into the bands. ShowSymbols has no
// box in this set and keeps the value it had.
TEST(LineDialogRules, SeriesFormatOk) {
    SeriesBands bands;
    bands.MinLineStyle.MainLine.LineColor = 255;
    bands.MaxLineStyle.MainLine.LineColor = 65280;
    SeriesStyle style;
    style.ShowSymbols = true;  // no control: passes through
    SeriesFormatBoxes boxes{"3", "0.08", "0.02", "0.05", "x", 1, true};
    ASSERT_FALSE(AcceptSeriesFormat(boxes, style, bands));
    EXPECT_EQ(style.MainSymbol.SymSkip, 3);
    EXPECT_EQ(bands.MinLineStyle.MainSymbol.SymSkip, 3);
    EXPECT_EQ(style.MainSymbol.SymSize, 0.08f);
    EXPECT_EQ(style.MainLine.LineThickness, 0.02f);
    EXPECT_TRUE(style.ShowSymbols);
    EXPECT_TRUE(bands.bLabelN);
    EXPECT_EQ(bands.MinMaxType, 1);
    // "Hi/Lo": the maximum style is the minimum one; a band size without a number stays as it was.
    EXPECT_EQ(bands.MaxLineStyle.MainLine.LineColor, 255);
    EXPECT_EQ(bands.MaxLineStyle.MainSymbol.SymSize, 0.05f);
    EXPECT_EQ(bands.MaxLineStyle.MainSymbol.SymSkip, 3);

    // Each refused set must name the label of the box at fault in its message.
    struct Refused {
        SeriesFormatBoxes boxes;
        const char* field;
    };
    const Refused refused[] = {
        {{"2.5", "0.08", "0.02", "", "", 0, false}, "(Skip:)"},
        {{"1", "none", "0.02", "", "", 0, false}, "(Size (inches):)"},
        {{"1", "2", "0.02", "", "", 0, false}, "(Size (inches):)"},
        {{"1", "0.08", "wide", "", "", 0, false}, "(Line Thickness (inches))"},
    };
    for (const Refused& r : refused) {
        SeriesStyle kept;
        SeriesBands keptBands;
        const std::optional<std::string> message = AcceptSeriesFormat(r.boxes, kept, keptBands);
        ASSERT_TRUE(message) << r.field;
        EXPECT_NE(message->find(r.field), std::string::npos) << *message;
        // A refused set stores nothing, neither in the style nor in the bands.
        EXPECT_EQ(kept.MainSymbol.SymSkip, 0) << "nothing stored";
        EXPECT_EQ(keptBands.MinMaxType, 0);
    }
}

// Entries are looked up by index: 0 is black, 11 is brown (128, 64, 0) and 14 is pure red.
TEST(LineDialogRules, PaletteNamesAndColours) {
    EXPECT_EQ(kPaletteColours[0].name, "Black");
    EXPECT_EQ(kPaletteColours[11].name, "Brown");
    EXPECT_EQ(kPaletteColours[11].colour, General_Utilities::Rgb(128, 64, 0));
    EXPECT_EQ(kPaletteColours[14].colour, General_Utilities::Rgb(255, 0, 0));
}
