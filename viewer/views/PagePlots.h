// The outputs of a view's chart besides its own window: a printed page, an enhanced metafile and a
// bitmap, each made by the view's one paint routine on the target the chart engine is set to.
//
// A paint routine (`PagePainter`) draws the whole chart on the chart's current target:
// - Screen: `picture` is the page itself (its pixels are the bitmap), world units inches of it;
// - Metafile and Printer: the routine begins the page on `picture` (Chart::BeginPlot) at the size it
//   lays the chart out on.
// The helpers here set the target, run the routine and finish what it began, so a failure halfway
// leaves no open plot, no partial file and the page margins as they were.
#pragma once

#include <QImage>
#include <filesystem>
#include <functional>

#include "Chart.h"
#include "Outcome.h"

namespace ViewOutput {

using PagePainter =
    std::function<Outcome(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture)>;

// The page margins set to 0 for the time of a page drawing that fills its page (an exported metafile
// or picture), and put back when it ends, whatever happens in between.
class MarginsCleared {
  public:
    explicit MarginsCleared(General_Utilities::PageSetup& page);
    ~MarginsCleared();
    MarginsCleared(const MarginsCleared&) = delete;
    MarginsCleared& operator=(const MarginsCleared&) = delete;

  private:
    General_Utilities::PageSetup& page_;
    float left_, right_, top_, bottom_;
};

// Records the chart as an enhanced (or Windows) metafile and writes it to path; nothing is left there
// when it fails. `scratch` stands for the page while it is recorded.
Outcome ExportMetafile(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& scratch,
                       const std::filesystem::path& path, const PagePainter& paint,
                       Plotting_Module::MetafileFormat format = Plotting_Module::MetafileFormat::Emf);

// Prints the chart on the chart's printer as one page.
Outcome PrintChart(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& scratch,
                   const PagePainter& paint);

// The page a chart is laid out on, inches.
struct PageSize {
    double width = 0, height = 0;
};
// Sets up the chart's current target for a chart on `picture`, world units inches of the page with y
// upward: on the screen the picture is the page (cleared, text at its sizes); a metafile page of
// pageWidth x pageHeight in is begun on it; a printed page of the paper's size is begun, the page
// being the printer's printable area.
Loaded<PageSize> BeginPage(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                           double pageWidth, double pageHeight);

// The first failure of a drawing is the one to tell; the drawing goes on.
void KeepFirstFailure(Outcome& first, const Outcome& next);

// Makes `floating` (a legend or key over the window's `page`) the target: placed at (left, top)
// inches from the page's top-left corner with its size, world units its own inches with y upward.
// The page is shown first.
void BeginFloating(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& page,
                   Plotting_Module::PlotPicture& floating, double left, double top, double width,
                   double height);
// Ends painting on a screen picture and shows it.
void ShowPicture(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture);

// The chart painted on a white picture of widthIn x heightIn inches at dpi pixels per inch. A page
// whose pixels would not fit in memory is refused.
Loaded<QImage> PaintImage(Plotting_Module::Chart& chart, double widthIn, double heightIn, int dpi,
                          const PagePainter& paint);

}  // namespace ViewOutput
