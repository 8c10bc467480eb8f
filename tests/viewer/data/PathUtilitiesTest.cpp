/*
 * Exercises the path helpers on a real temporary folder. They split paths into folder, name and
 * extension with either slash, test for files and folders, and turn paths relative to a project
 * folder and back again. The file also covers where the settings file lies under XDG_CONFIG_HOME
 * and HOME, the private viewer temp folder and its cleanup, and ArcTan2's quadrants. It then
 * checks the index-keeping resize of flat 3-D and 2-D arrays and the output folder chosen when no
 * project folder is given. Every test that changes the working directory or an environment
 * variable sets it back before it ends, because later tests depend on both.
 */
#include "PathUtilities.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "OutputFolder.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using namespace General_Utilities;

namespace {

// The parent folders are made first because the stream does not create them. The temporary stream
// closes at the end of the statement, so the file exists on disk when Touch returns.
void Touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

// Both backslash and slash count as separators. A drive with no separator, such as C:, gets a
// backslash added to its folder. A colon after the first folder stays part of the name.
TEST(SplitPath, Table) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\data\\run1.qxl", "C:\\data\\", "run1.qxl"},
        {"run1.qxl", "", "run1.qxl"},
        {"C:run1.qxl", "C:\\", "run1.qxl"},
        {"/home/u/run1.qxl", "/home/u/", "run1.qxl"},
        {"/home/u/", "/home/u/", ""},
        {"./a\\b.qxl", "./a\\", "b.qxl"},
        {"/data/run:1.qxl", "/data/", "run:1.qxl"},
    };
    for (const auto& c : cases) {
        const SplitParts p = SplitPath(c.path);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
    }
}

TEST(SplitPathExt, Table) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* ext;
    } cases[] = {
        {"C:\\my.dir\\file", "C:\\my.dir\\", "file", ""},
        {"C:\\d\\a.tar.gz", "C:\\d\\", "a.tar", "gz"},
        {"C:", "C:", "", ""},
        {"/p/run.qxp", "/p/", "run", "qxp"},
        {"name.qxl", "", "name", "qxl"},
        {"name", "", "name", ""},
    };
    for (const auto& c : cases) {
        const SplitExtParts p = SplitPathExt(c.path);
        EXPECT_EQ(p.folder, c.folder) << c.path;
        EXPECT_EQ(p.name, c.name) << c.path;
        EXPECT_EQ(p.extension, c.ext) << c.path;
    }
}

// Surrounding blanks are trimmed, while a folder or empty text gives false.
TEST(FileExists, FoldersAndBareNames) {
    TempDir dir;
    Touch(dir.Path() / "f.qxl");
    EXPECT_TRUE(FileExists((dir.Path() / "f.qxl").string()));
    EXPECT_TRUE(FileExists("  " + (dir.Path() / "f.qxl").string() + " "));
    EXPECT_FALSE(FileExists(dir.Folder()));
    EXPECT_FALSE(FileExists(""));
    const fs::path saved = fs::current_path();
    // Inside the folder, f.qxl would exist relative to the working directory, so the false result
    // shows that a bare name is not looked up there.
    fs::current_path(dir.Path());
    EXPECT_FALSE(FileExists("f.qxl"));  // no folder part
    fs::current_path(saved);
    EXPECT_TRUE(FolderExists(dir.Folder()));
    EXPECT_FALSE(FolderExists((dir.Path() / "f.qxl").string()));
}

