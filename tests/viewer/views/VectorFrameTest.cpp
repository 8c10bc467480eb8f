// Velocity vectors at the edges of the plot area: an arrow whose length ("Vector Length Varies") or head
// reaches past the frame is cut at it, as the cells are, on the window's picture and on a page alike;
// no wet cell loses its arrow for standing near the edge.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "LongProfileInputs.h"
#include "LongProfilePlot.h"
#include "PixelDrawing.h"
#include "RecordingChart.h"
#include "SymbolShapes.h"
#include "ViewsFixture.h"

using namespace LongProfile;
using Plotting_Module::MetaRecord;
using Plotting_Module::PlotOutputState;

namespace {

constexpr General_Utilities::Colour kArrowColour = General_Utilities::Rgb(0, 0, 255);

// Water at 0.2 m/s downstream everywhere (0.0001 m/s up), temperatures around 15 degrees.
struct PlotFile {
    ViewsFixture f{[](int p, int i, int k, int64_t) {
        return p == 2 ? 20.0f - 1.5f * static_cast<float>(k) + 0.1f * static_cast<float>(i)
                      : (p == 0 ? 0.2f : 0.0001f);
    }};
};

// The vector plot of branch 1 with the length varying, the reference speed set by hand to `scale` m/s
// an inch: at 0.03 an arrow of the section's 0.2 m/s is 6.7 inches long, reaching past the boundary
// segments at the branch's ends.
struct VectorPlot : PlotFile, LongProfileInputs {
    explicit VectorPlot(float scale) : LongProfileInputs(Mode::Vectors, f.reader, "Profile run") {
        EXPECT_TRUE(ReadSection(f.reader, 1, 1, Mode::Vectors, 2, section));
        in.timeText = "1000.500";
        in.vectorColour = kArrowColour;
        in.vectors.scalingMode = 1;
        in.vectors.scaleAuto = false;
        this->scale = scale;
    }
};

bool Inside(const FrameClip::Frame& plot, const Point& p, double slack = 1e-9) {
    return p.x >= plot.left - slack && p.x <= plot.right + slack && p.y >= plot.bottom - slack &&
           p.y <= plot.top + slack;
}

}  // namespace

