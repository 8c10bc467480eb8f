// The date picker: a month calendar with OK and Cancel. PickDate shows it modally and hands back the
// date the user accepted.
#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class QCalendarWidget;
class QPushButton;

class frmCalendar : public QDialog {
    Q_OBJECT

  public:
    explicit frmCalendar(QWidget* parent = nullptr);

    // In: the date the calendar shows when the window appears. Out: the accepted date.
    QDate dtSelectedDate = QDate::currentDate();
    // True when the user accepted a date with OK.
    bool bIsOK = false;

    QCalendarWidget* Calendar() const { return calendar_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

  protected:
    void showEvent(QShowEvent* event) override;
    // Esc is not a way out of this window: only Cancel and the close box are.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OK();
    void Cancel();

    QCalendarWidget* calendar_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

namespace Common {

// Shows a new frmCalendar modally at `initial`. The accepted date, or nothing when the user cancelled
// or closed the window. An invalid `initial` throws std::invalid_argument before any window is made.
std::optional<QDate> PickDate(const QDate& initial, QWidget* parent = nullptr);

}  // namespace Common
