/*
 * Runs the animation dialog, which steps through the snapshots of the linkage files open in the
 * views, draws up to four panels and can record the frames to a video. Open loads the files into
 * loop_, settles the start and end range and fills the branch lists. Relayout, called on show and
 * resize, sizes each panel's picture and draws the current frame. A QTimer drives RunTick, which
 * asks loop_ to advance and calls DrawFrame to redraw the panels and, while writer_ is open, write
 * a composed video frame. Record opens writer_ and EndRecording closes it, restoring the grid
 * settings saved first; closing_, set in done, stops later ticks.
 */
#include "frmAnimate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "AnimationDialogs.h"
#include "Formatting.h"
#include "IniStore.h"
#include "ModelArrays.h"
#include "ViewerSession.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Spacing between panels, passed to Animation::PanelRects together with the panel area's size.
constexpr int kPanelGap = 8;

}  // namespace

// ---- A panel on the screen ----------------------------------------------------------------------------------

void AnimationPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The image is drawn unscaled at the top-left; Relayout makes it the panel's size.
    if (!image.isNull()) painter.drawImage(0, 0, image);
}

void AnimationPanel::mousePressEvent(QMouseEvent* event) {
    // legend is the legend's rectangle in widget pixels, set by Relayout; the constructor binds
    // LegendRightClicked to Contours.
    if (event->button() == Qt::RightButton && legend.contains(event->position().toPoint()) && LegendRightClicked)
        LegendRightClicked();
}

// ---- The window --------------------------------------------------------------------------------------------

frmAnimate::frmAnimate(ViewerSession& session, ViewServices services, std::array<QString, 4> captions,
                       QWidget* parent)
    : QDialog(parent), session_(session), services_(std::move(services)), captions_(std::move(captions)),
      chart_(session.Page) {
    setObjectName("frmAnimate");
    setWindowTitle("QX Animation");
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowContextHelpButtonHint);
    chart_.DefaultFont = session_.Program.DefaultFont;
    elapsed_.start();
    // Clock gives milliseconds since construction and is what RunTick passes to loop_.Tick; both
    // hooks are members that can be replaced after construction.
    Clock = [this] { return elapsed_.elapsed(); };
    AskText = [this](const QString& prompt, const QString& start) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, "RI_Daza", prompt, QLineEdit::Normal, start, &ok);
        // A cancelled box gives nullopt, so callers can tell it apart from an empty answer.
        if (!ok) return std::nullopt;
        return answer;
    };

    auto* layout = new QVBoxLayout(this);
    BuildMenus();
    layout->setMenuBar(menuBar);

    auto* top = new QHBoxLayout;
    auto* times = new QGroupBox("Animation Information", this);
    times->setToolTip("Animation Times.  Press CTRL-G to start at a specific date.");
    auto* timesGrid = new QGridLayout(times);
    for (int n = 0; n < 2; ++n) {
        txtTime[static_cast<size_t>(n)] = new QLineEdit(times);
        txtTime[static_cast<size_t>(n)]->setObjectName(QString("txtTime%1").arg(n));
        txtTime[static_cast<size_t>(n)]->setMaximumWidth(90);
        timesGrid->addWidget(new QLabel(n == 0 ? "Start:" : "End:", times), 0, 2 * n);
        timesGrid->addWidget(txtTime[static_cast<size_t>(n)], 0, 2 * n + 1);
        // n tells TimeBoxEntered which box changed: 0 is the start time, 1 the end time.
        connect(txtTime[static_cast<size_t>(n)], &QLineEdit::editingFinished, this, [this, n] { TimeBoxEntered(n); });
    }
    lblTime_Cur = YellowLabel(times, "lblTime_Cur", kWidestTime);
    lblDate = YellowLabel(times, "lblDate", kWidestDate);
    timesGrid->addWidget(new QLabel("JTime", times), 0, 4);
    timesGrid->addWidget(lblTime_Cur, 0, 5);
    timesGrid->addWidget(lblDate, 0, 6);
    top->addWidget(times);

    auto* speed = new QGroupBox("Animation Speed", this);
    auto* speedLayout = new QHBoxLayout(speed);
    timeScroll = new QScrollBar(Qt::Horizontal, speed);
    timeScroll->setObjectName("timeScroll");
    // Positions 0 to 100 map to a time step of 0.0 to 1.0 in TimeStepChanged.
    timeScroll->setRange(0, 100);
    timeScroll->setSingleStep(1);
    timeScroll->setPageStep(10);
    timeScroll->setMinimumWidth(140);
    lblTimeStep = new QLabel(speed);
    lblTimeStep->setObjectName("lblTimeStep");
    lblTimeStep->setStyleSheet("background: black; color: #00ff00; padding: 1px 4px;");
    lblTimeStep->setMinimumWidth(40);
    speedLayout->addWidget(timeScroll);
    speedLayout->addWidget(lblTimeStep);
    connect(timeScroll, &QScrollBar::valueChanged, this, &frmAnimate::TimeStepChanged);
    top->addWidget(speed);

    auto* branches = new QGroupBox(this);
    auto* branchLayout = new QHBoxLayout(branches);
    branchLayout->addWidget(new QLabel("Branches:", branches));
    // s is the 1-based slot number and box s-1 is its list; BranchChosen gets the slot and the
    // list's 0-based index.
    for (int s = 1; s <= 4; ++s) {
        auto* list = new QComboBox(branches);
        list->setObjectName(QString("cmbBr%1").arg(s - 1));
        list->setEnabled(false);
        branchLayout->addWidget(list);
        cmbBr[static_cast<size_t>(s - 1)] = list;
        connect(list, &QComboBox::activated, this, [this, s](int index) { BranchChosen(s, index); });
    }
    top->addWidget(branches);
    top->addStretch(1);
    layout->addLayout(top);

    panelArea = new QWidget(this);
    panelArea->setObjectName("panelArea");
    panelArea->setMinimumSize(480, 320);
    // The panels hold the focus at first, so that the window's keys (Ctrl+C among them) reach it rather
    // than a time box.
    panelArea->setFocusPolicy(Qt::StrongFocus);
    for (int n = 0; n < 4; ++n) {
        auto* panel = new AnimationPanel(panelArea);
        panel->setObjectName(QString("picAnimate%1").arg(n));
        panel->hide();
        // Right-clicking a panel's legend opens the same contour dialog as Ctrl+C.
        panel->LegendRightClicked = [this] { Contours(); };
        picAnimate[static_cast<size_t>(n)] = panel;
    }
    // The overlay is shown by RunTick while the loop waits to start over, and centred over the
    // panels by Relayout.
    picReset = new QLabel("Restarting the Animation", panelArea);
    picReset->setObjectName("picReset");
    QFont resetFont = picReset->font();
    resetFont.setBold(true);
    resetFont.setPointSizeF(13.5);
    picReset->setFont(resetFont);
    picReset->setAlignment(Qt::AlignCenter);
    picReset->setStyleSheet("background: yellow; color: black; border: 1px solid black; padding: 12px;");
    picReset->adjustSize();
    picReset->hide();
    layout->addWidget(panelArea, 1);

    // A zero interval fires whenever the event loop is idle; RunTick changes it to 20 ms while the
    // loop waits.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &frmAnimate::RunTick);
    // An application-wide filter lets eventFilter see keys meant for any child widget; the
    // destructor removes it.
    qApp->installEventFilter(this);
    resize(1100, 700);
}

