/*
 * Shows one loaded slot's grid file in a window, either as bathymetry (plan, segment sections or a
 * branch's longitudinal profile) or, when opened for results, as a plan coloured by a parameter at
 * a chosen snapshot. The constructor builds the menus and controls; Open then fills the branch,
 * parameter and time lists, reads the first field and switches to the starting view. Every redraw
 * goes through SwitchView, DrawCurrentView or RedrawView to one of DrawPlan, DrawSection or
 * DrawProfile, which also refresh the mappings that picking and the coordinate readout use. The
 * suppress_ flag keeps control signals from drawing while the code itself sets the controls.
 * Printing, the exports and the AVI recording reuse the same drawing, through PagePainter or by
 * stepping the time list.
 */
#include "frmBathView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "DialogParts.h"
#include "Formatting.h"
#include "GridOptionDialogs.h"
#include "PathUtilities.h"
#include "PlanExports.h"
#include "PlotView.h"
#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "Animation.h"
#include "AnimationDialogs.h"
#include "AviOptions.h"
#include "AviWriter.h"
#include "ValueLegend.h"
#include "ViewOptionDialogs.h"
#include "frmAxisOptions.h"
#include "frmCellColors.h"

using namespace PlanView;

namespace {

// Turns a standard string view into the QString that the widgets take, through QText.
QString Q(std::string_view s) {
    return QText(s);
}

// A small picture of our own for "Show Logo".
QPixmap LogoPicture() {
    QPixmap logo(120, 44);
    logo.fill(QColor(0, 64, 128));
    QPainter p(&logo);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(14);
    p.setFont(f);
    p.drawText(logo.rect(), Qt::AlignCenter, "QX Grid");
    return logo;
}

}  // namespace

// planLayer_ and layerOption_ start from the session's stored plan view and window options, and
// they are only written back by the window's own handlers; the caller's GridWindowMemory holds the
// width scale and the branch ID choice.
frmBathView::frmBathView(ViewerSession& session, int slot, ViewServices services, GridWindowMemory& memory,
                         bool results, QWidget* parent)
    : ViewWindow(session, slot, std::move(services), parent),
      memory_(memory),
      results_(results),
      planLayer_(session.Settings.PlanViewOption),
      layerOption_(session.Settings.PlanWindowOption) {
    setObjectName("frmBathView");
    // BuildControls adds its rows through layout() cast to QVBoxLayout, so this root layout must
    // exist before BuildControls runs.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 2, 4, 4);
    menuBar = new QMenuBar(this);
    root->setMenuBar(menuBar);
    // The menus come before the controls, and both exist before Open, which shows and hides
    // actions and controls.
    BuildMenus();
    BuildControls();
    resize(1068, 480);  // 11.125 x 5 in
}

frmBathView::~frmBathView() = default;

// Each action is tied to its handler by a lambda or a member pointer. The eventFilter gives these
// shortcuts precedence over a text box's own use of the same key.
void frmBathView::BuildMenus() {
    QMenu* file = menuBar->addMenu("&File");
    mnuPrint = file->addAction("&Print", this, [this] { Print(); });
    mnuBitmap = file->addAction("Export to Bitmap", this, [this] { ExportBitmap(); });
    mnuBitmap->setShortcut(QKeySequence("Ctrl+B"));
    mnuExport = file->addAction("Export to Metafile", this, [this] { ExportMetafile(); });
    mnuExport->setShortcut(QKeySequence("Ctrl+M"));
    mnuTecplot = file->addAction("Export to TecPlot", this, [this] { ExportTecplot(); });
    mnuKml = file->addAction("Export to KML", this, [this] { ExportKml(); });
    mnuKml->setShortcut(QKeySequence("Ctrl+K"));
    mnuCopy = file->addAction("&Copy to Clipboard", this, &frmBathView::CopyToClipboard);
    mnuCopy->setShortcut(QKeySequence("Ctrl+C"));
    // Exit goes through accept and so reaches done(), which stores the current view as the grid
    // option for next time.
    mnuExit = file->addAction("E&xit && Return", this, &QDialog::accept);
    mnuExit->setShortcut(QKeySequence("Ctrl+X"));

    mnuView = menuBar->addMenu("&View");
    mnuPlanView = mnuView->addAction("&Plan Views", this, [this] { SwitchView(GridView::Plan); });
    mnuPlanView->setShortcut(QKeySequence("Ctrl+P"));
    mnuXSections = mnuView->addAction("&Segment Sections", this, [this] { SwitchView(GridView::Sections); });
    mnuXSections->setShortcut(QKeySequence("Ctrl+S"));
    mnuProfile = mnuView->addAction("&Longitudinal Profile", this, [this] { SwitchView(GridView::Profile); });
    mnuProfile->setShortcut(QKeySequence("Ctrl+L"));
    // The three view actions are checkable so that SwitchView can check exactly the one that is
    // shown.
    for (QAction* a : {mnuPlanView, mnuXSections, mnuProfile}) a->setCheckable(true);
    // The panel is raised above the legends, the logo and the cell information, and it is pulled
    // back inside the drawing in case a resize left it outside.
    mnuShowControls = mnuView->addAction("&Show Controls", this, [this] {
        picControls->show();
        picControls->raise();
        KeepControlsInside();
    });

    // AVI is an action on the menu bar itself rather than an item in a menu; Open makes it visible
    // only for results.
    mnuAvi = menuBar->addAction("&AVI", this, [this] { RecordVideo(); });

    mnuOptions = menuBar->addMenu("&Options");
    mnuOptPlan = mnuOptions->addAction("Plan &View", this, &frmBathView::PlanOptions);
    mnuOptSegment = mnuOptions->addAction("&Segment Sections", this, &frmBathView::SectionOptions);
    mnuOptProfile = mnuOptions->addAction("Longitudinal &Profile", this, &frmBathView::ProfileOptions);
    mnuWidthRanges = mnuOptions->addAction("Width &Ranges", this, &frmBathView::WidthRanges);
    mnuLabels = mnuOptions->addAction("General Labeling", this, &frmBathView::GeneralLabeling);
    mnuLogo = mnuOptions->addAction("Show L&ogo", this, &frmBathView::ToggleLogo);
    mnuLegend = mnuOptions->addAction("Show &Legend", this, &frmBathView::ToggleLegend);
    mnuCoord = mnuOptions->addAction("Show &Coordinates", this, &frmBathView::ToggleCoordinates);
    mnuWidths = mnuOptions->addAction("Show &Widths", this, &frmBathView::ToggleWidths);
    // Logo, Legend, Coordinates and Widths are toggles whose checked state the drawing code reads;
    // Legend and Coordinates start checked.
    for (QAction* a : {mnuLogo, mnuLegend, mnuCoord, mnuWidths}) a->setCheckable(true);
    mnuLegend->setChecked(true);
    mnuCoord->setChecked(true);
    // Width Ranges and Show Widths stay hidden until SwitchView enters the longitudinal profile.
    mnuWidthRanges->setVisible(false);
    mnuWidths->setVisible(false);

    // The old platform's help file is not part of this program.
    mnuHelp = menuBar->addAction("&Help");
}

