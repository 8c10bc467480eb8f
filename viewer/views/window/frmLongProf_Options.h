// "Grid Profile Viewing Options": how the views that draw the model grid show it (active cells only,
// coloured cells, no labels, segment and layer numbers, or distance and elevation axes), the axes of
// the grid profile and the reversal of its distance axis.
//
// Shown with the values it edits; the edited values after OK (with "Flip" as it was ticked, which the
// opener applies to the distance axis), nothing after Cancel. "Cell Colors" and the two axis buttons
// open their dialogs through the opener's services, whose changes stand whatever the later OK or
// Cancel. The axis buttons are enabled exactly while "X and Y Axes" is chosen.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

class frmLongProf_Options : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        bool GridActiveOnly = true;
        bool ColorCells = false;
        int16_t GridLabelMode = 2;  // 0 "None", 1 "Segments and Layers", 2 "X and Y Axes"
        bool Flip = false;          // after OK: reverse the distance axis
    };
    struct Services {
        std::function<void(QWidget* parent)> EditCellColors;
        // axisKind 1 the distance axis, 2 the elevation axis.
        std::function<void(QWidget* parent, int axisKind)> EditAxis;
    };

    frmLongProf_Options(const Values& values, Services services, QWidget* parent = nullptr);
    static std::optional<Values> Edit(const Values& values, Services services, QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    void cmdOK();

    QCheckBox* chkActive = nullptr;
    QCheckBox* chkColors = nullptr;
    QPushButton* cmdCellColors = nullptr;
    std::array<QRadioButton*, 3> Label_It{};
    QPushButton* cmdXAxis = nullptr;
    QPushButton* cmdYAxis = nullptr;
    QCheckBox* chkFlip = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    void LabellingChosen();

    Values values_;
    Services services_;
};
