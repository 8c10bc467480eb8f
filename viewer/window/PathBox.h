// The path box of a file slot: shows the slot's file, takes files and folders dropped onto it, and
// copies its path to the clipboard on a right-button press.
#pragma once

#include <QLineEdit>
#include <QStringList>

class PathBox : public QLineEdit {
    Q_OBJECT
  public:
    explicit PathBox(QWidget* parent = nullptr);

  signals:
    void dropped(const QStringList& paths);
    void rightPressed();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
