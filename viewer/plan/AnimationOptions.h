// What the animation's two options dialogs accept, without the dialogs: the start year of "Animation
// Options" and the colour ranges of "Color Ranges".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Animation {

inline constexpr const char* kBadYear = "Bad Start year value!";
inline constexpr const char* kBadEntry = "Invalid entry.  Please enter a number.";
inline constexpr int kFirstYear = 1931;
inline constexpr int kLastYear = 2099;

// The start year typed: a text of one or two characters is a two-digit year (above 50: 19xx, else
// 20xx; `expanded` then holds the four digits for the box); the whole part of the number must lie in
// 1931 .. 2099. Nothing for a text that is no number or a year outside that.
std::optional<int> StartYearOf(std::string_view text, std::string& expanded);

// A red or blue value of "Color Ranges": the number, or nothing for a text that is no number.
std::optional<float> RangeValueOf(std::string_view text);

}  // namespace Animation
