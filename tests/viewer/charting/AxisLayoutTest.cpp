// Axis layouts: tick tables, labels, titles and the refusals, with a fixed text measure so that the
// numbers do not depend on the machine's fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "AxisLayout.h"
#include "Formatting.h"

using namespace Plotting_Module;

namespace {

// Every character 0.006 inch per point wide, lines 0.015 inch per point high.
AxisContext FakeContext() {
    AxisContext c;
    c.defaultFont = "Arial";
    c.measure = [](TextStyle& s, double& w, double& h) {
        if (s.TextSize <= 2) s.TextSize = 2;
        w = 0.006 * s.TextSize * static_cast<double>(s.Caption.size());
        h = 0.015 * s.TextSize;
    };
    return c;
}

ValueAxis Axis(double min, double max, double major, double minor) {
    ValueAxis a;
    a.Auto = true;
    a.MinValue = min;
    a.MaxValue = max;
    a.MajorInc = major;
    a.MinorInc = minor;
    a.LabelDecimals = -999;
    a.MainLine.LineThickness = 0.01f;
    a.Title.Caption = "Depth";
    return a;
}

AxisLayout X(const ValueAxis& a, int position = -1, double grid = 0) {
    return LayoutXAxis(1, 1, 6, a, 0, grid, 1, position, FakeContext());
}
AxisLayout Y(const ValueAxis& a, int position = -1, double grid = 0) {
    return LayoutYAxis(1, 1, 4, a, grid, 1, position, FakeContext());
}

std::vector<std::string> Captions(const AxisLayout& layout) {
    std::vector<std::string> out;
    for (const AxisStep& s : layout.steps)
        if (s.kind == AxisStep::Kind::Label) out.push_back(s.label.Caption);
    return out;
}

const AxisStep* LastLabel(const AxisLayout& layout) {
    const AxisStep* last = nullptr;
    for (const AxisStep& s : layout.steps)
        if (s.kind == AxisStep::Kind::Label) last = &s;
    return last;
}

const AxisStep* FirstLabel(const AxisLayout& layout) {
    for (const AxisStep& s : layout.steps)
        if (s.kind == AxisStep::Kind::Label) return &s;
    return nullptr;
}

}  // namespace

struct TickCase {
    const char* name;
    bool horizontal;
    double min, max, major, minor;
    int majorTicks, minorTicks, tickLabels;
};

// Printed by name, so that the listed test names are the same on every machine.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class AxisTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(AxisTicks, CountsFollowTheIncrements) {
    const TickCase& c = GetParam();
    const AxisLayout layout =
        c.horizontal ? X(Axis(c.min, c.max, c.major, c.minor)) : Y(Axis(c.min, c.max, c.major, c.minor));
    EXPECT_TRUE(layout.message.empty()) << layout.message;
    EXPECT_EQ(layout.majorTicks, c.majorTicks);
    EXPECT_EQ(layout.minorTicks, c.minorTicks);
    EXPECT_EQ(layout.labels, c.tickLabels + 1);  // and the title
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisTicks,
    ::testing::Values(
        // A major increment of 0 is a fifth of the range, a minor one of 0 half the major one.
        TickCase{"automatic_increments", true, 0, 10, 0, 0, 6, 5, 6},
        TickCase{"minor_equal_to_major", true, 0, 10, 2, 2, 6, 0, 6},
        // 4.6 increments: the horizontal axis stops at the last whole increment; the vertical one
        // also ticks its end, without a label.
        TickCase{"x_4_6_increments", true, 0, 4.6, 1, 0.5, 5, 5, 5},
        TickCase{"y_4_6_increments", false, 0, 4.6, 1, 0.5, 6, 5, 5},
        TickCase{"x_4_4_increments", true, 0, 4.4, 1, 0.5, 5, 4, 5},
        TickCase{"y_4_4_increments", false, 0, 4.4, 1, 0.5, 5, 4, 5},
        // A vertical axis without range runs from 0 to 1 with labels every 0.5.
        TickCase{"y_zero_range", false, 0, 0, 0, 0, 3, 2, 3},
        // Minor ticks beyond the cap are left out rather than drawn for ever.
        // (Their labels, too many to stand side by side, are thinned out: every 41st, every 5th.)
        TickCase{"x_minor_cap", true, 0, 1000, 1, 1e-9, 1001, 0, 25},
        TickCase{"y_minor_cap", false, 0, 100, 1, 1e-12, 101, 0, 21}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AxisLayout, ZeroRangeHorizontalAxisFailsQuietly) {
    const AxisLayout layout = X(Axis(0, 0, 0, 0));
    EXPECT_TRUE(layout.errorFlag);
    EXPECT_TRUE(layout.message.empty());
    EXPECT_TRUE(layout.steps.empty());
}

