#include "PrinterPage.h"

#include <cmath>
#include <system_error>

namespace General_Utilities {

PageSetup InitPrinterSetup(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const int16_t orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    PageSetup page = InitPageSetup(static_cast<int16_t>(layout.pageSize().windowsId()), orientation);
    ReadPrinterMetrics(printer, orientation, page);
    return page;
}

void ReadPrinterMetrics(const QPrinter& printer, int16_t orientation, PageSetup& page) {
    const QRectF inches = printer.pageRect(QPrinter::Inch);
    const QRectF pixels = printer.pageRect(QPrinter::DevicePixel);
    page.PrinterWidthIn = static_cast<float>(inches.width());
    page.PrinterHeightIn = static_cast<float>(inches.height());
    page.PrinterWidthPx = static_cast<float>(pixels.width());
    page.PrinterHeightPx = static_cast<float>(pixels.height());
    const int resolution = printer.resolution() > 0 ? printer.resolution() : 1440;
    page.PrinterTwipsPerPixelX = page.PrinterTwipsPerPixelY =
        static_cast<int32_t>(std::lround(1440.0 / resolution));
    const bool swap = orientation == 2 ? page.PrinterWidthIn < page.PrinterHeightIn
                                       : page.PrinterWidthIn > page.PrinterHeightIn;
    if (swap) {
        std::swap(page.PrinterWidthIn, page.PrinterHeightIn);
        std::swap(page.PrinterWidthPx, page.PrinterHeightPx);
        std::swap(page.PrinterTwipsPerPixelX, page.PrinterTwipsPerPixelY);
    }
}

}  // namespace General_Utilities

namespace Plotting_Module {

QPagedPaintDevice* PrinterPrintTarget::StartJob(Outcome& outcome) {
    outcome = Outcome::Ok();
    target_.clear();
    save_.reset();
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        target_ = printer_.outputFileName();
        save_ = BeginJobFile(std::filesystem::path(target_.toStdString()), outcome);
        if (!save_) {
            target_.clear();
            return nullptr;
        }
        printer_.setOutputFileName(QString::fromStdString(save_->WritePath().string()));
    }
    return &printer_;
}

Outcome PrinterPrintTarget::FinishJob(bool completed) {
    if (!save_) return completed ? Outcome::Ok() : Outcome::PrintError("The print job failed.");
    printer_.setOutputFileName(target_);
    return FinishJobFile(std::move(save_), completed);
}

}  // namespace Plotting_Module
