// The grid window of one file slot: the plan of the model grid, the cross-section of one segment and
// the profile of one branch, opened from the main window's "Grid" (the grid viewer, the three views in
// "&View", the plan coloured by cell type) or "Plan View" (the plan only, coloured by a result that the
// floating "Controls" panel picks: parameter, time step, layer option and automatic colour range, with
// the values legend).
//
// Every view draws through one routine on every target: the window's picture, a bitmap or metafile
// page, the printer. Picking and the coordinates readout use the mapping of the last drawing on the
// screen, whatever an export or a print drew since. The map-scale box, the values legend, the width
// legend, the cell information, the control panel and the logo can be dragged with the left button.
//
// "&AVI" records the plan through a range of time steps as a video, one frame a step with the legends
// as the window shows them. "Export to KML" writes the cells of the plan shown, "Export to TecPlot" opens
// the Tecplot export of slot 1's file. "&Help" shows nothing, as the old platform's help file is not part
// of this program.
#pragma once

#include <QPoint>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "GridViews.h"
#include "GridWindowRules.h"
#include "PlanViewModel.h"
#include "ViewWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class PlotView;

namespace PlanView {

// What the grid window keeps for the program's life besides the session's settings: the branch names
// switch and the width colour scale. (The plan layer, the layer option of results and the numbering of
// the section view are the session's `PlanViewOption`, `PlanWindowOption` and `SegmentSectionOption`,
// reset with the settings.)
struct GridDialogServices;

struct GridWindowMemory {
    bool ShowBranchIDs = false;
    WidthColorScale widths;
};

}  // namespace PlanView

class frmBathView : public ViewWindow {
    Q_OBJECT
  public:
    frmBathView(ViewerSession& session, int slot, ViewServices services, PlanView::GridWindowMemory& memory,
                bool results, QWidget* parent = nullptr);
    ~frmBathView() override;

    // Reads what the window shows first and draws it; the window is shown only when this succeeds.
    Outcome Open();

    // ---- Commands ---------------------------------------------------------------------------------
    void SwitchView(PlanView::GridView view);  // "&View" items
    void DrawCurrentView();
    void NumberEntered();              // Enter in the number box
    void NumberTextChanged();          // any change of the number box's text: the picture is cleared
    void NumberTyped();                // a change the user typed: checked at once
    void ScrollChanged(int value);     // the scroll bar's value
    void BranchChosen(int index);      // "Zoom to Branch:"
    void OnlyBranchClicked();          // "Show Only Branch"
    // Parameter or time step chosen: reads the field and draws it (no values after a failed read, which
    // is told unless `tell` is off); the read's outcome.
    Outcome ReadAndDraw(bool tell = true);
    void LayerOptionChosen(int option);
    void PlanOptions();                // "Options" > "Plan View"
    void SectionOptions();             // "&Segment Sections"
    void ProfileOptions();             // "Longitudinal Profile": the long-profile window's options
    void WidthRanges();                // "Width Ranges"
    void GeneralLabeling();
    void ToggleLogo();
    void ToggleLegend();
    void ToggleCoordinates();
    void ToggleWidths();
    Outcome ExportBitmap();
    Outcome ExportMetafile();
    Outcome Print();
    void CopyToClipboard();
    // "Export to KML" (the plan's cells as the window shows them) and "Export to TecPlot" (slot 1's file).
    Outcome ExportKml();
    Outcome ExportTecplot();
    // "&AVI": the plan through the time steps chosen in "AVI File Export Options", one frame a step.
    Outcome RecordVideo();
    float TimeStart() const { return timeStart_; }
    float TimeStop() const { return timeStop_; }
    int32_t FramesRecorded() const { return framesRecorded_; }
    // The picture as the clipboard and the video take it: the drawing with the boxes shown over it, as
    // the window shows them (each in its thin frame).
    QImage ComposedPicture() const;

    // ---- State --------------------------------------------------------------------------------------
    PlanView::GridView CurrentView() const { return view_; }
    bool Results() const { return results_; }
    const PlanView::ViewMapping& Mapping() const { return mapping_; }
    const std::optional<PlanView::PlanMapping>& PlanMapping() const { return planMapping_; }
    const PlanView::ProfilePage& Profile() const { return profile_; }
    const PlanView::PlanViewModel& Model() const { return *model_; }
    size_t PlanCellsDrawn() const { return planCells_; }
    // The world point under a point of the picture (inches, y upward), by the current view's mapping.
    std::optional<PlanView::PlanPoint> WorldAt(QPointF inches) const;

