/*
 * Holds what every view window shares and the few steps each view takes: opening the slot's reader
 * and readying the chart, showing messages through the services, editing the slot's headings, and
 * releasing the reader on close.
 */
#include "ViewWindow.h"

#include <QKeyEvent>
#include <algorithm>

#include "StyleRecordsSettings.h"
#include "ViewerSession.h"
#include "frmTitles_Options.h"

ViewWindow::ViewWindow(ViewerSession& session, int slot, ViewServices services, QWidget* parent)
    : QDialog(parent),
      session_(session),
      slot_(std::clamp(slot, 1, ViewerSession::kSlots)),
      services_(std::move(services)),
      chart_(session.Page),
      scratch_(QSize(100, 100), 96, 96) {}

Outcome ViewWindow::OpenReader() {
    // On a refusal the chart is left unconfigured and the refusal is returned.
    if (Outcome opened = session_.Slots.OpenReader(slot_, reader_); !opened) return opened;
    Plotting_Module::ConfigureChart(chart_, session_.Chart, session_.Program);
    chart_.SetPrinter(services_.printer);
    return Outcome::Ok();
}

void ViewWindow::Tell(const Outcome& outcome) {
    if (!outcome.Message().empty()) Tell(QString::fromStdString(outcome.Message()));
}

void ViewWindow::Tell(const QString& text) {
    // Without dialog services the message is dropped.
    if (services_.dialogs) services_.dialogs->Message(this, text);
}

bool ViewWindow::EditHeadings(const LinkageFile* file) {
    if (!services_.dialogs) return false;
    std::array<TextStyle, 3>& headings = session_.Chart.Headings[static_cast<size_t>(slot_)];
    std::array<std::string, 11> titles{};
    if (file)
        for (int line = 1; line <= LinkageFile::kTitleLines; ++line)
            titles[static_cast<size_t>(line - 1)] = file->Title(line);
    const frmTitles_Options::Values values{{headings[0], headings[1]}, session_.Program.CompanyLines};
    const std::optional<frmTitles_Options::Values> edited =
        frmTitles_Options::Edit(values, titles, session_.Program.DefaultFont, *services_.dialogs, this);
    if (!edited) return false;
    headings[0] = edited->headings[0];
    headings[1] = edited->headings[1];
    session_.Program.CompanyLines = edited->companyLines;
    return true;
}

void ViewWindow::done(int result) {
    // The reader is closed before the dialog finishes, whatever the result.
    reader_.Close();
    QDialog::done(result);
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
    // Escape is consumed, so it never rejects the window.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
