/*
 * The data view window shows the working copy in a grid through BthGrid and BthGridModel, with
 * BthCellEdit laid over the grid's viewport as the in-cell editor. A key on the grid opens the
 * editor, its Done signal puts the text into the grid's edit set, and OK moves the edits into the
 * working copy, then into the bathymetry and the document. Selection changes are turned into
 * bthCommon's current segment, layer and selection, and they switch the merge buttons and the
 * Refresh Views button on and off. A close goes through Unload, which asks about unstored edits
 * unless Cancel is doing the closing.
 */
#include "frmBth_DataView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "BthGridView.h"
#include "BthHost.h"
#include "BthViews.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace {

constexpr int Px(int twips) {
    // Twips become pixels by integer division; for example, 1575 becomes 105 and 195 becomes 13.
    return twips / 15;
}

QLabel* CaptionLabel(const QString& text, int left, int top, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font("Courier New");
    font.setPointSizeF(8.25);
    label->setFont(font);
    // The label is 13 pixels high with 2 added, so the text is not clipped at the bottom.
    label->setGeometry(Px(left), Px(top), Px(1575), Px(195) + 2);
    return label;
}

QPushButton* Button(const QString& text, int left, int width, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    // Our fonts are wider than the designed ones: a caption never gets cut.
    button->setGeometry(Px(left), Px(60), std::max(Px(width), button->sizeHint().width()), Px(375));
    // Only OK answers Enter: no other button becomes the default when it takes the focus.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

frmBth_DataView::frmBth_DataView(BthViews& views, QWidget* parent)
    : QWidget(parent), views_(views), grid_(views.Common().BthWork) {
    setObjectName("frmBth_DataView");
    setWindowTitle("Data View");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(p);
    // 9615 by 6120 twips is 641 by 408 pixels.
    resize(Px(9615), Px(6120));

    picTop = new QWidget(this);
    MSFlexGrid1 = new BthGridView(this);
    model_ = new BthGridModel(grid_, this);
    MSFlexGrid1->setModel(model_);
    // As a child of the viewport, the box can be placed with visualRect, which is in viewport
    // coordinates, right over the cell.
    ebEB1 = new BthCellEdit(MSFlexGrid1->viewport());
    // The box's visibility is what marks an open edit in bDirty, EndOpenEdit, EditorDone and
    // TypeIntoCurrentCell.
    ebEB1->hide();

    picBot = new QWidget(this);
    lblWB = CaptionLabel("WB:", 60, 60, picBot);
    lblBR = CaptionLabel("BR:", 60, 240, picBot);
    lblSEG = CaptionLabel("SEG:", 1620, 60, picBot);
    lblLay = CaptionLabel("LAY:", 1620, 240, picBot);
    cmdSetCurSegLayer = Button("&Refresh Views", 3600, 1335, picBot);
    cmdSetCurSegLayer->setEnabled(false);
    cmkOK = Button("&OK", 5100, 975, picBot);
    cmkOK->setDefault(true);
    cmbCancel = Button("&Cancel", 6300, 975, picBot);
    cmdReCalcElev = Button("&Recalculate Layer Elev", 7440, 1815, picBot);
    // Widened captions push the buttons after them along.
    int right = 0;
    for (QPushButton* b : {cmdSetCurSegLayer, cmkOK, cmbCancel, cmdReCalcElev}) {
        // For example, Refresh Views at x 240 widened to 101 pixels ends at 340, so OK, designed
        // at 340, moves to 346.
        b->move(std::max(b->x(), right + 6), b->y());
        right = b->geometry().right();
    }

    // OK returns a bool, which the clicked signal cannot take directly.
    connect(cmkOK, &QPushButton::clicked, this, [this] { OK(); });
    connect(cmbCancel, &QPushButton::clicked, this, &frmBth_DataView::Cancel);
    connect(cmdReCalcElev, &QPushButton::clicked, this, &frmBth_DataView::Recalculate);
    connect(cmdSetCurSegLayer, &QPushButton::clicked, this, &frmBth_DataView::RefreshViews);
    connect(MSFlexGrid1, &BthGridView::KeyTyped, this, &frmBth_DataView::OpenEditor);
    connect(ebEB1, &BthCellEdit::Done, this, &frmBth_DataView::EditorDone);
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmBth_DataView::SelectionChanged);
    // A move of the current cell that leaves the selection as it was still updates the captions
    // and the current segment.
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &frmBth_DataView::SelectionChanged);
    // The grid is filled once while the window is built.
    setText();
}

