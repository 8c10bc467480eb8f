// The contouring engine: contour lines and colour bands of scattered values on a vertical section.
//
// Method. The points of a section (distance x, elevation y, value z) come in columns of equal x, one
// per model segment or grid column. Optionally they are first replaced by a grid that bends with the
// bed and the water surface (GridData: inverse-distance weighting of the two nearest points in each
// angular sector). The nodes are sorted by x ascending and, within a column, y descending; neighbouring
// columns are joined strip by strip into triangles, and where one column reaches deeper than the other
// the extra nodes are fanned from the other's lowest node. On every triangle the value is taken as
// linear between its corners:
// - a level crosses an edge strictly between its end values, at the linearly interpolated point; a
//   corner counts as on the level when it is closer to it than a ten-millionth of the spread of the
//   opposite edge. Each triangle gives at most one segment per level.
// - the segments of a level are joined at their end points (equal coordinates, found through a hash
//   table) by walking an adjacency list: first the open lines, each from the lowest-numbered end that
//   only one segment touches, then the closed loops, which end on their first point.
// - a band between two bounds cuts each triangle into a convex piece whose corners are the triangle's
//   corners inside the band and the bounds' crossings of its edges. Neighbouring pieces share their
//   stretch of the common edge, so the band's outline is the bounds' lines through the triangles and
//   the stretches of the section's outline between the bounds, joined into rings.
//
// Invariants. Node, triangle and crossing numbers are 32-bit; a crossing shared by two triangles is
// computed from the same two nodes in the same order, so both find the same point. Every traced point
// lies on its level along a triangle edge. A band is one polygon set, its parts and their holes,
// traced along its bounds' crossings and the section's outline (see ContourFill.cpp). Triangles with
// a value that is not finite give neither lines nor bands. The work is one pass over the triangles
// per step (levels and bands are found by halving) and then the crossings alone, so time grows with
// the number of triangles and of crossings, not with their product.
//
// The engine draws nothing and shows nothing: each step answers with an Outcome whose message the
// window shows ("Contour Error: " and the reason). Results stay until the next GridData or
// LoadRawNodes, so a window may draw them again; the triangles until the nodes are sorted or grouped
// again. Numbering is 0-based throughout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ContourPolylines.h"
#include "ContourSettings.h"
#include "Outcome.h"

namespace Contour_Module {

// What a run of the steps in the calling order told.
struct ContourRun {
    std::vector<std::string> Messages;  // in the order the steps reported them
    bool Stopped = false;               // a step before the triangles failed: nothing to draw
};

// The gridding's sector (1 .. sectors) of a direction at `angle` radians (-pi to pi): the nearest whole
// number to (angle + pi) x sectors / (2 pi) + 0.5, halves to even, kept within 1 .. sectors.
int32_t SectorOf(double angle, int16_t sectors);

// The sector of the direction (dx, dy), the same as SectorOf of its angle (General_Utilities::ArcTan2)
// for every direction, found from the signs of dx and dy (and for 8 sectors from |dx| against |dy|)
// without the arc tangent, except on and near a border.
class SectorFinder {
  public:
    explicit SectorFinder(int16_t sectors);
    int32_t operator()(float dx, float dy) const;
    // The sectors, as bits (sector s at bit s - 1), of the angles from `from` to `to` radians and a
    // little beyond.
    uint32_t Between(double from, double to) const;

  private:
    int16_t sectors_;
    bool byEighth_ = false;
    int32_t eighth_[8] = {};
};

class ContourEngine {
  public:
    // ---- Input, filled by the caller before the first step ----------------------------------------
    std::vector<float> DataX, DataY, DataZ;        // data points: distance, elevation, value
    float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;  // extent of the section
    float Zmin = 0, Zmax = 0;                      // range of the data values
    // Spline smoothing of the traced lines, points per segment; the viewer leaves it off.
    int16_t SplineSub = 0;
    bool SplineOn = false;

    int32_t nDataPoints() const { return static_cast<int32_t>(DataX.size()); }

    // ---- Steps, in the calling order ---------------------------------------------------------------
    // The grid of columns x rows nodes from the data points (see ContourGridding.cpp).
    Outcome GridData(int16_t sectors, float power, int32_t columns, int32_t rows);
    // The data points themselves as nodes.
    Outcome LoadRawNodes();
    // SortedNodes: the node numbers by x ascending, then y descending (equal nodes in number order).
    Outcome SortNodes();
    // nColumns and ColumnStart: a column begins wherever x grows.
    Outcome GroupColumns();
    // The triangles between neighbouring columns.
    Outcome BuildElements();
    // ContourLines for every level, in level order; within a level the open lines, then the loops.
    Outcome TraceContours(std::span<const float> Levels);
    // FillRegions: the area between each pair of consecutive bounds as one polygon set with its holes,
    // one polyline a band (see ContourFill.cpp and ContourPolylines.h).
    Outcome BuildFillRegions(std::span<const float> Levels, bool ClipRange);

