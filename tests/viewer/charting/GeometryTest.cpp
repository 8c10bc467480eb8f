// The plain arithmetic of the engine: world windows, page fitting, metafile frames, label placement,
// marker shapes and vector arrows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ChartGeometry.h"
#include "SymbolShapes.h"
#include "TextPlacement.h"

using namespace Plotting_Module;

TEST(WorldWindow, MapsPageInchesWithYUpward) {
    WorldWindow w;
    // A 10 x 7.5 inch printer page of 3000 x 2250 pixels.
    ASSERT_TRUE(SetWindow(w, 300, 300, 10, 7.5, 0, 7.5, 10, 0));
    EXPECT_FLOAT_EQ(w.ScaleX, 300);
    EXPECT_FLOAT_EQ(w.ScaleY, 300);
    EXPECT_EQ(w.ToDevice(0, 7.5), (DevicePoint{0, 0}));
    EXPECT_EQ(w.ToDevice(10, 0), (DevicePoint{3000, 2250}));
    // Relative moves: one inch right and two up at 96 per inch.
    WorldWindow s;
    s.ScaleX = s.ScaleY = 96;
    EXPECT_EQ(s.DeltaToDevice(1, 2), (DevicePoint{96, -192}));
    // A window whose y runs downward keeps its top at row 0.
    WorldWindow down;
    ASSERT_TRUE(SetWindow(down, 100, 100, 5, 5, 0, 0, 10, 10));
    EXPECT_LT(down.ScaleY, 0);
    EXPECT_EQ(down.ToDevice(0, 0).y, 0);
    EXPECT_EQ(down.ToDevice(0, 10).y, 500);
    // Equal corners leave the window alone.
    EXPECT_FALSE(SetWindow(w, 96, 96, 5, 5, 1, 2, 1, 0));
    EXPECT_FLOAT_EQ(w.ScaleX, 300);
}

TEST(WorldWindow, RoundingIsHalfEvenAndClamped) {
    EXPECT_EQ(RoundDevice(2.5), 2);
    EXPECT_EQ(RoundDevice(3.5), 4);
    EXPECT_EQ(RoundDevice(-2.5), -2);
    EXPECT_EQ(RoundDevice(1e30), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundDevice(-1e30), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundDevice(std::nan("")), 0);
}

TEST(PageFit, PictureTakesThePagesProportionsCentred) {
    // A picture 10 x 5 inches in a parent of 12 x 8 with a page of 9 x 6.5.
    const PageFit fit = FitPageToPicture(10, 5, 12, 8, 9, 6.5);
    EXPECT_NEAR(fit.PageScale, 5 / 6.5, 1e-6);
    EXPECT_NEAR(fit.width, 6.923, 1e-3);
    EXPECT_DOUBLE_EQ(fit.height, 5);
    EXPECT_NEAR(fit.left, (12 - 6.923) / 2, 1e-3);
    EXPECT_DOUBLE_EQ(fit.top, 1.5);
    // Wider than high: the width stays; within 0.001 of 1 the height is left alone.
    const PageFit tall = FitPageToPicture(9, 7, 9, 7, 9, 6.5);
    EXPECT_FLOAT_EQ(tall.PageScale, 1);
    EXPECT_DOUBLE_EQ(tall.height, 7);
    const PageFit shrunk = FitPageToPicture(4.5, 7, 9, 7, 9, 6.5);
    EXPECT_FLOAT_EQ(shrunk.PageScale, 0.5f);
    EXPECT_DOUBLE_EQ(shrunk.height, 3.25);
    // The threshold itself: a scale within a thousandth of 1 keeps the picture's height, one just
    // beyond it on either side takes the page's proportions.
    struct Edge {
        double width;  // of the picture, 7 in high; the page is 9 x 6.5
        double height;
    };
    for (const Edge e : {Edge{9 * 1.0005, 7}, Edge{9 * 0.9995, 7}, Edge{9 * 1.002, 6.5 * 1.002},
                         Edge{9 * 0.998, 6.5 * 0.998}})
        EXPECT_NEAR(FitPageToPicture(e.width, 7, 12, 8, 9, 6.5).height, e.height, 1e-5) << e.width;
}

TEST(MetafileFrame, FromThePageAndTheExportResolution) {
    const MetafileGeometry g = ComputeMetafileGeometry(600, 600, 9, 6.5);
    EXPECT_EQ(g.ExtentX, 5400);
    EXPECT_EQ(g.ExtentY, 3900);
    EXPECT_EQ(g.WindowX, 5400);
    EXPECT_EQ(g.Frame, (std::array<int32_t, 4>{0, 0, 22860, 16510}));
    // A reference below 10 dots per inch is taken as 600 in both directions.
    EXPECT_EQ(ComputeMetafileGeometry(5, 300, 1, 1).ExtentY, 600);
    // Bitmap exports scale the frame by the resolution over 600.
    EXPECT_EQ(SavedMetafileFrame(9, 6.5, 300), (std::array<int32_t, 4>{0, 0, 11430, 8255}));
}

