/*
 * Lays out and paints the plan drawing. ExtentsOf gathers the corners of the shown branches,
 * FitPlan turns those extents and a plot area into one mapping with a single scale, and LayoutPlan
 * uses that mapping to turn the cell records into a scene: filled cells or, in the line view,
 * centre lines and cross bars, plus segment numbers and branch names. PaintPlan then draws the
 * scene and thins the segment numbers through ChooseLabels. Buffers handed in by the caller are
 * reused for the polygon arrays and the label bookkeeping; without them each call works in local
 * ones.
 */
#include "PlanDrawing.h"

#include <algorithm>
#include <cmath>

#include "StyleRecords.h"

namespace PlanView {

using Plotting_Module::TextExtent;

namespace {

constexpr double kTwoPi = 2.0 * kPi;
// Close to a quarter turn; added to a segment's angle it turns the cross bar square to the
// segment.
constexpr double kLabelQuarter = 1.5708;  // the cross bar's quarter turn
constexpr Colour kBranchIdBlue = General_Utilities::Rgb(0, 0, 255);

// True for the first two and last two segments of a branch: us = 10, ds = 20 gives 10, 11, 19 and
// 20.
bool AtBranchEnd(int s, int us, int ds) {
    return s == ds || s == ds - 1 || s == us || s == us + 1;
}

// The box of a label centred on a point, with the margin of its background box.
LabelBox LabelBoxAt(PlanPoint at, const Plotting_Module::TextExtent& extent) {
    // Added on every side, so a text 0.20 in wide gives a box 0.22 in wide.
    constexpr double kMargin = 0.01;  // inches
    const double hw = extent.width / 2 + kMargin, hh = extent.height / 2 + kMargin;
    return {at.x - hw, at.y - hh, at.x + hw, at.y + hh};
}

// A box with any edge that is no number or infinite is kept out of the buckets and never written.
bool Finite(const LabelBox& box) {
    return std::isfinite(box.left) && std::isfinite(box.bottom) && std::isfinite(box.right) &&
           std::isfinite(box.top);
}

// Which segment numbers are written: a number whose box would cover one written before it is left out,
// unless it numbers the end of its branch and none of those it covers does, which then give way. Every
// number is weighed against all those kept before it, of its own branch and of the others, so the
// numbers of two branches where they meet at a junction do not print over each other either. The kept
// numbers are found through buckets of the size of the largest box: a box can only meet the boxes whose
// lower-left corners lie in its own bucket range or one bucket below and to the left of it.
void ChooseLabels(const std::vector<PlanLabel>& labels, const std::vector<TextExtent>& extents,
                  PlanPaintBuffers& b) {
    // labelKept starts all zero, so with no labels, or none placed, nothing is written.
    const size_t n = labels.size();
    b.labelBoxes.clear();
    b.labelKept.assign(n, 0);
    if (n == 0) return;
    double bucketWidth = 0, bucketHeight = 0;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    size_t placed = 0;
    for (const PlanLabel& l : labels) {
        // The extents are indexed by the text's length, so `extents` must hold an entry for every
        // label length (PaintPlan measures each length it meets).
        const LabelBox box = LabelBoxAt(l.at, extents[l.text.size()]);
        b.labelBoxes.push_back(box);
        // Boxes that are not finite are still pushed, so labelBoxes stays index for index with
        // labels; they only stay out of the sizing.
        if (!Finite(box)) continue;
        ++placed;
        bucketWidth = std::max(bucketWidth, box.right - box.left);
        bucketHeight = std::max(bucketHeight, box.top - box.bottom);
        x0 = std::min(x0, box.left), y0 = std::min(y0, box.bottom);
        x1 = std::max(x1, box.right), y1 = std::max(y1, box.top);
    }
    if (placed == 0) return;
    // No more buckets than about four a label, however far apart the labels stand.
    const double limit = 4.0 * static_cast<double>(n) + 16;
    // Keeps the divisions below from being by zero.
    bucketWidth = std::max(bucketWidth, 1e-9);
    bucketHeight = std::max(bucketHeight, 1e-9);
    // A span of 1.0 in with buckets 0.25 in wide gives floor(4) + 1 = 5 columns.
    double across = std::floor((x1 - x0) / bucketWidth) + 1, up = std::floor((y1 - y0) / bucketHeight) + 1;
    // Both bucket sides grow by the square root of the excess: 100 x 100 buckets for 10 labels
    // gives grow = sqrt(10000 / 56), about 13.4, then about 8 columns and at most floor(56 / 8) =
    // 7 rows, so 56 buckets.
    if (!(across * up <= limit)) {
        const double grow = std::sqrt(across * up / limit);
        bucketWidth *= grow;
        bucketHeight *= grow;
        across = std::min(std::floor((x1 - x0) / bucketWidth) + 1, limit);
        up = std::min(std::floor((y1 - y0) / bucketHeight) + 1, std::max(1.0, std::floor(limit / across)));
    }
    const int columns = static_cast<int>(across), rows = static_cast<int>(up);
    // Each bucket holds the index of the first kept number stored in it, and labelNext links on to
    // the next; -1 ends a list.
    b.labelBuckets.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), -1);
    b.labelNext.assign(n, -1);
    // Clamped, so positions beyond the range, such as a box's left minus one bucket, fall into the
    // edge buckets.
    const auto column = [&](double x) {
        return static_cast<int>(std::clamp(std::floor((x - x0) / bucketWidth), 0.0, columns - 1.0));
    };
    const auto row = [&](double y) {
        return static_cast<int>(std::clamp(std::floor((y - y0) / bucketHeight), 0.0, rows - 1.0));
    };
    const auto meets = [&](size_t i, size_t j) {
        return b.labelBoxes[i].Meets(b.labelBoxes[j]);
    };
    for (size_t i = 0; i < n; ++i) {
        const LabelBox& box = b.labelBoxes[i];
        if (!Finite(box)) continue;  // a number at no place is not written
        // A number is stored by its lower-left corner, and a box that meets this one has its
        // corner no further left than one bucket width, at least the largest box width, short of
        // this box's left; hence the extra bucket left and below.
        const int c0 = column(box.left - bucketWidth), c1 = column(box.right);
        const int r0 = row(box.bottom - bucketHeight), r1 = row(box.top);
        // givesWay stays true only while every kept number this one meets could be pushed out; the
        // search stops at the first that cannot.
        bool covered = false, givesWay = true;  // the kept numbers it covers give way to it
        for (int r = r0; r <= r1 && givesWay; ++r) {
            for (int c = c0; c <= c1 && givesWay; ++c) {
                for (int32_t j = b.labelBuckets[static_cast<size_t>(r) * columns + c]; j >= 0;
                     j = b.labelNext[static_cast<size_t>(j)]) {
                    // Numbers already dropped stay linked in their buckets, so they are skipped
                    // here rather than unlinked.
                    if (!b.labelKept[static_cast<size_t>(j)] || !meets(i, static_cast<size_t>(j))) continue;
                    covered = true;
                    // Only a branch-end number can push out another, and only one that is not
                    // itself a branch end.
                    if (!labels[i].branchEnd || labels[static_cast<size_t>(j)].branchEnd) {
                        givesWay = false;
                        break;
                    }
                }
            }
        }
        // Earlier numbers win, so the order of scene.segmentLabels decides which of two
        // overlapping numbers is written.
        if (covered && !givesWay) continue;
        // Every kept number it meets is dropped; all of them are non-branch-end numbers, since
        // givesWay stayed true.
        if (covered) {
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c)
                    for (int32_t j = b.labelBuckets[static_cast<size_t>(r) * columns + c]; j >= 0;
                         j = b.labelNext[static_cast<size_t>(j)])
                        if (meets(i, static_cast<size_t>(j))) b.labelKept[static_cast<size_t>(j)] = 0;
        }
        b.labelKept[i] = 1;
        // Pushes the new number on the front of its corner's bucket list.
        int32_t& head = b.labelBuckets[static_cast<size_t>(row(box.bottom)) * columns + column(box.left)];
        b.labelNext[i] = head;
        head = static_cast<int32_t>(i);
    }
}

