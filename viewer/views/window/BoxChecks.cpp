/*
 * Watches the focus events of each box passed to Add. Entering a box queues a selectAll. Leaving
 * it by Tab, Backtab, mouse or shortcut, for anything but Cancel, records the box in left_ and
 * queues CheckLeft, so the check runs after the focus has settled. Run shows a refusal through
 * tell_ and returns the focus to the box.
 */
#include "BoxChecks.h"

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

BoxChecks::BoxChecks(QDialog& dialog, const QPushButton* cancel, Tell tell)
    : QObject(&dialog), dialog_(dialog), cancel_(cancel), tell_(std::move(tell)) {}

void BoxChecks::Add(QLineEdit* box, Check check) {
    checks_[box] = std::move(check);
    box->installEventFilter(this);
}

bool BoxChecks::Run(QLineEdit* box) {
    const auto found = checks_.find(box);
    // A box that was never added, or was added without a check, may always be left.
    if (found == checks_.end() || !found->second) return true;
    const std::optional<QString> refused = found->second(*box);
    if (!refused) return true;
    if (tell_) tell_(*refused);
    box->setFocus();
    box->selectAll();
    return false;
}

void BoxChecks::CheckLeft() {
    // left_ is a QPointer, so a box destroyed before the queued call arrives reads as null.
    // Clearing it first means a stale box is never checked twice.
    QLineEdit* box = left_;
    left_ = nullptr;
    // Skipped when the dialog is no longer visible, for example when the click closed it.
    if (box && dialog_.isVisible()) Run(box);
}

bool BoxChecks::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // After the click that brought the focus, which would place the cursor instead.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons, such as the window losing activation or a popup opening, leave the box
        // unchecked.
        const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                           reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
        if (moved && QApplication::focusWidget() != cancel_ && checks_[box]) {
            left_ = box;
            QTimer::singleShot(0, this, &BoxChecks::CheckLeft);
        }
    }
    return QObject::eventFilter(watched, event);
}