// The layout: an arrow wholly inside the plot area is handed to the engine as it is; one reaching past
// it comes cut, every piece of its shaft and head inside, its head's edges without the cut along the
// frame. Every wet cell keeps its arrow, in both scaling modes, the long arrows of a small manual scale
// and a reversed distance axis too.
TEST(VectorFrame, ArrowsReachingPastThePlotAreaAreCutAtIt) {
    struct Case {
        const char* name;
        int mode;
        float scale;  // m/s per inch
        bool reversed, narrow;  // the distance axis reversed; a range that starts just short of a cell
        bool someCut;
    };
    const Case cases[] = {
        {"length varies, arrows of an inch", 1, 0.2f, false, false, false},
        {"length varies, arrows of 6.7 in", 1, 0.03f, false, false, true},
        {"length varies, reversed axis", 1, 0.03f, true, false, true},
        {"length varies, a narrow range", 1, 0.2f, false, true, true},
        {"head size varies, heads of 5 in", 0, 0.004f, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VectorPlot p(c.scale);
        const LinkageFile& file = *p.f.file;
        QXPost_Module::BranchGrid grid;
        ValueAxis ax, ay;
        QXPost_Module::BuildBranchGrid(1, grid, file, ax, ay);
        // 40 % of the branch's range lies 0.13 in short of the second segment's centre.
        if (c.narrow) ax.MinValue += 0.4 * (ax.MaxValue - ax.MinValue);
        if (c.reversed) std::swap(ax.MinValue, ax.MaxValue);
        PageInput page;
        page.width = 12, page.height = 9;
        const Frame frame = LayOut(page, ax, ay);
        ASSERT_EQ(frame.xPerInch < 0, c.reversed);
        const FrameClip::Frame plot = PlotFrame(frame);
        VectorOptions o = p.in.vectors;
        o.scalingMode = c.mode;
        o.arrowSize = 0.1f;
        const VectorLayout v = LayOutVectors(file, p.section, grid, frame, o, c.scale);
        ASSERT_TRUE(v.arrowsDrawn);

        size_t wet = 0;
        const Branch& br = p.section.branch;
        for (int i = br.ds + 1; i >= br.us - 1; --i)
            for (int k = 2; k <= file.KMX() - 1; ++k)
                wet += br.Flag(file, k, i) != 0 && br.Bottom(file, k, i) <= p.section.Surface(i);
        if (!c.narrow) {
            EXPECT_EQ(v.arrows.size() + v.cutArrows + v.markers.size(), wet);
        }
        EXPECT_TRUE(v.markers.empty());  // the water is fast enough everywhere
        EXPECT_EQ(v.cutArrows > 0, c.someCut);

        Plotting_Module::VectorStyle style;
        style.HeadRatio = kArrowHeadRatio;
        for (const Arrow& a : v.arrows) {
            style.HeadLength = static_cast<float>(a.headLength);
            const Plotting_Module::ArrowGeometry g =
                Plotting_Module::VectorArrowGeometry(a.x, a.y, a.u, a.v, style, kArrowDirection);
            EXPECT_TRUE(Inside(plot, {g.from.x, g.from.y}) && Inside(plot, {g.to.x, g.to.y}));
            for (const Plotting_Module::PointF& q : g.headPolygon) EXPECT_TRUE(Inside(plot, {q.x, q.y}));
        }
        // Every cut arrow keeps the piece of its shaft inside (the cell's centre is on it) and, a head
        // of 5 in too, a piece of its head: cut, not lost.
        const ArrowPieces& cut = v.cut;
        EXPECT_EQ(cut.shafts.size(), 2 * v.cutArrows);
        if (c.mode == 0) {
            EXPECT_EQ(cut.headStarts.size(), v.cutArrows + 1);
        }
        const auto inside = [&](double x, double y) { return Inside(plot, {x, y}); };
        for (const Plotting_Module::PointF& q : cut.shafts) EXPECT_TRUE(inside(q.x, q.y)) << q.x << " " << q.y;
        for (size_t n = 0; n < cut.headX.size(); ++n)
            EXPECT_TRUE(inside(cut.headX[n], cut.headY[n])) << cut.headX[n] << " " << cut.headY[n];
        ASSERT_EQ(cut.headEdges.size() % 2, 0u);
        for (size_t n = 0; n < cut.headEdges.size(); n += 2) {
            const Plotting_Module::PointF a = cut.headEdges[n], b = cut.headEdges[n + 1];
            EXPECT_TRUE(inside(a.x, a.y) && inside(b.x, b.y)) << a.x << " " << a.y << " " << b.x << " " << b.y;
            // A head cut by the frame fills up to it, but its outline does not run along it.
            const bool alongSide = (a.x == b.x && (a.x == plot.left || a.x == plot.right)) ||
                                   (a.y == b.y && (a.y == plot.bottom || a.y == plot.top));
            EXPECT_FALSE(alongSide);
        }
    }
}

// A branch of 300 segments x 20 layers whose arrows, long at a small manual scale, are mostly cut: the
// cut is worked out on several threads in chunks, and the layout is that of FitArrow taking the arrows
// one after the other, in order (the arrows inside, the cut ones' pieces), whether the threads share
// the work or not, and whatever a drawing before it laid out.
TEST(VectorFrame, ManyArrowsAreFittedAsOneAfterTheOther) {
    ScratchFolder folder;
    LinkageContent content = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{300, 0, 1}}, 20, 2));
    content.value = [](int p, int i, int k, int64_t) {
        const double t = i / 7.0 + k / 3.0;
        return static_cast<float>(p == 0   ? 0.2 * std::sin(t) + 0.05
                                  : p == 1 ? 0.001 * std::cos(i / 5.0)
                                           : 15.0);
    };
    const std::string path = folder.File("branch.qxl");
    LinkageWriter::WriteFile(path, content);
    std::shared_ptr<const LinkageFile> file;
    ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    Section section;
    ASSERT_TRUE(ReadSection(reader, 1, 0, Mode::Vectors, 2, section));
    QXPost_Module::BranchGrid grid;
    ValueAxis ax, ay;
    QXPost_Module::BuildBranchGrid(1, grid, *file, ax, ay);
    PageInput page;
    page.width = 12, page.height = 9;
    const Frame frame = LayOut(page, ax, ay);
    const FrameClip::Frame plot = PlotFrame(frame);
    // The same places on a plot area grown far beyond the arrows: every arrow whole.
    Frame grown = frame;
    constexpr double kGrowth = 1e4;
    grown.xMin -= kGrowth * frame.xPerInch;
    grown.yMin -= kGrowth * frame.yPerInch;
    grown.left -= kGrowth, grown.baseline -= kGrowth;
    grown.width += 2 * kGrowth, grown.height += 2 * kGrowth;

    struct Case {
        const char* name;
        int mode;
        float scale;
        size_t fewestCut;
    };
    // The largest first: the lists kept from it must not reach the smaller drawings after it.
    for (const Case& c : {Case{"length varies, arrows up to 12 in", 1, 0.02f, 3000},
                          Case{"length varies, arrows up to an inch", 1, 0.25f, 50},
                          Case{"head size varies, heads up to 6 in", 0, 0.005f, 1000}}) {
        SCOPED_TRACE(c.name);
        VectorOptions o;
        o.scalingMode = c.mode;
        o.scaleAuto = false;
        const VectorLayout whole = LayOutVectors(*file, section, grid, grown, o, c.scale);
        ASSERT_EQ(whole.cutArrows, 0u);
        std::vector<Arrow> inside;
        ArrowPieces pieces;
        size_t cut = 0;
        for (const Arrow& a : whole.arrows) {
            if (!plot.Holds(a.x, a.y)) continue;
            switch (FitArrow(plot, a, pieces)) {
                case ArrowFit::Inside: inside.push_back(a); break;
                case ArrowFit::Cut: ++cut; break;
                case ArrowFit::Nowhere: break;
            }
        }
        ASSERT_GE(cut, c.fewestCut);
        ASSERT_GT(inside.size(), 10u);

        const VectorLayout shared = LayOutVectors(*file, section, grid, frame, o, c.scale);
        Plotting_Module::SetHelperThreads(0);
        const VectorLayout alone = LayOutVectors(*file, section, grid, frame, o, c.scale);
        Plotting_Module::SetHelperThreads(-1);
        for (const VectorLayout* v : {&shared, &alone}) {
            SCOPED_TRACE(v == &shared ? "threads sharing the work" : "one thread");
            EXPECT_EQ(v->cutArrows, cut);
            ASSERT_EQ(v->arrows.size(), inside.size());
            for (size_t n = 0; n < inside.size(); ++n) {
                const Arrow &a = v->arrows[n], &b = inside[n];
                ASSERT_TRUE(std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9 && a.u == b.u &&
                            a.v == b.v && a.headLength == b.headLength)
                    << "arrow " << n;
            }
            const auto samePoints = [](const std::vector<Plotting_Module::PointF>& got,
                                       const std::vector<Plotting_Module::PointF>& expected,
                                       const char* what) {
                ASSERT_EQ(got.size(), expected.size()) << what;
                for (size_t n = 0; n < got.size(); ++n)
                    ASSERT_TRUE(std::fabs(got[n].x - expected[n].x) < 1e-9 &&
                                std::fabs(got[n].y - expected[n].y) < 1e-9)
                        << what << " " << n;
            };
            samePoints(v->cut.shafts, pieces.shafts, "shafts");
            samePoints(v->cut.headEdges, pieces.headEdges, "head edges");
            EXPECT_EQ(v->cut.headStarts, pieces.headStarts);
            ASSERT_EQ(v->cut.headX.size(), pieces.headX.size());
            for (size_t n = 0; n < pieces.headX.size(); ++n)
                ASSERT_TRUE(std::fabs(v->cut.headX[n] - pieces.headX[n]) < 1e-9 &&
                            std::fabs(v->cut.headY[n] - pieces.headY[n]) < 1e-9)
                    << "ring corner " << n;
        }
    }
}