// The top row holds four framed groups, and the drawing below it takes the remaining height. The
// legends, the cell information, the logo and the controls panel are children of the drawing, so
// they float over it and are placed in its own coordinates.
void frmBathView::BuildControls() {
    auto* top = new QHBoxLayout;
    auto* option = new QFrame(this);
    option->setFrameShape(QFrame::Panel);
    option->setFrameShadow(QFrame::Sunken);
    auto* optionRow = new QHBoxLayout(option);
    lblGridOption = new QLabel(option);
    lblGridOption->setObjectName("lblGridOption");
    QFont bold = lblGridOption->font();
    bold.setBold(true);
    lblGridOption->setFont(bold);
    lblGridOption->setMinimumWidth(130);
    optionRow->addWidget(lblGridOption);
    top->addWidget(option);

    frameSeg = new QGroupBox("Layer", this);
    frameSeg->setObjectName("frameSeg");
    auto* seg = new QHBoxLayout(frameSeg);
    txtSeg = new QLineEdit(frameSeg);
    txtSeg->setObjectName("txtSeg");
    txtSeg->setMaximumWidth(60);
    // The range, page step and value of this scroll bar are set per view by SetUpNumberBox.
    scrlSeg = new QScrollBar(Qt::Horizontal, frameSeg);
    scrlSeg->setObjectName("scrlSeg");
    scrlSeg->setMinimumWidth(120);
    lbl_ID = new QLabel(frameSeg);
    lbl_ID->setObjectName("lbl_ID");
    lbl_ID->setMinimumWidth(110);
    seg->addWidget(txtSeg);
    seg->addWidget(scrlSeg);
    seg->addWidget(new QLabel("ID:", frameSeg));
    seg->addWidget(lbl_ID);
    top->addWidget(frameSeg);

    frameCoordinates = new QGroupBox("Coordinates", this);
    auto* coords = new QHBoxLayout(frameCoordinates);
    lblX = new QLabel("0.00", frameCoordinates);
    lblY = new QLabel("0.00", frameCoordinates);
    lblX->setObjectName("lblX");
    lblY->setObjectName("lblY");
    for (QLabel* l : {lblX, lblY}) l->setMinimumWidth(80);
    coords->addWidget(new QLabel("X:", frameCoordinates));
    coords->addWidget(lblX);
    coords->addWidget(new QLabel("Y:", frameCoordinates));
    coords->addWidget(lblY);
    top->addWidget(frameCoordinates);

    frameBranches = new QGroupBox(this);
    auto* branches = new QHBoxLayout(frameBranches);
    cmbBr = new QComboBox(frameBranches);
    cmbBr->setObjectName("cmbBr");
    chkOnlyBranch = new QCheckBox("Show Only Branch", frameBranches);
    chkOnlyBranch->setObjectName("chkOnlyBranch");
    branches->addWidget(new QLabel("Zoom to Branch:", frameBranches));
    branches->addWidget(cmbBr);
    branches->addWidget(chkOnlyBranch);
    top->addWidget(frameBranches);
    top->addStretch();
    // The cast relies on the constructor having set a QVBoxLayout as the window's layout.
    static_cast<QVBoxLayout*>(layout())->addLayout(top);

    // ClickFocus lets the drawing take the keys after a click. Through the event filter, any key
    // pressed there hides the cell information.
    picGrid = new PlotView(this);
    picGrid->setObjectName("picGrid");
    picGrid->setFocusPolicy(Qt::ClickFocus);
    picGrid->setCursor(Qt::CrossCursor);
    picGrid->installEventFilter(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(picGrid, 1);

    // Both legend boxes stay hidden until a drawing reports a width for them; DrawPlan and
    // DrawProfile decide when they are shown.
    picLegend = new PlotView(picGrid, true);
    picLegend->setObjectName("picLegend");
    picLegend->hide();
    picLegendV = new PlotView(picGrid, true);
    picLegendV->setObjectName("picLegendV");
    picLegendV->hide();
    lblStats = new QLabel(picGrid);
    lblStats->setObjectName("lblStats");
    lblStats->setFrameShape(QFrame::Box);
    lblStats->setStyleSheet("background: #ffffe0; padding: 2px;");
    // The box that PickAt fills with cell information; the event filter lets the user drag it.
    lblStats->move(12, 12);
    lblStats->hide();
    picLogo = new QLabel(picGrid);
    picLogo->setObjectName("picLogo");
    // The logo gets its size from the pixmap, then starts hidden at 96, 96; ToggleLogo moves it
    // back into view when it lies outside the drawing.
    picLogo->setPixmap(LogoPicture());
    picLogo->adjustSize();
    picLogo->move(96, 96);
    picLogo->hide();

    // The floating control panel of results.
    picControls = new QFrame(picGrid);
    picControls->setObjectName("picControls");
    picControls->setFrameShape(QFrame::Box);
    picControls->setAutoFillBackground(true);
    auto* panel = new QVBoxLayout(picControls);
    panel->setContentsMargins(2, 2, 2, 2);
    auto* title = new QHBoxLayout;
    lblControls = new QLabel("Controls", picControls);
    lblControls->setStyleSheet("background: #0000a0; color: white; font-weight: bold; padding: 2px;");
    lblControls->setCursor(Qt::SizeAllCursor);
    cmdHide = new QPushButton("Hide", picControls);
    title->addWidget(lblControls, 1);
    title->addWidget(cmdHide);
    panel->addLayout(title);
    // AdjustToContents widens the box to fit the longest parameter name.
    auto* parameter = new QGroupBox("Parameter", picControls);
    (new QVBoxLayout(parameter))->addWidget(cmbParameter = new QComboBox(parameter));
    cmbParameter->setObjectName("cmbParameter");
    cmbParameter->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    panel->addWidget(parameter);
    auto* time = new QGroupBox("Time Step", picControls);
    (new QVBoxLayout(time))->addWidget(cmbTimeList = new QComboBox(time));
    cmbTimeList->setObjectName("cmbTimeList");
    panel->addWidget(time);
    chkRamp = new QCheckBox("Auto Ramp:", picControls);
    chkRamp->setObjectName("chkRamp");
    panel->addWidget(chkRamp);
    auto* range = new QHBoxLayout;
    // The two yellow labels show the low and high ends of the colour range; DrawPlan writes them
    // using the same six significant digits as the legend.
    for (size_t i = 0; i < 2; ++i) {
        lblMinMax[i] = new QLabel(picControls);
        lblMinMax[i]->setStyleSheet("background: yellow; padding: 1px;");
        range->addWidget(lblMinMax[i]);
    }
    panel->addLayout(range);
    // The order of the buttons must match LayerOption: index i becomes layerOption_, Prepare casts
    // it to LayerOption, and ScrollChanged treats 0 as Specified.
    static constexpr std::array<const char*, 3> kLayerOptions = {"Specified", "Depth Avg", "Top Layer"};
    for (size_t i = 0; i < 3; ++i) {
        optLayer[i] = new QRadioButton(kLayerOptions[i], picControls);
        panel->addWidget(optLayer[i]);
    }
    // The panel is sized before it is hidden, so that KeepControlsInside can measure it the first
    // time it is shown.
    picControls->adjustSize();
    picControls->hide();

    // Handlers.
    connect(txtSeg, &QLineEdit::returnPressed, this, &frmBathView::NumberEntered);
    // A user's edit is told (textEdited) just before the change itself (textChanged).
    connect(txtSeg, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    // A setText from the code also reaches NumberTextChanged, which clears the picture. The text
    // is checked only when typed_ was set by an edit the user made.
    connect(txtSeg, &QLineEdit::textChanged, this, &frmBathView::NumberTextChanged);
    // While the thumb is dragged, the box follows it. Each setText clears the picture, and
    // valueChanged then draws it.
    connect(scrlSeg, &QScrollBar::sliderMoved, this, [this](int v) { txtSeg->setText(QString::number(v)); });
    connect(scrlSeg, &QScrollBar::valueChanged, this, &frmBathView::ScrollChanged);
    // activated fires only on a choice the user makes, so the setCurrentIndex calls in Open, the
    // Ctrl+E handling and the recording do not draw by themselves.
    connect(cmbBr, &QComboBox::activated, this, &frmBathView::BranchChosen);
    connect(chkOnlyBranch, &QCheckBox::clicked, this, &frmBathView::OnlyBranchClicked);
    // A new parameter or time needs a new field to be read; Auto Ramp only redraws, because the
    // values are already read.
    connect(cmbParameter, &QComboBox::activated, this, [this](int) { ReadAndDraw(); });
    connect(cmbTimeList, &QComboBox::activated, this, [this](int) { ReadAndDraw(); });
    connect(chkRamp, &QCheckBox::clicked, this, [this] { DrawCurrentView(); });
    for (int i = 0; i < 3; ++i)
        connect(optLayer[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { LayerOptionChosen(i); });
    connect(cmdHide, &QPushButton::clicked, picControls, &QWidget::hide);
    // These three can be dragged; the title label moves the whole controls panel.
    for (QWidget* w : std::initializer_list<QWidget*>{lblControls, picLogo, lblStats}) w->installEventFilter(this);

    // The window sees the keys before the controls that take the focus.
    for (QWidget* w : std::initializer_list<QWidget*>{txtSeg, scrlSeg, cmbBr, chkOnlyBranch, cmbParameter,
                                                       cmbTimeList, chkRamp, cmdHide})
        w->installEventFilter(this);
    for (QRadioButton* r : optLayer) r->installEventFilter(this);

    // The mouse positions arrive in the drawing's inches, which WorldAt maps to world coordinates.
    picGrid->Pressed = [this](const PlotView::Mouse& m) { PickAt(m.at, m.button); };
    picGrid->Moved = [this](const PlotView::Mouse& m) { ShowCoordinates(m.at, m.buttons); };
    // The first resize after a model exists places the panel once, at 8, 8. Later resizes redraw,
    // because the picture's size has changed, unless set-up is still in progress.
    picGrid->Resized = [this] {
        if (!controlsPlaced_ && model_) {
            // The panel starts at the drawing's upper left corner, clear of the legends on the right.
            controlsPlaced_ = true;
            picControls->move(8, 8);
        }
        if (suppress_ || !model_) return;
        RedrawView();
        KeepControlsInside();
    };
    // The legends follow the mouse while the left button is held; a right click on the map-scale box or
    // the width legend opens the options of the view.
    for (PlotView* box : {picLegend, picLegendV}) {
        // Movement is measured in global coordinates, so the box moving under the cursor does not
        // shift the reference point. The legends share dragged_ with the other draggable widgets,
        // so only one of them moves at a time.
        box->Pressed = [this, box](const PlotView::Mouse& m) {
            if (m.button == Qt::RightButton && box == picLegend) {
                if (view_ == GridView::Plan) PlanOptions();
                else if (view_ == GridView::Sections) SectionOptions();
                else ProfileOptions();
                return;
            }
            if (m.button != Qt::LeftButton) return;
            dragged_ = box;
            dragStart_ = m.global;
            dragOrigin_ = box->pos();
        };
        box->Moved = [this, box](const PlotView::Mouse& m) {
            if (dragged_ == box && (m.buttons & Qt::LeftButton)) box->move(dragOrigin_ + (m.global - dragStart_));
        };
        // On release, the box's place is stored as fractions of the page and of the plan area, and
        // PlanRecords hands these to the next drawing.
        box->Released = [this, box](const PlotView::Mouse&) {
            if (dragged_ != box) return;
            dragged_ = nullptr;
            RecordLegendPlaces();
        };
    }
}

namespace {

// Both event types are matched. Accepting the ShortcutOverride keeps Ctrl+E from being taken as a
// shortcut, and the KeyPress does the work. The modifiers must be exactly Control, so Ctrl+Shift+E
// does not match.
bool IsCtrlE(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_E && key->modifiers() == Qt::ControlModifier;
}

}  // namespace

// Installed on the drawing, the draggable widgets and every control that takes focus. The Ctrl+E
// and shortcut cases consume the event; all other events go on to the base class.
bool frmBathView::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the keys before its controls: Ctrl+E in the plan view goes back to all branches.
    if (view_ == GridView::Plan && IsCtrlE(event)) {
        // Only the KeyPress acts, so one press resets the branch once, although both events reach
        // this point.
        if (event->type() == QEvent::KeyPress) {
            cmbBr->setCurrentIndex(0);
            BranchChosen(0);
        }
        event->accept();
        return true;
    }
    // The menus' shortcuts come before a box's own use of the key (Ctrl+C, Ctrl+X of a text box).
    if (event->type() == QEvent::ShortcutOverride && watched != this) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* a : findChildren<QAction*>())
            if (a->isEnabled() && a->isVisible() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                event->ignore();
                return true;
            }
    }
    if (watched == picGrid && event->type() == QEvent::KeyPress) lblStats->hide();
    // For the title label, the whole controls panel moves; the logo and the cell information move
    // themselves.
    QWidget* mover = watched == lblControls ? picControls : qobject_cast<QWidget*>(watched);
    const bool draggable = watched == lblControls || watched == picLogo || watched == lblStats;
    if (draggable) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton) {
                // Storing where the press happened and where the widget started lets each move
                // place the widget by the cursor's total offset.
                dragged_ = mover;
                dragStart_ = e->globalPosition().toPoint();
                dragOrigin_ = mover->pos();
            }
        } else if (event->type() == QEvent::MouseMove && dragged_ == mover) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->buttons() & Qt::LeftButton) mover->move(dragOrigin_ + (e->globalPosition().toPoint() - dragStart_));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Any release ends the drag, whichever widget was being moved.
            dragged_ = nullptr;
        } else if (event->type() == QEvent::MouseButtonDblClick && watched == picLogo) {
            ToggleLogo();
        }
    }
    return ViewWindow::eventFilter(watched, event);
}

