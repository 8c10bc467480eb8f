/*
 * Draws the headwater elevation comparison in a plot view and routes its menus and clicks to the
 * axis dialogs, the exports and printing. Every drawing goes through Paint, which configures the
 * chart from the session and draws the series chart with the notes. Only a paint into the
 * on-screen picture records its bounds in drawn_. Those bounds seed the axis dialogs, give the
 * series export its date range and place the click regions. Each export and print draws into its
 * own target and then calls Redraw to restore the screen. Failures reach the user through Tell
 * only when there is a message and a dialog service.
 */
#include "frmHeadwaterChart.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "Formatting.h"
#include "PlotView.h"
#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "frmAxisDateOptions.h"
#include "frmAxisOptions.h"

// chart_ starts from the session's page setup. scratch_ is a 100 by 100 picture at 96 dpi, passed
// as the drawing target to the metafile export and to printing.
frmHeadwaterChart::frmHeadwaterChart(ViewerSession& session, ViewServices services, int count,
                                     std::array<std::string, 4> notes, QWidget* parent)
    : QDialog(parent),
      session_(session),
      services_(std::move(services)),
      count_(count),
      notes_(std::move(notes)),
      chart_(session.Page),
      scratch_(QSize(100, 100), 96, 96) {
    setObjectName("frmHeadwaterChart");
    setWindowTitle("Headwater Elevation Comparison");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    picChart = new PlotView(this);
    picChart->setObjectName("picChart");
    picChart->setMinimumSize(640, 440);
    layout->addWidget(picChart, 1);

    menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu("&File");
    mnuExportBitmap = file->addAction("Export &Bitmap", this, [this] { ExportBitmap(); });
    mnuExportMetafile = file->addAction("Export &MetaFile", this, [this] { ExportMetafile(); });
    mnuExportSeries = file->addAction("Export Data Series", this, [this] { ExportSeries(); });
    mnuPrint = file->addAction("&Print", this, [this] { Print(); });
    file->addSeparator();
    // Exit closes the dialog as accepted.
    mnuExit = file->addAction("E&xit", this, &QDialog::accept);
    QMenu* options = menuBar->addMenu("&Options");
    mnuXAxis = options->addAction("&X Axis", this, &frmHeadwaterChart::EditDateAxis);
    mnuYAxis = options->addAction("&Y Axis", this, &frmHeadwaterChart::EditValueAxis);
    layout->setMenuBar(menuBar);

    Plotting_Module::ConfigureChart(chart_, session_.Chart, session_.Program);
    chart_.SetPrinter(services_.printer);
    picChart->Resized = [this] { Redraw(); };
    // A double or right click below the plot opens the date axis, one left of it the value axis.
    const auto besidePlot = [this](const PlotView::Mouse& m) {
        if (m.at.x() < drawn_.left)
            EditValueAxis();
        else if (m.at.y() < drawn_.bottom)
            EditDateAxis();
    };
    picChart->DoubleClicked = besidePlot;
    // A single press acts only for the right button; other buttons are ignored.
    picChart->Pressed = [besidePlot](const PlotView::Mouse& m) {
        if (m.button == Qt::RightButton) besidePlot(m);
    };
    resize(820, 560);
}

frmHeadwaterChart::~frmHeadwaterChart() = default;

void frmHeadwaterChart::Tell(const Outcome& outcome) {
    // An outcome without a message, or a window without a dialog service, shows nothing.
    if (!outcome.Message().empty() && services_.dialogs)
        services_.dialogs->Message(this, QString::fromStdString(outcome.Message()));
}

Outcome frmHeadwaterChart::Paint(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
    Plotting_Module::ConfigureChart(chart, session_.Chart, session_.Program);
    const Loaded<Calibration::HeadwaterDrawing> drawn =
        Calibration::DrawHeadwaterChart(chart, picture, session_.Chart.SeriesChart, count_, notes_);
    // Bitmap, metafile and print paints use other pictures, so they never move the click edges or
    // the ranges kept for the axis dialogs.
    if (&picture == &picChart->Picture()) drawn_ = drawn.value;
    return drawn.outcome;
}

