// The contouring engine: triangles between columns, traced levels, bands and the order of the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <tuple>

#include "ContourEngine.h"
#include "ContourTestSections.h"
#include "CubicSpline.h"

using namespace Contour_Module;

namespace {

// ---- Triangles ---------------------------------------------------------------------------------------

// Columns named "a", "b", "c" ..., their nodes from the top down "a1", "a2", ...; every node 1 below
// the one above it, all values 0.
std::vector<TestColumn> NamedColumns(const std::vector<int>& counts) {
    std::vector<TestColumn> columns;
    for (size_t i = 0; i < counts.size(); ++i) {
        TestColumn c{static_cast<float>(i), {}, {}};
        for (int k = 0; k < counts[i]; ++k) {
            c.y.push_back(static_cast<float>(-k));
            c.z.push_back(0);
        }
        columns.push_back(c);
    }
    return columns;
}

// The triangles as node names, "a1 b1 a2", in the order built.
std::vector<std::string> NamedTriangles(const ContourEngine& engine, const std::vector<int>& counts) {
    // EngineFor numbers each column's nodes from the bottom up.
    std::map<int32_t, std::string> names;
    int32_t offset = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        for (int k = 0; k < counts[i]; ++k)
            names[offset + counts[i] - 1 - k] =
                std::string(1, static_cast<char>('a' + i)) + std::to_string(k + 1);
        offset += counts[i];
    }
    std::vector<std::string> triangles;
    for (int32_t e = 0; e < engine.nElements(); ++e) {
        const auto at = [&](int j) { return names.at(engine.Elements()[static_cast<size_t>(3 * e + j)]); };
        triangles.push_back(at(0) + " " + at(1) + " " + at(2));
    }
    return triangles;
}

TEST(ContourTriangles, NeighbouringColumns) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::vector<std::string> triangles;
    };
    const Case cases[] = {
        {"3 next to 3", {3, 3}, {"a1 b1 a2", "b1 b2 a2", "a2 b2 a3", "b2 b3 a3"}},
        {"4 next to 2: fan from b2", {4, 2}, {"a1 b1 a2", "b1 b2 a2", "a2 b2 a3", "a3 b2 a4"}},
        {"2 next to a last column of 4: fan from a2",
         {2, 4},
         {"a1 b1 a2", "b1 b2 a2", "b2 b3 a2", "b3 b4 a2"}},
        {"a middle column deeper than its left neighbour: fan from a2",
         {2, 4, 4},
         {"a1 b1 a2", "b1 b2 a2", "b1 c1 b2", "c1 c2 b2", "b2 c2 b3", "c2 c3 b3", "b2 b3 a2", "b3 c3 b4",
          "c3 c4 b4", "b3 b4 a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourEngine engine = EngineFor(NamedColumns(c.counts));
        ASSERT_TRUE(Triangulate(engine));
        EXPECT_EQ(NamedTriangles(engine, c.counts), c.triangles);
    }
}

TEST(ContourTriangles, ColumnsAndRefusals) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::string message;  // of GroupColumns; empty when it succeeds
    };
    const Case cases[] = {
        {"no nodes", {}, "Contour Error: there must be at least 2 groups"},
        {"one column", {5}, "Contour Error: there must be at least 2 groups"},
        {"single nodes", {1, 1, 1}, "Contour Error: at least one group must contain at least 2 members"},
        {"one column of two", {1, 2, 1}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourEngine engine = EngineFor(NamedColumns(c.counts));
        ASSERT_TRUE(engine.LoadRawNodes().IsOk());
        ASSERT_TRUE(engine.SortNodes().IsOk());
        EXPECT_EQ(engine.GroupColumns().Message(), c.message);
    }
    // Sorted by distance, then from the top down; the columns start where the distance grows.
    ContourEngine engine = EngineFor(NamedColumns({2, 3}));
    ASSERT_TRUE(Triangulate(engine));
    EXPECT_EQ(engine.SortedNodes(), (std::vector<int32_t>{1, 0, 4, 3, 2}));
    EXPECT_EQ(engine.ColumnStart(), (std::vector<int32_t>{0, 2, 5}));

    // A node without a finite position is refused by name instead of being sorted somewhere.
    engine.DataY[3] = std::nanf("");
    ASSERT_TRUE(engine.LoadRawNodes().IsOk());
    EXPECT_EQ(engine.SortNodes().Message(), "Contour Error: node 4 has no finite distance or elevation");
}

// Nodes in any order, some of them equal: by distance, from the top down, equal nodes by number.
TEST(ContourTriangles, SortedFromAnyOrder) {
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        ContourEngine engine = EngineFor(RandomSection(random));
        std::vector<size_t> order(engine.DataX.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        const auto x = engine.DataX, y = engine.DataY;
        for (size_t i = 0; i < order.size(); ++i) {
            engine.DataX[i] = x[order[i]];
            engine.DataY[i] = y[order[i]];
        }
        engine.DataX[1] = engine.DataX[0];  // two equal nodes
        engine.DataY[1] = engine.DataY[0];
        ASSERT_TRUE(engine.LoadRawNodes().IsOk());
        ASSERT_TRUE(engine.SortNodes().IsOk());
        const auto& sorted = engine.SortedNodes();
        ASSERT_EQ(sorted.size(), order.size());
        for (size_t j = 1; j < sorted.size(); ++j) {
            const auto a = static_cast<size_t>(sorted[j - 1]), b = static_cast<size_t>(sorted[j]);
            const auto before = std::make_tuple(engine.NodeX()[a], -engine.NodeY()[a], a);
            const auto after = std::make_tuple(engine.NodeX()[b], -engine.NodeY()[b], b);
            EXPECT_LT(before, after) << "position " << j;
        }
    }
}

