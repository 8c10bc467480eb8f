/*
 * Builds and runs the "KML Export Options" dialog over a copy of a KmlStyle; the UTM zone box, two
 * opacity boxes, two colour swatches and a checkbox are filled from that copy. The swatches open
 * the services' colour picker when clicked. OK runs cmdOK, which checks the three number boxes in
 * order and writes the style copy only when all of them pass. The invalid-data flag is shown but
 * never read back.
 */
#include "frmKML_Options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "DialogParts.h"
#include "Formatting.h"

namespace {

constexpr const char* kColourTip = "Background Polygon Color.  Click to set.";

// A box read as a whole number: 0 for a text that is no number, halves to even.
double WholeNumber(const QLineEdit* box) {
    return General_Utilities::RoundHalfEven(General_Utilities::ValIfNumeric(box->text().toStdString()));
}

}  // namespace

frmKML_Options::frmKML_Options(const PlanView::KmlStyle& style, float gridInvalid, DialogServices& services,
                               QWidget* parent)
    : QDialog(parent), style_(style), services_(services) {
    // The sign of the zone is kept, so -5 stays -5 (southern). A zone of 0 or -61 is shown as 17.
    if (std::abs(style_.zone) < 1 || std::abs(style_.zone) > 60) style_.zone = 17;
    // Only a negative opacity is replaced; a value above 100 is shown as it stands and is caught
    // by cmdOK.
    if (style_.fillOpacity < 0) style_.fillOpacity = 100;
    if (style_.lineOpacity < 0) style_.lineOpacity = 100;

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Puts the caption in column 0 and the field in column 1 of row r.
    const auto row = [&](int r, const char* caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(field, r, 1);
    };
    txtUTMZone = new QLineEdit(QString::number(style_.zone), this);
    row(0, "UTM Zone (1 to 60, +Northern, -Southern):", txtUTMZone);
    txtOpacity[0] = new QLineEdit(QText(General_Utilities::ToText(style_.fillOpacity)), this);
    row(1, "Opacity of Fill (0 to 100%):", txtOpacity[0]);
    picFill = new ColourSwatch(this);
    picFill->SetColour(ToQColor(style_.fillColor));
    picFill->setToolTip(kColourTip);
    row(2, "Fill Color:", picFill);
    txtOpacity[1] = new QLineEdit(QText(General_Utilities::ToText(style_.lineOpacity)), this);
    row(3, "Opacity of Polyline (0 to 100%):", txtOpacity[1]);
    picGrid = new ColourSwatch(this);
    picGrid->SetColour(ToQColor(style_.lineColor));
    picGrid->setToolTip(kColourTip);
    row(4, "Polyline Color:", picGrid);
    chkTransparent = new QCheckBox("Blank Invalid Cells", this);
    chkTransparent->setChecked(style_.blankInvalid);
    // The checkbox spans both grid columns and has no caption.
    grid->addWidget(chkTransparent, 5, 0, 1, 2);
    txtInvalid = new QLineEdit(QText(General_Utilities::ToText(gridInvalid)), this);
    // The invalid value goes only to this box; cmdOK never reads it, so it stays out of style_.
    txtInvalid->setReadOnly(true);
    row(6, "Invalid Data Flag:", txtInvalid);
    layout->addLayout(grid);

    const OkCancel buttons = MakeOkCancel(*this, true);
    cmdOKButton = buttons.ok;
    cmdCancelButton = buttons.cancel;
    layout->addLayout(buttons.row);
    MakeFixedDialog(*this, "KML Export Options");
    connect(picFill, &QPushButton::clicked, this, [this] { PickColour(picFill); });
    connect(picGrid, &QPushButton::clicked, this, [this] { PickColour(picGrid); });
    // Only the OK button is connected here; accept() is reached only through cmdOK's checks.
    connect(cmdOKButton, &QPushButton::clicked, this, &frmKML_Options::cmdOK);
}

std::optional<PlanView::KmlStyle> frmKML_Options::Edit(const PlanView::KmlStyle& style, float gridInvalid,
                                                       DialogServices& services, QWidget* parent) {
    return EditModally<frmKML_Options>(style, gridInvalid, services, parent);
}

void frmKML_Options::PickColour(ColourSwatch* swatch) {
    // When the picker returns no colour, the swatch keeps the colour it had.
    if (const std::optional<QColor> c = services_.PickColour(this, swatch->Colour())) swatch->SetColour(*c);
}

void frmKML_Options::cmdOK() {
    const double zone = WholeNumber(txtUTMZone);
    // The range test is negated, so any value for which the in-range comparisons are not both true
    // is refused. Examples: 60.5 rounds to 60 and passes; 61.5 rounds to 62 and is refused.
    if (!(std::abs(zone) >= 1 && std::abs(zone) <= 60)) {
        services_.Message(this, "Bad UTM Zone.");
        return;
    }
    const double fill = WholeNumber(txtOpacity[0]);
    if (!(fill >= 0 && fill <= 100)) {
        services_.Message(this, "Bad Fill Opacity.");
        return;
    }
    const double line = WholeNumber(txtOpacity[1]);
    if (!(line >= 0 && line <= 100)) {
        services_.Message(this, "Bad Grid Opacity.");
        return;
    }
    // The zone is already a whole number, so the cast is exact. style_ is written only after all
    // three checks pass, so a refused OK leaves it unchanged.
    style_.zone = static_cast<int>(zone);
    style_.fillOpacity = fill;
    style_.lineOpacity = line;
    style_.fillColor = FromQt(picFill->Colour());
    style_.lineColor = FromQt(picGrid->Colour());
    style_.blankInvalid = chkTransparent->isChecked();
    accept();
}
