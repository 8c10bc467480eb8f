#include "PickGrid.h"

#include <algorithm>

#include "AxisLayout.h"
#include "FrameClip.h"
#include "PagePlots.h"
#include "PostDrawing.h"
#include "TextPlacement.h"

namespace TimeSeries {

using Plotting_Module::Chart;
using Plotting_Module::PlotPicture;

namespace {

// The range an axis is drawn with: the branch's when the record is automatic or its own range belongs
// to another branch, else the record's own; a record without a range is given the one drawn.
ValueAxis Settle(ValueAxis& user, const ValueAxis& automatic) {
    ValueAxis drawn = user;
    if (user.Auto || !QXPost_Module::RangeFitsBranch(user, automatic)) {
        drawn.MinValue = automatic.MinValue;
        drawn.MaxValue = automatic.MaxValue;
        drawn.MajorInc = automatic.MajorInc;
        drawn.RangeBranch = automatic.RangeBranch;
    }
    drawn.MinorInc = drawn.MajorInc / 2;
    if (!user.RangeSet) QXPost_Module::TakeRange(user, drawn);
    return drawn;
}

// The distance axis along the bottom of the plot, its labels kept whole between `from` and `to`
// (inches). A branch's distances read like "30257.6015", and centred on the axis' end, 0.25 in from the
// picture's edge, the last of them would be cut there. A label is moved inward just as far as it must
// go (one wider than the room is centred in it); a label of its row that a moved one would then run
// into is left out, keeping the gap the axis keeps between its labels, so the ends of the range stay
// labelled. Returns where the labels were drawn.
std::vector<FrameClip::Frame> DrawDistanceAxis(Chart& chart, double left, double bottom, double length,
                                               const ValueAxis& axis, int position, double from, double to) {
    using Plotting_Module::AxisStep;
    constexpr double kLabelGap = 0.05;  // the room the axis leaves between two labels
    const Plotting_Module::AxisContext context = chart.AxisContextForTarget();
    Plotting_Module::AxisLayout layout =
        Plotting_Module::LayoutXAxis(left, bottom, length, axis, 0.05, 0, 1, position, context);
    if (layout.errorFlag) chart.State.bErrorFlag = true;
    if (!layout.message.empty()) return {};

    struct Placed {
        size_t step;
        FrameClip::Frame box;
        bool moved;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < layout.steps.size(); ++i) {
        AxisStep& step = layout.steps[i];
        if (step.kind != AxisStep::Kind::Label || step.label.TextAngle != 0) continue;
        TextStyle measured = step.label;
        double w = 0, h = 0;
        context.measure(measured, w, h);
        const Plotting_Module::AlignmentOffsets o =
            Plotting_Module::AlignmentOffsetsFor(step.label.TextAlignment, w, h);
        const double start = step.x1 - o.along;
        double shift = 0;
        if (w > to - from)
            shift = (from + to - w) / 2 - start;
        else if (start < from)
            shift = from - start;
        else if (start + w > to)
            shift = to - (start + w);
        step.x1 += shift;
        const double top = step.y1 + o.across;
        placed.push_back({i, {start + shift, top - h, start + shift + w, top}, shift != 0});
    }
    std::vector<bool> dropped(layout.steps.size(), false);
    for (const Placed& m : placed) {
        if (!m.moved) continue;
        for (const Placed& other : placed)
            if (!other.moved && layout.steps[other.step].y1 == layout.steps[m.step].y1 &&
                other.box.left < m.box.right + kLabelGap && m.box.left < other.box.right + kLabelGap)
                dropped[other.step] = true;
    }

    // Painted as the chart engine paints a layout, less the labels left out.
    std::vector<FrameClip::Frame> drawn;
    for (const Placed& p : placed)
        if (!dropped[p.step]) drawn.push_back(p.box);
    std::vector<AxisStep> kept;
    kept.reserve(layout.steps.size());
    for (size_t i = 0; i < layout.steps.size(); ++i)
        if (!dropped[i]) kept.push_back(std::move(layout.steps[i]));
    layout.steps = std::move(kept);
    chart.PaintAxis(layout);
    return drawn;
}

}  // namespace

std::vector<CellPicking::Column> PickColumns(const QXPost_Module::BranchGrid& grid, const LinkageFile& file,
                                             int branch) {
    std::vector<CellPicking::Column> columns;
    if (branch < 1 || branch > file.NBR() || grid.KMX() < 1) return columns;
    const int us = file.US(branch), ds = file.DS(branch);
    for (int e = 1; e <= ds - us + 1 && e + 1 <= grid.LastColumn(); ++e) {
        const int j = e + 1;
        CellPicking::Column c;
        c.segment = ds - e + 1;
        c.end = grid(1, j, 1, 0);
        for (int k = 1; k <= grid.KMX(); ++k) c.bottom.push_back(grid(k, j, 0, 1));
        columns.push_back(std::move(c));
    }
    return columns;
}

GridDrawing DrawPickGrid(Chart& chart, PlotPicture& picture, GridInputs& in) {
    // Labels stand a hair inside the picture's edges, where their last pixel is not lost to its border.
    constexpr double kEdge = 0.03;
    GridDrawing out;
    const bool numbers = in.labelMode == 1;
    const double left = numbers ? 0.3 : 0.7, bottom = numbers ? 0.3 : 0.5;
    chart.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    chart.SetPlotDevice(picture, false);
    const double width = picture.WidthIn(), height = picture.HeightIn();
    chart.SetPlotScale(picture, 0, height, width, 0);
    chart.State.TextScale = static_cast<float>(std::min(width / 10, 1.0));
    const TextStyle& h = in.heading;
    const double headingGap =
        (h.Caption.empty() ? 0
                           : chart
                                 .MeasureTextRecord(h.Caption, h.TextSize > 0 ? h.TextSize : 12, h.TextFont,
                                                    h.TextBold, h.TextItalic)
                                 .height) +
        0.1;
    const double plotHeight = height - bottom - headingGap, plotWidth = width - left - 0.25;
    const LinkageFile* file = in.file;
    if (!file || in.branch < 1 || in.branch > file->NBR() || plotWidth <= 0 || plotHeight <= 0) {
        ViewOutput::ShowPicture(chart, picture);
        return out;
    }
    const int us = file->US(in.branch), ds = file->DS(in.branch);
    QXPost_Module::BranchGrid grid;
    ValueAxis autoX = *in.distanceAxis, autoY = *in.elevationAxis;
    QXPost_Module::BuildBranchGrid(in.branch, grid, *file, autoX, autoY);
    if (grid.KMX() < 1) {
        ViewOutput::ShowPicture(chart, picture);
        return out;
    }
    const ValueAxis x = Settle(*in.distanceAxis, autoX), y = Settle(*in.elevationAxis, autoY);
    out.x = x;
    out.y = y;

    CellPicking::Placement& p = out.placement;
    p.left = left;
    p.bottom = bottom;
    p.distancePerInch = (x.MaxValue - x.MinValue) / plotWidth;
    p.elevationPerInch = (y.MaxValue - y.MinValue) / plotHeight;
    p.distanceMin = x.MinValue;
    p.distanceMax = x.MaxValue;
    p.elevationMin = y.MinValue;
    p.elevationMax = y.MaxValue;
    if (p.distancePerInch == 0 || p.elevationPerInch == 0) {
        ViewOutput::ShowPicture(chart, picture);
        return out;
    }

    double originX = x.MinValue, originY = y.MinValue;
    if (numbers) {
        originX = grid(1, 1, 0, 0);
        originY = grid(grid.KMX(), 1, 0, 1);
        QXPrePro_Module::DrawSegmentNumbers(chart, ds, us, x.Label, left, bottom, p.distancePerInch,
                                            p.elevationPerInch, grid, 1, *file);
    } else {
        const int labels = in.labelMode == 2 ? -1 : 0;
        out.distanceLabels =
            DrawDistanceAxis(chart, left, bottom, plotWidth, x, labels, kEdge, width - kEdge);
        chart.DrawYAxis(left, bottom, plotHeight, y, 0, 1, labels);
    }

    QXPrePro_Module::CellColouring colouring = in.colouring;
    colouring.picking = true;
    if (in.picks)
        for (const Pick& pick : in.picks->Entries())
            if (!pick.IsOutlet()) colouring.picked.emplace_back(pick.segment, pick.layer);
    // The cells cut at the plot's frame: a range narrower than the branch leaves the cells beyond it
    // undrawn rather than over the axes and their numbers.
    const FrameClip::Frame frame{left, bottom, left + plotWidth, bottom + plotHeight};
    QXPrePro_Module::DrawCellGrid(chart, us, ds, left, bottom, p.distancePerInch, p.elevationPerInch, grid,
                                  originX, originY, *file, colouring,
                                  [&frame](double& x1, double& y1, double& x2, double& y2) {
                                      return FrameClip::ClipRect(frame, x1, y1, x2, y2);
                                  });

    out.outletBox = in.branch == 1 && file->OutflowFlag();
    if (out.outletBox) {
        const bool picked = in.picks && in.picks->HasOutlet();
        QXPost_Module::FillCell(chart, 0.05, 0.10, 0.25, 0.25,
                                picked ? General_Utilities::ColorRed : General_Utilities::ColorWhite,
                                General_Utilities::ColorBlack);
        chart.SetPenProperty(General_Utilities::ColorBlack, "C");
        // Centred under the box, 0.15 in from the edge, "Outlet" is about 0.3 in wide: it moves right
        // as far as it must to stand whole.
        const double outletWidth =
            chart.MeasureTextRecord("Outlet", 6.5f, chart.DefaultFont, false, false).width;
        chart.PlotText(std::max(0.15, kEdge + outletWidth / 2), 0.1, "Outlet", 6.5f, chart.DefaultFont, 0,
                       false, false, 6);
    }
    out.columns = PickColumns(grid, *file, in.branch);
    out.drawn = true;
    ViewOutput::ShowPicture(chart, picture);
    return out;
}

}  // namespace TimeSeries