// ---- Lines -------------------------------------------------------------------------------------------

using Points = std::vector<std::pair<float, float>>;

struct Line {
    Points points;
    float level;
};

std::vector<Line> Lines(const ContourEngine& engine) {
    std::vector<Line> lines;
    for (int32_t i = 0; i < engine.nLines(); ++i) {
        const ContourPolyline p = engine.ContourLines()[i];
        Line l{{}, p.Level};
        for (int32_t k = 0; k < p.nPts(); ++k)
            l.points.push_back({p.X[static_cast<size_t>(k)], p.Y[static_cast<size_t>(k)]});
        lines.push_back(l);
    }
    return lines;
}

TEST(ContourLines, SmallSections) {
    struct Case {
        const char* name;
        std::vector<TestColumn> columns;
        float level;
        std::vector<Points> lines;
    };
    const Case cases[] = {
        // a1 (0)  b1 (1, on the level)
        // a2 (2)  b2 (3)
        // The level passes through b1 and crosses a1-a2 half way: one segment, from the crossing made
        // first. The other triangle only touches the level at b1.
        {"a corner exactly on the level",
         {{0, {1, 0}, {0, 2}}, {1, {1, 0}, {1, 3}}},
         1,
         {{{0, 0.5f}, {1, 1}}}},
        // z = x: the level crosses from the top boundary to the bottom one.
        {"boundary to boundary",
         {{0, {2, 1, 0}, {0, 0, 0}}, {2, {2, 1, 0}, {2, 2, 2}}},
         1,
         {{{1, 2}, {1, 1.5f}, {1, 1}, {1, 0.5f}, {1, 0}}}},
        // Two boundary corners on the level, everything else above: the line runs along the edge.
        {"along a boundary edge", {{0, {1, 0}, {5, 1}}, {1, {1, 0}, {5, 1}}}, 1, {{{1, 0}, {0, 0}}}},
        // Only one corner on the level, the rest above: the level touches, no line.
        {"touching at a corner", {{0, {1, 0}, {5, 1}}, {1, {1, 0}, {5, 5}}}, 1, {}},
        {"flat on the level", {{0, {1, 0}, {1, 1}}, {1, {1, 0}, {1, 1}}}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourEngine engine = EngineFor(c.columns);
        ASSERT_TRUE(Triangulate(engine));
        const std::vector<float> levels = {c.level};
        EXPECT_TRUE(engine.TraceContours(levels).IsOk());
        const std::vector<Line> lines = Lines(engine);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].points, c.lines[i]);
            EXPECT_EQ(lines[i].level, c.level);
        }
    }
}

// a1 b1 c1     0  0  0
// a2 b2 c2     0 10  0     level 5: a loop around b2 through the middle of every edge from it
// a3 b3 c3     0  0  0
// A second level cuts the right column's lower nodes (values 20) off: an open line, listed first.
TEST(ContourLines, OpenLinesBeforeLoops) {
    std::vector<TestColumn> columns = {
        {0, {2, 1, 0}, {0, 0, 0}}, {1, {2, 1, 0}, {0, 10, 0}}, {2, {2, 1, 0}, {0, 0, 0}}};
    ContourEngine engine = EngineFor(columns);
    ASSERT_TRUE(Triangulate(engine));
    const std::vector<float> levels = {5};
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    std::vector<Line> lines = Lines(engine);
    ASSERT_EQ(lines.size(), 1u);
    const Points& loop = lines[0].points;
    EXPECT_EQ(loop.front(), loop.back());
    // b2 has six neighbours in the triangulation; every crossing lies half way to one of them.
    EXPECT_EQ(loop.size(), 7u);
    std::set<std::pair<float, float>> neighbours;
    for (const auto& [x, y] : loop) {
        const float nx = 2 * x - 1, ny = 2 * y - 1;  // the node beyond the crossing
        EXPECT_EQ(nx, std::round(nx));
        EXPECT_EQ(ny, std::round(ny));
        EXPECT_FALSE(nx == 1 && ny == 1);
        neighbours.insert({nx, ny});
    }
    EXPECT_EQ(neighbours.size(), 6u);

    columns[2].z = {0, 20, 20};
    engine = EngineFor(columns);
    ASSERT_TRUE(Triangulate(engine));
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    lines = Lines(engine);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_NE(lines.front().points.front(), lines.front().points.back());
}

