#include "PrintTarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <QPdfWriter>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace Plotting_Module {

fs::path ReserveSiblingFile(const fs::path& target, Outcome& outcome) {
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate = folder / ("." + target.filename().string() + ".tmp" +
                                             std::to_string(::getpid()) + "-" + std::to_string(counter++));
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            outcome = Outcome::Ok();
            return candidate;
        }
        if (errno != EEXIST) break;
    }
    outcome = Outcome::FileError("Could not create a temporary file in [" + folder.string() + "] to write [" +
                                 target.string() + "]: " + std::strerror(errno));
    return {};
}

Outcome CommitSiblingFile(const fs::path& temporary, const fs::path& target) {
    std::error_code ec;
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Outcome::FileError("Could not replace [" + target.string() + "]: " + ec.message());
    }
    return Outcome::Ok();
}

PdfPrintTarget::PdfPrintTarget(fs::path path, QPageLayout layout, int resolution)
    : path_(std::move(path)), layout_(std::move(layout)), resolution_(resolution) {}

PdfPrintTarget::~PdfPrintTarget() {
    if (!temporary_.empty()) {
        writer_.reset();
        std::error_code ec;
        fs::remove(temporary_, ec);
    }
}

QPagedPaintDevice* PdfPrintTarget::StartJob(Outcome& outcome) {
    temporary_ = ReserveSiblingFile(path_, outcome);
    if (temporary_.empty()) return nullptr;
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(temporary_.string()));
    writer_->setResolution(resolution_);
    writer_->setPageLayout(layout_);
    writer_->setCreator("ZE_Vuzo3");
    return writer_.get();
}

Outcome PdfPrintTarget::FinishJob(bool completed) {
    writer_.reset();  // closes the file
    const fs::path temporary = std::exchange(temporary_, {});
    if (temporary.empty()) return completed ? Outcome::Ok() : Outcome::PrintError("The print job failed.");
    if (!completed) {
        std::error_code ec;
        fs::remove(temporary, ec);
        return Outcome::PrintError("The print job to [" + path_.string() + "] failed; nothing was written.");
    }
    return CommitSiblingFile(temporary, path_);
}

const QPagedPaintDevice* PdfPrintTarget::Device() const {
    return writer_.get();
}

}  // namespace Plotting_Module
