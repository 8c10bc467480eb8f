// Gridding by sector-limited inverse-distance weighting.
//
// The grid has `columns` columns evenly spaced from Xmin to Xmax. The data points within half a
// column spacing of a column give that column its lowest and highest point; a column without data
// takes bottom and top from the neighbouring data columns (linearly, extrapolated beyond the first and
// the last), and its `rows` nodes stand evenly between them, so the grid bends with the bed and the
// water surface. Nodes are numbered column by column from the left, each column from the bottom up.
//
// A node's value is the weighted mean of the two nearest data points in each of `sectors` equal
// angular sectors around it, with weights 1 / distance^power; distances are measured with x and y
// scaled by the section's extent, so that a long shallow section is not weighed by distance along the
// branch alone. A node with no point at all takes the middle of the value range.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ContourEngine.h"
#include "PathUtilities.h"

namespace Contour_Module {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kFloor = 1e-8;  // smallest distance and weight

// The lowest and the highest point of one grid column's band.
struct DataColumn {
    float lowX = 0, lowY = 1e33f, highX = 0, highY = -1e33f;
};

// y at x on the line through (xa, ya) and (xb, yb); ya when the two x are the same.
double Along(double x, double xa, double ya, double xb, double yb) {
    if (xb == xa) return ya;
    return ya + (x - xa) * (yb - ya) / (xb - xa);
}

struct Neighbour {
    int32_t point = -1;
    float distance = static_cast<float>(1 / kFloor);
    float value = 0;
};

}  // namespace

int32_t SectorOf(double angle, int16_t sectors) {
    const double t = std::nearbyint((angle + kPi) * sectors / kPi / 2 + 0.5);
    if (!(t >= 1)) return 1;
    return static_cast<int32_t>(std::min(t, std::max(1.0, static_cast<double>(sectors))));
}

