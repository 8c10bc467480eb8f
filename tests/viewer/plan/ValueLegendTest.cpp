// The values legend: its numbers, boxes, title lines and size, laid out with a fixed text measure
// (0.1 in a character, 0.2 in high), and once painted.
#include "ValueLegend.h"

#include <gtest/gtest.h>

#include "Animation.h"
#include "MeasuredData.h"
#include "PlanValues.h"
#include "RecordingChart.h"
#include "TinyGrids.h"

using namespace PlanView;

namespace {

Plotting_Module::TextExtent Fixed(const std::string& text, float, bool) {
    return {0.1 * static_cast<double>(text.size()), 0.2};
}

ValueLegendInput Input(float lo, float hi) {
    ValueLegendInput in;
    in.parameter = "Temperature";
    in.units = "deg C";
    in.jday = 1000.25f;
    in.startYear = 2005;
    in.lo = lo;
    in.hi = hi;
    return in;
}

std::vector<const LegendText*> Numbers(const ValueLegend& legend) {
    std::vector<const LegendText*> numbers;
    for (const LegendText& t : legend.texts)
        if (!t.bold) numbers.push_back(&t);
    return numbers;
}

TEST(ValueLegend, NumbersAndText) {
    struct Case {
        float value;
        bool fixed;
        int decimals;
        const char* text;
    };
    for (const Case c : {Case{0.5f, false, 0, " .5"}, Case{-2.5f, false, 0, "-2.5"}, Case{5, false, 0, " 5"},
                         Case{5, true, 0, "5."}, Case{0.5f, true, 2, ".50"}, Case{-0.5f, true, 2, "-.50"},
                         Case{1234.567f, true, 1, "1234.6"}})
        EXPECT_EQ(LegendNumber(c.value, c.fixed, c.decimals), c.text) << c.value;
    EXPECT_EQ(LegendDate(1.5f, 2005), "2005-Jan-01 12:00");
    EXPECT_EQ(LegendDate(1000.25f, 2005), "2007-Sep-27 06:00");
}

// One day number is one date in every window, the model's: the calibration pairs a profile measured at
// 2021-10-08 06:00 with model day 281.25, and the plan's legend and the animation show that day as that
// date.
TEST(ValueLegend, AModelDayIsTheDateTheCalibrationPairsItWith) {
    const auto file = TinyGrid({BranchPlan{3}}).Load();
    ASSERT_TRUE(file);
    CompareOptions options;
    options.distanceUnits = 1;
    options.depthUnits = 1;
    options.year = 2021;
    CompareData data;
    ASSERT_TRUE(MeasuredData::LoadCompareText("p.dat", "t\n 2\nh\nh\n1, 0, 2021-10-08, 06:00, 1.0, 18.5\n", *file,
                                              options, data));
    ASSERT_EQ(data.profiles.size(), 1u);
    EXPECT_DOUBLE_EQ(data.profiles[0].date - data.baseDate, 281.25);
    EXPECT_EQ(LegendDate(281.25f, 2021), "2021-Oct-08 06:00");
    EXPECT_EQ(Animation::DateText(281.25, 2021), "2021-Oct-08 06:00");
}

// The range 0 to 9: nine boxes from the bottom up, box k coloured by k - 1, and the ten numbers 0 .. 9,
// each at the lower edge of its box and the last at the top of the ninth.
TEST(ValueLegend, BoxesAndNumbers) {
    const ValueLegend legend = LayoutValueLegend(Input(0, 9), 1, Fixed);
    ASSERT_EQ(legend.boxes.size(), 9u);
    const std::vector<const LegendText*> numbers = Numbers(legend);
    ASSERT_EQ(numbers.size(), 10u);
    for (size_t k = 0; k < 9; ++k) {
        const LegendBox& b = legend.boxes[k];
        EXPECT_EQ(b.fill, General_Utilities::ValueToColor(static_cast<double>(k), 0, 9, false, false)) << k;
        EXPECT_NEAR(b.y1 - b.y0, 0.125, 1e-12);
        EXPECT_NEAR(b.x1 - b.x0, 0.35, 1e-12);
        if (k > 0) {
            EXPECT_NEAR(b.y0, legend.boxes[k - 1].y1, 1e-12);
        }
        EXPECT_EQ(numbers[k]->text, " " + std::to_string(k));
        EXPECT_NEAR(numbers[k]->y, b.y0, 1e-12);
        EXPECT_EQ(numbers[k]->alignment, 2);  // begins right of the box, centred on the edge
    }
    EXPECT_EQ(numbers[9]->text, " 9");
    EXPECT_NEAR(numbers[9]->y, legend.boxes[8].y1, 1e-12);
    EXPECT_NEAR(legend.boxes[0].y0, -legend.height + 0.1, 1e-12);

    // With fixed decimals the numbers end at one place, right of the widest.
    ValueLegendInput fixed = Input(0, 9);
    fixed.fixedDecimals = true;
    fixed.decimals = 0;
    const ValueLegend f = LayoutValueLegend(fixed, 1, Fixed);
    const std::vector<const LegendText*> fixedNumbers = Numbers(f);
    ASSERT_EQ(fixedNumbers.size(), 10u);
    EXPECT_EQ(fixedNumbers[5]->text, "5.");
    EXPECT_EQ(fixedNumbers[5]->alignment, 8);
    EXPECT_NEAR(fixedNumbers[5]->x, 0.02 + 0.2 + 0.35 + 0.2, 1e-12);  // wb = width of "9." = 0.2
}

// Title lines and size: the widest of the four title lines and the numbers, four lines of 1.1 x the
// name's height and nine boxes; without units the date lines move up one line and the size stays.
TEST(ValueLegend, TitleLinesAndSize) {
    const ValueLegend legend = LayoutValueLegend(Input(0, 9), 1, Fixed);
    const double h = 1.1 * 0.2;
    // The calendar date is the widest line here.
    EXPECT_NEAR(legend.width, 0.1 * std::string("2007-Sep-27 06:00").size() + 0.35, 1e-12);
    // Long units, or a long name, widen it in turn.
    ValueLegendInput longer = Input(0, 9);
    longer.units = "milligrams per litre as N";
    EXPECT_NEAR(LayoutValueLegend(longer, 1, Fixed).width, 0.1 * longer.units.size() + 0.35, 1e-12);
    longer.parameter = "Dissolved oxygen at the surface layer";
    EXPECT_NEAR(LayoutValueLegend(longer, 1, Fixed).width, 0.1 * longer.parameter.size() + 0.35, 1e-12);
    EXPECT_NEAR(legend.height, 4 * h + 9 * 0.125 + 0.25, 1e-12);
    std::vector<const LegendText*> titles;
    for (const LegendText& t : legend.texts)
        if (t.bold) titles.push_back(&t);
    ASSERT_EQ(titles.size(), 4u);
    const char* texts[] = {"Temperature", "deg C", "Date: 1,000.250", "2007-Sep-27 06:00"};
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(titles[n]->text, texts[n]);
        EXPECT_NEAR(titles[n]->y, -h * static_cast<double>(n), 1e-12);
        EXPECT_NEAR(titles[n]->x, legend.width / 2, 1e-12);
        EXPECT_EQ(titles[n]->alignment, 6);
    }

