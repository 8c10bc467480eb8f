// The editor's settings file "RI_Daza.nvl": an INI-style table of sections with key/value pairs, held
// in memory for the whole run. The main window loads it quietly at start and reads the tool paths,
// and at exit refills it with the one section it keeps and writes it back.
//
// The file is of the same format as the viewer's settings and project files, and the table is the
// one both programs share (IniStore, common/IniFile.h): sections are matched by name in any letter
// case on lookup and on setting, but the loader merges headers only when their names are exactly
// equal; keys always match exactly; key lines met before the first header are neither looked up nor
// saved; and whatever a load reads, a save writes so that the next load reads it back the same.
#pragma once

#include <cstdint>
#include <string>

#include "IniFile.h"
#include "Outcome.h"

// Outcome flag shared with the directory chooser: -1 after a cancelled choice or a missing file on a
// load that is not quiet, else 0.
extern int16_t bAbort;

namespace NVL_Module {

// The table, one for the run.
IniStore& Table();

// Empties the table and fills it from the file. A missing file is a FileError ("The file [path] does
// not exist!") unless `quiet` is not 0; a file that cannot be read, or holds more sections or keys
// than a table can, fails with a message naming the file (and the line), keeping what was read.
Outcome LoadINIFile(const std::string& path, int16_t quiet);
std::string GetINIValue(const std::string& section, const std::string& key, const std::string& defaultValue);
void SetINIValue(const std::string& section, const std::string& key, const std::string& value);
// Writes the table (lines ended by CR LF) by qx::SaveFile's rules, so a failed save leaves the old
// file whole. With `overwrite` 0 the table is appended to the old text. Empties the table afterwards
// unless `keep` is non-zero. Fails with "Error saving INI file. Check path and permissions." and the
// reason when the file cannot be written (the table is then left as it was).
Outcome SaveINIFile(const std::string& path, int16_t overwrite, int16_t keep);

std::string TrimOrDefault(const std::string& text, const std::string& defaultValue);
std::string RemoveChar(const std::string& text, const std::string& character);
bool IsDirectory(const std::string& path);

}  // namespace NVL_Module
