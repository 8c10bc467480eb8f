// The headwater elevation comparison: the measured water-surface elevations of the headwater file
// against the model's water surface at the headwater segment, as two series of the series chart
// against calendar dates, with the average absolute difference and the largest difference (model
// minus measured) as the chart's notes; and the chart itself, drawn on any target by one routine.
//
// The model's elevation at a measured date is interpolated between the model records around it (the
// last interval too); a measured date before the first record takes the first record's value, one
// after the last the last one's, and when half the measured dates or more lie outside the model's
// period the outcome warns how many. Of equal differences the earlier measured point stays the largest.
//
// A measured elevation of -999 or less, as written in the headwater file (CompareData::Marked, the
// rule the profiles follow), is no water level: the point is left out of the differences, the
// statistics and the chart, and the fourth note line says how many were left out. The reader keeps
// such a value as written, unconverted, whatever the file's units.
//
// The chart: a date axis along the bottom (its ticks, labels and grid from its DateAxis record; an
// automatic axis spans the series and takes its tick rule from the span), the value axis along the
// left, the two series' lines, a legend and the notes above the plot.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Chart.h"
#include "LinkageReader.h"
#include "MeasuredData.h"
#include "SeriesList.h"

namespace Calibration {

inline constexpr int kMeasuredSeries = 6, kModelSeries = 7;

struct HeadwaterResult {
    std::vector<double> measuredDates, modelDates;  // date serials; the measured ones without those left out
    std::vector<double> measuredElevations, modelElevations;
    double averageDelta = 0;
    double largestDelta = 0;  // with its sign
    double largestDate = 0;
    double baseDate = 0;  // the start year's model day 0, ModelDayZero
    size_t leftOut = 0;   // measured points marked missing (-999 or less)
    std::array<std::string, 4> notes;
};

// Reads the record days and the surface of `segment` from the reader's file and compares them with the
// headwater data. Refused "Not enough measured points to compare!" for fewer than 2 points that are
// not missing, and for a segment outside the grid (the gage not placed on branch 1).
Loaded<HeadwaterResult> CompareHeadwaters(const LinkageReader& reader, const HeadwaterData& headwater,
                                          int segment, int startYear);

// The series chart as the comparison hands it over: entries 1 to 10 cleared, the count 7 (returned),
// series 6 "Measured" in blue and series 7 "Seg:  <segment>" in red; the x values are dates; an axis
// without bounds of its own is automatic ("Julian Date") or titled "Elevation (meters)".
int FillHeadwaterSeries(SeriesChartState& chart, const HeadwaterResult& result, int segment);

// The styles and legends of the two lines the comparison draws, as they were before it: lines 6 and 7
// are the time series' too, which the user may have set.
struct KeptSeriesStyles {
    std::array<SeriesStyle, 2> style;
    std::array<std::string, 2> legend;
};
KeptSeriesStyles KeepHeadwaterSeriesStyles(const SeriesChartState& chart);
// Puts them back once the comparison is closed; its points stay, unshown, as every other cleared line's.
void RestoreSeriesStyles(SeriesChartState& chart, const KeptSeriesStyles& kept);

// What the chart window draws besides the series state.
struct HeadwaterDrawing {
    double pageWidth = 0, pageHeight = 0;
    double left = 0, bottom = 0, width = 0, height = 0;  // the plot frame
    double dateMin = 0, dateMax = 0, valueMin = 0, valueMax = 0;
};

// The ticks of a date axis from dateMin to dateMax: every `frequency` units of the tick flag ("h",
// "d", "ww", "m", "yyyy"), at the unit's start (weeks start on Sunday), within the range; at most
// 1000 of them.
std::vector<double> DateTicks(double dateMin, double dateMax, const std::string& tickFlag, int frequency);

inline constexpr double kHeadwaterPageWidth = 9, kHeadwaterPageHeight = 6.5;

// Draws the chart on the chart's current target (the picture is the page on the screen; a metafile
// or printed page of 9 x 6.5 in is begun here, the caller ends it).
Loaded<HeadwaterDrawing> DrawHeadwaterChart(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                                            const SeriesChartState& series, int count,
                                            const std::array<std::string, 4>& notes);

}  // namespace Calibration
