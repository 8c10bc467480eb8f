// The time-series window of one file slot. Its user picks up to ten cells of a branch (and, on branch
// 1 of a file with outflow records, the outlet) on the branch's cell grid, chooses either one
// parameter for all of them or several parameters of one of them, and sees the series against model
// days, which can be printed, copied, exported as a metafile, a bitmap or text.
//
// States, one page each: the cell grid; the option panel; the chart; the series panel (from the chart).
// The picks are the slot's own (they outlive the window, each with its branch), and the window opens on
// the branch they were picked on. Reading goes through the window's own reader of the slot's file: a
// file rewritten or cut short under the window is told ("load it again") and the window stays usable.
//
// "&X Axis" and "&Y Axis" (or a right click below or beside the plot) edit the time and value axes,
// "Fmt" on the series panel (or a right click on its row) a series' line and markers; a dialog's OK
// draws the chart again, its Cancel changes nothing. The longitudinal-profile options ("Profile
// Viewing Options") are not offered, as that view is not in this program yet; "&Help" shows nothing.
#pragma once

#include <array>
#include <memory>

#include "PickGrid.h"
#include "TimeSeriesPlot.h"
#include "ViewWindow.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class PlotView;

class frmTimeSeries : public ViewWindow {
    Q_OBJECT
  public:
    frmTimeSeries(ViewerSession& session, int slot, ViewServices services, QWidget* parent = nullptr);
    ~frmTimeSeries() override;

    // Opens the slot's file for reading; the window is shown only when this succeeds.
    Outcome Open();

    // ---- Commands ---------------------------------------------------------------------------------
    void PickAt(QPointF inches);  // a click on the cell grid, in its inches
    void SetBranch(int branch);   // the branch box or its scroll bar
    void ShowOptions();           // "&OK" below the grid
    void ChooseMode(bool multiCell);
    void CellChosen();         // a line of the cell list in single-cell mode
    void View();               // "&View"
    void CancelOptions();      // "&Cancel" of the option panel: back to the grid
    void NewPlot();            // "&New Plot"
    Outcome Print();           // "Print"
    void CopyPlot();           // "&Copy Plot"
    Outcome ExportMetafile();  // "Export Metafile"
    Outcome ExportBitmap();    // "Export Bitmap"
    Outcome ExportSeries();    // "Export Data Series"
    void EditTitles();         // "Plot &Titles"
    void EditXAxis();          // "&X Axis"
    void EditYAxis();          // "&Y Axis"
    bool FormatSeries(int i);  // "Fmt" of series i (from 0): true after OK
    void ToggleGrid();         // "Show &Grid"
    void ShowSeriesPanel();    // "&Series", also a right click on the legend
    void CloseSeriesPanel();   // the panel's "OK"
    void ToggleCoordinates();  // "Show &Coordinates"

    // The cell grid as last drawn, where picking looks.
    const TimeSeries::GridDrawing& Grid() const { return grid_; }
    // The chart as last drawn on the screen, and its series.
    const TimeSeries::Drawing& Drawn() const { return drawn_; }
    const TimeSeries::Data& Series() const { return data_; }
    bool ChartShown() const { return chartShown_; }
    // The paint routine of the chart, on any target: the window's picture with its legend picture
    // (Surface::Window), or a page.
    Outcome Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                  TimeSeries::Surface surface);

    // ---- Controls ---------------------------------------------------------------------------------
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuFormat = nullptr;
    QAction *mnuNew = nullptr, *mnuOpt_Long = nullptr, *mnuPrint = nullptr, *mnuExportBitmap = nullptr,
            *mnuExportMetafile = nullptr, *mnuCopy = nullptr, *mnuExportSeries = nullptr, *mnuExit = nullptr;
    QAction *mnuXAxis = nullptr, *mnuYAxis = nullptr, *mnuTitles = nullptr, *mnuSeries = nullptr,
            *mnuGrid = nullptr, *mnuCoord = nullptr, *mnuHelp = nullptr;
    QStackedWidget* pages = nullptr;
    // The cell grid.
    QGroupBox* frameSeg = nullptr;
    QLineEdit* txtBranch = nullptr;
    QScrollBar* scrlBr = nullptr;
    PlotView* picGrid = nullptr;
    QPushButton* cmdOK0 = nullptr;
    QPushButton* cmdCancel0 = nullptr;
    // The option panel.
    QWidget* picBlank = nullptr;
    std::array<QRadioButton*, 2> OptParam{};
    QWidget* OptMultCell = nullptr;
    QWidget* OptSngCell = nullptr;
    QListWidget* lstCells = nullptr;
    std::array<QListWidget*, 2> lstParam{};   // 0 several parameters of one cell, 1 one parameter
    std::array<QPushButton*, 3> cmdView{};    // 1 and 2
    std::array<QPushButton*, 3> cmdCancel{};  // 1 and 2
    // The chart.
    PlotView* picTS = nullptr;
    PlotView* picKey = nullptr;
    QFrame* picCoord = nullptr;
    QLabel* lblCoord = nullptr;
    QLabel* lblX = nullptr;
    QLabel* lblY = nullptr;
    // The series panel.
    QFrame* picSeries = nullptr;
    std::array<QFrame*, TimeSeries::kMaxSeries> fSeries{};
    std::array<QLabel*, TimeSeries::kMaxSeries> lblSeries{};
    std::array<QPushButton*, TimeSeries::kMaxSeries> cmdAttributes{};
    QPushButton* cmdOK4 = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape leaves the option and series panels as their Cancel and OK do; elsewhere it closes.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The coordinate box inside the plot, off the legend.
    void PlaceCoordinates();
    void BuildGridPage();
    void BuildOptionPage();
    void BuildChartPage();
    void BuildSeriesPage();
    void BuildMenus();
    void DrawGrid();
    void DrawChart();
    void ChartCommandsEnabled(bool enabled);
    bool EditAxis(ValueAxis& axis, int axisKind);
    void FillList(QListWidget* list, const std::vector<TimeSeries::Item>& items);
    TimeSeries::ChartRecords Records();
    ViewOutput::PagePainter PagePainter();
    void LegendMoved();
    TimeSeries::PickList& Picks();

    int branch_ = 1;
    bool loading_ = true;
    bool multiCell_ = true;
    bool chartShown_ = false;
    std::vector<TimeSeries::Item> multiItems_, singleItems_;
    TimeSeries::GridDrawing grid_;
    TimeSeries::Data data_;
    TimeSeries::Drawing drawn_;
    double legendX_ = 0.02, legendY_ = 0.98;
    QPoint dragStart_;
    QPoint dragOrigin_;
    QWidget* dragged_ = nullptr;
};
