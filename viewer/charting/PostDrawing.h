// Drawing services of the branch views on the chart engine: filled cells, the branch's cell grid with
// its segment and layer numbers, the page frame with the company title block, and the plot headings.
// The geometry comes from BranchCells.h; these procedures paint it on the chart's current target.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "BranchCells.h"
#include "Chart.h"

namespace QXPost_Module {

using General_Utilities::Colour;

// The axis-parallel rectangle with corners (x1, y1) and (x2, y2) (world units, either order) filled
// with fillColour and outlined one device unit wide in lineColour.
void FillCell(Plotting_Module::Chart& chart, double x1, double y1, double x2, double y2, Colour fillColour,
              Colour lineColour);

// Whether a page carries the title block: some company line holds text.
bool HasTitleBlock(const std::array<std::string, 4>& companyLines);
// The page frame with its lower-left corner at (x, y) and, when the company lines hold text, the title
// block of the four lines in its lower right corner (a band 0.75 in high); returns the width of the
// block's text part (0 without a block). The pen is left thin and black.
double DrawTitleBlock(Plotting_Module::Chart& chart, double x, double y, double width, double height,
                      const std::array<std::string, 4>& companyLines, const LineStyle& borderLine);

// The vertical room headings 0 and 1 of a slot need.
double TitleHeight(Plotting_Module::Chart& chart, const std::array<TextStyle, 3>& headings);

// Headings 0 and 1 centred on x below the top y of the heading area.
void DrawTitles(Plotting_Module::Chart& chart, double x, double y, std::array<TextStyle, 3>& headings);

}  // namespace QXPost_Module

namespace QXPrePro_Module {

// What a view keeps of a cell: `cut` may shrink the rectangle (drawing units, left, bottom, right,
// top) to the part it keeps, or leave the cell out by returning false.
using CellCut = std::function<bool(double& x1, double& y1, double& x2, double& y2)>;

// Fills and outlines every cell of the branch whose segments are firstSeg (US) .. lastSeg (DS), one
// batch of rectangles per colour, each cell as `cut` keeps it when one is given (a view's plot frame
// narrower than the branch). Inactive cells are left unpainted while Grid_Active is on. The lists of
// the drawing are kept for the next one on the same thread (KeptLists.h).
void DrawCellGrid(Plotting_Module::Chart& chart, int firstSeg, int lastSeg, double offsetX, double offsetY,
                  double scaleX, double scaleY, const QXPost_Module::BranchGrid& grid, double originX,
                  double originY, const LinkageFile& file, const CellColouring& colouring,
                  const CellCut& cut = {});
// The bytes DrawCellGrid keeps on this thread for its next drawing, the chart engine's lists among them.
size_t KeptCellGridBytes();

// The segment numbers under the grid and the layer numbers left of it, in the style's font, size and
// weight.
void DrawSegmentNumbers(Plotting_Module::Chart& chart, int lastSeg, int firstSeg, const TextStyle& style,
                        double offsetX, double offsetY, double scaleX, double scaleY,
                        const QXPost_Module::BranchGrid& grid, double sizeFactor, const LinkageFile& file);

}  // namespace QXPrePro_Module
