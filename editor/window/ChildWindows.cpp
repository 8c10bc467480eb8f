#include "ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void ShowChildWindow(QMdiArea& area, QMdiSubWindow& sub) {
    if (sub.isMinimized()) sub.setWindowState(sub.windowState() & ~Qt::WindowMinimized);
    sub.show();
    area.setActiveSubWindow(&sub);
}

bool ToggleChildWindow(QMdiArea& area, QMdiSubWindow& sub) {
    const bool show = sub.isHidden() || sub.isMinimized();
    if (show)
        ShowChildWindow(area, sub);
    else
        sub.hide();
    return show;
}