frmAnimate::~frmAnimate() {
    // The filter goes first, so no key press reaches this object while its members are being
    // destroyed.
    qApp->removeEventFilter(this);
    timer_.stop();
}

void frmAnimate::BuildMenus() {
    menuBar = new QMenuBar(this);
    QMenu* form = menuBar->addMenu("&Form");
    mnuPrintForm = form->addAction("&PrintForm", this, &frmAnimate::PrintForm);
    mnuExit = form->addAction("E&xit", this, &frmAnimate::Exit);
    QMenu* format = menuBar->addMenu("For&mat");
    mnuContours = format->addAction("&Contours", QKeySequence("Ctrl+C"), this, &frmAnimate::Contours);
    mnuOptions = format->addAction("&Options", QKeySequence("Ctrl+O"), this, &frmAnimate::OptionsMenu);
    QMenu* go = menuBar->addMenu("&Go");
    mnuResume = go->addAction("&Resume", QKeySequence("Ctrl+R"), this, &frmAnimate::Resume);
    mnuReStart = go->addAction("Re&Start", QKeySequence("Ctrl+S"), this, &frmAnimate::ReStart);
    mnuStep = go->addAction("Ste&p", QKeySequence("Ctrl+N"), this, &frmAnimate::Step);
    go->addSeparator();
    mnuGoToDate = go->addAction("Go To &Date");
    mnuGoToDate->setShortcut(QKeySequence("Ctrl+D"));
    connect(mnuGoToDate, &QAction::triggered, this, &frmAnimate::GoToDate);
    mnuPause = menuBar->addAction("&Pause", this, &frmAnimate::Pause);
    mnuAvi = menuBar->addAction("&AVI", this, &frmAnimate::Record);
    // The old platform's help file is not part of this program.
    mnuHelp = menuBar->addAction("&Help");
}

