/*
 * Defines SelectedDir and a dialog constructor that hands only its parent to QDialog.
 */
#include "frmSelect_Directory.h"

std::string SelectedDir;

frmSelect_Directory::frmSelect_Directory(EditorPrompts&, QWidget* parent) : QDialog(parent) {}
