/*
 * Starts a tool as a detached process. It first checks that the working folder exists and that the
 * program, resolved against that folder, is an existing executable file; each failure leaves a
 * message naming the quoted path in `error`.
 */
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

bool DetachedProcessLauncher::Start(const ProcessStart& start, std::string& error) {
    const QString folder = QString::fromStdString(start.workingDirectory);
    if (!QFileInfo(folder).isDir()) {
        error = "The folder " + Quoted(folder) + " does not exist.";
        return false;
    }
    // A relative program name means the working folder, never the editor's current folder.
    const QString program = QDir(folder).absoluteFilePath(QString::fromStdString(start.program));
    const QFileInfo info(program);
    if (!info.exists() || info.isDir()) {
        error = "The program " + Quoted(program) + " does not exist.";
        return false;
    }
    if (!info.isExecutable()) {
        error = "The program " + Quoted(program) + " is not executable.";
        return false;
    }
    QStringList arguments;
    for (const std::string& a : start.arguments) arguments << QString::fromStdString(a);

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    // Standard input comes from the null device, and startDetached lets the tool outlive both this
    // QProcess object and the editor.
    process.setStandardInputFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        error = "The program " + Quoted(program) +
                " could not be started: " + process.errorString().toStdString();
        return false;
    }
    return true;
}
