/*
 * Draws one parameter's vertical profile at one segment of one branch of the slot's file at one
 * time step, optionally against the measured comparison data. Open fills the branch, parameter and
 * time lists while loading_ is set, so that the selections made during filling only record
 * choices; clearing loading_ and selecting the first time step then produces the first drawing.
 * Each later choice (branch, then its segment list and segment; parameter; time step; the measured
 * tick) ends in Redraw, which reads the profile through the window's reader and paints it with
 * Paint, the routine that exports and the clipboard also use through PagePainter. Axis settings
 * live in the session's ProfileX and ProfileY; with "Use Set Scales" ticked, the value axis is
 * loaded from and stored to the parameter table row of the parameter shown. done writes the
 * tolerance, the measured tick and the set-scales choice back to the session.
 */
#include "frmProfiler.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "DialogParts.h"
#include "Formatting.h"
#include "LinkageSlots.h"
#include "PathUtilities.h"
#include "PlotView.h"
#include "StyleRecordsSettings.h"
#include "ViewOptionDialogs.h"
#include "ViewerSession.h"
#include "frmAxisOptions.h"

using VerticalProfile::Surface;

namespace {

// A non-negative number gets a leading space: 5 gives " 5", -3 gives "-3".
std::string Signed(int v) {
    return (v >= 0 ? " " : "") + std::to_string(v);
}

}  // namespace

