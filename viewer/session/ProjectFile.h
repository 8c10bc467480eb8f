// The project file (".qxp"): one working set of the viewer in an INI-style text file: the linkage files
// of slots 1 to 4, slot 1's dimensions, branch identifiers and mouth distances, the measured-data files
// and calibration options, and the options and chart styles of the views.
//
// Sections, in the order the writer sets their keys: "Config", "QXLFile1" .. "QXLFile4", "Config"
// again, "Calibration", "Long_Prof", "Vector_Plot", "Contour_Plot", "Time Series", "Profiles",
// "Parameters", "Calibration" again, "Line_Settings_1" .. "Line_Settings_10", "Coordinates", "General
// Series" and "Segment Sections". Style records are stored with the keys of their savers.
//
// A slot's axis ranges belong to the branch they were set for: "XAxis_Branch" and "YAxis_Branch" in the
// slot's section name it, when it is known; a range without it may be any branch's (BranchCells.h).
//
// Paths are stored relative to the project's folder where they lie in it or below ("a.qxl",
// "./run1/a.qxl"), so that a project moved together with its files still finds them; other paths are
// stored as they are. Numbers are written as the shortest text that reads back to the same value and
// read with "." as the decimal point whatever the locale; doubles are read back as doubles.
//
// Reading applies the project to the working settings: a key the file lacks (or leaves blank) keeps the
// value in force, which after the reset of a project open is the settings file's or the start value,
// unless the key names another default. A contour option outside its limits keeps the value in force
// too, and is reported with the file, section and key. Writing first reads the file it replaces, so that
// sections and keys the viewer does not write survive; a key already present keeps its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "IniStore.h"
#include "ViewerSession.h"

namespace QXPrePro_Module {

// The sections a project file is written with, in the order of the header above (each once).
const std::vector<std::string>& ProjectSections();
// Whether a file may be opened as a project, asked before anything of the open project is given up: a
// file that is not there (a FileError, the store's "The file [path] does not exist!"), one that cannot
// be read (a FileError, or Refused beyond the store's limits) or one that holds none of the project's
// sections (Refused: a text file, a settings file of another program) is refused with a message naming
// it. A project that is not there is not opened as an empty one: it would become the open project, and
// the next save would write an empty session under its name.
Outcome CheckProjectFile(const std::string& path);

// Reads the project at `session.ProjectPath` into the session's store and applies it. `ProjectFolder`
// becomes the project's folder. A file that is not there fails with the store's "does not exist"
// message, one that cannot be read with "Bad QX Post Configuration File!" and the reason. The warning
// of a successful read tells of the values the project holds outside their limits, and of those its
// number keys could not give (no number, or one beyond the field's range), each with the file, the line
// and the key: the first few, and how many more.
Outcome ReadProject(ViewerSession& session);
// Applies a project held in a store; `session.ProjectFolder` is the base of its relative paths. Returns
// the messages on values kept because the project's were outside their limits, each naming
// `session.ProjectPath`.
std::vector<std::string> ApplyProject(ViewerSession& session, const IniStore& store);

// Sets every key of the project into the store, paths relative to projectFolder.
void StoreProject(ViewerSession& session, IniStore& store, std::string_view projectFolder);
// Writes the project to `session.ProjectPath` (atomically), keeping the keys of the file it replaces
// that the viewer does not write. A file there that cannot be read is not replaced.
Outcome WriteProject(ViewerSession& session);

}  // namespace QXPrePro_Module
