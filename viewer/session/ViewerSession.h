// The viewer's working state as one object, and the rules by which the main window changes it: start-up,
// loading and clearing the four file slots, opening and saving projects, the recent-project list and
// exit.
//
// Everything here runs without a window. The main window asks the user (file dialogs, Yes/No
// questions), calls these operations and then shows what they say: the messages they return, the slot
// texts of `LinkageDisplay`, and the enabled state of tabs and buttons (`TabEnabled`, `ViewsEnabled`,
// ...), which follow from the state rather than being switched on and off one by one.
//
// Rules kept here:
// - Slots fill in order: a slot's tab is usable only while the slot before it holds a file and that
//   slot's own tab is usable, so no tab opens behind a closed one. A load that fails (a missing or
//   unreadable file, a bad header, a refused large grid) leaves its slot empty, with an empty path
//   box, and says why; it never marks a slot loaded.
// - Loading slot 1 by hand empties slots 2 to 4; loading it from a project or the command line does
//   not. When slots 2 to 4 hold files, the load first asks, naming them (No changes nothing); loading
//   the file slot 1 holds again (a run wrote over it) keeps them and asks nothing. Clearing slot 1
//   takes the window back to its start state.
// - A slot whose file stands behind a closed tab (slot 4 after slot 3 was cleared) keeps its file, so
//   that loading the slot before it again brings it back, but no view takes it meanwhile
//   (`SlotInViews`): what it would add could be neither seen nor changed.
// - Opening a project resets the working settings to those of the settings file, reads the project and
//   loads its slots in order, stopping at the first slot that does not load (the slots after it could
//   not be reached in the window), then its measured data.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Animation.h"
#include "AviOptions.h"
#include "CommandLine.h"
#include "IniStore.h"
#include "LinkageSlots.h"
#include "MeasuredData.h"
#include "PageSetup.h"
#include "ParameterTable.h"
#include "PathUtilities.h"
#include "ProgramSettings.h"
#include "StyleRecordsSettings.h"
#include "TimeSeriesData.h"
#include "ViewOptions.h"
#include "ViewerSettings.h"

// A message for the user, as a window shows it: an OK box with the program's title unless a title is
// given.
struct Notice {
    enum class Icon { None, Information, Exclamation, Critical };
    std::string text;
    Icon icon = Icon::None;
    std::string title;
};

// Answers a Yes/No question; true for Yes.
using Confirm = std::function<bool(const std::string& question)>;

// How a window shows the outcome of loading a slot: a file that is not there (FileError) is told
// plainly, a file that cannot be loaded (Refused) with an exclamation mark, and what a load left out
// (a warning) as information. Nothing for a load without a warning or one the user declined.
std::vector<Notice> SlotNotices(const Outcome& load);

// What opening a project tells: whether the project was read, and everything the user should hear of
// in the order it happened (a project file that is not there or values of it outside their limits,
// slots and measured data that did not load, or why the project could not be read).
struct ProjectOutcome {
    Outcome outcome;
    std::vector<Notice> notices;
};

struct DropOutcome {
    enum class Kind {
        Nothing,  // nothing to load (a folder without a project, no file)
        Linkage,  // the last dropped file was loaded into the slot (see `load`)
        Project,  // `path` names a project to open (a dropped folder's first ".qxp", or a ".qxp" file)
    };
    Kind kind = Kind::Nothing;
    std::string path;
    Outcome load = Outcome::Cancelled();  // of the slot, for Linkage
};

// The entries of the "Recent Projects" menu, most recent first; the menu is disabled without any.
struct RecentMenu {
    bool enabled = false;
    std::vector<std::string> entries;
};

// A slot's distance and elevation axes: the copies a project keeps and the working copies the views use.
struct SlotAxes {
    ValueAxis KeptX, KeptY, WorkX, WorkY;
};

