/*
 * The base class turns Tell and Confirm into calls of the subclass's Ask, putting in the program's
 * title where none is given. DialogPrompts maps the icon and button choices onto a message box and
 * uses the platform file dialogs. QuietPrompts writes each message to standard error and answers
 * as no user would. PromptedDialogServices routes the plot dialogs' messages and file dialogs
 * through a UserPrompts, converting their filters with DialogFilter.
 */
#include "UserPrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <cstdio>

#include "MessageBoxOnScreen.h"

namespace {

// Every Ask path in this file applies this, so an empty title always shows as the program's title.
QString TitleOr(const QString& title) {
    return title.isEmpty() ? QString::fromUtf8(ViewerSession::kAppTitle) : title;
}

// Notice's None, and any value not listed, map to no icon. A notice never yields a Question icon.
UserPrompts::Icon IconOf(Notice::Icon icon) {
    switch (icon) {
        case Notice::Icon::Information:
            return UserPrompts::Icon::Information;
        case Notice::Icon::Exclamation:
            return UserPrompts::Icon::Exclamation;
        case Notice::Icon::Critical:
            return UserPrompts::Icon::Critical;
        case Notice::Icon::None:
            break;
    }
    return UserPrompts::Icon::None;
}

}  // namespace

void UserPrompts::Tell(QWidget* parent, const QString& text, Icon icon, const QString& title) {
    Ask(parent, TitleOr(title), text, Buttons::Ok, icon);
}

// An empty notice title reaches Tell empty and so becomes the program's title.
void UserPrompts::Tell(QWidget* parent, const Notice& notice) {
    Tell(parent, QString::fromStdString(notice.text), IconOf(notice.icon),
         QString::fromStdString(notice.title));
}

// Only Yes counts. No, or a box closed another way, gives false.
bool UserPrompts::Confirm(QWidget* parent, const QString& question) {
    return Ask(parent, TitleOr({}), question, Buttons::YesNo, Icon::None) == Answer::Yes;
}

UserPrompts::Answer DialogPrompts::Ask(QWidget* parent, const QString& title, const QString& text,
                                       Buttons buttons, Icon icon) {
    const QMessageBox::Icon shownIcon = icon == Icon::Information   ? QMessageBox::Information
                                        : icon == Icon::Question    ? QMessageBox::Question
                                        : icon == Icon::Exclamation ? QMessageBox::Warning
                                        : icon == Icon::Critical    ? QMessageBox::Critical
                                                                    : QMessageBox::NoIcon;
    const QMessageBox::StandardButtons shown =
        buttons == Buttons::Ok      ? QMessageBox::StandardButtons(QMessageBox::Ok)
        : buttons == Buttons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                    : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // Any other result, the Ok button included, falls to the default: Ok for an Ok box, otherwise
    // Cancel.
    switch (MessageBoxOnScreen::Ask(parent, TitleOr(title), text, shownIcon, shown)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        default:
            return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString DialogPrompts::OpenFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString DialogPrompts::SaveFile(QWidget* parent, const QString& title, const QString& start,
                                const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!suffix.isEmpty()) dialog.setDefaultSuffix(suffix);
    // Cancelling, or accepting with nothing selected, gives an empty string, as a cancelled
    // OpenFile does.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

UserPrompts::Answer QuietPrompts::Ask(QWidget*, const QString& title, const QString& text, Buttons buttons,
                                      Icon) {
    // The parent and icon are ignored. Each message becomes one line, "title: text", on standard
    // error.
    std::fprintf(stderr, "%s: %s\n", qPrintable(TitleOr(title)), qPrintable(text));
    // These are the least committing answers, so a caller that goes on only after Yes or Ok does
    // not go on, except after a plain message.
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return Answer::No;
        case Buttons::YesNoCancel:
            return Answer::Cancel;
    }
    return Answer::Cancel;
}

void PromptedDialogServices::Message(QWidget* parent, const QString& text) {
    prompts_.Tell(parent, text);
}

QString PromptedDialogServices::SaveFile(QWidget* parent, const QString& title, const QString& start,
                                         const QString& filter) {
    // No suffix is passed here, so the default empty suffix applies and a name without an
    // extension is kept as typed.
    return prompts_.SaveFile(parent, title, start, DialogFilter(filter.toStdString()));
}

QString PromptedDialogServices::OpenFile(QWidget* parent, const QString& title, const QString& start,
                                         const QString& filter) {
    return prompts_.OpenFile(parent, title, start, DialogFilter(filter.toStdString()));
}
