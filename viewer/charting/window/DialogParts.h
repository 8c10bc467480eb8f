// Pieces the plot dialogs share: a colour swatch to click, the window frame of a fixed-size dialog,
// and the conversions between the settings' colours and Qt's.
#pragma once

#include <QColor>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <optional>
#include <type_traits>
#include <utility>

#include "ColourRamp.h"
#include "PlotPicture.h"

using Plotting_Module::ToQColor;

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

// The row of OK and Cancel at the bottom right of a dialog; Cancel rejects the dialog, OK is left to
// the caller. cancelFirst puts Cancel left of OK.
struct OkCancel {
    QHBoxLayout* row;
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancel MakeOkCancel(QDialog& dialog, bool okDefault, bool cancelFirst = false, const QString& ok = "OK",
                      const QString& cancel = "Cancel");

// Shows a dialog modally: its result after OK, nothing after Cancel.
template <class Dialog, class... Args>
auto EditModally(Args&&... args)
    -> std::optional<std::decay_t<decltype(std::declval<const Dialog&>().Result())>> {
    Dialog dialog(std::forward<Args>(args)...);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Result();
}

// A dialog of fixed size without minimise and maximise buttons; without a close button either unless
// closeButton (OK and Cancel are then the only ways out).
void MakeFixedDialog(QDialog& dialog, const QString& caption, bool closeButton = false);
