// "Tip of the Day": one line of "QXControlTips.txt" at a time, stepping on at each showing. Reads and
// writes "Show Tips at Startup" and "Current Tip" of the per-user settings.
#pragma once

#include <QDialog>

#include "TipsList.h"

class QCheckBox;
class QLabel;
class QPushButton;
class SettingsStore;

class frmTips : public QDialog {
    Q_OBJECT

  public:
    // Loads the tips from AppFolder + "QXControlTips.txt" and shows the next one.
    frmTips(SettingsStore& settings, QWidget* parent = nullptr);

    QString TipText() const;
    const TipsList& Tips() const { return tips_; }
    QCheckBox* chkLoadTipsAtStartup() const { return chkShow_; }
    QPushButton* cmdNextTip() const { return cmdNext_; }
    QPushButton* cmdOK() const { return cmdClose_; }

    // Every way of closing ends here (Close, Esc, the close box), so the settings are written once
    // per closing whatever the user did.
    void done(int result) override;

  private:
    void ShowNextTip();

    SettingsStore& settings_;
    TipsList tips_;
    QLabel* lblTipText_ = nullptr;
    QCheckBox* chkShow_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};