TEST(AxisLayout, YZeroRangeLabelsEveryHalf) {
    EXPECT_EQ(Captions(Y(Axis(0, 0, 0, 0))), (std::vector<std::string>{"Depth", "0.00", "0.50", "1.00"}));
}

TEST(AxisLayout, MoreThanAThousandIntervalsAreRefusedWithAMessage) {
    for (const double max : {1.0e6, std::numeric_limits<double>::infinity()}) {
        const AxisLayout x = X(Axis(0, max, 1, 0));
        EXPECT_EQ(x.message, "Bad tic mark settings!  Aborting X Axis");
        EXPECT_TRUE(x.steps.empty());
        const AxisLayout y = Y(Axis(0, max, 1, 0));
        EXPECT_EQ(y.message, "Bad tic mark settings!  Aborting Y Axis");
        EXPECT_TRUE(y.steps.empty());
    }
    EXPECT_TRUE(X(Axis(0, 1000, 1, 0)).message.empty());  // exactly 1000 is drawn
}

TEST(AxisLayout, HorizontalGridStartsAtTheFirstTickVerticalDoesNot) {
    ValueAxis a = Axis(0, 10, 5, 5);
    a.ShowGrid = true;
    const AxisLayout x = X(a, -1, 3);
    const AxisLayout y = Y(a, -1, 3);
    EXPECT_EQ(x.gridLines, 3);  // at 0, 5 and 10
    EXPECT_EQ(y.gridLines, 2);  // at 5 and 10
    // The default grid is a thin grey dotted line.
    const auto pen = std::find_if(x.steps.begin(), x.steps.end(), [](const AxisStep& s) {
        return s.kind == AxisStep::Kind::Pen && s.pen.LinePattern == 3;
    });
    ASSERT_NE(pen, x.steps.end());
    EXPECT_FLOAT_EQ(pen->pen.LineThickness, 0.001f);
    EXPECT_EQ(pen->pen.LineColor, General_Utilities::ColorGrey);
    // No grid without a grid length.
    EXPECT_EQ(X(a, -1, 0).gridLines, 0);
}

TEST(AxisLayout, ScaleFactorDividesLabelsAndNamesItInTheTitle) {
    ValueAxis a = Axis(0, 5000, 1000, 0);
    a.ScaleFactor = 3;
    a.ShowFactor = true;
    const std::vector<std::string> x = Captions(X(a));
    EXPECT_EQ(x.front(), "0");
    EXPECT_EQ(x[5], "5");
    EXPECT_EQ(x.back(), "Depth [1,000's]");
    EXPECT_EQ(Captions(Y(a)).front(), "Depth [1,000's]");  // the vertical title comes first

    a = Axis(0, 0.05, 0.01, 0);
    a.ScaleFactor = -2;
    a.ShowFactor = true;
    EXPECT_EQ(Captions(X(a)).back(), "Depth [/100]");
    const std::vector<std::string> y = Captions(Y(a));
    EXPECT_EQ(y.front(), "Depth [Y * 100]");
    EXPECT_EQ(y.back(), "5");
}

TEST(AxisLayout, ConversionRelabelsTheSameTicks) {
    ValueAxis a = Axis(0, 100, 20, 0);
    a.Auto = false;
    a.ConvSlope = 1.8f;
    a.ConvOffset = 32;
    const AxisLayout converted = X(a);
    std::vector<std::string> labels = Captions(converted);
    ASSERT_EQ(labels.size(), 7u);
    const double expected[] = {32, 68, 104, 140, 176, 212};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(General_Utilities::Val(labels[i]), expected[i], 1e-3) << labels[i];
    EXPECT_EQ(converted.majorTicks, X(Axis(0, 100, 20, 0)).majorTicks);
}

