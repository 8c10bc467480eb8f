// The cell grid of a branch on which the time-series window's user picks cells: the branch's cells
// against distance and elevation with the picked ones in red, the distance and elevation axes (or the
// segment and layer numbers), and on branch 1 of a file with outflow records the outlet box left of
// the plot. Drawing it also gives what picking needs: where the plot lies in the picture, the scales
// and the columns of the branch from its downstream end.
//
// The axes take the slot's own distance and elevation records; an automatic record, or one whose range
// belongs to another branch, takes the range of the branch, and a record that has no range yet is given
// it (a new branch clears that mark). The cells beyond the frame are not drawn and cannot be picked.
// The distance labels stand whole on the picture: the one on the axis' end, centred 0.25 in from the
// picture's right edge, is moved inward as far as it must go, and a label it would then run into is
// left out, so the range's ends are always labelled. "Outlet", under its box, stands whole beside the
// left edge.
#pragma once

#include <vector>

#include "BranchCells.h"
#include "CellPicking.h"
#include "Chart.h"
#include "FrameClip.h"
#include "TimeSeriesData.h"

namespace TimeSeries {

struct GridInputs {
    const LinkageFile* file = nullptr;
    int branch = 1;
    ValueAxis* distanceAxis = nullptr;  // the slot's user axes
    ValueAxis* elevationAxis = nullptr;
    int labelMode = 2;  // 0 none, 1 segment and layer numbers, 2 axes with labels
    TextStyle heading;  // measured for the room it takes above the plot
    const PickList* picks = nullptr;
    QXPrePro_Module::CellColouring colouring;  // cell colours; the picks are added
};

struct GridDrawing {
    bool drawn = false;
    ValueAxis x, y;  // the axes drawn, with the branch their range belongs to
    CellPicking::Placement placement;
    std::vector<CellPicking::Column> columns;  // from the downstream end
    bool outletBox = false;                    // the outlet box is there
    // Where the distance axis' labels (its title among them) were drawn, in the picture's inches.
    std::vector<FrameClip::Frame> distanceLabels;
};

// The columns of the branch grid of branch `branch` (segments DS down to US) for picking.
std::vector<CellPicking::Column> PickColumns(const QXPost_Module::BranchGrid& grid, const LinkageFile& file,
                                             int branch);

// Draws the grid on the picture (the screen target).
GridDrawing DrawPickGrid(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                         GridInputs& inputs);

}  // namespace TimeSeries