// A bare name and names that start with ./ or ../ resolve against the base, with backslashes
// turned into slashes, and each .. climbs one folder. A path with another folder in front stays as
// written. A base ending in a file name uses the folder before it, and an existing folder without
// a trailing slash is used as is. An empty base or a missing folder gives a path from the root.
TEST(AbsolutePath, Table) {
    TempDir dir;
    fs::create_directories(dir.Path() / "proj");
    const std::string proj = dir.Folder() + "proj/";
    const struct {
        std::string base;
        std::string relative;
        std::string expected;
    } cases[] = {
        {proj, "..\\..\\x\\f.qxl", fs::path(dir.Path()).parent_path().string() + "/x/f.qxl"},
        {proj, "../x/f.qxl", dir.Folder() + "x/f.qxl"},
        {proj, ".\\r\\f.qxl", proj + "r/f.qxl"},
        {proj, "./r/f.qxl", proj + "r/f.qxl"},
        {proj, "f.qxl", proj + "f.qxl"},
        {proj, "D:\\f.qxl", "D:\\f.qxl"},
        {proj, "/abs/f.qxl", "/abs/f.qxl"},
        {proj, "sub/f.qxl", "sub/f.qxl"},  // folders without a prefix are not resolved
        {proj, "   ", ""},
        {"", "f.qxl", "/f.qxl"},
        {dir.Folder() + "nothing/", "f.qxl", "/f.qxl"},
        {proj + "p.qxp", "f.qxl", proj + "f.qxl"},  // a file as base: its folder
        {dir.Folder() + "proj", "f.qxl", proj + "f.qxl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AbsolutePath(c.base, c.relative), c.expected) << c.base << " + " << c.relative;
}

// A project's files keep being found after the project folder moves, as long as they lie in it.
TEST(RelativePath, RoundTripAfterMovingTheProject) {
    // A file directly in the base becomes a bare name and one in a subfolder gets a ./ prefix,
    // both of which AbsolutePath resolves. A file outside the base keeps its absolute path, so
    // moving the project cannot break it.
    TempDir dir;
    const fs::path proj = dir.Path() / "proj";
    Touch(proj / "a.qxl");
    Touch(proj / "run1" / "b.qxl");
    Touch(dir.Path() / "outside" / "c.qxl");
    const std::string base = proj.string() + "/";
    const std::string a = RelativePath(base, (proj / "a.qxl").string());
    const std::string b = RelativePath(base, (proj / "run1" / "b.qxl").string());
    const std::string c = RelativePath(base, (dir.Path() / "outside" / "c.qxl").string());
    EXPECT_EQ(a, "a.qxl");
    EXPECT_EQ(b, "./run1/b.qxl");
    EXPECT_EQ(c, (dir.Path() / "outside" / "c.qxl").string());  // outside: stays absolute

    fs::rename(proj, dir.Path() / "moved");
    const std::string moved = (dir.Path() / "moved").string() + "/";
    EXPECT_TRUE(FileExists(AbsolutePath(moved, a)));
    EXPECT_TRUE(FileExists(AbsolutePath(moved, b)));
    EXPECT_TRUE(FileExists(AbsolutePath(moved, c)));
    EXPECT_EQ(AbsolutePath(moved, b), moved + "run1/b.qxl");
    // Paths stored on another system resolve the same way.
    EXPECT_EQ(AbsolutePath(moved, ".\\run1\\b.qxl"), moved + "run1/b.qxl");
}

// Empty text, paths that are already relative, a drive path and a file that does not exist come
// back unchanged.
TEST(RelativePath, UnchangedCases) {
    TempDir dir;
    Touch(dir.Path() / "sub" / "a.qxl");
    Touch(dir.Path() / "a.qxl");
    const std::string base = dir.Folder() + "sub/";
    EXPECT_EQ(RelativePath(base, ""), "");
    EXPECT_EQ(RelativePath(base, ".\\x.qxl"), ".\\x.qxl");
    EXPECT_EQ(RelativePath(base, "../x.qxl"), "../x.qxl");
    EXPECT_EQ(RelativePath(base, "D:\\f.qxl"), "D:\\f.qxl");
    EXPECT_EQ(RelativePath(base, base + "missing.qxl"), base + "missing.qxl");
    // A file one folder up keeps its full path, even though the folder holds a file of that name.
    EXPECT_EQ(RelativePath(base, dir.Folder() + "a.qxl"), dir.Folder() + "a.qxl");
    // Letter case matters in this file system.
    EXPECT_EQ(RelativePath(dir.Folder() + "SUB/", base + "a.qxl"), base + "a.qxl");
}

TEST(SettingsFolder, FollowsXdgConfigHome) {
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // The values are copied into strings because later setenv calls may invalidate the pointers
    // that getenv returned. Variables that were absent are unset again at the end rather than set
    // to empty.
    const std::string keepConfig = savedConfig ? savedConfig : "", keepHome = savedHome ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg/home", 1);
    EXPECT_EQ(SettingsFilePath(), fs::path("/cfg/home/QX_Tools/QX_NVL.ini"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    ::setenv("HOME", "/home/tester", 1);
    // A relative XDG_CONFIG_HOME falls back to .config under HOME.
    EXPECT_EQ(SettingsFilePath(), fs::path("/home/tester/.config/QX_Tools/QX_NVL.ini"));
    savedConfig ? ::setenv("XDG_CONFIG_HOME", keepConfig.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedHome ? ::setenv("HOME", keepHome.c_str(), 1) : ::unsetenv("HOME");
}

TEST(ViewerTempFolder, PrivateAndCleanedUp) {
    fs::path folder;
    ASSERT_TRUE(ViewerTempFolder(folder));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // Only the permission bits are compared, so the file-type bits in st_mode are masked off.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    fs::path again;
    ASSERT_TRUE(ViewerTempFolder(again));
    EXPECT_EQ(again, folder);

    const fs::path t1 = ViewerTempFile(1);
    EXPECT_EQ(t1, folder / "temp1.QXL");
    Touch(t1);
    Touch(ViewerTempFile(12));
    Touch(folder / "keep.txt");  // not ours: stays, and so does the folder
    // Only the temp<n>.QXL files are deleted and counted. The folder goes only once nothing else
    // is left in it, as the second round shows.
    EXPECT_EQ(DeleteViewerTempFiles(), 2);
    EXPECT_TRUE(fs::exists(folder / "keep.txt"));
    fs::remove(folder / "keep.txt");
    Touch(ViewerTempFile(2));
    EXPECT_EQ(DeleteViewerTempFiles(), 1);
    EXPECT_FALSE(fs::exists(folder));
}

// The arguments behave as the y and x of std::atan2, except at the origin, where the result is
// pi/2 rather than 0.
TEST(ArcTan2, Quadrants) {
    const double pi = 3.14159265358979;
    EXPECT_DOUBLE_EQ(ArcTan2(0, 0), pi / 2);
    EXPECT_DOUBLE_EQ(ArcTan2(0, -1), pi);
    EXPECT_DOUBLE_EQ(ArcTan2(-1, -1), -3 * pi / 4);
    EXPECT_DOUBLE_EQ(ArcTan2(-1, 0), -pi / 2);
    EXPECT_NEAR(ArcTan2(1, 1), pi / 4, 1e-14);
}

TEST(Resize, KeepsOverlapAndZeroesTheRest) {
    // (0..5, 0..3, 0..2) to (0..2, 0..6, 0..2): indices up to (2, 3, 2) survive.
    std::vector<float> a(6 * 4 * 3);
    // Each element holds its flat index plus one, so a kept value shows where it came from.
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<float>(i + 1);
    // Bounds are the highest index on each axis, so {5,3,2} means 6x4x3 elements and {2,6,2} means
    // 3x7x3, laid out row-major with k fastest.
    ASSERT_TRUE(ResizeKeep3D(a, {5, 3, 2}, {2, 6, 2}));
    ASSERT_EQ(a.size(), 3u * 7u * 3u);
    const auto at = [&](int i, int j, int k) { return a[static_cast<size_t>((i * 7 + j) * 3 + k)]; };
    // Traced: (2,3,2) sat at old flat index (2*4+3)*3+2 = 35, so it holds 36.
    EXPECT_FLOAT_EQ(at(2, 3, 2), static_cast<float>((2 * 4 + 3) * 3 + 2 + 1));
    EXPECT_FLOAT_EQ(at(1, 0, 1), static_cast<float>((1 * 4 + 0) * 3 + 1 + 1));
    EXPECT_FLOAT_EQ(at(2, 4, 0), 0);

    std::vector<int16_t> wrong(5, 1);
    // A vector whose size does not match the old bounds cannot be kept, so it is refilled with
    // zeros at the new size 2x2x2 = 8.
    const Outcome s = ResizeKeep3D(wrong, {5, 3, 2}, {1, 1, 1});
    EXPECT_EQ(s.Message(), "Can't preserve array!  Resetting!");
    EXPECT_EQ(wrong, std::vector<int16_t>(8, 0));

    // The two-dimensional flavour keeps indices from 1.
    std::vector<int16_t> b = {1, 2, 3, 4, 5, 6, 7, 8, 9};  // 0..2 x 0..2
    // Bounds 2,2 (3x3) become 3,1 (4x2), and only entries whose indices both start at 1 survive.
    // So (1,1)=5 lands at 1*2+1 = 3 and (2,1)=8 at 2*2+1 = 5, while row 0 and column 0 are zero.
    ASSERT_TRUE(ResizeKeep2D(b, 2, 2, 3, 1));
    EXPECT_EQ(b, (std::vector<int16_t>{0, 0, 0, 5, 0, 8, 0, 0}));
}

TEST(OutputFolder, NeverTheRoot) {
    TempDir dir;
    const std::string project = dir.Folder() + "proj";
    // A missing project folder is created and returned with a trailing slash, and with no project
    // the given fallback folder is used.
    EXPECT_EQ(QXPost_Module::EnsureOutputFolder(project), project + "/");
    EXPECT_TRUE(fs::is_directory(project));
    EXPECT_EQ(QXPost_Module::EnsureOutputFolder("", dir.Folder()), dir.Folder());

    const fs::path saved = fs::current_path();
    fs::current_path(dir.Path());
    EXPECT_EQ(QXPost_Module::EnsureOutputFolder(""), dir.Folder());
    // From the root the working directory is not used, and some other folder ending in a slash is
    // chosen instead.
    fs::current_path("/");
    const std::string home = QXPost_Module::EnsureOutputFolder("");
    EXPECT_NE(home, "/");
    EXPECT_EQ(home.back(), '/');
    EXPECT_EQ(QXPost_Module::OutputFilePath("", "ComputeDetail.dat"), home + "ComputeDetail.dat");
    fs::current_path(saved);
    EXPECT_EQ(QXPost_Module::OutputFilePath(dir.Folder(), "x.dat"), dir.Folder() + "x.dat");
    // A folder given without a trailing slash gets one before the file name is added.
    EXPECT_EQ(QXPost_Module::OutputFilePath(dir.Path().string(), "x.dat"), dir.Folder() + "x.dat");
}

}  // namespace
