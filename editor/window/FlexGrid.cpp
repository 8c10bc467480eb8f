/*
 * Keeps a grid's cell texts and background colours in flat row-major vectors, with a centring flag
 * for each column, and shows them through a table view that also serves as the grid manager's
 * surface. FlexGrid holds its own current row and column: code sets them and SyncCurrent copies
 * them into the view without scrolling, while moves by the user come back through currentChanged.
 * SetRedraw(false) batches work, because setters then send no change signals and leave the view's
 * current cell alone until SetRedraw(true) refreshes the whole model. Keys that GridKeys maps to a
 * code, and double-clicks, are passed on as signals for an outside edit box.
 */
#include "FlexGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include "GridKeys.h"

namespace {
// 1440 twips per inch divided by 96 pixels per inch gives 15, so 960 twips make 64 pixels.
constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
}

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    // Row-major: row 2, column 3 of a five-column grid is element 2*5+3 = 13; no bounds check is
    // made beyond what the view asks for.
    const size_t i = Index(index.row(), index.column());
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(texts_[i]);
        case Qt::ToolTipRole:
            // The whole text, also where the column cuts it.
            if (texts_[i].empty()) return {};
            return QString::fromStdString(texts_[i]);
        case Qt::BackgroundRole:
            return QColor::fromRgb(colours_[i]);
        case Qt::TextAlignmentRole:
            // Columns past the end of centred_ are left-aligned and vertically centred.
            return static_cast<int>(index.column() < static_cast<int>(centred_.size()) &&
                                            centred_[index.column()]
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

void FlexGridModel::Resize(int rows, int cols) {
    // A reset rather than row or column inserts: every text is emptied, every colour goes back to
    // kEditableColour and all centring is cleared, so callers must fill and centre again.
    beginResetModel();
    rows_ = rows;
    cols_ = cols;
    texts_.assign(static_cast<size_t>(rows) * cols, {});
    colours_.assign(texts_.size(), kEditableColour);
    centred_.assign(static_cast<size_t>(cols), false);
    endResetModel();
}

void FlexGridModel::SetText(int row, int col, const std::string& text, bool notify) {
    texts_[Index(row, col)] = text;
    // notify is false while redraw is off; the Refresh in SetRedraw(true) covers those cells
    // later.
    if (notify) emit dataChanged(index(row, col), index(row, col), {Qt::DisplayRole});
}

void FlexGridModel::SetColour(int row, int col, uint32_t rgb, bool notify) {
    colours_[Index(row, col)] = rgb;
    if (notify) emit dataChanged(index(row, col), index(row, col), {Qt::BackgroundRole});
}

void FlexGridModel::SetCentred(int col, bool centred) {
    if (col < 0 || col >= cols_) return;
    centred_[col] = centred;
    Refresh();
}

void FlexGridModel::Refresh() {
    // One range over the whole grid with no roles given; an empty grid sends nothing.
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
    setModel(&model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setMinimumSectionSize(1);  // a narrow margin column stays narrow
    // The view never opens its own editors; the form edits through an outside box driven by
    // KeyTyped and CellDoubleClicked.
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setTabKeyNavigation(false);
    // A scroll of the grid ends an edit in progress: the grid takes the focus from the edit box.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { setFocus(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { setFocus(); });
}

void FlexGrid::SetColumnWidthTwips(int col, int twips) {
    // Integer division truncates, so 1000 twips give 66 pixels.
    if (col >= 0 && col < model_.columnCount()) setColumnWidth(col, twips / kTwipsPerPixel);
}

void FlexGrid::SetRedraw(bool redraw) {
    redraw_ = redraw;
    setUpdatesEnabled(redraw);
    // Cells written while redraw was off sent no signals, so the whole model is refreshed and the
    // current cell synced.
    if (redraw) {
        model_.Refresh();
        SyncCurrent();
    }
}

void FlexGrid::SetRows(int rows) {
    rows_ = rows;
    model_.Resize(rows_, cols_);
}

void FlexGrid::SetCols(int cols) {
    cols_ = cols;
    model_.Resize(rows_, cols_);
    // Each resize sets every column back to 64 pixels, which drops any widths set before.
    for (int c = 0; c < cols_; ++c) setColumnWidth(c, 64);
}

void FlexGrid::SetFixedRows(int rows) {
    model_.SetFixedRows(rows);
}

void FlexGrid::SetFixedCols(int cols) {
    model_.SetFixedCols(cols);
}

void FlexGrid::SetRow(int row) {
    row_ = row;
    // While redraw is off only row_ moves; the view catches up in SetRedraw(true).
    if (redraw_) SyncCurrent();
}

void FlexGrid::SetCol(int col) {
    col_ = col;
    if (redraw_) SyncCurrent();
}

std::string FlexGrid::Text() const {
    return Valid() ? model_.Text(row_, col_) : std::string();
}

void FlexGrid::SetText(const std::string& text) {
    if (Valid()) model_.SetText(row_, col_, text, redraw_);
}

GridSurface::Rect FlexGrid::CellRect() const {
    const QRect r = visualRect(model_.index(row_, col_));
    const QPoint origin = viewport()->pos();
    // visualRect is in viewport coordinates; adding the viewport's offset gives coordinates within
    // the grid widget.
    return {r.left() + origin.x(), r.top() + origin.y(), r.width(), r.height()};
}

void FlexGrid::SetCellBackColor(uint32_t rgb) {
    if (Valid()) model_.SetColour(row_, col_, rgb, redraw_);
}

// Unlike SetRow and SetCol, this syncs even with redraw off, and scrollTo does scroll.
void FlexGrid::SelectCell(int row, int col) {
    row_ = row;
    col_ = col;
    SyncCurrent();
    if (Valid()) {
        selectionModel()->select(model_.index(row, col), QItemSelectionModel::ClearAndSelect);
        scrollTo(model_.index(row, col));
    }
}

void FlexGrid::SyncCurrent() {
    if (!Valid()) return;
    // Moving the current cell from code (filling, storing) must not scroll the view: only the user's
    // moves and a selected bad cell do.
    syncing_ = true;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    // NoUpdate moves the current cell and leaves the selection as it is.
    selectionModel()->setCurrentIndex(model_.index(row_, col_), QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
    syncing_ = false;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Skips the callbacks raised by SyncCurrent and those with an invalid index, such as during a
    // model reset, so row_ and col_ only follow real moves in the view.
    if (!syncing_ && current.isValid()) {
        row_ = current.row();
        col_ = current.column();
    }
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // Paste is tested first, so the platform's paste shortcut gives kPaste whatever Code would
    // return.
    const int code =
        event->matches(QKeySequence::Paste) ? GridKeys::kPaste : GridKeys::Code(event->key(), event->text());
    if (code == 0) {
        QTableView::keyPressEvent(event);  // arrows, paging, tab
        return;
    }
    emit KeyTyped(code);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press handler makes the double-clicked cell current before the signal; the base
    // double-click handling is not run.
    QTableView::mousePressEvent(event);
    emit CellDoubleClicked();
}
