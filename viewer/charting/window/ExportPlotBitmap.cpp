/*
 * Runs one bitmap export: proposes settings for the view's page, gets the choices, draws and
 * writes the file under a wait cursor, and reports a failure through the dialog services.
 */
#include "ExportPlotBitmap.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include "frmQX_ExportBitmap.h"

namespace ExportBitmap {

namespace {

double ScreenDpi(QWidget* parent) {
    // The parent's resolution comes first, then the primary screen's, and 96 when there is
    // neither.
    if (parent) return parent->logicalDpiX();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchX();
    return 96;
}

// The hourglass for the time of the export, whatever way it ends.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

Outcome ExportPlotBitmap(Plotting_Module::Chart& chart, ExportSettings& settings, const PlotExport& plot,
                         DialogServices& services, QWidget* parent, const ExportChoices& choose) {
    PrepareExport(settings, plot.DefaultName, plot.ProposedBaseName, ScreenDpi(parent), plot.PageWidth,
                  plot.PageHeight);
    const std::optional<ExportSettings> chosen =
        choose ? choose(settings, plot.OutputFolder)
               : frmQX_ExportBitmap::Edit(settings, services, parent, plot.OutputFolder);
    if (!chosen) return Outcome::Cancelled();
    settings = *chosen;

    Outcome written;
    {
        // The cursor is restored when this block closes, before any failure message is shown.
        BusyCursor busy;
        // The dialog's area is repainted before the drawing takes the thread.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        written = WritePlotExport(chart, plot.Paint, plot.PageWidth, plot.PageHeight, settings);
    }
    if (written.IsFailure()) {
        const std::string& detail = written.Message();
        // A message already beginning with kGenerateFailed is shown as it is; any other gets
        // kBitmapFailed and a line break in front.
        const bool named = detail.rfind(kGenerateFailed, 0) == 0;
        services.Message(parent,
                         QString::fromStdString(named ? detail : std::string(kBitmapFailed) + "\n" + detail));
    }
    return written;
}

}  // namespace ExportBitmap