void frmAnimate::Tell(const QString& text) {
    // Without a dialog service, messages are dropped.
    if (services_.dialogs) services_.dialogs->Message(this, text);
}

void frmAnimate::Tell(const Outcome& outcome) {
    // Only failures and warnings are shown; a plain success says nothing.
    if (outcome.IsFailure() || outcome.HasWarning()) Tell(Q(outcome.Message()));
}

// Indexed by slot number, for the options dialog.
std::array<bool, 5> frmAnimate::LoadedSlots() const {
    std::array<bool, 5> loaded{};
    for (const int s : loop_.Slots()) loaded[static_cast<size_t>(s)] = true;
    return loaded;
}

// ---- Loading and layout ------------------------------------------------------------------------------------

Outcome frmAnimate::Open() {
    // loading_ keeps TimeBoxEntered and BranchChosen from acting while the boxes and lists are
    // filled; Relayout clears it once the panels exist.
    loading_ = true;
    Animation::Choice& choice = session_.Animation;
    // Indexed by slot number; slots not shown in the main window's views stay null and take no
    // part.
    std::array<std::shared_ptr<const LinkageFile>, Animation::kSlots + 1> files{};
    // Every file the main window can reach takes part (its end starts every panel over), and none
    // behind a closed tab.
    for (int s = 1; s <= Animation::kSlots; ++s)
        if (session_.SlotInViews(s)) files[static_cast<size_t>(s)] = session_.Slots.File(s);
    if (Outcome opened = loop_.Open(files, choice.panels, choice.branch); !opened) return opened;
    // A range just taken from the table must hold the panel's data.
    for (size_t n = 0; n < choice.panels.size(); ++n) {
        Animation::Panel& panel = choice.panels[n];
        // The panel's range is widened to cover its data once, then the flag is cleared so later
        // opens keep the range.
        if (!panel.fromTable) continue;
        if (const auto extremes = loop_.DataExtremes(n))
            Animation::CoverData(panel, extremes->first, extremes->second);
        panel.fromTable = false;
    }
    // The stored step is clamped to 0..1, the range the scroll bar can show.
    loop_.TimeStep = std::clamp(session_.Settings.Anim_TimeStep, 0.0f, 1.0f);
    // Snapshot times for the range boxes and the current day come from the first loaded slot's
    // file.
    const LinkageFile& first = *loop_.Slot(loop_.FirstSlot()).file;
    const int64_t last = first.LastSnapshotIndex();
    // Stored indices outside the file fall back to the full range: with last = 49, a start of 60
    // becomes 0 and an end of -1 becomes 49.
    if (choice.startIndex > last || choice.startIndex < 0) choice.startIndex = 0;
    if (choice.endIndex > last || choice.endIndex < 0) choice.endIndex = last;
    txtTime[0]->setText(Q(General_Utilities::ToText(first.SnapshotJday(choice.startIndex))));
    txtTime[1]->setText(Q(General_Utilities::ToText(first.SnapshotJday(choice.endIndex))));
    choice.jday = first.SnapshotJday(choice.startIndex);
    const Outcome timed = loop_.SetTimes(first.SnapshotJday(choice.startIndex), first.SnapshotJday(choice.endIndex),
                                         choice.jday);
    if (!timed) {
        // One snapshot: nothing to animate, but it is shown.
        if (Outcome placed = loop_.GoTo(choice.jday); !placed) return placed;
    }
    // Signals are blocked so that setting the position does not run TimeStepChanged, which would
    // overwrite the setting with the rounded value (0.257 becomes position 26, then 0.26).
    timeScroll->blockSignals(true);
    timeScroll->setValue(static_cast<int>(std::lround(loop_.TimeStep * 100)));
    timeScroll->blockSignals(false);
    lblTimeStep->setText(Q(General_Utilities::ToText(loop_.TimeStep)));

    for (QComboBox* list : cmbBr) {
        list->clear();
        list->setEnabled(false);
    }
    for (const int s : loop_.Slots()) {
        const LinkageFile& file = *loop_.Slot(s).file;
        QComboBox* list = cmbBr[static_cast<size_t>(s - 1)];
        // Items read " 1" to " NBR", so a branch's list index is branch - 1.
        for (int b = 1; b <= file.NBR(); ++b) list->addItem(" " + QString::number(b));
        int branch = choice.branch[static_cast<size_t>(s)];
        // A saved branch that this file does not have falls back to branch 1 and is stored back.
        if (branch < 1 || branch > file.NBR()) branch = 1;
        choice.branch[static_cast<size_t>(s)] = static_cast<int16_t>(branch);
        list->setCurrentIndex(branch - 1);
        list->setEnabled(true);
        // false: the kept ranges are filled only if they have never been set.
        SetupSlotAxes(s, false);
    }
    chart_.State.TextScale = 1.0f;
    setWindowTitle("QX Parameter Animation");
    session_.Avi.recording = false;
    choice.opened = true;
    opened_ = true;
    ShowTimes();
    return Outcome::Ok();
}

