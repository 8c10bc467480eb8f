// What the pre-processor and model dialogs share: a framed path box with "&Browse...", the bold
// "Warning:" heading with its warning line, and the run and cancel buttons. The control file's folder
// is taken once, when the dialog is made, and every run of the dialog works there.
#pragma once

#include <QDialog>
#include <string>

#include "ToolLaunch.h"

class EditorPrompts;
class ProcessLauncher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class ToolDialog : public QDialog {
    Q_OBJECT

  public:
    QLineEdit* txtExe() const { return txtExe_; }
    QLabel* lblWarning() const { return lblWarning_; }
    QPushButton* cmdBrowse() const { return cmdBrowse_; }
    QPushButton* cmdRun() const { return cmdRun_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

  protected:
    // `exePath` is the editor's in-memory path of the tool (PreExePath or ModelExePath).
    ToolDialog(ToolLaunch::Tool tool, const std::string& controlPath, std::string& exePath,
               EditorPrompts& prompts, ProcessLauncher& launcher, QWidget* parent);

    // The opening steps both dialogs take: a blank path becomes the usable default (empty when that is
    // a Windows program that is not there), the path box and the warning line show it.
    void ShowPath(const std::string& defaultPath);

    const std::string controlPath_;
    const ToolLaunch::ControlFolder control_;
    EditorPrompts& prompts_;
    QGroupBox* fraExe_;
    QPushButton* cmdRun_;

  private:
    // The warning line for the path in the box: at opening, or after a browse or an edit.
    void ShowWarning(const QString& path, bool afterBrowse);
    void Browse();
    void Run();

    const ToolLaunch::Tool tool_;
    std::string& exePath_;
    ProcessLauncher& launcher_;
    QLineEdit* txtExe_;
    QPushButton* cmdBrowse_;
    QLabel* lblWarning_;
    QPushButton* cmdCancel_;
};
