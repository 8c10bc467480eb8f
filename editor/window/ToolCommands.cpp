/*
 * Opens the two tool dialogs and runs the viewer launch and the project copy. Each command turns
 * the editor's prompts into the callbacks that the session or the tool logic asks for, then shows
 * the Outcome it hands back through Show. Paths come in as QString and go on as std::string. The
 * project copy also holds the wait cursor and the disabled main window only for as long as the
 * copy runs.
 */
#include "ToolCommands.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "EditorPrompts.h"
#include "EditorSession.h"
#include "ProcessLauncher.h"
#include "ToolLaunch.h"
#include "clsControlFile.h"
#include "frmQXPre.h"
#include "frmQXRun.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A failure is said in a plain box; a cancelled choice says nothing.
void Show(QWidget* parent, EditorPrompts& prompts, const Outcome& outcome) {
    // A success that carries a warning is shown as well; a plain success shows nothing.
    if (outcome.IsFailure() || outcome.HasWarning()) prompts.Tell(parent, Q(outcome.Message()));
}

}  // namespace

void ShowPreprocessorDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts,
                            ProcessLauncher& launcher) {
    // A local, modal dialog: exec() blocks until it closes, and the dialog is destroyed when this
    // function returns.
    frmQXPre dialog(cf.CFFileName, prompts, launcher, parent);
    if (!dialog.Open()) return;
    dialog.exec();
}

void ShowModelDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts,
                     ProcessLauncher& launcher) {
    // Made on the heap because show() returns at once. WA_DeleteOnClose frees it when the user
    // closes it, and the parent owns it until then.
    auto* dialog = new frmQXRun(cf.CFFileName, prompts, launcher, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->Open();
    dialog->show();
}

void LaunchViewer(QWidget* parent, EditorSession& session, const QString& controlPath,
                  EditorPrompts& prompts) {
    ToolLaunch::ViewerLaunchHooks hooks;
    // Each chooser opens at the path the launch logic passes and hands the picked file back as
    // std::string.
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
    // Nothing is told when the launch succeeds without a warning.
    Show(parent, prompts, session.LaunchViewer(controlPath.toStdString(), hooks));
}

std::optional<QString> CopyProject(QWidget* parent, const QString& controlPath, EditorSession& session,
                                   EditorPrompts& prompts, const ProjectCopyHooks& hooks) {
    // The pointer and the main window come back whatever happens on the way.
    struct Restore {
        QWidget* parent;
        bool busy = false;  // the hourglass is up
        bool disabled = false;
        // The destructor runs on every way out of CopyProject, whether by early return, normal end
        // or exception, so both undo steps happen at most once and only if they were done.
        ~Restore() {
            if (busy) QApplication::restoreOverrideCursor();
            if (disabled) parent->setEnabled(true);
        }
    } restore{parent};
    // The step lambdas set these flags through the references, so the destructor sees exactly what
    // was done.
    bool& busy = restore.busy;
    bool& disabled = restore.disabled;
    ToolLaunch::ProjectCopySteps steps;
    steps.chooseDirectory = [&](const std::string& start) -> std::optional<std::string> {
        const std::optional<QString> chosen = hooks.chooseDirectory(Q(start));
        if (!chosen) return std::nullopt;
        QApplication::processEvents();
        // Only a non-null parent is disabled, so the destructor never reaches a null pointer.
        if (parent) {
            parent->setEnabled(false);
            disabled = true;
        }
        return chosen->toStdString();
    };
    // Only Yes agrees; No and Cancel both answer false.
    steps.confirm = [&](const std::string& question) {
        return prompts.Ask(parent, Q(question), EditorPrompts::Buttons::YesNoCancel,
                           EditorPrompts::Icon::None) == EditorPrompts::Answer::Yes;
    };
    steps.tell = [&](const std::string& text) { prompts.Tell(parent, Q(text)); };
    steps.showStep = [&](const std::string& step) {
        // The wait cursor is pushed once, at the first step with text, and popped once by Restore.
        // Later steps, including the empty one that restores the caption, push nothing more.
        if (!step.empty() && !busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busy = true;
        }
        if (hooks.showStep) hooks.showStep(Q(step));
    };
    // Without a save hook, steps.save keeps whatever ProjectCopySteps starts it with.
    if (hooks.save) steps.save = hooks.save;

    const Loaded<std::string> copied = session.CopyProject(controlPath.toStdString(), steps);
    // Shown before the success check, so a failure is told and so is a success with a warning.
    Show(parent, prompts, copied.outcome);
    if (!copied) return std::nullopt;
    return Q(copied.value);
}
