// Answers the next message box that opens, as a user at the keyboard: once it is up, notes the
// buttons it shows and presses a key on it. Made before the call that opens the box, read after it.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

struct NextMessageBox {
    explicit NextMessageBox(Qt::Key key) {
        QTimer::singleShot(0, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            shown = box->standardButtons();
            QTest::keyClick(box, key);
        });
    }
    QMessageBox::StandardButtons shown;  // none when no message box came up
};
