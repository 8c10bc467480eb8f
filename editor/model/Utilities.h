// Field and line routines of the control file.
//
// A card line is an 8-column label followed by up to nine 8-column fields; field k of a line occupies
// columns 9 + 8(k-1) to 8 + 8k. Numbers are written with a point as decimal separator whatever the
// locale, and read with the lenient `Val` parse that the model's own files have always been read
// with. None of these routines knows card names or the document; they only format and parse text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "NumberText.h"
#include "Outcome.h"

namespace Utilities {

// The value's field text, right-aligned in `width` columns (defined in RealFieldText.cpp). Of every
// text of at most width-1 characters that the card readers take (sign, digits, point, "E" exponent
// of one or two digits), it reads back into single precision closest to the value; and it is a
// function of the value read back, so a file saved, opened and saved again is byte-identical. The
// layout's own text (PatternFieldText) is kept wherever it reads back to the value itself.
std::string FormatReal(int width, float value);

// One blank, then the value right-aligned in the remaining width-1 columns. A text longer than
// width-1 characters is returned whole: callers that write cards check the width.
std::string FormatInteger(int width, int64_t value);
// The single-precision flavour writes the value's shortest text ("2000", "2000.5").
std::string FormatInteger(int width, float value);

// The value's shortest text: general format, at most seven significant digits, exponent form when
// the decimal exponent is below -4 or 7 and above ("0.5", "1E-05", "-1.234568E+08"; -0 gives "0").
std::string ShortestText(float value);

std::string PadLeft(int width, std::string_view text);
std::string PadRight8(std::string_view text);

// Lenient number parse of a card field: blanks, tabs and line feeds are skipped wherever they stand
// ("1 2.5" is 12.5), then the leading number is read as qx::ScanNumber reads it; text that does not
// start like a number gives 0.
double Val(std::string_view text);
// Whether Val finds a number in the text at all: "12abc" and " 1 2" hold one; "", "abc", "-" and "."
// hold none, although Val reads 0 from each.
bool HoldsNumber(std::string_view text);
// Whether a field holds a number the model's own reader takes whole: nothing but blanks, or a sign,
// digits with at most one point and an optional exponent ("E" or "D" with digits), blanks and tabs
// anywhere. "ABC", "1,5", "1E+" and "&H10" hold none, although Val reads a value from each.
bool IsNumberField(std::string_view text);

// Nearest whole number, halves to the even neighbour.
using qx::RoundHalfEven;

// Number of card lines for a values at b a line: the integer part of (a + b - 1) / b.
int32_t CeilDiv(int32_t a, int32_t b);

// Field k (1-based) of a card line: columns 9 + 8(k-1) to 8 + 8k, shorter or empty when the line
// is shorter.
std::string_view Field(std::string_view line, int k);

using qx::TrimBlanks;  // spaces only, both ends
using qx::TrimLeadingBlanks;
// ASCII letters only; other bytes are kept as they are.
inline std::string ToUpper(std::string_view text) {
    return qx::ToUpperAscii(text);
}

// Card rows: the part of a line after its label, nine values a line, continuation lines beginning
// with CR LF and 8 blanks. Values are the first n elements of the span.
std::string FormatIntegerCard(std::span<const int32_t> values, int32_t n);
std::string FormatRealCard(std::span<const float> values, int32_t n);
std::string FormatTextCard(std::span<const std::string> values, int32_t n);

// Fields 1..n of one line, as the card readers take them.
std::vector<int32_t> ParseIntegers(std::string_view line, int n);
std::vector<float> ParseReals(std::string_view line, int n);
std::vector<std::string> ParseTexts(std::string_view line, int n);

// Copies the file to the path with "2" appended, or "3", and so on: the first such name that is not
// taken, which is returned. An existing file is never overwritten, and the search gives up after a
// bounded number of names (a FileError, as is a copy that fails).
Loaded<std::filesystem::path> BackupFile(const std::filesystem::path& path);

}  // namespace Utilities
