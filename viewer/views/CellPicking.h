// Picking a cell on the drawn grid of a branch: a click in the grid picture (inches from its bottom-left
// corner) becomes a distance and an elevation, and the cell is found column by column from the
// downstream end.
//
// A column is tried when its end distance lies beyond the click; its layers are tried from the top, and
// the first whose bottom lies below the click is picked. A click below a shallow column goes on to the
// next column upstream, so it may pick a deeper layer there. Only clicks within the distance axis
// count, whichever way the axis runs (a user may reverse it), and within the elevation axis: the cells
// beyond the plot's frame are not drawn. The outlet box lies left of the plot.
#pragma once

#include <limits>
#include <optional>
#include <vector>

namespace CellPicking {

// One column of the branch grid, from the downstream end upstream.
struct Column {
    int segment = 0;
    double end = 0;              // end distance of its top cell
    std::vector<double> bottom;  // bottom elevation of layers 1 .. KMX at [k - 1]
};

// How the grid is drawn: the plot's margins in the picture, distance and elevation per inch, and the
// axes' ends.
struct Placement {
    double left = 0, bottom = 0;
    double distancePerInch = 1, elevationPerInch = 1;
    double distanceMin = 0, distanceMax = 0, elevationMin = 0;
    double elevationMax = std::numeric_limits<double>::quiet_NaN();  // not known: no upper end
};

struct Hit {
    int segment = 0, layer = 0;
    bool operator==(const Hit&) const = default;
};

std::optional<Hit> PickCell(const std::vector<Column>& columns, const Placement& placement, double x,
                            double y);

// The outlet box: 0.05 to 0.25 in across, 0.10 to 0.25 in up, edges included.
bool InOutletBox(double x, double y);

}  // namespace CellPicking