// An angle brought into 0 .. 2 pi by one turn at most.
double OneTurn(double a) {
    // Only one turn is taken off or added: -0.5 gives about 5.78 and 7.0 gives about 0.72, while
    // an angle beyond two turns stays outside the range.
    if (a > kTwoPi) return a - kTwoPi;
    if (a < 0) return a + kTwoPi;
    return a;
}

}  // namespace

// The extents start inverted at plus and minus 1e32, so a zoom branch that matches no branch, or
// branches without corners, leave them Empty.
PlanExtents ExtentsOf(const PlanGeometry& geometry, int planLayer, int zoomBranch) {
    const LinkageFile& f = geometry.File();
    PlanExtents e;
    for (int b = 1; b <= f.NBR(); ++b) {
        if (zoomBranch != 0 && zoomBranch != b) continue;
        for (int s = f.DS(b); s >= f.US(b); --s) {
            for (const PlanPoint& p : geometry.Corners(s, planLayer)) {
                e.xMin = std::min(e.xMin, p.x);
                e.xMax = std::max(e.xMax, p.x);
                e.yMin = std::min(e.yMin, p.y);
                e.yMax = std::max(e.yMax, p.y);
            }
        }
    }
    return e;
}

// Extents 1000 x 500 in an area 8 x 6 in: scale 125, the height then takes 4 of the 6 in, offsetX
// = area.left and offsetY = area.bottom + 1, centring the grid vertically.
std::optional<PlanMapping> FitPlan(const PlanExtents& extents, const PlanArea& area) {
    if (extents.Empty() || !(area.width > 0) || !(area.height > 0)) return std::nullopt;
    const double xr = extents.xMax - extents.xMin, yr = extents.yMax - extents.yMin;
    if (!std::isfinite(xr) || !std::isfinite(yr)) return std::nullopt;
    PlanMapping m;
    m.xMin = extents.xMin;
    m.xMax = extents.xMax;
    m.yMin = extents.yMin;
    m.yMax = extents.yMax;
    m.scale = xr / area.width;
    // A grid with no width gives a scale of 0, which fails the test, so the height ratio is used
    // then as well.
    if (yr / m.scale > area.height || !(m.scale > 0)) m.scale = yr / area.height;
    if (!(m.scale > 0)) m.scale = 1;  // a grid of one point
    m.offsetX = area.width / 2 - (xr / 2) / m.scale + area.left;
    m.offsetY = area.height / 2 - (yr / 2) / m.scale + area.bottom;
    return m;
}

