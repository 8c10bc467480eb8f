// The cells of one branch as rectangles in a distance-elevation plane, and what the branch views draw
// of them: the filled cell grid, the segment and layer numbers, the title block and the headings.
//
// The grid has one column per segment from the boundary segment below the branch (DS + 1, column 1)
// up to the boundary segment above it (US - 1, the last column), and one row per layer 1 .. KMX:
//
//        column:   1        2       ...     last
//        segment:  DS+1     DS      ...     US-1
//   layer 1      [     ][       ]   ...   [     ]   <- top
//   ...
//   layer KMX    [     ][       ]   ...   [     ]   <- bottom, from the file's cell elevations
//        distance: -DLX(DS+1) .. 0 .. DLX(DS) ... growing upstream
//
// Only the bottom layer of a column takes its elevation from the file; the layers above are stacked on
// it by their thicknesses. Every layer of every column gets a rectangle whether the cell exists or
// not; what is filled is decided when the grid is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KeptLists.h"
#include "LinkageFile.h"
#include "StyleRecords.h"

namespace QXPost_Module {

// grid(k, j, c, e): layer k 0 .. KMX, column j 0 .. DS - US + 3, edge c (0 left/downstream, 1
// right/upstream), e 0 distance or 1 elevation; so grid(k, j, 0, 1) is the bottom and grid(k, j, 1, 1)
// the top of cell (k, j). Layer and column 0 stay 0.
class BranchGrid {
  public:
    void Resize(int kmx, int lastColumn);
    int KMX() const { return kmx_; }
    int LastColumn() const { return lastColumn_; }
    double& operator()(int k, int j, int c, int e) { return values_[Index(k, j, c, e)]; }
    double operator()(int k, int j, int c, int e) const { return values_[Index(k, j, c, e)]; }

  private:
    size_t Index(int k, int j, int c, int e) const {
        return ((static_cast<size_t>(k) * (lastColumn_ + 1) + static_cast<size_t>(j)) * 2 +
                static_cast<size_t>(c)) *
                   2 +
               static_cast<size_t>(e);
    }
    int kmx_ = 0, lastColumn_ = 0;
    std::vector<double> values_;
};

// Lays out branch b of the file and sets the distance (X) and elevation (Y) axis ranges to fit it:
// tenths of the range as major increments and halves of them as minor ones, both axes marked as set
// for branch b. The elevation minimum is the bottom of column 1's lowest layer. A branch outside the
// file leaves the grid empty and the axes as they were.
void BuildBranchGrid(int branch, BranchGrid& grid, const LinkageFile& file, ValueAxis& xAxis,
                     ValueAxis& yAxis);

// The ranges of a slot's user axis records belong to the branch they were set for: branches differ by
// tens of metres of elevation, and one branch drawn against another's range lies off its frame. A
// record's own range fits the branch whose own range BuildBranchGrid put into `automatic` when it was
// set for that branch, or, set for a branch not known (a project written before the branch was
// kept), when the two ranges are not apart. Elsewhere the branch's own range stands in for it.
bool RangeFitsBranch(const ValueAxis& user, const ValueAxis& automatic);
// Copies the range of `from` (ends and steps) and the branch it belongs to into `to`, marked as set.
void TakeRange(ValueAxis& to, const ValueAxis& from);

// The width of the title block's text part: the longest company line's width plus 0.1 inch, less half
// of what the frame would lack to keep 1.5 inches for the rest.
double TitleBlockWidth(double longestLineWidth, double frameWidth);

// The room two headings need: 1.12 times the height of heading 0's font and 1.06 times heading 1's
// (each only when its caption is not empty), 0.25 when both are empty. heights: the measured height of
// a sample text in each heading's font.
double TitleHeightFor(const std::array<TextStyle, 3>& headings, double height0, double height1);

}  // namespace QXPost_Module

namespace QXPrePro_Module {

using General_Utilities::Colour;

// The plan view's width classes: bounds b(0..n) and colours col(0..n).
struct WidthClasses {
    std::vector<double> bounds;
    std::vector<Colour> colours;
    bool ascending = true;  // the bounds rise with the index
};
// The colour of a cell width: col(n) beyond b(n) (above it for rising bounds, below it for falling
// ones); col(j + 1) for the first j with b(j) < width <= b(j + 1) (rising bounds) or b(j + 1) <= width
// < b(j) (falling bounds); col(0) otherwise.
Colour WidthClassColour(const WidthClasses& classes, double width);

// What colours the cells.
struct CellColouring {
    bool bColorCells = false;  // cell-state colours; else white
    bool Grid_Active = true;   // inactive cells left unpainted
    std::array<Colour, 6> CellTypeColors{};
    bool byWidth = false;
    const WidthClasses* widthClasses = nullptr;
    // The time-series window's cell picking: picked cells (segment, layer) are dark red.
    bool picking = false;
    std::vector<std::pair<int, int>> picked;
};

struct CellRect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // left, bottom, right, top in drawing units
    Colour fill = 0;
    int segment = 0, layer = 0;
};

// The filled cells of segments lastSeg + 1 down to firstSeg - 1 (the branch's DS and US) in drawing
// order, each x mapped as (x - originX) / scaleX + offsetX and each y as (y - originY) / scaleY +
// offsetY.
std::vector<CellRect> LayoutCellGrid(int firstSeg, int lastSeg, double offsetX, double offsetY, double scaleX,
                                     double scaleY, const QXPost_Module::BranchGrid& grid, double originX,
                                     double originY, const LinkageFile& file, const CellColouring& colouring);
// The same into `cells`, whose storage a caller that draws again and again keeps (KeptLists.h).
void LayoutCellGrid(Plotting_Module::KeptList<CellRect>& cells, int firstSeg, int lastSeg, double offsetX,
                    double offsetY, double scaleX, double scaleY, const QXPost_Module::BranchGrid& grid,
                    double originX, double originY, const LinkageFile& file, const CellColouring& colouring);

struct PlacedNumber {
    double x = 0, y = 0;
    std::string text;
    int16_t alignment = 0;  // 6 under the point (segments), 8 left of it (layers)
};

// The segment numbers along the bottom of the grid and the layer numbers beside it, each left out when
// it would crowd the one before. measure gives a text's width and height in drawing units.
std::vector<PlacedNumber> LayoutSegmentNumbers(
    int lastSeg, int firstSeg, double offsetX, double offsetY, double scaleX, double scaleY,
    const QXPost_Module::BranchGrid& grid, double sizeFactor, const LinkageFile& file,
    const std::function<std::pair<double, double>(const std::string&)>& measure);

}  // namespace QXPrePro_Module
