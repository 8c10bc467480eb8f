// A grid and an edit box made of plain tables, for testing the grid manager and the form engine
// without a window. Cells are 100 wide and 20 high; the grid stands at (300, 615) in its form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "clsGridMan.h"

// Keeps every cell in two tables laid out row after row, at index row * cols + col. Text, SetText
// and SetCellBackColor act on the current cell, and at() throws when it lies outside the table.
class FakeGrid : public GridSurface {
  public:
    bool visible = false;
    // Counts only the calls that switch redrawing off, so a test can see how many passes were made
    // with it off.
    int redrawOffs = 0;  // passes with redrawing switched off
    bool redraw = true;
    int rows = 0, cols = 0, fixedRows = 0, fixedCols = 0;
    int row = 0, col = 0;
    std::vector<std::string> texts;
    std::vector<uint32_t> colours;

    void SetVisible(bool v) override { visible = v; }
    void SetRedraw(bool r) override {
        if (!r) ++redrawOffs;
        redraw = r;
    }
    // Each resize empties every text and colour, so set rows and cols before writing any cell.
    void SetRows(int r) override { Resize(r, cols); }
    void SetCols(int c) override { Resize(rows, c); }
    void SetFixedRows(int r) override { fixedRows = r; }
    void SetFixedCols(int c) override { fixedCols = c; }
    int Row() const override { return row; }
    int Col() const override { return col; }
    void SetRow(int r) override { row = r; }
    void SetCol(int c) override { col = c; }
    std::string Text() const override { return texts.at(static_cast<size_t>(row) * cols + col); }
    void SetText(const std::string& t) override { texts.at(static_cast<size_t>(row) * cols + col) = t; }
    // Relative to the grid: row 2, col 3 gives {300, 40, 100, 20}. Left and Top give the grid's
    // own place.
    Rect CellRect() const override { return {col * 100, row * 20, 100, 20}; }
    void SetCellBackColor(uint32_t rgb) override { colours.at(static_cast<size_t>(row) * cols + col) = rgb; }
    int Left() const override { return 300; }
    int Top() const override { return 615; }

    // Reads or writes any cell without moving the current one.
    std::string& At(int r, int c) { return texts.at(static_cast<size_t>(r) * cols + c); }
    uint32_t ColourAt(int r, int c) const { return colours.at(static_cast<size_t>(r) * cols + c); }

  private:
    void Resize(int r, int c) {
        rows = r;
        cols = c;
        texts.assign(static_cast<size_t>(r) * c, {});
        colours.assign(texts.size(), 0);
    }
};

// Records only the last value of each call. Once set, front and focus stay true.
class FakeEditBox : public EditSurface {
  public:
    int left = 0, top = 0, width = 0, height = 0;
    int32_t type = 0;
    std::string text;
    bool visible = false, front = false, focus = false;

    void Move(int l, int t, int w, int h) override { left = l, top = t, width = w, height = h; }
    void SetEBType(int32_t t) override { type = t; }
    void SetText(const std::string& t) override { text = t; }
    std::string Text() const override { return text; }
    void SetVisible(bool v) override { visible = v; }
    void BringToFront() override { front = true; }
    void SetFocus() override { focus = true; }
};