// BuildBranchGrid is given the slot's working axis records for its current branch, and their
// numbers are then copied into the kept records. After a branch change, the kept records always
// take the new numbers and the Y axis stops being automatic. Otherwise the kept records are filled
// only the first time, and the working records are replaced by the kept ones.
void frmAnimate::SetupSlotAxes(int s, bool branchChanged) {
    const LinkageFile& file = *loop_.Slot(s).file;
    SlotAxes& axes = session_.Axes[static_cast<size_t>(s)];
    QXPost_Module::BranchGrid grid;
    QXPost_Module::BuildBranchGrid(loop_.Slot(s).branch, grid, file, axes.WorkX, axes.WorkY);
    const auto take = [](ValueAxis& to, const ValueAxis& from) {
        to.MinValue = from.MinValue;
        to.MaxValue = from.MaxValue;
        to.MajorInc = from.MajorInc;
        to.MinorInc = from.MinorInc;
        to.RangeBranch = from.RangeBranch;  // the branch shown: a project keeps it with the range
    };
    if (branchChanged) {
        take(axes.KeptX, axes.WorkX);
        take(axes.KeptY, axes.WorkY);
        axes.KeptY.Auto = false;
        return;
    }
    if (!axes.KeptX.RangeSet) {
        axes.KeptX.RangeSet = true;
        take(axes.KeptX, axes.WorkX);
        axes.WorkX = axes.KeptX;
    }
    if (!axes.KeptY.RangeSet) {
        axes.KeptY.RangeSet = true;
        take(axes.KeptY, axes.WorkY);
        // The first Y range is split into five major steps: a span of 0 to 50 gives 10.
        axes.KeptY.MajorInc = (axes.KeptY.MaxValue - axes.KeptY.MinValue) / 5;
        axes.WorkY = axes.KeptY;
    }
}

Animation::PanelStyle frmAnimate::StyleOf(int n) const {
    const Animation::Panel& panel = session_.Animation.panels[static_cast<size_t>(n)];
    const SlotAxes& axes = session_.Axes[static_cast<size_t>(panel.slot)];
    Animation::PanelStyle style;
    const QString listed = captions_[static_cast<size_t>(n)].trimmed();
    // A caption found in the parameter table shows the table's caption; otherwise the trimmed
    // listed text is used.
    const std::optional<int> row = session_.Parameters.FindCaption(listed.toStdString());
    const std::string name = row ? session_.Parameters.Row(*row).Caption : listed.toStdString();
    style.caption = "File(" + std::to_string(panel.slot) + ") " + name;
    // Grid_Label is clamped to the three label modes 0, 1 and 2.
    style.labelMode = std::clamp<int>(session_.Settings.Grid_Label, 0, 2);
    style.min = panel.min;
    style.max = panel.max;
    style.units = panel.units;
    const auto numbers = [](ValueAxis& to, const ValueAxis& from) {
        to.MinValue = from.MinValue;
        to.MaxValue = from.MaxValue;
        to.MajorInc = from.MajorInc;
        to.MinorInc = from.MinorInc;
    };
    // The kept records say whether an axis is automatic, as the axis dialog shows and sets them (its OK
    // leaves the working records' flags off): an automatic axis, or a range kept for another branch of
    // the file, gives way to the branch's own (WorkX and WorkY).
    style.xAxis = axes.KeptX;
    if (axes.KeptX.Auto || !QXPost_Module::RangeFitsBranch(axes.KeptX, axes.WorkX)) numbers(style.xAxis, axes.WorkX);
    style.yAxis = axes.KeptY;
    if (axes.KeptY.Auto || !QXPost_Module::RangeFitsBranch(axes.KeptY, axes.WorkY)) numbers(style.yAxis, axes.WorkY);
    // Three or four panels use smaller axis numbers than one or two.
    style.numberSize = session_.Animation.panels.size() <= 2 ? 8.0f : 6.0f;
    return style;
}

