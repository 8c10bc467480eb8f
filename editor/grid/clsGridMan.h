// The model behind the grid of every parameter form.
//
// A form fills two tables, one value and one edit type per cell; the manager copies them into the
// form's grid, colours the cells by editability, places the form's in-cell edit box over the current
// cell when an edit starts, writes the edited text back into the grid when it ends, and finally copies
// the texts of every editable cell back into its value table, from which the form stores them. The
// manager holds no reference to the grid or the edit box: it reaches both through the two small
// surfaces below, which the window part implements over real widgets and the tests over plain tables.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

// A cell's value: nothing, a whole number, a single- or double-precision real, or a text.
using GridValue = std::variant<std::monostate, int32_t, float, double, std::string>;

// The text a value shows in its cell: whole numbers in decimal; reals in their shortest form of up to
// 7 significant digits (15 for doubles), plain between 1E-04 and 1E+07 (1E+15), else in exponent form
// with a sign and at least two exponent digits ("1E-05", "1.234568E+07").
std::string GridValueText(const GridValue& value);

// Edit types, shared with the edit box: 0 read-only, 1 ON/OFF, 2 integer, 3 real, 4 text, 5 to 17
// keyword lists.
namespace EditType {
inline constexpr int32_t ReadOnly = 0, OnOff = 1, Integer = 2, Real = 3, Text = 4, FirstList = 5,
                         LastList = 17;
}

// The keyword lists by the words they offer; each is the edit type of a cell that picks from it.
namespace KeywordList {
inline constexpr int32_t TermEt = 5;                  // TERM ET
inline constexpr int32_t QuickestUltimateUpwind = 6;  // QUICKEST ULTIMATE UPWIND
inline constexpr int32_t FreshSalt = 7;               // FRESH SALT
inline constexpr int32_t RectTrap = 8;                // RECT TRAP
inline constexpr int32_t EddyViscosity = 9;           // RNG QX QXN PARAB NICK TKE TKE1
inline constexpr int32_t SimpleDetail = 10;           // SIMPLE DETAIL
inline constexpr int32_t ExpImp = 11;                 // EXP IMP
inline constexpr int32_t MannChezy = 12;              // MANN CHEZY
inline constexpr int32_t PointLine = 13;              // POINT LINE
inline constexpr int32_t GateVariable = 14;           // ZGT B FLOW
inline constexpr int32_t DownLat = 15;                // DOWN LAT
inline constexpr int32_t Placement = 16;              // DISTR SPECIFY DENSITY
inline constexpr int32_t WaterBodyType = 17;          // RIVER LAKE ESTUARY
}  // namespace KeywordList

inline constexpr uint32_t kReadOnlyColour = 0xD4D4D4;  // RGB(212, 212, 212)
inline constexpr uint32_t kEditableColour = 0xFFFFFF;

// What the manager needs of a grid control. Cell geometry is in the grid's own units.
class GridSurface {
  public:
    struct Rect {
        int left = 0, top = 0, width = 0, height = 0;
    };
    virtual ~GridSurface() = default;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetRedraw(bool redraw) = 0;
    virtual void SetRows(int rows) = 0;
    virtual void SetCols(int cols) = 0;
    virtual void SetFixedRows(int rows) = 0;
    virtual void SetFixedCols(int cols) = 0;
    virtual int Row() const = 0;
    virtual int Col() const = 0;
    virtual void SetRow(int row) = 0;
    virtual void SetCol(int col) = 0;
    virtual std::string Text() const = 0;  // of the current cell
    virtual void SetText(const std::string& text) = 0;
    virtual Rect CellRect() const = 0;  // of the current cell, relative to the grid
    virtual void SetCellBackColor(uint32_t rgb) = 0;
    virtual int Left() const = 0;  // the grid's place in its form
    virtual int Top() const = 0;
};

// What the manager needs of the in-cell edit box.
class EditSurface {
  public:
    virtual ~EditSurface() = default;
    virtual void Move(int left, int top, int width, int height) = 0;
    virtual void SetEBType(int32_t type) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void BringToFront() = 0;
    virtual void SetFocus() = 0;
};

// Whether ending an edit writes the edit box's text into its cell. One for the whole editor: set when
// an edit starts, cleared by Esc in the edit box.
extern bool bCommitEdit;

class clsGridMan {
  public:
    int16_t Rows = 0;
    int16_t Cols = 0;
    int16_t FixedRows = 0;
    int16_t FixedCols = 0;

    // Row 0 to Rows - 1, column 0 to Cols - 1; std::out_of_range outside, nothing changed.
    const GridValue& GridData(int row, int col) const;
    // Stores the value and raises Change, also when the value does not change.
    void setGridData(int row, int col, GridValue value);
    int32_t GridType(int row, int col) const;
    void setGridType(int row, int col, int32_t type);

    // Sizes the tables to max(nRows, 1) by max(nCols, 1), keeping the cells that remain.
    void Init(int nRows, int nCols);

    void showGrid(GridSurface& grd);
    void PrepareCellEditing(GridSurface& grdGrid, EditSurface& txtCellEdit);
    void CleanupCellEditing(GridSurface& grdGrid, EditSurface& txtCellEdit);
    // Copies the grid text of every editable cell into the value table as text; raises no Change.
    void SaveCellValues(GridSurface& grdGrid);

    // The cell of the edit in progress.
    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }

    std::function<void()> Change;

  private:
    size_t Index(int row, int col) const;

    std::vector<GridValue> values_;
    std::vector<int32_t> types_;
    int16_t editRow_ = 0;
    int16_t editCol_ = 0;
};
