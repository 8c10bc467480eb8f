#include "ToolLaunch.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "EditorGlobals.h"
#include "NumberText.h"
#include "PathUtilities.h"
#include "Utilities.h"
#include "clsControlFile.h"

namespace fs = std::filesystem;

namespace ToolLaunch {

namespace {

using Utilities::ToUpper;

bool EndsWithNoCase(const std::string& name, const std::string& ending) {
    return name.size() >= ending.size() &&
           ToUpper(name.substr(name.size() - ending.size())) == ToUpper(ending);
}

bool FileExists(const fs::path& path) {
    return Utilities::FileExists(path.string());
}

std::string InAppFolder(const std::string& name) {
    if (AppFolder.empty() || AppFolder.back() == '/') return AppFolder + name;
    return AppFolder + "/" + name;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Whether anyone may execute the file: the system refuses to start one that no one may.
bool AnyoneMayExecute(const fs::file_status& status) {
    return (status.permissions() &
            (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none;
}

// What the first line of a file says it is to the system's start of a program: an ELF executable of
// this system, or a script that names its interpreter ("#!") when that interpreter can be run, starts; a
// Windows program ("MZ", a file copied over from there), an ELF file built for another machine or holding
// no complete program, or any other file fails with "Exec format error", and a script whose interpreter
// is missing with "No such file or directory", as if the script were. The interpreter is judged as the
// program is: one that may be executed but is no program (a text without "#!", a Windows program) fails
// with "Exec format error" too.
enum class ProgramForm {
    Runnable,
    Windows,
    Other,
    ForeignElf,
    BrokenElf,
    NoInterpreter,
    InterpreterNotOnPath,
    WindowsLineEnds,
    InterpreterWindows,
    InterpreterForeignElf,
    InterpreterBrokenElf,
    InterpreterNoProgram,
    TooDeep,
    EnvWithoutProgram,
    EnvOneWord,
    EnvWithoutEnd
};
struct ProgramRead {
    ProgramForm form = ProgramForm::Runnable;
    std::string interpreter;  // the one that cannot be run, or env's word
    std::string machine;      // an ELF file's machine, as a message names it
    // The start fails with "Exec format error": env, which looks its program up as a shell does, hands
    // such a program to the shell.
    bool formatError = false;
};
// The system follows a script's interpreter that is a script itself, up to a chain of this many scripts
// (the last one's interpreter a compiled program), then refuses: a script that names itself would
// otherwise be followed for ever. env starts its program anew, and the count with it.
constexpr int kMaxScripts = 5;
// env starting a script that env starts again ... never ends: a chain of env starts longer than any
// file set up by hand is one.
constexpr int kMaxEnvStarts = 8;

ProgramRead FormOfProgram(const fs::path& program, const fs::path& runFolder, int depth = 0,
                          int envStarts = 0);

// What a program that is no program of this system (a Windows program, an ELF file of another machine or
// without its program), or a script env cannot start, makes of the start of a script that names it, as
// `name`, for its interpreter or env's program; nothing for other forms.
std::optional<ProgramRead> UnstartableInterpreter(const ProgramRead& read, const std::string& name) {
    switch (read.form) {
        case ProgramForm::Windows:
            return ProgramRead{ProgramForm::InterpreterWindows, name, "", true};
        case ProgramForm::ForeignElf:
            return ProgramRead{ProgramForm::InterpreterForeignElf, name, read.machine, true};
        case ProgramForm::BrokenElf:
            return ProgramRead{ProgramForm::InterpreterBrokenElf, name, "", true};
        case ProgramForm::EnvWithoutProgram:
        case ProgramForm::EnvOneWord:
        case ProgramForm::EnvWithoutEnd:
            return read;
        default:
            return std::nullopt;
    }
}

// What the interpreter `name` (as the script wrote it), found at `file`, makes of the script's start.
ProgramRead JudgeInterpreter(const std::string& name, const fs::path& file, const fs::path& runFolder,
                             int depth, int envStarts) {
    const ProgramRead read = FormOfProgram(file, runFolder, depth + 1, envStarts);
    if (read.form == ProgramForm::Runnable) return {};
    if (read.form == ProgramForm::TooDeep) return {ProgramForm::TooDeep, name};
    if (std::optional<ProgramRead> unstartable = UnstartableInterpreter(read, name)) return *unstartable;
    return {ProgramForm::InterpreterNoProgram, name, "", read.form == ProgramForm::Other || read.formatError};
}

// The program env starts, `name` as the script wrote it, found at `file`: judged as a start of its own
// (env starts it anew). Where that start fails with "Exec format error", env hands the file to the shell:
// a text, or a script whose interpreter is no program, runs as a shell script; a compiled program of
// another system does not.
ProgramRead JudgeEnvProgram(const std::string& name, const fs::path& file, const fs::path& runFolder,
                            int envStarts) {
    if (envStarts + 1 >= kMaxEnvStarts) return {ProgramForm::EnvWithoutEnd, name};
    const ProgramRead read = FormOfProgram(file, runFolder, 0, envStarts + 1);
    if (read.form == ProgramForm::Runnable || read.form == ProgramForm::Other) return {};
    if (read.form == ProgramForm::TooDeep) return read;
    if (std::optional<ProgramRead> unstartable = UnstartableInterpreter(read, name)) return *unstartable;
    if (read.formatError) return {};  // the shell runs the script
    return {ProgramForm::InterpreterNoProgram, name};
}

bool MayRun(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    return !ec && fs::is_regular_file(status) && AnyoneMayExecute(status);
}

// The words of a text parted by blanks and tabs.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    for (size_t at = 0; at < text.size();) {
        const size_t start = text.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const size_t end = std::min(text.find_first_of(" \t", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The program env starts, given `argument`: the rest of the "#!" line after env's path, which the system
// hands to env as one word (blanks and all). "-S" (or "--split-string") splits it into env's options,
// settings and the program; otherwise a word that begins with "-" is an option and one that holds "=" a
// setting, after which env starts the script itself (which starts env ...), and any other word is the
// program's name as it stands: "sh -x" names no program (env says to use -S).
ProgramRead EnvProgram(std::string_view argument, const fs::path& runFolder, int envStarts) {
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
        argument.remove_suffix(1);
    std::vector<std::string_view> words;
    const std::vector<std::string_view> split = Words(argument);
    if (!split.empty() && (split[0] == "--split-string" || split[0].starts_with("--split-string=") ||
                           (split[0].starts_with("-") && !split[0].starts_with("--") &&
                            split[0].find('S') != std::string_view::npos))) {
        // The words after -S (and those that -S itself holds: "-S sh" and "-Ssh" alike).
        const size_t s = split[0].starts_with("--") ? split[0].find('=') : split[0].find('S');
        if (s != std::string_view::npos && s + 1 < split[0].size()) words.push_back(split[0].substr(s + 1));
        words.insert(words.end(), split.begin() + 1, split.end());
    } else if (!argument.empty()) {
        const bool blank = argument.find_first_of(" \t") != std::string_view::npos;
        const bool option = argument[0] == '-';
        const bool setting =
            argument.substr(0, argument.find_first_of(" \t")).find('=') != std::string_view::npos;
        if (setting || (option && !blank)) return {ProgramForm::EnvWithoutProgram, std::string(argument)};
        if (blank) return {ProgramForm::EnvOneWord, std::string(argument)};
        words.push_back(argument);
    }
    // env's own options and settings come before the program it starts.
    for (const std::string_view word : words) {
        if (word.starts_with("-") || word.find('=') != std::string_view::npos) continue;
        const std::string name(word);
        if (name.find('/') != std::string::npos)
            return MayRun(runFolder / name) ? JudgeEnvProgram(name, runFolder / name, runFolder, envStarts)
                                            : ProgramRead{ProgramForm::NoInterpreter, name};
        const char* path = std::getenv("PATH");
        for (std::string_view folders = path ? path : ""; !folders.empty();) {
            const size_t colon = std::min(folders.find(':'), folders.size());
            const std::string_view folder = folders.substr(0, colon);
            if (const fs::path found = fs::path(std::string(folder)) / name; !folder.empty() && MayRun(found))
                return JudgeEnvProgram(name, found, runFolder, envStarts);
            folders.remove_prefix(std::min(colon + 1, folders.size()));
        }
        return {ProgramForm::InterpreterNotOnPath, name};
    }
    return {ProgramForm::EnvWithoutProgram, std::string(argument)};
}

// A script's interpreter as the system looks for it: the path after "#!" (a relative one from the folder
// the program runs in), given the rest of the line as one word; "/usr/bin/env" starts the program that
// word names (EnvProgram). `depth` counts the scripts before this one.
ProgramRead InterpreterOf(std::string_view line, const fs::path& runFolder, int depth, int envStarts) {
    const std::vector<std::string_view> words = Words(line.substr(2));
    if (words.empty()) return {ProgramForm::NoInterpreter, ""};
    const fs::path interpreter = runFolder / fs::path(std::string(words[0]));
    if (!MayRun(interpreter)) return {ProgramForm::NoInterpreter, std::string(words[0])};
    if (interpreter.filename() != "env")
        return JudgeInterpreter(std::string(words[0]), interpreter, runFolder, depth, envStarts);
    const size_t after = static_cast<size_t>(words[0].data() + words[0].size() - line.data());
    return EnvProgram(qx::TrimLeadingBlanks(line.substr(after)), runFolder, envStarts);
}

// This system's ELF class, byte order and machine, as its own program holds them; empty when unknown.
std::string_view OwnElfIdentity() {
    static const std::string identity = [] {
        std::ifstream in("/proc/self/exe", std::ios::binary);
        char head[20] = {};
        in.read(head, sizeof head);
        if (in.gcount() != sizeof head || std::string_view(head, 4) != "\177ELF") return std::string();
        return std::string{head[4], head[5], head[18], head[19]};
    }();
    return identity;
}

// An ELF machine number as a message names it.
std::string MachineName(unsigned machine, bool is64) {
    const char* name = machine == 3     ? "x86, 32-bit"
                       : machine == 62  ? "x86-64"
                       : machine == 183 ? "AArch64"
                       : machine == 40  ? "ARM, 32-bit"
                       : machine == 243 ? (is64 ? "RISC-V, 64-bit" : "RISC-V, 32-bit")
                       : machine == 21  ? "PowerPC, 64-bit"
                       : machine == 20  ? "PowerPC, 32-bit"
                       : machine == 22  ? "IBM Z"
                       : machine == 8   ? "MIPS"
                       : machine == 258 ? "LoongArch"
                                        : nullptr;
    return name ? std::string(name) : "machine " + std::to_string(machine) + (is64 ? ", 64-bit" : ", 32-bit");
}

// An ELF file as the system's start judges it: built for this system's machine (x86-64 runs a 32-bit x86
// program too), an executable or a shared object, with its program headers within the file.
ProgramRead FormOfElf(std::string_view head, const fs::path& program) {
    if (head.size() < 52) return {ProgramForm::BrokenElf};
    const bool is64 = head[4] == 2, little = head[5] == 1;
    const auto number = [&](size_t at, size_t bytes) {
        uint64_t value = 0;
        for (size_t k = 0; k < bytes; ++k) {
            const auto byte = static_cast<unsigned char>(head[at + (little ? bytes - 1 - k : k)]);
            value = value << 8 | byte;
        }
        return value;
    };
    const unsigned machine = static_cast<unsigned>(number(18, 2));
    const std::string_view own = OwnElfIdentity();
    if (own.size() == 4) {
        const unsigned ownMachine = static_cast<unsigned char>(own[little ? 2 : 3]) |
                                    static_cast<unsigned char>(own[little ? 3 : 2]) << 8;
        const bool same = head[4] == own[0] && head[5] == own[1] && machine == ownMachine;
        const bool x86OnX8664 = ownMachine == 62 && machine == 3 && !is64 && little && own[1] == 1;
        if (!same && !x86OnX8664) return {ProgramForm::ForeignElf, "", MachineName(machine, is64)};
    }
    if (is64 && head.size() < 64) return {ProgramForm::BrokenElf};
    const uint64_t type = number(16, 2);
    const uint64_t offset = is64 ? number(32, 8) : number(28, 4);
    const uint64_t entry = is64 ? number(54, 2) : number(42, 2);
    const uint64_t count = is64 ? number(56, 2) : number(44, 2);
    std::error_code ec;
    const uintmax_t size = fs::file_size(program, ec);
    if ((type != 2 && type != 3) || entry != (is64 ? 56u : 32u) || count == 0 || ec || offset > size ||
        count * entry > size - offset)
        return {ProgramForm::BrokenElf};
    return {};
}

ProgramRead FormOfProgram(const fs::path& program, const fs::path& runFolder, int depth, int envStarts) {
    std::ifstream in(program, std::ios::binary);
    char head[256] = {};
    in.read(head, sizeof head);
    const std::string_view start(head, static_cast<size_t>(in.gcount()));
    if (start.starts_with("\177ELF")) return FormOfElf(start, program);
    if (start.starts_with("#!")) {
        // One script more than the system follows.
        if (depth >= kMaxScripts) return {ProgramForm::TooDeep};
        // The system reads the line up to its line feed: a carriage return before it (a script saved
        // with Windows line ends) ends the interpreter's name or its last argument, and no such
        // interpreter is found.
        const std::string_view line = start.substr(0, start.find('\n'));
        if (!line.empty() && line.back() == '\r') return {ProgramForm::WindowsLineEnds, ""};
        return InterpreterOf(line, runFolder, depth, envStarts);
    }
    // A file that cannot be read here is left for the start itself to judge.
    if (!in && in.gcount() == 0 && !in.eof()) return {};
    return {start.starts_with("MZ") ? ProgramForm::Windows : ProgramForm::Other, ""};
}

std::string ToolFileName(Tool tool) {
    return tool == Tool::Preprocessor ? "QX Preprocessor Executable file" : "QX Executable file";
}

// ProgramProblem, naming the file as `shown`.
std::string ProblemOf(Tool tool, const std::string& folder, const std::string& exePath,
                      const std::string& shown) {
    const fs::path program = ResolveAgainst(folder, exePath);
    std::error_code ec;
    if (!Utilities::TrimBlanks(exePath).empty() && fs::is_directory(program, ec))
        return "The " + ToolFileName(tool) + " is a folder, not a program! " + Quoted(shown);
    if (!FileExists(program)) return MissingProgramText(tool, shown);
    // The start would be refused, so the dialog says so beforehand.
    if (const fs::file_status status = fs::status(program, ec); !ec && !AnyoneMayExecute(status))
        return "The " + ToolFileName(tool) + " is not executable! " + Quoted(shown);
    const ProgramRead read = FormOfProgram(program, folder);
    switch (read.form) {
        case ProgramForm::Runnable:
            return {};
        case ProgramForm::Windows:
            return "The " + ToolFileName(tool) + " is a Windows program, which this system cannot run! " +
                   Quoted(shown);
        case ProgramForm::NoInterpreter:
            if (read.interpreter.empty()) break;
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) + " does not exist or cannot be run! " + Quoted(shown);
        case ProgramForm::InterpreterNotOnPath:
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) + " is in no folder of the PATH! " + Quoted(shown);
        case ProgramForm::InterpreterWindows:
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) + " is a Windows program, which this system cannot run! " +
                   Quoted(shown);
        case ProgramForm::InterpreterNoProgram:
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) + " is no program this system can run! " + Quoted(shown);
        case ProgramForm::WindowsLineEnds:
            return "The " + ToolFileName(tool) +
                   " is a script saved with Windows line ends (CR LF), so that the system finds no "
                   "interpreter by its first line: save it with Unix line ends (LF)! " +
                   Quoted(shown);
        case ProgramForm::ForeignElf:
            return "The " + ToolFileName(tool) + " is a program for another kind of computer (" +
                   read.machine + "), which this system cannot run! " + Quoted(shown);
        case ProgramForm::BrokenElf:
            return "The " + ToolFileName(tool) +
                   " is an ELF file that holds no complete program, which this system cannot start! " +
                   Quoted(shown);
        case ProgramForm::InterpreterForeignElf:
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) + " is a program for another kind of computer (" + read.machine +
                   "), which this system cannot run! " + Quoted(shown);
        case ProgramForm::InterpreterBrokenElf:
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) +
                   " is an ELF file that holds no complete program, which this system cannot start! " +
                   Quoted(shown);
        case ProgramForm::TooDeep:
            return "The " + ToolFileName(tool) + " is a script whose interpreter " +
                   Quoted(read.interpreter) + " is a script in turn, and so on through more than " +
                   std::to_string(kMaxScripts) + " scripts, which this system does not follow! " +
                   Quoted(shown);
        case ProgramForm::EnvWithoutProgram:
            return "The " + ToolFileName(tool) + " is a script that gives env no program to start" +
                   (read.interpreter.empty() ? std::string() : " (only " + Quoted(read.interpreter) + ")") +
                   ", so that env starts the script itself again, and so on without end! " + Quoted(shown);
        case ProgramForm::EnvOneWord:
            return "The " + ToolFileName(tool) + " is a script whose first line gives env " +
                   Quoted(read.interpreter) +
                   " as one word, as the system passes the rest of that line, which names no program: write "
                   "\"#!/usr/bin/env -S " +
                   read.interpreter + "\"! " + Quoted(shown);
        case ProgramForm::EnvWithoutEnd:
            return "The " + ToolFileName(tool) +
                   " is a script that env starts again and again without end (" + Quoted(read.interpreter) +
                   " starts env in turn)! " + Quoted(shown);
        case ProgramForm::Other:
            break;
    }
    return "The " + ToolFileName(tool) + " is no program this system can run! " + Quoted(shown);
}

// The folder part of a path, without a trailing "/" (the folder a file dialog opens at).
std::string FolderOf(const std::string& path) {
    return fs::path(path).parent_path().string();
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

bool HoldsFileNamed(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (ToUpper(it->path().filename().string()) == ToUpper(name) && it->is_regular_file(ec)) return true;
    }
    return false;
}

}  // namespace

