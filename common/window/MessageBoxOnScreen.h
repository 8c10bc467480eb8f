// The message box of both programs, for texts of any length. A warning may list many lines of a file
// (a reader tells a few and counts the rest, but each note may be long and wrap), and a message box
// grows with its text: on a small screen its last lines and its buttons would stand below the edge.
// A text that fits on the screen is shown in a plain message box; a taller one scrolls in a box no
// taller than the screen allows, with the same icon and buttons, so that a button is always there to
// click. Return gives the default button (Ok, or Yes) and Escape the escape button, as a message box
// does: Ok alone, No of Yes and No, Cancel where there is one.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace MessageBoxOnScreen {

// The part of the screen's height that a box's text may take before it scrolls.
constexpr double kTextShareOfScreen = 0.55;

// Whether `text`, wrapped as the box wraps it, is taller than a box on the screen of `parent` (the
// primary screen without one) may show without scrolling.
bool TooTall(const QString& text, const QWidget* parent);

// Shows the box modal to `parent` and gives the button chosen; buttons are a message box's standard
// buttons (Ok; Yes and No; Yes, No and Cancel). `careful`: No is the default button, which Return and
// Escape give alike.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                bool careful = false);

}  // namespace MessageBoxOnScreen
