/*
 * Builds the widgets and layouts the plot dialogs share and hands them back in small structs of
 * raw pointers, so each dialog places and connects them itself. Widgets get their parent when
 * made; layouts made without one belong to nobody until the caller adds them. MakeFixedDialog
 * should follow the dialog's layout, since it fixes the size only through that layout.
 */
#include "DialogParts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Alpha is dropped; only red, green and blue reach the settings' colour.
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
    // The fill is a style sheet built from the colour's "#rrggbb" name, with a dark one-pixel
    // border so that a white swatch still shows its edge.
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
    // Both buttons belong to the dialog; the row has no parent until the caller adds it to a
    // layout.
    OkCancel b{new QHBoxLayout, new QPushButton(ok, &dialog), new QPushButton(cancel, &dialog)};
    b.ok->setDefault(okDefault);
    // The stretch comes first so the buttons sit at the right end of the row.
    b.row->addStretch();
    if (cancelFirst) b.row->addWidget(b.cancel);
    b.row->addWidget(b.ok);
    if (!cancelFirst) b.row->addWidget(b.cancel);
    QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}

SpinArrows MakeSpinArrows(QWidget* parent) {
    SpinArrows s{new QToolButton(parent), new QToolButton(parent), new QVBoxLayout};
    s.up->setArrowType(Qt::UpArrow);
    s.down->setArrowType(Qt::DownArrow);
    // The two arrows stay together in the middle of a taller row.
    s.layout->addStretch();
    for (QToolButton* b : {s.up, s.down}) {
        b->setAutoRaise(true);
        b->setFixedSize(18, 12);
        s.layout->addWidget(b);
    }
    s.layout->addStretch();
    // With no spacing the two 18 by 12 arrows stack into 24 pixels without a gap.
    s.layout->setSpacing(0);
    return s;
}

QLabel* FramedPicture(QWidget* parent, QSize size) {
    auto* label = new QLabel(parent);
    label->setFixedSize(size);
    label->setFrameShape(QFrame::Box);
    return label;
}

LineSampleDrawer::LineSampleDrawer() : picture_(QSize(120, 20), 96, 96) {}

void LineSampleDrawer::Show(LineStyle& style, QLabel* label) {
    chart_.DrawStyleSample(picture_, style);
    // The label gets a pixmap copied from the picture, so the next Show can redraw the picture
    // without changing this label.
    label->setPixmap(QPixmap::fromImage(picture_.Image()));
}

SampleRow AddSampleRow(QGridLayout* grid, QWidget* frame, int row, const char* caption, const QString& button,
                       QSize size) {
    // Column 0 holds the caption, 1 the picture and 2 the button; a null caption leaves column 0
    // of the row empty.
    if (caption) grid->addWidget(new QLabel(caption, frame), row, 0);
    SampleRow r{FramedPicture(frame, size), new QPushButton(button, frame)};
    grid->addWidget(r.picture, row, 1);
    grid->addWidget(r.button, row, 2);
    return r;
}

PrecisionGroup MakePrecisionGroup(QWidget* parent, QObject* owner) {
    auto* frame = new QGroupBox("Label Precision", parent);
    auto* grid = new QGridLayout(frame);
    // The button group is a QObject, not a widget, so it is owned by `owner` rather than the
    // frame.
    PrecisionGroup g{frame, new QButtonGroup(owner), new QLineEdit(frame), MakeSpinArrows(frame)};
    auto* automatic = new QRadioButton("Automatic", frame);
    auto* manual = new QRadioButton("Manual", frame);
    // Neither option is checked here; ids 0 and 1 let the caller set and read the choice through
    // the group.
    g.options->addButton(automatic, 0);
    g.options->addButton(manual, 1);
    grid->addWidget(automatic, 0, 0);
    grid->addWidget(manual, 1, 0);
    g.box->setMaximumWidth(50);
    grid->addWidget(g.box, 1, 1);
    grid->addLayout(g.arrows.layout, 1, 2);
    return g;
}

bool IsEnterKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool ChecksOnLeaving(const QDialog& dialog, const QPushButton* ok, const QPushButton* cancel) {
    // Read while the box handles losing the focus, this is the widget the focus moved to.
    const QWidget* next = QApplication::focusWidget();
    return dialog.isVisible() && next != ok && next != cancel;
}
