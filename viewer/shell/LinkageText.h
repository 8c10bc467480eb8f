// Small text services of the linkage-data layer: the fixed-width number formats of the main window's
// labels, the Tecplot file and the calibration detail file, the splitting of measured-data lines into
// fields, and the reading of numbers and dates from them.
//
// Everything here is independent of the C library's locale: numbers are written and read with "." as
// the decimal separator and "," as the thousands separator whatever the user's settings, so that the
// files the viewer writes read back the same everywhere.
//
// Dates are day serial numbers as the viewer keeps them: days since 30 December 1899 00:00, the
// fraction being the time of day.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace LinkageText {

// The trimmed text right-aligned in |n| columns; a text of |n| characters or more gets one leading
// blank when n > 0, and is cut to its last |n| characters when n <= 0.
std::string FitText(std::string_view text, int n);

// A number as plain decimal text: a whole number as it stands, a fraction without a zero before the
// point (".5", "-.25"), up to 7 significant digits, exponent form ("1E-05", "1.234568E+07") outside
// 1E-4 .. 1E+7.
std::string ToText(double value);
std::string ToText(float value);
// Appends ToText(value) to out.
void AppendSingle(std::string& out, float value);
// Writes ToText(value) into buffer (room for 24 characters) and returns its length; the fast path of
// the Tecplot writer.
size_t FormatSingle(char* buffer, float value);

// The value with `decimals` digits after the point (rounded half away from zero on its 15-digit decimal
// form), at least one digit before it, and "," between groups of three digits when `grouping` is set:
// FormatDecimal(1234.5, 2, true) = "1,234.50". `keepPoint` writes the point even with no decimals.
std::string FormatDecimal(double value, int decimals, bool grouping, bool keepPoint = false);

// "w.d": the value with d decimals (the point always written), cut to its first w characters when
// longer, else right-aligned in w. "w": the value rounded (halves to even) to a whole number,
// right-aligned in w, or one blank and the number when it takes w characters or more.
std::string FormatToWidth(double value, std::string_view format);

// Trims blanks (spaces only) at both ends.
std::string_view Trim(std::string_view text);
// Trims blanks, tabs, carriage returns and line feeds at both ends.
std::string_view TrimSpace(std::string_view text);
std::string Lower(std::string_view text);

// Splits a line of a measured-data file into fields. An end-of-line comment (a blank or tab followed by
// "!") is cut; a tab in the first position becomes a blank and every other tab a comma. With a comma in
// the line the fields are comma-separated (adjacent commas give empty fields; the fields after the
// first are taken from the rest trimmed); otherwise they are blank-separated, runs of blanks counting as
// one separator. A blank line gives one empty field.
std::vector<std::string> ParseFields(std::string_view line);

// True when the whole text (blanks around it allowed) is one decimal number: sign, digits, an optional
// point and digits, an optional exponent with "E", "e", "D" or "d".
bool ParseNumber(std::string_view text, double& value);
// The number at the start of the text, reading stops at the first character that does not belong to
// it; 0 when there is none.
double LeadingNumber(std::string_view text);

// Day serial of a calendar date (no checks).
double DateSerial(int year, int month, int day);
// Reads a date, optionally followed by a time of day, as a day serial. Dates are "yyyy-mm-dd",
// "yyyy/mm/dd", "m/d/yyyy", "m-d-yyyy", "d-Mon-yyyy", "d Mon yyyy", "Mon d yyyy" or "Mon d, yyyy"
// (a two-digit year counts from 1930 to 2029); times are "h:mm" or "h:mm:ss" with an optional "AM" or
// "PM". A time alone is that time on day 0. A plain number is not a date.
bool ParseDate(std::string_view text, double& serial);
// Year, month, day, hour and minute of a day serial, rounded to the minute.
void SplitDate(double serial, int& year, int& month, int& day, int& hour, int& minute);

}  // namespace LinkageText
