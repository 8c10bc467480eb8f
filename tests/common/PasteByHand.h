// A paste into a line edit as a user makes it by the mouse: the line edit's own context menu, its Paste
// clicked; or a text dragged from elsewhere and dropped on it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

// Opens the context menu of `edit` and clicks its Paste: false when the menu did not come up or held
// no Paste.
inline bool PasteByMenu(QLineEdit* edit) {
    const QPoint at = edit->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
    QApplication::sendEvent(edit, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return false;
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().remove('&').startsWith("Paste")) paste = action;
    if (paste == nullptr || !paste->isEnabled()) {
        menu->close();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
    if (QApplication::activePopupWidget() == menu) menu->close();
    return true;
}

// Drags `text` from another program onto the end of `edit` and drops it there.
inline void DropText(QLineEdit* edit, const QString& text) {
    QMimeData mime;
    mime.setText(text);
    const QPoint at(edit->width() - 2, edit->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit, &drop);
}
