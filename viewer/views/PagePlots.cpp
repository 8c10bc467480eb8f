#include "PagePlots.h"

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
    page_.LeftMargin = page_.RightMargin = page_.TopMargin = page_.BottomMargin = 0;
}

MarginsCleared::~MarginsCleared() {
    page_.LeftMargin = left_;
    page_.RightMargin = right_;
    page_.TopMargin = top_;
    page_.BottomMargin = bottom_;
}

Outcome ExportMetafile(Chart& chart, PlotPicture& scratch, const std::filesystem::path& path,
                       const PagePainter& paint, Plotting_Module::MetafileFormat format) {
    MarginsCleared margins(chart.Page());
    chart.State.OutputState = PlotOutputState::Metafile;
    Outcome painted = paint(chart, scratch);
    const std::shared_ptr<const Plotting_Module::Metafile> recording = chart.CloseMetafile();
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
    chart.State.CurrentPicture = nullptr;  // the page goes out of scope here
    result.value = page.Image();
    return result;
}

}  // namespace ViewOutput
