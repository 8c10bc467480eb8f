/*
 * Turns the text typed in the animation's options dialogs into a start year or a colour range
 * value, or into nothing when the text is refused.
 */
#include "AnimationOptions.h"

#include <cmath>

#include "Formatting.h"

namespace Animation {

std::optional<int> StartYearOf(std::string_view text, std::string& expanded) {
    expanded = std::string(text);
    if (!General_Utilities::IsNumeric(text)) return std::nullopt;
    double value = General_Utilities::Val(text);
    // One or two characters make a two-digit year: "51" gives 1951, while "50" and "07" give 2050
    // and 2007.
    if (text.size() < 3) {
        value += value > 50 ? 1900 : 2000;
        expanded = std::to_string(static_cast<long long>(std::floor(value)));
    }
    const double whole = std::floor(value);
    if (!(whole > kFirstYear - 1) || whole >= kLastYear + 1) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<float> RangeValueOf(std::string_view text) {
    if (!General_Utilities::IsNumeric(text)) return std::nullopt;
    return General_Utilities::ToSingle(General_Utilities::Val(text));
}

}  // namespace Animation
