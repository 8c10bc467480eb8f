// The in-memory table of an INI-style file, and the typed readers that turn its texts into values.
//
// A file is loaded as a whole, values are fetched and changed by section and key as text, and the
// whole table is written back. The rules are those the viewer's settings and project files have
// always been read with:
// - A line whose first character is "[" is a section header; its name is the line without "]" and
//   "[" and without blanks at its ends, except that a blank right after "[" stays ("[ General ]"
//   names " General"). A repeated header (same name, same case) continues the earlier section.
// - Any other line is trimmed of blanks; without "=" it is ignored (comments, blank lines). The key
//   is the text before the first "=", the value the text after it, neither trimmed further, so
//   "Key = 5" holds the key "Key " and the value " 5". A repeated key replaces the value in place.
// - Key lines before the first header belong to no section and are dropped.
// - Lines end with CR LF, LF or CR.
// - Fetching and setting compare section names without regard to ASCII letter case (the first
//   matching section that has the key answers); keys always compare exactly.
// Saving writes "[name]" and "key=value" lines with CR LF, nothing else, so comments and blank
// lines of a loaded file do not survive.
//
// Numbers in these files use "." as the decimal point whatever the user's locale.
#pragma once

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Formatting.h"
#include "Outcome.h"
#include "PathUtilities.h"

class IniSection {
  public:
    explicit IniSection(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    int Count() const { return static_cast<int>(keys_.size()); }
    // Keys and values by position, 0 to Count() - 1, in order of first appearance.
    const std::string& Key(int i) const { return keys_[static_cast<size_t>(i)]; }
    const std::string& Value(int i) const { return values_[static_cast<size_t>(i)]; }
    // Position of a key (exact comparison), -1 when absent.
    int Find(std::string_view key) const;
    // Replaces the value of an existing key or adds key and value at the end.
    void Set(std::string_view key, std::string_view value);

  private:
    std::string name_;
    std::vector<std::string> keys_;
    std::vector<std::string> values_;
    std::unordered_map<std::string, int> index_;
};

class IniStore {
  public:
    // Section and key counts of a loaded file are limited to what the files have always held.
    static constexpr int kMaxCount = 32767;
    // Settings and project files are small; a larger file is no such file.
    static constexpr uintmax_t kMaxFileBytes = 64u << 20;

    // Empties the store and reads the file. A missing file gives the message "The file [path] does
    // not exist!", or, with quiet, an empty store and success. A file beyond the limits fails with a
    // message naming the file and the line; what was read before stays.
    Outcome LoadFile(const std::filesystem::path& path, bool quiet);
    // The same for a text in memory; fileName is used in messages.
    Outcome LoadText(std::string_view text, std::string_view fileName = {});

    // The value of key in the first section named section (any letter case) that has it, else deflt.
    std::string GetValue(std::string_view section, std::string_view key, std::string_view deflt = {}) const;
    // Sets key in the first section named section (any letter case), adding the key, and the
    // section with the given spelling, at the end when needed.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Writes the store to path through a temporary file and a rename. With overwrite false the
    // store is appended to what the file holds. With keep false the store is emptied after a
    // successful save; after a failure it keeps its content and the message says why.
    Outcome SaveFile(const std::filesystem::path& path, bool overwrite, bool keep);
    // The text that SaveFile writes.
    std::string Text() const;

    void Clear() { sections_.clear(); }
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    const IniSection& Section(int i) const { return sections_[static_cast<size_t>(i)]; }
    const std::vector<IniSection>& Sections() const { return sections_; }

  private:
    std::vector<IniSection> sections_;
};

namespace General_Utilities {

// The text trimmed of blanks, then with every `ch` removed (section headers).
std::string RemoveChars(std::string_view text, char ch);

// ---- Typed readers ------------------------------------------------------------------------------------
// A text is blank when it is empty after trimming blanks; a blank text gives the default.

// A single: numeric text gives its value; other text gives 0; a value beyond the single range
// gives the default.
float NumOrDefault(std::string_view text, float deflt);
// A double, read as a double (not through a single); otherwise as NumOrDefault.
double DblOrDefault(std::string_view text, double deflt);
// A whole number of type Int: numeric text rounded half to even; other text 0; a value outside
// the range of Int gives the default.
template <class Int>
Int IntOrDefault(std::string_view text, Int deflt);
// True for "-1" and for texts beginning with "T" or "Y" in either case; false for any other text.
bool BoolOrDefault(std::string_view text, bool deflt);
// The text trimmed of blanks.
std::string TextOrDefault(std::string_view text, std::string_view deflt);
// A date serial: the text's date when it reads as one (see ParseDate), else the default.
double DateOrDefault(std::string_view text, double deflt);

// The number of a numeric text (see IsNumeric), read with "." as the point; 0 otherwise.
float ValIfNumeric(std::string_view text);
// The number of a text a user typed, read with the decimal point and grouping character of the
// current C locale; 0 when it is no number.
double DblIfNumeric(std::string_view text);

// ---- Value texts --------------------------------------------------------------------------------------

inline std::string BoolText(bool value) {
    return value ? "True" : "False";
}
// Dates are written "yyyy-mm-dd hh:nn:ss", to the second.
std::string DateText(double serial);

// ---- Template definitions -----------------------------------------------------------------------------

template <class Int>
Int IntOrDefault(std::string_view text, Int deflt) {
    if (TrimBlanks(text).empty()) return deflt;
    if (!IsNumeric(text)) return 0;
    const double v = RoundHalfEven(Val(text));
    if (!(v >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          v <= static_cast<double>(std::numeric_limits<Int>::max())))
        return deflt;
    return static_cast<Int>(v);
}

}  // namespace General_Utilities
