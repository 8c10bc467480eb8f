// Polygons and thin lines set straight into an image's pixels, and the chart's batches that use them on
// the screen and record shapes on the vector targets: neighbours without gap or overlap, holes, overlaps
// that all show, line ends, and a head per vector.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "Chart.h"
#include "PixelDrawing.h"
#include "RecordingChart.h"
#include "SymbolShapes.h"

using namespace Plotting_Module;

namespace {

QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == (colour | 0xFF000000u);
    return n;
}

constexpr QRgb kRed = 0xFF0000, kBlue = 0x0000FF;

}  // namespace

// Two squares sharing an edge, each its own call: every pixel of the 20 x 10 block is one or the
// other, the shared column goes to the right one; a pixel is inside when its centre is.
TEST(PixelDrawing, NeighboursMeetWithoutGapOrOverlap) {
    QImage image = White(30, 20);
    const std::vector<QPointF> left = {{2, 2}, {12, 2}, {12, 12}, {2, 12}};
    const std::vector<QPointF> right = {{12, 2}, {22, 2}, {22, 12}, {12, 12}};
    const std::vector<int64_t> one = {0, 4};
    FillPolygonPixels(image, left, one, kRed);
    FillPolygonPixels(image, right, one, kBlue);
    EXPECT_EQ(Count(image, kRed), 100);
    EXPECT_EQ(Count(image, kBlue), 100);
    EXPECT_EQ(image.pixel(11, 5), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(12, 5), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(22, 5), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(5, 12), 0xFFFFFFFFu);
}

// Together, a ring inside another is a hole and overlapping rings cancel; each on its own, overlaps
// all show (arrow heads). A triangle on its own fills as the general rule does.
TEST(PixelDrawing, HolesTogetherOverlapsEachOnItsOwn) {
    const std::vector<QPointF> rings = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
    const std::vector<int64_t> starts = {0, 4, 8};
    QImage together = White(20, 20);
    FillPolygonPixels(together, rings, starts, kRed);
    EXPECT_EQ(Count(together, kRed), 400 - 100);
    EXPECT_EQ(together.pixel(10, 10), 0xFFFFFFFFu);
    QImage own = White(20, 20);
    FillPolygonPixels(own, rings, starts, kRed, true);
    EXPECT_EQ(Count(own, kRed), 400);

    const std::vector<QPointF> triangle = {{1.3, 0.7}, {17.6, 4.2}, {6.1, 15.9}};
    const std::vector<int64_t> three = {0, 3};
    QImage general = White(20, 20), fast = White(20, 20);
    FillPolygonPixels(general, triangle, three, kBlue);
    FillPolygonPixels(fast, triangle, three, kBlue, true);
    EXPECT_GT(Count(general, kBlue), 80);
    EXPECT_EQ(general, fast);
    // Parts beyond the image are left out; degenerate rings fill nothing.
    QImage edge = White(10, 10);
    const std::vector<QPointF> beyond = {{-5, -5}, {30, -5}, {30, 4}, {-5, 4}, {1, 1}, {2, 2}};
    FillPolygonPixels(edge, beyond, std::vector<int64_t>{0, 4, 6}, kRed);
    EXPECT_EQ(Count(edge, kRed), 40);
}

// A line takes both end pixels (ends rounded), steps one pixel at a time, and is clipped to the image;
// one shorter than half a pixel draws nothing.
TEST(PixelDrawing, LinesFromEndToEnd) {
    QImage image = White(20, 10);
    const std::vector<QLineF> lines = {{2.4, 3, 9.6, 3}, {5, 1, 5, 1.3}, {-10, 8, 30, 8}, {3, 4.6, 7, 8.6}};
    DrawLinePixels(image, lines, kRed);
    for (int x = 2; x <= 10; ++x) EXPECT_EQ(image.pixel(x, 3), 0xFFFF0000u) << x;
    EXPECT_EQ(image.pixel(1, 3), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(11, 3), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(5, 1), 0xFFFFFFFFu);
    for (int x = 0; x < 20; ++x) EXPECT_EQ(image.pixel(x, 8), 0xFFFF0000u) << x;
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(image.pixel(3 + k, 5 + k), 0xFFFF0000u) << k;
    EXPECT_EQ(Count(image, kRed), 9 + 20 + 4);  // the diagonal's last pixel lies on row 8
}