TEST(AxisLayout, VerticalTitleKeepsClearOfThePageEdge) {
    // Left of an axis at 0.3 the title would fall below 0.2: it goes to 0.12.
    const AxisLayout y = LayoutYAxis(0.3, 1, 4, Axis(0, 1000, 250, 0), 0, 1, -1, FakeContext());
    const AxisStep* title = FirstLabel(y);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->label.Caption, "Depth");
    EXPECT_DOUBLE_EQ(title->x1, 0.12);
    EXPECT_EQ(title->label.TextAngle, 90);
    EXPECT_EQ(title->label.TextAlignment, 4);
    EXPECT_DOUBLE_EQ(title->y1, 3);
    // Further right it stands left of the widest label: "1000" is 4 x 0.048 wide at 8 points.
    const AxisLayout right = LayoutYAxis(2, 1, 4, Axis(0, 1000, 250, 0), 0, 1, -1, FakeContext());
    const AxisStep* far = FirstLabel(right);
    EXPECT_NEAR(far->x1, 2 - (0.005 + 0.03) - (4 * 0.048 + 0.03), 1e-9);
}

TEST(AxisLayout, LabelsTakeTheirPlaceFromThePosition) {
    // Below a horizontal axis, centred under each tick (code 6); above with code 4; no labels from 100.
    const AxisLayout below = X(Axis(0, 10, 5, 0), -1);
    EXPECT_EQ(FirstLabel(below)->label.TextAlignment, 6);
    EXPECT_LT(FirstLabel(below)->y1, 1);
    const AxisLayout above = X(Axis(0, 10, 5, 0), 10);
    EXPECT_EQ(FirstLabel(above)->label.TextAlignment, 4);
    EXPECT_GT(FirstLabel(above)->y1, 1);
    EXPECT_EQ(X(Axis(0, 10, 5, 0), 100).labels, 0);
    EXPECT_EQ(X(Axis(0, 10, 5, 0), 0).labels, 0);
    // Right of a vertical axis with code 2, left with code 8.
    EXPECT_EQ(LastLabel(Y(Axis(0, 10, 5, 0), 1))->label.TextAlignment, 2);
    EXPECT_EQ(LastLabel(Y(Axis(0, 10, 5, 0), -10))->label.TextAlignment, 8);
}

struct DecimalsCase {
    double increment;
    int labelDecimals;
    double value;
    const char* text;
};

// Printed by its values, so that the listed test names are the same on every machine.
void PrintTo(const DecimalsCase& c, std::ostream* os) {
    *os << "increment " << c.increment << " decimals " << c.labelDecimals << " value " << c.value;
}

class AxisDecimals : public ::testing::TestWithParam<DecimalsCase> {};