// 400 columns of 100 nodes, values 0 and 1 column by column: the level 0.5 runs down the middle of
// every strip, crossing each strip's 199 edges, so the level has 79,401 crossing points among 40,000
// nodes, beyond any 16-bit numbering.
TEST(ContourLines, MoreNodesThan16BitNumbers) {
    std::vector<TestColumn> columns;
    for (int i = 0; i < 400; ++i) {
        TestColumn c{static_cast<float>(i), {}, {}};
        for (int k = 0; k < 100; ++k) {
            c.y.push_back(static_cast<float>(-k));
            c.z.push_back(static_cast<float>(i % 2));
        }
        columns.push_back(c);
    }
    ContourEngine engine = EngineFor(columns);
    ASSERT_TRUE(Triangulate(engine));
    EXPECT_EQ(engine.nNodes(), 40000);
    const std::vector<float> levels = {0.5f};
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    ASSERT_EQ(engine.nLines(), 399);
    std::set<float> middles;
    for (int32_t i = 0; i < engine.nLines(); ++i) {
        const ContourPolyline line = engine.ContourLines()[i];
        ASSERT_EQ(line.nPts(), 199);
        middles.insert(line.X[0]);
        EXPECT_TRUE(std::all_of(line.X.begin(), line.X.end(), [&](float x) { return x == line.X[0]; }));
        EXPECT_EQ(*std::max_element(line.Y.begin(), line.Y.end()), 0);
        EXPECT_EQ(*std::min_element(line.Y.begin(), line.Y.end()), -99);
    }
    EXPECT_EQ(middles.size(), 399u);
    EXPECT_EQ(*middles.begin(), 0.5f);
}

// A value that is not a number (a damaged record) takes its triangles out of the lines and bands.
TEST(ContourLines, ValuesThatAreNotNumbers) {
    std::vector<TestColumn> columns = {
        {0, {2, 1, 0}, {0, 0, 0}}, {1, {2, 1, 0}, {2, 2, 2}}, {2, {2, 1, 0}, {4, 4, 4}}};
    ContourEngine engine = EngineFor(columns);
    ASSERT_TRUE(Triangulate(engine));
    const std::vector<float> levels = {1, 3};
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    EXPECT_EQ(engine.nLines(), 2);

    columns[2].z[1] = std::nanf("");
    engine = EngineFor(columns);
    engine.Zmin = 0;
    engine.Zmax = 4;
    ASSERT_TRUE(Triangulate(engine));
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    ASSERT_TRUE(engine.BuildFillRegions(levels, false).IsOk());
    for (int32_t i = 0; i < engine.nLines(); ++i) {
        const ContourPolyline line = engine.ContourLines()[i];
        for (const float x : line.X) EXPECT_TRUE(std::isfinite(x));
        if (line.Level == 1) {
            EXPECT_EQ(line.nPts(), 5);  // the left strip has no damaged node
        }
    }
    for (int32_t i = 0; i < engine.nRegions(); ++i)
        for (const float x : engine.FillRegions()[i].X) EXPECT_TRUE(std::isfinite(x));

    // Point lists of different lengths are no section.
    engine.DataZ.pop_back();
    EXPECT_EQ(engine.LoadRawNodes().Message(),
              "Contour Error: the data points have 9 distances, 9 elevations and 8 values");
}

TEST(ContourLines, NoLevels) {
    ContourEngine engine = EngineFor(NamedColumns({2, 2}));
    ASSERT_TRUE(Triangulate(engine));
    EXPECT_EQ(engine.TraceContours({}).Message(), "Contour Error: No contours");
    EXPECT_EQ(engine.nLines(), 0);
}

// ---- Bands -------------------------------------------------------------------------------------------

double Cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

double SignedArea(std::span<const float> x, std::span<const float> y) {
    double twice = 0;
    for (size_t k = 0; k < x.size(); ++k) {
        const size_t next = (k + 1) % x.size();
        twice += Cross(x[k], y[k], x[next], y[next]);
    }
    return twice / 2;
}

// The area a band paints: its rings' areas, the parts counter-clockwise (positive) and the holes
// clockwise. Checks the rings (three points or more, no point twice in a row) and that the band drawn
// as one plain polygon through all its points fills the same area.
double BandArea(const ContourPolyline& band) {
    double area = 0;
    for (size_t r = 0; r < band.Rings.size(); ++r) {
        const auto x = band.RingX(r), y = band.RingY(r);
        EXPECT_GE(x.size(), 3u);
        for (size_t k = 0; k < x.size(); ++k) {
            const size_t next = (k + 1) % x.size();
            EXPECT_FALSE(x[k] == x[next] && y[k] == y[next]) << "ring " << r << " point " << k;
        }
        area += SignedArea(x, y);
    }
    EXPECT_NEAR(SignedArea(band.X, band.Y), area, 1e-9 * (std::fabs(area) + 1));
    return area;
}

std::set<std::pair<float, float>> PointSet(const ContourPolyline& p) {
    std::set<std::pair<float, float>> points;
    for (int32_t k = 0; k < p.nPts(); ++k)
        points.insert({p.X[static_cast<size_t>(k)], p.Y[static_cast<size_t>(k)]});
    return points;
}

// One triangle, a1 (0, 1), a2 (0, 0), b1 (1, 1), with the given values.
ContourEngine OneTriangle(float za1, float za2, float zb1) {
    ContourEngine engine = EngineFor({{0, {1, 0}, {za1, za2}}, {1, {1}, {zb1}}});
    EXPECT_TRUE(Triangulate(engine));
    EXPECT_EQ(engine.nElements(), 1);
    engine.Zmin = -1000;  // no edge counts as flat
    engine.Zmax = 1000;
    return engine;
}

