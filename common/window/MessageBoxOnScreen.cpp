#include "MessageBoxOnScreen.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace MessageBoxOnScreen {

namespace {

// The width a message box wraps its text at: about half a screen, at most 500 pixels, as the
// platform's box does.
int WrapWidth(const QScreen* screen) {
    return std::min(screen->availableGeometry().width() / 2, 500);
}

const QScreen* ScreenOf(const QWidget* parent) {
    if (parent != nullptr && parent->screen() != nullptr) return parent->screen();
    return QGuiApplication::primaryScreen();
}

QMessageBox::StandardButton EscapeButton(QMessageBox::StandardButtons buttons) {
    if (buttons.testFlag(QMessageBox::Cancel)) return QMessageBox::Cancel;
    if (buttons.testFlag(QMessageBox::No)) return QMessageBox::No;
    return QMessageBox::Ok;
}

// The box for a text taller than the screen allows: the icon beside a scrolling text, the buttons
// below it.
QMessageBox::StandardButton AskScrolling(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                         bool careful) {
    QDialog box(parent);
    box.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&box);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    if (icon != QMessageBox::NoIcon) {
        const QStyle::StandardPixmap pixmap = icon == QMessageBox::Information
                                                  ? QStyle::SP_MessageBoxInformation
                                              : icon == QMessageBox::Warning  ? QStyle::SP_MessageBoxWarning
                                              : icon == QMessageBox::Critical ? QStyle::SP_MessageBoxCritical
                                                                              : QStyle::SP_MessageBoxQuestion;
        const int side = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto* picture = new QLabel(&box);
        picture->setPixmap(box.style()->standardIcon(pixmap, nullptr, &box).pixmap(side, side));
        picture->setAlignment(Qt::AlignTop);
        row->addWidget(picture, 0, Qt::AlignTop);
    }
    // The text as the box's label shows it, on the window's colour, broken at words or, a long path,
    // anywhere; it scrolls where it is taller than the screen allows.
    auto* shown = new QPlainTextEdit(text, &box);
    shown->setObjectName("messageText");
    shown->setReadOnly(true);
    shown->setFrameShape(QFrame::NoFrame);
    shown->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    shown->setPalette(palette);
    const QScreen* screen = ScreenOf(parent);
    shown->setFixedWidth(WrapWidth(screen) + shown->verticalScrollBar()->sizeHint().width());
    shown->setFixedHeight(static_cast<int>(screen->availableGeometry().height() * kTextShareOfScreen));
    row->addWidget(shown, 1);

    auto* choices = new QDialogButtonBox(&box);
    QMessageBox::StandardButton chosen = EscapeButton(buttons);
    for (const QMessageBox::StandardButton button :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel}) {
        if (!buttons.testFlag(button)) continue;
        QPushButton* push = choices->addButton(static_cast<QDialogButtonBox::StandardButton>(button));
        QObject::connect(push, &QPushButton::clicked, &box, [&box, &chosen, button] {
            chosen = button;
            box.done(QDialog::Accepted);
        });
    }
    // Return gives the default button: Ok, or Yes, or No where the question is a careful one.
    const QDialogButtonBox::StandardButton preset = careful ? QDialogButtonBox::No
                                                    : buttons.testFlag(QMessageBox::Yes)
                                                        ? QDialogButtonBox::Yes
                                                        : QDialogButtonBox::Ok;
    if (QPushButton* first = choices->button(preset)) {
        first->setDefault(true);
        first->setFocus();
    }
    layout->addWidget(choices);
    // Escape (and the close box) reject: the escape button's answer, set before the box opened.
    box.exec();
    return chosen;
}

}  // namespace

bool TooTall(const QString& text, const QWidget* parent) {
    const QScreen* screen = ScreenOf(parent);
    if (screen == nullptr) return false;
    const QFontMetrics metrics(parent != nullptr ? parent->font() : QApplication::font());
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, WrapWidth(screen), 1 << 24),
                                               Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    return wrapped.height() > screen->availableGeometry().height() * kTextShareOfScreen;
}

QMessageBox::StandardButton Ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::Icon icon, QMessageBox::StandardButtons buttons, bool careful) {
    if (TooTall(text, parent)) return AskScrolling(parent, title, text, icon, buttons, careful);
    QMessageBox box(icon, title, text, buttons, parent);
    if (careful) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    const int answer = box.exec();
    // The close box of a message box without Cancel answers as its escape button does.
    return answer == QMessageBox::Yes || answer == QMessageBox::No || answer == QMessageBox::Ok ||
                   answer == QMessageBox::Cancel
               ? static_cast<QMessageBox::StandardButton>(answer)
               : EscapeButton(buttons);
}

}  // namespace MessageBoxOnScreen
