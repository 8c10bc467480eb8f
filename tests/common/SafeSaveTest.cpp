// The one save routine of both programs, and the reader of whole files: what a save leaves behind
// (content, permissions, links, no stray files), what it refuses, and how it fails.
#include "SafeSave.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "CommaLocale.h"
#include "FileText.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

mode_t Mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// The names in a folder, to see that no temporary file is left behind.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeSave, NewAndReplacedFilesKeepTheirModeAndLeaveNothingBehind) {
    TempDir dir("qx_save");
    const fs::path fresh = dir.Path() / "fresh.ini";
    ASSERT_TRUE(qx::SaveFile(fresh, "one\r\n"));
    EXPECT_EQ(ReadAll(fresh), "one\r\n");
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Mode(fresh), 0666 & ~mask);

    const fs::path kept = dir.Path() / "kept.npt";
    WriteAll(kept, "old");
    ::chmod(kept.c_str(), 0640);
    ASSERT_TRUE(qx::SaveFile(kept, "new"));
    EXPECT_EQ(ReadAll(kept), "new");
    EXPECT_EQ(Mode(kept), 0640u);
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fresh.ini", "kept.npt"}));

    // In pieces, as a large export streams; nothing of it shows before the commit.
    {
        qx::SafeSave save(kept);
        ASSERT_TRUE(save.Begin());
        ASSERT_TRUE(save.Write("a"));
        ASSERT_TRUE(save.Write("b"));
        EXPECT_EQ(ReadAll(kept), "new");
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(ReadAll(kept), "ab");
    // A save never committed leaves the old file and no temporary file.
    {
        qx::SafeSave save(kept);
        ASSERT_TRUE(save.Begin());
        ASSERT_TRUE(save.Write("lost"));
    }
    EXPECT_EQ(ReadAll(kept), "ab");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fresh.ini", "kept.npt"}));
}

TEST(SafeSave, ALinkStaysALinkAndItsTargetIsReplacedInItsOwnFolder) {
    TempDir dir("qx_save");
    fs::create_directories(dir.Path() / "data");
    fs::create_directories(dir.Path() / "work");
    const fs::path target = dir.Path() / "data" / "qx_con.npt";
    WriteAll(target, "old");
    ::chmod(target.c_str(), 0600);
    // work/qx_con.npt -> work/middle.npt -> ../data/qx_con.npt, the second link relative to its folder.
    fs::create_symlink("../data/qx_con.npt", dir.Path() / "work" / "middle.npt");
    fs::create_symlink(dir.Path() / "work" / "middle.npt", dir.Path() / "work" / "qx_con.npt");
    qx::SafeSave save(dir.Path() / "work" / "qx_con.npt");
    ASSERT_TRUE(save.Begin());
    EXPECT_EQ(save.Target(), dir.Path() / "work" / ".." / "data" / "qx_con.npt");
    ASSERT_TRUE(save.Write("new"));
    ASSERT_TRUE(save.Commit());
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "work" / "qx_con.npt"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "work" / "middle.npt"));
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(Mode(target), 0600u);
    EXPECT_EQ(Names(dir.Path() / "data"), std::vector<std::string>{"qx_con.npt"});
    EXPECT_EQ(Names(dir.Path() / "work"), (std::vector<std::string>{"middle.npt", "qx_con.npt"}));

    // A link to a file not there yet makes the file where the link points.
    fs::create_symlink("later.ini", dir.Path() / "data" / "link.ini");
    ASSERT_TRUE(qx::SaveFile(dir.Path() / "data" / "link.ini", "x"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "data" / "link.ini"));
    EXPECT_EQ(ReadAll(dir.Path() / "data" / "later.ini"), "x");

    // A loop of links is refused, naming the path.
    fs::create_symlink("loop2", dir.Path() / "loop1");
    fs::create_symlink("loop1", dir.Path() / "loop2");
    const Outcome loop = qx::SaveFile(dir.Path() / "loop1", "x");
    EXPECT_EQ(loop.kind(), Outcome::Kind::FileError);
    EXPECT_NE(loop.Message().find(std::strerror(ELOOP)), std::string::npos) << loop.Message();
}