// The chart's batches: on the screen the pixels, in a metafile one shape of all the polygons of a
// colour (a hole stays a hole) and one head per vector.
TEST(PixelDrawing, ChartBatchesOnScreenAndInAMetafile) {
    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    Chart chart(page);
    PlotPicture picture(QSize(100, 100), 100, 100);
    const std::vector<double> xs = {0.1, 0.9, 0.9, 0.1, 0.4, 0.6, 0.6, 0.4};
    const std::vector<double> ys = {0.1, 0.1, 0.9, 0.9, 0.4, 0.4, 0.6, 0.6};
    const std::vector<int64_t> starts = {0, 4, 8};
    ASSERT_TRUE(chart.BeginPlot(picture, 1, 1).IsOk());
    chart.SetPlotScale(picture, 0, 1, 1, 0);
    chart.FillPolygons(xs, ys, starts, General_Utilities::ColorRed);
    const Chart::VectorSpec arrows[] = {{0.2, 0.95, 0.3, 0, 0.05}, {0.7, 0.95, 0.3, 0, 0.05}};
    VectorStyle style;
    style.ShaftLine.LineThickness = 0.01f;
    style.ShaftLine.LineColor = General_Utilities::ColorBlack;
    style.HeadColor = General_Utilities::ColorBlack;
    style.FillHead = true;
    chart.DrawVectorArrows(arrows, style, -1);
    chart.EndPlot();
    const QImage& image = picture.Image();
    EXPECT_EQ(image.pixel(20, 20), qRgb(128, 0, 0));
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));  // the hole
    EXPECT_EQ(image.pixel(20, 5), qRgb(0, 0, 0));         // a shaft
    EXPECT_EQ(image.pixel(8, 6), qRgb(0, 0, 0));          // a head, at the left (direction -1)

    RecordingChart rc;
    rc.Begin(1, 1);
    rc.chart.FillPolygons(xs, ys, starts, General_Utilities::ColorRed);
    rc.chart.DrawVectorArrows(arrows, style, -1);
    const auto m = rc.End();
    std::vector<const MetaRecord*> shapes, heads;
    for (const MetaRecord& r : m->Records())
        if (r.kind == MetaRecord::Kind::Polygon) (r.counts.size() == 2 ? shapes : heads).push_back(&r);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_FALSE(shapes[0]->winding);
    EXPECT_EQ(heads.size(), 2u);
}

