#include "ToolLaunch.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "EditorGlobals.h"
#include "HoldingTool.h"
#include "RecordingLauncher.h"
#include "TempDir.h"
#include "clsControlFile.h"

namespace fs = std::filesystem;
using namespace ToolLaunch;

namespace {

void Write(const fs::path& path, const std::string& text = "x\n") {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A program of this system: a script that names its interpreter.
const std::string kScript = "#!/bin/sh\nexit 0\n";

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A stand-in tool: writes its working folder, whether "pre.err" was still there, and its arguments
// into "standin.out" of its working folder (renamed into place, so a reader never sees half of it).
fs::path WriteStandIn(const fs::path& folder, const std::string& name) {
    const fs::path script = folder / name;
    Write(script,
          "#!/bin/sh\n"
          "{ pwd; if [ -e pre.err ]; then echo stale; else echo clean; fi; echo \"$#\"; "
          "for a in \"$@\"; do echo \"$a\"; done; } > standin.tmp\n"
          "mv standin.tmp standin.out\n");
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string WaitForOutput(const fs::path& file) {
    for (int i = 0; i < 400 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Read(file);
}

TEST(RunTool, PreprocessorStartsInTheControlFolderAfterDeletingItsFindings) {
    TempDir dir("qx_launch");
    const fs::path run = dir.Path() / "run 'one' \"x\"";  // no shell may see this name
    const fs::path tools = dir.Path() / "tools";
    fs::create_directories(run);
    fs::create_directories(tools);
    Write(run / "qx_con.npt");
    Write(run / "pre.err", "old error\n");
    Write(run / "pre.wrn", "old warning\n");
    const fs::path exe = WriteStandIn(tools, "QXPre3.7.exe");

    DetachedProcessLauncher launcher;
    const Outcome result =
        RunTool(Tool::Preprocessor, SplitControlPath((run / "qx_con.npt").string()), exe.string(), launcher);
    ASSERT_TRUE(result) << result.Message();
    EXPECT_FALSE(fs::exists(run / "pre.err"));
    EXPECT_FALSE(fs::exists(run / "pre.wrn"));
    EXPECT_EQ(WaitForOutput(run / "standin.out"), run.string() + "\nclean\n0\n");
}

TEST(RunTool, ModelIsStartedByItsPathAndKeepsThePreprocessorFindings) {
    TempDir dir("qx_launch");
    Write(dir.Path() / "pre.err");
    Write(dir.Path() / "pre.wrn");
    fs::create_directories(dir.Path() / "bin");
    Write(dir.Path() / "bin" / "qx_3.7_64.exe", kScript);
    fs::permissions(dir.Path() / "bin" / "qx_3.7_64.exe", fs::perms::owner_all);

    RecordingLauncher launcher;
    // A relative tool path is taken against the control file's folder, not the current folder.
    const Outcome result = RunTool(Tool::Model, SplitControlPath((dir.Path() / "qx_con.npt").string()),
                                   "bin/qx_3.7_64.exe", launcher);
    ASSERT_TRUE(result);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, (dir.Path() / "bin" / "qx_3.7_64.exe").string());
    EXPECT_TRUE(launcher.starts[0].arguments.empty());
    EXPECT_EQ(launcher.starts[0].workingDirectory, dir.Folder());
    EXPECT_TRUE(fs::exists(dir.Path() / "pre.err"));
    EXPECT_TRUE(fs::exists(dir.Path() / "pre.wrn"));
}

TEST(RunTool, FailuresAreReportedNotSilent) {
    TempDir dir("qx_launch");
    Write(dir.Path() / "pre.err");
    Write(dir.Path() / "plain.exe");  // not executable
    const ControlFolder control = SplitControlPath((dir.Path() / "qx_con.npt").string());

    RecordingLauncher recorder;
    const Outcome missing = RunTool(Tool::Preprocessor, control, "/no/such/QXPre3.7.exe", recorder);
    EXPECT_EQ(missing.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(missing.Message(),
              "The QX Preprocessor Executable file does not exist! \"/no/such/QXPre3.7.exe\"");
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(fs::exists(dir.Path() / "pre.err")) << "a run that starts nothing deletes nothing";
    EXPECT_EQ(RunTool(Tool::Model, control, "", recorder).Message(), "No QX Executable file is chosen.");

    // A file no one may execute would be refused by the system: said first, and nothing deleted.
    const Outcome plain = RunTool(Tool::Preprocessor, control, "plain.exe", recorder);
    EXPECT_EQ(plain.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(plain.Message(), "The QX Preprocessor Executable file is not executable! \"plain.exe\"");
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(fs::exists(dir.Path() / "pre.err"));

    // A file that has the execute bit but is no program of this system (a Windows program copied over,
    // a text) would fail with "Exec format error": refused before anything is deleted.
    for (const auto& [name, content, says] :
         {std::tuple{
              "QXPre3.7.exe", std::string("MZ\x90\0\3\0\0\0", 8),
              "The QX Preprocessor Executable file is a Windows program, which this system cannot run! "
              "\"QXPre3.7.exe\""},
          std::tuple{"notes", std::string("run the model\n"),
                     "The QX Preprocessor Executable file is no program this system can run! \"notes\""},
          std::tuple{"empty", std::string(),
                     "The QX Preprocessor Executable file is no program this system can run! \"empty\""},
          // A script whose interpreter is missing would fail with "No such file or directory", as if the
          // script were.
          std::tuple{"gone.sh", std::string("#!/no/such/python9\nprint(1)\n"),
                     "The QX Preprocessor Executable file is a script whose interpreter \"/no/such/python9\" "
                     "does not exist or cannot be run! \"gone.sh\""},
          std::tuple{"env.sh", std::string("#! /usr/bin/env -S qx-no-such-interpreter -u\n"),
                     "The QX Preprocessor Executable file is a script whose interpreter "
                     "\"qx-no-such-interpreter\" is in no folder of the PATH! \"env.sh\""},
          // The system reads "/bin/sh\r" as the interpreter's name: no such file.
          std::tuple{
              "crlf.sh", std::string("#!/bin/sh\r\nexit 0\r\n"),
              "The QX Preprocessor Executable file is a script saved with Windows line ends (CR LF), so "
              "that the system finds no interpreter by its first line: save it with Unix line ends "
              "(LF)! \"crlf.sh\""},
          std::tuple{
              "crlf-env.sh", std::string("#!/usr/bin/env sh\r\nexit 0\r\n"),
              "The QX Preprocessor Executable file is a script saved with Windows line ends (CR LF), so "
              "that the system finds no interpreter by its first line: save it with Unix line ends "
              "(LF)! \"crlf-env.sh\""},
          // An interpreter that no one may execute is as good as none.
          std::tuple{"plain-interpreter.sh", std::string("#!./plain.exe\nexit 0\n"),
                     "The QX Preprocessor Executable file is a script whose interpreter \"./plain.exe\" does "
                     "not exist or cannot be run! \"plain-interpreter.sh\""},
          std::tuple{"bare.sh", std::string("#!\n"),
                     "The QX Preprocessor Executable file is no program this system can run! \"bare.sh\""},
          // An interpreter that may be executed is judged as the program is: a text or a Windows program
          // fails with "Exec format error", and so does a script that names itself.
          std::tuple{"text-interpreter.sh", std::string("#!./notes\nexit 0\n"),
                     "The QX Preprocessor Executable file is a script whose interpreter \"./notes\" is no "
                     "program this system can run! \"text-interpreter.sh\""},
          std::tuple{
              "windows-interpreter.sh", std::string("#!./QXPre3.7.exe -q\nexit 0\n"),
              "The QX Preprocessor Executable file is a script whose interpreter \"./QXPre3.7.exe\" is a "
              "Windows program, which this system cannot run! \"windows-interpreter.sh\""},
          std::tuple{
              "env-windows.sh", std::string("#!/usr/bin/env ./QXPre3.7.exe\nexit 0\n"),
              "The QX Preprocessor Executable file is a script whose interpreter \"./QXPre3.7.exe\" is a "
              "Windows program, which this system cannot run! \"env-windows.sh\""},
          std::tuple{"self.sh", std::string("#!./self.sh\nexit 0\n"),
                     "The QX Preprocessor Executable file is a script whose interpreter \"./self.sh\" is a "
                     "script in turn, and so on through more than 5 scripts, which this system does not "
                     "follow! \"self.sh\""},
          std::tuple{"via-gone.sh", std::string("#!./gone.sh\nexit 0\n"),
                     "The QX Preprocessor Executable file is a script whose interpreter \"./gone.sh\" is no "
                     "program this system can run! \"via-gone.sh\""}}) {
        Write(dir.Path() / name, content);
        fs::permissions(dir.Path() / name, fs::perms::owner_all);
        const Outcome foreign = RunTool(Tool::Preprocessor, control, name, recorder);
        EXPECT_EQ(foreign.kind(), Outcome::Kind::Refused) << name;
        EXPECT_EQ(foreign.Message(), says);
        EXPECT_TRUE(recorder.starts.empty());
        EXPECT_TRUE(fs::exists(dir.Path() / "pre.err")) << name;
    }

    // A folder named like the program is no program, and is named so.
    fs::create_directories(dir.Path() / "QXPre3.7");
    const Outcome folder = RunTool(Tool::Preprocessor, control, "QXPre3.7", recorder);
    EXPECT_EQ(folder.Message(),
              "The QX Preprocessor Executable file is a folder, not a program! \"QXPre3.7\"");
    EXPECT_TRUE(recorder.starts.empty());
    EXPECT_TRUE(fs::exists(dir.Path() / "pre.err"));

    // Compiled programs start, and so do scripts whose interpreter is there, named or found on PATH, a
    // script among them; env hands a text without "#!" to the shell.
    fs::copy_file("/bin/true", dir.Path() / "compiled");
    Write(dir.Path() / "env.exe", "#!/usr/bin/env sh\nexit 0\n");
    Write(dir.Path() / "nested.exe", "#!./env.exe\nexit 0\n");
    Write(dir.Path() / "env-text.exe", "#!/usr/bin/env ./notes\n");
    for (const char* name : {"env.exe", "nested.exe", "env-text.exe"})
        fs::permissions(dir.Path() / name, fs::perms::owner_all);
    for (const char* program : {"compiled", "env.exe", "nested.exe", "env-text.exe"}) {
        EXPECT_TRUE(RunTool(Tool::Model, control, program, recorder).IsOk()) << program;
        ASSERT_FALSE(recorder.starts.empty()) << program;
        EXPECT_EQ(fs::path(recorder.starts.back().program).filename(), program);
    }
    recorder.starts.clear();

    // The launcher's own refusal reaches the caller, after the findings were deleted.
    Write(dir.Path() / "tool.exe", kScript);
    fs::permissions(dir.Path() / "tool.exe", fs::perms::owner_all);
    recorder.fail = "could not start";
    const Outcome refused = RunTool(Tool::Preprocessor, control, "tool.exe", recorder);
    EXPECT_EQ(refused.kind(), Outcome::Kind::FileError);
    EXPECT_EQ(refused.Message(), "could not start");
    EXPECT_FALSE(fs::exists(dir.Path() / "pre.err"));

    DetachedProcessLauncher real;
    for (const auto& [start, says] : std::vector<std::pair<ProcessStart, std::string>>{
             {{(dir.Path() / "plain.exe").string(), {}, dir.Folder()}, "is not executable"},
             {{(dir.Path() / "none.exe").string(), {}, dir.Folder()}, "does not exist"},
             {{"/bin/sh", {}, (dir.Path() / "gone").string()}, "folder"}}) {
        const Outcome started = real.Start(start);
        EXPECT_EQ(started.kind(), Outcome::Kind::FileError);
        EXPECT_NE(started.Message().find(says), std::string::npos) << started.Message();
    }
}

// Whether the system starts `program` in `folder` and it ends well within a few seconds, as a start
// with no shell between (the launcher's) does: what the judge must agree with.
bool SystemRunsIt(const fs::path& program, const fs::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const std::string path = program.string();
        char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
        execv(path.c_str(), argv);
        _exit(127);
    }
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

// The judge follows the system's start: a chain of 5 scripts runs and one of 6 does not; env starts its
// program anew (the count with it), hands a script whose interpreter is no program to the shell, and,
// given no program, starts the script itself without end; the rest of a "#!" line is one word to env.
// An ELF file runs only when it is built for this machine and holds a program.
TEST(RunTool, ScriptChainsEnvAndElfFilesAreJudgedAsTheSystemStartsThem) {
    TempDir dir("qx_launch");
    const fs::path bin = dir.Path() / "bin";
    fs::create_directories(bin);
    const ControlFolder control = SplitControlPath((dir.Path() / "qx_con.npt").string());
    const auto executable = [](const fs::path& path, const std::string& content) {
        Write(path, content);
        fs::permissions(path, fs::perms::owner_all);
    };
    // s0 runs with /bin/sh; s1 .. s6 each name the one before as interpreter.
    executable(dir.Path() / "s0", kScript);
    for (int n = 1; n <= 6; ++n)
        executable(dir.Path() / ("s" + std::to_string(n)), "#!./s" + std::to_string(n - 1) + "\nexit 0\n");
    executable(dir.Path() / "notes", "run the model\n");
    executable(dir.Path() / "gone.sh", "#!/no/such/python9\nexit 0\n");
    executable(dir.Path() / "text-interpreter.sh", "#!./notes\nexit 0\n");
    // A program of this system's machine made another's (AArch64, or x86-64 on such a system), and one
    // whose file ends after its header.
    const std::string own = Read("/bin/true");
    ASSERT_GT(own.size(), 64u);
    std::string foreign = own;
    const bool onAArch64 = static_cast<unsigned char>(own[18]) == 183;
    foreign[18] = static_cast<char>(onAArch64 ? 62 : 183), foreign[19] = 0;
    executable(dir.Path() / "foreign", foreign);
    executable(dir.Path() / "header", own.substr(0, 64));
    // On a PATH folder of the test: a Windows program and a text.
    executable(bin / "qxwin", std::string("MZ\x90\0\3\0\0\0", 8));
    executable(bin / "qxtext", "exit 0\n");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    const std::string file = "The QX Preprocessor Executable file ";
    const std::string machine = onAArch64 ? "x86-64" : "AArch64";
    const struct {
        const char* name;
        std::string content;  // empty: written above
        std::string says;     // empty: it starts
        bool ends = true;     // the system's start of it ends (a start that never ends is not tried)
    } cases[] = {
        {"s4", "", ""},
        {"s5", "",
         file + "is a script whose interpreter \"./s4\" is a script in turn, and so on through more "
                "than 5 scripts, which this system does not follow! \"s5\""},
        {"env-s4", "#!/usr/bin/env ./s4\n", ""},
        {"env-s5", "#!/usr/bin/env ./s5\n",
         file + "is a script whose interpreter \"./s4\" is a script in turn, and so on through more than 5 "
                "scripts, which this system does not follow! \"env-s5\""},
        {"env-text-interpreter", "#!/usr/bin/env ./text-interpreter.sh\nexit 0\n", ""},
        {"env-gone", "#!/usr/bin/env ./gone.sh\n",
         file +
             "is a script whose interpreter \"./gone.sh\" is no program this system can run! \"env-gone\""},
        {"env-path-windows", "#!/usr/bin/env qxwin\n",
         file + "is a script whose interpreter \"qxwin\" is a Windows program, which this system cannot run! "
                "\"env-path-windows\""},
        {"env-path-text", "#!/usr/bin/env qxtext\n", ""},
        {"env-padded", "#!/usr/bin/env   sh   \nexit 0\n", ""},
        {"env-split", "#!/usr/bin/env -S sh -e\nexit 0\n", ""},
        {"env-one-word", "#!/usr/bin/env sh -e\nexit 0\n",
         file + "is a script whose first line gives env \"sh -e\" as one word, as the system passes the rest "
                "of that line, which names no program: write \"#!/usr/bin/env -S sh -e\"! \"env-one-word\""},
        {"env-none", "#!/usr/bin/env\nexit 0\n",
         file + "is a script that gives env no program to start, so that env starts the script itself again, "
                "and so on without end! \"env-none\"",
         false},
        {"env-option", "#!/usr/bin/env -i\nexit 0\n",
         file + "is a script that gives env no program to start (only \"-i\"), so that env starts the script "
                "itself again, and so on without end! \"env-option\"",
         false},
        {"env-setting", "#!/usr/bin/env A=1 sh\nexit 0\n",
         file + "is a script that gives env no program to start (only \"A=1 sh\"), so that env starts the "
                "script itself again, and so on without end! \"env-setting\"",
         false},
        {"env-self", "#!/usr/bin/env ./env-self\nexit 0\n",
         file +
             "is a script that env starts again and again without end (\"./env-self\" starts env in turn)! "
             "\"env-self\"",
         false},
        {"foreign", "",
         file + "is a program for another kind of computer (" + machine +
             "), which this system cannot run! "
             "\"foreign\""},
        {"header", "",
         file + "is an ELF file that holds no complete program, which this system cannot start! \"header\""},
        {"foreign-interpreter.sh", "#!./foreign\nexit 0\n",
         file + "is a script whose interpreter \"./foreign\" is a program for another kind of computer (" +
             machine + "), which this system cannot run! \"foreign-interpreter.sh\""},
        {"env-header", "#!/usr/bin/env ./header\n",
         file + "is a script whose interpreter \"./header\" is an ELF file that holds no complete program, "
                "which this system cannot start! \"env-header\""},
    };
    for (const auto& c : cases) {
        if (!c.content.empty()) executable(dir.Path() / c.name, c.content);
        Write(dir.Path() / "pre.err");
        RecordingLauncher recorder;
        const Outcome run = RunTool(Tool::Preprocessor, control, c.name, recorder);
        if (c.says.empty()) {
            EXPECT_TRUE(run.IsOk()) << c.name << ": " << run.Message();
            EXPECT_EQ(recorder.starts.size(), 1u) << c.name;
        } else {
            EXPECT_EQ(run.kind(), Outcome::Kind::Refused) << c.name;
            EXPECT_EQ(run.Message(), c.says) << c.name;
            EXPECT_TRUE(recorder.starts.empty()) << c.name;
            EXPECT_TRUE(fs::exists(dir.Path() / "pre.err")) << c.name << ": a refused run deletes nothing";
        }
        if (c.ends) EXPECT_EQ(SystemRunsIt(dir.Path() / c.name, dir.Path()), c.says.empty()) << c.name;
    }
    setenv("PATH", path.c_str(), 1);
}

TEST(RunTool, TheSameProgramIsNotStartedTwiceInOneFolderWhileItRuns) {
    TempDir dir("qx_launch");
    const fs::path tools = dir.Path() / "tools", a = dir.Path() / "a", b = dir.Path() / "b";
    for (const fs::path& f : {tools, a, b}) fs::create_directories(f);
    Write(a / "hold");
    Write(b / "hold");
    const fs::path model = WriteHoldingTool(tools, "qx_3.7_64.exe");
    const fs::path pre = WriteHoldingTool(tools, "QXPre3.7.exe");
    const ControlFolder inA = SplitControlPath((a / "qx_con.npt").string());
    const ControlFolder inB = SplitControlPath((b / "qx_con.npt").string());

    DetachedProcessLauncher launcher;
    ASSERT_TRUE(RunTool(Tool::Model, inA, model.string(), launcher));
    const std::optional<int64_t> first = launcher.StillRunning({model.string(), {}, inA.folder});
    ASSERT_TRUE(first.has_value());

    // Again in the same folder, under another spelling of the program's path: refused, naming both.
    const Outcome again = RunTool(Tool::Model, inA, "../tools/./qx_3.7_64.exe", launcher);
    EXPECT_EQ(again.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(again.Message(), StillRunningText(model.string(), inA.folder, *first));
    EXPECT_NE(again.Message().find("still running"), std::string::npos);
    // And in the same folder reached through a link to it.
    fs::create_directory_symlink(a, dir.Path() / "alias");
    const Outcome linked =
        RunTool(Tool::Model, SplitControlPath((dir.Path() / "alias" / "qx_con.npt").string()), model.string(),
                launcher);
    EXPECT_EQ(linked.kind(), Outcome::Kind::Refused) << linked.Message();

    // Another program in that folder, and the same program in another folder, start.
    ASSERT_TRUE(RunTool(Tool::Preprocessor, inA, pre.string(), launcher));
    ASSERT_TRUE(RunTool(Tool::Model, inB, model.string(), launcher));
    // A refused pre-processor run leaves the running one's findings alone.
    Write(a / "pre.err");
    EXPECT_EQ(RunTool(Tool::Preprocessor, inA, pre.string(), launcher).kind(), Outcome::Kind::Refused);
    EXPECT_TRUE(fs::exists(a / "pre.err"));

    // Once the first run has ended, the program starts there again.
    fs::remove(a / "hold");
    for (int i = 0; i < 200 && launcher.StillRunning({model.string(), {}, inA.folder}); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(launcher.StillRunning({model.string(), {}, inA.folder}).has_value());
    EXPECT_TRUE(launcher.StillRunning({model.string(), {}, inB.folder}).has_value());
    EXPECT_TRUE(RunTool(Tool::Model, inA, model.string(), launcher));
    fs::remove(b / "hold");
}

// A remembered process counts as running while the system runs the same process: its identifier and
// its start time. A zombie (ended, not yet reaped) runs no more, and a later process given the same
// identifier (another start time) is not it.
TEST(ProcessWatch, AProcessIsKnownByItsIdentifierAndItsStartTime) {
    const int64_t self = ::getpid();
    const std::optional<uint64_t> ticks = ProcessStartTicks(self);
    ASSERT_TRUE(ticks.has_value());
    EXPECT_TRUE(SameProcessRuns(self, *ticks));
    EXPECT_FALSE(SameProcessRuns(self, *ticks + 1));
    EXPECT_FALSE(SameProcessRuns(self, *ticks - 1));

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    // The child ends at once and stays a zombie until it is reaped.
    const auto state = [child] {
        std::ifstream in("/proc/" + std::to_string(child) + "/stat");
        std::string stat;
        std::getline(in, stat);
        const size_t end = stat.rfind(')');
        return end == std::string::npos || end + 2 >= stat.size() ? ' ' : stat[end + 2];
    };
    for (int i = 0; i < 500 && state() != 'Z'; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(state(), 'Z');
    EXPECT_FALSE(ProcessStartTicks(child).has_value());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(ProcessStartTicks(child).has_value());
}

TEST(ToolPaths, BlankPathsTakeTheDefaultsAndWarningsFollowTheFile) {
    TempDir dir("qx_launch");
    Write(dir.Path() / "tool.exe", kScript);
    fs::permissions(dir.Path() / "tool.exe", fs::perms::owner_read | fs::perms::owner_exec);
    Write(dir.Path() / "plain.exe");  // not executable
    const std::string savedApp = AppFolder, savedPre = PreExePath, savedModel = ModelExePath;
    AppFolder = "/opt/qx/";
    PreExePath = "   ";
    ModelExePath = "/elsewhere/qx.exe";  // a stored path is kept, whatever its name
    FillBlankPreExePath();
    FillBlankModelExePath();
    EXPECT_EQ(PreExePath, "");  // the default is a Windows program that is not there
    EXPECT_EQ(ModelExePath, "/elsewhere/qx.exe");
    EXPECT_EQ(DefaultModelExePath(), "/opt/qx/qx_3.7_64.exe");
    AppFolder = dir.Folder();  // a default that is there is taken
    Write(dir.Path() / "QXPre3.7.exe");
    PreExePath = "";
    FillBlankPreExePath();
    EXPECT_EQ(PreExePath, (dir.Path() / "QXPre3.7.exe").string());
    EXPECT_EQ(UsableDefault("/opt/qx/qxpre"), "/opt/qx/qxpre");  // not a Windows name: shown as it is
    AppFolder = savedApp, PreExePath = savedPre, ModelExePath = savedModel;

    const std::string missingPre = "The QX Preprocessor Executable file does not exist! \"none.exe\"";
    const std::string missingModel = "The QX Executable file does not exist! \"none.exe\"";
    struct Case {
        Tool tool;
        std::string exe;
        bool afterBrowse;
        std::string expected;
    } cases[] = {
        {Tool::Preprocessor, "tool.exe", false, ""},
        {Tool::Preprocessor, "tool.exe", true, "None"},
        {Tool::Preprocessor, "none.exe", false, missingPre},
        {Tool::Preprocessor, "none.exe", true, missingPre},
        {Tool::Model, "tool.exe", false, "None"},
        {Tool::Model, "tool.exe", true, "None"},
        {Tool::Model, "none.exe", false, missingModel},
        {Tool::Model, ".", false, "The QX Executable file is a folder, not a program! \".\""},
        {Tool::Preprocessor, "plain.exe", false,
         "The QX Preprocessor Executable file is not executable! \"plain.exe\""},
        {Tool::Model, "plain.exe", true, "The QX Executable file is not executable! \"plain.exe\""},
        {Tool::Preprocessor, "", false, "No QX Preprocessor Executable file is chosen."},
        // The line names the file alone, whatever folder it stands in.
        {Tool::Model, "../" + fs::path(dir.Folder()).parent_path().filename().string() + "/none.exe", false,
         missingModel},
        {Tool::Preprocessor, dir.Folder() + "plain.exe", true,
         "The QX Preprocessor Executable file is not executable! \"plain.exe\""},
        {Tool::Model, "  ", true, "No QX Executable file is chosen."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WarningText(c.tool, dir.Folder(), c.exe, c.afterBrowse), c.expected)
            << c.exe << c.afterBrowse;
}

TEST(ViewerChoice, TheFolderDecidesWhichFileTheViewerGets) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        const char* answer;  // the linkage dialog's answer, when it is asked
        const char* expected;
        const char* message;
        bool asks;
    } cases[] = {
        {"one linkage", {"run.qxl", "qx_con.npt"}, "", "run.qxl", "", false},
        {"linkage and project", {"run.qxl", "proj.qxp"}, "", "proj.qxp", "", false},
        {"last project of a listing", {"run.qxl", "b.qxp", "A.QXP"}, "", "b.qxp", "", false},
        {"linkage in capitals", {"RUN.QXL"}, "", "RUN.QXL", "", false},
        {"two linkages: the chosen one", {"a.qxl", "b.qxl", "proj.qxp"}, "a.qxl", "a.qxl", "", true},
        {"two linkages, cancelled", {"a.qxl", "b.qxl"}, "", "", "", true},
        {"two linkages, missing file chosen", {"a.qxl", "b.qxl"}, "c.qxl", "", "", true},
        {"no linkage", {"proj.qxp", "qx_con.npt"}, "", "", kViewerNoLinkage, false},
    };
    for (const Case& c : cases) {
        TempDir dir("qx_viewer");
        for (const std::string& f : c.files) Write(dir.Path() / f);
        fs::create_directories(dir.Path() / "folder.qxl");  // a folder is never a result file
        bool asked = false;
        const ViewerChoice choice = ChooseViewerFile(dir.Folder(), [&] {
            asked = true;
            return std::string(c.answer);
        });
        const std::string expected = *c.expected ? (dir.Path() / c.expected).string() : "";
        EXPECT_EQ(choice.argument, expected) << c.name;
        EXPECT_EQ(choice.message, c.message) << c.name;
        EXPECT_EQ(asked, c.asks) << c.name;
    }
}

// A model run's folder under `dir`: its control file and one linkage file.
fs::path RunFolder(const TempDir& dir, const std::string& name, const std::string& linkage) {
    const fs::path run = dir.Path() / name;
    fs::create_directories(run);
    Write(run / "qx_con.npt");
    Write(run / linkage);
    return run;
}

TEST(LaunchViewer, AsksForAMissingViewerAndPassesThePathAsOneArgument) {
    TempDir dir("qx_viewer");
    const fs::path run = RunFolder(dir, "my run", "a \"b\".qxl");
    Write(dir.Path() / "ZE_Vuzo3");
    const std::string saved = ViewerExePath;
    ViewerExePath = (dir.Path() / "old" / "ZE_Vuzo3").string();

    RecordingLauncher launcher;
    std::vector<std::string> asked;
    ViewerLaunchHooks hooks{[&](const std::string& start) {
                                asked.push_back(start);
                                return (dir.Path() / "ZE_Vuzo3").string();
                            },
                            [&](const std::string&) { return std::string(); }};
    EXPECT_TRUE(LaunchViewer((run / "qx_con.npt").string(), launcher, hooks));
    EXPECT_EQ(asked, std::vector<std::string>{(dir.Path() / "old").string()});
    EXPECT_EQ(ViewerExePath, (dir.Path() / "ZE_Vuzo3").string());
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, ViewerExePath);
    EXPECT_EQ(launcher.starts[0].arguments, std::vector<std::string>{(run / "a \"b\".qxl").string()});
    EXPECT_EQ(launcher.starts[0].workingDirectory, run.string() + "/");

    // A viewer that does not start is reported; a missing control file stops before anything else.
    launcher.fail = "The program \"x\" could not be started.";
    const Outcome failed = LaunchViewer((run / "qx_con.npt").string(), launcher, hooks);
    EXPECT_EQ(failed.kind(), Outcome::Kind::FileError);
    EXPECT_EQ(failed.Message(), std::string(kViewerBad) + "\n\n" + launcher.fail);
    const Outcome gone = LaunchViewer((run / "gone.npt").string(), launcher, hooks);
    EXPECT_EQ(gone.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(gone.Message(), kViewerNoControlFile);
    EXPECT_EQ(asked.size(), 1u);

    // No linkage file in the folder: said; a cancelled choice of the viewer: nothing said.
    fs::remove(run / "a \"b\".qxl");
    EXPECT_EQ(LaunchViewer((run / "qx_con.npt").string(), launcher, hooks).Message(), kViewerNoLinkage);
    ViewerExePath = (dir.Path() / "old" / "ZE_Vuzo3").string();
    hooks.chooseViewerExe = [](const std::string&) { return std::string(); };
    EXPECT_TRUE(LaunchViewer((run / "qx_con.npt").string(), launcher, hooks).IsCancelled());
    ViewerExePath = saved;
}

// With no viewer at ViewerExePath, the one next to the editor, in the build's viewer folder beside it
// or on PATH is started without asking, and the stored path stays as it was.
TEST(LaunchViewer, FindsTheViewerBeforeAsking) {
    TempDir dir("qx_viewer");
    const fs::path run = RunFolder(dir, "run", "a.qxl");
    const auto program = [&](const fs::path& folder) {
        fs::create_directories(folder);
        Write(folder / kViewerProgram);
        fs::permissions(folder / kViewerProgram, fs::perms::owner_all);
        return (folder / kViewerProgram).string();
    };
    const std::string savedApp = AppFolder, savedViewer = ViewerExePath;
    AppFolder = (dir.Path() / "build" / "editor").string() + "/";
    ViewerExePath = "";
    const std::string onPath = program(dir.Path() / "bin");
    Write(dir.Path() / "plain" / kViewerProgram);  // not executable: passed over
    const std::string search = (dir.Path() / "plain").string() + "::" + (dir.Path() / "bin").string();
    EXPECT_EQ(FindViewerProgram(search), onPath);
    EXPECT_EQ(FindViewerProgram(""), "");
    const std::string built = program(dir.Path() / "build" / "viewer");
    EXPECT_EQ(FindViewerProgram(search), built);
    const std::string beside = program(dir.Path() / "build" / "editor");
    EXPECT_EQ(FindViewerProgram(search), beside);

    RecordingLauncher launcher;
    int asked = 0;
    ViewerLaunchHooks hooks{[&](const std::string&) {
                                ++asked;
                                return std::string();
                            },
                            [](const std::string&) { return std::string(); }};
    EXPECT_TRUE(LaunchViewer((run / "qx_con.npt").string(), launcher, hooks));
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].program, beside);
    EXPECT_EQ(launcher.starts[0].arguments, std::vector<std::string>{(run / "a.qxl").string()});
    EXPECT_EQ(ViewerExePath, "");
    AppFolder = savedApp, ViewerExePath = savedViewer;
}

// A project folder: the control file, a bathymetry file in capitals, a numbered backup, a project
// and the model's outputs.
struct ProjectCopyTest : ::testing::Test {
    void SetUp() override {
        source = dir.Path() / "source";
        destination = dir.Path() / "copy";
        fs::create_directories(source);
        fs::create_directories(destination);
        for (const char* f :
             {"qx_con.npt", "Bth_WB1.NPT", "qx_con.npt2", "Proj.qxp", "run.qxl", "out.opt", "pre.err"})
            Write(source / f, f);
        cf.CFFileName = (source / "qx_con.npt").string();
        // A control file that names no input file, unless a test gives it some.
        cf.FileNames.NWB = cf.FileNames.NBR = cf.FileNames.NTR = 0;
        cf.FileNames.RedimArray();
        savedLoaded = ProjectLoaded;
        ProjectLoaded = 1;
        steps.chooseDirectory = [this](const std::string& start) {
            chooserStart = start;
            return std::optional<std::string>(destination.string());
        };
        steps.confirm = [this](const std::string& q) {
            told.push_back(q);
            return answerYes;
        };
        steps.tell = [this](const std::string& m) { told.push_back(m); };
        steps.showStep = [this](const std::string& s) { shown.push_back(s); };
        steps.save = [this] {
            saved.push_back(cf.CFFileName);
            return saveOutcome;
        };
    }
    void TearDown() override { ProjectLoaded = savedLoaded; }

    TempDir dir{"qx_copy"};
    fs::path source, destination;
    clsControlFile cf;
    int16_t savedLoaded = 0;
    ToolLaunch::ProjectCopySteps steps;
    bool answerYes = false;
    Outcome saveOutcome;
    std::string chooserStart;
    std::vector<std::string> told, shown, saved;
};

TEST_F(ProjectCopyTest, CopiesInputsAndProjectsKeepingCaseAndSwitchesTheDocument) {
    const auto result = CopyProject(cf.CFFileName, cf, steps);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.outcome.Message(), "The project was copied to \"" + destination.string() +
                                            "\": 3 files (Bth_WB1.NPT, qx_con.npt, Proj.qxp).");
    EXPECT_EQ(chooserStart, source.string());
    EXPECT_EQ(FilesIn(destination), (std::set<std::string>{"qx_con.npt", "Bth_WB1.NPT", "Proj.qxp"}));
    EXPECT_EQ(Read(destination / "Bth_WB1.NPT"), "Bth_WB1.NPT");
    EXPECT_EQ(result.value, (destination / "qx_con.npt").string());
    EXPECT_EQ(cf.CFFileName, result.value);
    EXPECT_EQ(saved, std::vector<std::string>{result.value});
    EXPECT_EQ(shown, (std::vector<std::string>{kCopyCopying, ""}));
    EXPECT_TRUE(told.empty());

    // A save that fails in the new folder leaves the document there and says why.
    fs::remove_all(destination);
    fs::create_directories(destination);
    cf.CFFileName = (source / "qx_con.npt").string();
    saveOutcome = Outcome::FileError("cannot write");
    const auto unsaved = CopyProject(cf.CFFileName, cf, steps);
    ASSERT_TRUE(unsaved);
    EXPECT_EQ(unsaved.outcome.Message(), result.outcome.Message() + "\n\ncannot write");
    EXPECT_EQ(cf.CFFileName, (destination / "qx_con.npt").string());
}

// The report names the input files of the control file that the copy left behind: those not there
// (defaults included) and those that are not input files of the project's folder.
TEST_F(ProjectCopyTest, TheReportNamesTheInputFilesLeftBehind) {
    cf.FileNames.NWB = 1;
    cf.FileNames.RedimArray();
    cf.FileNames.setBTHFN(1, "Bth_WB1.NPT");
    cf.FileNames.setVPRFN(1, "sub/vpr.npt");
    cf.FileNames.setLPRFN(1, "Bth_WB1.NPT");  // named twice, copied once
    cf.FileNames.setRSIFN("rsi.csv");
    fs::create_directories(source / "sub");
    Write(source / "sub" / "vpr.npt");
    Write(source / "rsi.csv");
    const auto result = CopyProject(cf.CFFileName, cf, steps);
    ASSERT_TRUE(result);
    EXPECT_EQ(
        result.outcome.Message(),
        "The project was copied to \"" + destination.string() +
            "\": 3 files (Bth_WB1.NPT, qx_con.npt, Proj.qxp).\n\nThe control file names 2 input files "
            "that are not in \"" +
            source.string() +
            "/\", so not copied: met_1.npt, ext_1.npt.\n\nThese input files it names were not copied, "
            "since the copy takes the \".npt\" files of the project's folder only: rsi.csv, sub/vpr.npt.");
}

TEST_F(ProjectCopyTest, AFolderWithAControlFileIsClearedOnlyAfterYes) {
    Write(destination / "qx_con.npt", "older");
    Write(destination / "old.qxl");
    Write(destination / "notes.txt");

    EXPECT_TRUE(CopyProject(cf.CFFileName, cf, steps).outcome.IsCancelled());  // No
    EXPECT_EQ(FilesIn(destination), (std::set<std::string>{"qx_con.npt", "old.qxl", "notes.txt"}));
    EXPECT_EQ(told, std::vector<std::string>{kCopyOverwrite});
    EXPECT_EQ(shown, std::vector<std::string>{""});
    EXPECT_TRUE(saved.empty());

    answerYes = true;
    ASSERT_TRUE(CopyProject(cf.CFFileName, cf, steps));
    EXPECT_EQ(FilesIn(destination),
              (std::set<std::string>{"qx_con.npt", "Bth_WB1.NPT", "Proj.qxp", "notes.txt"}));
    EXPECT_EQ(Read(destination / "qx_con.npt"), "qx_con.npt");
    EXPECT_EQ(shown, (std::vector<std::string>{"", kCopyClearing, kCopyCopying, ""}));
}

TEST_F(ProjectCopyTest, TheSourceFolderIsRefusedBeforeAnythingIsDeleted) {
    answerYes = true;
    steps.chooseDirectory = [this](const std::string&) {
        return std::optional<std::string>(source.string() + "/.");
    };
    const auto refused = CopyProject(cf.CFFileName, cf, steps);
    EXPECT_EQ(refused.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.outcome.Message(), kCopySameFolder);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(FilesIn(source).size(), 7u);
    EXPECT_EQ(cf.CFFileName, (source / "qx_con.npt").string());
    EXPECT_TRUE(saved.empty());
}

TEST_F(ProjectCopyTest, AnUncopyableFileIsReportedAndTheDocumentStays) {
    // A folder in the way of one file makes its copy fail whoever runs the test.
    fs::create_directories(destination / "Bth_WB1.NPT" / "inside");
    const auto failed = CopyProject(cf.CFFileName, cf, steps);
    EXPECT_EQ(failed.outcome.kind(), Outcome::Kind::FileError);
    const std::string& message = failed.outcome.Message();
    EXPECT_NE(message.find("could not be copied"), std::string::npos) << message;
    EXPECT_NE(message.find("\nBth_WB1.NPT: "), std::string::npos) << message;
    EXPECT_EQ(message.find("Proj.qxp"), std::string::npos) << "only the failures are listed";
    EXPECT_EQ(cf.CFFileName, (source / "qx_con.npt").string());
    EXPECT_TRUE(saved.empty());
}

TEST_F(ProjectCopyTest, NothingHappensWithoutALoadedProjectOrAChosenFolder) {
    ProjectLoaded = 0;
    EXPECT_EQ(CopyProject(cf.CFFileName, cf, steps).outcome.Message(), kCopyNoProject);
    ProjectLoaded = 1;
    EXPECT_EQ(CopyProject((source / "gone.npt").string(), cf, steps).outcome.Message(), kCopyNoProject);
    steps.chooseDirectory = [](const std::string&) { return std::optional<std::string>(); };
    EXPECT_TRUE(CopyProject(cf.CFFileName, cf, steps).outcome.IsCancelled());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(FilesIn(destination).empty());
    EXPECT_TRUE(shown.empty());
}

}  // namespace