// ---- Opening and closing ----------------------------------------------------------------------------------

Outcome frmBathView::Open() {
    // The reader is opened first, and its failure is returned unchanged. After that, a slot with
    // no file is the only refusal.
    if (Outcome opened = OpenReader(); !opened) return opened;
    file_ = session_.Slots.File(slot_);
    if (!file_) return Outcome::Refused("The file slot holds no file.");
    model_ = std::make_unique<PlanViewModel>(file_);
    // Set-up runs with drawing suppressed until SwitchView below, so filling the lists and the
    // number box does not draw halfway.
    suppress_ = true;
    const LinkageFile& file = *file_;

    cmbBr->clear();
    cmbBr->addItem("All");
    // The list holds "All" and then Br_1 up to Br_NBR, so an index equals a branch number and 0
    // means every branch; PlanOptionsNow passes the index as zoomBranch.
    for (int b = 1; b <= file.NBR(); ++b) cmbBr->addItem("Br_" + QString::number(b));
    cmbBr->setCurrentIndex(0);
    // Show Only Branch means something only once a single branch is chosen; BranchChosen enables
    // it.
    chkOnlyBranch->setEnabled(false);
    mnuOptions->setEnabled(true);

    if (results_) {
        setWindowTitle("Plan View of Model Results");
        view_ = GridView::Plan;
        chkRamp->setChecked(false);
        // Results are shown only in plan, so view switching is hidden.
        for (QAction* a : {mnuPlanView, mnuXSections, mnuProfile}) a->setVisible(false);
        mnuShowControls->setVisible(true);
        mnuAvi->setVisible(true);
        cmbParameter->clear();
        positions_.clear();
        const std::vector<std::string> names = file.ParameterList();
        // positions_ maps each list index to the parameter's position in ParameterList. The first
        // three are always offered, and a later p only when constituent p-2 is on. For example,
        // with six names and constituent 2 off (p 4), the list shows positions 0, 1, 2, 3, 5, and
        // list index 4 reads block 5.
        for (int p = 0; p < static_cast<int>(names.size()); ++p) {
            // Only the constituents switched on are offered; each keeps its own block.
            if (p > 2 && !file.ConstituentOn(p - 2)) continue;
            cmbParameter->addItem(Q(names[static_cast<size_t>(p)]));
            positions_.push_back(p);
        }
        cmbParameter->setCurrentIndex(0);
        // A stored option outside 0..2 falls back to 2, Top Layer.
        if (layerOption_ < 0 || layerOption_ > 2) layerOption_ = 2;
        optLayer[static_cast<size_t>(layerOption_)]->setChecked(true);
        cmbTimeList->clear();
        // There is one entry per snapshot, from 0 to LastSnapshotIndex, and each shows its
        // SnapshotJday grouped with three decimals; a list index is a snapshot index.
        for (int64_t i = 0; i <= file.LastSnapshotIndex(); ++i)
            cmbTimeList->addItem(Q(General_Utilities::FormatGrouped(file.SnapshotJday(i), 3)));
        cmbTimeList->setCurrentIndex(0);
        picControls->show();
        // The first field is read only when there are parameters and snapshots. A failed read is
        // told, but Open still succeeds and the window opens with what the model holds.
        if (!positions_.empty() && file.SnapshotCount() > 0)
            if (const Outcome read = model_->ReadField(reader_, positions_[0], 0); !read) Tell(read);
    } else {
        setWindowTitle("Bathymetry Data Viewer");
        // Bathymetry opens in the view that done() stored last time.
        view_ = ViewOfGridOption(session_.Settings.GridOption);
        mnuShowControls->setVisible(false);
        mnuAvi->setVisible(false);
        picControls->hide();
    }
    // SwitchView draws the first picture itself, because RedrawView ignores suppress_.
    SwitchView(view_);
    suppress_ = false;
    return Outcome::Ok();
}