namespace {

// A repeatable scatter of values in [0, 1).
struct Scatter {
    uint32_t state = 12345;
    double operator()() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// Draws a batch big enough to be shared among threads, in bands of rows, as they share it and on the
// calling thread alone.
template <class D>
void ExpectSharedAsAlone(D&& draw) {
    QImage shared = White(800, 600), alone = White(800, 600);
    draw(shared);
    SetHelperThreads(0);
    draw(alone);
    SetHelperThreads(-1);
    EXPECT_EQ(shared, alone);
    EXPECT_GT(Count(shared, 0xFFFFFF), 1000);  // something of the picture is left white...
    EXPECT_LT(Count(shared, 0xFFFFFF), 800 * 600 - 1000);  // ...and much is drawn
}

}  // namespace

// Big batches are drawn by several threads, each its own band of rows: the pixels are those one thread
// draws, at every band's edge (items that cross it, lines that end on it, parts beyond the picture).
TEST(PixelDrawing, BigBatchesDrawAsOneThreadDrawsThem) {
    if (HelperThreads() < 1) GTEST_SKIP() << "one processor: every batch is drawn on one thread";
    Scatter r;
    std::vector<QPointF> heads;
    std::vector<QLineF> lines;
    for (int i = 0; i < 40000; ++i) {
        const QPointF at(r() * 900 - 50, r() * 700 - 50);
        heads.insert(heads.end(), {at, at + QPointF(12 * r() - 6, 12 * r() - 6), at + QPointF(12 * r() - 6, 12 * r() - 6)});
        lines.emplace_back(at, at + QPointF(40 * r() - 20, 90 * r() - 45));
    }
    std::vector<int64_t> starts;
    for (int64_t i = 0; i <= 40000; ++i) starts.push_back(3 * i);
    ExpectSharedAsAlone([&](QImage& image) { FillPolygonPixels(image, heads, starts, kRed, true); });
    ExpectSharedAsAlone([&](QImage& image) { DrawLinePixels(image, lines, kBlue); });

    // Cells of a grid, each with a hole, filled together: the hole of each cell stays open.
    std::vector<QPointF> rings;
    for (int i = 0; i < 20000; ++i) {
        const double x = (i % 200) * 4.1 - 10, y = (i / 200) * 6.3 - 10;
        rings.insert(rings.end(), {{x, y}, {x + 4.1, y}, {x + 4.1, y + 6.3}, {x, y + 6.3}});
        rings.insert(rings.end(), {{x + 1, y + 1.7}, {x + 3, y + 1.7}, {x + 3, y + 4.2}, {x + 1, y + 4.2}});
    }
    starts.clear();
    for (int64_t i = 0; i <= 40000; ++i) starts.push_back(4 * i);
    ExpectSharedAsAlone([&](QImage& image) { FillPolygonPixels(image, rings, starts, kRed); });

    // A mesh of triangles over a field of values, by bands of the value.
    std::vector<QPointF> nodes;
    std::vector<float> values;
    for (int j = 0; j <= 100; ++j)
        for (int i = 0; i <= 160; ++i) {
            nodes.emplace_back(i * 5.3 - 20, j * 6.7 - 20);
            values.push_back(static_cast<float>(std::sin(i / 9.0) + std::cos(j / 7.0)));
        }
    std::vector<int32_t> triangles;
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 160; ++i) {
            const int n = j * 161 + i;
            triangles.insert(triangles.end(), {n, n + 1, n + 162, n, n + 162, n + 161});
        }
    const std::vector<float> bounds = {-1.5f, -0.5f, 0.5f, 1.5f};
    const std::vector<QRgb> colours = {kRed, kBlue, 0x00FF00};
    ExpectSharedAsAlone([&](QImage& image) { FillBandPixels(image, nodes, values, triangles, bounds, colours); });
}

// Every line, short or long, steep or flat, in each direction, inside the picture or running out of
// it, takes the pixels of the step-by-step walk: from the first end's pixel, a step in x, in y or both
// at a time as the error term says, to the second end's pixel.
TEST(PixelDrawing, LinesAsTheStepByStepWalk) {
    const auto walk = [](QImage& image, const QLineF& l) {
        if (std::abs(l.x2() - l.x1()) < 0.5 && std::abs(l.y2() - l.y1()) < 0.5) return;
        int64_t x0 = std::llround(l.x1()), y0 = std::llround(l.y1());
        const int64_t x1 = std::llround(l.x2()), y1 = std::llround(l.y2());
        const int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int64_t error = dx + dy;
        while (true) {
            if (x0 >= 0 && x0 < image.width() && y0 >= 0 && y0 < image.height())
                image.setPixel(static_cast<int>(x0), static_cast<int>(y0), 0xFFFF0000u);
            if (x0 == x1 && y0 == y1) break;
            const int64_t e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    };
    Scatter r;
    std::vector<QLineF> lines;
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy) lines.emplace_back(20, 20, 20 + dx, 20 + dy);
    for (int i = 0; i < 3000; ++i) {
        const double length = i % 3 == 0 ? 80 : 12;
        const QPointF a(r() * 70 - 5, r() * 50 - 5);  // some end beyond the picture
        lines.emplace_back(a, a + QPointF(length * (2 * r() - 1), length * (2 * r() - 1)));
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        // Ends on whole pixels, where rounding (halves to even) cannot differ.
        const QLineF& l = lines[i];
        const QLineF whole(std::round(l.x1()), std::round(l.y1()), std::round(l.x2()), std::round(l.y2()));
        QImage drawn = White(60, 40), walked = White(60, 40);
        DrawLinePixels(drawn, std::vector<QLineF>{whole}, kRed);
        walk(walked, whole);
        EXPECT_EQ(drawn, walked) << "line " << i;
    }
}

