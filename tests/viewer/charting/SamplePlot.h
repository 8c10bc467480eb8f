// A sample page drawn through the engine, the same on every target, for the tests that write files
// other programs open (metafiles, PDF, PNG) and for the benchmarks.
//
// Test utility, not product code: the curves and numbers are made up.
#pragma once

#include <memory>

#include "BranchCells.h"
#include "Chart.h"

namespace SamplePlot {

inline const std::array<std::string, 4> kCompanyLines = {"QX Tools Water Quality Modelling",
                                                         "1200 Riverbank Road, Suite 3", "Eastwater, 54321",
                                                         "www.qxtools.example.org"};

// A page of pageWidth x pageHeight inches (world units set by the caller, y upward): the frame and
// title block, two headings, a linear time axis below, a logarithmic axis on the left and a linear one
// on the right, two series with markers, a hatched band, a boxed label and every marker kind.
void DrawPlot(Plotting_Module::Chart& chart, double pageWidth, double pageHeight);

// A grid of one branch of `segments` segments and `layers` layers, as the benchmarks and the pictures
// draw it: cell flags vary along the branch, and the lowest layers of every third segment do not exist.
std::shared_ptr<const LinkageFile> MakeBranchFile(int segments, int layers);

// The branch's cell grid filling a page of pageWidth x pageHeight inches within a margin, coloured by
// cell state, with segment and layer numbers.
void DrawCellGrid(Plotting_Module::Chart& chart, const LinkageFile& file, double pageWidth,
                  double pageHeight);

}  // namespace SamplePlot