std::string DefaultPreExePath() {
    return InAppFolder("QXPre3.7.exe");
}
std::string DefaultModelExePath() {
    return InAppFolder("qx_3.7_64.exe");
}

std::string UsableDefault(const std::string& defaultPath) {
    if (EndsWithNoCase(defaultPath, ".exe") && !FileExists(defaultPath)) return {};
    return defaultPath;
}

void FillBlankPreExePath() {
    if (Utilities::TrimBlanks(PreExePath).empty()) PreExePath = UsableDefault(DefaultPreExePath());
}

void FillBlankModelExePath() {
    if (Utilities::TrimBlanks(ModelExePath).empty()) ModelExePath = UsableDefault(DefaultModelExePath());
}

fs::path ResolveAgainst(const std::string& folder, const std::string& path) {
    return Utilities::ResolveAgainstFolder(folder, path);
}

ControlFolder SplitControlPath(const std::string& controlPath) {
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(controlPath), ec);
    if (ec) path = controlPath;
    std::string folder = path.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return {folder, path.filename().string()};
}

std::string WarningText(Tool tool, const std::string& folder, const std::string& exePath, bool afterBrowse) {
    // The line beside the button names the file alone: the box above it shows the whole path, and a
    // long one would be cut off under the button.
    const std::string name = fs::path(exePath).filename().string();
    const std::string problem = ProblemOf(tool, folder, exePath, name.empty() ? exePath : name);
    if (!problem.empty()) return problem;
    return tool == Tool::Model || afterBrowse ? "None" : "";
}

