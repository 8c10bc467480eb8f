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

OkCancel MakeOkCancel(QDialog& dialog, bool okDefault, bool cancelFirst, const QString& ok,
                      const QString& cancel) {
    OkCancel b{new QHBoxLayout, new QPushButton(ok, &dialog), new QPushButton(cancel, &dialog)};
    b.ok->setDefault(okDefault);
    b.row->addStretch();
    if (cancelFirst) b.row->addWidget(b.cancel);
    b.row->addWidget(b.ok);
    if (!cancelFirst) b.row->addWidget(b.cancel);
    QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}
