// The colour bands: the area between each pair of consecutive bounds, as one polygon set a band.
//
// The bounds are the levels; with ClipRange off, one band reaches 100 level spans below the first
// level and two reach 100 and 101 spans above the last, so that all data below and above the levels are
// painted too. The first band is made twice, first with the value of its lower bound and then with
// that of its upper bound, as the window paints in list order and the second copy covers the first.
//
// Method. Within a triangle the value is linear, so the part of it between two bounds is the convex
// piece cut off by the lines of the two bounds. Between neighbouring triangles these pieces meet along
// the shared edge, which both of them cut at the same points; a band's outline is therefore made of
// the bounds' lines inside the triangles and of the stretches of the section's outline whose values lie
// between the bounds. A band takes its pieces of outline from the triangles that reach one of its
// bounds (found once for all bands) and from the section's outline, each piece leaving the band on its
// right in the triangles' turn, and joins them end to end into rings. The ends are named, not
// compared: the crossing of a bound on the edge between two nodes, or a node of the outline, so that
// the joining never depends on rounding; the coordinates are worked out once, from the lower-numbered
// node of the edge. A node counts as inside a band when its value lies between the bounds, bounds
// included: a triangle lying flat on a bound belongs to both bands, and the later one covers it, as
// the pieces of one triangle did when they were painted in pass order.
//
// The time is one pass over the nodes and two over the triangles, then for every band the triangles
// its bounds cross and the outline: it grows with the triangles and the crossings, not with their
// product. Rings are listed counter-clockwise around the band's parts and clockwise around its holes.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "ContourEngine.h"
#include "SortedSearch.h"

