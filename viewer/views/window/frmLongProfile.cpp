/*
 * Draws the longitudinal profile of one branch at one snapshot, either as velocity vectors or as
 * contours of one parameter. Open reads the file and sets up the controls while loading_ is true,
 * and no redraw runs during that time. After that, each resize, time-step or branch choice calls
 * Redraw only once FitPicture has sized the picture to the page. Redraw reads the section and, for
 * contours, derives its points and possibly asks for levels. Paint builds its inputs from the
 * session and keeps the window drawing in drawn_, which Query, LegendMoved, Print and EditLayout
 * then read. The controls, coordinate and legend panels float over the plot and are dragged by the
 * shared dragged_, dragStart_ and dragOrigin_.
 */
#include "frmLongProfile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "DialogParts.h"
#include "Formatting.h"
#include "PathUtilities.h"
#include "PlotView.h"
#include "StyleRecordsSettings.h"
#include "ViewOptionDialogs.h"
#include "ViewerSession.h"

using LongProfile::Mode;
using LongProfile::Surface;

namespace {

// Creates an empty value cell for the coordinate box; the minimum width stops the column shrinking
// to nothing before a query fills it.
QLabel* ValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(70);
    return label;
}

// A title bar the user drags its panel by.
QLabel* TitleBar(const QString& text, QWidget* parent, const char* name) {
    auto* bar = new QLabel(text, parent);
    bar->setObjectName(name);
    // Without auto-fill the palette's Window colour would not be painted behind the text.
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    bar->setPalette(p);
    bar->setContentsMargins(4, 1, 4, 1);
    bar->setCursor(Qt::SizeAllCursor);
    return bar;
}

}  // namespace

