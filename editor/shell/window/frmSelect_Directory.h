// The directory chooser: a drive list, the folder tree and the files of the chosen folder, with
// "Create New". The folder travels in and out through SelectedDir, the outcome through bAbort.
#pragma once

#include <QDialog>
#include <string>

// Before showing: the folder to open at. After OK: the chosen folder without a trailing "/".
extern std::string SelectedDir;

class EditorPrompts;

class frmSelect_Directory : public QDialog {
    Q_OBJECT

  public:
    frmSelect_Directory(EditorPrompts& prompts, QWidget* parent = nullptr);
};
