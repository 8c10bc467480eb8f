// The vertical-profile window of one file slot: the profile of one parameter at one segment and one
// time step, against the layers' elevations, with the water surface, the measured profiles of that
// segment (when measured data are loaded and "Use" is ticked) and the key; exported as a bitmap or a
// metafile, or copied to the clipboard.
//
// The parameter list names the parameters the file writes and has switched on; each entry keeps the
// parameter list position it reads, so a switched-off constituent shifts no block. Every choice reads
// the profile again through the window's own reader of the slot's file; a read that fails (a timing
// error of the model, a dry segment, a file rewritten or cut short under the window) is told and the
// window stays usable.
//
// "&X Axis" and "&Y Axis" (also a double or right click below or left of the plot) edit the value and
// elevation axes; OK draws the chart again (an automatic axis takes the range of the profile shown),
// Cancel changes nothing. "View Stations" opens the measured-data posting options; "&Help" shows
// nothing.
#pragma once

#include <vector>

#include "ProfilePlot.h"
#include "ViewWindow.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class PlotView;

class frmProfiler : public ViewWindow {
    Q_OBJECT
  public:
    frmProfiler(ViewerSession& session, int slot, ViewServices services, QWidget* parent = nullptr);
    ~frmProfiler() override;

    // Opens the slot's file and shows the first time step; the window is shown only when this succeeds.
    Outcome Open();

    // ---- Commands ---------------------------------------------------------------------------------
    void BranchChosen(int row);
    void SegmentChosen(int index);
    void SegmentTyped();  // Enter in the segment box
    void ParameterChosen(int row);
    void Redraw();  // reads the chosen time step and draws it
    Outcome ExportBitmap();
    Outcome ExportMetafile();
    void CopyToClipBoard();
    void ToggleGrid();
    void ToggleUseSetScales();
    bool EditValueAxis();      // "&X Axis": true after OK
    bool EditElevationAxis();  // "&Y Axis"

    const VerticalProfile::Drawing& Drawn() const { return drawn_; }
    const VerticalProfile::Profile& Profile() const { return profile_; }
    bool ProfileShown() const { return shown_; }
    int ParamIndex() const { return paramIndex_; }
    // The paint routine of the chart, on any target: the window's picture with its key picture
    // (Surface::Window), or a page of pageWidth x pageHeight in (a metafile's; a bitmap's is its picture).
    Outcome Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                  VerticalProfile::Surface surface, double pageWidth, double pageHeight);

    // ---- Controls ---------------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QAction *mnuExportBitmap = nullptr, *mnuExportMetafile = nullptr, *mnuFiCopy = nullptr,
            *mnuFiExit = nullptr;
    QAction *mnuOpXAxis = nullptr, *mnuOpYAxis = nullptr, *mnuOpGrid = nullptr, *mnuUseScales = nullptr,
            *mnuViewStations = nullptr, *mnuHelp = nullptr;
    PlotView* picProf = nullptr;
    PlotView* picKey = nullptr;
    QLabel* lblWBHeader = nullptr;
    QListWidget* lstBranches = nullptr;
    QComboBox* lstSegment = nullptr;
    QLineEdit* txtSegView = nullptr;
    QListWidget* lstParameter = nullptr;
    QListWidget* TimeList = nullptr;
    QGroupBox* frameCompare = nullptr;
    QCheckBox* chkUse = nullptr;
    QLabel* lblCompareFilename = nullptr;
    QLineEdit* txtTolerance = nullptr;
    QCheckBox* chkDateTime = nullptr;

  protected:
    void done(int result) override;

  private:
    void BuildMenus();
    void ClearChart();
    // The axis dialog on `axis` (kind 1 the value axis, 2 the elevation axis): after OK the axis is the
    // edited one, an automatic one with the given range and major step; false when cancelled.
    bool EditAxis(ValueAxis& axis, int axisKind, double autoMin, double autoMax, double autoMajor);
    // The Grid item follows the axes' grid switches: checked when both show one, unchecked when neither.
    void FollowGridOfAxes();
    ViewOutput::PagePainter PagePainter(double pageWidth, double pageHeight);
    std::string ExportBase() const;
    int SegmentShown() const;

    bool loading_ = true;
    int branchNo_ = 1;
    int paramIndex_ = -1;         // the parameter table row shown
    int paramListIndex_ = 0;      // its entry in the window's list
    std::vector<int> positions_;  // the parameter list position of each entry
    VerticalProfile::Profile profile_;
    bool shown_ = false;
    VerticalProfile::ChartRecords records_;
    VerticalProfile::Drawing drawn_;
    QPoint dragStart_, dragOrigin_;
    bool dragging_ = false;
};
