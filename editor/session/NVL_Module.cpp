/*
 * Keeps one run-wide IniStore and wraps its load, lookup, set and save. `bAbort` is reset by every
 * load and set to -1 only when a load that is not quiet finds no file. The text and folder helpers
 * trim blanks first.
 */
#include "NVL_Module.h"

#include <filesystem>
#include <system_error>

#include "PathUtilities.h"
#include "Utilities.h"

int16_t bAbort = 0;

namespace NVL_Module {

IniStore& Table() {
    // A function-local static is built on the first call and shared by every caller, which is why
    // each load clears it first.
    static IniStore table;
    return table;
}

Outcome LoadINIFile(const std::string& path, int16_t quiet) {
    // The table is cleared before the file is looked for, so even a quiet load of a missing file
    // leaves it empty.
    Table().Clear();
    bAbort = 0;
    if (!Utilities::FileExists(path)) {
        if (quiet != 0) return Outcome::Ok();
        bAbort = -1;
        return Outcome::FileError("The file [" + path + "] does not exist!");
    }
    // A file that exists but fails to read leaves `bAbort` at 0; only the returned Outcome tells
    // of the failure.
    return Table().LoadFile(path, quiet != 0);
}

std::string GetINIValue(const std::string& section, const std::string& key, const std::string& defaultValue) {
    return Table().GetValue(section, key, defaultValue);
}

void SetINIValue(const std::string& section, const std::string& key, const std::string& value) {
    Table().SetValue(section, key, value);
}

Outcome SaveINIFile(const std::string& path, int16_t overwrite, int16_t keep) {
    return Table().SaveFile(path, overwrite != 0, keep != 0);
}

std::string TrimOrDefault(const std::string& text, const std::string& defaultValue) {
    const std::string_view t = Utilities::TrimBlanks(text);
    return t.empty() ? defaultValue : std::string(t);
}

std::string RemoveChar(const std::string& text, const std::string& character) {
    std::string t(Utilities::TrimBlanks(text));
    if (character.empty()) return t;
    // The search restarts from the front after each erase. For example, "a-b-c" with "-" becomes
    // "abc".
    for (size_t at = t.find(character); at != std::string::npos; at = t.find(character)) t.erase(at, 1);
    return t;
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    const std::string p(Utilities::TrimBlanks(path));
    // With the error_code overload a failed lookup gives false instead of throwing. A path that is
    // blank after trimming is never looked up.
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace NVL_Module