void frmHeadwaterChart::Redraw() {
    // chart_ is also handed to printing and the exports, so it is set back to screen output before
    // each screen paint.
    chart_.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    const Outcome drawn = Paint(chart_, picChart->Picture());
    picChart->update();
    if (drawn.IsFailure()) Tell(drawn);
}

bool frmHeadwaterChart::EditDateAxis() {
    if (!services_.dialogs) return false;
    DateAxis& axis = session_.Chart.SeriesChart.SeriesDateAxis;
    DateAxis start = axis;
    // An automatic axis has no range of its own worth showing, so the dialog starts from the dates
    // last drawn on screen.
    if (start.Auto) {  // the dialog shows the range drawn
        start.MinValue = drawn_.dateMin;
        start.MaxValue = drawn_.dateMax;
    }
    const std::optional<DateAxis> edited = frmAxisDateOptions::Edit(
        start, session_.Chart.Plot, session_.Program.DefaultFont, *services_.dialogs, this);
    // Without a dialog service, or after Cancel, the axis is left unchanged and nothing is
    // redrawn.
    if (!edited) return false;
    axis = *edited;
    Redraw();
    return true;
}

bool frmHeadwaterChart::EditValueAxis() {
    if (!services_.dialogs) return false;
    ValueAxis& axis = session_.Chart.SeriesChart.SeriesAxes[0];
    ValueAxis start = axis;
    // Only the first value axis is edited. It also starts from the drawn range when no range has
    // been set.
    if (start.Auto || !start.RangeSet) {
        start.MinValue = drawn_.valueMin;
        start.MaxValue = drawn_.valueMax;
    }
    const std::optional<ValueAxis> edited =
        frmAxisOptions::Edit(start, 2, session_.Chart.Plot, session_.Program.DefaultFont, *services_.dialogs,
                             this, session_.Chart.Export.BackgroundColor);
    if (!edited) return false;
    axis = *edited;
    Redraw();
    return true;
}

Outcome frmHeadwaterChart::ExportBitmap() {
    BitmapRequest request;
    request.defaultName = "Headwater_Elevations";
    request.pageWidthIn = Calibration::kHeadwaterPageWidth;
    request.pageHeightIn = Calibration::kHeadwaterPageHeight;
    request.paint = [this](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) {
        return Paint(chart, picture);
    };
    const Outcome exported = ExportViewBitmap(this, services_, session_.Chart.Export, chart_, request);
    // The screen drawing is restored whether the export succeeded or not.
    Redraw();
    return exported;
}

Outcome frmHeadwaterChart::ExportMetafile() {
    const Outcome exported = ExportViewMetafile(
        this, session_, services_, chart_, scratch_, "Headwater_Elevations", std::nullopt,
        [this](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) { return Paint(chart, picture); });
    Redraw();
    if (exported.IsFailure()) Tell(exported);
    return exported;
}

Outcome frmHeadwaterChart::ExportSeries() {
    // Without a dialog service there is no file to ask for, so this counts as cancelled.
    if (!services_.dialogs) return Outcome::Cancelled();
    const QString path = services_.dialogs->SaveFile(
        this, "Export Data File", QString(), DialogFilter("Data Files (*.Dat;*.Txt)|*.Dat;*.Txt|All Files (*.*)|*.*"));
    if (path.isEmpty()) return Outcome::Cancelled();
    // The comparison's x values are dates: the switch is set for this export, whatever another chart
    // left in it.
    SeriesChartState& series = session_.Chart.SeriesChart;
    series.bSeriesXIsDate = true;
    // Writes the first count_ series between the dates of the last screen drawing.
    const Outcome written = Plot_Series_Module::ExportSeriesText(path.toStdString(), series.Series, count_,
                                                                 drawn_.dateMin, drawn_.dateMax, true);
    if (written.IsFailure()) Tell(written);
    return written;
}

Outcome frmHeadwaterChart::Print() {
    const Outcome printed = ViewOutput::PrintChart(
        chart_, scratch_,
        [this](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture) { return Paint(chart, picture); });
    // Printing drew chart_ into scratch_, so the screen is drawn again before any failure is
    // reported.
    Redraw();
    if (printed.IsFailure()) Tell(printed);
    return printed;
}