void frmBathView::done(int result) {
    // The grid viewer opens next time in the view it was left in.
    session_.Settings.GridOption = static_cast<int16_t>(view_);
    ViewWindow::done(result);
}

// ---- Views --------------------------------------------------------------------------------------------------

void frmBathView::ClearPlot() {
    // Hiding the map-scale box and clearing the picture leave a blank drawing until the next draw.
    picLegend->hide();
    picGrid->Picture().Clear();
    picGrid->update();
}

// Saving and restoring suppress_ lets this run both inside Open and on a view switch. The maximum
// is never below the minimum. Non-numeric text puts the bar at 0, which QScrollBar clamps into its
// range; for example, with a range of 1..12 and text "x", the bar shows 1.
void frmBathView::SetUpNumberBox(int minimum, int maximum, int large, const QString& text) {
    const bool was = suppress_;
    suppress_ = true;
    scrlSeg->setRange(minimum, std::max(minimum, maximum));
    scrlSeg->setPageStep(large);
    scrlSeg->setSingleStep(1);
    txtSeg->setText(text);
    const std::string t = text.toStdString();
    scrlSeg->setValue(General_Utilities::IsNumeric(t) ? static_cast<int>(General_Utilities::Val(t)) : 0);
    suppress_ = was;
}

// Resets the menus and controls that depend on the view, sets up the number box for it, and draws.
// Coordinates are switched on again. Show Legend is hidden here, and DrawProfile offers it again
// when widths are drawn.
void frmBathView::SwitchView(GridView view) {
    ClearPlot();
    mnuPlanView->setChecked(view == GridView::Plan);
    mnuXSections->setChecked(view == GridView::Sections);
    mnuProfile->setChecked(view == GridView::Profile);
    mnuCoord->setVisible(true);
    mnuCoord->setChecked(true);
    frameCoordinates->show();
    picGrid->setCursor(Qt::CrossCursor);
    mnuView->menuAction()->setVisible(true);
    mnuWidthRanges->setVisible(view == GridView::Profile);
    mnuLegend->setVisible(false);
    view_ = view;
    lblGridOption->setText(Q(ViewCaption(view)));
    frameSeg->setTitle(Q(NumberFrameCaption(view)));
    lbl_ID->clear();
    lblStats->hide();
    // The view's bounds come from the file, so SwitchView needs Open to have set file_.
    const LinkageFile& file = *file_;
    switch (view) {
        case GridView::Plan:
            // For results, the layer can start at 0 and the bar steps by 3; bathymetry starts at
            // 1.
            SetUpNumberBox(results_ ? 0 : 1, file.KMX(), 3, QString::number(planLayer_));
            frameBranches->show();
            // Only the plan prepares the model; the sections and the profile read the file
            // directly.
            Prepare();
            break;
        case GridView::Sections:
            // Sections start at segment 2 with a page of 10; the profile starts at branch 1 with a
            // page of 2, and Show Widths is offered unchecked.
            SetUpNumberBox(1, file.IMX(), 10, "2");
            frameBranches->hide();
            break;
        case GridView::Profile:
            SetUpNumberBox(1, file.NBR(), 2, "1");
            frameBranches->hide();
            mnuWidths->setVisible(true);
            mnuWidths->setChecked(false);
            break;
    }
    DrawCurrentView();
}

// The wait cursor is set and restored around the drawing. The options item for the current view is
// shown only after it is drawn.
void frmBathView::DrawCurrentView() {
    mnuOptions->setEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RedrawView();
    mnuOptPlan->setVisible(view_ == GridView::Plan);
    mnuOptSegment->setVisible(view_ == GridView::Sections);
    mnuOptProfile->setVisible(view_ == GridView::Profile);
    QApplication::restoreOverrideCursor();
}

// Before Open, or after an Open that failed, there is no model and nothing is drawn.
void frmBathView::RedrawView() {
    if (!model_) return;
    switch (view_) {
        case GridView::Plan: DrawPlan(); break;
        case GridView::Sections: DrawSection(); break;
        case GridView::Profile: DrawProfile(); break;
    }
}

// Successful drawings are silent; only failures are told.
void frmBathView::TellDrawing(const Outcome& outcome) {
    if (outcome.IsFailure()) Tell(outcome);
}

PlanLayoutOptions frmBathView::Layout() const {
    return LayoutOptionsOf(session_.Settings);
}

// Gathers the plan's drawing options from the settings and the controls on each call, so every
// drawing sees the current list choices. A branch list with nothing chosen (-1) counts as all
// branches.
PlanDrawOptions frmBathView::PlanOptionsNow() const {
    PlanDrawOptions o = DrawOptionsOf(session_.Settings);
    o.results = results_;
    o.ShowBranchIDs = memory_.ShowBranchIDs;
    o.zoomBranch = std::max(0, cmbBr->currentIndex());
    o.showOnlyBranch = chkOnlyBranch->isChecked();
    o.planLayer = planLayer_;
    o.outlineThickness = session_.Options.PlanCellOutline.LineThickness > 0
                             ? session_.Options.PlanCellOutline.LineThickness
                             : 0.001f;
    // The colour range comes from PlanColourRange, which gets the Auto Ramp state, the field's own
    // range, and the Min and Max of the parameter's table row. Both bounds are 0 when the table
    // has no such row.
    if (results_) {
        const int row = cmbParameter->currentIndex() >= 0 && !positions_.empty()
                            ? positions_[static_cast<size_t>(cmbParameter->currentIndex())]
                            : 0;
        const ParameterTable& table = session_.Parameters;
        const float min = table.HasRow(row) ? table.Row(row).Min : 0, max = table.HasRow(row) ? table.Row(row).Max : 0;
        o.range = PlanColourRange(chkRamp->isChecked(), model_->Values().range, min, max);
    }
    return o;
}

GridPageRecords frmBathView::PageRecords() const {
    GridPageRecords r;
    r.headings = session_.Chart.Headings[static_cast<size_t>(slot_)];
    r.companyLines = session_.Program.CompanyLines;
    r.border = session_.Chart.Plot.PlotBorderLine;
    r.pageBorder = session_.Page.bShowBorder;
    return r;
}

// Adds to the page records what only the plan uses: whether the map scale is shown, the two
// legends' stored places, and the value legend.
PlanPageRecords frmBathView::PlanRecords() const {
    PlanPageRecords r;
    const GridPageRecords page = PageRecords();
    r.headings = page.headings;
    r.companyLines = page.companyLines;
    r.border = page.border;
    r.pageBorder = page.pageBorder;
    r.showMapScale = mnuLegend->isChecked();
    r.mapScaleLeft = mapScaleLeft_;
    r.mapScaleTop = mapScaleTop_;
    r.legendLeft = legendLeft_;
    r.legendTop = legendTop_;
    const int index = cmbParameter->currentIndex();
    // A value legend needs results, a chosen parameter and time, and a field that has been read.
    // Because the parameter list mirrors positions_, a valid index always has a row.
    r.showValueLegend = results_ && index >= 0 && cmbTimeList->currentIndex() >= 0 && model_->HasField();
    if (r.showValueLegend) {
        const int row = positions_[static_cast<size_t>(index)];
        const ParameterTable& table = session_.Parameters;
        r.legend.parameter = cmbParameter->currentText().toStdString();
        r.legend.units = table.HasRow(row) ? table.Row(row).Units : std::string();
        r.legend.jday = file_->SnapshotJday(cmbTimeList->currentIndex());
        r.legend.startYear = session_.Settings.StartYear;
        r.legend.fixedDecimals = session_.Options.Contour.LegendPrecisionOpt != 0;
        r.legend.decimals = session_.Options.Contour.LegendPrecision;
        // The numbers as the panel shows them, 6 significant digits.
        const ColourRange range = PlanOptionsNow().range;
        // Round-tripping through text makes the legend carry the same numbers as the yellow
        // labels; for example, 12.3456789 becomes "12.3457" and then 12.3457.
        r.legend.lo = static_cast<float>(General_Utilities::Val(General_Utilities::SignificantText(range.min, 6)));
        r.legend.hi = static_cast<float>(General_Utilities::Val(General_Utilities::SignificantText(range.max, 6)));
        r.legend.noData = range.noData;
    }
    return r;
}

