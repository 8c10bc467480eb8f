// The time-series chart laid out in plain data, in inches of the drawing page (origin at its bottom-left
// corner, y upward), before anything is painted: the plot frame, the ranges of the time and value axes,
// each series as a path of points, and the legend's texts and places. The window paints this layout on
// every target (screen, metafile, printer, bitmap) through one routine.
//
// Axes. An automatic time axis spans the days read, with a seventh of the span as major step; an
// automatic value axis spans the series' extremes with a tenth as major step and takes the first
// series' name as its title; several parameters of one cell are drawn normalised between 0 and 1
// ("Constituents (normalized)"). Series whose values are all one value are centred: the axis spans
// value - 0.5 .. value + 0.5, and normalised such a series lies at 0.5; a single record spans a day;
// without data in any series the value axis is 0 .. 1. The ranges are written back into the axis
// records, so that switching "automatic" off starts from them.
//
// Paths. A series' points run in order while the days do not go back (the first not before day 0); a
// point is drawn when its day lies on the time axis and its value on the value axis. A gap is marked on
// the bottom edge of the value axis and breaks the line; every drawn point carries the series' marker.
// An outlet series ends at its last outflow record.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Outcome.h"
#include "StyleRecords.h"
#include "TimeSeriesData.h"

namespace TimeSeries {

constexpr const char* kNormalisedTitle = "Constituents (normalized)";

struct Range {
    double min = 0, max = 0, major = 0, minor = 0;
    double PerInch(double length) const { return (max - min) / length; }
};

// The plot area within the page.
struct Frame {
    double left = 0.75, bottom = 0.6, width = 0, height = 0;
};

// The frame on a page of the given size below a heading of the given height: the screen and the
// exports (9 x 6.5 in) leave 0.75 in left, 0.6 in below and 0.25 in right; single-cell mode leaves 0.5 in
// more above for the legend's header.
Frame FrameFor(double pageWidth, double pageHeight, double headingHeight, bool multiCell);

// The axes of a drawing; the records take the ranges drawn.
Range TimeAxisRange(ValueAxis& axis, const Data& data);
Range ValueAxisRange(ValueAxis& axis, const Data& data);

struct PathPoint {
    double x = 0, y = 0;  // page inches
    bool draw = false;    // a line from the previous point; otherwise the pen moves here
    bool gap = false;     // a gap, marked on the axis' bottom edge
};
std::vector<PathPoint> SeriesPath(const Series& series, const Range& time, const Range& value,
                                  const Frame& frame, bool normalised);

// The legend: its size, and per series a row with its sample line and texts, offsets from the legend's
// top-left corner (x to the right, y downward, inches).
struct LegendText {
    std::string text;
    double x = 0, y = 0;
    double size = 8;
    int alignment = 6;  // the engine's codes 1 .. 9
    bool bold = false;
};
struct Legend {
    double width = 0, height = 0;
    std::vector<LegendText> texts;
    struct Sample {
        double x0, x1, y;
        bool line;  // false: only the markers at both ends
    };
    std::vector<Sample> samples;     // one per series
    std::vector<std::string> names;  // what the series text export writes as each series' name
};
// lineShown(i): whether series i's style draws a line (thickness not 0 and pattern below 11).
// measure(text, size): a text's width in inches at that size on the target; with it the columns of
// names, minima and maxima of single-cell mode stand apart by a tenth of an inch whatever their texts
// (the legend widens to hold them), without it they stand at their fixed places.
using TextMeasure = std::function<double(const std::string& text, double size)>;
Legend LegendFor(const Data& data, const std::vector<bool>& lineShown, const TextMeasure& measure = {});

// The series text: per series the count of its points on the time axis, a tab and its legend name,
// then "day<TAB>value" per point (a gap as -999), from the first point on; days never as dates.
Outcome ExportSeriesText(const std::filesystem::path& path, const Data& data, const Legend& legend,
                         const Range& time);

}  // namespace TimeSeries
