#include <gtest/gtest.h>

#include <numbers>

#include "BthFixtures.h"
#include "BthMerge.h"

namespace {

TEST(Renumbering, UpdateSegNumTable) {
    struct Case {
        int32_t s, e, d;
        double i, expected;
    };
    const Case cases[] = {
        {10, 13, -2, 9, 9},   {10, 13, -2, 10, 10}, {10, 13, -2, 11, 10}, {10, 13, -2, 12, 10},
        {10, 13, -2, 13, 11}, {10, 13, -2, 14, 12}, {10, 10, 2, 9, 9},    {10, 10, 2, 10, 12},
        {10, 10, 2, 11, 13},  {10, 11, 2, 10, 10},  {10, 11, 2, 11, 13},  {10, 11, 2, 12, 14},
        {10, 13, -2, 0, 0},   {10, 13, -2, -3, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BthMerge::updateSegNum(c.i, c.s, c.e, c.d), c.expected)
            << c.i << " in " << c.s << ".." << c.e << " by " << c.d;
}

TEST(Renumbering, EveryReferenceOfTheDocument) {
    clsControlFile cf;
    cf.Pipes.setNumPipe(1);
    cf.Pipes.Pipe(1).IUSeg = 11;
    cf.Pipes.Pipe(1).IDSeg = 14;
    cf.WLCs.setNumNPU(1);
    cf.WLCs.NPU(1).IUSeg = 9;
    cf.Withdrawals.setNWD(1);
    cf.Withdrawals.setIWD(1, 20);
    cf.GlobalParam.setNITSRS(1);
    cf.GlobalParam.setITSR(1, 14.0f);
    cf.WaterBodies.WaterBody(2).setNIPrf(2);
    cf.WaterBodies.WaterBody(2).setIPrf(2, 13);
    cf.setbDirty(false);
    BthMerge::UpdateSegNumsAfterSegMergingSplitting(cf, 10, 13, 0);
    EXPECT_FALSE(cf.bDirty());
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 11);

    BthMerge::UpdateSegNumsAfterSegMergingSplitting(cf, 10, 13, -2);
    EXPECT_TRUE(cf.bDirty());
    EXPECT_EQ(cf.Pipes.Pipe(1).IUSeg, 10);
    EXPECT_EQ(cf.Pipes.Pipe(1).IDSeg, 12);
    EXPECT_EQ(cf.WLCs.NPU(1).IUSeg, 9);
    EXPECT_EQ(cf.Withdrawals.IWD(1), 18);
    EXPECT_EQ(cf.GlobalParam.ITSR(1), 12.0f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).IPrf(2), 11);
}

// The reminder after a merge or split of segments, word by word as the user reads it.
TEST(Renumbering, TheReminderReadsAsSentences) {
    EXPECT_STREQ(
        BthMerge::kSegmentNumberWarning,
        "You must check the following files that depend on the segment number: the wind sheltering "
        "(WSC) file(s) and the shade (SHD) file. These must be revised externally to this program. "
        "The sediment oxygen demand (SOD) values moved with their segments; a new segment took the mean "
        "of the segments it replaced.");
}

// One branch 2..8 of a 9-segment grid; segments 3, 4, 5 of length 100 with widths 10, 20, 40 in
// layer 2.
struct ThreeSegments : Grid {
    ThreeSegments() : Grid({{1, 1, 1}}, {{2, 8}}, 9, 3) {
        const float widths[3] = {10, 20, 40};
        for (int32_t i = 3; i <= 5; ++i) {
            bf.setDLX(i, 100);
            bf.setWidth(i, 2, widths[i - 3]);
            bf.setELWS(i, static_cast<float>(i));
        }
        Load();
    }
};

