// The splash window: a borderless picture with a close picture in its lower right corner and, while
// files load at start-up, the note "Loading Data ...". Start-up shows it for at least 2.5 seconds by a
// timer (the window thread keeps running); a click on the main window's logo shows it until its close
// picture is clicked.
#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QToolButton;

class TitleForm : public QDialog {
    Q_OBJECT
  public:
    explicit TitleForm(bool loadingFiles, QWidget* parent = nullptr);

    // Closes the window once `minimumMs` have passed since it was shown (at once when they have).
    void CloseAfter(int minimumMs);
    qint64 ShownMs() const { return shown_.isValid() ? shown_.elapsed() : 0; }

    QLabel* lblLoading = nullptr;
    QToolButton* cmdClose = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QElapsedTimer shown_;
};
