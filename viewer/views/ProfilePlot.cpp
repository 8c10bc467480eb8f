/*
 * Paints one vertical-profile chart on the chart engine's current target, in a fixed order: page,
 * frame, axes (with the left margin widened for the elevation labels), model path, water surface,
 * measured overlay, heading and key. The geometry comes from ProfileChart's functions; this file
 * turns it into engine calls, with PlotTo moving on code 3 and drawing on code 2. ChartRecords is
 * read and written: its axis records take their ranges and its statistics carry into the next
 * drawing. Axis and comparison failures are kept, the first one winning, while drawing goes on.
 */
#include "ProfilePlot.h"

#include <algorithm>
#include <cmath>

#include "AxisLayout.h"
#include "PagePlots.h"

namespace VerticalProfile {

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

namespace {

constexpr uint32_t kYellow = General_Utilities::ColorYellow;

void SelectPen(Chart& chart, float thickness, uint32_t colour, int32_t pattern) {
    LineStyle pen;
    pen.LineThickness = thickness;
    pen.LineColor = colour;
    pen.LinePattern = pattern;
    chart.SetLineStyle(pen);
}

void Polyline(Chart& chart, const std::vector<Point>& points) {
    // An empty list draws nothing and a single point only moves the pen.
    for (size_t i = 0; i < points.size(); ++i) chart.PlotTo(points[i].x, points[i].y, i == 0 ? 3 : 2);
}

void Box(Chart& chart, double x0, double y0, double x1, double y1, uint32_t fill, bool outline) {
    const double xs[] = {x0, x1, x1, x0, x0};
    const double ys[] = {y0, y0, y1, y1, y0};
    // A closed five-point ring; without an outline the border takes the fill colour, so none
    // shows.
    chart.DrawPolygon(xs, ys, fill, -1, outline ? General_Utilities::ColorBlack : fill);
}

void Text(Chart& chart, double x, double y, const KeyText& t) {
    chart.SetPenProperty(t.colour, "C");
    chart.PlotText(x, y, t.text, static_cast<float>(t.size), chart.DefaultFont, 0, t.bold, false,
                   static_cast<int16_t>(t.anchor));
}

// The key's contents with its top-left corner at (x0, y0): on a page on a yellow box of its own, in
// the window on the key picture's yellow.
void PaintKey(Chart& chart, const KeyLayout& key, double x0, double y0) {
    // In the window no box is drawn: the key picture's own background, set to yellow before
    // painting, stands in for it.
    if (key.onPage) Box(chart, x0, y0, x0 + key.width, y0 - key.height, kYellow, true);
    Box(chart, x0, y0, x0 + key.width, y0 - kKeyBand, kBlue, key.onPage);
    for (const KeyLine& l : key.lines) {
        SelectPen(chart, static_cast<float>(l.thickness), l.colour, 0);
        chart.PlotTo(x0 + l.x0, y0 + l.y0, 3);
        chart.PlotTo(x0 + l.x1, y0 + l.y0, 2);
    }
    for (const KeyText& t : key.texts) Text(chart, x0 + t.x, y0 + t.y, t);
    // Back to a thin black pen so later drawing does not inherit the last sample line's pen.
    SelectPen(chart, 0.001f, kBlack, 0);
}

}  // namespace

Loaded<Drawing> DrawProfile(Chart& chart, PlotPicture& picture, PlotPicture* keyPicture, Surface surface,
                            double pageWidth, double pageHeight, const LinkageReader& reader,
                            const Profile& profile, ChartRecords& records) {
    Loaded<Drawing> result;
    Drawing& d = result.value;
    // Read before BeginPage, which may start a new page on the chart.
    const PlotOutputState target = chart.State.OutputState;
    const Loaded<ViewOutput::PageSize> page = ViewOutput::BeginPage(chart, picture, pageWidth, pageHeight);
    if (!page) {
        result.outcome = page.outcome;
        return result;
    }
    d.pageWidth = page.value.width;
    d.pageHeight = page.value.height;
    d.frame = ScreenFrame(d.pageWidth, d.pageHeight);
    Frame& f = d.frame;
    if (f.width <= 0 || f.height <= 0) {
        // A picture not yet sized (a window before it is shown) has no room for a plot.
        if (target == PlotOutputState::Screen) chart.ReleasePicture();
        return result;
    }

    // Axes; the elevation axis' labels and title take the room they need on the left.
    d.axes = PrepareAxes(*records.valueAxis, *records.elevationAxis, profile, f);
    const double room =
        Plotting_Module::YAxisLeftRoom(d.axes.elevation, 1.0, -1, chart.AxisContextForTarget()) + 0.03;
    // The margin widens only when the labels need more than the current left edge and the page
    // still has width after the 0.25 in right margin: room 0.9 on a 6 in page turns 5.15 in of
    // width into 4.85. xPerInch is recomputed because PrepareAxes used the old width; the height,
    // and so yPerInch, stay.
    if (room > f.left && d.pageWidth - room - 0.25 > 0) {
        f.width -= room - f.left;
        f.left = room;
        d.axes.xPerInch = (d.axes.value.MaxValue - d.axes.value.MinValue) / f.width;
    }
    ViewOutput::KeepFirstFailure(result.outcome, chart.DrawXAxis(f.left, f.bottom, f.width, d.axes.value,
                                                                 0.03, records.grid ? f.height : 0, 1.0, -1));
    ViewOutput::KeepFirstFailure(result.outcome, chart.DrawYAxis(f.left, f.bottom, f.height, d.axes.elevation,
                                                                 records.grid ? f.width : 0, 1.0, -1));

    // The model's profile and its water surface.
    SelectPen(chart, 0.02f, kModelRed, 0);
    const std::vector<Point> model = ModelPath(profile, d.axes, f);
    Polyline(chart, model);
    SelectPen(chart, 0.001f, kBlack, 2);
    const double surfaceY = SurfaceY(profile, d.axes, f);
    chart.PlotTo(f.left, surfaceY, 3);
    chart.PlotTo(f.left + f.width, surfaceY, 2);

    // Measured profiles.
    uint32_t headingColour = kBlack;
    if (records.measured) {
        Loaded<MeasuredOverlay> overlay =
            Measured(reader, profile, *records.measured, records.options, d.axes, f, records.statistics);
        ViewOutput::KeepFirstFailure(result.outcome, overlay.outcome);
        // Only an overlay that tests true is drawn and its statistics stored for the next drawing.
        if (overlay) {
            d.measured = std::move(overlay.value);
            records.statistics = d.measured.statistics;
            for (const MeasuredLine& line : d.measured.lines) {
                SelectPen(chart, 0.02f, line.colour, 0);
                Polyline(chart, line.points);
            }
            for (const Point& p : d.measured.markers)
                chart.DrawSymbol(p.x, p.y, 0.05, 3, 0.02, kBlue, 1, kBlue, 0);
            SelectPen(chart, 0.001f, kBlack, 0);
            if (d.measured.AnyDrawn()) headingColour = d.measured.headingColour;
        }
    }

    // Heading.
    chart.SetPenProperty(headingColour, "C");
    chart.PlotText(f.left + f.width / 2, f.bottom + f.height + 0.075, Heading(records.segment), 10,
                   chart.DefaultFont, 0, true, false, 4);

    // Key.
    const bool window = surface == Surface::Window && target == PlotOutputState::Screen && keyPicture;
    KeyInput in;
    // Anywhere but the window's screen with a key picture, the key goes onto the page with a
    // separator above its data block.
    in.onPage = !window;
    in.separator = !window;
    in.height = KeyHeight(d.measured.AnyDrawn());
    in.currentJday = records.currentJday;
    // The index is checked against the list, since lastProfile comes from the overlay.
    if (records.measured && d.measured.lastProfile >= 0 &&
        static_cast<size_t>(d.measured.lastProfile) < records.measured->profiles.size())
        in.profile = &records.measured->profiles[static_cast<size_t>(d.measured.lastProfile)];
    in.statistics = records.statistics;
    in.lines = records.statisticLines;
    d.key = Key(in, [&chart](const std::string& text, double size, bool bold) {
        return chart.MeasureTextRecord(text, static_cast<float>(size), chart.DefaultFont, bold, false).width;
    });
    double left = records.keyLeft, top = records.keyTop;
    if (left < 0 || top < 0) {
        std::vector<std::vector<Point>> lines{model};
        for (const MeasuredLine& line : d.measured.lines) lines.push_back(line.points);
        const Point place = KeyPlace(f, d.key.width, d.key.height, surfaceY, lines);
        left = place.x;
        // KeyPlace gives y upward from the page's bottom, and the records hold inches from its
        // top: on a 4 in page, y = 3.2 becomes top = 0.8.
        top = d.pageHeight - place.y;
    }
    // The std::max keeps clamp's bounds ordered when the key is wider or taller than the page,
    // which pins it at 0.
    d.keyLeft = std::clamp(left, 0.0, std::max(0.0, d.pageWidth - d.key.width));
    d.keyTop = std::clamp(top, 0.0, std::max(0.0, d.pageHeight - d.key.height));
    if (window) {
        keyPicture->BackColor = kYellow;
        ViewOutput::BeginFloating(chart, picture, *keyPicture, d.keyLeft, d.keyTop, d.key.width,
                                  d.key.height);
        // The key's own picture has its origin at the bottom-left, so its top-left corner is at y
        // = key height.
        PaintKey(chart, d.key, 0, d.key.height);
        ViewOutput::ShowPicture(chart, *keyPicture);
        return result;
    }
    // Converted back from inches from the top to the page's upward y.
    PaintKey(chart, d.key, d.keyLeft, d.pageHeight - d.keyTop);
    if (target == PlotOutputState::Screen) ViewOutput::ShowPicture(chart, picture);
    return result;
}

}  // namespace VerticalProfile
