#include "CellPicking.h"

#include <gtest/gtest.h>

using namespace CellPicking;

// Three columns of 100 m from the downstream end, layers of 1 m from 10 m down:
//
//   elevation  10 +-----+-----+-----+
//               9 | s12 | s11 | s10 |      s12 has layers 1 and 2 (bottom 8),
//               8 +-----+     |     |      s11 layers 1 to 4 (bottom 6),
//               6       +-----+     |      s10 layers 1 to 3 (bottom 7)
//                 0    100   200   300  distance
TEST(CellPicking, ClicksFindTheirCellColumnByColumn) {
    const std::vector<Column> columns = {
        {12, 100, {9, 8}},
        {11, 200, {9, 8, 7, 6}},
        {10, 300, {9, 8, 7}},
    };
    // One inch of picture per 100 m and per metre, the plot 0.5 in from the left and bottom.
    Placement placement{0.5, 0.5, 100, 1, 0, 300, 5};
    struct Case {
        const char* name;
        double x, y;
        std::optional<Hit> hit;
    };
    const Case cases[] = {
        {"top layer", 1.0, 5.5, Hit{12, 1}},
        {"second layer", 2.0, 3.8, Hit{11, 2}},
        {"below a shallow column: the next one upstream", 1.0, 2.7, Hit{11, 3}},
        {"below every column", 2.0, 0.6, std::nullopt},
        {"left of the distance axis", 0.4, 4.5, std::nullopt},
        {"right of it", 3.6, 4.5, std::nullopt},
        {"on the axis' end", 3.5, 4.5, std::nullopt},  // no column ends beyond 300 m
    };
    for (const Case& c : cases) EXPECT_EQ(PickCell(columns, placement, c.x, c.y), c.hit) << c.name;

    // With the elevation axis from 7 to 9.5 m the cells below 7 m and above 9.5 m are not drawn, and a
    // click beyond the axis picks nothing.
    Placement narrow{0.5, 0.5, 100, 1, 0, 300, 7, 9.5};
    EXPECT_EQ(PickCell(columns, narrow, 1.0, 2.0), (Hit{12, 2}));  // 8.5 m
    EXPECT_EQ(PickCell(columns, narrow, 1.0, 0.6), (Hit{11, 3}));  // 7.1 m
    EXPECT_EQ(PickCell(columns, narrow, 1.0, 0.4), std::nullopt);  // 6.9 m: below the axis
    EXPECT_EQ(PickCell(columns, narrow, 1.0, 3.1), std::nullopt);  // 9.6 m: above it
    EXPECT_EQ(PickCell(columns, narrow, 1.0, 3.0), (Hit{12, 1}));  // its end

    // The same grid on a reversed distance axis: 300 m at the left.
    placement.distanceMin = 300, placement.distanceMax = 0, placement.distancePerInch = -100;
    EXPECT_EQ(PickCell(columns, placement, 3.0, 5.5), (Hit{12, 1}));
    EXPECT_EQ(PickCell(columns, placement, 1.0, 4.7), (Hit{10, 1}));
    EXPECT_EQ(PickCell(columns, placement, 3.6, 4.5), std::nullopt);
}

TEST(CellPicking, OutletBoxIncludesItsEdges) {
    EXPECT_TRUE(InOutletBox(0.05, 0.10));
    EXPECT_TRUE(InOutletBox(0.25, 0.25));
    EXPECT_FALSE(InOutletBox(0.26, 0.2));
    EXPECT_FALSE(InOutletBox(0.1, 0.09));
}
