/*
 * Cuts rectangles, polylines, single segments and closed rings to a page-inch frame. ClipRect
 * intersects the corner ranges once they are put in order. ClipSegment finds the parameter range
 * of a segment inside the frame, and both ClipPolyline and ClipLine use it. ClipRing cuts against
 * each frame side in turn: left, right, bottom, then top. It swaps its two caller-supplied buffers
 * between sides, so their memory is reused. A frame without area gives false or empty results from
 * every function.
 */
#include "FrameClip.h"

#include <algorithm>
#include <array>

namespace FrameClip {

bool ClipRect(const Frame& f, double& x1, double& y1, double& x2, double& y2) {
    if (f.Empty()) return false;
    // The corners are first put in order, then cut. For x1 = 5, x2 = 1 and a frame from 2 to 4,
    // left = 2 and right = 4. On success x1 <= x2 and y1 <= y2 whatever the input order was.
    const double left = std::max(std::min(x1, x2), f.left), right = std::min(std::max(x1, x2), f.right);
    const double bottom = std::max(std::min(y1, y2), f.bottom), top = std::min(std::max(y1, y2), f.top);
    // A rectangle that only touches a frame edge passes with zero width or height. NaN corners
    // fail here.
    if (!(left <= right && bottom <= top)) return false;
    x1 = left, x2 = right, y1 = bottom, y2 = top;
    return true;
}

namespace {

// The part of segment a-b inside the frame as the parameters t0 <= t1 along it; false when none.
bool ClipSegment(const Frame& f, Point a, Point b, double& t0, double& t1) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    t0 = 0, t1 = 1;
    // The point a + t(b - a) lies inside side i when p[i] * t <= q[i]. The four entries are the
    // left, right, bottom and top sides.
    const std::array<double, 4> p = {-dx, dx, -dy, dy};
    const std::array<double, 4> q = {a.x - f.left, f.right - a.x, a.y - f.bottom, f.top - a.y};
    for (size_t i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;  // parallel to this side and beyond it
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p marks where the segment enters, so it raises t0; a positive p marks where
        // it leaves, so it lowers t1. For a = (-1, 0.5), b = (1, 0.5) and a unit frame, t0 = 0.5
        // and t1 = 1, which gives (0, 0.5) to (1, 0.5).
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

Point At(Point a, Point b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

}  // namespace

std::vector<std::vector<Point>> ClipPolyline(const Frame& f, const std::vector<Point>& line) {
    std::vector<std::vector<Point>> pieces;
    if (f.Empty() || line.empty()) return pieces;
    if (line.size() == 1) {
        // A one-point line comes back as a single one-point piece when the point lies inside the
        // frame, else nothing.
        if (f.Holds(line[0].x, line[0].y)) pieces.push_back(line);
        return pieces;
    }
    std::vector<Point> piece;
    for (size_t i = 1; i < line.size(); ++i) {
        double t0 = 0, t1 = 1;
        if (!ClipSegment(f, line[i - 1], line[i], t0, t1)) {
            // A segment wholly outside ends the current piece.
            if (!piece.empty()) pieces.push_back(std::move(piece));
            piece.clear();
            continue;
        }
        // Ends that the frame does not cut keep the caller's exact point, with no recomputed
        // rounding.
        const Point from = t0 == 0 ? line[i - 1] : At(line[i - 1], line[i], t0);
        const Point to = t1 == 1 ? line[i] : At(line[i - 1], line[i], t1);
        // An open piece already ends at this segment's start point, so only a new piece takes its
        // first point here.
        if (piece.empty()) piece.push_back(from);
        piece.push_back(to);
        // t1 < 1 means the segment leaves the frame. The next segment that re-enters starts a new
        // piece.
        if (t1 < 1) {
            pieces.push_back(std::move(piece));
            piece.clear();
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

bool ClipLine(const Frame& f, Point& a, Point& b) {
    double t0 = 0, t1 = 1;
    if (f.Empty() || !ClipSegment(f, a, b, t0, t1)) return false;
    const Point from = t0 == 0 ? a : At(a, b, t0);
    const Point to = t1 == 1 ? b : At(a, b, t1);
    a = from;
    b = to;
    return true;
}

std::vector<Point> ClipRing(const Frame& f, const std::vector<Point>& ring) {
    std::vector<Point> out, work;
    ClipRing(f, ring, out, work);
    return out;
}

void ClipRing(const Frame& f, std::span<const Point> ring, std::vector<Point>& out, std::vector<Point>& work) {
    out.clear();
    if (f.Empty()) return;
    // The four sides, each as "inside" and the crossing of an edge with it.
    struct Side {
        int axis;  // 0 x, 1 y
        double at;
        bool keepAbove;
    };
    // Left and bottom keep coordinates at or above the side; right and top keep coordinates at or
    // below it.
    const std::array<Side, 4> sides = {Side{0, f.left, true}, Side{0, f.right, false}, Side{1, f.bottom, true},
                                       Side{1, f.top, false}};
    out.assign(ring.begin(), ring.end());
    for (const Side& side : sides) {
        if (out.empty()) break;
        const auto inside = [&side](Point p) {
            const double v = side.axis == 0 ? p.x : p.y;
            return side.keepAbove ? v >= side.at : v <= side.at;
        };
        const auto crossing = [&side](Point a, Point b) {
            const double va = side.axis == 0 ? a.x : a.y, vb = side.axis == 0 ? b.x : b.y;
            // This is called only when exactly one of the two points is inside, so va and vb
            // differ and the division is defined.
            return At(a, b, (side.at - va) / (vb - va));
        };
        work.clear();
        // Starting from the last point makes the first step handle the edge that closes the ring.
        Point previous = out.back();
        for (const Point& current : out) {
            if (inside(current)) {
                if (!inside(previous)) work.push_back(crossing(previous, current));
                work.push_back(current);
            } else if (inside(previous)) {
                work.push_back(crossing(previous, current));
            }
            previous = current;
        }
        // The side's output becomes the next side's input, and the old input buffer becomes the
        // next scratch.
        std::swap(out, work);
    }
    // Fewer than three points enclose no area.
    if (out.size() < 3) out.clear();
}

}  // namespace FrameClip