    // Steps 2 to 4 of a drawing: the nodes (gridded when UseSmoothing), sorting, columns, triangles,
    // lines and, when FillContours and makeBands, the bands. A failure before the triangles stops the
    // run; the triangles, lines and bands report theirs and the run goes on with what there is. A
    // drawing that fills the bands from the triangles itself (on the screen) makes none.
    ContourRun Run(const ContourSettings& settings, bool makeBands = true);

    // ---- State and results ----------------------------------------------------------------------------
    int32_t nNodes() const { return static_cast<int32_t>(NodeX_.size()); }
    const std::vector<float>& NodeX() const { return NodeX_; }
    const std::vector<float>& NodeY() const { return NodeY_; }
    const std::vector<float>& NodeZ() const { return NodeZ_; }
    const std::vector<int32_t>& SortedNodes() const { return SortedNodes_; }
    int32_t nColumns() const {
        return static_cast<int32_t>(ColumnStart_.empty() ? 0 : ColumnStart_.size() - 1);
    }
    // Position in SortedNodes of the first node of each column, and nNodes after the last.
    const std::vector<int32_t>& ColumnStart() const { return ColumnStart_; }
    // Three node numbers per triangle: triangle e at 3e .. 3e + 2 (written when first asked for).
    const std::vector<int32_t>& Elements() const;
    int32_t nElements() const { return elementCount_; }
    const ContourPolylineList& ContourLines() const { return ContourLines_; }
    const ContourPolylineList& FillRegions() const { return FillRegions_; }
    int32_t nLines() const { return ContourLines_.size(); }
    int32_t nRegions() const { return FillRegions_.size(); }

    // Smallest and largest node distance and elevation (all 0 without nodes).
    struct Extent {
        float Xmin = 0, Xmax = 0, Ymin = 0, Ymax = 0;
    };
    Extent NodeExtent() const;

    // "Contour Error: " and the text, as every step reports.
    static Outcome ContourError(const std::string& text);

    // Where a bound crosses the edge from (a, za) to (b, zb), one coordinate at a time: interpolated
    // and kept within the edge, or the end nearer the bound when the edge is flat (its values differ by
    // less than a ten-thousandth of Zmax - Zmin).
    float InterpolateEdge(float a, float b, float za, float zb, float level) const;

  private:
    // Work of the gridding, kept from one call to the next (see ContourGridding.cpp).
    struct GridWork {
        // The lowest and the highest point of one grid column's band.
        struct DataColumn {
            float lowX = 0, lowY = 1e33f, highX = 0, highY = -1e33f;
        };
        struct Neighbour {
            int32_t point = -1;
            float distance = 1e8f;
            float value = 0;
        };
        std::vector<int32_t> order;        // the points with a distance, by distance and number
        std::vector<DataColumn> data;      // the grid columns' bands that hold points
        std::vector<int32_t> point;        // the points with a position, column by column, bottom up
        std::vector<float> py;             // their elevations
        std::vector<float> colX;           // the columns' distances
        std::vector<int32_t> colStart;     // each column's first point, and the end
        std::vector<float> lowFrom, highFrom, lowTo, highTo;  // elevations of the columns on each side
        std::vector<Neighbour> nearest;    // of one node, two a sector
    };

    void ResetWork();
    void ClearElements();
    void BuildBoundary();
    // Calls add(n1, n2, n3) for every triangle in element order (see BuildElements).
    template <class Add>
    void ForEachTriangle(Add&& add) const;
    void TraceBand(float lo, float hi, int32_t loValue, int32_t hiValue);
    void EmitBand(float level);
    void ChainSegments(float level);
    void StoreChain(std::span<const float> x, std::span<const float> y, bool closed, float level);

    std::vector<float> NodeX_, NodeY_, NodeZ_;
    std::vector<int32_t> SortedNodes_;
    std::vector<int32_t> ColumnStart_;
    int32_t elementCount_ = 0;
    mutable std::vector<int32_t> Elements_;  // written by Elements() when asked for
    mutable bool elementsWritten_ = false;
    std::vector<int32_t> Boundary_;  // the triangles' outline: edges as node pairs, in their triangles' turn
    ContourPolylineList ContourLines_;
    ContourPolylineList FillRegions_;