// The whole plot with arrows of 6.7 inches: on the window's picture no pixel of the arrows' colour lies
// beyond the plot frame (the legend, with its reference arrow, lies in a picture of its own), and on a
// metafile page no shaft, head or outline of an arrow does, save the legend's reference arrow.
TEST(VectorFrame, NoArrowReachesIntoTheMargin) {
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled heads" : "open heads");
        VectorPlot p(0.03f);
        p.in.vectorFill = filled;
        General_Utilities::PageSetup page;
        Plotting_Module::Chart screen(page);
        Plotting_Module::PlotPicture picture(QSize(960, 640), 96, 96), legend(QSize(200, 100), 96, 96);
        picture.SetGeometry(QRect(0, 0, 960, 640));
        const Loaded<Drawing> shown = DrawLongProfile(screen, picture, &legend, Surface::Window, 0, 0, p.in);
        ASSERT_TRUE(shown) << shown.outcome.Message();
        const Frame& f = shown.value.frame;
        const QImage image = picture.Image().convertToFormat(QImage::Format_RGB32);
        const QRgb arrow = qRgb(0, 0, 255);
        // The frame in pixels, a pixel of slack for the frame line and the pen's width.
        const double dpi = 96;
        const int left = static_cast<int>(std::floor(f.left * dpi)) - 1,
                  right = static_cast<int>(std::ceil((f.left + f.width) * dpi)) + 1;
        const int top = static_cast<int>(std::floor((f.pageHeight - f.baseline - f.height) * dpi)) - 1,
                  bottom = static_cast<int>(std::ceil((f.pageHeight - f.baseline) * dpi)) + 1;
        int inside = 0, beyond = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != arrow) continue;
                (x >= left && x <= right && y >= top && y <= bottom ? inside : beyond) += 1;
            }
        EXPECT_GT(inside, 500);
        EXPECT_EQ(beyond, 0);

        RecordingChart rc;
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        const Loaded<Drawing> d = DrawLongProfile(rc.chart, rc.picture, nullptr, Surface::Page, 12, 8, p.in);
        ASSERT_TRUE(d) << d.outcome.Message();
        const auto m = rc.End();
        const Frame& g = d.value.frame;
        const double e = 0.006;  // half the shaft's pen
        const auto within = [&](const MetaRecord& r, double x0, double y0, double x1, double y1) {
            for (const Plotting_Module::DevicePoint& q : r.points) {
                const double x = double(q.x) / m->DpiX(), y = double(q.y) / m->DpiY();
                if (x < x0 - e || x > x1 + e || y < y0 - e || y > y1 + e) return false;
            }
            return true;
        };
        int shapes = 0;
        for (const MetaRecord& r : m->Records()) {
            const bool arrowPen = r.pen >= 0 && m->Pen(r.pen).colour == 0xFF0000;  // blue, as BGR
            const bool arrowBrush = r.brush >= 0 && m->Brush(r.brush).colour == 0xFF0000;
            const bool head = r.kind == MetaRecord::Kind::Polygon && (arrowBrush || arrowPen);
            const bool line = r.kind == MetaRecord::Kind::Polyline && arrowPen;
            if (!head && !line) continue;
            if (within(r, d.value.legendLeft, d.value.legendTop, d.value.legendLeft + d.value.legendWidth,
                       d.value.legendTop + d.value.legendHeight))
                continue;  // the legend's reference arrow
            ++shapes;
            EXPECT_TRUE(within(r, g.left, g.pageHeight - g.baseline - g.height, g.left + g.width,
                               g.pageHeight - g.baseline))
                << "an arrow beyond the frame";
        }
        EXPECT_GT(shapes, 5);
    }
}

