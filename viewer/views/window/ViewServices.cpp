#include "ViewServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QString>

#include "PathUtilities.h"
#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "frmExportGraphicsFilename.h"

BitmapExporter FixedSizeBitmapExport(DialogServices& dialogs, ExportBitmap::ExportSettings& settings,
                                     double screenDpi) {
    return [&dialogs, &settings, screenDpi](QWidget* parent, Plotting_Module::Chart& chart,
                                            const BitmapRequest& request) -> Outcome {
        ExportBitmap::PrepareExport(settings, request.defaultName, request.proposedBase, screenDpi,
                                    request.pageWidthIn, request.pageHeightIn);
        const QString path =
            dialogs.SaveFile(parent, "Export Bitmap", QString::fromStdString(settings.ExportFileName),
                             DialogFilter(kBitmapFilter));
        if (path.isEmpty()) return Outcome::Cancelled();
        settings.ExportFileName = path.toStdString();
        const Loaded<QImage> image = ViewOutput::PaintImage(chart, request.pageWidthIn, request.pageHeightIn,
                                                            settings.ExportDpi, request.paint);
        if (!image) return image.outcome;
        return ExportBitmap::SaveExportImage(image.value, settings.ExportFileName, settings.ExportDpi);
    };
}

Outcome ExportViewBitmap(QWidget* parent, const ViewServices& services, Plotting_Module::Chart& chart,
                         const BitmapRequest& request) {
    if (services.exportBitmap) return services.exportBitmap(parent, chart, request);
    if (!services.dialogs || !services.exportSettings)
        return Outcome::Refused("The bitmap export is not available here.");
    const double dpi = parent ? parent->logicalDpiX() : 96;
    return FixedSizeBitmapExport(*services.dialogs, *services.exportSettings, dpi)(parent, chart, request);
}

Outcome ExportViewMetafile(QWidget* parent, ViewerSession& session, const ViewServices& services,
                           Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& scratch,
                           const std::string& defaultBase, const std::optional<std::string>& proposedBase,
                           const ViewOutput::PagePainter& paint) {
    if (!services.dialogs || !services.exportSettings)
        return Outcome::Refused("The metafile export is not available here.");
    ExportBitmap::ExportSettings& exports = *services.exportSettings;
    std::string name = defaultBase + ".EMF";
    if (!exports.ExportFileName.empty()) {
        // The last export's name, whatever it was, proposed as a metafile.
        const auto parts = General_Utilities::SplitPathExt(exports.ExportFileName);
        name = parts.folder + proposedBase.value_or(parts.name) + ".EMF";
    }
    frmExportGraphicsFilename::Values values;
    values.ExportFileName = name;
    values.bShowBorder = session.Page.bShowBorder;
    values.bFillBackground = session.Chart.SeriesChart.bFillBackground;
    values.bBackgroundFrame = session.Chart.SeriesChart.bBackgroundFrame;
    values.PlotBackColor = session.Chart.Plot.PlotBackColor;
    values.bUseLogo = session.Program.bUseLogo;
    const std::optional<frmExportGraphicsFilename::Values> edited =
        frmExportGraphicsFilename::Edit(values, *services.dialogs, parent);
    if (!edited) return Outcome::Cancelled();
    exports.ExportFileName = edited->ExportFileName;
    session.Page.bShowBorder = edited->bShowBorder;
    session.Chart.SeriesChart.bFillBackground = edited->bFillBackground;
    session.Chart.SeriesChart.bBackgroundFrame = edited->bBackgroundFrame;
    session.Chart.Plot.PlotBackColor = edited->PlotBackColor;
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
