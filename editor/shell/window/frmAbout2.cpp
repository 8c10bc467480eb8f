/*
 * Builds the about window as a plain dialog with the given parent.
 */
#include "frmAbout2.h"

frmAbout2::frmAbout2(QWidget* parent) : QDialog(parent) {}
