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
// A store remembers the file it was loaded from and the line of each key it read, so that a reader
// that cannot take a value (a number field holding "1x2") can say where it stands. Such readers leave
// their messages with the store (Note), each key told once however often it is read again, and whoever
// loaded the file takes them (TakeNotes) to show them together.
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
#include "SafeSave.h"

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

    const std::string& Name() const { return name_; }
    int Count() const { return static_cast<int>(count_); }
    // Keys and values by position, 0 to Count() - 1, in order of first appearance.
    const std::string& Key(int i) const { return entries_[static_cast<size_t>(i)].key; }
    const std::string& Value(int i) const { return entries_[static_cast<size_t>(i)].value; }
    // The 1-based line of the file the value was read from; 0 for a value set rather than read.
    long Line(int i) const { return entries_[static_cast<size_t>(i)].line; }
    // Position of a key (exact comparison), -1 when absent.
    int Find(std::string_view key) const;
    // Replaces the value of an existing key or adds key and value at the end; `line` is where a load
    // read it (0 when it was set).
    void Set(std::string_view key, std::string_view value, long line = 0);
    // Empties the section and gives it a new name; the memory of its keys and values is kept for the
    // ones set next.
    void Reuse(std::string_view name);

  private:
    // Find, with the key's hash already taken.
    int Find(std::string_view key, size_t hash) const;
    // Doubles the index and enters every key again.
    void Grow();

    struct Entry {
        std::string key;
        std::string value;
        size_t hash;  // of the key, so that growing the index reads no key again
        int32_t line;  // a file of kMaxFileBytes has fewer lines than this holds
    };

    std::string name_;
    // The keys are the first count_ entries; those after them are the memory of keys a Reuse
    // dropped, whose texts a new key takes over without allocating.
    std::vector<Entry> entries_;
    size_t count_ = 0;
    // An open-addressed index of positions (-1 free), a power of two at least twice the key count:
    // a key costs its own text and nothing more, where a node-based map would allocate a node and a
    // second copy of it, which is most of the time a large file takes to load and to save.
    std::vector<int32_t> slots_;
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

    // A section name that a record's reader or writer gives with every key: the store looks it up the
    // first time and keeps what it found in the name, until the store gains a section, is emptied or
    // is assigned; a project names thousands of keys, and comparing the name for each cost more than
    // finding the key.
    class Name {
      public:
        explicit Name(std::string_view text) : text_(text) {}
        const std::string& Text() const { return text_; }

      private:
        friend class IniStore;
        std::string text_;
        mutable const IniStore* store_ = nullptr;
        mutable uint64_t version_ = 0;
        mutable const std::vector<size_t>* found_ = nullptr;
    };

    // The value of key in the first section named section (any letter case) that has it, else deflt.
    std::string GetValue(std::string_view section, std::string_view key, std::string_view deflt = {}) const;
    std::string GetValue(const Name& section, std::string_view key, std::string_view deflt = {}) const;
    // Sets key in the first section named section (any letter case), adding the key, and the
    // section with the given spelling, at the end when needed.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    void SetValue(const Name& section, std::string_view key, std::string_view value);

    // The name the last load gave the file (empty for a store not loaded from one).
    const std::string& FileName() const { return fileName_; }
    // The line of the file that GetValue's answer for the key was read from; 0 when the key is absent
    // or its value was set rather than read.
    long LineOf(std::string_view section, std::string_view key) const;

    // A reader's message on the value of a key it could not take. A key already told of since the last
    // load is not told again: the viewer reads its settings anew at every project open.
    void Note(std::string_view section, std::string_view key, std::string message) const;
    // The messages noted since the last load or the last TakeNotes, in the order noted; the keys stay
    // told. A load begins afresh; emptying the store (Clear) keeps what was noted of its file.
    std::vector<std::string> TakeNotes();

    // Writes the store to path by qx::SaveFile's rules. With overwrite false the store is appended to
    // what the file holds. With keep false the store is emptied after a successful save; after a
    // failure it keeps its content and the message ("Error saving INI file. Check path and
    // permissions." and the reason) says why. A store that a load could not read back is Refused,
    // saying what in it the file cannot hold, and nothing is written. `advice`: what a refusal of a
    // read-only file advises (qx::SafeSave).
    static constexpr const char* kSaveFailed = "Error saving INI file. Check path and permissions.\n";
    Outcome SaveFile(const std::filesystem::path& path, bool overwrite, bool keep,
                     qx::ReadOnlyAdvice advice = qx::ReadOnlyAdvice::AnotherName);
    // The text that SaveFile writes (the byte-order mark first when the loaded file had one).
    std::string Text() const;
    // Why a load could not read back what the store holds (the first name, key or value), or empty.
    std::string Unwritable() const;

    void Clear();
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    const IniSection& Section(int i) const { return sections_[static_cast<size_t>(i)]; }
    const std::vector<IniSection>& Sections() const { return sections_; }

  private:
    // The last section name asked for and what it found: the readers and writers of a record ask for
    // one section many times over, and folding its name for every key costs more than the lookup.
    struct LastLookup {
        LastLookup() = default;
        // A copy belongs to another store: it starts without a remembered lookup.
        LastLookup(const LastLookup&) {}
        LastLookup& operator=(const LastLookup&) {
            valid = false;
            return *this;
        }
        bool valid = false;
        std::string name;
        const std::vector<size_t>* found = nullptr;
    };

    // A number that changes whenever a lookup by name may answer otherwise (a section added, the store
    // emptied); every store, and a store copied or assigned, takes one no store had before.
    struct Version {
        Version() : value(Next()) {}
        Version(const Version&) : value(Next()) {}
        Version& operator=(const Version&) {
            value = Next();
            return *this;
        }
        void Change() { value = Next(); }
        static uint64_t Next();
        uint64_t value;
    };

    // The sections of a Name, looked up when the name does not know them for this store's version.
    const std::vector<size_t>* SectionsNamed(const Name& section) const;
    // The value of key in the first of the sections that has it, else deflt.
    std::string ValueIn(const std::vector<size_t>* named, std::string_view key, std::string_view deflt) const;
    // Sets key in the first of the sections, or in a new section of that name when there is none.
    void SetIn(const std::vector<size_t>* named, std::string_view section, std::string_view key,
               std::string_view value);

    // Empties the store for the file about to be read, and forgets what was noted of the one before.
    void BeginLoad(std::string_view fileName);
    // Reads the lines of the text into the store, past any UTF-8 byte-order marks at its start
    // (counted in `marks` when given).
    Outcome ReadLines(std::string_view text, std::string_view fileName, int* marks = nullptr);
    // The sections and keys as lines, after `mark` (a byte-order mark, or nothing).
    std::string Body(std::string_view mark = {}) const;
    size_t AddSection(std::string name);
    // Positions of the sections whose names are equal but for letter case, in table order.
    const std::vector<size_t>* SectionsNamed(std::string_view section) const;

    std::vector<IniSection> sections_;
    // Sections a Clear dropped, the first of them last: a store that is loaded and saved again and
    // again (the viewer's projects, one after another) takes their memory for its next sections rather
    // than allocating every key anew. A store keeps the memory of the largest content it held.
    std::vector<IniSection> spare_;
    TextMap<std::vector<size_t>> byFoldedName_;
    mutable LastLookup last_;
    Version version_;
    bool byteOrderMark_ = false;  // the file loaded began with one
    std::string fileName_;
    // What readers noted of the loaded file's values, and the keys told of (folded section, key).
    mutable std::vector<std::string> notes_;
    mutable TextMap<bool> told_;
};

namespace qx {

// The text trimmed of blanks, then with every `ch` removed (section headers).
std::string RemoveChars(std::string_view text, char ch);

}  // namespace qx
