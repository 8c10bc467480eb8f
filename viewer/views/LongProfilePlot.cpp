#include "LongProfilePlot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "Formatting.h"
#include "FrameClip.h"
#include "PagePlots.h"
#include "PostDrawing.h"

namespace LongProfile {

using General_Utilities::Colour;
using General_Utilities::ColorBlack;
using General_Utilities::ColorWhite;
using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

namespace {

LineStyle Pen(float thickness, Colour colour) {
    LineStyle pen;
    pen.LineThickness = thickness;
    pen.LineColor = colour;
    pen.LinePattern = 0;
    return pen;
}

// A line of page points, cut at the plot area's edges.
void PagePolyline(Chart& chart, const std::vector<Point>& points, const Frame& f) {
    for (const std::vector<Point>& piece : FrameClip::ClipPolyline(PlotFrame(f), points))
        for (size_t i = 0; i < piece.size(); ++i) chart.PlotTo(piece[i].x, piece[i].y, i == 0 ? 3 : 2);
}

// A line of data points.
void Polyline(Chart& chart, const std::vector<Point>& points, const Frame& f) {
    std::vector<Point> page(points.size());
    for (size_t i = 0; i < points.size(); ++i) page[i] = {f.X(points[i].x), f.Y(points[i].y)};
    PagePolyline(chart, page, f);
}

// A text at a size in points that the picture's scale s then shrinks, as every text of the plot.
void Text(Chart& chart, double x, double y, const std::string& text, double size, double s, bool bold,
          int16_t alignment) {
    chart.PlotText(x, y, text, static_cast<float>(size * s), chart.DefaultFont, 0, bold, false, alignment);
}

std::pair<double, double> Measured(Chart& chart, const std::string& text, double size, double s, bool bold) {
    const Plotting_Module::TextExtent e =
        chart.MeasureTextRecord(text, static_cast<float>(size * s), chart.DefaultFont, bold, false);
    return {e.width, e.height};
}

// The white box of a legend on a page, its top-left corner at (x0, y0).
void PaintLegendBox(Chart& chart, double x0, double y0, double width, double height) {
    const double xs[] = {x0, x0, x0 + width, x0 + width, x0};
    const double ys[] = {y0, y0 - height, y0 - height, y0, y0};
    chart.DrawPolygon(xs, ys, ColorWhite, -1, ColorBlack);
}

// Where the legend goes, by one rule on every target (the window's picture, an image, a metafile, a
// printed page): its top-left corner from the page's top-left corner, the legend kept on the page.
// Before the user has placed it, it opens where it covers nothing of the section (LegendPlace), lower
// than `height` (down to `smallest`) where only that keeps it clear. In the window, one dragged off the
// picture comes back near its top-left corner; on a page it stays inside the plot area. Returns the
// height the legend is to be laid out at.
double PlaceLegend(Drawing& d, const PlotInputs& in, bool window, double width, double height,
                   double smallest) {
    const Frame& f = d.frame;
    Point corner{f.width * in.legendX + f.left, f.height * in.legendY + f.baseline};  // y upward
    if (in.legendAuto) {
        const LinkageFile& file = in.reader->File();
        const auto page = [&f](std::vector<Point> line) {
            for (Point& p : line) p = {f.X(p.x), f.Y(p.y)};
            return line;
        };
        // The grey cells that do not exist fill the grid below the bed.
        const bool underBottom = in.mode == Mode::Contours || in.vectors.gridActive;
        const LegendSpot spot = LegendPlace(f, width, height, smallest, page(SurfaceLine(file, *in.section)),
                                            page(BottomLine(file, in.section->branch)), underBottom);
        corner = spot.corner;
        height = spot.height;
    }
    if (!window) corner = KeepInPlot(f, corner, width, height);
    double left = corner.x;
    const double top = corner.y;
    double fromTop = f.pageHeight - top;
    if (window && (std::fabs(top) > f.pageHeight || left > f.pageWidth || left < -0.5 || !std::isfinite(top) ||
                   !std::isfinite(left))) {
        left = 1;
        fromTop = 1;
    }
    // Wholly on the page, where the page has room for it.
    d.legendLeft = std::clamp(left, 0.0, std::max(0.0, f.pageWidth - width));
    d.legendTop = std::clamp(fromTop, 0.0, std::max(0.0, f.pageHeight - height));
    d.legendWidth = width;
    d.legendHeight = height;
    d.legendShown = true;
    return height;
}

// Begins the legend: in the window its own picture (world window its own inches, y upward), on a page
// its box. Returns the box's top-left corner in the coordinates the legend is drawn in.
Point BeginLegend(Chart& chart, PlotPicture& page, PlotPicture* legendPicture, Drawing& d) {
    if (legendPicture) {
        legendPicture->BackColor = ColorWhite;
        ViewOutput::BeginFloating(chart, page, *legendPicture, d.legendLeft, d.legendTop, d.legendWidth,
                                  d.legendHeight);
        return {0, d.legendHeight};
    }
    const Point corner{d.legendLeft, d.frame.pageHeight - d.legendTop};
    PaintLegendBox(chart, corner.x, corner.y, d.legendWidth, d.legendHeight);
    return corner;
}

void EndLegend(Chart& chart, PlotPicture* legendPicture) {
    if (legendPicture) ViewOutput::ShowPicture(chart, *legendPicture);
}

// ---- Vectors ------------------------------------------------------------------------------------------

void DrawVectorLegend(Chart& chart, PlotPicture& page, PlotPicture* legendPicture, Drawing& d, const PlotInputs& in) {
    const double s = d.frame.s;
    chart.SetPenProperty(0, "P");
    const std::string exag =
        "Vertical Exageration: " + General_Utilities::ToText(General_Utilities::RoundSignificant(
                                       static_cast<float>(in.vectors.verticalExag), 2));
    const auto [w, h] = Measured(chart, exag, 10, s, false);
    Plotting_Module::VectorStyle style;
    style.ShaftLine = Pen(0.01f, in.vectorColour);
    style.HeadColor = in.vectorColour;
    style.FillHead = in.vectorFill;
    style.HeadLength = in.vectors.arrowSize;
    style.HeadRatio = kArrowHeadRatio;
    // The reference arrow, 1 in long and pointing left, its head as large as a cell's at the reference
    // speed, stands between the speed (left of it), the exaggeration (below) and the heading and date
    // (above): in a box of 2 x 1 in its left end lies 0.9 in from the box's left edge and its middle
    // 0.4 in above the box's bottom. A head that would come nearer the texts than 0.05 in makes the box
    // larger (its extent about the arrow's point from the engine's geometry, a head of a negative size
    // pointing back past the tail), up to the plot area's size; in a box held to that size the arrow's
    // point stays inside, below the date, and whatever the box cannot hold is cut at its edges as the
    // plot's arrows are at the plot area.
    const Plotting_Module::ArrowGeometry g =
        Plotting_Module::VectorArrowGeometry(0, 0, 1, 0, style, kArrowDirection);
    double left = std::min(g.from.x, g.to.x), right = std::max(g.from.x, g.to.x), low = 0, high = 0;
    if (g.head)
        for (const Plotting_Module::PointF& p : g.headPolygon) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            left = std::min(left, p.x), right = std::max(right, p.x);
            low = std::min(low, p.y), high = std::max(high, p.y);
        }
    constexpr double kClear = 0.05;
    const double clearX = 0.9 - left, clearY = std::max(0.4, 0.01 + h + kClear - low);
    const double narrowest = std::max(2.0, 1.2 * w);
    const double width = std::min(std::max(narrowest, clearX + right + 0.1), std::max(narrowest, d.frame.width));
    const double height =
        std::min(std::max(1.0, clearY + high + kClear + 2.5 * h), std::max(1.0, d.frame.height));
    const double arrowX = std::min(clearX, std::max(1.4, width - 0.1 - right));
    const double arrowY = std::min(clearY, std::max(0.4, height - 2.5 * h - kClear));
    PlaceLegend(d, in, legendPicture != nullptr, width, height, height);
    const Point top = BeginLegend(chart, page, legendPicture, d);
    const double x0 = top.x, y0 = top.y - d.legendHeight;
    const double c = d.legendWidth / 2 + x0;
    chart.SetPenProperty(ColorBlack, "C");
    Text(chart, c, top.y - 0.02, "Vector Plot", 12, s, true, 6);
    Text(chart, c, top.y - 1.5 * h, "Date: " + in.timeText, 10, s, true, 6);
    const Arrow reference{x0 + arrowX, y0 + arrowY, 1, 0, in.vectors.arrowSize};
    static thread_local ArrowPieces cut;
    cut.Clear();
    switch (FitArrow({x0, y0, x0 + d.legendWidth, y0 + d.legendHeight}, reference, cut)) {
        case ArrowFit::Inside: {
            Plotting_Module::ArrowEnds ends;
            chart.DrawVectorArrow(reference.x, reference.y, 1, 0, style, kArrowDirection, ends);
            break;
        }
        case ArrowFit::Cut: chart.DrawArrowPieces(cut, style); break;
        case ArrowFit::Nowhere: break;
    }
    chart.SetPenProperty(ColorBlack, "C");
    const std::string speed = General_Utilities::ToText(General_Utilities::RoundSignificant(d.reference, 2));
    Text(chart, x0 + 0.85, y0 + arrowY, speed + " m/s", 10, s, false, 8);
    Text(chart, c, y0 + 0.01, exag, 10, s, false, 4);
    EndLegend(chart, legendPicture);
}

void DrawVectors(Chart& chart, PlotPicture& page, PlotPicture* legendPicture, Drawing& d, PlotInputs& in) {
    const LinkageFile& file = in.reader->File();
    const Section& section = *in.section;
    float scale = in.vectorScale ? *in.vectorScale : in.vectors.vectorScale;
    d.reference = ReferenceSpeed(section, in.vectors.scaleAuto, scale);
    if (in.vectorScale) *in.vectorScale = scale;
    // Kept from drawing to drawing: a branch's arrows run to megabytes.
    static thread_local VectorLayout v;
    LayOutVectors(file, section, d.grid, d.frame, in.vectors, d.reference, v);

    if (!v.inactive.empty()) {
        std::vector<Chart::RectF> cells;
        cells.reserve(v.inactive.size());
        for (const Rect& r : v.inactive) cells.push_back({r.x1, r.y1, r.x2, r.y2});
        chart.FillRects(cells, General_Utilities::Palette16[7], ColorBlack);
    }
    LineStyle pen = Pen(in.vectorFill ? 0.002f : 0.01f, in.vectorColour);
    chart.SetLineStyle(pen);
    Plotting_Module::VectorStyle style;
    style.ShaftLine = Pen(0.01f, in.vectorColour);
    style.HeadColor = in.vectorColour;
    style.FillHead = in.vectorFill;
    style.HeadRatio = kArrowHeadRatio;
    chart.DrawVectorArrows(v.arrows, style, kArrowDirection);
    chart.DrawArrowPieces(v.cut, style);
    // Slow water is a cross in every wet cell: one batch of lines.
    static thread_local std::vector<Plotting_Module::PointF> marks;
    marks.clear();
    for (const Point& m : v.markers) marks.push_back({m.x, m.y});
    chart.DrawSymbols(marks, 0.01, 2, 0.01, in.vectorColour);

    if (in.showSurface) {
        chart.SetLineStyle(in.surfaceLine);
        Polyline(chart, SurfaceLine(file, section), d.frame);
    }
    chart.SetLineStyle(in.bottomLine);
    Polyline(chart, BottomLine(file, section.branch), d.frame);
    DrawVectorLegend(chart, page, legendPicture, d, in);
}

// ---- Contours -----------------------------------------------------------------------------------------

// Whether the mesh contoured from the points lies inside the plot area: its nodes are the points, or,
// gridded, lie among the points' elevations within the gridding's distances.
bool PointsInside(const PointSet& points, const Frame& f) {
    if (points.x.empty()) return true;
    const auto [xMin, xMax] = std::minmax_element(points.x.begin(), points.x.end());
    const auto [yMin, yMax] = std::minmax_element(points.y.begin(), points.y.end());
    const FrameClip::Frame plot = PlotFrame(f);
    const double lo = std::min<double>(*xMin, std::min(points.xStart, points.xEnd)),
                 hi = std::max<double>(*xMax, std::max(points.xStart, points.xEnd));
    return plot.Holds(f.X(lo), f.Y(*yMin)) && plot.Holds(f.X(hi), f.Y(*yMax));
}

// Whether a traced line or band lies wholly inside the plot area.
bool Inside(const Contour_Module::ContourPolyline& p, const Frame& f) {
    if (p.X.empty()) return true;
    const auto [xMin, xMax] = std::minmax_element(p.X.begin(), p.X.end());
    const auto [yMin, yMax] = std::minmax_element(p.Y.begin(), p.Y.end());
    const FrameClip::Frame plot = PlotFrame(f);
    return plot.Holds(f.X(*xMin), f.Y(*yMin)) && plot.Holds(f.X(*xMax), f.Y(*yMax));
}

// The bands, one batch per value in the order the values first come (a band the engine makes twice
// is painted over by its second value), each piece cut at the plot area's edges.
void DrawBands(Chart& chart, const Contour_Module::ContourPolylineList& regions, const Frame& f, float lo, float hi) {
    struct Group {
        float level = 0;
        std::vector<double> xs, ys;
        std::vector<int64_t> starts{0};
    };
    // Kept from drawing to drawing: the bands of a branch run to megabytes.
    static thread_local std::vector<Group> groups;
    static thread_local std::vector<Point> ring;
    const FrameClip::Frame plot = PlotFrame(f);
    size_t used = 0;
    std::unordered_map<uint32_t, size_t> byLevel;
    for (int32_t r = 0; r < regions.size(); ++r) {
        const Contour_Module::ContourPolyline p = regions[r];
        const auto [it, fresh] = byLevel.try_emplace(std::bit_cast<uint32_t>(p.Level + 0.0f), used);
        if (fresh) {
            if (used == groups.size()) groups.emplace_back();
            Group& g = groups[used++];
            g.level = p.Level;
            g.xs.clear();
            g.ys.clear();
            g.starts.assign(1, 0);
        }
        Group& g = groups[it->second];
        // Cutting costs a copy of the piece; a piece inside the plot area needs none.
        if (Inside(p, f)) {
            for (int32_t i = 0; i < p.nPts(); ++i) {
                g.xs.push_back(f.X(p.X[static_cast<size_t>(i)]));
                g.ys.push_back(f.Y(p.Y[static_cast<size_t>(i)]));
            }
        } else {
            ring.resize(static_cast<size_t>(p.nPts()));
            for (size_t i = 0; i < ring.size(); ++i) ring[i] = {f.X(p.X[i]), f.Y(p.Y[i])};
            for (const Point& q : FrameClip::ClipRing(plot, ring)) {
                g.xs.push_back(q.x);
                g.ys.push_back(q.y);
            }
        }
        if (g.xs.size() > static_cast<size_t>(g.starts.back())) g.starts.push_back(static_cast<int64_t>(g.xs.size()));
    }
    for (size_t i = 0; i < used; ++i) {
        const Group& g = groups[i];
        chart.FillPolygons(g.xs, g.ys, g.starts, General_Utilities::ValueToColor(g.level, lo, hi, false, false));
    }
}

// The bands on the screen, pixel by pixel from the triangles.
void FillBandsOnScreen(Chart& chart, const Contour_Module::ContourEngine& engine, const PixelBands& bands,
                       const Frame& f) {
    static thread_local std::vector<double> xs, ys;
    const std::vector<float>&nx = engine.NodeX(), &ny = engine.NodeY();
    xs.resize(nx.size());
    ys.resize(ny.size());
    for (size_t i = 0; i < xs.size(); ++i) xs[i] = f.X(nx[i]);
    for (size_t i = 0; i < ys.size(); ++i) ys[i] = f.Y(ny[i]);
    chart.FillBands(xs, ys, engine.NodeZ(), engine.Elements(), bands.bounds, bands.colours);
}

std::vector<Point> PageLine(const Contour_Module::ContourPolyline& line, const Frame& f) {
    std::vector<Point> points(static_cast<size_t>(line.nPts()));
    for (size_t i = 0; i < points.size(); ++i) points[i] = {f.X(line.X[i]), f.Y(line.Y[i])};
    return points;
}

void DrawLines(Chart& chart, const Contour_Module::ContourPolylineList& lines, const Frame& f,
               Contour_Module::ContourSettings& c) {
    const float first = c.Levels.front(), last = c.Levels.back();
    for (int32_t j = 0; j < lines.size(); ++j) {
        const Contour_Module::ContourPolyline line = lines[j];
        const bool major = Contour_Module::IsMajorLevel(c, line.Level);
        if (!c.ColorLines) {
            chart.SetLineStyle(major ? c.MajorLine : c.MinorLine);
        } else {
            LineStyle pen = Pen(major ? 0.02f : 0.01f, General_Utilities::ValueToColor(line.Level, first, last, false, false));
            chart.SetLineStyle(pen);
        }
        if (Inside(line, f)) {
            for (int32_t q = 0; q < line.nPts(); ++q)
                chart.PlotTo(f.X(line.X[static_cast<size_t>(q)]), f.Y(line.Y[static_cast<size_t>(q)]),
                             q == 0 ? 3 : 2);
        } else {
            PagePolyline(chart, PageLine(line, f), f);
        }
    }
}

void DrawLineLabels(Chart& chart, const Contour_Module::ContourPolylineList& lines, const Frame& f,
                    Contour_Module::ContourSettings& c) {
    for (int32_t j = 0; j < lines.size(); ++j) {
        const Contour_Module::ContourPolyline line = lines[j];
        if (!Contour_Module::IsMajorLevel(c, line.Level)) continue;
        TextStyle style = c.LabelText;
        style.Caption = ValueText(line.Level, style.Prec_Type, style.Precision);
        const double width = chart.MeasureText(style).width;
        for (const LineLabel& l : PlaceLineLabels(PageLine(line, f), width, c.LabelSpacing)) {
            if (!PlotFrame(f).Holds(l.x, l.y)) continue;
            TextStyle label = style;
            label.TextAngle = static_cast<float>(l.angle);
            int16_t centred = 5;
            chart.DrawLabel(l.x, l.y, label, centred);
        }
    }
}

void DrawPosted(Chart& chart, const PointSet& points, const Frame& f, Contour_Module::ContourSettings& c,
                const SymbolStyle& chosen) {
    PostStyle& post = c.PointPost;
    const FrameClip::Frame plot = PlotFrame(f);
    if (post.ShowLabels) {
        chart.SetPenProperty(post.Series.MainSymbol.SymColor, "C");
        for (size_t n = 0; n < points.x.size(); ++n) {
            if (!plot.Holds(f.X(points.x[n]), f.Y(points.y[n]))) continue;
            TextStyle label = post.Label;
            label.Caption = ValueText(points.z[n], label.Prec_Type, label.Precision);
            int16_t centred = 5;
            chart.DrawLabel(f.X(points.x[n]), f.Y(points.y[n]), label, centred);
        }
    }
    if (post.ShowSymbols) {
        SymbolStyle& symbol = post.Series.MainSymbol;
        symbol.Symbol = chosen.Symbol;
        symbol.SymSize = chosen.SymSize;
        symbol.SymColor = chosen.SymColor;
        symbol.SymFillType = chosen.SymFillType;
        symbol.SymFillColor = chosen.SymFillColor;
        symbol.SymLineThickness = 0.01f;
        for (size_t n = 0; n < points.x.size(); ++n)
            if (plot.Holds(f.X(points.x[n]), f.Y(points.y[n])))
                chart.DrawSymbolStyle(f.X(points.x[n]), f.Y(points.y[n]), post.Series, 1);
    }
}

void DrawMeasured(Chart& chart, Drawing& d, PlotInputs& in, Loaded<Drawing>& result) {
    if (!in.useMeasured || !in.measuredPost || !in.measured.data || !in.measured.data->loaded) return;
    Loaded<MeasuredPosts> posts = PlaceMeasured(*in.reader, *in.section, d.frame, in.measured);
    ViewOutput::KeepFirstFailure(result.outcome, posts.outcome);
    if (!posts) return;
    PostStyle& post = *in.measuredPost;
    if (post.ShowSymbols)
        for (const Point& p : posts.value.symbols) chart.DrawSymbolStyle(p.x, p.y, post.Series, 1);
    if (post.ShowLabels)
        for (const PostedValue& v : posts.value.values) {
            TextStyle label = post.Label;
            label.Caption = General_Utilities::ToText(v.value);
            chart.PlotValueText(v.x, v.y, label, 0, 5);
        }
    chart.SetPenProperty(0.01, "T");
    // The error statistics stack upward from near the plot's lower right corner; "NA" where a profile
    // matched but none of its depths could be compared (no statistic is not a perfect fit).
    if (!in.contour->ShowLegend || !in.showErrors || !posts.value.matched) return;
    const std::array<float, 4>& stats = posts.value.statistics;
    TextStyle style = in.userX->Label;
    style.TextSize = (style.TextSize > 0 ? style.TextSize : 8) * 1.5f;
    style.TextBold = true;
    style.Prec_Type = 2;
    style.Caption = "Avg Err: " + General_Utilities::FormatDecimals(stats[1], 2, 0);
    const Plotting_Module::TextExtent size = chart.MeasureText(style);
    const Frame& f = d.frame;
    const double x = f.left + f.width - 0.1 - size.width;
    double y = f.baseline + 0.15;
    for (size_t j = 0; j < stats.size(); ++j) {
        const VerticalProfile::StatisticLine& line = in.statisticLines[j];
        if (!line.use) continue;
        const int digits = j == 1 ? 2 : std::max(0, line.precision);
        TextStyle text = style;
        text.Precision = static_cast<int16_t>(digits);
        text.Caption = line.label + " " +
                       (posts.value.compared ? General_Utilities::FormatDecimals(stats[j], digits, 0) : "NA");
        y += size.height;
        chart.PlotValueText(x, y, text, 0, 1);
    }
}

void DrawContourLegend(Chart& chart, PlotPicture& page, PlotPicture* legendPicture, Drawing& d, const PlotInputs& in) {
    const Contour_Module::ContourSettings& c = *in.contour;
    const double s = d.frame.s;
    LegendInput li;
    li.levels = c.Levels;
    li.majorInterval = c.MajorInterval;
    li.reverseColors = c.ReverseColors;
    li.labelMinor = c.LabelMinor;
    li.fill = c.FillContours;
    li.clipRange = c.ClipRange;
    li.room = d.frame.height;
    li.precisionOption = c.LegendPrecisionOpt;
    li.precision = c.LegendPrecision;
    li.caption = in.caption;
    li.units = in.units;
    li.date = in.timeText;
    li.s = s;
    const Measure measure = [&chart, s](const std::string& text, float size, bool bold) {
        return Measured(chart, text, size, s, bold);
    };
    ContourLegend legend = LayOutContourLegend(li, measure);
    const double height =
        PlaceLegend(d, in, legendPicture != nullptr, legend.width, legend.height, legend.smallest);
    if (height < legend.height) {
        // Lower, to keep clear of the section: its bar squeezed into the room found.
        li.room = height;
        legend = LayOutContourLegend(li, measure);
        d.legendHeight = legend.height;
    }
    const Point corner = BeginLegend(chart, page, legendPicture, d);
    for (const LegendBox& b : legend.boxes) {
        const double xs[] = {corner.x + b.x1, corner.x + b.x2, corner.x + b.x2, corner.x + b.x1, corner.x + b.x1};
        const double ys[] = {corner.y + b.y1, corner.y + b.y1, corner.y + b.y2, corner.y + b.y2, corner.y + b.y1};
        LineStyle thin = Pen(0.01f, ColorBlack);
        chart.SetLineStyle(thin);
        chart.DrawPolygon(xs, ys, b.colour, -1, ColorBlack);
    }
    chart.SetPenProperty(ColorBlack, "C");
    for (const LegendText& t : legend.texts)
        Text(chart, corner.x + t.x, corner.y + t.y, t.text, t.size, s, t.bold, t.alignment);
    EndLegend(chart, legendPicture);
}

void DrawContours(Chart& chart, PlotPicture& page, PlotPicture* legendPicture, Drawing& d, PlotInputs& in,
                  Loaded<Drawing>& result) {
    if (in.contoursCancelled || !in.engine || !in.points || !in.contour) return;
    const LinkageFile& file = in.reader->File();
    Contour_Module::ContourSettings& c = *in.contour;
    Contour_Module::ContourEngine& engine = *in.engine;
    const Frame& f = d.frame;
    LoadPoints(engine, *in.points);
    // On the screen the bands are filled from the triangles, without their pieces.
    float lo = c.Levels.empty() ? 0 : c.Levels.front(), hi = c.Levels.empty() ? 0 : c.Levels.back();
    if (c.ReverseColors) std::swap(lo, hi);
    // The pixels fill whole triangles: only a mesh inside the plot area may be filled so.
    std::optional<PixelBands> pixelBands;
    if (c.FillContours && chart.FillsBands() && PointsInside(*in.points, f))
        pixelBands = BandsForPixels(c.Levels, c.ClipRange, lo, hi);
    const Contour_Module::ContourRun run = engine.Run(c, !pixelBands);
    d.messages = run.Messages;
    if (run.Stopped) return;
    d.contoured = true;
    if (c.FillContours && !c.Levels.empty()) {
        if (pixelBands)
            FillBandsOnScreen(chart, engine, *pixelBands, f);
        else
            DrawBands(chart, engine.FillRegions(), f, lo, hi);
    }
    // A section whose values all lie within one band traces no line: it is data like any other, so the
    // band, the bed, the surface and the legend are drawn as on any other day, and only the window's
    // status tells that there is no line (a message box at every step through a winter would take the
    // keys from the time list).
    d.noContourLine = c.ShowLines && engine.nLines() < 1;
    if (c.ShowLines && !c.Levels.empty()) DrawLines(chart, engine.ContourLines(), f, c);
    DrawPosted(chart, *in.points, f, c, in.postSymbol);
    if (c.ShowLabels && !c.Levels.empty()) DrawLineLabels(chart, engine.ContourLines(), f, c);
    chart.SetLineStyle(in.surfaceLine);
    Polyline(chart, SurfaceLine(file, *in.section), f);
    chart.SetLineStyle(in.bottomLine);
    Polyline(chart, BottomLine(file, in.section->branch), f);
    DrawMeasured(chart, d, in, result);
    if (c.ShowLegend) DrawContourLegend(chart, page, legendPicture, d, in);
}

}  // namespace

