/*
 * Implements the editor's prompts with the platform's dialogs: questions go through
 * MessageBoxOnScreen, and files and text go through QFileDialog and QInputDialog. The local
 * helpers turn the editor's pipe-separated filters, icons and start folders into what those
 * dialogs take. Answers are mapped back to the editor's own enum. The extension rule for save
 * dialogs is a static member, so every implementation can share it.
 */
#include "EditorPrompts.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

#include "EditorGlobals.h"
#include "MessageBoxOnScreen.h"

namespace {

// "Name (*.a)|*.a|All Files (*.*)|*.*" as the platform's dialog wants it: "Name (*.a);;All Files (*)".
// Each pair is a caption and its patterns; the caption gets the patterns in brackets when it has none,
// so that the dialog filters by what the pair says rather than by the caption's text.
QString QtFilter(const QString& filter) {
    // "Control Files (*.npt)|*.npt|All Files (*.*)|*.*" gives four parts, and the pairs become
    // "Control Files (*.npt)" and "All Files (*)".
    const QStringList parts = filter.split('|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i].trimmed();
        QString patterns = parts[i + 1];
        // A pair's list such as "*.a;*.b" becomes "*.a *.b", the space-separated form the dialog
        // reads.
        patterns.replace(';', ' ');
        if (patterns.trimmed() == "*.*") patterns = "*";
        const qsizetype open = caption.indexOf('(');
        // The caption's own bracket text is dropped, so the patterns from the pair are never shown
        // twice.
        if (open >= 0) caption = caption.left(open).trimmed();
        result << caption + " (" + patterns.trimmed() + ")";
    }
    // A trailing odd part with no patterns of its own is kept as it stands, unless it is empty.
    if (parts.size() % 2 == 1 && !parts.back().isEmpty()) result << parts.back();
    return result.join(";;");
}

QMessageBox::Icon BoxIcon(EditorPrompts::Icon icon) {
    switch (icon) {
        case EditorPrompts::Icon::Information:
            return QMessageBox::Information;
        case EditorPrompts::Icon::Question:
            return QMessageBox::Question;
        case EditorPrompts::Icon::Exclamation:
            return QMessageBox::Warning;
        case EditorPrompts::Icon::Critical:
            return QMessageBox::Critical;
        case EditorPrompts::Icon::None:
            break;
    }
    // None leaves the switch and becomes NoIcon.
    return QMessageBox::NoIcon;
}

QString StartPath(const QString& start, const QString& fileName) {
    if (start.isEmpty()) return fileName;
    if (fileName.isEmpty()) return start;
    // A single slash joins folder and name whether or not the folder already ends in one.
    return start.endsWith('/') ? start + fileName : start + '/' + fileName;
}

}  // namespace

EditorPrompts::Answer DialogEditorPrompts::Ask(QWidget* parent, const QString& text, Buttons buttons,
                                               Icon icon) {
    // YesNoDefaultNo shows the same two buttons as YesNo; only the flag passed below makes No the
    // default.
    const QMessageBox::StandardButtons shown =
        buttons == Buttons::Ok            ? QMessageBox::StandardButtons(QMessageBox::Ok)
        : buttons == Buttons::YesNoCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                          : QMessageBox::Yes | QMessageBox::No;
    switch (MessageBoxOnScreen::Ask(parent, kAppTitle, text, BoxIcon(icon), shown,
                                    buttons == Buttons::YesNoDefaultNo)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        case QMessageBox::Cancel:
            return Answer::Cancel;
        // Any other button, Ok included, maps to Answer::Ok.
        default:
            return Answer::Ok;
    }
}

QString DialogEditorPrompts::OpenFile(QWidget* parent, const QString& title, const QString& start,
                                      const QString& fileName, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, StartPath(start, fileName), QtFilter(filter));
}

QString EditorPrompts::WithFilterExtension(const QString& path, const QString& selectedFilter) {
    // A cancelled dialog's empty path, or a name that has its own suffix, comes back unchanged.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    // The first pattern in the filter's brackets, when it is "*." and a plain extension.
    const QRegularExpressionMatch m =
        QRegularExpression(R"(\(\s*\*\.([A-Za-z0-9_]+)[\s;)])").match(selectedFilter);
    if (!m.hasMatch()) return path;
    return path + '.' + m.captured(1);
}

QString DialogEditorPrompts::SaveFile(QWidget* parent, const QString& title, const QString& start,
                                      const QString& fileName, const QString& filter) {
    // The caller asks about replacing an existing file, with its own words.
    QString selected;
    const QString chosen =
        QFileDialog::getSaveFileName(parent, title, StartPath(start, fileName), QtFilter(filter), &selected,
                                     QFileDialog::DontConfirmOverwrite);
    // selected holds the chosen filter in the platform's form, with the brackets that the pattern
    // in WithFilterExtension looks for.
    return WithFilterExtension(chosen, selected);
}

std::optional<QString> DialogEditorPrompts::Input(QWidget* parent, const QString& prompt) {
    bool ok = false;
    const QString text = QInputDialog::getText(parent, kAppTitle, prompt, QLineEdit::Normal, {}, &ok);
    // A cancel gives nothing, which keeps it apart from an empty entry the user confirmed with OK.
    if (!ok) return std::nullopt;
    return text;
}
