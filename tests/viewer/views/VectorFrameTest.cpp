// Velocity vectors at the edges of the plot area: an arrow whose length ("Vector Length Varies") or head
// reaches past the frame is cut at it, as the cells are, on the window's picture and on a page alike;
// no wet cell loses its arrow for standing near the edge.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "LongProfileInputs.h"
#include "LongProfilePlot.h"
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
            EXPECT_EQ(v.arrows.size() + v.cut.size() + v.markers.size(), wet);
        }
        EXPECT_TRUE(v.markers.empty());  // the water is fast enough everywhere
        EXPECT_EQ(!v.cut.empty(), c.someCut);

        Plotting_Module::VectorStyle style;
        style.HeadRatio = kArrowHeadRatio;
        for (const Arrow& a : v.arrows) {
            style.HeadLength = static_cast<float>(a.headLength);
            const Plotting_Module::ArrowGeometry g =
                Plotting_Module::VectorArrowGeometry(a.x, a.y, a.u, a.v, style, kArrowDirection);
            EXPECT_TRUE(Inside(plot, {g.from.x, g.from.y}) && Inside(plot, {g.to.x, g.to.y}));
            for (const Plotting_Module::PointF& q : g.headPolygon) EXPECT_TRUE(Inside(plot, {q.x, q.y}));
        }
        for (const CutArrow& a : v.cut) {
            EXPECT_FALSE(a.head.empty() && c.mode == 0);  // a head of 5 in is cut, not lost
            ASSERT_FALSE(a.shaft.empty());  // the cell's centre is on the shaft, inside
            for (const auto& piece : a.shaft)
                for (const Point& q : piece) EXPECT_TRUE(Inside(plot, q)) << q.x << " " << q.y;
            for (const Point& q : a.head) EXPECT_TRUE(Inside(plot, q)) << q.x << " " << q.y;
            for (const auto& piece : a.headEdges)
                for (const Point& q : piece) EXPECT_TRUE(Inside(plot, q)) << q.x << " " << q.y;
            // A head cut by the frame fills up to it, but its outline does not run along it.
            for (const auto& piece : a.headEdges)
                for (size_t n = 1; n < piece.size(); ++n) {
                    const bool alongSide = (piece[n].x == piece[n - 1].x &&
                                            (piece[n].x == plot.left || piece[n].x == plot.right)) ||
                                           (piece[n].y == piece[n - 1].y &&
                                            (piece[n].y == plot.bottom || piece[n].y == plot.top));
                    EXPECT_FALSE(alongSide);
                }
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
