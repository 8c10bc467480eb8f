/*
 * Text helpers for the viewer: trimming and splitting lines into fields, reading numbers
 * (including Fortran-style D exponents), formatting numbers in the viewer's style, and turning
 * date texts into day serials and back. Formatting goes through to_chars, whose output Rewrite
 * reshapes, while fixed decimals are rounded by hand on 15 significant decimal digits. Dates are
 * read by a scanner that tries several layouts in turn, going back to the start between tries, and
 * are then checked against the calendar. Serials count days from 30 December 1899, with the time
 * of day as the fraction.
 */
#include "LinkageText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace LinkageText {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Rewrites the output of to_chars in the general format the way the viewer shows numbers: no zero
// before the point and an upper-case "E" with at least two exponent digits. Works in place.
size_t Rewrite(char* first, char* last) {
    char* out = first;
    const char* in = first;
    if (in != last && *in == '-') *out++ = *in++;
    // Only a zero standing right before the point is dropped, after any sign: "-0.25" becomes
    // "-.25", while "10.5" and "0" stay as they are.
    if (last - in >= 2 && in[0] == '0' && in[1] == '.') ++in;
    // to_chars already writes at least two exponent digits, so only the letter changes: "1.5e+20"
    // becomes "1.5E+20".
    for (; in != last; ++in) *out++ = *in == 'e' ? 'E' : *in;
    return static_cast<size_t>(out - first);
}

// The decimal digits of |value| to 15 significant digits: value = 0.d1d2...d15 x 10^exponent.
struct Digits {
    std::string digits;  // 15 digits
    int exponent = 0;    // position of the point counted from the first digit
};

// Scientific format with 14 decimals gives exactly 15 digits, d.dddd...e±xx; the digits are
// collected without the point and the exponent is moved by one: 1234.5 gives "123450000000000"
// with exponent 4, and 0 gives fifteen zeros with exponent 1.
Digits DecimalDigits(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    Digits d;
    const char* p = buffer;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (IsDigit(*p)) d.digits.push_back(*p);
    }
    int e = 0;
    // The plus sign is stepped over because from_chars does not accept one.
    if (p != result.ptr) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, e);
    d.exponent = e + 1;
    return d;
}

void AppendGrouped(std::string& out, const std::string& integerDigits, bool grouping) {
    const size_t n = integerDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before each digit except the first that has a multiple of three digits from
        // it to the end: "1234567" becomes "1,234,567".
        if (grouping && i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integerDigits[i]);
    }
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap years: 2000 and 2024 have a 29 February, 1900 does not. month must be 1 to
    // 12, as the table index relies on it.
    if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
    return days[static_cast<size_t>(month - 1)];
}

// Days since 1 January 1970 of a proleptic Gregorian date.
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, so the leap day is the last day of its year; era is the
    // 400-year cycle of 146097 days, floored for negative years, and the final constant moves the
    // origin to 1 January 1970.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil on the same March-based cycle: z = 0 gives 1 January 1970, z = -1
// gives 31 December 1969.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// Serial day 0 is 30 December 1899, so 1 January 1900 is day 2 and 1 January 2000 is day 36526.
constexpr int64_t kSerialEpoch = DaysFromCivil(1899, 12, 30);

