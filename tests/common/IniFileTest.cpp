// The table of the INI-style files both programs keep: the loading rules, lookups, saving, and that
// whatever a load reads a save writes back the same.
#include "IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FileText.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    return ReadAll(p);
}

// ---- Loading rules --------------------------------------------------------------------------------------

struct LookupCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the default must come back
};

TEST(IniStore, LoadingRules) {
    const LookupCase cases[] = {
        {"plain key", "[General]\r\nKey=5\r\n", "General", "Key", "5"},
        {"section any case on fetch", "[General]\r\nKey=5\r\n", "gENERAL", "Key", "5"},
        {"key case matters", "[General]\r\nKey=5\r\n", "General", "key", "<default>"},
        {"blanks around the line go", "[General]\r\n   Key=5   \r\n", "General", "Key", "5"},
        {"blanks around = stay in key", "[General]\r\nKey = 5\r\n", "General", "Key ", " 5"},
        {"so the bare key is absent", "[General]\r\nKey = 5\r\n", "General", "Key", "<default>"},
        {"value after first =", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        {"empty value", "[S]\r\nk=\r\n", "S", "k", ""},
        {"comment without = ignored", "[S]\r\n; just a note\r\nk=1\r\n", "S", "k", "1"},
        {"comment with = is a key", "[S]\r\n;note=x\r\n", "S", ";note", "x"},
        {"keys before any header dropped", "k=1\r\n[S]\r\n", "S", "k", "<default>"},
        {"indented header is no header", "[A]\r\n [B]\r\nk=1\r\n", "A", "k", "1"},
        {"blank after [ stays", "[ General ]\r\nk=1\r\n", " General", "k", "1"},
        {"so the plain name misses", "[ General ]\r\nk=1\r\n", "General", "k", "<default>"},
        {"brackets removed anywhere", "[Ge]n[eral]x\r\nk=1\r\n", "Generalx", "k", "1"},
        {"later duplicate value wins", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "2"},
        {"LF line ends", "[S]\nk=1\nj=2\n", "S", "j", "2"},
        {"CR line ends", "[S]\rk=1\rj=2\r", "S", "j", "2"},
        {"no final line end", "[S]\r\nk=last", "S", "k", "last"},
        {"tab is not trimmed", "[S]\r\n\tk=1\r\n", "S", "\tk", "1"},
        {"missing section", "[S]\r\nk=1\r\n", "T", "k", "<default>"},
    };
    for (const auto& c : cases) {
        IniStore store;
        ASSERT_TRUE(store.LoadText(c.text, "test.ini")) << c.name;
        const std::string expected = std::string(c.expected) == "<default>" ? "dflt" : c.expected;
        EXPECT_EQ(store.GetValue(c.section, c.key, "dflt"), expected) << c.name;
    }
}

TEST(IniStore, RepeatedHeadersMergeAndKeepFirstPosition) {
    IniStore store;
    ASSERT_TRUE(store.LoadText("[General]\r\na=1\r\nb=2\r\n[Other]\r\nx=0\r\n[General]\r\nc=3\r\na=9\r\n"));
    ASSERT_EQ(store.SectionCount(), 2);
    const IniSection& g = store.Section(0);
    ASSERT_EQ(g.Count(), 3);
    EXPECT_EQ(g.Key(0), "a");
    EXPECT_EQ(g.Value(0), "9");
    EXPECT_EQ(g.Key(2), "c");
}

// Headers that differ in case stay two sections; fetch and set take the first that fits.
TEST(IniStore, SectionsDifferingInCase) {
    IniStore store;
    ASSERT_TRUE(store.LoadText("[General]\r\na=1\r\n[GENERAL]\r\nk=2\r\na=3\r\n"));
    ASSERT_EQ(store.SectionCount(), 2);
    EXPECT_EQ(store.GetValue("general", "k"), "2");  // not in the first: the second answers
    EXPECT_EQ(store.GetValue("general", "a"), "1");
    store.SetValue("GeNeRaL", "k", "7");  // the first section gets the key
    EXPECT_EQ(store.Section(0).Count(), 2);
    EXPECT_EQ(store.GetValue("general", "k"), "7");
    store.SetValue("New", "x", "1");
    EXPECT_EQ(store.Section(2).Name(), "New");
}

TEST(IniStore, SaveWritesOnlySectionsAndKeysWithCrLf) {
    IniStore store;
    ASSERT_TRUE(store.LoadText("; header comment\n\n[A]\nk=1\n\n; c\n[B]\nKey = v\n"));
    EXPECT_EQ(store.Text(), "[A]\r\nk=1\r\n[B]\r\nKey = v\r\n");
}

TEST(IniStore, SaveLoadRoundTrip) {
    TempDir dir;
    const fs::path file = dir.Path() / "round.ini";
    IniStore store;
    store.SetValue("General", "Name", "a b = c");
    store.SetValue("General", "Empty", "");
    store.SetValue("Second", "Path", "/home/u/p.qxp");
    ASSERT_TRUE(store.SaveFile(file, true, true));
    EXPECT_EQ(store.SectionCount(), 2);  // kept
    IniStore back;
    ASSERT_TRUE(back.LoadFile(file, false));
    EXPECT_EQ(back.Text(), store.Text());
    EXPECT_EQ(back.GetValue("General", "Name"), "a b = c");

    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_EQ(store.SectionCount(), 0);  // emptied
}

TEST(IniStore, SaveAppendsWithoutOverwrite) {
    TempDir dir;
    const fs::path file = dir.Path() / "append.ini";
    std::ofstream(file, std::ios::binary) << "[Old]\r\nk=1\r\n";
    IniStore store;
    store.SetValue("New", "j", "2");
    ASSERT_TRUE(store.SaveFile(file, false, false));
    EXPECT_EQ(ReadFile(file), "[Old]\r\nk=1\r\n[New]\r\nj=2\r\n");
}

// A file that an editor saved with a UTF-8 byte-order mark keeps its first section, and the save
// writes the mark again; appended to a file, a store writes no mark inside it.
TEST(IniStore, AByteOrderMarkIsPassedOverAndKept) {
    TempDir dir;
    const fs::path file = dir.Path() / "project.qxp";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF[Files]\r\nFile1=run.qxl\r\n[View]\r\nX=1\r\n";
    IniStore store;
    ASSERT_TRUE(store.LoadFile(file, false));
    EXPECT_EQ(store.GetValue("Files", "File1"), "run.qxl");
    store.SetValue("View", "X", "2");
    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF[Files]\r\nFile1=run.qxl\r\n[View]\r\nX=2\r\n");

    IniStore more;
    ASSERT_TRUE(more.LoadText("\xEF\xBB\xBF[Extra]\r\nk=1\r\n"));
    ASSERT_TRUE(more.SaveFile(file, false, false));
    EXPECT_EQ(ReadFile(file), "\xEF\xBB\xBF[Files]\r\nFile1=run.qxl\r\n[View]\r\nX=2\r\n[Extra]\r\nk=1\r\n");
}

// The text as UTF-16 in the given byte order, with the byte-order mark or without.
std::string Utf16(std::u16string_view text, bool littleEndian, bool mark) {
    std::string out;
    const auto unit = [&](char16_t c) {
        const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    };
    if (mark) unit(0xFEFF);
    for (const char16_t c : text) unit(c);
    return out;
}

// A file saved as UTF-16 or with its UTF-8 mark doubled is read, not taken as empty (whose save would
// write the defaults over every setting), and the load says how it was read; the save writes UTF-8
// with one mark, which loads again without a word. UTF-16 that breaks off inside a character, and
// zero bytes in a file that reads as no sections either way, are refused with the file and line.
TEST(IniStore, AFileInAnotherEncodingIsReadAndSaysSo) {
    const std::u16string settings = u"[QX_NV]\r\nEditerPath=/opt/R\u00EDo/\U0001F30A\r\nMaxLayers=150\r\n";
    const std::string utf8 = "[QX_NV]\r\nEditerPath=/opt/R\xC3\xADo/\xF0\x9F\x8C\x8A\r\nMaxLayers=150\r\n";
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* name;
        std::string text;
        const char* said;  // the start of the load's warning after "The file [s.ini] "
    } read[] = {
        {"UTF-16 little-endian", Utf16(settings, true, true), "is UTF-16 text; it was read as such"},
        {"UTF-16 big-endian", Utf16(settings, false, true), "is UTF-16 text; it was read as such"},
        {"UTF-16 without its mark", Utf16(settings, true, false), "is UTF-16 text; it was read as such"},
        {"big-endian without its mark", Utf16(settings, false, false), "is UTF-16 text; it was read as such"},
        {"UTF-8 mark twice", bom + bom + utf8, "begins with 2 UTF-8 byte-order marks; it was read past them"},
    };
    TempDir dir;
    const fs::path file = dir.Path() / "s.ini";
    for (const auto& c : read) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        IniStore store;
        const Outcome loaded = store.LoadFile(file, false);
        ASSERT_TRUE(loaded.HasWarning()) << c.name;
        EXPECT_EQ(loaded.Message().rfind("The file [" + file.string() + "] " + c.said, 0), 0u)
            << c.name << ": " << loaded.Message();
        EXPECT_EQ(store.GetValue("QX_NV", "MaxLayers"), "150") << c.name;
        EXPECT_EQ(store.GetValue("QX_NV", "EditerPath"), "/opt/R\xC3\xADo/\xF0\x9F\x8C\x8A") << c.name;
        ASSERT_TRUE(store.SaveFile(file, true, true)) << c.name;
        EXPECT_EQ(ReadFile(file), bom + utf8) << c.name;
        const Outcome again = store.LoadFile(file, false);
        EXPECT_TRUE(again.IsOk() && !again.HasWarning()) << c.name << ": " << again.Message();
    }
    const Outcome oneMark = IniStore().LoadText(bom + utf8);
    EXPECT_TRUE(oneMark.IsOk() && !oneMark.HasWarning()) << "one mark is no news";

    const struct {
        const char* name;
        std::string text;
        const char* said;
    } refused[] = {
        {"cut inside a character", Utf16(u"[QX_NV]\r\nk=1\r\n", true, true).substr(0, 25),
         "is UTF-16 text that breaks off inside a character (line 2)"},
        {"half of a pair", Utf16(u"[QX_NV]\nk=\xD83C\n", false, true),
         "is UTF-16 text that breaks off inside a character (line 2)"},
        {"zero bytes and no section", std::string("k=1\0\r\nj=2\r\n", 11), "holds zero bytes and no section"},
    };
    for (const auto& c : refused) {
        IniStore store;
        store.SetValue("Old", "k", "1");
        const Outcome loaded = store.LoadText(c.text, "s.ini");
        EXPECT_EQ(loaded.kind(), Outcome::Kind::Refused) << c.name;
        EXPECT_EQ(loaded.Message().rfind(std::string("The file [s.ini] ") + c.said, 0), 0u)
            << c.name << ": " << loaded.Message();
        EXPECT_EQ(store.SectionCount(), 0) << c.name;
    }
}

