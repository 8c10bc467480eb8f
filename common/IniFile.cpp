#include "IniFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "CodePage.h"
#include "NumberText.h"
#include "SafeSave.h"
#include "WholeFile.h"

// ---- IniSection ---------------------------------------------------------------------------------------

namespace {

size_t HashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

}  // namespace

int IniSection::Find(std::string_view key) const {
    return Find(key, HashOf(key));
}

int IniSection::Find(std::string_view key, size_t hash) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const int32_t i = slots_[at];
        if (i < 0) return -1;
        const Entry& e = entries_[static_cast<size_t>(i)];
        if (e.hash == hash && e.key == key) return i;
    }
}

void IniSection::Grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, -1);
    const size_t mask = slots_.size() - 1;
    for (size_t k = 0; k < count_; ++k) {
        size_t at = entries_[k].hash & mask;
        while (slots_[at] >= 0) at = (at + 1) & mask;
        slots_[at] = static_cast<int32_t>(k);
    }
}

void IniSection::Set(std::string_view key, std::string_view value, long line) {
    const size_t hash = HashOf(key);
    const int i = Find(key, hash);
    if (i >= 0) {
        Entry& e = entries_[static_cast<size_t>(i)];
        e.value = value;
        e.line = static_cast<int32_t>(line);
        return;
    }
    if (count_ < entries_.size()) {
        Entry& e = entries_[count_];
        e.key.assign(key);
        e.value.assign(value);
        e.hash = hash;
        e.line = static_cast<int32_t>(line);
    } else {
        entries_.push_back({std::string(key), std::string(value), hash, static_cast<int32_t>(line)});
    }
    ++count_;
    // At most half full, so that a search ends soon at a free slot.
    if (2 * count_ > slots_.size()) {
        Grow();
        return;
    }
    const size_t mask = slots_.size() - 1;
    size_t at = entries_[count_ - 1].hash & mask;
    while (slots_[at] >= 0) at = (at + 1) & mask;
    slots_[at] = static_cast<int32_t>(count_ - 1);
}

void IniSection::Reuse(std::string_view name) {
    name_.assign(name);
    count_ = 0;
    std::fill(slots_.begin(), slots_.end(), -1);
}

// ---- IniStore -----------------------------------------------------------------------------------------

namespace {

using qx::kUtf8ByteOrderMark;

using qx::Utf16;

// The UTF-16 text as UTF-8, without its byte-order mark; or, for text that is no whole UTF-16 (an odd
// byte at the end, half of a surrogate pair), the 1-based line where it breaks, in `badLine`.
std::string FromUtf16(std::string_view text, Utf16 order, long& badLine) {
    std::string out;
    out.reserve(text.size());
    badLine = 0;
    long line = 1;
    const auto unit = [&](size_t at) {
        const auto hi = static_cast<unsigned char>(text[order == Utf16::BigEndian ? at : at + 1]);
        const auto lo = static_cast<unsigned char>(text[order == Utf16::BigEndian ? at + 1 : at]);
        return static_cast<uint32_t>(hi << 8 | lo);
    };
    size_t at = 0;
    if (text.size() >= 2 && unit(0) == 0xFEFF) at = 2;
    for (; at + 1 < text.size(); at += 2) {
        uint32_t c = unit(at);
        if (c >= 0xD800 && c <= 0xDBFF && at + 3 < text.size() && unit(at + 2) >= 0xDC00 &&
            unit(at + 2) <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            badLine = line;
            return {};
        }
        if (c == '\n') ++line;
        qx::AppendUtf8(out, c);
    }
    if (at < text.size()) badLine = line;  // half a character at the end: the file was cut
    return badLine != 0 ? std::string() : out;
}

// Asked of every name, key and value before a save: the C library's search, much quicker than a
// search for either of two characters at a time.
bool HoldsLineBreak(std::string_view text) {
    return std::memchr(text.data(), '\n', text.size()) != nullptr ||
           std::memchr(text.data(), '\r', text.size()) != nullptr;
}

}  // namespace

