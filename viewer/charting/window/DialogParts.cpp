#include "DialogParts.h"

#include <QDialog>
#include <QLayout>

General_Utilities::Colour FromQt(const QColor& c) {
    return General_Utilities::Rgb(c.red(), c.green(), c.blue());
}

ColourSwatch::ColourSwatch(QWidget* parent) : QPushButton(parent) {
    setFlat(true);
    setAutoFillBackground(true);
    setMinimumSize(48, 22);
    SetColour(Qt::white);
}

void ColourSwatch::SetColour(const QColor& colour) {
    colour_ = colour;
    setStyleSheet(QString("background-color: %1; border: 1px solid #404040;").arg(colour.name()));
}

void MakeFixedDialog(QDialog& dialog, const QString& caption, bool closeButton) {
    dialog.setWindowTitle(caption);
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeButton) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    dialog.setWindowFlags(flags);
    if (dialog.layout()) dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}
