// Answers the plot dialogs in a test: messages are recorded, and colour, font, file and printer
// dialogs take the next queued answer (cancelled when none is queued).
#pragma once

#include <QPrinter>
#include <QStringList>
#include <deque>
#include <functional>

#include "DialogServices.h"

// Records every dialog request in the public lists and answers it from the public queues, which a
// test fills before it triggers the control that asks.
class ScriptedServices : public DialogServices {
  public:
    void Message(QWidget*, const QString& text) override { messages << text; }
    std::optional<QColor> PickColour(QWidget*, const QColor& start) override {
        // Only the starting colour's name from QColor::name() is kept, so a test compares text
        // rather than QColor values.
        starts << start.name();
        return Next(colours);
    }
    std::optional<QFont> PickFont(QWidget*, const QFont& start) override {
        fontStarts.push_back(start);
        return Next(fonts);
    }
    QString SaveFile(QWidget*, const QString& title, const QString& start, const QString& filter) override {
        dialogs << "save: " + title + " @ " + start + " | " + filter;
        // A queued nullopt and an empty queue both come back as an empty QString, the form a
        // cancelled file dialog takes here.
        return Next(paths).value_or(QString());
    }
    QString OpenFile(QWidget*, const QString& title, const QString& start, const QString& filter) override {
        dialogs << "open: " + title + " @ " + start + " | " + filter;
        return Next(paths).value_or(QString());
    }
    bool SetUpPrinter(QWidget*, QPrinter& printer) override {
        // With no choice queued, printer setup reports a cancel; otherwise the front callable
        // edits the printer, is removed, and true is returned.
        if (printerChoices.empty()) return false;
        printerChoices.front()(printer);
        printerChoices.pop_front();
        return true;
    }

    QStringList messages, dialogs, starts;
    std::vector<QFont> fontStarts;
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<QFont>> fonts;
    std::deque<std::optional<QString>> paths;
    std::deque<std::function<void(QPrinter&)>> printerChoices;

  private:
    // Takes the front answer of a queue. An empty queue gives nullopt, the same as a queued
    // nullopt, so a test that queues nothing sees every picker cancelled.
    template <class T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        std::optional<T> v = queue.front();
        queue.pop_front();
        return v;
    }
};
