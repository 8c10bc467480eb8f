// The editor's working state without its windows: the open control file and its bathymetry, the
// recent-file list, the settings file with the tool paths, and the commands on them. Each command
// returns an Outcome; the main window asks the user first (file dialogs, the question about unsaved
// changes), calls the command and then shows what it says and what changed.
//
// Rules kept here:
// - There is always a document. An open replaces it only once the file was read whole; a failed open
//   keeps the open document, its name and the recent-file list as they were.
// - The document's dirty flag is told to `DirtyChanged` whenever it is raised or cleared; replacing the
//   document tells `DocumentReplaced` first (what was made for the old one must go) and then
//   `DirtyChanged` with the new document's flag.
// - Save writes the control file and then the bathymetry. A document without a name is not saved
//   (Refused): the window asks for a name and uses SaveAs.
// - Save As keeps the document's previous name when the write fails.
// - The pre-processor and the model are refused while the document holds unsaved changes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Outcome.h"
#include "ProcessLauncher.h"
#include "RecentFiles.h"
#include "ToolLaunch.h"
#include "clsBthFile.h"
#include "clsControlFile.h"
#include "clsGraph.h"

class SettingsStore;

class EditorSession {
  public:
    static constexpr const char* kSettingsFileName = "RI_Daza.nvl";
    static constexpr const char* kSaveBeforeRunning = "Save the Control file prior to running preprocessor.";
    static constexpr const char* kNoBathymetryViews =
        "The bathymetry views are not available in this version.";

    // `launcher` starts the tools; it and `settings` must outlive the session.
    EditorSession(SettingsStore& settings, ProcessLauncher& launcher);
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // ---- Start-up and exit -------------------------------------------------------------------------------

    // The program's folder (AppFolder), the tool paths of the settings file in it, the template of
    // File > New, no project loaded yet, and the recent-file list.
    void Start(const std::string& appFolder);
    // Writes the recent-file list and the settings file with the tool paths.
    Outcome SaveSettings();
    std::string SettingsFilePath() const;

    // ---- The document
    // --------------------------------------------------------------------------------------

    clsControlFile& Document() { return *document_; }
    const clsControlFile& Document() const { return *document_; }
    // The bathymetry of the document, or nullptr before a document was opened or made.
    clsBthFile* Bathymetry() { return bathymetry_.get(); }
    bool Dirty() const { return document_->bDirty(); }
    // A control file has been read since start-up.
    bool HasProject() const;

    std::function<void(bool dirty)> DirtyChanged;
    std::function<void()> DocumentReplaced;

    // File > New: a document read from the template, without a name, and a new bathymetry. A template
    // that cannot be read leaves the empty document; the outcome is Ok with that message as warning.
    Outcome New();
    // Reads `path` into a new document that replaces the open one, with a new bathymetry, and puts the
    // path on top of the recent-file list. Ok may carry a warning (a card header under another name,
    // a backup copy that could not be made). `mayReplace`, when given, is asked before anything is
    // read (the question about unsaved changes); false is Cancelled.
    Outcome Open(const std::string& path, const std::function<bool()>& mayReplace = {});
    // Opens recent entry `index`. A file that is gone is Refused ("Failed to open file.") and its entry
    // leaves the list, before `mayReplace` is asked.
    Outcome OpenRecent(int index, const std::function<bool()>& mayReplace = {});
    // The control file under the document's name, then the bathymetry.
    Outcome Save();
    // Makes `path` the document's name and writes the control file alone; on success the path goes on
    // top of the recent-file list, on failure the document keeps its previous name.
    Outcome SaveAs(const std::string& path);

    RecentFiles& Recent() { return recent_; }
    const RecentFiles& Recent() const { return recent_; }

    // ---- Tools
    // -------------------------------------------------------------------------------------------------

    ProcessLauncher& Launcher() { return launcher_; }
    // Ok when the pre-processor or the model may run; Refused while changes are unsaved.
    Outcome MayRunTools() const;
    // Starts the viewer on the results beside the control file the path box names.
    Outcome LaunchViewer(const std::string& pathBoxText, const ToolLaunch::ViewerLaunchHooks& choosers);
    // Copies the project to another folder and makes the copy the document (ToolLaunch::CopyProject);
    // the copy's path also goes on top of the recent-file list.
    Loaded<std::string> CopyProject(const std::string& pathBoxText, ToolLaunch::ProjectCopySteps steps);

    // ---- Bathymetry
    // ------------------------------------------------------------------------------------------

    // A bathymetry file is named for water body 1.
    bool CanOpenBathymetry() const;
    // A new bathymetry object bound to the document and its counts. Until the bathymetry views
    // exist, Ok carries the word that they are not available.
    Outcome OpenBathymetry();
    // Writes the bathymetry files once they have been read; nothing before.
    Outcome SaveBathymetry();
    // The array viewer's graph settings: made for the document open at the first bathymetry open of
    // the run and read then from "graph.npt" in that control file's folder (defaults when there is
    // none), and gone when another document takes its place. nullptr before and after.
    clsGraph* Graphics() { return graph_.get(); }

  private:
    void Replace(std::unique_ptr<clsControlFile> document);
    void AttachNewBathymetry();
    // The graph settings of the document; a warning to show, or nothing.
    std::string InitGraph();

    SettingsStore& settings_;
    ProcessLauncher& launcher_;
    RecentFiles recent_;
    std::unique_ptr<clsControlFile> document_;
    std::unique_ptr<clsBthFile> bathymetry_;
    std::unique_ptr<clsGraph> graph_;
    bool graphInit_ = false;  // once a run
};