// A small scanner over a date text.
class Scanner {
  public:
    // Keeps a view of the text, which must outlive the scanner; Reset moves the read position back
    // when a layout does not fit.
    explicit Scanner(std::string_view text) : s_(text) {}
    bool AtEnd() const { return i_ >= s_.size(); }
    char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
    size_t Position() const { return i_; }
    void Reset(size_t position) { i_ = position; }
    void SkipBlanks() {
        while (!AtEnd() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++i_;
        return true;
    }
    // Up to maxDigits digits; the count read goes to `count`.
    bool Number(int& value, int& count, int maxDigits) {
        value = 0;
        count = 0;
        while (!AtEnd() && IsDigit(s_[i_]) && count < maxDigits) {
            value = value * 10 + (s_[i_] - '0');
            ++i_;
            ++count;
        }
        // Fails when more digits follow than maxDigits allows, so "12345" read with 4 does not
        // pass as 1234; the digits read stay consumed either way.
        return count > 0 && (AtEnd() || !IsDigit(s_[i_]));
    }
    // A month name or its first three letters, any case.
    bool Month(int& month) {
        static constexpr std::array<std::string_view, 12> names = {
            "january", "february", "march",     "april",   "may",      "june",
            "july",    "august",   "september", "october", "november", "december"};
        // The whole run of letters is taken, so only a full name or exactly its first three
        // letters match: "Sept" and "Ja" fail and leave the position unchanged.
        size_t end = i_;
        while (end < s_.size() &&
               ((s_[end] >= 'a' && s_[end] <= 'z') || (s_[end] >= 'A' && s_[end] <= 'Z'))) {
            ++end;
        }
        const std::string word = Lower(s_.substr(i_, end - i_));
        if (word.size() < 3) return false;
        for (size_t m = 0; m < names.size(); ++m) {
            if (word == names[m] || word == names[m].substr(0, 3)) {
                month = static_cast<int>(m) + 1;
                i_ = end;
                return true;
            }
        }
        return false;
    }
    std::string_view Rest() const { return s_.substr(i_); }

  private:
    std::string_view s_;
    size_t i_ = 0;
};

int FullYear(int year, int digits) {
    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930. Longer years are kept;
    // callers refuse three digits before calling.
    if (digits <= 2) return year < 30 ? 2000 + year : 1900 + year;
    return year;
}

bool ValidDate(int year, int month, int day) {
    // Years are limited to 100 to 9999, and the day must exist in its month, so "2/30/2021" is
    // refused.
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month);
}

