// Axes, marker symbols, vector arrows and series samples, painted from their layouts.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Chart.h"
#include "PixelDrawing.h"

namespace Plotting_Module {

// ---- Axes ----------------------------------------------------------------------------------------------

AxisContext Chart::AxisContextForTarget() {
    // The measure callback captures this, so the context must not outlive the chart. It reports
    // sizes in world units through MeasureText, which may raise the style's TextSize to 2.
    AxisContext c;
    c.defaultFont = DefaultFont;
    c.gridGrey = PaletteGrey;
    c.measure = [this](TextStyle& style, double& width, double& height) {
        const TextExtent e = MeasureText(style);
        width = e.width;
        height = e.height;
    };
    return c;
}

// Steps are replayed in their stored order. A Pen step changes the pen for every Line that follows
// it, until the next Pen step.
void Chart::PaintAxis(const AxisLayout& layout) {
    for (const AxisStep& step : layout.steps) {
        switch (step.kind) {
            case AxisStep::Kind::Pen: {
                LineStyle pen = step.pen;
                SetLineStyle(pen);
                break;
            }
            case AxisStep::Kind::Line:
                // Code 3 moves without drawing and 2 draws to the point, so each Line step is one
                // separate segment.
                PlotTo(step.x1, step.y1, 3);
                PlotTo(step.x2, step.y2, 2);
                break;
            case AxisStep::Kind::Label: {
                // Copied because DrawLabel may rewrite the style's size, font and alignment, while
                // the layout is const.
                TextStyle label = step.label;
                DrawLabel(step.x1, step.y1, label);
                break;
            }
        }
    }
    if (State.OutputState == PlotOutputState::Screen && State.CurrentPicture) State.CurrentPicture->Refresh();
}

Outcome Chart::DrawXAxis(double X0, double Y0, double length, const ValueAxis& axis, double labelGap,
                         double gridLength, double sizeScale, int position) {
    const AxisLayout layout =
        LayoutXAxis(X0, Y0, length, axis, labelGap, gridLength, sizeScale, position, AxisContextForTarget());
    // The error flag is kept even when the layout is refused. A non-empty message means nothing is
    // painted at all.
    if (layout.errorFlag) State.bErrorFlag = true;
    if (!layout.message.empty()) return Outcome::Refused(layout.message);
    PaintAxis(layout);
    return Outcome::Ok();
}

Outcome Chart::DrawYAxis(double X0, double Y0, double length, const ValueAxis& axis, double gridLength,
                         double sizeScale, int position) {
    const AxisLayout layout =
        LayoutYAxis(X0, Y0, length, axis, gridLength, sizeScale, position, AxisContextForTarget());
    if (layout.errorFlag) State.bErrorFlag = true;
    if (!layout.message.empty()) return Outcome::Refused(layout.message);
    PaintAxis(layout);
    return Outcome::Ok();
}

// ---- Symbols ---------------------------------------------------------------------------------------------

void Chart::DrawSymbol(double x, double y, double size, int kind, double lineThickness, Colour fillColor,
                       float sizeFactor, Colour color, int16_t fillType) {
    LineStyle pen;
    // Thicknesses above 0.08 are replaced by 0.02 rather than clamped to 0.08: 0.1 becomes 0.02,
    // while 0.05 stays 0.05.
    pen.LineThickness = static_cast<float>(lineThickness > 0.08 ? 0.02 : lineThickness);
    pen.LineColor = color;
    pen.LinePattern = 0;
    pen.LineEndCap = 512;
    SetLineStyle(pen);
    const SymbolShape shape =
        SymbolGeometry(kind, x, y, size, sizeFactor, InMetafile(), State.DpiX, State.DpiY, pen.LineThickness);
    for (const SymbolPart& part : shape.parts) {
        switch (part.kind) {
            case SymbolPart::Kind::Line:
            case SymbolPart::Kind::Path:
                // Line and Path parts move to their first point, then draw through the remaining
                // points in order.
                PlotTo(part.points.front().x, part.points.front().y, 3);
                for (size_t i = 1; i < part.points.size(); ++i) PlotTo(part.points[i].x, part.points[i].y, 2);
                break;
            case SymbolPart::Kind::Polygon: {
                std::vector<double> xs, ys;
                for (const PointF& p : part.points) {
                    xs.push_back(p.x);
                    ys.push_back(p.y);
                }
                // A fill type of -99 is passed through as it is; every other fill type is sent to
                // DrawPolygon as -1.
                DrawPolygon(xs, ys, fillColor, fillType == -99 ? -99 : -1, color);
                break;
            }
            case SymbolPart::Kind::Disc:
                // With fill type -99 the disc is skipped. Otherwise the symbol's pen is set again
                // after the circle, so later parts keep the symbol's pen.
                if (fillType != -99) {
                    DrawCircle(x, y, part.diameter, 0, fillColor, true);
                    SetLineStyle(pen);
                }
                break;
            case SymbolPart::Kind::Circle:
                DrawCircle(x, y, part.diameter, 0, color, false);
                break;
        }
    }
    // Leaves the pen at the symbol's centre, so the next relative drawing starts there.
    PlotTo(x, y, 3);
}

void Chart::DrawSymbolStyle(double x, double y, SeriesStyle& style, float sizeFactor) {
    SymbolStyle& s = style.MainSymbol;
    // A thickness outside 0 to 0.1 is replaced by the series line's thickness. The change is
    // written back into the caller's style.
    if (s.SymLineThickness < 0 || s.SymLineThickness > 0.1f)
        s.SymLineThickness = style.MainLine.LineThickness;
    DrawSymbol(x, y, s.SymSize, s.Symbol, s.SymLineThickness, s.SymFillColor, sizeFactor, s.SymColor,
               s.SymFillType);
    // Puts back the series line's pen that DrawSymbol replaced.
    SetLineStyle(style.MainLine);
}

void Chart::DrawVectorArrow(double x, double y, double u, double v, VectorStyle& style, int directionX,
                            ArrowEnds& ends) {
    // These defaults are written back into the caller's style, so later calls see them too.
    if (style.HeadRatio < 0.1f) style.HeadRatio = 3.0f;
    if (style.ShaftLine.LineThickness == 0) style.ShaftLine.LineThickness = 0.001f;
    LineStyle work = style.ShaftLine;
    work.LineThickness = std::min(work.LineThickness, 0.02f);
    SetLineStyle(work);
    // A directionX of 99 is drawn as 1.
    const int k = directionX == 99 ? 1 : directionX;
    const ArrowGeometry a = VectorArrowGeometry(x, y, u, v, style, k);
    // The tip is always reported in ends. The tail is reported only when there is a shaft;
    // otherwise x0 and y0 keep whatever the caller had in them.
    ends.x1 = static_cast<float>(a.to.x);
    ends.y1 = static_cast<float>(a.to.y);
    if (a.shaft) {
        ends.x0 = static_cast<float>(a.from.x);
        ends.y0 = static_cast<float>(a.from.y);
    }
    // With a filled head the narrowed shaft is drawn first, so the head covers its end. With an
    // open head the shaft is drawn last, at its full pen, over the white head.
    if (a.shaft && style.FillHead) {
        PlotTo(a.from.x, a.from.y, 3);
        PlotTo(a.to.x, a.to.y, 2);
    }
    const Colour fill = style.FillHead ? style.HeadColor : General_Utilities::ColorWhite;
    const Colour outline = style.FillHead ? style.HeadColor : style.ShaftLine.LineColor;
    // The anchor symbol is drawn with its own line thickness. DrawSymbolStyle then leaves the pen
    // set to the shaft's line.
    if (!style.DirectionOnly && style.AnchorSymbol.Symbol >= 1) {
        SeriesStyle anchor;
        anchor.MainLine = style.ShaftLine;
        anchor.MainLine.LineThickness = style.AnchorSymbol.SymLineThickness;
        anchor.MainSymbol = style.AnchorSymbol;
        DrawSymbolStyle(x, y, anchor, 1.0f);
    }
    // The head's outline is always a solid hairline, whatever the shaft's pattern.
    if (a.head) {
        LineStyle headPen = work;
        headPen.LineThickness = 0.001f;
        headPen.LinePattern = 0;
        SetLineStyle(headPen);
        std::vector<double> xs, ys;
        for (const PointF& p : a.headPolygon) {
            xs.push_back(p.x);
            ys.push_back(p.y);
        }
        DrawPolygon(xs, ys, fill, -1, outline);
    }
    if (a.shaft && !style.FillHead) {
        SetLineStyle(style.ShaftLine);
        PlotTo(a.from.x, a.from.y, 3);
        PlotTo(a.to.x, a.to.y, 2);
    }
}

namespace {

// The pens and the head's fill of arrows of a style, as DrawVectorArrow paints them: the shaft's pen at
// most 0.02 in wide (the shaft of a filled head), a hairline for the head's outline, in the head's
// colour when it is filled, else in the shaft's around a white head.
struct ArrowPens {
    LineStyle work, head;
    Colour fill = 0;
};
// These must stay in step with the pens DrawVectorArrow sets, because the batched and one-by-one
// paths are both expected to paint the same arrows.
ArrowPens PensOf(const VectorStyle& style) {
    ArrowPens p;
    p.work = style.ShaftLine;
    p.work.LineThickness = std::min(p.work.LineThickness, 0.02f);
    p.head = p.work;
    p.head.LineThickness = 0.001f;
    p.head.LinePattern = 0;
    p.head.LineColor = style.FillHead ? style.HeadColor : style.ShaftLine.LineColor;
    p.fill = style.FillHead ? style.HeadColor : General_Utilities::ColorWhite;
    return p;
}

}  // namespace

// The lines are already in device units here. An empty list returns before the painter or the pen
// is touched.
void Chart::DrawLineBatch(const std::vector<QLineF>& lines) {
    if (lines.empty()) return;
    // On the screen a solid pen one pixel wide sets its pixels directly, many times faster than
    // QPainter strokes a hundred thousand short lines.
    if (State.OutputState == PlotOutputState::Screen && State.CurrentPicture &&
        CanFillPixels(State.CurrentPicture->Image()) && pen_.style() == Qt::SolidLine && pen_.width() <= 1) {
        // Painting ends before the image's pixels are written directly, so painter output and
        // direct writes do not interleave.
        EndPainting();
        DrawLinePixels(State.CurrentPicture->Image(), lines, pen_.color().rgb());
        return;
    }
    if (QPainter* painter = Painter()) painter->drawLines(lines.data(), static_cast<int>(lines.size()));
}

// Each symbol is drawn with its fill colour equal to its line colour, fill type 0 and size factor
// 1.
void Chart::DrawSymbols(std::span<const PointF> at, double size, int kind, double lineThickness, Colour color) {
    if (at.empty()) return;
    LineStyle pen;
    pen.LineThickness = static_cast<float>(lineThickness > 0.08 ? 0.02 : lineThickness);
    pen.LineColor = color;
    pen.LinePattern = 0;
    pen.LineEndCap = 512;
    // The shape does not change from place to place: worked out once at the origin.
    const SymbolShape shape =
        SymbolGeometry(kind, 0, 0, size, 1, InMetafile(), State.DpiX, State.DpiY, pen.LineThickness);
    const bool linesOnly = std::all_of(shape.parts.begin(), shape.parts.end(), [](const SymbolPart& part) {
        return part.kind == SymbolPart::Kind::Line || part.kind == SymbolPart::Kind::Path;
    });
    // A shape with any polygon, disc or circle falls back to drawing each symbol one by one
    // through DrawSymbol.
    if (!linesOnly) {
        for (const PointF& p : at) DrawSymbol(p.x, p.y, size, kind, lineThickness, color, 1, color, 0);
        return;
    }
    SetLineStyle(pen);
    const WorldWindow w = Window();
    // Kept across calls so its capacity is reused. Because it is thread_local, each thread has its
    // own list.
    static thread_local std::vector<QLineF> lines;
    lines.clear();
    for (const PointF& p : at)
        for (const SymbolPart& part : shape.parts)
            for (size_t i = 1; i < part.points.size(); ++i) {
                const PointF a = part.points[i - 1], b = part.points[i];
                // Each symbol's offsets are added to its point and mapped without rounding, unlike
                // ToDevice. For example, with WorldLeft 0 and ScaleX 100, point x 1.5 plus offset
                // 0.05 gives 155.
                lines.emplace_back((p.x + a.x - w.WorldLeft) * w.ScaleX, (w.WorldTop - p.y - a.y) * w.ScaleY,
                                   (p.x + b.x - w.WorldLeft) * w.ScaleX, (w.WorldTop - p.y - b.y) * w.ScaleY);
            }
    DrawLineBatch(lines);
}

void Chart::DrawVectorArrows(std::span<const VectorSpec> vectors, VectorStyle& style, int directionX) {
    if (style.HeadRatio < 0.1f) style.HeadRatio = 3.0f;
    if (style.ShaftLine.LineThickness == 0) style.ShaftLine.LineThickness = 0.001f;
    // Direction-only arrows and arrows with anchor symbols are drawn one by one. Each vector's
    // head length is put in the style for its own arrow, and the caller's value is restored
    // afterwards.
    if (style.DirectionOnly || style.AnchorSymbol.Symbol >= 1) {
        ArrowEnds ends;
        const float length = style.HeadLength;
        for (const VectorSpec& a : vectors) {
            style.HeadLength = static_cast<float>(a.headLength);
            DrawVectorArrow(a.x, a.y, a.u, a.v, style, directionX, ends);
        }
        style.HeadLength = length;
        return;
    }
    const int k = directionX == 99 ? 1 : directionX;
    const WorldWindow w = Window();
    const auto device = [&w](const PointF& p) {
        return QPointF((p.x - w.WorldLeft) * w.ScaleX, (w.WorldTop - p.y) * w.ScaleY);
    };
    ArrowPens pens = PensOf(style);
    LineStyle& work = pens.work;
    LineStyle& headPen = pens.head;
    const Colour fill = pens.fill;
    // On the screen a solid pen one pixel wide sets its pixels directly, many times faster than
    // QPainter strokes a hundred thousand short lines; heads, their outlines and the shafts then go
    // together, band by band of the picture's rows.
    const auto pixelPen = [this](LineStyle& pen) {
        SetLineStyle(pen);
        return pen_.style() == Qt::SolidLine && pen_.width() <= 1;
    };
    // With filled heads the shafts use the narrowed pen; with open heads they use the style's own
    // shaft pen.
    LineStyle& shaftPen = style.FillHead ? work : style.ShaftLine;
    const bool onScreen = State.OutputState == PlotOutputState::Screen && State.CurrentPicture &&
                          CanFillPixels(State.CurrentPicture->Image());
    // The checks stop at the first failure. pixelPen sets each pen it tests, and both the shaft
    // pen and the head pen must be solid and at most one pixel wide for the pixel path.
    const bool pixels = onScreen && RefreshDevice() && pixelPen(shaftPen) && pixelPen(headPen);
    // Each arrow's shaft and head in device pixels (and its head on the page, for the other targets),
    // worked out in chunks side by side, then gathered in the arrows' order. Kept from call to call:
    // fresh memory costs a page fault a page.
    static thread_local std::vector<ArrowPixels> arrows;
    static thread_local std::vector<std::array<PointF, 3>> heads;
    static thread_local std::vector<QLineF> shafts, outlines;
    static thread_local std::vector<double> hx, hy;
    static thread_local std::vector<int64_t> starts;
    arrows.resize(vectors.size());
    // Heads in page coordinates are needed only by the painter path, so they are not kept when
    // pixels are set directly.
    heads.resize(pixels ? 0 : vectors.size());
    constexpr size_t kChunk = 4096;
    // Rounds up: for example, 10000 vectors give (10000 + 4095) / 4096 = 3 chunks.
    const auto chunks = static_cast<int>((vectors.size() + kChunk - 1) / kChunk);
    // By address: another thread's lists are its own.
    ArrowPixels* const out = arrows.data();
    std::array<PointF, 3>* const headOut = pixels ? nullptr : heads.data();
    RunShared(chunks, HelperThreads(), [&](int c) {
        // Each chunk works on its own copy of the style, so the per-vector head length is never
        // shared between threads.
        VectorStyle one = style;
        const size_t end = std::min(vectors.size(), (static_cast<size_t>(c) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(c) * kChunk; i < end; ++i) {
            const VectorSpec& a = vectors[i];
            one.HeadLength = static_cast<float>(a.headLength);
            const ArrowGeometry g = VectorArrowGeometry(a.x, a.y, a.u, a.v, one, k);
            ArrowPixels& r = out[i];
            r.hasShaft = g.shaft;
            r.hasHead = g.head;
            if (g.shaft) r.shaft = QLineF(device(g.from), device(g.to));
            // An entry without a head keeps stale head points from earlier calls; they are read
            // only when hasHead is set.
            if (!g.head) continue;
            for (size_t j = 0; j < 3; ++j) {
                r.head[j] = device(g.headPolygon[j]);
                if (headOut) headOut[i][j] = g.headPolygon[j];
            }
        }
    });
    if (pixels) {
        EndPainting();
        DrawArrowPixels(State.CurrentPicture->Image(), arrows, ToQColor(fill).rgb(), ToQColor(headPen.LineColor).rgb(),
                        ToQColor(shaftPen.LineColor).rgb(), !style.FillHead);
        // The pen the batches leave: the shafts' after open heads, the heads' after filled ones.
        const bool anyHead =
            std::any_of(arrows.begin(), arrows.end(), [](const ArrowPixels& r) { return r.hasHead; });
        // For example, filled heads with no head drawn at all leave the narrowed shaft pen set.
        SetLineStyle(!style.FillHead ? style.ShaftLine : anyHead ? headPen : work);
        return;
    }
    shafts.clear();
    outlines.clear();
    hx.clear();
    hy.clear();
    // Begins at 0, and each head adds the end of its points. Two heads, for example, give {0, 3,
    // 6}.
    starts.assign(1, 0);
    for (size_t i = 0; i < arrows.size(); ++i) {
        const ArrowPixels& r = arrows[i];
        if (r.hasShaft) shafts.push_back(r.shaft);
        if (!r.hasHead) continue;
        for (size_t j = 0; j < 3; ++j) {
            hx.push_back(heads[i][j].x);
            hy.push_back(heads[i][j].y);
            // (j + 1) % 3 closes each triangle: its edges are 0-1, 1-2 and 2-0.
            outlines.emplace_back(r.head[j], r.head[(j + 1) % 3]);
        }
        starts.push_back(static_cast<int64_t>(hx.size()));
    }
    DrawArrowBatches(shafts, hx, hy, starts, outlines, style);
}

// The drawing order follows DrawVectorArrow: shafts under filled heads, then the heads and their
// outlines, then shafts over open heads.
void Chart::DrawArrowBatches(const std::vector<QLineF>& shafts, std::span<const double> headX,
                             std::span<const double> headY, std::span<const int64_t> headStarts,
                             const std::vector<QLineF>& outlines, VectorStyle& style) {
    ArrowPens pens = PensOf(style);
    if (style.FillHead) {
        SetLineStyle(pens.work);
        DrawLineBatch(shafts);
    }
    // More than one start means at least one head polygon.
    if (headStarts.size() > 1) FillPolygons(headX, headY, headStarts, pens.fill, true);
    if (headStarts.size() > 1 || !outlines.empty()) {
        SetLineStyle(pens.head);
        DrawLineBatch(outlines);
    }
    if (!style.FillHead) {
        SetLineStyle(style.ShaftLine);
        DrawLineBatch(shafts);
    }
}

void Chart::DrawArrowPieces(const ArrowPieces& pieces, VectorStyle& style) {
    // Nothing is drawn, and the style is left unchanged, when there are no shafts, no head edges
    // and no head polygons.
    if (pieces.shafts.empty() && pieces.headEdges.empty() && pieces.headStarts.size() < 2) return;
    if (style.ShaftLine.LineThickness == 0) style.ShaftLine.LineThickness = 0.001f;
    // Kept from call to call, as the whole arrows' lists.
    static thread_local std::vector<QLineF> shafts, edges;
    // The lines in device units, in chunks side by side as the whole arrows' shapes are.
    const auto lines = [this](const std::vector<PointF>& ends, std::vector<QLineF>& out) {
        // The ends come in pairs, one pair per line. A trailing odd point is ignored.
        out.resize(ends.size() / 2);
        const PointF* const from = ends.data();
        QLineF* const to = out.data();  // by address: another thread's lists are its own
        const size_t count = out.size();
        constexpr size_t kChunk = 8192;
        RunShared(static_cast<int>((count + kChunk - 1) / kChunk), HelperThreads(), [&](int c) {
            const size_t end = std::min(count, (static_cast<size_t>(c) + 1) * kChunk);
            for (size_t i = static_cast<size_t>(c) * kChunk; i < end; ++i) {
                // These ends are rounded to whole device units through ToDevice, unlike the ends
                // of the whole arrows.
                const DevicePoint a = ToDevice(from[2 * i].x, from[2 * i].y),
                                  b = ToDevice(from[2 * i + 1].x, from[2 * i + 1].y);
                to[i] = QLineF(a.x, a.y, b.x, b.y);
            }
        });
    };
    lines(pieces.shafts, shafts);
    lines(pieces.headEdges, edges);
    DrawArrowBatches(shafts, pieces.headX, pieces.headY, pieces.headStarts, edges, style);
}

void Chart::DrawSeriesSample(PlotPicture& picture, SeriesStyle& style) {
    SetPlotDevice(picture, false);
    const double w = picture.WidthIn(), h = picture.HeightIn();
    // Maps the picture with y = h at its top and 0 at its bottom, in inches.
    SetPlotScale(picture, 0, h, w, 0);
    SetLineStyle(style.MainLine);
    PlotTo(0.1 * w, h / 2, 3);
    // A zero thickness or a pattern above 10 only moves the pen, so the sample then shows the
    // symbols alone.
    PlotTo(0.9 * w, h / 2, style.MainLine.LineThickness != 0 && style.MainLine.LinePattern <= 10 ? 2 : 3);
    DrawSymbolStyle(0.1 * w, h / 2, style, 1.0f);
    DrawSymbolStyle(0.9 * w, h / 2, style, 1.0f);
    // Released before the refresh, so the refresh shows the finished drawing.
    ReleasePicture();
    picture.Refresh();
}

}  // namespace Plotting_Module
