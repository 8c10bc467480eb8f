/*
 * A calendar dialog. The caller sets dtSelectedDate before showing it; OK copies the calendar's
 * choice back and sets bIsOK. PickDate wraps that sequence in a single modal call.
 */
#include "frmCalendar.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

frmCalendar::frmCalendar(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Calendar");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(316, 282);  // 4740 x 4230 twips

    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("MonthView1");
    cmdOK_ = new QPushButton("&OK", this);
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton("&Cancel", this);
    // With autoDefault off, Enter while Cancel has focus still presses OK.
    cmdCancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(calendar_, 1);
    layout->addLayout(buttons);

    connect(cmdOK_, &QPushButton::clicked, this, &frmCalendar::OK);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmCalendar::Cancel);
    // The calendar keeps Enter to itself (and turns it into "activated"): Enter on a day is OK, as
    // Enter anywhere else in the window is.
    connect(calendar_, &QCalendarWidget::activated, this, &frmCalendar::OK);
}

void frmCalendar::showEvent(QShowEvent* event) {
    // Only shows that the program itself asks for set the date. A spontaneous show from the window
    // system, such as restoring a minimised window, keeps the user's current selection.
    if (!event->spontaneous() && dtSelectedDate.isValid()) {
        // The calendar's own range would quietly refuse a date outside it.
        if (dtSelectedDate < calendar_->minimumDate()) calendar_->setMinimumDate(dtSelectedDate);
        if (dtSelectedDate > calendar_->maximumDate()) calendar_->setMaximumDate(dtSelectedDate);
        calendar_->setSelectedDate(dtSelectedDate);
        calendar_->setFocus();
    }
    QDialog::showEvent(event);
}

void frmCalendar::keyPressEvent(QKeyEvent* event) {
    // Esc is swallowed here, so it does not reject the dialog as QDialog would.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmCalendar::OK() {
    dtSelectedDate = calendar_->selectedDate();
    bIsOK = true;
    accept();
}

void frmCalendar::Cancel() {
    bIsOK = false;
    reject();
}

namespace Common {

std::optional<QDate> PickDate(const QDate& initial, QWidget* parent) {
    // An invalid date would be skipped by showEvent and leave the calendar on its own default, so
    // it is refused up front.
    if (!initial.isValid()) throw std::invalid_argument("PickDate: the initial date is not a valid date");
    frmCalendar form(parent);
    form.dtSelectedDate = initial;
    form.exec();
    // Only OK yields a date; Cancel gives std::nullopt.
    if (!form.bIsOK) return std::nullopt;
    return form.dtSelectedDate;
}

}  // namespace Common
