// Texts of real-number fields.
//
// A card field holds a real number as text that the model's Fortran reader (an F8.0-style field) and
// our own `Val` read back into single precision. `FormatReal` (declared in Utilities.h) chooses that
// text; the layout's fixed patterns it starts from are here as well, because the choice compares
// against them.
#pragma once

#include <string>

namespace Utilities {

// The card layout's own text of a value, right-aligned in `width` columns: the shortest text (seven
// significant digits at most) when it fits width-1 columns, fixed-point texts padded with zeros
// (" 12.5000"), whole numbers of width-2 digits or more without a point ("  123456"), and otherwise a
// pattern picked by the nearest whole number ("12345.7", "100.", ".12E01", ".123E08"). This text can
// lose precision the field has room for and can read back to a value whose own text differs; it is
// what `FormatReal` writes whenever it reads back to the value itself.
std::string PatternFieldText(int width, float value);

}  // namespace Utilities
