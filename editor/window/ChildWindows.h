// Showing and hiding the editor's child windows (the control file and the bathymetry views) from their
// buttons and the commands that need them.
#pragma once

class QMdiArea;
class QMdiSubWindow;

// Makes the child window remember whether it was maximized when it is minimized: a minimized window
// keeps no trace of it, and ShowChildWindow brings it back as it was. Called once, as it is added.
void RememberStateBeforeMinimized(QMdiSubWindow& sub);
// Shows the child window and makes it the active one: a window minimized to its bar comes back as it
// was before, maximized or not.
void ShowChildWindow(QMdiArea& area, QMdiSubWindow& sub);
// A button's toggle: a window hidden, or minimized to its bar, is shown (ShowChildWindow); one shown is
// hidden. True when the window is shown now.
bool ToggleChildWindow(QMdiArea& area, QMdiSubWindow& sub);
