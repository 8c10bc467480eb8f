// Cutting a branch drawing's pieces at its plot frame: rectangles, polylines and polygon rings.
#include "FrameClip.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace FrameClip;

namespace {

// The frame of every case: 1 to 5 across, 1 to 3 up.
//
//   3 +-----------+
//     |           |
//   1 +-----------+
//     1           5
const Frame kFrame{1, 1, 5, 3};

bool Same(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-12 || std::fabs(a[i].y - b[i].y) > 1e-12) return false;
    return true;
}

// The area of a ring, counter-clockwise positive.
double Area(const std::vector<Point>& ring) {
    double a = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Point p = ring[i], q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

}  // namespace

TEST(FrameClip, Rectangles) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        bool kept;
        double l, b, r, t;
    };
    const Case cases[] = {
        {"inside", 2, 1.5, 3, 2, true, 2, 1.5, 3, 2},
        {"corners swapped", 3, 2, 2, 1.5, true, 2, 1.5, 3, 2},
        {"across the bottom", 2, 0, 3, 2, true, 2, 1, 3, 2},
        {"over the whole frame", 0, 0, 9, 9, true, 1, 1, 5, 3},
        {"below it", 2, -2, 3, 0.5, false, 0, 0, 0, 0},
        {"right of it", 6, 1, 7, 2, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        ASSERT_EQ(ClipRect(kFrame, x1, y1, x2, y2), c.kept);
        if (!c.kept) continue;
        EXPECT_DOUBLE_EQ(x1, c.l);
        EXPECT_DOUBLE_EQ(y1, c.b);
        EXPECT_DOUBLE_EQ(x2, c.r);
        EXPECT_DOUBLE_EQ(y2, c.t);
    }
    double x1 = 2, y1 = 2, x2 = 3, y2 = 2.5;
    EXPECT_FALSE(ClipRect(Frame{1, 1, 1, 3}, x1, y1, x2, y2));  // a frame of no width holds nothing
}

TEST(FrameClip, Polylines) {
    struct Case {
        const char* name;
        std::vector<Point> line;
        std::vector<std::vector<Point>> pieces;
    };
    const Case cases[] = {
        {"inside", {{2, 2}, {3, 2.5}, {4, 2}}, {{{2, 2}, {3, 2.5}, {4, 2}}}},
        {"in from the left", {{0, 2}, {2, 2}}, {{{1, 2}, {2, 2}}}},
        // A bed that dips below the frame and comes back: two pieces.
        {"down and up again", {{2, 2}, {3, 0}, {4, 2}}, {{{2, 2}, {2.5, 1}}, {{3.5, 1}, {4, 2}}}},
        {"across the frame", {{0, 0}, {6, 4}}, {{{1.5, 1}, {4.5, 3}}}},
        {"wholly below", {{0, 0}, {6, 0.5}}, {}},
        {"one point inside", {{2, 2}}, {{{2, 2}}}},
        {"one point outside", {{0, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::vector<Point>> pieces = ClipPolyline(kFrame, c.line);
        ASSERT_EQ(pieces.size(), c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_TRUE(Same(pieces[i], c.pieces[i])) << "piece " << i;
        // One segment cut on its own (the arrows' shafts and heads' edges): the same piece.
        if (c.line.size() != 2) continue;
        Point a = c.line[0], b = c.line[1];
        ASSERT_EQ(ClipLine(kFrame, a, b), !c.pieces.empty());
        if (!c.pieces.empty()) {
            EXPECT_TRUE(Same({a, b}, c.pieces[0]));
        }
    }
}

// Rings keep the area they have inside the frame and its winding; a band's part and its hole (the hole
// clockwise) cut together keep the band's area.
TEST(FrameClip, Rings) {
    struct Case {
        const char* name;
        std::vector<Point> ring;
        double area;  // inside the frame, signed
    };
    const Case cases[] = {
        {"inside", {{2, 1.5}, {3, 1.5}, {3, 2.5}, {2, 2.5}}, 1},
        {"clockwise", {{2, 1.5}, {2, 2.5}, {3, 2.5}, {3, 1.5}}, -1},
        {"over the bottom edge", {{2, 0}, {3, 0}, {3, 2}, {2, 2}}, 1},
        {"over the whole frame", {{0, 0}, {9, 0}, {9, 9}, {0, 9}}, 8},
        {"a triangle over a corner", {{4, 2}, {7, 2}, {4, 5}}, 0.5 + 0.5},
        {"wholly outside", {{6, 0}, {8, 0}, {8, 2}}, 0},
    };
    // The lists of the form that uses its memory again, kept from ring to ring.
    std::vector<Point> out, work;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point> cut = ClipRing(kFrame, c.ring);
        EXPECT_NEAR(Area(cut), c.area, 1e-12);
        for (const Point& p : cut) EXPECT_TRUE(kFrame.Holds(p.x, p.y)) << p.x << " " << p.y;
        EXPECT_EQ(cut.empty(), c.area == 0);
        ClipRing(kFrame, c.ring, out, work);
        EXPECT_TRUE(Same(out, cut));
    }
}
