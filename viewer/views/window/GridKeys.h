// Typed-key editing of a QTableWidget through the grid editing rules (GridKeyEdit.h): install a
// GridKeyEditor on a table and the table's keys edit its cells, Enter moves on, and Ctrl+C, Ctrl+X and
// Ctrl+V copy, cut and paste blocks as tab-separated text. The table's header row stands for the grid's
// fixed row 0; its fixed column 0 is the table's row header, or the table's own first column (read-only
// names beside the values, the row header hidden).
//
// Messages and the question before copying the whole grid go through the services the window gives; the
// clipboard is the system's unless the services name another.
#pragma once

#include <QObject>

#include "GridKeyEdit.h"

class QTableWidget;

// The table as an EditableGrid: grid row r (from 1) is the table's row r - 1; grid column c is the
// table's column c - 1, or column c when the table's first column is the fixed one.
class TableGrid : public EditableGrid {
  public:
    enum class FixedColumn { RowHeader, FirstColumn };
    explicit TableGrid(QTableWidget* table, FixedColumn fixed = FixedColumn::RowHeader)
        : table_(table), fixed_(fixed) {}
    int Rows() const override;
    int Cols() const override;
    int FixedRows() const override { return 1; }
    int FixedCols() const override { return 1; }
    int Row() const override;
    int Col() const override;
    int RowSel() const override;
    int ColSel() const override;
    void SetCurrent(int row, int col) override;
    std::string Text(int row, int col) const override;
    void SetText(int row, int col, const std::string& text) override;

  private:
    int Shift() const { return fixed_ == FixedColumn::RowHeader ? 1 : 0; }  // grid column less table column
    QTableWidget* table_;
    FixedColumn fixed_;
};

class GridKeyEditor : public QObject {
    Q_OBJECT
  public:
    // services: Message and AskYesNoCancel of the window (none: no message, and no question, so a copy of
    // the whole grid leaves the headers out); the clipboard's three are filled in when not given.
    GridKeyEditor(QTableWidget* table, GridEditServices services, bool numericOnly,
                  TableGrid::FixedColumn fixed = TableGrid::FixedColumn::RowHeader);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget* table_;
    GridEditServices services_;
    bool numericOnly_;
    TableGrid::FixedColumn fixed_;
};
