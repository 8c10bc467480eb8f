// The commands of the main window's menus and toolbar on the one control-file document: create, open,
// save, open a recent file, the bathymetry, showing and hiding the child windows, printing, and the
// enabled state of the buttons that follow the document.
#pragma once

#include <QString>
#include <string>

class frmQXMain;

namespace MenuOperation {

// File > New: asks about unsaved changes, then a new document from the template.
void NewControlFile(frmQXMain& main);
// File > Open, the toolbar's "open" and a drop (with main.bFromDrop set and the file in `dropped`).
void FileOpen(frmQXMain& main, const QString& dropped = {});
// Reads `path` into a new document that replaces the open one once the user has agreed to drop
// unsaved changes and the read succeeded. A failed read shows its message and changes nothing. With
// `confirm` false no question is asked (there is nothing to lose).
bool OpenControlFile(frmQXMain& main, const std::string& path, bool confirm = true);
void OpenRecentFile(frmQXMain& main, int index);

// Save: the control file, then the bathymetry. False when nothing was written.
bool Save(frmQXMain& main);
// Writes the document under its name; without a name it asks for one as Save As does.
bool SaveControlFile(frmQXMain& main);
bool SaveControlFileAs(frmQXMain& main);
// Writes the bathymetry files that were read; a failure is shown and leaves the document changed.
bool SaveBathymetry(frmQXMain& main);
void OpenBathymetry(frmQXMain& main);

void ToggleChildWindow(frmQXMain& main, const QString& key);
void PrintActiveWindow(frmQXMain& main);

void EnableSave(frmQXMain& main, bool enabled);
void UpdateOpenBthButton(frmQXMain& main);
void EnableViewButtons(frmQXMain& main, bool enabled);
void EnableMergeSegButton(frmQXMain& main, bool enabled);
void EnableMergeLayerButton(frmQXMain& main, bool enabled);

}  // namespace MenuOperation