Outcome ContourEngine::GridData(int16_t sectors, float power, int32_t columns, int32_t rows) {
    if (nDataPoints() <= 2) return ContourError("must have more nodes than neighbors");
    if (!(power > 0)) return ContourError("power must be greater than zero");
    if (DataY.size() != DataX.size() || DataZ.size() != DataX.size())
        return ContourError("the data points have " + std::to_string(DataX.size()) + " distances, " +
                            std::to_string(DataY.size()) + " elevations and " + std::to_string(DataZ.size()) +
                            " values");
    if (sectors < kMinSectors || sectors > kMaxSectors)
        return ContourError("the number of sectors must be from " + std::to_string(kMinSectors) + " to " +
                            std::to_string(kMaxSectors));
    if (columns < kMinGridPoints || rows < kMinGridPoints || columns > kMaxGridPoints ||
        rows > kMaxGridPoints)
        return ContourError("the grid must have from " + std::to_string(kMinGridPoints) + " to " +
                            std::to_string(kMaxGridPoints) + " columns and nodes per column");
    if (!(Xmax > Xmin) || !(Ymax > Ymin) || !std::isfinite(Xmax - Xmin) || !std::isfinite(Ymax - Ymin))
        return ContourError(
            "the section has no extent to grid (its distances or elevations are all the same)");

    const auto nX = static_cast<size_t>(columns), nY = static_cast<size_t>(rows);
    const float dx = static_cast<float>((static_cast<double>(Xmax) - Xmin) / (columns - 1));
    const float half = dx / 2;
    const auto columnX = [&](size_t l) { return static_cast<float>(Xmin + static_cast<double>(l) * dx); };

    // The lowest and highest point of each band that holds data, in column order.
    std::vector<DataColumn> data;
    for (size_t l = 0; l < nX; ++l) {
        const double x = columnX(l);
        DataColumn row;
        bool any = false;
        for (size_t i = 0; i < DataX.size(); ++i) {
            if (!(x - half <= DataX[i] && DataX[i] < x + half)) continue;
            any = true;
            if (DataY[i] < row.lowY) {
                row.lowY = DataY[i];
                row.lowX = DataX[i];
            }
            if (DataY[i] > row.highY) {
                row.highY = DataY[i];
                row.highX = DataX[i];
            }
        }
        if (any) data.push_back(row);
    }
    if (data.empty()) return Outcome::Refused("Did not find and data inside the grid bounds!");
    // Bottom and top are interpolated between two data columns: one column gives no line to follow.
    if (data.size() < 2)
        return ContourError("all data lie in one grid column; use more grid columns or turn smoothing off");

    // Every check passed: a refused call leaves the nodes and results of the last one.
    ResetWork();
    NodeX_.resize(nX * nY);
    NodeY_.resize(nX * nY);
    NodeZ_.resize(nX * nY);
    size_t lo = 0, hi = 1, k = 0;
    for (size_t l = 0; l < nX; ++l) {
        const float x = columnX(l);
        if (x > data[hi].lowX && hi + 1 < data.size()) {
            ++lo;
            ++hi;
        }
        const double top = Along(x, data[lo].highX, data[lo].highY, data[hi].highX, data[hi].highY);
        const auto bottom =
            static_cast<float>(Along(x, data[lo].lowX, data[lo].lowY, data[hi].lowX, data[hi].lowY));
        const double dy = (top - bottom) / (rows - 1);
        for (size_t j = 0; j < nY; ++j, ++k) {
            NodeX_[k] = x;
            NodeY_[k] = static_cast<float>(bottom + static_cast<double>(j) * dy);
        }
    }

    const double rangeX = static_cast<double>(Xmax) - Xmin, rangeY = static_cast<double>(Ymax) - Ymin;
    const auto middle = static_cast<float>((static_cast<double>(Zmax) + Zmin) / 2);
    const auto S = static_cast<size_t>(sectors);
    std::vector<Neighbour> nearest(2 * S);  // sector s: rank 1 at 2s, rank 2 at 2s + 1
    for (size_t node = 0; node < NodeX_.size(); ++node) {
        std::fill(nearest.begin(), nearest.end(), Neighbour{});
        // No point at or beyond the farthest second-nearest distance of all sectors can be kept.
        float farthest = static_cast<float>(1 / kFloor);
        for (size_t i = 0; i < DataX.size(); ++i) {
            const auto dxn = static_cast<float>((NodeX_[node] - static_cast<double>(DataX[i])) / rangeX);
            const auto dyn = static_cast<float>((NodeY_[node] - static_cast<double>(DataY[i])) / rangeY);
            const auto d = static_cast<float>(
                std::sqrt(static_cast<double>(dxn) * dxn + static_cast<double>(dyn) * dyn));
            if (!(d < farthest)) continue;
            const auto s = static_cast<size_t>(SectorOf(General_Utilities::ArcTan2(dyn, dxn), sectors)) - 1;
            Neighbour& first = nearest[2 * s];
            Neighbour& second = nearest[2 * s + 1];
            if (!(d < second.distance)) continue;
            if (d < first.distance) {
                second = first;
                first = {static_cast<int32_t>(i), d, DataZ[i]};
            } else {
                second = {static_cast<int32_t>(i), d, DataZ[i]};
            }
            farthest = 0;
            for (size_t r = 1; r < nearest.size(); r += 2) farthest = std::max(farthest, nearest[r].distance);
        }
        // In double: a node on a data point weighs it by 1e8^power, beyond the single range from a
        // power of 5 up, which would make the node's value infinity / infinity.
        double sumW = 0, sumWZ = 0;
        int count = 0;
        for (const Neighbour& n : nearest) {
            if (n.point < 0) continue;
            double w = std::pow(std::max<double>(n.distance, kFloor), power);
            if (!(w > 0)) w = kFloor;
            sumW += 1 / w;
            sumWZ += n.value / w;
            ++count;
        }
        NodeZ_[node] = count >= 1 ? static_cast<float>(sumWZ / sumW) : middle;
    }
    return Outcome::Ok();
}

}  // namespace Contour_Module