    // Work of one level: crossing points by number, segments as point pairs (smaller number first).
    std::vector<float> CrossX_, CrossY_;
    std::vector<int32_t> SegStart_, SegEnd_;
    std::string splineMessage_;  // the first spline that could not be made while tracing
    // Two numbers for every node, the lines' and then the bands' (see there): one array for both, kept
    // from one drawing to the next, as are the segment ends of every level.
    struct NodePair {
        int32_t a, b;
    };
    std::vector<NodePair> nodeWork_;
  public:
    // A slot of the tracing's table of crossing points (see ContourTracing.cpp).
    struct PointSlot {
        uint64_t key;
        int32_t number;
    };

  private:
    // Work of the lines: the segment ends of every level, the table of a level's crossing points, and
    // the chaining's lists of segments by point, counts and line ends.
    struct TraceWork {
        std::vector<std::vector<float>> cuts;
        std::vector<PointSlot> table;
        std::vector<int32_t> first, touching, cursor, count, ends;
        std::vector<char> chained;
        std::vector<float> xs, ys;
    } trace_;

    // Work of the bands, kept from one drawing to the next: the distinct bounds, for each of them the
    // triangles whose values reach it, the outline pieces of one band and the table that joins them,
    // and the band's rings.
    struct BandWork {
        std::vector<float> values;
        // The triangles that reach each value, with their corners' sides of it (bit j for corner j).
        struct Reach {
            int32_t n[3];
            uint8_t atOrAbove, atOrBelow;
        };
        std::vector<std::vector<Reach>> reach;
        std::vector<int32_t> cut;               // edges of triangles without values: node pairs
        std::vector<uint64_t> from, to;         // outline pieces: point keys
        std::vector<int32_t> next;              // the next piece leaving the same point
        std::vector<uint64_t> slotKey;          // hash table: point key -> its first leaving piece
        std::vector<int32_t> slotPiece;
        std::vector<char> used;
        std::vector<float> x, y;                // the band's rings, one after another
        std::vector<int32_t> ringEnd;
    } band_;
    GridWork grid_;
    // The sort's keys and its second buffers.
    struct SortWork {
        std::vector<uint32_t> keys, keys2;
        std::vector<int32_t> order2;
    } sortWork_;
};

// Each pair of neighbouring columns is joined from the top down: a strip of two triangles per step
// while both columns have nodes, then a fan from the right column's lowest node over the rest of the
// left one. The nodes of a column that reach below its left neighbour are fanned from that neighbour's
// lowest node when the column is the left one of the next pair (and after the last pair for the last
// column).
template <class Add>
void ContourEngine::ForEachTriangle(Add&& add) const {
    const int32_t columns = nColumns();
    const int32_t* sorted = SortedNodes_.data();
    const int32_t* start = ColumnStart_.data();
    // Node of position k (from the top) in column c, and the column's node count.
    const auto node = [&](int32_t c, int32_t k) { return sorted[start[c] + k]; };
    const auto count = [&](int32_t c) { return start[c + 1] - start[c]; };
    for (int32_t i = 0; i + 1 < columns; ++i) {
        const int32_t N = count(i), M = count(i + 1);
        const int32_t leftCount = i > 0 ? count(i - 1) : 0;
        const int32_t p = i > 0 ? node(i - 1, leftCount - 1) : -1;
        for (int32_t k = 0; k + 1 < N; ++k) {
            const int32_t a = node(i, k), aNext = node(i, k + 1);
            if (k + 1 < M) {
                const int32_t b = node(i + 1, k), bNext = node(i + 1, k + 1);
                add(a, b, aNext);
                add(b, bNext, aNext);
            } else {
                add(a, node(i + 1, M - 1), aNext);
            }
            if (i > 0 && k + 1 >= leftCount) add(a, aNext, p);
        }
    }
    if (columns >= 2) {
        const int32_t last = columns - 1;
        const int32_t N = count(last - 1), M = count(last);
        const int32_t aN = node(last - 1, N - 1);
        for (int32_t k = N - 1; k + 1 < M; ++k) add(node(last, k), node(last, k + 1), aN);
    }
}

// The bounds of the bands: the levels; with clipRange off also one bound 100 level spans below the
// first level and two 100 and 101 spans above the last, so that all data below and above the levels
// are banded too. The band between bounds j - 1 and j (j >= 1) is painted in the colour of bound j.
std::vector<float> BandBounds(std::span<const float> levels, bool clipRange);

}  // namespace Contour_Module
