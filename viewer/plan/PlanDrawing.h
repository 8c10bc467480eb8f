// The plan drawing: the laid-out grid fitted into a plot area with one scale for both axes and
// centred there, every cell filled (white, by its cell type, or by the colour of its value), or in the
// "Line View" each branch as a centre line with a cross bar per segment; segment numbers and branch
// names on top.
//
// Laid out first, in inches of the drawing (origin at the lower-left corner, y upward), then painted
// through the chart engine on whatever target is current: the window's picture, a bitmap page, a
// metafile or the printer. The world-to-drawing mapping
//     x = (X - xMin) / scale + offsetX,   y = (Y - yMin) / scale + offsetY
// is what cell picking and the exports use afterwards; `scale` (world units per inch) is also the
// map-scale box's. A grid of no extent (one point) is drawn at one world unit per inch; a plot area
// without room, or a grid without cells, gives no mapping and draws nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Chart.h"
#include "PlanGeometry.h"
#include "PlanValues.h"
#include "ViewerSettings.h"

namespace PlanView {

struct PlanArea {
    double left = 0, bottom = 0, width = 0, height = 0;  // `PlanAreaLeft` ... `PlanAreaHeight`, inches
};

struct PlanMapping {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // `PlanXMin` ...: the extents fitted, world units
    double scale = 0;                               // `PlanScale`: world units per inch
    double offsetX = 0, offsetY = 0;                // `PlanOffsetX`, `PlanOffsetY`

    PlanPoint ToDrawing(PlanPoint world) const {
        return {(world.x - xMin) / scale + offsetX, (world.y - yMin) / scale + offsetY};
    }
    PlanPoint ToWorld(PlanPoint drawing) const {
        return {(drawing.x - offsetX) * scale + xMin, (drawing.y - offsetY) * scale + yMin};
    }
};

// The extents of the branches shown for zooming (every branch, or only zoomBranch when it is one),
// laid out with the widths of planLayer; none when they hold no segment.
struct PlanExtents {
    double xMin = 1e32, xMax = -1e32, yMin = 1e32, yMax = -1e32;
    bool Empty() const { return !(xMin <= xMax && yMin <= yMax); }
};
PlanExtents ExtentsOf(const PlanGeometry& geometry, int planLayer, int zoomBranch);

// The extents fitted into the area: the larger of the two ratios wins, the grid is centred.
std::optional<PlanMapping> FitPlan(const PlanExtents& extents, const PlanArea& area);

// What a drawing shows and how.
struct PlanDrawOptions {
    bool results = false;  // `PlanViewOfResults`: cells coloured by their values
    int16_t PVOption = 1;  // 2: "Line View"
    int32_t SegLab = 0;    // 0 no segment numbers, 1 the two at each end of a branch, 2 all
    bool bColorCells = false;
    std::array<Colour, 6> CellTypeColors = ViewerSettings::kDefaultCellColors;
    bool ShowBranchIDs = false;
    int zoomBranch = 0;           // "Zoom to Branch:": 0 "All"
    bool showOnlyBranch = false;  // "Show Only Branch"
    int planLayer = 2;            // `PlanLayer`: cell types, line-view widths, the extents
    bool SegWid_Var = false;      // line view: cross bars by the cells' widths ...
    double SegWid_Exag = 1;
    float SegFixed = 2000;        // ... or by the fixed width
    ColourRange range;            // results: `PlanColorMin`, `PlanColorMax`
    float outlineThickness = 0.001f;  // `PlanLineStyle` (results); grid mode draws 0.02 in
    Colour foreground = General_Utilities::ColorBlack, background = General_Utilities::ColorWhite;
};
PlanDrawOptions DrawOptionsOf(const ViewerSettings& settings);

struct PlanCell {
    std::array<PlanPoint, 4> points;  // inches on the drawing
    Colour fill = 0, outline = 0;
    int segment = 0;
};
struct PlanLabel {
    PlanPoint at;
    std::string text;
    bool branchEnd = false;  // a segment number of a branch's first or last segment
};

struct PlanScene {
    PlanMapping mapping;
    std::vector<PlanCell> cells;  // empty in the line view
    double outlineThickness = 0.001;
    std::vector<PlanLabel> segmentLabels, branchLabels;
    std::vector<std::vector<PlanPoint>> centreLines;    // line view: each shown branch's segment centres
    std::vector<std::array<PlanPoint, 2>> crossBars;    // line view
    Colour foreground = General_Utilities::ColorBlack, background = General_Utilities::ColorWhite;
};

// The scene of the shown branches from the cell records (`BuildCellPolygons`, one a segment).
PlanScene LayoutPlan(const PlanGeometry& geometry, const std::vector<CellPolygon>& cells,
                     const PlanDrawOptions& options, const PlanMapping& mapping);
// The same into `scene`, whose room is kept for the next drawing (nothing of the last one stays).
void LayoutPlan(const PlanGeometry& geometry, const std::vector<CellPolygon>& cells, const PlanDrawOptions& options,
                const PlanMapping& mapping, PlanScene& scene);

// A label's box on the drawing (inches), and whether it overlaps another.
struct LabelBox {
    double left = 0, bottom = 0, right = 0, top = 0;
    bool Meets(const LabelBox& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// The points and colours of the cells as the chart engine takes them, kept from one drawing to the
// next by whoever draws again and again (the window), so that a drawing asks the system for no new
// memory.
struct PlanPaintBuffers {
    std::vector<double> xs, ys;
    std::vector<uint32_t> counts;
    std::vector<Colour> fills, outlines;
    // The segment numbers' boxes, which of them are written, and the buckets that find the numbers
    // near a box (the first number of each bucket, the next one of each number).
    std::vector<LabelBox> labelBoxes;
    std::vector<uint8_t> labelKept;
    std::vector<int32_t> labelBuckets, labelNext;
};

// Paints the scene on the chart's current target. A segment number whose box would cover one written
// before it (of its own branch or another) is left out, unless it numbers the end of its branch and none
// of those it covers does, which then give way.
void PaintPlan(Plotting_Module::Chart& chart, const PlanScene& scene, PlanPaintBuffers* buffers = nullptr);

// Whether branch b is drawn: every branch unless "Show Only Branch" picks one.
bool BranchShown(const PlanDrawOptions& options, int branch);

}  // namespace PlanView
