// The typed readers that turn the texts of the settings and project files into values. The table
// itself, `IniStore` with its `IniSection`s, is the one both programs share (common/IniFile.h).
//
// Numbers in these files use "." as the decimal point whatever the user's locale.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "Formatting.h"
#include "IniFile.h"
#include "Outcome.h"
#include "PathUtilities.h"

namespace General_Utilities {

using qx::RemoveChars;

// ---- Typed readers ------------------------------------------------------------------------------------
// A text is blank when it is empty after trimming blanks; a blank text gives the default.
//
// A number field takes a text that is one number, blanks and tabs around it aside ("12.5", " 5" of a
// line "Key = 5", "1E-05", "&HFF"). Any other text ("1x2", "12.5 m", "abc", "1,250") is no number, and
// the field keeps its default rather than taking 0 or the number the text begins with: a value damaged
// by hand is not to be read as another. So is a number beyond the field's range.

// What a stored text gives a number field.
enum class NumberRead {
    Blank,       // the field keeps its value
    Read,        // the field has the text's value
    NoNumber,    // the field keeps its value
    OutOfRange,  // a number the field's type cannot hold; the field keeps its value
};
// Reads the text into a float, double or whole-number field (whole numbers rounded half to even),
// leaving the field as it was unless the answer is Read.
template <class T>
NumberRead ReadNumber(std::string_view text, T& value);

// A single: the text's value when it is a number the single range holds, else the default.
float NumOrDefault(std::string_view text, float deflt);
// A double, read as a double (not through a single); otherwise as NumOrDefault.
double DblOrDefault(std::string_view text, double deflt);
// A whole number of type Int: the text's number rounded half to even when Int holds it, else the
// default.
template <class Int>
Int IntOrDefault(std::string_view text, Int deflt);
// True for "-1" and for texts beginning with "T" or "Y" in either case; false for any other text.
bool BoolOrDefault(std::string_view text, bool deflt);
// The text trimmed of blanks.
std::string TextOrDefault(std::string_view text, std::string_view deflt);
// A date serial: the text's date when it reads as one (see ParseDate), else the default.
double DateOrDefault(std::string_view text, double deflt);

// The number of a numeric text (see IsNumeric), read with "." as the point; 0 otherwise.
float ValIfNumeric(std::string_view text);
// The number of a text a user typed, read with the decimal point and grouping character of the
// current C locale; 0 when it is no number.
double DblIfNumeric(std::string_view text);

// ---- Value texts --------------------------------------------------------------------------------------

inline std::string BoolText(bool value) {
    return value ? "True" : "False";
}
// Dates are written "yyyy-mm-dd hh:nn:ss", to the second.
std::string DateText(double serial);

// ---- Template definitions -----------------------------------------------------------------------------

template <class T>
NumberRead ReadNumber(std::string_view text, T& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (TrimBlanks(text).empty()) return NumberRead::Blank;
    // No grouping character: the viewer writes none, and "1,5" of a decimal-comma hand is no 15 (nor the
    // 1 that the text begins with).
    double v = 0;  // as Val reads it, "&H" forms included
    if (!ParseNumber(text, '.', '\0', v)) return NumberRead::NoNumber;
    if constexpr (std::is_same_v<T, float>) {
        const float single = ToSingle(v);
        if (!std::isfinite(single)) return NumberRead::OutOfRange;
        value = single;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return NumberRead::OutOfRange;
        value = static_cast<T>(v);
    } else {
        v = RoundHalfEven(v);
        if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
              v <= static_cast<double>(std::numeric_limits<T>::max())))
            return NumberRead::OutOfRange;
        value = static_cast<T>(v);
    }
    return NumberRead::Read;
}

template <class Int>
Int IntOrDefault(std::string_view text, Int deflt) {
    ReadNumber(text, deflt);
    return deflt;
}

}  // namespace General_Utilities