frmBth_DataView::~frmBth_DataView() {
    // QWidget deletes the children after the members: from here on nothing of theirs (the header asking
    // the model for its texts as the grid is hidden, the edit box ending its edit as it loses the
    // focus) may reach the grid.
    ebEB1->disconnect(this);
    MSFlexGrid1->disconnect(this);
    MSFlexGrid1->selectionModel()->disconnect(this);
    MSFlexGrid1->setModel(nullptr);
}

bool frmBth_DataView::bDirty() const {
    return grid_.HasEdits() ||
           (ebEB1->isVisible() && ebEB1->text().toStdString() != grid_.Text(editRow_, editCol_));
}

void frmBth_DataView::setText() {
    // Once the box is hidden, EditorDone ignores a late Done, so the open text is dropped along
    // with the edits.
    ebEB1->hide();
    grid_.ClearEdits();
    LayOut();
}

void frmBth_DataView::ShowValues() {
    // The open edit joins the edit set first, so the new layout keeps it.
    EndOpenEdit();
    LayOut();
}

void frmBth_DataView::LayOut() {
    // Every view is drawn again with the current segment and layer.
    viewsStale_ = false;
    cmdSetCurSegLayer->setEnabled(false);
    // The grid is bound again to the working copy, whose shape may have changed.
    grid_.Rebind(views_.Common().BthWork);
    // The user keeps his place in the grid across a new layout.
    const QModelIndex current = MSFlexGrid1->currentIndex();
    // The current cell and the scroll positions are read before the reset, which loses the one and
    // may move the others.
    const int h = MSFlexGrid1->horizontalScrollBar()->value(), v = MSFlexGrid1->verticalScrollBar()->value();
    model_->Reset();
    ApplyColumnLayout();
    // The old current cell is restored only if it still lies within the new shape.
    if (current.isValid() && current.row() < model_->rowCount() && current.column() < model_->columnCount())
        MSFlexGrid1->selectionModel()->setCurrentIndex(model_->index(current.row(), current.column()),
                                                       QItemSelectionModel::ClearAndSelect);
    MSFlexGrid1->horizontalScrollBar()->setValue(h);
    MSFlexGrid1->verticalScrollBar()->setValue(v);
}

void frmBth_DataView::ApplyColumnLayout() {
    // Every column takes the default width; the separator is narrow and the copy of the labels hidden.
    const int nwb = grid_.NWB();
    // Model column c is grid column c + 1, so section nwb takes the width of grid column nwb + 1.
    MSFlexGrid1->horizontalHeader()->resizeSection(nwb, Px(grid_.ColumnWidthTwips(nwb + 1)));
    // A width of zero hides the column rather than giving it zero pixels.
    MSFlexGrid1->setColumnHidden(nwb + 1, grid_.ColumnWidthTwips(nwb + 2) == 0);
}

void frmBth_DataView::EndOpenEdit() {
    // This does nothing when no edit is open. Otherwise the open text is kept as an edit.
    if (ebEB1->isVisible()) EditorDone(true);
}

void frmBth_DataView::ShowBadCell(int row, int col, const std::string& message) {
    // row and col are grid coordinates, so both drop by one for the model.
    const QModelIndex index = model_->index(row - 1, col - 1);
    MSFlexGrid1->setCurrentIndex(index);
    MSFlexGrid1->scrollTo(index);
    MSFlexGrid1->setFocus();
    views_.Host().Tell(this, QString::fromStdString(message), BthHost::Icon::Exclamation);
}

bool frmBth_DataView::setValue() {
    EndOpenEdit();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result carries the outcome and, on failure, the grid coordinates of the bad cell.
    const BthGrid::StoreResult stored = grid_.Store(views_.Common().BthWork);
    QApplication::restoreOverrideCursor();
    // The edits stay in the grid, and the bad cell is made current and shown before the message.
    if (!stored.outcome) {
        ShowBadCell(stored.row, stored.col, stored.outcome.Message());
        return false;
    }
    // A store can change the working copy's shape, so the whole model is reset rather than single
    // cells.
    model_->Reset();
    ApplyColumnLayout();
    return true;
}

bool frmBth_DataView::StoreAndWriteBack() {
    if (!setValue()) return false;
    clsControlFile* cf = views_.Host().Document();
    clsBthFile* bf = views_.Host().Bathymetry();
    // Without a bathymetry the store to the working copy stands, but nothing is written and no
    // message is shown.
    if (bf == nullptr) return false;
    if (const Outcome saved = views_.Common().BthWork.SaveBthData(cf, *bf); !saved) {
        views_.Host().Tell(this, QString::fromStdString(saved.Message()), BthHost::Icon::Critical);
        return false;
    }
    // The document is marked changed only after a successful write.
    cf->setbDirty(true);
    return true;
}

