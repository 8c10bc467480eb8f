// Typed-key editing of a QTableWidget through the grid editing rules (GridKeyEdit.h): install a
// GridKeyEditor on a table and the table's keys edit its cells, Enter moves on, and Ctrl+C, Ctrl+X and
// Ctrl+V copy, cut and paste blocks as tab-separated text. The table's header row and column stand for
// the grid's fixed row 0 and column 0.
#pragma once

#include <QObject>

#include "GridKeyEdit.h"

class QTableWidget;
class UserPrompts;

// The table as an EditableGrid: grid row r, column c (from 1) is the table's cell (r - 1, c - 1).
class TableGrid : public EditableGrid {
  public:
    explicit TableGrid(QTableWidget* table) : table_(table) {}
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
    QTableWidget* table_;
};

class GridKeyEditor : public QObject {
    Q_OBJECT
  public:
    GridKeyEditor(QTableWidget* table, UserPrompts& prompts, bool numericOnly);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTableWidget* table_;
    UserPrompts& prompts_;
    bool numericOnly_;
};
