// Pieces the plot dialogs share: a colour swatch to click, the window frame of a fixed-size dialog,
// and the conversions between the settings' colours and Qt's.
#pragma once

#include <QColor>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Chart.h"
#include "ColourRamp.h"
#include "PlotPicture.h"
#include "StyleRecords.h"

using Plotting_Module::ToQColor;

// Qt's colours as the settings keep them (red + 256 green + 65536 blue); ToQColor (PlotPicture.h) the
// other way.
General_Utilities::Colour FromQt(const QColor& colour);

class QButtonGroup;
class QEvent;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// A text of the records or rules as the controls show it.
inline QString QText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The up and down arrows of a spin button, one above the other in `layout`.
struct SpinArrows {
    QToolButton* up;
    QToolButton* down;
    QVBoxLayout* layout;
};
SpinArrows MakeSpinArrows(QWidget* parent);

// A framed picture of `size` pixels that shows a sample drawn by the chart engine.
QLabel* FramedPicture(QWidget* parent, QSize size);

// Draws the line samples of a dialog: each style drawn by the chart engine into one picture, which is
// cleared before every drawing, and shown as a copy in its label.
class LineSampleDrawer {
  public:
    LineSampleDrawer();
    LineSampleDrawer(const LineSampleDrawer&) = delete;
    LineSampleDrawer& operator=(const LineSampleDrawer&) = delete;
    // The size of a sample's label.
    QSize Size() const { return picture_.Image().size(); }
    void Show(LineStyle& style, QLabel* label);

  private:
    General_Utilities::PageSetup page_;
    Plotting_Module::Chart chart_{page_};
    Plotting_Module::PlotPicture picture_;
};

// A row of a grid: the caption (none when null), a style's sample picture and the button that edits
// the style.
struct SampleRow {
    QLabel* picture;
    QPushButton* button;
};
SampleRow AddSampleRow(QGridLayout* grid, QWidget* frame, int row, const char* caption, const QString& button,
                       QSize size);

// The frame "Label Precision": options "Automatic" (id 0) and "Manual" (id 1), the box of decimals and
// its spin arrows.
struct PrecisionGroup {
    QGroupBox* frame;
    QButtonGroup* options;
    QLineEdit* box;
    SpinArrows arrows;
};
PrecisionGroup MakePrecisionGroup(QWidget* parent, QObject* owner);

// Enter or Return pressed: the key on which a box runs its check.
bool IsEnterKey(const QEvent* event);
// Whether a box that lost the focus checks what it holds: not when the dialog is hidden or the focus
// went to OK or Cancel, which make their own checks.
bool ChecksOnLeaving(const QDialog& dialog, const QPushButton* ok, const QPushButton* cancel);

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
