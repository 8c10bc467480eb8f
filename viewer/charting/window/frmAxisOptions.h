// "Axis Labeling Options" (`frmAxisOptions`): one value axis's title, bounds and steps, logarithmic
// mode, reversal, label precision and scaling, the fonts of title and labels, the axis line and the
// two grid lines. The caption names the axis by its kind (AxisDialogRules.h).
//
// Shown with the axis it edits, it hands the edited axis back after OK and nothing after Cancel. "Set
// Default" stores the boxes as OK does, without closing, and makes the result the plot defaults'
// value-axis record even when a check refused a box. The rules of the boxes are AxisDialogs'.
#pragma once

#include <QDialog>
#include <array>
#include <map>
#include <optional>
#include <string>

#include "AxisDialogRules.h"
#include "Chart.h"
#include "DialogParts.h"
#include "DialogServices.h"
#include "StyleRecords.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;

class frmAxisOptions : public QDialog {
    Q_OBJECT
  public:
    // defaults: the plot defaults ("Set Default" writes their value-axis record; the line dialogs
    // remember their last colours there). plotBackColor: the page background, behind the font
    // samples of a title without a box of its own.
    frmAxisOptions(const ValueAxis& axis, int axisKind, PlotDefaults& defaults,
                   const std::string& defaultFont, DialogServices& services, QWidget* parent = nullptr,
                   Colour plotBackColor = General_Utilities::ColorWhite);
    static std::optional<ValueAxis> Edit(const ValueAxis& axis, int axisKind, PlotDefaults& defaults,
                                         const std::string& defaultFont, DialogServices& services,
                                         QWidget* parent = nullptr,
                                         Colour plotBackColor = General_Utilities::ColorWhite);
    const ValueAxis& Result() const { return axis_; }

    void LogClicked();
    void AutoScalingClicked();
    void PrecisionOption(bool manual);
    void SpinPrecision(bool up);
    void SpinScaling(bool up);
    void cmdTextProperties(int which);  // 0 title, 1 labels
    void cmdLineProps(int which);       // 0 major grid, 1 minor grid, 2 axis line
    void cmdSetDefault();
    void cmdOK();

    QTabWidget* tabs = nullptr;
    QLineEdit* txtLabel = nullptr;
    QCheckBox* chkLog = nullptr;
    QCheckBox* Check3D1 = nullptr;
    std::array<QLineEdit*, 4> txtScaling{};  // Max, Min, Major, Minor
    std::array<QLabel*, 2> lblSteps{};       // "Major:", "Minor:"
    std::array<QCheckBox*, 2> chkAutoInc{};
    QCheckBox* chkReverse = nullptr;
    QCheckBox* chkShowLogTicks = nullptr;
    std::array<QLabel*, 2> pnlFont{};
    std::array<QLabel*, 2> lblFontSize{};
    std::array<QPushButton*, 2> cmdTextPropertiesButton{};
    QButtonGroup* optPrecision = nullptr;  // 0 Automatic, 1 Manual
    QLineEdit* txtPrecision = nullptr;
    QToolButton* spnPrecisionUp = nullptr;
    QToolButton* spnPrecisionDown = nullptr;
    QCheckBox* chkShowGrid = nullptr;
    std::array<QLabel*, 3> picLine{};
    std::array<QPushButton*, 3> cmdLinePropsButton{};
    QLineEdit* txtLabelScaling = nullptr;
    QToolButton* spnScalingUp = nullptr;
    QToolButton* spnScalingDown = nullptr;
    QCheckBox* chkDisplayScaling = nullptr;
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
    // Shows the refusal on the tab of its box with the focus in the box.
    void ShowRefusal(const AxisDialogs::Refusal& refusal);

    ValueAxis axis_;
    PlotDefaults& defaults_;
    std::string defaultFont_;
    DialogServices& services_;
    Colour plotBackColor_;
    AxisDialogs::AxisOptionsForm form_;
    std::map<AxisDialogs::Box, QLineEdit*> boxes_;  // where a refusal puts the focus
    LineSampleDrawer lineSamples_;
    bool loading_ = true;
};
