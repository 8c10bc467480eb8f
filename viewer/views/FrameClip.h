// What a branch drawing keeps inside its plot frame. A user's axis range may be narrower than the
// branch (or, before it was kept per branch, another branch's altogether): the cells, arrows, bands and
// lines beyond it would be drawn over the axes, their numbers and the title block. Each piece is cut at
// the frame here, in page inches (y upward), before it reaches the chart engine, so that every target
// (screen, image, metafile, printer) shows the same cut.
//
// Rectangles are intersected with the frame; polylines are cut into the pieces that run inside it
// (Liang-Barsky on each segment); polygon rings are clipped edge by edge against the frame's four sides
// (Sutherland-Hodgman). A ring clipped so keeps, at every point inside the frame, the winding of the
// ring it came from, so rings of one shape (bands with holes) still fill alike by either rule; a ring
// wholly outside comes back empty.
#pragma once

#include <span>
#include <vector>

namespace FrameClip {

struct Point {
    double x = 0, y = 0;
};

struct Frame {
    double left = 0, bottom = 0, right = 0, top = 0;

    bool Holds(double x, double y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    // A frame of no area holds nothing and cuts everything away.
    bool Empty() const { return !(right > left && top > bottom); }
};

// The rectangle (x1, y1)-(x2, y2), corners in any order, cut to the frame; false when nothing of it
// lies inside.
bool ClipRect(const Frame& frame, double& x1, double& y1, double& x2, double& y2);

// The pieces of a polyline inside the frame, in order; a line wholly inside is one piece, the same.
std::vector<std::vector<Point>> ClipPolyline(const Frame& frame, const std::vector<Point>& line);
// The piece of the segment a-b inside the frame, as ClipPolyline gives it for a line of these two
// points: a and b become its ends (an end inside stays as it is); false when nothing of it lies inside.
bool ClipLine(const Frame& frame, Point& a, Point& b);

// A closed ring (the last point not repeating the first) cut to the frame.
std::vector<Point> ClipRing(const Frame& frame, const std::vector<Point>& ring);
// The same into `out`, with `work` for the steps between the sides: the memory of both is used again,
// so that cutting many small rings allocates nothing once they have grown.
void ClipRing(const Frame& frame, std::span<const Point> ring, std::vector<Point>& out, std::vector<Point>& work);

}  // namespace FrameClip