// The window's font is set bold before any control is built, so every control made below takes the
// bold font unless it is given its own, as the fixed-pitch branch list is.
frmProfiler::frmProfiler(ViewerSession& session, int slot, ViewServices services, QWidget* parent)
    : ViewWindow(session, slot, std::move(services), parent) {
    setObjectName("frmProfiler");
    QFont font = this->font();
    font.setBold(true);
    setFont(font);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    auto* sunken = new QFrame(this);
    sunken->setFrameShape(QFrame::Panel);
    sunken->setFrameShadow(QFrame::Sunken);
    auto* inside = new QVBoxLayout(sunken);
    inside->setContentsMargins(2, 2, 2, 2);
    picProf = new PlotView(sunken);
    picProf->setObjectName("picProf");
    // The picture has a fixed pixel size; its inch size, which exports and the clipboard use,
    // follows from that size and the picture's resolution.
    picProf->setFixedSize(330, 520);
    inside->addWidget(picProf);
    // The key is a child of the picture, so it floats over the plot and its position is in the
    // picture's pixels; it stays hidden until a drawing succeeds.
    picKey = new PlotView(picProf, true);
    picKey->setObjectName("picKey");
    picKey->hide();
    root->addWidget(sunken);

    auto* right = new QVBoxLayout;
    auto* selections = new QGroupBox("Profiling Selections", this);
    auto* grid = new QGridLayout(selections);
    lblWBHeader = new QLabel(LinkageDisplay::kBranchHeader, selections);
    lblWBHeader->setFont(FixedPitchFont());
    lstBranches = new QListWidget(selections);
    lstBranches->setObjectName("lstBranches");
    lstBranches->setFont(FixedPitchFont());
    // The branch list is at least as wide as 36 'W' characters of the fixed-pitch font.
    lstBranches->setMinimumWidth(QFontMetrics(FixedPitchFont()).horizontalAdvance(QString(36, 'W')));
    lstBranches->setMaximumHeight(110);
    grid->addWidget(lblWBHeader, 0, 0, 1, 3);
    grid->addWidget(lstBranches, 1, 0, 1, 3);
    grid->addWidget(new QLabel("Segment:", selections), 2, 0);
    lstSegment = new QComboBox(selections);
    lstSegment->setObjectName("lstSegment");
    txtSegView = new QLineEdit(selections);
    txtSegView->setObjectName("txtSegView");
    txtSegView->setMaximumWidth(70);
    grid->addWidget(lstSegment, 2, 1);
    grid->addWidget(txtSegView, 2, 2);
    grid->addWidget(new QLabel("Parameter List", selections), 3, 0, 1, 2);
    grid->addWidget(new QLabel("Time Steps", selections), 3, 2);
    lstParameter = new QListWidget(selections);
    lstParameter->setObjectName("lstParameter");
    TimeList = new QListWidget(selections);
    TimeList->setObjectName("TimeList");
    TimeList->setMaximumWidth(110);
    grid->addWidget(lstParameter, 4, 0, 1, 2);
    grid->addWidget(TimeList, 4, 2);
    right->addWidget(selections, 1);

    frameCompare = new QGroupBox("Comparison File Info", this);
    auto* compare = new QGridLayout(frameCompare);
    chkUse = new QCheckBox("Use", frameCompare);
    lblCompareFilename = new QLabel(frameCompare);
    lblCompareFilename->setFrameShape(QFrame::Box);
    lblCompareFilename->setAutoFillBackground(true);
    QPalette yellow = lblCompareFilename->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    lblCompareFilename->setPalette(yellow);
    txtTolerance = new QLineEdit(frameCompare);
    txtTolerance->setMaximumWidth(70);
    chkDateTime = new QCheckBox("Date/Time Sensitive", frameCompare);
    // The date/time box is never shown; Open ticks it when comparison data are loaded, and its
    // toggled signal enables or disables the tolerance box.
    chkDateTime->hide();
    compare->addWidget(chkUse, 0, 0);
    compare->addWidget(lblCompareFilename, 0, 1, 1, 2);
    compare->addWidget(new QLabel("Tolerance (Hrs):", frameCompare), 1, 0, 1, 2);
    compare->addWidget(txtTolerance, 1, 2);
    right->addWidget(frameCompare);
    root->addLayout(right, 1);
    BuildMenus();
    root->setMenuBar(menuBar);

    connect(lstBranches, &QListWidget::currentRowChanged, this, &frmProfiler::BranchChosen);
    connect(lstSegment, &QComboBox::currentIndexChanged, this, &frmProfiler::SegmentChosen);
    // Typing in the segment box clears the chart at once; it comes back only when Return is
    // pressed (SegmentTyped) or a segment is chosen from the list.
    connect(txtSegView, &QLineEdit::textEdited, this, [this] { ClearChart(); });
    connect(txtSegView, &QLineEdit::returnPressed, this, &frmProfiler::SegmentTyped);
    connect(lstParameter, &QListWidget::currentRowChanged, this, &frmProfiler::ParameterChosen);
    connect(TimeList, &QListWidget::currentRowChanged, this, [this] {
        if (!loading_) Redraw();
    });
    connect(chkDateTime, &QCheckBox::toggled, txtTolerance, &QLineEdit::setEnabled);
    // Ticking or unticking the measured data shows the chart with or without them.
    connect(chkUse, &QCheckBox::toggled, this, [this] {
        if (!loading_ && shown_) Redraw();
    });

    // The picture gets its size when the window is first shown: the chart is drawn again at that size.
    picProf->Resized = [this] {
        if (shown_) Redraw();
    };
    // A double click (or a right click) left of the plot opens the elevation axis, one below it the
    // value axis; inside the plot it does nothing.
    const auto besidePlot = [this](const PlotView::Mouse& m) {
        if (!shown_) return;
        if (m.at.x() < drawn_.frame.left)
            EditElevationAxis();
        else if (m.at.y() < drawn_.frame.bottom)
            EditValueAxis();
    };
    picProf->DoubleClicked = besidePlot;
    // A right press routes through the same test as a double click.
    picProf->Pressed = [besidePlot](const PlotView::Mouse& m) {
        if (m.button == Qt::RightButton) besidePlot(m);
    };
    // height − y·dpi is the press's distance in pixels from the key's top edge (y being measured
    // upward); e.g. with a 24-pixel band, a press 8 pixels below the top starts a drag and one 30
    // pixels below does not.
    picKey->Pressed = [this](const PlotView::Mouse& m) {
        // The key is dragged by its title band.
        if (m.button != Qt::LeftButton || picKey->height() - m.at.y() * picKey->Picture().DpiY() >
                                              VerticalProfile::kKeyBand * picKey->Picture().DpiY())
            return;
        // The origin and the global press point are kept, so the key moves by the pointer's total
        // travel and follows it even though the key itself moves under the pointer.
        dragging_ = true;
        dragStart_ = m.global;
        dragOrigin_ = picKey->pos();
    };
    picKey->Moved = [this](const PlotView::Mouse& m) {
        if (dragging_ && (m.buttons & Qt::LeftButton)) picKey->move(dragOrigin_ + (m.global - dragStart_));
    };
    picKey->Released = [this](const PlotView::Mouse&) {
        if (!dragging_) return;
        dragging_ = false;
        // The key's dropped position is stored in inches of the plot picture in records_, which
        // every later Paint passes on to DrawProfile.
        records_.keyLeft = picKey->x() / picProf->Picture().DpiX();
        records_.keyTop = picKey->y() / picProf->Picture().DpiY();
    };
    MakeFixedDialog(*this, "QX Profiler", true);
}

