/*
 * Shows a modal dialog that edits a copy of the grid display values given to it, and hands that
 * copy back through Result once OK has written the ticked choices into it. The constructor builds
 * the controls, seeds them from the values and wires each button to the opener's services. Edit
 * runs the whole cycle through EditModally. LabellingChosen keeps the axis buttons in step with
 * the labelling choice, and cmdOK copies the controls back before accepting.
 */
#include "frmLongProf_Options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogParts.h"

frmLongProf_Options::frmLongProf_Options(const Values& values, Services services, QWidget* parent)
    : QDialog(parent), values_(values), services_(std::move(services)) {
    setObjectName("frmLongProf_Options");
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGroupBox("Grid Options", this);
    auto* g = new QGridLayout(grid);
    chkActive = new QCheckBox("Grid Active Cells Only", grid);
    chkActive->setObjectName("chkActive");
    chkColors = new QCheckBox("Show Colors", grid);
    chkColors->setObjectName("chkColors");
    cmdCellColors = new QPushButton("Cell Colors", grid);
    cmdCellColors->setObjectName("cmdCellColors");
    cmdCellColors->setAutoDefault(false);
    // An empty EditCellColors service leaves this button disabled, so the handler connected below
    // is only reachable when the service exists.
    cmdCellColors->setEnabled(static_cast<bool>(services_.EditCellColors));
    g->addWidget(chkActive, 0, 0);
    g->addWidget(chkColors, 1, 0);
    g->addWidget(cmdCellColors, 1, 1);
    root->addWidget(grid);

    auto* labelling = new QGroupBox("Labeling", this);
    auto* l = new QGridLayout(labelling);
    const char* captions[] = {"None", "Segments and Layers", "X and Y Axes"};
    for (size_t i = 0; i < Label_It.size(); ++i) {
        Label_It[i] = new QRadioButton(captions[i], labelling);
        Label_It[i]->setObjectName(QString("Label_It%1").arg(i));
        l->addWidget(Label_It[i], static_cast<int>(i), 0);
        // Each change of choice fires toggled on two buttons, the one turning off and the one
        // turning on, so LabellingChosen runs twice; it only reads the current state, so the
        // second run agrees with the first.
        connect(Label_It[i], &QRadioButton::toggled, this, &frmLongProf_Options::LabellingChosen);
    }
    cmdXAxis = new QPushButton("&X Axis Labeling", labelling);
    cmdXAxis->setObjectName("cmdXAxis");
    cmdYAxis = new QPushButton("&Y Axis Labeling", labelling);
    cmdYAxis->setObjectName("cmdYAxis");
    for (QPushButton* b : {cmdXAxis, cmdYAxis}) b->setAutoDefault(false);
    chkFlip = new QCheckBox("Flip", labelling);
    chkFlip->setObjectName("chkFlip");
    chkFlip->setToolTip("Axis is Reversed or Reverse It");
    l->addWidget(cmdXAxis, 0, 1);
    l->addWidget(chkFlip, 0, 2);
    l->addWidget(cmdYAxis, 1, 1);
    root->addWidget(labelling);

    const OkCancel buttons = MakeOkCancel(*this, true, true, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    root->addLayout(buttons.row);

    connect(cmdCellColors, &QPushButton::clicked, this, [this] { services_.EditCellColors(this); });
    connect(cmdXAxis, &QPushButton::clicked, this, [this] {
        if (services_.EditAxis) services_.EditAxis(this, 1);
    });
    connect(cmdYAxis, &QPushButton::clicked, this, [this] {
        if (services_.EditAxis) services_.EditAxis(this, 2);
    });
    connect(cmdOKButton, &QPushButton::clicked, this, &frmLongProf_Options::cmdOK);

    // A mode outside 0..2 falls back to 2; for example a stored 5 selects "X and Y Axes".
    const int mode = values.GridLabelMode >= 0 && values.GridLabelMode <= 2 ? values.GridLabelMode : 2;
    Label_It[static_cast<size_t>(mode)]->setChecked(true);
    // Sets the axis buttons' enabled state directly rather than relying on a toggled signal having
    // fired.
    LabellingChosen();
    chkActive->setChecked(values.GridActiveOnly);
    chkColors->setChecked(values.ColorCells);
    MakeFixedDialog(*this, "Grid Profile Viewing Options");
}

std::optional<frmLongProf_Options::Values> frmLongProf_Options::Edit(const Values& values, Services services,
                                                                     QWidget* parent) {
    return EditModally<frmLongProf_Options>(values, std::move(services), parent);
}

void frmLongProf_Options::LabellingChosen() {
    // Both conditions are needed: with no EditAxis service the buttons stay disabled even while "X
    // and Y Axes" is chosen.
    const bool axes = Label_It[2]->isChecked() && static_cast<bool>(services_.EditAxis);
    cmdXAxis->setEnabled(axes);
    cmdYAxis->setEnabled(axes);
}

void frmLongProf_Options::cmdOK() {
    values_.GridActiveOnly = chkActive->isChecked();
    values_.ColorCells = chkColors->isChecked();
    // The radio buttons share one parent and are auto-exclusive, and the constructor checks one of
    // them, so the first checked button found is the only one.
    for (size_t i = 0; i < Label_It.size(); ++i)
        if (Label_It[i]->isChecked()) {
            values_.GridLabelMode = static_cast<int16_t>(i);
            break;
        }
    values_.Flip = chkFlip->isChecked();
    accept();
}
