/*
 * Computes label geometry in device units. AlignmentOffsetsFor turns an alignment code into
 * offsets from the text's top-left corner, TextTopLeft rotates those offsets back from the
 * reference point to find that corner, and LabelBoxCorners builds the background box from such a
 * corner.
 */
#include "TextPlacement.h"

#include <cmath>

namespace Plotting_Module {

namespace {
constexpr double kPi = 3.14159265358979;
}

AlignmentOffsets AlignmentOffsetsFor(int a, double w, double h) {
    AlignmentOffsets o;
    // Codes 4 to 6 centre the text on the point and 7 to 9 end it there; any other code leaves
    // along at 0, the left end.
    if (a >= 4 && a <= 6) o.along = w / 2;
    if (a >= 7 && a <= 9) o.along = w;
    if (a == 1 || a == 4 || a == 7)
        o.across = h;
    else if (a == 3 || a == 6 || a == 9)
        o.across = 0;
    else
        o.across = h / 2;
    return o;
}

PointF TextTopLeft(double x, double y, double w, double h, int alignment, double angleDeg) {
    const AlignmentOffsets o = AlignmentOffsetsFor(alignment, w, h);
    const double t = angleDeg * kPi / 180;
    const double c = std::cos(t), s = std::sin(t);
    // Example: alignment 5, w = 40, h = 10 and angle 0 give offsets (20, 5), so the top-left
    // corner is (x - 20, y - 5).
    return {x - o.along * c - o.across * s, y + o.along * s - o.across * c};
}

std::array<PointF, 5> LabelBoxCorners(PointF p, double w, double h, double angleDeg, bool metafile) {
    const double t = angleDeg * kPi / 180;
    // Unit vectors along the text and down across it, in device units with y downward.
    const double ax = std::cos(t), ay = -std::sin(t);
    const double dx = std::sin(t), dy = std::cos(t);
    double start = 0, height = h, length = w;
    if (metafile) {
        length = 1.01 * w;
    } else {
        // Example on screen with h = 16: the box starts 1.5 below the top of the text cell and is
        // 12 high.
        start = 0.75 * h / 8;
        height = 0.75 * h;
    }
    const PointF s{p.x + start * dx, p.y + start * dy};
    const PointF b{s.x + height * dx, s.y + height * dy};
    const PointF c{b.x + length * ax, b.y + length * ay};
    const PointF d{c.x - height * dx, c.y - height * dy};
    return {s, b, c, d, s};
}

}  // namespace Plotting_Module