frmProfiler::~frmProfiler() = default;

void frmProfiler::BuildMenus() {
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuExportBitmap = file->addAction("Export &Bitmap", this, [this] { ExportBitmap(); });
    mnuExportBitmap->setShortcut(QKeySequence("Ctrl+B"));
    mnuExportMetafile = file->addAction("Export &MetaFile", this, [this] { ExportMetafile(); });
    // Copy is enabled only while a chart is shown: Open and ClearChart disable it and Redraw
    // enables it.
    mnuFiCopy = file->addAction("&Copy To ClipBoard", this, &frmProfiler::CopyToClipBoard);
    mnuFiCopy->setShortcut(QKeySequence("Ctrl+C"));
    file->addSeparator();
    // Exit accepts the dialog, which goes through done and its write-back to the session.
    mnuFiExit = file->addAction("E&xit", this, &QDialog::accept);
    QMenu* options = menuBar->addMenu("&Options");
    mnuOpXAxis = options->addAction("&X Axis", this, &frmProfiler::EditValueAxis);
    mnuOpYAxis = options->addAction("&Y Axis", this, &frmProfiler::EditElevationAxis);
    // triggered comes after the check state has flipped, so ToggleGrid reads the new state.
    mnuOpGrid = options->addAction("&Grid");
    mnuOpGrid->setCheckable(true);
    connect(mnuOpGrid, &QAction::triggered, this, &frmProfiler::ToggleGrid);
    mnuUseScales = options->addAction("Use Set Scales");
    mnuUseScales->setCheckable(true);
    connect(mnuUseScales, &QAction::triggered, this, &frmProfiler::ToggleUseSetScales);
    // The measured-data posting options, while measured data are loaded; the profile is not drawn again.
    mnuViewStations = options->addAction("View Stations", this, [this] {
        // With no dialog services nothing opens.
        if (services_.dialogs) EditMeasuredOptions(session_, *services_.dialogs, this);
    });
    // The old platform's help file is not part of this program.
    mnuHelp = menuBar->addAction("&Help");
}

// ---- Opening and closing ----------------------------------------------------------------------------------

