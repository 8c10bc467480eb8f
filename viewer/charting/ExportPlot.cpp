/*
 * Draws a view's chart for export on a separate Chart set up by ExportChart, either as a QImage of
 * the chosen pixel size or as a metafile recording. Both routes run CheckPage first, then build
 * the export chart and begin the plot through Draw. They let the caller's PaintChart draw and call
 * EndPlot before returning. WritePlotExport picks the route from the target's extension and hands
 * the result to SaveExportImage. For WMF it supplies a writer that encodes the recording through
 * ImageToMetafile.
 */
#include "ExportPlot.h"

#include <cmath>
#include <limits>

#include "ImageCodecs.h"
#include "MetafileWriter.h"

namespace ExportBitmap {

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

namespace {

// A chart of the export's own with the view's fonts, grey and page, the page without margins and
// border, and the export's background.
struct ExportChart {
    // chart is constructed from page, so page must be declared first: member order, not the
    // initializer list, decides which is built first.
    General_Utilities::PageSetup page;
    Chart chart{page};

    ExportChart(Chart& view, const ExportSettings& settings) : page(view.Page()) {
        // Only this copy changes; the view's own page keeps its margins and border.
        page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
        page.bShowBorder = false;
        chart.DefaultFont = view.DefaultFont;
        chart.PaletteGrey = view.PaletteGrey;
        chart.ExportDpi = settings.ExportDpi;
        chart.bFillBackground = settings.BackgroundFill;
        chart.bBackgroundFrame = false;
        chart.PlotBackColor = settings.BackgroundColor;
    }
};

Outcome CheckPage(double pageWidth, double pageHeight, const ExportSettings& settings) {
    // The negated conjunction also refuses NaN sizes. A zero page would otherwise divide by zero
    // in the pixels-per-inch figures below.
    if (!(pageWidth > 0 && pageHeight > 0 && std::isfinite(pageWidth) && std::isfinite(pageHeight)))
        return Outcome::Refused("Graphic as Bitmap: the view's page has no area.");
    if (Outcome size =
            Imaging::CheckImageSize(settings.ExportWidthPx, settings.ExportHeightPx, "Graphic as Bitmap");
        !size)
        return size;
    // A zero or negative side is refused in its own words. The next test limits pixels per inch:
    // for example, 20000 pixels across a 0.5 inch page is 40000 per inch, above 32767.
    if (settings.ExportWidthPx < 1 || settings.ExportHeightPx < 1)
        return Outcome::Refused("Graphic as Bitmap: an image of " + std::to_string(settings.ExportWidthPx) +
                                " x " + std::to_string(settings.ExportHeightPx) + " pixels has no pixels.");
    // The engine keeps device units per inch as 16-bit numbers.
    if (settings.ExportWidthPx / pageWidth > std::numeric_limits<int16_t>::max() ||
        settings.ExportHeightPx / pageHeight > std::numeric_limits<int16_t>::max())
        return Outcome::Refused("Graphic as Bitmap: " + std::to_string(settings.ExportWidthPx) + " x " +
                                std::to_string(settings.ExportHeightPx) +
                                " pixels are too many for a page this small.");
    return Outcome::Ok();
}

// Begins the plot on the export chart's target, world units inches of the page with y upward, and
// hands it to the view.
Outcome Draw(Chart& chart, PlotPicture& picture, const PaintChart& paint, double pageWidth,
             double pageHeight) {
    // A failed begin is returned before the scale is set or paint runs; both callers still call
    // EndPlot afterwards.
    Outcome begun = chart.BeginPlot(picture, pageWidth, pageHeight);
    if (!begun) return begun;
    // The arguments put pageHeight at the top edge and 0 at the bottom, which is what turns y
    // upward.
    chart.SetPlotScale(picture, 0, pageHeight, pageWidth, 0);
    // An empty PaintChart draws nothing and succeeds, leaving a blank page.
    return paint ? paint(chart, picture, pageWidth, pageHeight) : Outcome::Ok();
}

}  // namespace

Outcome RenderChartImage(Chart& viewChart, const PaintChart& paint, double pageWidth, double pageHeight,
                         const ExportSettings& settings, QImage& image) {
    if (Outcome page = CheckPage(pageWidth, pageHeight, settings); !page) return page;
    ExportChart e(viewChart, settings);
    // Pixels per inch are taken separately on each axis. For example, 800 x 600 pixels on an 8 x 6
    // inch page gives 100 on both.
    PlotPicture picture(QSize(settings.ExportWidthPx, settings.ExportHeightPx),
                        settings.ExportWidthPx / pageWidth, settings.ExportHeightPx / pageHeight);
    // The picture is the paper: without a background fill it stays white.
    picture.BackColor = settings.BackgroundFill ? settings.BackgroundColor : General_Utilities::ColorWhite;
    e.chart.State.OutputState = PlotOutputState::Screen;
    Outcome drawn = Draw(e.chart, picture, paint, pageWidth, pageHeight);
    // EndPlot runs even after a failed drawing, so the chart leaves its plot before the error is
    // returned.
    e.chart.EndPlot();
    if (!drawn) return drawn;
    // The picture's own pixels, tagged while they are not shared (tagging a shared image copies it).
    image = std::move(picture.Image());
    // A dpi of 0 or less leaves the image's resolution tag as it was.
    if (settings.ExportDpi > 0) {
        image.setDotsPerMeterX(Imaging::DotsPerMeter(settings.ExportDpi));
        image.setDotsPerMeterY(Imaging::DotsPerMeter(settings.ExportDpi));
    }
    return Outcome::Ok();
}

std::shared_ptr<const Plotting_Module::Metafile> RecordChart(Chart& viewChart, const PaintChart& paint,
                                                             double pageWidth, double pageHeight,
                                                             const ExportSettings& settings,
                                                             Outcome& outcome) {
    outcome = CheckPage(pageWidth, pageHeight, settings);
    if (!outcome) return nullptr;
    ExportChart e(viewChart, settings);
    PlotPicture picture(QSize(1, 1), 96, 96);  // the metafile's page stands in for its pixels
    e.chart.State.OutputState = PlotOutputState::Metafile;
    outcome = Draw(e.chart, picture, paint, pageWidth, pageHeight);
    std::shared_ptr<const Plotting_Module::Metafile> recording;
    // The metafile is closed only after a successful drawing, and before EndPlot. A null recording
    // with a good outcome becomes a file error below.
    if (outcome) recording = e.chart.CloseMetafile();
    e.chart.EndPlot();
    if (outcome && !recording) outcome = Outcome::FileError("Graphic as Bitmap: nothing was recorded.");
    return recording;
}

Outcome WritePlotExport(Chart& viewChart, const PaintChart& paint, double pageWidth, double pageHeight,
                        const ExportSettings& settings) {
    const std::filesystem::path target(settings.ExportFileName);
    const Imaging::ImageFormat format = Imaging::FormatFromPath(target);
    // WMF is recorded, not rendered, so no image of the pixel size is allocated. The empty QImage
    // passed on is ignored by the writer.
    if (format == Imaging::ImageFormat::Wmf) {
        Outcome recorded;
        const auto recording = RecordChart(viewChart, paint, pageWidth, pageHeight, settings, recorded);
        if (!recorded) return recorded;
        // The image layer's metafile route, given the engine's vector writer.
        return SaveExportImage(QImage(), target, settings.ExportDpi,
                               [&](const QImage&, const std::filesystem::path& path, QSize) {
                                   // The writer ignores its image and size arguments; the play
                                   // size comes from the export settings.
                                   return GIS_Module::ImageToMetafile(
                                       *recording, path, settings.ExportWidthPx, settings.ExportHeightPx);
                               });
    }
    // An extension of no known format reaches SaveExportImage with an empty image before anything
    // is drawn, so the outcome is the image layer's.
    if (format == Imaging::ImageFormat::None) return SaveExportImage(QImage(), target, settings.ExportDpi);
    QImage image;
    if (Outcome rendered = RenderChartImage(viewChart, paint, pageWidth, pageHeight, settings, image);
        !rendered)
        return rendered;
    return SaveExportImage(image, target, settings.ExportDpi);
}

}  // namespace ExportBitmap

namespace GIS_Module {

Outcome ImageToMetafile(const Plotting_Module::Metafile& source, const std::filesystem::path& target,
                        int32_t width, int32_t height) {
    Plotting_Module::MetafileOutput output;
    // Only a positive width and height override MetafileOutput's play size; otherwise its defaults
    // stay.
    if (width > 0 && height > 0) {
        output.playWidth = width;
        output.playHeight = height;
    }
    const std::string bytes = Plotting_Module::EncodeWmf(source, output);
    // EncodeWmf reports failure as an empty string, and the target is not touched then.
    if (bytes.empty())
        return Outcome::FileError(Imaging::Quoted(target) +
                                  ": the metafile could not be built (out of memory).");
    return Imaging::WriteFileBytes(target, bytes);
}

}  // namespace GIS_Module