std::string MissingProgramText(Tool tool, const std::string& exePath) {
    if (Utilities::TrimBlanks(exePath).empty()) return "No " + ToolFileName(tool) + " is chosen.";
    return "The " + ToolFileName(tool) + " does not exist! " + Quoted(exePath);
}

std::string ProgramProblem(Tool tool, const std::string& folder, const std::string& exePath) {
    return ProblemOf(tool, folder, exePath, exePath);
}

Outcome RunTool(Tool tool, const ControlFolder& control, const std::string& exePath,
                ProcessLauncher& launcher) {
    if (const std::string problem = ProgramProblem(tool, control.folder, exePath); !problem.empty())
        return Outcome::Refused(problem);
    const fs::path program = ResolveAgainst(control.folder, exePath);
    const ProcessStart start{program.string(), {}, control.folder};
    // A second run in the folder would write the same output files as the first one, and the
    // pre-processor's findings of the first run would be deleted under it.
    if (const std::optional<int64_t> pid = launcher.StillRunning(start))
        return Outcome::Refused(StillRunningText(program.lexically_normal().string(), control.folder, *pid));
    if (tool == Tool::Preprocessor) {
        for (const char* name : {"pre.err", "pre.wrn"}) {
            const fs::path stale = fs::path(control.folder) / name;
            std::error_code ec;
            // A file from an earlier run that stays would be taken for this run's findings.
            if (fs::remove(stale, ec); ec && fs::exists(stale))
                return Outcome::FileError("Could not delete " + Quoted(stale.string()) + ": " + ec.message());
        }
    }
    return launcher.Start(start);
}

