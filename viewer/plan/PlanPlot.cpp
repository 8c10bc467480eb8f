#include "PlanPlot.h"

#include <algorithm>
#include <optional>

#include "MapScale.h"
#include "PagePlots.h"
#include "PostDrawing.h"

namespace PlanView {

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

namespace {

double Within(double v, double low, double high) {
    return std::clamp(v, low, std::max(low, high));
}

// A box on the page, inches, y upward.
struct Box {
    double left = 0, bottom = 0, width = 0, height = 0;
    bool Meets(const Box& o) const {
        return left < o.left + o.width && o.left < left + width && bottom < o.bottom + o.height &&
               o.bottom < bottom + height;
    }
};

constexpr double kGap = 0.1;  // inches between a box and what keeps clear of it

// The map-scale box at its corner, or, where the legend covers that, the first place clear of it: on the
// same bottom line left of the legend, then at the same right edge below it. On a page too small for
// the two side by side or one above the other it stays at its corner.
Box KeepClear(const Box& scale, const Box& legend, double pageWidth, double pageHeight) {
    if (!scale.Meets(legend)) return scale;
    Box left = scale;
    left.left = Within(legend.left - kGap - scale.width, 0, pageWidth - scale.width);
    if (!left.Meets(legend)) return left;
    Box below = scale;
    below.bottom = Within(legend.bottom - kGap - scale.height, 0, pageHeight - scale.height);
    if (!below.Meets(legend)) return below;
    return scale;
}

// A box whose upper-left corner would stand at (left, top), kept on the page.
Box OnPage(double left, double top, double width, double height, double pageWidth, double pageHeight) {
    const double t = Within(top, height, pageHeight);
    return {Within(left, 0, pageWidth - width), t - height, width, height};
}

// Where a box not placed by the user stands: the legend at the plot area's upper right, the map scale
// at its lower right.
Box LegendAtCorner(const PlanArea& area, double width, double height, double pageWidth, double pageHeight) {
    return OnPage(area.left + area.width - width, area.bottom + area.height, width, height, pageWidth, pageHeight);
}
Box ScaleAtCorner(const PlanArea& area, double width, double height, double pageWidth, double pageHeight) {
    return OnPage(area.left + area.width - width, area.bottom + height, width, height, pageWidth, pageHeight);
}

// The two boxes at their corners: the legend (legendWidth 0: none), the map scale (scaleWidth 0: none)
// clear of the legend.
struct CornerBoxes {
    Box legend, scale;
};
CornerBoxes AtCorners(const PlanArea& area, double pageWidth, double pageHeight, double legendWidth,
                      double legendHeight, double scaleWidth, double scaleHeight) {
    CornerBoxes c;
    if (legendWidth > 0) c.legend = LegendAtCorner(area, legendWidth, legendHeight, pageWidth, pageHeight);
    if (scaleWidth > 0) {
        c.scale = ScaleAtCorner(area, scaleWidth, scaleHeight, pageWidth, pageHeight);
        if (legendWidth > 0) c.scale = KeepClear(c.scale, c.legend, pageWidth, pageHeight);
    }
    return c;
}

// The longest stretch of low .. high that none of the spans, each widened by the gap, reaches into.
std::pair<double, double> LongestFree(double low, double high, std::vector<std::pair<double, double>> taken) {
    std::sort(taken.begin(), taken.end());
    std::pair<double, double> best{low, low};
    double from = low;
    for (const auto& [a, b] : taken) {
        const double to = std::min(a - kGap, high);
        if (to - from > best.second - best.first) best = {from, to};
        from = std::max(from, b + kGap);
    }
    if (high - from > best.second - best.first) best = {from, high};
    return best;
}

// The grid fitted where the boxes at their corners leave it room, so that on every target (the
// window's picture as much as a page) no box stands over a cell. A grid whose cells the whole plot area
// holds clear of the boxes stays there; else, of the two bands of the plot area that no box reaches
// into, the one along its full height beside the boxes and the one across its full width between them,
// the grid takes the one that draws it larger; the whole area when neither has room.
std::optional<PlanMapping> FitClear(const PlanExtents& extents, const PlanArea& area,
                                    const CornerBoxes& corners, const std::vector<CellPolygon>& cells,
                                    int zoomBranch, PlanArea& used) {
    std::vector<std::pair<double, double>> across, along;
    for (const Box& b : {corners.legend, corners.scale}) {
        if (!(b.width > 0)) continue;
        across.emplace_back(b.left, b.left + b.width);
        along.emplace_back(b.bottom, b.bottom + b.height);
    }
    used = area;
    std::optional<PlanMapping> whole = FitPlan(extents, area);
    if (across.empty() || !whole) return whole;
    // Where no box stands over a cell of the grid fitted into the whole area, it stays there. (The
    // branches a zoom does not fit run beyond the area whatever the boxes do.)
    bool covered = false;
    for (const CellPolygon& c : cells) {
        if (zoomBranch != 0 && c.branch != zoomBranch) continue;
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const PlanPoint& corner : c.corners) {
            const PlanPoint p = whole->ToDrawing(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const Box cell{x0, y0, x1 - x0, y1 - y0};
        for (const Box& box : {corners.legend, corners.scale})
            covered = covered || (box.width > 0 && cell.Meets(box));
        if (covered) break;
    }
    if (!covered) return whole;
    const auto [x0, x1] = LongestFree(area.left, area.left + area.width, across);
    const auto [y0, y1] = LongestFree(area.bottom, area.bottom + area.height, along);
    std::optional<PlanMapping> best;
    for (const PlanArea& band :
         {PlanArea{x0, area.bottom, x1 - x0, area.height}, PlanArea{area.left, y0, area.width, y1 - y0}}) {
        std::optional<PlanMapping> m = FitPlan(extents, band);
        if (m && (!best || m->scale < best->scale)) {
            best = m;
            used = band;
        }
    }
    if (!best) {
        used = area;
        best = whole;
    }
    return best;
}

}  // namespace

Loaded<PlanPage> DrawPlanView(Chart& chart, PlotPicture& picture, const PlanBoxes* boxes, double pageWidth,
                              double pageHeight, const PlanGeometry& geometry,
                              const std::vector<CellPolygon>& cells, const PlanDrawOptions& options,
                              const PlanPageRecords& records, PlanBuffers* buffers) {
    Loaded<PlanPage> result;
    PlanPage& d = result.value;
    const PlotOutputState target = chart.State.OutputState;
    const Loaded<ViewOutput::PageSize> page = ViewOutput::BeginPage(chart, picture, pageWidth, pageHeight);
    if (!page) {
        result.outcome = page.outcome;
        return result;
    }
    d.pageWidth = page.value.width;
    d.pageHeight = page.value.height;
    const bool screen = target == PlotOutputState::Screen;

    // The page's margins (none on the screen), the title block and the headings.
    const General_Utilities::PageSetup& setup = chart.Page();
    const double left = screen ? 0 : setup.LeftMargin, right = screen ? 0 : setup.RightMargin;
    const double top = screen ? 0 : setup.TopMargin, bottom = screen ? 0 : setup.BottomMargin;
    double titleBlock = 0;
    if (target == PlotOutputState::Printer || (target == PlotOutputState::Metafile && records.pageBorder)) {
        titleBlock = 0.75;
        QXPost_Module::DrawTitleBlock(chart, left, bottom, d.pageWidth - left - right, d.pageHeight - top - bottom,
                                      records.companyLines, records.border);
    }
    std::array<TextStyle, 3> headings = records.headings;
    const double h = QXPost_Module::TitleHeight(chart, headings);
    const double inset = screen ? 0.5 : 0.25;
    d.area.width = d.pageWidth - left - right - 2 * inset;
    d.area.height = d.pageHeight - top - bottom - titleBlock - h - 2 * inset;
    d.area.left = left + inset;
    d.area.bottom = bottom + titleBlock + inset;

    // The grid.
    PlanExtents extents;
    if (buffers && buffers->extents && buffers->extents->geometry == &geometry &&
        buffers->extents->planLayer == options.planLayer && buffers->extents->zoomBranch == options.zoomBranch) {
        extents = buffers->extents->extents;
    } else {
        extents = ExtentsOf(geometry, options.planLayer, options.zoomBranch);
        if (buffers) buffers->extents = PlanBuffers::Extents{&geometry, options.planLayer, options.zoomBranch, extents};
    }
    // The values legend's size first: the grid keeps clear of it and of the map-scale box, whose width
    // follows from the scale the grid is drawn at (a wider box takes room again, until it fits).
    std::optional<ValueLegend> legend;
    if (records.showValueLegend) {
        legend = LayoutValueLegend(chart, records.legend);
        d.legendWidth = legend->width;
        d.legendHeight = legend->height;
    }
    const auto scaleWidthAt = [&](const std::optional<PlanMapping>& m) {
        const std::optional<MapScaleBar> bar =
            m && records.showMapScale ? MapScaleFor(m->scale) : std::nullopt;
        return bar ? static_cast<double>(bar->boxWidth) : 0.0;
    };
    d.gridArea = d.area;
    d.mapping = FitPlan(extents, d.area);
    double scaleWidth = scaleWidthAt(d.mapping);
    for (int pass = 0; pass < 3 && d.mapping && (legend || scaleWidth > 0); ++pass) {
        const CornerBoxes corners = AtCorners(d.area, d.pageWidth, d.pageHeight, d.legendWidth,
                                              d.legendHeight, scaleWidth, records.mapScaleHeight);
        d.mapping = FitClear(extents, d.area, corners, cells, options.zoomBranch, d.gridArea);
        const double needed = scaleWidthAt(d.mapping);
        if (needed <= scaleWidth) break;
        scaleWidth = needed;
    }
    if (d.mapping) {
        PlanBuffers local;
        PlanBuffers& b = buffers ? *buffers : local;
        LayoutPlan(geometry, cells, options, *d.mapping, b.scene);
        PaintPlan(chart, b.scene, &b.paint);
        d.cellsDrawn = b.scene.cells.size();
        d.branchLabels = b.scene.branchLabels;
    }
    chart.SetPen(options.foreground, 0.001, 0);
    QXPost_Module::DrawTitles(chart, d.pageWidth / 2, d.pageHeight - top, headings);

    const bool window = screen && boxes != nullptr;
    // A box of its own shows the page's picture first; a box drawn on the page after it makes the page
    // the target again, to be shown once more at the end.
    bool pageShown = false, pageChanged = false;
    const auto floating = [&](PlotPicture& box, double boxLeft, double boxTop, double width, double height) {
        ViewOutput::BeginFloating(chart, picture, box, boxLeft, d.pageHeight - boxTop, width, height);
        pageShown = true;
        pageChanged = false;
    };
    const auto onPage = [&] {
        if (pageShown) chart.SetPlotDevice(picture, true);
        pageChanged = true;
    };

    // The values legend's place first: a map-scale box left at its corner keeps clear of it.
    if (legend) {
        const Box at = records.legendLeft < 0 || records.legendTop < 0
                           ? LegendAtCorner(d.area, legend->width, legend->height, d.pageWidth, d.pageHeight)
                           : OnPage(records.legendLeft * d.area.width + d.area.left,
                                    records.legendTop * d.area.height + d.area.bottom, legend->width,
                                    legend->height, d.pageWidth, d.pageHeight);
        d.legendLeft = at.left;
        d.legendTop = at.bottom + at.height;
    }

    // The map-scale box.
    const std::optional<MapScaleBar> bar =
        d.mapping && records.showMapScale ? MapScaleFor(d.mapping->scale) : std::nullopt;
    if (bar) {
        d.mapScaleWidth = bar->boxWidth;
        d.mapScaleHeight = records.mapScaleHeight;
        const bool placed = records.mapScaleLeft >= 0 && records.mapScaleTop >= 0;
        const double sw = d.mapScaleWidth, sh = d.mapScaleHeight;
        Box at = !placed ? ScaleAtCorner(d.area, sw, sh, d.pageWidth, d.pageHeight)
                 : window
                     ? OnPage(records.mapScaleLeft * d.pageWidth, d.pageHeight - records.mapScaleTop * d.pageHeight,
                              sw, sh, d.pageWidth, d.pageHeight)
                     : OnPage(records.mapScaleLeft * d.area.width + d.area.left,
                              d.area.bottom + (1 - records.mapScaleTop) * d.area.height, sw, sh, d.pageWidth,
                              d.pageHeight);
        if (!placed && legend) {
            at = KeepClear(at, {d.legendLeft, d.legendTop - d.legendHeight, d.legendWidth, d.legendHeight},
                           d.pageWidth, d.pageHeight);
        }
        d.mapScaleLeft = at.left;
        d.mapScaleBottom = at.bottom;
        const double boxTop = at.bottom + at.height;
        const bool northArrow = options.PVOption != 1;
        if (window && boxes->mapScale) {
            floating(*boxes->mapScale, d.mapScaleLeft, boxTop, d.mapScaleWidth, d.mapScaleHeight);
            DrawMapScale(chart, 0, 0, d.mapScaleHeight, d.mapping->scale, northArrow, MapScaleSurface::Picture);
            ViewOutput::ShowPicture(chart, *boxes->mapScale);
        } else {
            onPage();
            DrawMapScale(chart, d.mapScaleLeft, d.mapScaleBottom, d.mapScaleHeight, d.mapping->scale, northArrow,
                         MapScaleSurface::Page);
        }
    }

    // The values legend.
    if (legend) {
        if (window && boxes->legend) {
            floating(*boxes->legend, d.legendLeft, d.legendTop, legend->width, legend->height);
            DrawValueLegend(chart, *legend, 0, legend->height, false);
            ViewOutput::ShowPicture(chart, *boxes->legend);
        } else {
            onPage();
            DrawValueLegend(chart, *legend, d.legendLeft, d.legendTop, true);
        }
    }
    if (screen && (!pageShown || pageChanged)) ViewOutput::ShowPicture(chart, picture);
    return result;
}

}  // namespace PlanView
