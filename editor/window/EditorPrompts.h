// The one way the editor's windows ask the user anything: message boxes, questions, file dialogs and
// the input box. Windows take an EditorPrompts and never open a box themselves, so that a test (or a
// run without a user) can answer in their place.
#pragma once

#include <QString>
#include <optional>

class QWidget;

class EditorPrompts {
  public:
    enum class Icon { None, Information, Question, Exclamation, Critical };
    enum class Buttons { Ok, YesNo, YesNoCancel, YesNoDefaultNo };  // the last: Enter answers No
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~EditorPrompts() = default;

    // A message box titled with the application title.
    virtual Answer Ask(QWidget* parent, const QString& text, Buttons buttons, Icon icon) = 0;
    // An open dialog for an existing file; `start` is a folder or empty, `fileName` the name offered.
    // The filter is written "Name (*.a)|*.a|All Files (*.*)|*.*". Empty when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                             const QString& fileName, const QString& filter) = 0;
    // A save dialog with the same arguments; empty when cancelled. It does not ask about replacing a
    // file: the caller does.
    virtual QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                             const QString& fileName, const QString& filter) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> Input(QWidget* parent, const QString& prompt) = 0;

    void Tell(QWidget* parent, const QString& text, Icon icon = Icon::None) {
        Ask(parent, text, Buttons::Ok, icon);
    }

    // A path chosen in a save dialog with the extension of the dialog's selected filter added when its
    // file name has none: "newcon" under "Control Files (*.npt)" becomes "newcon.npt". A filter without
    // one extension ("All Files (*)") adds nothing, and neither does a name with an extension of its own.
    static QString WithFilterExtension(const QString& path, const QString& selectedFilter);
};

// Real boxes and dialogs of the platform.
class DialogEditorPrompts : public EditorPrompts {
  public:
    Answer Ask(QWidget* parent, const QString& text, Buttons buttons, Icon icon) override;
    QString OpenFile(QWidget* parent, const QString& title, const QString& start, const QString& fileName,
                     const QString& filter) override;
    QString SaveFile(QWidget* parent, const QString& title, const QString& start, const QString& fileName,
                     const QString& filter) override;
    std::optional<QString> Input(QWidget* parent, const QString& prompt) override;
};