std::string StillRunningText(const std::string& program, const std::string& folder, int64_t pid) {
    return "The program " + Quoted(program) + " that this editor started in the folder " + Quoted(folder) +
           " is still running (process " + std::to_string(pid) +
           "). It is not started there a second time, as both runs would write the same files: run it "
           "again when the first run has ended.";
}

std::vector<fs::path> ListByExtension(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (EndsWithNoCase(it->path().filename().string(), extension) && it->is_regular_file(kind))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const std::string la = ToUpper(a.filename().string()), lb = ToUpper(b.filename().string());
        return la != lb ? la < lb : a.filename() < b.filename();
    });
    return files;
}

ViewerChoice ChooseViewerFile(const std::string& folder, const std::function<std::string()>& chooseLinkage) {
    const std::vector<fs::path> linkages = ListByExtension(folder, ".qxl");
    if (linkages.empty()) return {{}, kViewerNoLinkage};
    if (linkages.size() >= 2) {
        const std::string chosen = chooseLinkage ? chooseLinkage() : std::string();
        if (!FileExists(ResolveAgainst(folder, chosen))) return {};
        return {ResolveAgainst(folder, chosen).string(), {}};
    }
    const std::vector<fs::path> projects = ListByExtension(folder, ".qxp");
    return {(projects.empty() ? linkages : projects).back().string(), {}};
}

