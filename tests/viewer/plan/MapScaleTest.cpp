// The map-scale bar's unit and box for the scales of the design's examples, the guard against a scale
// of nothing, and the box as drawn.
#include "MapScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "RecordingChart.h"

using namespace PlanView;
using Plotting_Module::MetaRecord;

namespace {

TEST(MapScale, UnitSegmentAndBox) {
    struct Case {
        double scale;  // map units per inch
        float unit, segment, box;
        std::vector<std::string> labels;  // at the ends of segments 2, 4 and 6
    };
    const Case cases[] = {
        {500, 100, 0.2f, 1.7f, {"200", "400", "600"}},
        // A segment of 0.1 in is too short: the first multiple reaching 0.27 in is 3.
        {1000, 300, 0.3f, 2.3f, {"600", "1200", "1800"}},
        // A box of 2.9 in is too wide: half the unit, half the segment, three segments' box.
        {250, 50, 0.2f, 1.7f, {"100", "200", "300"}},
        // A box of exactly 2.5 in is kept.
        {300, 100, 1.0f / 3, 2.5f, {"200", "400", "600"}},
        {0.5, 0.1f, 0.2f, 1.7f, {".2", ".4", ".6"}},
        // A quarter of 1300 is 325, whose power of ten is 1000 (log 2.51): a segment of 0.77 in, halved.
        {1300, 500, 1000.0f / 1300 / 2, 3 * (1000.0f / 1300) + 0.5f, {"1000", "2000", "3000"}},
    };
    for (const Case& c : cases) {
        const std::optional<MapScaleBar> bar = MapScaleFor(c.scale);
        ASSERT_TRUE(bar) << c.scale;
        EXPECT_FLOAT_EQ(bar->unit, c.unit) << c.scale;
        EXPECT_FLOAT_EQ(bar->segment, c.segment) << c.scale;
        EXPECT_FLOAT_EQ(bar->boxWidth, c.box) << c.scale;
        EXPECT_EQ(bar->Label(0), "0");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(bar->Label(2 * i + 2), c.labels[static_cast<size_t>(i)]) << c.scale;
    }
    for (const double nothing : {0.0, -250.0, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(MapScaleFor(nothing)) << nothing;
}

// Which segment ends carry their distance, with labels of a fixed width a character: every second end
// while each label (ending at its tick) keeps clear of the one before, then every third, then the ends.
TEST(MapScale, LabelledEndsThinOutAsTheLabelsWiden) {
    const std::optional<MapScaleBar> bar = MapScaleFor(500);  // segments of 0.2 in, labels "200" .. "600"
    ASSERT_TRUE(bar);
    struct Case {
        double perCharacter;  // inches
        std::vector<int> ends;
    };
    const Case cases[] = {
        {0.05, {0, 2, 4, 6}},  // "600" 0.15 in and the gap fit the 0.4 in between two ticks
        {0.12, {0, 3, 6}},     // 0.36 in and the gap do not: every third end, 0.6 in apart
        {0.2, {0, 6}},         // 0.6 in and the gap do not either: the two ends of the bar
        {0.45, {6}},           // a label longer than the bar: its far end alone
    };
    for (const Case& c : cases) {
        const auto width = [&](const std::string& text) { return c.perCharacter * static_cast<double>(text.size()); };
        EXPECT_EQ(MapScaleLabelledEnds(*bar, width), c.ends) << c.perCharacter;
    }
}

QStringList Texts(const Plotting_Module::Metafile& m) {
    QStringList texts;
    for (const MetaRecord& r : m.Records())
        if (r.kind == MetaRecord::Kind::Text) texts << r.text;
    return texts;
}

// The box on a page: title, the distances at every second tick and, unless the branches run on their
// simplified angles, the north arrow's "N".
TEST(MapScale, DrawnBox) {
    for (const bool north : {true, false}) {
        RecordingChart rc;
        rc.Begin(4, 2);
        rc.chart.SetPlotScale(rc.picture, 0, 2, 4, 0);
        const std::optional<double> width =
            DrawMapScale(rc.chart, 0.5, 0.5, 0.8, 1000, north, MapScaleSurface::Page);
        const auto m = rc.End();
        ASSERT_TRUE(width && m);
        EXPECT_NEAR(*width, 2.3, 1e-6);
        const QStringList texts = Texts(*m);
        EXPECT_TRUE(texts.contains("Map Scale"));
        for (const char* label : {"0", "600", "1200", "1800"}) EXPECT_TRUE(texts.contains(label)) << label;
        EXPECT_EQ(texts.contains("N"), north);
        // The "N" keeps clear of the box's left edge and of the bar.
        for (const MetaRecord& r : m->Records()) {
            if (r.kind != MetaRecord::Kind::Text || r.text != "N") continue;
            double advance = 0;
            for (const int32_t a : r.advances) advance += a;
            EXPECT_GE(r.origin.x, (0.5 + kNorthArrowClearance) * 600 - 1);
            EXPECT_LT(r.origin.x + advance, (0.5 + 0.35) * 600);
        }
        // The box and six bar segments, alternately black and white.
        int black = 0, white = 0;
        for (const MetaRecord& r : m->Records()) {
            if (r.kind != MetaRecord::Kind::Polygon || r.brush < 0) continue;
            const auto colour = m->Brush(r.brush).colour;
            if (colour == 0) ++black;
            if (colour == 0xFFFFFF) ++white;
        }
        EXPECT_EQ(black, 3);
        EXPECT_EQ(white, 4);
    }
}

// The distances as drawn, from a map a few units across to one of thousands of kilometres: never two
// that touch, all inside the box, "0" first and the bar's length last; some scales need thinning.
TEST(MapScale, DrawnDistancesNeverRunTogether) {
    constexpr double kDpi = 600, kLeft = 0.5;
    int thinned = 0;
    RecordingChart rc;
    for (double scale = 0.3; scale < 3e7; scale *= 1.2) {
        rc.Begin(4, 2);
        rc.chart.SetPlotScale(rc.picture, 0, 2, 4, 0);
        const std::optional<double> width = DrawMapScale(rc.chart, kLeft, 0.5, 0.8, scale, true, MapScaleSurface::Page);
        const auto m = rc.End();
        const std::optional<MapScaleBar> bar = MapScaleFor(scale);
        ASSERT_TRUE(width && m && bar) << scale;
        struct Span {
            double left, right;
            QString text;
        };
        std::vector<Span> labels;
        for (const MetaRecord& r : m->Records()) {
            if (r.kind != MetaRecord::Kind::Text || r.text == "Map Scale" || r.text == "N") continue;
            double advance = 0;
            for (const int32_t a : r.advances) advance += a;
            labels.push_back({static_cast<double>(r.origin.x), r.origin.x + advance, r.text});
        }
        std::sort(labels.begin(), labels.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        ASSERT_GE(labels.size(), 2u) << scale;
        EXPECT_EQ(labels.front().text, "0") << scale;
        EXPECT_EQ(labels.back().text.toStdString(), bar->Label(6)) << scale;
        EXPECT_GE(labels.front().left, kLeft * kDpi) << scale;
        EXPECT_LE(labels.back().right, (kLeft + *width) * kDpi) << scale;
        // The bar's length ends just short of the bar's far end, its tick clear of the last figure.
        const double farEnd = kLeft + 0.35 + 6 * static_cast<double>(bar->segment);
        EXPECT_NEAR(labels.back().right, (farEnd - 0.03) * kDpi, 0.01 * kDpi) << scale;
        for (size_t k = 1; k < labels.size(); ++k)
            EXPECT_LT(labels[k - 1].right, labels[k].left)
                << scale << ": " << labels[k - 1].text.toStdString() << " runs into " << labels[k].text.toStdString();
        if (labels.size() < 4) ++thinned;
    }
    EXPECT_GT(thinned, 0);
}

TEST(MapScale, NothingForNoScale) {
    RecordingChart rc;
    rc.Begin(4, 2);
    EXPECT_FALSE(DrawMapScale(rc.chart, 0, 0, 0.8, 0, true, MapScaleSurface::Page));
    const auto m = rc.End();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->Records().empty());
}

}  // namespace
