/*
 * Tests the INI store and the free readers that turn its stored text into typed values. Each test
 * builds its own IniStore, loads text or a file into ordered sections of ordered key and value
 * pairs, then checks lookups, edits, saved text or the returned Outcome. File tests work inside a
 * TempDir, so they share no files. The typed-reader tests feed strings straight to the converters
 * and check when they return the parsed value, zero or the caller's default, including under a
 * comma decimal locale.
 */
#include "IniStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "CommaLocale.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace General_Utilities;

namespace {

// Binary mode keeps every CR, so the CRLF line ends written by the store are compared byte for
// byte. A file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- Loading rules --------------------------------------------------------------------------------------

struct LookupCase {
    // Streamed with each failed expectation to tell which case broke.
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the default must come back
};

// A fresh store for each case keeps one case's sections from answering another case's lookup.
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
        // The marker becomes the default passed to GetValue, so "<default>" cases pass only when
        // no key matched.
        const std::string expected = std::string(c.expected) == "<default>" ? "dflt" : c.expected;
        EXPECT_EQ(store.GetValue(c.section, c.key, "dflt"), expected) << c.name;
    }
}

TEST(IniStore, RepeatedHeadersMergeAndKeepFirstPosition) {
    IniStore store;
    // The second [General] merges into the first: a=9 overwrites a in place at index 0, and c is
    // appended after b at index 2. The section count stays at two, General and Other.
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
    // SetValue matches the section name in any case and adds k to the first fitting section,
    // giving it a and k. From then on, that section answers lookups of k before the second one.
    store.SetValue("GeNeRaL", "k", "7");  // the first section gets the key
    EXPECT_EQ(store.Section(0).Count(), 2);
    EXPECT_EQ(store.GetValue("general", "k"), "7");
    // A name no section matches appends a new section after the existing two, at index 2.
    store.SetValue("New", "x", "1");
    EXPECT_EQ(store.Section(2).Name(), "New");
}

TEST(IniStore, SaveWritesOnlySectionsAndKeysWithCrLf) {
    IniStore store;
    // Comment lines without '=' and blank lines are dropped, every line ends in CRLF whatever the
    // input used, and the blanks in "Key = v" are kept.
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
    // Here, the first flag true replaces the file and the second flag true leaves the store's
    // sections in place after the save.
    ASSERT_TRUE(store.SaveFile(file, true, true));
    EXPECT_EQ(store.SectionCount(), 2);  // kept
    IniStore back;
    // With false, a missing file is reported as an error instead of passing quietly.
    ASSERT_TRUE(back.LoadFile(file, false));
    EXPECT_EQ(back.Text(), store.Text());
    EXPECT_EQ(back.GetValue("General", "Name"), "a b = c");

    // With the second flag false, the store is emptied once the save succeeds.
    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_EQ(store.SectionCount(), 0);  // emptied
}

TEST(IniStore, SaveAppendsWithoutOverwrite) {
    TempDir dir;
    const fs::path file = dir.Path() / "append.ini";
    // The existing content must come first in the file, because this save appends.
    std::ofstream(file, std::ios::binary) << "[Old]\r\nk=1\r\n";
    IniStore store;
    store.SetValue("New", "j", "2");
    ASSERT_TRUE(store.SaveFile(file, false, false));
    EXPECT_EQ(ReadFile(file), "[Old]\r\nk=1\r\n[New]\r\nj=2\r\n");
}

TEST(IniStore, EmptyStoreSavesEmptyFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "empty.ini";
    std::ofstream(file, std::ios::binary) << "[Old]\r\nk=1\r\n";
    IniStore store;
    // Replacing with an empty store still writes the file, truncated to zero bytes.
    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 0u);
}

// A save that cannot write leaves the old file and the store as they were.
TEST(IniStore, FailedSaveKeepsOldFileAndStore) {
    TempDir dir;
    // The parent folder does not exist, so the write fails before anything is replaced.
    const fs::path file = dir.Path() / "missing-folder" / "x.ini";
    IniStore store;
    store.SetValue("S", "k", "1");
    const Outcome s = store.SaveFile(file, true, false);
    EXPECT_EQ(s.kind(), Outcome::Kind::FileError);
    EXPECT_NE(s.Message().find("Error saving INI file. Check path and permissions."), std::string::npos);
    EXPECT_NE(s.Message().find("x.ini"), std::string::npos);
    // The section count shows the store was not emptied even though the keep flag was false.
    EXPECT_EQ(store.SectionCount(), 1);
}

