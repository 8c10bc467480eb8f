/*
 * Records on each sub-window, as a dynamic property, whether it was maximized at the moment it was
 * minimized. Showing reads that property back, so a window brought up from its bar returns
 * maximized or normal as before. Toggling builds on showing, and it treats a minimized window as
 * hidden.
 */
#include "ChildWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

namespace {

constexpr const char* kMaximizedBeforeMinimized = "qxMaximizedBeforeMinimized";

}  // namespace

void RememberStateBeforeMinimized(QMdiSubWindow& sub) {
    QObject::connect(&sub, &QMdiSubWindow::windowStateChanged, &sub,
                     [&sub](Qt::WindowStates before, Qt::WindowStates now) {
                         // Only the change into the minimized state records the property:
                         // maximized then minimized stores true, normal then minimized stores
                         // false.
                         if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
                             sub.setProperty(kMaximizedBeforeMinimized, bool(before & Qt::WindowMaximized));
                     });
}

void ShowChildWindow(QMdiArea& area, QMdiSubWindow& sub) {
    if (sub.isMinimized()) {
        // A window that never had the property recorded reads false and comes back normal.
        if (sub.property(kMaximizedBeforeMinimized).toBool())
            sub.showMaximized();
        else
            sub.showNormal();
    }
    sub.show();
    area.setActiveSubWindow(&sub);
}

bool ToggleChildWindow(QMdiArea& area, QMdiSubWindow& sub) {
    // A minimized window counts as not shown, so a click brings it back instead of hiding it.
    const bool show = sub.isHidden() || sub.isMinimized();
    if (show)
        ShowChildWindow(area, sub);
    else
        sub.hide();
    return show;
}
