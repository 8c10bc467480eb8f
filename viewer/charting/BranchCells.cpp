/*
 * Turns one branch of the linkage file into cell rectangles in a distance-elevation plane, sets
 * the axis ranges from them, and then maps those rectangles into drawing units with fill colours
 * and places the segment and layer numbers. BuildBranchGrid fills the BranchGrid that
 * LayoutCellGrid and LayoutSegmentNumbers read column by column, so both expect a grid built from
 * the same file and branch. Small helpers decide whether a user axis range fits a branch, copy a
 * range, size the title block and heading room, and pick a plan-view colour by width class.
 */
#include "BranchCells.h"

#include <algorithm>

#include "KeptLists.h"
#include "ModelArrays.h"

namespace QXPost_Module {

void BranchGrid::Resize(int kmx, int lastColumn) {
    kmx_ = std::max(kmx, 0);
    lastColumn_ = std::max(lastColumn, 0);
    // Four values per cell (two edges times distance and elevation), with indices from 0, hence
    // the +1s: kmx 3 and lastColumn 5 give 4 * 6 * 4 = 96 doubles. Negative sizes are clamped to
    // 0.
    values_.assign(static_cast<size_t>(kmx_ + 1) * static_cast<size_t>(lastColumn_ + 1) * 4, 0.0);
}

void BuildBranchGrid(int b, BranchGrid& grid, const LinkageFile& file, ValueAxis& xAxis, ValueAxis& yAxis) {
    if (b < 1 || b > file.NBR()) {
        grid.Resize(0, 0);
        return;
    }
    const int w = ModelArrays::WaterbodyOf(file, b, 0);
    const int US = file.US(b), DS = file.DS(b), KMX = file.KMX();
    // Segments DS + 1 down to US - 1 make DS - US + 3 columns: US 10 and DS 14 give segments 15 ..
    // 9, which is 7 columns.
    grid.Resize(KMX, DS - US + 3);
    // Starting one downstream boundary width below 0 puts column 1's right edge, and so column 2's
    // left edge, at distance 0.
    double x = -file.DLX(DS + 1);
    double highest = -1E+32;
    int j = 1;
    for (int i = DS + 1; i >= US - 1; --i) {
        const double xr = x + file.DLX(i);
        if (KMX >= 1) {
            // The bottom layer's lower edge lies half its thickness below the file's elevation for
            // layer KMX; each top found below becomes the next layer's bottom.
            double bottom = file.CellElevation(KMX, i) - file.LayerThickness(w, KMX) / 2.0;
            for (int k = KMX; k >= 1; --k) {
                const double top = bottom + file.LayerThickness(w, k);
                grid(k, j, 0, 0) = x;
                grid(k, j, 0, 1) = bottom;
                grid(k, j, 1, 0) = xr;
                grid(k, j, 1, 1) = top;
                // Columns have different bottoms, so the highest top is taken over every column.
                highest = std::max(highest, top);
                bottom = top;
            }
        }
        ++j;
        x = xr;
    }
    // With no layers the grid holds only zeros, so the axes keep their ranges.
    if (KMX < 1) return;
    const int last = grid.LastColumn();
    xAxis.RangeSet = yAxis.RangeSet = true;
    xAxis.RangeBranch = yAxis.RangeBranch = static_cast<int16_t>(b);
    xAxis.MinValue = grid(1, 1, 0, 0);
    xAxis.MaxValue = grid(1, last, 1, 0);
    xAxis.MajorInc = (xAxis.MaxValue - xAxis.MinValue) / 10;
    xAxis.MinorInc = xAxis.MajorInc / 2;
    yAxis.MaxValue = highest;
    // The minimum comes from column 1 only, not from the lowest bottom of all columns.
    yAxis.MinValue = grid(KMX, 1, 0, 1);
    yAxis.MajorInc = (yAxis.MaxValue - yAxis.MinValue) / 10;
    yAxis.MinorInc = yAxis.MajorInc / 2;
}

bool RangeFitsBranch(const ValueAxis& user, const ValueAxis& automatic) {
    // RangeBranch 0 means the branch is not known, and the test falls back to the overlap of the
    // two ranges.
    if (user.RangeBranch != 0) return user.RangeBranch == automatic.RangeBranch;
    const double lo = std::min(user.MinValue, user.MaxValue), hi = std::max(user.MinValue, user.MaxValue);
    const double autoLo = std::min(automatic.MinValue, automatic.MaxValue),
                 autoHi = std::max(automatic.MinValue, automatic.MaxValue);
    // Closed ranges overlap when the larger low end is not above the smaller high end, so touching
    // ends count: 0 .. 5 against 5 .. 9 gives 5 <= 5, which fits.
    return std::max(lo, autoLo) <= std::min(hi, autoHi);
}

void TakeRange(ValueAxis& to, const ValueAxis& from) {
    to.MinValue = from.MinValue;
    to.MaxValue = from.MaxValue;
    to.MajorInc = from.MajorInc;
    to.MinorInc = from.MinorInc;
    to.RangeBranch = from.RangeBranch;
    to.RangeSet = true;
}

double TitleBlockWidth(double longestLineWidth, double frameWidth) {
    double blockWidth = longestLineWidth + 0.1;
    // With a longest line of 6.0 and a frame of 7.0, the block is 6.1 and leaves 0.9, which is 0.6
    // short of 1.5, so the block shrinks by 0.3 to 5.8.
    if (frameWidth - blockWidth < 1.5) blockWidth -= (1.5 - (frameWidth - blockWidth)) / 2;
    return blockWidth;
}

double TitleHeightFor(const std::array<TextStyle, 3>& headings, double height0, double height1) {
    double h1 = headings[0].Caption.empty() ? 0 : 1.12 * height0;
    const double h2 = headings[1].Caption.empty() ? 0 : 1.06 * height1;
    if (h1 == 0 && h2 == 0) h1 = 0.25;
    return h1 + h2;
}

}  // namespace QXPost_Module

