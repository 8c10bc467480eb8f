// The animation's options dialogs and the AVI options dialog.
//
// "AVI File Export Options" (`frmOptions_AVI`): the file (with "Browse", a save dialog that asks
// before it replaces a file), the frame rate, the seconds the grid stays in the video, the time range
// and, for the animation, the grid switches. OK checks the boxes by AviOptions.h and stores them in the
// session; Cancel stores nothing.
//
// "Animation Options" (`frmAnimation_Options`): the panels' labelling, the axes of one file or of all
// files through the axis dialog, the grid switches and the start year.
//
// "Color Ranges" (`frmAnim_Range_Set`): the red and blue ends and the units of every panel.
//
// Every dialog is accepted (exec() gives QDialog::Accepted) for the shared abort flag's False and
// rejected for its True.
#pragma once

#include <QDialog>
#include <array>

#include "AviOptions.h"
#include "ViewServices.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ViewerSession;

// The yellow, framed, right-aligned labels of the current time and date, wide enough for `widest`.
QLabel* YellowLabel(QWidget* parent, const QString& name, const QString& widest);
// The widest texts of the two labels.
inline constexpr const char* kWidestTime = "000000.00";
inline constexpr const char* kWidestDate = "0000-May-00 00:00";

class frmOptions_AVI : public QDialog {
    Q_OBJECT
  public:
    struct Times {
        QString current, date;  // `lblTime_Cur`, `lblDate`
        QString start, stop;    // the time boxes of the recording window
    };
    frmOptions_AVI(ViewerSession& session, DialogServices& dialogs, AVI_Module::Source source, Times times,
                   QWidget* parent = nullptr);

    // After OK: the time range as typed (numbers).
    float Start() const { return start_; }
    float Stop() const { return stop_; }

    void cmdBrowse();
    void cmdOK();
    void chkShowGridClicked();

    QLineEdit* txtExportFile = nullptr;
    QPushButton* cmdBrowseButton = nullptr;
    QLabel* lblTime_Cur = nullptr;
    QLabel* lblDate = nullptr;
    std::array<QLineEdit*, 5> txtData{};  // 0 frames per second, 1 grid seconds, 3 start, 4 stop
    QGroupBox* frameGrid = nullptr;       // "Initial Frame Options"
    QCheckBox* chkShowGrid = nullptr;
    QCheckBox* chkActiveOnly = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ViewerSession& session_;
    DialogServices& dialogs_;
    AVI_Module::Source source_;
    float start_ = 0, stop_ = 0;
};

class frmAnimation_Options : public QDialog {
    Q_OBJECT
  public:
    // loadedSlots: the slots that hold a file (their "File n" choices are enabled).
    frmAnimation_Options(ViewerSession& session, DialogServices& dialogs, std::array<bool, 5> loadedSlots,
                         QWidget* parent = nullptr);

    void cmdAxis(int kind);  // 1 distance (X), 2 elevation (Y)
    void cmdOK();
    void LabelClicked();

    std::array<QRadioButton*, 3> Label_It{};     // "None", "Segments and Layers", "X and Y Axes"
    std::array<QRadioButton*, 5> optAnimFile{};  // "File 1" .. "File 4", "All Frames"
    QPushButton* cmdXAxis = nullptr;
    QPushButton* cmdYAxis = nullptr;
    QCheckBox* chkShowGrid = nullptr;
    QCheckBox* chkActiveOnly = nullptr;
    QLineEdit* txtYear = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancel = nullptr;

  private:
    ViewerSession& session_;
    DialogServices& dialogs_;
    std::array<bool, 5> loaded_;
};

class frmAnim_Range_Set : public QDialog {
    Q_OBJECT
  public:
    // captions[n]: the parameter of panel n as the slot's list names it.
    frmAnim_Range_Set(ViewerSession& session, DialogServices& dialogs, std::array<QString, 4> captions,
                      QWidget* parent = nullptr);
    void cmdOK();

    std::array<QGroupBox*, 4> Frame3D1{};
    std::array<QLabel*, 4> lblParameter{};
    std::array<QLineEdit*, 4> txtMax{}, txtMin{}, txtUnits{};
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancel = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ViewerSession& session_;
    DialogServices& dialogs_;
};
