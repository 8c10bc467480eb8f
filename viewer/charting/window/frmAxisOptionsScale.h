// The axis dialog with unit conversion (`frmAxisOptionsScale`, used for the longitudinal profile):
// bounds and steps in model units, shown and typed also in display units = model x slope (+ offset
// for the bounds); title font from the font dialog, the labels following it at 0.8 of its size.
// No logarithmic mode, grid lines, label scaling or "Set Default".
//
// Shown with the axis it edits; the edited axis after OK, nothing after Cancel. OK is the default
// button. The rules of the boxes are AxisDialogs'.
#pragma once

#include <QDialog>
#include <array>
#include <map>
#include <optional>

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
class QToolButton;

class frmAxisOptionsScale : public QDialog {
    Q_OBJECT
  public:
    frmAxisOptionsScale(const ValueAxis& axis, int axisKind, DialogServices& services,
                        QWidget* parent = nullptr);
    static std::optional<ValueAxis> Edit(const ValueAxis& axis, int axisKind, DialogServices& services,
                                         QWidget* parent = nullptr);
    const ValueAxis& Result() const { return axis_; }

    void AutoScalingClicked();
    void cmdFont();
    void cmdLineProps();
    void cmdOK();

    QLineEdit* txtLabel = nullptr;
    QLabel* pnlFont = nullptr;
    QLabel* lblFontSize = nullptr;
    QPushButton* cmdFontButton = nullptr;
    QCheckBox* Check3D1 = nullptr;
    QCheckBox* chkReverse = nullptr;
    QLabel* Label10 = nullptr;               // the maximum at opening
    std::array<QLineEdit*, 4> txtScaling{};  // model units: Max, Min, Major, Minor
    QLineEdit* txtOffset = nullptr;
    QLineEdit* txtSlope = nullptr;
    std::array<QLineEdit*, 4> lblScaling{};  // display units
    QButtonGroup* optPrecision = nullptr;    // 0 Automatic, 1 Manual
    QLineEdit* txtPrecision = nullptr;
    QToolButton* spnPrecisionUp = nullptr;
    QToolButton* spnPrecisionDown = nullptr;
    QLabel* picLine = nullptr;
    QPushButton* cmdLinePropsButton = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Pull();
    void Push();
    void ShowFontSample();
    void DrawLine();
    void Refuse(const AxisDialogs::Refusal& refusal, QLineEdit* fallback);

    ValueAxis axis_;
    DialogServices& services_;
    AxisDialogs::AxisScaleForm form_;
    std::map<AxisDialogs::Box, QLineEdit*> boxes_;  // where a refusal puts the focus
    LineSampleDrawer lineSamples_;
};
