/*
 * Places a value on the four-quarter blue-to-red ramp: it is clamped into the range, its position
 * t from 0 to 1 is taken at single precision, and each quarter moves one component linearly.
 */
#include "ColourRamp.h"

#include <algorithm>
#include <cmath>

#include "Formatting.h"

namespace General_Utilities {

namespace {

// Scales 0 to 1 to 0 to 255, rounding half to even; NaN gives 0.
int Component(float fraction) {
    const double v = RoundHalfEven(static_cast<double>(fraction) * 255.0);
    return static_cast<int>(std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 255.0));
}

}  // namespace

Colour ValueToColor(double value, double min, double max, bool noneBelow, bool noneAbove) {
    if (std::isnan(value) || std::isnan(min) || std::isnan(max)) return kNoColour;
    if (value < min && noneBelow) return kNoColour;
    if (value > max && noneAbove) return kNoColour;
    float v = ToSingle(value);
    constexpr Colour kBlue = Rgb(0, 0, 255);
    // A negative min gives a negative tolerance, so equal negative bounds fall through to the
    // final else.
    if (IsClose(max, min, min / 1000000.0)) return kBlue;
    float t;
    if (max > min) {
        const float lo = ToSingle(min), hi = ToSingle(max);
        v = std::clamp(v, lo, hi);
        const float d = ToSingle(max - min);
        t = ToSingle((v - min) / d);
    } else if (max < min) {
        const float lo = ToSingle(max), hi = ToSingle(min);
        v = std::clamp(v, lo, hi);
        const float d = ToSingle(min - max);
        t = ToSingle((min - v) / d);
    } else {
        return kBlue;
    }
    // A range of infinite width leaves no position; the value then sits at the blue end.
    if (!std::isfinite(t)) t = 0;
    float r, g, b;
    if (t < 0.25f) {
        r = 0, g = 4 * t, b = 1;
    } else if (t < 0.5f) {
        r = 0, g = 1, b = 2 - 4 * t;
    } else if (t < 0.75f) {
        // Example: t = 0.6 gives r = 0.4, g = 1, b = 0, which is Rgb(102, 255, 0).
        r = std::max(4 * t - 2, 0.0f), g = 1, b = 0;
    } else {
        r = 1, g = 4 - 4 * t, b = 0;
    }
    return Rgb(Component(r), Component(g), Component(b));
}

}  // namespace General_Utilities