std::string FindViewerProgram(const std::string& searchPath) {
    std::vector<fs::path> folders;
    if (!AppFolder.empty()) {
        folders.emplace_back(AppFolder);
        folders.push_back((fs::path(AppFolder) / ".." / "viewer").lexically_normal());
    }
    for (size_t start = 0; start <= searchPath.size();) {
        const size_t end = std::min(searchPath.find(':', start), searchPath.size());
        // An empty entry of PATH means the current folder, which must not decide what is started.
        if (end > start) folders.emplace_back(searchPath.substr(start, end - start));
        start = end + 1;
    }
    for (const fs::path& folder : folders) {
        const fs::path program = folder / kViewerProgram;
        std::error_code ec;
        const fs::file_status status = fs::status(program, ec);
        if (!ec && fs::is_regular_file(status) && AnyoneMayExecute(status))
            return program.lexically_normal().string();
    }
    return {};
}

Outcome LaunchViewer(const std::string& controlPath, ProcessLauncher& launcher,
                     const ViewerLaunchHooks& hooks) {
    if (!FileExists(controlPath)) return Outcome::Refused(kViewerNoControlFile);
    const ControlFolder control = SplitControlPath(controlPath);

    std::string program = ViewerExePath;
    if (!FileExists(ResolveAgainst(control.folder, program))) {
        const char* path = std::getenv("PATH");
        program = FindViewerProgram(path != nullptr ? path : "");
    }
    if (program.empty()) {
        const std::string chosen = hooks.chooseViewerExe(FolderOf(ViewerExePath));
        if (!FileExists(ResolveAgainst(control.folder, chosen))) return Outcome::Cancelled();
        ViewerExePath = program = chosen;
    }

    const ViewerChoice choice =
        ChooseViewerFile(control.folder, [&] { return hooks.chooseLinkage(control.folder); });
    if (!choice.message.empty()) return Outcome::Refused(choice.message);
    if (choice.argument.empty()) return Outcome::Cancelled();

    const Outcome started =
        launcher.Start({ResolveAgainst(control.folder, program).string(), {choice.argument}, control.folder});
    if (!started) return Outcome::FileError(std::string(kViewerBad) + "\n\n" + started.Message());
    return started;
}

