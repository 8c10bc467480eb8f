/*
 * Sets the pre-processor dialog's title, frame caption and run button on top of ToolDialog, and
 * checks when opening that the control file still exists.
 */
#include "frmQXPre.h"

#include <QGroupBox>
#include <QPushButton>

#include "EditorGlobals.h"
#include "EditorPrompts.h"
#include "PathUtilities.h"

frmQXPre::frmQXPre(const std::string& controlPath, EditorPrompts& prompts, ProcessLauncher& launcher,
                   QWidget* parent)
    : ToolDialog(ToolLaunch::Tool::Preprocessor, controlPath, PreExePath, prompts, launcher, parent) {
    setWindowTitle(QStringLiteral("QXPre - ") + QString::fromStdString(controlPath));
    fraExe_->setTitle(QStringLiteral("Preprocessor executable"));
    cmdRun_->setText(QStringLiteral("Run QXPre"));
}

bool frmQXPre::Open() {
    // The default pre-processor path fills the path box first; the existence check follows.
    ShowPath(ToolLaunch::DefaultPreExePath());
    if (!Utilities::FileExists(controlPath_)) {
        prompts_.Tell(this, QStringLiteral("The QX Control File does not exist.  Aborting."));
        return false;
    }
    return true;
}
