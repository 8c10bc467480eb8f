// The time-series chart painted through the chart engine: the one routine that draws the layout of
// TimeSeriesChart.h on every target (the window's picture, a bitmap page, a metafile, the printer),
// and the legend.
//
// Pages. In the window the chart fills its picture; a bitmap or a metafile is a page of 9 x 6.5 in; a
// printed chart takes the printer's page inside its margins, with the company title block along its
// bottom when the company lines hold text. The plot leaves 0.75 in left and 0.6 in below for the axes (1.35
// in on paper, above the title block) and 0.25 in right; the slot's two heading lines sit above it, the
// second below the first (the room of an empty line is not kept).
//
// Legend. Its top-left corner is held as fractions of the plot area, so it keeps its place relative
// to the plot on every page. In the window it is a picture of its own that the user drags; on a page
// it is a box drawn at that place.
#pragma once

#include <array>
#include <string>

#include "Chart.h"
#include "SeriesList.h"
#include "TimeSeriesChart.h"

namespace TimeSeries {

// Where the chart goes when the target is the screen: the window's own picture (text scaled down on a
// small window, the legend in its own picture) or a page rendered to a bitmap.
enum class Surface { Window, Page };

// What a drawing takes besides the series; the axis records take the ranges drawn.
struct ChartRecords {
    ValueAxis* timeAxis = nullptr;
    ValueAxis* valueAxis = nullptr;
    std::array<TextStyle, 3> headings;      // the slot's plot headings: lines 1 and 2 are drawn
    const SeriesList* styles = nullptr;     // series i takes the style of entry i (from 1)
    double legendX = 0.02, legendY = 0.98;  // the legend's top-left corner, fractions of the plot area
    // The printed page's title block.
    std::array<std::string, 4> companyLines;
    LineStyle border;
};

// What a drawing laid out, in inches of its page (y upward).
struct Drawing {
    double pageWidth = 0, pageHeight = 0;
    Frame frame;
    Range time, value;
    Legend legend;
    double legendLeft = 0, legendTop = 0;  // the legend's top-left corner
    bool valueRangeUsable = true;          // false: no series has data, nothing is drawn in the plot
};

inline constexpr double kPageWidth = 9, kPageHeight = 6.5;

// Draws the chart on the chart's current target. On the screen, `picture` is the page; with
// `legendPicture` (Surface::Window) the legend is drawn there and the picture's geometry set to its
// place within `picture`. For a metafile or the printer the page is begun here; the caller ends it.
Loaded<Drawing> DrawTimeSeries(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                               Plotting_Module::PlotPicture* legendPicture, Surface surface, Data& data,
                               ChartRecords& records);

// The legend with its top-left corner at (x, y) on the current target.
void DrawSeriesLegend(Plotting_Module::Chart& chart, double x, double y, const Legend& legend,
                      const ChartRecords& records);

// Whether series i's style draws a line (thickness not 0, pattern below 11).
std::vector<bool> LinesShown(const SeriesList& styles, size_t count);

}  // namespace TimeSeries
