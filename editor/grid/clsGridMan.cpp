/*
 * Keeps a row-major table of cell values and edit types, turns values into display text, and moves
 * that data to and from a grid surface and an in-cell edit box. Init sizes the tables, showGrid
 * copies texts and colours into the grid, PrepareCellEditing and CleanupCellEditing open and close
 * an edit on one cell, and SaveCellValues reads every editable cell's text back. The shared
 * bCommitEdit flag is set when an edit opens and decides at cleanup whether the box's text reaches
 * the cell.
 */
#include "clsGridMan.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

// Set only by PrepareCellEditing in this file and read by CleanupCellEditing.
bool bCommitEdit = false;

namespace {

// The shortest text of `digits` significant digits that reads back as the value, in the grid's
// notation.
template <class T>
std::string RealText(T value, int digits, int plainDigits) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    // Shortest round-trip text, limited to `digits` significant digits.
    char buf[64];
    // Tries 1, 2, … significant digits and stops at the first text that reads back equal; e.g.
    // 0.1f already round-trips as "1e-01", so precision stays 1. If none round-trips, precision
    // ends at `digits`.
    int precision = 1;
    for (; precision < digits; ++precision) {
        const auto r =
            std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
        T back{};
        std::from_chars(buf, r.ptr, back);
        if (back == value) break;
    }
    // Formats again because the loop's result is scoped to the loop.
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
    std::string sci(buf, r.ptr);  // d.dddde±xx
    const size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digitsText;
    for (char c : mantissa)
        if (c != '.') digitsText += c;
    while (digitsText.size() > 1 && digitsText.back() == '0') digitsText.pop_back();
    // Decided on the decimal text, not the binary value: 0.0001 in single precision lies just below
    // 1E-04 but shows as "0.0001".
    std::string out;
    // Plain notation for decimal exponents -4 up to plainDigits - 1; e.g. float 12345.6 gives
    // digits "123456", exponent 4, and so "12345.6", while 1e7f with plainDigits 7 gives "1E+07".
    if (exponent >= -4 && exponent < plainDigits) {
        const int pointAt = exponent + 1;  // digits before the decimal point
        // A negative or zero point position means leading zeros: 0.00012 has exponent -4, pointAt
        // -3, giving "0." + "000" + "12".
        if (pointAt <= 0) {
            out = "0." + std::string(-pointAt, '0') + digitsText;
        } else if (pointAt >= static_cast<int>(digitsText.size())) {
            // Whole numbers with fewer digits than places are padded: 1200 is digits "12", pointAt
            // 4, so "1200".
            out = digitsText + std::string(pointAt - digitsText.size(), '0');
        } else {
            out = digitsText.substr(0, pointAt) + "." + digitsText.substr(pointAt);
        }
    } else {
        out = digitsText.substr(0, 1);
        if (digitsText.size() > 1) out += "." + digitsText.substr(1);
        const int absExp = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (absExp < 10) out += '0';
        out += std::to_string(absExp);
    }
    return negative ? "-" + out : out;
}

}  // namespace

std::string GridValueText(const GridValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return RealText(v, 7, 7); }
        std::string operator()(double v) const { return RealText(v, 15, 15); }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, value);
}

// Cells are stored row by row; a bad index throws before anything is read or written.
size_t clsGridMan::Index(int row, int col) const {
    if (row < 0 || row >= Rows || col < 0 || col >= Cols)
        throw std::out_of_range("grid cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") is outside " + std::to_string(Rows) + " by " + std::to_string(Cols));
    return static_cast<size_t>(row) * Cols + col;
}

const GridValue& clsGridMan::GridData(int row, int col) const {
    return values_[Index(row, col)];
}

void clsGridMan::setGridData(int row, int col, GridValue value) {
    values_[Index(row, col)] = std::move(value);
    // Change may be left empty, so it is tested before the call.
    if (Change) Change();
}

int32_t clsGridMan::GridType(int row, int col) const {
    return types_[Index(row, col)];
}

void clsGridMan::setGridType(int row, int col, int32_t type) {
    // Unlike setGridData, changing a type raises no Change.
    types_[Index(row, col)] = type;
}