TEST(ContourBands, PiecesOfOneTriangle) {
    const std::set<std::pair<float, float>> triangle = {{0, 1}, {0, 0}, {1, 1}};
    struct Case {
        const char* name;
        std::array<float, 3> z;  // a1, a2, b1
        bool clipRange;
        std::vector<float> levels;  // of the regions, in order
        std::vector<size_t> sizes;  // points of each region
    };
    const std::vector<float> bounds = {0, 10, 20};
    const Case cases[] = {
        {"inside the second band", {12, 13, 14}, true, {20}, {3}},
        {"inside the first band: made twice", {2, 3, 4}, true, {0, 10}, {3, 3}},
        {"below the levels, clipped", {-5, -4, -3}, true, {}, {}},
        {"below the levels, not clipped", {-5, -4, -3}, false, {-2000, 0}, {3, 3}},
        {"above the levels, not clipped", {25, 26, 27}, false, {2020}, {3}},
        // 15 at a1, 5 at a2 and b1: the level 10 cuts a1 off; the rest is a quadrilateral.
        {"crossed by one level", {15, 5, 5}, true, {0, 10, 20}, {4, 4, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourEngine engine = OneTriangle(c.z[0], c.z[1], c.z[2]);
        ASSERT_TRUE(engine.BuildFillRegions(bounds, c.clipRange).IsOk());
        ASSERT_EQ(engine.nRegions(), static_cast<int32_t>(c.levels.size()));
        for (int32_t i = 0; i < engine.nRegions(); ++i) {
            const ContourPolyline region = engine.FillRegions()[i];
            EXPECT_EQ(region.Level, c.levels[static_cast<size_t>(i)]);
            EXPECT_EQ(static_cast<size_t>(region.nPts()), c.sizes[static_cast<size_t>(i)]);
            if (region.nPts() == 3 && c.sizes.size() < 3) {
                EXPECT_EQ(PointSet(region), triangle);
            }
        }
    }
}

TEST(ContourBands, LevelsThatBoundNoBand) {
    ContourEngine engine = OneTriangle(1, 2, 3);
    for (const bool clip : {true, false}) {
        SCOPED_TRACE(clip);
        const std::vector<float> one = {2};
        EXPECT_TRUE(engine.BuildFillRegions(one, clip).IsOk());
        EXPECT_EQ(engine.nRegions(), 0);
        EXPECT_EQ(engine.BuildFillRegions({}, clip).Message(), "Contour Error: no regions");
    }
}

// A corner exactly on a bound is found from both of its edges; the piece keeps it once.
TEST(ContourBands, CornerOnABound) {
    ContourEngine engine = OneTriangle(10, 5, 15);
    const std::vector<float> bounds = {0, 10, 20};
    ASSERT_TRUE(engine.BuildFillRegions(bounds, true).IsOk());
    ASSERT_EQ(engine.nRegions(), 3);
    EXPECT_EQ(engine.FillRegions()[2].nPts(), 3);  // b1, a1 and the crossing of 10 on a2-b1
    EXPECT_EQ(engine.FillRegions()[2].Level, 20);
}

TEST(ContourBands, EdgeCrossings) {
    ContourEngine engine;
    engine.Zmin = 0;
    engine.Zmax = 100;
    struct Case {
        const char* name;
        float a, b, za, zb, level, expected;
    };
    const Case cases[] = {
        {"interpolated", 0, 10, 0, 50, 20, 4},
        {"level beyond the edge: its end", 0, 10, 0, 50, 70, 10},
        {"flat edge: the end nearer the level", 0, 10, 20, 20.005f, 19, 0},
        {"flat edge, level nearer b", 0, 10, 20, 20.005f, 21, 10},
        {"equal values", 0, 10, 20, 20, 20, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(engine.InterpolateEdge(c.a, c.b, c.za, c.zb, c.level), c.expected);
    }
}

// A level around a peak: the band below it is the section with a hole, the band above it the hole.
// a1 b1 c1     0  0  0
// a2 b2 c2     0 10  0
// a3 b3 c3     0  0  0
TEST(ContourBands, PartsAndHoles) {
    ContourEngine engine = EngineFor({{0, {2, 1, 0}, {0, 0, 0}}, {1, {2, 1, 0}, {0, 10, 0}}, {2, {2, 1, 0}, {0, 0, 0}}});
    ASSERT_TRUE(Triangulate(engine));
    const std::vector<float> bounds = {0, 5, 10};
    ASSERT_TRUE(engine.BuildFillRegions(bounds, true).IsOk());
    ASSERT_EQ(engine.nRegions(), 3);
    const ContourPolyline below = engine.FillRegions()[1], above = engine.FillRegions()[2];
    EXPECT_EQ(below.Level, 5);
    ASSERT_EQ(below.Rings.size(), 2u);
    ASSERT_EQ(above.Rings.size(), 1u);
    // The section's outline counter-clockwise, the hole clockwise: half way from b2 to its six
    // neighbours, a quarter of each of its six triangles.
    std::multiset<double> rings;
    for (size_t r = 0; r < 2; ++r) rings.insert(SignedArea(below.RingX(r), below.RingY(r)));
    EXPECT_EQ(rings, (std::multiset<double>{-0.75, 4}));
    EXPECT_DOUBLE_EQ(SignedArea(above.RingX(0), above.RingY(0)), 0.75);
    EXPECT_DOUBLE_EQ(BandArea(below), 3.25);
    // The first band's first copy is the same polygon set with the lower bound's value.
    const ContourPolyline copy = engine.FillRegions()[0];
    EXPECT_EQ(copy.Level, 0);
    EXPECT_TRUE(std::equal(copy.X.begin(), copy.X.end(), below.X.begin(), below.X.end()));
    EXPECT_TRUE(std::equal(copy.Y.begin(), copy.Y.end(), below.Y.begin(), below.Y.end()));
}

// The painted area of every band as the bands of one polygon per triangle and band measured on this
// section before they were merged.
TEST(ContourBands, SameAreasAsBefore) {
    const auto section = BentSection(30, 12, [](float x, float y) {
        return 4 + 3 * std::sin(x / 40) + (100 - y) * (0.3 + 0.2 * std::cos(x / 70));
    });
    const std::vector<float> levels = {2, 3, 4, 5, 6, 7, 8};
    struct Case {
        bool clipRange;
        std::vector<std::pair<float, double>> areas;  // band value, area
    };
    const Case cases[] = {
        {true,
         {{2, 397.319129}, {3, 397.319129}, {4, 259.531744}, {5, 237.572757}, {6, 251.067271},
          {7, 290.151836}, {8, 268.436405}}},
        {false,
         {{-598, 356.517569}, {2, 356.517569}, {3, 397.319129}, {4, 259.531744}, {5, 237.572757},
          {6, 251.067271}, {7, 290.151836}, {8, 268.436405}, {608, 379.403254}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipRange);
        ContourEngine engine = EngineFor(section);
        ASSERT_TRUE(Triangulate(engine));
        ASSERT_TRUE(engine.BuildFillRegions(levels, c.clipRange).IsOk());
        ASSERT_EQ(engine.nRegions(), static_cast<int32_t>(c.areas.size()));  // one polyline a band
        for (int32_t i = 0; i < engine.nRegions(); ++i) {
            const ContourPolyline band = engine.FillRegions()[i];
            EXPECT_EQ(band.Level, c.areas[static_cast<size_t>(i)].first);
            EXPECT_NEAR(BandArea(band), c.areas[static_cast<size_t>(i)].second, 1e-5);
        }
    }
}

// ---- Random sections ----------------------------------------------------------------------------------


// Whether (x, y) lies on an edge of triangle e where the values, linear along the edge, equal level.
bool OnLevelInTriangle(const ContourEngine& engine, int32_t e, float x, float y, float level) {
    for (int j = 0; j < 3; ++j) {
        const auto u = static_cast<size_t>(engine.Elements()[static_cast<size_t>(3 * e + j)]);
        const auto v = static_cast<size_t>(engine.Elements()[static_cast<size_t>(3 * e + (j + 1) % 3)]);
        const double ux = engine.NodeX()[u], uy = engine.NodeY()[u], vx = engine.NodeX()[v],
                     vy = engine.NodeY()[v];
        const double length = std::hypot(vx - ux, vy - uy);
        // Points are singles: a few units in the last place of coordinates near 100.
        const double slack = 1e-6 * (std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy) + 1);
        if (std::fabs(Cross(vx - ux, vy - uy, x - ux, y - uy)) > slack * length) continue;
        const double t = ((x - ux) * (vx - ux) + (y - uy) * (vy - uy)) / (length * length);
        if (t < -slack / length || t > 1 + slack / length) continue;
        const double z = engine.NodeZ()[u] + t * (engine.NodeZ()[v] - engine.NodeZ()[u]);
        if (std::fabs(z - level) < 1e-3) return true;
    }
    return false;
}

double TriangleArea(const ContourEngine& engine, int32_t e) {
    const auto n = [&](int j) {
        return static_cast<size_t>(engine.Elements()[static_cast<size_t>(3 * e + j)]);
    };
    const auto& X = engine.NodeX();
    const auto& Y = engine.NodeY();
    return std::fabs(Cross(X[n(1)] - X[n(0)], Y[n(1)] - Y[n(0)], X[n(2)] - X[n(0)], Y[n(2)] - Y[n(0)])) / 2;
}

// The area of triangle e whose values lie between lo and hi, bounds included: the corners inside and
// the bounds' crossings of the edges, walked round the triangle (the crossings where the engine puts
// them).
double PieceArea(const ContourEngine& engine, int32_t e, float lo, float hi) {
    std::vector<float> x, y;
    for (int j = 0; j < 3; ++j) {
        auto a = engine.Elements()[static_cast<size_t>(3 * e + j)];
        auto b = engine.Elements()[static_cast<size_t>(3 * e + (j + 1) % 3)];
        const float za = engine.NodeZ()[static_cast<size_t>(a)], zb = engine.NodeZ()[static_cast<size_t>(b)];
        if (za >= lo && za <= hi) {
            x.push_back(engine.NodeX()[static_cast<size_t>(a)]);
            y.push_back(engine.NodeY()[static_cast<size_t>(a)]);
        }
        std::vector<float> bounds;
        for (const float bound : {lo, hi})
            if (std::min(za, zb) < bound && bound < std::max(za, zb)) bounds.push_back(bound);
        if (za > zb) std::reverse(bounds.begin(), bounds.end());
        const auto u = static_cast<size_t>(std::min(a, b)), v = static_cast<size_t>(std::max(a, b));
        const auto& X = engine.NodeX();
        const auto& Y = engine.NodeY();
        const auto& Z = engine.NodeZ();
        for (const float bound : bounds) {
            x.push_back(engine.InterpolateEdge(X[u], X[v], Z[u], Z[v], bound));
            y.push_back(engine.InterpolateEdge(Y[u], Y[v], Z[u], Z[v], bound));
        }
    }
    return x.size() < 3 ? 0 : std::fabs(SignedArea(x, y));
}

// The painted area of each band, by its value, and the area the triangles' pieces between the same
// bounds cover. Pass 0's copy of the first band is left out.
void ExpectBandsCoverTheirPieces(const ContourEngine& engine, const std::vector<float>& bounds,
                                 double section) {
    std::map<float, double> painted;
    for (int32_t i = 0; i < engine.nRegions(); ++i)
        if (!(i == 0 && engine.FillRegions()[i].Level == bounds.front()))
            painted[engine.FillRegions()[i].Level] += BandArea(engine.FillRegions()[i]);
    double total = 0;
    for (size_t j = 1; j < bounds.size(); ++j) {
        double pieces = 0;
        const float lo = std::min(bounds[j - 1], bounds[j]), hi = std::max(bounds[j - 1], bounds[j]);
        for (int32_t e = 0; e < engine.nElements(); ++e) pieces += PieceArea(engine, e, lo, hi);
        EXPECT_NEAR(painted[bounds[j]], pieces, 1e-6 * section) << "band up to " << bounds[j];
        total += painted[bounds[j]];
    }
    EXPECT_NEAR(total, section, 1e-4 * section);
}

TEST(ContourProperties, RandomSections) {
    std::mt19937 random(17);
    const std::vector<float> levels = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f};
    const std::vector<float> covering = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        ContourEngine engine = EngineFor(RandomSection(random));
        ASSERT_TRUE(Triangulate(engine));

        // Every segment of every line lies in one triangle, both ends on its level.
        ASSERT_TRUE(engine.TraceContours(levels).IsOk());
        for (int32_t i = 0; i < engine.nLines(); ++i) {
            const ContourPolyline line = engine.ContourLines()[i];
            ASSERT_GE(line.nPts(), 2);
            for (size_t k = 1; k < line.X.size(); ++k) {
                bool found = false;
                for (int32_t e = 0; e < engine.nElements() && !found; ++e)
                    found = OnLevelInTriangle(engine, e, line.X[k - 1], line.Y[k - 1], line.Level) &&
                            OnLevelInTriangle(engine, e, line.X[k], line.Y[k], line.Level);
                EXPECT_TRUE(found) << "line " << i << " segment " << k;
            }
        }

        // Each band paints what the triangles' pieces between its bounds cover, and bands covering all
        // values add up to the section.
        double section = 0;
        for (int32_t e = 0; e < engine.nElements(); ++e) section += TriangleArea(engine, e);
        ASSERT_TRUE(engine.BuildFillRegions(covering, true).IsOk());
        ExpectBandsCoverTheirPieces(engine, covering, section);
        // A falling range (negative intervals) bands the same section.
        const std::vector<float> falling(covering.rbegin(), covering.rend());
        ASSERT_TRUE(engine.BuildFillRegions(falling, true).IsOk());
        ExpectBandsCoverTheirPieces(engine, falling, section);
        // Without clipping, the outer bands take in what lies beyond the first and last level.
        const std::vector<float> inner = {2, 3, 4, 5, 6, 7, 8};
        ASSERT_TRUE(engine.BuildFillRegions(inner, false).IsOk());
        ExpectBandsCoverTheirPieces(engine, {2 - 600, 2, 3, 4, 5, 6, 7, 8, 8 + 600, 8 + 606}, section);
    }
}

// Whether the band's rings wind round (x, y).
bool Inside(const ContourPolyline& band, double x, double y) {
    int winding = 0;
    for (size_t r = 0; r < band.Rings.size(); ++r) {
        const auto X = band.RingX(r), Y = band.RingY(r);
        for (size_t k = 0; k < X.size(); ++k) {
            const size_t next = (k + 1) % X.size();
            const double cross = Cross(X[next] - X[k], Y[next] - Y[k], x - X[k], y - Y[k]);
            if (Y[k] <= y && Y[next] > y && cross > 0) ++winding;
            if (Y[k] > y && Y[next] <= y && cross < 0) --winding;
        }
    }
    return winding != 0;
}

// The same picture: a point inside a triangle lies in the band of its interpolated value, and in no
// other (points within a little of a bound are left out).
TEST(ContourProperties, PointsLieInTheBandOfTheirValue) {
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0, 1);
    const std::vector<float> bounds = {1, 2.5f, 4, 5, 7.5f, 9};
    for (int round = 0; round < 15; ++round) {
        SCOPED_TRACE(round);
        ContourEngine engine = EngineFor(RandomSection(random));
        ASSERT_TRUE(Triangulate(engine));
        ASSERT_TRUE(engine.BuildFillRegions(bounds, true).IsOk());
        // The bands by their upper bound (the first band's first copy has the lower one); an empty
        // band has no polyline.
        std::map<float, int32_t> bandOf;
        for (int32_t i = 0; i < engine.nRegions(); ++i) bandOf[engine.FillRegions()[i].Level] = i;
        for (int32_t e = 0; e < engine.nElements(); ++e) {
            if (TriangleArea(engine, e) < 1e-3) continue;
            const auto n = [&](int j) { return static_cast<size_t>(engine.Elements()[static_cast<size_t>(3 * e + j)]); };
            for (int sample = 0; sample < 4; ++sample) {
                double a = unit(random), b = unit(random);
                if (a + b > 1) {
                    a = 1 - a;
                    b = 1 - b;
                }
                const auto mix = [&](const std::vector<float>& v) {
                    return v[n(0)] + a * (v[n(1)] - v[n(0)]) + b * (v[n(2)] - v[n(0)]);
                };
                const double x = mix(engine.NodeX()), y = mix(engine.NodeY()), z = mix(engine.NodeZ());
                if (std::any_of(bounds.begin(), bounds.end(), [z](float bound) { return std::fabs(z - bound) < 1e-3; }))
                    continue;
                for (size_t j = 1; j < bounds.size(); ++j) {
                    const float lo = bounds[j - 1], hi = bounds[j];
                    const auto band = bandOf.find(hi);
                    EXPECT_EQ(band != bandOf.end() && Inside(engine.FillRegions()[band->second], x, y),
                              z > lo && z < hi)
                        << "triangle " << e << " value " << z << " band up to " << hi;
                }
            }
        }
    }
}

