#include "ProcessLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace {

std::string Quoted(const QString& path) {
    return "\"" + path.toStdString() + "\"";
}

}  // namespace

Outcome DetachedProcessLauncher::Start(const ProcessStart& start) {
    const QString folder = QString::fromStdString(start.workingDirectory);
    if (!QFileInfo(folder).isDir())
        return Outcome::FileError("The folder " + Quoted(folder) + " does not exist.");
    // A relative program name means the working folder, never the editor's current folder.
    const QString program = QDir(folder).absoluteFilePath(QString::fromStdString(start.program));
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
    if (!process.startDetached())
        return Outcome::FileError("The program " + Quoted(program) +
                                  " could not be started: " + process.errorString().toStdString());
    return Outcome::Ok();
}
