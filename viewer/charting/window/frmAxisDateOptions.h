// "Date Axis Control" (`frmAxisDateOptions`): one date axis's title, date bounds, major tick unit and
// label format, label frequency, minor ticks, fonts, axis line and grid lines.
//
// Shown with the axis it edits; the edited axis after OK, nothing after Cancel. "Set Default" stores
// the boxes as OK does and makes the result the plot defaults' date-axis record, even after a
// refusal. The rules of the boxes are DateAxisDialog's; "Select" opens a small date-and-time picker.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Chart.h"
#include "DateAxisDialogRules.h"
#include "DialogParts.h"
#include "DialogServices.h"
#include "StyleRecords.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;

class frmAxisDateOptions : public QDialog {
    Q_OBJECT
  public:
    // now: the present moment as a day serial, for the label sample and the year of a typed month.
    frmAxisDateOptions(const DateAxis& axis, PlotDefaults& defaults, const std::string& defaultFont,
                       DialogServices& services, QWidget* parent = nullptr, std::function<double()> now = {});
    static std::optional<DateAxis> Edit(const DateAxis& axis, PlotDefaults& defaults,
                                        const std::string& defaultFont, DialogServices& services,
                                        QWidget* parent = nullptr);
    const DateAxis& Result() const { return axis_; }

    // The present moment from the system clock, as a day serial.
    static double Now();

    void AutoClicked();
    void DateBoxLeft(bool maxBox);
    void Scrolled(bool maxBox, int position);
    void cmdSelect(bool maxBox);
    void cmdAuto();
    void FormatChosen();
    void cmdTextProperties(int which);  // 0 title, 1 labels, 2 the title beside its text
    void cmdLineProps(int which);       // 0 major grid, 1 minor grid, 2 axis line
    void cmdSetDefault();
    void cmdOK();

    QTabWidget* tabs = nullptr;
    QLineEdit* txtCaption = nullptr;
    QCheckBox* chkAuto = nullptr;
    QLineEdit* txtDateMin = nullptr;
    QLineEdit* txtDateMax = nullptr;
    QScrollBar* MinDateScroll = nullptr;
    QScrollBar* MaxDateScroll = nullptr;
    std::array<QPushButton*, 2> cmdSelectButton{};
    QCheckBox* chkShowGrid = nullptr;
    std::array<QLabel*, 3> picLine{};
    std::array<QPushButton*, 3> cmdLinePropsButton{};
    QButtonGroup* optTick = nullptr;  // 0 Hour, 1 Day, 2 Week, 3 Month, 4 Year
    QComboBox* FormatList = nullptr;
    QLineEdit* txtFreq = nullptr;
    std::array<QCheckBox*, 6> chkMinorTick{};  // minute, hour, day, week, month, year
    QPushButton* cmdAutoButton = nullptr;
    std::array<QLabel*, 2> ExampleLabel{};
    std::array<QLabel*, 2> FontSizeLabel{};
    std::array<QLabel*, 2> FontNameLabel{};
    std::array<QPushButton*, 3> cmdTextPropertiesButton{};
    QPushButton* cmdSetDefaultButton = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Pull();
    void Push();
    void ShowFontSample(int which);
    void DrawLine(int which);
    LineStyle& LineOf(int which);
    bool Accept();

    DateAxis axis_;
    PlotDefaults& defaults_;
    std::string defaultFont_;
    DialogServices& services_;
    std::function<double()> now_;
    DateAxisDialog::DateAxisForm form_;
    LineSampleDrawer lineSamples_;
};
