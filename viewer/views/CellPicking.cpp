/*
 * Maps a click in inches to a distance and elevation through the placement, rejects clicks off
 * either axis, then walks the columns in order and returns the first layer whose bottom lies below
 * the click; the outlet box is a fixed rectangle test.
 */
#include "CellPicking.h"

#include <algorithm>
#include <cmath>

namespace CellPicking {

std::optional<Hit> PickCell(const std::vector<Column>& columns, const Placement& p, double x, double y) {
    const double distance = (x - p.left) * p.distancePerInch + p.distanceMin;
    const double elevation = (y - p.bottom) * p.elevationPerInch + p.elevationMin;
    if (distance < std::min(p.distanceMin, p.distanceMax) ||
        distance > std::max(p.distanceMin, p.distanceMax))
        return std::nullopt;
    // A NaN upper elevation skips the whole elevation check, both ends.
    if (!std::isnan(p.elevationMax) && (elevation < std::min(p.elevationMin, p.elevationMax) ||
                                        elevation > std::max(p.elevationMin, p.elevationMax)))
        return std::nullopt;
    for (const Column& column : columns) {
        // Written as a negation so that a column whose end is NaN is skipped too.
        if (!(column.end > distance)) continue;
        for (size_t k = 0; k < column.bottom.size(); ++k) {
            // Layers run from the top, so the first bottom below the click is the hit; index k
            // becomes layer k + 1.
            if (column.bottom[k] < elevation) return Hit{column.segment, static_cast<int>(k) + 1};
        }
    }
    return std::nullopt;
}

bool InOutletBox(double x, double y) {
    return x >= 0.05 && x <= 0.25 && y >= 0.10 && y <= 0.25;
}

}  // namespace CellPicking
