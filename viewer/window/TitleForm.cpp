/*
 * A borderless splash dialog sized to the splash picture, with the loading note at its lower left
 * and a close button at its lower right that accepts the dialog. Each show centres it on the
 * primary screen, and the first show starts its clock. CloseAfter compares that clock with a
 * minimum and reschedules itself until the minimum is reached.
 */
#include "TitleForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "Pictures.h"

TitleForm::TitleForm(bool loadingFiles, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("TitleForm");
    const QPixmap picture = Pictures::Splash();
    setFixedSize(picture.size());
    auto* image = new QLabel(this);
    image->setPixmap(picture);
    image->setGeometry(rect());

    lblLoading = new QLabel("Loading Data ...", this);
    lblLoading->setObjectName("lblLoading");
    lblLoading->setStyleSheet("color: white; font-weight: bold;");
    lblLoading->adjustSize();
    lblLoading->move(16, height() - lblLoading->height() - 12);
    lblLoading->setVisible(loadingFiles);

    cmdClose = new QToolButton(this);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setIcon(Pictures::ClosePicture());
    cmdClose->setIconSize(QSize(24, 24));
    cmdClose->setAutoRaise(true);
    cmdClose->setCursor(Qt::BusyCursor);
    cmdClose->adjustSize();
    cmdClose->move(width() - cmdClose->width() - 8, height() - cmdClose->height() - 8);
    connect(cmdClose, &QToolButton::clicked, this, &QDialog::accept);
}

void TitleForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The clock starts only on the first show, so showing again does not restart the minimum time.
    if (!shown_.isValid()) shown_.start();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TitleForm::CloseAfter(int minimumMs) {
    // Before any show ShownMs is 0, so the whole minimum is waited. For example, a 2500 ms minimum
    // after 900 ms shown sets a 1600 ms timer.
    const qint64 left = minimumMs - ShownMs();
    if (left <= 0) {
        accept();
        return;
    }
    // A coarse timer may fire a little early; the check runs again until the time is up.
    QTimer::singleShot(static_cast<int>(left), Qt::PreciseTimer, this,
                       [this, minimumMs] { CloseAfter(minimumMs); });
}
