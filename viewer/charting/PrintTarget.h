// The printer of a plot: a paged paint device and what has to happen around a print job.
//
// The chart engine paints a printed plot on a QPagedPaintDevice. A job that goes to a file (a PDF)
// must not leave a partial file behind when it fails, so a target writes its output to a temporary
// file beside the chosen one and moves it into place only when the job completed. The viewer's own
// printer (a QPrinter, which lives with the windows) is one such target; `PdfPrintTarget` writes a
// PDF file through QPdfWriter.
#pragma once

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <filesystem>
#include <memory>

#include "Outcome.h"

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

// A temporary file beside `target`, created empty with a fresh name so that no other writer takes it.
// Empty, with the reason in `outcome`, when the folder does not allow it.
std::filesystem::path ReserveSiblingFile(const std::filesystem::path& target, Outcome& outcome);
// Moves the finished temporary file over the target; on failure the temporary file is removed.
Outcome CommitSiblingFile(const std::filesystem::path& temporary, const std::filesystem::path& target);

// A PDF file of the given page layout and resolution.
class PdfPrintTarget : public PrintTarget {
  public:
    PdfPrintTarget(std::filesystem::path path, QPageLayout layout, int resolution);
    ~PdfPrintTarget() override;

    QPagedPaintDevice* StartJob(Outcome& outcome) override;
    Outcome FinishJob(bool completed) override;
    const QPagedPaintDevice* Device() const override;

  private:
    std::filesystem::path path_, temporary_;
    QPageLayout layout_;
    int resolution_;
    std::unique_ptr<QPdfWriter> writer_;
};

}  // namespace Plotting_Module
