// Gridding of a section's points by sector-limited inverse-distance weighting.
#include <gtest/gtest.h>

#include <cmath>

#include "ContourEngine.h"
#include "ContourTestSections.h"

using namespace Contour_Module;

namespace {

constexpr double kPi = 3.14159265358979;

TEST(ContourGridding, SectorBorders) {
    struct Case {
        double angle;
        int16_t sectors;
        int32_t sector;
    };
    // For 4 sectors a direction on a border (a whole number of quarter turns from -pi) goes to the even
    // neighbour.
    const Case cases[] = {{-kPi, 4, 1},     {-kPi / 2, 4, 2}, {0, 4, 2},   {kPi / 2, 4, 4}, {kPi, 4, 4},
                          {-kPi / 4, 4, 2}, {kPi / 4, 4, 3},  {0.1, 1, 1}, {-3, 16, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(SectorOf(c.angle, c.sectors), c.sector);
    }
}

// Nine data columns at 10, 20, .. 90 under a surface at 100, the bed bending down to 84 in the middle;
// values grow with depth and distance.
std::vector<TestColumn> BedSection() {
    std::vector<TestColumn> columns;
    for (int i = 1; i <= 9; ++i) {
        TestColumn c{static_cast<float>(10 * i), {}, {}};
        const int nodes = 3 + static_cast<int>(std::lround(14 * std::sin(kPi * (i - 1) / 8)));
        for (int k = 0; k < nodes; ++k) {
            c.y.push_back(static_cast<float>(100 - k));
            c.z.push_back(static_cast<float>(k + i / 10.0));
        }
        columns.push_back(c);
    }
    return columns;
}

TEST(ContourGridding, GridFollowsTheBed) {
    const std::vector<TestColumn> section = BedSection();
    ContourEngine engine = EngineFor(section);
    engine.Xmin = 0;  // the grid reaches beyond the first and the last data column
    engine.Xmax = 100;
    ASSERT_TRUE(engine.GridData(4, 2, 21, 11).IsOk());
    ASSERT_EQ(engine.nNodes(), 231);

    // The bed and the surface along the section: through the data columns, straight on beyond them.
    const auto bedAt = [&](double x) {
        const double at = std::clamp(x / 10, 1.0, 9.0);
        const size_t lo = std::min<size_t>(static_cast<size_t>(at), 8) - 1;
        const double b0 = section[lo].y.back(), b1 = section[lo + 1].y.back();
        return b0 + (x - section[lo].x) * (b1 - b0) / 10;
    };
    for (int l = 0; l < 21; ++l) {
        SCOPED_TRACE(l);
        const size_t first = static_cast<size_t>(11 * l);
        for (size_t j = 0; j < 11; ++j) EXPECT_EQ(engine.NodeX()[first + j], 5.0f * l);
        EXPECT_NEAR(engine.NodeY()[first], bedAt(5.0 * l), 1e-4);
        EXPECT_NEAR(engine.NodeY()[first + 10], 100, 1e-4);
        // Within the data the nodes rise evenly from the bed; beyond it the straight bed may pass the
        // surface.
        if (l >= 2 && l <= 18) {
            for (size_t j = 1; j < 11; ++j)
                EXPECT_GT(engine.NodeY()[first + j], engine.NodeY()[first + j - 1]);
        }
    }
    // Values are weighted means of the data; a node on a data point takes its value.
    for (const float z : engine.NodeZ()) {
        EXPECT_GE(z, engine.Zmin);
        EXPECT_LE(z, engine.Zmax);
    }
    EXPECT_NEAR(engine.NodeZ()[2 * 11], section[0].z.back(), 1e-4);  // bottom of the column at 10
    EXPECT_NEAR(engine.NodeZ()[2 * 11 + 10], section[0].z.front(), 1e-4);

    // The grid goes through the rest of the steps like any nodes.
    ASSERT_TRUE(engine.SortNodes().IsOk());
    ASSERT_TRUE(engine.GroupColumns().IsOk());
    EXPECT_EQ(engine.nColumns(), 21);
    ASSERT_TRUE(engine.BuildElements().IsOk());
    EXPECT_EQ(engine.nElements(), 20 * 10 * 2);
    const std::vector<float> levels = {2, 4, 6, 8, 10, 12};
    EXPECT_TRUE(engine.TraceContours(levels).IsOk());
    EXPECT_GE(engine.nLines(), 6);
}

// A large power weighs a node on a data point by 1e8^power, beyond the single range.
TEST(ContourGridding, LargePowerKeepsNodeValues) {
    ContourEngine engine = EngineFor(BedSection());
    ASSERT_TRUE(engine.GridData(4, 16, 9, 5).IsOk());
    for (const float z : engine.NodeZ()) EXPECT_TRUE(std::isfinite(z));
}

TEST(ContourGridding, Refusals) {
    struct Case {
        const char* name;
        std::vector<TestColumn> columns;
        int16_t sectors;
        float power;
        int32_t columnsOfGrid, rows;
        std::string message;
    };
    const std::vector<TestColumn> bed = BedSection();
    const std::vector<TestColumn> oneColumn = {{50, {100, 99, 98}, {1, 2, 3}}};
    const std::vector<TestColumn> level = {{0, {5, 5}, {1, 2}}, {10, {5}, {3}}};
    const Case cases[] = {
        {"two points",
         {{0, {1, 0}, {1, 2}}},
         4,
         2,
         21,
         11,
         "Contour Error: must have more nodes than neighbors"},
        {"power 0", bed, 4, 0, 21, 11, "Contour Error: power must be greater than zero"},
        {"no sectors", bed, 0, 2, 21, 11, "Contour Error: the number of sectors must be from 1 to 16"},
        {"one grid column", bed, 4, 2, 1, 11,
         "Contour Error: the grid must have from 2 to 1000 columns and nodes per column"},
        {"one node per column", bed, 4, 2, 21, 1,
         "Contour Error: the grid must have from 2 to 1000 columns and nodes per column"},
        {"a million columns", bed, 4, 2, 1000000, 11,
         "Contour Error: the grid must have from 2 to 1000 columns and nodes per column"},
        {"all data in one column band", oneColumn, 4, 2, 21, 11,
         "Contour Error: all data lie in one grid column; use more grid columns or turn smoothing off"},
        {"no height", level, 4, 2, 21, 11,
         "Contour Error: the section has no extent to grid (its distances or elevations are all the same)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourEngine engine = EngineFor(c.columns);
        if (c.columns.size() == 1) {  // one column still spans a range of distances to grid
            engine.Xmin = 0;
            engine.Xmax = 100;
        }
        ASSERT_TRUE(engine.LoadRawNodes().IsOk());
        const int32_t before = engine.nNodes();
        EXPECT_EQ(engine.GridData(c.sectors, c.power, c.columnsOfGrid, c.rows).Message(), c.message);
        EXPECT_EQ(engine.nNodes(), before);
    }

    // No data point within the grid's columns: the plain message of the gridding.
    ContourEngine engine = EngineFor(BedSection());
    engine.Xmin = 200;
    engine.Xmax = 300;
    ASSERT_TRUE(engine.LoadRawNodes().IsOk());
    EXPECT_EQ(engine.GridData(4, 2, 21, 11).Message(), "Did not find and data inside the grid bounds!");
    EXPECT_EQ(engine.nNodes(), engine.nDataPoints());
}

TEST(ContourGridding, SmoothedRun) {
    ContourSettings settings;
    settings.UseSmoothing = true;
    settings.Levels = {2, 4, 6, 8, 10};
    ContourEngine engine = EngineFor(BedSection());
    const ContourRun run = engine.Run(settings);
    EXPECT_TRUE(run.Messages.empty());
    EXPECT_EQ(engine.nNodes(), 21 * 11);
    EXPECT_GT(engine.nLines(), 0);
    EXPECT_GT(engine.nRegions(), 0);
}

}  // namespace
