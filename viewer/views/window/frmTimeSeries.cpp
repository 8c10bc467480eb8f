/*
 * Drives the time-series window of one file slot through four stacked pages: a grid of one
 * branch's cells where cells and the outlet are picked, an option page choosing either one
 * parameter for many cells or several parameters for one cell, the chart, and a panel of
 * per-series format buttons. The picks live in the session's slot record, and the axes, headings
 * and series styles live in the session's options and chart records; the window itself keeps the
 * read data, the last screen drawing and the legend position. Open must succeed first; OK on the
 * grid fills the options, View reads the series through the window's reader and draws the chart,
 * and New Plot goes back to the grid with the picks kept. Print, copy and the exports paint the
 * same chart on a page surface through PagePainter, and page paints never replace the screen
 * drawing that the coordinate readout, legend drag and series export use.
 */
#include "frmTimeSeries.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogParts.h"
#include "Formatting.h"
#include "PathUtilities.h"
#include "PlotView.h"
#include "StyleRecordsSettings.h"
#include "ViewOptionDialogs.h"
#include "ViewerSession.h"
#include "frmAxisOptions.h"
#include "frmExportGraphicsFilename.h"
#include "frmLineFormat.h"

using TimeSeries::Surface;

namespace {

// Builds a 16 by 16 boxed square filled with one colour, for the key beside the grid. The fill
// shows only because auto-fill is on and the Window role of the palette is set.
QLabel* Swatch(const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFixedSize(16, 16);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

// The pages are added in the order grid, options, chart, series, so their indices are 0 to 3.
// setCurrentIndex(0) and (3) elsewhere rely on this order. Nothing is read here; the window shows
// data only after Open.
frmTimeSeries::frmTimeSeries(ViewerSession& session, int slot, ViewServices services, QWidget* parent)
    : ViewWindow(session, slot, std::move(services), parent) {
    setObjectName("frmTimeSeries");
    setWindowTitle("QX Time Series Setup");
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    pages = new QStackedWidget(this);
    root->addWidget(pages);
    BuildGridPage();
    BuildOptionPage();
    BuildChartPage();
    BuildSeriesPage();
    BuildMenus();
    root->setMenuBar(menuBar);
    resize(960, 680);
}

frmTimeSeries::~frmTimeSeries() = default;

// The pick list belongs to the session's slot record, not to the window. Open reads it to choose
// the branch the cells were picked on.
TimeSeries::PickList& frmTimeSeries::Picks() {
    return session_.Slot[static_cast<size_t>(slot_)].TimeSeriesPicks;
}

// ---- Building --------------------------------------------------------------------------------------------

void frmTimeSeries::BuildGridPage() {
    // Page 0. Clicks on picGrid arrive as positions in inches, which PickAt tests against the
    // cells of the last grid drawing.
    auto* page = new QWidget(pages);
    page->setObjectName("gridPage");
    auto* v = new QVBoxLayout(page);
    picGrid = new PlotView(page);
    picGrid->setObjectName("picGrid");
    picGrid->setCursor(Qt::CrossCursor);
    v->addWidget(picGrid, 1);

    auto* row = new QHBoxLayout;
    frameSeg = new QGroupBox("Branch", page);
    frameSeg->setObjectName("frameSeg");
    auto* branchRow = new QHBoxLayout(frameSeg);
    txtBranch = new QLineEdit("1", frameSeg);
    txtBranch->setObjectName("txtBranch");
    txtBranch->setFixedWidth(50);
    scrlBr = new QScrollBar(Qt::Horizontal, frameSeg);
    scrlBr->setObjectName("scrlBr");
    scrlBr->setFixedWidth(140);
    scrlBr->setSingleStep(1);
    scrlBr->setPageStep(1);
    branchRow->addWidget(txtBranch);
    branchRow->addWidget(scrlBr);
    row->addWidget(frameSeg);
    row->addSpacing(12);
    row->addWidget(Swatch(QColor(128, 0, 0), page));
    row->addWidget(new QLabel("Selected", page));
    row->addSpacing(8);
    row->addWidget(Swatch(Qt::white, page));
    row->addWidget(new QLabel("Not Selected", page));
    row->addStretch(1);
    cmdOK0 = new QPushButton("&OK", page);
    cmdOK0->setObjectName("cmdOK0");
    cmdCancel0 = new QPushButton("&Cancel", page);
    cmdCancel0->setObjectName("cmdCancel0");
    for (QPushButton* b : {cmdOK0, cmdCancel0}) b->setAutoDefault(false);
    row->addWidget(cmdOK0);
    row->addWidget(cmdCancel0);
    v->addLayout(row);
    pages->addWidget(page);

    picGrid->Pressed = [this](const PlotView::Mouse& m) { PickAt(m.at); };
    // The grid is drawn again on resize only while it is the page in use. During loading, and
    // while a chart is shown, resizing leaves it alone.
    picGrid->Resized = [this] {
        if (!loading_ && !chartShown_) DrawGrid();
    };
    // Open and SetBranch set the scroll bar themselves with loading_ raised. This keeps their own
    // value changes from coming back here as a branch change.
    connect(scrlBr, &QScrollBar::valueChanged, this, [this](int value) {
        if (!loading_) SetBranch(value);
    });
    // Text that reads as a branch out of range, such as 0, falls back to branch 1 in SetBranch.
    connect(txtBranch, &QLineEdit::editingFinished, this,
            [this] { SetBranch(static_cast<int>(General_Utilities::Val(txtBranch->text().toStdString()))); });
    connect(cmdOK0, &QPushButton::clicked, this, &frmTimeSeries::ShowOptions);
    connect(cmdCancel0, &QPushButton::clicked, this, &QDialog::reject);
}

// Page 1. OptParam[0] and the OptMultCell panel choose one parameter for many cells from
// lstParam[1], which keeps single selection. OptParam[1] and OptSngCell choose a cell in lstCells
// and several parameters from lstParam[0], which allows extended selection.
void frmTimeSeries::BuildOptionPage() {
    picBlank = new QWidget(pages);
    picBlank->setObjectName("picBlank");
    auto* v = new QVBoxLayout(picBlank);
    v->addStretch(1);
    auto* panel = new QGroupBox("Series Option:  Plotting Parameters", picBlank);
    panel->setObjectName("OptFrame");
    auto* options = new QVBoxLayout(panel);
    OptParam[0] = new QRadioButton("Multiple Cells/Single Parameter", panel);
    OptParam[1] = new QRadioButton("Single Cell/Multiple Parameters", panel);
    OptParam[0]->setChecked(true);
    for (size_t i = 0; i < 2; ++i) {
        OptParam[i]->setObjectName("OptParam" + QString::number(i));
        options->addWidget(OptParam[i]);
        connect(OptParam[i], &QRadioButton::clicked, this, [this, i] { ChooseMode(i == 0); });
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(panel);
    centred->addStretch(1);
    v->addLayout(centred);

    // Makes the View and Cancel row for a panel and stores the buttons at `index` in cmdView and
    // cmdCancel. Only indices 1 and 2 are used, one for each panel; both rows go to the same View
    // and CancelOptions.
    const auto buttons = [this](QWidget* parent, int index, const QString& view, const QString& cancel) {
        auto* row = new QHBoxLayout;
        cmdView[static_cast<size_t>(index)] = new QPushButton(view, parent);
        cmdCancel[static_cast<size_t>(index)] = new QPushButton(cancel, parent);
        cmdView[static_cast<size_t>(index)]->setObjectName("cmdView" + QString::number(index));
        cmdCancel[static_cast<size_t>(index)]->setObjectName("cmdCancel" + QString::number(index));
        for (QPushButton* b : {cmdView[static_cast<size_t>(index)], cmdCancel[static_cast<size_t>(index)]}) {
            b->setAutoDefault(false);
            row->addWidget(b);
        }
        connect(cmdView[static_cast<size_t>(index)], &QPushButton::clicked, this, &frmTimeSeries::View);
        connect(cmdCancel[static_cast<size_t>(index)], &QPushButton::clicked, this,
                &frmTimeSeries::CancelOptions);
        return row;
    };

    OptMultCell = new QWidget(picBlank);
    OptMultCell->setObjectName("OptMultCell");
    auto* multi = new QVBoxLayout(OptMultCell);
    multi->addWidget(new QLabel("Parameter", OptMultCell));
    lstParam[1] = new QListWidget(OptMultCell);
    lstParam[1]->setObjectName("lstParam1");
    lstParam[1]->setMinimumSize(260, 220);
    multi->addWidget(lstParam[1]);
    multi->addLayout(buttons(OptMultCell, 1, "&View", "&Cancel"));

    OptSngCell = new QWidget(picBlank);
    OptSngCell->setObjectName("OptSngCell");
    auto* single = new QGridLayout(OptSngCell);
    auto* header = new QLabel("Branch     Seg      Lay", OptSngCell);
    header->setFont(FixedPitchFont());
    single->addWidget(header, 0, 0);
    single->addWidget(new QLabel("Parameters (up to ten)", OptSngCell), 0, 1);
    lstCells = new QListWidget(OptSngCell);
    lstCells->setObjectName("lstCells");
    lstCells->setFont(FixedPitchFont());
    lstCells->setMinimumSize(240, 220);
    lstParam[0] = new QListWidget(OptSngCell);
    lstParam[0]->setObjectName("lstParam0");
    lstParam[0]->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstParam[0]->setMinimumSize(260, 220);
    single->addWidget(lstCells, 1, 0);
    single->addWidget(lstParam[0], 1, 1);
    single->addLayout(buttons(OptSngCell, 2, "View", "Cancel"), 2, 1);
    // Choosing another picked entry refills the parameter list with what that entry offers,
    // because an outlet and a cell offer different parameters.
    connect(lstCells, &QListWidget::currentRowChanged, this, [this] { CellChosen(); });
    connect(lstParam[1], &QListWidget::itemDoubleClicked, this, &frmTimeSeries::View);

    for (QWidget* w : {OptMultCell, OptSngCell}) {
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(w);
        row->addStretch(1);
        v->addLayout(row);
    }
    v->addStretch(2);
    pages->addWidget(picBlank);
}

// Page 2. picKey (the legend) and picCoord (the yellow coordinate box) are children of picTS, so
// they float over the chart and are moved in its pixels.
void frmTimeSeries::BuildChartPage() {
    picTS = new PlotView(pages);
    picTS->setObjectName("picTS");
    picKey = new PlotView(picTS, true);
    picKey->setObjectName("picKey");
    picKey->setCursor(Qt::SizeAllCursor);
    picKey->hide();

    picCoord = new QFrame(picTS);
    picCoord->setObjectName("picCoord");
    picCoord->setFrameShape(QFrame::Box);
    picCoord->setAutoFillBackground(true);
    QPalette yellow = picCoord->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    picCoord->setPalette(yellow);
    auto* grid = new QGridLayout(picCoord);
    grid->setContentsMargins(4, 2, 4, 4);
    lblCoord = new QLabel("Coordinates", picCoord);
    lblCoord->setAlignment(Qt::AlignCenter);
    lblCoord->setStyleSheet("background: rgb(0, 0, 128); color: white; font-weight: bold;");
    lblX = new QLabel(picCoord);
    lblY = new QLabel(picCoord);
    lblX->setObjectName("lblX");
    lblY->setObjectName("lblY");
    lblX->setMinimumWidth(90);
    grid->addWidget(lblCoord, 0, 0, 1, 2);
    grid->addWidget(new QLabel("X:", picCoord), 1, 0);
    grid->addWidget(lblX, 1, 1);
    grid->addWidget(new QLabel("Y:", picCoord), 2, 0);
    grid->addWidget(lblY, 2, 1);
    picCoord->adjustSize();
    picCoord->move(96, 96);
    picCoord->hide();
    for (QWidget* w : {static_cast<QWidget*>(picCoord), static_cast<QWidget*>(lblCoord)})
        w->installEventFilter(this);
    pages->addWidget(picTS);

    picTS->Resized = [this] {
        // A resize redraws only when the chart page is on view, so a hidden chart is not drawn
        // again behind the option or series pages.
        if (chartShown_ && pages->currentWidget() == picTS) DrawChart();
    };
    // Positions from PlotView are in inches, counted from the left and from the bottom. A value is
    // the offset from the frame's lower left corner times the axis's units per inch, plus its
    // minimum. For example, with left 1 in, 12.5 units per inch and a minimum of 0, a pointer at 3
    // in reads 25. Readings are shown only while no button is held.
    picTS->Moved = [this](const PlotView::Mouse& m) {
        if (!mnuCoord->isChecked() || m.buttons != Qt::NoButton || !chartShown_) return;
        const TimeSeries::Frame& f = drawn_.frame;
        const double x = (m.at.x() - f.left) * drawn_.time.PerInch(f.width) + drawn_.time.min;
        const double y = (m.at.y() - f.bottom) * drawn_.value.PerInch(f.height) + drawn_.value.min;
        lblX->setText(QText(General_Utilities::FormatGrouped(x, 2)));
        lblY->setText(QText(General_Utilities::FormatGrouped(y, 2)));
    };
    // A right click below the plot opens the time axis, one left or right of it the value axis.
    picTS->Pressed = [this](const PlotView::Mouse& m) {
        // Inside the time axis's span, only a click below the frame's bottom opens the time axis;
        // clicks on or above the plot do nothing. Outside that span, left or right and at any
        // height, the value axis opens.
        if (m.button != Qt::RightButton || !chartShown_) return;
        const TimeSeries::Frame& f = drawn_.frame;
        const double x = m.at.x(), y = m.at.y();
        if (x >= f.left && x <= f.left + f.width) {
            if (y < f.bottom) EditXAxis();
        } else {
            EditYAxis();
        }
    };
    // A right click opens the series panel. Any other button starts a drag from the pointer's
    // global position, because the legend moves under the pointer and its own coordinates would
    // shift.
    picKey->Pressed = [this](const PlotView::Mouse& m) {
        if (m.button == Qt::RightButton) {
            ShowSeriesPanel();
            return;
        }
        dragged_ = picKey;
        dragStart_ = m.global;
        dragOrigin_ = picKey->pos();
    };
    picKey->Moved = [this](const PlotView::Mouse& m) {
        if (dragged_ == picKey && (m.buttons & Qt::LeftButton))
            picKey->move(dragOrigin_ + (m.global - dragStart_));
    };
    // The final position is turned into fractions of the frame only on release, so a drag repaints
    // nothing while it moves.
    picKey->Released = [this](const PlotView::Mouse&) {
        if (dragged_ == picKey) LegendMoved();
        dragged_ = nullptr;
    };
}

// Page 3. Each fSeries row has a label and a "Fmt" button that edits the style of the series with
// the same index; rows beyond the shown series are disabled by ShowSeriesPanel.
void frmTimeSeries::BuildSeriesPage() {
    auto* page = new QWidget(pages);
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    picSeries = new QFrame(page);
    picSeries->setObjectName("picSeries");
    picSeries->setFrameShape(QFrame::Panel);
    picSeries->setFrameShadow(QFrame::Raised);
    // 5.43 in at 96 pixels per inch is about 521 pixels.
    picSeries->setFixedWidth(521);  // 5.43 in
    auto* v = new QVBoxLayout(picSeries);
    for (size_t i = 0; i < fSeries.size(); ++i) {
        fSeries[i] = new QFrame(picSeries);
        fSeries[i]->setFrameShape(QFrame::StyledPanel);
        auto* row = new QHBoxLayout(fSeries[i]);
        row->setContentsMargins(4, 1, 4, 1);
        lblSeries[i] = new QLabel(fSeries[i]);
        cmdAttributes[i] = new QPushButton("Fmt", fSeries[i]);
        cmdAttributes[i]->setObjectName("cmdAttributes" + QString::number(i));
        cmdAttributes[i]->setAutoDefault(false);
        row->addWidget(lblSeries[i], 1);
        row->addWidget(cmdAttributes[i]);
        v->addWidget(fSeries[i]);
        connect(cmdAttributes[i], &QPushButton::clicked, this,
                [this, i] { FormatSeries(static_cast<int>(i)); });
        // A right click on the row's frame or label is its "Fmt".
        fSeries[i]->installEventFilter(this);
        lblSeries[i]->installEventFilter(this);
    }
    cmdOK4 = new QPushButton("OK", picSeries);
    cmdOK4->setObjectName("cmdOK4");
    cmdOK4->setAutoDefault(false);
    v->addWidget(cmdOK4, 0, Qt::AlignRight);
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(picSeries);
    centred->addStretch(1);
    outer->addLayout(centred);
    outer->addStretch(2);
    pages->addWidget(page);
    connect(cmdOK4, &QPushButton::clicked, this, &frmTimeSeries::CloseSeriesPanel);
}

// Copy Plot takes Ctrl+C as a window shortcut. The Grid and Coordinates items are checkable, and
// their handlers read the new checked state, which triggered has already set.
void frmTimeSeries::BuildMenus() {
    menuBar = new QMenuBar(this);
    mnuFile = menuBar->addMenu("&File");
    mnuNew = mnuFile->addAction("&New Plot", this, &frmTimeSeries::NewPlot);
    // The grid's options; the grid is drawn again after OK.
    mnuOpt_Long = mnuFile->addAction("Profile Viewing Options", this, [this] {
        // The grid options dialog gets the axes of the last grid drawing only when a grid has been
        // drawn; otherwise it gets null.
        if (!services_.dialogs) return;
        const ShownAxes shown{grid_.x, grid_.y};
        if (EditGridOptions(session_, slot_, *services_.dialogs, this, grid_.drawn ? &shown : nullptr)) DrawGrid();
    });
    mnuFile->addSeparator();
    mnuPrint = mnuFile->addAction("Print", this, [this] { Print(); });
    mnuPrint->setShortcut(QKeySequence("Ctrl+P"));
    mnuExportBitmap = mnuFile->addAction("Export Bitmap", this, [this] { ExportBitmap(); });
    mnuExportBitmap->setShortcut(QKeySequence("Ctrl+B"));
    mnuExportMetafile = mnuFile->addAction("Export Metafile", this, [this] { ExportMetafile(); });
    mnuExportMetafile->setShortcut(QKeySequence("Ctrl+E"));
    mnuCopy = mnuFile->addAction("&Copy Plot", this, &frmTimeSeries::CopyPlot);
    mnuCopy->setShortcut(QKeySequence("Ctrl+C"));
    mnuExportSeries = mnuFile->addAction("Export Data Series", this, [this] { ExportSeries(); });
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction("E&xit", this, &QDialog::reject);

    mnuFormat = menuBar->addMenu("F&ormat");
    mnuXAxis = mnuFormat->addAction("&X Axis", this, &frmTimeSeries::EditXAxis);
    mnuYAxis = mnuFormat->addAction("&Y Axis", this, &frmTimeSeries::EditYAxis);
    mnuTitles = mnuFormat->addAction("Plot &Titles", this, &frmTimeSeries::EditTitles);
    mnuSeries = mnuFormat->addAction("&Series", this, &frmTimeSeries::ShowSeriesPanel);
    mnuGrid = mnuFormat->addAction("Show &Grid");
    mnuGrid->setCheckable(true);
    connect(mnuGrid, &QAction::triggered, this, &frmTimeSeries::ToggleGrid);
    mnuCoord = mnuFormat->addAction("Show &Coordinates");
    mnuCoord->setCheckable(true);
    connect(mnuCoord, &QAction::triggered, this, &frmTimeSeries::ToggleCoordinates);
    // The old platform's help file is not part of this program.
    mnuHelp = menuBar->addAction("&Help");
}

// ---- Opening and closing ----------------------------------------------------------------------------------

Outcome frmTimeSeries::Open() {
    // A reader that fails to open returns its own outcome unchanged.
    if (Outcome opened = OpenReader(); !opened) return opened;
    loading_ = true;
    const LinkageFile& file = reader_.File();
    // A file of no records would give an empty chart on axes 0 to 1. One of outflow records alone still
    // shows its outlet.
    if (file.SnapshotCount() < 1 && file.OutflowCount() < 1) return Outcome::Refused(file.NothingToShow());
    // loading_ is already raised, so setting the scroll bar below cannot reach SetBranch. If it
    // did, SetBranch could clear the picks when the branches differ.
    setWindowTitle("QX Time Series - " + QText(session_.Slot[static_cast<size_t>(slot_)].PathBox));
    // The window opens on the branch the slot's cells were picked on, so they show where they are.
    branch_ = 1;
    // The first entry that is not the outlet gives the branch; the outlet has none. With no such
    // entry, branch 1 is used.
    for (const TimeSeries::Pick& p : Picks().Entries())
        if (!p.IsOutlet()) {
            branch_ = p.branch;
            break;
        }
    // The branch is clamped to the file's branches, and a file reporting 0 branches still gets 1.
    // For example, a pick on branch 3 in a file of 2 branches opens on branch 2.
    branch_ = std::clamp(branch_, 1, std::max(1, file.NBR()));
    scrlBr->setRange(1, std::max(1, file.NBR()));
    scrlBr->setValue(branch_);
    txtBranch->setText(QString::number(branch_));
    // The Grid item is checked when either axis shows a grid; ToggleGrid then sets both axes
    // alike.
    mnuGrid->setChecked(session_.Options.TimeSeriesX.ShowGrid || session_.Options.TimeSeriesY.ShowGrid);
    // Chart commands and Format stay disabled until View draws a chart. OK needs at least one
    // pick.
    ChartCommandsEnabled(false);
    mnuFormat->setEnabled(false);
    cmdOK0->setEnabled(!Picks().Empty());
    pages->setCurrentIndex(0);
    loading_ = false;
    DrawGrid();
    return Outcome::Ok();
}

// ---- The cell grid ---------------------------------------------------------------------------------------

void frmTimeSeries::DrawGrid() {
    // Grid colouring, labels and axes come from the session, so a change made in the grid options
    // dialog shows on the next draw. grid_ keeps the columns, cell placement, outlet box and axes
    // of this drawing for hit-testing in PickAt and for that dialog.
    if (!reader_.IsOpen()) return;
    TimeSeries::GridInputs in;
    in.file = &reader_.File();
    in.branch = branch_;
    SlotAxes& axes = session_.Axes[static_cast<size_t>(slot_)];
    in.distanceAxis = &axes.WorkX;
    in.elevationAxis = &axes.WorkY;
    in.labelMode = session_.Settings.Grid_Label;
    in.heading = session_.Chart.Headings[static_cast<size_t>(slot_)][0];
    in.picks = &Picks();
    in.colouring.bColorCells = session_.Settings.bColorCells;
    in.colouring.Grid_Active = session_.Settings.Grid_Active;
    in.colouring.CellTypeColors = session_.Settings.CellTypeColors;
    Plotting_Module::ConfigureChart(chart_, session_.Chart, session_.Program);
    grid_ = TimeSeries::DrawPickGrid(chart_, picGrid->Picture(), in);
}

// Only a drawn grid can be hit, since cell positions come from grid_.
void frmTimeSeries::PickAt(QPointF inches) {
    if (!grid_.drawn || !reader_.IsOpen()) return;
    TimeSeries::PickList& picks = Picks();
    bool full = false;
    // A point in the outlet box toggles the outlet. A point over a cell the file really has
    // toggles that cell, on the current branch.
    if (grid_.outletBox && CellPicking::InOutletBox(inches.x(), inches.y()))
        full = picks.ToggleOutlet() == TimeSeries::PickList::Change::Full;
    if (const auto hit = CellPicking::PickCell(grid_.columns, grid_.placement, inches.x(), inches.y());
        hit && reader_.File().HasCell(hit->layer, hit->segment))
        full =
            picks.ToggleCell(hit->segment, hit->layer, branch_) == TimeSeries::PickList::Change::Full || full;
    if (full) Tell(TimeSeries::kTooMany);
    // The grid is always drawn again, so the pick colours follow the list.
    DrawGrid();
    cmdOK0->setEnabled(!picks.Empty());
}

// Any branch outside 1 to the file's count becomes 1. For example, 5 in a file of 3 branches shows
// branch 1.
void frmTimeSeries::SetBranch(int branch) {
    if (!reader_.IsOpen()) return;
    const int branches = std::max(1, reader_.File().NBR());
    if (branch < 1 || branch > branches) branch = 1;
    loading_ = true;
    scrlBr->setValue(branch);
    loading_ = false;
    txtBranch->setText(QString::number(branch));
    // Choosing the branch already shown only brings the controls back in step with it; the picks
    // and axis ranges are kept.
    if (branch == branch_) return;
    branch_ = branch;
    // A new branch takes fresh axis ranges and starts with nothing picked.
    SlotAxes& axes = session_.Axes[static_cast<size_t>(slot_)];
    // With RangeSet cleared, the distance and elevation axes take the new branch's range on the
    // next draw. Picks are cleared because they carry the branch they were made on.
    axes.WorkX.RangeSet = axes.WorkY.RangeSet = false;
    Picks().Clear();
    cmdOK0->setEnabled(false);
    DrawGrid();
}

// ---- The option panel -------------------------------------------------------------------------------------

void frmTimeSeries::FillList(QListWidget* list, const std::vector<TimeSeries::Item>& items) {
    // The first row becomes current so that View and CellChosen always find a row when the list
    // has items.
    list->clear();
    for (const TimeSeries::Item& item : items) list->addItem(QText(item.name));
    if (list->count() > 0) list->setCurrentRow(0);
}

void frmTimeSeries::ShowOptions() {
    if (!reader_.IsOpen() || Picks().Empty()) return;
    const TimeSeries::PickList& picks = Picks();
    // The many-cell list holds the parameters offered for the whole pick list; the single-cell
    // list is filled per entry by CellChosen.
    multiItems_ = TimeSeries::ItemsFor(reader_.File(), picks);
    FillList(lstParam[1], multiItems_);
    // Signals are blocked while the cell list is rebuilt, so CellChosen runs once below instead of
    // once for each added row.
    lstCells->blockSignals(true);
    lstCells->clear();
    for (const TimeSeries::Pick& p : picks.Entries())
        lstCells->addItem(QText(TimeSeries::PickList::CellLine(p)));
    lstCells->setCurrentRow(0);
    lstCells->blockSignals(false);
    CellChosen();
    // The mode last chosen is kept between visits. File and Format are hidden while the options
    // are on view, so no chart command runs from this page.
    ChooseMode(OptParam[0]->isChecked());
    pages->setCurrentWidget(picBlank);
    mnuFile->menuAction()->setVisible(false);
    mnuFormat->menuAction()->setVisible(false);
}

void frmTimeSeries::ChooseMode(bool multiCell) {
    multiCell_ = multiCell;
    // The radio button is checked here as well, so a call from code shows the same mode as a click
    // would.
    OptParam[multiCell ? 0 : 1]->setChecked(true);
    OptMultCell->setVisible(multiCell);
    OptSngCell->setVisible(!multiCell);
}

void frmTimeSeries::CellChosen() {
    if (!reader_.IsOpen()) return;
    const auto& entries = Picks().Entries();
    // No current row counts as row 0. A row past the pick list leaves the parameter list as it
    // was.
    const int row = std::max(0, lstCells->currentRow());
    if (static_cast<size_t>(row) >= entries.size()) return;
    // The chosen entry offers its own parameters: the outlet its outflow columns, a cell its blocks.
    singleItems_ = entries[static_cast<size_t>(row)].IsOutlet()
                       ? TimeSeries::OutletItems(reader_.File(), true)
                       : TimeSeries::CellItems(reader_.File());
    FillList(lstParam[0], singleItems_);
    // The first parameter is selected, so View has something to read even if the user chooses
    // nothing.
    if (lstParam[0]->count() > 0) lstParam[0]->item(0)->setSelected(true);
}

// Format is disabled again because no chart belongs to the grid page.
void frmTimeSeries::CancelOptions() {
    pages->setCurrentIndex(0);
    mnuFile->menuAction()->setVisible(true);
    mnuFormat->menuAction()->setVisible(true);
    mnuFormat->setEnabled(false);
    DrawGrid();
}

void frmTimeSeries::View() {
    if (!reader_.IsOpen()) return;
    TimeSeries::Selection selection;
    selection.multiCell = multiCell_;
    // In many-cell mode exactly one parameter is read, the current row, or row 0 when there is
    // none.
    if (multiCell_) {
        if (multiItems_.empty()) return;
        if (lstParam[1]->currentRow() < 0) lstParam[1]->setCurrentRow(0);
        selection.items = {multiItems_[static_cast<size_t>(lstParam[1]->currentRow())]};
    } else {
        selection.chosenEntry = std::max(0, lstCells->currentRow());
        // The loop stops at whichever is shorter, the list or singleItems_. When nothing is
        // selected, the current row, or row 0, is used alone.
        for (int i = 0; i < lstParam[0]->count() && static_cast<size_t>(i) < singleItems_.size(); ++i)
            if (lstParam[0]->item(i)->isSelected())
                selection.items.push_back(singleItems_[static_cast<size_t>(i)]);
        if (selection.items.empty() && !singleItems_.empty()) {
            const int current = std::max(0, lstParam[0]->currentRow());
            selection.items.push_back(singleItems_[static_cast<size_t>(current)]);
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers only the read and is restored before any message is shown.
    const Loaded<TimeSeries::Data> read = TimeSeries::Read(reader_, Picks(), selection);
    QApplication::restoreOverrideCursor();
    if (!read) {
        // The choice stays on view to be mended.
        Tell(read.outcome);
        return;
    }
    // A read with only warnings still shows its chart after the warnings are told.
    if (read.outcome.HasWarning()) Tell(read.outcome);
    data_ = read.value;
    chartShown_ = true;
    // Auto is set again on each View, so the value axis fits the new series even after an earlier
    // manual range.
    session_.Options.TimeSeriesY.Auto = true;  // every view starts from the series' own range
    pages->setCurrentWidget(picTS);
    mnuFile->menuAction()->setVisible(true);
    mnuFormat->menuAction()->setVisible(true);
    mnuFormat->setEnabled(true);
    DrawChart();
}

// ---- The chart -------------------------------------------------------------------------------------------

TimeSeries::ChartRecords frmTimeSeries::Records() {
    // The axes and styles are handed over as pointers into the session. The headings, the legend
    // fractions, the company lines and the border are copies taken at the time of the draw.
    TimeSeries::ChartRecords r;
    r.timeAxis = &session_.Options.TimeSeriesX;
    r.valueAxis = &session_.Options.TimeSeriesY;
    r.headings = session_.Chart.Headings[static_cast<size_t>(slot_)];
    r.styles = &session_.Chart.SeriesChart.Series;
    r.legendX = legendX_;
    r.legendY = legendY_;
    r.companyLines = session_.Program.CompanyLines;
    r.border = session_.Chart.Plot.PlotBorderLine;
    return r;
}

// The chart is configured from the session's chart and program records on every paint, so printer
// and exporter charts get the same settings as the screen. Only the Window surface gets the legend
// picture and updates drawn_; page paints leave the screen drawing untouched.
Outcome frmTimeSeries::Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                             Surface surface) {
    Plotting_Module::ConfigureChart(chart, session_.Chart, session_.Program);
    TimeSeries::ChartRecords records = Records();
    const bool window = surface == Surface::Window;
    Loaded<TimeSeries::Drawing> drawn = TimeSeries::DrawTimeSeries(
        chart, picture, window ? &picKey->Picture() : nullptr, surface, data_, records);
    if (window) drawn_ = drawn.value;
    return drawn.outcome;
}

// The painter captures this window and paints on a page surface. Print, copy and both exports use
// it, each with a chart and picture of its own target.
ViewOutput::PagePainter frmTimeSeries::PagePainter() {
    return [this](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
        return Paint(chart, picture, Surface::Page);
    };
}

void frmTimeSeries::DrawChart() {
    if (!chartShown_) return;
    // Print and the exports use chart_ for their own output; DrawChart sets it back to screen
    // output before painting the window. The legend and coordinate box are raised so the new chart
    // picture does not cover them.
    chart_.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    const Outcome drawn = Paint(chart_, picTS->Picture(), Surface::Window);
    picKey->show();
    picKey->raise();
    picCoord->raise();
    ChartCommandsEnabled(true);
    mnuFormat->setEnabled(true);
    // A failed paint is told after the commands are enabled, so the window can still be changed
    // and drawn again.
    if (!drawn) Tell(drawn);
}

// New Plot and Export Data Series are switched along with the output commands; none of them has
// meaning without a chart.
void frmTimeSeries::ChartCommandsEnabled(bool enabled) {
    for (QAction* a : {mnuCopy, mnuExportMetafile, mnuExportBitmap, mnuPrint, mnuNew, mnuExportSeries})
        a->setEnabled(enabled);
}

// The legend's pixel position is clamped inside the picture and then stored as fractions of the
// frame, counted from its lower left corner. For example, at 96 dpi in a picture 600 px high, a
// legend at x 192 and y 120 is 2 in from the left and 5 in up. With the frame at left 1, width 8,
// bottom 1 and height 5, that gives 0.125 and 0.8. A frame of zero size leaves the fractions as
// they were.
void frmTimeSeries::LegendMoved() {
    const TimeSeries::Frame& f = drawn_.frame;
    if (f.width <= 0 || f.height <= 0) return;
    const Plotting_Module::PlotPicture& page = picTS->Picture();
    // A legend let go beyond the chart's edge stays within it.
    const int x = std::clamp(picKey->x(), 0, std::max(0, page.Geometry().width() - picKey->width()));
    const int y = std::clamp(picKey->y(), 0, std::max(0, page.Geometry().height() - picKey->height()));
    picKey->move(x, y);
    const double left = x / page.DpiX();
    const double top = (page.Geometry().height() - y) / page.DpiY();
    legendX_ = (left - f.left) / f.width;
    legendY_ = (top - f.bottom) / f.height;
}

// The picks are kept, so the grid comes back with the last cells still picked.
void frmTimeSeries::NewPlot() {
    chartShown_ = false;
    picKey->hide();
    ChartCommandsEnabled(false);
    mnuFormat->setEnabled(false);
    pages->setCurrentIndex(0);
    DrawGrid();
}

void frmTimeSeries::EditTitles() {
    if (EditHeadings(reader_.IsOpen() ? &reader_.File() : nullptr)) DrawChart();
}

// Axis kind 1 is the time axis and kind 2 the value axis. Cancel returns nothing and leaves the
// axis and the chart as they were; OK replaces the whole axis record in the session and draws
// again.
bool frmTimeSeries::EditAxis(ValueAxis& axis, int axisKind) {
    if (!chartShown_) return false;
    const std::optional<ValueAxis> edited =
        frmAxisOptions::Edit(axis, axisKind, session_.Chart.Plot, session_.Program.DefaultFont,
                             *services_.dialogs, this, session_.Chart.Export.BackgroundColor);
    if (!edited) return false;
    axis = *edited;
    DrawChart();
    return true;
}

void frmTimeSeries::EditXAxis() {
    EditAxis(session_.Options.TimeSeriesX, 1);
}

void frmTimeSeries::EditYAxis() {
    EditAxis(session_.Options.TimeSeriesY, 2);
}

// Only a row with a shown series can be formatted; disabled rows are refused.
bool frmTimeSeries::FormatSeries(int i) {
    if (i < 0 || static_cast<size_t>(i) >= data_.series.size() ||
        !fSeries[static_cast<size_t>(i)]->isEnabled())
        return false;
    SeriesList& styles = session_.Chart.SeriesChart.Series;
    // Series i draws with entry i + 1 of the list.
    if (static_cast<size_t>(i) + 1 >= styles.size())
        Plot_Series_Module::SizeSeriesArray(styles, i + 1, false);
    SeriesStyle& style = styles[static_cast<size_t>(i) + 1].MainStyle;
    const std::optional<SeriesStyle> edited =
        frmLineFormat::Edit(style, frmLineFormat::ProgramBands(), *services_.dialogs, this);
    if (!edited) return false;
    // The chart is drawn again when the panel is closed.
    style = *edited;
    return true;
}

void frmTimeSeries::ToggleGrid() {
    // Both axes take the item's checked state, so a mixed state left from the options becomes all
    // on or all off.
    session_.Options.TimeSeriesX.ShowGrid = session_.Options.TimeSeriesY.ShowGrid = mnuGrid->isChecked();
    DrawChart();
}

void frmTimeSeries::ToggleCoordinates() {
    const bool on = mnuCoord->isChecked();
    // The box is placed before it is shown, so it never appears at a stale position.
    if (on) PlaceCoordinates();
    picCoord->setVisible(on);
    if (on) picCoord->raise();
    picTS->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
}

void frmTimeSeries::PlaceCoordinates() {
    // Inside the plot's upper right corner, or its lower right one, whichever keeps the box off the
    // legend (which starts in the upper left); the user may drag it anywhere afterwards.
    const TimeSeries::Frame& f = drawn_.frame;
    const Plotting_Module::PlotPicture& page = picTS->Picture();
    // A frame of zero size leaves the box where it is. Pixel positions turn the frame's bottom-up
    // inches into top-down pixels through the page height. For example, at 96 dpi a frame from
    // left 1 in, 8 in wide, puts its right edge at 864 px, and a box 100 px wide goes at x 758.
    if (f.width <= 0 || f.height <= 0) return;
    picCoord->adjustSize();
    const QSize box = picCoord->size();
    const int right = static_cast<int>(std::lround((f.left + f.width) * page.DpiX())) - box.width() - 6;
    const int top =
        static_cast<int>(std::lround((drawn_.pageHeight - f.bottom - f.height) * page.DpiY())) + 6;
    const int bottom =
        static_cast<int>(std::lround((drawn_.pageHeight - f.bottom) * page.DpiY())) - box.height() - 6;
    // With no legend on view the rectangle is empty and intersects nothing, so the upper right
    // corner is taken. The third place is beside the legend's right edge, at the top. When all
    // three overlap the legend, the box goes to the lower right corner, clamped to the picture's
    // origin.
    const QRect legend = picKey->isVisible() ? picKey->geometry() : QRect();
    for (const QPoint at :
         {QPoint(right, top), QPoint(right, bottom), QPoint(std::max(0, legend.right() + 6), top)}) {
        if (!QRect(at, box).intersects(legend)) {
            picCoord->move(at);
            return;
        }
    }
    picCoord->move(std::max(0, right), std::max(0, bottom));
}

void frmTimeSeries::ShowSeriesPanel() {
    if (!chartShown_) return;
    for (size_t i = 0; i < fSeries.size(); ++i) {
        fSeries[i]->setEnabled(false);
        lblSeries[i]->clear();
    }
    // In many-cell mode a row names the segment and layer, or the outlet; in single-cell mode it
    // names the parameter. Rows beyond the shown series stay blank and disabled.
    for (size_t b = 0; b < data_.series.size() && b < fSeries.size(); ++b) {
        const TimeSeries::Series& s = data_.series[b];
        QString label = QText(s.name);
        if (data_.multiCell)
            label = s.IsOutlet() ? QText(TimeSeries::kOutletLine)
                                 : QString("  Seg: %1   Lay: %2").arg(s.pick.segment).arg(s.pick.layer);
        lblSeries[b]->setText(label);
        fSeries[b]->setEnabled(true);
    }
    // File and Format are disabled rather than hidden here, so no output or axis edit runs while
    // styles are being changed.
    pages->setCurrentIndex(3);
    mnuFile->setEnabled(false);
    mnuFormat->setEnabled(false);
}

void frmTimeSeries::CloseSeriesPanel() {
    pages->setCurrentWidget(picTS);
    mnuFile->setEnabled(true);
    mnuFormat->setEnabled(true);
    // Closing the panel is what draws the style changes made by FormatSeries.
    DrawChart();
}

// ---- Printing and exports
// ----------------------------------------------------------------------------------

Outcome frmTimeSeries::Print() {
    // With no chart this returns Cancelled without a message. A missing printer is both told and
    // returned as a print error.
    if (!chartShown_) return Outcome::Cancelled();
    if (!services_.printer) {
        Tell("No printer is set up.");
        return Outcome::PrintError("No printer is set up.");
    }
    chart_.SetPrinter(services_.printer);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome printed = ViewOutput::PrintChart(chart_, scratch_, PagePainter());
    QApplication::restoreOverrideCursor();
    // The window is drawn again after printing, so chart_ goes back to the screen whether or not
    // printing succeeded.
    DrawChart();
    if (printed.IsFailure()) Tell(printed);
    return printed;
}

void frmTimeSeries::CopyPlot() {
    if (!chartShown_) return;
    // The copy takes the window picture's size in inches and its horizontal dpi, so it matches the
    // window rather than the fixed page used by ExportBitmap.
    const Plotting_Module::PlotPicture& page = picTS->Picture();
    const Loaded<QImage> image = ViewOutput::PaintImage(
        chart_, page.WidthIn(), page.HeightIn(), static_cast<int>(std::lround(page.DpiX())), PagePainter());
    if (!image) {
        Tell(image.outcome);
        return;
    }
    CopyToClipboard(services_, image.value);
}

Outcome frmTimeSeries::ExportMetafile() {
    if (!chartShown_ || !reader_.IsOpen()) return Outcome::Cancelled();
    // The default name is the data file's own name with "TS_" in front, in the file's folder.
    const auto parts = General_Utilities::SplitPathExt(reader_.File().Path());
    const Outcome exported =
        ExportViewMetafile(this, session_, services_, chart_, scratch_, parts.folder + "TS_" + parts.name,
                           std::nullopt, PagePainter());
    DrawChart();
    if (exported.IsFailure()) Tell(exported);
    return exported;
}

Outcome frmTimeSeries::ExportBitmap() {
    if (!chartShown_ || !reader_.IsOpen()) return Outcome::Cancelled();
    BitmapRequest request;
    request.defaultName = ExportBitmap::TimeSeriesDefaultName(reader_.File().Path());
    // The bitmap always uses the fixed time-series page size, whatever the window's size.
    request.pageWidthIn = TimeSeries::kPageWidth;
    request.pageHeightIn = TimeSeries::kPageHeight;
    request.paint = PagePainter();
    const Outcome exported = ExportViewBitmap(this, services_, session_.Chart.Export, chart_, request);
    // The export tells its own failures, so only the redraw follows.
    DrawChart();  // a failure has been told by the export
    return exported;
}

Outcome frmTimeSeries::ExportSeries() {
    if (!chartShown_) return Outcome::Cancelled();
    // The last data file exported, this export's or the calibration's comparison file.
    std::string& lastFile = session_.Chart.LastDataFileName;
    const QString path =
        services_.dialogs->SaveFile(this, "Export Data File", QString::fromStdString(lastFile),
                                    DialogFilter("Data Files (*.Dat;*.Txt)|*.Dat;*.Txt|All Files (*.*)|*.*"));
    if (path.isEmpty()) return Outcome::Cancelled();
    // The name is remembered before writing, so a failed write still keeps it for the next export.
    lastFile = path.toStdString();
    const Outcome written =
        TimeSeries::ExportSeriesText(path.toStdString(), data_, drawn_.legend, drawn_.time);
    if (written.IsFailure()) Tell(written);
    return written;
}

// ---- Messages and mouse ----------------------------------------------------------------------------------

void frmTimeSeries::keyPressEvent(QKeyEvent* event) {
    // Escape on the options works like their Cancel, and on the series panel like its OK, so
    // pending style changes are drawn.
    if (event->key() == Qt::Key_Escape && pages->currentWidget() == picBlank) {
        CancelOptions();
        return;
    }
    if (event->key() == Qt::Key_Escape && pages->currentIndex() == 3) {
        CloseSeriesPanel();
        return;
    }
    ViewWindow::keyPressEvent(event);
}

bool frmTimeSeries::eventFilter(QObject* watched, QEvent* event) {
    // A right press on a series row's frame or label opens its format. The event is consumed
    // whether or not FormatSeries accepts the row.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        for (size_t i = 0; i < fSeries.size(); ++i)
            if (watched == fSeries[i] || watched == lblSeries[i]) {
                FormatSeries(static_cast<int>(i));
                return true;
            }
    }
    // A double click on the box's title switches the coordinates off, just as the menu item does.
    if (watched == lblCoord && event->type() == QEvent::MouseButtonDblClick) {
        mnuCoord->setChecked(false);
        ToggleCoordinates();
        return true;
    }
    const QEvent::Type type = event->type();
    // Every press, move and release on the box or its title is consumed. This keeps a right click
    // there from reaching picTS as an axis edit and lets a left drag move the box by the pointer's
    // global offset.
    if ((watched == picCoord || watched == lblCoord) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
         type == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            dragged_ = picCoord;
            dragStart_ = mouse->globalPosition().toPoint();
            dragOrigin_ = picCoord->pos();
        } else if (type == QEvent::MouseMove && dragged_ == picCoord && (mouse->buttons() & Qt::LeftButton)) {
            picCoord->move(dragOrigin_ + (mouse->globalPosition().toPoint() - dragStart_));
        } else if (type == QEvent::MouseButtonRelease) {
            dragged_ = nullptr;
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
