/*
 * Compares a headwater gage's measured surface elevations with the model's surface at one segment,
 * then draws both as a dated chart. CompareHeadwaters drops marked measurements, reads the model's
 * days and surface, and estimates the model at each measured date. From that it forms the average
 * absolute difference, the largest difference and the notes. FillHeadwaterSeries loads the two
 * curves into the chart's measured and model series. KeepHeadwaterSeriesStyles and
 * RestoreSeriesStyles save and put back those two lines' styles and legends. DrawHeadwaterChart
 * lays out the page, ranges, axes (with ticks from DateTicks), lines, legend and notes.
 */
#include "HeadwaterChart.h"

#include <algorithm>
#include <cmath>

#include "ColourRamp.h"
#include "DateAxisRules.h"
#include "Formatting.h"
#include "ModelDays.h"
#include "PagePlots.h"

namespace Calibration {

namespace {

using General_Utilities::DateSerial;
using General_Utilities::FormatDate;
using General_Utilities::FormatFixed;
using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

// Caps the tick list, so a small step over a long date range cannot grow it without bound.
constexpr size_t kMaxTicks = 1000;
// The same text serves both the refusal and the fourth note line.
std::string LeftOutText(size_t leftOut, size_t total) {
    return "Left out: " + std::to_string(leftOut) + " of " + std::to_string(total) +
           " measured elevations, -999 or less (missing)";
}

void StyleSeries(DataSeries& s, const std::string& legend, General_Utilities::Colour colour) {
    s.InUse = true;
    s.Show = true;
    s.Legend = legend;
    s.MainStyle.LineType = 0;
    s.MainStyle.ShowSymbols = false;
    s.MainStyle.MainSymbol.Symbol = 0;
    s.MainStyle.MainLine.LineThickness = 0.02f;
    s.MainStyle.MainLine.LineColor = colour;
    s.MainStyle.MainLine.LinePattern = 0;
}

// Series arrays are 1-based: slot 0 is a placeholder and points sit at 1..nPoints. Shown and the
// drawing loops rely on this layout.
void FillPoints(DataSeries& s, const std::vector<double>& x, const std::vector<double>& y) {
    s.nPoints = static_cast<int32_t>(x.size());
    s.XValues.assign(1, 0.0);
    s.YValues.assign(1, 0.0);
    s.XValues.insert(s.XValues.end(), x.begin(), x.end());
    s.YValues.insert(s.YValues.end(), y.begin(), y.end());
}

// A step of 1, 2 or 5 times a power of ten near a fifth of the span.
double NiceStep(double span) {
    // A zero, negative, NaN or infinite span falls back to a step of 1.
    if (!(span > 0) || !std::isfinite(span)) return 1;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double m = raw / power;
    // For a span of 37, raw is 7.4 and m is 7.4, so the step is 5. For a span of 0.8, raw is 0.16,
    // power is 0.1 and m is 1.6, so the step is 0.2.
    return (m < 1.5 ? 1 : m < 3.5 ? 2 : m < 7.5 ? 5 : 10) * power;
}

// Both arrays must be longer than nPoints because slot 0 is unused.
bool Shown(const DataSeries& s) {
    return s.InUse && s.Show && s.nPoints > 0 && s.XValues.size() > static_cast<size_t>(s.nPoints) &&
           s.YValues.size() > static_cast<size_t>(s.nPoints);
}

}  // namespace

Loaded<HeadwaterResult> CompareHeadwaters(const LinkageReader& reader, const HeadwaterData& headwater,
                                          int segment, int startYear) {
    Loaded<HeadwaterResult> result;
    HeadwaterResult& h = result.value;
    const size_t total = std::min(headwater.date.size(), headwater.elevation.size());
    for (size_t i = 0; i < total; ++i) {
        // Marked values are only counted, and are reported through LeftOutText.
        if (CompareData::Marked(headwater.elevation[i])) {
            ++h.leftOut;
            continue;
        }
        h.measuredDates.push_back(headwater.date[i]);
        h.measuredElevations.push_back(headwater.elevation[i]);
    }
    const size_t n = h.measuredDates.size();
    // At least two usable measurements are needed. The refusal also reports how many were left
    // out, when any were.
    if (n <= 1) {
        result.outcome = Outcome::Refused("Not enough measured points to compare!" +
                                          (h.leftOut > 0 ? "\n" + LeftOutText(h.leftOut, total) + "." : ""));
        return result;
    }
    if (!reader.IsOpen()) {
        result.outcome = Outcome::Refused("The linkage file is not open for reading.");
        return result;
    }
    const LinkageFile& file = reader.File();
    // Segments count from 1 to IMX on branch 1.
    if (segment < 1 || segment > file.IMX()) {
        result.outcome = Outcome::Refused("The headwater gage lies on no segment of branch 1 of " + file.Path() +
                                          ": check its distance in the measured-data settings.");
        return result;
    }
    const size_t records = static_cast<size_t>(file.SnapshotCount());
    if (records == 0) {
        result.outcome = Outcome::Refused(file.Path() + " holds no model records to compare with.");
        return result;
    }
    // One value per model record. Both series are filled by a single read.
    std::vector<float> days(records), surface(records);
    const SeriesRequest requests[] = {SeriesRequest::Jday(days), SeriesRequest::Surface(segment, surface)};
    if (Outcome read = reader.ReadSeries(requests); !read) {
        result.outcome = read;
        return result;
    }
    // The model's days are offsets from day zero of startYear. Adding them gives date serials on
    // the same scale as the measured dates.
    h.baseDate = General_Utilities::ModelDayZero(startYear);
    for (size_t r = 0; r < records; ++r) {
        h.modelDates.push_back(h.baseDate + days[r]);
        h.modelElevations.push_back(surface[r]);
    }

    // The model at each measured date, against the measurement.
    const std::vector<double>& x7 = h.modelDates;
    const std::vector<double>& y7 = h.modelElevations;
    const size_t last = records - 1;
    size_t j = 0, outside = 0;
    double sum = 0;
    for (size_t k = 0; k < n; ++k) {
        const double x6 = h.measuredDates[k];
        while (x7[j] < x6 && j != last) ++j;
        // Before the first record or after the last the nearest record's value; else, the last
        // interval included, the interpolation between the records around the date.
        const bool beyond = x6 < x7[0] || x6 > x7[last];
        outside += beyond;
        // j == 0 means the date is at or before the first record. x7[j] < x6 happens only at j ==
        // last, past the last record. For records at days 10, 11 and 12 and a date of 10.5, j = 1,
        // and the value is interpolated between records 0 and 1.
        const double model = j == 0 || x7[j] < x6 ? y7[j]
                                                  : General_Utilities::Interpolate(
                                                        static_cast<float>(x6), static_cast<float>(x7[j - 1]),
                                                        static_cast<float>(y7[j - 1]),
                                                        static_cast<float>(x7[j]), static_cast<float>(y7[j]));
        const double delta = model - h.measuredElevations[k];
        sum += std::fabs(delta);
        // The largest difference is chosen by magnitude but kept signed. On ties the earlier date
        // stays.
        if (std::fabs(delta) > std::fabs(h.largestDelta)) {
            h.largestDelta = delta;
            h.largestDate = x6;
        }
    }
    // n is at least 2 here, so this is never a division by zero.
    h.averageDelta = sum / static_cast<double>(n);
    // There are always four notes, matching the four lines DrawHeadwaterChart reserves. The fourth
    // is empty when nothing was left out.
    h.notes = {"Average Absolute Delta: " + FormatFixed(h.averageDelta, 3, 0),
               " Maximum Surface Delta: " + FormatFixed(h.largestDelta, 3, 0),
               "   @ Date:  " + FormatFixed(h.largestDate - h.baseDate, 2, 0) + ",  " +
                   FormatDate(h.largestDate, "yyyy-mm-dd hh:nn"),
               h.leftOut > 0 ? "   " + LeftOutText(h.leftOut, total) : ""};
    // Measurements outside the model's period are compared with its first or last record, which says
    // little: when half of them or more lie there, the user hears how many.
    if (2 * outside >= n) {
        const std::string period = "the model's period (" + FormatDate(x7[0], "yyyy-mm-dd hh:nn") + " to " +
                                   FormatDate(x7[last], "yyyy-mm-dd hh:nn") + ")";
        const std::string all = std::to_string(n) + " measured elevations";
        // The comparison still succeeds; the message only informs.
        result.outcome = Outcome::Ok(
            outside == n ? "None of the " + all + " lies within " + period +
                               ": nothing overlaps, and every difference is taken from the model's first or "
                               "last record."
                         : std::to_string(outside) + " of the " + all + " lie outside " + period +
                               ": they are compared with the model's first or last record.");
    }
    return result;
}

int FillHeadwaterSeries(SeriesChartState& chart, const HeadwaterResult& result, int segment) {
    Plot_Series_Module::ClearSeries(chart.Series);
    DataSeries& measured = chart.Series[kMeasuredSeries];
    StyleSeries(measured, "Measured", General_Utilities::ColorBlue);
    FillPoints(measured, result.measuredDates, result.measuredElevations);
    DataSeries& model = chart.Series[kModelSeries];
    // For segment 3 the legend reads "Seg:  3", with the extra space added for any segment not
    // below zero.
    StyleSeries(model, "Seg: " + std::string(segment >= 0 ? " " : "") + std::to_string(segment),
                General_Utilities::ColorRed);
    FillPoints(model, result.modelDates, result.modelElevations);
    // Captions are filled only when the user has set no range, so a user's own axis keeps its
    // titles.
    if (!chart.SeriesDateAxis.RangeSet) {
        chart.SeriesDateAxis.Auto = true;
        chart.SeriesDateAxis.Title.Caption = "Julian Date";
    }
    if (!chart.SeriesAxes[0].RangeSet) chart.SeriesAxes[0].Title.Caption = "Elevation (meters)";
    chart.bSeriesXIsDate = true;
    // The caller receives the model line's slot.
    return kModelSeries;
}

namespace {

// The series lines the comparison draws, in the order KeptSeriesStyles holds them.
constexpr std::array<size_t, 2> kComparedLines = {kMeasuredSeries, kModelSeries};

}  // namespace

// Entry n of kept belongs to kComparedLines[n]. A slot beyond the chart's series leaves that entry
// default.
KeptSeriesStyles KeepHeadwaterSeriesStyles(const SeriesChartState& chart) {
    KeptSeriesStyles kept;
    for (size_t n = 0; n < kComparedLines.size(); ++n) {
        const size_t line = kComparedLines[n];
        if (line >= chart.Series.size()) continue;
        kept.style[n] = chart.Series[line].MainStyle;
        kept.legend[n] = chart.Series[line].Legend;
    }
    return kept;
}

void RestoreSeriesStyles(SeriesChartState& chart, const KeptSeriesStyles& kept) {
    for (size_t n = 0; n < kComparedLines.size(); ++n) {
        const size_t line = kComparedLines[n];
        if (line >= chart.Series.size()) continue;
        DataSeries& s = chart.Series[line];
        s.MainStyle = kept.style[n];
        s.Legend = kept.legend[n];
        // Restoring also hides both lines until they are filled again.
        s.InUse = s.Show = false;
    }
}

std::vector<double> DateTicks(double dateMin, double dateMax, const std::string& tickFlag, int frequency) {
    std::vector<double> ticks;
    // A reversed or non-finite range yields no ticks.
    if (!(dateMax >= dateMin) || !std::isfinite(dateMin) || !std::isfinite(dateMax)) return ticks;
    const int step = std::max(frequency, 1);
    const double eps = 1e-9;
    // add keeps a tick inside the range, allowing eps of slack. It returns false once a tick
    // passes dateMax or the cap is reached, which ends the loops.
    const auto add = [&](double t) {
        if (t >= dateMin - eps && t <= dateMax + eps) ticks.push_back(t);
        return t <= dateMax + eps && ticks.size() < kMaxTicks;
    };
    if (tickFlag == "m" || tickFlag == "yyyy") {
        const General_Utilities::DateParts d = General_Utilities::SplitDate(dateMin);
        int year = d.year, month = tickFlag == "m" ? d.month : 1;
        // Ticks start at the first month start (or year start) not before dateMin. From 15 March,
        // "m" begins on 1 April and "yyyy" on 1 January of the next year.
        if (DateSerial(year, month, 1) < dateMin - eps) {
            if (tickFlag == "m")
                ++month;
            else
                ++year;
        }
        for (;;) {
            // Month overflow from a larger step is carried into the year: month 11 plus a step of
            // 3 gives February of the next year.
            while (month > 12) {
                month -= 12;
                ++year;
            }
            if (!add(DateSerial(year, month, 1))) break;
            if (tickFlag == "m")
                month += step;
            else
                year += step;
        }
        return ticks;
    }
    double unit = 1, first = 0;
    if (tickFlag == "h") {
        unit = 1.0 / 24;
        // Hourly ticks start at the first whole hour not before dateMin. eps keeps a value a
        // rounding error past an hour on that hour.
        first = std::ceil(dateMin * 24 - eps) / 24;
    } else if (tickFlag == "ww") {
        unit = 7;
        first = std::ceil(dateMin - eps);
        // Serial 1 (31 December 1899) was a Sunday.
        const double offset = std::fmod(first - 1, 7.0);
        if (offset != 0) first += 7 - (offset < 0 ? offset + 7 : offset);
    } else {
        // Any other flag gives daily ticks from the first whole day.
        first = std::ceil(dateMin - eps);
    }
    for (size_t i = 0;; ++i)
        if (!add(first + static_cast<double>(i * static_cast<size_t>(step)) * unit)) break;
    return ticks;
}

Loaded<HeadwaterDrawing> DrawHeadwaterChart(Chart& chart, PlotPicture& picture, const SeriesChartState& series,
                                            int count, const std::array<std::string, 4>& notes) {
    Loaded<HeadwaterDrawing> result;
    HeadwaterDrawing& d = result.value;
    // Only screen output rescales text and releases or shows the picture.
    const bool screen = chart.State.OutputState == PlotOutputState::Screen;
    const Loaded<ViewOutput::PageSize> page =
        ViewOutput::BeginPage(chart, picture, kHeadwaterPageWidth, kHeadwaterPageHeight);
    if (!page) {
        result.outcome = page.outcome;
        return result;
    }
    d.pageWidth = page.value.width;
    d.pageHeight = page.value.height;
    // On screen, text shrinks with pages narrower than 10 inches and never grows above full size.
    if (screen) chart.State.TextScale = static_cast<float>(std::min(1.0, d.pageWidth / 10));
    const float ts = chart.State.TextScale;
    const std::string& font = chart.DefaultFont;
    // The height of one line of 9-point text sets the space for the notes and the legend's row
    // spacing.
    const double line = chart.MeasureTextRecord("0", 9 * ts, font, false, false).height;
    d.left = 0.9;
    d.bottom = 0.8;
    d.width = d.pageWidth - d.left - 0.3;
    // Four note lines of space are kept above the plot.
    d.height = d.pageHeight - d.bottom - 0.2 - 4 * line;
    // A page too small for the plot returns with nothing drawn.
    if (d.width <= 0 || d.height <= 0) {
        if (screen) chart.ReleasePicture();
        return result;
    }

    // The ranges: the axes' own, or the shown series'.
    const int last = std::min<int>(count, static_cast<int>(series.Series.size()) - 1);
    double xMin = INFINITY, xMax = -INFINITY, yMin = INFINITY, yMax = -INFINITY;
    for (int i = 1; i <= last; ++i) {
        const DataSeries& s = series.Series[static_cast<size_t>(i)];
        if (!Shown(s)) continue;
        for (int32_t k = 1; k <= s.nPoints; ++k) {
            const double x = s.XValues[static_cast<size_t>(k)], y = s.YValues[static_cast<size_t>(k)];
            // Points equal to the series' InvalidFlag do not widen the ranges.
            if (y == s.InvalidFlag) continue;
            xMin = std::min(xMin, x);
            xMax = std::max(xMax, x);
            yMin = std::min(yMin, y);
            yMax = std::max(yMax, y);
        }
    }
    // With no usable points both ranges collapse to 0, and are then widened to one unit.
    if (!(xMax >= xMin)) xMin = xMax = 0;
    if (!(yMax >= yMin)) yMin = yMax = 0;
    DateAxis dates = series.SeriesDateAxis;
    // A date axis that is automatic, unset or empty takes the data's span.
    if (dates.Auto || !dates.RangeSet || !(dates.MaxValue > dates.MinValue)) {
        if (xMax <= xMin) xMax = xMin + 1;
        DateAxis fixed = dates;
        Plotting_Module::AutoDateTicks(dates, fixed, xMax, xMin, font);
        dates.MinValue = xMin;
        dates.MaxValue = xMax;
    }
    ValueAxis values = series.SeriesAxes[0];
    // Example: values from 101.3 to 108.7 give a span of 7.4 and a step of 1, so the axis runs
    // from 101 to 109 with minor ticks every 0.5.
    if (values.Auto || !values.RangeSet || values.MaxValue == values.MinValue) {
        if (yMax <= yMin) yMax = yMin + 1;
        const double step = NiceStep(yMax - yMin);
        values.MinValue = std::floor(yMin / step) * step;
        values.MaxValue = std::ceil(yMax / step) * step;
        values.MajorInc = step;
        values.MinorInc = step / 2;
    }
    d.dateMin = dates.MinValue;
    d.dateMax = dates.MaxValue;
    d.valueMin = values.MinValue;
    d.valueMax = values.MaxValue;
    // px and py map data values to page inches inside the plot frame.
    const auto px = [&](double x) { return d.left + (x - d.dateMin) / (d.dateMax - d.dateMin) * d.width; };
    const auto py = [&](double y) { return d.bottom + (y - d.valueMin) / (d.valueMax - d.valueMin) * d.height; };

    // The value axis, then the date axis: line, grid, ticks, labels and title.
    ViewOutput::KeepFirstFailure(result.outcome, chart.DrawYAxis(d.left, d.bottom, d.height, values,
                                                                 values.ShowGrid ? d.width : 0, 1, -1));
    const std::vector<double> ticks = DateTicks(d.dateMin, d.dateMax, dates.TickFlag, dates.Frequency);
    if (dates.ShowGrid) {
        chart.SetLineStyle(dates.Grid[0]);
        for (double t : ticks) {
            // Code 3 starts a stroke at the point and code 2 draws to it, as these calls use them
            // throughout.
            chart.PlotTo(px(t), d.bottom, 3);
            chart.PlotTo(px(t), d.bottom + d.height, 2);
        }
    }
    chart.SetLineStyle(dates.MainLine);
    chart.PlotTo(d.left, d.bottom, 3);
    chart.PlotTo(d.left + d.width, d.bottom, 2);
    // Tick marks reach 0.075 inch below half the axis line's thickness.
    const double tick = dates.MainLine.LineThickness / 2 + 0.075;
    double labelHeight = 0;
    const std::string format = dates.LabelFormat.empty() ? "yyyy-mm-dd" : dates.LabelFormat;
    for (double t : ticks) {
        chart.SetLineStyle(dates.MainLine);
        chart.PlotTo(px(t), d.bottom, 3);
        chart.PlotTo(px(t), d.bottom - tick, 2);
        TextStyle label = dates.Label;
        label.Caption = FormatDate(t, format);
        if (label.TextSize <= 0) label.TextSize = 8;
        // The tallest label places the axis title below all the labels.
        labelHeight = std::max(labelHeight, chart.MeasureText(label).height);
        int16_t alignment = 6;
        chart.DrawLabel(px(t), d.bottom - tick - 0.03, label, alignment);
    }
    if (!dates.Title.Caption.empty()) {
        TextStyle title = dates.Title;
        if (title.TextSize <= 0) title.TextSize = 10;
        int16_t alignment = 6;
        chart.DrawLabel(d.left + d.width / 2, d.bottom - tick - 0.06 - labelHeight, title, alignment);
    }

    // The series, within the frame.
    for (int i = 1; i <= last; ++i) {
        const DataSeries& s = series.Series[static_cast<size_t>(i)];
        if (!Shown(s)) continue;
        LineStyle pen = s.MainStyle.MainLine;
        chart.SetLineStyle(pen);
        bool placed = false;
        for (int32_t k = 1; k <= s.nPoints; ++k) {
            const double x = s.XValues[static_cast<size_t>(k)], y = s.YValues[static_cast<size_t>(k)];
            // An invalid point or a point outside the frame breaks the line. The next inside point
            // starts a new stroke, so segments crossing the frame edge are dropped, not cut.
            const bool inside = y != s.InvalidFlag && x >= std::min(d.dateMin, d.dateMax) &&
                                x <= std::max(d.dateMin, d.dateMax) && y >= std::min(d.valueMin, d.valueMax) &&
                                y <= std::max(d.valueMin, d.valueMax);
            if (!inside) {
                placed = false;
                continue;
            }
            chart.PlotTo(px(x), py(y), placed ? 2 : 3);
            placed = true;
        }
    }

    // The legend in the plot's upper right corner, the notes above the plot.
    double legendWidth = 0;
    for (int i = 1; i <= last; ++i)
        if (Shown(series.Series[static_cast<size_t>(i)]))
            legendWidth = std::max(
                legendWidth,
                chart.MeasureTextRecord(series.Series[static_cast<size_t>(i)].Legend, 9 * ts, font, false, false).width);
    // Legend rows run down from the plot's top right corner, 1.3 lines apart.
    double y = d.bottom + d.height - 0.1 - line / 2;
    // Leaves room for the 0.4-inch sample line, a 0.1-inch gap, the widest legend and a 0.1-inch
    // margin.
    const double x0 = d.left + d.width - 0.1 - legendWidth - 0.5;
    for (int i = 1; i <= last; ++i) {
        const DataSeries& s = series.Series[static_cast<size_t>(i)];
        if (!Shown(s)) continue;
        LineStyle pen = s.MainStyle.MainLine;
        chart.SetLineStyle(pen);
        chart.PlotTo(x0, y, 3);
        chart.PlotTo(x0 + 0.4, y, 2);
        chart.SetPenProperty(General_Utilities::ColorBlack, "C");
        chart.PlotText(x0 + 0.5, y, s.Legend, 9 * ts, font, 0, false, false, 2);
        y -= line * 1.3;
    }
    chart.SetPenProperty(General_Utilities::ColorBlack, "C");
    // Notes run down from the page top. Empty notes still take their line, so each note keeps its
    // position.
    double noteY = d.pageHeight - 0.1;
    for (const std::string& note : notes) {
        if (!note.empty()) chart.PlotText(d.left, noteY, note, 9 * ts, font, 0, true, false, 3);
        noteY -= line;
    }
    // On screen the finished picture is displayed.
    if (screen) ViewOutput::ShowPicture(chart, picture);
    return result;
}

}  // namespace Calibration