Outcome frmProfiler::Open() {
    // A reader that fails to open returns its own outcome, and the window is not set up.
    if (Outcome opened = OpenReader(); !opened) return opened;
    const LinkageFile& file = reader_.File();
    // A file of no records has no profile to offer: its time list would stay empty under an empty plot.
    if (file.SnapshotCount() < 1) return Outcome::Refused(file.NothingToShow());
    // While loading_ is set, the branch, segment, parameter and time selections below record their
    // choices without drawing.
    loading_ = true;
    const size_t s = static_cast<size_t>(slot_);
    setWindowTitle("QX Profiler - " + QText(session_.Slot[s].PathBox));
    // Copy stays disabled until the first drawing.
    mnuFiCopy->setEnabled(false);

    txtTolerance->setText(QText(General_Utilities::ToText(session_.Settings.CompareTolerance)));
    chkUse->setChecked(session_.Options.Calibration.bUseCompareData);
    // The comparison frame appears only for slot 1 with comparison data loaded; the tolerance box
    // is enabled explicitly because setChecked emits nothing when the date/time box is already
    // ticked.
    if (session_.Compare.loaded && slot_ == 1) {
        chkDateTime->setChecked(true);
        lblCompareFilename->setText(QText(General_Utilities::SplitPath(session_.Settings.CompareFile).name));
        frameCompare->show();
        txtTolerance->setEnabled(true);
    } else {
        frameCompare->hide();
        txtTolerance->setEnabled(false);
    }
    // Each opening starts the value axis automatic, whatever it was when the window was last
    // closed.
    ValueAxis& x = session_.Options.ProfileX;
    x.Auto = true;
    x.LabelDecimals = -999;
    // The grid item is ticked when either axis shows a grid.
    mnuOpGrid->setChecked(x.ShowGrid || session_.Options.ProfileY.ShowGrid);
    // With no row yet, the ParameterChosen call made during filling stores no scale into any table
    // row.
    paramIndex_ = -1;

    lstBranches->clear();
    for (const std::string& line : LinkageDisplay::Of(file).branchLines) lstBranches->addItem(QText(line));
    // The remembered branch is clamped into the list: 0 gives branch 1, and 9 with 4 branches
    // gives branch 4. The selection runs BranchChosen, which fills the segments without drawing.
    const int branch = std::clamp<int>(session_.Slot[s].SelectedBranch, 1, std::max(1, lstBranches->count()));
    lstBranches->setCurrentRow(branch - 1);

    // Filled with signals blocked so that no parameter is chosen halfway through filling.
    lstParameter->blockSignals(true);
    lstParameter->clear();
    positions_.clear();
    const std::vector<std::string> names = file.ParameterList();
    // Positions 0 to 2 are always offered; a position p above 2 is offered only when constituent
    // p−2 is on. positions_ maps list rows to file positions, e.g. with only constituents 1 and 3
    // on, rows 3 and 4 map to positions 3 and 5.
    for (int p = 0; p < static_cast<int>(names.size()); ++p) {
        // Only the constituents switched on are offered; each keeps its own position.
        if (p > 2 && !file.ConstituentOn(p - 2)) continue;
        lstParameter->addItem(QText(names[static_cast<size_t>(p)]));
        positions_.push_back(p);
    }
    lstParameter->setCurrentRow(-1);
    lstParameter->blockSignals(false);
    // Row 0 is selected after unblocking so that ParameterChosen runs once; under loading_ it only
    // sets paramListIndex_ and paramIndex_, which the scale load below needs.
    if (lstParameter->count() > 0) lstParameter->setCurrentRow(0);

    mnuUseScales->setChecked(session_.Options.ProfileLimits);
    // What the ticked box says is what the axis does: the first parameter takes its set scale at once,
    // as a parameter chosen later does.
    if (mnuUseScales->isChecked() && session_.Parameters.HasRow(paramIndex_))
        VerticalProfile::LoadScale(session_.Parameters.Row(paramIndex_), x);
    // The axis names the parameter it shows, not the one shown when the window was last closed.
    if (lstParameter->currentItem())
        x.Title.Caption = lstParameter->currentItem()->text().trimmed().toStdString();
    // The stations are those of the measured data.
    mnuViewStations->setEnabled(session_.Compare.loaded);
    // The time list is filled quietly; loading_ is cleared before row 0 is chosen, so that choice
    // reaches Redraw through the time list's connection.
    TimeList->blockSignals(true);
    TimeList->clear();
    for (int64_t r = 0; r < file.SnapshotCount(); ++r)
        TimeList->addItem(QText(VerticalProfile::TimeText(file.SnapshotJday(r))));
    TimeList->setCurrentRow(-1);
    TimeList->blockSignals(false);
    loading_ = false;
    // The first time step is read and drawn.
    if (TimeList->count() > 0) TimeList->setCurrentRow(0);
    return Outcome::Ok();
}

void frmProfiler::done(int result) {
    // Written back on every close, however the dialog ends.
    session_.Settings.CompareTolerance =
        static_cast<float>(General_Utilities::Val(txtTolerance->text().toStdString()));
    session_.Options.Calibration.bUseCompareData = chkUse->isChecked();
    session_.Options.ProfileLimits = mnuUseScales->isChecked();
    ViewWindow::done(result);
}

// ---- Choices ---------------------------------------------------------------------------------------------

void frmProfiler::BranchChosen(int row) {
    // List rows are 0-based and branches are 1-based; a row beyond the file's branch count is
    // ignored.
    if (row < 0 || !reader_.IsOpen()) return;
    branchNo_ = row + 1;
    const LinkageFile& file = reader_.File();
    if (branchNo_ > file.NBR()) return;
    lstSegment->blockSignals(true);
    lstSegment->clear();
    // Segments from US to DS inclusive: e.g. US 2 and DS 9 give the eight entries "2" to "9", with
    // "9" selected.
    for (int i = file.US(branchNo_); i <= file.DS(branchNo_); ++i) lstSegment->addItem(QString::number(i));
    lstSegment->blockSignals(false);
    // The downstream segment of the branch first.
    if (lstSegment->count() > 0) lstSegment->setCurrentIndex(lstSegment->count() - 1);
    SegmentChosen(lstSegment->currentIndex());
}

