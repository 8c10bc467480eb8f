#include "ToolCommands.h"

void ShowPreprocessorDialog(QWidget*, const clsControlFile&, EditorPrompts&) {}
void ShowModelDialog(QWidget*, const clsControlFile&, EditorPrompts&) {}
void LaunchViewer(QWidget*, const QString&, EditorPrompts&) {}
std::optional<QString> CopyProject(QWidget*, const QString&, clsControlFile&, EditorPrompts&, const ProjectCopyHooks&) {
    return std::nullopt;
}
