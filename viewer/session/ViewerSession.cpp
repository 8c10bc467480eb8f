/*
 * Runs the viewer's session. Start-up reads the settings file through the ordered participants,
 * fills in the start values of the slots, charts and views, and remembers any project or linkage
 * file named on the command line for LoadStartFiles. Files enter the numbered slots through Browse
 * or Drop, which ask before a load into slot 1 empties the others, load through Slots and record
 * the result; while bLoadingFiles is set, ClearSlot keeps the axes and headings a project gave.
 * Opening a project starts again from the settings snapshot, reads the project, loads its slot
 * paths in order and then the compare and headwater files. Exit saves the settings and deletes the
 * temporary files.
 */
#include "ViewerSession.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "ModelArrays.h"
#include "NumberText.h"
#include "ProjectFile.h"
#include "SeriesFiles.h"

using namespace General_Utilities;

namespace {

// The extension is matched without regard to case, so "A.QXP" counts; a name shorter than four
// characters never does.
bool IsProjectName(std::string_view path) {
    return path.size() >= 4 && EqualsIgnoreCase(path.substr(path.size() - 4), ".qxp");
}

std::string MissingFileMessage(const std::string& path) {
    return "QXL file <" + path + "> does not exist!";
}

// The same file under the same or another name (a link, "./"); a name of no file is only itself.
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    // With an error_code, a missing file or another failure gives false rather than an exception.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

// Turns a slot load's outcome into what the user is shown: nothing for a clean load or a cancel,
// an information notice for a load with a warning, a plain notice for a file error, and an
// exclamation for a refusal or a print error.
std::vector<Notice> SlotNotices(const Outcome& load) {
    switch (load.kind()) {
        case Outcome::Kind::Ok:
            if (!load.HasWarning()) return {};
            return {{load.Message(), Notice::Icon::Information}};
        case Outcome::Kind::Cancelled:
            return {};
        case Outcome::Kind::FileError:
            return {{load.Message()}};
        case Outcome::Kind::Refused:
        case Outcome::Kind::PrintError:
            break;
    }
    return {{load.Message(), Notice::Icon::Exclamation}};
}

// The participants refer to this session's own members (ViewOptionsParticipant captures them by
// reference), so a copy of the session would still act on the original's records.
ViewerSession::ViewerSession(std::filesystem::path settingsPath) : settingsPath_(std::move(settingsPath)) {
    // In the order of their sections in the settings file; the parameter table follows the working
    // settings, whose constituent count it takes.
    Participants = {
        ProgramSettingsParticipant(Program, Fonts, FixedPitchFonts),
        Plotting_Module::PlotDefaultsParticipant(Chart, Program, Fonts),
        QXPrePro_Module::WorkingSettingsParticipant(Settings, Program),
        Plotting_Module::SeriesLinesParticipant(Chart, Program),
        PageSetupParticipant(Page),
        ViewOptionsParticipant(Options, Program),
        QXPrePro_Module::ParameterTableParticipant(Parameters, Settings),
    };
}

// ---- Start-up and exit ----------------------------------------------------------------------------------

CommandLine ViewerSession::Start(std::string_view commandLine, std::vector<std::string> fonts,
                                 std::string_view currentFolder, std::vector<Notice>& notices,
                                 std::vector<std::string> fixedPitchFonts) {
    // The font lists are taken before the settings load, since the program and plot participants
    // are given them.
    Fonts = std::move(fonts);
    FixedPitchFonts = std::move(fixedPitchFonts);
    Options.ExportGeometryMode = 2;
    bLoadingFiles = false;
    // Only a project or linkage command line sets bLoadingFiles, which LoadStartFiles checks and
    // clears; a project path is kept at once, while a linkage path stays in the returned line.
    const CommandLine line = ParseCommandLine(commandLine, currentFolder);
    if (line.kind == CommandLine::Kind::Project) {
        ProjectPath = line.path;
        bLoadingFiles = true;
    } else if (line.kind == CommandLine::Kind::Linkage) {
        bLoadingFiles = true;
    }

    Options.WidthRangeCaption = "Width  (m)";
    Options.Calibration = CalibrationOptions{};
    Program.Recent.Reset(3);

    const Outcome loaded = QXPrePro_Module::LoadSettings(Store, Participants, settingsPath_);
    // A file read in another encoding than its own is worth a word too.
    if (loaded.IsFailure() || loaded.HasWarning()) notices.push_back({loaded.Message()});
    // The values the settings' number keys could not give are told once, when the working settings
    // have read theirs too; the copy knows them as told, so that a project open reading the settings
    // again does not tell them again.
    SeriesFiles::ReadNotes unread;
    for (std::string& note : Store.TakeNotes()) unread.Add(std::move(note));
    // SettingsStore is the snapshot of the file as read, from which OpenProject later starts every
    // project again.
    SettingsStore = Store;

    // The slot axes and the copies below read Chart.Plot, so they must follow the settings load
    // that fills the plot defaults.
    ResetSlotDefaults();
    const PlotDefaults& plot = Chart.Plot;
    for (ValueAxis& axis : Chart.SeriesChart.SeriesAxes) axis = plot.ValueAxisDefaults;
    Chart.WorkingValueAxis = plot.ValueAxisDefaults;
    Chart.SeriesChart.SeriesDateAxis = plot.DateAxisDefaults;
    Options.PlanCellOutline.LineThickness = 0.001f;
    Options.PlanCellOutline.LineColor = ColorBlack;

    // Each view axis is a copy of the loaded value-axis defaults that differs only in its title.
    Options.TimeSeriesX = TitledAxis(plot.ValueAxisDefaults, "Elapsed Time (days)");
    Options.TimeSeriesY = TitledAxis(plot.ValueAxisDefaults, "Y Axis (units)");
    Options.ProfileX = TitledAxis(plot.ValueAxisDefaults, "Horizontal Vel");
    Options.ProfileY = TitledAxis(plot.ValueAxisDefaults, "Elevation (m)");
    Options.GeneralSeriesX = TitledAxis(plot.ValueAxisDefaults, "Width (m)");
    Options.GeneralSeriesY = TitledAxis(plot.ValueAxisDefaults, "Elevation (m)");
    Options.SectionX = TitledAxis(plot.ValueAxisDefaults, "Width (m)");
    Options.SectionY = TitledAxis(plot.ValueAxisDefaults, "Elevations (m)");

    StatusProject = "Project: None";
    Options.TextScale = 1;
    Options.bRecomputeContours = true;
    // Reset to a default symbol first, so nothing of an earlier start survives; its colour follows
    // the program's default colour as loaded.
    Options.PostSymbol = SymbolStyle{};
    Options.PostSymbol.Symbol = 1;
    Options.PostSymbol.SymSize = 0.05f;
    Options.PostSymbol.SymColor = Program.DefaultColor;
    Options.PostSymbol.SymLineThickness = 0.01f;

    // Runs last, over the start values set above; its notes join those of the load.
    QXPrePro_Module::InitDefaults(SettingsStore, Participants);
    for (std::string& note : SettingsStore.TakeNotes()) unread.Add(std::move(note));
    // Reported only when either round produced notes, as one exclamation notice naming the
    // settings file.
    if (!unread.Empty())
        notices.push_back(
            {SeriesFiles::NamedOnce(settingsPath_.string(), unread.Text()), Notice::Icon::Exclamation});
    return line;
}

// Every slot 1..kSlots gets an empty path box, distance and elevation axes whose kept and working
// copies start equal, and both headings blank at 12 points in the program's default font; element
// 0 of the arrays is not touched.
void ViewerSession::ResetSlotDefaults() {
    const ValueAxis& defaults = Chart.Plot.ValueAxisDefaults;
    for (int s = 1; s <= kSlots; ++s) {
        const size_t i = static_cast<size_t>(s);
        Slot[i].PathBox.clear();
        SlotAxes& axes = Axes[i];
        axes.KeptX = axes.WorkX = TitledAxis(defaults, "Distance (m)");
        axes.KeptY = axes.WorkY = TitledAxis(defaults, "Elevation (m)");
        for (size_t m = 0; m < 2; ++m) {
            TextStyle& heading = Chart.Headings[i][m];
            heading.Caption.clear();
            heading.TextSize = 12;
            heading.TextFont = Program.DefaultFont;
        }
    }
}

// Meant for the command line Start returned; does nothing unless Start found a project or a
// linkage file to load.
std::vector<Notice> ViewerSession::LoadStartFiles(const CommandLine& commandLine, const Confirm& confirm) {
    std::vector<Notice> notices;
    if (!bLoadingFiles) return notices;
    if (commandLine.kind == CommandLine::Kind::Project) {
        // A project that fails the check is dropped with a critical notice, and no slot is
        // touched.
        if (const Outcome checked = QXPrePro_Module::CheckProjectFile(ProjectPath); !checked) {
            notices.push_back({checked.Message(), Notice::Icon::Critical});
            ProjectPath.clear();
        } else {
            OpenProjectFiles(confirm, notices);  // a failure is among the notices
        }
    } else if (commandLine.kind == CommandLine::Kind::Linkage) {
        // A linkage file alone opens with no measured-data files, and it goes into slot 1.
        Settings.CompareFile.clear();
        Settings.HeadwaterFile.clear();
        ProjectSlotPaths[1] = commandLine.path;
        for (int n = 1; n <= kSlots; ++n) {
            const std::string path = ProjectSlotPaths[static_cast<size_t>(n)];
            if (path.empty()) continue;
            // Stops at the first slot that fails to load; its notices are already added and the
            // later slots are not tried.
            if (!LoadSlotFile(n, path, confirm, notices)) break;
            // No project gives this file its headings: it takes its title, as Browse gives it.
            TakeFileHeadings(n);
        }
    }
    // Cleared after either kind of load, so later loads by hand take the interactive route.
    bLoadingFiles = false;
    return notices;
}

// Sets bLoadingFiles so that Browse treats the file as part of a set being opened: no question
// about emptying other slots, no "Not Saved" mark, kept axes, and project branches applied instead
// of file titles taken. The flag stays set for the caller to clear.
Outcome ViewerSession::LoadSlotFile(int slot, const std::string& path, const Confirm& confirm,
                                    std::vector<Notice>& notices) {
    bLoadingFiles = true;
    const Outcome loaded = Browse(slot, path, confirm);
    for (Notice& notice : SlotNotices(loaded)) notices.push_back(std::move(notice));
    return loaded;
}

// The settings are saved before the temporary files go, and the save's outcome is returned
// whatever the deletion does.
Outcome ViewerSession::Exit() {
    const Outcome saved = QXPrePro_Module::SaveSettings(Store, Participants, settingsPath_);
    DeleteViewerTempFiles();
    return saved;
}

// ---- File slots -----------------------------------------------------------------------------------------

bool ViewerSession::SlotLoaded(int slot) const {
    // A slot counts as loaded only when it is valid, RecordLoaded marked it in use with its own
    // number, and Slots still holds its file.
    return LinkageSlots::ValidSlot(slot) && Slot[static_cast<size_t>(slot)].SlotInUse == slot &&
           Slots.IsLoaded(slot);
}

// Recurses down to slot 1, so slot 3 is enabled only when slots 1 and 2 are both loaded; slot 1 is
// enabled whenever it is valid.
bool ViewerSession::TabEnabled(int slot) const {
    if (!LinkageSlots::ValidSlot(slot)) return false;
    // A slot that holds a file behind a closed tab cannot be reached, so it opens no tab after it.
    return slot == 1 || (TabEnabled(slot - 1) && SlotLoaded(slot - 1));
}

bool ViewerSession::CalibStatsEnabled() const {
    // Either measured-data file existing on disk is enough; neither needs to be loaded.
    return FileExists(Settings.CompareFile) || FileExists(Settings.HeadwaterFile);
}

int ViewerSession::FirstEnabledSlot() const {
    for (int s = 1; s <= kSlots; ++s)
        if (TabEnabled(s)) return s;
    return 1;
}

// Empties the slot's paths, in-use mark and branch choice and drops its file from Slots;
// ProjectSlotPaths is cleared too, which is why OpenProjectFiles puts back the path of a slot that
// failed.
void ViewerSession::ClearSlot(int s) {
    if (!LinkageSlots::ValidSlot(s)) return;
    const size_t i = static_cast<size_t>(s);
    SlotState& slot = Slot[i];
    slot.PathBox.clear();
    slot.SlotInUse = 0;
    slot.SlotPath.clear();
    slot.SelectedBranch = 1;
    ProjectSlotPaths[i].clear();
    Slots.Clear(s);

    // While a project loads its files, the slot keeps the headings and axes the project gave it.
    if (!bLoadingFiles) {
        SlotAxes& axes = Axes[i];
        // The working axes keep their values with ranges marked set, while the kept axes go back
        // to automatic scaling with their default titles.
        axes.WorkX.RangeSet = axes.WorkY.RangeSet = true;
        for (ValueAxis* kept : {&axes.KeptX, &axes.KeptY}) {
            kept->RangeSet = false;
            kept->RangeBranch = 0;
            kept->Auto = true;
        }
        axes.KeptX.Title.Caption = "Distance (m)";
        axes.KeptY.Title.Caption = "Elevation (m)";
        for (size_t m = 0; m < 2; ++m) {
            TextStyle& heading = Chart.Headings[i][m];
            heading.Caption.clear();
            heading.TextSize = 12;
            heading.TextFont = Program.DefaultFont;
        }
    }
    // Time-series picks are cleared even while a project loads.
    slot.TimeSeriesPicks.Clear();

    // The compare profiles are placed on slot 1's file, so they are marked unloaded along with it.
    if (s == 1) {
        // So do the series and profile axes: a project opened and saved unchanged keeps its scales.
        if (!bLoadingFiles)
            for (ValueAxis* axis :
                 {&Options.TimeSeriesX, &Options.TimeSeriesY, &Options.ProfileX, &Options.ProfileY}) {
                axis->RangeSet = false;
                axis->Auto = true;
            }
        Compare.loaded = false;
    }
}

// Differs from ClearSlot only for slot 1, where the open project is forgotten as well.
void ViewerSession::ClearFile(int s) {
    ClearSlot(s);
    if (s != 1) return;
    ProjectPath.clear();
    ProjectFolder.clear();
    StatusProject = "Project: None";
    StatusSaved.clear();
}

// Lists the loaded slots 2..kSlots that loading path into slot 1 by hand would empty; none when
// another slot is the target, while a set of files is being opened, or when path is slot 1's own
// file.
std::vector<int> ViewerSession::SlotsEmptiedBy(int s, const std::string& path) const {
    std::vector<int> emptied;
    if (s != 1 || bLoadingFiles || ReloadsSlotOne(s, path)) return emptied;
    for (int other = 2; other <= kSlots; ++other)
        if (SlotLoaded(other)) emptied.push_back(other);
    return emptied;
}

bool ViewerSession::ReloadsSlotOne(int s, const std::string& path) const {
    return s == 1 && SameFile(path, Slot[1].SlotPath);
}

// Agrees without asking when the file is missing (the load then reports it) or nothing would be
// emptied; with something to empty and no callback, it declines. Loading into File 1 while slot 3
// is loaded asks about "File 3: " and that slot's path.
bool ViewerSession::AgreesToEmpty(int s, const std::string& path, const Confirm& confirm) const {
    if (!FileExists(path)) return true;
    const std::vector<int> emptied = SlotsEmptiedBy(s, path);
    if (emptied.empty()) return true;
    std::string question =
        "Loading " + path + " into File " + std::to_string(s) + " clears the files of the other tabs:\n";
    for (const int other : emptied)
        question += "\nFile " + std::to_string(other) + ": " + Slot[static_cast<size_t>(other)].SlotPath;
    question += "\n\nLoad it and clear them?";
    return confirm && confirm(question);
}

Outcome ViewerSession::Browse(int s, const std::string& path, const Confirm& confirm) {
    if (!LinkageSlots::ValidSlot(s))
        return Outcome::Refused("There is no file slot " + std::to_string(s) + ".");
    const size_t i = static_cast<size_t>(s);
    // Asked before anything changes, so that No leaves every slot as it was.
    if (!AgreesToEmpty(s, path, confirm)) return Outcome::Cancelled();
    // A run written over slot 1's file is loaded again beside the files it is compared with.
    const bool keepOthers = ReloadsSlotOne(s, path);
    // Marked unsaved only for loads by hand; while a project opens, its own saved state stands.
    if (!bLoadingFiles) StatusSaved = "Not Saved";
    // The slot is cleared before the existence check, so a missing file still leaves the slot
    // empty.
    ClearSlot(s);

    if (!FileExists(path)) return Outcome::FileError(MissingFileMessage(path));
    LinkageSlotOptions options;
    options.loadingFiles = bLoadingFiles;
    options.keepOtherSlots = keepOthers;
    // The first load may stop to ask about a large grid; on Yes it runs again with acceptLargeGrid
    // set, on No the slot stays cleared and Cancelled is returned.
    LinkageLoadResult result = Slots.Load(s, path, Parameters, options);
    if (result.NeedsConfirmation()) {
        if (!confirm || !confirm(result.question)) {
            AfterBrowse(s);
            return Outcome::Cancelled();  // the user declined: nothing to report
        }
        options.acceptLargeGrid = true;
        result = Slots.Load(s, path, Parameters, options);
    }
    // On failure SlotPath is still empty from ClearSlot, so AfterBrowse leaves the control-file
    // settings as they were.
    if (!result.IsLoaded()) {
        AfterBrowse(s);
        return result.outcome;
    }

    // Loading slot 1 by hand starts a new set of files.
    if (s == 1 && !bLoadingFiles && !keepOthers)
        for (int other = 2; other <= kSlots; ++other) ClearSlot(other);

    // Must be set before RecordLoaded, which copies it into SlotPath.
    Slot[i].PathBox = path;
    if (!bLoadingFiles)
        TakeFileHeadings(s);
    else
        ApplyProjectBranches(s);
    RecordLoaded(s);
    AfterBrowse(s);
    return result.outcome;
}

// Takes Slots.File(s) without a check, so it is called only after a successful load.
void ViewerSession::RecordLoaded(int s) {
    const size_t i = static_cast<size_t>(s);
    const LinkageFile& file = *Slots.File(s);
    // Only grows: after slots 1 and 3 are loaded it is 3, and a later slot 2 load leaves it at 3.
    NumFiles = std::max<int16_t>(NumFiles, static_cast<int16_t>(s));
    Slot[i].SlotInUse = static_cast<int16_t>(s);
    Slot[i].SlotPath = Slot[i].PathBox;
    Slot[i].nActiveConstituents = static_cast<int16_t>(file.NumActive());
    // Follows the file loaded last, whatever its slot.
    Settings.MaxConstituents = static_cast<int16_t>(file.NumConstituents());
    Axes[i].WorkX.MaxValue = file.DistanceAxisMax();
    Axes[i].WorkY.MaxValue = file.ElevationAxisMax();
    Settings.CurrentSnapshot = 0;
    Animation.startIndex = 0;
}

// Headings 0 and 1 take the file's titles 1 and 2 with blanks trimmed; the slot's file must be
// loaded.
void ViewerSession::TakeFileHeadings(int s) {
    const LinkageFile& file = *Slots.File(s);
    const size_t i = static_cast<size_t>(s);
    Chart.Headings[i][0].Caption = std::string(TrimBlanks(file.Title(1)));
    Chart.Headings[i][1].Caption = std::string(TrimBlanks(file.Title(2)));
}

// Applies the branch IDs and mouth river miles a project gave the slot, once, since the pending
// flag is cleared first.
void ViewerSession::ApplyProjectBranches(int s) {
    SlotState& slot = Slot[static_cast<size_t>(s)];
    if (!slot.ProjectBranchesPending) return;
    slot.ProjectBranchesPending = false;
    const int nbr = Slots.File(s)->NBR();
    // BranchID is shared by all slots and indexed from 1, so it grows to NBR + 1 entries; a branch
    // the project did not name gets an empty ID and a mouth of 0.
    if (BranchID.size() < static_cast<size_t>(nbr) + 1) BranchID.resize(static_cast<size_t>(nbr) + 1);
    std::vector<float>& mouth = Slots.BranchMouthRM(s);
    for (int j = 1; j <= nbr; ++j) {
        const auto id = slot.ProjectBranchID.find(j);
        BranchID[static_cast<size_t>(j)] = id == slot.ProjectBranchID.end() ? std::string() : id->second;
        const auto rm = slot.ProjectMouthRM.find(j);
        mouth[static_cast<size_t>(j)] = rm == slot.ProjectMouthRM.end() ? 0.0f : rm->second;
    }
}

// Remembers the loaded file's folder and looks there for qx_con.npt; the control file's path and
// folder are both set when it exists and both emptied when it does not.
void ViewerSession::AfterBrowse(int s) {
    const std::string& loaded = Slot[static_cast<size_t>(s)].SlotPath;
    if (loaded.empty()) return;
    LastFileFolder = SplitPath(loaded).folder;
    const std::string control = LastFileFolder + "qx_con.npt";
    Settings.ControlFilePath = FileExists(control) ? control : std::string();
    Settings.ControlFileFolder = Settings.ControlFilePath.empty() ? std::string() : LastFileFolder;
}

// A folder anywhere in the list decides at once, giving its first project by sorted name, or
// nothing when it holds none (the items around it are ignored). Otherwise only the last item
// counts: a ".qxp" name is returned for the caller to open, anything else is loaded into slot s
// here.
DropOutcome ViewerSession::Drop(int s, const std::vector<std::string>& items, const Confirm& confirm) {
    DropOutcome outcome;
    if (!LinkageSlots::ValidSlot(s)) return outcome;
    std::string last;
    for (const std::string& item : items) {
        if (FolderExists(item)) {
            // A folder stands for the project in it: the first ".qxp" file by name.
            std::vector<std::string> projects;
            std::error_code ec;
            // An error while listing ends the scan quietly; an error on one entry only skips it.
            for (std::filesystem::directory_iterator it(item, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code fileEc;
                if (it->is_regular_file(fileEc) && IsProjectName(it->path().filename().string()))
                    projects.push_back(it->path().string());
            }
            if (projects.empty()) return outcome;
            std::sort(projects.begin(), projects.end());
            outcome.kind = DropOutcome::Kind::Project;
            outcome.path = projects.front();
            return outcome;
        }
        last = item;
    }
    if (last.empty()) return outcome;
    if (IsProjectName(last)) {
        outcome.kind = DropOutcome::Kind::Project;
        outcome.path = last;
        return outcome;
    }

    outcome.kind = DropOutcome::Kind::Linkage;
    outcome.path = last;
    // The kind is already set, so the caller learns that a linkage file was meant even though it
    // is missing.
    if (!FileExists(last)) {
        ClearSlot(s);
        outcome.load = Outcome::FileError(MissingFileMessage(last));
        return outcome;
    }
    if (!AgreesToEmpty(s, last, confirm)) {
        outcome.load = Outcome::Cancelled();
        return outcome;
    }
    const bool keepOthers = ReloadsSlotOne(s, last);
    LinkageSlotOptions options;
    options.loadingFiles = bLoadingFiles;
    options.keepOtherSlots = keepOthers;
    // Unlike Browse, the slot is not cleared before loading, and a drop neither marks the project
    // unsaved nor sets headings, branches or the control file; the slot is cleared only when the
    // load fails.
    LinkageLoadResult result = Slots.Load(s, last, Parameters, options);
    if (result.NeedsConfirmation() && confirm && confirm(result.question)) {
        options.acceptLargeGrid = true;
        result = Slots.Load(s, last, Parameters, options);
    }
    // A large grid the user declined stays Cancelled: nothing to report.
    outcome.load = result.outcome;
    if (!result.IsLoaded()) {
        ClearSlot(s);
        return outcome;
    }
    if (s == 1 && !bLoadingFiles && !keepOthers)
        for (int other = 2; other <= kSlots; ++other) ClearSlot(other);
    Slot[static_cast<size_t>(s)].PathBox = last;
    RecordLoaded(s);
    return outcome;
}

// ---- Projects -------------------------------------------------------------------------------------------

namespace {

// A relative path (a recent entry kept so by an earlier version) would open whatever project of that
// name the current folder holds: which folder it meant is not known.
std::optional<ProjectOutcome> RefusedAsRelative(const std::string& path) {
    if (!QXPost_Module::IsRelativePath(path)) return std::nullopt;
    ProjectOutcome outcome;
    outcome.outcome = Outcome::Refused("The project " + qx::QuotedPrefix(path, 80) +
                                       " does not name its folder, so it is not known which file it "
                                       "is. Open it with \"Open Project\".  Nothing was opened.");
    outcome.notices.push_back({outcome.outcome.Message(), Notice::Icon::Critical});
    return outcome;
}

}  // namespace

// Puts the menu entry's path in path, left empty on any refusal. An index outside
// 0..LastPriorIndex or past the list gives Cancelled with no notice; a relative entry is removed
// from the list.
ProjectOutcome ViewerSession::RecentProject(int index, std::string& path) {
    const RecentProjects& recent = Program.Recent;
    if (index < 0 || index > recent.LastPriorIndex || static_cast<size_t>(index) >= recent.PriorProjects.size())
        return {Outcome::Cancelled(), {}};
    path = recent.PriorProjects[static_cast<size_t>(index)];
    if (std::optional<ProjectOutcome> refused = RefusedAsRelative(path)) {
        QXPost_Module::RemoveRecentProject(Program.Recent, index);
        path.clear();
        return std::move(*refused);
    }
    // A project that is gone (or is no project) is told before anything is asked about the open one;
    // its entry stays, as the folder may come back (a drive not mounted).
    if (const Outcome checked = QXPrePro_Module::CheckProjectFile(path); !checked) {
        path.clear();
        return {checked, {{checked.Message(), Notice::Icon::Critical}}};
    }
    return {Outcome::Ok(), {}};
}

ProjectOutcome ViewerSession::OpenProject(const std::string& path, const Confirm& confirm) {
    ProjectOutcome outcome;
    if (std::optional<ProjectOutcome> refused = RefusedAsRelative(path)) return std::move(*refused);
    // A file that is no project is refused while the open project, its slots and the recent list are
    // still as they were.
    if (const Outcome checked = QXPrePro_Module::CheckProjectFile(path); !checked) {
        outcome.outcome = checked;
        outcome.notices.push_back({checked.Message(), Notice::Icon::Critical});
        return outcome;
    }
    // Set only after the checks pass; a failed read of the project clears it again.
    ProjectPath = path;
    // The working settings start again from the settings file, not from the project open before. What
    // its values could not give was told at start-up.
    QXPrePro_Module::InitDefaults(SettingsStore, Participants);
    outcome.outcome = OpenProjectFiles(confirm, outcome.notices);
    // Cleared whatever the outcome, since LoadSlotFile leaves it set.
    bLoadingFiles = false;
    // A success that leaves no ProjectPath is turned into a refusal, so no empty entry reaches the
    // recent list.
    if (outcome.outcome && ProjectPath.empty())
        outcome.outcome = Outcome::Refused("No project file was named.");
    if (outcome.outcome) {
        // A copy is passed, so AddRecentProject cannot change ProjectPath through its argument.
        std::string recent = ProjectPath;
        QXPost_Module::AddRecentProject(Program.Recent, recent);
    }
    return outcome;
}

Outcome ViewerSession::OpenProjectFiles(const Confirm& confirm, std::vector<Notice>& notices) {
    // The slots are cleared under the caller's flag, so a menu open resets axes and headings here
    // before ReadProject fills them; LoadSlotFile then sets bLoadingFiles, so the loads that
    // follow keep what the project gave.
    const bool loading = bLoadingFiles;
    for (int s = 1; s <= kSlots; ++s) {
        // Cleared first so that branches left pending by an earlier project are not applied to
        // this one's files.
        Slot[static_cast<size_t>(s)].ProjectBranchesPending = false;
        ClearSlot(s);
    }
    Settings.CompareFile.clear();
    Settings.HeadwaterFile.clear();
    Compare = CompareData{};
    Headwater = HeadwaterData{};

    const Outcome read = QXPrePro_Module::ReadProject(*this);
    if (!read) {
        // Nothing of the project is in force: no project is open.
        notices.push_back({read.Message(), Notice::Icon::Critical});
        ProjectPath.clear();
        ProjectFolder.clear();
        StatusProject = "Project: None";
        bLoadingFiles = loading;
        return read;
    }
    // A project file that is not there is told (every key keeps its default), and so are values the
    // project holds outside their limits.
    if (read.HasWarning()) notices.push_back({read.Message()});
    StatusProject = "Project: " + SplitPathExt(ProjectPath).name;
    StatusSaved.clear();

    bool slotsLoaded = true;
    // Slots are loaded in order and empty paths skipped, so a project may leave gaps; the first
    // failure stops the rest.
    for (int n = 1; n <= kSlots; ++n) {
        const std::string path = ProjectSlotPaths[static_cast<size_t>(n)];
        Slot[static_cast<size_t>(n)].PathBox = path;
        if (path.empty()) continue;
        if (!LoadSlotFile(n, path, confirm, notices)) {
            // Browse forgets the path of a slot it could not load; the project keeps naming it.
            ProjectSlotPaths[static_cast<size_t>(n)] = path;
            slotsLoaded = false;
            break;
        }
    }
    // Without slot 1's file the measured data have nothing to be placed on, so they are skipped; a
    // failure in a later slot still lets them load.
    if (!slotsLoaded && !SlotLoaded(1)) return read;

    // What the measured data's readers left out or doubted is told as the failures are.
    if (FileExists(Settings.CompareFile)) {
        const Outcome loaded = LoadCompareFile(Settings.StartYear);
        if (loaded.HasWarning()) notices.push_back({loaded.Message(), Notice::Icon::Information});
        if (!loaded) {
            notices.push_back({loaded.Message(), Notice::Icon::Exclamation});
            // A failed compare file ends the open here, so the headwater file and the axis copy
            // below are skipped.
            return read;
        }
    }
    if (FileExists(Settings.HeadwaterFile)) {
        const Outcome loaded = LoadHeadwaterFile(Settings.StartYear);
        if (loaded.HasWarning()) notices.push_back({loaded.Message(), Notice::Icon::Information});
        if (!loaded) notices.push_back({loaded.Message(), Notice::Icon::Exclamation});
    }
    // Only an open that gets this far ends with every working axis reset to the kept one the
    // project gave.
    for (SlotAxes& axes : Axes) {
        axes.WorkX = axes.KeptX;
        axes.WorkY = axes.KeptY;
    }
    return read;
}

// The new path and status are set before the write and stay when it fails; ProjectFolder and the
// recent list change only on success.
Outcome ViewerSession::SaveProject(const std::string& path) {
    ProjectPath = path;
    StatusProject = "Project: " + SplitPath(path).name;
    StatusSaved.clear();
    for (int n = 1; n <= kSlots; ++n) {
        const std::string& box = Slot[static_cast<size_t>(n)].PathBox;
        // Only slot paths that exist on disk are saved; a box naming a missing file is saved as
        // empty.
        ProjectSlotPaths[static_cast<size_t>(n)] = FileExists(box) ? box : std::string();
    }
    const Outcome written = QXPrePro_Module::WriteProject(*this);
    if (!written) return written;
    // Relative paths of the project now start from its own folder.
    ProjectFolder = SplitPath(path).folder;
    std::string recent = ProjectPath;
    QXPost_Module::AddRecentProject(Program.Recent, recent);
    return Outcome::Ok();
}

// A MaxPriorIndex past the menu is cut to kMenuLength - 1, the list resized to kMenuLength and
// LastPriorIndex clamped; the menu is enabled when LastPriorIndex is at least 0, and its entries
// are 0..LastPriorIndex within the list's size.
RecentMenu ViewerSession::UpdatePriorMenus() {
    RecentProjects& recent = Program.Recent;
    constexpr int16_t last = RecentProjects::kMenuLength - 1;
    if (recent.MaxPriorIndex > last) {
        recent.MaxPriorIndex = last;
        recent.PriorProjects.resize(RecentProjects::kMenuLength);
        recent.LastPriorIndex = std::min<int16_t>(recent.LastPriorIndex, last);
    }
    RecentMenu menu;
    menu.enabled = recent.LastPriorIndex >= 0;
    for (int i = 0; i <= recent.LastPriorIndex && static_cast<size_t>(i) < recent.PriorProjects.size(); ++i)
        menu.entries.push_back(recent.PriorProjects[static_cast<size_t>(i)]);
    return menu;
}

// ---- Measured data --------------------------------------------------------------------------------------

Outcome ViewerSession::LoadCompareFile(int year) {
    // Emptied first, so a refusal or a failed read leaves no old profiles behind.
    Compare = CompareData{};
    const std::shared_ptr<const LinkageFile> file = Slots.File(1);
    if (!file) {
        return Outcome::Refused("Error loading Calibration File <" + Settings.CompareFile +
                                ">!\nFile slot 1 holds no linkage file to place the profiles on.");
    }
    CompareOptions options;
    options.distanceUnits = Options.Calibration.CompareUnits[0];
    options.depthUnits = Options.Calibration.CompareUnits[1];
    options.year = year;
    options.gridInvalid = Settings.GridInvalid;
    // A copy of slot 1's mouth distances, so setting the unset ones to 0 leaves the slot's own
    // values at kNotSet.
    options.branchMouthRM = Slots.BranchMouthRM(1);
    // A branch whose mouth was never given counts from 0, as the measured-data dialog shows it.
    for (float& rm : options.branchMouthRM)
        if (rm == LinkageSlots::kNotSet) rm = 0;
    return MeasuredData::LoadCompareFile(Settings.CompareFile, *file, options, Compare);
}

Outcome ViewerSession::LoadHeadwaterFile(int year) {
    // Emptied before reading; HWSegment is worked out again whatever the read's outcome.
    Headwater = HeadwaterData{};
    Outcome status =
        MeasuredData::LoadHeadwaterFile(Settings.HeadwaterFile, year, Settings.HWELUnits, Headwater);
    Options.Calibration.HWSegment = HeadwaterSegment();
    return status;
}

// -1 without a slot-1 file; otherwise the segment at Settings.HWRM, with branch argument 1,
// measured from branch 1's mouth, which counts as 0 when the list has no branch 1 or its mouth is
// kNotSet.
int32_t ViewerSession::HeadwaterSegment() {
    const std::shared_ptr<const LinkageFile> file = Slots.File(1);
    if (!file) return -1;
    const std::vector<float>& mouth = Slots.BranchMouthRM(1);
    float mouthRM = mouth.size() > 1 ? mouth[1] : 0.0f;
    if (mouthRM == LinkageSlots::kNotSet) mouthRM = 0;
    return ModelArrays::SegmentAtDistance(*file, Settings.HWRM, mouthRM, 1, Settings.HWRMUnits);
}
