#include "BthGridView.h"

#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "CellPaste.h"
#include "EditBoxRules.h"
#include "GridKeys.h"
#include "clsGridMan.h"

int BthGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(grid_.Rows() - 1, 0);
}

int BthGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(grid_.Cols() - 1, 0);
}

QVariant BthGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row() + 1, col = index.column() + 1;
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(grid_.Text(row, col));
        case Qt::BackgroundRole:
            return QColor::fromRgb(grid_.Editable(row, col) ? kEditableColour : kReadOnlyColour);
        case Qt::ForegroundRole:
            return grid_.Edited(row, col) ? QColor(Qt::blue) : QVariant();
        default:
            return {};
    }
}

QVariant BthGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    return orientation == Qt::Horizontal ? QString::fromStdString(grid_.Text(0, section + 1))
                                         : QString::fromStdString(grid_.Text(section + 1, 0));
}

void BthGridModel::Reset() {
    beginResetModel();
    endResetModel();
}

void BthGridModel::CellChanged(int row, int col) {
    const QModelIndex i = index(row - 1, col - 1);
    emit dataChanged(i, i);
}

BthCellEdit::BthCellEdit(QWidget* parent)
    : QLineEdit(parent), paste_(new CellPaste(this, [] { return EditType::Real; })) {
    setFrame(false);
}

void BthCellEdit::Type(int keyAscii) {
    if (keyAscii == GridKeys::kPaste) {
        paste_->PasteClipboard();
    } else if (keyAscii == 8) {
        backspace();
    } else if (EditBoxRules::KeyPasses(EditType::Real, static_cast<char16_t>(keyAscii))) {
        insert(QString(QChar(static_cast<char16_t>(keyAscii))));
    } else {
        QApplication::beep();
    }
}

void BthCellEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            keep_ = true;
            emit Done(true);
            return;
        case Qt::Key_Escape:
            keep_ = false;
            emit Done(false);
            return;
        default:
            break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !EditBoxRules::KeyPasses(EditType::Real, text.at(0).unicode())) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void BthCellEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus while it is up: its Paste is for the open edit, which
    // gets the focus back when the menu closes. Any other menu (the main window's) ends the edit.
    if (const QWidget* popup = QApplication::activePopupWidget();
        event->reason() == Qt::PopupFocusReason && popup != nullptr && popup->parentWidget() == this)
        return;
    if (isVisible()) emit Done(keep_);
    keep_ = true;
}

BthGridView::BthGridView(QWidget* parent) : QTableView(parent) {
    setEditTriggers(NoEditTriggers);
    setSelectionMode(ContiguousSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    horizontalHeader()->setMinimumSectionSize(1);
    // 800 twips, or what a value of seven digits with its sign and point needs in our font.
    horizontalHeader()->setDefaultSectionSize(
        std::max(800 / 15, fontMetrics().horizontalAdvance("-0.0000000") + 8));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A scroll of the grid ends an edit in progress: the grid takes the focus from the edit box.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { setFocus(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { setFocus(); });
}

void BthGridView::keyPressEvent(QKeyEvent* event) {
    // A paste opens the cell with the pasted text, as typing it would.
    const int code =
        event->matches(QKeySequence::Paste) ? GridKeys::kPaste : GridKeys::Code(event->key(), event->text());
    if (code == 27) return;
    if (code == 0) {
        QTableView::keyPressEvent(event);  // arrows, paging
        return;
    }
    emit KeyTyped(code);
}

void BthGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    emit KeyTyped(13);
}
