// The data view's grid widget: a table view over the working copy through BthGrid, with the grid's
// fixed row and column as the view's headers (so the segment numbers and the layer labels stay in
// sight while the grid scrolls), and the in-cell edit box for real numbers.
#pragma once

#include <QAbstractTableModel>
#include <QLineEdit>
#include <QTableView>

#include "BthGrid.h"

// Model row r and column c are the grid's row r + 1 and column c + 1; the grid's row 0 and column 0
// are the headers. Every cell's text is made when it is asked for.
class BthGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit BthGridModel(BthGrid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The grid's shape or every value changed.
    void Reset();
    // One cell of the grid (grid coordinates) changed.
    void CellChanged(int row, int col);

  private:
    BthGrid& grid_;
};

class CellPaste;

// The in-cell edit box: a line edit that lets through what a real number can hold, typed or pasted
// (a paste by the keys, the menu, a drop or a middle click is judged as the same text typed), and ends
// its edit on Enter (kept), Esc (dropped) or when it loses the focus (kept) to anything but its own
// context menu.
class BthCellEdit : public QLineEdit {
    Q_OBJECT

  public:
    explicit BthCellEdit(QWidget* parent = nullptr);

    // Types a character as the user would, through the filter; GridKeys::kPaste pastes the clipboard.
    void Type(int keyAscii);

  signals:
    void Done(bool keep);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool keep_ = true;
    CellPaste* paste_;
};

class BthGridView : public QTableView {
    Q_OBJECT

  public:
    explicit BthGridView(QWidget* parent = nullptr);

  signals:
    // A key typed on the grid (character code; 13 Enter, 8 Backspace, GridKeys::kPaste a paste); Esc is
    // not passed on.
    void KeyTyped(int keyAscii);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