frmLongProfile::frmLongProfile(ViewerSession& session, int slot, LongProfile::Mode mode, int position, ViewServices services,
                               QWidget* parent)
    : ViewWindow(session, slot, std::move(services), parent), mode_(mode), position_(position) {
    setObjectName("frmLongProfile");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    picView = new PlotView(this);
    picView->setObjectName("picView");
    picView->setMinimumSize(320, 240);
    // The picture takes the page's proportions; a page that cannot be fitted leaves it as it was.
    picView->SetPlacedByOwner(true);
    root->addWidget(picView, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setContentsMargins(6, 2, 6, 2);
    // One line of text, there whether or not it says anything, so that the plot keeps its size.
    lblStatus->setFixedHeight(lblStatus->fontMetrics().height() + 6);
    root->addWidget(lblStatus);
    // The legend is a child of the plot, so it floats over the picture and its position is
    // measured from the plot widget's corner, as LegendMoved expects.
    picLegend = new PlotView(picView, true);
    picLegend->setObjectName("picLegend");
    picLegend->hide();
    BuildCoordinates();
    BuildControls();
    // BuildMenus must run before setMenuBar, which uses the menuBar it creates.
    BuildMenus();
    root->setMenuBar(menuBar);

    picView->Resized = [this] {
        // A failed fit leaves fitted_ false, so there is nothing to redraw.
        if (FitPicture()) Redraw();
    };
    picView->Pressed = [this](const PlotView::Mouse& m) { Query(m.at); };
    // A right click on the legend opens the options editor for the current mode; a left press
    // starts a drag, recording the cursor's global position and the legend's place.
    picLegend->Pressed = [this](const PlotView::Mouse& m) {
        if (m.button == Qt::RightButton) {
            mode_ == Mode::Vectors ? EditVectors() : EditContours();
            return;
        }
        if (m.button != Qt::LeftButton) return;
        dragged_ = picLegend;
        dragStart_ = m.global;
        dragOrigin_ = picLegend->pos();
    };
    picLegend->Moved = [this](const PlotView::Mouse& m) {
        if (dragged_ == picLegend && (m.buttons & Qt::LeftButton))
            picLegend->move(dragOrigin_ + (m.global - dragStart_));
    };
    picLegend->Released = [this](const PlotView::Mouse&) {
        if (dragged_ != picLegend) return;
        dragged_ = nullptr;
        // Only on release is the new place turned into the fractions the next drawing uses.
        LegendMoved();
    };
    picLegend->DoubleClicked = [this](const PlotView::Mouse&) {
        mode_ == Mode::Vectors ? EditVectors() : EditContours();
    };
    setWindowTitle("QX Longitudinal Profile Plots");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
}

frmLongProfile::~frmLongProfile() = default;

void frmLongProfile::BuildMenus() {
    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuPrint = file->addAction("&Print", this, [this] { Print(); });
    mnuPrint->setShortcut(QKeySequence("Ctrl+P"));
    mnuPrintSetup = file->addAction("Print &Setup", this, &frmLongProfile::PrintSetup);
    mnuPrintSetup->setShortcut(QKeySequence("Ctrl+S"));
    mnuExportBitmap = file->addAction("Export &Bitmap", this, [this] { ExportBitmap(); });
    mnuExportBitmap->setShortcut(QKeySequence("Ctrl+B"));
    mnuExportMetafile = file->addAction("&Export Metafile", this, [this] { ExportMetafile(); });
    mnuExportMetafile->setShortcut(QKeySequence("Ctrl+E"));
    file->addSeparator();
    // Accepting passes through done, which in contour mode stores the levels back into the
    // parameter row.
    mnuReturn = file->addAction("&Return to Main", this, &QDialog::accept);
    QMenu* format = menuBar->addMenu("For&mat");
    mnuShowControls = format->addAction("&Show Controls", this, &frmLongProfile::ToggleControls);
    mnuShowControls->setShortcut(QKeySequence(Qt::Key_F2));
    mnuShowControls->setCheckable(true);
    mnuTitles = format->addAction("Plot &Titles", this, &frmLongProfile::EditTitles);
    mnuVectors = format->addAction("&Vectors", this, &frmLongProfile::EditVectors);
    mnuContours = format->addAction("&Contours", this, &frmLongProfile::EditContours);
    mnuMeasured = format->addAction("&Measured Data", this, &frmLongProfile::EditMeasured);
    mnuLayout = format->addAction("&Layout Options", this, &frmLongProfile::EditLayout);
    mnuGrid = format->addAction("Show &Grid", this, &frmLongProfile::ToggleGrid);
    mnuGrid->setCheckable(true);
    // The old platform's help file is not part of this program.
    mnuHelp = menuBar->addAction("&Help");
}

void frmLongProfile::BuildControls() {
    picControls = new QFrame(this);
    picControls->setObjectName("picControls");
    picControls->setFrameShape(QFrame::Panel);
    picControls->setFrameShadow(QFrame::Raised);
    picControls->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(picControls);
    v->setContentsMargins(2, 2, 2, 4);
    lblControls = TitleBar("Controls", picControls, "lblControls");
    // The window filters the title bar's mouse events to drag the whole panel; see eventFilter.
    lblControls->installEventFilter(this);
    v->addWidget(lblControls);

    auto* time = new QGroupBox("Time Step", picControls);
    auto* t = new QHBoxLayout(time);
    cmbTimeList = new QComboBox(time);
    cmbTimeList->setObjectName("cmbTimeList");
    cmbTimeList->setMinimumWidth(110);
    const SpinArrows spin = MakeSpinArrows(time);
    spnUp = spin.up;
    spnDown = spin.down;
    spnUp->setObjectName("spnUp");
    spnDown->setObjectName("spnDown");
    t->addWidget(cmbTimeList, 1);
    t->addLayout(spin.layout);
    v->addWidget(time);

    auto* branch = new QGroupBox("Branch", picControls);
    auto* b = new QHBoxLayout(branch);
    lblBranch = new QLabel(branch);
    lblBranch->setObjectName("lblBranch");
    lblBranch->setMinimumWidth(24);
    scrlBranch = new QScrollBar(Qt::Horizontal, branch);
    scrlBranch->setObjectName("scrlBranch");
    // Branches are counted from 1; Open sets the maximum to the file's branch count.
    scrlBranch->setMinimum(1);
    scrlBranch->setMinimumWidth(100);
    b->addWidget(lblBranch);
    b->addWidget(scrlBranch, 1);
    v->addWidget(branch);
    cmdHide = new QPushButton("Hide", picControls);
    cmdHide->setObjectName("cmdHide");
    cmdHide->setAutoDefault(false);
    v->addWidget(cmdHide, 0, Qt::AlignRight);
    picControls->adjustSize();

    connect(cmbTimeList, &QComboBox::currentIndexChanged, this, [this] {
        // Open fills and sets the list while loading_ is true, so no redraw runs until it is
        // ready.
        if (loading_) return;
        // A new time step may show contours again even after the level dialog was cancelled.
        contoursCancelled_ = false;
        Redraw();
    });
    connect(spnDown, &QToolButton::clicked, this, &frmLongProfile::SpinDown);
    connect(spnUp, &QToolButton::clicked, this, &frmLongProfile::SpinUp);
    connect(scrlBranch, &QScrollBar::valueChanged, this, &frmLongProfile::BranchChosen);
    connect(cmdHide, &QPushButton::clicked, this, &frmLongProfile::HideControls);
}

void frmLongProfile::BuildCoordinates() {
    // The box is parented to the plot and stays hidden until a query fills it.
    picCoord = new QFrame(picView);
    picCoord->setObjectName("picCoord");
    picCoord->setFrameShape(QFrame::Box);
    picCoord->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(picCoord);
    v->setContentsMargins(1, 1, 1, 2);
    v->setSpacing(1);
    lblCoord = TitleBar("Coordinates", picCoord, "lblCoord");
    lblCoord->installEventFilter(this);
    v->addWidget(lblCoord);
    auto* rows = new QGridLayout;
    const char* captions[] = {"X:", "Y:", "Z:", "Vy:"};
    lblX = ValueLabel(picCoord, "lblX");
    lblY = ValueLabel(picCoord, "lblY");
    lblZ = ValueLabel(picCoord, "lblZ");
    lblVy = ValueLabel(picCoord, "lblVy");
    // This follows the order of the captions, so row i pairs caption i with its value.
    const std::array<QLabel*, 4> values = {lblX, lblY, lblZ, lblVy};
    for (size_t i = 0; i < lblLabel.size(); ++i) {
        lblLabel[i] = new QLabel(captions[i], picCoord);
        lblLabel[i]->setObjectName(QString("lblLabel%1").arg(i));
        rows->addWidget(lblLabel[i], static_cast<int>(i), 0);
        rows->addWidget(values[i], static_cast<int>(i), 1);
    }
    v->addLayout(rows);
    picCoord->hide();
}

// ---- Opening and closing ----------------------------------------------------------------------------------

Outcome frmLongProfile::Open() {
    if (Outcome opened = OpenReader(); !opened) return opened;
    // loading_ holds back redraws from the signals and calls below.
    loading_ = true;
    const LinkageFile& file = reader_.File();
    if (file.SnapshotCount() < 1 || file.NBR() < 1) return Outcome::Refused(file.NothingToShow());
    if (mode_ == Mode::Contours && !file.HasParameter(position_))
        return Outcome::Refused("The file " + file.Path() + " has no parameter " + std::to_string(position_) + ".");
    const size_t s = static_cast<size_t>(slot_);

    picCoord->hide();
    picLegend->hide();
    picControls->show();
    mnuShowControls->setChecked(true);
    legendX_ = 0.8;
    legendY_ = 0.3;
    legendAuto_ = true;

    const int nbr = file.NBR();
    // Signals are blocked so that setMaximum and setValue do not trigger BranchChosen; it is
    // called once, explicitly, below.
    scrlBranch->blockSignals(true);
    scrlBranch->setMaximum(nbr);
    // A page step is half the branch count, rounded half to even; for example 5 branches gives
    // 2.5, which rounds to 2, and 7 gives 3.5, which rounds to 4.
    scrlBranch->setPageStep(nbr > 1 ? static_cast<int>(General_Utilities::RoundHalfEven(nbr / 2.0)) : 1);
    SlotState& slot = session_.Slot[s];
    if (slot.SelectedBranch < 1) slot.SelectedBranch = 1;
    // A stored branch beyond the file's count is clamped for this window only; for example a
    // stored 9 with 4 branches shows branch 4 and leaves the slot at 9.
    const int branch = std::clamp<int>(slot.SelectedBranch, 1, nbr);
    scrlBranch->setValue(branch);
    scrlBranch->blockSignals(false);
    // Called while loading_ is true, so it only sets the label and branch_, without a redraw.
    BranchChosen(branch);

    cmbTimeList->blockSignals(true);
    cmbTimeList->clear();
    for (int64_t r = 0; r < file.SnapshotCount(); ++r)
        cmbTimeList->addItem(QText(LongProfile::TimeText(file.SnapshotJday(r))));
    cmbTimeList->setCurrentIndex(0);
    const int64_t shared = session_.Settings.CurrentSnapshot;
    // The session's shared snapshot is used only if it is a valid index in this file; otherwise
    // the first time step stays selected.
    if (shared > 0 && shared < file.SnapshotCount()) cmbTimeList->setCurrentIndex(static_cast<int>(shared));
    cmbTimeList->blockSignals(false);

    session_.Settings.MaxLayers = static_cast<int16_t>(file.KMX());
    setWindowTitle("QX Longitudinal Profile Plots");
    // Maximised; where no window manager maximises it, it takes the screen's whole free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    const bool vectors = mode_ == Mode::Vectors;
    mnuContours->setVisible(!vectors);
    mnuVectors->setVisible(vectors);
    // In vector mode the third row shows Vx and a fourth shows Vy; contours show Z alone.
    lblLabel[2]->setText(vectors ? "Vx:" : "Z:");
    lblLabel[3]->setVisible(vectors);
    lblVy->setVisible(vectors);
    if (!vectors) {
        row_ = file.ListRow(position_);
        if (session_.Parameters.HasRow(row_))
            parameterName_ = std::string(General_Utilities::TrimBlanks(session_.Parameters.Row(row_).Caption));
        // The Measured Data menu appears only when the compare file exists.
        mnuMeasured->setVisible(General_Utilities::FileExists(session_.Settings.CompareFile));
    }
    picCoord->adjustSize();

    // Grid lines on whenever the window opens.
    ToggleGrid();
    loading_ = false;
    return Outcome::Ok();
}

void frmLongProfile::done(int result) {
    // This runs for OK and Cancel alike, before the base class closes the window.
    if (mode_ == Mode::Contours) StoreLevels();
    ViewWindow::done(result);
}

void frmLongProfile::StoreLevels() {
    const Contour_Module::ContourSettings& c = session_.Options.Contour;
    // Levels still to be derived are not this parameter's.
    if (c.ResetLevels || c.Levels.empty() || row_ < 0 || !session_.Parameters.HasRow(row_)) return;
    ParameterRow& row = session_.Parameters.Row(row_);
    // The signs are dropped and the larger interval becomes the major one; for example a major of
    // -2 and a minor of 5 give MajInt 5 and MinInt 2.
    const float major = std::fabs(c.MajorInterval), minor = std::fabs(c.MinorInterval);
    row.MajInt = std::max(major, minor);
    row.MinInt = std::min(major, minor);
    // The row keeps whichever order its range had.
    if (row.Min < row.Max) {
        // For example, with levels {2, 4, 6} a row running from 0 to 8 becomes 2 to 6, and a row
        // running from 8 to 0 becomes 6 to 2.
        row.Min = c.Levels.front();
        row.Max = c.Levels.back();
    } else {
        row.Min = c.Levels.back();
        row.Max = c.Levels.front();
    }
}

// ---- The picture ------------------------------------------------------------------------------------------

bool frmLongProfile::FitPicture() {
    Plotting_Module::PlotPicture& picture = picView->Picture();
    // The widget's size in inches, which is the unit the page fit works in.
    const double w = picView->width() / picture.DpiX(), h = picView->height() / picture.DpiY();
    const Loaded<LongProfile::ScreenFit> fit = LongProfile::FitPicture(w, h, session_.Page);
    if (!controlsMoved_) {
        // Until the user moves it, the panel stands in the upper right corner, clear of the headings
        // and the axes.
        controlsAt_ = QPoint(std::max(0, width() - picControls->sizeHint().width() - 12), picView->y() + 12);
        picControls->move(controlsAt_);
        picControls->raise();
    }
    if (!fit) {
        // With fitted_ false, Redraw returns at once until a later resize fits.
        fitted_ = false;
        // Told once the resize is over, not from inside it.
        QTimer::singleShot(0, this, [this, message = fit.outcome] { Tell(message); });
        return false;
    }
    const LongProfile::ScreenFit& f = fit.value;
    // Rounds inches to whole pixels; for example 6.5 inches at 96 dpi gives 624. The max(1, ...)
    // below keeps the picture from having zero size.
    const auto px = [](double inches, double dpi) { return static_cast<int>(std::lround(inches * dpi)); };
    picture.SetGeometry(QRect(px(f.left, picture.DpiX()), px(f.top, picture.DpiY()),
                              std::max(1, px(f.width, picture.DpiX())), std::max(1, px(f.height, picture.DpiY()))));
    // Kept for Inputs, which passes it to the drawing as the scale s.
    ratio_ = f.ratio;
    fitted_ = true;
    return true;
}

LongProfile::PlotInputs frmLongProfile::Inputs() {
    // Several fields point into the session and into this window's members, so the inputs are
    // valid only while both exist.
    LongProfile::PlotInputs in;
    const size_t s = static_cast<size_t>(slot_);
    ViewerSettings& v = session_.Settings;
    ViewOptions& o = session_.Options;
    in.mode = mode_;
    in.reader = &reader_;
    in.section = &section_;
    in.timeText = cmbTimeList->currentText().toStdString();
    in.userX = &session_.Axes[s].WorkX;
    in.userY = &session_.Axes[s].WorkY;
    in.gridLabel = v.Grid_Label;
    in.headings = &session_.Chart.Headings[s];
    in.companyLines = session_.Program.CompanyLines;
    in.borderLine = session_.Chart.Plot.PlotBorderLine;
    in.s = ratio_;
    in.legendX = legendX_;
    in.legendY = legendY_;
    in.legendAuto = legendAuto_;
    in.surfaceLine = o.Contour.PoolLine;
    in.bottomLine = o.Contour.BottomLine;
    in.vectors = {v.VerticalExag, v.ArrowSize, v.ScaleAuto, o.Vector.VectorScale, v.VelocityMin, o.Vector.VectorScaling,
                  v.Grid_Active};
    in.vectorScale = &o.Vector.VectorScale;
    in.vectorColour = o.Vector.VectorColor;
    in.vectorFill = o.Vector.VectorFill;
    in.showSurface = o.Vector.ShowWaterSurf;
    in.contour = &o.Contour;
    in.engine = &engine_;
    in.points = &points_;
    in.postSymbol = o.PostSymbol;
    in.caption = parameterName_;
    if (row_ >= 0 && session_.Parameters.HasRow(row_)) in.units = session_.Parameters.Row(row_).Units;
    in.measured.data = &session_.Compare;
    in.measured.row = row_;
    in.measured.position = position_;
    in.measured.toleranceHours = v.CompareTolerance;
    in.measured.clipBottom = o.Calibration.bClipBottom;
    in.useMeasured = o.Calibration.bUseCompareData && session_.Compare.loaded;
    in.measuredPost = &o.MeasuredPost;
    in.showErrors = o.Calibration.bShowErrors;
    for (size_t i = 0; i < in.statisticLines.size(); ++i) {
        const ErrorStatistic& e = o.Calibration.ErrStats[i];
        in.statisticLines[i] = {e.Label, e.Use, e.Precision};
    }
    return in;
}

Outcome frmLongProfile::Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture, Surface surface,
                              double pageWidth, double pageHeight) {
    Plotting_Module::ConfigureChart(chart, session_.Chart, session_.Program);
    LongProfile::PlotInputs in = Inputs();
    const bool window = surface == Surface::Window;
    in.contoursCancelled = contoursCancelled_;
    Loaded<LongProfile::Drawing> drawn = LongProfile::DrawLongProfile(
        chart, picture, window ? &picLegend->Picture() : nullptr, surface, pageWidth, pageHeight, in);
    // Only the screen drawing is kept in drawn_, so printing and exporting leave the query frame
    // and flags as they were on screen.
    if (window) drawn_ = std::move(drawn.value);
    return drawn.outcome;
}

