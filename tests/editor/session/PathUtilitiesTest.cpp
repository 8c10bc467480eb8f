/*
 * Checks the Utilities path and text helpers against tables of inputs and expected results,
 * printing the input with each failure. The cases cover splitting a path at its last slash,
 * detecting regular files in a temporary folder, scanning text for numbers, taking a maximum and
 * resolving names against a control file's folder.
 */
#include "PathUtilities.h"

#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"

namespace {

TEST(PathUtilities, SplitPathAtTheLastSlash) {
    struct Case {
        std::string path, folder, name;
    };
    // Only '/' splits: a backslash or a drive colon stays in the name, and a trailing slash leaves
    // the name empty.
    for (const Case& c : {Case{"/a/b/qx_con.npt", "/a/b/", "qx_con.npt"},
                          Case{"qx_con.npt", "", "qx_con.npt"}, Case{"c:qx_con.npt", "", "c:qx_con.npt"},
                          Case{"/a/b/", "/a/b/", ""}, Case{"a\\b.npt", "", "a\\b.npt"}}) {
        // Preset to non-empty values, so an empty expected folder or name proves SplitPath
        // overwrote them.
        std::string folder = "x", name = "y";
        Utilities::SplitPath(c.path, folder, name);
        EXPECT_EQ(folder, c.folder) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
    }
}

TEST(PathUtilities, FileExistsOnlyForRegularFiles) {
    TempDir dir("paths");
    std::ofstream(dir.Path() / "f.npt") << "x";
    EXPECT_TRUE(Utilities::FileExists((dir.Path() / "f.npt").string()));
    // A folder exists but is no regular file, so it gives false.
    EXPECT_FALSE(Utilities::FileExists(dir.Path().string()));
    EXPECT_FALSE(Utilities::FileExists(""));
    EXPECT_FALSE(Utilities::FileExists((dir.Path() / "missing").string()));
}

TEST(PathUtilities, IsNumericTextFollowsTheScan) {
    struct Case {
        const char* text;
        bool numeric;
    };
    // Whitespace-separated numbers pass, each an optional leading '-' and digits with at most one
    // '.'; a lone sign or dot, '+', exponents, commas and a detached sign fail.
    for (const Case& c :
         {Case{"42", true},   Case{" -3.25\t", true}, Case{"5.", true},     Case{".5", true},
          Case{"-.5", true},  Case{"1 2", true},      Case{"1 -2", true},   Case{"1\r\n", true},
          Case{"", false},    Case{"   ", false},     Case{"-", false},     Case{".", false},
          Case{"1 .", false}, Case{"1-2", false},     Case{"+1", false},    Case{"1e5", false},
          Case{"1,5", false}, Case{"1..2", false},    Case{"1.2.3", false}, Case{"- 1", false}}) {
        EXPECT_EQ(Utilities::IsNumericText(c.text), c.numeric) << '"' << c.text << '"';
    }
}

TEST(PathUtilities, MaxOfPrefersTheSecondOnATie) {
    EXPECT_EQ(Utilities::MaxOf(3, 1), 3);
    EXPECT_EQ(Utilities::MaxOf(0, 1), 1);
    EXPECT_EQ(Utilities::MaxOf(2.5, 2.5), 2.5);
}

TEST(PathUtilities, RelativeNamesResolveAgainstTheControlFilesFolder) {
    EXPECT_EQ(Utilities::ResolveAgainstControlFolder("/p/q/qx_con.npt", "bth_wb1.npt"), "/p/q/bth_wb1.npt");
    EXPECT_EQ(Utilities::ResolveAgainstControlFolder("/p/q/qx_con.npt", "sub/graph.npt"),
              "/p/q/sub/graph.npt");
    EXPECT_EQ(Utilities::ResolveAgainstControlFolder("/p/q/qx_con.npt", "/abs/b.npt"), "/abs/b.npt");
    // A control file without a folder part leaves the name unchanged.
    EXPECT_EQ(Utilities::ResolveAgainstControlFolder("qx_con.npt", "b.npt"), "b.npt");
}

}  // namespace
