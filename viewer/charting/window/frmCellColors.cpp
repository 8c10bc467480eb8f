/*
 * Builds a six-row grid with one row per cell state, each holding a label, a colour swatch and a
 * Change button. Clicking either the swatch or the button opens the DialogServices colour picker
 * for that row. Picked colours are held only in the swatches, and Result reads all six back in row
 * order.
 */
#include "frmCellColors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.h"

frmCellColors::frmCellColors(const Colours& colours, DialogServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* names[6] = {"Inactive", "Active", "Withdrawal", "Outflow", "Structure", "Tributary"};
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(names[i], this), i, 0);
        picColor[i] = new ColourSwatch(this);
        picColor[i]->SetColour(ToQColor(colours[static_cast<size_t>(i)]));
        grid->addWidget(picColor[i], i, 1);
        cmdChange[i] = new QPushButton("Change", this);
        grid->addWidget(cmdChange[i], i, 2);
        // The swatch and the button both capture the row index by value, so each pair edits only
        // its own swatch.
        connect(picColor[i], &QPushButton::clicked, this, [this, i] { Change(i); });
        connect(cmdChange[i], &QPushButton::clicked, this, [this, i] { Change(i); });
    }
    layout->addLayout(grid);
    const OkCancel buttons = MakeOkCancel(*this, true, false, "&OK", "&Cancel");
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "Segment and Layer Color");
    connect(cmdOKButton, &QPushButton::clicked, this, &QDialog::accept);
}

std::optional<frmCellColors::Colours> frmCellColors::Edit(const Colours& colours, DialogServices& services,
                                                          QWidget* parent) {
    return EditModally<frmCellColors>(colours, services, parent);
}

void frmCellColors::Change(int i) {
    ColourSwatch* swatch = picColor[static_cast<size_t>(i)];
    // A cancelled picker returns nothing, and the swatch keeps its colour.
    if (const std::optional<QColor> c = services_.PickColour(this, swatch->Colour())) swatch->SetColour(*c);
}

frmCellColors::Colours frmCellColors::Result() const {
    Colours out{};
    // Slot i of the result matches row i of the names above, so the caller's order is kept.
    for (size_t i = 0; i < 6; ++i) out[i] = FromQt(picColor[i]->Colour());
    return out;
}