// "h:mm" or "h:mm:ss" with an optional AM/PM, to the end of the text.
bool ParseTime(Scanner& s, double& fraction) {
    int hour = 0, minute = 0, second = 0, count = 0;
    // The hour takes one or two digits; minutes and seconds must have exactly two.
    if (!s.Number(hour, count, 2)) return false;
    if (!s.Accept(':')) return false;
    if (!s.Number(minute, count, 2) || count != 2) return false;
    if (s.Accept(':')) {
        if (!s.Number(second, count, 2) || count != 2) return false;
    }
    s.SkipBlanks();
    const std::string rest = Lower(s.Rest());
    // AM and PM need an hour of 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
    // Anything else left over fails, so a time must end the text.
    if (rest == "am" || rest == "pm") {
        if (hour < 1 || hour > 12) return false;
        hour = hour % 12 + (rest == "pm" ? 12 : 0);
    } else if (!rest.empty()) {
        return false;
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    // 6:30 gives 23400 / 86400, about 0.2708 of a day.
    fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    return true;
}

bool ParseDatePart(Scanner& s, int& year, int& month, int& day) {
    // Each layout is tried from the same start and the scanner is reset before the next; the first
    // that matches decides, so "2020-13-01" is taken here and refused later by ValidDate.
    const size_t start = s.Position();
    int a = 0, b = 0, c = 0, na = 0, nb = 0, nc = 0;
    // yyyy-mm-dd, yyyy/mm/dd
    if (s.Number(a, na, 4) && na == 4 && (s.Peek() == '-' || s.Peek() == '/')) {
        const char sep = s.Peek();
        s.Accept(sep);
        // The same separator must appear twice; month and day may have one or two digits, as in
        // "2020/1/5".
        if (s.Number(b, nb, 2) && s.Accept(sep) && s.Number(c, nc, 2)) {
            year = a, month = b, day = c;
            return true;
        }
        return false;
    }
    s.Reset(start);
    // m/d/yyyy, m-d-yyyy
    if (s.Number(a, na, 2) && (s.Peek() == '/' || s.Peek() == '-')) {
        const char sep = s.Peek();
        const size_t afterFirst = s.Position();
        s.Accept(sep);
        // Month first: "3/4/2021" is 4 March 2021. A three-digit year is refused, and two digits
        // go through FullYear.
        if (s.Number(b, nb, 2) && s.Accept(sep) && s.Number(c, nc, 4) && nc != 3) {
            year = FullYear(c, nc), month = a, day = b;
            return true;
        }
        // d-Mon-yyyy
        s.Reset(afterFirst);
        s.Accept(sep);
        if (s.Month(month) && s.Accept(sep) && s.Number(c, nc, 4) && nc != 3) {
            year = FullYear(c, nc), day = a;
            return true;
        }
        return false;
    }
    s.Reset(start);
    // d Mon yyyy
    if (s.Number(a, na, 2)) {
        // Blanks around the month name may be left out, so "5Jan2020" is read as well as "5 Jan
        // 2020".
        s.SkipBlanks();
        if (s.Month(month)) {
            s.SkipBlanks();
            if (s.Number(c, nc, 4) && nc != 3) {
                year = FullYear(c, nc), day = a;
                return true;
            }
        }
        return false;
    }
    s.Reset(start);
    // Mon d yyyy, Mon d, yyyy
    if (s.Month(month)) {
        s.SkipBlanks();
        if (s.Number(a, na, 2)) {
            // The comma after the day is optional: "Jan 5, 2020" and "January 5 2020" both match.
            s.Accept(',');
            s.SkipBlanks();
            if (s.Number(c, nc, 4) && nc != 3) {
                year = FullYear(c, nc), day = a;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    // Only spaces are trimmed here, while tabs and line ends stay; an all-blank text gives an
    // empty view.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view TrimSpace(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only ASCII letters change; other bytes are copied as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string FitText(std::string_view text, int n) {
    const std::string_view s = Trim(text);
    // The magnitude of n is the width. A shorter text is right-aligned with leading blanks: ("ab",
    // 4) gives "  ab". Otherwise a positive n keeps the whole text after one blank, even at equal
    // length, and a negative n keeps the last characters: ("abcdef", -3) gives "def".
    const size_t m = static_cast<size_t>(n < 0 ? -static_cast<int64_t>(n) : n);
    if (s.size() < m) return std::string(m - s.size(), ' ') + std::string(s);
    if (n > 0) {
        std::string out(1, ' ');
        out += s;
        return out;
    }
    return std::string(s.substr(s.size() - m));
}

size_t FormatSingle(char* buffer, float value) {
    // Seven significant digits; the buffer must hold at least 24 characters.
    const auto result = std::to_chars(buffer, buffer + 24, value, std::chars_format::general, 7);
    return Rewrite(buffer, result.ptr);
}

void AppendSingle(std::string& out, float value) {
    char buffer[24];
    out.append(buffer, FormatSingle(buffer, value));
}

std::string ToText(float value) {
    std::string out;
    AppendSingle(out, value);
    return out;
}

std::string ToText(double value) {
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, Rewrite(buffer, result.ptr));
}

std::string FormatDecimal(double value, int decimals, bool grouping, bool keepPoint) {
    // Infinities and NaN skip the rounding and come out as ToText writes them.
    if (!std::isfinite(value)) return ToText(value);
    if (decimals < 0) decimals = 0;
    Digits d = DecimalDigits(value);
    // Keep the digits down to the last decimal, rounding half away from zero on the decimal digits.
    const int keep = d.exponent + decimals;
    std::string digits;
    int exponent = d.exponent;
    // A value too small to reach the digit after the last decimal keeps nothing: 0.0004 with 2
    // decimals has keep -1 and prints "0.00".
    if (value == 0.0 || keep < 0) {
        digits.clear();
    } else if (keep >= static_cast<int>(d.digits.size())) {
        digits = d.digits;
    } else {
        digits = d.digits.substr(0, static_cast<size_t>(keep));
        if (d.digits[static_cast<size_t>(keep)] >= '5') {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            // A carry past the first digit adds a leading 1 and moves the point: 9.96 to 1 decimal
            // turns "99" into "00", then "100" with exponent 2, printed "10.0"; 0.006 to 2
            // decimals, with keep 0, gives "1" with exponent -1, printed "0.01".
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Lay the kept digits out around the point.
    std::string integerPart, fractionPart;
    // Positions below the exponent form the integer part, padded with zeros past the kept digits;
    // the decimals start at the exponent, with zeros first when it is negative.
    for (int pos = 0; pos < exponent; ++pos) {
        integerPart.push_back(pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0');
    }
    if (integerPart.empty()) integerPart.push_back('0');
    for (int pos = exponent; pos < exponent + decimals; ++pos) {
        fractionPart.push_back(
            pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(pos)] : '0');
    }
    const bool allZero = digits.find_first_not_of('0') == std::string::npos;
    std::string out;
    // The minus sign appears only when a nonzero digit remains, so -0.001 with 2 decimals prints
    // "0.00".
    if (value < 0 && !allZero) out.push_back('-');
    AppendGrouped(out, integerPart, grouping);
    // keepPoint writes the point even with no decimals: 3 becomes "3.".
    if (decimals > 0 || keepPoint) out.push_back('.');
    out += fractionPart;
    return out;
}

std::string FormatToWidth(double value, std::string_view format) {
    // A format "w.d" writes d decimals (at most 30) right-aligned in w characters (at most 1000),
    // keeping the first w characters of a longer text: 3.14159 with "8.2" gives "    3.14".
    const size_t point = format.find('.');
    if (point != std::string_view::npos) {
        const int w = static_cast<int>(std::clamp(LeadingNumber(format.substr(0, point)), 0.0, 1000.0));
        const int d = static_cast<int>(std::clamp(LeadingNumber(format.substr(point + 1)), 0.0, 30.0));
        std::string s = FormatDecimal(value, d, false, true);
        if (w >= 0 && s.size() > static_cast<size_t>(w)) return s.substr(0, static_cast<size_t>(w));
        return std::string(static_cast<size_t>(w) - s.size(), ' ') + s;
    }
    // Without a point the value is rounded to a whole number in the current rounding mode; a value
    // outside the 32-bit range, or not finite, leaves the text empty.
    const int w = static_cast<int>(std::clamp(LeadingNumber(format), 0.0, 1000.0));
    std::string s;
    const double rounded = std::nearbyint(value);
    if (std::isfinite(rounded) && rounded >= std::numeric_limits<int32_t>::min() &&
        rounded <= std::numeric_limits<int32_t>::max()) {
        s = std::to_string(static_cast<int32_t>(rounded));
    }
    const int k = w - static_cast<int>(s.size());
    // A number that fills or overflows the width gets one leading blank instead of padding.
    if (k > 0) return std::string(static_cast<size_t>(k), ' ') + s;
    return " " + s;
}

std::vector<std::string> ParseFields(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    std::string s(Trim(line));
    if (const size_t bang = s.find(" !"); bang != std::string::npos) s.erase(bang);
    if (const size_t bang = s.find("\t!"); bang != std::string::npos) s.erase(bang);
    for (size_t i = 0; i < s.size(); ++i) {
        // Tabs act as commas, except a tab that opens the line.
        if (s[i] == '\t') s[i] = i == 0 ? ' ' : ',';
    }
    std::vector<std::string> fields;
    // With any comma, fields are split at each comma and empty fields are kept: "1,,2" gives three
    // fields. Blanks after a comma are dropped, but blanks before one stay with the field: "a , b"
    // gives "a " and "b".
    if (s.find(',') != std::string::npos) {
        std::string_view rest = s;
        bool first = true;
        while (true) {
            if (!first) rest = Trim(rest);
            first = false;
            const size_t comma = rest.find(',');
            if (comma == std::string_view::npos) {
                fields.emplace_back(rest);
                break;
            }
            fields.emplace_back(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        return fields;
    }
    for (char& c : s) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    // Otherwise fields are split at runs of blanks; a line with nothing left gives one empty
    // field.
    std::string_view rest = Trim(s);
    if (rest.empty()) return {std::string()};
    while (!rest.empty()) {
        const size_t blank = rest.find(' ');
        fields.emplace_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest = Trim(rest.substr(blank));
    }
    return fields;
}

bool ParseNumber(std::string_view text, double& value) {
    text = TrimSpace(text);
    if (text.empty()) return false;
    std::string s;
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') {
        if (text[i] == '-') s.push_back('-');
        ++i;
    }
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) s.push_back(text[i++]), ++digits;
    if (i < text.size() && text[i] == '.') {
        s.push_back(text[i++]);
        while (i < text.size() && IsDigit(text[i])) s.push_back(text[i++]), ++digits;
    }
    if (digits == 0) return false;
    // D and d are read as exponent letters, so "1.5D3" is 1500; an exponent letter needs digits
    // after it.
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        s.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) s.push_back(text[i++]);
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) s.push_back(text[i++]), ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    // The whole trimmed text must be the number: "1,000", "12abc" and "inf" are refused, as are
    // values beyond the double range.
    if (i != text.size()) return false;
    double v = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), v);
    if (result.ec == std::errc::result_out_of_range) return false;
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return false;
    value = v;
    return true;
}

double LeadingNumber(std::string_view text) {
    // Reads the longest number at the start, after blanks and tabs, and ignores the rest:
    // "12.5abc" gives 12.5, "3e" gives 3 and "abc" gives 0. A value beyond the double range also
    // gives 0, since ParseNumber then leaves value unchanged.
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    size_t digits = 0;
    while (end < text.size() && IsDigit(text[end])) ++end, ++digits;
    if (end < text.size() && text[end] == '.') {
        ++end;
        while (end < text.size() && IsDigit(text[end])) ++end, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e' || text[end] == 'D' || text[end] == 'd')) {
        size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) ++e;
            end = e;
        }
    }
    double value = 0.0;
    ParseNumber(text.substr(i, end - i), value);
    return value;
}