namespace QXPrePro_Module {

Colour WidthClassColour(const WidthClasses& classes, double width) {
    // Using the shorter list's length means extra bounds or colours are ignored.
    const size_t n = std::min(classes.bounds.size(), classes.colours.size());
    if (n == 0) return General_Utilities::ColorWhite;
    const std::vector<double>& b = classes.bounds;
    // Beyond the last bound: above it when the bounds rise, below it when they fall (compared the
    // same way for both, falling bounds would all land in the last class).
    if (classes.ascending ? width > b[n - 1] : width < b[n - 1]) return classes.colours[n - 1];
    for (size_t j = 0; j + 1 < n; ++j) {
        const bool in =
            classes.ascending ? (b[j] < width && width <= b[j + 1]) : (b[j + 1] <= width && width < b[j]);
        if (in) return classes.colours[j + 1];
    }
    // A width at or below the first interval lands here, as does a NaN width.
    return classes.colours[0];
}

namespace {

// The cell's flag; a segment outside the file (the boundary segment 0 of a branch that starts at
// segment 1) has no cell.
int16_t FlagOf(const LinkageFile& file, int k, int i) {
    // A cell outside the file reads as flag 0, which Grid_Active treats as inactive.
    if (i < 1 || i > file.IMX() || k < 1 || k > file.KMX()) return 0;
    return file.CellFlag(k, i);
}

float WidthOf(const LinkageFile& file, int k, int i) {
    if (i < 1 || i > file.IMX() || k < 1 || k > file.KMX()) return 0;
    return file.CellWidth(k, i);
}

}  // namespace

std::vector<CellRect> LayoutCellGrid(int firstSeg, int lastSeg, double offsetX, double offsetY, double scaleX,
                                     double scaleY, const QXPost_Module::BranchGrid& grid, double originX,
                                     double originY, const LinkageFile& file,
                                     const CellColouring& colouring) {
    Plotting_Module::KeptList<CellRect> cells;
    LayoutCellGrid(cells, firstSeg, lastSeg, offsetX, offsetY, scaleX, scaleY, grid, originX, originY, file,
                   colouring);
    return cells.Take();
}

void LayoutCellGrid(Plotting_Module::KeptList<CellRect>& kept, int firstSeg, int lastSeg, double offsetX,
                    double offsetY, double scaleX, double scaleY, const QXPost_Module::BranchGrid& grid,
                    double originX, double originY, const LinkageFile& file, const CellColouring& colouring) {
    // The smaller layer count keeps both the grid indices and the file's cells in range.
    const int kmx = std::min(file.KMX(), grid.KMX());
    const size_t most = static_cast<size_t>(std::max(kmx, 0)) * static_cast<size_t>(grid.LastColumn());
    std::vector<CellRect>& cells = kept.ReadyFor(most);
    int c = 1;
    // Column c follows segment i from the downstream boundary upward, and the loop also stops at
    // the grid's last column, so a segment range wider than the grid does not read past it.
    for (int i = lastSeg + 1; i >= firstSeg - 1 && c <= grid.LastColumn(); --i, ++c) {
        for (int k = kmx; k >= 1; --k) {
            const int16_t flag = FlagOf(file, k, i);
            if (colouring.Grid_Active && flag < 1) continue;
            CellRect r;
            r.segment = i;
            r.layer = k;
            r.x1 = (grid(k, c, 0, 0) - originX) / scaleX + offsetX;
            r.y1 = (grid(k, c, 0, 1) - originY) / scaleY + offsetY;
            r.x2 = (grid(k, c, 1, 0) - originX) / scaleX + offsetX;
            r.y2 = (grid(k, c, 1, 1) - originY) / scaleY + offsetY;
            // Flags outside the six cell states have no colour of their own.
            r.fill = !colouring.bColorCells     ? General_Utilities::ColorWhite
                     : (flag >= 0 && flag <= 5) ? colouring.CellTypeColors[static_cast<size_t>(flag)]
                                                : General_Utilities::ColorWhite;
            const float width = WidthOf(file, k, i);
            // A width of 0, which includes cells outside the file, keeps the state colour.
            if (colouring.byWidth && colouring.widthClasses && width != 0)
                r.fill = WidthClassColour(*colouring.widthClasses, width);
            // A picked cell overrides both the state colour and the width colour.
            if (colouring.picking && !colouring.picked.empty() &&
                std::find(colouring.picked.begin(), colouring.picked.end(), std::make_pair(i, k)) !=
                    colouring.picked.end())
                r.fill = General_Utilities::ColorRed;
            cells.push_back(r);
        }
    }
}

std::vector<PlacedNumber> LayoutSegmentNumbers(
    int lastSeg, int firstSeg, double offsetX, double offsetY, double scaleX, double scaleY,
    const QXPost_Module::BranchGrid& grid, double sizeFactor, const LinkageFile& file,
    const std::function<std::pair<double, double>(const std::string&)>& measure) {
    std::vector<PlacedNumber> out;
    // DLX(lastSeg + 1) is read below, so that segment must lie in the file.
    if (lastSeg + 1 > file.IMX() || firstSeg < 1 || grid.KMX() < 1) return out;
    const double dir = scaleX >= 0 ? 1.0 : -1.0;
    const double y0 = offsetY - 0.02 * sizeFactor;
    const double L0 = file.DLX(lastSeg + 1);
    double last = 0;
    int c = 2;
    for (int i = lastSeg; i >= firstSeg && c <= grid.LastColumn(); --i, ++c) {
        // The label sits at the segment's centre. Adding L0 measures from column 1's left edge,
        // and dir / scaleX equals 1 / |scaleX|, so the labels run forward even when scaleX is
        // negative.
        const double x = (file.DLX(i) / 2 + grid(1, c, 0, 0) + L0) * dir / scaleX + offsetX;
        const std::string text = std::to_string(i);
        const double width = measure(text).first;
        // A number is kept only when its width plus 0.02 fits before its centre, counted from the
        // last kept number's x.
        if (last + width + 0.02 < x) {
            out.push_back({x, y0, text, 6});
            last = x;
        }
    }
    // The layer thicknesses for the labels come from lastSeg's waterbody.
    const int w = ModelArrays::WaterbodyOf(file, 0, lastSeg);
    const double x1 = offsetX - 0.03 * sizeFactor;
    double y = offsetY;
    double lastY = 0;
    for (int k = file.KMX(); k >= 1; --k) {
        // Layers stack upward from offsetY starting at KMX, and yc is the centre of layer k.
        const double yc = (file.LayerThickness(w, k) / 2) / scaleY + y;
        y += file.LayerThickness(w, k) / scaleY;
        const std::string text = std::to_string(k);
        // A layer number is dropped when its centre is within its own text height plus 0.01 of the
        // last kept one.
        if (yc > lastY + measure(text).second + 0.01) {
            out.push_back({x1, yc, text, 8});
            lastY = yc;
        }
    }
    return out;
}

}  // namespace QXPrePro_Module