// What a load would read back otherwise (a line break would come back as other keys and a new
// section) is refused by the save, naming the section and the key; the file stays as it was.
TEST(IniStore, WhatALoadCannotReadBackIsNotSaved) {
    TempDir dir;
    const fs::path file = dir.Path() / "settings.ini";
    const struct {
        const char* section;
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"Titles", "Heading1", "first\r\n[Injected]\r\nk=v",
         "the value of \"Heading1\" in [Titles] holds a line break"},
        {"Titles", "Heading2", "a\nb", "the value of \"Heading2\" in [Titles] holds a line break"},
        {"Titles", "two\nlines", "v", "the key \"two\nlines\" of [Titles] holds a line break"},
        {"Titles", "a=b", "v", "the key \"a=b\" of [Titles] holds \"=\""},
        {"Two\rSections", "k", "v", "the section name [Two\rSections] holds a line break"},
    };
    for (const auto& c : cases) {
        std::ofstream(file, std::ios::binary) << "[Old]\r\nk=1\r\n";
        IniStore store;
        store.SetValue("General", "Name", "fine");
        store.SetValue(c.section, c.key, c.value);
        const Outcome saved = store.SaveFile(file, true, false);
        EXPECT_EQ(saved.kind(), Outcome::Kind::Refused) << c.key;
        // Nothing is wrong with the path or its permissions: the message says what is.
        EXPECT_EQ(saved.Message().rfind(file.string() + " was not saved: " + c.message + ", which the file", 0),
                  0u)
            << saved.Message();
        EXPECT_EQ(saved.Message().find("permissions"), std::string::npos) << saved.Message();
        EXPECT_EQ(ReadFile(file), "[Old]\r\nk=1\r\n");
        EXPECT_EQ(store.SectionCount(), 2) << "kept for another try";
    }
    // A zero byte hides nothing after it, and is itself no reason to refuse.
    using namespace std::string_literals;
    IniStore store;
    store.SetValue("Titles", "zero"s, "a\0b"s);
    EXPECT_EQ(store.Unwritable(), "");
    store.SetValue("Titles", "x\0=y"s, "v");
    EXPECT_EQ(store.Unwritable(), "the key \"x\0=y\" of [Titles] holds \"=\""s);
    store.Clear();
    store.SetValue("Titles", "zero"s, "a\0b\nc"s);
    EXPECT_EQ(store.Unwritable(), "the value of \"zero\" in [Titles] holds a line break");
    store.Clear();
    store.SetValue("T\0\r"s, "k", "v");
    EXPECT_EQ(store.Unwritable(), "the section name [T\0\r] holds a line break"s);
}

