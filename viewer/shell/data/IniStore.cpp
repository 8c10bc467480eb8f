/*
 * Loads an INI-style text into sections of keys and values, answers lookups and changes by section
 * and key, and writes the table back as CR LF text. IniSection keeps keys and values in two
 * parallel vectors in order of first appearance, with a map from key to position for exact
 * lookups. IniStore keeps sections in file order and searches them one by one. The readers at the
 * end turn stored texts into numbers, flags, text and dates, each with its own rule for blank,
 * non-numeric and out-of-range input.
 */
#include "IniStore.h"

#include <clocale>
#include <cmath>

// ---- IniSection ---------------------------------------------------------------------------------------

int IniSection::Find(std::string_view key) const {
    const auto it = index_.find(std::string(key));
    return it == index_.end() ? -1 : it->second;
}

void IniSection::Set(std::string_view key, std::string_view value) {
    const int i = Find(key);
    if (i >= 0) {
        // An existing key keeps its position; only its value changes.
        values_[static_cast<size_t>(i)] = value;
        return;
    }
    // The index is recorded before the push so that it equals the new element's position.
    index_.emplace(std::string(key), static_cast<int>(keys_.size()));
    keys_.emplace_back(key);
    values_.emplace_back(value);
}

// ---- IniStore -----------------------------------------------------------------------------------------

Outcome IniStore::LoadFile(const std::filesystem::path& path, bool quiet) {
    Clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (quiet) return Outcome::Ok();
        return Outcome::FileError("The file [" + path.string() + "] does not exist!");
    }
    std::string content;
    // A read failure returns here, and the store stays empty from the Clear above.
    if (Outcome read = General_Utilities::ReadWholeFile(path, content, kMaxFileBytes); !read) return read;
    return LoadText(content, path.string());
}

Outcome IniStore::LoadText(std::string_view text, std::string_view fileName) {
    using General_Utilities::RemoveChars;
    Clear();
    // Sections by their exact name while loading: headers match with regard to letter case.
    std::unordered_map<std::string, size_t> byName;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t current = kNone;
    size_t pos = 0;
    long lineNumber = 0;
    while (pos < text.size()) {
        // CR LF is one line end, and a lone CR or LF is one too, so "a\r\rb" gives "a", an empty
        // line and "b".
        const size_t end = text.find_first_of("\r\n", pos);
        const std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (end == std::string_view::npos)
            pos = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            pos = end + 2;
        else
            pos = end + 1;
        ++lineNumber;

        if (!line.empty() && line[0] == '[') {
            // For "[ General ]", the first call trims and drops "]", giving "[ General ". The
            // second trims again and drops "[", giving " General".
            std::string name = RemoveChars(RemoveChars(line, ']'), '[');
            // Headers match with exact case here, unlike in GetValue, so "[general]" and
            // "[General]" become two sections. Lookups then use the first of them that has the
            // key.
            const auto found = byName.find(name);
            if (found != byName.end()) {
                current = found->second;
                continue;
            }
            // The limit counts only new sections. On refusal, the sections read so far stay in the
            // store.
            if (SectionCount() >= kMaxCount) {
                return Outcome::Refused("The file [" + std::string(fileName) + "] has more than " +
                                        std::to_string(kMaxCount) + " sections (line " +
                                        std::to_string(lineNumber) + ").");
            }
            current = sections_.size();
            byName.emplace(name, current);
            sections_.emplace_back(std::move(name));
            continue;
        }
        const std::string_view trimmed = General_Utilities::TrimBlanks(line);
        const size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos || current == kNone) continue;
        IniSection& section = sections_[current];
        const std::string_view key = trimmed.substr(0, equals);
        // Replacing an existing key never grows the section, so only a new key can break the
        // limit.
        if (section.Count() >= kMaxCount && section.Find(key) < 0) {
            return Outcome::Refused("The file [" + std::string(fileName) + "] has more than " +
                                    std::to_string(kMaxCount) + " keys in section [" + section.Name() +
                                    "] (line " + std::to_string(lineNumber) + ").");
        }
        section.Set(key, trimmed.substr(equals + 1));
    }
    return Outcome::Ok();
}

std::string IniStore::GetValue(std::string_view section, std::string_view key, std::string_view deflt) const {
    // A section with the right name but without the key does not end the search; a later section
    // with the same name can still answer.
    for (const IniSection& s : sections_) {
        if (!General_Utilities::EqualsIgnoreCase(s.Name(), section)) continue;
        const int i = s.Find(key);
        if (i >= 0) return s.Value(i);
    }
    return std::string(deflt);
}

