/*
 * Sets the chart engine's target for each kind of output, runs a view's paint routine on it, and
 * closes what was opened there. A paint routine calls BeginPage first to get its page size and a
 * world scale in inches. ExportMetafile, PrintChart and PaintImage each set the output state
 * before calling the routine and end the plot afterwards, whatever the routine returned.
 * MarginsCleared holds the page margins at zero for one scope. BeginFloating and ShowPicture move
 * painting between a window's page and a picture laid over it.
 */
#include "PagePlots.h"

#include <algorithm>
#include <cmath>

#include "ImageCodecs.h"

namespace ViewOutput {

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

MarginsCleared::MarginsCleared(General_Utilities::PageSetup& page)
    : page_(page),
      left_(page.LeftMargin),
      right_(page.RightMargin),
      top_(page.TopMargin),
      bottom_(page.BottomMargin) {
    // The margins are zeroed only after the initialiser list has saved them, so the destructor
    // restores the caller's values.
    page_.LeftMargin = page_.RightMargin = page_.TopMargin = page_.BottomMargin = 0;
}

MarginsCleared::~MarginsCleared() {
    page_.LeftMargin = left_;
    page_.RightMargin = right_;
    page_.TopMargin = top_;
    page_.BottomMargin = bottom_;
}

Loaded<PageSize> BeginPage(Chart& chart, PlotPicture& picture, double pageWidth, double pageHeight) {
    Loaded<PageSize> result;
    PageSize& page = result.value;
    switch (chart.State.OutputState) {
        case PlotOutputState::Screen:
            chart.SetPlotDevice(picture, false);
            page = {picture.WidthIn(), picture.HeightIn()};
            chart.SetPlotScale(picture, 0, page.height, page.width, 0);
            // Only the screen resets the text scale; the metafile and printer cases keep whatever
            // scale the chart already has.
            chart.State.TextScale = 1;
            break;
        case PlotOutputState::Metafile:
            result.outcome = chart.BeginPlot(picture, pageWidth, pageHeight);
            // A page that could not be begun is returned with its size still 0 x 0.
            if (!result) return result;
            page = {pageWidth, pageHeight};
            chart.SetPlotScale(picture, 0, page.height, page.width, 0);
            break;
        case PlotOutputState::Printer: {
            const General_Utilities::PaperDimensions paper = General_Utilities::GetPaperSize(chart.Page());
            result.outcome = chart.BeginPlot(picture, paper.width, paper.height);
            if (!result) return result;
            // The plot is begun at the paper's size, but the page laid out on is the printer's
            // printable area.
            page = {chart.Page().PrinterWidthIn, chart.Page().PrinterHeightIn};
            chart.SetPrinterScale(0, page.height, page.width, 0);
            break;
        }
    }
    return result;
}

void KeepFirstFailure(Outcome& first, const Outcome& next) {
    // A failure is stored only while `first` is still ok, so later failures never overwrite the
    // first one.
    if (first.IsOk() && next.IsFailure()) first = next;
}

void ShowPicture(Chart& chart, PlotPicture& picture) {
    chart.ReleasePicture();
    picture.Refresh();
}

void BeginFloating(Chart& chart, PlotPicture& page, PlotPicture& floating, double left, double top,
                   double width, double height) {
    ShowPicture(chart, page);
    // Inches become whole pixels by rounding, e.g. 1.5 in at 96 dpi gives 144 px.
    const auto px = [](double inches, double dpi) { return static_cast<int>(std::lround(inches * dpi)); };
    // The page's own place in the parent both pictures share.
    const QPoint origin = page.Geometry().topLeft();
    floating.SetGeometry(QRect(origin.x() + px(left, page.DpiX()), origin.y() + px(top, page.DpiY()),
                               std::max(1, px(width, page.DpiX())), std::max(1, px(height, page.DpiY()))));
    chart.SetPlotDevice(floating, false);
    chart.SetPlotScale(floating, 0, height, width, 0);
}

Outcome ExportMetafile(Chart& chart, PlotPicture& scratch, const std::filesystem::path& path,
                       const PagePainter& paint, Plotting_Module::MetafileFormat format) {
    // The margins stay zero through painting and saving, and are restored on every return.
    MarginsCleared margins(chart.Page());
    chart.State.OutputState = PlotOutputState::Metafile;
    Outcome painted = paint(chart, scratch);
    const std::shared_ptr<const Plotting_Module::Metafile> recording = chart.CloseMetafile();
    // A failed paint skips the save and its own failure is returned; EndPlot still runs.
    Outcome saved = painted ? chart.SavePictureMetafile(path, recording.get(), format) : painted;
    chart.EndPlot();
    return saved;
}

Outcome PrintChart(Chart& chart, PlotPicture& scratch, const PagePainter& paint) {
    chart.State.OutputState = PlotOutputState::Printer;
    const Outcome painted = paint(chart, scratch);
    // Ending the plot completes the job; a job that failed to draw is still ended (and then removed by
    // the printer's target), and its own failure is the one to tell.
    const Outcome ended = chart.EndPlot();
    return painted ? ended : painted;
}

Loaded<QImage> PaintImage(Chart& chart, double widthIn, double heightIn, int dpi, const PagePainter& paint) {
    Loaded<QImage> result;
    // For example, 0.004 in at 100 dpi rounds to 0 and is refused; a NaN fails the `>= 1` test,
    // and an infinity fails `isfinite`.
    const double w = std::round(widthIn * dpi), h = std::round(heightIn * dpi);
    if (!(w >= 1 && h >= 1) || !std::isfinite(w) || !std::isfinite(h)) {
        result.outcome = Outcome::Refused("The picture has no size.");
        return result;
    }
    if (Outcome fits =
            Imaging::CheckImageSize(static_cast<int64_t>(w), static_cast<int64_t>(h), "The picture");
        !fits) {
        result.outcome = fits;
        return result;
    }
    const QSize size(static_cast<int>(w), static_cast<int>(h));
    PlotPicture page(size, dpi, dpi);
    page.Clear();
    chart.State.OutputState = PlotOutputState::Screen;
    result.outcome = paint(chart, page);
    chart.EndPlot();
    chart.ReleasePicture();
    // The chart's pointer is cleared so that it does not outlive `page`.
    chart.State.CurrentPicture = nullptr;  // the page goes out of scope here
    // The image is taken even when painting failed; in that case the outcome carries the failure.
    result.value = page.Image();
    return result;
}

}  // namespace ViewOutput