// Keys are held once, in a section's index: a copy names its own, and outlives the store it came from.
TEST(IniStore, ACopyHoldsItsOwnKeys) {
    IniStore copy;
    {
        IniStore source;
        ASSERT_TRUE(source.LoadText("[A]\nfirst key of the section=1\nsecond key of the section=2\n"));
        copy = source;
        source.SetValue("A", "first key of the section", "changed");
    }
    ASSERT_EQ(copy.Section(0).Count(), 2);
    EXPECT_EQ(copy.Section(0).Key(1), "second key of the section");
    EXPECT_EQ(copy.GetValue("a", "first key of the section"), "1");
    EXPECT_EQ(copy.Text(), "[A]\r\nfirst key of the section=1\r\nsecond key of the section=2\r\n");
}

// A store loaded again (a project after a project) reuses the memory of what it held: nothing of the
// earlier content may show through, whether the new one is smaller, larger or named otherwise.
TEST(IniStore, ALoadAfterAnotherHoldsOnlyTheNewContent) {
    const char* first =
        "[Config]\nlong key number one of config=1\nlong key number two of config=2\nshort=3\n"
        "[Axis]\nx=4\ny=5\n[Third]\nz=6\n";
    struct Case {
        const char* name;
        const char* next;
    };
    for (const Case& c : {
             Case{"fewer sections and keys", "[Config]\nshort=7\n"},
             Case{"other names and order", "[Other]\nlong key number two of config=8\n[Config]\nx=9\n"},
             Case{"more than before",
                  "[Config]\na=1\nb=2\nc=3\nd=4\ne=5\nf=6\ng=7\nh=8\ni=9\nj=10\nk=11\nl=12\n"
                  "[Axis]\n[Third]\n[Fourth]\nw=13\n"},
             Case{"nothing", ""},
         }) {
        SCOPED_TRACE(c.name);
        IniStore fresh;
        ASSERT_TRUE(fresh.LoadText(c.next));
        IniStore reused;
        ASSERT_TRUE(reused.LoadText(first));
        reused.SetValue("Config", "a key the save added", "x");
        ASSERT_TRUE(reused.LoadText(c.next));
        EXPECT_EQ(reused.Text(), fresh.Text());
        ASSERT_EQ(reused.SectionCount(), fresh.SectionCount());
        for (int i = 0; i < fresh.SectionCount(); ++i) {
            EXPECT_EQ(reused.Section(i).Name(), fresh.Section(i).Name());
            EXPECT_EQ(reused.Section(i).Count(), fresh.Section(i).Count());
        }
        for (const char* section : {"Config", "Axis", "Third", "Other", "Fourth"})
            for (const char* key : {"long key number one of config", "long key number two of config", "short",
                                    "x", "y", "z", "a", "l", "w", "a key the save added"})
                EXPECT_EQ(reused.GetValue(section, key, "<none>"), fresh.GetValue(section, key, "<none>"))
                    << section << "/" << key;
        // What is set after the load goes where it goes in a store that never held anything else.
        for (IniStore* store : {&fresh, &reused}) {
            store->SetValue("Config", "long key number one of config", "new");
            store->SetValue("Axis", "y", "new");
        }
        EXPECT_EQ(reused.Text(), fresh.Text());
        IniStore copy;
        copy = reused;
        EXPECT_EQ(copy.Text(), fresh.Text());
    }
}