// ---- Steps in order -----------------------------------------------------------------------------------

// Everything a run leaves, to compare two engines by.
void ExpectSameResults(const ContourEngine& a, const ContourEngine& b) {
    EXPECT_EQ(a.NodeX(), b.NodeX());
    EXPECT_EQ(a.NodeY(), b.NodeY());
    EXPECT_EQ(a.NodeZ(), b.NodeZ());
    EXPECT_EQ(a.SortedNodes(), b.SortedNodes());
    EXPECT_EQ(a.ColumnStart(), b.ColumnStart());
    EXPECT_EQ(a.Elements(), b.Elements());
    const auto same = [](const ContourPolylineList& p, const ContourPolylineList& q) {
        ASSERT_EQ(p.size(), q.size());
        EXPECT_EQ(p.PointCount(), q.PointCount());
        EXPECT_EQ(p.RingCount(), q.RingCount());
        for (int32_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].Level, q[i].Level) << i;
            EXPECT_TRUE(std::ranges::equal(p[i].X, q[i].X) && std::ranges::equal(p[i].Y, q[i].Y)) << i;
            ASSERT_EQ(p[i].Rings.size(), q[i].Rings.size()) << i;
            for (size_t r = 0; r < p[i].Rings.size(); ++r) {
                EXPECT_EQ(p[i].Rings[r].Start, q[i].Rings[r].Start) << i;
                EXPECT_EQ(p[i].Rings[r].Count, q[i].Rings[r].Count) << i;
            }
        }
    };
    same(a.ContourLines(), b.ContourLines());
    same(a.FillRegions(), b.FillRegions());
}