TEST(SegmentMerge, WidthsByStyle) {
    struct Case {
        int32_t style;
        float first, second;
    };
    for (const Case& c :
         {Case{BthMerge::Average, 23.333334f, 23.333334f}, Case{BthMerge::Linear, 13.75f, 36.25f},
          Case{BthMerge::PiecewiseLinear, 12.5f, 35.0f}}) {
        SCOPED_TRACE(c.style);
        ThreeSegments g;
        ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, 3, 5, 2, c.style));
        const clsBthData& w = g.bc.BthWork;
        EXPECT_EQ(w.nIMX, 8);
        EXPECT_FLOAT_EQ(w.fDLX(2), 150.0f);
        EXPECT_FLOAT_EQ(w.fB(2, 1), c.first);
        EXPECT_FLOAT_EQ(w.fB(3, 1), c.second);
        EXPECT_EQ(w.nBCM(0, 1), 7);
        EXPECT_FLOAT_EQ(w.fDLX(4), g.bf.DLX(6));  // the later segments moved up by one
        EXPECT_TRUE(g.cf.bDirty());
    }
}

// Piecewise Linear starts its bracket one segment upstream of the range when the first new centre
// lies before the first old one and the branch has a segment there; at the branch's first segment it
// starts at the range and extrapolates. Widths of layer 2: segment 2 197, then 10, 20, 40; lengths 120,
// then 100.
//   split 4 into 2: centres 25 and 75, old centres 3: -50, 4: 50, 5: 150   -> 17.5, 25
//   split 2 into 2: centres 30 and 90, old centres 2: 60, 3: 170           -> 248, 197 - 187 * 30 / 110
TEST(SegmentMerge, PiecewiseLinearFirstBracket) {
    struct Case {
        int32_t s;
        float first, second;
    };
    for (const Case& c : {Case{4, 17.5f, 25.0f}, Case{2, 248.0f, 197.0f - 187.0f * 30.0f / 110.0f}}) {
        SCOPED_TRACE(c.s);
        ThreeSegments g;
        ASSERT_FLOAT_EQ(g.bc.BthWork.fB(1, 1), 197.0f);
        ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, c.s, c.s, 2, BthMerge::PiecewiseLinear));
        EXPECT_FLOAT_EQ(g.bc.BthWork.fB(c.s - 1, 1), c.first);
        EXPECT_FLOAT_EQ(g.bc.BthWork.fB(c.s, 1), c.second);
    }
}

TEST(SegmentMerge, GroupsAndSplits) {
    {  // four equal segments into two: groups (3, 4) and (5, 6)
        ThreeSegments g;
        g.bc.BthWork.setfDLX(5, 100);
        g.bc.BthWork.setfELWS(5, 6);
        ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, 3, 6, 2, BthMerge::Average));
        EXPECT_FLOAT_EQ(g.bc.BthWork.fELWS(2), 3.5f);
        EXPECT_FLOAT_EQ(g.bc.BthWork.fELWS(3), 5.5f);
    }
    {  // one segment of 300 into three of 100, the grid and the later branch growing by 2
        Grid g({{1, 2, 1}}, {{2, 5}, {8, 9, 0, 4}}, 10, 3);
        g.bf.setDLX(4, 300);
        g.bf.setFriction(4, 0.05f);
        g.Load();
        ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, 4, 4, 3, BthMerge::PiecewiseLinear));
        const clsBthData& w = g.bc.BthWork;
        EXPECT_EQ(w.nIMX, 12);
        for (int32_t i = 3; i <= 5; ++i) {
            EXPECT_FLOAT_EQ(w.fDLX(i), 100.0f);
            EXPECT_FLOAT_EQ(w.Friction(i), 0.05f);
        }
        EXPECT_EQ(w.nBCM(0, 1), 7);
        EXPECT_EQ(w.nBCM(1, 0), 10);
        EXPECT_EQ(w.nBCM(1, 1), 11);
        EXPECT_EQ(w.nCardHS(1, 3), 6);  // the head segment 4 moves to the last new segment
    }
}