void frmAnimate::Relayout() {
    // Before Open succeeds there is nothing to lay out.
    if (!opened_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int count = static_cast<int>(session_.Animation.panels.size());
    places_ = Animation::PanelRects(count, panelArea->size(), kPanelGap);
    // At least 1, so a zero report cannot collapse the pixel scaling below.
    const double dpi = std::max(1, panelArea->logicalDpiX());
    for (int n = 0; n < 4; ++n) {
        AnimationPanel* widget = picAnimate[static_cast<size_t>(n)];
        if (n >= count) {
            widget->hide();
            continue;
        }
        const QRect place = places_[static_cast<size_t>(n)];
        widget->setGeometry(place);
        const Animation::Panel& panel = session_.Animation.panels[static_cast<size_t>(n)];
        Animation::PanelPicture& picture = pictures_[static_cast<size_t>(n)];
        picture.Layout(chart_, place.size(), dpi, StyleOf(n), loop_.Slot(panel.slot));
        const QRectF legend = picture.Geometry().legend;
        // The legend's geometry is multiplied by dpi to give widget pixels: 1.5 at 96 dpi is 144.
        widget->legend = QRect(static_cast<int>(legend.left() * dpi), static_cast<int>(legend.top() * dpi),
                               static_cast<int>(legend.width() * dpi), static_cast<int>(legend.height() * dpi));
        widget->image = picture.Image();
        widget->show();
        widget->update();
    }
    picReset->adjustSize();
    // The overlay is centred in the panel area and raised above the panels.
    picReset->move((panelArea->width() - picReset->width()) / 2, (panelArea->height() - picReset->height()) / 2);
    picReset->raise();
    QApplication::restoreOverrideCursor();
    loading_ = false;
    // The frame at the current time, drawn anew (the time does not move).
    if (!loop_.Running()) Tell(DrawFrame());
}

void frmAnimate::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes before the window is shown are skipped, because showEvent lays out then.
    if (isVisible()) Relayout();
}

void frmAnimate::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    panelArea->setFocus();
    Relayout();
}

// ---- Frames ------------------------------------------------------------------------------------------------

void frmAnimate::ShowTimes() {
    const std::string shown = Animation::TimeText(loop_.CurTime());
    lblTime_Cur->setText(Q(shown));
    // The date is computed from the shown time text, so it matches the rounding the user sees.
    lblDate->setText(Q(Animation::DateText(General_Utilities::Val(shown), session_.Settings.StartYear)));
}

QImage frmAnimate::VideoFrame() {
    Animation::VideoHeader header;
    // ActiveSlot is clamped to 0..4 before it indexes the headings.
    const auto& headings = session_.Chart.Headings[static_cast<size_t>(std::clamp<int>(session_.ActiveSlot, 0, 4))];
    header.heading1 = headings[0].Caption;
    header.heading2 = headings[1].Caption;
    header.julian = lblTime_Cur->text().toStdString();
    header.calendar = lblDate->text().toStdString();
    std::vector<const QImage*> images;
    // The frame combines each panel's current image at the places from the last Relayout.
    for (size_t n = 0; n < session_.Animation.panels.size(); ++n) images.push_back(&pictures_[n].Image());
    return Animation::ComposeVideoFrame(chart_, panelArea->size(), std::max(1, panelArea->logicalDpiX()), header,
                                        images, places_);
}

Outcome frmAnimate::DrawFrame() {
    ShowTimes();
    const bool recording = writer_.IsOpen();
    // The frame rate is used only while recording; otherwise 1 is passed.
    const bool gridLines =
        Animation::GridLinesInFrame(session_.Settings.Grid_Show, recording, loop_.FrameCounter(), session_.Avi.gridSeconds,
                                    writer_.IsOpen() ? writer_.FramesPerSecond() : 1);
    // Draws only the panels that both the session and loop_ hold.
    for (size_t n = 0; n < session_.Animation.panels.size() && n < loop_.PanelCount(); ++n) {
        const Animation::PanelSnapshots& panel = loop_.PanelAt(n);
        pictures_[n].Draw(loop_.Slot(panel.slot), panel, gridLines, session_.Settings.Grid_Active);
        picAnimate[n]->image = pictures_[n].Image();
        picAnimate[n]->update();
    }
    if (recording) {
        // A write failure becomes a file error with the module's message prepended. RunTick passes
        // it on to EndRecording.
        if (Outcome written = writer_.WriteFrame(VideoFrame()); !written)
            return Outcome::FileError(std::string(AVI_Module::kWriteFailed) + "\n" + written.Message());
    }
    return Outcome::Ok();
}

