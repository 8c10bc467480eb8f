// The one test of whether a text is a number, for the bathymetry files and the data view's cells:
// optional blanks, an optional sign, digits with at most one point, an optional exponent ("E" or
// "D", either case), optional blanks, and nothing else. The value is the one the control file's
// lenient reader gives the same text; it must fit a single-precision real.
#pragma once

#include <string_view>

namespace BthNumbers {

// True with the value when `text` is a number; a text of blanks alone counts as 0 only when
// `blankIsZero` is set (a blank field of a file, not an emptied cell).
bool Parse(std::string_view text, float& value, bool blankIsZero);

}  // namespace BthNumbers