// A new orientation keeps full precision and stays in the range the grid's other angles are written
// in: ThreeSegments' angles lie between 0.5 and 0.6, so the grid is in [0, 2 pi] until a case gives a
// segment outside the group another angle. Segments 3 and 4 have the same length, so their merge
// takes the angle between theirs.
TEST(SegmentMerge, OrientationStaysInTheGridsRange) {
    constexpr double pi = std::numbers::pi;
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, float>> angles;  // segment, angle
        int32_t s, e, n;
        double expected;
    };
    const Case cases[] = {
        {"two angles near 2 pi merged", {{3, 5.3f}, {4, 5.5f}}, 3, 4, 1, 5.4},
        {"6.0 split", {{3, 6.0f}}, 3, 3, 2, 6.0},
        {"2.0 split", {{3, 2.0f}}, 3, 3, 2, 2.0},
        {"0 split", {{3, 0.0f}}, 3, 3, 2, 0.0},
        {"a grid in [-pi, pi]", {{3, -2.0f}, {4, -2.2f}}, 3, 4, 1, -2.1},
        {"a grid of angles below 0 and above pi", {{3, 6.0f}, {9, -0.1f}}, 3, 3, 2, 6.0 - 2 * pi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeSegments g;
        for (const auto& [seg, angle] : c.angles) g.bc.BthWork.setfPHI0(seg - 1, angle);
        ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, c.s, c.e, c.n, BthMerge::Average));
        for (int32_t m = 0; m < c.n; ++m) EXPECT_NEAR(g.bc.BthWork.fPHI0(c.s - 1 + m), c.expected, 1e-6) << m;
    }
}

// The document's sediment oxygen demand (segment i holds i) moves with the segments: segments 3, 4
// and 5 merged into two take the means of their groups (3, 4) and (5); segment 4 split into three
// repeats its value; the later segments follow, and the write-back keeps the list.
TEST(SegmentMerge, SedimentOxygenDemandMovesWithItsSegments) {
    struct Case {
        int32_t s, e, n;
        std::vector<float> expected;
        std::vector<float> lengths = {};  // of segments 3.., when not the fixture's
    };
    const Case cases[] = {
        {3, 5, 2, {1, 2, 3.5f, 5, 6, 7, 8, 9}},
        {4, 4, 3, {1, 2, 3, 4, 4, 4, 5, 6, 7, 8, 9}},
        // The new segments' length in single precision falls short of the last one's share, so its group
        // is empty: it takes the values of the new segment before it, the demand among them.
        {3, 6, 3, {1, 2, 3.5f, 5.5f, 5.5f, 7, 8, 9}, {83.1f, 429.4f, 25.91f, 453}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        ThreeSegments g;
        for (size_t i = 0; i < c.lengths.size(); ++i)
            g.bc.BthWork.setfDLX(static_cast<int32_t>(i) + 2, c.lengths[i]);
        clsGlobalParam& gp = g.cf.GlobalParam;
        for (int32_t i = 1; i <= 9; ++i) gp.setSOD(i, static_cast<float>(i));
        ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, c.s, c.e, c.n, BthMerge::Average));
        ASSERT_TRUE(BthMerge::CompleteMerge(g.bc, g.cf, g.bf));
        ASSERT_EQ(gp.IMX1(), static_cast<int32_t>(c.expected.size()));
        std::vector<float> sod;
        for (int32_t i = 1; i <= gp.IMX1(); ++i) sod.push_back(gp.SOD(i));
        EXPECT_EQ(sod, c.expected);
    }
}