void frmAnimate::RunTick() {
    // After done has begun, late timeouts do nothing.
    if (closing_) return;
    const Animation::Loop::TickResult result = loop_.Tick(Clock(), [this] { return DrawFrame(); });
    picReset->setVisible(result.waiting);
    if (result.waiting) picReset->raise();
    // 20 ms while the loop waits to start over; otherwise the timer runs at idle speed again.
    timer_.setInterval(result.waiting ? 20 : 0);
    if (!result.notices.empty()) {
        // The timer is stopped while message boxes are up, so ticks do not run beneath them. It
        // restarts only if it was running and the loop still runs.
        const bool active = timer_.isActive();
        timer_.stop();
        for (const std::string& notice : result.notices) Tell(Q(notice));
        if (active && loop_.Running() && !closing_) timer_.start();
    }
    if (result.failure.IsFailure()) {
        // During a recording the failure ends the recording, which reports it; otherwise the
        // failure is only shown.
        if (writer_.IsOpen() || session_.Avi.recording) {
            timer_.stop();
            EndRecording(result.failure);
        } else {
            Tell(result.failure);
        }
    }
    if (!loop_.Running()) {
        timer_.stop();
        LoopStopped();
    }
}

void frmAnimate::StartLoop(bool stepOnce) {
    // loop_ is told whether frames are being recorded.
    loop_.Start(stepOnce, writer_.IsOpen());
    if (stepOnce) {
        // A single step runs one tick at once, and the timer keeps going only if the loop is still
        // running after it, as in the wait before starting over.
        RunTick();
        if (loop_.Running() && !closing_) timer_.start();
        return;
    }
    if (!closing_) timer_.start();
}

void frmAnimate::LoopStopped() {
    picReset->hide();
    if (writer_.IsOpen()) EndRecording();
}

// ---- Commands ---------------------------------------------------------------------------------------------

void frmAnimate::Resume() {
    // Continues from the current time without starting over.
    loop_.SetRestartPending(false);
    StartLoop(false);
}

void frmAnimate::ReStart() {
    // The boxes are read as typed; SetTimes rules on them, and the boxes are then rewritten with
    // the times it settled on.
    const float start = General_Utilities::ValIfNumeric(txtTime[0]->text().toStdString());
    const float end = General_Utilities::ValIfNumeric(txtTime[1]->text().toStdString());
    if (Outcome timed = loop_.SetTimes(start, end, session_.Animation.jday); !timed) {
        Tell(timed);
        return;
    }
    ShowTimes();
    txtTime[0]->setText(Q(General_Utilities::ToText(loop_.StartTime())));
    txtTime[1]->setText(Q(General_Utilities::ToText(loop_.EndTime())));
    session_.Animation.startIndex = loop_.StartIndex();
    session_.Animation.endIndex = loop_.EndIndex();
    StartLoop(false);
}

void frmAnimate::Step() {
    // Stepping is refused while a video is being recorded.
    if (!opened_ || writer_.IsOpen()) return;
    if (loop_.State() == Animation::Loop::Phase::Waiting) {
        loop_.Stop();  // the start-over frame is drawn, then the loop stops
        if (!timer_.isActive()) timer_.start();
        return;
    }
    // Any run in progress is stopped before the single step, so the step starts from a stopped
    // loop.
    timer_.stop();
    loop_.Stop();
    loop_.SetRestartPending(false);
    StartLoop(true);
}

void frmAnimate::Pause() {
    loop_.Stop();
    // Stop may leave the loop running for a while; in that case the timer keeps ticking until
    // RunTick sees it stop.
    if (!loop_.Running()) {
        timer_.stop();
        LoopStopped();
    }
}

void frmAnimate::GoToDate() {
    if (!opened_ || !AskText) return;
    const QString prompt = "Goto to Date (JDate: " + txtTime[0]->text() + " to " + txtTime[1]->text() + ":";
    const std::optional<QString> answer = AskText(prompt, lblTime_Cur->text());
    // Cancelling or entering only blanks changes nothing.
    if (!answer || answer->trimmed().isEmpty()) return;
    const std::optional<float> day = Animation::ReadDay(answer->toStdString(), session_.Settings.StartYear);
    if (!day) {
        Tell(Animation::kBadDate);
        return;
    }
    session_.Animation.jday = *day;
    if (Outcome placed = loop_.GoTo(*day); !placed) {
        Tell(placed);
        return;
    }
    // Step draws the frame at the new day and leaves the loop stopped.
    Step();
}

void frmAnimate::Page(int direction) {
    if (!opened_) return;
    // Pages in the current slot: PageDown passes +1 and PageUp -1.
    if (Outcome placed = loop_.Page(loop_.CurSlot(), direction); !placed) {
        Tell(placed);
        return;
    }
    Step();
}

