#include "ViewServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QString>
#include <cmath>

#include "ExportPlotBitmap.h"
#include "PathUtilities.h"
#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "frmExportGraphicsFilename.h"

// The returned exporter holds references to `dialogs` and `settings`, so both must outlive it.
// `outputFolder` is moved in and called again at each export, so the folder is the one current at
// that export.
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
    // A given exporter always wins. Without one, the shared export needs the dialogs and is built
    // for this call only, with no output folder.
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
    // Before any export the proposal is just the default base with ".EMF", with no folder.
    if (!exports.ExportFileName.empty()) {
        // The last export's name, whatever it was, proposed as a metafile.
        const auto parts = General_Utilities::SplitPathExt(exports.ExportFileName);
        // A view's own base replaces the base of the last name; the last name's folder part is
        // kept in either case.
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
    // The chart is reconfigured after the edits are stored, so the border, background and logo
    // choices appear in this very export.
    Plotting_Module::ConfigureChart(chart, session.Chart, session.Program);
    const std::string& path = exports.ExportFileName;
    // The format is chosen from the last four characters, compared without case: "a.WMF" writes a
    // Windows metafile, while any other ending, or a name shorter than four characters, writes
    // EMF.
    const bool wmf =
        path.size() >= 4 && QString::fromStdString(path.substr(path.size() - 4)).toLower() == ".wmf";
    // The wait cursor covers only the writing, not the dialog.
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

bool AdvancesAlike(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal advance = metrics.horizontalAdvance(QChar('0'));
    // The digit 0 sets the reference width; a zero, negative or NaN advance counts as not alike.
    if (!(advance > 0)) return false;
    // Every sample, whether narrow, wide, blank or punctuation, must be within 0.01 of the advance
    // of "0"; for example, an "i" narrower than "0" rejects a proportional font.
    for (const QChar c : QString("iW m.1|-_ABwl"))
        if (std::fabs(metrics.horizontalAdvance(c) - advance) > 0.01) return false;
    return true;
}

std::vector<std::string> FixedPitchFamilies(const std::vector<std::string>& families) {
    std::vector<std::string> fixed;
    // Each family is judged in its default face, and the input order is kept; an empty list gives
    // an empty list.
    for (const std::string& family : families)
        if (AdvancesAlike(QFont(QString::fromStdString(family)))) fixed.push_back(family);
    return fixed;
}

QFont FixedPitchFont() {
    // Chosen once: the installed fonts do not change while the program runs.
    static const QFont chosen = [] {
        // The test is made on the styled font, bold at 9.75 points, because advances depend on
        // size and weight.
        const auto styled = [](QFont font) {
            font.setPointSizeF(9.75);
            font.setBold(true);
            font.setStyleHint(QFont::TypeWriter);
            font.setFixedPitch(true);
            return font;
        };
        std::vector<QFont> candidates;
        if (QFontDatabase::families().contains("Courier New")) candidates.push_back(QFont("Courier New"));
        // The system's fixed font is always added, so the list is never empty and back() below has
        // an element.
        candidates.push_back(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        for (const QFont& font : candidates)
            if (AdvancesAlike(styled(font))) return styled(font);
        for (const QString& family : QFontDatabase::families())
            if (AdvancesAlike(styled(QFont(family)))) return styled(QFont(family));
        // When no candidate measured alike, the system's fixed font is used, styled, anyway.
        return styled(candidates.back());
    }();
    return chosen;
}
