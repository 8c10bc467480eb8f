#include "ProcessLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string Quoted(const QString& path) {
    return "\"" + path.toStdString() + "\"";
}

// The program's path taken against the working folder: a relative name means that folder, never the
// editor's current folder.
QString ProgramIn(const QString& folder, const std::string& program) {
    return QDir(folder).absoluteFilePath(QString::fromStdString(program));
}

// The path with links and "." or ".." resolved; the path as it is when it names nothing.
std::string Canonical(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return (canonical.isEmpty() ? QDir::cleanPath(path) : canonical).toStdString();
}

}  // namespace

// Field 22 of /proc/PID/stat. The program's name (field 2, in parentheses) may hold blanks and
// parentheses itself, so the fields are counted from its last ")".
std::optional<uint64_t> ProcessStartTicks(int64_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return std::nullopt;
    const size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state;
    fields >> state;  // field 3
    if (state.empty() || state == "Z" || state == "X" || state == "x") return std::nullopt;
    std::string field;
    for (int f = 4; f <= 22; ++f)
        if (!(fields >> field)) return std::nullopt;
    try {
        return std::stoull(field);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool SameProcessRuns(int64_t pid, uint64_t startTicks) {
    return ProcessStartTicks(pid) == startTicks;
}

Outcome DetachedProcessLauncher::Start(const ProcessStart& start) {
    const QString folder = QString::fromStdString(start.workingDirectory);
    if (!QFileInfo(folder).isDir())
        return Outcome::FileError("The folder " + Quoted(folder) + " does not exist.");
    const QString program = ProgramIn(folder, start.program);
    const QFileInfo info(program);
    if (!info.exists() || info.isDir())
        return Outcome::FileError("The program " + Quoted(program) + " does not exist.");
    if (!info.isExecutable())
        return Outcome::FileError("The program " + Quoted(program) + " is not executable.");
    QStringList arguments;
    for (const std::string& a : start.arguments) arguments << QString::fromStdString(a);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return Outcome::FileError("The program " + Quoted(program) +
                                  " could not be started: " + process.errorString().toStdString());
    // A program that has already ended is not remembered: it runs no more.
    if (const std::optional<uint64_t> ticks = pid > 0 ? ProcessStartTicks(pid) : std::nullopt)
        started_.push_back({Canonical(program), Canonical(folder), pid, *ticks});
    return Outcome::Ok();
}

std::optional<int64_t> DetachedProcessLauncher::StillRunning(const ProcessStart& start) {
    // Forget what has ended, so that the list holds only running programs.
    started_.erase(std::remove_if(started_.begin(), started_.end(),
                                  [](const Started& s) { return !SameProcessRuns(s.pid, s.startTicks); }),
                   started_.end());
    const QString folder = QString::fromStdString(start.workingDirectory);
    const std::string program = Canonical(ProgramIn(folder, start.program));
    const std::string where = Canonical(folder);
    for (const Started& s : started_)
        if (s.program == program && s.folder == where) return s.pid;
    return std::nullopt;
}