double DateSerial(int year, int month, int day) {
    // DateSerial(2000, 1, 2) is 36527.
    return static_cast<double>(DaysFromCivil(year, month, day) - kSerialEpoch);
}

bool ParseDate(std::string_view text, double& serial) {
    text = TrimSpace(text);
    if (text.empty()) return false;
    double number = 0;
    // A plain number is refused as a date, so "36526" is not taken as a serial.
    if (ParseNumber(text, number)) return false;
    Scanner s(text);
    double fraction = 0;
    // A time alone gives its fraction on day 0.
    if (ParseTime(s, fraction)) {
        serial = fraction;
        return true;
    }
    s.Reset(0);
    int year = 0, month = 0, day = 0;
    if (!ParseDatePart(s, year, month, day) || !ValidDate(year, month, day)) return false;
    const size_t afterDate = s.Position();
    s.SkipBlanks();
    fraction = 0;
    if (!s.AtEnd()) {
        if (s.Position() == afterDate) return false;  // a time must be set off by a blank
        if (!ParseTime(s, fraction)) return false;
    }
    // "1/2/2000 6:00 PM" gives 36527 + 0.75 = 36527.75.
    serial = DateSerial(year, month, day) + fraction;
    return true;
}

void SplitDate(double serial, int& year, int& month, int& day, int& hour, int& minute) {
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6) serial = 0.0;  // beyond the year 9999
    // The serial is rounded to the nearest minute before it is split, so a serial a few seconds
    // before midnight gives 00:00 of the next day.
    const int64_t minutes = std::llround(serial * 1440.0);
    int64_t days = minutes / 1440;
    int64_t rest = minutes % 1440;
    // The remainder of a negative count is moved into the day before: -0.25 gives day -1 at 18:00,
    // which is 29 December 1899.
    if (rest < 0) rest += 1440, --days;
    CivilFromDays(days + kSerialEpoch, year, month, day);
    hour = static_cast<int>(rest / 60);
    minute = static_cast<int>(rest % 60);
}

}  // namespace LinkageText