bool frmBth_DataView::OK() {
    return StoreAndWriteBack();
}

void frmBth_DataView::Cancel() {
    // The edits are cleared and closing_ is set, so the Unload that the close brings about asks
    // nothing.
    ebEB1->hide();
    grid_.ClearEdits();
    closing_ = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
    // closeEvent runs inside close, so the flag covers exactly that one close.
    closing_ = false;
}

void frmBth_DataView::Recalculate() {
    EndOpenEdit();
    // The elevations are computed from the document and the bathymetry, so the edits go there first;
    // Cancel cannot take them back afterwards, and the user says whether that is what he wants.
    if (grid_.HasEdits() && !views_.Host().AskYesNo(this, kRecalculateStores)) return;
    if (!StoreAndWriteBack()) return;
    clsBthFile* bf = views_.Host().Bathymetry();
    // StoreAndWriteBack succeeds only with a bathymetry, so bf is set here.
    const Outcome elev = bf->CalcLayerElev();
    // The working copy is read again, so the views show the new elevations. The reload and refresh
    // happen even when the calculation fails, and each failure gets its own message.
    const Outcome load = views_.Common().LoadBthData(*views_.Host().Document(), *bf);
    views_.RefreshAllViews();
    for (const Outcome* o : {&elev, &load})
        if (!*o) views_.Host().Tell(this, QString::fromStdString(o->Message()), BthHost::Icon::Exclamation);
}

void frmBth_DataView::RefreshViews() {
    EndOpenEdit();
    if (grid_.HasEdits() &&
        !views_.Host().AskYesNo(
            this,
            "Refresh Views reads the grid again from the control file and the bathymetry, "
            "which drops the edits not stored with OK.\nDrop them?"))
        return;
    clsControlFile* cf = views_.Host().Document();
    clsBthFile* bf = views_.Host().Bathymetry();
    // Here the edits have already been given up, yet without a document and bathymetry nothing is
    // reloaded.
    if (cf == nullptr || bf == nullptr) return;
    const Outcome load = views_.Common().LoadBthData(*cf, *bf);
    views_.RefreshAllViews();
    if (!load) views_.Host().Tell(this, QString::fromStdString(load.Message()), BthHost::Icon::Exclamation);
}

bool frmBth_DataView::Unload() {
    if (closing_) {
        // Cancel already hid the box, so this normally finds no open edit.
        EndOpenEdit();
        return true;
    }
    const Keep kept = AskToKeep();
    // Dropped edits are cleared here, so a later bDirty is false.
    if (kept == Keep::Drop) grid_.ClearEdits();
    return kept != Keep::Failed;
}

frmBth_DataView::Keep frmBth_DataView::AskToKeep() {
    EndOpenEdit();
    // No edits asks nothing, No drops them, and Yes stores them, giving Failed if the store or
    // write fails.
    if (!grid_.HasEdits()) return Keep::Nothing;
    if (!views_.Host().AskYesNo(this, kKeepQuestion)) return Keep::Drop;
    return StoreAndWriteBack() ? Keep::Stored : Keep::Failed;
}

void frmBth_DataView::closeEvent(QCloseEvent* event) {
    // A failed store keeps the window open with its edits.
    if (!Unload()) {
        event->ignore();
        return;
    }
    event->accept();
}

QSize frmBth_DataView::minimumSizeHint() const {
    int right = 0;
    for (const QPushButton* b : {cmdSetCurSegLayer, cmkOK, cmbCancel, cmdReCalcElev})
        right = std::max(right, b->geometry().right());
    // The grid keeps room for at least four rows between the two bars.
    const int rows = 4 * MSFlexGrid1->verticalHeader()->defaultSectionSize();
    return {right + Px(120), Px(75) + Px(435) + rows};
}

QSize frmBth_DataView::sizeHint() const {
    // The window asks for at least its designed size.
    return minimumSizeHint().expandedTo(QSize(Px(9615), Px(6120)));
}

void frmBth_DataView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int top = Px(75), bottom = Px(435);
    picTop->setGeometry(0, 0, width(), top);
    picBot->setGeometry(0, height() - bottom, width(), bottom);
    // The grid fills the space between the top and bottom bars, and it keeps at least 100 pixels
    // each way in a small window.
    MSFlexGrid1->setGeometry(Px(50), top, std::max(width() - Px(120), Px(100)),
                             std::max(height() - top - bottom, Px(100)));
}

