// The grid of the parameter forms: a table view over a flat table of cell texts and colours, with
// leading fixed (label) rows and columns and one current cell, as the grid manager drives it.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QTableView>
#include <map>
#include <string>
#include <vector>

#include "clsGridMan.h"

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override;

    void Resize(int rows, int cols);
    const std::string& Text(int row, int col) const { return texts_[Index(row, col)]; }
    void SetText(int row, int col, const std::string& text, bool notify);
    void SetColour(int row, int col, uint32_t rgb, bool notify);
    void SetFixedRows(int rows) { fixedRows_ = rows; }
    void SetFixedCols(int cols) { fixedCols_ = cols; }
    void SetCentred(int col, bool centred);
    void Refresh();

  private:
    size_t Index(int row, int col) const { return static_cast<size_t>(row) * cols_ + col; }

    int rows_ = 0, cols_ = 0, fixedRows_ = 0, fixedCols_ = 0;
    std::vector<std::string> texts_;
    std::vector<uint32_t> colours_;
    std::vector<bool> centred_;
};

class FlexGrid : public QTableView, public GridSurface {
    Q_OBJECT

  public:
    explicit FlexGrid(QWidget* parent = nullptr);

    FlexGridModel* Model() { return &model_; }
    // Column width in twips, as the forms give them.
    void SetColumnWidthTwips(int col, int twips);
    void SetColumnCentred(int col, bool centred) { model_.SetCentred(col, centred); }
    // Makes a cell current, shows it and selects it (a bad cell on OK).
    void SelectCell(int row, int col);

    // GridSurface
    void SetVisible(bool visible) override { setVisible(visible); }
    void SetRedraw(bool redraw) override;
    void SetRows(int rows) override;
    void SetCols(int cols) override;
    void SetFixedRows(int rows) override;
    void SetFixedCols(int cols) override;
    int Row() const override { return row_; }
    int Col() const override { return col_; }
    void SetRow(int row) override;
    void SetCol(int col) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    Rect CellRect() const override;
    void SetCellBackColor(uint32_t rgb) override;
    int Left() const override { return x(); }
    int Top() const override { return y(); }

  signals:
    // A key typed on the grid (character code; 13 Enter, 27 Esc, 8 Backspace).
    void KeyTyped(int keyAscii);
    void CellDoubleClicked();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    void SyncCurrent();
    bool Valid() const {
        return row_ >= 0 && row_ < model_.rowCount() && col_ >= 0 && col_ < model_.columnCount();
    }

    FlexGridModel model_;
    bool redraw_ = true;
    bool syncing_ = false;
    int row_ = 0, col_ = 0;
    int rows_ = 0, cols_ = 0;
};
