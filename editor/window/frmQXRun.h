// The model dialog: the model's path, and "Run QX", which starts the model in the control file's
// folder. It does not block the main window.
#pragma once

#include "ToolDialog.h"

class frmQXRun : public ToolDialog {
    Q_OBJECT

  public:
    frmQXRun(const std::string& controlPath, EditorPrompts& prompts, ProcessLauncher& launcher,
             QWidget* parent = nullptr);

    // The opening steps. The model dialog opens whether or not the control file exists.
    void Open();
};