void IniStore::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    // Only the first matching section is changed, even when a later section with the same name
    // holds the key.
    for (IniSection& s : sections_) {
        if (General_Utilities::EqualsIgnoreCase(s.Name(), section)) {
            s.Set(key, value);
            return;
        }
    }
    sections_.emplace_back(std::string(section));
    sections_.back().Set(key, value);
}

std::string IniStore::Text() const {
    std::string out;
    for (const IniSection& s : sections_) {
        out += '[';
        out += s.Name();
        out += "]\r\n";
        for (int i = 0; i < s.Count(); ++i) {
            out += s.Key(i);
            out += '=';
            out += s.Value(i);
            out += "\r\n";
        }
    }
    return out;
}

Outcome IniStore::SaveFile(const std::filesystem::path& path, bool overwrite, bool keep) {
    std::string content;
    std::error_code ec;
    // When appending, the old file is read first and its text goes before the store's, so the file
    // gets the old sections followed by the new ones.
    if (!overwrite && std::filesystem::exists(path, ec)) {
        if (Outcome read = General_Utilities::ReadWholeFile(path, content, kMaxFileBytes); !read)
            return Outcome::FileError("Error saving INI file. Check path and permissions.\n" +
                                      read.Message());
    }
    content += Text();
    if (Outcome written = General_Utilities::WriteFileAtomic(path, content); !written)
        return Outcome::FileError("Error saving INI file. Check path and permissions.\n" + written.Message());
    if (!keep) Clear();
    return Outcome::Ok();
}

// ---- Readers ------------------------------------------------------------------------------------------

namespace General_Utilities {

std::string RemoveChars(std::string_view text, char ch) {
    std::string out;
    for (char c : TrimBlanks(text))
        if (c != ch) out += c;
    return out;
}

float NumOrDefault(std::string_view text, float deflt) {
    if (TrimBlanks(text).empty()) return deflt;
    // Non-numeric text gives 0, not the default: "abc" reads as 0, while "" reads as deflt.
    if (!IsNumeric(text)) return 0.0f;
    const float v = ToSingle(Val(text));
    // A number too large for a single is not finite after ToSingle and gives the default.
    return std::isfinite(v) ? v : deflt;
}

double DblOrDefault(std::string_view text, double deflt) {
    if (TrimBlanks(text).empty()) return deflt;
    if (!IsNumeric(text)) return 0.0;
    const double v = Val(text);
    return std::isfinite(v) ? v : deflt;
}

bool BoolOrDefault(std::string_view text, bool deflt) {
    const std::string_view t = TrimBlanks(text);
    if (t.empty()) return deflt;
    // Texts such as "-1", "True" and "yes" are true, while "1" and "False" are false.
    if (t == "-1") return true;
    const char c = t[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

std::string TextOrDefault(std::string_view text, std::string_view deflt) {
    const std::string_view t = TrimBlanks(text);
    return std::string(t.empty() ? deflt : t);
}

double DateOrDefault(std::string_view text, double deflt) {
    if (TrimBlanks(text).empty()) return deflt;
    double serial = deflt;
    return ParseDate(text, serial) ? serial : deflt;
}

float ValIfNumeric(std::string_view text) {
    return IsNumeric(text) ? ToSingle(Val(text)) : 0.0f;
}

double DblIfNumeric(std::string_view text) {
    const std::lconv* lc = std::localeconv();
    // A locale string is accepted only when it is exactly one character; "" or a longer separator
    // gives '\0'.
    const auto single = [](const char* s) { return s && s[0] && !s[1] ? s[0] : '\0'; };
    char point = lc ? single(lc->decimal_point) : '\0';
    if (point == '\0') point = '.';
    char group = lc ? single(lc->thousands_sep) : '\0';
    // The grouping character must differ from the point. The C locale has an empty thousands
    // separator, so "." as the point gets "," as grouping, and a locale with "," as the point gets
    // ".".
    if (group == '\0' || group == point) group = point == '.' ? ',' : '.';
    double value = 0;
    return ParseNumber(text, point, group, value) ? value : 0.0;
}

std::string DateText(double serial) {
    return FormatDate(serial, "yyyy-mm-dd hh:nn:ss");
}

}  // namespace General_Utilities
