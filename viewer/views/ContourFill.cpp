// The colour bands: every triangle cut into its pieces between consecutive bounds.
//
// The bounds are the levels; with ClipRange off, one band reaches 100 level spans below the first
// level and two reach 100 and 101 spans above the last, so that all data below and above the levels are
// painted too. The first band is made twice, first with the value of its lower bound and then with
// that of its upper bound, as the window paints in list order and the second copy covers the first.
#include <algorithm>
#include <array>
#include <cmath>

#include "ContourEngine.h"
#include "PathUtilities.h"

namespace Contour_Module {

namespace {

// The bounds the passes run over: pass 0 gives the band between bounds 1 and 0, pass j > 0 the band
// between bounds j - 1 and j.
std::vector<float> BandBounds(std::span<const float> levels, bool clipRange) {
    if (clipRange) return {levels.begin(), levels.end()};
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

struct Candidate {
    float x, y, angle;
};

}  // namespace

Outcome ContourEngine::BuildFillRegions(std::span<const float> Levels, bool ClipRange) {
    FillRegions_.clear();
    if (Levels.empty()) return ContourError("no regions");
    // One level bounds no band; the outer bands of ClipRange off would have no width.
    if (Levels.size() == 1) return Outcome::Ok();
    const std::vector<float> B = BandBounds(Levels, ClipRange);
    const auto nB = static_cast<int32_t>(B.size());
    const bool rising = std::is_sorted(B.begin(), B.end(), [](float a, float b) { return a < b; }) &&
                        std::none_of(B.begin(), B.end(), [](float b) { return std::isnan(b); });
    const bool falling = !rising && std::is_sorted(B.begin(), B.end(), [](float a, float b) { return a > b; }) &&
                         std::none_of(B.begin(), B.end(), [](float b) { return std::isnan(b); });
    FillRegions_.reserve(static_cast<size_t>(nElements()) + static_cast<size_t>(nElements()) / 4,
                         static_cast<size_t>(nElements()) * 4);

    std::array<Candidate, 9> pts{};
    const int32_t elements = nElements();
    for (int32_t e = 0; e < elements; ++e) {
        const auto n1 = static_cast<size_t>(Elements_[3 * static_cast<size_t>(e)]);
        const auto n2 = static_cast<size_t>(Elements_[3 * static_cast<size_t>(e) + 1]);
        const auto n3 = static_cast<size_t>(Elements_[3 * static_cast<size_t>(e) + 2]);
        const float x1 = NodeX_[n1], x2 = NodeX_[n2], x3 = NodeX_[n3];
        const float y1 = NodeY_[n1], y2 = NodeY_[n2], y3 = NodeY_[n3];
        const float z1 = NodeZ_[n1], z2 = NodeZ_[n2], z3 = NodeZ_[n3];
        if (!std::isfinite(z1) || !std::isfinite(z2) || !std::isfinite(z3)) continue;
        const float low = std::min({z1, z2, z3}), high = std::max({z1, z2, z3});

        // The passes whose band can hold part of the triangle (bounds are inclusive).
        int32_t jFirst = 1, jLast = nB - 1;
        if (rising) {
            jFirst = std::max<int32_t>(1, static_cast<int32_t>(std::lower_bound(B.begin(), B.end(), low) - B.begin()));
            jLast = std::min<int32_t>(nB - 1, static_cast<int32_t>(std::upper_bound(B.begin(), B.end(), high) - B.begin()));
        } else if (falling) {
            jFirst = std::max<int32_t>(
                1, static_cast<int32_t>(std::lower_bound(B.begin(), B.end(), high, std::greater<float>()) - B.begin()));
            jLast = std::min<int32_t>(
                nB - 1, static_cast<int32_t>(std::upper_bound(B.begin(), B.end(), low, std::greater<float>()) - B.begin()));
        }
        if (jFirst > jLast) continue;
        for (int32_t j = jFirst == 1 ? 0 : jFirst; j <= jLast; ++j) {
            const float lo = j == 0 ? B[1] : B[static_cast<size_t>(j) - 1];
            const float hi = B[static_cast<size_t>(j)];
            size_t n = 0;
            const auto inside = [&](float z) {
                return (static_cast<double>(hi) - z) * (static_cast<double>(lo) - z) < 0;
            };
            if (inside(z1)) pts[n++] = {x1, y1, 0};
            if (inside(z2)) pts[n++] = {x2, y2, 0};
            if (inside(z3)) pts[n++] = {x3, y3, 0};
            // Crossings of both bounds on each edge, the lower bound first.
            const auto edge = [&](float xa, float ya, float za, float xb, float yb, float zb) {
                for (const float bound : {lo, hi})
                    if ((static_cast<double>(zb) - bound) * (static_cast<double>(za) - bound) <= 0)
                        pts[n++] = {InterpolateEdge(xa, xb, za, zb, bound), InterpolateEdge(ya, yb, za, zb, bound), 0};
            };
            edge(x1, y1, z1, x2, y2, z2);
            edge(x2, y2, z2, x3, y3, z3);
            edge(x3, y3, z3, x1, y1, z1);
            if (n <= 2) continue;

            // All points lie on the triangle's edges, so their order around the centroid is the order
            // along the piece's outline. Equal angles keep their order.
            const double cx = (static_cast<double>(x1) + x2 + x3) / 3, cy = (static_cast<double>(y1) + y2 + y3) / 3;
            for (size_t i = 0; i < n; ++i)
                pts[i].angle = static_cast<float>(General_Utilities::ArcTan2(pts[i].y - cy, pts[i].x - cx));
            for (size_t i = 1; i < n; ++i)
                for (size_t k = i; k > 0 && pts[k].angle < pts[k - 1].angle; --k) std::swap(pts[k], pts[k - 1]);
            // Points at (almost) the same angle are the same corner reached twice.
            size_t kept = 1;
            for (size_t i = 1; i < n; ++i)
                if (!(std::fabs(pts[i].angle - pts[kept - 1].angle) < 0.00001f)) pts[kept++] = pts[i];
            if (kept <= 2) continue;
            for (size_t i = 0; i < kept; ++i) FillRegions_.Point(pts[i].x, pts[i].y);
            FillRegions_.End(hi);
        }
    }
    return Outcome::Ok();
}

}  // namespace Contour_Module