struct AlignCase {
    int code;
    double along, across;
};

// Printed by its values, so that the listed test names are the same on every machine.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << "code " << c.code << " along " << c.along << " across " << c.across;
}

class LabelAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(LabelAlignment, ReferencePointOnTheTextBox) {
    const AlignCase& c = GetParam();
    const AlignmentOffsets o = AlignmentOffsetsFor(c.code, 10, 4);
    EXPECT_DOUBLE_EQ(o.along, c.along);
    EXPECT_DOUBLE_EQ(o.across, c.across);
}

INSTANTIATE_TEST_SUITE_P(Table, LabelAlignment,
                         ::testing::Values(AlignCase{1, 0, 4}, AlignCase{2, 0, 2}, AlignCase{3, 0, 0},
                                           AlignCase{4, 5, 4}, AlignCase{5, 5, 2}, AlignCase{6, 5, 0},
                                           AlignCase{7, 10, 4}, AlignCase{8, 10, 2}, AlignCase{9, 10, 0},
                                           AlignCase{0, 0, 2}, AlignCase{12, 0, 2}),
                         [](const auto& test) { return "case" + std::to_string(test.index); });

TEST(LabelPlacement, RotationTurnsTheBoxAboutItsReference) {
    // Centre-centre: the top-left lies half the text up and left of the point.
    const PointF centred = TextTopLeft(100, 100, 40, 10, 5, 0);
    EXPECT_DOUBLE_EQ(centred.x, 80);
    EXPECT_DOUBLE_EQ(centred.y, 95);
    // Turned 90 degrees with the left end and bottom on the point, the text runs up from the point
    // and its top-left corner lies one height to the left (device rows grow downward).
    const PointF up = TextTopLeft(100, 100, 40, 10, 1, 90);
    EXPECT_NEAR(up.x, 90, 1e-9);
    EXPECT_NEAR(up.y, 100, 1e-9);
    // The box on paper: 0.75 h high, starting 0.75 h / 8 below the top; in a metafile 1.01 w by h.
    const auto paper = LabelBoxCorners({0, 0}, 40, 16, 0, false);
    EXPECT_DOUBLE_EQ(paper[0].y, 1.5);
    EXPECT_DOUBLE_EQ(paper[1].y, 13.5);
    EXPECT_DOUBLE_EQ(paper[2].x, 40);
    const auto meta = LabelBoxCorners({0, 0}, 40, 16, 0, true);
    EXPECT_DOUBLE_EQ(meta[1].y, 16);
    EXPECT_DOUBLE_EQ(meta[2].x, 40.4);
    EXPECT_DOUBLE_EQ(meta[4].x, meta[0].x);
}

// ---- Markers -------------------------------------------------------------------------------------------

namespace {
SymbolShape Shape(int kind, float factor, bool metafile = false, double size = 0.1) {
    return SymbolGeometry(kind, 1, 1, size, factor, metafile, 96, 96, 0.01);
}
}  // namespace

TEST(Markers, SquareSizeFollowsTheFactor) {
    const SymbolShape square = Shape(3, 1);
    EXPECT_NEAR(square.h, 0.04998, 1e-5);
    ASSERT_EQ(square.parts.size(), 1u);
    const auto& p = square.parts[0].points;
    EXPECT_NEAR(p[1].x - p[0].x, 0.09995, 1e-5);
    EXPECT_NEAR(Shape(3, 2).parts[0].points[1].x - Shape(3, 2).parts[0].points[0].x, 2 * 0.09995, 1e-5);
}

TEST(Markers, NegativeFactorTurnsAsymmetricShapesOnPaperNotInMetafiles) {
    // Triangle-2 points down with its flat side on top; with -1 it points up on screen.
    const auto tip = [](const SymbolShape& s) { return s.parts[0].points[2].y; };
    EXPECT_LT(tip(Shape(13, 1)), 1);
    EXPECT_GT(tip(Shape(13, -1)), 1);
    EXPECT_LT(tip(Shape(13, -1, true)), 1);
    // The water level turns on every target.
    EXPECT_GT(Shape(17, 1, true).parts[0].points[1].y, 1);
    EXPECT_LT(Shape(17, -1, true).parts[0].points[1].y, 1);
    EXPECT_EQ(Shape(99, 1).parts[0].points.size(), Shape(17, 1).parts[0].points.size());
}