// Applies the layer option and the layer to the model before a plan is drawn. With Depth Avg or
// Top Layer the layer box is hidden and the bar is disabled, because the layer number is not used.
void frmBathView::Prepare() {
    const LayerOption option = static_cast<LayerOption>(std::clamp<int>(layerOption_, 0, 2));
    const bool specified = !results_ || option == LayerOption::Specified;
    txtSeg->setVisible(specified);
    scrlSeg->setEnabled(specified);
    // Results take the layer from the box; bathymetry uses planLayer_, which the handlers keep in
    // step with the bar.
    const int layer = results_ ? static_cast<int>(General_Utilities::ValIfNumeric(txtSeg->text().toStdString()))
                               : planLayer_;
    model_->Prepare(results_, option, layer, session_.Settings.GridInvalid);
}

// Draws the plan on the screen, where the page size is 0, 0; PagePainter passes the page size for
// print and export. The returned mapping, area and page height feed WorldAt and
// RecordLegendPlaces.
void frmBathView::DrawPlan() {
    const PlanBoxes boxes{&picLegend->Picture(), results_ ? &picLegendV->Picture() : nullptr};
    const PlanPageRecords records = PlanRecords();
    const PlanDrawOptions options = PlanOptionsNow();
    const Loaded<PlanPage> page = model_->Draw(chart_, picGrid->Picture(), &boxes, 0, 0, Layout(), options, records);
    planMapping_ = page.value.mapping;
    planArea_ = page.value.area;
    planPageHeight_ = page.value.pageHeight;
    planCells_ = page.value.cellsDrawn;
    // mapping_ is cleared so that nothing from a section or profile is used for picking while the
    // plan is shown.
    mapping_ = {};
    // Each legend box is shown only when the records asked for it and the drawing gave it a width.
    picLegend->setVisible(records.showMapScale && page.value.mapScaleWidth > 0);
    picLegendV->setVisible(records.showValueLegend && page.value.legendWidth > 0);
    if (results_) {
        lblMinMax[0]->setText(Q(General_Utilities::SignificantText(options.range.min, 6)));
        lblMinMax[1]->setText(Q(General_Utilities::SignificantText(options.range.max, 6)));
    }
    const PlanGeometry& geometry = model_->Geometry(Layout());
    // Branches with no stored angle get one from the geometry, written into the slot's vector that
    // the angle editor also uses.
    FillUnsetAngles(geometry, session_.Slots.BranchAngle(slot_));
    // Geometry problems are told only once for each window, not on every redraw.
    if (!problemsTold_) {
        problemsTold_ = true;
        std::string lines;
        for (const std::string& line : geometry.Problems()) lines += line + "\n";
        if (!lines.empty()) Tell(Q(lines));
    }
    TellDrawing(page.outcome);
    picGrid->update();
}

// The section axes are passed by pointer, so the drawing works on the session's own axes.
SectionInputs frmBathView::SectionNow() const {
    SectionInputs in;
    in.file = file_.get();
    in.segmentText = txtSeg->text().toStdString();
    in.storedX = &session_.Options.SectionX;
    in.storedY = &session_.Options.SectionY;
    in.labelOption = session_.Settings.SegmentSectionOption;
    in.activeOnly = session_.Settings.Grid_Active;
    in.colorCells = session_.Settings.bColorCells;
    in.cellColors = session_.Settings.CellTypeColors;
    return in;
}

// Sections use mapping_ for the readout, and the label names the segment that was drawn.
void frmBathView::DrawSection() {
    picLegend->hide();
    const Loaded<GridViewPage> page = DrawSegmentSection(chart_, picGrid->Picture(), 0, 0, SectionNow(), PageRecords());
    mapping_ = page.value.mapping;
    lbl_ID->setText(Q(page.value.label));
    TellDrawing(page.outcome);
    picGrid->update();
}

// The branch number that the profile box's text stands for, as ProfileBranch reads it.
int frmBathView::Branch() const {
    return ProfileBranch(*file_, txtSeg->text().toStdString());
}

// The slot's working axes and the shared width scale are passed by pointer, like the section axes.
ProfileInputs frmBathView::ProfileNow() const {
    ProfileInputs in;
    in.file = file_.get();
    in.branchText = txtSeg->text().toStdString();
    SlotAxes& axes = session_.Axes[static_cast<size_t>(slot_)];
    in.storedX = &axes.WorkX;
    in.storedY = &axes.WorkY;
    in.labelMode = session_.Settings.Grid_Label;
    in.colouring.bColorCells = session_.Settings.bColorCells;
    in.colouring.Grid_Active = session_.Settings.Grid_Active;
    in.colouring.CellTypeColors = session_.Settings.CellTypeColors;
    in.showWidths = mnuWidths->isChecked();
    in.widthScale = &memory_.widths;
    return in;
}

// The width range and its bands are recomputed on each draw while widths are shown. profile_ keeps
// the grid, axes and branch for PickAt and ProfileOptions.
void frmBathView::DrawProfile() {
    if (mnuWidths->isChecked()) {
        AutoWidthRange(memory_.widths, *file_);
        BuildWidthBands(memory_.widths);
    }
    picLegend->hide();
    Loaded<ProfilePage> page =
        DrawBranchProfile(chart_, picGrid->Picture(), &picLegend->Picture(), 0, 0, ProfileNow(), PageRecords());
    profile_ = std::move(page.value);
    mapping_ = profile_.mapping;
    lbl_ID->setText(Q(profile_.label));
    // The legend, and the item that toggles it, are offered only when widths were drawn on a
    // profile.
    if (mnuWidths->isChecked() && profile_.drawn) {
        picLegend->show();
        mnuLegend->setVisible(true);
        mnuLegend->setChecked(true);
    }
    TellDrawing(page.outcome);
    picGrid->update();
}

// ---- The number box and the branch zoom -------------------------------------------------------------------

void frmBathView::NumberEntered() {
    const NumberBoxCheck check =
        CheckNumberBox(txtSeg->text().toStdString(), scrlSeg->minimum(), scrlSeg->maximum());
    switch (check.kind) {
        case NumberBoxCheck::Kind::Accepted: scrlSeg->setValue(check.value); break;
        case NumberBoxCheck::Kind::TooLarge:
        case NumberBoxCheck::Kind::TooSmall:
            Tell(Q(check.message));
            txtSeg->setText(QString::number(check.value));
            break;
        case NumberBoxCheck::Kind::Empty: break;
    }
    if (view_ == GridView::Plan) {
        const std::string t = txtSeg->text().toStdString();
        // Non-numeric text leaves planLayer_ as it was.
        if (General_Utilities::IsNumeric(t)) planLayer_ = static_cast<int16_t>(scrlSeg->value());
        Prepare();
    }
    // The view is always redrawn, so Enter draws again even when the number has not changed.
    RedrawView();
}

void frmBathView::NumberTextChanged() {
    // The picture no longer shows what the box says: it is cleared, and picking and the readout wait
    // for the next drawing.
    picGrid->Picture().Clear();
    picGrid->update();
    mapping_ = {};
    planMapping_.reset();
    lblStats->hide();
    // Changes made by the code stop here; only typing goes on to be checked.
    if (!typed_) return;
    typed_ = false;
    NumberTyped();
}