TEST(SafeSave, ReadOnlyFilesAndWhatIsNoFileAreNotReplaced) {
    TempDir dir("qx_save");
    const fs::path locked = dir.Path() / "locked.npt";
    WriteAll(locked, "keep");
    ::chmod(locked.c_str(), 0444);
    const Outcome refused = qx::SaveFile(locked, "new");
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.Message().rfind(locked.string() + " is read-only", 0), 0u) << refused.Message();
    EXPECT_EQ(ReadAll(locked), "keep");
    EXPECT_EQ(Mode(locked), 0444u);

    fs::create_directory(dir.Path() / "folder.npt");
    const Outcome folder = qx::SaveFile(dir.Path() / "folder.npt", "x");
    EXPECT_EQ(folder.kind(), Outcome::Kind::Refused);
    EXPECT_NE(folder.Message().find("is a folder, not a file"), std::string::npos) << folder.Message();

    const Outcome missing = qx::SaveFile(dir.Path() / "no such folder" / "f.npt", "x");
    EXPECT_EQ(missing.kind(), Outcome::Kind::FileError);
    EXPECT_NE(missing.Message().find(std::strerror(ENOENT)), std::string::npos) << missing.Message();
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"folder.npt", "locked.npt"}));
}

// A file holding `content` in a new folder of its own.
fs::path FileInNewFolder(const TempDir& dir, const char* folder, const char* name, const char* content) {
    fs::create_directory(dir.Path() / folder);
    WriteAll(dir.Path() / folder / name, content);
    return dir.Path() / folder / name;
}

// A writable file in a folder that takes no new file is written where it stands, and the outcome says
// so; a file that is not writable there is refused.
TEST(SafeSave, AFolderClosedToNewFilesIsSavedInPlace) {
    TempDir dir("qx_save");
    const fs::path file = FileInNewFolder(dir, "shared", "qx_con.npt", "previous, longer content");
    const fs::path folder = file.parent_path();
    const UnprivilegedUser user = Unprivileged();
    ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
    ::chmod(file.c_str(), 0640);
    ::chmod(folder.c_str(), 0555);
    const bool ok = RunUnprivileged([&] {
        const Outcome saved = qx::SaveFile(file, "new");
        const bool fine =
            saved.IsOk() && saved.HasWarning() &&
            saved.Message().find(" was written in place, because no new file can be made in its folder " +
                                 folder.string()) != std::string::npos &&
            saved.Message().find("Such a save is not atomic") != std::string::npos && ReadAll(file) == "new";
        if (!fine) std::cerr << saved.Message() << "\n";
        return fine;
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"qx_con.npt"});
    EXPECT_EQ(Mode(file), 0640u);
    // A new file there cannot be made at all.
    EXPECT_TRUE(RunUnprivileged(
        [&] { return qx::SaveFile(folder / "new.npt", "x").kind() == Outcome::Kind::FileError; }));
}

// A save that is killed leaves its hidden new file behind; the next save of that file removes every
// one whose process is gone, and leaves those of a running save and of other files.
TEST(SafeSave, TheNextSaveRemovesWhatKilledSavesLeft) {
    TempDir dir("qx_save");
    const fs::path file = dir.Path() / "qx_con.npt";
    WriteAll(file, "old");
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child), running = std::to_string(::getppid());
    const std::vector<std::string> left = {
        ".qx_con.npt.saving-" + gone + "-0", ".qx_con.npt.saving-" + gone + "-7",
        ".qx_con.npt.saving-" + running + "-1", ".bth_1.npt.saving-" + gone + "-2"};
    for (const std::string& name : left) WriteAll(dir.Path() / name, std::string(1000, 'x'));
    ASSERT_TRUE(qx::SaveFile(file, "new"));
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{left[3], left[2], "qx_con.npt"}));
}

// A writer that wants a file name (a PDF writer, a printer) writes the new file by that name; the
// save puts it in place by the same rules, also where the folder takes no new file.
TEST(SafeSave, AWriterOfItsOwnWritesByName) {
    TempDir dir("qx_save");
    const fs::path file = FileInNewFolder(dir, "out", "plot.pdf", "old");
    const fs::path folder = file.parent_path();
    ::chmod(file.c_str(), 0604);
    {
        qx::SafeSave save(file);
        const fs::path by = save.WritePath();
        ASSERT_EQ(by.parent_path(), folder);
        WriteAll(by, "%PDF new");
        EXPECT_EQ(ReadAll(file), "old");
        ASSERT_TRUE(save.Commit());
    }
    EXPECT_EQ(ReadAll(file), "%PDF new");
    EXPECT_EQ(Mode(file), 0604u);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"plot.pdf"});

    const UnprivilegedUser user = Unprivileged();
    ASSERT_EQ(::chown(file.c_str(), user.uid, user.gid), 0);
    ::chmod(folder.c_str(), 0555);
    EXPECT_TRUE(RunUnprivileged([&] {
        qx::SafeSave save(file);
        const fs::path by = save.WritePath();
        if (by.empty() || by.parent_path() == folder) return false;
        WriteAll(by, "%PDF in place");
        const Outcome committed = save.Commit();
        return committed.HasWarning() && ReadAll(file) == "%PDF in place";
    }));
    EXPECT_EQ(Names(folder), std::vector<std::string>{"plot.pdf"});
}

