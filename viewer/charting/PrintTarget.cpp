/*
 * Sends a print job to a file through a SafeSave. BeginJobFile begins the save and yields its
 * write path, and FinishJobFile commits the file or reports the failure. PdfPrintTarget makes a
 * fresh QPdfWriter for each job and destroys it before finishing the save.
 */
#include "PrintTarget.h"

#include <QPdfWriter>
#include <string>

namespace fs = std::filesystem;

namespace Plotting_Module {

std::unique_ptr<qx::SafeSave> BeginJobFile(const fs::path& target, Outcome& outcome) {
    auto save = std::make_unique<qx::SafeSave>(target);
    outcome = save->Begin();
    // A save that began but gave no write path is treated as no save at all.
    if (!outcome || save->WritePath().empty()) return nullptr;
    return save;
}

Outcome FinishJobFile(std::unique_ptr<qx::SafeSave> save, bool completed) {
    // A failed job returns the error without committing; the save goes out of scope unfinished.
    if (!completed)
        return Outcome::PrintError("The print job to [" + save->Target().string() +
                                   "] failed; nothing was written.");
    return save->Commit();
}

PdfPrintTarget::PdfPrintTarget(fs::path path, QPageLayout layout, int resolution)
    : path_(std::move(path)), layout_(std::move(layout)), resolution_(resolution) {}

PdfPrintTarget::~PdfPrintTarget() {
    writer_.reset();  // closes the file before the unfinished save removes it
}

QPagedPaintDevice* PdfPrintTarget::StartJob(Outcome& outcome) {
    save_ = BeginJobFile(path_, outcome);
    if (!save_) return nullptr;
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(save_->WritePath().string()));
    writer_->setResolution(resolution_);
    writer_->setPageLayout(layout_);
    writer_->setCreator("ZE_Vuzo3");
    return writer_.get();
}

Outcome PdfPrintTarget::FinishJob(bool completed) {
    writer_.reset();  // closes the file
    // Without a save (no job started, or StartJob failed) there is no file to commit, only the
    // result to report.
    if (!save_) return completed ? Outcome::Ok() : Outcome::PrintError("The print job failed.");
    return FinishJobFile(std::move(save_), completed);
}

const QPagedPaintDevice* PdfPrintTarget::Device() const {
    return writer_.get();
}

}  // namespace Plotting_Module