namespace {

struct Line {
    double x1, y1, x2, y2;
};

// One arrow against a frame of 10 x 5 in: what FitArrow makes of it.
struct CutCase {
    const char* name;
    Arrow arrow;  // pointing left (the profile's direction flag) when u > 0
    ArrowFit fit;
    std::vector<Line> shaft;  // the piece inside
    std::vector<Line> edges;  // tip to one barb, to the other, back to the tip: the parts inside
    size_t ringPoints;        // of the head's part inside, 0 none
};

const std::vector<CutCase>& CutCases() {
    static const std::vector<CutCase> cases = {
        {"inside", {5, 2.5, 2, 0, 0.5}, ArrowFit::Inside, {}, {}, 0},
        // From (11, 2.5) to its tip at (7, 2.5), the barbs at (7.5, 2.5 -+ 1/6).
        {"the tail beyond the right edge",
         {9, 2.5, 4, 0, 0.5},
         ArrowFit::Cut,
         {{10, 2.5, 7, 2.5}},
         {{7, 2.5, 7.5, 2.5 - 1.0 / 6}, {7.5, 2.5 - 1.0 / 6, 7.5, 2.5 + 1.0 / 6}, {7.5, 2.5 + 1.0 / 6, 7, 2.5}},
         3},
        // From (3, 2.5) to its tip at (-1, 2.5), the barbs at (1, 2.5 -+ 2/3).
        {"the tip beyond the left edge",
         {1, 2.5, 4, 0, 2},
         ArrowFit::Cut,
         {{3, 2.5, 0, 2.5}},
         {{0, 2.5 - 1.0 / 3, 1, 2.5 - 2.0 / 3}, {1, 2.5 - 2.0 / 3, 1, 2.5 + 2.0 / 3}, {1, 2.5 + 2.0 / 3, 0, 2.5 + 1.0 / 3}},
         4},
        // The tip at (4, 4.9), the barbs at (5.5, 4.4) and (5.5, 5.4): the second edge and the closing
        // one cross the top edge.
        {"a barb beyond the top edge",
         {5, 4.9, 2, 0, 1.5},
         ArrowFit::Cut,
         {{6, 4.9, 4, 4.9}},
         {{4, 4.9, 5.5, 4.4}, {5.5, 4.4, 5.5, 5}, {4.3, 5, 4, 4.9}},
         4},
        // A head of a negative size points back past the tip: from (0.5, 2.5) to barbs at x = -0.5.
        {"a head of a negative size beyond the left edge",
         {1.5, 2.5, 2, 0, -1},
         ArrowFit::Cut,
         {{2.5, 2.5, 0.5, 2.5}},
         {{0.5, 2.5, 0, 2.5 + 1.0 / 6}, {0, 2.5 - 1.0 / 6, 0.5, 2.5}},
         3},
        {"a speed of infinity", {5, 2.5, std::numeric_limits<double>::infinity(), 0, 0.5}, ArrowFit::Nowhere, {}, {}, 0},
    };
    return cases;
}

std::vector<Line> Lines(const std::vector<Plotting_Module::PointF>& ends) {
    std::vector<Line> lines;
    for (size_t n = 0; n + 1 < ends.size(); n += 2) lines.push_back({ends[n].x, ends[n].y, ends[n + 1].x, ends[n + 1].y});
    return lines;
}

void ExpectLines(const std::vector<Line>& got, const std::vector<Line>& expected, const char* what) {
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t n = 0; n < got.size(); ++n) {
        EXPECT_NEAR(got[n].x1, expected[n].x1, 1e-9) << what << " " << n;
        EXPECT_NEAR(got[n].y1, expected[n].y1, 1e-9) << what << " " << n;
        EXPECT_NEAR(got[n].x2, expected[n].x2, 1e-9) << what << " " << n;
        EXPECT_NEAR(got[n].y2, expected[n].y2, 1e-9) << what << " " << n;
    }
}

}  // namespace

