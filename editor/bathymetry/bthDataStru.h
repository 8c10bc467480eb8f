// The outlines the top and end views draw, and the small integer geometry they are built with.
//
// A shape is the outline of one segment in plan, or of one layer in the end view, in its own frame:
// with length L and side offset W the points are Pt(0) = (W, L), Pt(1) = (-W, L), Pt(2) = (-W, 0),
// Pt(3) = (W, 0) and Pt(4) = (0, L). Pt(2)-Pt(3) is the near edge (a segment's downstream end, a
// layer's bottom), Pt(1)-Pt(0) the far edge, Pt(4) the middle of the far edge; the frame's origin,
// the middle of the near edge, is the anchor. A shape's anchor lies at its RefPt when its nDir is 1
// and at RefPt - Pt(4) otherwise; RefPt is relative to the StartPt of the shape's branch.
//
// Coordinates are whole numbers: plan units across and along, or, in the end view, width units
// across and hundredths of the height unit up. Every conversion of a computed value rounds to the
// nearest whole number, halves to the even neighbour.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A selection of the data view: segment and layer numbers 1-based, 0 when the selection holds no
// segment or layer column; the water bodies and branches it touches.
struct BthSelection {
    int32_t nSelStartSeg = 0, nSelEndSeg = 0, nSelStartLayer = 0, nSelEndLayer = 0;
    int32_t nSelStartWB = 1, nSelEndWB = 1, nSelStartBR = 1, nSelEndBR = 1;
};

struct BthPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const BthPoint&) const = default;
};

// A rectangle parallel to the axes: nTop the largest y, nBottom the smallest.
struct BthBox {
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nRight = 0;
    int32_t nBottom = 0;
    bool operator==(const BthBox&) const = default;
};

struct SegShape {
    std::array<BthPoint, 5> Pt{};
    BthPoint RefPt;
    int32_t nIndex = 0;  // segment index (plan) or layer index (end view); the label is nIndex + 1
    int32_t nDir = 1;    // the nDir of the shape's branch
    BthBox Box;          // bounds of the drawn outline, relative to the branch's StartPt
};

struct BranchShape {
    std::vector<SegShape> Segs;  // from the branch's first (upstream) segment
    BthPoint StartPt;
    int32_t nDir = 1;  // 1: laid out from its downstream end; -1: from its upstream end
    int32_t nSegs = 0;
    BthBox Box;  // relative to StartPt
};

struct ShapeList {
    std::vector<BranchShape> Branches;
    BthPoint Origin;
    int32_t nBranches = 0;
    BthBox Box;  // bounds of the whole drawing, which the drawing fits into its picture
};

namespace bthDataStru {

// (x cos phi + y sin phi, -x sin phi + y cos phi), rounded; phi in radians, clockwise.
BthPoint RotatePoint(float phi, BthPoint p);
// The larger of the two, as (|a - b| + a + b) / 2.
double MaxOfTwo(double a, double b);
// Widens `box` to hold r + a and r + b.
void ExtendBox(BthBox& box, BthPoint r, BthPoint a, BthPoint b);
// Every point rotated; RefPt, nIndex and nDir kept; the box recomputed.
SegShape RotateSegShape(float phi, const SegShape& s);
// The shape with its side offset scaled by f about its centre line; f = 1 copies it.
SegShape ScaleSegWidth(float f, const SegShape& s);
// Every shape's width scaled by ratios[nIndex]; start, direction and box kept.
BranchShape CopyBranchShapeScaled(const std::vector<float>& ratios, const BranchShape& s);
ShapeList CopyShapeListScaled(const std::vector<float>& ratios, const ShapeList& s);

}  // namespace bthDataStru
