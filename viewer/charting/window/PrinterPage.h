// The viewer's printer as the chart engine and the page set-up see it: the page state read from a
// QPrinter, the printer's metrics in a chosen orientation, and the printer as the target of print jobs.
#pragma once

#include <QPrinter>
#include <QString>
#include <filesystem>
#include <functional>

#include "PageSetup.h"
#include "PrintTarget.h"

namespace General_Utilities {

// The page state at start-up: the printer's paper and orientation, margins of 1 inch, and the printer's
// drawable size.
PageSetup InitPrinterSetup(const QPrinter& printer);

// Reads the printer's drawable size in inches and pixels and its twips per pixel into the page state,
// exchanged where the printer's own orientation differs from `orientation` (1 portrait, 2 landscape),
// so that they describe the page as it will be printed.
void ReadPrinterMetrics(const QPrinter& printer, int16_t orientation, PageSetup& page);

}  // namespace General_Utilities

namespace Plotting_Module {

// Print jobs on the viewer's printer. When the printer writes a PDF file, the job's file is saved by
// qx::SafeSave's rules: it replaces the chosen file only when the job completed. A printer that prints
// to a file without a name (the "print to file" printer of a machine without others) asks for the
// file at every job, through `askFile` (given the name chosen last; empty when cancelled); the name
// serves that job only. A failed job never leaves the printer busy.
class PrinterPrintTarget : public PrintTarget {
  public:
    using AskFile = std::function<QString(const QString& last)>;
    explicit PrinterPrintTarget(QPrinter& printer, AskFile askFile = {})
        : printer_(printer), askFile_(std::move(askFile)) {}
    QPagedPaintDevice* StartJob(Outcome& outcome) override;
    Outcome FinishJob(bool completed) override;
    const QPagedPaintDevice* Device() const override { return &printer_; }

  private:
    QPrinter& printer_;
    AskFile askFile_;
    QString target_;     // the printer's own file name, given back after the job
    QString lastAsked_;  // the file chosen for the last job that asked
    std::unique_ptr<qx::SafeSave> save_;
};

}  // namespace Plotting_Module