struct SlotState {
    std::string PathBox;    // the path box's text
    int16_t SlotInUse = 0;  // the slot's number once loaded, else 0
    std::string SlotPath;   // the path loaded
    int16_t nActiveConstituents = 0;
    int16_t SelectedBranch = 1;  // the branch chosen in the slot's branch list (position + 1)
    // The time-series window's picked cells and outlet, each with the branch it was picked on: kept for
    // the slot while the viewer runs, so another slot's plot never takes this slot's branch.
    TimeSeries::PickList TimeSeriesPicks;
    // Branch identifiers and mouth distances the project names for this slot, applied when the
    // project's file is loaded into it.
    std::map<int, std::string> ProjectBranchID;
    std::map<int, float> ProjectMouthRM;
    bool ProjectBranchesPending = false;
};

class ViewerSession {
  public:
    static constexpr int kSlots = LinkageSlots::kSlotCount;
    static constexpr const char* kAppTitle = "ZE_Vuzo3";
    static constexpr const char* kCaption = "ZE_Vuzo - A Post-Processor for QXSIM";
    static constexpr const char* kVersionText = "Ver 3.7.1";

    explicit ViewerSession(std::filesystem::path settingsPath = General_Utilities::SettingsFilePath());
    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;

    // ---- Start-up and exit ----------------------------------------------------------------------------

    // The start-up before the splash: the command line, the shared defaults, the settings file, the slot
    // and view defaults and the working settings. `fonts` are the installed screen fonts (empty: not
    // known), `fixedPitchFonts` those of them whose glyphs advance alike. Messages (a missing settings
    // file, a bad one) go to `notices`.
    CommandLine Start(std::string_view commandLine, std::vector<std::string> fonts,
                      std::string_view currentFolder, std::vector<Notice>& notices,
                      std::vector<std::string> fixedPitchFonts = {});
    // Loads what the command line names: a project, or a linkage file into slot 1.
    std::vector<Notice> LoadStartFiles(const CommandLine& commandLine, const Confirm& confirm);
    // Writes the settings file and deletes the viewer's own temporary files.
    Outcome Exit();

    // ---- File slots ----------------------------------------------------------------------------------

    // Loads a file into the slot, as the Browse button does once the path is chosen (or, while files
    // load, without a dialog). The slot is cleared first. A file that is not there is a FileError, one
    // that cannot be loaded is Refused, and a declined large grid is Cancelled (see SlotNotices); so is
    // a No to emptying the other slots (`SlotsEmptiedBy`), asked before anything changes.
    Outcome Browse(int slot, const std::string& path, const Confirm& confirm);
    // Files and folders dropped onto a slot's path box, in drop order. A dropped file empties the
    // other slots as Browse does, and asks first alike.
    DropOutcome Drop(int slot, const std::vector<std::string>& items, const Confirm& confirm);
    // The slots that loading `path` into `slot` by hand empties, each holding a file: slots 2 to 4 when
    // slot 1 takes another file than the one it holds. None while a project or the command line loads.
    std::vector<int> SlotsEmptiedBy(int slot, const std::string& path) const;
    void ClearSlot(int slot);
    // The "Clear File" button: clears the slot; clearing slot 1 takes the window back to its start
    // state, so it closes the open project too (nothing is saved: the project file stays as it was, and
    // the next open asks no question about it).
    void ClearFile(int slot);

    bool SlotLoaded(int slot) const;
    bool TabEnabled(int slot) const;
    // The slot's file takes part in the views (the animation's panels and files): it is loaded and its
    // tab can be reached.
    bool SlotInViews(int slot) const { return SlotLoaded(slot) && TabEnabled(slot); }
    // The "&View" menu, the view buttons and the measured-data button.
    bool ViewsEnabled() const { return SlotLoaded(1); }
    // The calibration statistics need a measured compare or headwater file.
    bool CalibStatsEnabled() const;
    // The first slot, in tab order, whose tab is usable: the slot the views open.
    int FirstEnabledSlot() const;

    // ---- Projects ------------------------------------------------------------------------------------

