/*
 * Tests NVL_Module's INI reading and writing against files built in a temporary directory. A
 * parameterized suite writes one small file per case, loads it and checks GetINIValue, so each
 * parsing rule is pinned by a worked example. Other tests cover how a missing file is reported,
 * saving in replace and append mode, and merging sections by name in any case. They also check
 * that a failed save leaves both file and table as they were, and that an oversized section is
 * refused. NVL_Module keeps one shared table, so tests call Table().Clear() before setting values.
 */
#include "NVL_Module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace {

// Binary mode keeps "\r\n" byte for byte, so no platform newline translation changes what the
// parser sees.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Reads the whole file in binary, so comparisons check exact bytes including each "\r\n".
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LookupCase {
    // Used as the generated test name, so it must be unique among the cases and a valid
    // identifier.
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    const char* expected;  // "<default>" when the lookup falls back
};

// Printed by name, so that the listed test names are the same on every machine.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class NvlLookup : public testing::TestWithParam<LookupCase> {};

// The -1 flag is the same one that keeps a missing file quiet; here the file always exists.
TEST_P(NvlLookup, ReadsValuesAsTheFileHoldsThem) {
    const LookupCase& c = GetParam();
    TempDir dir("nvl");
    const auto path = dir.Path() / "RI_Daza.nvl";
    Write(path, c.file);
    EXPECT_TRUE(NVL_Module::LoadINIFile(path.string(), -1));
    EXPECT_EQ(NVL_Module::GetINIValue(c.section, c.key, "<default>"), c.expected);
}

// Worked cases: "QXEXE= /opt/qx  " gives " /opt/qx", so the blank after '=' stays and only
// trailing blanks go. "[RI_[Daza]]  " gives "RI_Daza", since every bracket is removed and trailing
// blanks trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NvlLookup,
    testing::Values(
        LookupCase{"SectionInAnyCase", "[ri_daza]\r\nQXEXE=/opt/qx\r\n", "RI_Daza", "QXEXE", "/opt/qx"},
        LookupCase{"KeyCaseMatters", "[RI_Daza]\r\nqxexe=/opt/qx\r\n", "RI_Daza", "QXEXE", "<default>"},
        LookupCase{"BlankBeforeEqualsIsPartOfKey", "[RI_Daza]\r\nQXEXE =/opt/qx\r\n", "RI_Daza", "QXEXE",
                   "<default>"},
        LookupCase{"TrailingBlanksOfLineDropped", "[RI_Daza]\r\nQXEXE= /opt/qx  \r\n", "RI_Daza", "QXEXE",
                   " /opt/qx"},
        LookupCase{"ValueKeepsFurtherEquals", "[RI_Daza]\r\nQXPRE=a=b=c\r\n", "RI_Daza", "QXPRE", "a=b=c"},
        LookupCase{"RepeatedHeaderAndKeyLastWins",
                   "[RI_Daza]\r\nQXEXE=1\r\n[Other]\r\nx=y\r\n[RI_Daza]\r\nQXEXE=2\r\n", "RI_Daza", "QXEXE",
                   "2"},
        LookupCase{"KeysBeforeFirstHeaderUnseen", "QXEXE=early\r\n[RI_Daza]\r\n", "RI_Daza", "QXEXE",
                   "<default>"},
        LookupCase{"BlankAfterBracketKeepsIt", "[ RI_Daza]\r\nQXEXE=x\r\n", "RI_Daza", "QXEXE", "<default>"},
        LookupCase{"BracketsAnywhereRemoved", "[RI_[Daza]]  \r\nQXEXE=x\r\n", "RI_Daza", "QXEXE", "x"},
        LookupCase{"PlainLineEndsToo", "[RI_Daza]\nZE_Vuzo=/v\n", "RI_Daza", "ZE_Vuzo", "/v"},
        LookupCase{"LineWithoutEqualsIgnored", "[RI_Daza]\r\njunk\r\nQXEXE=ok\r\n", "RI_Daza", "QXEXE",
                   "ok"}),
    [](const testing::TestParamInfo<LookupCase>& p) { return p.param.name; });

TEST(NvlModule, MissingFileIsQuietOnlyWhenAsked) {
    TempDir dir("nvl");
    const std::string path = (dir.Path() / "none.nvl").string();
    EXPECT_TRUE(NVL_Module::LoadINIFile(path, -1));
    // With -1 the missing file counts as success and bAbort stays 0.
    EXPECT_EQ(bAbort, 0);
    EXPECT_EQ(NVL_Module::LoadINIFile(path, 0).Message(), "The file [" + path + "] does not exist!");
    // With 0 the same file yields an error message and sets bAbort to -1.
    EXPECT_EQ(bAbort, -1);
    EXPECT_EQ(NVL_Module::Table().SectionCount(), 0);
}

TEST(NvlModule, ExitRewritesExactlyTheOneSection) {
    TempDir dir("nvl");
    const auto path = dir.Path() / "RI_Daza.nvl";
    Write(path, "[Other]\r\nk=v\r\n[RI_Daza]\r\nQXEXE=old\r\n");
    NVL_Module::LoadINIFile(path.string(), -1);
    // Clearing after the load leaves only the three values set below, so the old [Other] section
    // must not reappear in the saved file.
    NVL_Module::Table().Clear();
    NVL_Module::SetINIValue("RI_Daza", "QXEXE", "/m");
    // An empty value is still written, as "QXPRE=".
    NVL_Module::SetINIValue("RI_Daza", "QXPRE", "");
    NVL_Module::SetINIValue("RI_Daza", "ZE_Vuzo", "/v");
    EXPECT_TRUE(NVL_Module::SaveINIFile(path.string(), -1, 0));
    // Keys come out in the order they were set.
    EXPECT_EQ(Read(path), "[RI_Daza]\r\nQXEXE=/m\r\nQXPRE=\r\nZE_Vuzo=/v\r\n");
    // Flags (-1, 0) replace the file and leave the table empty afterwards.
    EXPECT_EQ(NVL_Module::Table().SectionCount(), 0);
}