// A name remembers the sections it found; whatever happens to the store after, it answers as a plain
// name does: after a load of other content, in another store, in a copy, and once its section is added.
TEST(IniStore, ANameAnswersAsTheTextItHolds) {
    IniStore first;
    ASSERT_TRUE(first.LoadText("[A]\nk=1\n[a]\nj=2\n[B]\nk=3\n"));
    const IniStore::Name a("a"), c("C");
    EXPECT_EQ(first.GetValue(a, "k"), "1");
    EXPECT_EQ(first.GetValue(a, "j"), "2");  // the second section of that name when the first lacks the key
    EXPECT_EQ(first.GetValue(c, "k", "none"), "none");

    IniStore second;
    ASSERT_TRUE(second.LoadText("[B]\nk=4\n[A]\nk=5\n"));
    EXPECT_EQ(second.GetValue(a, "k"), "5");
    EXPECT_EQ(first.GetValue(a, "k"), "1");

    ASSERT_TRUE(first.LoadText("[C]\nk=6\n[x]\n[A]\nk=7\n"));
    EXPECT_EQ(first.GetValue(a, "k"), "7");
    EXPECT_EQ(first.GetValue(c, "k"), "6");

    // Setting through a name that found nothing adds the section, with the name's spelling, once.
    const IniStore::Name d("D");
    second.SetValue(d, "k", "8");
    second.SetValue(d, "m", "9");
    second.SetValue("d", "n", "10");
    EXPECT_EQ(second.Text(), "[B]\r\nk=4\r\n[A]\r\nk=5\r\n[D]\r\nk=8\r\nm=9\r\nn=10\r\n");

    IniStore copy;
    copy = first;
    copy.SetValue(a, "k", "changed");
    EXPECT_EQ(copy.GetValue("A", "k"), "changed");
    EXPECT_EQ(first.GetValue(a, "k"), "7");
    first = second;
    EXPECT_EQ(first.GetValue(a, "k"), "5");
    EXPECT_EQ(first.GetValue(d, "m"), "9");
    // Assigned the same content again after a load, the store holds a table the name never saw.
    ASSERT_TRUE(first.LoadText("[A]\nk=11\n"));
    first = second;
    EXPECT_EQ(first.GetValue(a, "k"), "5");
    first.Clear();
    EXPECT_EQ(first.GetValue(d, "m", "none"), "none");
}

