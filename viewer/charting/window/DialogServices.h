// What the plot dialogs ask of the platform: a message, a colour, a font, a file name and the
// printer's set-up. The dialogs take these services instead of opening the platform's dialogs
// themselves, so that a test (or a run without a user) can answer in their place.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <string_view>

class QPrinter;
class QWidget;

class DialogServices {
  public:
    virtual ~DialogServices() = default;

    // A message with an OK button and the program's title.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // The colour dialog starting at `start`; nothing when cancelled. Any colour, black included, is a
    // choice.
    virtual std::optional<QColor> PickColour(QWidget* parent, const QColor& start) = 0;
    // The font dialog of scalable fonts starting at `start`; nothing when cancelled.
    virtual std::optional<QFont> PickFont(QWidget* parent, const QFont& start) = 0;
    // A save dialog that asks before it replaces a file; empty when cancelled. filter: "Name (*.a)|*.a|...".
    virtual QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                             const QString& filter) = 0;
    // An open dialog for an existing file; empty when cancelled.
    virtual QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                             const QString& filter) = 0;
    // The print set-up dialog on the viewer's own printer: the choice changes that printer, never the
    // system's default one. False when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;
};

// The platform's dialogs.
class QtDialogServices : public DialogServices {
  public:
    void Message(QWidget* parent, const QString& text) override;
    std::optional<QColor> PickColour(QWidget* parent, const QColor& start) override;
    std::optional<QFont> PickFont(QWidget* parent, const QFont& start) override;
    QString SaveFile(QWidget* parent, const QString& title, const QString& start,
                     const QString& filter) override;
    QString OpenFile(QWidget* parent, const QString& title, const QString& start,
                     const QString& filter) override;
    bool SetUpPrinter(QWidget* parent, QPrinter& printer) override;
};

// A file-dialog filter written "Name (*.a)|*.a|All Files (*.*)|*.*" in the form the dialogs take; the
// patterns match either letter case.
QString DialogFilter(std::string_view filter);