uint64_t IniStore::Version::Next() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void IniStore::Clear() {
    for (auto it = sections_.rbegin(); it != sections_.rend(); ++it) spare_.push_back(std::move(*it));
    sections_.clear();
    byFoldedName_.clear();
    last_.valid = false;
    version_.Change();
    byteOrderMark_ = false;
}

size_t IniStore::AddSection(std::string name) {
    const size_t at = sections_.size();
    byFoldedName_[qx::ToUpperAscii(name)].push_back(at);
    if (spare_.empty()) {
        sections_.emplace_back(std::move(name));
    } else {
        sections_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        sections_.back().Reuse(name);
    }
    last_.valid = false;  // a name that found nothing may find this one now
    version_.Change();
    return at;
}

const std::vector<size_t>* IniStore::SectionsNamed(const Name& section) const {
    if (section.store_ != this || section.version_ != version_.value) {
        section.found_ = SectionsNamed(section.text_);
        section.store_ = this;
        section.version_ = version_.value;
    }
    return section.found_;
}

const std::vector<size_t>* IniStore::SectionsNamed(std::string_view section) const {
    if (last_.valid && last_.name == section) return last_.found;
    // Every lookup folds a name; the buffer is kept, so that a lookup allocates nothing.
    thread_local std::string folded;
    folded.assign(section);
    for (char& c : folded)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto it = byFoldedName_.find(folded);
    // The lists live in the map's nodes, which stay where they are while the map grows.
    last_.found = it == byFoldedName_.end() ? nullptr : &it->second;
    last_.name.assign(section);
    last_.valid = true;
    return last_.found;
}

void IniStore::BeginLoad(std::string_view fileName) {
    Clear();
    fileName_.assign(fileName);
    notes_.clear();
    told_.clear();
}

Outcome IniStore::LoadFile(const std::filesystem::path& path, bool quiet) {
    BeginLoad(path.string());
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (quiet) return Outcome::Ok();
        return Outcome::FileError("The file [" + path.string() + "] does not exist!");
    }
    const Loaded<std::string> content = qx::ReadWholeFile(path, kMaxFileBytes, "a settings or project file");
    if (!content) return content.outcome;
    return LoadText(content.value, path.string());
}

Outcome IniStore::LoadText(std::string_view text, std::string_view fileName) {
    BeginLoad(fileName);
    // Read as the bytes stand, a file saved as UTF-16 or with a second mark holds no header and loads
    // as empty, and the next save writes the defaults over every setting. Such a file is read for what
    // it is, and the user is told.
    const std::string file = "The file [" + std::string(fileName) + "]";
    // Without its mark, UTF-16 is known by the zero bytes beside its first characters (a header or a
    // key, of the Latin alphabet); text of this kind holds no zero byte, and a save never begins so.
    const Utf16 order = qx::Utf16Of(text);
    if (order != Utf16::None) {
        long badLine = 0;
        const std::string decoded = FromUtf16(text, order, badLine);
        if (badLine != 0)
            return Outcome::Refused(file + " is UTF-16 text that breaks off inside a character (line " +
                                    std::to_string(badLine) + "); nothing was read from it.");
        const Outcome lines = ReadLines(decoded, fileName);
        byteOrderMark_ = true;  // saved as UTF-8 with its mark, which every editor knows
        if (!lines) return lines;
        return Outcome::Ok(file + " is UTF-16 text; it was read as such, and a save writes it as UTF-8.");
    }
    int marks = 0;
    const Outcome lines = ReadLines(text, fileName, &marks);
    if (!lines) return lines;
    if (marks > 1)
        return Outcome::Ok(file + " begins with " + std::to_string(marks) +
                           " UTF-8 byte-order marks; it was read past them, and a save writes one.");
    if (sections_.empty() && text.find('\0') != std::string_view::npos) {
        Clear();
        return Outcome::Refused(file + " holds zero bytes and no section: it is no settings or project "
                                "file. Nothing was read from it.");
    }
    return lines;
}

