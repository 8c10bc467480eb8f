// Small sections for the contouring tests: columns of nodes, each with its distance and, from the top
// down, the elevations and values of its nodes.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "ContourEngine.h"

// Options with the default styles and the levels 0 to 5, every second one labelled.
inline Contour_Module::ContourSettings SampleSettings() {
    Contour_Module::ContourSettings s;
    Contour_Module::SetContourDefaults(s, "Arial", 0);
    s.Levels = {0, 1, 2, 3, 4, 5};
    s.MajorInterval = 2;
    s.MinorInterval = 1;
    return s;
}

struct TestColumn {
    float x;
    std::vector<float> y;  // from the top down
    std::vector<float> z;
};

// The engine with the columns' nodes as data points, numbered column by column, each from the bottom up
// (the reverse of the engine's order, so that the sort has something to do), with bounds and value
// range taken from the data.
inline Contour_Module::ContourEngine EngineFor(const std::vector<TestColumn>& columns) {
    Contour_Module::ContourEngine engine;
    for (const TestColumn& c : columns)
        for (size_t k = c.y.size(); k-- > 0;) {
            engine.DataX.push_back(c.x);
            engine.DataY.push_back(c.y[k]);
            engine.DataZ.push_back(c.z[k]);
        }
    if (!engine.DataX.empty()) {
        const auto [xl, xh] = std::minmax_element(engine.DataX.begin(), engine.DataX.end());
        const auto [yl, yh] = std::minmax_element(engine.DataY.begin(), engine.DataY.end());
        const auto [zl, zh] = std::minmax_element(engine.DataZ.begin(), engine.DataZ.end());
        engine.Xmin = *xl;
        engine.Xmax = *xh;
        engine.Ymin = *yl;
        engine.Ymax = *yh;
        engine.Zmin = *zl;
        engine.Zmax = *zh;
    }
    return engine;
}

// Raw nodes, sorted, grouped and triangulated; true when every step succeeded.
inline bool Triangulate(Contour_Module::ContourEngine& engine) {
    return engine.LoadRawNodes().IsOk() && engine.SortNodes().IsOk() && engine.GroupColumns().IsOk() &&
           engine.BuildElements().IsOk();
}

// A section of `columns` columns, 10 apart, whose bed falls and rises along the section: column i has
// between 1 and `maxNodes` nodes 1 apart below a water surface at 100, values from `value`.
template <class Value>
std::vector<TestColumn> BentSection(int columns, int maxNodes, Value value) {
    std::vector<TestColumn> section;
    for (int i = 0; i < columns; ++i) {
        const double bend = std::sin(3.14159265358979 * i / std::max(1, columns - 1));
        const int nodes = std::max(1, static_cast<int>(std::lround(maxNodes * (0.4 + 0.6 * bend))));
        TestColumn c{static_cast<float>(10 * i), {}, {}};
        for (int k = 0; k < nodes; ++k) {
            const float y = 100.0f - static_cast<float>(k);
            c.y.push_back(y);
            c.z.push_back(static_cast<float>(value(c.x, y)));
        }
        section.push_back(c);
    }
    return section;
}

// A random section: 2 to 12 columns at random rising distances, each of 1 to 8 nodes at random falling
// elevations (at least one column of 2), values uniform in [0, 10).
inline std::vector<TestColumn> RandomSection(std::mt19937& random) {
    std::uniform_int_distribution<int> columnCount(2, 12), nodeCount(1, 8);
    std::uniform_real_distribution<float> step(0.5f, 20.0f), value(0.0f, 10.0f);
    std::vector<TestColumn> section;
    float x = 0;
    const int n = columnCount(random);
    for (int i = 0; i < n; ++i) {
        TestColumn c{x, {}, {}};
        x += step(random);
        float y = 50 + step(random);
        const int nodes = i == 0 ? std::max(2, nodeCount(random)) : nodeCount(random);
        for (int k = 0; k < nodes; ++k) {
            c.y.push_back(y);
            c.z.push_back(value(random));
            y -= step(random) / 4;
        }
        section.push_back(c);
    }
    return section;
}