// The text as it stands after each key is checked, so that the key which mends a wrong entry
// (Backspace after a number above the maximum) is not answered with the message about the entry.
void frmBathView::NumberTyped() {
    // Checks nothing while set-up is in progress or before a model exists.
    if (suppress_ || !model_) return;
    const NumberBoxCheck check =
        CheckNumberBox(txtSeg->text().toStdString(), scrlSeg->minimum(), scrlSeg->maximum());
    // An empty box waits for more typing.
    if (check.kind == NumberBoxCheck::Kind::Empty) return;
    // The replacing setText does not emit textEdited, so it leaves typed_ false and does not come
    // back into this check.
    if (check.kind != NumberBoxCheck::Kind::Accepted) {
        Tell(Q(check.message));
        txtSeg->setText(QString::number(check.value));
    }
    // The view of the number (the scroll bar's change draws it; the same number draws it again).
    if (scrlSeg->value() != check.value)
        scrlSeg->setValue(check.value);
    else
        ScrollChanged(check.value);
}

// The text is set first, which clears the picture through NumberTextChanged; the view is then
// drawn unless drawing is suppressed.
void frmBathView::ScrollChanged(int value) {
    txtSeg->setText(QString::number(value));
    if (suppress_) return;
    scrlSeg->setEnabled(false);
    if (view_ == GridView::Plan) {
        planLayer_ = static_cast<int16_t>(value);
        Prepare();
        DrawCurrentView();
    } else {
        RedrawView();
    }
    // The bar is disabled while drawing and enabled again afterwards, except for a results plan
    // with a layer option other than Specified, where Prepare also keeps it disabled.
    scrlSeg->setEnabled(view_ != GridView::Plan || !results_ || layerOption_ == 0);
}

// Choosing "All" while Show Only Branch is checked unchecks it and disables it. Any other choice
// draws, and enables the box only for a single branch.
void frmBathView::BranchChosen(int index) {
    if (suppress_) return;
    if (index == 0 && chkOnlyBranch->isChecked()) {
        // "All" clears "Show Only Branch", which draws every branch again.
        chkOnlyBranch->setChecked(false);
        chkOnlyBranch->setEnabled(false);
        DrawPlan();
        return;
    }
    DrawPlan();
    chkOnlyBranch->setEnabled(index > 0);
}

// Runs the branch handling for the current choice and draws the plan.
void frmBathView::OnlyBranchClicked() {
    if (suppress_) return;
    BranchChosen(cmbBr->currentIndex());
    DrawPlan();
}

// Handles Ctrl+E when the window itself has the focus; the event filter covers its controls.
void frmBathView::keyPressEvent(QKeyEvent* event) {
    if (view_ == GridView::Plan && IsCtrlE(event)) {
        cmbBr->setCurrentIndex(0);
        BranchChosen(0);
        return;
    }
    ViewWindow::keyPressEvent(event);
}

// ---- Results ------------------------------------------------------------------------------------------------

Outcome frmBathView::ReadAndDraw(bool tell) {
    const int p = cmbParameter->currentIndex(), t = cmbTimeList->currentIndex();
    if (!results_ || p < 0 || t < 0) return Outcome::Ok();
    const Outcome read = model_->ReadField(reader_, positions_[static_cast<size_t>(p)], t);
    if (!read && tell) Tell(Q("Contour: " + read.Message()));
    Prepare();
    DrawPlan();
    return read;
}

// Prepare shows or hides the layer box for the new option before the plan is drawn.
void frmBathView::LayerOptionChosen(int option) {
    layerOption_ = static_cast<int16_t>(option);
    Prepare();
    DrawPlan();
}

// If the panel's right edge passes the drawing, it is moved 10 pixels in from the right. For
// example, with a width of 800, a panel width of 200 and x at 700, 900 > 800 gives x = max(0, 800
// - 200 - 10) = 590. A y above the drawing or below its bottom becomes 48.
void frmBathView::KeepControlsInside() {
    if (!picControls->isVisible()) return;
    const QSize room = picGrid->size();
    QPoint at = picControls->pos();
    if (at.x() < 0 || room.width() < at.x() + picControls->width())
        at.setX(std::max(0, room.width() - picControls->width() - 10));
    if (at.y() < 0 || at.y() > room.height()) at.setY(48);
    picControls->move(at);
}

// ---- Picking and the readout --------------------------------------------------------------------------------

std::optional<PlanPoint> frmBathView::WorldAt(QPointF inches) const {
    if (view_ == GridView::Plan) {
        if (!planMapping_ || planMapping_->scale == 0) return std::nullopt;
        return planMapping_->ToWorld({inches.x(), inches.y()});
    }
    if (!mapping_.Valid()) return std::nullopt;
    return mapping_.ToWorld({inches.x(), inches.y()});
}

// Only a left click on a drawn profile picks a cell. The cell's information, with its carriage
// returns turned into line breaks, fills the floating label.
void frmBathView::PickAt(const QPointF& inches, Qt::MouseButton button) {
    lblStats->hide();
    if (button != Qt::LeftButton || view_ != GridView::Profile) return;
    const std::optional<PlanPoint> world = WorldAt(inches);
    if (!world) return;
    const int branch = Branch();
    const std::optional<ProfileHit> hit = PickProfileCell(profile_.grid, *file_, branch, world->x, world->y);
    if (!hit) return;
    QString text = Q(CellInformation(*file_, branch, hit->segment, hit->layer));
    text.replace('\r', '\n');
    lblStats->setText(text);
    lblStats->adjustSize();
    lblStats->show();
    lblStats->raise();
}

// The plan readout follows the mouse even while a button is held, with one decimal. The other
// views update only when no button is held, with two decimals.
void frmBathView::ShowCoordinates(const QPointF& inches, Qt::MouseButtons held) {
    if (!mnuCoord->isChecked()) return;
    const bool plan = view_ == GridView::Plan;
    if (!plan && held != Qt::NoButton) return;
    const std::optional<PlanPoint> world = WorldAt(inches);
    if (!world) return;
    const int decimals = plan ? 1 : 2;
    lblX->setText(Q(General_Utilities::FormatGrouped(world->x, decimals)));
    lblY->setText(Q(General_Utilities::FormatGrouped(world->y, decimals)));
}

// Converts the boxes' pixel places into inches through the picture's dots per inch. The map scale
// is stored as a fraction of the page. The value legend is stored relative to the plan area,
// measured up from the area's bottom. For example, at 96 dpi a y of 192 is 2 in; with a page
// height of 8 and an area with bottom 1 and height 5, legendTop_ = (8 - 2 - 1) / 5 = 1.
void frmBathView::RecordLegendPlaces() {
    const double dpiX = picGrid->Picture().DpiX(), dpiY = picGrid->Picture().DpiY();
    const double pageWidth = picGrid->Picture().WidthIn(), pageHeight = picGrid->Picture().HeightIn();
    if (pageWidth > 0 && pageHeight > 0) {
        mapScaleLeft_ = picLegend->x() / dpiX / pageWidth;
        mapScaleTop_ = picLegend->y() / dpiY / pageHeight;
    }
    if (planArea_.width > 0 && planArea_.height > 0) {
        legendLeft_ = (picLegendV->x() / dpiX - planArea_.left) / planArea_.width;
        legendTop_ = (planPageHeight_ - picLegendV->y() / dpiY - planArea_.bottom) / planArea_.height;
    }
}

// ---- Options -----------------------------------------------------------------------------------------------

