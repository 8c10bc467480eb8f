/*
 * Checks the packed colour helpers and ValueToColor, which maps a value between two bounds onto a
 * ramp that passes through blue, cyan, green, yellow and red at each quarter. The first flag turns
 * values below the range into kNoColour and the second does the same above it; otherwise
 * out-of-range values clamp to the end colours.
 */
#include "ColourRamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace General_Utilities;

namespace {

TEST(Colour, Components) {
    const Colour c = Rgb(12, 34, 56);
    // Packed as red + 256 × green + 65536 × blue: 12 + 8704 + 3670016 = 3678732.
    EXPECT_EQ(c, 12 + 256 * 34 + 65536 * 56);
    EXPECT_EQ(RedOf(c), 12);
    EXPECT_EQ(GreenOf(c), 34);
    EXPECT_EQ(BlueOf(c), 56);
    EXPECT_EQ(Palette16[8], 8421504);
    EXPECT_EQ(Palette16[15], 16777215);
    EXPECT_EQ(ColorRed, 128);
}

TEST(ValueToColor, EndsAndMiddle) {
    const struct {
        double value;
        Colour expected;
    } cases[] = {
        {0, Rgb(0, 0, 255)},      {25, Rgb(0, 255, 255)},   {50, Rgb(0, 255, 0)},
        {75, Rgb(255, 255, 0)},   {100, Rgb(255, 0, 0)},    {12.5, Rgb(0, 128, 255)},
        {37.5, Rgb(0, 255, 128)}, {62.5, Rgb(128, 255, 0)}, {87.5, Rgb(255, 128, 0)},
        {-5, Rgb(0, 0, 255)},     {120, Rgb(255, 0, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueToColor(c.value, 0, 100, false, false), c.expected) << c.value;
}

TEST(ValueToColor, NoColourOutside) {
    EXPECT_EQ(ValueToColor(-5, 0, 100, true, false), kNoColour);
    EXPECT_EQ(ValueToColor(120, 0, 100, false, true), kNoColour);
    EXPECT_EQ(ValueToColor(120, 0, 100, true, false), Rgb(255, 0, 0));
    // NaN gives kNoColour even with both flags off.
    EXPECT_EQ(ValueToColor(std::nan(""), 0, 100, false, false), kNoColour);
}

TEST(ValueToColor, ReversedAndDegenerate) {
    // With the bounds reversed, the ramp starts at the first bound: 90 in 100..0 lies 0.1 of the
    // way, and 0.1 / 0.25 × 255 = 102 green.
    EXPECT_EQ(ValueToColor(100, 100, 0, false, false), Rgb(0, 0, 255));
    EXPECT_EQ(ValueToColor(0, 100, 0, false, false), Rgb(255, 0, 0));
    EXPECT_EQ(ValueToColor(90, 100, 0, false, false), Rgb(0, 102, 255));
    // Equal bounds, and an infinite span, give blue for any value.
    for (double v : {-100.0, 5.0, 100.0}) {
        EXPECT_EQ(ValueToColor(v, 5, 5, false, false), Rgb(0, 0, 255));
        EXPECT_EQ(ValueToColor(v, -5, -5, false, false), Rgb(0, 0, 255));
    }
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ValueToColor(3, -inf, inf, false, false), Rgb(0, 0, 255));
}

}  // namespace
