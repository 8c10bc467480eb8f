// A paste into a line edit as a user makes it by the mouse: the line edit's own context menu, its Paste
// clicked; a text dragged from elsewhere and dropped on it; or the selection pasted by a middle click.
#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>
#include <optional>

#include "CellPaste.h"

// Opens the context menu of `edit` and clicks its Paste: false when the menu did not come up or held
// no Paste.
inline bool PasteByMenu(QLineEdit* edit) {
    // The line edit has the focus, as under the user's hand: the menu takes it while it is up.
    QWidget* window = edit->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    edit->setFocus(Qt::MouseFocusReason);
    if (QApplication::focusWidget() != edit) return false;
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

// Selects `text` elsewhere, with another text ("9") on the clipboard, and pastes it by a middle click at
// `at` in `edit` (near its end when none): the selection is the window system's where it keeps one
// (X11), else (offscreen) one stood in for it, and the click goes through the line edit's own events
// either way.
inline void PasteByMiddleClick(QLineEdit* edit, const QString& text, std::optional<QPoint> at = {}) {
    const QPoint where = at.value_or(QPoint(edit->width() - 2, edit->height() / 2));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("9");
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
    else
        CellPaste::StandInSelection(text);
    QTest::mouseClick(edit, Qt::MiddleButton, {}, where);
    CellPaste::StandInSelection(std::nullopt);
}