void frmAnimate::TimeStepChanged(int value) {
    // Position 37 gives a step of 0.37, stored in the session so the next Open starts from it.
    loop_.TimeStep = static_cast<float>(value) / 100.0f;
    session_.Settings.Anim_TimeStep = loop_.TimeStep;
    lblTimeStep->setText(Q(General_Utilities::ToText(loop_.TimeStep)));
}

void frmAnimate::TimeBoxEntered(int index) {
    // Ignored until Open has finished and while the boxes are being filled.
    if (!opened_ || loading_) return;
    QLineEdit* box = txtTime[static_cast<size_t>(index)];
    const std::string text = box->text().toStdString();
    if (!General_Utilities::IsNumeric(text)) {
        Tell(Animation::kBadDate);
        if (box->isVisible() && box->isEnabled()) box->setFocus();
        return;
    }
    const LinkageFile& first = *loop_.Slot(loop_.FirstSlot()).file;
    float v = General_Utilities::ValIfNumeric(text);
    // A start before the first snapshot or an end after the last is moved to that snapshot, and
    // the result becomes the current day.
    if (index == 0 && v < first.SnapshotJday(0)) v = first.SnapshotJday(0);
    if (index == 1 && v > first.SnapshotJday(first.LastSnapshotIndex())) v = first.SnapshotJday(first.LastSnapshotIndex());
    session_.Animation.jday = v;
    const float start = General_Utilities::ValIfNumeric(txtTime[0]->text().toStdString());
    const float end = General_Utilities::ValIfNumeric(txtTime[1]->text().toStdString());
    if (Outcome timed = loop_.SetTimes(start, end, v); !timed) {
        Tell(timed);
        return;
    }
    txtTime[0]->setText(Q(General_Utilities::ToText(loop_.StartTime())));
    txtTime[1]->setText(Q(General_Utilities::ToText(loop_.EndTime())));
    session_.Animation.startIndex = loop_.StartIndex();
    session_.Animation.endIndex = loop_.EndIndex();
    // When stopped, one step with a restart pending shows the new range; a running loop takes it
    // on its own.
    if (!loop_.Running()) {
        loop_.SetRestartPending(true);
        StartLoop(true);
    }
}

void frmAnimate::BranchChosen(int s, int index) {
    // An index below 0 means no item, and is ignored like any change made while loading.
    if (loading_ || !opened_ || index < 0) return;
    const int branch = index + 1;
    session_.Animation.branch[static_cast<size_t>(s)] = static_cast<int16_t>(branch);
    loop_.SetBranch(s, branch);
    const LinkageFile& file = *loop_.Slot(s).file;
    cmbBr[static_cast<size_t>(s - 1)]->setToolTip(
        "Branch " + QString::number(branch) + " is in Waterbody: " +
        QString::number(ModelArrays::WaterbodyOf(file, branch, 0)));
    // true: the kept ranges take this branch's numbers.
    SetupSlotAxes(s, true);
    // The panels are refilled for the new branch before Relayout draws them.
    loop_.Interpolate();
    Relayout();
}