TEST(IniStore, EmptyStoreSavesEmptyFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "empty.ini";
    std::ofstream(file, std::ios::binary) << "[Old]\r\nk=1\r\n";
    IniStore store;
    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

// A save that cannot write leaves the old file and the store as they were.
TEST(IniStore, FailedSaveKeepsOldFileAndStore) {
    TempDir dir;
    const fs::path file = dir.Path() / "missing-folder" / "x.ini";
    IniStore store;
    store.SetValue("S", "k", "1");
    const Outcome s = store.SaveFile(file, true, false);
    EXPECT_EQ(s.kind(), Outcome::Kind::FileError);
    EXPECT_NE(s.Message().find("Error saving INI file. Check path and permissions."), std::string::npos);
    EXPECT_NE(s.Message().find("x.ini"), std::string::npos);
    EXPECT_EQ(store.SectionCount(), 1);
}

TEST(IniStore, SaveReplacesAtomically) {
    TempDir dir;
    const fs::path file = dir.Path() / "a.ini";
    std::ofstream(file, std::ios::binary) << "old";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    IniStore store;
    store.SetValue("S", "k", "1");
    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_EQ(ReadFile(file), "[S]\r\nk=1\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST(IniStore, MissingFile) {
    IniStore store;
    store.SetValue("S", "k", "1");
    const Outcome quiet = store.LoadFile("/nonexistent/qx/none.ini", true);
    EXPECT_TRUE(quiet);
    EXPECT_EQ(store.SectionCount(), 0);
    const Outcome loud = store.LoadFile("/nonexistent/qx/none.ini", false);
    EXPECT_EQ(loud.kind(), Outcome::Kind::FileError);
    EXPECT_EQ(loud.Message(), "The file [/nonexistent/qx/none.ini] does not exist!");
}

TEST(IniStore, TooManyKeysNamesFileAndLine) {
    std::string text = "[S]\n";
    for (int i = 0; i <= IniStore::kMaxCount; ++i) text += "k" + std::to_string(i) + "=1\n";
    IniStore store;
    const Outcome s = store.LoadText(text, "big.ini");
    EXPECT_EQ(s.kind(), Outcome::Kind::Refused);
    EXPECT_NE(s.Message().find("big.ini"), std::string::npos);
    EXPECT_NE(s.Message().find("line 32769"), std::string::npos);
    EXPECT_EQ(store.Section(0).Count(), IniStore::kMaxCount);
}

// Every section name with its keys and values, in order.
std::vector<std::string> Contents(const IniStore& store) {
    std::vector<std::string> out;
    for (const IniSection& s : store.Sections()) {
        out.push_back("[" + s.Name() + "]");
        for (int i = 0; i < s.Count(); ++i) out.push_back(s.Key(i) + "=" + s.Value(i));
    }
    return out;
}

// Whatever a load reads, a save writes so that the next load reads the same sections and keys: a
// key line that once moved every later key into a bogus section now comes back where it was.
TEST(IniStore, WhatALoadReadsTheSaveWritesBack) {
    const struct {
        const char* name;
        const char* text;
        const char* saved;
    } cases[] = {
        {"indented line with [ and =", "[Config]\r\n [x=1\r\nStarting Year=1999\r\n",
         "[Config]\r\n [x=1\r\nStarting Year=1999\r\n"},
        {"name ending in a blank", "[a [\r\nk=1\r\n[a]\r\nj=2\r\n", "[a []\r\nk=1\r\n[a]\r\nj=2\r\n"},
        {"blanks at both ends of a name", "[ b [\r\n\t[k=1\r\n", "[ b []\r\n\t[k=1\r\n"},
        {"empty name and key", "[]\r\n=v\r\n  [[y]=z\r\n", "[]\r\n=v\r\n [[y]=z\r\n"},
        {"plain file unchanged", "[S]\r\nKey = v\r\n", "[S]\r\nKey = v\r\n"},
    };
    for (const auto& c : cases) {
        IniStore first;
        ASSERT_TRUE(first.LoadText(c.text, "a.ini")) << c.name;
        EXPECT_EQ(first.Text(), c.saved) << c.name;
        IniStore second;
        ASSERT_TRUE(second.LoadText(first.Text(), "b.ini")) << c.name;
        EXPECT_EQ(Contents(second), Contents(first)) << c.name;
    }
    IniStore config;
    ASSERT_TRUE(config.LoadText(cases[0].saved));
    EXPECT_EQ(config.GetValue("config", "Starting Year"), "1999");
    EXPECT_EQ(config.GetValue("Config", "[x"), "1");
}

}  // namespace
