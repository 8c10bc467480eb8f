// Colours and the value-to-colour ramp of the viewer.
//
// A colour is kept as the 32-bit number the settings and project files store: red + 256 x green +
// 65536 x blue, each component 0 to 255. The ramp maps a value within a range continuously from
// blue through cyan, green and yellow to red, in four equal quarters of the range.
#pragma once

#include <array>
#include <cstdint>

namespace General_Utilities {

using Colour = int32_t;

constexpr Colour Rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
constexpr int RedOf(Colour c) {
    return c & 0xFF;
}
constexpr int GreenOf(Colour c) {
    return (c >> 8) & 0xFF;
}
constexpr int BlueOf(Colour c) {
    return (c >> 16) & 0xFF;
}

// The named default colours that views and dialogs pick up.
inline constexpr Colour ColorBlack = Rgb(0, 0, 0);
inline constexpr Colour ColorWhite = Rgb(255, 255, 255);
inline constexpr Colour ColorBlue = Rgb(0, 0, 128);
inline constexpr Colour ColorRed = Rgb(128, 0, 0);
inline constexpr Colour ColorYellow = Rgb(255, 255, 0);
inline constexpr Colour ColorGrey = Rgb(128, 128, 128);

// The standard 16-colour palette: 0 black, 1 dark blue, 2 green, 3 teal, 4 dark red, 5 purple,
// 6 olive, 7 light grey, 8 grey, 9 blue, 10 light green, 11 cyan, 12 red, 13 magenta, 14 yellow,
// 15 white.
inline constexpr std::array<Colour, 16> Palette16 = {
    Rgb(0, 0, 0),       Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),     Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255),   Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),     Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255)};

// "No colour": the caller leaves the cell unfilled.
inline constexpr Colour kNoColour = -99;

// The colour of value on the ramp from min (blue) to max (red); min may exceed max, which reverses
// the ramp. Values outside the range take the end colour, or kNoColour when noneBelow / noneAbove
// asks for it. A range narrower than min / 1,000,000 (never, for a negative min) or of zero width
// gives pure blue. A value or bound that is no number gives kNoColour.
Colour ValueToColor(double value, double min, double max, bool noneBelow, bool noneAbove);

}  // namespace General_Utilities