void clsGridMan::Init(int nRows, int nCols) {
    // Clamped to 1..32767 so the counts fit the int16_t members; Init(0, 40000) gives 1 by 32767.
    const int16_t rows = static_cast<int16_t>(std::clamp(nRows, 1, 32767));
    const int16_t cols = static_cast<int16_t>(std::clamp(nCols, 1, 32767));
    std::vector<GridValue> values(static_cast<size_t>(rows) * cols);
    std::vector<int32_t> types(values.size(), 0);
    // Copies only the overlap, reading with the old Cols and writing with the new cols: going from
    // 3x4 to 2x5 moves cell (1, 2) from slot 6 to slot 7.
    for (int r = 0; r < std::min(rows, Rows); ++r)
        for (int c = 0; c < std::min(cols, Cols); ++c) {
            values[static_cast<size_t>(r) * cols + c] = std::move(values_[static_cast<size_t>(r) * Cols + c]);
            types[static_cast<size_t>(r) * cols + c] = types_[static_cast<size_t>(r) * Cols + c];
        }
    // The sizes change only after the copy, which still needs the old Rows and Cols.
    Rows = rows;
    Cols = cols;
    values_ = std::move(values);
    types_ = std::move(types);
}

void clsGridMan::showGrid(GridSurface& grd) {
    // With no cell left outside the fixed rows or columns, the grid is hidden and left unfilled.
    if (FixedRows >= Rows || FixedCols >= Cols) {
        grd.SetVisible(false);
        return;
    }
    grd.SetVisible(true);
    // Redraw stays off while every cell is visited, then comes back on at the end.
    grd.SetRedraw(false);
    grd.SetRows(Rows);
    grd.SetCols(Cols);
    grd.SetFixedCols(FixedCols);
    grd.SetFixedRows(FixedRows);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            grd.SetRow(r);
            grd.SetCol(c);
            grd.SetText(GridValueText(GridData(r, c)));
            grd.SetCellBackColor(GridType(r, c) == EditType::ReadOnly ? kReadOnlyColour : kEditableColour);
        }
    grd.SetRedraw(true);
}

void clsGridMan::PrepareCellEditing(GridSurface& grdGrid, EditSurface& txtCellEdit) {
    const int row = grdGrid.Row();
    const int col = grdGrid.Col();
    // The last fixed row and column pass this test and are then decided by their type.
    if (row < FixedRows - 1 || col < FixedCols - 1) return;
    if (row < 0 || row >= Rows || col < 0 || col >= Cols) return;
    // The cell is recorded even when it proves read-only, so EditRow and EditCol follow the last
    // click.
    editRow_ = static_cast<int16_t>(row);
    editCol_ = static_cast<int16_t>(col);
    const int32_t type = GridType(row, col);
    if (type == EditType::ReadOnly) return;
    const GridSurface::Rect cell = grdGrid.CellRect();
    // The cell rectangle is relative to the grid, so the grid's offset places the box in form
    // coordinates.
    txtCellEdit.Move(grdGrid.Left() + cell.left, grdGrid.Top() + cell.top, cell.width, cell.height);
    bCommitEdit = true;
    txtCellEdit.SetEBType(type);
    txtCellEdit.SetText(grdGrid.Text());
    txtCellEdit.SetVisible(true);
    txtCellEdit.BringToFront();
    txtCellEdit.SetFocus();
}

void clsGridMan::CleanupCellEditing(GridSurface& grdGrid, EditSurface& txtCellEdit) {
    // The grid's current cell may have moved since the edit began, so the text goes to the
    // recorded cell and the current one is restored.
    if (bCommitEdit) {
        const int row = grdGrid.Row();
        const int col = grdGrid.Col();
        grdGrid.SetRow(editRow_);
        grdGrid.SetCol(editCol_);
        grdGrid.SetText(txtCellEdit.Text());
        grdGrid.SetRow(row);
        grdGrid.SetCol(col);
    }
    // The box is emptied and hidden whether or not the text was committed.
    txtCellEdit.SetText({});
    txtCellEdit.SetVisible(false);
}

void clsGridMan::SaveCellValues(GridSurface& grdGrid) {
    grdGrid.SetRedraw(false);
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c) {
            if (GridType(r, c) == EditType::ReadOnly) continue;
            grdGrid.SetRow(r);
            grdGrid.SetCol(c);
            // Each editable cell becomes a std::string, whatever kind of value it held before.
            values_[Index(r, c)] = grdGrid.Text();
        }
    grdGrid.SetRedraw(true);
}