namespace Contour_Module {

namespace {

// Names of the points of an outline: the crossing of the lower (0) or upper (1) bound on the edge
// between two nodes, or a node of the section's outline.
constexpr uint64_t kNodeKey = uint64_t{1} << 63;
constexpr uint64_t kNoKey = ~uint64_t{0};
uint64_t CrossingKey(bool upper, int32_t a, int32_t b) {
    const auto u = static_cast<uint32_t>(std::min(a, b)), v = static_cast<uint32_t>(std::max(a, b));
    return (uint64_t{u} << 32) | (uint64_t{v} << 1) | (upper ? 1u : 0u);
}
uint64_t NodeKey(int32_t n) {
    return kNodeKey | static_cast<uint32_t>(n);
}

}  // namespace

// The passes run over the bounds: pass 0 gives the band between bounds 1 and 0, pass j > 0 the band
// between bounds j - 1 and j.
std::vector<float> BandBounds(std::span<const float> levels, bool clipRange) {
    if (levels.empty() || clipRange) return {levels.begin(), levels.end()};
    const float first = levels.front(), last = levels.back();
    const float span = last - first;
    std::vector<float> bounds;
    bounds.reserve(levels.size() + 3);
    bounds.push_back(first - span * 100);
    bounds.insert(bounds.end(), levels.begin(), levels.end());
    bounds.push_back(last + span * 100);
    bounds.push_back(last + span * 101);
    return bounds;
}

float ContourEngine::InterpolateEdge(float a, float b, float za, float zb, float level) const {
    // An edge whose ends have the same value is flat whatever the range (no division by 0 below).
    if ((static_cast<double>(Zmax) - Zmin) / 10000 > std::fabs(static_cast<double>(zb) - za) || za == zb)
        return std::fabs(static_cast<double>(level) - zb) > std::fabs(static_cast<double>(level) - za) ? a
                                                                                                       : b;
    const double v =
        a + (static_cast<double>(level) - za) * (static_cast<double>(b) - a) / (static_cast<double>(zb) - za);
    return static_cast<float>(std::min<double>(std::max(a, b), std::max<double>(std::min(a, b), v)));
}

Outcome ContourEngine::BuildFillRegions(std::span<const float> Levels, bool ClipRange) {
    FillRegions_.clear();
    if (Levels.empty()) return ContourError("no regions");
    // One level bounds no band; the outer bands of ClipRange off would have no width.
    if (Levels.size() == 1) return Outcome::Ok();
    const std::vector<float> B = BandBounds(Levels, ClipRange);
    BandWork& w = band_;

    // The distinct bounds, and for each of them the triangles whose values reach it (the lowest corner
    // not above it, the highest not below it).
    w.values.clear();
    for (const float b : B)
        if (!std::isnan(b)) w.values.push_back(b);
    std::sort(w.values.begin(), w.values.end());
    w.values.erase(std::unique(w.values.begin(), w.values.end()), w.values.end());
    const auto nv = static_cast<int32_t>(w.values.size());
    // For every node the values below its own (a) and not above it (b); -1 without a value.
    const size_t nodes = NodeZ_.size();
    std::vector<NodePair>& ranks = nodeWork_;
    ranks.resize(nodes);
    for (size_t n = 0; n < nodes; ++n) {
        const float z = NodeZ_[n];
        if (std::isfinite(z))
            ranks[n] = {CountBelow(w.values, z), CountBelow<true>(w.values, z)};
        else
            ranks[n] = {-1, -1};  // marks the node: its triangles take no part
    }
    if (w.reach.size() < static_cast<size_t>(nv)) w.reach.resize(static_cast<size_t>(nv));
    for (auto& list : w.reach) list.clear();
    w.cut.clear();
    ForEachTriangle([&](int32_t n0, int32_t n1, int32_t n2) {
        const NodePair r0 = ranks[static_cast<size_t>(n0)], r1 = ranks[static_cast<size_t>(n1)],
                       r2 = ranks[static_cast<size_t>(n2)];
        const int32_t k0 = std::min({r0.a, r1.a, r2.a});
        const int32_t k1 = std::max({r0.b, r1.b, r2.b});
        if (k0 < 0) {
            // A triangle without values is cut out of the section: its edges between nodes with values
            // become outline, in the turn of the triangles on their other side.
            const int32_t n[3] = {n0, n1, n2};
            for (int j = 0; j < 3; ++j) {
                const int32_t a = n[j], b = n[(j + 1) % 3];
                if (ranks[static_cast<size_t>(a)].a >= 0 && ranks[static_cast<size_t>(b)].a >= 0) {
                    w.cut.push_back(b);
                    w.cut.push_back(a);
                }
            }
            return;
        }
        // With the corners' sides of each value: at or above it, at or below it.
        for (int32_t k = k0; k < k1; ++k) {
            const auto above = [k](const NodePair& r) { return r.b > k ? 1 : 0; };
            const auto under = [k](const NodePair& r) { return r.a <= k ? 1 : 0; };
            w.reach[static_cast<size_t>(k)].push_back(
                {{n0, n1, n2},
                 static_cast<uint8_t>(above(r0) | above(r1) << 1 | above(r2) << 2),
                 static_cast<uint8_t>(under(r0) | under(r1) << 1 | under(r2) << 2)});
        }
    });

    const auto valueIndex = [&](float v) {
        return static_cast<int32_t>(std::lower_bound(w.values.begin(), w.values.end(), v) - w.values.begin());
    };
    const auto nB = static_cast<int32_t>(B.size());
    // Each triangle that reaches a bound gives a piece of outline to the bands on both sides of it:
    // room for the points at once, with the section's outline.
    size_t pieces = 0;
    for (size_t k = 0; k < static_cast<size_t>(nv); ++k) pieces += 2 * w.reach[k].size();
    FillRegions_.reserve(B.size(), pieces + pieces / 8 + B.size() * Boundary_.size());
    // Pass 0 makes the first band with the value of its lower bound, before pass 1 makes it again.
    for (int32_t j = 1; j < nB; ++j) {
        const float p = B[static_cast<size_t>(j) - 1], q = B[static_cast<size_t>(j)];
        if (std::isnan(p) || std::isnan(q)) continue;
        const float lo = std::min(p, q), hi = std::max(p, q);
        TraceBand(lo, hi, valueIndex(lo), valueIndex(hi));
        if (j == 1) EmitBand(B[0]);
        EmitBand(q);
    }
    return Outcome::Ok();
}

// The rings of the band between lo and hi (lo not above hi) into the work's x, y and ringEnd.
void ContourEngine::TraceBand(float lo, float hi, int32_t loValue, int32_t hiValue) {
    BandWork& w = band_;
    w.from.clear();
    w.to.clear();
    // The line of a bound through every triangle that has corners on both sides of it, from where the
    // triangle's turn leaves the band's side to where it comes back, so that the band lies on its right.
    const auto lines = [&](int32_t value, bool upper) {
        for (const BandWork::Reach& r : w.reach[static_cast<size_t>(value)]) {
            const unsigned in = upper ? r.atOrBelow : r.atOrAbove;
            if (in == 0 || in == 7) continue;
            // Edge j runs from corner j to corner j + 1.
            int leave = 0, enter = 0;
            for (int j = 0; j < 3; ++j) {
                const unsigned here = (in >> j) & 1, there = (in >> ((j + 1) % 3)) & 1;
                if (here && !there) leave = j;
                if (!here && there) enter = j;
            }
            w.from.push_back(CrossingKey(upper, r.n[leave], r.n[(leave + 1) % 3]));
            w.to.push_back(CrossingKey(upper, r.n[enter], r.n[(enter + 1) % 3]));
        }
    };
    lines(loValue, false);
    lines(hiValue, true);
    // The stretches of the outline within the band: from its start node, or where it enters the band,
    // to its end node, or where it leaves.
    const auto place = [lo, hi](float z) { return z < lo ? 0 : z > hi ? 2 : 1; };
    const auto outline = [&](const std::vector<int32_t>& edges) {
        for (size_t i = 0; i + 1 < edges.size(); i += 2) {
            const int32_t u = edges[i], v = edges[i + 1];
            const float zu = NodeZ_[static_cast<size_t>(u)], zv = NodeZ_[static_cast<size_t>(v)];
            if (!std::isfinite(zu) || !std::isfinite(zv)) continue;
            const int cu = place(zu), cv = place(zv);
            if (cu == cv && cu != 1) continue;
            w.from.push_back(cu == 1 ? NodeKey(u) : CrossingKey(cu == 2, u, v));
            w.to.push_back(cv == 1 ? NodeKey(v) : CrossingKey(cv == 2, u, v));
        }
    };
    outline(Boundary_);
    outline(w.cut);

    // Every point, by name, with the pieces that leave it (more than one only where the band touches
    // itself at an outline node).
    const size_t pieces = w.from.size();
    size_t capacity = 16;
    while (capacity < 2 * pieces) capacity *= 2;
    const int shift = 64 - std::countr_zero(capacity);
    w.slotKey.assign(capacity, kNoKey);
    w.slotPiece.resize(capacity);
    w.next.resize(pieces);
    const auto slot = [&](uint64_t key) {
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
        while (w.slotKey[at] != kNoKey && w.slotKey[at] != key) at = (at + 1) & (capacity - 1);
        return at;
    };
    for (size_t s = 0; s < pieces; ++s) {
        const size_t at = slot(w.from[s]);
        if (w.slotKey[at] == kNoKey) {
            w.slotKey[at] = w.from[s];
            w.next[s] = -1;
        } else {
            w.next[s] = w.slotPiece[at];
        }
        w.slotPiece[at] = static_cast<int32_t>(s);
    }

    w.used.assign(pieces, 0);
    w.x.clear();
    w.y.clear();
    w.ringEnd.clear();
    size_t ringStart = 0;
    const auto add = [&](uint64_t key) {
        float x, y;
        if (key & kNodeKey) {
            const auto n = static_cast<size_t>(key & 0x7FFFFFFFu);
            x = NodeX_[n];
            y = NodeY_[n];
        } else {
            const auto u = static_cast<size_t>(key >> 32), v = static_cast<size_t>((key >> 1) & 0x7FFFFFFFu);
            const float level = (key & 1) ? hi : lo;
            x = InterpolateEdge(NodeX_[u], NodeX_[v], NodeZ_[u], NodeZ_[v], level);
            y = InterpolateEdge(NodeY_[u], NodeY_[v], NodeZ_[u], NodeZ_[v], level);
        }
        // A bound through a node crosses its edges at the node itself: one point.
        if (w.x.size() > ringStart && w.x.back() == x && w.y.back() == y) return;
        w.x.push_back(x);
        w.y.push_back(y);
    };
    for (size_t s0 = 0; s0 < pieces; ++s0) {
        if (w.used[s0]) continue;
        const size_t start = ringStart = w.x.size();
        const uint64_t startKey = w.from[s0];
        w.used[s0] = 1;
        add(startKey);
        for (uint64_t key = w.to[s0]; key != startKey;) {
            add(key);
            const size_t at = slot(key);
            int32_t s = w.slotKey[at] == key ? w.slotPiece[at] : -1;
            while (s >= 0 && w.used[static_cast<size_t>(s)]) s = w.next[static_cast<size_t>(s)];
            if (s < 0) break;  // an outline that does not close: ends here
            w.slotPiece[at] = w.next[static_cast<size_t>(s)];
            w.used[static_cast<size_t>(s)] = 1;
            key = w.to[static_cast<size_t>(s)];
        }
        if (w.x.size() - start > 1 && w.x.back() == w.x[start] && w.y.back() == w.y[start]) {
            w.x.pop_back();
            w.y.pop_back();
        }
        // A ring without area (a bound that only touches the band, an edge gone along both ways) paints
        // nothing.
        double twice = 0;
        const size_t n = w.x.size() - start;
        for (size_t k = 0; k < n && n >= 3; ++k) {
            const size_t a = start + k, b = start + (k + 1) % n;
            twice += static_cast<double>(w.x[a]) * w.y[b] - static_cast<double>(w.x[b]) * w.y[a];
        }
        if (n < 3 || twice == 0) {
            w.x.resize(start);
            w.y.resize(start);
            continue;
        }
        // Counter-clockwise around the band's parts.
        std::reverse(w.x.begin() + static_cast<std::ptrdiff_t>(start), w.x.end());
        std::reverse(w.y.begin() + static_cast<std::ptrdiff_t>(start), w.y.end());
        w.ringEnd.push_back(static_cast<int32_t>(w.x.size()));
    }
}

// The traced band as one polyline of FillRegions: its rings joined through its first point.
void ContourEngine::EmitBand(float level) {
    const BandWork& w = band_;
    if (w.ringEnd.empty()) return;
    const float x0 = w.x[0], y0 = w.y[0];
    size_t start = 0;
    for (size_t r = 0; r < w.ringEnd.size(); ++r) {
        const auto end = static_cast<size_t>(w.ringEnd[r]);
        if (r == 1) {  // the first ring closes on its first point, where the joins start
            FillRegions_.Point(x0, y0);
            FillRegions_.SkipRing();
        }
        const int64_t first = FillRegions_.NextPoint();
        for (size_t k = start; k < end; ++k) FillRegions_.Point(w.x[k], w.y[k]);
        FillRegions_.EndRing(first);
        if (r > 0) {
            FillRegions_.Point(w.x[start], w.y[start]);
            FillRegions_.Point(x0, y0);
            FillRegions_.SkipRing();
        }
        start = end;
    }
    FillRegions_.End(level);
}

}  // namespace Contour_Module
