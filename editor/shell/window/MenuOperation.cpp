/*
 * Carries out the main window's file and view commands: new, open, recent, save and save-as of the
 * control file, saving and opening the bathymetry, toggling child windows, printing the active
 * window, and enabling toolbar buttons. Each command works on the control window's document. A new
 * or opened document replaces the old one through ReplaceDocument, then gets a fresh bathymetry
 * object while the bathymetry views are closed without asking. Exceptions from reading or writing
 * are shown as critical prompts. Save writes the control file first and the bathymetry only after
 * that succeeds.
 */
#include "MenuOperation.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <fstream>
#include <sstream>

#include "BathymetryHost.h"
#include "CardIO.h"
#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "NVL_Module.h"
#include "PathUtilities.h"
#include "frmCFMain.h"
#include "frmQXMain.h"

namespace MenuOperation {
namespace {

void EnableRunButtons(frmQXMain& main) {
    // Enables the three run buttons by key once a document is open.
    for (const char* key : {"qxpre", "qxexe", "qxpost"}) main.Button(key)->setEnabled(true);
}

void ShowError(frmQXMain& main, const std::string& message) {
    main.prompts.Tell(&main, QString::fromStdString(message), EditorPrompts::Icon::Critical);
}

// After a successful open: the list, the tree, a new bathymetry object and the buttons.
void AfterOpen(frmQXMain& main, const std::string& path) {
    // Runs only after ReplaceDocument, so the control window exists and holds the new document.
    frmCFMain& cf = *main.ControlWindow();
    main.recent.AddToMRU(path);
    main.RefreshMRUMenu();
    cf.UpdateTree();
    cf.AttachNewBathymetry();
    main.bathymetry->Close(false);  // the views showed the grid of the document that went
    main.txtControl->setText(QString::fromStdString(path));
    main.raise();
    // The open-bathymetry button depends on the new document's file names, so it is updated after
    // the replacement.
    UpdateOpenBthButton(main);
    EnableRunButtons(main);
    // Save follows the new document's dirty flag.
    EnableSave(main, cf.CF->bDirty());
}

}  // namespace

void NewControlFile(frmQXMain& main) {
    frmCFMain& cf = *main.ShowControlWindow();
    // ShowControlWindow comes first so cf exists; a refused discard leaves the old document
    // untouched.
    if (!main.ConfirmDiscard()) return;
    auto document = std::make_unique<clsControlFile>();
    // A bare template name is looked for beside the open control file, never in the process's folder
    // by accident of where it was started.
    const std::string templ = Utilities::ResolveAgainstControlFolder(cf.CF->CFFileName, TemplatePath);
    if (Utilities::FileExists(templ)) {
        try {
            std::ifstream in(templ, std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            // The whole file is read as text; after a throw, the document is still used as it
            // stands.
            document->ReadFromText(templ, content.str());
        } catch (const std::exception& e) {
            // The template is not the user's file: say so and go on with the empty document.
            ShowError(main, e.what());
        }
    }
    // A document made from a template still has no file name, so its first Save goes through Save
    // As.
    document->CFFileName.clear();
    cf.ReplaceDocument(std::move(document));
    cf.UpdateTree();
    cf.AttachNewBathymetry();
    main.bathymetry->Close(false);
    EnableSave(main, cf.CF->bDirty());
}

bool OpenControlFile(frmQXMain& main, const std::string& path, bool confirm) {
    frmCFMain& cf = *main.ShowControlWindow();
    if (confirm && !main.ConfirmDiscard()) return false;
    auto document = std::make_unique<clsControlFile>();
    document->CFFileName = path;
    OpenReport report;
    try {
        // The file is read into a separate object, so a throw leaves the open document and the
        // window as they were.
        report = document->OpenFile();
    } catch (const std::exception& e) {
        ShowError(main, e.what());
        return false;
    }
    cf.ReplaceDocument(std::move(document));
    AfterOpen(main, path);
    // The file was read whole; what the reader noticed on the way is worth a word, not a refusal.
    std::string notes;
    // The mismatch and backup notes are joined one per line and shown only after the document is
    // in place; trimming drops the last newline.
    if (!report.mismatch.empty()) notes += path + ": " + report.mismatch + "\n";
    if (!report.backup.empty()) notes += report.backup + "\n";
    if (!notes.empty())
        main.prompts.Tell(&main, QString::fromStdString(notes).trimmed(), EditorPrompts::Icon::Information);
    return true;
}

void FileOpen(frmQXMain& main, const QString& dropped) {
    frmCFMain& cf = *main.ShowControlWindow();
    std::string path;
    // A drop supplies the path directly; otherwise the dialog starts in the current file's folder
    // when that folder exists.
    if (main.bFromDrop) {
        path = dropped.toStdString();
    } else {
        std::string folder, name;
        Utilities::SplitPath(cf.CF->CFFileName, folder, name);
        const QString start = NVL_Module::IsDirectory(folder) ? QString::fromStdString(folder) : QString();
        path = main.prompts
                   .OpenFile(&main, "Open Control File", start, QString(),
                             "Control Files|qx_con.npt|Input Files (*.npt)|*.npt|All Files (*.*)|*.*")
                   .toStdString();
        // A cancelled dialog or a name with no file behind it leaves path empty, and nothing is
        // opened.
        if (!Utilities::FileExists(path)) path.clear();
    }
    if (!path.empty()) OpenControlFile(main, path);
    // The control window is hidden again while ProjectLoaded is below 1.
    if (ProjectLoaded < 1) main.HideControlWindow();
}

void OpenRecentFile(frmQXMain& main, int index) {
    // Out-of-range indexes are ignored; an entry whose file is gone is reported and removed from
    // the list.
    if (index < 0 || index >= RecentFiles::kCount) return;
    const std::string path = main.recent.Entry(index);
    if (!Utilities::FileExists(path)) {
        main.prompts.Tell(&main, "Failed to open file.", EditorPrompts::Icon::Critical);
        main.recent.Remove(index);
        main.RefreshMRUMenu();
        if (ProjectLoaded < 1) main.HideControlWindow();
        return;
    }
    OpenControlFile(main, path);
    if (ProjectLoaded < 1) main.HideControlWindow();
}

bool SaveControlFile(frmQXMain& main) {
    frmCFMain* cf = main.ControlWindow();
    if (cf == nullptr) return false;
    // An unnamed document goes to Save As.
    if (cf->CF->CFFileName.empty()) return SaveControlFileAs(main);
    try {
        cf->CF->SaveFile();
    } catch (const std::exception& e) {
        ShowError(main, e.what());
        return false;
    }
    return true;
}

bool SaveBathymetry(frmQXMain& main) {
    frmCFMain* cf = main.ControlWindow();
    // With no control window or no bathymetry there is nothing to write, which counts as success.
    if (cf == nullptr || !cf->BF) return true;
    const Outcome written = cf->BF->WriteToFiles();
    // A warning is shown even when the write succeeded.
    if (written.HasWarning())
        main.prompts.Tell(&main, QString::fromStdString(written.Message()), EditorPrompts::Icon::Exclamation);
    if (written) return true;
    // The control file was written, the bathymetry was not: the document still has changes to save.
    ShowError(main, written.Message());
    cf->CF->setbDirty(true);
    return false;
}

bool Save(frmQXMain& main) {
    if (!SaveControlFile(main)) return false;
    return SaveBathymetry(main);
}

bool SaveControlFileAs(frmQXMain& main) {
    frmCFMain* cf = main.ControlWindow();
    if (cf == nullptr) return false;
    std::string folder, name;
    Utilities::SplitPath(cf->CF->CFFileName, folder, name);
    const std::string chosen =
        main.prompts
            .SaveFile(&main, "Save Control File As", QString::fromStdString(folder),
                      QString::fromStdString(name), "Control Files (*.npt)|*.npt|All Files (*.*)|*.*")
            .toStdString();
    if (chosen.empty()) return false;
    // Replacing an existing file needs an explicit Yes.
    if (Utilities::FileExists(chosen) &&
        main.prompts.Ask(
            &main, QString::fromStdString(chosen + " already exists.\nDo you want to replace it?"),
            EditorPrompts::Buttons::YesNo, EditorPrompts::Icon::Exclamation) != EditorPrompts::Answer::Yes) {
        return false;
    }
    const std::string previous = cf->CF->CFFileName;
    // The name is set before saving and restored if saving throws, so the recent list only gains
    // names that were written.
    cf->CF->CFFileName = chosen;
    try {
        cf->CF->SaveFile();
    } catch (const std::exception& e) {
        cf->CF->CFFileName = previous;  // the document still belongs to the file it came from
        ShowError(main, e.what());
        return false;
    }
    main.recent.AddToMRU(chosen);
    main.RefreshMRUMenu();
    return true;
}

void OpenBathymetry(frmQXMain& main) {
    main.bathymetry->Open();
}

void ToggleChildWindow(frmQXMain& main, const QString& key) {
    QAction* button = main.Button(key);
    // Bathymetry view keys go to the host; the only other key handled is "controlfile".
    if (const std::optional<BthViews::Kind> view = BthViews::KindOfKey(key)) {
        main.bathymetry->Toggle(*view);
        return;
    }
    if (key != "controlfile") return;
    QMdiSubWindow* sub = main.ControlSubWindow();
    // With no control window, the button cannot stay down.
    if (sub == nullptr) {
        button->setChecked(false);
        return;
    }
    const bool show = sub->isHidden();
    sub->setVisible(show);
    if (show) main.mdi->setActiveSubWindow(sub);
    button->setChecked(show);
}

void PrintActiveWindow(frmQXMain& main) {
    QMdiSubWindow* active = main.mdi->activeSubWindow();
    // Nothing is printed for a hidden or missing active window; the picture is grabbed before the
    // print dialog opens.
    if (active == nullptr || !active->isVisible()) return;
    const QPixmap picture = active->grab();
    QPrinter printer;
    QPrintDialog dialog(&printer, &main);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // Scaled to fit the page with its aspect kept: a 400 by 200 grab on a 1000 by 1400 page is
    // drawn 1000 by 500 from the page's corner.
    const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(picture.rect());
    painter.drawPixmap(0, 0, picture);
}

void EnableSave(frmQXMain& main, bool enabled) {
    main.Button("save")->setEnabled(enabled);
    main.mnuFileSave->setEnabled(enabled);
}

void UpdateOpenBthButton(frmQXMain& main) {
    frmCFMain* cf = main.ControlWindow();
    // Enabled only when a control window exists and BTHFN(1) is not empty.
    main.Button("openbth")->setEnabled(cf != nullptr && !cf->CF->FileNames.BTHFN(1).empty());
}

void EnableViewButtons(frmQXMain& main, bool enabled) {
    // The four view buttons are enabled or disabled together.
    for (const char* key : {"topview", "dataview", "endview", "sideview"})
        main.Button(key)->setEnabled(enabled);
}

void EnableMergeSegButton(frmQXMain& main, bool enabled) {
    main.Button("mergeseg")->setEnabled(enabled);
}
void EnableMergeLayerButton(frmQXMain& main, bool enabled) {
    main.Button("mergelayer")->setEnabled(enabled);
}

}  // namespace MenuOperation
