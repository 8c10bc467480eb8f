// Tracing of the contour levels through the triangles and chaining of their segments into lines.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>

#include "ContourEngine.h"
#include "CubicSpline.h"
#include "SortedSearch.h"

namespace Contour_Module {

namespace {

struct Point {
    float x, y;
};

// The crossing points of one level by their exact coordinates: an open-addressing hash table from the
// coordinate bits to the point's number. -0 and +0 are the same coordinate.
class PointTable {
  public:
    using Slot = ContourEngine::PointSlot;
    explicit PointTable(std::vector<Slot>& kept) : slots_(kept) {}
    void Reset(size_t expected) {
        size_t capacity = 16;
        while (capacity < 2 * expected) capacity *= 2;
        shift_ = 64 - std::countr_zero(capacity);
        mask_ = capacity - 1;
        slots_.assign(capacity, Slot{0, -1});
    }

    int32_t FindOrAdd(Point p, std::vector<float>& xs, std::vector<float>& ys) {
        const uint64_t key = (static_cast<uint64_t>(std::bit_cast<uint32_t>(p.x + 0.0f)) << 32) |
                             std::bit_cast<uint32_t>(p.y + 0.0f);
        size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
        while (slots_[at].number >= 0) {
            if (slots_[at].key == key) return slots_[at].number;
            at = (at + 1) & mask_;
        }
        slots_[at] = {key, static_cast<int32_t>(xs.size())};
        xs.push_back(p.x);
        ys.push_back(p.y);
        return slots_[at].number;
    }

  private:
    std::vector<Slot>& slots_;  // the engine's, kept from one drawing to the next
    int shift_ = 60;
    size_t mask_ = 15;
};

// The segment of one level in one triangle, if any: between the crossings of two edges, or between a
// corner on the level and the crossing of the opposite edge, or along an edge whose two corners lie on
// the level.
class TriangleCut {
  public:
    TriangleCut(const std::vector<float>& x, const std::vector<float>& y, const std::vector<float>& z)
        : x_(x), y_(y), z_(z) {}

    bool Segment(const std::array<int32_t, 3>& n, double level, Point& first, Point& second) const {
        const double z1 = z_[static_cast<size_t>(n[0])], z2 = z_[static_cast<size_t>(n[1])],
                     z3 = z_[static_cast<size_t>(n[2])];
        // Strict crossings: an edge that only touches the level does not cross it.
        const bool c12 = (z1 - level) * (z2 - level) < 0;
        const bool c23 = (z2 - level) * (z3 - level) < 0;
        const bool c13 = (z1 - level) * (z3 - level) < 0;
        if (c12 && c23 && !c13) return Set(Cross(n[0], n[1], level), Cross(n[1], n[2], level), first, second);
        if (c12 && c13 && !c23) return Set(Cross(n[0], n[1], level), Cross(n[0], n[2], level), first, second);
        if (c23 && c13 && !c12) return Set(Cross(n[1], n[2], level), Cross(n[0], n[2], level), first, second);
        // A corner is on the level when it is nearer than a ten-millionth of the opposite edge's spread,
        // so a corner of a flat opposite edge never is.
        const bool v1 = std::fabs(level - z1) < std::fabs(z2 - z3) / 10000000;
        const bool v2 = std::fabs(level - z2) < std::fabs(z1 - z3) / 10000000;
        const bool v3 = std::fabs(level - z3) < std::fabs(z1 - z2) / 10000000;
        if (c12 && !c23 && !c13 && v3 && !v1 && !v2)
            return Set(Cross(n[0], n[1], level), Corner(n[2]), first, second);
        if (c23 && !c12 && !c13 && v1 && !v2 && !v3)
            return Set(Cross(n[1], n[2], level), Corner(n[0]), first, second);
        if (c13 && !c12 && !c23 && v2 && !v1 && !v3)
            return Set(Cross(n[0], n[2], level), Corner(n[1]), first, second);
        if (v1 && v2 && !v3) return Set(Corner(n[0]), Corner(n[1]), first, second);
        if (v1 && v3 && !v2) return Set(Corner(n[0]), Corner(n[2]), first, second);
        if (v2 && v3 && !v1) return Set(Corner(n[1]), Corner(n[2]), first, second);
        return false;
    }

