// The typed readers that turn the texts of the settings and project files into values. The table
// itself, `IniStore` with its `IniSection`s, is the one both programs share (common/IniFile.h).
//
// Numbers in these files use "." as the decimal point whatever the user's locale.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "Formatting.h"
#include "IniFile.h"
#include "Outcome.h"
#include "PathUtilities.h"

namespace General_Utilities {

using qx::RemoveChars;

// ---- Typed readers ------------------------------------------------------------------------------------
// A text is blank when it is empty after trimming blanks; a blank text gives the default.

// A single: numeric text gives its value; other text gives 0; a value beyond the single range
// gives the default.
float NumOrDefault(std::string_view text, float deflt);
// A double, read as a double (not through a single); otherwise as NumOrDefault.
double DblOrDefault(std::string_view text, double deflt);
// A whole number of type Int: numeric text rounded half to even; other text 0; a value outside
// the range of Int gives the default.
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

template <class Int>
Int IntOrDefault(std::string_view text, Int deflt) {
    if (TrimBlanks(text).empty()) return deflt;
    if (!IsNumeric(text)) return 0;
    const double v = RoundHalfEven(Val(text));
    if (!(v >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          v <= static_cast<double>(std::numeric_limits<Int>::max())))
        return deflt;
    return static_cast<Int>(v);
}

}  // namespace General_Utilities
