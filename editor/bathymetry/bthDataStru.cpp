/*
 * The integer geometry of the plan and end views: rotating one outline, scaling its width, and
 * copying whole branches or shape lists with a width ratio per index. Each transformed outline
 * gets its box recomputed by bthCommon::SetSegBox, and each computed coordinate is rounded by
 * bthCommon::Round.
 */
#include "bthDataStru.h"

#include <algorithm>
#include <cmath>

#include "bthCommon.h"

namespace bthDataStru {

BthPoint RotatePoint(float phi, BthPoint p) {
    const double c = std::cos(static_cast<double>(phi)), s = std::sin(static_cast<double>(phi));
    // Example: phi = pi/2 turns (1, 0) into (0, -1) and (0, 1) into (1, 0).
    return {bthCommon::Round(p.x * c + p.y * s), bthCommon::Round(-p.x * s + p.y * c)};
}

double MaxOfTwo(double a, double b) {
    // Example: a = 3 and b = 5 give (2 + 3 + 5) / 2 = 5.
    return (std::fabs(a - b) + a + b) / 2;
}

void ExtendBox(BthBox& box, BthPoint r, BthPoint a, BthPoint b) {
    const int32_t ax = r.x + a.x, bx = r.x + b.x, ay = r.y + a.y, by = r.y + b.y;
    box.nRight = std::max({box.nRight, ax, bx});
    box.nLeft = std::min({box.nLeft, ax, bx});
    box.nTop = std::max({box.nTop, ay, by});
    box.nBottom = std::min({box.nBottom, ay, by});
}

SegShape RotateSegShape(float phi, const SegShape& s) {
    SegShape t = s;
    for (size_t i = 0; i < 5; ++i) t.Pt[i] = RotatePoint(phi, s.Pt[i]);
    bthCommon::SetSegBox(t);
    return t;
}

SegShape ScaleSegWidth(float f, const SegShape& s) {
    SegShape t = s;
    // d is the scaled half-width vector. The far corners are placed about Pt(4) and the near
    // corners about the anchor, so the centre line stays. With W = 10, L = 50 and f = 0.5, the
    // corners become (±5, 50) and (±5, 0), and Pt(4) stays (0, 50).
    const BthPoint d = bthCommon::ScalePoint(f, {s.Pt[0].x - s.Pt[4].x, s.Pt[0].y - s.Pt[4].y});
    t.Pt[0] = {s.Pt[4].x + d.x, s.Pt[4].y + d.y};
    t.Pt[1] = {s.Pt[4].x - d.x, s.Pt[4].y - d.y};
    t.Pt[2] = bthCommon::ScalePoint(f, s.Pt[2]);
    t.Pt[3] = bthCommon::ScalePoint(f, s.Pt[3]);
    t.Pt[4] = s.Pt[4];
    bthCommon::SetSegBox(t);
    return t;
}

BranchShape CopyBranchShapeScaled(const std::vector<float>& ratios, const BranchShape& s) {
    BranchShape t = s;
    for (SegShape& seg : t.Segs) {
        const size_t i = static_cast<size_t>(seg.nIndex);
        // An nIndex with no ratio keeps its width (factor 1); this includes a negative one, which
        // turns into a huge size_t.
        seg = ScaleSegWidth(i < ratios.size() ? ratios[i] : 1.0f, seg);
    }
    return t;
}

ShapeList CopyShapeListScaled(const std::vector<float>& ratios, const ShapeList& s) {
    ShapeList t = s;
    for (BranchShape& b : t.Branches) b = CopyBranchShapeScaled(ratios, b);
    return t;
}

}  // namespace bthDataStru
