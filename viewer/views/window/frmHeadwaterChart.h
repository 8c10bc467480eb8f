// The chart window of the headwater elevation comparison: the measured and the model elevations of
// the series chart against calendar dates, with the comparison's notes. "X Axis" opens the date-axis
// dialog, "Y Axis" the value-axis dialog; OK draws the chart again. The chart is exported as a bitmap
// or a metafile, its series as text (dates as dates), and printed, all from its one drawing.
#pragma once

#include <array>
#include <string>

#include "HeadwaterChart.h"
#include "ViewServices.h"

#include <QDialog>

class QAction;
class QMenuBar;
class PlotView;
class ViewerSession;

class frmHeadwaterChart : public QDialog {
    Q_OBJECT
  public:
    // The series chart of the session holds the comparison's series (count of them `count`).
    frmHeadwaterChart(ViewerSession& session, ViewServices services, int count, std::array<std::string, 4> notes,
                      QWidget* parent = nullptr);
    ~frmHeadwaterChart() override;

    void Redraw();
    bool EditDateAxis();
    bool EditValueAxis();
    Outcome ExportBitmap();
    Outcome ExportMetafile();
    Outcome ExportSeries();
    Outcome Print();
    Outcome Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture);
    const Calibration::HeadwaterDrawing& Drawn() const { return drawn_; }
    const std::array<std::string, 4>& Notes() const { return notes_; }

    QMenuBar* menuBar = nullptr;
    QAction *mnuExportBitmap = nullptr, *mnuExportMetafile = nullptr, *mnuExportSeries = nullptr,
            *mnuPrint = nullptr, *mnuExit = nullptr, *mnuXAxis = nullptr, *mnuYAxis = nullptr;
    PlotView* picChart = nullptr;

  private:
    void Tell(const Outcome& outcome);

    ViewerSession& session_;
    ViewServices services_;
    int count_;
    std::array<std::string, 4> notes_;
    Plotting_Module::Chart chart_;
    Plotting_Module::PlotPicture scratch_;
    Calibration::HeadwaterDrawing drawn_;
};
