// The plan layout of tiny grids: corners, placement of joining branches on the side their orientation
// chooses, the outlet, loops and branches that nothing connects, widths by layer and the cell records.
#include "PlanGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TinyGrids.h"

using namespace PlanView;

namespace {

constexpr double L = TinyGrid::kLength;

PlanLayoutOptions Fixed(double width, int16_t pvOption = 0) {
    PlanLayoutOptions o;
    o.PVOption = pvOption;
    o.SegFixed = static_cast<float>(width);
    return o;
}

void ExpectNear(const PlanPoint& got, const PlanPoint& want, double tolerance, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// One branch of three segments pointing east, 200 m wide: the downstream face of its last segment is
// centred on the origin, its normal points south, and each segment starts where the one below ends.
//
//   y = +100   3 +----+----+----+ 2        segments DS (4), 3, US (2) from x = 0 eastwards
//   y = -100   0 +----+----+----+ 1
//               x=0  1000 2000 3000
TEST(PlanGeometry, OneEastFacingBranch) {
    TinyGrid grid({BranchPlan{3}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    for (const int16_t pv : {0, 1}) {
        PlanLayoutOptions options = Fixed(200, pv);
        const PlanGeometry g(file, options);
        EXPECT_TRUE(g.OutletFound());
        EXPECT_EQ(g.OutletBranch(), 1);
        EXPECT_TRUE(g.Problems().empty());
        // The file keeps pi / 2 as a single, a few hundredths of a millimetre off east over a kilometre;
        // the simple view runs the outlet along 1.5708, a few millimetres off.
        const double tolerance = pv == 1 ? 0.02 : 1e-3;
        const SegmentCorners ds = g.Corners(grid.DS(1), 2);
        ExpectNear(ds[0], {0, -100}, tolerance, "corner 0");
        ExpectNear(ds[1], {L, -100}, tolerance, "corner 1");
        ExpectNear(ds[2], {L, 100}, tolerance, "corner 2");
        ExpectNear(ds[3], {0, 100}, tolerance, "corner 3");
        ExpectNear(g.Corners(grid.US(1), 2)[0], {2 * L, -100}, tolerance, "the upstream segment");
    }
    // The world offset moves everything once.
    PlanLayoutOptions moved = Fixed(200);
    moved.WorldX = 500000;
    moved.WorldY = 4000000;
    const PlanGeometry g(file, moved);
    ExpectNear(g.Corners(grid.DS(1), 2)[0], {500000, 4000000 - 100}, 1e-3, "offset");
    ExpectNear(g.SetModelCoordinates(2)[static_cast<size_t>(grid.US(1))][2], {503000, 4000100}, 1e-3,
               "offset, whole layout");
}

// A tributary of two segments joining the middle segment (3) of a straight branch: it starts at the
// middle of the side its own last segment turns to, a gap of BranchOffset away, and in the simple view
// turns a quarter turn that way. The side test is p <= c <= p + pi on the file's bearings. With the
// branch running along d = (sin t, cos t) and its normal n = (sin(t + pi/2), cos(t + pi/2)), segment 3
// spans 1 .. 2 L along d, so the tributary starts at 1.5 L d + (100 + gap) n towards n, or at
// 1.5 L d - (100 + gap) n on the far side; t is the file's bearing in the normal view and east (1.5708)
// in the simple one.
TEST(PlanGeometry, TributarySideAtTheBoundaryAngles) {
    const double gap = 50;
    const float p = TinyGrid::kEast;
    const double pPlusPi = static_cast<double>(p) + kPi;
    float justBelowPi = static_cast<float>(pPlusPi);
    float justAbovePi = justBelowPi;
    if (justBelowPi > pPlusPi)
        justBelowPi = std::nextafter(justBelowPi, 0.0f);
    else
        justAbovePi = std::nextafter(justAbovePi, 10.0f);
    struct Case {
        const char* name;
        float parent;  // the bearing of every segment of the branch joined
        float c;       // the bearing of the tributary's last segment
        bool towards;  // side 0-1 (south of an east-facing branch, east of a north-facing one)
    };
    const Case cases[] = {
        {"the same bearing", p, p, true},
        {"half a turn, just inside", p, justBelowPi, true},
        {"half a turn, just beyond", p, justAbovePi, false},
        {"just below the parent's bearing", p, std::nextafter(p, 0.0f), false},
        // A north-facing branch: the far side lies west, where the gap runs against the normal's east.
        {"north-facing, turning east", 0.0f, 1.0f, true},
        {"north-facing, turning west", 0.0f, 5.0f, false},
    };
    for (const Case& c : cases) {
        TinyGrid grid({BranchPlan{3}, BranchPlan{2, 1, 2}});
        for (int i = grid.US(1) - 1; i <= grid.DS(1) + 1; ++i) grid.Phi(i) = c.parent;
        grid.Phi(grid.DS(2)) = c.c;
        const auto file = grid.Load();
        ASSERT_TRUE(file) << c.name;
        const int joined = grid.US(1) + 1;
        ASSERT_EQ(file->DHS(2), joined);
        for (const int16_t pv : {0, 1}) {
            PlanLayoutOptions options = Fixed(200, pv);
            options.BranchOffset = static_cast<float>(gap);
            const PlanGeometry g(file, options);
            const std::string what = std::string(c.name) + ", view " + std::to_string(pv);
            EXPECT_TRUE(g.Placed(2)) << what;
            const double t = pv == 1 ? static_cast<double>(1.5708f) : static_cast<double>(c.parent);
            const PlanPoint d{std::sin(t), std::cos(t)}, n{std::sin(t + kPi / 2), std::cos(t + kPi / 2)};
            const double side = (c.towards ? 1 : -1) * (100 + gap);
            const PlanPoint want{1.5 * L * d.x + side * n.x, 1.5 * L * d.y + side * n.y};
            ExpectNear(g.BranchOrigin(2, 2), want, 1e-3, what);
            const float angle = static_cast<float>(1.5708f + (c.towards ? 1 : -1) * kPi / 2);
            EXPECT_EQ(g.BranchAngle(2), angle) << what;
        }
    }
}

// A branch joining the most upstream segment of another continues straight on from its upstream face,
// after the gap, with the same angle.
TEST(PlanGeometry, BranchAtTheUpstreamEndContinuesStraight) {
    TinyGrid grid({BranchPlan{3}, BranchPlan{2, 1, 1}});
    grid.Phi(grid.DS(2)) = 0.3f;  // its own bearing does not matter at an upstream end
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    PlanLayoutOptions options = Fixed(200, 1);
    options.BranchOffset = 40;
    const PlanGeometry g(file, options);
    EXPECT_EQ(g.BranchAngle(2), g.BranchAngle(1));
    ExpectNear(g.BranchOrigin(2, 2), {3 * L + 40, 0}, 0.05, "origin");
    ExpectNear(g.Corners(grid.US(2), 2)[1], {5 * L + 40, -100}, 0.05, "the tributary's last corner");
}

// Which branch is the outlet: the first that flows nowhere and below which no branch starts, or the
// first marked -1; otherwise branch 1, with the message.
TEST(PlanGeometry, Outlet) {
    struct Case {
        const char* name;
        std::vector<BranchPlan> branches;
        std::function<void(TinyGrid&)> change;
        int outlet;
        bool found;
        std::vector<int> unplaced;
    };
    const Case cases[] = {
        {"a single branch", {BranchPlan{3}}, [](TinyGrid&) {}, 1, true, {}},
        {"a branch starting below branch 1 (the sign of UHS ignored)",
         {BranchPlan{3}, BranchPlan{2}},
         [](TinyGrid& g) {
             g.Branch(2).uhs = -g.DS(1);
             g.Branch(2).dhs = -1;
         },
         2, true, {1}},
        {"no branch qualifies", {BranchPlan{3}, BranchPlan{2, 1, 2}},
         [](TinyGrid& g) { g.Branch(2).uhs = g.DS(1); }, 1, false, {}},
    };
    for (const Case& c : cases) {
        TinyGrid grid(c.branches);
        c.change(grid);
        const auto file = grid.Load();
        ASSERT_TRUE(file) << c.name;
        const PlanGeometry g(file, Fixed(100));
        EXPECT_EQ(g.OutletBranch(), c.outlet) << c.name;
        EXPECT_EQ(g.OutletFound(), c.found) << c.name;
        EXPECT_EQ(!g.Problems().empty() && g.Problems()[0] == "No model outlet found!  ", !c.found) << c.name;
        EXPECT_EQ(g.UnplacedBranches(), c.unplaced) << c.name;
    }
}

// Two branches flowing into each other: without an outlet branch 1 is taken, its partner is placed
// once and the loop is reported instead of being followed for ever. A loop that does not reach the
// outlet is placed nowhere.
TEST(PlanGeometry, LoopsOfConnections) {
    TinyGrid grid({BranchPlan{3, 2, 1}, BranchPlan{2, 1, 2}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    const PlanGeometry g(file, Fixed(100));
    EXPECT_FALSE(g.OutletFound());
    EXPECT_TRUE(g.Placed(1) && g.Placed(2));
    EXPECT_EQ(g.LoopBranches(), std::vector<int>{1});
    ASSERT_EQ(g.Problems().size(), 2u);
    EXPECT_NE(g.Problems()[1].find("loop (branch 1 is reached again from branch 2)"), std::string::npos);

    TinyGrid apart({BranchPlan{3}, BranchPlan{2, 3, 1}, BranchPlan{2, 2, 2}});
    const auto file2 = apart.Load();
    ASSERT_TRUE(file2);
    const PlanGeometry g2(file2, Fixed(100));
    EXPECT_EQ(g2.OutletBranch(), 1);
    EXPECT_EQ(g2.UnplacedBranches(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(g2.LoopBranches().empty());
}

// A second branch that flows nowhere is not connected to the outlet: it lies at the world offset (once,
// whatever else is laid out) and is reported.
TEST(PlanGeometry, BranchThatNothingPlaces) {
    TinyGrid grid({BranchPlan{3}, BranchPlan{2}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    PlanLayoutOptions options = Fixed(100);
    options.WorldX = 1000;
    options.WorldY = -500;
    const PlanGeometry g(file, options);
    EXPECT_EQ(g.OutletBranch(), 1);
    EXPECT_FALSE(g.Placed(2));
    EXPECT_EQ(g.UnplacedBranches(), std::vector<int>{2});
    for (int layer : {2, 3, 2}) {
        for (const PlanPoint& p : g.Corners(grid.DS(2), layer)) EXPECT_EQ(p, (PlanPoint{1000, -500}));
    }
    ASSERT_EQ(g.Problems().size(), 1u);
    EXPECT_NE(g.Problems()[0].find("branch 2 is not connected to the outlet branch 1"), std::string::npos);
}

// Widths by bathymetry: each segment as wide as its cell in the layer times the exaggeration, a layer
// without the cell (or outside the grid) of no width; a tributary on the side of a segment moves with
// that segment's width.
TEST(PlanGeometry, WidthsByLayer) {
    TinyGrid grid({BranchPlan{3}, BranchPlan{2, 1, 2}});
    const int joined = grid.US(1) + 1;
    grid.Width(3, joined) = 30;
    grid.Width(4, joined) = 80;
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    PlanLayoutOptions options = Fixed(0);
    options.SegWid_Var = true;
    options.SegWid_Exag = 2;
    const PlanGeometry g(file, options);
    EXPECT_EQ(g.Width(3, joined), 60.0f);
    EXPECT_EQ(g.Width(1, joined), 0.0f);  // no cell in layer 1
    EXPECT_EQ(g.Width(0, joined), 0.0f);
    EXPECT_EQ(g.Width(99, joined), 0.0f);
    const SegmentCorners c3 = g.Corners(joined, 3), c4 = g.Corners(joined, 4);
    EXPECT_NEAR(c3[0].y - c3[3].y, -60, 1e-6);
    EXPECT_NEAR(c4[0].y - c4[3].y, -160, 1e-6);
    // The tributary sits on the south side, 30 m (layer 3) or 80 m (layer 4) south of the axis.
    EXPECT_NEAR(g.BranchOrigin(2, 3).y, -30, 1e-3);
    EXPECT_NEAR(g.BranchOrigin(2, 4).y, -80, 1e-3);
}

// The cell records take every segment from the layout of its own layer, branch by branch from the
// downstream end, and carry the values that have them.
TEST(PlanGeometry, CellPolygons) {
    TinyGrid grid({BranchPlan{3}, BranchPlan{2, 1, 2}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    PlanLayoutOptions options = Fixed(0);
    options.SegWid_Var = true;
    const PlanGeometry g(file, options);
    std::vector<int16_t> layers(static_cast<size_t>(file->IMX()) + 1, 2);
    std::vector<float> values(layers.size(), 0);
    std::vector<uint8_t> valid(layers.size(), 1);
    layers[static_cast<size_t>(grid.US(1))] = 3;
    values[static_cast<size_t>(grid.DS(2))] = 7.5f;
    valid[static_cast<size_t>(grid.US(2))] = 0;
    const std::vector<CellPolygon> cells = BuildCellPolygons(g, layers, values, valid);
    ASSERT_EQ(cells.size(), 5u);
    const int order[] = {grid.DS(1), grid.DS(1) - 1, grid.US(1), grid.DS(2), grid.US(2)};
    for (size_t n = 0; n < cells.size(); ++n) {
        EXPECT_EQ(cells[n].segment, order[n]);
        EXPECT_EQ(cells[n].branch, n < 3 ? 1 : 2);
        EXPECT_EQ(cells[n].corners, g.Corners(cells[n].segment, cells[n].layer));
    }
    EXPECT_EQ(cells[2].layer, 3);
    EXPECT_EQ(cells[2].Label(), "K 3, I " + std::to_string(grid.US(1)));
    EXPECT_TRUE(cells[3].hasValue);
    EXPECT_EQ(cells[3].value, 7.5f);
    EXPECT_FALSE(cells[4].hasValue);
    EXPECT_EQ(CellLabel(2, 15), "K 2, I 15");
    EXPECT_EQ(CellLabel(-1, 15), "K-1, I 15");
    // Without values no record has one.
    for (const CellPolygon& c : BuildCellPolygons(g, layers)) EXPECT_FALSE(c.hasValue);
    // The layers of grid mode from the same file size every segment by the plan's layer; values of
    // another file give no cells at all.
    const std::vector<CellPolygon> grid4 = BuildCellPolygons(g, BathymetryLayers(*file, 4));
    ASSERT_EQ(grid4.size(), 5u);
    for (const CellPolygon& c : grid4) EXPECT_EQ(c.layer, 4);
    const auto other = grid.Load();
    EXPECT_TRUE(BuildCellPolygons(g, BathymetryLayers(*other, 4)).empty());
}

// The user's angle table of a slot receives the computed angles where unset, and keeps what the user
// typed.
TEST(PlanGeometry, FillUnsetAngles) {
    TinyGrid grid({BranchPlan{3}, BranchPlan{2, 1, 2}, BranchPlan{1}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    const PlanGeometry g(file, Fixed(100, 1));
    std::vector<float> user = {0, kUnsetAngle, 0.25f};
    FillUnsetAngles(g, user);
    ASSERT_EQ(user.size(), 4u);
    EXPECT_EQ(user[1], g.BranchAngle(1));
    EXPECT_EQ(user[2], 0.25f);
    EXPECT_EQ(user[3], kUnsetAngle);  // branch 3 is not placed
}

}  // namespace
