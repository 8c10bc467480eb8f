// Pastes into an in-cell line edit, judged as typing the same text would be (EditBoxRules::PastedText):
// Ctrl+V and Shift+Insert, the control character a grid hands on for them (GridKeys::kPaste), the line
// edit's own menu Paste, a dropped text and, where the window system keeps a selection (X11), the
// selection a middle click pastes. A paste that typing would refuse changes nothing and beeps, so
// "12abc" never stands in a number cell to be refused only at OK.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;

class CellPaste : public QObject {
    Q_OBJECT

  public:
    // Watches `edit` (and is its child); `editType` gives the cell's edit type at the time of a paste.
    CellPaste(QLineEdit* edit, std::function<int32_t()> editType);

    // Pastes `text` at the cursor as typing it would: false, with a beep and nothing changed, when
    // typing would refuse one of its characters.
    bool Paste(const QString& text);
    // The same with the clipboard's text.
    bool PasteClipboard();
    // What a middle click at `at` (in the line edit's coordinates) does with the selection `text`: the
    // judged text pasted where the click fell, or nothing changed and a beep. The line edit's own
    // middle click is replaced by this where the window system has a selection.
    bool PasteSelection(const QString& text, const QPoint& at);
    // The text a middle click pastes: the window system's selection where it keeps one (X11), else
    // none, and the middle button does what it does without us. A test stands one in where the platform
    // keeps none (offscreen); an empty optional gives the platform's back.
    static void StandInSelection(std::optional<QString> text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* edit_;
    std::function<int32_t()> editType_;
};