// The engine keeps its working lists from one drawing to the next: a smaller section after a larger
// one (fewer nodes, columns, triangles, crossings and levels, other values) gives what a new engine
// gives, smoothed or not, and so does the larger one after it. The columns come from right to left,
// so that the nodes' sort and its buffers take part; the smaller section's distances differ in three
// bytes, so that its sort takes an odd number of passes and leaves the order in the buffer that was
// its second one (the buffers change places at every pass).
TEST(ContourRun, SmallerAfterLarger) {
    auto large = BentSection(60, 25, [](float x, float y) { return x / 40 + (100 - y) / 3 + std::sin(x / 30); });
    auto small = BentSection(9, 6, [](float x, float y) { return 10 - x / 12 + (100 - y) / 4; });
    for (TestColumn& c : small) c.x += 1.0f / 128;
    std::ranges::reverse(large);
    std::ranges::reverse(small);
    ContourSettings many, few;
    for (int i = 0; i < 30; ++i) many.Levels.push_back(0.5f + 0.5f * i);
    few.Levels = {1, 3, 5, 7, 9};
    for (const bool smoothing : {false, true}) {
        SCOPED_TRACE(smoothing);
        many.UseSmoothing = few.UseSmoothing = smoothing;
        ContourEngine kept = EngineFor(large);
        EXPECT_TRUE(kept.Run(many).Messages.empty());
        const ContourEngine larger = kept;
        const ContourEngine fresh = EngineFor(small);
        kept.DataX = fresh.DataX;
        kept.DataY = fresh.DataY;
        kept.DataZ = fresh.DataZ;
        kept.Xmin = fresh.Xmin, kept.Xmax = fresh.Xmax, kept.Ymin = fresh.Ymin, kept.Ymax = fresh.Ymax;
        kept.Zmin = fresh.Zmin, kept.Zmax = fresh.Zmax;
        ContourEngine alone = fresh;
        EXPECT_TRUE(kept.Run(few).Messages.empty());
        EXPECT_TRUE(alone.Run(few).Messages.empty());
        ASSERT_GT(alone.nLines(), 0);
        ASSERT_GT(alone.nRegions(), 0);
        ExpectSameResults(kept, alone);
        // And the larger again.
        kept.DataX = larger.DataX;
        kept.DataY = larger.DataY;
        kept.DataZ = larger.DataZ;
        kept.Xmin = larger.Xmin, kept.Xmax = larger.Xmax, kept.Ymin = larger.Ymin, kept.Ymax = larger.Ymax;
        kept.Zmin = larger.Zmin, kept.Zmax = larger.Zmax;
        EXPECT_TRUE(kept.Run(many).Messages.empty());
        ExpectSameResults(kept, larger);
    }
}

