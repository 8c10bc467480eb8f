// What the views' windows share: the session and the file slot they show, the services of their
// opener, their own reader of the slot's file, the chart engine they draw with and the page their
// printed and exported charts are begun on. Messages go through the services.
#pragma once

#include <QDialog>

#include "Chart.h"
#include "LinkageReader.h"
#include "ViewServices.h"

class ViewerSession;

class ViewWindow : public QDialog {
    Q_OBJECT
  public:
    ViewWindow(ViewerSession& session, int slot, ViewServices services, QWidget* parent);

  protected:
    // Opens the slot's file for reading (refused when it changed since it was loaded) and gives the
    // chart the settings of the moment and the printer.
    Outcome OpenReader();
    // Shows the message of a failure or a warning; nothing for a success without one or a cancel.
    void Tell(const Outcome& outcome);
    void Tell(const QString& text);
    // "Plot Headings Options" on the slot's two plot headings and the company lines, the file's title lines
    // shown beside them (none without a file); true after OK, the edits stored.
    bool EditHeadings(const LinkageFile* file);
    // Closing lets the file go.
    void done(int result) override;
    // Esc closes dialogs, not a view: the window and its plot stay until the user closes them.
    void keyPressEvent(QKeyEvent* event) override;

    ViewerSession& session_;
    const int slot_;
    ViewServices services_;
    LinkageReader reader_;
    Plotting_Module::Chart chart_;
    Plotting_Module::PlotPicture scratch_;
};