void frmProfiler::SegmentChosen(int index) {
    if (index < 0 || branchNo_ < 1 || !reader_.IsOpen()) return;
    const LinkageFile& file = reader_.File();
    const int segment = lstSegment->itemText(index).toInt();
    // A number outside the branch's segment range is ignored.
    if (segment < file.US(branchNo_) || segment > file.DS(branchNo_)) return;
    txtSegView->setText(lstSegment->itemText(index));
    if (!loading_) Redraw();
}

void frmProfiler::SegmentTyped() {
    if (!reader_.IsOpen() || branchNo_ < 1) return;
    const LinkageFile& file = reader_.File();
    // The typed number is rounded for the range check: "4.6" is checked as 5, and with US 2 and DS
    // 9 the number 12 is refused with a message.
    const double typed = General_Utilities::Val(txtSegView->text().toStdString());
    const long long s = std::llround(typed);
    const int us = file.US(branchNo_), ds = file.DS(branchNo_);
    if (s < us || s > ds) {
        Tell(Outcome::Refused("Bad Segment Number.  Must be between " + Signed(us) + " and " + Signed(ds) +
                              ", inclusive."));
        return;
    }
    // A number in range that is not above 0 and below IMX is ignored without a message.
    if (!(typed > 0 && typed < file.IMX())) return;
    // The segment drawn is the number in the box; a fraction that passed the check as its nearest
    // segment is written back as that segment, so that the check and the drawing mean one segment.
    if (typed != static_cast<double>(s)) txtSegView->setText(QString::number(s));
    // The list shows the segment drawn, as the chart's title does, so that choosing the segment it
    // showed before takes the chart back there. Chosen quietly: the drawing below is the only one.
    if (const int entry = lstSegment->findText(QString::number(SegmentShown())); entry >= 0) {
        const QSignalBlocker quiet(lstSegment);
        lstSegment->setCurrentIndex(entry);
    }
    Redraw();
}

void frmProfiler::ParameterChosen(int row) {
    if (row < 0 || static_cast<size_t>(row) >= positions_.size() || !reader_.IsOpen()) return;
    ParameterTable& table = session_.Parameters;
    ValueAxis& x = session_.Options.ProfileX;
    paramListIndex_ = row;
    if (paramIndex_ >= 0 && table.HasRow(paramIndex_) && mnuUseScales->isChecked())
        VerticalProfile::StoreScale(x, table.Row(paramIndex_));
    paramIndex_ = reader_.File().ListRow(positions_[static_cast<size_t>(row)]);
    if (loading_) return;
    ClearChart();
    if (paramIndex_ < 2) x.LabelDecimals = -999;
    if (mnuUseScales->isChecked() && table.HasRow(paramIndex_)) {
        VerticalProfile::LoadScale(table.Row(paramIndex_), x);
    } else {
        x.Auto = true;
        x.RangeSet = false;
    }
    x.Title.Caption = lstParameter->item(row)->text().trimmed().toStdString();
    Redraw();
}

// The box's number is floored: "7.9" gives 7. After SegmentTyped has rewritten a fraction, the box
// already holds a whole number.
int frmProfiler::SegmentShown() const {
    return static_cast<int>(std::floor(General_Utilities::Val(txtSegView->text().toStdString())));
}

// With shown_ false, the axis dialogs, exports, copy and the resize redraw all do nothing until a
// drawing succeeds.
void frmProfiler::ClearChart() {
    picProf->Picture().Clear();
    picProf->update();
    picKey->hide();
    shown_ = false;
    mnuFiCopy->setEnabled(false);
}

// ---- Reading and drawing ---------------------------------------------------------------------------------

void frmProfiler::Redraw() {
    // Nothing is drawn without an open reader, a chosen time step, or any parameter offered.
    if (!reader_.IsOpen() || TimeList->currentRow() < 0 || positions_.empty()) return;
    const int record = TimeList->currentRow();
    // The day is parsed back from the list entry's text and passed together with the record index.
    const float listed = VerticalProfile::ListedDay(TimeList->item(record)->text().toStdString());
    // paramListIndex_ is clamped into positions_, so an index left over from an earlier list still
    // picks a valid position.
    const int position = positions_[static_cast<size_t>(
        std::clamp<int>(paramListIndex_, 0, static_cast<int>(positions_.size()) - 1))];
    const int segment = SegmentShown();
    const Loaded<VerticalProfile::Profile> read =
        VerticalProfile::Read(reader_, branchNo_, segment, position, record, listed);
    // A failed read clears the chart and is told; the window stays usable for another choice.
    if (!read) {
        ClearChart();
        Tell(read.outcome);
        return;
    }
    // The profile is kept for the automatic axis ranges and for every page drawing made from it.
    profile_ = read.value;
    records_.currentJday = listed;
    records_.segment = segment;
    chart_.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    const Outcome drawn = Paint(chart_, picProf->Picture(), Surface::Window, 0, 0);
    // The chart counts as shown even when painting reports a problem; that problem is told after
    // the key and Copy are made available.
    shown_ = true;
    picKey->show();
    picKey->raise();
    mnuFiCopy->setEnabled(true);
    if (!drawn) Tell(drawn);
}