  private:
    static bool Set(Point a, Point b, Point& first, Point& second) {
        first = a;
        second = b;
        return true;
    }
    Point Corner(int32_t n) const { return {x_[static_cast<size_t>(n)], y_[static_cast<size_t>(n)]}; }
    // The crossing of the edge between nodes u and v, computed from the lower-numbered node first so
    // that the two triangles sharing the edge find exactly the same point.
    Point Cross(int32_t u, int32_t v, double level) const {
        if (u > v) std::swap(u, v);
        const auto su = static_cast<size_t>(u), sv = static_cast<size_t>(v);
        const double zu = z_[su], zv = z_[sv];
        return {static_cast<float>(((zu - level) * x_[sv] + (level - zv) * x_[su]) / (zu - zv)),
                static_cast<float>(((level - zv) * y_[su] + (zu - level) * y_[sv]) / (zu - zv))};
    }

    const std::vector<float>& x_;
    const std::vector<float>& y_;
    const std::vector<float>& z_;
};

}  // namespace

Outcome ContourEngine::TraceContours(std::span<const float> Levels) {
    ContourLines_.clear();
    if (Levels.empty()) return ContourError("No contours");

    // The levels by value, and for every node the levels just below and above its value, so that a
    // triangle finds the levels within its range without a search of its own.
    std::vector<std::pair<float, int32_t>> byValue;
    for (size_t i = 0; i < Levels.size(); ++i)
        if (!std::isnan(Levels[i])) byValue.push_back({Levels[i], static_cast<int32_t>(i)});
    std::sort(byValue.begin(), byValue.end());
    std::vector<float> values(byValue.size());
    for (size_t i = 0; i < byValue.size(); ++i) values[i] = byValue[i].first;
    // A corner may count as on a level a ten-millionth of its triangle's spread beyond the triangle's
    // values: the spread of all values bounds that.
    float zLow = 0, zHigh = 0;
    bool any = false;
    for (const float z : NodeZ_)
        if (std::isfinite(z)) {
            zLow = any ? std::min(zLow, z) : z;
            zHigh = any ? std::max(zHigh, z) : z;
            any = true;
        }
    const double margin = (static_cast<double>(zHigh) - zLow) * 2e-7;
    // For every node, the levels (by value) that may pass through its triangles: a (first) to b (end).
    std::vector<NodePair>& near = nodeWork_;
    near.resize(NodeZ_.size());
    for (size_t n = 0; n < NodeZ_.size(); ++n) {
        const float z = NodeZ_[n];
        if (!std::isfinite(z)) {  // marks the node: its triangles give no segment
            near[n] = {1, 0};
            continue;
        }
        // Levels within the margin of the value are rare: one search, then a step either way.
        int32_t first = CountBelow(values, z), end = first;
        while (first > 0 && values[static_cast<size_t>(first) - 1] >= z - margin) --first;
        while (end < static_cast<int32_t>(values.size()) && values[static_cast<size_t>(end)] <= z + margin)
            ++end;
        near[n] = {first, end};
    }

    // Segment end points of every level, in triangle order (x and y of both ends).
    std::vector<std::vector<float>>& cuts = trace_.cuts;
    if (cuts.size() < Levels.size()) cuts.resize(Levels.size());
    for (size_t i = 0; i < Levels.size(); ++i) cuts[i].clear();
    const TriangleCut cut(NodeX_, NodeY_, NodeZ_);
    ForEachTriangle([&](int32_t n0, int32_t n1, int32_t n2) {
        const NodePair r[3] = {near[static_cast<size_t>(n0)], near[static_cast<size_t>(n1)],
                               near[static_cast<size_t>(n2)]};
        const int32_t first = std::min({r[0].a, r[1].a, r[2].a}), end = std::max({r[0].b, r[1].b, r[2].b});
        if (first >= end) return;
        if (r[0].a > r[0].b || r[1].a > r[1].b || r[2].a > r[2].b) return;
        const std::array<int32_t, 3> n = {n0, n1, n2};
        for (int32_t i = first; i < end; ++i) {
            Point a, b;
            if (cut.Segment(n, values[static_cast<size_t>(i)], a, b)) {
                auto& list = cuts[static_cast<size_t>(byValue[static_cast<size_t>(i)].second)];
                list.insert(list.end(), {a.x, a.y, b.x, b.y});
            }
        }
    });

    // A line of s segments has s + 1 points, a loop s + 1 with its first again: room for all of them
    // at once rather than growing step by step through copies.
    size_t segments = 0;
    for (size_t i = 0; i < Levels.size(); ++i) segments += cuts[i].size() / 4;
    ContourLines_.reserve(segments / 8 + 16, segments + segments / 8 + 16);
    PointTable table(trace_.table);
    for (size_t i = 0; i < Levels.size(); ++i) {
        const std::vector<float>& ends = cuts[i];
        CrossX_.clear();
        CrossY_.clear();
        SegStart_.clear();
        SegEnd_.clear();
        table.Reset(ends.size() / 2);
        for (size_t s = 0; s + 3 < ends.size(); s += 4) {
            const int32_t p1 = table.FindOrAdd({ends[s], ends[s + 1]}, CrossX_, CrossY_);
            const int32_t p2 = table.FindOrAdd({ends[s + 2], ends[s + 3]}, CrossX_, CrossY_);
            if (p1 == p2) continue;
            SegStart_.push_back(std::min(p1, p2));
            SegEnd_.push_back(std::max(p1, p2));
        }
        ChainSegments(Levels[i]);
    }
    if (splineMessage_.empty()) return Outcome::Ok();
    const Outcome failed = Outcome::Refused(splineMessage_);
    splineMessage_.clear();
    return failed;
}

// Open lines first, each from the lowest-numbered point that one unchained segment ends in, always
// going on along the lowest-numbered unchained segment at the chain's end; once no such point is left,
// closed lines from the lowest-numbered unchained segment. The segments of each point are listed in
// number order with a cursor past the chained ones, and the points that one segment ends in wait in a
// heap, so that the work grows with the number of segments.
void ContourEngine::ChainSegments(float level) {
    const auto points = static_cast<int32_t>(CrossX_.size());
    const auto segments = static_cast<int32_t>(SegStart_.size());
    if (segments == 0) return;
    // The work lists are the engine's, kept from one level and one drawing to the next.
    std::vector<int32_t>& first = trace_.first;
    first.assign(static_cast<size_t>(points) + 1, 0);
    for (int32_t s = 0; s < segments; ++s) {
        ++first[static_cast<size_t>(SegStart_[static_cast<size_t>(s)]) + 1];
        ++first[static_cast<size_t>(SegEnd_[static_cast<size_t>(s)]) + 1];
    }
    for (size_t p = 1; p < first.size(); ++p) first[p] += first[p - 1];
    std::vector<int32_t>& touching = trace_.touching;
    touching.resize(static_cast<size_t>(first.back()));
    std::vector<int32_t>& cursor = trace_.cursor;
    cursor.assign(first.begin(), first.end() - 1);
    for (int32_t s = 0; s < segments; ++s) {
        touching[static_cast<size_t>(cursor[static_cast<size_t>(SegStart_[static_cast<size_t>(s)])]++)] = s;
        touching[static_cast<size_t>(cursor[static_cast<size_t>(SegEnd_[static_cast<size_t>(s)])]++)] = s;
    }
    std::copy(first.begin(), first.end() - 1, cursor.begin());
    std::vector<int32_t>& count = trace_.count;
    count.resize(static_cast<size_t>(points));
    for (int32_t p = 0; p < points; ++p)
        count[static_cast<size_t>(p)] = first[static_cast<size_t>(p) + 1] - first[static_cast<size_t>(p)];
    std::vector<char>& chained = trace_.chained;
    chained.assign(static_cast<size_t>(segments), 0);
    // The points that one unchained segment ends in, lowest number first.
    std::vector<int32_t>& heap = trace_.ends;
    heap.clear();
    const auto push = [&heap](int32_t p) {
        heap.push_back(p);
        std::push_heap(heap.begin(), heap.end(), std::greater<>());
    };
    for (int32_t p = 0; p < points; ++p)
        if (count[static_cast<size_t>(p)] == 1) push(p);

    const auto nextSegment = [&](int32_t p) {
        auto& at = cursor[static_cast<size_t>(p)];
        while (at < first[static_cast<size_t>(p) + 1] &&
               chained[static_cast<size_t>(touching[static_cast<size_t>(at)])])
            ++at;
        return at < first[static_cast<size_t>(p) + 1] ? touching[static_cast<size_t>(at)] : -1;
    };
    // Chains segment s. A point left with one unchained segment is a new end to start from, except the
    // point the chain arrives at: it goes on from there at once, or has nothing left.
    const auto take = [&](int32_t s, int32_t arriving) {
        chained[static_cast<size_t>(s)] = 1;
        for (const int32_t p : {SegStart_[static_cast<size_t>(s)], SegEnd_[static_cast<size_t>(s)]})
            if (--count[static_cast<size_t>(p)] == 1 && p != arriving) push(p);
    };
    std::vector<float>& xs = trace_.xs;
    std::vector<float>& ys = trace_.ys;
    const auto add = [&](int32_t p) {
        xs.push_back(CrossX_[static_cast<size_t>(p)]);
        ys.push_back(CrossY_[static_cast<size_t>(p)]);
    };
    // Follows the unchained segments from the chain's last point.
    const auto grow = [&](int32_t last) {
        for (int32_t s = nextSegment(last); s >= 0; s = nextSegment(last)) {
            last = SegStart_[static_cast<size_t>(s)] == last ? SegEnd_[static_cast<size_t>(s)]
                                                             : SegStart_[static_cast<size_t>(s)];
            take(s, last);
            add(last);
        }
    };

    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), std::greater<>());
        const int32_t p = heap.back();
        heap.pop_back();
        if (count[static_cast<size_t>(p)] != 1) continue;
        xs.clear();
        ys.clear();
        add(p);
        grow(p);
        StoreChain(xs, ys, false, level);
    }
    for (int32_t s = 0; s < segments; ++s) {
        if (chained[static_cast<size_t>(s)]) continue;
        xs.clear();
        ys.clear();
        add(SegStart_[static_cast<size_t>(s)]);
        add(SegEnd_[static_cast<size_t>(s)]);
        take(s, SegEnd_[static_cast<size_t>(s)]);
        grow(SegEnd_[static_cast<size_t>(s)]);
        StoreChain(xs, ys, true, level);
    }
}

