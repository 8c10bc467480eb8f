// The contouring engine's results: traced lines and band polygons in data coordinates.
//
// A section gives a few hundred thousand small band polygons, so they are kept in two flat coordinate
// arrays with the start of each polyline, not one allocation each. A polyline is handed out as a view
// into those arrays; it stays valid until the list is changed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Contour_Module {

// One traced line or one band polygon. A closed line repeats its first point as its last; a band
// polygon does not.
struct ContourPolyline {
    std::span<const float> X, Y;  // data units
    float Level = 0;              // the line's level, or the value whose colour fills the band
    int32_t nPts() const { return static_cast<int32_t>(X.size()); }
};

class ContourPolylineList {
  public:
    int32_t size() const { return static_cast<int32_t>(level_.size()); }
    bool empty() const { return level_.empty(); }
    // Polyline i, 0 to size() - 1.
    ContourPolyline operator[](int32_t i) const {
        const auto first = static_cast<size_t>(start_[static_cast<size_t>(i)]);
        const auto count = static_cast<size_t>(start_[static_cast<size_t>(i) + 1]) - first;
        return {std::span<const float>(x_).subspan(first, count),
                std::span<const float>(y_).subspan(first, count), level_[static_cast<size_t>(i)]};
    }
    // Points of all polylines together.
    int64_t PointCount() const { return static_cast<int64_t>(x_.size()); }

    void clear() {
        x_.clear();
        y_.clear();
        level_.clear();
        start_.assign(1, 0);
    }
    void reserve(size_t polylines, size_t points) {
        x_.reserve(points);
        y_.reserve(points);
        level_.reserve(polylines);
        start_.reserve(polylines + 1);
    }

    // A polyline is added point by point and closed with End.
    void Point(float x, float y) {
        x_.push_back(x);
        y_.push_back(y);
    }
    void End(float level) {
        level_.push_back(level);
        start_.push_back(static_cast<int64_t>(x_.size()));
    }
    // Drops the points added since the last End.
    void Discard() {
        x_.resize(static_cast<size_t>(start_.back()));
        y_.resize(static_cast<size_t>(start_.back()));
    }
    // Points added since the last End.
    int64_t OpenCount() const { return static_cast<int64_t>(x_.size()) - start_.back(); }

  private:
    std::vector<float> x_, y_;
    std::vector<float> level_;
    std::vector<int64_t> start_ = {0};
};

}  // namespace Contour_Module