TEST(NvlModule, SetMatchesSectionInAnyCaseAndReplacesKeys) {
    NVL_Module::Table().Clear();
    NVL_Module::SetINIValue("Tools", "a", "1");
    NVL_Module::SetINIValue("TOOLS", "a", "2");
    NVL_Module::SetINIValue("tools", "b", "3");
    ASSERT_EQ(NVL_Module::Table().SectionCount(), 1);
    const IniSection& s = NVL_Module::Table().Section(0);
    // The section keeps its first spelling; "TOOLS" replaced a's value instead of adding a key.
    EXPECT_EQ(s.Name(), "Tools");
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Value(0), "2");
    EXPECT_EQ(s.Key(1), "b");
}

TEST(NvlModule, AppendAddsTheTableAfterTheOldTextAndKeepFlagKeepsIt) {
    TempDir dir("nvl");
    const auto path = dir.Path() / "a.nvl";
    Write(path, "old\r\n");
    NVL_Module::Table().Clear();
    NVL_Module::SetINIValue("S", "k", "v");
    // Flags (0, -1) append after the existing "old\r\n" and keep the table, as the next two lines
    // check.
    EXPECT_TRUE(NVL_Module::SaveINIFile(path.string(), 0, -1));
    EXPECT_EQ(Read(path), "old\r\n[S]\r\nk=v\r\n");
    EXPECT_EQ(NVL_Module::Table().SectionCount(), 1);
}

TEST(NvlModule, FailedSaveKeepsTheOldFileAndTheTable) {
    TempDir dir("nvl");
    const auto path = dir.Path() / "RI_Daza.nvl";
    Write(path, "[RI_Daza]\r\nQXEXE=keep\r\n");
    // Only read permission is left, so writing the file is expected to fail.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);  // marked read-only
    NVL_Module::Table().Clear();
    NVL_Module::SetINIValue("RI_Daza", "QXEXE", "new");
    const std::string failed = "Error saving INI file. Check path and permissions.\n";
    const Outcome readOnly = NVL_Module::SaveINIFile(path.string(), -1, 0);
    // rfind(..., 0) == 0 checks that the message starts with the shared failure text followed by
    // the read-only note.
    EXPECT_EQ(readOnly.Message().rfind(failed + path.string() + " is read-only", 0), 0u)
        << readOnly.Message();
    EXPECT_EQ(Read(path), "[RI_Daza]\r\nQXEXE=keep\r\n");
    EXPECT_EQ(NVL_Module::Table().SectionCount(), 1);
    const Outcome noFolder = NVL_Module::SaveINIFile((dir.Path() / "no" / "such.nvl").string(), -1, 0);
    EXPECT_EQ(noFolder.kind(), Outcome::Kind::FileError);
    EXPECT_EQ(noFolder.Message().rfind(failed, 0), 0u) << noFolder.Message();
}

// No key is dropped without a word: a section beyond what a table holds stops the load at that line,
// and the lookups of what was read before still answer.
TEST(NvlModule, AFileBeyondTheTableIsToldNotCut) {
    TempDir dir("nvl");
    const auto path = dir.Path() / "RI_Daza.nvl";
    std::string text = "[RI_Daza]\r\nQXEXE=/m\r\n";
    for (int i = 0; i < IniStore::kMaxCount; ++i) text += "k" + std::to_string(i) + "=1\r\n";
    Write(path, text);
    const Outcome loaded = NVL_Module::LoadINIFile(path.string(), -1);
    EXPECT_EQ(loaded.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(loaded.Message(), "The file [" + path.string() +
                                    "] has more than 32767 keys in section [RI_Daza] (line " +
                                    std::to_string(IniStore::kMaxCount + 2) + ").");
    // The key read before the refusal still answers, found by a lower-case section name.
    EXPECT_EQ(NVL_Module::GetINIValue("ri_daza", "QXEXE", ""), "/m");
}

TEST(NvlModule, TextHelpers) {
    EXPECT_EQ(NVL_Module::TrimOrDefault("   ", "dflt"), "dflt");
    // Only blanks are trimmed; the tab before the final space stays.
    EXPECT_EQ(NVL_Module::TrimOrDefault("  a b\t ", "dflt"), "a b\t");
    // The outer blanks go first, then each '[' is removed: "[a[b c[" becomes "ab c".
    EXPECT_EQ(NVL_Module::RemoveChar(" [a[b c[ ", "["), "ab c");
    EXPECT_EQ(NVL_Module::RemoveChar("[ x", "["), " x");  // blanks a removal uncovers stay
    TempDir dir("nvl");
    Write(dir.Path() / "f", "");
    // The path's surrounding blanks are ignored; a plain file or a missing path is not a
    // directory.
    EXPECT_TRUE(NVL_Module::IsDirectory("  " + dir.Path().string() + " "));
    EXPECT_FALSE(NVL_Module::IsDirectory((dir.Path() / "f").string()));
    EXPECT_FALSE(NVL_Module::IsDirectory((dir.Path() / "missing").string()));
}

}  // namespace
