/*
 * Holds the settings file as one process-wide table: LoadINIFile fills it, GetINIValue and
 * SetINIValue read and change it, and SaveINIFile writes it back. Sections() and SectionCount()
 * are function-local statics shared by every caller. Slot 0 of each vector is a placeholder, so
 * every loop runs from 1 to the count.
 */
#include "NVL_Module.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "PathUtilities.h"
#include "Utilities.h"

int16_t bAbort = 0;

namespace NVL_Module {
namespace {

// Counts are int16_t, so 32767 sections, or 32767 pairs in one section, is the limit; past it,
// further additions are dropped without any error.
constexpr int kMaxCount = std::numeric_limits<int16_t>::max();

std::string Trim(const std::string& text) {
    return std::string(Utilities::TrimBlanks(text));
}

// Appends a section named `name`; -1 when the table is full.
int AppendSection(const std::string& name) {
    int16_t& count = SectionCount();
    if (count >= kMaxCount) return -1;
    ++count;
    auto& sections = Sections();
    // Slot 0 stays unused: the first append grows the vector to size 2 and returns 1.
    sections.resize(static_cast<size_t>(count) + 1);
    sections[static_cast<size_t>(count)] = IniSection{};
    sections[static_cast<size_t>(count)].Name = name;
    return count;
}

void PutPair(IniSection& s, const std::string& key, const std::string& value) {
    // A repeated key overwrites the earlier one, so the last value of a key within one section
    // wins.
    for (int i = 1; i <= s.Count; ++i) {
        if (s.Keys[static_cast<size_t>(i)] == key) {
            s.Values[static_cast<size_t>(i)] = value;
            return;
        }
    }
    if (s.Count >= kMaxCount) return;
    ++s.Count;
    s.Keys.resize(static_cast<size_t>(s.Count) + 1);
    s.Values.resize(static_cast<size_t>(s.Count) + 1);
    s.Keys[static_cast<size_t>(s.Count)] = key;
    s.Values[static_cast<size_t>(s.Count)] = value;
}

}  // namespace

std::vector<IniSection>& Sections() {
    static std::vector<IniSection> sections(1);
    return sections;
}

int16_t& SectionCount() {
    static int16_t count = 0;
    return count;
}

Outcome LoadINIFile(const std::string& path, int16_t quiet) {
    // Both are reset even when the file turns out to be missing, so a load never merges with a
    // table left from before.
    SectionCount() = 0;
    Sections().assign(1, IniSection{});
    bAbort = 0;
    if (!Utilities::FileExists(path)) {
        if (quiet != 0) return Outcome::Ok();
        bAbort = -1;
        return Outcome::FileError("The file [" + path + "] does not exist!");
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int current = 0;
    while (std::getline(in, line)) {
        // Binary reads keep the CR of CR LF lines; it is dropped so that it never reaches names or
        // values.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a '[' in the very first column opens a header, and every bracket in the line is
        // stripped, so "[Tools]" names the section "Tools".
        if (!line.empty() && line.front() == '[') {
            const std::string name = RemoveChar(RemoveChar(line, "]"), "[");
            int found = -1;
            for (int i = 1; i <= SectionCount(); ++i) {
                if (Sections()[static_cast<size_t>(i)].Name == name) {
                    found = i;
                    break;
                }
            }
            // An exactly equal name reopens that section, and later pairs merge into it; when the
            // table is full, `current` stays put and the pairs join the previous section.
            if (found < 0) found = AppendSection(name);
            if (found >= 0) current = found;
            continue;
        }
        // Only the whole line is trimmed before it is split at its first '=': "Path = x" gives key
        // "Path " and value " x".
        const std::string trimmed = Trim(line);
        const size_t eq = trimmed.find('=');
        if (eq == std::string::npos) continue;
        PutPair(Sections()[static_cast<size_t>(current)], trimmed.substr(0, eq), trimmed.substr(eq + 1));
    }
    return Outcome::Ok();
}

std::string GetINIValue(const std::string& section, const std::string& key, const std::string& defaultValue) {
    const std::string wanted = Utilities::ToUpper(section);
    for (int i = 1; i <= SectionCount(); ++i) {
        const IniSection& s = Sections()[static_cast<size_t>(i)];
        if (Utilities::ToUpper(s.Name) != wanted) continue;
        for (int k = 1; k <= s.Count; ++k) {
            if (s.Keys[static_cast<size_t>(k)] == key) return s.Values[static_cast<size_t>(k)];
        }
    }
    return defaultValue;
}

void AddINIKey(int16_t index) {
    if (index < 1 || index > SectionCount()) return;
    IniSection& s = Sections()[static_cast<size_t>(index)];
    if (s.Count >= kMaxCount) return;
    ++s.Count;
    s.Keys.resize(static_cast<size_t>(s.Count) + 1);
    s.Values.resize(static_cast<size_t>(s.Count) + 1);
}

void SetINIValue(const std::string& section, const std::string& key, const std::string& value) {
    // Only the first section whose name matches in any case is changed. A missing key is added
    // there, and a full section ends the call with nothing stored.
    const std::string wanted = Utilities::ToUpper(section);
    for (int i = 1; i <= SectionCount(); ++i) {
        IniSection& s = Sections()[static_cast<size_t>(i)];
        if (Utilities::ToUpper(s.Name) != wanted) continue;
        for (int k = 1; k <= s.Count; ++k) {
            if (s.Keys[static_cast<size_t>(k)] == key) {
                s.Values[static_cast<size_t>(k)] = value;
                return;
            }
        }
        if (s.Count >= kMaxCount) return;
        AddINIKey(static_cast<int16_t>(i));
        s.Keys[static_cast<size_t>(s.Count)] = key;
        s.Values[static_cast<size_t>(s.Count)] = value;
        return;
    }
    const int added = AppendSection(section);
    if (added >= 0) PutPair(Sections()[static_cast<size_t>(added)], key, value);
}

Outcome SaveINIFile(const std::string& path, int16_t overwrite, int16_t keep) {
    namespace fs = std::filesystem;
    static const std::string kFailed = "Error saving INI file. Check path and permissions.";
    std::ostringstream text;
    // With `overwrite` 0, the old file's bytes come first and the whole table is appended after
    // them, not merged into them.
    if (overwrite == 0 && Utilities::FileExists(path)) {
        std::ifstream old(path, std::ios::binary);
        text << old.rdbuf();
    }
    for (int i = 1; i <= SectionCount(); ++i) {
        const IniSection& s = Sections()[static_cast<size_t>(i)];
        text << '[' << s.Name << "]\r\n";
        for (int k = 1; k <= s.Count; ++k) {
            text << s.Keys[static_cast<size_t>(k)] << '=' << s.Values[static_cast<size_t>(k)] << "\r\n";
        }
    }
    const fs::path target(path);
    fs::path temp = target;
    // Writing to "<path>.tmp" and then renaming it means the target changes only after a complete
    // write.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return Outcome::FileError(kFailed);
        const std::string content = text.str();
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        // close() flushes, so write errors that surface late show up here; the partial temporary
        // file is then removed.
        if (!out) {
            std::error_code ec;
            fs::remove(temp, ec);
            return Outcome::FileError(kFailed);
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return Outcome::FileError(kFailed);
    }
    if (keep == 0) {
        SectionCount() = 0;
        Sections().assign(1, IniSection{});
    }
    return Outcome::Ok();
}

std::string TrimOrDefault(const std::string& text, const std::string& defaultValue) {
    std::string t = Trim(text);
    return t.empty() ? defaultValue : t;
}

std::string RemoveChar(const std::string& text, const std::string& character) {
    // The text is trimmed first. With a one-character `character`, every instance is removed, so
    // (" [a] ", "]") gives "[a".
    std::string t = Trim(text);
    if (character.empty()) return t;
    for (size_t at = t.find(character); at != std::string::npos; at = t.find(character)) t.erase(at, 1);
    return t;
}

bool IsDirectory(const std::string& path) {
    // The error_code overload returns false for a missing or unreadable path instead of throwing.
    std::error_code ec;
    const std::string p = Trim(path);
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

}  // namespace NVL_Module
