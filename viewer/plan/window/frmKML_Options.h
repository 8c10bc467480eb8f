// "KML Export Options": the UTM zone of the plan's coordinates, the opacities and colours of the cells'
// fill and outline, "Blank Invalid Cells", and the invalid-data value shown (not edited).
//
// Opened on the values it edits: a zone outside 1 .. 60 (either sign) shows 17, a negative opacity 100.
// OK reads each box as a number (0 for a text that is none), rounded with halves to even, and refuses
// a zone whose magnitude is outside 1 .. 60 ("Bad UTM Zone."), a fill opacity outside 0 .. 100 ("Bad
// Fill Opacity.") and an outline opacity outside it ("Bad Grid Opacity."), the dialog staying open.
// The edited values come back only after an accepted OK; Cancel changes nothing.
#pragma once

#include <QDialog>
#include <optional>

#include "DialogServices.h"
#include "KmlExport.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class ColourSwatch;

class frmKML_Options : public QDialog {
    Q_OBJECT
  public:
    frmKML_Options(const PlanView::KmlStyle& style, float gridInvalid, DialogServices& services,
                   QWidget* parent = nullptr);
    static std::optional<PlanView::KmlStyle> Edit(const PlanView::KmlStyle& style, float gridInvalid,
                                                  DialogServices& services, QWidget* parent = nullptr);
    const PlanView::KmlStyle& Result() const { return style_; }

    void PickColour(ColourSwatch* swatch);  // a click on a colour box
    void cmdOK();

    QLineEdit* txtUTMZone = nullptr;
    QLineEdit* txtOpacity[2] = {nullptr, nullptr};  // fill, outline
    ColourSwatch* picFill = nullptr;
    ColourSwatch* picGrid = nullptr;
    QCheckBox* chkTransparent = nullptr;
    QLineEdit* txtInvalid = nullptr;
    QPushButton* cmdOKButton = nullptr;
    QPushButton* cmdCancelButton = nullptr;

  private:
    PlanView::KmlStyle style_;
    DialogServices& services_;
};
