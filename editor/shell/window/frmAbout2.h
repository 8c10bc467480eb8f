// The about picture: a borderless window closed by the small image in its lower right corner. Shown
// without blocking as the start-up picture, and modally by Help > About.
#pragma once

#include <QDialog>

class frmAbout2 : public QDialog {
    Q_OBJECT

  public:
    explicit frmAbout2(QWidget* parent = nullptr);
};
