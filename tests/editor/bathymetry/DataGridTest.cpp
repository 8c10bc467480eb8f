#include <gtest/gtest.h>

#include "BthFixtures.h"
#include "BthGrid.h"

namespace {

// NWB = 2, IMX = 10, KMX = 5: water body 1 segments 1..5, water body 2 segments 6..10.
struct TwoBodies : Grid {
    TwoBodies() : Grid({{1, 1, 1}, {2, 2, 2}}, {{2, 4}, {7, 9}}, 10, 5) {
        bf.setWidth(3, 2, 12.345f);
        bf.setHeight(2, 3, 0.5f);
        Load();
    }
};

TEST(DataGrid, Layout) {
    TwoBodies g;
    const BthGrid grid(g.bc.BthWork);
    EXPECT_EQ(grid.Rows(), 12);
    EXPECT_EQ(grid.Cols(), 25);
    EXPECT_EQ(grid.ValueColumn(1), 5);
    EXPECT_EQ(grid.ValueColumn(10), 23);
    EXPECT_EQ(grid.SegmentOfColumn(24), 10);
    EXPECT_EQ(grid.ColumnWidthTwips(3), 100);
    EXPECT_EQ(grid.ColumnWidthTwips(4), 0);
    EXPECT_EQ(grid.ColumnWidthTwips(7), 800);
    struct Cell {
        int32_t row, col;
        const char* text;
        bool editable;
    };
    const Cell cells[] = {
        {0, 0, "Segment", false}, {4, 0, "Friction", false},  {6, 0, "Layer", false},
        {8, 0, "2", false},       {1, 4, "DLX", false},       {6, 2, "DZ #2", false},
        {9, 2, ".50", true},      {0, 9, "3", false},         {1, 9, "130.000", true},
        {6, 9, "Width", false},   {6, 10, "Elev-top", false}, {8, 9, "12.35", true},
        {8, 10, "0", false},      {7, 9, ".00", true},        {5, 9, "", false},
        {8, 3, "", false},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(grid.Text(c.row, c.col), c.text) << c.row << "," << c.col;
        EXPECT_EQ(grid.Editable(c.row, c.col), c.editable) << c.row << "," << c.col;
    }
    EXPECT_EQ(BthGrid::TwoDecimals(-1.25f), "-1.25");
    EXPECT_EQ(BthGrid::TwoDecimals(-0.5f), "-.50");
    EXPECT_EQ(BthGrid::ElevationText(101.239f), "101.23");
    EXPECT_EQ(BthGrid::ElevationText(-0.001f), "-0.01");
}

// A cell shows its value as the bathymetry file writes it, in 8 columns: no digit the file drops. Widths
// and heights keep two decimals while the file keeps them.
TEST(DataGrid, ValuesShowAsTheFileWritesThem) {
    struct Case {
        const char* name;
        int32_t row;  // 1 to 4 a segment value of segment 3, from 7 a width of segment 3
        float value;
        const char* text;
    };
    const Case cases[] = {
        {"an angle of seven digits", 3, -0.8745529f, "-.87455"},
        {"an elevation", 2, 1234.567f, "1234.57"},
        {"a length, with the zeros the file writes", 1, 674.1f, "674.100"},
        {"a width of two decimals", 8, 12.345f, "12.35"},
        {"the widest width that keeps two decimals", 8, 9999.99f, "9999.99"},
        {"a width whose second decimal the file drops", 8, 12345.67f, "12345.7"},
        {"a negative width", 8, -999.99f, "-999.99"},
        {"a width under 1, without its zero", 8, 0.5f, ".50"},
        {"a negative width under 1", 8, -0.254f, "-.25"},
        {"a width rounded up to its second decimal", 8, 2.999f, "3.00"},
        {"a negative width of eight characters, as the field holds it", 8, -9999.99f, "-10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoBodies g;
        clsBthData& w = g.bc.BthWork;
        if (c.row == 1) w.setfDLX(2, c.value);
        if (c.row == 2) w.setfELWS(2, c.value);
        if (c.row == 3) w.setfPHI0(2, c.value);
        if (c.row >= 7) w.setfB(2, c.row - 7, c.value);
        BthGrid grid(w);
        EXPECT_EQ(grid.Text(c.row, 9), c.text);
        // The shown text is no edit: the value keeps its precision.
        EXPECT_FALSE(grid.SetEdit(c.row, 9, c.text));
    }
}

// Only edited cells are stored: a width shown as 12.35 keeps 12.345 until it is edited; a height goes
// to every segment of its water body.
TEST(DataGrid, StoresOnlyEditedCells) {
    TwoBodies g;
    BthGrid grid(g.bc.BthWork);
    EXPECT_FALSE(grid.SetEdit(8, 9, "12.35"));  // the shown text: no edit
    EXPECT_TRUE(grid.SetEdit(9, 2, "2.5"));     // layer 3 of water body 2
    EXPECT_TRUE(grid.SetEdit(1, 11, "42"));     // DLX of segment 4
    EXPECT_FALSE(grid.SetEdit(8, 10, "1"));     // an elevation is not editable
    EXPECT_EQ(grid.Text(9, 2), "2.5");
    const BthGrid::StoreResult stored = grid.Store(g.bc.BthWork);
    ASSERT_TRUE(stored.outcome);
    EXPECT_FALSE(grid.HasEdits());
    EXPECT_FLOAT_EQ(g.bc.BthWork.fB(2, 1), 12.345f);
    EXPECT_FLOAT_EQ(g.bc.BthWork.fDLX(3), 42.0f);
    for (int32_t i = 5; i <= 9; ++i) EXPECT_FLOAT_EQ(g.bc.BthWork.fH(i, 2), 2.5f) << i;
    EXPECT_FLOAT_EQ(g.bc.BthWork.fH(2, 2), g.bf.Height(1, 3));
}

// A cell that is no number stops the store, named with the cell; a number written with a comma is
// named so, with its reading(s) with a point, as the forms name it; a long text is quoted by a prefix.
TEST(DataGrid, ACellThatIsNotANumberStopsTheStore) {
    struct Case {
        std::string text;
        const char* told;
    };
    const Case cases[] = {
        {"", "\"\" is not a number: the width of segment 5, layer 3 needs one. Nothing was stored."},
        {"-", "\"-\" is not a number: the width of segment 5, layer 3 needs one. Nothing was stored."},
        {"1e", "\"1e\" is not a number: the width of segment 5, layer 3 needs one. Nothing was stored."},
        {"1.2.3",
         "\"1.2.3\" is not a number: the width of segment 5, layer 3 needs one. Nothing was stored."},
        {"abc", "\"abc\" is not a number: the width of segment 5, layer 3 needs one. Nothing was stored."},
        {std::string(40, '7') + "x",
         "\"777777777777777777777777...\" is not a number: the width of segment 5, layer 3 needs one. "
         "Nothing was stored."},
        {"120,6",
         "\"120,6\" is written with a decimal comma (or a thousands separator): the width of segment 5, "
         "layer 3 is written with a point and no thousands separator (\"120.6\"). Nothing was stored."},
        {" 1,250",
         "\"1,250\" is written with a decimal comma or a thousands separator: the width of segment 5, "
         "layer 3 is written with a point and no thousands separator (\"1.250\" or \"1250\"). Nothing "
         "was stored."},
    };
    for (const Case& c : cases) {
        TwoBodies g;
        BthGrid grid(g.bc.BthWork);
        grid.SetEdit(1, 11, "42");
        grid.SetEdit(9, 13, c.text);  // width of segment 5, layer 3
        const BthGrid::StoreResult stored = grid.Store(g.bc.BthWork);
        ASSERT_FALSE(stored.outcome) << c.text;
        EXPECT_EQ(stored.row, 9);
        EXPECT_EQ(stored.col, 13);
        EXPECT_EQ(stored.outcome.Message(), c.told);
        EXPECT_TRUE(grid.HasEdits());
        EXPECT_FLOAT_EQ(g.bc.BthWork.fDLX(3), g.bf.DLX(4));  // nothing stored
    }
}

TEST(DataGrid, SelectionTable) {
    TwoBodies g;
    const BthGrid grid(g.bc.BthWork);
    struct Case {
        const char* name;
        int32_t row, col, rowSel, colSel;
        const char* seg;
        const char* lay;
        const char* wb;
        bool mergeSeg, mergeLayer, moved;
    };
    const Case cases[] = {
        {"width of layer 2 in segment 3 to elevation of layer 4 in segment 5", 8, 9, 10, 14, "SEG:3 - 5",
         "LAY:2 - 4", "WB:1 - 1", true, true, true},
        {"the same, the other way", 10, 14, 8, 9, "SEG:3 - 5", "LAY:2 - 4", "WB:1 - 1", true, true, true},
        {"label column only", 8, 0, 9, 0, "SEG:0 - 0", "LAY:2 - 3", "WB:1 - 1", false, true, true},
        {"a layer-height column picks its water body", 8, 2, 10, 2, "SEG:0 - 0", "LAY:2 - 4", "WB:2 - 2",
         false, true, true},
        {"rows above the layers", 1, 9, 6, 9, "SEG:3 - 3", "LAY:0 - 0", "WB:1 - 1", true, false, false},
        {"the last segment of water body 2", 1, 24, 1, 24, "SEG:10 - 10", "LAY:0 - 0", "WB:2 - 2", true,
         false, true},
        {"the current segment and layer", 7, 9, 7, 9, "SEG:3 - 3", "LAY:1 - 1", "WB:1 - 1", true, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BthGrid::Selection s = grid.Select(c.row, c.col, c.rowSel, c.colSel, 3, 1);
        EXPECT_EQ(s.segCaption, c.seg);
        EXPECT_EQ(s.layCaption, c.lay);
        EXPECT_EQ(s.wbCaption, c.wb);
        EXPECT_EQ(s.mergeSegEnabled, c.mergeSeg);
        EXPECT_EQ(s.mergeLayerEnabled, c.mergeLayer);
        EXPECT_EQ(s.moved, c.moved);
    }
    EXPECT_EQ(grid.Select(1, 24, 1, 24, 3, 1).brCaption, "BR:2 - 2");
}

}  // namespace