Outcome frmProfiler::Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                           Surface surface, double pageWidth, double pageHeight) {
    // Every setting is gathered afresh from the session and the controls on each call, so page
    // drawings show the state of the moment, not that of the last window drawing.
    Plotting_Module::ConfigureChart(chart, session_.Chart, session_.Program);
    records_.valueAxis = &session_.Options.ProfileX;
    records_.elevationAxis = &session_.Options.ProfileY;
    records_.grid = mnuOpGrid->isChecked();
    records_.measured = session_.Compare.loaded ? &session_.Compare : nullptr;
    VerticalProfile::MeasuredOptions& o = records_.options;
    o.use = chkUse->isChecked() && session_.Compare.loaded;
    o.dateTime = chkDateTime->isChecked();
    o.toleranceHours = static_cast<float>(General_Utilities::Val(txtTolerance->text().toStdString()));
    o.clipBottom = session_.Options.Calibration.bClipBottom;
    o.segment = records_.segment;
    o.branch = branchNo_;
    o.row = paramIndex_;
    o.position = positions_.empty() ? 0 : positions_[static_cast<size_t>(paramListIndex_)];
    o.currentJday = records_.currentJday;
    // One statistic line is copied from the calibration error statistics for each entry of
    // records_.statisticLines.
    for (size_t i = 0; i < records_.statisticLines.size(); ++i) {
        const ErrorStatistic& e = session_.Options.Calibration.ErrStats[i];
        records_.statisticLines[i] = {e.Label, e.Use, e.Precision};
    }
    const bool window = surface == Surface::Window;
    Loaded<VerticalProfile::Drawing> drawn =
        VerticalProfile::DrawProfile(chart, picture, window ? &picKey->Picture() : nullptr, surface,
                                     pageWidth, pageHeight, reader_, profile_, records_);
    // Only a window drawing replaces drawn_, whose frame the clicks beside the plot depend on;
    // page drawings leave it as it is.
    if (window) drawn_ = drawn.value;
    return drawn.outcome;
}

// The painter captures the window and the page size, so it is valid only while the window lives.
ViewOutput::PagePainter frmProfiler::PagePainter(double pageWidth, double pageHeight) {
    return
        [this, pageWidth, pageHeight](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
            return Paint(chart, picture, Surface::Page, pageWidth, pageHeight);
        };
}

// ---- Menus -----------------------------------------------------------------------------------------------

void frmProfiler::ToggleGrid() {
    // Both axes take the menu's state, so a mixed grid becomes all on or all off.
    session_.Options.ProfileX.ShowGrid = session_.Options.ProfileY.ShowGrid = mnuOpGrid->isChecked();
    Redraw();
}

bool frmProfiler::EditAxis(ValueAxis& axis, int axisKind, double autoMin, double autoMax, double autoMajor) {
    // Needs a drawing; a cancelled dialog returns false and leaves the axis unchanged.
    if (!shown_) return false;
    const std::optional<ValueAxis> edited =
        frmAxisOptions::Edit(axis, axisKind, session_.Chart.Plot, session_.Program.DefaultFont,
                             *services_.dialogs, this, session_.Chart.Export.BackgroundColor);
    if (!edited) return false;
    axis = *edited;
    // An automatic axis takes the given range and major step, with a minor step of half of it: a
    // major of 2 gives a minor of 1.
    if (axis.Auto) {
        axis.MinValue = autoMin;
        axis.MaxValue = autoMax;
        axis.MajorInc = autoMajor;
        axis.MinorInc = autoMajor / 2;
    }
    return true;
}

