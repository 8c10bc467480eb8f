// The colour bands: every triangle cut into its pieces between consecutive bounds.
//
// The bounds are the levels; with ClipRange off, one band reaches 100 level spans below the first
// level and two reach 100 and 101 spans above the last, so that all data below and above the levels are
// painted too. The first band is made twice, first with the value of its lower bound and then with
// that of its upper bound, as the window paints in list order and the second copy covers the first.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "ContourEngine.h"
#include "PathUtilities.h"
#include "SortedSearch.h"

namespace Contour_Module {

namespace {

struct Candidate {
    float x, y;
};

// A number that grows with the angle of (dx, dy) from -pi (exclusive) to pi as the angle does: -2 to 2,
// one quarter turn per unit, without a trigonometric call. (0, 0) counts as a quarter turn, as the angle
// function takes it.
double PseudoAngle(double dx, double dy) {
    const double sum = std::fabs(dx) + std::fabs(dy);
    if (sum == 0) return 1;
    const double p = 1 - dx / sum;
    return dy >= 0 ? p : -p;
}

// The first n positions in order of their keys: a stable insertion sort, so that points of equal key
// keep the order they were found in.
void SortByKey(std::array<uint8_t, 9>& order, const std::array<double, 9>& key, size_t n) {
    for (size_t i = 0; i < n; ++i) order[i] = static_cast<uint8_t>(i);
    for (size_t i = 1; i < n; ++i)
        for (size_t k = i; k > 0 && key[order[k]] < key[order[k - 1]]; --k) std::swap(order[k], order[k - 1]);
}

// Angles that differ by less than this are one corner found twice.
constexpr float kSameAngle = 0.00001f;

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
    const auto nB = static_cast<int32_t>(B.size());
    const bool anyNaN = std::any_of(B.begin(), B.end(), [](float b) { return std::isnan(b); });
    const bool rising = !anyNaN && std::is_sorted(B.begin(), B.end());
    const bool falling = !anyNaN && !rising && std::is_sorted(B.begin(), B.end(), std::greater<float>());

    // For every node the passes whose band can hold it: a triangle needs the passes from the smallest
    // first to the largest last of its corners (bounds count as inside). Unordered bounds: every pass.
    std::vector<float> ascending(B.begin(), B.end());
    if (falling) std::reverse(ascending.begin(), ascending.end());
    std::vector<int32_t> firstPass(NodeZ_.size(), 1), lastPass(NodeZ_.size(), nB - 1);
    if (rising || falling)
        for (size_t n = 0; n < NodeZ_.size(); ++n) {
            const float z = NodeZ_[n];
            if (rising) {
                firstPass[n] = CountBelow(ascending, z);
                lastPass[n] = CountBelow<true>(ascending, z);
            } else {
                firstPass[n] = nB - CountBelow<true>(ascending, z);
                lastPass[n] = nB - CountBelow(ascending, z);
            }
        }
    FillRegions_.reserve(static_cast<size_t>(nElements()) + static_cast<size_t>(nElements()) / 4,
                         static_cast<size_t>(nElements()) * 4);

    std::array<Candidate, 9> found{};
    std::array<double, 9> key{};
    std::array<uint8_t, 9> order{};
    const int32_t elements = nElements();
    for (int32_t e = 0; e < elements; ++e) {
        const auto n1 = static_cast<size_t>(Elements_[3 * static_cast<size_t>(e)]);
        const auto n2 = static_cast<size_t>(Elements_[3 * static_cast<size_t>(e) + 1]);
        const auto n3 = static_cast<size_t>(Elements_[3 * static_cast<size_t>(e) + 2]);
        const int32_t jFirst = std::max({1, std::min({firstPass[n1], firstPass[n2], firstPass[n3]})});
        const int32_t jLast = std::min(nB - 1, std::max({lastPass[n1], lastPass[n2], lastPass[n3]}));
        if (jFirst > jLast) continue;
        const float z1 = NodeZ_[n1], z2 = NodeZ_[n2], z3 = NodeZ_[n3];
        if (!std::isfinite(z1) || !std::isfinite(z2) || !std::isfinite(z3)) continue;
        const float x1 = NodeX_[n1], x2 = NodeX_[n2], x3 = NodeX_[n3];
        const float y1 = NodeY_[n1], y2 = NodeY_[n2], y3 = NodeY_[n3];
        const double cx = (static_cast<double>(x1) + x2 + x3) / 3,
                     cy = (static_cast<double>(y1) + y2 + y3) / 3;

        // Pass 0 makes the first band with the value of its lower bound, before pass 1 makes it again.
        for (int32_t j = jFirst == 1 ? 0 : jFirst; j <= jLast; ++j) {
            const float lo = j == 0 ? B[1] : B[static_cast<size_t>(j) - 1];
            const float hi = B[static_cast<size_t>(j)];
            size_t n = 0;
            const auto inside = [&](float z) {
                return (static_cast<double>(hi) - z) * (static_cast<double>(lo) - z) < 0;
            };
            if (inside(z1)) found[n++] = {x1, y1};
            if (inside(z2)) found[n++] = {x2, y2};
            if (inside(z3)) found[n++] = {x3, y3};
            // Crossings of both bounds on each edge, the first-made bound first.
            const auto edge = [&](float xa, float ya, float za, float xb, float yb, float zb) {
                for (const float bound : {lo, hi})
                    if ((static_cast<double>(zb) - bound) * (static_cast<double>(za) - bound) <= 0)
                        found[n++] = {InterpolateEdge(xa, xb, za, zb, bound),
                                      InterpolateEdge(ya, yb, za, zb, bound)};
            };
            edge(x1, y1, z1, x2, y2, z2);
            edge(x2, y2, z2, x3, y3, z3);
            edge(x3, y3, z3, x1, y1, z1);
            if (n <= 2) continue;

            // All points lie on the triangle's edges, so their order around the centroid is the order
            // along the piece's outline.
            for (size_t i = 0; i < n; ++i) key[i] = PseudoAngle(found[i].x - cx, found[i].y - cy);
            SortByKey(order, key, n);
            // The pseudo-angle turns at most as fast as the angle: points that far apart are distinct
            // corners at distinct single-precision angles. Closer points are compared by their angles.
            bool apart = true;
            for (size_t i = 1; i < n && apart; ++i) apart = key[order[i]] - key[order[i - 1]] >= 1e-4;
            size_t kept = n;
            if (!apart) {
                for (size_t i = 0; i < n; ++i)
                    key[i] = static_cast<float>(General_Utilities::ArcTan2(found[i].y - cy, found[i].x - cx));
                SortByKey(order, key, n);
                kept = 1;
                for (size_t i = 1; i < n; ++i)
                    if (!(std::fabs(static_cast<float>(key[order[i]]) -
                                    static_cast<float>(key[order[kept - 1]])) < kSameAngle))
                        order[kept++] = order[i];
                if (kept <= 2) continue;
            }
            for (size_t i = 0; i < kept; ++i) FillRegions_.Point(found[order[i]].x, found[order[i]].y);
            FillRegions_.End(hi);
        }
    }
    return Outcome::Ok();
}

}  // namespace Contour_Module