// A triangle filled on its own takes the pixels of the general rule (all rings together, odd-even),
// whatever its shape: thin, flat on top or at the bottom, on pixel centres, partly or wholly beyond the
// picture, with a corner that is not finite.
TEST(PixelDrawing, TrianglesOnTheirOwnAsTheGeneralRule) {
    Scatter r;
    std::vector<std::vector<QPointF>> triangles;
    for (int i = 0; i < 300; ++i) {
        const QPointF at(r() * 60 - 10, r() * 50 - 10);
        triangles.push_back({at, at + QPointF(30 * r() - 15, 30 * r() - 15), at + QPointF(30 * r() - 15, 30 * r() - 15)});
    }
    triangles.push_back({{3.5, 2.5}, {20.5, 2.5}, {9.5, 17.5}});      // flat top on pixel centres
    triangles.push_back({{3, 20}, {25, 20}, {12, 4.2}});              // flat bottom
    triangles.push_back({{1, 1}, {40, 1.3}, {2, 1.6}});               // thinner than a row
    triangles.push_back({{5, 5}, {5, 30}, {5.4, 17}});                // thinner than a column
    triangles.push_back({{-20, -5}, {-3, 10}, {-8, 30}});             // beside the picture
    triangles.push_back({{2, 2}, {std::nan(""), 9}, {12, 14}});       // a corner that is no number
    triangles.push_back({{2, 2}, {8, std::numeric_limits<double>::infinity()}, {12, 14}});
    const std::vector<int64_t> three = {0, 3};
    for (size_t i = 0; i < triangles.size(); ++i) {
        QImage general = White(40, 30), own = White(40, 30);
        FillPolygonPixels(general, triangles[i], three, kBlue);
        FillPolygonPixels(own, triangles[i], three, kBlue, true);
        EXPECT_EQ(general, own) << "triangle " << i;
    }
}

// Arrows drawn together are the three batches drawn one after the other over all of them: filled heads
// after the shafts, or open (white) heads with the shafts over them, at every band's edge.
TEST(PixelDrawing, ArrowsAsTheirThreeBatches) {
    Scatter r;
    std::vector<ArrowPixels> arrows;
    std::vector<QLineF> shafts, outlines;
    std::vector<QPointF> heads;
    std::vector<int64_t> starts = {0};
    for (int i = 0; i < 30000; ++i) {
        const QPointF at(r() * 900 - 50, r() * 700 - 50);
        ArrowPixels a;
        a.hasShaft = i % 7 != 0;
        a.hasHead = i % 5 != 0;
        a.shaft = QLineF(at, at + QPointF(60 * r() - 30, 20 * r() - 10));
        a.head = {at, at + QPointF(12 * r() - 6, 12 * r() - 6), at + QPointF(12 * r() - 6, 12 * r() - 6)};
        arrows.push_back(a);
        if (a.hasShaft) shafts.push_back(a.shaft);
        if (!a.hasHead) continue;
        for (size_t j = 0; j < 3; ++j) {
            heads.push_back(a.head[j]);
            outlines.emplace_back(a.head[j], a.head[(j + 1) % 3]);
        }
        starts.push_back(static_cast<int64_t>(heads.size()));
    }
    constexpr QRgb kGreen = 0x00FF00;
    for (const bool headsFirst : {true, false}) {
        SCOPED_TRACE(headsFirst);
        QImage layers = White(800, 600), together = White(800, 600);
        if (!headsFirst) DrawLinePixels(layers, shafts, kBlue);
        FillPolygonPixels(layers, heads, starts, kRed, true);
        DrawLinePixels(layers, outlines, kGreen);
        if (headsFirst) DrawLinePixels(layers, shafts, kBlue);
        DrawArrowPixels(together, arrows, kRed, kGreen, kBlue, headsFirst);
        EXPECT_EQ(layers, together);
        EXPECT_GT(Count(together, kRed), 1000);
        EXPECT_GT(Count(together, kBlue), 1000);
        // And so on one thread.
        SetHelperThreads(0);
        QImage alone = White(800, 600);
        DrawArrowPixels(alone, arrows, kRed, kGreen, kBlue, headsFirst);
        SetHelperThreads(-1);
        EXPECT_EQ(alone, together);
    }
}

