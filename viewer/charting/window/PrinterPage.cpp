#include "PrinterPage.h"

#include <QPaintEngine>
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
    target_ = printer_.outputFileName();
    save_.reset();
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        QString file = target_;
        if (file.isEmpty()) {
            // A file printer without a file would fail to start, so the file is asked for first.
            if (!askFile_) {
                outcome = Outcome::PrintError("The printer prints to a file, and no file is chosen.");
                return nullptr;
            }
            file = askFile_(lastAsked_);
            if (file.isEmpty()) {
                outcome = Outcome::Cancelled();
                return nullptr;
            }
            if (std::filesystem::path(file.toStdString()).extension().empty()) file += ".pdf";
            lastAsked_ = file;
        }
        save_ = BeginJobFile(std::filesystem::path(file.toStdString()), outcome);
        if (!save_) return nullptr;
        printer_.setOutputFileName(QString::fromStdString(save_->WritePath().string()));
    }
    return &printer_;
}

Outcome PrinterPrintTarget::FinishJob(bool completed) {
    // A job whose start failed can leave the printer's engine active with no painter on it, and an
    // active printer refuses every later change and job: such a job is ended here. The engine has no
    // page and no file then, so ending it writes and sends nothing.
    if (!completed && printer_.printerState() == QPrinter::Active && !printer_.paintingActive() &&
        printer_.paintEngine())
        printer_.paintEngine()->end();
    if (!save_) return completed ? Outcome::Ok() : Outcome::PrintError("The print job failed.");
    printer_.setOutputFileName(target_);
    return FinishJobFile(std::move(save_), completed);
}

}  // namespace Plotting_Module