TEST(Markers, KindsAndTheirParts) {
    using K = SymbolPart::Kind;
    const auto kinds = [](const SymbolShape& s) {
        std::vector<K> out;
        for (const SymbolPart& p : s.parts) out.push_back(p.kind);
        return out;
    };
    EXPECT_TRUE(Shape(0, 1).parts.empty());
    EXPECT_TRUE(Shape(25, 1).parts.empty());
    EXPECT_TRUE(Shape(-3, 1).parts.empty());
    EXPECT_TRUE(Shape(100, 1).parts.empty());
    EXPECT_EQ(kinds(Shape(4, 1)), (std::vector<K>{K::Disc, K::Path, K::Line, K::Line}));
    EXPECT_EQ(kinds(Shape(8, 1)), (std::vector<K>{K::Disc, K::Circle}));
    EXPECT_EQ(kinds(Shape(15, 1)), (std::vector<K>(4, K::Line)));
    // Polygons are closed: the first point comes again at the end.
    const SymbolShape star = Shape(24, 1);
    ASSERT_EQ(star.parts[0].kind, K::Polygon);
    EXPECT_EQ(star.parts[0].points.size(), 11u);
    EXPECT_DOUBLE_EQ(star.parts[0].points[0].y, 1 + 0.05);
    // Every point of the star (size 0.1 at (1, 1)); its lower points move out by half the pen (0.005).
    const double S = 0.1, p = 0.005;
    const PointF points[] = {{1, 1 + 0.5 * S},
                             {1 + 0.088 * S, 1 + 0.121 * S},
                             {1 + 0.476 * S, 1 + 0.155 * S},
                             {1 + 0.143 * S, 1 - 0.046 * S - p},
                             {1 + 0.294 * S, 1 - 0.405 * S - p},
                             {1, 1 - 0.15 * S - p},
                             {1 - 0.294 * S - p, 1 - 0.405 * S - p},
                             {1 - 0.143 * S - p, 1 - 0.046 * S - p},
                             {1 - 0.476 * S - p, 1 + 0.155 * S},
                             {1 - 0.088 * S - p, 1 + 0.121 * S}};
    for (size_t i = 0; i < std::size(points); ++i) {
        EXPECT_NEAR(star.parts[0].points[i].x, points[i].x, 1e-12) << "point " << i + 1;
        EXPECT_NEAR(star.parts[0].points[i].y, points[i].y, 1e-12) << "point " << i + 1;
    }
    // The filled diamond's corners sit half a pixel further out.
    EXPECT_NEAR(Shape(23, 1).parts[0].points[1].x, 1 + Shape(23, 1).h + 1 / 192.0, 1e-12);
}

TEST(Arrows, ShaftAndHeadFollowTheDirectionFactor) {
    VectorStyle style;
    style.HeadLength = 0.1f;
    style.HeadRatio = 3;
    // Centred on the point, horizontal components turned by -1: the head points towards -x.
    const ArrowGeometry a = VectorArrowGeometry(5, 5, 1, 0, style, -1);
    EXPECT_DOUBLE_EQ(a.from.x, 5.5);
    EXPECT_DOUBLE_EQ(a.to.x, 4.5);
    ASSERT_TRUE(a.head);
    EXPECT_NEAR(a.headPolygon[1].x, 4.6, 1e-6);
    EXPECT_NEAR(std::fabs(a.headPolygon[1].y - a.headPolygon[2].y), 2 * 0.1 / 3, 1e-6);
    // Starting or ending at the point.
    style.ShaftScale = 2;
    EXPECT_DOUBLE_EQ(VectorArrowGeometry(5, 5, 1, 0.5, style, 1).to.y, 6);
    style.ShaftScale = -1;
    EXPECT_DOUBLE_EQ(VectorArrowGeometry(5, 5, 1, 0.5, style, 1).from.x, 4);
    // No head on a zero vector, unless asked for.
    style.ShaftScale = 0;
    EXPECT_FALSE(VectorArrowGeometry(5, 5, 0, 0, style, 1).head);
    style.HeadAtZero = -1;
    EXPECT_TRUE(VectorArrowGeometry(5, 5, 0, 0, style, 1).head);
    // Direction only: a head of fixed size centred on the point.
    style.DirectionOnly = true;
    style.DirectionSize = 0.2f;
    const ArrowGeometry d = VectorArrowGeometry(5, 5, 0, 3, style, 1);
    EXPECT_FALSE(d.shaft);
    EXPECT_NEAR(d.to.y, 5.1, 1e-6);
}