    // Opens the project at path (chosen in a dialog, the recent menu or a drop): the working settings
    // are reset, the project is read and its files loaded, and it goes to the top of the recent list.
    // A relative path (a recent entry an earlier version kept so) is refused, with nothing changed:
    // it is not looked for in the current folder.
    ProjectOutcome OpenProject(const std::string& path, const Confirm& confirm);
    // The project of recent entry `index`, looked at before anything is asked about the project open
    // now: an entry that does not name its folder is refused as OpenProject refuses it, and leaves the
    // list, so that it is not offered again to be refused at every click; one that is not there (or is
    // no project) is refused with CheckProjectFile's message and stays in the list. Ok with `path` to
    // open.
    ProjectOutcome RecentProject(int index, std::string& path);
    // Saves the project to path: the slots' existing files, the measured data and the view options.
    Outcome SaveProject(const std::string& path);
    // Fills the recent-project menu (at most ten entries).
    RecentMenu UpdatePriorMenus();

    // ---- Measured data -------------------------------------------------------------------------------

    // Reads `Settings.CompareFile` against slot 1's file, its dates as model days of `year` (ModelDays.h).
    Outcome LoadCompareFile(int year);
    // Reads `Settings.HeadwaterFile` and places the gage on branch 1 of slot 1 (`HWSegment`).
    Outcome LoadHeadwaterFile(int year);
    // The segment of slot 1's branch 1 at the headwater gage distance; -1 outside the branch.
    int32_t HeadwaterSegment();

    // ---- State ---------------------------------------------------------------------------------------

    IniStore Store;          // the one store: the settings file, then projects
    IniStore SettingsStore;  // the settings file as read at start-up; projects reset to it
    ViewerSettings Settings;
    ProgramSettings Program;
    ChartSettings Chart;
    SettingsParticipants Participants;  // the parts of the settings file, in the file's order
    ParameterTable Parameters;
    LinkageSlots Slots;
    ViewOptions Options;
    General_Utilities::PageSetup Page;
    std::vector<std::string> Fonts;
    std::vector<std::string> FixedPitchFonts;

    std::array<SlotState, kSlots + 1> Slot;  // slot 0 unused
    std::array<SlotAxes, kSlots + 1> Axes;
    std::vector<std::string> BranchID;  // by branch number, one list for all slots

    int16_t ActiveSlot = 1;
    bool bLoadingFiles = false;
    int16_t NumFiles = 0;  // highest slot loaded so far
    std::string ProjectPath;
    std::string ProjectFolder;  // with a trailing separator
    std::array<std::string, kSlots + 1> ProjectSlotPaths;
    std::string LastFileFolder;

    CompareData Compare;
    HeadwaterData Headwater;

    // The animation's panels, ranges and time range, and the video settings: kept while the program runs.
    Animation::Choice Animation;
    AVI_Module::AviSettings Avi;

    std::string StatusProject = "Project: None";  // status bar panel 1
    std::string StatusSaved;                      // status bar panel 2

  private:
    Outcome OpenProjectFiles(const Confirm& confirm, std::vector<Notice>& notices);
    // Browse while files load (a project, the command line); what the user should hear of goes to
    // notices.
    Outcome LoadSlotFile(int slot, const std::string& path, const Confirm& confirm,
                         std::vector<Notice>& notices);
    void RecordLoaded(int slot);
    // Slot 1 takes the file it holds again.
    bool ReloadsSlotOne(int slot, const std::string& path) const;
    // Before a load by hand empties slots that hold files, the user says Yes to it; true when nothing
    // is emptied. A file that is not there loads nothing, so it empties nothing either.
    bool AgreesToEmpty(int slot, const std::string& path, const Confirm& confirm) const;
    void ApplyProjectBranches(int slot);
    // The slot's plot headings become its file's first two title lines.
    void TakeFileHeadings(int slot);
    void AfterBrowse(int slot);
    void ResetSlotDefaults();

    std::filesystem::path settingsPath_;
};
