// The outlines of the top and end views and the section of the side view.
#include <gtest/gtest.h>

#include <numbers>

#include "BthFixtures.h"
#include "SideViewLayout.h"

namespace {

constexpr float kRight = static_cast<float>(std::numbers::pi / 2);

TEST(ViewGeometry, SmallOperations) {
    EXPECT_EQ(bthDataStru::RotatePoint(kRight, {0, 10}), (BthPoint{10, 0}));  // up turns right
    EXPECT_EQ(bthCommon::ScalePoint(0.5f, {5, 7}), (BthPoint{2, 4}));         // halves to even
    EXPECT_EQ(bthDataStru::MaxOfTwo(-3, 2), 2);
    EXPECT_EQ(bthCommon::MinOfTwo(-3, 2), -3);
    BthBox box;
    bthDataStru::ExtendBox(box, {1, 1}, {-4, 2}, {3, -5});
    EXPECT_EQ(box, (BthBox{-3, 3, 4, -4}));
}

// One branch, segments 2..4 of length 100 pointing up (PHI0 0): laid out from its downstream end at
// the origin, each segment above the one downstream of it. Widths at layer 2: 5 gives half-width 2,
// 7 gives 4.
TEST(ViewGeometry, PlanOfOneBranch) {
    Grid g({{1, 1, 1}}, {{2, 4}}, 5, 3);
    for (int32_t i = 1; i <= 5; ++i) {
        g.bf.setDLX(i, 100);
        g.bf.setPHI0(i, 0);
    }
    g.bf.setWidth(2, 2, 5);
    g.bf.setWidth(3, 2, 7);
    g.bf.setWidth(4, 2, 0);
    g.bf.setWidth(4, 3, 9);
    g.Load();
    g.bc.BuildPlanShapes();
    const BranchShape& b = g.bc.PlanShapes.Branches.at(0);
    ASSERT_EQ(b.nSegs, 3);
    EXPECT_EQ(b.nDir, 1);
    EXPECT_EQ(b.Segs[2].RefPt, (BthPoint{0, 0}));  // the last segment at the start point
    EXPECT_EQ(b.Segs[1].RefPt, (BthPoint{0, 100}));
    EXPECT_EQ(b.Segs[0].RefPt, (BthPoint{0, 200}));
    EXPECT_EQ(b.Segs[0].Pt[0], (BthPoint{2, 100}));
    EXPECT_EQ(b.Segs[1].Pt[0], (BthPoint{4, 100}));
    EXPECT_EQ(g.bc.PlanShapes.Box, (BthBox{-4, 300, 4, 0}));
    // Segment 4 has no width at layer 2: in every layer's plan it is a line.
    EXPECT_EQ(g.bc.LayerPlanShapes.at(2).Branches[0].Segs[2].Pt[0], (BthPoint{0, 100}));
}

// A branch hanging from its upstream end: its outlines and box cover what is drawn, from the head
// segment down.
TEST(ViewGeometry, BranchFromItsUpstreamEnd) {
    Grid g({{1, 2, 1}}, {{2, 6}, {9, 10, 4, 0}}, 11, 3);
    for (int32_t i = 1; i <= 11; ++i) {
        g.bf.setDLX(i, 100);
        g.bf.setPHI0(i, i >= 9 ? kRight : 0);
        g.bf.setWidth(i, 2, 20);
    }
    g.Load();
    g.bc.BuildPlanShapes();
    const BranchShape& b = g.bc.PlanShapes.Branches.at(1);
    EXPECT_EQ(b.nDir, -1);
    // Head segment 4 points up. The branch's bearing points right, to its upstream end, so it flows
    // to the left: it starts at the middle of the head segment's -x side and runs left from there.
    EXPECT_EQ(b.StartPt, (BthPoint{-10, 250}));
    EXPECT_EQ(b.Box, (BthBox{-200, 10, 0, -10}));
    EXPECT_EQ(b.Segs[1].RefPt, (BthPoint{-100, 0}));
    EXPECT_EQ(g.bc.PlanShapes.Box, (BthBox{-210, 500, 10, 0}));
}

TEST(ViewGeometry, GuardedInputs) {
    // A head segment beyond the grid, a branch that ends before it starts, and no branches at all.
    Grid g({{1, 2, 1}}, {{2, 6}, {9, 10, 0, 40}}, 11, 3);
    g.Load();
    g.bc.BthWork.setnBCM(1, 3, 400);
    g.bc.BthWork.setnBCM(0, 1, 1);
    g.bc.BuildPlanShapes();
    EXPECT_EQ(g.bc.PlanShapes.Branches.at(0).nSegs, 0);
    EXPECT_EQ(g.bc.PlanShapes.Branches.at(1).StartPt, (BthPoint{0, 0}));
    g.bc.nBthNBR = 0;
    g.bc.BuildPlanShapes();
    EXPECT_TRUE(g.bc.PlanShapes.Branches.empty());
    const ShapeDrawing none = bthCommon::LayoutShapeList(g.bc.PlanShapes, {}, true, 1, {}, 200, 100, 1, 3);
    EXPECT_TRUE(none.polygons.empty());
}

// The end view stacks the layers of the current segment on y = 0, in hundredths of the height unit.
TEST(ViewGeometry, EndViewAndItsFit) {
    Grid g({{1, 1, 1}}, {{2, 4}}, 5, 3);
    g.bf.setHeight(1, 1, 0.5f);
    g.bf.setHeight(1, 2, 1.0f);
    g.bf.setHeight(1, 3, 2.0f);
    g.bf.setWidth(3, 1, 0);
    g.bf.setWidth(3, 2, 30);
    g.bf.setWidth(3, 3, 20);
    g.Load();
    g.bc.BuildEndViewShapes();
    const BranchShape& b = g.bc.EndShapes.Branches.at(0);
    EXPECT_EQ(b.Segs[2].RefPt, (BthPoint{0, 0}));
    EXPECT_EQ(b.Segs[1].RefPt, (BthPoint{0, 200}));
    EXPECT_EQ(b.Segs[0].Pt[0], (BthPoint{0, 50}));  // no width: a line on the centre line
    EXPECT_EQ(g.bc.EndShapes.Box, (BthBox{-30, 350, 30, 0}));

    // 400 by 350 pixels: the box (60 by 350 units) fills three quarters of the height, centred.
    const BthPoint origin{0, -175};
    const ShapeDrawing d = bthCommon::LayoutShapeList(g.bc.EndShapes, {}, true, 1, origin, 400, 350, 1, 2);
    ASSERT_EQ(d.polygons.size(), 6u);
    EXPECT_FLOAT_EQ(static_cast<float>(d.scale), 0.75f);
    EXPECT_EQ(d.polygons[4].pts[2], (std::array<int32_t, 2>{200, 306}));  // bottom layer's anchor
    EXPECT_EQ(d.polygons[2].fill, BthColour::Yellow);                     // layer 2 is current
    EXPECT_EQ(d.labels[1].text, "2");
    // A box without extent is drawn at one unit a pixel, not divided by zero.
    ShapeList flat;
    flat.Branches.resize(1);
    flat.Branches[0].Segs.resize(1);
    EXPECT_EQ(bthCommon::LayoutShapeList(flat, {}, true, 1, {}, 100, 100, 1, 1).scale, 1.0);
}

TEST(ViewGeometry, SideView) {
    Grid g({{1, 1, 1}}, {{2, 4}}, 5, 3);
    for (int32_t i = 1; i <= 5; ++i) g.bf.setDLX(i, i == 1 || i == 5 ? 0 : 100);
    for (int32_t k = 1; k <= 3; ++k) g.bf.setHeight(1, k, 2);
    g.bf.setWidth(3, 1, 0);
    g.Load();
    g.bc.nCurSeg = 3;
    g.bc.nCurLayer = 3;
    const SideViewDrawing d = LayoutSideView(g.bc, 0, 1000, 300, 20, 10);
    ASSERT_TRUE(d.valid);
    ASSERT_EQ(d.labels.size(), 3u);  // segments 1 and 5 have no length: gaps without numbers
    EXPECT_EQ(d.labels[0].text, "2");
    EXPECT_DOUBLE_EQ(d.labels[0].centreX, 20 + 20 + 10);  // one gap of "000", then half a segment
    // xs = 100 / 20 = 5 units a pixel; ys = 6 / 300 * 1.5 = 0.03; cells start 2 "000" heights down.
    const SideViewDrawing::Box& first = d.boxes.at(0);
    EXPECT_DOUBLE_EQ(first.left, 40);
    EXPECT_DOUBLE_EQ(first.right, 60);
    EXPECT_NEAR(first.top, 20, 1e-9);
    EXPECT_NEAR(first.bottom, 20 + 2 / 0.03, 1e-9);
    EXPECT_EQ(first.fill, BthColour::White);
    EXPECT_EQ(d.boxes.at(1).fill, BthColour::Cyan);  // the current layer
    size_t yellow = 0;
    for (const auto& b : d.boxes) yellow += b.fill == BthColour::Yellow;
    EXPECT_EQ(yellow, 2u);  // the current segment, without its layer of no width

    for (int32_t i = 0; i < 5; ++i) g.bc.BthWork.setfDLX(i, 0);
    const SideViewDrawing empty = LayoutSideView(g.bc, 0, 1000, 300, 20, 10);
    EXPECT_FALSE(empty.valid);
    EXPECT_EQ(empty.message.find("Program terminated"), std::string::npos);
}

}  // namespace
