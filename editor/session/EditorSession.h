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
// - Save writes the control file and then the bathymetry files that were read, each water body's file
//   on its own: a file that could not be read is never written, and the outcome names it. A
//   bathymetry file that cannot be written leaves the document changed. A document without a name is
//   not saved (Refused): the window asks for a name and uses SaveAs.
// - The bathymetry's working copy (what its views show and edit) belongs to the bathymetry object it
//   was filled from: a new document, an open and a new read of the files start it afresh.
// - Save As keeps the document's previous name when the write fails. Once the control file is
//   written under its new name, it writes the bathymetry as Save does, beside the new control file
//   (where its names lead the model), so that edits stored in the bathymetry are not lost while the
//   document counts as saved. Before it writes anything it asks about every bathymetry file it would
//   write over that is not the document's alone: another project's file beside the new name, or,
//   beside the present control file, the very files that one reads. A No writes nothing.
// - The fixed layout's writer widens a layer narrower than a wider layer below it, and every layout's
//   writer gives a friction of 0 the default friction. Save and Save As never do either unasked:
//   before anything is written they ask `mayWiden` the whole question, naming each segment and layer
//   with its width and the width it would get, and each segment whose friction would change. Yes
//   writes the changed values; No, or no one to ask, writes the control file and leaves every
//   bathymetry file as it is. When the files then do not hold the bathymetry as the editor does (its
//   edits), or are missing (beside a new name), the outcome names them and the document stays
//   changed.
// - After the bathymetry was written the working copy takes what the writer settled in the object
//   (widened widths, the default friction), and `BathymetryWritten` tells the views. A file that could
//   not be written settles nothing: the object and the working copy keep what they held.
// - The pre-processor and the model are refused while the document holds unsaved changes.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BthMerge.h"
#include "Outcome.h"
#include "ProcessLauncher.h"
#include "RecentFiles.h"
#include "ToolLaunch.h"
#include "bthCommon.h"
#include "clsBthFile.h"
#include "clsControlFile.h"
#include "clsGraph.h"

class SettingsStore;

class EditorSession {
  public:
    static constexpr const char* kSettingsFileName = "RI_Daza.nvl";
    static constexpr const char* kSaveBeforeRunning = "Save the Control file prior to running preprocessor.";
    static constexpr const char* kReopenBathymetry =
        "The number of segments or layers has changed. Open the bathymetry again so that it follows "
        "the new grid.";
    static constexpr const char* kBathymetryReadAgain =
        "The bathymetry holds changes that are not saved yet. Reading the bathymetry files again drops "
        "them.\nRead them again?";
    static constexpr const char* kOutOfStep =
        "The model reads this file line by line in a fixed order, so the values after such a place may be "
        "read from the wrong lines, and saving would write them there for good.";
    static constexpr const char* kOpenAnyway = "Open the file anyway?";
    // The question about the values the bathymetry's writer would change: this, a line for each file
    // and a line for each value, then kWidenAsk.
    static constexpr const char* kWidenIntro =
        "In the bathymetry files of the fixed layout no layer from layer 2 down is narrower than a "
        "wider layer below it, and in every bathymetry file a friction of 0 is written as 0.03. Saving "
        "would change these values:";
    static constexpr const char* kWidenAsk =
        "Write the changed values?\nNo saves the control file and leaves every bathymetry file as it is.";
    // At most this many values are named one by one; the rest are counted for each file.
    static constexpr size_t kWidthsNamed = 20;
    // After the bathymetry files were left as they are: this, then the files that do not hold the
    // bathymetry as the editor does (kBathymetryDiffers) and those that are missing (kBathymetryMissing).
    static constexpr const char* kBathymetryLeft =
        "The bathymetry files were not written, so the bathymetry as it is in the editor is not saved "
        "yet.";
    static constexpr const char* kBathymetryDiffers = "These files do not hold it:";
    static constexpr const char* kBathymetryMissing = "These files are missing:";