std::vector<fs::path> FilesToDelete(const fs::path& destination) {
    std::vector<fs::path> files;
    for (const char* ext : {".qxp", ".qxl", ".opt", ".npt", ".emf", ".avi", ".err", ".wrn"}) {
        const std::vector<fs::path> some = ListByExtension(destination, ext);
        files.insert(files.end(), some.begin(), some.end());
    }
    return files;
}

std::vector<fs::path> FilesToCopy(const fs::path& source) {
    std::vector<fs::path> files = ListByExtension(source, ".npt");
    const std::vector<fs::path> projects = ListByExtension(source, ".qxp");
    files.insert(files.end(), projects.begin(), projects.end());
    return files;
}

std::vector<std::string> InputFileNames(const clsControlFile& cf) {
    const clsFileNames& names = cf.FileNames;
    std::vector<std::string> found;
    const auto add = [&](std::string name) {
        name = std::string(Utilities::TrimBlanks(name));
        if (!name.empty() && std::find(found.begin(), found.end(), name) == found.end())
            found.push_back(std::move(name));
    };
    for (int c = 0; c < clsFileNames::SNP; ++c) {  // the outputs' cards follow the inputs'
        const auto card = static_cast<clsFileNames::Card>(c);
        int32_t n = 0;
        switch (clsFileNames::Info(card).items) {
            case clsFileNames::Items::One:
                add(names.Name(card));
                continue;
            case clsFileNames::Items::WaterBody:
                n = names.NWB;
                break;
            case clsFileNames::Items::Branch:
                n = names.NBR;
                break;
            case clsFileNames::Items::Tributary:
                n = names.NTR;
                break;
        }
        for (int32_t i = 1; i <= n; ++i) add(names.Name(card, i));
    }
    return found;
}

