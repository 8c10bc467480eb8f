/*
 * Each drawing routine runs the same steps on whatever target the chart is set to: it begins the
 * page, settles the axis ranges on working copies and writes some of them back to the stored
 * records, and sizes the plot area from the margins, the title block and the height of the
 * headings. It then fills the ViewMapping, draws the axes, the clipped cells, the labels and the
 * titles, and shows the picture only on the screen. The first failure from the axis drawing is
 * kept in the outcome while drawing goes on. PickProfileCell and CellInformation read back cells
 * from the grid that a profile drawing returned.
 */
#include "GridViews.h"

#include <algorithm>
#include <cmath>

#include "AxisDialogRules.h"
#include "DialogRules.h"
#include "Formatting.h"
#include "FrameClip.h"
#include "ModelArrays.h"
#include "PagePlots.h"
#include "PostDrawing.h"

namespace PlanView {

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;
using DialogRules::SignedNumberText;

namespace {

// The page's margins (none on the screen, where the picture is the page).
struct Margins {
    double left = 0, right = 0, top = 0, bottom = 0;
};
// The screen gets zero margins, so the plot area there is measured from the picture's own edges.
Margins MarginsOf(Chart& chart, PlotOutputState target) {
    if (target == PlotOutputState::Screen) return {};
    const General_Utilities::PageSetup& p = chart.Page();
    return {p.LeftMargin, p.RightMargin, p.TopMargin, p.BottomMargin};
}

// The title block of a printed page, and of a metafile with the page border; its text width, or none.
std::optional<double> TitleBlock(Chart& chart, PlotOutputState target, const Margins& m, double pageWidth,
                                 double pageHeight, const GridPageRecords& records) {
    // Only a printed page, or a metafile with the page border, gets a block. It is drawn inside
    // the margins, and the text width that DrawTitleBlock returns is passed on to the caller.
    if (target != PlotOutputState::Printer && !(target == PlotOutputState::Metafile && records.pageBorder))
        return std::nullopt;
    return QXPost_Module::DrawTitleBlock(chart, m.left, m.bottom, pageWidth - m.left - m.right,
                                         pageHeight - m.top - m.bottom, records.companyLines, records.border);
}

// For example, -300 .. 300 gives a major step of 60 and a minor step of 30. An empty range gives
// steps of 0.
void SetRange(ValueAxis& axis, double min, double max) {
    axis.MinValue = min;
    axis.MaxValue = max;
    axis.MajorInc = (max - min) / 10;
    axis.MinorInc = axis.MajorInc / 2;
}

// The segment a section box names, or 0.
int SectionSegment(const LinkageFile& file, const std::string& text) {
    // The test is written negated so that a NaN value also gives 0. Values that lie halfway round
    // to even: "2.5" names segment 2 and "3.5" names segment 4.
    const double v = General_Utilities::RoundHalfEven(General_Utilities::Val(text));
    if (!(v >= 1 && v <= file.IMX())) return 0;
    return static_cast<int>(v);
}

// The flag picks one of the six colours and is clamped to 0 .. 5: a flag of -3 takes colours[0]
// and a flag of 9 takes colours[5].
Colour CellFill(int16_t flag, bool colorCells, const std::array<Colour, 6>& colours, Colour background) {
    if (!colorCells) return background;
    return colours[static_cast<size_t>(std::clamp<int>(flag, 0, 5))];
}

// Begins the drawing's page on the chart's current target; false, with the reason in the result, when
// the target cannot be set up.
template <class Page>
bool BeginGridPage(Chart& chart, PlotPicture& picture, double pageWidth, double pageHeight, Loaded<Page>& result) {
    const Loaded<ViewOutput::PageSize> page = ViewOutput::BeginPage(chart, picture, pageWidth, pageHeight);
    if (!page) {
        result.outcome = page.outcome;
        return false;
    }
    result.value.pageWidth = page.value.width;
    result.value.pageHeight = page.value.height;
    return true;
}

}  // namespace

// ---- Segment cross-section ---------------------------------------------------------------------------------

double SectionLateralMax(double maxHalfWidth) {
    // For example, a half-width of 250 gives 2.5, which rounds to 2, so the result is 300. A
    // half-width of 149 gives 200. Rounding never loses more than 50, so the added 100 keeps the
    // widest layer inside the range.
    return 100 * General_Utilities::RoundHalfEven(maxHalfWidth / 100) + 100;
}

std::pair<double, double> SectionElevationRange(double bottom, double top) {
    // Both values are whole numbers after floor, so fmod of 1 marks an odd one. For example,
    // bottom -3.2 gives -4, which is even and stays; top 7.3 gives floor(7.8) = 7, which is odd
    // and becomes 8. An odd negative bound also moves outwards: a low of -5 becomes -6, and a high
    // of -3 becomes -2.
    double low = std::floor(bottom), high = std::floor(top + 0.5);
    if (std::fmod(std::fabs(low), 2) == 1) low -= 1;
    if (std::fmod(std::fabs(high), 2) == 1) high += 1;
    return {low, high};
}

// The cells vector is sized KMX + 1 before the checks, so a segment that is out of range still
// returns a vector. In that case top and bottom stay at 0 and maxHalfWidth stays at its -99999
// start.
SectionShape SegmentSectionShape(const LinkageFile& file, int s) {
    SectionShape shape;
    const int kmx = file.KMX();
    shape.cells.resize(static_cast<size_t>(std::max(kmx, 0)) + 1);
    if (s < 1 || s > file.IMX() || kmx < 1) return shape;
    // One water body, the segment's, gives the thickness of every layer drawn here.
    const int w = ModelArrays::WaterbodyOf(file, 0, s);
    shape.bottom = file.CellElevation(kmx, s) - file.LayerThickness(w, kmx) / 2.0;
    for (int l = kmx; l >= 1; --l) {
        const double h = file.LayerThickness(w, l);
        const double bottom = file.CellElevation(l, s) - h / 2;
        const double b = file.CellWidth(l, s);
        shape.cells[static_cast<size_t>(l)] = {-b / 2, bottom, b / 2, bottom + h};
        shape.maxHalfWidth = std::max(shape.maxHalfWidth, b / 2);
    }
    // Layer 1 is the top layer, because the loop ran from KMX up to 1.
    shape.top = shape.cells[1].top;
    return shape;
}

// The returned layers are in descending order, KMX first.
std::vector<int> SectionNumberedLayers(const LinkageFile& file, int s, int option) {
    std::vector<int> layers;
    const int kmx = file.KMX();
    if (option <= 0 || s < 1 || s > file.IMX()) return layers;
    // For example, KMX 50 gives n = 2 (2.5 rounds to even), so the odd layers 49, 47, ..., 1 are
    // numbered. KMX 30 also gives n = 2, and KMX 25 gives n = 1, which numbers every layer.
    const int n = static_cast<int>(General_Utilities::RoundHalfEven(kmx / 20.0));
    for (int i = kmx; i >= 1; --i) {
        bool write = false;
        // The i > 1 && i < kmx condition keeps the neighbour reads at i + 1 and i - 1 inside 1 ..
        // KMX.
        if (option == 1 && i > 1 && i < kmx)
            write = file.CellWidth(i, s) > 0 && (file.CellWidth(i + 1, s) == 0 || file.CellWidth(i - 1, s) == 0);
        else if (option == 2)
            write = kmx <= 20 || (n > 0 && (i + 1) % n == 0);
        if (write) layers.push_back(i);
    }
    return layers;
}

Loaded<GridViewPage> DrawSegmentSection(Chart& chart, PlotPicture& picture, double pageWidth, double pageHeight,
                                        const SectionInputs& in, const GridPageRecords& records) {
    Loaded<GridViewPage> result;
    GridViewPage& d = result.value;
    const PlotOutputState target = chart.State.OutputState;
    // When the target cannot be set up, the outcome is already in result and nothing is drawn.
    if (!BeginGridPage(chart, picture, pageWidth, pageHeight, result)) return result;
    const LinkageFile& file = *in.file;
    const int s = SectionSegment(file, in.segmentText);
    d.label = "Segment " + in.segmentText;
    // The begun page is still shown on the screen, so the window does not keep a stale picture.
    if (s == 0 || file.KMX() < 1) {
        if (target == PlotOutputState::Screen) ViewOutput::ShowPicture(chart, picture);
        result.outcome = Outcome::Refused("The grid has no segment \"" + in.segmentText + "\".");
        return result;
    }
    const SectionShape shape = SegmentSectionShape(file, s);

    // The axes.
    ValueAxis x = *in.storedX, y = *in.storedY;
    if (x.Auto || x.MaxValue == x.MinValue) {
        const double m = SectionLateralMax(shape.maxHalfWidth);
        SetRange(x, -m, m);
    }
    // x still carries the stored record's RangeSet, so the working range is stored only while the
    // record has never had a range set.
    if (!x.RangeSet) *in.storedX = x;
    if (y.Auto || y.MaxValue == y.MinValue) {
        const auto [low, high] = SectionElevationRange(shape.bottom, shape.top);
        SetRange(y, low, high);
    }
    if (!y.RangeSet) *in.storedY = y;
    d.x = x;
    d.y = y;

    // The page.
    const Margins m = MarginsOf(chart, target);
    // The printer gets more room at the bottom for its title block. A bordered metafile gets 0.75
    // more for the block, and its label is raised to clear the block.
    double bottomOffset = target == PlotOutputState::Printer ? 1.45 : 0.7;
    bool blockAllowance = false;
    if (target == PlotOutputState::Metafile && records.pageBorder) {
        bottomOffset += 0.75;
        blockAllowance = true;
    }
    chart.SetPen(records.foreground, 0.001, 0);
    const std::optional<double> blockWidth = TitleBlock(chart, target, m, d.pageWidth, d.pageHeight, records);
    std::array<TextStyle, 3> headings = records.headings;
    const double titleHeight = QXPost_Module::TitleHeight(chart, headings) + 0.05;
    ViewMapping& map = d.mapping;
    map.areaLeft = m.left + 0.6;
    map.areaBottom = m.bottom + bottomOffset;
    map.areaHeight = d.pageHeight - map.areaBottom - titleHeight - m.top;
    map.areaWidth = d.pageWidth - map.areaLeft - 0.25 - m.right;
    // A plot area that is too small, or an empty range, returns an Ok outcome with drawn false.
    // The mapping scales then stay 0, so Valid() reports false to the readout.
    if (map.areaWidth <= 0 || map.areaHeight <= 0 || x.MaxValue == x.MinValue || y.MaxValue == y.MinValue) {
        if (target == PlotOutputState::Screen) ViewOutput::ShowPicture(chart, picture);
        return result;
    }
    // For example, a range of -300 .. 300 over a 6-inch area gives 100 world units per inch.
    map.scaleX = (x.MaxValue - x.MinValue) / map.areaWidth;
    map.scaleY = (y.MaxValue - y.MinValue) / map.areaHeight;
    map.xMin = x.MinValue;
    map.yMin = y.MinValue;

    // KeepFirstFailure keeps only the first failing outcome, so a later success does not hide an
    // earlier failure.
    ViewOutput::KeepFirstFailure(result.outcome,
                                 chart.DrawXAxis(map.areaLeft, map.areaBottom, map.areaWidth, x, 0.03, 0, 1, -1));
    ViewOutput::KeepFirstFailure(result.outcome,
                                 chart.DrawYAxis(map.areaLeft, map.areaBottom, map.areaHeight, y, 0, 1, -1));

    // The cells, bottom layer first, cut at the plot area as the profile's are: a typed range narrower
    // than the section leaves the cells beyond it undrawn rather than over the axes and the headings.
    const FrameClip::Frame frame{map.areaLeft, map.areaBottom, map.areaLeft + map.areaWidth,
                                 map.areaBottom + map.areaHeight};
    // The bottom layer is filled first, so the layers above are painted after it.
    for (int i = file.KMX(); i >= 1; --i) {
        const int16_t flag = file.CellFlag(i, s);
        // With activeOnly set, cells whose flag is 0 or below are skipped.
        if (in.activeOnly && flag <= 0) continue;
        const SectionCell& c = shape.cells[static_cast<size_t>(i)];
        PlanPoint a = map.ToDrawing({c.left, c.bottom}), b = map.ToDrawing({c.right, c.top});
        // A rectangle wholly outside the frame is skipped. A rectangle that is partly outside is
        // cut to the frame before filling.
        if (!FrameClip::ClipRect(frame, a.x, a.y, b.x, b.y)) continue;
        QXPost_Module::FillCell(chart, a.x, a.y, b.x, b.y,
                                CellFill(flag, in.colorCells, in.cellColors, records.background), records.foreground);
    }

    // Layer numbers.
    chart.SetPen(records.foreground, 0.001, 0);
    for (int i : SectionNumberedLayers(file, s, in.labelOption)) {
        // The cell-centre elevation is mapped to inches, less 0.01. For example, an elevation of 5
        // with yMin 0 and 2 units per inch lies 2.49 inches above the area's bottom. Numbers that
        // fall outside the area are not written.
        const double yy = map.areaBottom + (file.CellElevation(i, s) - map.yMin) / map.scaleY - 0.01;
        if (yy < map.areaBottom || yy >= map.areaBottom + map.areaHeight) continue;
        chart.PlotText(map.areaLeft + map.areaWidth / 2, yy, std::to_string(i), 10, chart.DefaultFont, 0, true, false,
                       5);
    }

    // The title on paper; the window shows it in its label.
    if (target != PlotOutputState::Screen) {
        // The label's position is shifted by the title block's text width when a block was drawn,
        // and by 0 when none was.
        const double tx = map.areaLeft + (map.areaWidth - blockWidth.value_or(0)) / 2;
        chart.PlotText(tx, m.bottom + (blockAllowance ? 0.7 : 0.25), d.label, 14, chart.DefaultFont, 0, true, false,
                       6);
    }
    QXPost_Module::DrawTitles(chart, map.areaLeft + map.areaWidth / 2, d.pageHeight - m.top, headings);
    d.drawn = true;
    // Only the screen shows the picture here. Page targets are finished by their caller.
    if (target == PlotOutputState::Screen) ViewOutput::ShowPicture(chart, picture);
    return result;
}

// ---- Branch profile -----------------------------------------------------------------------------------------

int ProfileBranch(const LinkageFile& file, const std::string& text) {
    // A box naming no branch of the file falls back to branch 1, so the drawing always has a
    // branch to draw.
    const double v = General_Utilities::RoundHalfEven(General_Utilities::Val(text));
    if (!(v >= 1 && v <= file.NBR())) return 1;
    return static_cast<int>(v);
}

// The view copy is taken before the stored record changes. A stored record that is given the
// branch's range below therefore shows that range only from the next drawing on.
ValueAxis SettleProfileAxis(ValueAxis& stored, const ValueAxis& branchRange) {
    ValueAxis view = stored;
    // A range kept for another branch gives way to this branch's own.
    if (stored.Auto || !QXPost_Module::RangeFitsBranch(stored, branchRange))
        SetRange(view, branchRange.MinValue, branchRange.MaxValue);
    // A stored record with an empty range counts as never set, so it is refilled from the branch.
    if (stored.MaxValue == stored.MinValue) stored.RangeSet = false;
    if (!stored.RangeSet) {
        stored.RangeSet = true;
        SetRange(stored, branchRange.MinValue, branchRange.MaxValue);
        // The branch the range belongs to is recorded with it, for the RangeFitsBranch test of
        // later drawings.
        stored.RangeBranch = branchRange.RangeBranch;
    }
    return view;
}

Loaded<ProfilePage> DrawBranchProfile(Chart& chart, PlotPicture& picture, PlotPicture* legend, double pageWidth,
                                      double pageHeight, const ProfileInputs& in, const GridPageRecords& records) {
    Loaded<ProfilePage> result;
    ProfilePage& d = result.value;
    const PlotOutputState target = chart.State.OutputState;
    if (!BeginGridPage(chart, picture, pageWidth, pageHeight, result)) return result;
    const LinkageFile& file = *in.file;
    const bool screen = target == PlotOutputState::Screen;
    // A file with no branch or no layer is refused, after the begun page has been shown on the
    // screen.
    if (file.NBR() < 1 || file.KMX() < 1) {
        if (screen) ViewOutput::ShowPicture(chart, picture);
        result.outcome = Outcome::Refused("The grid has no branch to draw.");
        return result;
    }
    d.branch = ProfileBranch(file, in.branchText);
    const int u = file.US(d.branch), ds = file.DS(d.branch);
    // BuildBranchGrid fills d.grid and writes the branch's own ranges into these copies by
    // reference. The stored records are changed only by SettleProfileAxis.
    ValueAxis autoX = *in.storedX, autoY = *in.storedY;
    QXPost_Module::BuildBranchGrid(d.branch, d.grid, file, autoX, autoY);
    const ValueAxis x = SettleProfileAxis(*in.storedX, autoX);
    const ValueAxis y = SettleProfileAxis(*in.storedY, autoY);
    d.x = x;
    d.y = y;

    double leftOffset = 0.25, bottomOffset = 0.25;
    // Label mode 2 draws numbered axes, so it needs wider left and bottom room than the 0.25 inch
    // of the other modes.
    if (in.labelMode == 2) {
        leftOffset = 0.8;
        bottomOffset = 0.5;
    }
    const Margins m = MarginsOf(chart, target);
    if (target == PlotOutputState::Printer || (target == PlotOutputState::Metafile && records.pageBorder))
        bottomOffset += 0.75;
    // The block's width is not used here: the profile writes no title on the page.
    TitleBlock(chart, target, m, d.pageWidth, d.pageHeight, records);
    std::array<TextStyle, 3> headings = records.headings;
    const double t = QXPost_Module::TitleHeight(chart, headings) + 0.05;
    ViewMapping& map = d.mapping;
    map.areaLeft = m.left + leftOffset;
    map.areaBottom = m.bottom + bottomOffset;
    map.areaHeight = d.pageHeight - map.areaBottom - t - m.top;
    map.areaWidth = d.pageWidth - map.areaLeft - 0.25 - m.right;
    d.label = "Branch " + SignedNumberText(static_cast<float>(d.branch));
    // In this case the label is already set, so the window can still name the branch when nothing
    // is drawn.
    if (map.areaWidth <= 0 || map.areaHeight <= 0 || x.MaxValue == x.MinValue || y.MaxValue == y.MinValue) {
        if (screen) ViewOutput::ShowPicture(chart, picture);
        return result;
    }
    map.scaleX = (x.MaxValue - x.MinValue) / map.areaWidth;
    map.scaleY = (y.MaxValue - y.MinValue) / map.areaHeight;
    map.xMin = x.MinValue;
    map.yMin = y.MinValue;

    double originX = x.MinValue, originY = y.MinValue;
    // Mode 1 draws segment numbers instead of axes and takes its origin from the grid's first
    // column, not from the axis minima.
    if (in.labelMode == 1) {
        originX = d.grid(1, 1, 0, 0);
        originY = d.grid(file.KMX(), 1, 0, 1);
        QXPrePro_Module::DrawSegmentNumbers(chart, ds, u, x.Label, map.areaLeft, map.areaBottom, map.scaleX,
                                            map.scaleY, d.grid, 1, file);
    } else {
        const int code = in.labelMode == 2 ? -1 : 0;
        ViewOutput::KeepFirstFailure(
            result.outcome, chart.DrawXAxis(map.areaLeft, map.areaBottom, map.areaWidth, x, 0.05, 0, 1, code));
        ViewOutput::KeepFirstFailure(result.outcome,
                                     chart.DrawYAxis(map.areaLeft, map.areaBottom, map.areaHeight, y, 0, 1, code));
    }

    // classes is a local variable whose address goes into the colouring, so it must outlive the
    // DrawCellGrid call below.
    QXPrePro_Module::CellColouring colouring = in.colouring;
    QXPrePro_Module::WidthClasses classes;
    if (in.showWidths && in.widthScale) {
        classes = WidthClassesOf(*in.widthScale);
        colouring.byWidth = true;
        colouring.widthClasses = &classes;
    }
    // The cells cut at the plot area: a range narrower than the branch leaves the cells beyond it
    // undrawn rather than over the axes, their numbers, the headings and the page's edge.
    const FrameClip::Frame frame{map.areaLeft, map.areaBottom, map.areaLeft + map.areaWidth,
                                 map.areaBottom + map.areaHeight};
    // DrawCellGrid calls the lambda for each cell rectangle. A false result skips the cell, and a
    // true result means the corners were cut to the frame.
    QXPrePro_Module::DrawCellGrid(chart, u, ds, map.areaLeft, map.areaBottom, map.scaleX, map.scaleY, d.grid,
                                  originX, originY, file, colouring,
                                  [&frame](double& x1, double& y1, double& x2, double& y2) {
                                      return FrameClip::ClipRect(frame, x1, y1, x2, y2);
                                  });
    QXPost_Module::DrawTitles(chart, map.areaLeft + map.areaWidth / 2, d.pageHeight - m.top, headings);

    // The width legend: in its own picture over the window's, at the plot's upper right; on a page (an
    // export, a print, a metafile) inside the plot area's upper right corner, so the page shows the
    // colours' meaning as the window does.
    d.legendLeft = std::max(0.0, map.areaWidth - 1);
    d.legendTop = std::max(0.0, d.pageHeight - map.areaHeight);
    if (in.showWidths && in.widthScale) {
        constexpr double kLegendHeight = 2.5;
        const double w = WidthLegendWidth(chart, *in.widthScale, 0.8);
        // On the screen the legend gets its own floating picture and the routine returns here.
        // This call shows only the legend picture, not the main picture.
        if (screen && legend) {
            ViewOutput::BeginFloating(chart, picture, *legend, d.legendLeft, d.legendTop, w, kLegendHeight);
            chart.SetPlotScale(*legend, 0, kLegendHeight, w, 0);
            DrawWidthLegend(chart, *in.widthScale, 0, 0, w, kLegendHeight);
            ViewOutput::ShowPicture(chart, *legend);
            d.drawn = true;
            return result;
        }
        // On a page the legend sits 0.05 inch inside the plot area's upper right corner, clamped
        // to the margins. It is filled with the background first so the cells beneath do not show
        // through.
        const double left = std::max(m.left, map.areaLeft + map.areaWidth - w - 0.05);
        const double bottom = std::max(m.bottom, map.areaBottom + map.areaHeight - 0.05 - kLegendHeight);
        QXPost_Module::FillCell(chart, left, bottom, left + w, bottom + kLegendHeight, records.background,
                                records.foreground);
        DrawWidthLegend(chart, *in.widthScale, left, bottom, w, kLegendHeight);
    }
    d.drawn = true;
    if (screen) ViewOutput::ShowPicture(chart, picture);
    return result;
}

// ---- Picking ------------------------------------------------------------------------------------------------

std::optional<ProfileHit> PickProfileCell(const QXPost_Module::BranchGrid& grid, const LinkageFile& file, int branch,
                                          double x, double y) {
    // Columns run from 1 to ds - u + 2, capped at the grid's last column. The segment of column j
    // is ds - j + 2. For example, with ds 10 and u 5, column 1 is segment 11 and column 7 is
    // segment 5.
    if (branch < 1 || branch > file.NBR() || grid.KMX() < 1) return std::nullopt;
    const int u = file.US(branch), ds = file.DS(branch);
    for (int j = 1; j <= ds - u + 2 && j <= grid.LastColumn(); ++j) {
        // Columns whose right edge does not lie beyond x are passed over.
        if (!(x < grid(1, j, 1, 0))) continue;
        for (int k = 1; k <= grid.KMX(); ++k)
            if (grid(k, j, 0, 1) < y) return ProfileHit{j, ds - j + 2, k};
    }
    return std::nullopt;
}

std::string CellInformation(const LinkageFile& file, int branch, int segment, int layer) {
    const int w = ModelArrays::WaterbodyOf(file, 0, segment);
    // The distances are indexed by segment number. A cell's centre distance is its segment's
    // distance less half the segment length.
    const std::vector<float> distances = ModelArrays::SegmentDistances(file);
    const float length = file.DLX(segment), height = file.LayerThickness(w, layer);
    // Each number the shortest text that reads back as the single it is (as the axis boxes show theirs),
    // a blank in the place of the sign of a value that is not negative. The centre's elevation is the one
    // the file keeps, not its top less half the height, which is that single again only up to rounding.
    const auto n = [](float v) {
        std::string text = AxisDialogs::BoxText(v);
        const size_t digits = text[0] == '-' ? 1 : 0;  // no zero before the point: " .5", "-.25"
        if (text.compare(digits, 2, "0.") == 0) text.erase(digits, 1);
        // For example, 0.5 becomes " .5", -0.25 becomes "-.25", and 3 becomes " 3".
        return (v < 0 ? "" : " ") + text;
    };
    // The heading is followed by two carriage returns, and every later field by one.
    return "Cell Information:\r\rBranch:" + n(static_cast<float>(branch)) + "\rSegment:" +
           n(static_cast<float>(segment)) + "\rLayer:" + n(static_cast<float>(layer)) + "\rLength:" + n(length) +
           "\rWidth:" + n(file.CellWidth(layer, segment)) + "\rHeight:" + n(height) +
           "\rCentX:" + n(distances[static_cast<size_t>(segment)] - length / 2.0f) +
           "\rCentY:" + n(file.CellCentre(layer, segment));
}

}  // namespace PlanView