// Copies only the display settings; results, zoom, layer, range, branch names, thickness and
// colours keep their defaults for the caller to set.
PlanDrawOptions DrawOptionsOf(const ViewerSettings& settings) {
    PlanDrawOptions o;
    o.PVOption = settings.PVOption;
    o.SegLab = settings.SegLab;
    o.bColorCells = settings.bColorCells;
    o.CellTypeColors = settings.CellTypeColors;
    o.SegWid_Var = settings.SegWid_Var;
    o.SegWid_Exag = settings.SegWid_Exag;
    o.SegFixed = settings.SegFixed;
    return o;
}

// With no zoom branch every branch shows; with one, the others show unless "Show Only Branch" is
// on.
bool BranchShown(const PlanDrawOptions& options, int branch) {
    return options.zoomBranch == 0 || !options.showOnlyBranch || options.zoomBranch == branch;
}

PlanScene LayoutPlan(const PlanGeometry& geometry, const std::vector<CellPolygon>& cells,
                     const PlanDrawOptions& options, const PlanMapping& mapping) {
    PlanScene scene;
    LayoutPlan(geometry, cells, options, mapping, scene);
    return scene;
}

// The cells are taken in runs of equal branch number, so the records of one branch must lie
// together; a branch split into two runs gets a branch name for each run.
void LayoutPlan(const PlanGeometry& geometry, const std::vector<CellPolygon>& cells, const PlanDrawOptions& options,
                const PlanMapping& mapping, PlanScene& scene) {
    const LinkageFile& f = geometry.File();
    scene.cells.clear();
    scene.segmentLabels.clear();
    scene.branchLabels.clear();
    scene.centreLines.clear();
    scene.crossBars.clear();
    scene.mapping = mapping;
    scene.foreground = options.foreground;
    scene.background = options.background;
    const bool lineView = options.PVOption == 2;
    // Grid drawings use a fixed 0.02 in outline whatever the option holds.
    scene.outlineThickness = options.results ? options.outlineThickness : 0.02;
    if (!lineView) scene.cells.reserve(cells.size());
    const int layer = options.planLayer;
    // With a layer outside 1 .. KMX every cell type reads as 0 and every line-view width as 0.
    const bool layerExists = layer >= 1 && layer <= f.KMX();

    size_t c = 0;
    while (c < cells.size()) {
        const int b = cells[c].branch;
        size_t end = c;
        while (end < cells.size() && cells[end].branch == b) ++end;
        // A run of a branch number out of range, or of a hidden branch, is skipped whole.
        if (b < 1 || b > f.NBR() || !BranchShown(options, b)) {
            c = end;
            continue;
        }
        const int us = f.US(b), ds = f.DS(b);
        // The branch name goes at the first record of the run whose segment is at or below the
        // middle: us = 10, ds = 20 gives 15 when the records run downward from ds, and 10 at once
        // when they run upward.
        const double middle = (ds + us) / 2.0;
        bool branchLabelDue = true;
        for (; c < end; ++c) {
            const CellPolygon& cell = cells[c];
            const int s = cell.segment;
            std::array<PlanPoint, 4> p;
            for (size_t k = 0; k < 4; ++k) p[k] = mapping.ToDrawing(cell.corners[k]);
            const bool labelled = options.SegLab == 2 || (options.SegLab == 1 && AtBranchEnd(s, us, ds));
            PlanPoint labelPoint;
            if (!lineView) {
                PlanCell drawn;
                drawn.points = p;
                drawn.segment = s;
                if (options.results) {
                    drawn.fill = !cell.hasValue || options.range.noData
                                     ? kNoDataColour
                                     : General_Utilities::ValueToColor(cell.value, options.range.min,
                                                                       options.range.max, false, false);
                    drawn.outline = drawn.fill;
                } else {
                    drawn.outline = options.foreground;
                    drawn.fill = options.background;
                    if (options.bColorCells) {
                        const int flag = layerExists ? f.CellFlag(layer, s) : 0;
                        // A cell type outside 0 .. 5 takes the colour of type 0.
                        drawn.fill = options.CellTypeColors[static_cast<size_t>(flag >= 0 && flag <= 5 ? flag : 0)];
                    }
                }
                scene.cells.push_back(drawn);
                double x0 = 999999, x1 = -999999, y0 = 999999, y1 = -999999;
                for (const PlanPoint& q : p) {
                    x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
                    y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
                }
                // Numbers and branch names sit at the centre of the cell's bounding box.
                labelPoint = {(x0 + x1) / 2, (y0 + y1) / 2};
                // Only a branch's first and last segments count as branch ends, so under "Label
                // Ends" their neighbours us + 1 and ds - 1 give way to them in ChooseLabels.
                if (labelled) scene.segmentLabels.push_back({labelPoint, std::to_string(s), s == ds || s == us});
            } else {
                // A centre line through the segments' middles, a cross bar as wide as the segment.
                const double t = f.PHI0(s);
                const double a = OneTurn(t), before = OneTurn(f.PHI0(s - 1));
                const double width = options.SegWid_Var
                                         ? options.SegWid_Exag * (layerExists ? f.CellWidth(layer, s) : 0.0)
                                         : options.SegFixed;
                // The width is in world units; dividing by the scale gives inches on the drawing,
                // halved for each side of the centre.
                const double hw = width / 2 / mapping.scale;
                const PlanPoint centre{(p[0].x + p[1].x + p[2].x + p[3].x) / 4,
                                       (p[0].y + p[1].y + p[2].y + p[3].y) / 4};
                // A new line starts at a branch's ds segment, or at the very first record;
                // otherwise each centre is added to the last line.
                if (s == ds || scene.centreLines.empty()) scene.centreLines.emplace_back();
                scene.centreLines.back().push_back(centre);
                // (sin t, cos t) runs along the segment, so adding the quarter turn gives the
                // direction across it for the bar.
                const double nx = std::sin(t + kLabelQuarter), ny = std::cos(t + kLabelQuarter);
                scene.crossBars.push_back(
                    {PlanPoint{centre.x - hw * nx, centre.y - hw * ny}, PlanPoint{centre.x + hw * nx, centre.y + hw * ny}});
                // With no segment numbers the branch name sits at the bar's first end.
                labelPoint = scene.crossBars.back()[0];
                if (options.SegLab != 0) {
                    // The number goes 0.07 in beyond the bar's end, on the side chosen by whether
                    // the angle grew from the segment before.
                    const double side = a > before ? 1 : -1;
                    if (labelled) {
                        scene.segmentLabels.push_back(
                            {PlanPoint{centre.x + side * (hw + 0.07) * nx, centre.y + side * (hw + 0.07) * ny},
                             std::to_string(s), s == ds || s == us});
                    }
                    // With segment numbers on, the branch name moves to the centre instead, clear
                    // of the numbers beside the bar.
                    labelPoint = centre;
                }
            }
            // Once a run has placed its branch name, no other segment of the run places one.
            if (branchLabelDue && s <= middle) {
                if (options.ShowBranchIDs) scene.branchLabels.push_back({labelPoint, "BR_" + std::to_string(b)});
                branchLabelDue = false;
            }
        }
    }
}