namespace {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list;
}

// What the copy did, for the user: the files copied and the named input files left behind.
std::string CopyReport(const clsControlFile& cf, const fs::path& source, const fs::path& destination,
                       const std::vector<fs::path>& copied) {
    std::vector<std::string> copiedNames;
    for (const fs::path& f : copied) copiedNames.push_back(f.filename().string());
    std::string report = "The project was copied to " + Quoted(destination.string()) + ": " +
                         std::to_string(copied.size()) + (copied.size() == 1 ? " file" : " files") +
                         (copied.empty() ? "." : " (" + NameList(copiedNames) + ").");
    std::vector<std::string> missing, elsewhere;
    for (const std::string& name : InputFileNames(cf)) {
        const fs::path path = ResolveAgainst(source.string(), name);
        const bool wasCopied =
            std::any_of(copied.begin(), copied.end(), [&](const fs::path& f) { return SameFolder(f, path); });
        if (wasCopied) continue;
        (FileExists(path) ? elsewhere : missing).push_back(name);
    }
    if (!missing.empty())
        report += "\n\nThe control file names " + std::to_string(missing.size()) +
                  (missing.size() == 1 ? " input file that is" : " input files that are") + " not in " +
                  Quoted(source.string()) + ", so not copied: " + NameList(missing) + ".";
    if (!elsewhere.empty())
        report +=
            "\n\nThese input files it names were not copied, since the copy takes the \".npt\" files of "
            "the project's folder only: " +
            NameList(elsewhere) + ".";
    return report;
}

}  // namespace

