// Number and text routines that both programs use, with no locale and no Qt.
//
// `ScanNumber` is the one reader of a leading number. Each program decides what comes before it:
// the editor's card fields skip blanks, tabs and line feeds wherever they stand, the viewer trims
// blanks and tabs around the text and stops at the first blank inside it. The number itself (sign,
// digits with one point, exponent with "E" or "D", the "&H" and "&O" prefixes, what overflow and
// underflow give) is read the same way in both, here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qx {

// What ScanNumber found at the start of a text.
struct ScannedNumber {
    bool found = false;  // false: the text does not begin with a number, value is 0
    double value = 0;
    size_t end = 0;  // the position just after the number
};

// The number at the very start of `text` (nothing is skipped before it): an optional sign, digits with
// at most one `point`, an optional exponent ("E" or "D" in either case, an optional sign, digits); with
// a `group` character other than '\0', that character is allowed (and dropped) between the digits of
// the whole part. "&H" and "&O" read a hexadecimal or octal integer: up to four hexadecimal digits (or
// an octal value up to 0xFFFF) a 16-bit value, so "&HFFFF" is -1, above that a 32-bit one; "&H" with no
// digit is the number 0. A magnitude beyond a double gives +-infinity, one below its smallest +-0.
ScannedNumber ScanNumber(std::string_view text, char point = '.', char group = '\0');

// The leading number of `text` as ScanNumber reads it with "." and no grouping; 0 when there is none.
inline double LeadingNumber(std::string_view text) {
    return ScanNumber(text).value;
}

// Nearest whole number, halves to the even neighbour, whatever rounding mode the caller has set.
double RoundHalfEven(double value);

// A field as a message quotes it: in double quotes, at most `maxBytes` bytes of it followed by "..." when
// it is longer, and each control byte (a NUL, a line break, a tab) shown as "?". A cut never splits a
// UTF-8 sequence. A message never carries a whole field: a field can be megabytes long.
std::string QuotedPrefix(std::string_view field, size_t maxBytes = 24);

// A number a spreadsheet of a comma locale writes ("318,529", "1.234,5") or one with thousands separators
// ("1,234.5"), as a point-writing file holds it: the decimal mark is a point written after the last comma
// ("1,234.5"), else a comma that stands once ("318,529", "1.234,5"); every other comma or point is a
// thousands separator, left out ("318.529", "1234.5"). `grouped` says that one stood in it. A lone comma
// before exactly three digits ("318,603", "1,250") is either: a decimal comma ("318.603", `text`) or a
// thousands separator ("318603", `thousands`), a reading 1000 times the other; `thousands` is empty for
// every other form.
struct PointNumber {
    std::string text;
    bool grouped = false;
    std::string thousands;
};
PointNumber WithDecimalPoint(std::string_view number);
// How a message names a number written with a comma: `form` is "a decimal comma (or a thousands
// separator)", "a thousands separator", or, for a number that reads either way, "a decimal comma or a
// thousands separator"; `readings` the number as written with a point, quoted (`"318.5"`), or both
// readings (`"318.603" or "318603"`), so that no message offers only the one 1000 times off.
struct CommaNumberNames {
    std::string form;
    std::string readings;
};
CommaNumberNames NameCommaNumber(std::string_view number);
// Whether the text holds a comma between two digits, as a decimal comma or a thousands separator does.
bool HoldsDigitComma(std::string_view text);

// Spaces only, both ends; tabs and other blanks stay.
std::string_view TrimBlanks(std::string_view text);
// Spaces at the start only.
std::string_view TrimLeadingBlanks(std::string_view text);
// ASCII letters upper-cased; every other byte kept as it is.
std::string ToUpperAscii(std::string_view text);
// Equal but for the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace qx
