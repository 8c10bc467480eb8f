// Answers the windows' questions in a test: every message is recorded, Yes/No questions take the next
// queued answer (No when none is queued), and file dialogs return the next queued path (cancelled when
// none is queued).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "UserPrompts.h"

class ScriptedPrompts : public UserPrompts {
  public:
    struct Shown {
        QString title, text;
        Buttons buttons;
        Icon icon;
    };

    Answer Ask(QWidget*, const QString& title, const QString& text, Buttons buttons, Icon icon) override {
        shown.push_back({title, text, buttons, icon});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString OpenFile(QWidget*, const QString& title, const QString& start, const QString&) override {
        dialogs << title + " @ " + start;
        return Next();
    }
    QString SaveFile(QWidget*, const QString& title, const QString& start, const QString&,
                     const QString&) override {
        dialogs << title + " @ " + start;
        return Next();
    }

    // The texts of the messages shown so far, forgetting them.
    QStringList Take() {
        QStringList texts;
        for (const Shown& s : shown) texts << s.text;
        shown.clear();
        return texts;
    }

    std::deque<Answer> answers;
    std::deque<QString> paths;
    std::vector<Shown> shown;
    QStringList dialogs;

  private:
    QString Next() {
        if (paths.empty()) return {};
        const QString path = paths.front();
        paths.pop_front();
        return path;
    }
};
