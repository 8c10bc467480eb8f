// The check a dialog's number box makes when the user leaves it: getting the focus selects the box's
// text; leaving it for another control (not for Cancel) runs the box's check once the focus has
// moved, and a refusal is told and puts the focus back into the box.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>

class QDialog;
class QLineEdit;
class QPushButton;

class BoxChecks : public QObject {
    Q_OBJECT
  public:
    // The message of a refused box, or nothing when it may be left.
    using Check = std::function<std::optional<QString>(QLineEdit& box)>;
    using Tell = std::function<void(const QString& text)>;

    BoxChecks(QDialog& dialog, const QPushButton* cancel, Tell tell);
    // Selects the text on entry; with a check, checks on leaving.
    void Add(QLineEdit* box, Check check = {});
    // Runs a box's check as leaving it would: false after a refusal (told, the focus back in the box).
    bool Run(QLineEdit* box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CheckLeft();

    QDialog& dialog_;
    const QPushButton* cancel_;
    Tell tell_;
    std::map<QObject*, Check> checks_;
    QPointer<QLineEdit> left_;
};