// An arrow reaching past a frame keeps the piece of its shaft inside it and the parts inside of all
// three edges of its head, the closing one from the second barb back to the tip too, and its head's
// ring cut at the frame; the pieces of several arrows follow each other in the lists.
TEST(VectorFrame, ACutArrowKeepsItsShaftAndEveryEdgeOfItsHeadInside) {
    const FrameClip::Frame frame{0, 0, 10, 5};
    ArrowPieces all;
    size_t shafts = 0, edges = 0, rings = 0;
    for (const CutCase& c : CutCases()) {
        SCOPED_TRACE(c.name);
        ArrowPieces one;
        EXPECT_EQ(FitArrow(frame, c.arrow, one), c.fit);
        ExpectLines(Lines(one.shafts), c.shaft, "shaft");
        ExpectLines(Lines(one.headEdges), c.edges, "head's edges");
        ASSERT_EQ(one.headStarts.size(), c.ringPoints > 0 ? 2u : 1u);
        EXPECT_EQ(one.headX.size(), c.ringPoints);
        for (size_t n = 0; n < one.headX.size(); ++n)
            EXPECT_TRUE(frame.Holds(one.headX[n], one.headY[n])) << one.headX[n] << " " << one.headY[n];

        FitArrow(frame, c.arrow, all);
        shafts += c.shaft.size(), edges += c.edges.size(), rings += c.ringPoints > 0;
        EXPECT_EQ(all.shafts.size(), 2 * shafts);
        EXPECT_EQ(all.headEdges.size(), 2 * edges);
        ASSERT_EQ(all.headStarts.size(), rings + 1);
        EXPECT_EQ(all.headStarts.back(), static_cast<int64_t>(all.headX.size()));
    }
}

