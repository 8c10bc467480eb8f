// The commands of the main window that start other programs or work on the control file's folder:
// the pre-processor and model dialogs, the viewer launch and the project copy. Each asks the user
// through the prompts, has the session or the tool logic do the work and shows what it says.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "Outcome.h"

class QWidget;
class clsControlFile;
class EditorPrompts;
class EditorSession;
class ProcessLauncher;

// The model dialog keeps `prompts` and `launcher` while it is open, so they must outlive it.

// The pre-processor dialog, modal. Does not appear when the control file does not exist.
void ShowPreprocessorDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts,
                            ProcessLauncher& launcher);
// The model dialog, not blocking the main window. It deletes itself when closed.
void ShowModelDialog(QWidget* parent, const clsControlFile& cf, EditorPrompts& prompts,
                     ProcessLauncher& launcher);

// Starts the viewer on the linkage or project file of the folder of `controlPath` (the path box's text).
void LaunchViewer(QWidget* parent, EditorSession& session, const QString& controlPath,
                  EditorPrompts& prompts);

// What the project copy needs of the main window.
struct ProjectCopyHooks {
    // The directory chooser, opened at `start`; nothing when the user cancelled.
    std::function<std::optional<QString>(const QString& start)> chooseDirectory;
    // Saves the control file (under the document's new name) and the bathymetry; the session's Save
    // when not given.
    std::function<Outcome()> save;
    // Shows a step in the main window's caption; an empty text restores the caption.
    std::function<void(const QString&)> showStep;
};

// Copies the project of `controlPath` into a folder the user picks and makes the copy the open
// document. Returns the new control file's path when the document was switched to the copy (every
// file copied); the caller shows it in the path box. The main window (`parent`) is disabled while
// the copy runs.
std::optional<QString> CopyProject(QWidget* parent, const QString& controlPath, EditorSession& session,
                                   EditorPrompts& prompts, const ProjectCopyHooks& hooks);