void frmAnimate::Contours() {
    if (!opened_ || !services_.dialogs) return;
    frmAnim_Range_Set dialog(session_, *services_.dialogs, captions_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    Relayout();
}

void frmAnimate::OptionsMenu() {
    if (!opened_ || !services_.dialogs) return;
    frmAnimation_Options dialog(session_, *services_.dialogs, LoadedSlots(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    Relayout();
}

void frmAnimate::Record() {
    if (!opened_ || !services_.dialogs) return;
    // AnyOpen allows only one video writer at a time, across all windows.
    if (writer_.IsOpen() || AVI_Module::AviWriter::AnyOpen()) {
        Tell("A video is being recorded already: only one recording can be open at a time.");
        return;
    }
    timer_.stop();
    loop_.Stop();
    AVI_Module::AviSettings& avi = session_.Avi;
    avi.recording = true;
    avi.source = AVI_Module::Source::Animation;
    // The grid settings are saved because the AVI dialog may change them; each path that ends the
    // recording restores them.
    savedShowGrid_ = session_.Settings.Grid_Show;
    savedActiveOnly_ = session_.Settings.Grid_Active;
    const int slot = std::clamp<int>(session_.ActiveSlot, 1, 4);
    // The default file name comes from the active slot's path box, with the slot clamped to 1..4.
    avi.fileName = AVI_Module::DefaultFileName(session_.Slot[static_cast<size_t>(slot)].PathBox, AVI_Module::kAnimationName);
    frmOptions_AVI::Times times{lblTime_Cur->text(), lblDate->text(), txtTime[0]->text(), txtTime[1]->text()};
    frmOptions_AVI dialog(session_, *services_.dialogs, AVI_Module::Source::Animation, times, this);
    if (dialog.exec() != QDialog::Accepted) {
        avi.recording = false;
        return;
    }
    // The range chosen is the one recorded.
    txtTime[0]->setText(Q(General_Utilities::ToText(dialog.Start())));
    txtTime[1]->setText(Q(General_Utilities::ToText(dialog.Stop())));
    if (Outcome timed = loop_.SetTimes(dialog.Start(), dialog.Stop(), dialog.Start()); !timed) {
        Tell(timed);
        avi.recording = false;
        session_.Settings.Grid_Show = savedShowGrid_;
        session_.Settings.Grid_Active = savedActiveOnly_;
        return;
    }
    txtTime[0]->setText(Q(General_Utilities::ToText(loop_.StartTime())));
    txtTime[1]->setText(Q(General_Utilities::ToText(loop_.EndTime())));
    Relayout();  // the grid options of the dialog, and the frame size of the video
    // The writer is opened at the size of the composed frame, so every frame written matches it.
    const QSize frame = VideoFrame().size();
    // The frame rate is rounded to whole frames per second: 29.97 becomes 30.
    const int rate = static_cast<int>(std::lround(session_.Settings.VideoFrameRate));
    if (Outcome opened = writer_.Open(avi.fileName, frame.width(), frame.height(), rate); !opened) {
        Tell(opened);
        avi.recording = false;
        session_.Settings.Grid_Show = savedShowGrid_;
        session_.Settings.Grid_Active = savedActiveOnly_;
        return;
    }
    StartLoop(false);
}

void frmAnimate::EndRecording(const Outcome& failure) {
    // Without a failure the writer closes normally. A failure with the writer still open abandons
    // the file and joins both messages. A failure after the writer closed is passed on as it came.
    Outcome closed = failure;
    if (!failure.IsFailure()) {
        closed = writer_.Close();
    } else if (writer_.IsOpen()) {
        const Outcome kept = writer_.Abandon();
        closed = Outcome::FileError("The recording was stopped: " + failure.Message() + "\n" + kept.Message());
    }  // else a frame could not be written: the writer closed itself, and its message says so
    session_.Avi.recording = false;
    session_.Settings.Grid_Show = savedShowGrid_;
    session_.Settings.Grid_Active = savedActiveOnly_;
    // While closing, nothing is shown or laid out.
    if (closing_) return;
    Tell(closed);
    Relayout();
}

void frmAnimate::PrintForm() {
    if (!services_.printer) {
        Tell("There is no printer.");
        return;
    }
    // The window is grabbed before the print job starts.
    const QPixmap shot = grab();
    Outcome started;
    QPagedPaintDevice* device = services_.printer->StartJob(started);
    if (!device) {
        Tell(started);
        return;
    }
    QPainter painter;
    bool completed = painter.begin(device);
    if (completed) {
        const QRect page = painter.viewport();
        // The shot is scaled to fit the page, keeping its proportions, and placed at the page's
        // top-left.
        const QSize size = shot.size().scaled(page.size(), Qt::KeepAspectRatio);
        painter.drawPixmap(QRect(page.topLeft(), size), shot);
        completed = painter.end();
    }
    // FinishJob is told whether painting completed, and its outcome is shown.
    Tell(services_.printer->FinishJob(completed));
}

void frmAnimate::Exit() {
    close();
}

// ---- Keys and closing ---------------------------------------------------------------------------------------

bool frmAnimate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees the whole application's events, so only key presses on widgets of this
    // window are handled.
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only Ctrl, Shift and Alt are compared; other modifiers are masked off.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (mods == Qt::ControlModifier && (key->key() == Qt::Key_G || key->key() == Qt::Key_D)) {
        GoToDate();
        return true;
    }
    if (mods == Qt::NoModifier) {
        if (key->key() == Qt::Key_Space) {
            // Pauses wherever the focus is; a time box still takes the blank.
            if (loop_.Running()) Pause();
            if (!qobject_cast<QLineEdit*>(widget)) return true;
        }
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            Page(key->key() == Qt::Key_PageDown ? +1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAnimate::closeEvent(QCloseEvent* event) {
    // Closing goes through done, so it gets the same teardown as every other way of ending the
    // dialog.
    done(QDialog::Rejected);
    event->accept();
}

// QDialog routes accept, reject (Escape among them) and exec's end through done, so this teardown
// runs for each of them.
void frmAnimate::done(int result) {
    // The timer stops before anything is taken down; an open recording keeps the frames written.
    closing_ = true;
    timer_.stop();
    loop_.Stop();
    if (writer_.IsOpen()) EndRecording();
    QDialog::done(result);
}
