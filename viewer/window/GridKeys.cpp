/*
 * Adapts a QTableWidget to the EditableGrid interface and routes its key presses into the grid
 * editing routine. TableGrid maps grid positions counted from 1 onto table cells counted from 0,
 * with row 0 and column 0 standing for the headers. GridKeyEditor, a child object of its table,
 * turns off the table's own editing. It sorts each key press into copy, cut, paste, Enter,
 * Backspace or a printable character, and hands that key and a set of clipboard and prompt
 * callbacks to General_Utilities::GridKeyEdit on a fresh TableGrid; other keys reach the table as
 * usual.
 */
#include "GridKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableWidget>

#include "UserPrompts.h"
#include "WindowServices.h"

// ---- TableGrid ------------------------------------------------------------------------------------------

int TableGrid::Rows() const {
    // The header row is grid row 0, so a table of 5 rows reports 6.
    return table_->rowCount() + 1;
}

int TableGrid::Cols() const {
    return table_->columnCount() + 1;
}

// With no current cell currentRow is -1, which gives 0 here.
int TableGrid::Row() const {
    return table_->currentRow() + 1;
}

int TableGrid::Col() const {
    return table_->currentColumn() + 1;
}

// Returns the row at the far end of the selected range that holds the current cell: with table
// rows 2 to 6 selected, current row 2 gives 7 and current row 4 gives 3; with no such range the
// current row itself, as a one-cell selection.
int TableGrid::RowSel() const {
    const int row = table_->currentRow(), col = table_->currentColumn();
    for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
        if (row < range.topRow() || row > range.bottomRow() || col < range.leftColumn() ||
            col > range.rightColumn())
            continue;
        return (row == range.topRow() ? range.bottomRow() : range.topRow()) + 1;
    }
    return row + 1;
}

// The same as RowSel across columns, taking the far column of the range.
int TableGrid::ColSel() const {
    const int row = table_->currentRow(), col = table_->currentColumn();
    for (const QTableWidgetSelectionRange& range : table_->selectedRanges()) {
        if (row < range.topRow() || row > range.bottomRow() || col < range.leftColumn() ||
            col > range.rightColumn())
            continue;
        return (col == range.leftColumn() ? range.rightColumn() : range.leftColumn()) + 1;
    }
    return col + 1;
}

void TableGrid::SetCurrent(int row, int col) {
    table_->setCurrentCell(row - 1, col - 1);
}

std::string TableGrid::Text(int row, int col) const {
    // The corner cell has no text.
    if (row == 0 && col == 0) return {};
    // Headers without items of their own show the model's numbering.
    if (row == 0) return table_->model()->headerData(col - 1, Qt::Horizontal).toString().toStdString();
    if (col == 0) return table_->model()->headerData(row - 1, Qt::Vertical).toString().toStdString();
    // A cell never written has no item and reads as empty.
    const QTableWidgetItem* item = table_->item(row - 1, col - 1);
    return item ? item->text().toStdString() : std::string();
}

void TableGrid::SetText(int row, int col, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Writes to the corner are dropped.
    if (row == 0 && col == 0) return;
    if (row == 0) {
        // A header with no item of its own gets one before its text is set.
        if (!table_->horizontalHeaderItem(col - 1))
            table_->setHorizontalHeaderItem(col - 1, new QTableWidgetItem);
        table_->horizontalHeaderItem(col - 1)->setText(value);
    } else if (col == 0) {
        if (!table_->verticalHeaderItem(row - 1))
            table_->setVerticalHeaderItem(row - 1, new QTableWidgetItem);
        table_->verticalHeaderItem(row - 1)->setText(value);
    } else {
        // Likewise a cell without an item gets one first.
        if (!table_->item(row - 1, col - 1)) table_->setItem(row - 1, col - 1, new QTableWidgetItem);
        table_->item(row - 1, col - 1)->setText(value);
    }
}

// ---- GridKeyEditor --------------------------------------------------------------------------------------

GridKeyEditor::GridKeyEditor(QTableWidget* table, UserPrompts& prompts, bool numericOnly)
    : QObject(table), table_(table), prompts_(prompts), numericOnly_(numericOnly) {
    // With the table's own editors never opening, typed keys reach this filter and only
    // GridKeyEdit changes cells.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->installEventFilter(this);
}

bool GridKeyEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != table_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = 0;
    const bool control = keyEvent->modifiers() & Qt::ControlModifier;
    // Ctrl with C, X or V is matched as well as the platform's standard sequence.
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
    // With no current cell the key is swallowed and nothing is edited.
    if (table_->currentRow() < 0 || table_->currentColumn() < 0) return true;

    // The services are built for each key press; the lambdas capture this and are used only within
    // this call.
    GridEditServices services;
    services.ClipboardText = []() -> std::optional<std::string> {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        // No text on the clipboard gives nullopt, which differs from an empty string.
        if (!data || !data->hasText()) return std::nullopt;
        return QApplication::clipboard()->text().toStdString();
    };
    services.ClearClipboard = [] { QApplication::clipboard()->clear(); };
    services.SetClipboard = [this](const std::string& text) {
        General_Utilities::CopyToClipboard(QString::fromStdString(text), false, prompts_, table_);
    };
    services.Message = [this](const std::string& text) {
        prompts_.Tell(table_, QString::fromStdString(text));
    };
    services.AskYesNoCancel = [this](const std::string& text) {
        switch (prompts_.Ask(table_, {}, QString::fromStdString(text), UserPrompts::Buttons::YesNoCancel,
                             UserPrompts::Icon::Question)) {
            case UserPrompts::Answer::Yes:
                return GridEditServices::Answer::Yes;
            case UserPrompts::Answer::No:
                return GridEditServices::Answer::No;
            // Any other answer, such as a closed dialog, counts as Cancel.
            default:
                return GridEditServices::Answer::Cancel;
        }
    };
    services.FocusGrid = [this] { table_->setFocus(); };
    TableGrid grid(table_);
    General_Utilities::GridKeyEdit(grid, key, keyEvent->text().toStdString(), numericOnly_, services);
    // Consuming the event keeps the table from handling the same key as well.
    return true;
}
