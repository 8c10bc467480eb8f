// The options dialogs of the grid window: "Plan View Options", "Segment Cross Section View Options",
// "Width Color Range" and "Branch Coordinates". Each shows the values it edits and hands back the
// edited ones after OK (nothing after Cancel); the rules live in GridWindowRules.h. A dialog opened
// from one of these (the cell colours, an axis, the branch angles) goes through the opener's services
// and keeps its own result whatever the outer dialog's outcome.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "ColourRamp.h"
#include "GridKeyEdit.h"
#include "GridWindowRules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class ColourSwatch;

namespace PlanView {

using CellColours = std::array<General_Utilities::Colour, 6>;

// What the options dialogs ask of their opener.
struct GridDialogServices {
    std::function<void(QWidget* parent, const QString& text)> message;
    // "Change": the cell colours dialog; the new colours after its OK.
    std::function<std::optional<CellColours>(QWidget* parent)> editCellColours;
    // "Angles": the branch coordinates dialog.
    std::function<void(QWidget* parent)> editAngles;
    // "X Axis Labeling" (1) and "Y Axis Labeling" (2) of the section view.
    std::function<void(QWidget* parent, int axisKind)> editSectionAxis;
    // A question answered Yes, No or Cancel (the branch grid's copy of every cell asks whether the
    // headers come along); none: the platform's message box.
    std::function<GridEditServices::Answer(QWidget* parent, const QString& question)> askYesNoCancel;
};

// The six swatches under "InAct", "Std", "With", "Out", "Strc", "Trib" with "Change".
class CellColourRow;

class frmOpt_PV : public QDialog {
    Q_OBJECT
  public:
    frmOpt_PV(const PlanOptionsValues& values, const CellColours& colours, int layerCount,
              GridDialogServices services, QWidget* parent = nullptr);
    const PlanOptionsValues& Result() const { return values_; }

    void cmdOK();
    PlanOptionsForm Form() const;

    std::array<QRadioButton*, 3> PV_Opt{};
    QPushButton* cmdAngles = nullptr;
    std::array<QRadioButton*, 3> Option3D2{};
    QCheckBox* chkBrIDs = nullptr;
    std::array<QLineEdit*, 2> txtOffset{};
    std::array<QRadioButton*, 2> Option3D1{};  // 0 "Varies by bathymetry", 1 "Fixed"
    QLineEdit* Text1 = nullptr;                // "Width:"
    QLineEdit* Text2 = nullptr;                // "Layer:"
    QLineEdit* Text3 = nullptr;                // "Width Exageration:"
    QLineEdit* txtBrOffset = nullptr;
    QCheckBox* chkColors = nullptr;
    CellColourRow* colours = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    void ShowEnabled(const PlanOptionsEnabled& enabled);
    PlanOptionsEnabled enabled_;
    PlanOptionsValues values_;
    int layerCount_;
    GridDialogServices services_;
};

class frmOpt_Segment : public QDialog {
    Q_OBJECT
  public:
    struct Values {
        int16_t labelOption = 2;  // `SectionLabelOption`
        bool activeOnly = true;   // `bGridActiveOnly`
        bool colorCells = false;  // `bColorCells`
    };
    frmOpt_Segment(const Values& values, const CellColours& colours, GridDialogServices services,
                   QWidget* parent = nullptr);
    const Values& Result() const { return values_; }

    void cmdOK();

    std::array<QRadioButton*, 3> Option3D2{};
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdXAxis = nullptr;
    QPushButton* cmdYAxis = nullptr;
    QCheckBox* chkColors = nullptr;
    CellColourRow* colours = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    Values values_;
    GridDialogServices services_;
};

class frmColorRanges : public QDialog {
    Q_OBJECT
  public:
    frmColorRanges(const WidthRangeValues& values, GridDialogServices services, QWidget* parent = nullptr);
    const WidthRangeValues& Result() const { return values_; }

    void cmdOK();

    QCheckBox* Check3D1 = nullptr;  // "Automatic Labeling"
    std::array<QLineEdit*, 3> boxes{};  // "Maximum Value", "Minimum Value", "Interval"
    QLineEdit* Text4 = nullptr;         // "Axis Label"
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    WidthRangeValues values_;
    GridDialogServices services_;
};

// "Branch Coordinates": a grid of the branches ("Branch ID", fixed) and their angles, edited by typed
// keys as the viewer's other grids are (GridKeys.h): characters go into the current cell, Backspace
// takes the last one off, Enter checks the cell's number ("Bad Value!  Try Again!") and moves down
// (from the last row to the first), Ctrl+C, Ctrl+X and Ctrl+V copy, cut and paste blocks of cells as
// tab-separated text. The angles are the layout's radians.
class frmCoordinates : public QDialog {
    Q_OBJECT
  public:
    // The slot's angle entries (index = branch) for its branchCount branches.
    frmCoordinates(const std::vector<float>& slotAngles, int branchCount, GridDialogServices services,
                   QWidget* parent = nullptr);
    // The slot's entries after OK.
    const std::vector<float>& Result() const { return angles_; }

    void cmdOK();

    QTableWidget* gridCoordinates = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    std::vector<float> angles_;
    GridDialogServices services_;
};

}  // namespace PlanView