TEST(SegmentMerge, RefusedRequestsChangeNothing) {
    struct Case {
        const char* name;
        std::vector<float> lengths;  // of segments 3..
        int32_t s, e, n;
        const char* expect;
    };
    const Case cases[] = {
        {"an empty group",
         {10, 1000, 10, 10},
         3,
         6,
         3,
         "would leave new segment 4 without any of the old segments"},
        {"a segment without length", {100, 0, 100}, 3, 5, 2, "Segment 4 has a length (DLX) of 0"},
        {"a boundary segment", {100, 100}, 8, 9, 1, "Your selection contains boundary segments."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeSegments g;
        for (size_t i = 0; i < c.lengths.size(); ++i)
            g.bc.BthWork.setfDLX(static_cast<int32_t>(i) + 2, c.lengths[i]);
        g.cf.setbDirty(false);
        const Outcome merged = BthMerge::MergeSegment(g.bc, g.cf, c.s, c.e, c.n, BthMerge::Average);
        ASSERT_FALSE(merged);
        EXPECT_NE(merged.Message().find(c.expect), std::string::npos) << merged.Message();
        EXPECT_EQ(g.bc.BthWork.nIMX, 9);
        EXPECT_FALSE(g.cf.bDirty());
    }
}

// Head segments into a merged range 10..13 (into 2) land on the new segments 10 and 11, with their
// sign; the document takes them, and the cards' own zeros stay zeros.
TEST(SegmentMerge, HeadSegmentsAreRenumbered) {
    Grid g({{1, 4, 1}}, {{2, 20}, {23, 24, 0, 11}, {27, 28, 0, 12}, {31, 32, 0, -13}}, 34, 3);
    g.Load();
    ASSERT_TRUE(BthMerge::MergeSegment(g.bc, g.cf, 10, 13, 2, BthMerge::Average));
    ASSERT_TRUE(BthMerge::CompleteMerge(g.bc, g.cf, g.bf));
    EXPECT_EQ(g.cf.GlobalParam.IMX1(), 32);
    EXPECT_EQ(g.cf.Branches.BRANCH(1).DS, 18);
    EXPECT_EQ(g.cf.Branches.BRANCH(2).US, 21);
    EXPECT_EQ(g.cf.Branches.BRANCH(2).DHS, 10);
    EXPECT_EQ(g.cf.Branches.BRANCH(3).DHS, 10);
    EXPECT_EQ(g.cf.Branches.BRANCH(4).DHS, -11);
    EXPECT_EQ(g.cf.Branches.BRANCH(4).UHS, 0);
    EXPECT_EQ(g.bf.IMX1(), 32);
    EXPECT_EQ(g.bc.BthWork.nIMX, 32);
}

// Two water bodies of one branch each, ten layers of height 1; widths tell the layers apart: ten
// times the layer number, plus one in water body 2.
struct TenLayers : Grid {
    TenLayers() : Grid({{1, 1, 1}, {2, 2, 2}}, {{2, 4}, {7, 9}}, 10, 10) {
        for (int32_t i = 1; i <= 10; ++i)
            for (int32_t k = 1; k <= 10; ++k) bf.setWidth(i, k, 10.0f * k + (i > 5 ? 1 : 0));
        for (int32_t w = 1; w <= 2; ++w)
            for (int32_t k = 1; k <= 10; ++k) bf.setHeight(w, k, 1);
        Load();
    }
    std::vector<float> Widths(int32_t seg) const {
        std::vector<float> out;
        for (int32_t k = 0; k < bc.BthWork.nKMX; ++k) out.push_back(bc.BthWork.fB(seg, k));
        return out;
    }
};

TEST(LayerMerge, KmxTenTable) {
    {  // merge layers 4..6 of water body 1 into 2
        TenLayers g;
        ASSERT_TRUE(BthMerge::MergeLayer(g.bc, 1, 4, 6, 2, BthMerge::Average));
        EXPECT_EQ(g.bc.BthWork.nKMX, 10);
        EXPECT_EQ(g.Widths(2), (std::vector<float>{10, 20, 20, 30, 50, 50, 70, 80, 90, 100}));
        EXPECT_FLOAT_EQ(g.bc.BthWork.fH(2, 4), 1.5f);
        EXPECT_EQ(g.Widths(7), (std::vector<float>{11, 21, 31, 41, 51, 61, 71, 81, 91, 101}));
    }
    {  // split layers 4..5 of water body 1 into 4
        TenLayers g;
        ASSERT_TRUE(BthMerge::MergeLayer(g.bc, 1, 4, 5, 4, BthMerge::Average));
        EXPECT_EQ(g.bc.BthWork.nKMX, 12);
        EXPECT_EQ(g.Widths(2), (std::vector<float>{10, 20, 30, 45, 45, 45, 45, 60, 70, 80, 90, 100}));
        EXPECT_FLOAT_EQ(g.bc.BthWork.fH(2, 3), 0.5f);
        EXPECT_EQ(g.Widths(7), (std::vector<float>{11, 21, 21, 21, 31, 41, 51, 61, 71, 81, 91, 101}));
        ASSERT_TRUE(BthMerge::CompleteMerge(g.bc, g.cf, g.bf));
        EXPECT_EQ(g.cf.GlobalParam.KMX(), 12);
        EXPECT_EQ(g.bf.KMX(), 12);
    }
}

TEST(LayerMerge, WidthsByStyle) {
    struct Case {
        const char* name;
        int32_t start, end, n, style;
        std::vector<float> heights, widths;  // layers 2.. of segment 3
        std::vector<float> expected;         // the new layers from `start`
    };
    const Case cases[] = {
        {"merge, Average", 2, 4, 2, BthMerge::Average, {1, 1, 1}, {10, 4, 10}, {8, 8}},
        {"merge, Linear", 2, 4, 2, BthMerge::Linear, {1, 1, 1}, {10, 4, 10}, {10, 10}},
        {"merge, Piecewise", 2, 4, 2, BthMerge::PiecewiseLinear, {1, 1, 1}, {10, 4, 10}, {8.5f, 8.5f}},
        {"split, Linear", 2, 2, 2, BthMerge::Linear, {2, 2}, {10, 6}, {11, 9}},
        {"split, Piecewise", 2, 2, 2, BthMerge::PiecewiseLinear, {2, 2}, {10, 6}, {11, 9}},
        {"split, Average", 2, 2, 2, BthMerge::Average, {2, 2}, {10, 6}, {10, 10}},
        {"two places", 2, 2, 3, BthMerge::Linear, {3, 1}, {12.3456f, 12.3456f}, {12.35f, 12.35f, 12.35f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g({{1, 1, 1}}, {{2, 4}}, 5, 6);
        for (size_t j = 0; j < c.heights.size(); ++j) {
            g.bf.setHeight(1, static_cast<int32_t>(j) + 2, c.heights[j]);
            for (int32_t i = 1; i <= 5; ++i) g.bf.setWidth(i, static_cast<int32_t>(j) + 2, c.widths[j]);
        }
        g.Load();
        ASSERT_TRUE(BthMerge::MergeLayer(g.bc, 1, c.start, c.end, c.n, c.style));
        for (size_t m = 0; m < c.expected.size(); ++m)
            EXPECT_FLOAT_EQ(g.bc.BthWork.fB(2, c.start - 1 + static_cast<int32_t>(m)), c.expected[m]) << m;
        // A range from layer 2 also gives the top layer the new height.
        EXPECT_FLOAT_EQ(g.bc.BthWork.fH(2, 0), g.bc.BthWork.fH(2, 1));
    }
}

TEST(LayerMerge, ZeroHeightsAndUnchangedCountsAreRefused) {
    TenLayers g;
    g.bc.BthWork.setfH(0, 4, 0);  // layer 5 of water body 1, at its first segment
    const Outcome merged = BthMerge::MergeLayer(g.bc, 1, 4, 6, 2, BthMerge::Average);
    ASSERT_FALSE(merged);
    EXPECT_NE(merged.Message().find("Layer 5 of water body 1 has a height of 0"), std::string::npos)
        << merged.Message();
    EXPECT_TRUE(BthMerge::MergeLayer(g.bc, 2, 4, 6, 3, BthMerge::Average).IsCancelled());
    EXPECT_EQ(g.Widths(7)[3], 41.0f);
}

// What a layer operation adds at the top of the columns it moves down, on TenLayers (layers of
// height 1, widths 10 k in water body 1, so a cross-section of 550 there):
//   layers 4..6 of water body 1 into 2: layer 2 (width 20) repeated once        550 -> 570, 1 m
//   layers 2..9 into 1: eight layers of 8 m and width 55, layer 1 also 8 m high 550 -> 3,700, 56 m
//   layer 3 of water body 2 into 2: water body 1 gains a copy of its layer 2    550 -> 570, 1 m
//   layer 9 of water body 2 into 2: the same, and water body 2's last layer (its boundary below) takes
//   the new layers' height of 0.5 m
TEST(LayerMerge, GrowthOfTheColumn) {
    struct Case {
        const char* name;
        int32_t wb, start, end, n;
        int32_t added, layers;
        double rise, before, after;
        double top, bottom;  // the edited water body's boundary layers afterwards (1 m before)
    };
    const Case cases[] = {
        {"a merge inside the column", 1, 4, 6, 2, 1, 10, 1, 550, 570, 1, 1},
        {"every inner layer into one", 1, 2, 9, 1, 7, 10, 56, 550, 3700, 8, 1},
        {"a split moves the other water body", 2, 3, 3, 2, 1, 11, 1, 550, 570, 1, 1},
        {"a split of the last inner layer", 2, 9, 9, 2, 1, 11, 1, 550, 570, 1, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TenLayers g;
        const BthMerge::ColumnGrowth growth =
            BthMerge::LayerMergeGrowth(g.bc.BthWork, c.wb, c.start, c.end, c.n, BthMerge::Average);
        ASSERT_TRUE(growth.Grows());
        EXPECT_EQ(growth.layersAdded, c.added);
        EXPECT_EQ(growth.layers, c.layers);
        EXPECT_DOUBLE_EQ(growth.rise, c.rise);
        EXPECT_EQ(growth.segment, 1);
        EXPECT_EQ(growth.waterBody, 1);
        EXPECT_DOUBLE_EQ(growth.areaBefore, c.before);
        EXPECT_DOUBLE_EQ(growth.areaAfter, c.after);
        EXPECT_DOUBLE_EQ(growth.topBefore, 1);
        EXPECT_DOUBLE_EQ(growth.topAfter, c.top);
        EXPECT_DOUBLE_EQ(growth.bottomBefore, 1);
        EXPECT_DOUBLE_EQ(growth.bottomAfter, c.bottom);
        // Worked out on a copy: the working copy is as it was.
        EXPECT_EQ(g.bc.BthWork.nKMX, 10);
        EXPECT_EQ(g.Widths(0), (std::vector<float>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    }
    TenLayers g;
    EXPECT_EQ(
        BthMerge::ColumnGrowthQuestion(BthMerge::LayerMergeGrowth(g.bc.BthWork, 1, 2, 9, 1, 1), 1, 2, 9, 1),
        "Merging layers 2 to 9 of water body 1 into 1 keeps the grid's 10 layers: 7 layers are added at "
        "the top of the water body's column, each a copy of its uppermost active layer. The column's top "
        "rises by 56 m, and the cross-section of segment 1 grows from 550 to 3,700 m\u00b2. The boundary "
        "layer above the column of water body 1 takes the new layers' height: 1 m becomes 8 m.\nMerge the "
        "layers?");
    EXPECT_EQ(
        BthMerge::ColumnGrowthQuestion(BthMerge::LayerMergeGrowth(g.bc.BthWork, 2, 3, 3, 2, 1), 2, 3, 3, 2),
        "Splitting layer 3 of water body 2 into 2 gives the grid 11 layers: to keep their bottoms at the "
        "last layer, 1 layer is added at the top of every other water body's column, each a copy of its "
        "uppermost active layer. The column's top rises by 1 m, and the cross-section of segment 1 (water "
        "body 1) grows from 550 to 570 m\u00b2.\nSplit the layers?");
    // A boundary layer that gets lower is named as one that gets higher is.
    EXPECT_NE(
        BthMerge::ColumnGrowthQuestion(BthMerge::LayerMergeGrowth(g.bc.BthWork, 2, 9, 9, 2, 1), 2, 9, 9, 2)
            .find(" The boundary layer below the column of water body 2 takes the new layers' height: 1 m "
                  "becomes 0.5 m.\nSplit the layers?"),
        std::string::npos);
}

// The question's figures: below 100 up to two decimals, rounded; from 100 whole, rounded, with their
// thousands set off by commas.
TEST(LayerMerge, TheQuestionsFigures) {
    struct Case {
        double rise, before, after;
        const char* says;
    };
    const Case cases[] = {
        {2.345, 99.996, 1234.5,
         "rises by 2.35 m, and the cross-section of segment 4 grows from 100 to 1,235 m"},
        {0.004, 100.49, 999.5, "rises by 0 m, and the cross-section of segment 4 grows from 100 to 1,000 m"},
        {12.3, 0.5, 1234567.4,
         "rises by 12.3 m, and the cross-section of segment 4 grows from 0.5 to 1,234,567 m"},
        {56, 550, 3700, "rises by 56 m, and the cross-section of segment 4 grows from 550 to 3,700 m"},
    };
    for (const Case& c : cases) {
        BthMerge::ColumnGrowth g;
        g.layersAdded = 1;
        g.layers = 10;
        g.rise = c.rise;
        g.segment = 4;
        g.waterBody = 1;
        g.areaBefore = c.before;
        g.areaAfter = c.after;
        g.topBefore = g.topAfter = 1;
        const std::string question = BthMerge::ColumnGrowthQuestion(g, 1, 4, 6, 2);
        EXPECT_NE(question.find(c.says), std::string::npos) << question;
    }
}

// Copies of a layer without width add nothing, and a refused or unchanged request grows nothing: no
// question is put.
TEST(LayerMerge, NoGrowthWithoutAWidthToCopy) {
    TenLayers g;
    for (int32_t i = 0; i < 5; ++i) g.bc.BthWork.setfB(i, 1, 0);  // layer 2 of water body 1
    EXPECT_FALSE(BthMerge::LayerMergeGrowth(g.bc.BthWork, 1, 4, 6, 2, BthMerge::Average).Grows());
    EXPECT_TRUE(BthMerge::LayerMergeGrowth(g.bc.BthWork, 2, 4, 6, 2, BthMerge::Average).Grows());
    EXPECT_FALSE(BthMerge::LayerMergeGrowth(g.bc.BthWork, 2, 4, 6, 3, BthMerge::Average).Grows());
    g.bc.BthWork.setfH(5, 4, 0);  // layer 5 of water body 2 has no height: refused
    EXPECT_FALSE(BthMerge::LayerMergeGrowth(g.bc.BthWork, 2, 4, 6, 2, BthMerge::Average).Grows());
}

TEST(LayerMerge, SelectionIsClampedToTheInnerLayers) {
    TenLayers g;
    int32_t start = 0, end = 0;
    g.bc.nSelStartLayer = 1;
    g.bc.nSelEndLayer = 5;
    ASSERT_TRUE(BthMerge::ClampLayerRange(g.bc, start, end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 5);
    g.bc.nSelStartLayer = g.bc.nSelEndLayer = 10;
    EXPECT_FALSE(BthMerge::ClampLayerRange(g.bc, start, end));
    g.bc.nSelStartSeg = 0;
    g.bc.nSelEndSeg = 0;
    EXPECT_FALSE(BthMerge::ClampSegmentRange(g.bc, start, end));
    g.bc.nSelStartSeg = 1;
    g.bc.nSelEndSeg = 10;
    ASSERT_TRUE(BthMerge::ClampSegmentRange(g.bc, start, end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 9);
}

}  // namespace