Outcome IniStore::ReadLines(std::string_view text, std::string_view fileName, int* marks) {
    // A mark written by an editor that saves UTF-8 with one; the first header follows it.
    while (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
        byteOrderMark_ = true;
        if (marks) ++*marks;
    }
    // Sections by their exact name while loading: headers match with regard to letter case.
    TextMap<size_t> byName;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t current = kNone;
    qx::TextLines lines(text);
    long lineNumber = 0;
    const auto beyond = [&](const std::string& what) {
        return Outcome::Refused("The file [" + std::string(fileName) + "] has more than " +
                                std::to_string(kMaxCount) + " " + what + " (line " +
                                std::to_string(lineNumber) + ").");
    };
    for (std::string_view line; lines.Next(line);) {
        ++lineNumber;

        if (!line.empty() && line[0] == '[') {
            std::string name = qx::RemoveChars(qx::RemoveChars(line, ']'), '[');
            const auto found = byName.find(name);
            if (found != byName.end()) {
                current = found->second;
                continue;
            }
            if (SectionCount() >= kMaxCount) return beyond("sections");
            current = AddSection(name);
            byName.emplace(std::move(name), current);
            continue;
        }
        const std::string_view trimmed = qx::TrimBlanks(line);
        const size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos || current == kNone) continue;
        IniSection& section = sections_[current];
        const std::string_view key = trimmed.substr(0, equals);
        if (section.Count() >= kMaxCount && section.Find(key) < 0) {
            // The name as the file writes it, a long one cut as a message quotes a field.
            const std::string quoted = qx::QuotedPrefix(section.Name());
            return beyond("keys in section [" + quoted.substr(1, quoted.size() - 2) + "]");
        }
        section.Set(key, trimmed.substr(equals + 1), lineNumber);
    }
    return Outcome::Ok();
}

std::string IniStore::GetValue(std::string_view section, std::string_view key, std::string_view deflt) const {
    return ValueIn(SectionsNamed(section), key, deflt);
}

std::string IniStore::GetValue(const Name& section, std::string_view key, std::string_view deflt) const {
    return ValueIn(SectionsNamed(section), key, deflt);
}

std::string IniStore::ValueIn(const std::vector<size_t>* named, std::string_view key, std::string_view deflt) const {
    if (named) {
        for (const size_t s : *named) {
            const int i = sections_[s].Find(key);
            if (i >= 0) return sections_[s].Value(i);
        }
    }
    return std::string(deflt);
}

void IniStore::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    SetIn(SectionsNamed(section), section, key, value);
}

void IniStore::SetValue(const Name& section, std::string_view key, std::string_view value) {
    SetIn(SectionsNamed(section), section.text_, key, value);
}

void IniStore::SetIn(const std::vector<size_t>* named, std::string_view section, std::string_view key,
                     std::string_view value) {
    const size_t s = named ? named->front() : AddSection(std::string(section));
    sections_[s].Set(key, value);
}

long IniStore::LineOf(std::string_view section, std::string_view key) const {
    if (const std::vector<size_t>* named = SectionsNamed(section)) {
        for (const size_t s : *named) {
            const int i = sections_[s].Find(key);
            if (i >= 0) return sections_[s].Line(i);
        }
    }
    return 0;
}

void IniStore::Note(std::string_view section, std::string_view key, std::string message) const {
    std::string told = qx::ToUpperAscii(section);
    told += '\n';  // no section name read from a line holds one
    told += key;
    if (!told_.emplace(std::move(told), true).second) return;
    notes_.push_back(std::move(message));
}

std::vector<std::string> IniStore::TakeNotes() {
    std::vector<std::string> notes;
    notes.swap(notes_);
    return notes;
}

std::string IniStore::Text() const {
    // A first section name that begins with a zero byte would read back as UTF-16; behind the mark
    // it reads back as it is.
    const bool zero = !sections_.empty() && !sections_[0].Name().empty() && sections_[0].Name()[0] == '\0';
    return Body(byteOrderMark_ || zero ? kUtf8ByteOrderMark : std::string_view());
}