void PaintPlan(Plotting_Module::Chart& chart, const PlanScene& scene, PlanPaintBuffers* buffers) {
    if (!scene.cells.empty()) {
        PlanPaintBuffers local;
        PlanPaintBuffers& b = buffers ? *buffers : local;
        std::vector<double>& xs = b.xs;
        std::vector<double>& ys = b.ys;
        std::vector<uint32_t>& counts = b.counts;
        std::vector<Colour>& fills = b.fills;
        std::vector<Colour>& outlines = b.outlines;
        xs.clear();
        ys.clear();
        fills.clear();
        outlines.clear();
        // Five points a cell: the four corners and the first again to close the ring.
        counts.assign(scene.cells.size(), 5);
        xs.reserve(5 * scene.cells.size());
        ys.reserve(5 * scene.cells.size());
        fills.reserve(scene.cells.size());
        outlines.reserve(scene.cells.size());
        for (const PlanCell& cell : scene.cells) {
            for (size_t k : {0, 1, 2, 3, 0}) {
                xs.push_back(cell.points[k].x);
                ys.push_back(cell.points[k].y);
            }
            fills.push_back(cell.fill);
            outlines.push_back(cell.outline);
        }
        // The pen's width is the cells' outline thickness.
        chart.SetPen(scene.foreground, scene.outlineThickness, 0);
        chart.FillPolygons(xs, ys, counts, fills, outlines);
    }
    if (!scene.centreLines.empty()) {
        chart.SetPen(scene.foreground, 0.02, 0);
        for (const std::vector<PlanPoint>& line : scene.centreLines) {
            // Code 3 for the first point of each line and 2 for the rest, so the branches are not
            // joined to each other.
            for (size_t k = 0; k < line.size(); ++k) chart.PlotTo(line[k].x, line[k].y, k == 0 ? 3 : 2);
        }
        chart.SetPen(scene.foreground, 0.03, 0);
        for (const auto& bar : scene.crossBars) {
            chart.PlotTo(bar[0].x, bar[0].y, 3);
            chart.PlotTo(bar[1].x, bar[1].y, 2);
        }
    }
    TextStyle label;
    label.TextFont = chart.DefaultFont;
    label.TextSize = 8;
    label.TextBold = true;
    label.bBox = true;
    label.TextBackColor = scene.background;
    label.TextColor = scene.foreground;
    // A number whose box would cover another is left out (ChooseLabels): at each end of a branch ("Label
    // Ends") two neighbouring segments are numbered, and on a drawing where a segment is narrower than
    // its number the two would print over each other ("177" over "176"); the same holds for every
    // neighbour under "Label All", and for the numbers of branches that meet ("265" over "2"). The
    // numbers are digits, so a number's extent is that of its length.
    std::vector<TextExtent> extents;
    for (const PlanLabel& l : scene.segmentLabels) {
        const size_t length = l.text.size();
        // Width -1 marks a length not yet measured; each length is measured once.
        if (extents.size() <= length) extents.resize(length + 1, TextExtent{-1, -1});
        if (extents[length].width < 0) {
            TextStyle digits = label;
            // A run of that many 8s is measured and taken as the extent of any number of that many
            // digits.
            digits.Caption = std::string(length, '8');
            extents[length] = chart.MeasureText(digits);
        }
    }
    // The earlier local buffers lived only inside the cell branch, so this one serves when the
    // caller passes none.
    PlanPaintBuffers local;
    PlanPaintBuffers& chosen = buffers ? *buffers : local;
    ChooseLabels(scene.segmentLabels, extents, chosen);
    for (size_t k = 0; k < scene.segmentLabels.size(); ++k) {
        if (!chosen.labelKept[k]) continue;
        const PlanLabel& l = scene.segmentLabels[k];
        TextStyle style = label;
        style.Caption = l.text;
        int16_t alignment = 5;
        chart.DrawLabel(l.at.x, l.at.y, style, alignment);
    }
    // Branch names are drawn after the numbers, larger and blue, and are not thinned, so they may
    // cover numbers.
    label.TextSize = 12;
    label.TextColor = kBranchIdBlue;
    for (const PlanLabel& l : scene.branchLabels) {
        TextStyle style = label;
        style.Caption = l.text;
        int16_t alignment = 5;
        chart.DrawLabel(l.at.x, l.at.y, style, alignment);
    }
}

}  // namespace PlanView