TEST(IniStore, SaveReplacesAtomically) {
    TempDir dir;
    const fs::path file = dir.Path() / "a.ini";
    std::ofstream(file, std::ios::binary) << "old";
    // An unusual mode is set on the old file so that the test can check the replacement keeps it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    IniStore store;
    store.SetValue("S", "k", "1");
    ASSERT_TRUE(store.SaveFile(file, true, false));
    EXPECT_EQ(ReadFile(file), "[S]\r\nk=1\r\n");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Exactly one entry means the written file is the only thing left in the folder.
    int entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST(IniStore, MissingFile) {
    IniStore store;
    store.SetValue("S", "k", "1");
    // Even when it reports success, a quiet load of a missing file clears the store's earlier
    // content.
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
    // The keys read before the refused line stay loaded.
    EXPECT_EQ(store.Section(0).Count(), IniStore::kMaxCount);
}

// ---- Typed readers --------------------------------------------------------------------------------------

TEST(TypedReaders, NumOrDefault) {
    // Blank text gives the default, while unparsable text or trailing words give 0. "1,000" reads
    // only up to the comma, "&H10" reads as hexadecimal 16, and a value beyond float range gives
    // the default.
    const struct {
        const char* text;
        float expected;
    } cases[] = {
        {"", 7},         {"   ", 7},   {"abc", 0},   {"12.5 m", 0}, {" 5", 5}, {"1e3", 1000},
        {"-2.5", -2.5f}, {"1,000", 1}, {"&H10", 16}, {"1E+39", 7},  // beyond a single: the default
        {"0.25", 0.25f},
    };
    // EXPECT_FLOAT_EQ allows a few units in the last place, so 0.25 and -2.5 need not match bit
    // for bit.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(NumOrDefault(c.text, 7), c.expected) << c.text;
}

TEST(TypedReaders, DoublesReadAsDoubles) {
    // Exact equality shows the text is parsed straight to double rather than through a float.
    // Likewise, 1e400 overflows double and falls back to the default.
    EXPECT_EQ(DblOrDefault("0.1", 5), 0.1);
    EXPECT_EQ(DblOrDefault("123456789.123456789", 5), 123456789.123456789);
    EXPECT_EQ(DblOrDefault("", 5), 5);
    EXPECT_EQ(DblOrDefault("x", 5), 0);
    EXPECT_EQ(DblOrDefault("1e400", 5), 5);
}

TEST(TypedReaders, IntOrDefault) {
    EXPECT_EQ(IntOrDefault<int16_t>("", 3), 3);
    EXPECT_EQ(IntOrDefault<int16_t>("x", 3), 0);
    // A half rounds to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(IntOrDefault<int16_t>("2.5", 3), 2);  // halves to even
    EXPECT_EQ(IntOrDefault<int16_t>("3.5", 3), 4);
    EXPECT_EQ(IntOrDefault<int16_t>("40000", 3), 3);            // does not fit: the default
    // 16777217 is 2^24 + 1, which a float cannot hold; an exact result proves the parse never
    // passed through float.
    EXPECT_EQ(IntOrDefault<int32_t>("16777217", 3), 16777217);  // not through a single
}

TEST(TypedReaders, BoolOrDefault) {
    // Only "-1" counts as a true number; "1" reads as false along with unknown words. Surrounding
    // blanks are trimmed.
    for (const char* t : {"True", "yes", "T", "-1", " true ", "Y"}) EXPECT_TRUE(BoolOrDefault(t, false)) << t;
    for (const char* t : {"False", "0", "1", "x", "no"}) EXPECT_FALSE(BoolOrDefault(t, true)) << t;
    EXPECT_TRUE(BoolOrDefault("", true));
    EXPECT_FALSE(BoolOrDefault("   ", false));
}

TEST(TypedReaders, TextAndDate) {
    EXPECT_EQ(TextOrDefault("  a b  ", "d"), "a b");
    EXPECT_EQ(TextOrDefault("   ", "d"), "d");
    // Noon is half a day, so the serial date gains 0.5. The impossible "2/30/2005" below falls
    // back to the default.
    EXPECT_DOUBLE_EQ(DateOrDefault("2005-01-15 12:00:00", 1), DateSerial(2005, 1, 15) + 0.5);
    EXPECT_DOUBLE_EQ(DateOrDefault("1/15/2005", 1), DateSerial(2005, 1, 15));
    EXPECT_DOUBLE_EQ(DateOrDefault("not a date", 1), 1);
    EXPECT_DOUBLE_EQ(DateOrDefault("2/30/2005", 1), 1);
    EXPECT_DOUBLE_EQ(DateOrDefault("", 1), 1);
}

TEST(TypedReaders, ValIfNumericAndDblIfNumeric) {
    EXPECT_FLOAT_EQ(ValIfNumeric("1e3"), 1000);
    // Trailing text makes the whole value non-numeric, giving 0, while DblIfNumeric accepts the
    // thousands separator in "1,000.5".
    EXPECT_FLOAT_EQ(ValIfNumeric("12.5 m"), 0);
    EXPECT_FLOAT_EQ(ValIfNumeric(""), 0);
    EXPECT_DOUBLE_EQ(DblIfNumeric("1,000.5"), 1000.5);
    EXPECT_DOUBLE_EQ(DblIfNumeric("abc"), 0);
}

// A user in a comma locale types "0,5": the dialog reader takes it as 0.5, while file values keep
// reading with a point.
TEST(TypedReaders, CommaLocale) {
    CommaLocale comma;
    // Skipped when the comma locale could not be switched on.
    if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
    EXPECT_TRUE(IsNumeric("0,5"));
    // IsNumeric and DblIfNumeric follow the locale and take "0,5" as a number, but ValIfNumeric
    // does not and returns 0.
    EXPECT_FLOAT_EQ(ValIfNumeric("0,5"), 0);
    EXPECT_DOUBLE_EQ(DblIfNumeric("0,5"), 0.5);
    EXPECT_FLOAT_EQ(NumOrDefault("0.25", 9), 0.25f);
    // Text for the file always uses a point, whatever the locale.
    EXPECT_EQ(ShortestText(0.25f), "0.25");
    EXPECT_EQ(ShortestText(1234.5678), "1234.5678");
}

// Values written under a comma locale read back exactly under any locale.
TEST(IniStore, CommaLocaleRoundTrip) {
    TempDir dir;
    const fs::path file = dir.Path() / "comma.ini";
    // 0.1 + 0.2 needs 17 significant digits to read back exactly, which tests that ShortestText
    // keeps every digit needed.
    const double d = 0.1 + 0.2;
    const float f = 2.5e-7f;
    {
        // The braces end the comma locale before the second load below, so that load reads the
        // file under the default locale.
        CommaLocale comma;
        if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
        IniStore store;
        store.SetValue("N", "d", ShortestText(d));
        store.SetValue("N", "f", ShortestText(f));
        // 0.75 of a day is 18:00, as the expected file text shows.
        store.SetValue("N", "t", DateText(DateSerial(2001, 2, 3) + 0.75));
        ASSERT_TRUE(store.SaveFile(file, true, false));
        EXPECT_EQ(ReadFile(file), "[N]\r\nd=0.30000000000000004\r\nf=2.5E-07\r\nt=2001-02-03 18:00:00\r\n");
        IniStore inComma;
        ASSERT_TRUE(inComma.LoadFile(file, false));
        EXPECT_EQ(DblOrDefault(inComma.GetValue("N", "d"), 0), d);
    }
    IniStore store;
    ASSERT_TRUE(store.LoadFile(file, false));
    EXPECT_EQ(DblOrDefault(store.GetValue("N", "d"), 0), d);
    EXPECT_EQ(NumOrDefault(store.GetValue("N", "f"), 0), f);
    EXPECT_DOUBLE_EQ(DateOrDefault(store.GetValue("N", "t"), 0), DateSerial(2001, 2, 3) + 0.75);
}

TEST(RemoveChars, TrimsThenRemoves) {
    // "  [a]b]  " is trimmed to "[a]b]", then every ']' goes, leaving "[ab".
    EXPECT_EQ(RemoveChars("  [a]b]  ", ']'), "[ab");
    EXPECT_EQ(RemoveChars(" x ", 'q'), "x");
}

}  // namespace
