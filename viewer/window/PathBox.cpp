/*
 * A line edit that accepts drags carrying URLs and turns the local files among them into a path
 * list for the dropped signal. Any other drag falls back to the line edit's own handling. A
 * right-button press is reported through rightPressed in place of the context menu.
 */
#include "PathBox.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

PathBox::PathBox(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(true);
}

void PathBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragEnterEvent(event);
}

void PathBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QLineEdit::dragMoveEvent(event);
}

// Non-local URLs are skipped. The drop is accepted even when no path is left, but the signal is
// sent only with at least one path.
void PathBox::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    if (!paths.isEmpty()) emit dropped(paths);
}

// The right press is accepted here and never reaches the line edit, so it neither moves the cursor
// nor changes the selection.
void PathBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        emit rightPressed();
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

void PathBox::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();  // the right button copies the path instead
}
