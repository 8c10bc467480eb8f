// Number, date and text formatting of the viewer.
//
// Everything here is locale-independent: numbers are written and read with "." as the decimal point
// and "," as the grouping character whatever the user's regional settings, because the texts end up
// in settings, project and export files that must read back the same on every machine. The one
// exception is `DblIfNumeric` (see IniStore.h), which reads what a user typed.
//
// Rounding of displayed numbers works on the decimal digits of the value (15 significant digits for
// a double, 7 for a single), halves away from zero, so that 2.675 shown with two decimals gives
// 2.68 as a reader of the number expects, not the 2.67 of its binary neighbour.
//
// Dates are day serial numbers: whole days since 30 December 1899, the time of day as fraction. For
// serials below 0 the whole part is still the day and the fraction's magnitude the time of day
// (-1.25 is 29 December 1899 at 06:00).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "NumberText.h"

namespace General_Utilities {

// ---- Numbers in text ------------------------------------------------------------------------------

// The leading number of a text: leading blanks skipped, an optional sign, digits with at most one
// ".", an optional exponent ("E" or "D", either case, optional sign, digits). Reading stops at the
// first character that does not fit; a text with no leading number gives 0. "&H" and "&O" read a
// hexadecimal or octal integer (up to four hex digits a 16-bit value, so "&HFFFF" is -1). A number
// beyond the range of a double gives +-infinity.
double Val(std::string_view text);

// True when the whole text, blanks around it aside, is one number: a sign, digits with "," allowed
// between the digits of the whole part, an optional "." with digits, an optional exponent; or an
// "&H"/"&O" integer.
bool IsNumeric(std::string_view text);

// The whole text, blanks around it aside, read as one number with the given decimal point and
// grouping character (as IsNumeric with "." and ","; group '\0' allows no grouping); false, leaving
// value alone, when it is none.
bool ParseNumber(std::string_view text, char point, char group, double& value);

// A value of a data file or a dialog box: the whole text, blanks and tabs around it aside, one number
// with "." as the point and no grouping (ParseNumber with "." and '\0'), which a double can hold.
// False, leaving value alone, for any other text, a number beyond the range of a double included.
bool ParseValue(std::string_view text, double& value);

// Nearest whole number, halves to the even neighbour.
using qx::RoundHalfEven;

// A double as a single: values beyond the single range become +-infinity (not undefined).
float ToSingle(double value);

// The shortest text that reads back (with `Val`) to exactly the same value, as files keep numbers:
// "0.25", "2000", "-3", "1E-05", "1.5E+20". Fixed notation for decimal exponents -4 to 14.
std::string ShortestText(double value);
std::string ShortestText(float value);

// ---- Formatting to widths ---------------------------------------------------------------------------

// layout "w.d": the value with d decimals and always a point, cut to its first w characters when
// longer, else right-aligned in w columns. layout "w": the value rounded to a whole number (halves to
// even), right-aligned in w columns, or one blank and the number when it does not fit. `commas`
// groups thousands with ",". A whole number outside the 32-bit range gives w blanks.
std::string FormatToWidth(double value, std::string_view layout, bool commas);
// As FormatToWidth, but a number too wide for its field is never cut: the field widens to one blank
// and the whole number, so a column of packed fields still reads as the values written. For the
// texts whose readers take the numbers back (the calibration statistics and detail tables).
std::string FormatToWidthWhole(double value, std::string_view layout);

// decimals > 0: that many decimals after a point; 0: a whole number; < 0: |decimals| significant
// digits in exponent form ("1.23E+03"). width > 0 right-aligns in width columns, or gives one blank
// and the text when it does not fit.
std::string FormatDecimals(double value, int decimals, int width);

// leadingBlanks blanks, then the value with `decimals` decimals (a point always shown when decimals
// is not 0; negative decimals are taken as 0).
std::string FormatFixed(double value, int decimals, int leadingBlanks);

// The text trimmed of blanks, right-aligned in |n| columns when shorter; when it is not shorter,
// n > 0 gives one blank and the whole text, n <= 0 its last |n| characters.
std::string FitText(std::string_view text, int n);

// The general text of a value: "." as point, no grouping, no zero before the point (".5", "-.25"),
// up to 15 significant digits (7 for a single), exponent form ("1E+20", "1E-05") for magnitudes from
// 1E+15 (1E+07 for a single) up and below 1E-04.
std::string ToText(double value);
std::string ToText(float value);

// ToText of a single written into buffer (room for 24 characters), its length returned: the fast
// path of exports that write millions of values. Meant for finite values other than -0, for which it
// gives ToText exactly (a NaN or an infinity comes out as "nan", "inf" or "-inf", -0 as "-0").
size_t FormatSingle(char* buffer, float value);

// The value with `decimals` decimals and "," between groups of three whole digits, as labels and
// zone titles show a day number ("###,##0.00"): FormatGrouped(1234.5, 2) = "1,234.50". No point for
// 0 decimals.
std::string FormatGrouped(double value, int decimals);

// The general text of a value with a zero before the point ("0.5", "-3", "1E+20"), up to 15
// significant digits: how numbers are shown in exported text.
std::string NumberText(double value);

// NumberText of a value, or, for a value that equals a single (one kept in single precision), the
// shortest text that reads back as that single: 11.1 kept as a single is "11.1", not
// "11.0999994277954".
std::string ValueText(double value);

// x rounded to n significant digits, halves away from zero; n = 1 keeps two digits and n below 1
// one, as the axis scales have always been rounded.
double RoundSignificant(double x, int n);

// x rounded to n significant digits (one for n up to 1), as general text with a zero before the
// point ("1200", "0.012", "1E-05").
std::string SignificantText(double x, int n);

// ---- Parsing ------------------------------------------------------------------------------------------

// Splits a data line into its fields. Carriage returns and line feeds that end the line are dropped
// first (lines of files with CR LF ends come in with them). An end-of-line comment (" !" or tab "!")
// is cut off. When the line holds a comma or a tab after its first character, fields are
// comma-separated (tabs count as commas; empty fields between adjacent separators count); otherwise
// they are separated by runs of blanks. A blank line gives one empty field. Field 1 is element 0.
std::vector<std::string> ParseFields(std::string_view line);

// A date and time from a data file or a dialog: a number is a day serial; a date text (see
// `ParseDate`); or a date and a compact time such as "1/15/2005 0930", "1/15/2005 930" or
// "1/15/2005 2400" (midnight at the end of the day). Anything else gives the zero date 0.
double ParseDateTime(std::string_view text);

// ---- Dates --------------------------------------------------------------------------------------------

inline constexpr double kZeroDate = 0.0;

inline constexpr std::array<std::string_view, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};
inline constexpr std::array<std::string_view, 13> MonthAbbrevs = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// Days of each month of a common year, index 1 to 12.
inline constexpr std::array<float, 13> DaysInMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeapYear(int year);