GridDialogServices frmBathView::DialogServicesFor() {
    GridDialogServices s;
    s.message = [this](QWidget*, const QString& text) { Tell(text); };
    s.editCellColours = [this](QWidget* parent) -> std::optional<CellColours> {
        std::optional<CellColours> edited =
            frmCellColors::Edit(session_.Settings.CellTypeColors, *services_.dialogs, parent);
        if (edited) session_.Settings.CellTypeColors = *edited;
        return edited;
    };
    s.editAngles = [this](QWidget* parent) {
        std::vector<float>& angles = session_.Slots.BranchAngle(slot_);
        GridDialogServices inner;
        inner.message = [this](QWidget*, const QString& text) { Tell(text); };
        frmCoordinates dialog(angles, file_->NBR(), inner, parent);
        if (dialog.exec() == QDialog::Accepted) angles = dialog.Result();
    };
    s.editSectionAxis = [this](QWidget* parent, int kind) {
        ValueAxis& axis = kind == 1 ? session_.Options.SectionX : session_.Options.SectionY;
        if (const std::optional<ValueAxis> edited =
                frmAxisOptions::Edit(axis, kind, session_.Chart.Plot, session_.Program.DefaultFont, *services_.dialogs,
                                     parent, session_.Chart.Export.BackgroundColor))
            axis = *edited;
    };
    return s;
}

