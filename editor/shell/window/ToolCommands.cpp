/*
 * Opens the external tools from the main window: the preprocessor dialog, the model-run window,
 * the viewer launch and the copy of a project to a new folder. Each command has an overload that
 * takes a ProcessLauncher; the shorter overload passes one shared detached launcher. The viewer
 * launch and the project copy leave the work to ToolLaunch and give it callbacks that turn its
 * plain strings into messages, questions and file choosers on the parent window.
 */
#include "ToolCommands.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "EditorPrompts.h"
#include "ProcessLauncher.h"
#include "ToolLaunch.h"
#include "clsControlFile.h"
#include "frmQXPre.h"
#include "frmQXRun.h"

namespace {

// Created on first use and shared by every command for the rest of the run.
ProcessLauncher& RealLauncher() {
    static DetachedProcessLauncher launcher;
    return launcher;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void ShowPreprocessorDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts) {
    ShowPreprocessorDialog(parent, cf, prompts, RealLauncher());
}

void ShowPreprocessorDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts,
                            ProcessLauncher& launcher) {
    // Modal: it is shown only when Open succeeds, and the call returns when the dialog closes.
    frmQXPre dialog(cf.CFFileName, prompts, launcher, parent);
    if (!dialog.Open()) return;
    dialog.exec();
}

void ShowModelDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts) {
    ShowModelDialog(parent, cf, prompts, RealLauncher());
}

void ShowModelDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts,
                     ProcessLauncher& launcher) {
    // Modeless and deleted on close, so the window outlives this call and the main window stays
    // usable while it is open.
    auto* dialog = new frmQXRun(cf.CFFileName, prompts, launcher, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Open();
    dialog->show();
}

void LaunchViewer(QWidget* parent, const QString& controlPath, EditorPrompts& prompts) {
    LaunchViewer(parent, controlPath, prompts, RealLauncher());
}

void LaunchViewer(QWidget* parent, const QString& controlPath, EditorPrompts& prompts,
                  ProcessLauncher& launcher) {
    ToolLaunch::ViewerLaunchHooks hooks;
    // Each hook turns one of ToolLaunch's requests into a message or a file chooser on the parent.
    hooks.tell = [&](const std::string& text) { prompts.Tell(parent, Q(text)); };
    hooks.chooseViewerExe = [&](const std::string& start) {
        return prompts
            .OpenFile(parent, QStringLiteral("ZE_Vuzo Executable File"), Q(start), QStringLiteral("ZE_Vuzo3"),
                      QStringLiteral("All Files (*)|*"))
            .toStdString();
    };
    hooks.chooseLinkage = [&](const std::string& folder) {
        return prompts
            .OpenFile(parent, QStringLiteral("ZE_Vuzo Linkage File"), Q(folder), QString(),
                      QStringLiteral("ZE_Vuzo Linkage Files (*.qxl)|*.qxl|All Files (*)|*"))
            .toStdString();
    };
    ToolLaunch::LaunchViewer(controlPath.toStdString(), launcher, hooks);
}

// Returns the new control path, or nothing when no copy was made. The parent is disabled only
// after a folder is chosen, and the wait cursor goes up at the first non-empty step.
std::optional<QString> CopyProject(QWidget* parent, const QString& controlPath, clsControlFile& cf,
                                   EditorPrompts& prompts, const ProjectCopyHooks& hooks) {
    // The pointer and the main window come back whatever happens on the way.
    struct Restore {
        QWidget* parent;
        bool busy = false;  // the hourglass is up
        bool disabled = false;
        // Runs on every exit from the function, and each flag undoes only what was actually done.
        ~Restore() {
            if (busy) QApplication::restoreOverrideCursor();
            if (disabled) parent->setEnabled(true);
        }
    } restore{parent};
    bool& busy = restore.busy;
    bool& disabled = restore.disabled;
    ToolLaunch::ProjectCopySteps steps;
    steps.chooseDirectory = [&](const std::string& start) -> std::optional<std::string> {
        const std::optional<QString> chosen = hooks.chooseDirectory(Q(start));
        if (!chosen) return std::nullopt;
        // Lets the chooser finish closing and the screen repaint before the window is disabled for
        // the copy.
        QApplication::processEvents();
        // A null parent is never disabled, so the destructor never touches it.
        if (parent) {
            parent->setEnabled(false);
            disabled = true;
        }
        return chosen->toStdString();
    };
    steps.confirm = [&](const std::string& question) {
        // Only Yes counts as agreement; No and Cancel both give false.
        return prompts.Ask(parent, Q(question), EditorPrompts::Buttons::YesNoCancel,
                           EditorPrompts::Icon::None) == EditorPrompts::Answer::Yes;
    };
    steps.tell = [&](const std::string& text) { prompts.Tell(parent, Q(text)); };
    steps.showStep = [&](const std::string& step) {
        // The cursor is pushed at most once, so the single restore balances it. An empty step only
        // passes on to the caption hook.
        if (!step.empty() && !busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busy = true;
        }
        if (hooks.showStep) hooks.showStep(Q(step));
    };
    steps.save = [&] {
        // Without a save hook this step does nothing.
        if (hooks.save) hooks.save();
    };

    const std::optional<std::string> copied = ToolLaunch::CopyProject(controlPath.toStdString(), cf, steps);
    if (!copied) return std::nullopt;
    return Q(*copied);
}
