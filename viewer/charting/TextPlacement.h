// Where a label goes: the nine alignment codes, the rotation, and the background box.
//
// A label is a rectangle of the text's measured width w (along the text) and height h (across it, the
// full line height of the font, descent included). The alignment code names the point of that
// rectangle that lies on the reference point, in the rotated frame of the text:
//
//     3 ---- 6 ---- 9        top
//     |             |
//     2      5      8        middle      (any other code: left end, middle)
//     |             |
//     1 ---- 4 ---- 7        bottom
//   left  centre  right
//
// The text is drawn from its top-left corner P, turned counter-clockwise by the angle about P.
// Computed in device units with y downward (screen rows), so the rotation's sign flips against world
// coordinates with y upward.
#pragma once

#include <array>
#include <cstdint>

namespace Plotting_Module {

struct PointF {
    double x = 0, y = 0;
};

// Offsets of the reference point from the text's top-left corner, along and across the text.
struct AlignmentOffsets {
    double along = 0, across = 0;
};
AlignmentOffsets AlignmentOffsetsFor(int alignment, double w, double h);

// The top-left corner of a text of size w x h whose reference point is (x, y), turned angleDeg
// counter-clockwise, in device units with y downward.
PointF TextTopLeft(double x, double y, double w, double h, int alignment, double angleDeg);

// The corners of a label's background box, starting at the top-left and going down the left edge,
// along the bottom, up and back (the fifth point closes the box). On paper and screen the box is w
// long and three quarters of h high, starting 0.75 h / 8 below the top of the text cell; in a
// metafile it is 1.01 w by h from the top-left corner.
std::array<PointF, 5> LabelBoxCorners(PointF topLeft, double w, double h, double angleDeg, bool metafile);

}  // namespace Plotting_Module