Loaded<std::string> CopyProject(const std::string& pathBoxText, clsControlFile& cf,
                                const ProjectCopySteps& steps) {
    // The copy reads the folder of the document's own name. A document never saved (File > New) has
    // none, whatever the path box shows: a path typed into it names another file, which does not hold
    // this document's text, and an empty box is no reason to say that nothing is loaded.
    if (ProjectLoaded >= 1 && cf.CFFileName.empty()) return {Outcome::Refused(kCopyNotSaved)};
    if (!FileExists(pathBoxText) || ProjectLoaded < 1) return {Outcome::Refused(kCopyNoProject)};
    const std::optional<std::string> chosen =
        steps.chooseDirectory(FolderOf(SplitControlPath(pathBoxText).folder));
    if (!chosen) return {Outcome::Cancelled()};

    // The copy reads from the folder of the document's own name, which differs from the path box's
    // folder after a Save As that the box does not show yet.
    const ControlFolder source = SplitControlPath(cf.CFFileName);
    const fs::path destination(*chosen);

    struct RestoreCaption {
        const ProjectCopySteps& steps;
        ~RestoreCaption() {
            if (steps.showStep) steps.showStep({});
        }
    } restore{steps};

    std::error_code ec;
    if (!fs::is_directory(destination, ec))
        return {Outcome::Refused("The destination directory " + Quoted(destination.string()) +
                                 " does not exist.")};
    // Clearing the source folder would delete the very files the copy is to read.
    if (SameFolder(destination, source.folder)) return {Outcome::Refused(kCopySameFolder)};

    if (HoldsFileNamed(destination, "qx_con.npt")) {
        if (!steps.confirm(kCopyOverwrite)) return {Outcome::Cancelled()};
        steps.showStep(kCopyClearing);
        std::vector<std::string> kept;
        for (const fs::path& file : FilesToDelete(destination)) {
            std::error_code removeError;
            if (!fs::remove(file, removeError) && removeError)
                kept.push_back(file.filename().string() + ": " + removeError.message());
        }
        if (!kept.empty()) {
            std::string text = "These files could not be deleted from " + Quoted(destination.string()) + ":";
            for (const std::string& k : kept) text += "\n" + k;
            steps.tell(text);
        }
    }

    steps.showStep(kCopyCopying);
    std::vector<std::string> failed;
    const std::vector<fs::path> copied = FilesToCopy(source.folder);
    for (const fs::path& file : copied) {
        std::error_code copyError;
        fs::copy_file(file, destination / file.filename(), fs::copy_options::overwrite_existing, copyError);
        if (copyError) failed.push_back(file.filename().string() + ": " + copyError.message());
    }
    if (!failed.empty()) {
        std::string text = "These files could not be copied to " + Quoted(destination.string()) + ":";
        for (const std::string& f : failed) text += "\n" + f;
        text += "\n\nThe open control file stays " + Quoted(cf.CFFileName) + ".";
        return {Outcome::FileError(text)};
    }

    // Named against the folder the files came from, before the document moves.
    std::string report = CopyReport(cf, source.folder, destination, copied);
    cf.CFFileName = (destination / source.name).string();
    // The copied control file is in the new folder already, so the document stays there even when
    // this save fails.
    const Outcome saved = steps.save ? steps.save() : Outcome::Ok();
    // A save that worked may still have a word (a bathymetry file left as it was).
    if (saved.IsFailure() || saved.HasWarning()) report += "\n\n" + saved.Message();
    return {Outcome::Ok(report), cf.CFFileName};
}

}  // namespace ToolLaunch
