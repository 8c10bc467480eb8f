// The about picture: a borderless window closed by the small image in its lower right corner, or by
// Esc as every dialog is. Shown without blocking as the start-up picture, and modally by Help > About.
#pragma once

#include <QDialog>

class QLabel;

class frmAbout2 : public QDialog {
    Q_OBJECT

  public:
    explicit frmAbout2(QWidget* parent = nullptr);

    // The close image: 41 x 41 px at (632, 432), so it sits in the picture's lower right corner.
    QLabel* imgClose() const { return imgClose_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* imgClose_ = nullptr;
};