// The jobs of a shared batch each run once, and a job's failure reaches the caller after all are done.
TEST(PixelDrawing, SharedJobsRunOnceAndFailuresReachTheCaller) {
    std::vector<std::atomic<int>> runs(64);
    RunShared(64, 7, [&](int i) { ++runs[static_cast<size_t>(i)]; });
    for (const auto& n : runs) EXPECT_EQ(n.load(), 1);
    std::atomic<int> done{0};
    EXPECT_THROW(RunShared(64, 7,
                           [&](int i) {
                               if (i == 5) throw std::runtime_error("job 5");
                               ++done;
                           }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 63);
}

// Many arrows, worked out and drawn by several threads, show as one thread draws them.
TEST(PixelDrawing, ManyArrowsDrawAsOneThreadDrawsThem) {
    if (HelperThreads() < 1) GTEST_SKIP() << "one processor: every batch is drawn on one thread";
    Scatter r;
    std::vector<Chart::VectorSpec> arrows;
    for (int i = 0; i < 30000; ++i) arrows.push_back({r() * 8, r() * 6, r() - 0.5, r() - 0.5, 0.02 + 0.1 * r()});
    VectorStyle style;
    style.ShaftLine.LineThickness = 0.01f;
    style.ShaftLine.LineColor = General_Utilities::ColorBlue;
    style.HeadColor = General_Utilities::ColorRed;
    const auto draw = [&](bool fill) {
        General_Utilities::PageSetup page;
        page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
        Chart chart(page);
        PlotPicture picture(QSize(800, 600), 100, 100);
        EXPECT_TRUE(chart.BeginPlot(picture, 8, 6).IsOk());
        chart.SetPlotScale(picture, 0, 6, 8, 0);
        style.FillHead = fill;
        chart.DrawVectorArrows(arrows, style, -1);
        chart.EndPlot();
        return picture.Image().copy();
    };
    // The batches one after the other, from each arrow's geometry: filled heads over the shafts, open
    // (white) heads under them.
    const auto layers = [&](bool fill) {
        QImage image = White(800, 600);
        std::vector<QLineF> shafts, outlines;
        std::vector<QPointF> heads;
        std::vector<int64_t> starts = {0};
        const auto device = [](const PointF& p) { return QPointF(p.x * 100, (6 - p.y) * 100); };
        style.FillHead = fill;
        for (const Chart::VectorSpec& a : arrows) {
            VectorStyle one = style;
            one.HeadRatio = 3;
            one.HeadLength = static_cast<float>(a.headLength);
            const ArrowGeometry g = VectorArrowGeometry(a.x, a.y, a.u, a.v, one, -1);
            if (g.shaft) shafts.emplace_back(device(g.from), device(g.to));
            if (!g.head) continue;
            for (size_t j = 0; j < 3; ++j) {
                heads.push_back(device(g.headPolygon[j]));
                outlines.emplace_back(device(g.headPolygon[j]), device(g.headPolygon[(j + 1) % 3]));
            }
            starts.push_back(static_cast<int64_t>(heads.size()));
        }
        const QRgb blue = 0x000080, red = 0x800000;
        if (fill) DrawLinePixels(image, shafts, blue);
        FillPolygonPixels(image, heads, starts, fill ? red : 0xFFFFFF, true);
        DrawLinePixels(image, outlines, fill ? red : blue);
        if (!fill) DrawLinePixels(image, shafts, blue);
        return image;
    };
    // Fewer arrows, drawn before and after the many (the lists of the drawing are kept from one to the
    // next): the same picture, that of their batches.
    const std::vector<Chart::VectorSpec> all = arrows;
    arrows.resize(9000);  // still shared among threads
    const QImage fewFirst = draw(false);
    EXPECT_EQ(fewFirst, layers(false));
    arrows = all;
    for (const bool fill : {true, false}) {
        const QImage many = draw(fill);
        SetHelperThreads(0);
        EXPECT_EQ(many, draw(fill)) << fill;
        SetHelperThreads(-1);
        EXPECT_EQ(many, layers(fill)) << fill;
        // Filled heads take the head's colour; open ones are white inside the shaft's colour.
        EXPECT_EQ(Count(many, 0x800000) > 1000, fill);
        EXPECT_GT(Count(many, 0x000080), 1000) << fill;
    }
    arrows.resize(9000);  // still shared among threads
    EXPECT_EQ(draw(false), fewFirst);
}
