// Answers the editor's questions in a test: every message is recorded, questions take the next queued
// answer (No, or Cancel where there is one, when none is queued), file dialogs and the input box take
// the next queued text (cancelled when none is queued).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "EditorPrompts.h"

class ScriptedPrompts : public EditorPrompts {
  public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
    };

    Answer Ask(QWidget*, const QString& text, Buttons buttons, Icon icon) override {
        shown.push_back({text, buttons, icon});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString OpenFile(QWidget*, const QString& title, const QString& start, const QString&,
                     const QString&) override {
        dialogs << title + " @ " + start;
        return Next();
    }
    QString SaveFile(QWidget*, const QString& title, const QString& start, const QString&,
                     const QString&) override {
        dialogs << title + " @ " + start;
        return Next();
    }
    std::optional<QString> Input(QWidget*, const QString& prompt) override {
        dialogs << prompt;
        if (texts.empty()) return std::nullopt;
        return Next();
    }

    // The texts of the messages shown so far, forgetting them.
    QStringList Take() {
        QStringList result;
        for (const Shown& s : shown) result << s.text;
        shown.clear();
        return result;
    }

    std::deque<Answer> answers;
    std::deque<QString> texts;  // file dialog results and input box answers, in order
    std::deque<Shown> shown;
    QStringList dialogs;

  private:
    QString Next() {
        if (texts.empty()) return {};
        QString t = texts.front();
        texts.pop_front();
        return t;
    }
};