TEST_P(AxisDecimals, ChosenFromTheIncrementOrTheRecord) {
    const DecimalsCase& c = GetParam();
    ValueAxis a = Axis(0, 10, c.increment, 0);
    a.LabelDecimals = static_cast<int16_t>(c.labelDecimals);
    int decimals = -999;
    EXPECT_EQ(FormatAxisLabel(c.value, a, decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AxisDecimals,
    ::testing::Values(DecimalsCase{0.25, -999, 1, "1.00"}, DecimalsCase{0.05, -999, 1, "1.000"},
                      DecimalsCase{2.5, -999, 1, "1.00"}, DecimalsCase{12.5, -999, 1, "1.000"},
                      DecimalsCase{2, -999, 1, "1"}, DecimalsCase{5, -999, 12.5, "13"},
                      DecimalsCase{5, -3, 1, "1.000"}, DecimalsCase{0.25, 1, 1.25, "1.3"}),
    [](const auto& test) { return "case" + std::to_string(test.index); });

// The decimals each tick needs to read as its own value: a step of 2.8 from 6 needs one ("8.8", not
// "9" beside the tick of 8.8), a whole step from a half needs one, a seventh of 2.5 days three.
TEST(AxisLayout, TickDecimalsShowEachTickAsItsOwnValue) {
    struct Case {
        double min, max, major;
        int decimals;
    };
    for (const Case c :
         {Case{6, 20, 2.8, 1}, Case{0, 0.6, 0.1, 1}, Case{0, 100, 20, 0}, Case{0, 1, 0.25, 2},
          Case{0.5, 4.5, 1, 1}, Case{-0.5, 1, 0.25, 2}, Case{20, 6, -2.8, 1}, Case{1000, 1002.5, 2.5 / 7, 3},
          Case{0, 365, 365.0 / 7, 0}, Case{0, 1e-9, 1e-10, 8}, Case{0, 10, 0, 0}})
        EXPECT_EQ(TickDecimals(c.min, c.max, c.major), c.decimals) << c.min << " " << c.major;
    // An axis record's ticks as shown: converted (not automatic) and scaled.
    ValueAxis converted = Axis(0, 10, 1, 0);
    converted.Auto = false;
    converted.ConvSlope = 2.5f;
    EXPECT_EQ(TickDecimals(converted), 1);  // 0, 2.5, 5, ...
    ValueAxis scaled = Axis(0, 100, 5, 0);
    scaled.ScaleFactor = 1;
    EXPECT_EQ(TickDecimals(scaled), 1);  // 0, 0.5, 1, ...
    // Labels drawn with them read 6, 8.8, 11.6, 14.4, 17.2, 20.
    ValueAxis profile = Axis(6, 20, 2.8, 0);
    profile.LabelDecimals = static_cast<int16_t>(TickDecimals(profile));
    const std::vector<std::string> captions = Captions(X(profile));
    EXPECT_EQ(captions, (std::vector<std::string>{"6.0", "8.8", "11.6", "14.4", "17.2", "20.0", "Depth"}));
}

// Labels never run into one another, on either axis: when the widest does not fit between two ticks,
// every second (third, ...) tick from the first is labelled.
TEST(AxisLayout, LabelsNeverOverlap) {
    ValueAxis crowded = Axis(-0.5, 1.0, 0.01, 0);
    crowded.LabelDecimals = 2;
    crowded.Label.TextSize = 8;
    const AxisLayout x = LayoutXAxis(1, 1, 2.6, crowded, 0, 0, 1, -1, FakeContext());
    std::vector<const AxisStep*> labels;
    for (const AxisStep& s : x.steps)
        if (s.kind == AxisStep::Kind::Label && s.label.TextAngle == 0 && s.label.Caption != "Depth")
            labels.push_back(&s);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels.front()->label.Caption, "-0.50");
    for (size_t i = 1; i < labels.size(); ++i) {
        const double w0 = 0.048 * labels[i - 1]->label.Caption.size(),
                     w1 = 0.048 * labels[i]->label.Caption.size();
        EXPECT_GE(labels[i]->x1 - labels[i - 1]->x1, (w0 + w1) / 2 + 0.05 - 1e-9) << labels[i]->label.Caption;
    }
    const AxisLayout y = LayoutYAxis(1, 1, 2, Axis(0, 100, 1, 0), 0, 1, -1, FakeContext());
    std::vector<double> ys;
    for (const AxisStep& s : y.steps)
        if (s.kind == AxisStep::Kind::Label && s.label.TextAngle == 0) ys.push_back(s.y1);
    ASSERT_GE(ys.size(), 3u);
    for (size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i] - ys[i - 1], 0.12 + 0.05 - 1e-9);  // 8 points high
    // Labels that fit are all drawn.
    EXPECT_EQ(X(Axis(0, 10, 1, 0)).labels, 11 + 1);
}

// The room left of a vertical axis for its labels and title: an axis drawn that far from the page's
// edge has its whole title on the page, standing left of the widest label ("115.00" here).
TEST(AxisLayout, YAxisLeftRoomKeepsTheTitleWhole) {
    ValueAxis elevation = Axis(100, 120, 2.5, 0);
    elevation.Title.Caption = "Elevation (m)";
    elevation.Title.TextSize = 16;  // 0.24 in high
    const double room = YAxisLeftRoom(elevation, 1, -1, FakeContext());
    EXPECT_NEAR(room, 0.005 + 0.03 + 6 * 0.048 + 0.03 + 0.24, 1e-9);
    const AxisLayout y = LayoutYAxis(room, 1, 4, elevation, 0, 1, -1, FakeContext());
    const AxisStep* title = FirstLabel(y);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->label.Caption, "Elevation (m)");
    EXPECT_GE(title->x1 - 0.24, -1e-9);  // its far edge on the page
    for (const AxisStep& s : y.steps) {
        if (s.kind == AxisStep::Kind::Label && s.label.TextAngle == 0) {
            EXPECT_LE(title->x1, s.x1 - 0.048 * s.label.Caption.size() + 1e-9) << s.label.Caption;
        }
    }
    // A short title is kept from the edge, where the axis would move it aside.
    elevation.Title.TextSize = 4;
    const double small = YAxisLeftRoom(elevation, 1, -1, FakeContext());
    EXPECT_NEAR(small, 0.005 + 0.03 + 6 * 0.048 + 0.03 + 0.2, 1e-9);
}

// ---- Logarithmic axes ----------------------------------------------------------------------------------

