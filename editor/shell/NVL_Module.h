// The editor's settings file "RI_Daza.nvl": an INI-style table of sections with key/value pairs, held
// in memory for the whole run. The main window loads it quietly at start and reads the tool paths,
// and at exit refills it with the one section it keeps and writes it back.
//
// Sections are matched by name in any letter case on lookup and on setting, but the loader merges
// headers only when their names are exactly equal; keys always match exactly. Element 0 of the table
// holds key lines met before the first header: no lookup sees them and no save writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Outcome.h"

struct IniSection {
    std::string Name;
    int16_t Count = 0;
    std::vector<std::string> Keys{std::string()};  // element 0 unused
    std::vector<std::string> Values{std::string()};
};

// Outcome flag shared with the directory chooser: -1 after a cancelled choice or a missing file on a
// load that is not quiet, else 0.
extern int16_t bAbort;

namespace NVL_Module {

// The table: elements 1 to SectionCount() are the sections in the order first met.
std::vector<IniSection>& Sections();
int16_t& SectionCount();

// Empties the table and fills it from the file. A missing file is a FileError ("The file [path] does
// not exist!") unless `quiet` is not 0.
Outcome LoadINIFile(const std::string& path, int16_t quiet);
std::string GetINIValue(const std::string& section, const std::string& key, const std::string& defaultValue);
void SetINIValue(const std::string& section, const std::string& key, const std::string& value);
// Grows section `index` by one empty pair.
void AddINIKey(int16_t index);
// Writes the table (lines ended by CR LF) through a temporary file renamed over `path`, so a failed
// save leaves the old file whole. With `overwrite` 0 the table is appended to the old text. Empties
// the table afterwards unless `keep` is non-zero. A FileError when the file cannot be written (the
// table is then left as it was).
Outcome SaveINIFile(const std::string& path, int16_t overwrite, int16_t keep);

std::string TrimOrDefault(const std::string& text, const std::string& defaultValue);
std::string RemoveChar(const std::string& text, const std::string& character);
bool IsDirectory(const std::string& path);

}  // namespace NVL_Module
