// The printer of a plot: a paged paint device and what has to happen around a print job.
//
// The chart engine paints a printed plot on a QPagedPaintDevice. A job that goes to a file (a PDF)
// must not leave a partial file behind when it fails, so a target writes its output through
// qx::SafeSave (the one save routine of both programs): to a new file that takes the chosen one's
// place only when the job completed. The viewer's own
// printer (a QPrinter, which lives with the windows) is one such target; `PdfPrintTarget` writes a
// PDF file through QPdfWriter.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <filesystem>
#include <memory>

#include "Outcome.h"
#include "SafeSave.h"

class QPdfWriter;

namespace Plotting_Module {

class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // The device of a new job, ready for a painter to begin on it; null with the reason in `outcome`
    // when there is none.
    virtual QPagedPaintDevice* StartJob(Outcome& outcome) = 0;
    // Called once the painter has ended (completed) or was never begun or failed (not completed):
    // puts the output in place, or removes what the job left.
    virtual Outcome FinishJob(bool completed) = 0;
    // The device between jobs, to read the page from: null when the target has none yet.
    virtual const QPagedPaintDevice* Device() const = 0;
};

// The save of a job's file, begun: the file name for the job's writer, or null with the reason in
// `outcome`.
std::unique_ptr<qx::SafeSave> BeginJobFile(const std::filesystem::path& target, Outcome& outcome);
// Puts a finished job's file in place, or drops what an unfinished job wrote.
Outcome FinishJobFile(std::unique_ptr<qx::SafeSave> save, bool completed);

// A PDF file of the given page layout and resolution.
class PdfPrintTarget : public PrintTarget {
  public:
    PdfPrintTarget(std::filesystem::path path, QPageLayout layout, int resolution);
    ~PdfPrintTarget() override;

    QPagedPaintDevice* StartJob(Outcome& outcome) override;
    Outcome FinishJob(bool completed) override;
    const QPagedPaintDevice* Device() const override;

  private:
    std::filesystem::path path_;
    std::unique_ptr<qx::SafeSave> save_;
    QPageLayout layout_;
    int resolution_;
    std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace Plotting_Module
