/*
 * Paints a time-series drawing on the chart engine: the page, the plot frame, the title block,
 * both axes, each series path with its markers, the headings and the legend box. DrawTimeSeries
 * runs these steps in order and fills a Drawing with the page, frame, ranges and legend placement
 * it used. Series i takes style entry i + 1 of the records both here and in the legend. On a
 * screen window with a legend picture, the legend goes into that separate picture instead of a box
 * on the plot.
 */
#include "TimeSeriesPlot.h"

#include <algorithm>
#include <cmath>

#include "PagePlots.h"
#include "PostDrawing.h"

namespace TimeSeries {

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

namespace {

SeriesStyle StyleOf(const ChartRecords& records, size_t i) {
    // Entry 0 is not used for a series. A series beyond the records gets a default style with a
    // thin line.
    if (records.styles && i + 1 < records.styles->size()) return (*records.styles)[i + 1].MainStyle;
    SeriesStyle style;
    style.MainLine.LineThickness = 0.01f;
    return style;
}

}  // namespace

std::vector<bool> LinesShown(const SeriesList& styles, size_t count) {
    // Series without a style record count as drawing a line. For example, with three records and
    // four series, series 2 and 3 stay true.
    std::vector<bool> shown(count, true);
    for (size_t i = 0; i < count && i + 1 < styles.size(); ++i) {
        const LineStyle& line = styles[i + 1].MainStyle.MainLine;
        shown[i] = line.LineThickness != 0 && line.LinePattern < 11;
    }
    return shown;
}

void DrawSeriesLegend(Chart& chart, double x, double y, const Legend& legend, const ChartRecords& records) {
    for (size_t i = 0; i < legend.samples.size(); ++i) {
        const Legend::Sample& s = legend.samples[i];
        SeriesStyle style = StyleOf(records, i);
        chart.SetLineStyle(style.MainLine);
        // Legend offsets run downward while the page runs upward, hence y - s.y. Code 3 moves the
        // pen and 2 draws, so a sample without a line only gets its two end markers.
        chart.PlotTo(x + s.x0, y - s.y, 3);
        chart.DrawSymbolStyle(x + s.x0, y - s.y, style, -1);
        chart.PlotTo(x + s.x1, y - s.y, s.line ? 2 : 3);
        chart.DrawSymbolStyle(x + s.x1, y - s.y, style, -1);
    }
    chart.SetPenProperty(General_Utilities::ColorBlack, "C");
    for (const LegendText& t : legend.texts)
        chart.PlotText(x + t.x, y - t.y, t.text, static_cast<float>(t.size), chart.DefaultFont, 0, t.bold,
                       false, static_cast<int16_t>(t.alignment));
}

Loaded<Drawing> DrawTimeSeries(Chart& chart, PlotPicture& picture, PlotPicture* legendPicture,
                               Surface surface, Data& data, ChartRecords& records) {
    Loaded<Drawing> result;
    Drawing& d = result.value;
    const PlotOutputState target = chart.State.OutputState;

    // The page: the window's picture, a metafile's 9 x 6.5 in or the printer's paper.
    const Loaded<ViewOutput::PageSize> page = ViewOutput::BeginPage(chart, picture, kPageWidth, kPageHeight);
    if (!page) {
        result.outcome = page.outcome;
        return result;
    }
    d.pageWidth = page.value.width;
    d.pageHeight = page.value.height;
    const bool printed = target == PlotOutputState::Printer;
    // A small window draws its texts smaller; a page keeps their sizes.
    if (target == PlotOutputState::Screen && surface == Surface::Window)
        chart.State.TextScale = static_cast<float>(std::min(d.pageWidth / 10, 1.0));

    std::array<TextStyle, 3>& headings = records.headings;
    for (size_t n = 0; n < 2; ++n)
        if (!(headings[n].TextSize > 0)) headings[n].TextSize = 12;
    const bool headed = !headings[0].Caption.empty() || !headings[1].Caption.empty();
    const double headingHeight = headed ? QXPost_Module::TitleHeight(chart, headings) : 0;
    if (printed) {
        const General_Utilities::PageSetup& margins = chart.Page();
        // Single-cell mode keeps 0.5 in more above the frame for the legend's header.
        const double gap = headingHeight + 0.1 + (data.multiCell ? 0.0 : 0.5);
        d.frame.left = margins.LeftMargin + 0.75;
        // Above the title block's band when the page carries one.
        d.frame.bottom =
            margins.BottomMargin + (QXPost_Module::HasTitleBlock(records.companyLines) ? 1.35 : 0.6);
        // On an 11 in page with 0.5 in side margins the frame is 11 - 0.5 - 0.75 - 0.5 - 0.3 =
        // 8.95 in wide.
        d.frame.width = d.pageWidth - margins.LeftMargin - 0.75 - margins.RightMargin - 0.3;
        d.frame.height = d.pageHeight - d.frame.bottom - margins.TopMargin - gap;
        QXPost_Module::DrawTitleBlock(chart, margins.LeftMargin, margins.BottomMargin,
                                      d.pageWidth - margins.LeftMargin - margins.RightMargin,
                                      d.pageHeight - margins.TopMargin - margins.BottomMargin,
                                      records.companyLines, records.border);
    } else {
        d.frame = FrameFor(d.pageWidth, d.pageHeight, headingHeight, data.multiCell);
    }
    const Frame& f = d.frame;
    // The drawing returns with its page and frame filled but no axes, series or legend.
    if (f.width <= 0 || f.height <= 0) {
        // A picture not yet sized (a window before it is shown) has no room for a plot.
        if (target == PlotOutputState::Screen) chart.ReleasePicture();
        return result;
    }

    // Axes.
    ValueAxis& timeAxis = *records.timeAxis;
    ValueAxis& valueAxis = *records.valueAxis;
    d.time = TimeAxisRange(timeAxis, data);
    d.value = ValueAxisRange(valueAxis, data);
    // An automatic axis with no data in any series spans 0 .. 1 with nothing to place, so no paths
    // are drawn. The axes are drawn regardless.
    d.valueRangeUsable =
        data.Normalised() || !valueAxis.Auto ||
        std::any_of(data.series.begin(), data.series.end(), [](const Series& s) { return s.HasData(); });
    TextStyle title = valueAxis.Title;
    const double titleHeight = chart.MeasureText(title).height;
    // KeepFirstFailure keeps the first failing outcome, so drawing goes on after an axis fails.
    // The grid lines span the frame only when the axis shows its grid.
    ViewOutput::KeepFirstFailure(result.outcome,
                                 chart.DrawXAxis(f.left, f.bottom, f.width, timeAxis, titleHeight / 3,
                                                 timeAxis.ShowGrid ? f.height : 0, 1, -1));
    ViewOutput::KeepFirstFailure(result.outcome, chart.DrawYAxis(f.left, f.bottom, f.height, valueAxis,
                                                                 valueAxis.ShowGrid ? f.width : 0, 1, -1));

    // Series.
    if (d.valueRangeUsable) {
        for (size_t i = 0; i < data.series.size(); ++i) {
            SeriesStyle style = StyleOf(records, i);
            chart.SetLineStyle(style.MainLine);
            for (const PathPoint& p : SeriesPath(data.series[i], d.time, d.value, f, data.Normalised())) {
                // Every path point, gap points included, gets a marker.
                chart.PlotTo(p.x, p.y, p.draw ? 2 : 3);
                chart.DrawSymbolStyle(p.x, p.y, style, 1);
            }
        }
    }

    // Headings: the two lines over the middle of the plot, their room's top above its frame.
    chart.SetPenProperty(General_Utilities::ColorBlack, "C");
    if (headed)
        QXPost_Module::DrawTitles(chart, f.left + f.width / 2, f.bottom + f.height + 0.05 + headingHeight,
                                  headings);

    // Legend.
    d.legend = LegendFor(
        data, LinesShown(records.styles ? *records.styles : SeriesList{}, data.series.size()),
        [&chart](const std::string& text, double size) {
            return chart.MeasureTextRecord(text, static_cast<float>(size), chart.DefaultFont, false, false)
                .width;
        });
    // The legend's place is a fraction of the frame. For example, legendX 0.7 with left 0.75 and
    // width 8 gives 0.75 + 5.6 = 6.35 in.
    d.legendLeft = records.legendX * f.width + f.left;
    d.legendTop = records.legendY * f.height + f.bottom;
    const double w = d.legend.width, h = d.legend.height;
    if (legendPicture && target == PlotOutputState::Screen && surface == Surface::Window) {
        // The floating picture is placed from the page top, hence pageHeight - legendTop. Drawing
        // at (0, h) puts the legend's top-left at the picture's top-left.
        ViewOutput::BeginFloating(chart, picture, *legendPicture, d.legendLeft, d.pageHeight - d.legendTop, w,
                                  h);
        DrawSeriesLegend(chart, 0, h, d.legend, records);
        ViewOutput::ShowPicture(chart, *legendPicture);
        return result;
    }
    // The five corners close the box back on its first corner, with legendTop as the upper edge.
    const double xs[] = {d.legendLeft, d.legendLeft + w, d.legendLeft + w, d.legendLeft, d.legendLeft};
    const double ys[] = {d.legendTop, d.legendTop, d.legendTop - h, d.legendTop - h, d.legendTop};
    const Colour fill =
        target == PlotOutputState::Metafile ? chart.PlotBackColor : General_Utilities::ColorWhite;
    chart.DrawPolygon(xs, ys, fill, -1, General_Utilities::ColorBlack);
    DrawSeriesLegend(chart, d.legendLeft, d.legendTop, d.legend, records);
    if (target == PlotOutputState::Screen) ViewOutput::ShowPicture(chart, picture);
    return result;
}

}  // namespace TimeSeries
