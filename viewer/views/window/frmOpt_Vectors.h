// The vector scaling dialog of the longitudinal profile: vertical exaggeration, arrowhead size, the
// magnitude scale (automatic or in (m/s) per inch), whether the head's size or the arrow's length
// carries the speed, the smallest speed drawn, the colour, a filled head and the water surface.
//
// Shown with the values it edits; the edited values after OK, nothing after Cancel. A box left with a
// text that is no number is refused (the arrowhead box is not checked); OK takes every box's number,
// 0 for a text that is none. The title bar is empty, as a tool window's.
#pragma once

#include <QDialog>
#include <optional>

#include "ColourRamp.h"
#include "DialogServices.h"

class BoxChecks;
class ColourSwatch;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmOpt_Vectors : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        double VerticalExag = 10;
        float ArrowSize = 0.1f;
        bool ScaleAuto = true;
        float VectorScale = 0;
        int16_t VectorScaling = 0;  // 0 "Arrowhead Size Varies", 1 "Vector Length Varies"
        double VelocityMin = 0.00001;
        bool VectorFill = false;
        bool ShowWaterSurf = false;
        General_Utilities::Colour VectorColor = 0;
    };

    frmOpt_Vectors(const Values& values, DialogServices& services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, DialogServices& services, QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    void cmdVectorColor();
    void cmdOK();

    QLineEdit* txtVertExag = nullptr;
    QLineEdit* txtArrowSize = nullptr;
    QCheckBox* chkAuto = nullptr;
    QLineEdit* txtScale = nullptr;
    QRadioButton* optHeadSize = nullptr;  // optScaling(0)
    QRadioButton* optLength = nullptr;    // optScaling(1)
    QLineEdit* txtMinVel = nullptr;
    QCheckBox* chkFill = nullptr;
    QCheckBox* chkWaterSurf = nullptr;
    ColourSwatch* picColor = nullptr;
    QPushButton* cmdColorButton = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    Values values_;
    DialogServices& services_;
    BoxChecks* checks_ = nullptr;
};
