// Counting the entries of an ascending list below a value without branches: the contouring asks this
// for every node against the levels, and a branching search mispredicts on nearly every step.
#pragma once

#include <cstdint>
#include <span>

namespace Contour_Module {

// The number of entries less than v (or, with orEqual, not greater than v); 0 for a NaN v.
template <bool orEqual = false>
int32_t CountBelow(std::span<const float> ascending, double v) {
    if (ascending.empty()) return 0;
    const float* base = ascending.data();
    size_t n = ascending.size();
    const auto below = [v](float a) { return orEqual ? a <= v : a < v; };
    while (n > 1) {
        const size_t half = n / 2;
        base = below(base[half - 1]) ? base + half : base;
        n -= half;
    }
    return static_cast<int32_t>(base - ascending.data()) + (below(*base) ? 1 : 0);
}

}  // namespace Contour_Module