    // `launcher` starts the tools; it and `settings` must outlive the session.
    EditorSession(SettingsStore& settings, ProcessLauncher& launcher);
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // ---- Start-up and exit -------------------------------------------------------------------------------

    // The program's folder (AppFolder), the tool paths of the settings file in it, the template of
    // File > New, no project loaded yet, and the recent-file list. A missing settings file is no
    // error; one that cannot be read whole is told by the outcome (what was read before stays).
    Outcome Start(const std::string& appFolder);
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
    // Asked before a control file whose read noticed that it may be out of step with its cards (a
    // header without its card's name, a number field without a number, a whole number too wide for
    // its field, text after the last card) replaces the open document: gets the whole question, with
    // one line for each place; true opens it anyway. The answer to give by default is No; unset, such
    // a file is Refused with that list.
    std::function<bool(const std::string& question)> ConfirmOpenAnyway;
    // The bathymetry files were written (whether or not each succeeded) and the working copy took
    // what the writer settled in the bathymetry object: the views show the widths as written.
    std::function<void()> BathymetryWritten;
    // Asked, with the whole question, whether a save may write widened widths; true for Yes.
    using AskWiden = std::function<bool(const std::string& question)>;

    // File > New: a document read from the template, without a name, and a new bathymetry. A template
    // that cannot be read leaves the empty document; the outcome is Ok with that message as warning.
    Outcome New();
    // Reads `path` into a new document that replaces the open one, with a new bathymetry, and puts the
    // path on top of the recent-file list. Ok may carry a warning (a backup copy that could not be
    // made). `mayReplace`, when given, is asked before anything is read (the question about unsaved
    // changes); false is Cancelled. A file that may be out of step is opened only on a Yes to
    // ConfirmOpenAnyway; No is Cancelled.
    Outcome Open(const std::string& path, const std::function<bool()>& mayReplace = {});
    // Opens recent entry `index`. A file that is gone is Refused ("Failed to open file.") and its entry
    // leaves the list, before `mayReplace` is asked; so is an entry without its folder (a relative
    // path an earlier version kept), which is not looked for in the current folder.
    Outcome OpenRecent(int index, const std::function<bool()>& mayReplace = {});
    // The control file under the document's name, then the bathymetry. When the bathymetry would be
    // written with widened widths or defaulted frictions, `mayWiden` is asked first
    // (WideningQuestion); No, or no one to ask, writes the control file alone.
    Outcome Save(const AskWiden& mayWiden = {});
    // Makes `path` the document's name and writes the control file, then the bathymetry as Save does
    // (beside the new file); once the control file is written the path goes on top of the recent-file
    // list, on its failure the document keeps its previous name. A bathymetry file that cannot be
    // written leaves the document changed. When the bathymetry would replace files that are not the
    // document's alone (BathymetryFilesSaveAsReplaces), `mayReplace` is first asked the whole
    // question naming them; false, or no one to ask, writes nothing: Cancelled, or Refused with the
    // question's list when unset. Then, still before anything is written, `mayWiden` as Save asks it.
    Outcome SaveAs(const std::string& path,
                   const std::function<bool(const std::string& question)>& mayReplace = {},
                   const AskWiden& mayWiden = {});

    // The question about widened widths and defaulted frictions for the bathymetry saved beside
    // `controlFile`, or empty when writing it would change nothing. The first kWidthsNamed values are
    // named one by one, each under its file; every file with values beyond them is named with their
    // count.
    std::string WideningQuestion(const std::string& controlFile) const;

