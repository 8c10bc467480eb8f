// The measured-data dialog: the compare file (measured profiles) and the headwater file (measured water
// levels at a gage on branch 1), their units, the simulation's start year, the mouth distances and
// descriptions of the branches, and a first look at what the compare file holds. Everything it edits is
// shared state of the session, kept in projects. "Return" stores what it shows and closes it, and so
// does the close box.
#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class UserPrompts;
class ViewerSession;

class frmActualData : public QDialog {
    Q_OBJECT
  public:
    frmActualData(ViewerSession& session, UserPrompts& prompts, QWidget* parent = nullptr);

    // Element 0 the compare file, 1 the headwater file.
    std::array<QLineEdit*, 2> txtFile{};
    std::array<QPushButton*, 2> cmdBrowse{};
    QLineEdit* txtYear = nullptr;
    // Distance units: 0 to 2 of the compare file, 3 to 5 of the headwater file (river miles, metres,
    // kilometres). Depth units 0, 1 of the compare file, elevation units 2, 3 of the headwater file
    // (feet, metres).
    std::array<QRadioButton*, 6> optRMUnits{};
    std::array<QRadioButton*, 4> optDepthUnits{};
    QComboBox* cmbBranch = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtRM = nullptr;
    QLabel* lblRMUnits = nullptr;
    QPushButton* cmdRead = nullptr;
    QListWidget* lstParameters = nullptr;
    QListWidget* lstStations = nullptr;
    QCheckBox* chkUse = nullptr;
    QCheckBox* chkClip = nullptr;
    QLineEdit* txtTolerance = nullptr;
    QLineEdit* txtHWRM = nullptr;
    QPushButton* cmdOK = nullptr;

    // "Load File": reads the compare file and lists its parameters and profiles.
    void LoadFile();
    // "Return": stores everything shown and closes.
    void Return();
    void Browse(int element);

    // What storing the headwater options found.
    enum class HeadwaterCheck { Missing, Stored, OutsideBranch };
    HeadwaterCheck StoreHeadwaterOptions();

  public slots:
    void reject() override {}  // Escape does not close it: "Return" does, and the close box as it

  protected:
    // The window system's close box closes the dialog as "Return" does: a close box that did nothing
    // would look broken, and everything the dialog shows is the session's.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Slot() const;
    void ShowBranch(int branch);
    void StoreBranch();
    void StoreUnits();
    void UpdateReadButton();
    bool CheckYear();

    ViewerSession& session_;
    UserPrompts& prompts_;
    int branch_ = 1;  // the branch shown
    bool loading_ = true;
};