namespace {
ValueAxis Log(float min, float max, bool minorTicks) {
    ValueAxis a = Axis(0, 0, 0, 0);
    a.LogAxis = true;
    a.LogMin = min;
    a.LogMax = max;
    a.LogTicks = minorTicks;
    return a;
}
std::vector<std::string> Exponents(const AxisLayout& layout) {
    std::vector<std::string> out;
    for (const std::string& c : Captions(layout))
        if (c != "10 " && c != "Depth" && c.rfind("10", 0) != 0) out.push_back(c);
    return out;
}
}  // namespace

TEST(LogAxis, SixDecadesWithMinorTicksInsideTheAxis) {
    const AxisLayout x = X(Log(0.001f, 1000, true));
    EXPECT_EQ(x.majorTicks, 7);
    EXPECT_EQ(x.minorTicks, 6 * 8);
    EXPECT_EQ(Exponents(x), (std::vector<std::string>{" -3", " -2", " -1", " 0", " 1", " 2", " 3"}));
    const AxisLayout y = Y(Log(0.001f, 1000, true));
    EXPECT_EQ(y.majorTicks, 7);
    EXPECT_EQ(y.minorTicks, 48);
    // Minor ticks lie at log10(2..9) of a decade beyond its tick: the first at 0.301 of 6 / 6.
    const auto tick = std::find_if(y.steps.begin(), y.steps.end(), [](const AxisStep& s) {
        return s.kind == AxisStep::Kind::Line && s.y1 > 1.0001 && s.y1 == s.y2;
    });
    ASSERT_NE(tick, y.steps.end());
    EXPECT_NEAR(tick->y1, 1 + std::log10(2.0) * 4 / 6, 1e-9);
    // The exponents stand at 0.7 of the labels' size (8 points), on both axes.
    for (const AxisLayout* layout : {&x, &y}) {
        int exponents = 0;
        for (const AxisStep& s : layout->steps) {
            if (s.kind != AxisStep::Kind::Label || s.label.Caption == "Depth") continue;
            const bool base = s.label.Caption.rfind("10", 0) == 0;
            EXPECT_FLOAT_EQ(s.label.TextSize, base ? 8.0f : 0.7f * 8) << s.label.Caption;
            exponents += base ? 0 : 1;
        }
        EXPECT_EQ(exponents, 7);
    }
}

TEST(LogAxis, ExponentsRoundToTheNearestDecade) {
    EXPECT_EQ(Exponents(X(Log(1, 5000, false))).back(), " 4");
    // Falling bounds run the exponents down along the axis.
    EXPECT_EQ(Exponents(X(Log(1000, 0.01f, false))),
              (std::vector<std::string>{" 3", " 2", " 1", " 0", " -1", " -2"}));
    EXPECT_EQ(Exponents(Y(Log(1000, 0.01f, false))).front(), "3");
}

TEST(LogAxis, PositionDecidesTicksLabelsAndTitle) {
    const AxisLayout ticksOnly = X(Log(1, 1000, false), 100);
    EXPECT_EQ(ticksOnly.majorTicks, 4);
    EXPECT_EQ(ticksOnly.labels, 0);
    const AxisLayout lineOnly = X(Log(1, 1000, false), 0);
    EXPECT_EQ(lineOnly.labels, 0);
    // Ticks of no length are not drawn: the axis line is the only line.
    EXPECT_EQ(std::count_if(lineOnly.steps.begin(), lineOnly.steps.end(),
                            [](const AxisStep& s) { return s.kind == AxisStep::Kind::Line; }),
              1);
}

TEST(LogAxis, NoDecadesDrawOnlyLineAndTitle) {
    // A bound of 0 or below, or bounds within one decade: no division by zero, no thousand decades.
    for (const ValueAxis& a : {Log(0, 1000, true), Log(-5, 100, true), Log(5, 6, true), Log(10, 10, true)}) {
        const AxisLayout x = X(a);
        EXPECT_EQ(x.majorTicks, 0);
        EXPECT_EQ(Captions(x), std::vector<std::string>{"Depth"});
        EXPECT_EQ(std::count_if(x.steps.begin(), x.steps.end(),
                                [](const AxisStep& s) { return s.kind == AxisStep::Kind::Line; }),
                  1);
        const AxisLayout y = Y(a);
        EXPECT_EQ(y.majorTicks, 0);
        EXPECT_EQ(Captions(y), std::vector<std::string>{"Depth"});
    }
}