    ValueLegendInput noUnits = Input(0, 9);
    noUnits.units.clear();
    const ValueLegend up = LayoutValueLegend(noUnits, 1, Fixed);
    EXPECT_EQ(up.width, legend.width);
    EXPECT_EQ(up.height, legend.height);
    ASSERT_EQ(up.texts.size(), legend.texts.size() - 1);
    EXPECT_EQ(up.texts[1].text, "Date: 1,000.250");
    EXPECT_NEAR(up.texts[1].y, -h, 1e-12);

    // A small text scale shrinks the boxes with it.
    const ValueLegend small = LayoutValueLegend(Input(0, 9), 0.5, Fixed);
    EXPECT_NEAR(small.boxes[0].y1 - small.boxes[0].y0, 0.0625, 1e-12);
}

TEST(ValueLegend, NoData) {
    ValueLegendInput in = Input(0, 0);
    in.noData = true;
    const ValueLegend legend = LayoutValueLegend(in, 1, Fixed);
    ASSERT_EQ(legend.boxes.size(), 1u);
    EXPECT_EQ(legend.boxes[0].fill, kNoDataColour);
    ASSERT_EQ(Numbers(legend).size(), 1u);
    EXPECT_EQ(Numbers(legend)[0]->text, "No data");
}

// Painted on a page: a white frame, the nine boxes, the texts.
TEST(ValueLegend, Painted) {
    RecordingChart rc;
    rc.Begin(6, 4);
    rc.chart.SetPlotScale(rc.picture, 0, 4, 6, 0);
    const ValueLegend legend = LayoutValueLegend(rc.chart, Input(0, 9));
    EXPECT_GT(legend.width, 0.35);
    DrawValueLegend(rc.chart, legend, 1, 3.5, true);
    const auto m = rc.End();
    ASSERT_TRUE(m);
    std::vector<Plotting_Module::MetaColour> fills;
    QStringList texts;
    for (const Plotting_Module::MetaRecord& r : m->Records()) {
        if (r.kind == Plotting_Module::MetaRecord::Kind::Polygon && r.brush >= 0)
            fills.push_back(m->Brush(r.brush).colour);
        if (r.kind == Plotting_Module::MetaRecord::Kind::Text) texts << r.text;
    }
    ASSERT_EQ(fills.size(), 10u);
    EXPECT_EQ(fills[0], 0xFFFFFFu);
    EXPECT_EQ(fills[1], static_cast<Plotting_Module::MetaColour>(General_Utilities::Rgb(0, 0, 255)));
    EXPECT_EQ(texts.size(), 14);
    EXPECT_TRUE(texts.contains("Temperature"));
    EXPECT_TRUE(texts.contains(" 9"));
}

}  // namespace
