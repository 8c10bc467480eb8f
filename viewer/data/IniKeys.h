// Typed reads and writes of the keys of one section of an IniStore, each key under a common prefix.
//
// A reader and a writer answer to the same call, `keys(name, field)`, so that one function listing a
// record's or a section's keys in order serves both directions: handed a reader it loads the fields,
// handed a writer (and the record as const) it saves them, and a key added, renamed or retyped in that
// list changes both at once. The field's type chooses the text form: singles and doubles as the
// shortest text that reads back to the same value, whole numbers in plain decimal, Booleans "True" and
// "False", texts as they are; `Date` keeps a date serial as a date text.
//
// A read keeps the field's value when the key is missing or blank, so a key whose absence means a fixed
// value has that value set into the field before the list is read. A number field keeps it too when the
// stored text is no number or one beyond the field's range (IniStore.h), and the reader notes that with
// the store, naming the file, the line, the section and the key and quoting the text's first
// characters (see KeptValueMessage), so that the one who loaded the file can show it. Writing sets the keys
// in the order of the calls: a new key goes to the end of its section, one already there keeps its place.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "IniStore.h"

// The key of `key` under `prefix`: a record's readers and writers name thousands of keys in a project,
// so the name is put together in a buffer kept for the purpose rather than in a new string each time.
// Valid until the next call.
inline std::string_view IniKeyName(std::string_view prefix, std::string_view key) {
    if (prefix.empty()) return key;
    thread_local std::string name;
    name.assign(prefix);
    name.append(key);
    return name;
}

// The message on a stored value a reader did not take: "line <n>, section [<section>], key <key>: "<the
// text's first characters>" <why>; <kept> is kept." The line is left out when not known (a value set
// rather than read). It names no file: whoever shows the notes of a file names it once, before them
// (SeriesFiles::NamedOnce), however many there are and however deep its folder.
std::string KeptValueMessage(long line, std::string_view section, std::string_view key, std::string_view text,
                             std::string_view why, std::string_view kept);

// A number as the message names the value kept: a single as a single (0.01, not 0.0099999997...).
template <class T>
std::string KeptValueText(T value) {
    if constexpr (std::is_floating_point_v<T>)
        return General_Utilities::ShortestText(value);
    else
        return std::to_string(value);
}

// Reads a number key into value, as IniKeyReader does: a text that is no number, or a number beyond
// the field's range, leaves value as it is and is noted with the store, naming the value kept (`kept`,
// where what the user keeps in the end is not the value left here); false then.
template <class T>
bool ReadNumberKey(const IniStore& store, std::string_view section, std::string_view key,
                   const std::string& text, T& value, std::string_view kept = {}) {
    using General_Utilities::NumberRead;
    const NumberRead read = General_Utilities::ReadNumber(text, value);
    if (read != NumberRead::NoNumber && read != NumberRead::OutOfRange) return true;
    const std::string_view why =
        read == NumberRead::NoNumber ? "is not a number" : "is beyond the field's range";
    store.Note(section, key,
               KeptValueMessage(store.LineOf(section, key), section, key, text, why,
                                kept.empty() ? KeptValueText(value) : std::string(kept)));
    return false;
}

class IniKeyReader {
  public:
    IniKeyReader(const IniStore& store, std::string_view section, std::string_view prefix = {})
        : store_(&store), section_(section), prefix_(prefix) {}

    const IniStore& Store() const { return *store_; }
    const std::string& Section() const { return section_.Text(); }
    const std::string& Prefix() const { return prefix_; }
    // The stored text of a key, empty when the key is missing.
    std::string Text(std::string_view key) const {
        return store_->GetValue(section_, IniKeyName(prefix_, key));
    }

    void operator()(std::string_view key, float& value) const { Number(key, value); }
    void operator()(std::string_view key, double& value) const { Number(key, value); }
    void operator()(std::string_view key, bool& value) const {
        value = General_Utilities::BoolOrDefault(Text(key), value);
    }
    void operator()(std::string_view key, std::string& value) const {
        value = General_Utilities::TextOrDefault(Text(key), value);
    }
    template <std::integral Int>
    void operator()(std::string_view key, Int& value) const {
        Number(key, value);
    }
    void Date(std::string_view key, double& serial) const {
        serial = General_Utilities::DateOrDefault(Text(key), serial);
    }

  private:
    template <class T>
    void Number(std::string_view key, T& value) const {
        // The name's buffer holds until the next IniKeyName, which nothing below calls.
        const std::string_view name = IniKeyName(prefix_, key);
        ReadNumberKey(*store_, section_.Text(), name, store_->GetValue(section_, name), value);
    }

    const IniStore* store_;
    IniStore::Name section_;
    std::string prefix_;
};

class IniKeyWriter {
  public:
    IniKeyWriter(IniStore& store, std::string_view section, std::string_view prefix = {})
        : store_(&store), section_(section), prefix_(prefix) {}

    IniStore& Store() const { return *store_; }
    const std::string& Section() const { return section_.Text(); }
    const std::string& Prefix() const { return prefix_; }

    void operator()(std::string_view key, std::string_view text) const {
        store_->SetValue(section_, IniKeyName(prefix_, key), text);
    }
    // A literal would otherwise be taken for a Boolean.
    void operator()(std::string_view key, const char* text) const = delete;
    void operator()(std::string_view key, float value) const {
        (*this)(key, General_Utilities::ShortestText(value));
    }
    void operator()(std::string_view key, double value) const {
        (*this)(key, General_Utilities::ShortestText(value));
    }
    void operator()(std::string_view key, bool value) const {
        (*this)(key, General_Utilities::BoolText(value));
    }
    template <std::integral Int>
    void operator()(std::string_view key, Int value) const {
        (*this)(key, std::to_string(value));
    }
    void Date(std::string_view key, double serial) const {
        (*this)(key, General_Utilities::DateText(serial));
    }

  private:
    IniStore* store_;
    IniStore::Name section_;
    std::string prefix_;
};