TEST(ContourRun, CallingOrder) {
    ContourSettings settings;
    settings.Levels = {2, 4, 6, 8};
    const auto section = BentSection(30, 12, [](float x, float y) { return x / 30 + (100 - y) / 2; });
    ContourEngine engine = EngineFor(section);
    ContourRun run = engine.Run(settings);
    EXPECT_FALSE(run.Stopped);
    EXPECT_TRUE(run.Messages.empty());
    EXPECT_GT(engine.nLines(), 0);
    EXPECT_GT(engine.nRegions(), 0);

    settings.FillContours = false;
    settings.Levels.clear();
    run = engine.Run(settings);
    EXPECT_FALSE(run.Stopped);
    EXPECT_EQ(run.Messages, std::vector<std::string>{"Contour Error: No contours"});
    EXPECT_EQ(engine.nRegions(), 0);

    // No data at all: the nodes are empty and grouping stops the run.
    engine = ContourEngine();
    run = engine.Run(settings);
    EXPECT_TRUE(run.Stopped);
    EXPECT_EQ(run.Messages, std::vector<std::string>{"Contour Error: there must be at least 2 groups"});
}

// ---- Smoothed lines ----------------------------------------------------------------------------------

TEST(ContourSpline, CubicIsReproduced) {
    const std::vector<double> t = {0, 1, 2, 3, 4};
    std::vector<double> v;
    for (const double x : t) v.push_back(x * x * x - 2 * x);
    SplineCoefficients c;
    ASSERT_TRUE(CreateSpline(t, v, c).IsOk());
    EXPECT_NEAR(EvalSpline(t, v, c, 2.5, 0), 2.5 * 2.5 * 2.5 - 5, 1e-9);
    EXPECT_NEAR(EvalSpline(t, v, c, 2.5, 1), 3 * 2.5 * 2.5 - 2, 1e-9);
    EXPECT_NEAR(EvalSpline(t, v, c, 2.5, 2), 6 * 2.5, 1e-9);
    EXPECT_NEAR(EvalSpline(t, v, c, 2.5, 3), 6, 1e-9);
    EXPECT_NEAR(EvalSpline(t, v, c, 2.5, 7), (v[2] + v[3]) / 2, 1e-9);  // straight between the points
    EXPECT_EQ(EvalSpline(t, v, c, 2.5, -1), 0);
    for (size_t k = 0; k < t.size(); ++k) EXPECT_NEAR(EvalSpline(t, v, c, t[k], 0), v[k], 1e-9);

    const std::vector<double> two = {1, 3}, line = {2, 6};
    ASSERT_TRUE(CreateSpline(two, line, c).IsOk());
    EXPECT_DOUBLE_EQ(EvalSpline(two, line, c, 2, 0), 4);
    EXPECT_DOUBLE_EQ(EvalSpline(two, line, c, 5, 1), 2);

    EXPECT_EQ(CreateSpline(std::vector<double>{1}, std::vector<double>{1}, c).Message(),
              "Contour Error: CreateSpline(): n<2");
    EXPECT_EQ(CreateSpline(two, line, c).IsOk(), true);
    const std::vector<double> repeated = {0, 1, 1};
    EXPECT_EQ(CreateSpline(repeated, std::vector<double>{0, 1, 2}, c).Message(),
              "Contour Error: CreateSpline(): X values out of order or duplicate");
}