// A failed save says the previous file is unchanged only where one stood: a failed Save As to a new
// name leaves no file and says so, a failed save over a file leaves it and says that.
TEST(SafeSave, AFailureSpeaksOfAPreviousFileOnlyWhereOneStood) {
    struct Case {
        const char* name;
        bool fileStood;
        const char* says;
        const char* saysNot;
    };
    for (const Case c : {Case{"new.ini", false, "could not be put in place (", "previous"},
                         Case{"old.ini", true, "could not replace the previous one (", "no file was made"}}) {
        TempDir dir("qx_save");
        const fs::path path = dir.Path() / c.name;
        if (c.fileStood) WriteAll(path, "old");
        qx::SafeSave save(path);
        ASSERT_TRUE(save.Begin());
        EXPECT_EQ(save.WhatIsLeft(), c.fileStood ? "the previous file is unchanged" : "no file was made");
        ASSERT_TRUE(save.Write("new"));
        // A folder takes the name before the new content goes in, so the rename fails.
        fs::remove(path);
        fs::create_directories(path / "inside");
        const std::string message = save.Commit().Message();
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_NE(message.find(std::string("); ") + (c.fileStood ? "the previous file is unchanged." : "no file was made.")),
                  std::string::npos)
            << c.name << ": " << message;
        EXPECT_EQ(message.find(c.saysNot), std::string::npos) << c.name << ": " << message;
    }
}

// A rename that fails is told with the rename's own error, and leaves the file as it was.
TEST(SafeSave, AFailedRenameNamesItsOwnError) {
    TempDir dir("qx_save");
    const fs::path path = dir.Path() / "f.ini";
    WriteAll(path, "old");
    qx::SafeSave save(path);
    ASSERT_TRUE(save.Begin());
    ASSERT_TRUE(save.Write("new"));
    // Something takes the file's place before the new content goes in.
    fs::remove(path);
    fs::create_directories(path / "inside");
    const Outcome failed = save.Commit();
    EXPECT_EQ(failed.kind(), Outcome::Kind::FileError);
    EXPECT_NE(
        failed.Message().find("could not replace the previous one (" + std::string(std::strerror(EISDIR))),
        std::string::npos)
        << failed.Message();
    EXPECT_EQ(failed.Message().find("Success"), std::string::npos) << failed.Message();
    EXPECT_TRUE(fs::is_directory(path / "inside"));
}

TEST(ReadWholeFile, OnlyRegularFilesWithinTheLimit) {
    TempDir dir("qx_read");
    const fs::path file = dir.Path() / "a.npt";
    WriteAll(file, "text\r\n");
    const Loaded<std::string> read = qx::ReadWholeFile(file, 100);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.value, "text\r\n");

    // A sparse file takes no room on disk; its size is enough to refuse it.
    const fs::path large = dir.Path() / "large.npt";
    WriteAll(large, "");
    fs::resize_file(large, 65u << 20);
    // The sizes are written with a point under a decimal-comma locale too.
    CommaLocale comma;
    const Loaded<std::string> tooLarge = qx::ReadWholeFile(large, 64u << 20, "a control file");
    EXPECT_EQ(tooLarge.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(tooLarge.outcome.Message(),
              large.string() +
                  " is 65.0 MB long; a control file is never larger than 64.0 MB, so it was not read.");

    // A named pipe would block the read for ever; it is refused at once, as is a folder.
    const fs::path pipe = dir.Path() / "pipe.npt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        fs::path path;
        Outcome::Kind kind;
        std::string message;
    } refused[] = {
        {pipe, Outcome::Kind::Refused,
         pipe.string() + " is a named pipe (FIFO), not a file; it was not read."},
        {dir.Path(), Outcome::Kind::Refused,
         dir.Path().string() + " is a folder, not a file; it was not read."},
        {dir.Path() / "none", Outcome::Kind::FileError,
         (dir.Path() / "none").string() + ": the file cannot be opened (" + std::strerror(ENOENT) + ")"},
    };
    for (const auto& c : refused) {
        const Loaded<std::string> r = qx::ReadWholeFile(c.path, 100);
        EXPECT_EQ(r.outcome.kind(), c.kind) << c.path;
        EXPECT_EQ(r.outcome.Message(), c.message);
        EXPECT_EQ(qx::NonFileKind(c.path).empty(), c.kind == Outcome::Kind::FileError) << c.path;
    }
}

}  // namespace
