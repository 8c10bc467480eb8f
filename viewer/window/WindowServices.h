// Small services of the viewer's windows: the clipboard writer, waiting while the window system runs,
// and the common error box. The printer start-up of the page state is the plot dialogs' (PrinterPage.h).
//
// The printer is the viewer's own printer object: asking it or setting it up never changes which printer
// the system takes as its default.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "GridKeyEdit.h"
#include "PageSetup.h"
#include "PrinterPage.h"
#include "UserPrompts.h"

class QPrinter;
class QWidget;

namespace General_Utilities {

// Empties the clipboard and puts the text on it; a step that fails is tried once more after half a
// second before the user is told. notify: a box confirms it.
bool CopyToClipboard(const QString& text, bool notify, UserPrompts& prompts, QWidget* parent);

// The typed-key editing of a grid (GridKeys.h) through the windows' prompts: its messages and its
// question, and the clipboard written as CopyToClipboard writes it.
GridEditServices PromptedGridEdit(UserPrompts& prompts, QWidget* parent);

// Lets the window system run until more than `seconds` have passed (nothing for a negative value).
void WaitSeconds(double seconds);

// The installed font families, the platform's general sans-serif font first (see FallbackFontFirst):
// what the settings choose the default font from.
std::vector<std::string> InstalledFonts();

// The error box of the error traps: nothing when quiet or for error 0 and a cancelled dialog.
void ShowError(UserPrompts& prompts, QWidget* parent, bool quiet, long number, const QString& source,
               const QString& description, const QString& routine);

}  // namespace General_Utilities
