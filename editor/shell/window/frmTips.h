// "Tip of the Day": one line of "QXControlTips.txt" at a time, stepping on at each showing. Reads and
// writes "Show Tips at Startup" and "Current Tip" of the per-user settings.
#pragma once

#include <QDialog>

class SettingsStore;

class frmTips : public QDialog {
    Q_OBJECT

  public:
    // Loads the tips from AppFolder + "QXControlTips.txt" and shows the next one.
    frmTips(SettingsStore& settings, QWidget* parent = nullptr);
};
