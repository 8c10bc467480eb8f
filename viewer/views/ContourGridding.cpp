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
//
// The points are gone through by distance along the section, outward from each node on both sides,
// and a side is left as soon as no point further on can be kept: its distance along the section alone
// is beyond the second-nearest distance of every sector its points can fall in (from the elevations
// still ahead). Of two points at the same distance the lower-numbered is kept, as when every point is
// weighed in number order, so the result is that of weighing them all. A direction's sector follows
// from the signs of its two parts and, for eight sectors, from which part is the longer; the arc
// tangent is taken only on and near the borders, where its rounding decides.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "ContourEngine.h"
#include "PathUtilities.h"

namespace Contour_Module {

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kFloor = 1e-8;  // smallest distance and weight


// y at x on the line through (xa, ya) and (xb, yb); ya when the two x are the same.
double Along(double x, double xa, double ya, double xb, double yb) {
    if (xb == xa) return ya;
    return ya + (x - xa) * (yb - ya) / (xb - xa);
}

}  // namespace

int32_t SectorOf(double angle, int16_t sectors) {
    const double t = std::nearbyint((angle + kPi) * sectors / kPi / 2 + 0.5);
    if (!(t >= 1)) return 1;
    return static_cast<int32_t>(std::min(t, std::max(1.0, static_cast<double>(sectors))));
}

SectorFinder::SectorFinder(int16_t sectors) : sectors_(sectors) {
    // 1, 2, 4 and 8 sectors have their borders on the axes and diagonals: within one eighth of a turn
    // the sector is the same, so a direction well inside it takes it from the table.
    byEighth_ = sectors == 1 || sectors == 2 || sectors == 4 || sectors == 8;
    for (int o = 0; o < 8 && byEighth_; ++o) {
        const double ax = (o & 4) ? 1 : 2, ay = (o & 4) ? 2 : 1;  // steeper than the diagonal or not
        eighth_[o] = SectorOf(General_Utilities::ArcTan2((o & 2) ? -ay : ay, (o & 1) ? -ax : ax), sectors);
    }
}

int32_t SectorFinder::operator()(float dx, float dy) const {
    if (byEighth_) {
        const float ax = std::fabs(dx), ay = std::fabs(dy);
        const float small = std::min(ax, ay), large = std::max(ax, ay);
        // Away from the axes, and from the diagonals when they are borders, by far more than the
        // rounding of the arc tangent and of pi.
        if (small > large * 1e-9f && (sectors_ != 8 || std::fabs(ax - ay) > large * 1e-6f))
            return eighth_[(dx < 0 ? 1 : 0) | (dy < 0 ? 2 : 0) | (ay > ax ? 4 : 0)];
    }
    return SectorOf(General_Utilities::ArcTan2(dy, dx), sectors_);
}