// The serial of a calendar date (no range check; callers validate).
double DateSerial(int year, int month, int day);

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// The calendar parts of a serial, the time rounded to the nearest second.
DateParts SplitDate(double serial);

// The serial of a date and a time of day.
double CombineDate(int year, int month, int day, int hour, int minute, double second);

// Reads a date text: "2005-01-15", "1/15/2005" or "1/15/05" (month first), "15-Jan-2005",
// "15 January 2005", "Jan 15, 2005", each optionally followed by a time "10:30", "10:30:15" or
// "10:30 PM" (a "T" may join an ISO date and its time); or a time alone (on the zero date). Month
// names in English, either case; one- and two-digit years 0-29 are 2000-2029, 30-99 are 1930-1999;
// years 100 to 9999. False, leaving serial alone, when the text is no valid date.
bool ParseDate(std::string_view text, double& serial);

// A serial formatted with a date pattern: "yyyy", "yy", "mmmm", "mmm", "mm", "m", "dd", "d", "hh",
// "h", "nn", "n", "ss", "s" (an "m" or "mm" right after an hour means minutes); other characters
// are copied.
std::string FormatDate(double serial, std::string_view pattern);

// ---- Numeric helpers ----------------------------------------------------------------------------------

float MaxOf(float a, float b);
float MinOf(float a, float b);
bool IsClose(double a, double b, double tolerance);
// min(a, b) <= x <= max(a, b), compared as singles.
bool IsBetween(double x, double a, double b);
// Linear interpolation at x between (x1, y1) and (x2, y2); y1 when x1 and x2 are closer than 1E-6.
float Interpolate(double x, double x1, double y1, double x2, double y2);
// log10(x) when x > 0 and x differs from the default; otherwise the default.
double SafeLog10(double x, double deflt);

// ---- Text helpers -------------------------------------------------------------------------------------

using qx::EqualsIgnoreCase;  // ASCII letters
using qx::ToUpperAscii;
using qx::TrimBlanks;  // spaces only, both ends

}  // namespace General_Utilities