// The dialog edits a copy of the settings, and the results are written back only on accept. In the
// plan view, the layer is then put through NumberEntered, so it is checked against the bar's range
// before the redraw.
void frmBathView::PlanOptions() {
    ViewerSettings& s = session_.Settings;
    PlanOptionsValues values;
    values.SegFixed = s.SegFixed;
    values.PlanLayer = planLayer_;
    values.SegWid_Exag = s.SegWid_Exag;
    values.BranchOffset = s.BranchOffset;
    values.WorldX = s.WorldX;
    values.WorldY = s.WorldY;
    values.PVOption = s.PVOption;
    values.SegLab = s.SegLab;
    values.SegWid_Var = s.SegWid_Var;
    values.bColorCells = s.bColorCells;
    values.ShowBranchIDs = memory_.ShowBranchIDs;
    frmOpt_PV dialog(values, s.CellTypeColors, file_->KMX(), DialogServicesFor(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const PlanOptionsValues& v = dialog.Result();
    s.SegFixed = v.SegFixed;
    planLayer_ = v.PlanLayer;
    s.SegWid_Exag = v.SegWid_Exag;
    s.BranchOffset = v.BranchOffset;
    s.WorldX = v.WorldX;
    s.WorldY = v.WorldY;
    s.PVOption = v.PVOption;
    s.SegLab = v.SegLab;
    s.SegWid_Var = v.SegWid_Var;
    s.bColorCells = v.bColorCells;
    memory_.ShowBranchIDs = v.ShowBranchIDs;
    if (view_ == GridView::Plan) {
        txtSeg->setText(QString::number(planLayer_));
        NumberEntered();
    }
    ClearPlot();
    DrawCurrentView();
}

// Same pattern as the plan options, for the section's label option, the active-only option and the
// cell colouring.
void frmBathView::SectionOptions() {
    ViewerSettings& s = session_.Settings;
    const frmOpt_Segment::Values values{s.SegmentSectionOption, s.Grid_Active, s.bColorCells};
    frmOpt_Segment dialog(values, s.CellTypeColors, DialogServicesFor(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    s.SegmentSectionOption = dialog.Result().labelOption;
    s.Grid_Active = dialog.Result().activeOnly;
    s.bColorCells = dialog.Result().colorCells;
    ClearPlot();
    DrawCurrentView();
}

// The long-profile window's own options, on the same settings and the slot's stored axes, with the axes
// as the profile shows them, when it does, for the branch shown.
void frmBathView::ProfileOptions() {
    if (!services_.dialogs) return;
    ShownAxes shown{profile_.x, profile_.y};
    // Both axes are tagged with the branch shown, and they are passed only when a profile is drawn
    // in the profile view; otherwise the editor gets none.
    shown.x.RangeBranch = shown.y.RangeBranch = static_cast<int16_t>(profile_.branch);
    const bool drawn = view_ == GridView::Profile && profile_.drawn;
    if (EditGridOptions(session_, slot_, *services_.dialogs, this, drawn ? &shown : nullptr)) DrawCurrentView();
}

// New bounds and interval rebuild the colour bands; the profile is redrawn only while widths are
// shown.
void frmBathView::WidthRanges() {
    WidthColorScale& scale = memory_.widths;
    WidthRangeValues values{scale.MaxValue, scale.MinValue, scale.Interval, scale.AxisLabel, scale.RangesSet};
    frmColorRanges dialog(values, DialogServicesFor(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    const WidthRangeValues& v = dialog.Result();
    scale.MaxValue = v.MaxValue;
    scale.MinValue = v.MinValue;
    scale.Interval = v.Interval;
    scale.AxisLabel = v.AxisLabel;
    BuildWidthBands(scale);
    if (mnuWidths->isChecked()) DrawProfile();
}

// Redraws only when the headings were changed.
void frmBathView::GeneralLabeling() {
    if (EditHeadings(file_.get())) RedrawView();
}

// A logo that lies outside the drawing is put back one inch in from its upper left corner, using
// the picture's dots per inch as a pixel count.
void frmBathView::ToggleLogo() {
    if (picLogo->isVisible()) {
        picLogo->hide();
        mnuLogo->setChecked(false);
        return;
    }
    const QPoint at = picLogo->pos();
    if (at.x() < 0 || at.x() > picGrid->width() || at.y() < 0 || at.y() > picGrid->height())
        picLogo->move(static_cast<int>(picGrid->Picture().DpiX()), static_cast<int>(picGrid->Picture().DpiY()));
    picLogo->show();
    picLogo->raise();
    mnuLogo->setChecked(true);
}

// In the plan, PlanRecords reads this check, so the redraw decides whether the map scale is shown.
void frmBathView::ToggleLegend() {
    picLegend->setVisible(mnuLegend->isChecked());
    if (view_ == GridView::Plan) DrawPlan();
}

// The readout frame and the cross cursor go together.
void frmBathView::ToggleCoordinates() {
    const bool on = mnuCoord->isChecked();
    frameCoordinates->setVisible(on);
    picGrid->setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
}

// DrawProfile reads the check, so a redraw is all that is needed; in the other views the change
// waits for the next profile.
void frmBathView::ToggleWidths() {
    if (view_ == GridView::Profile) DrawProfile();
}

// ---- Outputs ------------------------------------------------------------------------------------------------

ViewOutput::PagePainter frmBathView::PagePainter(double pageWidth, double pageHeight) {
    return [this, pageWidth, pageHeight](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
        switch (view_) {
            case GridView::Plan:
                return model_->Draw(chart, picture, nullptr, pageWidth, pageHeight, Layout(), PlanOptionsNow(),
                                    PlanRecords())
                    .outcome;
            case GridView::Sections:
                return DrawSegmentSection(chart, picture, pageWidth, pageHeight, SectionNow(), PageRecords()).outcome;
            case GridView::Profile: break;
        }
        return DrawBranchProfile(chart, picture, nullptr, pageWidth, pageHeight, ProfileNow(), PageRecords()).outcome;
    };
}

namespace {

// The path the first export of a run proposes its name beside: the project, else slot 1's file.
std::string ExportStart(const ViewerSession& session) {
    // A session without a project path falls back to the path in slot 1's box.
    if (!session.ProjectPath.empty()) return session.ProjectPath;
    return session.Slot[1].PathBox;
}

}  // namespace

// The bitmap page is the printable area; for example, an 8.5 by 11 page with 1 inch margins all
// round gives 6.5 by 9.
Outcome frmBathView::ExportBitmap() {
    const General_Utilities::PageSetup& page = session_.Page;
    BitmapRequest request;
    request.defaultName = ExportStart(session_);
    request.proposedBase = GridExportBase(view_, txtSeg->text().toStdString(), scrlSeg->value());
    request.pageWidthIn = page.PageWidth - page.LeftMargin - page.RightMargin;
    request.pageHeightIn = page.PageHeight - page.TopMargin - page.BottomMargin;
    request.paint = PagePainter(request.pageWidthIn, request.pageHeightIn);
    const Outcome exported = ExportViewBitmap(this, services_, session_.Chart.Export, chart_, request);
    // The export draws on the window's chart, so the screen view is drawn again afterwards.
    RedrawView();  // a failure has been told by the export
    return exported;
}

Outcome frmBathView::ExportMetafile() {
    const General_Utilities::PageSetup& page = session_.Page;
    // The proposed name is built from the view and the number shown, in the folder of the export
    // start path.
    const std::string base = GridExportBase(view_, txtSeg->text().toStdString(), scrlSeg->value());
    const auto parts = General_Utilities::SplitPathExt(ExportStart(session_));
    const Outcome exported = ExportViewMetafile(
        this, session_, services_, chart_, scratch_, parts.folder + base, base,
        PagePainter(page.PageWidth - page.LeftMargin - page.RightMargin, page.PageHeight - page.TopMargin - page.BottomMargin));
    RedrawView();
    if (exported.IsFailure()) Tell(exported);
    return exported;
}

Outcome frmBathView::Print() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A page size of 0, 0 leaves the page size to the print.
    const Outcome printed = ViewOutput::PrintChart(chart_, scratch_, PagePainter(0, 0));
    QApplication::restoreOverrideCursor();
    // The window's own mapping stays that of the screen: draw it again.
    RedrawView();
    if (printed.IsFailure()) Tell(printed);
    return printed;
}

QImage frmBathView::ComposedPicture() const {
    const Plotting_Module::PlotPicture& picture = picGrid->Picture();
    // The copy leaves the screen picture untouched while the legend boxes are painted onto it.
    QImage image = picture.Image().copy();
    QPainter painter(&image);
    const QPoint origin = picture.Geometry().topLeft();
    // Each box as the window paints it, not its picture alone: the map scale's picture is as wide as
    // the box, so the right and bottom edges of its outline fall just outside it, and the values legend
    // draws none; on the screen the thin frame of the box's view gives both their outline.
    for (PlotView* box : {picLegend, picLegendV})
        if (box->isVisible()) box->render(&painter, box->pos() - origin, QRegion(), QWidget::RenderFlags());
    return image;
}

// The leading :: calls the free function of the same name rather than this member.
void frmBathView::CopyToClipboard() {
    ::CopyToClipboard(services_, ComposedPicture());
}

// ---- The video of the plan ------------------------------------------------------------------------------------

Outcome frmBathView::RecordVideo() {
    // The checks come in order: results with a model and dialogs, snapshots, times in the list,
    // and no other open recording anywhere in the program. Only the two refusals are told.
    if (!results_ || !model_ || !services_.dialogs) return Outcome::Cancelled();
    if (file_->SnapshotCount() == 0) {
        const Outcome none = Outcome::Refused(Animation::NoSnapshotText(*file_));
        Tell(none);
        return none;
    }
    if (cmbTimeList->count() == 0) return Outcome::Cancelled();
    if (AVI_Module::AviWriter::AnyOpen()) {
        const Outcome busy =
            Outcome::Refused("A video is being recorded already: only one recording can be open at a time.");
        Tell(busy);
        return busy;
    }
    AVI_Module::AviSettings& avi = session_.Avi;
    avi.source = AVI_Module::Source::PlanView;
    // The session's settings are marked as recording for the plan while the dialog and the frames
    // run, and the mark is cleared on every path after this.
    avi.recording = true;
    // The proposed range runs from the time shown to the last snapshot; the dialog may change both
    // ends.
    const int shown = std::max(0, cmbTimeList->currentIndex());
    timeStart_ = file_->SnapshotJday(shown);
    timeStop_ = file_->SnapshotJday(file_->LastSnapshotIndex());
    avi.fileName = AVI_Module::DefaultFileName(session_.Slot[static_cast<size_t>(slot_)].PathBox,
                                               AVI_Module::kPlanViewName);
    const frmOptions_AVI::Times times{cmbTimeList->currentText(),
                                      Q(LegendDate(timeStart_, session_.Settings.StartYear)),
                                      Q(General_Utilities::ToText(timeStart_)), Q(General_Utilities::ToText(timeStop_))};
    frmOptions_AVI dialog(session_, *services_.dialogs, AVI_Module::Source::PlanView, times, this);
    if (dialog.exec() != QDialog::Accepted) {
        avi.recording = false;
        return Outcome::Cancelled();
    }
    timeStart_ = dialog.Start();
    timeStop_ = dialog.Stop();

    // The frames: every time step from the last not later than the start to the last not later than the
    // stop, each drawn as the window draws it and taken with its legends.
    int first = 0, last = 0;
    FindTimeIndices(file_->SnapshotJdays(), timeStart_, timeStop_, first, last);
    // Every frame has the size of the composed picture now, so the window should not be resized
    // during the loop.
    const QSize size = ComposedPicture().size();
    // The frame rate is rounded to a whole number; for example, 7.5 gives 8, because lround rounds
    // halves away from zero.
    const int rate = static_cast<int>(std::lround(session_.Settings.VideoFrameRate));
    AVI_Module::AviWriter writer;
    Outcome recorded = writer.Open(avi.fileName, size.width(), size.height(), rate);
    if (recorded) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (int i = first; i <= last; ++i) {
            // setCurrentIndex does not emit activated, so only the explicit ReadAndDraw reads each
            // step.
            cmbTimeList->setCurrentIndex(i);
            // A step that cannot be read has no picture to record: the recording stops there, and keeps
            // what it recorded only where it replaces no file.
            if (const Outcome read = ReadAndDraw(false); !read) {
                const Outcome kept = writer.Abandon();
                recorded = Outcome::FileError("The recording was stopped at time step " +
                                              cmbTimeList->itemText(i).toStdString() + ": " + read.Message() +
                                              "\n" + kept.Message());
                break;
            }
            if (const Outcome written = writer.WriteFrame(ComposedPicture()); !written) {
                recorded = Outcome::FileError(std::string(AVI_Module::kWriteFailed) + "\n" + written.Message());
                break;
            }
        }
        QApplication::restoreOverrideCursor();
        // The count is kept even after a failure, as the frames actually written.
        framesRecorded_ = writer.FramesWritten();
        // The outcome of closing replaces the result only when everything before it succeeded, so
        // an earlier failure keeps its own message.
        if (const Outcome closed = writer.Close(); recorded) recorded = closed;  // may warn: saved in place
    }
    avi.recording = false;
    // The window shows the time step it showed before (a read that fails again is told once, below).
    cmbTimeList->setCurrentIndex(shown);
    (void)ReadAndDraw(recorded.IsOk());
    // Every outcome except cancellation is told, success included.
    if (!recorded.IsCancelled()) Tell(recorded);
    return recorded;
}

// ---- KML and Tecplot --------------------------------------------------------------------------------------------

Outcome frmBathView::ExportKml() {
    // Only the plan has cells in map coordinates.
    if (view_ != GridView::Plan || !model_ || !services_.dialogs) return Outcome::Cancelled();
    // The cells come from the current layout. For results, the request also carries the colour
    // range, the parameter's position (-1 when none is chosen), the layer option and the texts of
    // the layer and time shown.
    PlanKmlRequest request;
    request.slot = slot_;
    request.results = results_;
    request.cells = model_->Cells(Layout());
    if (results_) {
        request.range = PlanOptionsNow().range;
        const int p = cmbParameter->currentIndex();
        request.parameter = p >= 0 && !positions_.empty() ? positions_[static_cast<size_t>(p)] : -1;
        request.layerOption = static_cast<LayerOption>(std::clamp<int>(layerOption_, 0, 2));
        request.layerText = txtSeg->text().toStdString();
        request.timeText = cmbTimeList->currentText().toStdString();
    }
    const Outcome exported = ExportPlanKml(this, session_, *services_.dialogs, request, lastKmlFile_);
    // Like the other exports, the screen view is drawn again once the export returns.
    RedrawView();
    return exported;
}

Outcome frmBathView::ExportTecplot() {
    // Without dialogs there is nothing to ask with, so the export is cancelled.
    if (!services_.dialogs) return Outcome::Cancelled();
    return ExportPlanTecplot(this, session_, *services_.dialogs, 1);
}
