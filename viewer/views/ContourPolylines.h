// The contouring engine's results: traced lines and band polygons in data coordinates.
//
// Results are kept in two flat coordinate arrays with the start of each polyline, not one allocation
// each. A polyline is handed out as a view into those arrays; it stays valid until the list is changed.
//
// A band is one polyline that may hold several rings: the outlines of its parts and of the holes in
// them (parts counter-clockwise, holes clockwise in data coordinates, y upward). Its rings are listed
// in Rings. So that a band painted as one plain polygon through X and Y fills exactly its area, the
// rings stand one after another joined through the band's first point: the first ring is closed by
// that point, every further ring is closed by its own first point and followed by the band's first
// point again. Each joining stretch is gone along once in each direction and so adds nothing to the
// filled area under either fill rule (only an outline drawn along the polygon would show it; draw the
// rings for outlines). A band of one ring is that ring alone, not closed by a repeated point, as a
// traced line is its points alone.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Contour_Module {

// One ring of a polyline: its points are X and Y from Start, Count of them (not closed by a repeated
// point when the ring is a band outline).
struct ContourRing {
    int32_t Start = 0, Count = 0;
};

// One traced line or one band. A closed line repeats its first point as its last; a band polygon does
// not (see above for a band of several rings).
struct ContourPolyline {
    std::span<const float> X, Y;  // data units
    float Level = 0;              // the line's level, or the value whose colour fills the band
    std::span<const ContourRing> Rings;  // a line: one ring of all its points
    int32_t nPts() const { return static_cast<int32_t>(X.size()); }
    std::span<const float> RingX(size_t r) const {
        return X.subspan(static_cast<size_t>(Rings[r].Start), static_cast<size_t>(Rings[r].Count));
    }
    std::span<const float> RingY(size_t r) const {
        return Y.subspan(static_cast<size_t>(Rings[r].Start), static_cast<size_t>(Rings[r].Count));
    }
};

class ContourPolylineList {
  public:
    int32_t size() const { return static_cast<int32_t>(level_.size()); }
    bool empty() const { return level_.empty(); }
    // Polyline i, 0 to size() - 1.
    ContourPolyline operator[](int32_t i) const {
        const auto at = static_cast<size_t>(i);
        const auto first = static_cast<size_t>(start_[at]);
        const auto count = static_cast<size_t>(start_[at + 1]) - first;
        const auto ring = static_cast<size_t>(ringStart_[at]);
        return {std::span<const float>(x_).subspan(first, count), std::span<const float>(y_).subspan(first, count),
                level_[at],
                std::span<const ContourRing>(rings_).subspan(ring, static_cast<size_t>(ringStart_[at + 1]) - ring)};
    }
    // Points of all polylines together, joining points included.
    int64_t PointCount() const { return static_cast<int64_t>(x_.size()); }
    // Rings of all polylines together.
    int64_t RingCount() const { return static_cast<int64_t>(rings_.size()); }

    void clear() {
        x_.clear();
        y_.clear();
        level_.clear();
        start_.assign(1, 0);
        rings_.clear();
        ringStart_.assign(1, 0);
        ringOpen_ = 0;
    }
    void reserve(size_t polylines, size_t points) {
        x_.reserve(points);
        y_.reserve(points);
        level_.reserve(polylines);
        start_.reserve(polylines + 1);
        rings_.reserve(polylines);
        ringStart_.reserve(polylines + 1);
    }

    // A polyline is added point by point and closed with End; the points since the last EndRing (all of
    // them for a line) make its last ring.
    void Point(float x, float y) {
        x_.push_back(x);
        y_.push_back(y);
    }
    void End(float level) {
        if (static_cast<int64_t>(x_.size()) > ringOpen_) EndRing(ringOpen_);
        level_.push_back(level);
        start_.push_back(static_cast<int64_t>(x_.size()));
        ringStart_.push_back(static_cast<int64_t>(rings_.size()));
        ringOpen_ = static_cast<int64_t>(x_.size());
    }
    // The points from `first` (an index into all points, at or after the open polyline's start) to the
    // last one added make a ring of the open polyline; points added later start the next one.
    void EndRing(int64_t first) {
        rings_.push_back({static_cast<int32_t>(first - start_.back()),
                          static_cast<int32_t>(static_cast<int64_t>(x_.size()) - first)});
        ringOpen_ = static_cast<int64_t>(x_.size());
    }
    // Points that join rings (see above) and belong to none.
    void SkipRing() { ringOpen_ = static_cast<int64_t>(x_.size()); }
    // Drops the points and rings added since the last End.
    void Discard() {
        x_.resize(static_cast<size_t>(start_.back()));
        y_.resize(static_cast<size_t>(start_.back()));
        rings_.resize(static_cast<size_t>(ringStart_.back()));
        ringOpen_ = start_.back();
    }
    // Points added since the last End.
    int64_t OpenCount() const { return static_cast<int64_t>(x_.size()) - start_.back(); }
    // Index of the next point to be added, among all points.
    int64_t NextPoint() const { return static_cast<int64_t>(x_.size()); }
    // Point k of all points.
    float XAt(int64_t k) const { return x_[static_cast<size_t>(k)]; }
    float YAt(int64_t k) const { return y_[static_cast<size_t>(k)]; }

  private:
    std::vector<float> x_, y_;
    std::vector<float> level_;
    std::vector<int64_t> start_ = {0};
    std::vector<ContourRing> rings_;
    std::vector<int64_t> ringStart_ = {0};
    int64_t ringOpen_ = 0;  // first point of the ring being added
};

}  // namespace Contour_Module
