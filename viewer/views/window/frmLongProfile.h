// The longitudinal-profile window of one file slot: a branch's section at one time step with either
// velocity vectors (vector mode) or one parameter contoured (contour mode), opened by the main
// window's Vectors and Contours buttons.
//
// The picture takes the page's proportions (within its margins) inside the window, and the plot is
// the page scaled to it, so that exports and prints show what the screen shows. A floating panel
// ("Controls", dragged by its title, hidden by "Hide" or F2) chooses the time step and the branch; the
// legend floats over the plot, opening clear of the section, and is dragged where the user wants it
// (printed pages and exports then put it at the same place in their plot area); a click on the plot shows the
// distance, the elevation and the value there (contour mode) or the cell's velocities (vector mode) in
// the coordinates box, a click left of or below the plot area opens the layout options. A time step
// whose section crosses no contour level is drawn as any other and said in the status line, so that
// stepping through the days never stops for a message.
//
// Each drawing reads its time step again through the window's own reader of the slot's file; a read
// that fails is told and the window stays usable. A new contour window derives its levels from the
// parameter's range and shows "Contour Control" before its first drawing; closing it writes the levels
// back as the parameter's range and intervals. "&Help" shows nothing: the old platform's help file is
// not part of this program.
#pragma once

#include <QPointF>

#include "ContourEngine.h"
#include "LongProfilePlot.h"
#include "ViewWindow.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolButton;
class PlotView;

class frmLongProfile : public ViewWindow {
    Q_OBJECT
  public:
    // position: the parameter list position contoured (contour mode).
    frmLongProfile(ViewerSession& session, int slot, LongProfile::Mode mode, int position, ViewServices services,
                   QWidget* parent = nullptr);
    ~frmLongProfile() override;

    // Opens the slot's file and sets the window up on its branch and time step; the window is shown
    // only when this succeeds. The first drawing comes when the window is shown.
    Outcome Open();

    // ---- Commands ---------------------------------------------------------------------------------
    void Redraw();
    void SpinDown();  // the previous time step
    void SpinUp();    // the next one
    void BranchChosen(int branch);
    void ToggleControls();  // "&Show Controls"
    void HideControls();    // "Hide"
    Outcome Print();
    void PrintSetup();
    Outcome ExportBitmap();
    Outcome ExportMetafile();
    void EditTitles();
    void EditVectors();
    void EditContours();
    void EditMeasured();
    void EditLayout();
    void ToggleGrid();  // "Show &Grid"
    // A press on the plot at a point of the picture (inches, y upward).
    void Query(QPointF at);

    // ---- State ------------------------------------------------------------------------------------
    LongProfile::Mode ViewMode() const { return mode_; }
    int BranchShown() const { return branch_; }
    bool PlotShown() const { return shown_; }
    const LongProfile::Section& Shown() const { return section_; }
    const LongProfile::Drawing& Drawn() const { return drawn_; }
    const Contour_Module::ContourEngine& Engine() const { return engine_; }
    double LegendXFraction() const { return legendX_; }
    double LegendYFraction() const { return legendY_; }
    bool LegendPlacedByUser() const { return !legendAuto_; }
    double PageRatio() const { return ratio_; }
    // The paint routine of the plot on any target: the window's picture with its legend picture
    // (Surface::Window), or a page of pageWidth x pageHeight in.
    Outcome Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture, LongProfile::Surface surface,
                  double pageWidth, double pageHeight);

    // ---- Controls ---------------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction *mnuPrint = nullptr, *mnuPrintSetup = nullptr, *mnuExportBitmap = nullptr, *mnuExportMetafile = nullptr,
            *mnuReturn = nullptr;
    QAction *mnuShowControls = nullptr, *mnuTitles = nullptr, *mnuVectors = nullptr, *mnuContours = nullptr,
            *mnuMeasured = nullptr, *mnuLayout = nullptr, *mnuGrid = nullptr, *mnuHelp = nullptr;
    PlotView* picView = nullptr;
    PlotView* picLegend = nullptr;
    QFrame* picCoord = nullptr;
    QLabel* lblCoord = nullptr;
    std::array<QLabel*, 4> lblLabel{};
    QLabel *lblX = nullptr, *lblY = nullptr, *lblZ = nullptr, *lblVy = nullptr;
    QFrame* picControls = nullptr;
    QLabel* lblControls = nullptr;
    QComboBox* cmbTimeList = nullptr;
    QToolButton* spnUp = nullptr;
    QToolButton* spnDown = nullptr;
    QLabel* lblBranch = nullptr;
    QScrollBar* scrlBranch = nullptr;
    QPushButton* cmdHide = nullptr;
    // The status line below the plot: what a drawing has to say that needs no answer (a section that
    // crosses no contour level).
    QLabel* lblStatus = nullptr;

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void BuildControls();
    void BuildCoordinates();
    // The picture fitted to the page inside the plot's area; false when the page cannot be fitted.
    bool FitPicture();
    // Contour mode, before a drawing of a new window: the levels from the parameter's range and the
    // options dialog.
    void PrepareLevels();
    ViewOutput::PagePainter PagePainter(double pageWidth, double pageHeight);
    LongProfile::PlotInputs Inputs();
    void LegendMoved();
    void StoreLevels();

    const LongProfile::Mode mode_;
    const int position_;
    int row_ = -1;  // the parameter table row of the position (contour mode)
    std::string parameterName_;
    bool loading_ = true;
    int branch_ = 1;
    bool fitted_ = false;
    bool shown_ = false;
    // The options dialog of a new plot was cancelled (or closed): the section is drawn without contours,
    // on the screen and on paper, until another time step or branch is chosen or the options are
    // taken with OK; a drawing made again for a resize or an export keeps them off.
    bool contoursCancelled_ = false;
    double ratio_ = 1;
    double legendX_ = 0.8, legendY_ = 0.3;
    bool legendAuto_ = true;  // the user has not moved the legend: it opens clear of the section
    QPoint controlsAt_;  // where the panel was put when the window opened
    bool controlsMoved_ = false;
    LongProfile::Section section_;
    LongProfile::PointSet points_;
    Contour_Module::ContourEngine engine_;
    LongProfile::Drawing drawn_;
    // Dragging a title bar or the legend.
    QWidget* dragged_ = nullptr;
    QPoint dragStart_, dragOrigin_;
};
