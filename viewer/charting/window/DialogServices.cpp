/*
 * Carries out the dialog services with Qt's standard dialogs, each giving nothing or an empty name
 * on cancel, and turns "name|patterns|..." filters into Qt's "name (patterns);;..." form.
 */
#include "DialogServices.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

void QtDialogServices::Message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, "ZE_Vuzo3", text);
}

std::optional<QColor> QtDialogServices::PickColour(QWidget* parent, const QColor& start) {
    QColorDialog dialog(start, parent);
    // Only an accepted dialog gives a colour, so a cancel is told apart from a chosen black.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> QtDialogServices::PickFont(QWidget* parent, const QFont& start) {
    bool ok = false;
    // `ok` stays false after cancel.
    const QFont font = QFontDialog::getFont(&ok, start, parent, QString(), QFontDialog::ScalableFonts);
    if (!ok) return std::nullopt;
    return font;
}

QString QtDialogServices::SaveFile(QWidget* parent, const QString& title, const QString& start,
                                   const QString& filter) {
    // The platform's save dialog asks before it replaces an existing file.
    return QFileDialog::getSaveFileName(parent, title, start, DialogFilter(filter.toStdString()));
}

QString QtDialogServices::OpenFile(QWidget* parent, const QString& title, const QString& start,
                                   const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, start, DialogFilter(filter.toStdString()));
}

bool QtDialogServices::SetUpPrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // PrintToFile lets the user send the output to a file instead of the printer.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

QString DialogFilter(std::string_view filter) {
    const QStringList parts =
        QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
    QStringList entries;
    // Parts are taken in pairs of name and patterns; an odd last part, having no pattern list, is
    // dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            // "*.*" becomes "*", which also matches names without a dot.
            if (pattern == "*.*") {
                patterns << "*";
                continue;
            }
            // Each pattern is kept in lower and upper case, once each: "*.png" gives "*.png
            // *.PNG".
            for (const QString& variant : {pattern.toLower(), pattern.toUpper()})
                if (!patterns.contains(variant)) patterns << variant;
        }
        // The name's own pattern list in brackets is replaced by the one the dialog uses.
        QString name = parts[i];
        name.remove(QRegularExpression("\\s*\\([^)]*\\)\\s*$"));
        // For example "Name (*.a)|*.a|All Files (*.*)|*.*" gives "Name (*.a *.A);;All Files (*)".
        entries << name + " (" + patterns.join(' ') + ")";
    }
    return entries.join(";;");
}