TEST(ContourSpline, SmoothedLines) {
    const auto section = BentSection(10, 8, [](float x, float y) { return x / 10 + (100 - y); });
    ContourEngine engine = EngineFor(section);
    ASSERT_TRUE(Triangulate(engine));
    const std::vector<float> levels = {3.3f};
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    ASSERT_EQ(engine.nLines(), 1);
    const std::vector<float> rawX(engine.ContourLines()[0].X.begin(), engine.ContourLines()[0].X.end());
    const std::vector<float> rawY(engine.ContourLines()[0].Y.begin(), engine.ContourLines()[0].Y.end());
    ASSERT_GT(rawX.size(), 2u);

    engine.SplineOn = true;
    engine.SplineSub = 4;
    ASSERT_TRUE(engine.TraceContours(levels).IsOk());
    const ContourPolyline smooth = engine.ContourLines()[0];
    EXPECT_EQ(static_cast<size_t>(smooth.nPts()), (rawX.size() - 1) * 4 + 1);
    for (size_t k = 0; k < rawX.size(); ++k) {  // through every crossing
        EXPECT_NEAR(smooth.X[4 * k], rawX[k], 1e-3);
        EXPECT_NEAR(smooth.Y[4 * k], rawY[k], 1e-3);
    }
}

}  // namespace