void frmBth_DataView::SelectCells(int row, int col, int rowSel, int colSel) {
    QItemSelectionModel* selection = MSFlexGrid1->selectionModel();
    // The arguments are grid coordinates: (row, col) becomes the current cell and (rowSel, colSel)
    // the opposite corner.
    const QModelIndex from = model_->index(row - 1, col - 1), to = model_->index(rowSel - 1, colSel - 1);
    // NoUpdate moves the current cell without selecting, then the selection is replaced by the
    // whole rectangle.
    selection->setCurrentIndex(from, QItemSelectionModel::NoUpdate);
    selection->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect);
}

void frmBth_DataView::TypeIntoCurrentCell(const QString& text, bool pressEnter) {
    for (const QChar c : text) {
        // The first character opens the editor, which types it. The characters after it are typed
        // into the open box.
        if (!ebEB1->isVisible())
            OpenEditor(c.unicode());
        else
            ebEB1->Type(c.unicode());
    }
    // Enter is pressed only if the editor opened, so nothing happens on a read-only cell.
    if (pressEnter && ebEB1->isVisible()) EditorDone(true);
}

void frmBth_DataView::SelectionChanged() {
    const QModelIndex current = MSFlexGrid1->currentIndex();
    if (!current.isValid()) return;
    // With no selection range around the current cell, the selection is that one cell.
    int row = current.row() + 1, col = current.column() + 1, rowSel = row, colSel = col;
    const QItemSelection selection = MSFlexGrid1->selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        if (!range.contains(current)) continue;
        // The corner opposite the current cell.
        rowSel = (range.top() == current.row() ? range.bottom() : range.top()) + 1;
        colSel = (range.left() == current.column() ? range.right() : range.left()) + 1;
        break;
    }
    bthCommon& bc = views_.Common();
    // The old current segment and layer go in, so Select can tell whether they moved.
    const BthGrid::Selection s = grid_.Select(row, col, rowSel, colSel, bc.nCurSeg, bc.nCurLayer);
    // Only the selection part of bthCommon is replaced. The current segment and layer are set from
    // s just after.
    static_cast<BthSelection&>(bc) = s;
    lblWB->setText(QString::fromStdString(s.wbCaption));
    lblBR->setText(QString::fromStdString(s.brCaption));
    lblSEG->setText(QString::fromStdString(s.segCaption));
    lblLay->setText(QString::fromStdString(s.layCaption));
    views_.Host().EnableMergeLayerButton(s.mergeLayerEnabled);
    views_.Host().EnableMergeSegButton(s.mergeSegEnabled);
    bc.nCurSeg = s.curSeg;
    bc.nCurLayer = s.curLayer;
    // The views show the old current segment and layer until they are refreshed.
    viewsStale_ = viewsStale_ || s.moved;
    cmdSetCurSegLayer->setEnabled(viewsStale_);
}

void frmBth_DataView::OpenEditor(int keyAscii) {
    const QModelIndex index = MSFlexGrid1->currentIndex();
    if (!index.isValid()) return;
    const int row = index.row() + 1, col = index.column() + 1;
    // Keys and double-clicks on read-only cells are ignored.
    if (!grid_.Editable(row, col)) return;
    editRow_ = row;
    editCol_ = col;
    MSFlexGrid1->scrollTo(index);
    // The rectangle is taken after scrollTo, so it is where the cell now appears.
    ebEB1->setGeometry(MSFlexGrid1->visualRect(index));
    ebEB1->setText(QString::fromStdString(grid_.Text(row, col)));
    ebEB1->show();
    ebEB1->raise();
    ebEB1->setFocus(Qt::OtherFocusReason);
    // A typed key starts the value afresh, as in a spreadsheet; Enter and a double-click edit it.
    if (keyAscii != 13) {
        // With the text selected, a typed character replaces it, Backspace empties it and a paste
        // puts the clipboard in its place.
        ebEB1->selectAll();
        ebEB1->Type(keyAscii);
    }
}

void frmBth_DataView::EditorDone(bool keep) {
    if (!ebEB1->isVisible()) return;
    const std::string text = ebEB1->text().toStdString();
    // The focus is checked before hide, which moves it away.
    const bool hadFocus = ebEB1->hasFocus();
    ebEB1->hide();
    if (keep) {
        grid_.SetEdit(editRow_, editCol_, text);
        // Only a kept edit changes the cell, so only then is the model told.
        model_->CellChanged(editRow_, editCol_);
    }
    // The grid takes the focus back only from the box, so a focus-out to another widget is not
    // undone.
    if (hadFocus) MSFlexGrid1->setFocus();
}
