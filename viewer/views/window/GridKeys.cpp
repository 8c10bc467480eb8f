/*
 * TableGrid presents a QTableWidget in the grid coordinates of EditableGrid. Grid row 0 is the
 * horizontal header, and grid column 0 is the row header or the table's first column; Shift
 * converts between the two numberings. GridKeyEditor turns off Qt's own cell editors and filters
 * the table's key presses. It maps each press to a key code of the grid-editing rules and passes
 * it to GridKeyEdit, together with a TableGrid made for that press and the services, whose missing
 * clipboard members it fills from the system clipboard.
 */
#include "GridKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableWidget>
#include <algorithm>

// ---- TableGrid ------------------------------------------------------------------------------------------

int TableGrid::Rows() const {
    // The extra row is the header: a table of 10 rows is a grid of 11.
    return table_->rowCount() + 1;
}

int TableGrid::Cols() const {
    // Example: 5 table columns give 6 grid columns with the row header, or 5 when the first column
    // is the fixed one.
    return table_->columnCount() + Shift();
}

int TableGrid::Row() const {
    return table_->currentRow() + 1;
}

int TableGrid::Col() const {
    return table_->currentColumn() + Shift();
}

int TableGrid::RowSel() const {
    const int row = table_->currentRow(), col = table_->currentColumn();
    // Only the first selected range that holds the current cell counts; without one, the selection
    // is the current cell alone.
    for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
        if (row < range.topRow() || row > range.bottomRow() || col < range.leftColumn() ||
            col > range.rightColumn())
            continue;
        // Returns the range's other end. Example: current table row 2 in a range of rows 2..6
        // gives 6, which is grid row 7.
        return (row == range.topRow() ? range.bottomRow() : range.topRow()) + 1;
    }
    return row + 1;
}

int TableGrid::ColSel() const {
    const int row = table_->currentRow(), col = table_->currentColumn();
    for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
        if (row < range.topRow() || row > range.bottomRow() || col < range.leftColumn() ||
            col > range.rightColumn())
            continue;
        // A block never reaches into the fixed column of names, though the table lets it be selected.
        return std::max(FixedCols(), (col == range.leftColumn() ? range.rightColumn() : range.leftColumn()) + Shift());
    }
    return std::max(FixedCols(), col + Shift());
}

void TableGrid::SetCurrent(int row, int col) {
    // The inverse of Row and Col.
    table_->setCurrentCell(row - 1, col - Shift());
}

std::string TableGrid::Text(int row, int col) const {
    const int column = col - Shift();
    // The corner cell has no text; column is negative only at grid column 0 with the row header.
    if (row == 0 && column < 0) return {};
    // Headers without items of their own show the model's numbering.
    if (row == 0) return table_->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    if (column < 0) return table_->model()->headerData(row - 1, Qt::Vertical).toString().toStdString();
    const QTableWidgetItem* item = table_->item(row - 1, column);
    return item ? item->text().toStdString() : std::string();
}

// Items are created the first time they are written; text written to the corner is dropped.
void TableGrid::SetText(int row, int col, const std::string& text) {
    const QString value = QString::fromStdString(text);
    const int column = col - Shift();
    if (row == 0 && column < 0) return;
    if (row == 0) {
        if (!table_->horizontalHeaderItem(column)) table_->setHorizontalHeaderItem(column, new QTableWidgetItem);
        table_->horizontalHeaderItem(column)->setText(value);
    } else if (column < 0) {
        if (!table_->verticalHeaderItem(row - 1))
            table_->setVerticalHeaderItem(row - 1, new QTableWidgetItem);
        table_->verticalHeaderItem(row - 1)->setText(value);
    } else {
        if (!table_->item(row - 1, column)) table_->setItem(row - 1, column, new QTableWidgetItem);
        table_->item(row - 1, column)->setText(value);
    }
}

// ---- GridKeyEditor --------------------------------------------------------------------------------------

GridKeyEditor::GridKeyEditor(QTableWidget* table, GridEditServices services, bool numericOnly,
                             TableGrid::FixedColumn fixed)
    : QObject(table), table_(table), services_(std::move(services)), numericOnly_(numericOnly), fixed_(fixed) {
    // Keeps typed keys away from Qt's cell editor so that they reach the filter below.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->installEventFilter(this);
    if (!services_.ClipboardText) {
        // An empty optional means the clipboard holds no text, which is different from empty text.
        services_.ClipboardText = []() -> std::optional<std::string> {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            if (!data || !data->hasText()) return std::nullopt;
            return QApplication::clipboard()->text().toStdString();
        };
    }
    if (!services_.ClearClipboard) services_.ClearClipboard = [] { QApplication::clipboard()->clear(); };
    if (!services_.SetClipboard) {
        services_.SetClipboard = [](const std::string& text) {
            QApplication::clipboard()->setText(QString::fromStdString(text));
        };
    }
    if (!services_.FocusGrid) services_.FocusGrid = [table] { table->setFocus(); };
}

bool GridKeyEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the table itself are handled; everything else passes on.
    if (watched != table_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = 0;
    const bool control = keyEvent->modifiers() & Qt::ControlModifier;
    // Either the platform's standard sequence or Ctrl with the letter is accepted.
    if (keyEvent->matches(QKeySequence::Copy) || (control && keyEvent->key() == Qt::Key_C))
        key = General_Utilities::kKeyCopy;
    else if (keyEvent->matches(QKeySequence::Cut) || (control && keyEvent->key() == Qt::Key_X))
        key = General_Utilities::kKeyCut;
    else if (keyEvent->matches(QKeySequence::Paste) || (control && keyEvent->key() == Qt::Key_V))
        key = General_Utilities::kKeyPaste;
    else if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
        key = General_Utilities::kKeyEnter;
    else if (keyEvent->key() == Qt::Key_Backspace)
        key = General_Utilities::kKeyBackspace;
    else if (!keyEvent->text().isEmpty() && keyEvent->text().front().isPrint())
        key = keyEvent->text().front().unicode();
    else
        return QObject::eventFilter(watched, event);  // arrows, Tab and the like move as usual
    // With no current cell, the key is still consumed but edits nothing.
    if (table_->currentRow() < 0 || table_->currentColumn() < 0) return true;
    TableGrid grid(table_, fixed_);
    General_Utilities::GridKeyEdit(grid, key, keyEvent->text().toStdString(), numericOnly_, services_);
    // Returning true keeps the table's own key handling, such as keyboard search, from also acting
    // on the key.
    return true;
}