    // A bathymetry file that SaveAs would write over.
    struct ReplacedBathymetry {
        std::string file;
        // The control file that reads `file` too and would then read what Save As writes there: the
        // document's present file, when Save As gives it a new name in the same folder. Empty for a
        // file that stands beside the new name already and belongs to another project.
        std::string alsoUsedBy;
        bool operator==(const ReplacedBathymetry&) const = default;
    };
    // The bathymetry files that SaveAs(path) would write over and that are not the document's alone.
    // Saving under the present name replaces only the document's own files, which asks nothing.
    std::vector<ReplacedBathymetry> BathymetryFilesSaveAsReplaces(const std::string& path) const;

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
    // Reading the bathymetry again would drop changes: it was read and the document holds changes not
    // saved yet. The window asks kBathymetryReadAgain first.
    bool BathymetryChangesUnsaved() const;
    // A new bathymetry object bound to the document and its counts, every water body's file read
    // into it, the layer elevations and the working copy filled. Refused, with nothing opened, when
    // the document's grid is not one the editor takes or does not fit the working copy. A file that
    // could not be read does not stop the others: Ok then carries, as its warning, what went wrong
    // with each such file (it will not be written on Save) and what the elevations had to say.
    Outcome OpenBathymetry();
    // The working copy was filled by OpenBathymetry and is still the document's.
    bool BathymetryOpen() const { return bathymetryOpen_; }
    // The working copy of the bathymetry views: the grid, the current segment and layer, the
    // selection and the outlines.
    bthCommon& BathymetryWork() { return bathymetryWork_; }
    // Forgets the working copy (its views have closed); the bathymetry object stays as it is.
    void CloseBathymetry();
    // Writes the files of the water bodies that were read; nothing before the bathymetry was opened.
    // Ok may carry the files that were skipped because they could not be read; a file that cannot be
    // written is a FileError naming every failed and skipped file, and the document stays changed.
    // The working copy then takes the widths and friction as written (BathymetryWritten).
    Outcome SaveBathymetry();
    // Merges or splits the segments or layers of `request` (the counts the merge dialog answered),
    // then writes the working copy back into the document and the bathymetry object, computes the
    // elevations and fills the working copy again. Cancelled when the count is unchanged; Refused,
    // with nothing changed, when the bathymetry is not open, a water body the change touches was not
    // read whole, or the arithmetic cannot honour the request. Ok may carry a warning: what the
    // write-back or the elevations had to say and, after segments, the reminder about segment
    // numbers.
    Outcome MergeOrSplit(const MergeRequest& request);
    // A form stored `fields` (their names on the cards): when they hold the number of segments (IMX)
    // or layers (KMX) while the bathymetry is open, the word that it must be opened again, since its
    // working copy keeps the grid it was read with; otherwise nothing.
    std::optional<std::string> GridChangeWarning(const std::vector<std::string>& fields) const;

    // ---- Graph settings
    // --------------------------------------------------------------------------------------

    // The array viewer's graph settings of the document: read when its control file was opened, from
    // "graph.npt" in that file's folder (found by its full path, defaults for what it lacks or when
    // there is none). nullptr for a document that no control file was opened into.
    clsGraph* Graphics() { return graph_.get(); }

  private:
    // Passes the document's dirty flag on through DirtyChanged.
    void FollowDirty();
    void Replace(std::unique_ptr<clsControlFile> document);
    void AttachNewBathymetry();
    // Asks `mayWiden` when saving beside `controlFile` would widen widths or default frictions; true
    // when the bathymetry may be written.
    bool MayWriteBathymetry(const std::string& controlFile, const AskWiden& mayWiden) const;
    // After the control file was written (`saved`): the bathymetry when `write`, else what was left
    // unsaved by leaving it, and the words of both saves.
    Outcome WithBathymetry(const Outcome& saved, bool write);
    // The bathymetry files were left as they are: Ok, or a warning naming those that do not hold the
    // bathymetry as the object does and those that are missing, the document then kept changed.
    Outcome BathymetryLeft();
    // The graph settings of the document; a warning to show, or nothing.
    std::string InitGraph();

    SettingsStore& settings_;
    ProcessLauncher& launcher_;
    RecentFiles recent_;
    std::unique_ptr<clsControlFile> document_;
    std::unique_ptr<clsBthFile> bathymetry_;
    bthCommon bathymetryWork_;
    bool bathymetryOpen_ = false;
    std::unique_ptr<clsGraph> graph_;
};