// The menu follows the axes only when both agree; a grid on one axis only leaves the menu as it
// was.
void frmProfiler::FollowGridOfAxes() {
    const bool x = session_.Options.ProfileX.ShowGrid, y = session_.Options.ProfileY.ShowGrid;
    if (!mnuOpGrid->isChecked() && x && y)
        mnuOpGrid->setChecked(true);
    else if (mnuOpGrid->isChecked() && !x && !y)
        mnuOpGrid->setChecked(false);
}

bool frmProfiler::EditValueAxis() {
    ValueAxis& x = session_.Options.ProfileX;
    // An automatic axis takes the range of the profile shown.
    if (!EditAxis(x, 1, profile_.valueMin, profile_.valueMax, profile_.valueStep)) return false;
    if (mnuUseScales->isChecked() && session_.Parameters.HasRow(paramIndex_))
        VerticalProfile::StoreScale(x, session_.Parameters.Row(paramIndex_));
    FollowGridOfAxes();
    Redraw();
    return true;
}

bool frmProfiler::EditElevationAxis() {
    // An automatic axis takes the profile's elevations, with a tenth of the range drawn as its step.
    const ValueAxis& drawn = drawn_.axes.elevation;
    if (!EditAxis(session_.Options.ProfileY, 2, profile_.elevMin, profile_.elevMax,
                  (drawn.MaxValue - drawn.MinValue) / 10))
        return false;
    FollowGridOfAxes();
    Redraw();
    return true;
}

void frmProfiler::ToggleUseSetScales() {
    ValueAxis& x = session_.Options.ProfileX;
    // Unticking makes no drawing: the automatic range applies from the next one on.
    if (!mnuUseScales->isChecked()) {
        // Back to the automatic range from the next drawing on.
        x.Auto = true;
        x.RangeSet = false;
        return;
    }
    if (session_.Parameters.HasRow(paramIndex_))
        VerticalProfile::LoadScale(session_.Parameters.Row(paramIndex_), x);
    Redraw();
}

std::string frmProfiler::ExportBase() const {
    return VerticalProfile::ExportBaseName(paramListIndex_, txtSegView->text().toStdString(),
                                           records_.currentJday);
}

Outcome frmProfiler::ExportBitmap() {
    if (!shown_ || !reader_.IsOpen()) return Outcome::Cancelled();
    const General_Utilities::PageSetup& page = session_.Page;
    BitmapRequest request;
    request.defaultName = reader_.File().Path();
    request.proposedBase = ExportBase();
    // A letter page less its margins: with 1-inch margins the page is 6.5 by 9 inches.
    request.pageWidthIn = 8.5 - page.LeftMargin - page.RightMargin;
    request.pageHeightIn = 11 - page.TopMargin - page.BottomMargin;
    request.paint = PagePainter(request.pageWidthIn, request.pageHeightIn);
    const Outcome exported = ExportViewBitmap(this, services_, session_.Chart.Export, chart_, request);
    // The export paints with chart_, the same chart Redraw uses; drawing again sets its output
    // state back to Screen and repaints the window's picture.
    Redraw();  // a failure has been told by the export
    return exported;
}

Outcome frmProfiler::ExportMetafile() {
    if (!shown_ || !reader_.IsOpen()) return Outcome::Cancelled();
    const Plotting_Module::PlotPicture& window = picProf->Picture();
    const auto parts = General_Utilities::SplitPathExt(reader_.File().Path());
    // The metafile page is the window picture's size in inches; the export base serves both the
    // path in the file's folder and the proposed name.
    const Outcome exported =
        ExportViewMetafile(this, session_, services_, chart_, scratch_, parts.folder + ExportBase(),
                           ExportBase(), PagePainter(window.WidthIn(), window.HeightIn()));
    Redraw();
    if (exported.IsFailure()) Tell(exported);
    return exported;
}

void frmProfiler::CopyToClipBoard() {
    if (!shown_) return;
    const Plotting_Module::PlotPicture& window = picProf->Picture();
    // The image has the window picture's size in inches, at its horizontal resolution rounded to
    // whole dots: 96.0 gives 96.
    const Loaded<QImage> image = ViewOutput::PaintImage(chart_, window.WidthIn(), window.HeightIn(),
                                                        static_cast<int>(std::lround(window.DpiX())),
                                                        PagePainter(window.WidthIn(), window.HeightIn()));
    if (!image) {
        Tell(image.outcome);
        return;
    }
    CopyToClipboard(services_, image.value);
}
