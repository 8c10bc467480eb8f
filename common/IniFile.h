// The INI-style files both programs keep (the editor's "RI_Daza.nvl", the viewer's settings file and
// its projects), held in memory as one table of sections with key/value pairs. Both programs read and
// write them by the same rules, so there is one implementation:
// - A line whose first character is "[" is a section header; its name is the line without "]" and
//   "[" and without blanks at its ends, except that a blank right after "[" stays ("[ General ]"
//   names " General"). A repeated header (same name, same case) continues the earlier section.
// - Any other line is trimmed of blanks; without "=" it is ignored (comments, blank lines). The key
//   is the text before the first "=", the value the text after it, neither trimmed further, so
//   "Key = 5" holds the key "Key " and the value " 5". A repeated key replaces the value in place.
// - Key lines before the first header belong to no section and are dropped.
// - Lines end with CR LF, LF or CR. A UTF-8 byte-order mark at the start of the file is passed over
//   (and written again by the save). A file saved as UTF-16 (with its byte-order mark, or known by
//   the zero bytes of its first characters) is read as UTF-16 and saved as UTF-8 with the mark, and
//   a file that begins with the UTF-8 mark twice is read past both; either way the load's outcome
//   says so as its warning. UTF-16 that breaks off inside a character is refused.
// - Fetching and setting compare section names without regard to ASCII letter case (the first
//   matching section that has the key answers); keys always compare exactly.
// - A file holds at most 32,767 sections and 32,767 keys in a section; a load beyond that stops with
//   a message naming the file and the line, keeping what was read before it. Nothing is dropped
//   without a word.
// Sections and keys are found through hash indexes, so a lookup costs the same in a file of ten keys
// as in one of thirty thousand.
//
// Saving writes "[name]" and "key=value" lines with CR LF, nothing else, so comments and blank lines
// of a loaded file do not survive; but whatever a load reads, the save writes so that the next load
// reads the same sections and keys: a key that begins with "[" (read from an indented line such as
// " [x=1") is written after a blank, and a section name that ends in a blank is written "[name[]".
// What a load could not read back is refused by the save, naming the section and the key: a line
// break in a name, a key or a value (it would come back as other keys), and a key holding "=".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Outcome.h"

// Hash tables of text keys that are looked up by a view of the text, without making a string of it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

class IniSection {
  public:
    explicit IniSection(std::string name) : name_(std::move(name)) {}
    // A copy's key list points at its own index.
    IniSection(const IniSection& other);
    IniSection& operator=(const IniSection& other);
    IniSection(IniSection&&) = default;
    IniSection& operator=(IniSection&&) = default;

    const std::string& Name() const { return name_; }
    int Count() const { return static_cast<int>(keys_.size()); }
    // Keys and values by position, 0 to Count() - 1, in order of first appearance.
    const std::string& Key(int i) const { return *keys_[static_cast<size_t>(i)]; }
    const std::string& Value(int i) const { return values_[static_cast<size_t>(i)]; }
    // Position of a key (exact comparison), -1 when absent.
    int Find(std::string_view key) const;
    // Replaces the value of an existing key or adds key and value at the end.
    void Set(std::string_view key, std::string_view value);

  private:
    std::string name_;
    // Each key is held once, in the index, whose elements stay where they are as it grows; the list
    // gives their order.
    TextMap<int> index_;
    std::vector<const std::string*> keys_;
    std::vector<std::string> values_;
};

class IniStore {
  public:
    static constexpr int kMaxCount = 32767;
    // Settings and project files are small; a larger file is no such file.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{64} << 20;

    // Empties the store and reads the file. A missing file gives the message "The file [path] does
    // not exist!", or, with quiet, an empty store and success. A file read as UTF-16 or past a second
    // byte-order mark is Ok with a warning that says so. Something that is no regular file, a
    // file above kMaxFileBytes and a file beyond the limits fail with a message naming the file (and
    // the line); what was read before stays.
    Outcome LoadFile(const std::filesystem::path& path, bool quiet);
    // The same for a text in memory; fileName is used in messages.
    Outcome LoadText(std::string_view text, std::string_view fileName = {});

    // The value of key in the first section named section (any letter case) that has it, else deflt.
    std::string GetValue(std::string_view section, std::string_view key, std::string_view deflt = {}) const;
    // Sets key in the first section named section (any letter case), adding the key, and the
    // section with the given spelling, at the end when needed.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Writes the store to path by qx::SaveFile's rules. With overwrite false the store is appended to
    // what the file holds. With keep false the store is emptied after a successful save; after a
    // failure it keeps its content and the message ("Error saving INI file. Check path and
    // permissions." and the reason) says why. A store that a load could not read back is Refused,
    // saying what in it the file cannot hold, and nothing is written.
    Outcome SaveFile(const std::filesystem::path& path, bool overwrite, bool keep);
    // The text that SaveFile writes (the byte-order mark first when the loaded file had one).
    std::string Text() const;
    // Why a load could not read back what the store holds (the first name, key or value), or empty.
    std::string Unwritable() const;

    void Clear();
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    const IniSection& Section(int i) const { return sections_[static_cast<size_t>(i)]; }
    const std::vector<IniSection>& Sections() const { return sections_; }

  private:
    // Reads the lines of the text into the store, past any UTF-8 byte-order marks at its start
    // (counted in `marks` when given).
    Outcome ReadLines(std::string_view text, std::string_view fileName, int* marks = nullptr);
    // The sections and keys as lines, without a byte-order mark.
    std::string Body() const;
    size_t AddSection(std::string name);
    // Positions of the sections whose names are equal but for letter case, in table order.
    const std::vector<size_t>* SectionsNamed(std::string_view section) const;

    std::vector<IniSection> sections_;
    TextMap<std::vector<size_t>> byFoldedName_;
    bool byteOrderMark_ = false;  // the file loaded began with one
};

namespace qx {

// The text trimmed of blanks, then with every `ch` removed (section headers).
std::string RemoveChars(std::string_view text, char ch);

}  // namespace qx
