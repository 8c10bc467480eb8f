// Gridding of a section's points by sector-limited inverse-distance weighting.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "ContourEngine.h"
#include "ContourTestSections.h"
#include "PathUtilities.h"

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

// The sector of a direction without the arc tangent: the same as from its angle on every border and
// beside it.
TEST(ContourGridding, SectorsOfDirectionsOnBorders) {
    struct Case {
        const char* name;
        float dx, dy;
        // The sector of 4 and of 8 sectors. A border goes to the even side; the diagonals of 8 sectors
        // fall where the rounded pi puts them.
        int32_t four, eight;
    };
    const Case cases[] = {
        {"dx 0 up", 0, 1, 4, 6},
        {"dx 0 down", 0, -1, 2, 2},
        {"dy 0 right", 1, 0, 2, 4},
        {"dy 0 left", -1, 0, 4, 8},
        {"dx and dy 0", 0, 0, 4, 6},
        {"-0 as 0", -0.0f, -0.0f, 4, 6},
        {"|dx| = |dy| up right", 0.5f, 0.5f, 3, 6},
        {"|dx| = |dy| up left", -0.5f, 0.5f, 4, 7},
        {"|dx| = |dy| down left", -0.5f, -0.5f, 1, 2},
        {"|dx| = |dy| down right", 0.5f, -0.5f, 2, 3},
        {"within a quarter", 0.3f, 0.7f, 3, 6},
        {"a hair right of up", 1e-20f, 1, 4, 7},  // the rounding of pi puts it over the border
        {"a hair left of right", 1, 1e-20f, 2, 4},
        {"a hair off the diagonal", 0.5f, 0.50000006f, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SectorFinder(4)(c.dx, c.dy), c.four);
        EXPECT_EQ(SectorFinder(8)(c.dx, c.dy), c.eight);
        for (int16_t sectors = 1; sectors <= 16; ++sectors)
            EXPECT_EQ(SectorFinder(sectors)(c.dx, c.dy),
                      SectorOf(General_Utilities::ArcTan2(c.dy, c.dx), sectors))
                << sectors << " sectors";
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

// Every node's value by the rule itself: each data point in number order against every node, its
// sector from the angle, the two nearest of each sector kept (a later point at the same distance is
// not), weights 1 / distance^power.
std::vector<float> GridByTheRule(const ContourEngine& engine, int16_t sectors, float power) {
    std::vector<float> values;
    const double rangeX = double(engine.Xmax) - engine.Xmin, rangeY = double(engine.Ymax) - engine.Ymin;
    for (int32_t node = 0; node < engine.nNodes(); ++node) {
        std::vector<std::pair<float, float>> nearest(2 * static_cast<size_t>(sectors), {1e8f, 0.0f});
        std::vector<bool> held(nearest.size(), false);
        for (size_t i = 0; i < engine.DataX.size(); ++i) {
            const auto dx = static_cast<float>((engine.NodeX()[static_cast<size_t>(node)] - double(engine.DataX[i])) / rangeX);
            const auto dy = static_cast<float>((engine.NodeY()[static_cast<size_t>(node)] - double(engine.DataY[i])) / rangeY);
            const auto d = static_cast<float>(std::sqrt(double(dx) * dx + double(dy) * dy));
            const auto s = static_cast<size_t>(SectorOf(General_Utilities::ArcTan2(dy, dx), sectors) - 1);
            if (!(d < nearest[2 * s + 1].first)) continue;
            if (d < nearest[2 * s].first) {
                nearest[2 * s + 1] = nearest[2 * s];
                held[2 * s + 1] = held[2 * s];
                nearest[2 * s] = {d, engine.DataZ[i]};
                held[2 * s] = true;
            } else {
                nearest[2 * s + 1] = {d, engine.DataZ[i]};
                held[2 * s + 1] = true;
            }
        }
        double sumW = 0, sumWZ = 0;
        for (size_t k = 0; k < nearest.size(); ++k) {
            if (!held[k]) continue;
            const double w = std::pow(std::max<double>(nearest[k].first, 1e-8), power);
            sumW += 1 / w;
            sumWZ += nearest[k].second / w;
        }
        values.push_back(sumW > 0 ? static_cast<float>(sumWZ / sumW) : (engine.Zmin + engine.Zmax) / 2);
    }
    return values;
}

// Points on a lattice whose steps match the grid's, so that many lie straight beside, above or on the
// diagonal of a node and at the same distance as others: the values are those of the rule, to the bit.
TEST(ContourGridding, SameValuesAsTheRule) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cell(0, 8);
    std::uniform_real_distribution<float> value(0, 10);
    for (const int16_t sectors : {4, 8, 3, 16}) {
        SCOPED_TRACE(sectors);
        ContourEngine engine;
        for (int i = 0; i < 60; ++i) {
            engine.DataX.push_back(10.0f * cell(random));
            engine.DataY.push_back(static_cast<float>(cell(random)));
            engine.DataZ.push_back(value(random));
        }
        engine.Xmin = 0;
        engine.Xmax = 80;
        engine.Ymin = 0;
        engine.Ymax = 8;
        engine.Zmin = 0;
        engine.Zmax = 10;
        ASSERT_TRUE(engine.GridData(sectors, 2, 9, 9).IsOk());
        EXPECT_EQ(engine.NodeZ(), GridByTheRule(engine, sectors, 2));
    }
    ContourEngine bed = EngineFor(BedSection());
    ASSERT_TRUE(bed.GridData(8, 3, 30, 12).IsOk());
    EXPECT_EQ(bed.NodeZ(), GridByTheRule(bed, 8, 3));
}

// The layouts the search for the nearest points walks differently, each against the rule: columns of
// many points from the top down, from the bottom up or in no order, columns in no order along the
// section, points on the same spot, points every one at its own distance, points without a position,
// and a second, smaller gridding after a larger one (the search's lists are kept from call to call).
TEST(ContourGridding, LayoutsGiveTheValuesOfTheRule) {
    struct Case {
        const char* name;
        int columns, layers;  // of the data
        int gridColumns, gridRows;
        std::vector<int16_t> sectors;
    };
    // 25 columns 4 apart and 13 layers 1 apart against grids of 7 x 5 and 13 x 7 nodes: many nodes lie
    // on a column or a layer of points, straight beside, above or below them.
    const Case cases[] = {
        {"from the top down", 25, 13, 13, 7, {4, 8, 1, 2}},
        {"from the bottom up", 25, 13, 7, 5, {4, 5}},
        {"scrambled", 25, 13, 13, 7, {4, 8, 3}},
        {"doubled points", 25, 13, 7, 5, {4, 16}},
        {"own distances", 25, 13, 13, 7, {4, 8, 6}},
        {"without positions", 25, 13, 13, 7, {4}},
        {"one point a column", 40, 1, 13, 7, {4, 8}},
    };
    std::mt19937 random(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        ContourEngine engine;
        std::vector<std::array<float, 3>> points;
        for (int i = 0; i < c.columns; ++i)
            for (int k = 0; k < c.layers; ++k) {
                const float y = name == "one point a column" ? static_cast<float>(i % 5) : static_cast<float>(-k);
                points.push_back({4.0f * i, y, static_cast<float>(20 - k + 3 * std::sin(i / 4.0))});
            }
        if (name == "from the bottom up")
            for (int i = 0; i < c.columns; ++i)
                std::reverse(points.begin() + i * c.layers, points.begin() + (i + 1) * c.layers);
        if (name == "scrambled") std::shuffle(points.begin(), points.end(), random);
        if (name == "doubled points") {
            const std::vector<std::array<float, 3>> once = points;
            for (const auto& p : once) points.push_back({p[0], p[1], p[2] + 1});
            std::shuffle(points.begin(), points.end(), random);
        }
        if (name == "own distances") {
            std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
            for (auto& p : points) p[0] += jitter(random);
        }
        if (name == "without positions") {
            points[7][0] = std::nanf("");
            points[40][1] = std::nanf("");
            points[90][1] = std::numeric_limits<float>::infinity();
        }
        for (const auto& p : points) {
            engine.DataX.push_back(p[0]);
            engine.DataY.push_back(p[1]);
            engine.DataZ.push_back(p[2]);
        }
        engine.Xmin = 0;
        engine.Xmax = 4.0f * (c.columns - 1);
        engine.Ymin = 1.0f - c.layers;
        engine.Ymax = name == "one point a column" ? 4 : 0;
        engine.Zmin = 0;
        engine.Zmax = 25;
        for (const int16_t sectors : c.sectors) {
            SCOPED_TRACE(sectors);
            ASSERT_TRUE(engine.GridData(sectors, 2, c.gridColumns, c.gridRows).IsOk());
            EXPECT_EQ(engine.NodeZ(), GridByTheRule(engine, sectors, 2));
            // A smaller grid after it.
            ASSERT_TRUE(engine.GridData(sectors, 3, 4, 3).IsOk());
            EXPECT_EQ(engine.NodeZ(), GridByTheRule(engine, sectors, 3));
        }
    }
}

// Node values on this section as the gridding that weighed every point against every node gave them
// before it left the points that cannot count.
TEST(ContourGridding, SameValuesAsBefore) {
    struct Case {
        int16_t sectors;
        std::vector<float> every23rd;
    };
    const Case cases[] = {
        {4, {0.483798176f, 2.00086498f, 5.84379625f, 8.57444763f, 9.39999962f, 8.5f, 6.5999999f, 4.37745571f,
             2.12254429f, 0.999134898f, 1.52499926f}},
        {8, {0.392162919f, 2.03972745f, 5.895648f, 8.60541916f, 9.39999962f, 8.5f, 6.5999999f, 4.36540365f,
             2.10554051f, 0.989221632f, 1.66734326f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sectors);
        ContourEngine engine = EngineFor(BedSection());
        engine.Xmin = 0;
        engine.Xmax = 100;
        ASSERT_TRUE(engine.GridData(c.sectors, 2, 21, 11).IsOk());
        std::vector<float> sample;
        for (size_t k = 0; k < engine.NodeZ().size(); k += 23) sample.push_back(engine.NodeZ()[k]);
        ASSERT_EQ(sample.size(), c.every23rd.size());
        for (size_t k = 0; k < sample.size(); ++k) EXPECT_NEAR(sample[k], c.every23rd[k], 1e-6f) << k;
    }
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
