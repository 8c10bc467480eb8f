// The width colour scale: the automatic range (every width within 20 bands), the band count, the band
// colours of the ramp's quarters, the limits' texts, and the legend as drawn.
#include "WidthColorScale.h"

#include <gtest/gtest.h>

#include "RecordingChart.h"
#include "TinyGrids.h"

using namespace PlanView;
using General_Utilities::Rgb;
using Plotting_Module::MetaRecord;

namespace {

WidthColorScale Bands(double min, double max, double interval) {
    WidthColorScale s;
    s.MinValue = min;
    s.MaxValue = max;
    s.Interval = interval;
    BuildWidthBands(s);
    return s;
}

TEST(WidthColorScale, BandColoursOfTheQuarters) {
    // 20 bands: 1 / 20 as a single is a hair above 0.05, so band 5 opens the second quarter, while bands
    // 10 and 15, whose single-precision fractions are exactly 0.5 and 0.75, close the second and third.
    const Colour twenty[] = {Rgb(0, 0, 63),     Rgb(0, 0, 143),     Rgb(0, 23, 175),    Rgb(0, 79, 215),
                             Rgb(0, 255, 0),    Rgb(0, 231, 0),     Rgb(0, 207, 0),     Rgb(0, 175, 0),
                             Rgb(0, 151, 0),    Rgb(0, 127, 0),     Rgb(127, 127, 0),   Rgb(175, 175, 0),
                             Rgb(207, 207, 15), Rgb(231, 231, 39),  Rgb(255, 255, 63),  Rgb(255, 0, 63),
                             Rgb(175, 0, 0),    Rgb(143, 0, 0),     Rgb(103, 0, 0),     Rgb(63, 0, 0)};
    const WidthColorScale s = Bands(0, 400, 20);
    ASSERT_EQ(s.BandCount, 20);
    EXPECT_EQ(s.BandColors[0], Rgb(128, 128, 128));
    for (int v = 1; v <= 20; ++v) EXPECT_EQ(s.BandColors[static_cast<size_t>(v)], twenty[v - 1]) << "band " << v;

    struct Case {
        int bands;
        std::vector<Colour> colours;
    };
    const Case cases[] = {
        // 1 / 8 is exact: band 2 (0.25) stays in the first quarter, band 3 opens the second.
        {8, {Rgb(0, 0, 63), Rgb(0, 127, 255), Rgb(0, 255, 0)}},
        {3, {Rgb(0, 255, 0), Rgb(127, 127, 0), Rgb(255, 0, 63)}},
        {1, {Rgb(255, 0, 63)}},
    };
    for (const Case& c : cases) {
        const WidthColorScale b = Bands(0, c.bands, 1);
        ASSERT_EQ(b.BandCount, c.bands);
        for (size_t v = 0; v < c.colours.size(); ++v)
            EXPECT_EQ(b.BandColors[v + 1], c.colours[v]) << c.bands << " bands, band " << v + 1;
    }
}

TEST(WidthColorScale, BandCountAndLimits) {
    struct Case {
        double max, interval;
        int bands;
    };
    for (const Case c : {Case{45, 1, 30}, Case{30.5, 1, 30}, Case{2.5, 1, 2}, Case{3.5, 1, 4}, Case{10, 0, 0}})
        EXPECT_EQ(Bands(0, c.max, c.interval).BandCount, c.bands) << c.max << " / " << c.interval;

    const WidthColorScale s = Bands(0, 400, 20);
    EXPECT_EQ(s.BandLimits[0], "0");
    EXPECT_EQ(s.BandLimits[1], "20.");
    EXPECT_EQ(s.BandLimits[20], "400.");
    EXPECT_TRUE(s.Ascending);
    EXPECT_EQ(BandLimitText(2.5), "2.5");
    EXPECT_EQ(BandLimitText(0.123456789), "0.12346");
    EXPECT_EQ(BandLimitText(0.000001), "0.");

    // Falling limits down the legend when the range is reversed.
    const WidthColorScale down = Bands(100, 0, -25);
    EXPECT_FALSE(down.Ascending);
    ASSERT_EQ(down.BandCount, 4);
    EXPECT_EQ(down.BandLimits[1], "75.");
    EXPECT_EQ(down.BandLimits[4], "0.");
    const QXPrePro_Module::WidthClasses classes = WidthClassesOf(down);
    EXPECT_EQ(classes.bounds, (std::vector<double>{100, 75, 50, 25, 0}));
    EXPECT_FALSE(classes.ascending);
}

// The automatic range: from the smallest cell width, in steps of 1, 2 or 5 times a power of ten not
// below a twentieth of the span, 20 steps up; so every width of the file lies within the bands.
TEST(WidthColorScale, AutomaticRangeHoldsEveryWidth) {
    struct Case {
        float widest;
        double interval, max;
    };
    for (const Case c : {Case{350, 20, 400}, Case{150, 10, 200}, Case{80, 5, 100}, Case{7, 0.5, 10}}) {
        TinyGrid grid({BranchPlan{3}});
        for (float& w : grid.content.cellWidth)
            if (w > 0) w = 1;
        grid.Width(2, 3) = c.widest;
        const auto file = grid.Load();
        ASSERT_TRUE(file);
        WidthColorScale s;
        AutoWidthRange(s, *file);
        EXPECT_TRUE(s.RangesSet);
        EXPECT_EQ(s.MinValue, 0);  // positions without a cell count with width 0
        EXPECT_DOUBLE_EQ(s.Interval, c.interval) << c.widest;
        EXPECT_DOUBLE_EQ(s.MaxValue, c.max) << c.widest;
        BuildWidthBands(s);
        EXPECT_EQ(s.BandCount, 20);
        const QXPrePro_Module::WidthClasses classes = WidthClassesOf(s);
        for (int i = 1; i <= file->IMX(); ++i) {
            for (int k = 1; k <= file->KMX(); ++k) {
                const float w = file->CellWidth(k, i);
                if (w > 0) {
                    EXPECT_LE(w, classes.bounds.back()) << c.widest;
                }
            }
        }
        // Once set, the range stays for other files.
        TinyGrid other({BranchPlan{2}});
        other.Width(2, 2) = 5000;
        AutoWidthRange(s, *other.Load());
        EXPECT_DOUBLE_EQ(s.MaxValue, c.max);
    }
}

// Which band limits carry a label: the first, then every k-th, k the fewest bands that hold a label.
TEST(WidthColorScale, LabelledLimitsKeepClearOfEachOther) {
    struct Case {
        int bands;
        double bandHeight, labelHeight;
        std::vector<int> limits;
    };
    const Case cases[] = {
        {20, 0.1, 0.16, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
        {20, 0.1, 0.1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {5, 0.4, 0.16, {0, 1, 2, 3, 4, 5}},
        {3, 0.1, 0.25, {0, 3}},
        {0, 0.1, 0.16, {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelledLimits(c.bands, c.bandHeight, c.labelHeight), c.limits) << c.bands << " " << c.labelHeight;
}

// The legend in its picture of 0.8 x 2.5 in: 20 bands of 0.1 in are labelled every second limit (a label
// of 10 points is taller than a band), 5 bands of 0.4 in every limit; drawn into a box of a page, the
// same texts stand inside the box.
TEST(WidthColorScale, Legend) {
    struct Case {
        WidthColorScale scale;
        int boxes;
        QStringList limits;
    };
    const Case cases[] = {
        {Bands(0, 400, 20), 20,
         {"0", "40.", "80.", "120.", "160.", "200.", "240.", "280.", "320.", "360.", "400."}},
        {Bands(0, 100, 20), 5, {"0", "20.", "40.", "60.", "80.", "100."}},
        {Bands(0, 0, 1), 0, {"0"}},
    };
    for (const Case& c : cases) {
        for (const bool page : {false, true}) {
            RecordingChart rc;
            const double left = page ? 2 : 0, bottom = page ? 1 : 0;
            rc.Begin(page ? 6 : 0.8, page ? 4 : 2.5);
            rc.chart.SetPlotScale(rc.picture, 0, page ? 4 : 2.5, page ? 6 : 0.8, 0);
            DrawWidthLegend(rc.chart, c.scale, left, bottom, 0.8, 2.5);
            const auto m = rc.End();
            ASSERT_TRUE(m);
            int boxes = 0;
            QStringList texts;
            for (const MetaRecord& r : m->Records()) {
                if (r.kind == MetaRecord::Kind::Polygon && r.brush >= 0) ++boxes;
                if (r.kind != MetaRecord::Kind::Text) continue;
                texts << r.text;
                if (r.text == "Width  (m)") continue;  // centred, wider than the box its caller widens
                EXPECT_GE(r.origin.x, left * 600) << r.text.toStdString();
                EXPECT_LE(r.origin.x, (left + 0.8) * 600) << r.text.toStdString();
                EXPECT_GE(r.origin.y, (4 - bottom - 2.5) * 600 * page) << r.text.toStdString();
            }
            EXPECT_EQ(boxes, c.boxes);
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.back(), "Width  (m)");
            texts.removeLast();
            EXPECT_EQ(texts, c.limits);
        }
    }
}

}  // namespace
