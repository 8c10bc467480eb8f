// The pre-processor dialog: the pre-processor's path, and "Run QXPre", which deletes the last run's
// "pre.err" and "pre.wrn" and starts the pre-processor in the control file's folder.
#pragma once

#include "ToolDialog.h"

class frmQXPre : public ToolDialog {
    Q_OBJECT

  public:
    frmQXPre(const std::string& controlPath, EditorPrompts& prompts, ProcessLauncher& launcher,
             QWidget* parent = nullptr);

    // The opening steps. False, after the message, when the control file does not exist: the
    // dialog is then not to be shown.
    bool Open();
};
