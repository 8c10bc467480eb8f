// The drawing half of the bitmap export: a view's chart painted straight into an image of the
// chosen pixel size, or recorded as vector records for a Windows metafile, then handed to the image
// layer, which encodes it and replaces the target only when the whole file is written.
//
// The chart is drawn on a chart object of the export's own, which takes over the view's fonts, grey
// and page but none of its state, so that the view's chart and its picture on screen stay as they
// were whatever happens in the export. The page's margins are 0 and its border switch and the
// background frame are off while the export draws: the picture is the whole page.
//
// Pixels: the page of pageWidth x pageHeight inches fills the image of ExportWidthPx x
// ExportHeightPx pixels (stretched when the two sizes are not in the page's proportions), on the
// background colour when BackgroundFill is on and on white otherwise. The metafile plays the same
// picture into a window of ExportWidthPx x ExportHeightPx logical units, lines as lines and texts as
// texts.
#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>

#include "Chart.h"
#include "ExportBitmapSettings.h"
#include "Outcome.h"

namespace ExportBitmap {

// How a view draws its whole chart for an export. Called with the plot begun on a page of
// pageWidth x pageHeight inches, the world window set to inches of the page (origin at its
// bottom-left corner, y upward); it draws through `chart`, which is the export's own, on its current
// target, and does not end the plot (a routine that begins its page itself gets the same page afresh).
// A drawing that fails writes no file: its outcome is the export's.
using PaintChart = std::function<Outcome(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                                         double pageWidth, double pageHeight)>;

// The chart painted into an image of settings.ExportWidthPx x ExportHeightPx pixels tagged with
// ExportDpi. Refused, before any pixel is allocated, for a page without area or an image the image
// layer refuses (CheckImageSize).
Outcome RenderChartImage(Plotting_Module::Chart& viewChart, const PaintChart& paint, double pageWidth,
                         double pageHeight, const ExportSettings& settings, QImage& image);

// The chart recorded as vector records on the page; null with the outcome when the plot could not
// be begun.
std::shared_ptr<const Plotting_Module::Metafile> RecordChart(Plotting_Module::Chart& viewChart,
                                                             const PaintChart& paint, double pageWidth,
                                                             double pageHeight,
                                                             const ExportSettings& settings,
                                                             Outcome& outcome);

// Writes settings.ExportFileName in the format of its extension (any letter case: png, jpg, jpeg,
// gif, bmp, tif, tiff, wmf): the bitmap formats through the image layer's encoders, WMF as the
// engine's vector metafile. Nothing but the target is written, and it is replaced only by a complete
// file; a failure leaves the previous file (or none) and says why, naming the file.
Outcome WritePlotExport(Plotting_Module::Chart& viewChart, const PaintChart& paint, double pageWidth,
                        double pageHeight, const ExportSettings& settings);

}  // namespace ExportBitmap

namespace GIS_Module {

// The Windows metafile of a recorded picture, the WMF route of the image export: the placeable
// header (the page's size in inches as the window's units per inch), the anisotropic mapping mode
// with a window of width x height units (the picture played into it; 0 or less takes the recording's
// own size). The target is replaced whole through a
// temporary file renamed over it, so a longer previous file is truncated and a failure leaves it as
// it was; the outcome says which.
Outcome ImageToMetafile(const Plotting_Module::Metafile& source, const std::filesystem::path& target,
                        int32_t width, int32_t height);

}  // namespace GIS_Module
