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

// The map-scale box at its corner, or, where the legend covers that, the first place clear of it: on the
// same bottom line left of the legend, then at the same right edge below it. On a page too small for
// the two side by side or one above the other it stays at its corner.
Box KeepClear(const Box& scale, const Box& legend, double pageWidth, double pageHeight) {
    constexpr double kGap = 0.1;
    if (!scale.Meets(legend)) return scale;
    Box left = scale;
    left.left = Within(legend.left - kGap - scale.width, 0, pageWidth - scale.width);
    if (!left.Meets(legend)) return left;
    Box below = scale;
    below.bottom = Within(legend.bottom - kGap - scale.height, 0, pageHeight - scale.height);
    if (!below.Meets(legend)) return below;
    return scale;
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
    d.mapping = FitPlan(extents, d.area);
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
    std::optional<ValueLegend> legend;
    if (records.showValueLegend) {
        legend = LayoutValueLegend(chart, records.legend);
        d.legendWidth = legend->width;
        d.legendHeight = legend->height;
        if (records.legendLeft < 0 || records.legendTop < 0) {
            d.legendLeft = d.area.left + d.area.width - legend->width;
            d.legendTop = d.area.bottom + d.area.height;
        } else {
            d.legendLeft = records.legendLeft * d.area.width + d.area.left;
            d.legendTop = records.legendTop * d.area.height + d.area.bottom;
        }
        d.legendLeft = Within(d.legendLeft, 0, d.pageWidth - legend->width);
        d.legendTop = Within(d.legendTop, legend->height, d.pageHeight);
    }

    // The map-scale box.
    const std::optional<MapScaleBar> bar =
        d.mapping && records.showMapScale ? MapScaleFor(d.mapping->scale) : std::nullopt;
    if (bar) {
        d.mapScaleWidth = bar->boxWidth;
        d.mapScaleHeight = records.mapScaleHeight;
        const bool placed = records.mapScaleLeft >= 0 && records.mapScaleTop >= 0;
        double boxTop;
        if (!placed) {
            d.mapScaleLeft = d.area.left + d.area.width - d.mapScaleWidth;
            boxTop = d.area.bottom + d.mapScaleHeight;
        } else if (window) {
            d.mapScaleLeft = records.mapScaleLeft * d.pageWidth;
            boxTop = d.pageHeight - records.mapScaleTop * d.pageHeight;
        } else {
            d.mapScaleLeft = records.mapScaleLeft * d.area.width + d.area.left;
            boxTop = d.area.bottom + (1 - records.mapScaleTop) * d.area.height;
        }
        d.mapScaleLeft = Within(d.mapScaleLeft, 0, d.pageWidth - d.mapScaleWidth);
        boxTop = Within(boxTop, d.mapScaleHeight, d.pageHeight);
        d.mapScaleBottom = boxTop - d.mapScaleHeight;
        if (!placed && legend) {
            const Box kept = KeepClear({d.mapScaleLeft, d.mapScaleBottom, d.mapScaleWidth, d.mapScaleHeight},
                                       {d.legendLeft, d.legendTop - d.legendHeight, d.legendWidth, d.legendHeight},
                                       d.pageWidth, d.pageHeight);
            d.mapScaleLeft = kept.left;
            d.mapScaleBottom = kept.bottom;
            boxTop = kept.bottom + kept.height;
        }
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
