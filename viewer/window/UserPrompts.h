// The one way the viewer's windows ask the user anything: message boxes, Yes/No questions and the file
// dialogs. Windows take a UserPrompts and never open a box themselves, so that a test (or a run without
// a user, such as a screenshot) can answer in their place.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <string>
#include <string_view>

#include "DialogServices.h"  // DialogFilter
#include "ViewerSession.h"

class QWidget;

class UserPrompts {
  public:
    enum class Icon { None, Information, Question, Exclamation, Critical };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~UserPrompts() = default;

    // A message box; the title is the program's when empty.
    virtual Answer Ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                       Icon icon) = 0;
    // An open dialog for an existing file, starting at `start` (a folder or a file); empty when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                             const QString& filter) = 0;
    // A save dialog; `suffix` is added to a name typed without an extension. Empty when cancelled.
    virtual QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                             const QString& filter, const QString& suffix = {}) = 0;

    void Tell(QWidget* parent, const QString& text, Icon icon = Icon::None, const QString& title = {});
    void Tell(QWidget* parent, const Notice& notice);
    bool Confirm(QWidget* parent, const QString& question);
};

// Real boxes and dialogs of the platform.
class DialogPrompts : public UserPrompts {
  public:
    Answer Ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
               Icon icon) override;
    QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                     const QString& filter) override;
    QString SaveFile(QWidget* parent, const QString& title, const QString& start, const QString& filter,
                     const QString& suffix) override;
};

// No user: messages go to the standard error stream, questions are answered No (Cancel where there is one)
// and file dialogs are cancelled.
class QuietPrompts : public UserPrompts {
  public:
    Answer Ask(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
               Icon icon) override;
    QString OpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
};

// The plot dialogs' services over the windows' prompts: messages and file dialogs go through them, so
// that a test answers them as it answers the windows; colours, fonts and the printer's set-up are the
// platform's dialogs.
class PromptedDialogServices : public QtDialogServices {
  public:
    explicit PromptedDialogServices(UserPrompts& prompts) : prompts_(prompts) {}
    void Message(QWidget* parent, const QString& text) override;
    QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                     const QString& filter) override;
    QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                     const QString& filter) override;

  private:
    UserPrompts& prompts_;
};