std::string IniStore::Unwritable() const {
    for (const IniSection& s : sections_) {
        const auto where = [&s] { return "[" + s.Name() + "]"; };
        if (HoldsLineBreak(s.Name())) return "the section name " + where() + " holds a line break";
        for (int i = 0; i < s.Count(); ++i) {
            const std::string& key = s.Key(i);
            if (HoldsLineBreak(key)) return "the key \"" + key + "\" of " + where() + " holds a line break";
            if (key.find('=') != std::string::npos)
                return "the key \"" + key + "\" of " + where() + " holds \"=\"";
            if (HoldsLineBreak(s.Value(i)))
                return "the value of \"" + key + "\" in " + where() + " holds a line break";
        }
    }
    return {};
}

std::string IniStore::Body(std::string_view mark) const {
    // The text's greatest length first, so that it is put together in one allocation, and then copied
    // in piece by piece without a question of room for each piece (a project writes thousands of keys).
    size_t length = mark.size();
    for (const IniSection& s : sections_) {
        length += s.Name().size() + 5;
        for (int i = 0; i < s.Count(); ++i) length += s.Key(i).size() + s.Value(i).size() + 4;
    }
    std::string out(length, '\0');
    char* at = out.data();
    // The texts are copied, the single characters set: a save puts thousands of lines together.
    const auto put = [&at](std::string_view piece) {
        if (!piece.empty()) std::memcpy(at, piece.data(), piece.size());
        at += piece.size();
    };
    const auto endLine = [&at] {
        *at++ = '\r';
        *at++ = '\n';
    };
    put(mark);
    for (const IniSection& s : sections_) {
        // A header's name is trimmed when it is read, but only up to a "[" that follows the blanks: a
        // name that ends in a blank keeps it behind one.
        const std::string& name = s.Name();
        *at++ = '[';
        put(name);
        if (!name.empty() && name.back() == ' ') *at++ = '[';
        *at++ = ']';
        endLine();
        for (int i = 0; i < s.Count(); ++i) {
            // A key line is trimmed when it is read, so a blank in front keeps a key that begins
            // with "[" from being read as a header.
            const std::string& key = s.Key(i);
            if (!key.empty() && key[0] == '[') *at++ = ' ';
            put(key);
            *at++ = '=';
            put(s.Value(i));
            endLine();
        }
    }
    out.resize(static_cast<size_t>(at - out.data()));
    return out;
}

Outcome IniStore::SaveFile(const std::filesystem::path& path, bool overwrite, bool keep,
                           qx::ReadOnlyAdvice advice) {
    const std::string kFailed = kSaveFailed;
    // Nothing is wrong with the path: what the store holds cannot be written so that it reads back.
    if (const std::string unwritable = Unwritable(); !unwritable.empty())
        return Outcome::Refused(path.string() + " was not saved: " + unwritable +
                                ", which the file cannot hold (it would read back as other keys). "
                                "The file is as it was.");
    std::string content;
    struct stat st {};
    if (!overwrite && ::stat(path.c_str(), &st) == 0) {
        Loaded<std::string> old = qx::ReadWholeFile(path, kMaxFileBytes, "a settings or project file");
        if (!old) return Outcome::FileError(kFailed + old.outcome.Message());
        content = std::move(old.value);
    }
    // Appended to a file, the mark would stand inside it.
    content += content.empty() ? Text() : Body();
    const Outcome written = qx::SaveFile(path, content, advice);
    if (written.kind() == Outcome::Kind::Refused) return Outcome::Refused(kFailed + written.Message());
    if (!written) return Outcome::FileError(kFailed + written.Message());
    if (!keep) Clear();
    return written;
}

namespace qx {

std::string RemoveChars(std::string_view text, char ch) {
    std::string out;
    for (char c : TrimBlanks(text))
        if (c != ch) out += c;
    return out;
}

}  // namespace qx
