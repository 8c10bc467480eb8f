/*
 * Carries out the plan window's KML and Tecplot exports against the viewer session. For KML it
 * checks the request, asks for a path, lets the options dialog edit the session's KML style and
 * stores the edited style back. It then builds the title, subtitle and time text from the request
 * and writes the cells while the top-level window's caption shows progress. For Tecplot it builds
 * an exporter callback from the session's layout settings and a reader opened on the slot, and
 * hands it to the options dialog. Every failure goes through Told, which shows its message before
 * it is returned.
 */
#include "PlanExports.h"

#include <QWidget>
#include <filesystem>

#include "DialogParts.h"
#include "LinkageReader.h"
#include "TecplotExport.h"
#include "ViewerSession.h"
#include "frmKML_Options.h"
#include "frmTecplot_Options.h"

namespace {

// Copies the session's KML options and opacity settings into the style the options dialog edits;
// StoreKmlStyle writes each field back to the same place.
PlanView::KmlStyle KmlStyleOf(const ViewerSession& session) {
    PlanView::KmlStyle style;
    style.zone = session.Options.Kml.Zone;
    style.fillOpacity = session.Settings.Opacity;
    style.lineOpacity = session.Settings.OpacityOutline;
    style.fillColor = session.Options.Kml.GridBackColor;
    style.lineColor = session.Options.Kml.GridLineColor;
    style.blankInvalid = session.Options.Kml.bGridTransparent;
    return style;
}

void StoreKmlStyle(ViewerSession& session, const PlanView::KmlStyle& style) {
    session.Options.Kml.Zone = style.zone;
    // The session keeps the opacities as int16_t, so the style's values are narrowed on the way
    // back.
    session.Settings.Opacity = static_cast<int16_t>(style.fillOpacity);
    session.Settings.OpacityOutline = static_cast<int16_t>(style.lineOpacity);
    session.Options.Kml.GridBackColor = style.fillColor;
    session.Options.Kml.GridLineColor = style.lineColor;
    session.Options.Kml.bGridTransparent = style.blankInvalid;
}

// Shows a failure's message and returns the outcome unchanged, so a caller can report and return
// in one statement; other outcomes pass silently.
Outcome Told(DialogServices& dialogs, QWidget* window, Outcome outcome) {
    if (outcome.IsFailure()) dialogs.Message(window, QText(outcome.Message()));
    return outcome;
}

}  // namespace

Outcome ExportPlanKml(QWidget* window, ViewerSession& session, DialogServices& dialogs,
                      const PlanKmlRequest& request, std::string& lastKmlFile) {
    const std::shared_ptr<const LinkageFile> file = session.Slots.File(request.slot);
    // Grid mode (results false) needs no parameter. Results mode needs a loaded file that has the
    // requested parameter, and this is checked before any dialog opens.
    if (request.results && (!file || !file->HasParameter(request.parameter))) {
        return Told(dialogs, window, Outcome::Refused("Choose the parameter the plan shows before exporting it to KML."));
    }
    std::error_code error;
    // The error_code overload keeps is_regular_file from throwing. A path that no longer names a
    // file makes the dialog start in the project folder.
    const bool lastExists = !lastKmlFile.empty() && std::filesystem::is_regular_file(lastKmlFile, error);
    const QString start = QText(lastExists ? lastKmlFile : session.ProjectFolder);
    const QString path = dialogs.SaveFile(window, "Export Model to KML File", start,
                                          "KML files (*.KML)|*.kml|All Files (*.*)|*.*");
    if (path.isEmpty()) return Outcome::Cancelled();
    // The path is kept before the options dialog opens, so cancelling that dialog still leaves it
    // as the next starting point.
    lastKmlFile = path.toStdString();

    const std::optional<PlanView::KmlStyle> style =
        frmKML_Options::Edit(KmlStyleOf(session), session.Settings.GridInvalid, dialogs, window);
    if (!style) return Outcome::Cancelled();
    StoreKmlStyle(session, *style);

    PlanView::KmlContent content;
    content.title = "QXSIM";
    content.invalidValue = session.Settings.GridInvalid;
    if (!request.results) {
        content.subtitle = "Grid";
        content.timeText = "Time Independent";
        // Grid mode colours no result, so the range carries no values.
        content.range = PlanView::ColourRange{0, 0, true};
    } else {
        switch (request.layerOption) {
            case PlanView::LayerOption::Specified:
                content.title += "\nLayer K = " + request.layerText;
                break;
            case PlanView::LayerOption::DepthAverage:
                content.title += "\nDepth Averaged";
                break;
            default:
                content.title += "\nTop Layer";
                break;
        }
        const std::vector<std::string> names = file->ParameterList();
        // request.parameter passed the HasParameter check at the top and is used here as the
        // position in the parameter list; its units come from the parameter table row that the
        // file maps it to.
        content.subtitle = names[static_cast<size_t>(request.parameter)] + " " +
                           session.Parameters.Row(file->ListRow(request.parameter)).Units;
        content.timeText = request.timeText;
        content.range = request.range;
    }

    // The caption of the top-level window is saved and restored after writing, on success and on
    // failure alike; with no window, progress is not shown.
    QWidget* top = window ? window->window() : nullptr;
    const QString caption = top ? top->windowTitle() : QString();
    const auto progress = [top](int64_t cell) {
        if (top) top->setWindowTitle("Processing Cell:" + QString::number(cell));
    };
    const Loaded<int64_t> written = PlanView::WriteKMLFile(lastKmlFile, content, request.cells, *style, progress);
    if (top) top->setWindowTitle(caption);
    if (!written) return Told(dialogs, window, written.outcome);
    // A file written in place says so after the count.
    const std::string warning = written.outcome.HasWarning() ? "\n" + written.outcome.Message() : std::string();
    dialogs.Message(window, QText(PlanView::KmlDoneMessage(written.value) + warning));
    return written.outcome;
}

Outcome ExportPlanTecplot(QWidget* window, ViewerSession& session, DialogServices& dialogs, int slot,
                          const std::function<bool(QWidget*, const QString&)>& confirm) {
    const std::shared_ptr<const LinkageFile> file = session.Slots.File(slot);
    if (!file) {
        return Told(dialogs, window,
                    Outcome::Refused("File slot " + std::to_string(slot) + " holds no linkage file to export."));
    }
    const ViewerSettings& s = session.Settings;
    // The dialog calls this exporter when the user asks for an export, possibly more than once.
    // Each call opens a new reader on the slot. Session and settings are captured by reference,
    // which holds because exec() returns within this function.
    const auto exporter = [&session, slot, &s](const std::string& path, const std::vector<bool>& flags,
                                               int position) -> Outcome {
        LinkageReader reader;
        if (Outcome opened = session.Slots.OpenReader(slot, reader); !opened) return opened;
        TecplotOptions options;
        options.position = position;
        options.snapshots = flags;
        options.pvOption = s.PVOption;
        options.segWidVar = s.SegWid_Var;
        options.segWidExag = static_cast<float>(s.SegWid_Exag);
        options.segFixed = s.SegFixed;
        options.gridInvalid = s.GridInvalid;
        return TecplotExport::Export(path, reader, options);
    };
    frmTecplot_Options dialog(*file, session.Options.TecplotParameter, exporter, dialogs, confirm, window);
    dialog.exec();
    // The session's Tecplot parameter changes only when the dialog reports that an export took
    // place.
    if (!dialog.Exported()) return Outcome::Cancelled();
    session.Options.TecplotParameter = static_cast<int16_t>(dialog.Parameter());
    return Outcome::Ok();
}
