/*
 * The tips dialog's constructor, which passes only its parent on to QDialog.
 */
#include "frmTips.h"

frmTips::frmTips(SettingsStore&, QWidget* parent) : QDialog(parent) {}
