// The animation window "QX Parameter Animation" (`frmAnimate`): one to four panels, each a branch of
// one file coloured by a parameter, stepping through model time together; the time boxes, the time
// step, the branch lists, Go To Date, paging, the colour ranges and options, printing, and recording as
// AVI video.
//
// The window is thin: the snapshots and the loop are Animation::Loop (Animation.h), the pictures
// Animation::PanelPicture (AnimationFrame.h), the video AVI_Module::AviWriter. A QTimer drives the loop
// one tick at a time (no nested event loops): each tick draws a frame and advances time; at the end of
// the range the yellow "Restarting the Animation" panel stays for 1.5 seconds of the clock
// (QElapsedTimer) while the window keeps working. Closing the window stops the timer first and closes a
// recording with the frames written.
//
// The main window has opened nothing for it: the window opens a reader on every loaded slot's file
// itself, so each slot is read from its own file.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "Animation.h"
#include "AnimationFrame.h"
#include "AviWriter.h"
#include "Chart.h"
#include "ViewServices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollBar;
class QAction;
class ViewerSession;

// A panel's picture on the screen; a right click on its legend opens the colour ranges.
class AnimationPanel : public QWidget {
    Q_OBJECT
  public:
    using QWidget::QWidget;
    QImage image;
    QRect legend;  // pixels
    std::function<void()> LegendRightClicked;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class frmAnimate : public QDialog {
    Q_OBJECT
  public:
    // captions[n]: panel n's parameter as its slot's list names it.
    frmAnimate(ViewerSession& session, ViewServices services, std::array<QString, 4> captions,
               QWidget* parent = nullptr);
    ~frmAnimate() override;

    // Loading: the readers, the start and end times, the branch lists; the first frame is drawn when the
    // window is first laid out. A file that cannot be read is refused.
    Outcome Open();

    // ---- Commands
    void Resume();
    void ReStart();
    void Step();
    void Pause();
    void GoToDate();
    void Page(int direction);  // +1 PageDown, -1 PageUp
    void Record();             // "&AVI"
    void Contours();           // "&Contours"
    void OptionsMenu();        // "&Options"
    void PrintForm();
    void Exit();
    void BranchChosen(int slot, int index);
    void TimeBoxEntered(int index);
    void TimeStepChanged(int value);
    // Lays the panels out again and draws a frame (`frmAnimate` Resize).
    void Relayout();

    // ---- Seams for tests
    // The question of Go To Date: the answer, nothing when cancelled.
    std::function<std::optional<QString>(const QString& prompt, const QString& start)> AskText;
    // The clock of the start-over wait, in milliseconds.
    std::function<int64_t()> Clock;
    // Runs one tick of the loop now (as the timer does).
    void RunTick();

    Animation::Loop& AnimationLoop() { return loop_; }
    const Animation::PanelPicture& Panel(int n) const { return pictures_[static_cast<size_t>(n)]; }
    // The video frame of what the panels show now: the header strip above the panels.
    QImage VideoFrame();
    bool TimerActive() const { return timer_.isActive(); }

    // ---- Controls
    QMenuBar* menuBar = nullptr;
    QAction *mnuPrintForm = nullptr, *mnuExit = nullptr, *mnuContours = nullptr, *mnuOptions = nullptr,
            *mnuResume = nullptr, *mnuReStart = nullptr, *mnuStep = nullptr, *mnuGoToDate = nullptr,
            *mnuPause = nullptr, *mnuAvi = nullptr, *mnuHelp = nullptr;
    std::array<QLineEdit*, 2> txtTime{};
    QLabel* lblTime_Cur = nullptr;
    QLabel* lblDate = nullptr;
    QScrollBar* timeScroll = nullptr;
    QLabel* lblTimeStep = nullptr;
    std::array<QComboBox*, 4> cmbBr{};
    QWidget* panelArea = nullptr;
    std::array<AnimationPanel*, 4> picAnimate{};
    QLabel* picReset = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void BuildMenus();
    void Tell(const QString& text);
    void Tell(const Outcome& outcome);
    void StartLoop(bool stepOnce);
    void LoopStopped();
    Outcome DrawFrame();
    void ShowTimes();
    void SetupSlotAxes(int slot, bool branchChanged);
    Animation::PanelStyle StyleOf(int n) const;
    // Closes the recording; after `failure` (a snapshot that could not be read) it is abandoned, kept
    // only where it replaces no file, and the failure is told with what became of it.
    void EndRecording(const Outcome& failure = Outcome::Ok());
    std::array<bool, 5> LoadedSlots() const;

    ViewerSession& session_;
    ViewServices services_;
    std::array<QString, 4> captions_;
    Plotting_Module::Chart chart_;
    Animation::Loop loop_;
    std::array<Animation::PanelPicture, 4> pictures_;
    std::vector<QRect> places_;
    QTimer timer_;
    QElapsedTimer elapsed_;
    bool loading_ = true;
    bool opened_ = false;
    bool closing_ = false;
    AVI_Module::AviWriter writer_;
    bool savedShowGrid_ = false, savedActiveOnly_ = true;
};