// The engine draws every piece: on a metafile each shaft's piece with the shaft's pen and each edge of
// a head with the hairline, at the device units the pieces round to, and each head's ring filled; on the
// window's picture each line's middle takes the arrows' colour, over the white of an open head.
TEST(VectorFrame, TheEngineDrawsEveryPieceOfACutArrow) {
    const FrameClip::Frame frame{0, 0, 10, 5};
    ArrowPieces pieces;
    std::vector<Line> shafts, edges;
    for (const CutCase& c : CutCases()) {
        if (c.fit != ArrowFit::Cut) continue;
        FitArrow(frame, c.arrow, pieces);
        shafts.insert(shafts.end(), c.shaft.begin(), c.shaft.end());
        edges.insert(edges.end(), c.edges.begin(), c.edges.end());
    }
    const auto style = [](bool filled) {
        Plotting_Module::VectorStyle s;
        s.ShaftLine.LineThickness = 0.01f;
        s.ShaftLine.LineColor = kArrowColour;
        s.ShaftLine.LinePattern = 0;
        s.HeadColor = kArrowColour;
        s.FillHead = filled;
        s.HeadRatio = kArrowHeadRatio;
        return s;
    };
    for (const bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled heads" : "open heads");
        RecordingChart rc;
        rc.Begin(10, 5);
        rc.chart.SetPlotScale(rc.picture, 0, 5, 10, 0);
        Plotting_Module::VectorStyle s = style(filled);
        rc.chart.DrawArrowPieces(pieces, s);
        const auto m = rc.End();
        const auto device = [&](double x, double y) {
            return Plotting_Module::DevicePoint{static_cast<int32_t>(std::lround(x * m->DpiX())),
                                                static_cast<int32_t>(std::lround((5 - y) * m->DpiY()))};
        };
        // Whether some polyline of a pen of that width runs from one end to the other.
        const auto drawn = [&](const Line& l, int32_t width) {
            const Plotting_Module::DevicePoint a = device(l.x1, l.y1), b = device(l.x2, l.y2);
            for (const MetaRecord& r : m->Records()) {
                if (r.kind != MetaRecord::Kind::Polyline || r.pen < 0 || m->Pen(r.pen).width != width) continue;
                for (size_t n = 1; n < r.points.size(); ++n)
                    if (r.points[n - 1] == a && r.points[n] == b) return true;
            }
            return false;
        };
        const int32_t shaftWidth = static_cast<int32_t>(std::lround(0.01 * m->DpiX()));
        for (const Line& l : shafts) EXPECT_TRUE(drawn(l, shaftWidth)) << "shaft " << l.x1 << " " << l.y1;
        for (const Line& l : edges) EXPECT_TRUE(drawn(l, 1)) << "edge " << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2;
        // And nothing more: every stretch of a polyline is one of the pieces, none joins the pieces of
        // one arrow or of two.
        for (const MetaRecord& r : m->Records()) {
            if (r.kind != MetaRecord::Kind::Polyline) continue;
            for (size_t n = 1; n < r.points.size(); ++n) {
                bool piece = false;
                for (const std::vector<Line>* lines : {&shafts, &edges})
                    for (const Line& l : *lines)
                        piece = piece ||
                                (r.points[n - 1] == device(l.x1, l.y1) && r.points[n] == device(l.x2, l.y2));
                EXPECT_TRUE(piece) << "a line from " << r.points[n - 1].x << " " << r.points[n - 1].y
                                   << " to " << r.points[n].x << " " << r.points[n].y;
            }
        }
        size_t rings = 0;
        for (const MetaRecord& r : m->Records())
            if (r.kind == MetaRecord::Kind::Polygon && r.brush >= 0) rings += std::max<size_t>(1, r.counts.size());
        EXPECT_EQ(rings, pieces.headStarts.size() - 1);
    }

    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    Plotting_Module::Chart screen(page);
    Plotting_Module::PlotPicture picture(QSize(1000, 500), 100, 100);
    ASSERT_TRUE(screen.BeginPlot(picture, 10, 5).IsOk());
    screen.SetPlotScale(picture, 0, 5, 10, 0);
    Plotting_Module::VectorStyle s = style(false);
    screen.DrawArrowPieces(pieces, s);
    screen.EndPlot();
    const QImage image = picture.Image();
    // The heads are open (white): every pixel of the arrows' colour lies on one of the lines, within
    // a pixel and a half of it.
    const auto nearALine = [&](int px, int py) {
        const double x = (px + 0.5) / 100, y = 5 - (py + 0.5) / 100;
        for (const std::vector<Line>* lines : {&shafts, &edges})
            for (const Line& l : *lines) {
                const double dx = l.x2 - l.x1, dy = l.y2 - l.y1, length2 = dx * dx + dy * dy;
                const double t =
                    length2 > 0 ? std::clamp(((x - l.x1) * dx + (y - l.y1) * dy) / length2, 0.0, 1.0) : 0;
                if (std::hypot(x - l.x1 - t * dx, y - l.y1 - t * dy) <= 0.015) return true;
            }
        return false;
    };
    int stray = 0;
    for (int py = 0; py < image.height(); ++py)
        for (int px = 0; px < image.width(); ++px)
            stray += image.pixel(px, py) == qRgb(0, 0, 255) && !nearALine(px, py);
    EXPECT_EQ(stray, 0) << "pixels of the arrows' colour on no piece";
    for (const std::vector<Line>* lines : {&shafts, &edges})
        for (const Line& l : *lines) {
            const double x = (l.x1 + l.x2) / 2, y = (l.y1 + l.y2) / 2;
            // The line's pixel in its middle, or one beside it where the walk steps.
            bool hit = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    hit = hit || image.pixel(static_cast<int>(std::lround(x * 100)) + dx,
                                             static_cast<int>(std::lround((5 - y) * 100)) + dy) == qRgb(0, 0, 255);
            EXPECT_TRUE(hit) << "no line at " << x << " " << y;
        }
}

