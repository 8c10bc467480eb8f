/*
 * Sets the model dialog's title, frame caption and run button on top of ToolDialog; opening only
 * fills in the default model path, with no check of the control file.
 */
#include "frmQXRun.h"

#include <QGroupBox>
#include <QPushButton>

#include "EditorGlobals.h"

frmQXRun::frmQXRun(const std::string& controlPath, EditorPrompts& prompts, ProcessLauncher& launcher,
                   QWidget* parent)
    : ToolDialog(ToolLaunch::Tool::Model, controlPath, ModelExePath, prompts, launcher, parent) {
    setWindowTitle(QStringLiteral("Run the QXSIM Model"));
    fraExe_->setTitle(QStringLiteral("QX model executable"));
    cmdRun_->setText(QStringLiteral("Run QX"));
}

void frmQXRun::Open() {
    ShowPath(ToolLaunch::DefaultModelExePath());
}
