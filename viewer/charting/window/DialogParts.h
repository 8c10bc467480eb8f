// Pieces the plot dialogs share: a colour swatch to click, the window frame of a fixed-size dialog,
// and the conversions between the settings' colours and Qt's.
#pragma once

#include <QColor>
#include <QPushButton>

#include "ColourRamp.h"
#include "PlotPicture.h"

using Plotting_Module::ToQColor;

class QDialog;

// Qt's colours as the settings keep them (red + 256 green + 65536 blue); ToQColor (PlotPicture.h) the
// other way.
General_Utilities::Colour FromQt(const QColor& colour);

// A flat button filled with a colour.
class ColourSwatch : public QPushButton {
    Q_OBJECT
  public:
    explicit ColourSwatch(QWidget* parent = nullptr);
    void SetColour(const QColor& colour);
    QColor Colour() const { return colour_; }

  private:
    QColor colour_;
};

// A dialog of fixed size without minimise and maximise buttons; without a close button either unless
// closeButton (OK and Cancel are then the only ways out).
void MakeFixedDialog(QDialog& dialog, const QString& caption, bool closeButton = false);
