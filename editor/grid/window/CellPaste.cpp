#include "CellPaste.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "EditBoxRules.h"
#include "GridKeys.h"

namespace {

// Takes the line edit's own paste off `action`: true when it was the menu's Paste. The action is known
// by what it is connected to, not by its text or name, which differ between Qt's versions and
// languages (some connect it by the slot's name, some by the member function).
bool TakeOverPaste(QAction* action, QLineEdit* edit) {
    const bool byName = QObject::disconnect(action, SIGNAL(triggered()), edit, SLOT(paste()));
    const bool byMember = QObject::disconnect(action, &QAction::triggered, edit, &QLineEdit::paste);
    return byName || byMember;
}

std::optional<QString>& StoodInSelection() {
    static std::optional<QString> text;
    return text;
}

// What a middle click pastes, if anything.
std::optional<QString> Selection() {
    if (StoodInSelection()) return StoodInSelection();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) return std::nullopt;
    return clipboard->text(QClipboard::Selection);
}

}  // namespace

void CellPaste::StandInSelection(std::optional<QString> text) {
    StoodInSelection() = std::move(text);
}

CellPaste::CellPaste(QLineEdit* edit, std::function<int32_t()> editType)
    : QObject(edit), edit_(edit), editType_(std::move(editType)) {
    edit_->installEventFilter(this);
}

bool CellPaste::Paste(const QString& text) {
    const std::optional<std::u16string> pasted = EditBoxRules::PastedText(editType_(), text.toStdU16String());
    if (!pasted) {
        QApplication::beep();
        return false;
    }
    edit_->insert(QString::fromStdU16String(*pasted));
    return true;
}

bool CellPaste::PasteClipboard() {
    return Paste(QGuiApplication::clipboard()->text());
}

bool CellPaste::PasteSelection(const QString& text, const QPoint& at) {
    // Where the click fell, as the press put the cursor: a middle click replaces no selected text.
    edit_->setCursorPosition(edit_->cursorPositionAt(at));
    return Paste(text);
}

bool CellPaste::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (!key->matches(QKeySequence::Paste) &&
                !(key->text().size() == 1 && key->text().at(0).unicode() == GridKeys::kPaste))
                return false;
            PasteClipboard();
            return true;
        }
        case QEvent::ContextMenu: {
            QMenu* menu = edit_->createStandardContextMenu();
            for (QAction* action : menu->actions())
                if (TakeOverPaste(action, edit_))
                    connect(action, &QAction::triggered, this, [this] { PasteClipboard(); });
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            // The line edit moves its cursor on a middle button's press and pastes the selection on its
            // release where there is one: both are ours then, the paste placed where the click fell.
            auto* click = static_cast<QMouseEvent*>(event);
            if (click->button() != Qt::MiddleButton || edit_->isReadOnly()) return false;
            const std::optional<QString> selection = Selection();
            if (!selection) return false;
            if (event->type() == QEvent::MouseButtonRelease)
                PasteSelection(*selection, click->position().toPoint());
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString text = drop->mimeData()->text();
            const std::optional<std::u16string> pasted = EditBoxRules::PastedText(editType_(), text.toStdU16String());
            if (!pasted) {
                QApplication::beep();
                drop->ignore();
                return true;
            }
            if (QString::fromStdU16String(*pasted) == text) return false;
            // A dragged cell's line end is left out as a pasted one's is: the rest goes where it fell.
            edit_->setCursorPosition(edit_->cursorPositionAt(drop->position().toPoint()));
            edit_->insert(QString::fromStdU16String(*pasted));
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
    }
}