std::string NoContourLineText(const PointSet& points) {
    const auto text = [](float v) { return General_Utilities::ToText(v); };
    std::string said = "No contour line on this branch at this time step";
    if (!points.Empty())
        said += ": its values, " + text(points.zMin) + " to " + text(points.zMax) + ", cross no level";
    return said + ".";
}

double HeadingSpace(Chart& chart, const std::array<TextStyle, 3>& headings) {
    return QXPost_Module::TitleHeight(chart, headings);
}

Loaded<Drawing> DrawLongProfile(Chart& chart, PlotPicture& picture, PlotPicture* legendPicture, Surface surface,
                                double pageWidth, double pageHeight, PlotInputs& in) {
    Loaded<Drawing> result;
    Drawing& d = result.value;
    const PlotOutputState target = chart.State.OutputState;
    if (!in.reader || !in.reader->IsOpen() || !in.section || !in.userX || !in.userY || !in.headings) {
        result.outcome = Outcome::Refused("There is nothing to draw.");
        return result;
    }
    const Loaded<ViewOutput::PageSize> page = ViewOutput::BeginPage(chart, picture, pageWidth, pageHeight);
    if (!page) {
        result.outcome = page.outcome;
        return result;
    }
    const bool paper = target == PlotOutputState::Printer;
    const bool window = surface == Surface::Window && target == PlotOutputState::Screen && legendPicture;
    PlotPicture* legend = window ? legendPicture : nullptr;
    const double s = paper ? 1 : (in.s > 0.01 ? in.s : 1);
    if (!paper) chart.State.TextScale = static_cast<float>(s);
    const auto finish = [&] {
        if (target == PlotOutputState::Screen) ViewOutput::ShowPicture(chart, picture);
    };

    const LinkageFile& file = in.reader->File();
    const Section& section = *in.section;
    const Branch& br = section.branch;
    ValueAxis autoX = *in.userX, autoY = *in.userY;
    QXPost_Module::BuildBranchGrid(br.number, d.grid, file, autoX, autoY);
    d.x = ActiveAxis(*in.userX, autoX);
    d.y = ActiveAxis(*in.userY, autoY);

    PageInput pi;
    pi.width = page.value.width;
    pi.height = page.value.height;
    pi.s = s;
    pi.printer = paper;
    if (paper) {
        const General_Utilities::PageSetup& p = chart.Page();
        pi.margins = {p.LeftMargin, p.RightMargin, p.TopMargin, p.BottomMargin};
        QXPost_Module::DrawTitleBlock(chart, pi.margins.left, pi.margins.bottom,
                                      pi.width - pi.margins.left - pi.margins.right,
                                      pi.height - pi.margins.top - pi.margins.bottom, in.companyLines, in.borderLine);
    }
    pi.headingSpace = HeadingSpace(chart, *in.headings);
    d.frame = LayOut(pi, d.x, d.y);
    const Frame& f = d.frame;
    if (paper && !f.FitsOnPaper()) {
        result.outcome = Outcome::Refused(kLayoutRefused);
        return result;
    }
    if (!f.Drawable()) {
        finish();
        return result;
    }
    d.drawn = true;

    LineStyle pen = Pen(0.01f, ColorBlack);
    chart.SetLineStyle(pen);
    QXPost_Module::DrawTitles(chart, f.width / 2 + f.left, pi.height - s * pi.margins.top, *in.headings);
    if (in.gridLabel == 1) {
        TextStyle numbers = in.userX->Title;
        numbers.TextSize = 8;
        QXPrePro_Module::DrawSegmentNumbers(chart, br.ds, br.us, numbers, f.left, f.baseline, f.xPerInch,
                                            f.yPerInch, d.grid, 1, file);
    } else {
        TextStyle title = in.userY->Title;
        const double gap = chart.MeasureText(title).height / 2;
        ViewOutput::KeepFirstFailure(result.outcome,
                                     chart.DrawXAxis(f.left, f.baseline, f.width, DrawnDistanceAxis(d.x, br.number),
                                                     gap, f.height, 1.0, -1));
        ViewOutput::KeepFirstFailure(result.outcome,
                                     chart.DrawYAxis(f.left, f.baseline, f.height, d.y, f.width, 1.0, -1));
    }

    if (in.mode == Mode::Vectors)
        DrawVectors(chart, picture, legend, d, in);
    else
        DrawContours(chart, picture, legend, d, in, result);
    finish();
    return result;
}

}  // namespace LongProfile
