#include "ViewServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QString>

#include "ExportPlotBitmap.h"
#include "PathUtilities.h"
#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "frmExportGraphicsFilename.h"

BitmapExporter PlotBitmapExport(DialogServices& dialogs, ExportBitmap::ExportSettings& settings,
                                std::function<std::string()> outputFolder) {
    return [&dialogs, &settings, outputFolder = std::move(outputFolder)](
               QWidget* parent, Plotting_Module::Chart& chart, const BitmapRequest& request) -> Outcome {
        ExportBitmap::PlotExport plot;
        plot.DefaultName = request.defaultName;
        plot.ProposedBaseName = request.proposedBase;
        plot.PageWidth = request.pageWidthIn;
        plot.PageHeight = request.pageHeightIn;
        // The export begins the page at its pixel size; the view's routine lays its chart out on it.
        plot.Paint = [paint = request.paint](Plotting_Module::Chart& on,
                                             Plotting_Module::PlotPicture& picture, double,
                                             double) { return paint(on, picture); };
        if (outputFolder) plot.OutputFolder = outputFolder();
        return ExportBitmap::ExportPlotBitmap(chart, settings, plot, dialogs, parent);
    };
}

Outcome ExportViewBitmap(QWidget* parent, const ViewServices& services,
                         ExportBitmap::ExportSettings& settings, Plotting_Module::Chart& chart,
                         const BitmapRequest& request) {
    if (services.exportBitmap) return services.exportBitmap(parent, chart, request);
    if (!services.dialogs) return Outcome::Refused("The bitmap export is not available here.");
    return PlotBitmapExport(*services.dialogs, settings)(parent, chart, request);
}

Outcome ExportViewMetafile(QWidget* parent, ViewerSession& session, const ViewServices& services,
                           Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& scratch,
                           const std::string& defaultBase, const std::optional<std::string>& proposedBase,
                           const ViewOutput::PagePainter& paint) {
    if (!services.dialogs) return Outcome::Refused("The metafile export is not available here.");
    ExportBitmap::ExportSettings& exports = session.Chart.Export;
    std::string name = defaultBase + ".EMF";
    if (!exports.ExportFileName.empty()) {
        // The last export's name, whatever it was, proposed as a metafile.
        const auto parts = General_Utilities::SplitPathExt(exports.ExportFileName);
        name = parts.folder + proposedBase.value_or(parts.name) + ".EMF";
    }
    frmExportGraphicsFilename::Values values;
    values.ExportFileName = name;
    values.bShowBorder = session.Page.bShowBorder;
    values.bFillBackground = exports.BackgroundFill;
    values.bBackgroundFrame = session.Chart.SeriesChart.bBackgroundFrame;
    values.PlotBackColor = exports.BackgroundColor;
    values.bUseLogo = session.Program.bUseLogo;
    const std::optional<frmExportGraphicsFilename::Values> edited =
        frmExportGraphicsFilename::Edit(values, *services.dialogs, parent);
    if (!edited) return Outcome::Cancelled();
    exports.ExportFileName = edited->ExportFileName;
    session.Page.bShowBorder = edited->bShowBorder;
    exports.BackgroundFill = edited->bFillBackground;
    session.Chart.SeriesChart.bBackgroundFrame = edited->bBackgroundFrame;
    exports.BackgroundColor = edited->PlotBackColor;
    session.Program.bUseLogo = edited->bUseLogo;
    Plotting_Module::ConfigureChart(chart, session.Chart, session.Program);
    const std::string& path = exports.ExportFileName;
    const bool wmf =
        path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4)).toLower() == ".wmf";
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome written = ViewOutput::ExportMetafile(
        chart, scratch, path, paint,
        wmf ? Plotting_Module::MetafileFormat::Wmf : Plotting_Module::MetafileFormat::Emf);
    QApplication::restoreOverrideCursor();
    return written;
}

void CopyToClipboard(const ViewServices& services, const QImage& image) {
    if (services.copyImage) {
        services.copyImage(image);
        return;
    }
    QApplication::clipboard()->setImage(image);
}

QFont FixedPitchFont() {
    QFont font = QFontDatabase::families().contains("Courier New")
                     ? QFont("Courier New")
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(9.75);
    font.setBold(true);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
