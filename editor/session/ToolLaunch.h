// The windowless steps of the commands that start other programs or work on the control file's
// folder: running the pre-processor and the model, starting the viewer on the folder's results, and
// copying a project to another folder.
//
// Everything here works in the control file's folder: relative names (tool paths among them) are
// taken against that folder and the process's current folder is never changed, so a command does
// not depend on what another one left behind. The windows supply the questions and messages through
// small hooks, so that each command can run, and be tested, without a user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Outcome.h"
#include "ProcessLauncher.h"

class clsControlFile;

namespace ToolLaunch {

// --- Tool paths ------------------------------------------------------------------------------------

// The tools' default places: the program's folder and their own names.
std::string DefaultPreExePath();
std::string DefaultModelExePath();

// What a blank tool path becomes: the tool's default, unless that names a Windows program ("*.exe")
// that is not there, which could never start here; the path then stays empty, for the browse button.
std::string UsableDefault(const std::string& defaultPath);

// A tool path that is blank when its dialog opens becomes the usable default, so the default is kept
// (and written to the settings file) even when the dialog is then cancelled. A stored path is kept.
void FillBlankPreExePath();
void FillBlankModelExePath();

// `path` taken against `folder` when it is relative.
std::filesystem::path ResolveAgainst(const std::string& folder, const std::string& path);

// The folder (ending in "/") and the name of a control file. A relative control path is taken
// against the current folder once, here, so that later steps never depend on it.
struct ControlFolder {
    std::string folder;
    std::string name;
};
ControlFolder SplitControlPath(const std::string& controlPath);

// --- The pre-processor and the model ---------------------------------------------------------------

enum class Tool { Preprocessor, Model };

// The dialogs' warning line for the executable at `exePath` (taken against `folder`), when the
// dialog opens, after a browse or as the path is typed (afterBrowse): empty or "None" when it can be
// started, else ProgramProblem.
std::string WarningText(Tool tool, const std::string& folder, const std::string& exePath, bool afterBrowse);
// What is said of an executable that is not there: the path it was looked for under, or that none is
// chosen.
std::string MissingProgramText(Tool tool, const std::string& exePath);
// Why the executable at `exePath` (taken against `folder`) cannot be started: it is not there (see
// MissingProgramText), no one may execute it, or it is no program of this system (a Windows program
// copied over, a text with the execute bit, an ELF file built for another machine or holding no
// complete program), which the start would refuse with "Exec format error"; or it is a script the
// system does not start as written: its interpreter missing or no program (judged as the program is),
// a chain of more than five scripts each the interpreter of the one before, a "#!/usr/bin/env" line
// that names no program (env would start the script itself, without end) or a program with its
// options in one word (the system passes the rest of the line as one). env starts its program anew and
// hands a file that fails with "Exec format error" to the shell, as the system's env does: a text, or a
// script whose interpreter is no program, starts there. Empty when it can be started. WarningText names
// the file by its name alone.
std::string ProgramProblem(Tool tool, const std::string& folder, const std::string& exePath);

// Starts the tool in the control file's folder, with no arguments: Ok once started. The pre-processor's
// run first deletes "pre.err" and "pre.wrn" there, so that what is found in them afterwards belongs to
// this run; the model's run leaves them. An executable that cannot be started (ProgramProblem) is
// Refused, and so is a second start of the same program in the same folder while the one that
// `launcher` started there still runs (StillRunningText); a refused run starts and deletes nothing. A
// stale file that cannot be deleted or a start that fails is a FileError.
Outcome RunTool(Tool tool, const ControlFolder& control, const std::string& exePath,
                ProcessLauncher& launcher);

// The refusal of a second start of `program` in `folder` while process `pid` still runs it there.
std::string StillRunningText(const std::string& program, const std::string& folder, int64_t pid);

// --- The viewer --------------------------------------------------------------------------------------

inline constexpr const char* kViewerProgram = "ZE_Vuzo3";
inline constexpr const char* kViewerNoControlFile = "The control file does not exist.  Aborting.";
inline constexpr const char* kViewerBad = "Missing or bad ZE_Vuzo file!  Aborting";
inline constexpr const char* kViewerNoLinkage =
    "There are no ZE_Vuzo linkage files available (QXL).  Aborting!";

// The regular files of `folder` whose names end in `extension` in any letter case, in the order of a
// listing (names compared without regard to case).
std::vector<std::filesystem::path> ListByExtension(const std::filesystem::path& folder,
                                                   const std::string& extension);

// The file the viewer is started on. Both texts empty: the user cancelled, nothing is said.
struct ViewerChoice {
    std::string argument;
    std::string message;
};

// One linkage file: that file, unless the folder holds a project, which then wins (the last listed).
// Two or more linkage files: `chooseLinkage` asks for one (empty when cancelled); the chosen file wins
// over any project. No linkage file: a message, even when a project is there.
ViewerChoice ChooseViewerFile(const std::string& folder, const std::function<std::string()>& chooseLinkage);

// The viewer's program where it is found without asking: in the editor's own folder (AppFolder), in
// the viewer's folder that the build puts beside it ("../viewer/"), then in the folders of
// `searchPath` (the form of PATH: folders separated by ":"). Empty when none holds it.
std::string FindViewerProgram(const std::string& searchPath);

struct ViewerLaunchHooks {
    // The viewer's executable, asked for when ViewerExePath names no file; empty when cancelled.
    std::function<std::string(const std::string& startFolder)> chooseViewerExe;
    // One linkage file of the folder; empty when cancelled.
    std::function<std::string(const std::string& folder)> chooseLinkage;
};

// Starts the viewer on the results in the folder of `controlPath` (the path box's text), with the
// chosen file as its one argument, and returns at once. When ViewerExePath names no file, the viewer
// found by FindViewerProgram on PATH is started (ViewerExePath stays as it is); only when there is
// none is the user asked, and the chosen file becomes ViewerExePath. The outcome: Ok when the viewer was
// started, Cancelled when the user cancelled a choice, Refused when there is no control file or no linkage
// file, a FileError when the viewer could not be started.
Outcome LaunchViewer(const std::string& controlPath, ProcessLauncher& launcher,
                     const ViewerLaunchHooks& hooks);

// --- The project copy --------------------------------------------------------------------------------

inline constexpr const char* kCopyNoProject = "You must have a QX project already loaded.";
inline constexpr const char* kCopyOverwrite =
    "The destination directory already contains QX model files.  Overwrite?";
inline constexpr const char* kCopyClearing = "Clearing the Existing Files";
inline constexpr const char* kCopyCopying = "Copying All NPT files";
inline constexpr const char* kCopySameFolder =
    "The destination directory is the project's own directory.  Choose another directory.";
inline constexpr const char* kCopyNotSaved =
    "The control file has not been saved yet, so there is no project folder to copy. Save it first "
    "(File > Save As), then save the project to a new directory.";

// What a destination that already holds a control file loses before the copy.
std::vector<std::filesystem::path> FilesToDelete(const std::filesystem::path& destination);
// What is copied: the input files (names ending in ".npt" in any case, so numbered backups such as
// "qx_con.npt2" stay behind), then the project files. The model's outputs are not copied.
std::vector<std::filesystem::path> FilesToCopy(const std::filesystem::path& source);

struct ProjectCopySteps {
    // The directory chooser, opened at `start`; nothing when the user cancelled.
    std::function<std::optional<std::string>(const std::string& start)> chooseDirectory;
    // The overwrite question; true for Yes.
    std::function<bool(const std::string& question)> confirm;
    // Tells what happened on the way while the copy goes on (files of the destination that could not
    // be deleted).
    std::function<void(const std::string&)> tell;
    // Shows a step in the main window's caption; an empty text restores it.
    std::function<void(const std::string&)> showStep;
    // Saves the control file under the document's (new) name, and the bathymetry.
    std::function<Outcome()> save;
};

// The input files the control file names (every file-name card before the outputs, for the water
// bodies, branches and tributaries it holds, defaults included), each once, in the cards' order.
std::vector<std::string> InputFileNames(const clsControlFile& cf);

// Copies the project of the document to a folder the user picks. Only when every file was copied
// does the document take its name in the new folder and is saved there; the new control file's path
// is then the value, and the outcome's message reports the copy: the files copied, the input files
// the control file names that were not there to copy (or not with the files copied), and what the
// save in the new folder said when it failed or warned (the document stays there, whose files are
// there). `pathBoxText` is the main window's path box: it must name an existing file and a project
// must be loaded (else Refused), and the chooser starts in its folder. A document without a file name
// (File > New, never saved) has no folder to copy from, whatever the path box says: Refused
// (kCopyNotSaved) before the chooser, its name and everything on disk left alone. A cancelled choice
// or a No to the overwrite question is Cancelled; a missing or the project's own destination is
// Refused; a file that could not be copied a FileError naming it.
Loaded<std::string> CopyProject(const std::string& pathBoxText, clsControlFile& cf,
                                const ProjectCopySteps& steps);

}  // namespace ToolLaunch