uint32_t SectorFinder::Between(double from, double to) const {
    const int32_t a = SectorOf(from - 1e-9, sectors_), b = SectorOf(to + 1e-9, sectors_);
    uint32_t mask = 0;
    for (int32_t s = a; s <= b; ++s) mask |= 1u << (s - 1);
    return mask;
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
    GridWork& g = grid_;
    using DataColumn = GridWork::DataColumn;
    using Neighbour = GridWork::Neighbour;

    // The points by distance along the section (equal distances by number); a point without a
    // distance lies in no band. Points usually come column by column along the section, already in
    // that order.
    std::vector<int32_t>& order = g.order;
    order.clear();
    order.reserve(DataX.size());
    bool inOrder = true;
    for (size_t i = 0; i < DataX.size(); ++i) {
        if (std::isnan(DataX[i])) continue;
        if (!order.empty() && DataX[static_cast<size_t>(order.back())] > DataX[i]) inOrder = false;
        order.push_back(static_cast<int32_t>(i));
    }
    if (!inOrder)
        std::sort(order.begin(), order.end(), [this](int32_t a, int32_t b) {
            const float xa = DataX[static_cast<size_t>(a)], xb = DataX[static_cast<size_t>(b)];
            return xa < xb || (xa == xb && a < b);
        });

    // The lowest and highest point of each band that holds data, in column order; of points at the
    // same elevation the lowest-numbered.
    std::vector<DataColumn>& data = g.data;
    data.clear();
    for (size_t l = 0; l < nX; ++l) {
        const double x = columnX(l);
        const auto begin = std::partition_point(order.begin(), order.end(), [&](int32_t i) {
            return !(x - half <= DataX[static_cast<size_t>(i)]);
        });
        const auto end = std::partition_point(
            begin, order.end(), [&](int32_t i) { return DataX[static_cast<size_t>(i)] < x + half; });
        if (begin == end) continue;
        DataColumn row;
        int32_t lowPoint = -1, highPoint = -1;
        for (auto it = begin; it != end; ++it) {
            const auto i = static_cast<size_t>(*it);
            const auto number = static_cast<int32_t>(i);
            if (DataY[i] < row.lowY || (DataY[i] == row.lowY && lowPoint >= 0 && number < lowPoint)) {
                row.lowY = DataY[i];
                row.lowX = DataX[i];
                lowPoint = number;
            }
            if (DataY[i] > row.highY || (DataY[i] == row.highY && highPoint >= 0 && number < highPoint)) {
                row.highY = DataY[i];
                row.highX = DataX[i];
                highPoint = number;
            }
        }
        data.push_back(row);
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
    const SectorFinder sectorOf(sectors);

    // The points with a position, in columns of equal distance along the section, each column from
    // the bottom up (equal elevations by number). Columns usually come from the top down or the bottom
    // up already.
    std::vector<int32_t>& point = g.point;
    std::vector<float>& py = g.py;
    std::vector<float>& colX = g.colX;
    std::vector<int32_t>& colStart = g.colStart;
    point.clear();
    colX.clear();
    colStart.clear();
    for (const int32_t i : order) {
        const auto at = static_cast<size_t>(i);
        if (!std::isfinite(DataX[at]) || !std::isfinite(DataY[at])) continue;
        if (colX.empty() || colX.back() != DataX[at]) {
            colX.push_back(DataX[at]);
            colStart.push_back(static_cast<int32_t>(point.size()));
        }
        point.push_back(i);
    }
    const size_t C = colX.size();
    colStart.push_back(static_cast<int32_t>(point.size()));
    const auto yOf = [this](int32_t i) { return DataY[static_cast<size_t>(i)]; };
    for (size_t c = 0; c < C; ++c) {
        const auto begin = point.begin() + colStart[c], end = point.begin() + colStart[c + 1];
        const auto lower = [&](int32_t a, int32_t b) { return yOf(a) < yOf(b) || (yOf(a) == yOf(b) && a < b); };
        if (std::adjacent_find(begin, end, [&](int32_t a, int32_t b) { return yOf(a) <= yOf(b); }) == end)
            std::reverse(begin, end);  // from the top down, as a section's columns come
        else if (!std::is_sorted(begin, end, lower))
            std::sort(begin, end, lower);
    }
    py.resize(point.size());
    for (size_t i = 0; i < point.size(); ++i) py[i] = yOf(point[i]);
    // The lowest and highest elevation of the columns from each one to the last, and from the first to
    // each one.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    g.lowFrom.assign(C + 1, kInf);
    g.highFrom.assign(C + 1, -kInf);
    g.lowTo.assign(C + 1, kInf);
    g.highTo.assign(C + 1, -kInf);
    for (size_t c = C; c-- > 0;) {
        g.lowFrom[c] = std::min(g.lowFrom[c + 1], py[static_cast<size_t>(colStart[c])]);
        g.highFrom[c] = std::max(g.highFrom[c + 1], py[static_cast<size_t>(colStart[c + 1]) - 1]);
    }
    for (size_t c = 0; c < C; ++c) {  // lowTo[c + 1]: columns 0 .. c
        g.lowTo[c + 1] = std::min(g.lowTo[c], py[static_cast<size_t>(colStart[c])]);
        g.highTo[c + 1] = std::max(g.highTo[c], py[static_cast<size_t>(colStart[c + 1]) - 1]);
    }
    // The sectors that points still ahead on one side can fall in, from the least distance along the
    // section among them and their highest and lowest elevation (as dy, from the point to the node).
    // Points beyond the node (dx not above 0) lie from the direction of the steepest of them to -x;
    // points before it (dx above 0) between their steepest directions up and down. Where points may lie
    // straight above or below the node (dx 0) the bounds take a margin, as the arc tangent and pi are
    // rounded there.
    const auto sectorsAhead = [&](bool beyondSide, float along, float dyHigh, float dyLow) {
        uint32_t mask = 0;
        const auto range = [&](double from, double to) {
            const int32_t a = SectorOf(from, sectors), b = SectorOf(to, sectors);
            for (int32_t s = a; s <= b; ++s) mask |= 1u << (s - 1);
        };
        if (along == 0) {
            if (beyondSide) {
                if (dyHigh >= 0) mask |= sectorOf.Between(kPi / 2, kPi);
                if (dyLow < 0) mask |= sectorOf.Between(-kPi, -kPi / 2);
            } else {
                mask |= sectorOf.Between(dyLow < 0 ? -kPi / 2 : 0, dyHigh >= 0 ? kPi / 2 : 0);
            }
        } else if (beyondSide) {
            if (dyHigh >= 0) range(General_Utilities::ArcTan2(dyHigh, -along), kPi);
            if (dyLow < 0) range(-kPi, General_Utilities::ArcTan2(dyLow, -along));
        } else {
            range(dyLow < 0 ? General_Utilities::ArcTan2(dyLow, along) : 0,
                  dyHigh >= 0 ? General_Utilities::ArcTan2(dyHigh, along) : 0);
        }
        return mask;
    };
    // The sectors of the directions from a column's points to the node, going outward from the node
    // along the column: from the first point's direction (dx, dy) to straight down (the points above
    // the node, dy below 0) or straight up (the others), with the margin of Between.
    const auto sectorsAlong = [&](float dxn, float dy, bool upward) {
        const double first = General_Utilities::ArcTan2(dy, dxn);
        const double last = upward ? -kPi / 2 : kPi / 2;
        return sectorOf.Between(std::min(first, last), std::max(first, last));
    };
    struct Ahead {
        float along = -1, yLow = 0, yHigh = 0;  // the elevations ahead, lowest and highest
        uint32_t mask = 0;
    };

    std::vector<Neighbour>& nearest = g.nearest;  // sector s: rank 1 at 2s, rank 2 at 2s + 1
    nearest.resize(2 * S);
    for (size_t node = 0; node < NodeX_.size(); ++node) {
        std::fill(nearest.begin(), nearest.end(), Neighbour{});
        const float nodeX = NodeX_[node], nodeY = NodeY_[node];
        const auto dxOf = [&](size_t c) { return static_cast<float>((nodeX - static_cast<double>(colX[c])) / rangeX); };
        const auto dyOf = [&](double y) { return static_cast<float>((nodeY - y) / rangeY); };
        // Keeps point i when it is among the two nearest of its sector (ties: the lower number).
        uint32_t version = 0;  // counts the changes of the kept points
        const auto weigh = [&](size_t i, float dxn, float dyn, float d) {
            const auto s = static_cast<size_t>(sectorOf(dxn, dyn)) - 1;
            const int32_t number = point[i];
            const auto nearer = [&](const Neighbour& n) {
                return d < n.distance || (n.point >= 0 && d == n.distance && number < n.point);
            };
            Neighbour& first = nearest[2 * s];
            Neighbour& second = nearest[2 * s + 1];
            if (!nearer(second)) return;
            if (nearer(first)) {
                second = first;
                first = {number, d, DataZ[static_cast<size_t>(number)]};
            } else {
                second = {number, d, DataZ[static_cast<size_t>(number)]};
            }
            ++version;
        };
        // The distance below which a point in one of the sectors of `mask` may still be kept: the
        // farthest second-nearest point of those sectors, or no limit while one of them lacks one.
        const auto limit = [&](uint32_t mask) {
            float farthest = 0;
            for (size_t s = 0; s < S; ++s) {
                if (!((mask >> s) & 1)) continue;
                const Neighbour& second = nearest[2 * s + 1];
                if (second.point < 0) return kInf;
                farthest = std::max(farthest, second.distance);
            }
            return farthest;
        };
        // The points of column c from `from` outward (step +1 upward, -1 downward) to `to` (excluded):
        // their distances from the node only grow, so the first that cannot be kept ends the walk.
        const auto walk = [&](float dxn, ptrdiff_t from, ptrdiff_t to, ptrdiff_t step) {
            if (from == to) return;
            const uint32_t mask = sectorsAlong(dxn, dyOf(py[static_cast<size_t>(from)]), step > 0);
            float bound = limit(mask);
            uint32_t boundVersion = version;
            for (ptrdiff_t i = from; i != to; i += step) {
                const float dyn = dyOf(py[static_cast<size_t>(i)]);
                const auto d = static_cast<float>(
                    std::sqrt(static_cast<double>(dxn) * dxn + static_cast<double>(dyn) * dyn));
                if (boundVersion != version) {
                    bound = limit(mask);
                    boundVersion = version;
                }
                if (d > bound) return;
                weigh(static_cast<size_t>(i), dxn, dyn, d);
            }
        };
        // One side of the node: its next column, that column's distance along the section, and the
        // sectors and the limit of the columns ahead, worked out again only when they may have changed.
        struct Side {
            bool beyond;
            size_t next;  // beyond: the next column; before: one past it
            bool going;
            Ahead ahead;
            uint32_t limitVersion = ~0u;
            float limitValue = kInf;
        };
        const auto start = static_cast<size_t>(std::lower_bound(colX.begin(), colX.end(), nodeX) - colX.begin());
        Side sides[2] = {{true, start, start < C, {}}, {false, start, start > 0, {}}};
        const auto at = [](const Side& side) { return side.beyond ? side.next : side.next - 1; };
        // Whether the side's next column (at `along`) and those after it may still be kept.
        const auto goOn = [&](Side& side, float along) {
            if (side.limitVersion == version && along > side.limitValue) return false;
            const float yLow = side.beyond ? g.lowFrom[side.next] : g.lowTo[side.next];
            const float yHigh = side.beyond ? g.highFrom[side.next] : g.highTo[side.next];
            Ahead& ahead = side.ahead;
            if (ahead.along != along || ahead.yLow != yLow || ahead.yHigh != yHigh) {
                if (!(along <= limit(~0u))) return false;  // all sectors settled: no need to know which
                ahead = {along, yLow, yHigh, sectorsAhead(side.beyond, along, dyOf(yLow), dyOf(yHigh))};
                side.limitVersion = ~0u;
            }
            if (side.limitVersion != version) {
                side.limitValue = limit(ahead.mask);
                side.limitVersion = version;
            }
            return along <= side.limitValue;
        };
        while (sides[0].going || sides[1].going) {
            const float dx0 = sides[0].going ? dxOf(at(sides[0])) : 0;
            const float dx1 = sides[1].going ? dxOf(at(sides[1])) : 0;
            const float along0 = sides[0].going ? std::fabs(dx0) : kInf;
            const float along1 = sides[1].going ? std::fabs(dx1) : kInf;
            const bool first = sides[0].going && along0 <= along1;
            Side& side = first ? sides[0] : sides[1];
            const float along = first ? along0 : along1;
            const float dxn = first ? dx0 : dx1;
            if (!goOn(side, along)) {
                side.going = false;
                continue;
            }
            const size_t c = at(side);
            // Above the node upward, then the rest downward.
            const auto b = static_cast<ptrdiff_t>(colStart[c]), e = static_cast<ptrdiff_t>(colStart[c + 1]);
            const ptrdiff_t m = std::upper_bound(py.begin() + b, py.begin() + e, nodeY) - py.begin();
            walk(dxn, m, e, 1);
            walk(dxn, m - 1, b - 1, -1);
            if (side.beyond)
                side.going = ++side.next < C;
            else
                side.going = --side.next > 0;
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