// The key's reference arrow stays inside the key at any head size, clear of the key's texts, its speed
// level with it: with the default head of 0.1 in the key is 2 x 1 in and the arrow's point stands 1.4 in
// from its left edge and 0.4 in above its bottom; a larger head makes the key larger, one that points
// back past the tail too, but never larger than the plot area; one larger than that is cut at the key's
// edges, and drawn again draws the same pieces (none left from the drawing before). Drawn on a metafile
// page, where the key is a white box over the plot and everything after it in the arrows' colour is the
// reference arrow.
TEST(VectorFrame, TheKeysReferenceArrowStaysInsideTheKey) {
    struct Case {
        float head;
        bool clearOfTexts;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.5f, true}, Case{1.5f, true}, Case{-1.5f, true}, Case{40, false}}) {
        SCOPED_TRACE(c.head);
        VectorPlot p(0.2f);
        p.in.vectors.arrowSize = c.head;
        const auto draw = [&p](Loaded<Drawing>& d) {
            RecordingChart rc;
            rc.chart.State.OutputState = PlotOutputState::Metafile;
            d = DrawLongProfile(rc.chart, rc.picture, nullptr, Surface::Page, 12, 8, p.in);
            return rc.End();
        };
        Loaded<Drawing> d, again;
        const auto m = draw(d);
        ASSERT_TRUE(d) << d.outcome.Message();
        const auto redrawn = draw(again);
        ASSERT_TRUE(again) << again.outcome.Message();
        ASSERT_EQ(m->Records().size(), redrawn->Records().size())
            << "drawn again, the page has other records";
        for (size_t r = 0; r < m->Records().size(); ++r) {
            const MetaRecord &a = m->Records()[r], &b = redrawn->Records()[r];
            EXPECT_TRUE(a.kind == b.kind && a.points == b.points && a.counts == b.counts && a.text == b.text)
                << "drawn again, record " << r << " differs";
        }
        const Drawing& g = d.value;
        EXPECT_LE(g.legendWidth, g.frame.width);
        EXPECT_LE(g.legendHeight, g.frame.height);
        const auto x = [&](double inches) { return static_cast<int32_t>(std::lround(inches * m->DpiX())); };
        const auto y = [&](double inches) { return static_cast<int32_t>(std::lround(inches * m->DpiY())); };
        const int32_t left = x(g.legendLeft), top = y(g.legendTop), right = x(g.legendLeft + g.legendWidth),
                      bottom = y(g.legendTop + g.legendHeight);
        const auto& records = m->Records();
        size_t box = records.size();
        for (size_t n = 0; n < records.size(); ++n)
            if (records[n].kind == MetaRecord::Kind::Polygon && records[n].brush >= 0 &&
                m->Brush(records[n].brush).colour == 0xFFFFFF && records[n].points.size() >= 4 &&
                records[n].points[0].x == left && records[n].points[0].y == top)
                box = n;
        ASSERT_LT(box, records.size()) << "no key";
        // The arrow's records, within the key's box but for half the shaft's pen.
        const int32_t pen = x(0.006);
        int32_t arrowLeft = right, arrowRight = left, arrowTop = bottom, arrowBottom = top;
        int shapes = 0;
        for (size_t n = box + 1; n < records.size(); ++n) {
            const MetaRecord& r = records[n];
            const bool arrow = (r.pen >= 0 && m->Pen(r.pen).colour == 0xFF0000) ||
                               (r.brush >= 0 && m->Brush(r.brush).colour == 0xFF0000);
            if (r.kind == MetaRecord::Kind::Text || !arrow) continue;
            ++shapes;
            for (const Plotting_Module::DevicePoint& q : r.points) {
                EXPECT_TRUE(q.x >= left - pen && q.x <= right + pen && q.y >= top - pen && q.y <= bottom + pen)
                    << "beyond the key: " << q.x << " " << q.y;
                arrowLeft = std::min(arrowLeft, q.x), arrowRight = std::max(arrowRight, q.x);
                arrowTop = std::min(arrowTop, q.y), arrowBottom = std::max(arrowBottom, q.y);
            }
        }
        EXPECT_GE(shapes, 2);  // the shaft and the head
        // The speed's label, right of the arrow's tail, is level with the shaft: its middle (a third of
        // its font's height above its baseline) within a quarter of that height of the shaft's line.
        const int32_t shaftPen = x(0.01);
        std::optional<int32_t> shaftY;
        const MetaRecord* speed = nullptr;
        for (size_t n = box + 1; n < records.size(); ++n) {
            const MetaRecord& r = records[n];
            if (r.kind == MetaRecord::Kind::Polyline && r.pen >= 0 && m->Pen(r.pen).colour == 0xFF0000 &&
                m->Pen(r.pen).width == shaftPen && r.points.size() == 2 && r.points[0].y == r.points[1].y)
                shaftY = r.points[0].y;
            if (r.kind == MetaRecord::Kind::Text && r.text.endsWith(" m/s")) speed = &r;
        }
        ASSERT_TRUE(shaftY) << "no shaft";
        ASSERT_NE(speed, nullptr) << "no speed";
        const double speedEm = m->Font(speed->font).height;
        EXPECT_NEAR(speed->origin.y - speedEm / 3, *shaftY, speedEm / 4);
        if (c.head == 0.1f) {
            EXPECT_DOUBLE_EQ(g.legendHeight, 1);
            EXPECT_GE(g.legendWidth, 2);
            EXPECT_EQ(arrowLeft, x(g.legendLeft + 0.9));
            EXPECT_EQ(arrowRight, x(g.legendLeft + 1.9));
            EXPECT_NEAR(arrowTop + arrowBottom, 2 * y(g.legendTop + g.legendHeight - 0.4), 2);
        }
        if (!c.clearOfTexts) continue;
        for (size_t n = box + 1; n < records.size(); ++n) {
            const MetaRecord& r = records[n];
            if (r.kind != MetaRecord::Kind::Text || r.font < 0) continue;
            int32_t length = 0;
            for (const int32_t a : r.advances) length += a;
            const int32_t em = m->Font(r.font).height;
            const bool apart = r.origin.x + length < arrowLeft || r.origin.x > arrowRight ||
                               r.origin.y + em / 4 < arrowTop || r.origin.y - em > arrowBottom;
            EXPECT_TRUE(apart) << "the arrow covers \"" << r.text.toStdString() << "\"";
        }
    }
}
