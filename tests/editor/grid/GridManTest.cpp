// The grid manager over a table grid: sizing, colouring, the edit round trip and the value texts.
#include <gtest/gtest.h>

#include "FakeGridSurface.h"
#include "clsGridMan.h"

TEST(GridMan, InitGivesAtLeastOneByOneAndKeepsCells) {
    clsGridMan gm;
    gm.Init(0, -3);
    EXPECT_EQ(gm.Rows, 1);
    EXPECT_EQ(gm.Cols, 1);
    gm.Init(2, 2);
    gm.setGridData(1, 1, 5);
    gm.setGridType(1, 1, EditType::Integer);
    gm.Init(3, 4);
    EXPECT_EQ(std::get<int32_t>(gm.GridData(1, 1)), 5);
    EXPECT_EQ(gm.GridType(1, 1), EditType::Integer);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(gm.GridData(2, 3)));
    EXPECT_EQ(gm.GridType(2, 3), 0);
}

TEST(GridMan, IndicesOutsideTheTablesAreRefused) {
    clsGridMan gm;
    gm.Init(2, 3);
    EXPECT_THROW(gm.GridData(2, 0), std::out_of_range);
    EXPECT_THROW(gm.setGridData(0, 3, 1), std::out_of_range);
    EXPECT_THROW(gm.setGridType(-1, 0, 1), std::out_of_range);
}

TEST(GridMan, EveryWriteRaisesChangeEvenWithTheSameValue) {
    clsGridMan gm;
    gm.Init(2, 2);
    int changes = 0;
    gm.Change = [&] { ++changes; };
    gm.setGridData(0, 0, 7);
    gm.setGridData(0, 0, 7);
    gm.setGridType(0, 0, 2);
    EXPECT_EQ(changes, 2);
}

TEST(GridMan, ShowGridColoursByTypeAndLeavesTheLastCellCurrent) {
    clsGridMan gm;
    gm.Init(3, 3);
    gm.FixedRows = 1;
    gm.FixedCols = 1;
    gm.setGridData(0, 1, std::string("head"));
    gm.setGridData(1, 1, 2.5f);
    gm.setGridType(1, 1, EditType::Real);
    FakeGrid grid;
    gm.showGrid(grid);
    EXPECT_TRUE(grid.visible);
    EXPECT_TRUE(grid.redraw);
    EXPECT_EQ(grid.redrawOffs, 1);
    EXPECT_EQ(grid.fixedRows, 1);
    EXPECT_EQ(grid.At(0, 1), "head");
    EXPECT_EQ(grid.At(1, 1), "2.5");
    EXPECT_EQ(grid.ColourAt(1, 1), kEditableColour);
    EXPECT_EQ(grid.ColourAt(0, 1), kReadOnlyColour);
    EXPECT_EQ(grid.ColourAt(2, 2), kReadOnlyColour);
    EXPECT_EQ(grid.row, 2);
    EXPECT_EQ(grid.col, 2);
}

TEST(GridMan, AllRowsFixedHidesTheGrid) {
    clsGridMan gm;
    gm.Init(2, 3);
    gm.FixedRows = 2;
    FakeGrid grid;
    grid.visible = true;
    gm.showGrid(grid);
    EXPECT_FALSE(grid.visible);
    EXPECT_EQ(grid.rows, 0);
}

TEST(GridMan, EditRoundTripWritesTheBoxIntoTheRememberedCell) {
    clsGridMan gm;
    gm.Init(3, 3);
    gm.FixedRows = 1;
    gm.FixedCols = 1;
    gm.setGridData(1, 2, 4);
    gm.setGridType(1, 2, EditType::Integer);
    FakeGrid grid;
    FakeEditBox box;
    gm.showGrid(grid);
    grid.row = 1, grid.col = 2;
    grid.At(1, 2) = "41";  // the grid holds the latest edits, not the table
    gm.PrepareCellEditing(grid, box);
    EXPECT_TRUE(bCommitEdit);
    EXPECT_TRUE(box.visible && box.front && box.focus);
    EXPECT_EQ(box.type, EditType::Integer);
    EXPECT_EQ(box.text, "41");
    EXPECT_EQ(box.left, 300 + 200);
    EXPECT_EQ(box.top, 615 + 20);
    box.text = "12";
    grid.row = 2, grid.col = 1;  // the user clicked elsewhere
    gm.CleanupCellEditing(grid, box);
    EXPECT_EQ(grid.At(1, 2), "12");
    EXPECT_EQ(grid.row, 2);
    EXPECT_EQ(grid.col, 1);
    EXPECT_FALSE(box.visible);
    EXPECT_EQ(box.text, "");
    EXPECT_EQ(std::get<int32_t>(gm.GridData(1, 2)), 4);  // the table waits for SaveCellValues

    // Esc: the edit ends without writing, the box is still emptied and hidden.
    grid.row = 1, grid.col = 2;
    gm.PrepareCellEditing(grid, box);
    box.text = "99";
    bCommitEdit = false;
    gm.CleanupCellEditing(grid, box);
    EXPECT_EQ(grid.At(1, 2), "12");
    EXPECT_FALSE(box.visible);
}

TEST(GridMan, ReadOnlyCellsNeverOpenTheBox) {
    clsGridMan gm;
    gm.Init(3, 3);
    FakeGrid grid;
    FakeEditBox box;
    gm.showGrid(grid);
    gm.PrepareCellEditing(grid, box);  // the bottom-right cell, of type 0
    EXPECT_FALSE(box.visible);
}

TEST(GridMan, SaveCellValuesTurnsEditableCellsIntoText) {
    clsGridMan gm;
    gm.Init(2, 2);
    gm.setGridData(0, 0, std::string("label"));
    gm.setGridData(1, 1, 5);
    gm.setGridType(1, 1, EditType::Integer);
    FakeGrid grid;
    gm.showGrid(grid);
    int changes = 0;
    gm.Change = [&] { ++changes; };
    gm.SaveCellValues(grid);
    EXPECT_EQ(std::get<std::string>(gm.GridData(1, 1)), "5");
    EXPECT_EQ(std::get<std::string>(gm.GridData(0, 0)), "label");
    EXPECT_EQ(changes, 0);
}

TEST(GridMan, ValueTexts) {
    struct Case {
        GridValue value;
        const char* text;
    };
    const Case cases[] = {
        {std::monostate{}, ""},
        {-12, "-12"},
        {std::string("ON"), "ON"},
        {0.0f, "0"},
        {1e-5f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {0.1f, "0.1"},
        {0.0001f, "0.0001"},
        {-2.5f, "-2.5"},
        {1234567.0f, "1234567"},
        {100.0f, "100"},
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
    };
    for (const Case& c : cases) EXPECT_EQ(GridValueText(c.value), c.text);
}
