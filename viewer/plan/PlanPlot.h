// The plan view's page: the one routine that draws the plan on every target (the window's picture, a
// bitmap page, a metafile, the printer) with its plot headings, the title block of a printed page, the
// map-scale box and, in results mode, the values legend.
//
// Pages. On the screen the picture is the page, without margins, and the plot area keeps 0.5 in from
// its edges; a metafile's page (the export's size) and the printer's page keep their margins and 0.25 in
// inside them, above the title block (0.75 in) that a printed page always and a metafile with the page
// border has. The plot headings take their own height at the top. The grid is fitted (PlanDrawing.h)
// into the plot area where the two boxes at their corners leave its cells clear; else into the longest
// band of the area, along its full height beside the boxes or across its full width between them, that
// no box at its corner reaches into, whichever draws the grid larger (the whole area when neither has
// room). So no box stands over a cell where it was never moved, on the window's wide picture as much as
// on a page; a box the user drags does not move the grid.
//
// The two boxes. In the window each is a picture of its own over the plan, which the user drags; on a
// page each is drawn at the corresponding place, so a page shows them where the window did:
// - the map-scale box by fractions of the window's picture, measured from its top-left corner, taken on
//   a page as the same fractions of the plot area;
// - the values legend by fractions of the plot area (`LegendLeftFraction`, `LegendTopFraction`) for
//   its top-left corner, the vertical one measured up from the plot area's bottom.
// A box not yet placed (a negative fraction) takes a corner of the plot area: the map scale the lower
// right, the legend the upper right. Either is kept inside the page. A map-scale box not placed keeps
// clear of the legend: where the legend reaches down over its corner it stands on the same bottom line
// left of the legend, or else below the legend (unless the page holds the two neither way).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Chart.h"
#include "PlanDrawing.h"
#include "ValueLegend.h"

namespace PlanView {

// What a drawing takes besides the grid and its cells.
struct PlanPageRecords {
    std::array<TextStyle, 3> headings;  // the slot's plot headings (0 and 1 are drawn)
    // The title block of a printed page (and of a metafile with the page border).
    std::array<std::string, 4> companyLines;
    LineStyle border;
    bool pageBorder = false;  // the page-border switch of the metafile export

    bool showMapScale = true;  // "Show Legend"
    double mapScaleLeft = -1, mapScaleTop = -1;  // fractions of the window's picture from its top-left
    double mapScaleHeight = 0.8;                 // inches

    bool showValueLegend = false;  // results mode with a parameter and a time step chosen
    ValueLegendInput legend;
    double legendLeft = -1, legendTop = -1;  // `LegendLeftFraction`, `LegendTopFraction`
};

// The window's pictures of the two boxes; either may be absent (then that box is drawn on the page).
struct PlanBoxes {
    Plotting_Module::PlotPicture* mapScale = nullptr;
    Plotting_Module::PlotPicture* legend = nullptr;
};

// What a drawing laid out, inches of its page with y upward.
struct PlanPage {
    double pageWidth = 0, pageHeight = 0;
    PlanArea area;
    PlanArea gridArea;                   // the part of the area the grid is fitted into
    std::optional<PlanMapping> mapping;  // none: nothing to draw, or no room
    size_t cellsDrawn = 0;
    std::vector<PlanLabel> branchLabels;  // where each branch's name goes
    // The boxes as drawn: lower-left corner and size of the map scale, top-left corner and size of the
    // legend (0 sizes when not drawn).
    double mapScaleLeft = 0, mapScaleBottom = 0, mapScaleWidth = 0, mapScaleHeight = 0;
    double legendLeft = 0, legendTop = 0, legendWidth = 0, legendHeight = 0;
};

// What a drawing works in, kept by whoever draws again and again (the window's model) so that a
// drawing asks the system for no new memory; each drawing fills it afresh.
struct PlanBuffers {
    PlanScene scene;
    PlanPaintBuffers paint;
    // The extents of the last drawing, for the next one of the same geometry, plan layer and zoom; its
    // owner forgets them (Forget) when it lays the grid out anew.
    struct Extents {
        const PlanGeometry* geometry = nullptr;
        int planLayer = 0, zoomBranch = 0;
        PlanExtents extents;
    };
    std::optional<Extents> extents;
    void Forget() { extents.reset(); }
};

// Draws the plan on the chart's current target: on the screen `picture` is the page, with `boxes` the
// two boxes go into their own pictures (placed over `picture`); for a metafile (a page of pageWidth x
// pageHeight in) or the printer the page is begun here and the caller ends it. `buffers`, when given,
// is worked in (else the drawing's own).
Loaded<PlanPage> DrawPlanView(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                              const PlanBoxes* boxes, double pageWidth, double pageHeight,
                              const PlanGeometry& geometry, const std::vector<CellPolygon>& cells,
                              const PlanDrawOptions& options, const PlanPageRecords& records,
                              PlanBuffers* buffers = nullptr);

}  // namespace PlanView
