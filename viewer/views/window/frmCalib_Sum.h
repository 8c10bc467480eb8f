// "RI_Daza Calibration Summary" (`frmCalib_Sum`): the measured profiles of the loaded compare file set
// against the model records of one file slot. Compute pairs every profile with its best record and
// lists the errors of the selected parameters (CalibrationSummary.h); "Show Profiles" shows the
// paired profiles page by page (CalibrationPages.h), which the page scroll bar leafs, "Print" prints
// and "Export Plots" exports one at a time; "Compare Elevations" sets the headwater elevations against
// the model's water surface in a chart window of its own.
//
// The comparison file goes to the output folder; "Save Statistics" writes the statistics text where
// the user chooses, through a save dialog that asks before it replaces a file, and a write that fails
// is told and leaves the old file. The page-border setting is off while the window is open and comes
// back when it closes.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "CalibrationPages.h"
#include "CalibrationSummary.h"
#include "HeadwaterChart.h"
#include "ViewWindow.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class PlotView;

class frmCalib_Sum : public ViewWindow {
    Q_OBJECT
  public:
    frmCalib_Sum(ViewerSession& session, int slot, ViewServices services, QWidget* parent = nullptr);
    ~frmCalib_Sum() override;

    // Opens the slot's file and fills the parameter list; the window is shown only when this succeeds.
    Outcome Open();

    // ---- Commands ---------------------------------------------------------------------------------
    void SelectionChanged();
    Outcome Compute();
    Outcome SaveStatistics();  // "Save Statistics"
    void ShowPlots();          // "Show Profiles" / "Hide Plots" / "Show Plots"
    Outcome PrintPlots();      // "Print"
    Outcome ExportPlots();     // "Export Plots"
    Outcome CompareElevations();
    bool EditXAxis();  // "X Axis": true after OK
    void GridClicked();
    void PageScrolled(int page);
    // Leaving an elevation box (or Enter in it): false, with the message and the focus back in the
    // box, when its text is no number.
    bool CheckElevationBox(int index);

    bool PagesShown() const;
    int CurrentPage() const;
    const Calibration::Summary& Result() const { return summary_; }
    // The paint routine of a page, on any target (the window's picture is the page on the screen).
    Outcome PaintPage(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture, int page);

    // Yes/No questions (Compute's "Try Next Period?"); the platform's box unless replaced.
    std::function<bool(const QString& question)> AskYesNo;
    // The detail text after a Compute with "Show Calibration Detail"; a box of its own unless replaced.
    std::function<void(const QString& text)> ShowDetail;

    // ---- Controls ---------------------------------------------------------------------------------
    QListWidget* lstParameters = nullptr;
    QPushButton* cmdGo = nullptr;
    QCheckBox* chkComputeDetail = nullptr;
    QPushButton* cmdSaveStats = nullptr;
    std::array<QPushButton*, 2> cmdShowPlots{};
    QPushButton* cmdCompareHeadwaters = nullptr;
    QPushButton* cmdCancel = nullptr;
    QStackedWidget* pages = nullptr;
    QPlainTextEdit* txtDebug = nullptr;
    PlotView* picProf = nullptr;
    QGroupBox* framePages = nullptr;
    QScrollBar* scrlPage = nullptr;
    QLabel* lblPage = nullptr;
    QCheckBox* chkGrid = nullptr;
    std::array<QLineEdit*, 3> txtZScale{};
    QPushButton* cmdX_Axis = nullptr;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void DrawCurrentPage();
    void HidePlots();
    Calibration::PageInput Input();
    std::string OutputFolder() const;
    int PlottedRow() const;

    bool busy_ = false;
    bool savedShowBorder_ = true;
    bool computed_ = false;
    Calibration::Summary summary_;
    Calibration::PageSettings pageSettings_;
};