    // ---- Controls -----------------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction *mnuPrint = nullptr, *mnuBitmap = nullptr, *mnuExport = nullptr, *mnuTecplot = nullptr,
            *mnuKml = nullptr, *mnuCopy = nullptr, *mnuExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction *mnuPlanView = nullptr, *mnuXSections = nullptr, *mnuProfile = nullptr, *mnuShowControls = nullptr;
    QAction* mnuAvi = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction *mnuOptPlan = nullptr, *mnuOptSegment = nullptr, *mnuOptProfile = nullptr, *mnuWidthRanges = nullptr,
            *mnuLabels = nullptr, *mnuLogo = nullptr, *mnuLegend = nullptr, *mnuCoord = nullptr,
            *mnuWidths = nullptr;
    QAction* mnuHelp = nullptr;

    QLabel* lblGridOption = nullptr;
    QGroupBox* frameSeg = nullptr;
    QLineEdit* txtSeg = nullptr;
    QScrollBar* scrlSeg = nullptr;
    QLabel* lbl_ID = nullptr;
    QGroupBox* frameCoordinates = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    QGroupBox* frameBranches = nullptr;
    QComboBox* cmbBr = nullptr;
    QCheckBox* chkOnlyBranch = nullptr;
    PlotView* picGrid = nullptr;
    PlotView* picLegend = nullptr;   // map-scale box of the plan, width legend of the profile
    PlotView* picLegendV = nullptr;  // values legend of results
    QLabel* lblStats = nullptr;
    QLabel* picLogo = nullptr;
    QFrame* picControls = nullptr;
    QLabel* lblControls = nullptr;
    QPushButton* cmdHide = nullptr;
    QComboBox* cmbParameter = nullptr;
    QComboBox* cmbTimeList = nullptr;
    QCheckBox* chkRamp = nullptr;
    std::array<QLabel*, 2> lblMinMax{};
    std::array<QRadioButton*, 3> optLayer{};

  protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildControls();
    void SetUpNumberBox(int minimum, int maximum, int large, const QString& text);
    void ClearPlot();
    void Prepare();
    void DrawPlan();
    void DrawSection();
    void DrawProfile();
    void RedrawView();  // the view's own drawing, without the section's return to segment 2
    void KeepControlsInside();
    void PickAt(const QPointF& inches, Qt::MouseButton button);
    void ShowCoordinates(const QPointF& inches, Qt::MouseButtons held);
    void RecordLegendPlaces();
    void Tell(const QString& text) { ViewWindow::Tell(text); }
    void Tell(const Outcome& outcome) { ViewWindow::Tell(outcome); }
    void TellDrawing(const Outcome& outcome);

    PlanView::PlanLayoutOptions Layout() const;
    PlanView::PlanDrawOptions PlanOptionsNow() const;
    PlanView::PlanPageRecords PlanRecords() const;
    PlanView::GridPageRecords PageRecords() const;
    PlanView::SectionInputs SectionNow() const;
    PlanView::ProfileInputs ProfileNow() const;
    PlanView::GridDialogServices DialogServicesFor();
    int Branch() const;  // the branch of the profile box
    // The paint routine of the current view on a page of pageWidth x pageHeight in.
    ViewOutput::PagePainter PagePainter(double pageWidth, double pageHeight);

    PlanView::GridWindowMemory& memory_;
    const bool results_;
    PlanView::GridView view_ = PlanView::GridView::Plan;
    bool suppress_ = true;
    bool controlsPlaced_ = false;
    std::shared_ptr<const LinkageFile> file_;
    std::unique_ptr<PlanView::PlanViewModel> model_;
    std::vector<int> positions_;  // the parameter list position of each entry of the parameter list
    int16_t& planLayer_;
    int16_t& layerOption_;

    // The last drawing on the screen.
    PlanView::ViewMapping mapping_;
    std::optional<PlanView::PlanMapping> planMapping_;
    PlanView::PlanArea planArea_;
    double planPageHeight_ = 0;
    size_t planCells_ = 0;
    bool problemsTold_ = false;
    PlanView::ProfilePage profile_;

    // Box places: the map scale by fractions of the picture, the values legend of the plot area.
    double mapScaleLeft_ = -1, mapScaleTop_ = -1, legendLeft_ = -1, legendTop_ = -1;
    // The video: the first and last model time of the last recording, and its frames.
    float timeStart_ = 0, timeStop_ = 0;
    int32_t framesRecorded_ = 0;
    std::string lastKmlFile_;  // where the KML save dialog starts
    bool typed_ = false;  // the number box's coming change is the user's
    QWidget* dragged_ = nullptr;
    QPoint dragStart_, dragOrigin_;
};