// A chain as a new line: its points, or with spline smoothing SplineSub points per segment along a
// spline in the chord length (an open chain of more than 2 points when SplineSub > 1, a closed one
// when SplineSub > 2). A spline that cannot be made leaves the chain's own points.
void ContourEngine::StoreChain(std::span<const float> x, std::span<const float> y, bool closed, float level) {
    const size_t n = x.size();
    const int sub = SplineSub;
    if (SplineOn && n > 2 && sub > (closed ? 2 : 1)) {
        std::vector<double> t(n, 0), vx(x.begin(), x.end()), vy(y.begin(), y.end());
        for (size_t k = 1; k < n; ++k) t[k] = t[k - 1] + std::hypot(vx[k] - vx[k - 1], vy[k] - vy[k - 1]);
        SplineCoefficients cx, cy;
        Outcome made = CreateSpline(t, vx, cx);
        if (made) made = CreateSpline(t, vy, cy);
        if (made) {
            for (size_t k = 1; k < n; ++k) {
                const int lastJ = k + 1 == n ? sub : sub - 1;
                for (int j = 0; j <= lastJ; ++j) {
                    const double u = (t[k] * j + (sub - j) * t[k - 1]) / sub;
                    ContourLines_.Point(static_cast<float>(EvalSpline(t, vx, cx, u, 0)),
                                        static_cast<float>(EvalSpline(t, vy, cy, u, 0)));
                }
            }
            ContourLines_.End(level);
            return;
        }
        if (splineMessage_.empty()) splineMessage_ = made.Message();
    }
    for (size_t k = 0; k < n; ++k) ContourLines_.Point(x[k], y[k]);
    ContourLines_.End(level);
}

}  // namespace Contour_Module