ViewOutput::PagePainter frmLongProfile::PagePainter(double pageWidth, double pageHeight) {
    // Captures this, so the painter must not be called after the window is gone. Passing (0, 0) is
    // how Print requests it.
    return [this, pageWidth, pageHeight](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
        return Paint(chart, picture, Surface::Page, pageWidth, pageHeight);
    };
}

void frmLongProfile::PrepareLevels() {
    Contour_Module::ContourSettings& c = session_.Options.Contour;
    if (!c.ResetLevels) return;
    // The flag is cleared first, so the levels are derived and asked for once per reset.
    c.ResetLevels = false;
    if (session_.Parameters.HasRow(row_)) {
        const ParameterRow& row = session_.Parameters.Row(row_);
        if (const Outcome derived = Contour_Module::DeriveLevels(c, row.Max, row.Min, row.MajInt, row.MinInt);
            !derived)
            Tell(derived);
    }
    // Uses points_' range, so it must follow SectionPoints, as Redraw ensures. A cancelled dialog
    // is passed to Paint through contoursCancelled_.
    contoursCancelled_ = !EditContourOptions(session_, *services_.dialogs, this, points_.zMin, points_.zMax);
}

void frmLongProfile::Redraw() {
    // Nothing is drawn while opening, before a successful fit, without an open file, or with no
    // time step chosen.
    if (loading_ || !fitted_ || !reader_.IsOpen() || cmbTimeList->currentIndex() < 0) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome readOk =
        LongProfile::ReadSection(reader_, branch_, cmbTimeList->currentIndex(), mode_, position_, section_);
    lblStatus->clear();
    if (!readOk) {
        // On a failed read the plot and legend are cleared and shown_ is set false, so queries,
        // printing and exports refuse until a good redraw.
        QApplication::restoreOverrideCursor();
        picView->Picture().Clear();
        picView->update();
        picLegend->hide();
        shown_ = false;
        Tell(readOk);
        return;
    }
    if (mode_ == Mode::Contours) {
        // The points are computed before the level dialog so that it can offer their range.
        LongProfile::SectionPoints(reader_.File(), section_, points_);
        if (session_.Options.Contour.ResetLevels && services_.dialogs) {
            QApplication::restoreOverrideCursor();
            // The options dialog of a new plot comes over the window, once the window is on screen.
            if (!isVisible()) {
                // Defers the redraw to the event loop; ResetLevels stays set, so the dialog opens
                // on a later pass once the window is visible.
                QTimer::singleShot(0, this, &frmLongProfile::Redraw);
                return;
            }
            PrepareLevels();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    // Sets screen output on the shared chart before painting, since page output may have left it
    // in another state.
    chart_.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    const Outcome painted = Paint(chart_, picView->Picture(), Surface::Window, 0, 0);
    shown_ = drawn_.drawn;
    if (drawn_.noContourLine) lblStatus->setText(QText(LongProfile::NoContourLineText(points_)));
    picLegend->setVisible(drawn_.legendShown);
    if (drawn_.legendShown) picLegend->raise();
    picCoord->raise();
    QApplication::restoreOverrideCursor();
    Tell(painted);
    // Paint's own outcome is reported first, then each message from the drawing.
    for (const std::string& message : drawn_.messages) Tell(QText(message));
}

void frmLongProfile::LegendMoved() {
    const Plotting_Module::PlotPicture& picture = picView->Picture();
    const LongProfile::Frame& f = drawn_.frame;
    if (!drawn_.drawn || f.width <= 0 || f.height <= 0) return;
    const QRect g = picture.Geometry();
    // Converts the legend's pixel offset from the picture corner to inches. Vertical distance is
    // measured up from the bottom, hence HeightIn minus the offset.
    const double left = (picLegend->x() - g.left()) / picture.DpiX();
    const double top = picture.HeightIn() - (picLegend->y() - g.top()) / picture.DpiY();
    // For example, a frame with left 1 and width 8, and a legend 5 inches in, gives legendX 0.5.
    // Clearing legendAuto_ keeps that place on later drawings.
    legendX_ = (left - f.left) / f.width;
    legendY_ = (top - f.baseline) / f.height;
    legendAuto_ = false;
}

// ---- Choices ---------------------------------------------------------------------------------------------

void frmLongProfile::SpinDown() {
    // Changing the index emits currentIndexChanged, which redraws.
    if (cmbTimeList->currentIndex() > 0) cmbTimeList->setCurrentIndex(cmbTimeList->currentIndex() - 1);
}

void frmLongProfile::SpinUp() {
    if (cmbTimeList->currentIndex() < cmbTimeList->count() - 1)
        cmbTimeList->setCurrentIndex(cmbTimeList->currentIndex() + 1);
}

void frmLongProfile::BranchChosen(int branch) {
    // The scroll bar is disabled while the redraw runs and enabled again afterwards.
    scrlBranch->setEnabled(false);
    lblBranch->setText(QString::number(branch));
    branch_ = branch;
    if (!loading_) {
        contoursCancelled_ = false;
        Redraw();
    }
    scrlBranch->setEnabled(true);
}

void frmLongProfile::ToggleControls() {
    // The action has already changed its tick when it was triggered.
    if (!mnuShowControls->isChecked()) {
        picControls->hide();
        return;
    }
    picControls->show();
    picControls->raise();
    // The panel reappears at controlsAt_, the last corner FitPicture placed it at, not where it
    // was last dragged.
    picControls->move(controlsAt_);
}

void frmLongProfile::HideControls() {
    // Unticks the menu action so that it stays in step with the panel.
    mnuShowControls->setChecked(false);
    picControls->hide();
}

// ---- The query -------------------------------------------------------------------------------------------

void frmLongProfile::Query(QPointF at) {
    if (loading_ || !shown_) return;
    const LongProfile::Frame& f = drawn_.frame;
    // A click left of the frame or below its baseline opens the layout dialog instead of querying.
    if (at.x() < f.left || at.y() < f.baseline) {
        EditLayout();
        return;
    }
    // D and E turn the plot position into distance and elevation.
    const double X = f.D(at.x()), Y = f.E(at.y());
    const bool vectors = mode_ == Mode::Vectors;
    if (vectors) {
        if (!LongProfile::GridExtent(drawn_.grid).Holds(X, Y)) return;
    } else {
        // In contour mode, nothing is answered unless contours were drawn and the point lies
        // within the engine's node extent.
        if (!drawn_.contoured) return;
        const Contour_Module::ContourEngine::Extent e = engine_.NodeExtent();
        if (!(X >= e.Xmin && X <= e.Xmax && Y >= e.Ymin && Y <= e.Ymax)) return;
    }
    // Rounded to 7 significant digits.
    lblX->setText(QText(General_Utilities::ToText(General_Utilities::RoundSignificant(X, 7))));
    lblY->setText(QText(General_Utilities::ToText(General_Utilities::RoundSignificant(Y, 7))));
    if (!vectors) {
        const std::optional<float> value = LongProfile::ValueAt(engine_, X, Y);
        lblZ->setText(value ? QText(General_Utilities::FormatFixed(*value, 2, 0)) : QString("Outside"));
    } else {
        const LongProfile::VelocityAnswer a =
            LongProfile::VelocityAt(reader_.File(), section_, drawn_.grid, X, Y);
        lblZ->setText(QText(a.vx));
        lblVy->setText(QText(a.vy));
        // The labels keep their new text, but a hidden box is not shown for a NotShown answer.
        if (a.kind == LongProfile::VelocityAnswer::Kind::NotShown) return;
    }
    // The velocities run to a dozen characters: the box grows to its new texts, the nested rows'
    // sizes worked out afresh, so that none is cut at its edge.
    picCoord->layout()->invalidate();
    picCoord->layout()->activate();
    picCoord->adjustSize();
    picCoord->show();
    picCoord->raise();
}

// ---- Menus -----------------------------------------------------------------------------------------------

Outcome frmLongProfile::Print() {
    // Nothing is printed until a plot is on screen; this returns Cancelled and tells the user
    // nothing.
    if (!shown_) return Outcome::Cancelled();
    // A page too small for the plot starts no print job.
    const double headings = LongProfile::HeadingSpace(chart_, session_.Chart.Headings[static_cast<size_t>(slot_)]);
    if (!LongProfile::PaperLayout(session_.Page, headings, drawn_.x, drawn_.y).FitsOnPaper()) {
        const Outcome refused = Outcome::Refused(LongProfile::kLayoutRefused);
        Tell(refused);
        return refused;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome printed = ViewOutput::PrintChart(chart_, scratch_, PagePainter(0, 0));
    QApplication::restoreOverrideCursor();
    // Only failures are told; a cancelled print dialog passes silently.
    if (printed.IsFailure()) Tell(printed);
    return printed;
}

void frmLongProfile::PrintSetup() {
    if (services_.pageSetup) services_.pageSetup(this);
}

Outcome frmLongProfile::ExportBitmap() {
    if (!shown_ || !reader_.IsOpen()) return Outcome::Cancelled();
    const Plotting_Module::PlotPicture& picture = picView->Picture();
    BitmapRequest request;
    request.defaultName = reader_.File().Path();
    request.proposedBase = LongProfile::ExportBaseName(mode_, parameterName_, section_.jday);
    // The page takes the picture's current size in inches, so the export keeps the screen's
    // proportions.
    request.pageWidthIn = picture.WidthIn();
    request.pageHeightIn = picture.HeightIn();
    request.paint = PagePainter(request.pageWidthIn, request.pageHeightIn);
    return ExportViewBitmap(this, services_, session_.Chart.Export, chart_, request);
}

Outcome frmLongProfile::ExportMetafile() {
    if (!shown_ || !reader_.IsOpen()) return Outcome::Cancelled();
    const Plotting_Module::PlotPicture& picture = picView->Picture();
    const std::string base = LongProfile::ExportBaseName(mode_, parameterName_, section_.jday);
    const auto parts = General_Utilities::SplitPathExt(reader_.File().Path());
    const Outcome exported = ExportViewMetafile(this, session_, services_, chart_, scratch_, parts.folder + base, base,
                                                PagePainter(picture.WidthIn(), picture.HeightIn()));
    if (exported.IsFailure()) Tell(exported);
    // The export paints through chart_, which the screen shares, so the window is repainted with
    // chart_ set back to screen output.
    Redraw();
    return exported;
}

void frmLongProfile::EditTitles() {
    // Each of these editors redraws only when its dialog reports a change.
    if (services_.dialogs && EditSlotTitles(session_, slot_, *services_.dialogs, this)) Redraw();
}

void frmLongProfile::EditVectors() {
    if (services_.dialogs && EditVectorOptions(session_, *services_.dialogs, this)) Redraw();
}

void frmLongProfile::EditContours() {
    if (services_.dialogs &&
        EditContourOptions(session_, *services_.dialogs, this, points_.zMin, points_.zMax)) {
        // New settings clear an earlier cancellation, so contours are drawn again.
        contoursCancelled_ = false;
        Redraw();
    }
}

void frmLongProfile::EditMeasured() {
    if (services_.dialogs && EditMeasuredOptions(session_, *services_.dialogs, this)) Redraw();
}

void frmLongProfile::EditLayout() {
    if (!services_.dialogs) return;
    // The axes as this branch is drawn, when it is.
    const ShownAxes shown{drawn_.x, drawn_.y};
    // Passes the axes as drawn, or nullptr when nothing is drawn.
    if (EditGridOptions(session_, slot_, *services_.dialogs, this, drawn_.drawn ? &shown : nullptr)) Redraw();
}

void frmLongProfile::ToggleGrid() {
    // The action's tick has changed when it calls; opening the window ticks it whatever it was.
    if (loading_) mnuGrid->setChecked(true);
    const bool grid = mnuGrid->isChecked();
    SlotAxes& axes = session_.Axes[static_cast<size_t>(slot_)];
    // One tick governs the grid lines of both axes.
    axes.WorkX.ShowGrid = axes.WorkY.ShowGrid = grid;
    if (!loading_) Redraw();
}

// ---- Dragging --------------------------------------------------------------------------------------------

bool frmLongProfile::eventFilter(QObject* watched, QEvent* event) {
    // Only the two title bars drag a panel; other watched objects go to the base filter.
    QWidget* panel = watched == lblControls ? static_cast<QWidget*>(picControls)
                     : watched == lblCoord  ? static_cast<QWidget*>(picCoord)
                                            : nullptr;
    if (!panel) return ViewWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() != Qt::LeftButton) break;
            dragged_ = panel;
            dragStart_ = m->globalPosition().toPoint();
            dragOrigin_ = panel->pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (dragged_ == panel && (m->buttons() & Qt::LeftButton)) {
                panel->move(dragOrigin_ + (m->globalPosition().toPoint() - dragStart_));
                // Once the controls have been dragged, FitPicture stops moving them to the corner.
                if (panel == picControls) controlsMoved_ = true;
            }
            // Moves are consumed even when no drag is running.
            return true;
        }
        case QEvent::MouseButtonRelease:
            // Any release ends the drag, whichever panel it started on.
            dragged_ = nullptr;
            return true;
        case QEvent::MouseButtonDblClick:
            // A double-click on the coordinate title closes its box; on the controls title it does
            // nothing.
            if (panel == picCoord) picCoord->hide();
            return true;
        default:
            break;
    }
    return ViewWindow::eventFilter(watched, event);
}
