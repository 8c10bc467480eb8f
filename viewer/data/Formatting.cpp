/*
 * Turns numbers into text and back, and converts dates between text and serial day numbers.
 * Formatting first turns a value into a Decimal (its significant digits and the power of ten of
 * the first), rounds that with RoundAt, then lays it out as fixed, exponent or general text. The
 * width formatters pad or cut that text. Dates are days from 1899-12-30, with the time of day as
 * the fraction. Date text is split into tokens, and TokenReader matches them against a few date
 * layouts with an optional time, or against a time alone.
 */
#include "Formatting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace General_Utilities {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Trims only blanks and tabs; line breaks stay.
std::string_view TrimBlanksAndTabs(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlankOrTab(text[b])) ++b;
    while (e > b && IsBlankOrTab(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// ---- Decimal digits of a value --------------------------------------------------------------------

// A value as significant digits: digits[0] is the digit of the place 10^exponent, digits[1] that
// of 10^(exponent-1), and so on.
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;
    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

// The digits and the exponent of a positive value in to_chars' scientific form ("1.25e+03"), trailing
// zeros dropped.
void ReadScientific(std::string_view text, Decimal& d) {
    // Needs the 'e' that the to_chars scientific form always writes; the digits before it are kept
    // with the point skipped, so "1.25e+03" gives "125" and exponent 3.
    const size_t e = text.find('e');
    d.digits.clear();
    for (char c : text.substr(0, e))
        if (IsDigit(c)) d.digits += c;
    // A '+' is stepped over, as from_chars takes a leading minus but no plus.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), d.exponent);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The value's decimal digits at `precision` significant digits, trailing zeros dropped.
Decimal ToDecimal(double value, int precision) {
    // A zero or non-finite magnitude keeps the digits "0" and exponent 0, with only the sign set;
    // signbit makes -0.0 negative.
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0 || !std::isfinite(magnitude)) return d;
    char buffer[64];
    // to_chars counts the digits after the point, hence precision - 1: 1234.5 at precision 3 is
    // "1.23e+03", digits "123", exponent 3.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                 std::clamp(precision, 1, 17) - 1);
    ReadScientific(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)), d);
    return d;
}

// Keeps digits 0 .. lastIndex and rounds half away from zero on the digit after them. lastIndex
// may be -1 (the value rounds to 0 or to one unit of the next higher place) or less (to 0).
void RoundAt(Decimal& d, int lastIndex) {
    if (lastIndex >= static_cast<int>(d.digits.size()) - 1) return;
    // The last kept place lies two or more places above the first digit, so the value rounds to 0.
    if (lastIndex < -1) {
        d.digits = "0";
        d.exponent = 0;
        return;
    }
    // Only the single next digit decides, as ToDecimal has already rounded to its precision.
    const bool up = d.digits[static_cast<size_t>(lastIndex + 1)] >= '5';
    d.digits.resize(static_cast<size_t>(lastIndex + 1));
    if (up) {
        // Nines carry to the left; past the first digit a new leading 1 raises the exponent, so
        // "996" kept to index 1 becomes "1" one place higher (0.996 to 1.0). With lastIndex -1 and
        // a first digit of 5 or more the value becomes one unit of the next place: 0.007 at two
        // decimals gives 0.01.
        int i = lastIndex;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    // When nothing is kept (lastIndex -1 with no round up) or all digits are zeros, the Decimal is
    // reset so a stale exponent cannot shift the layout; the sign is left for callers to drop.
    if (d.digits.empty() || d.IsZero()) {
        d.digits = "0";
        d.exponent = 0;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// Puts a comma before every group of three digits counted from the right, so "1234567" becomes
// "1,234,567"; takes the digits without a sign.
std::string Group(const std::string& whole) {
    std::string out;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        out += whole[i];
        const size_t rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0) out += ',';
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

// The value with `decimals` decimals, a point when `point` (also with no decimals), at least one
// whole digit, grouping when asked.
std::string FixedText(double value, int precision, int decimals, bool group, bool point) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 340);
    Decimal d = ToDecimal(value, precision);
    // Digit index i stands for place exponent - i, so place -decimals is index exponent +
    // decimals: 3.14159 at 2 decimals keeps "314".
    RoundAt(d, d.exponent + decimals);
    std::string whole;
    // Whole places run from the top down to the units, zero filled past the digits: "12" with
    // exponent 3 gives "1200". A negative exponent writes none, and the "0" below is used.
    for (int place = d.exponent; place >= 0; --place) {
        const int i = d.exponent - place;
        whole += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(i)] : '0';
    }
    if (whole.empty()) whole = "0";
    // A value that rounded to zero loses its minus: -0.001 at two decimals is "0.00".
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += group ? Group(whole) : whole;
    if (point) out += '.';
    for (int k = 1; k <= decimals; ++k) {
        // Place -k is index exponent + k; a negative index is a leading zero, so 0.05 at three
        // decimals gives "0.050".
        const int i = d.exponent + k;
        out += (i >= 0 && i < static_cast<int>(d.digits.size())) ? d.digits[static_cast<size_t>(i)] : '0';
    }
    return out;
}

// Exponent form with one whole digit and `decimals` decimals ("1.23E+03").
std::string ExponentText(double value, int precision, int decimals, int minExponentDigits) {
    if (!std::isfinite(value)) return NonFinite(value);
    decimals = std::clamp(decimals, 0, 340);
    Decimal d = ToDecimal(value, precision);
    // Keeps the one whole digit and the decimals; a carry raises the exponent, so 9.996 with two
    // decimals is "1.00E+01".
    RoundAt(d, decimals);
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += d.digits[0];
    out += '.';
    for (int k = 1; k <= decimals; ++k)
        out += k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(k)] : '0';
    // Zero is written with exponent +0, padded to minExponentDigits.
    const int e = d.IsZero() ? 0 : d.exponent;
    std::string digits = std::to_string(std::abs(e));
    while (static_cast<int>(digits.size()) < minExponentDigits) digits.insert(digits.begin(), '0');
    out += 'E';
    out += e < 0 ? '-' : '+';
    out += digits;
    return out;
}

// General text: fixed for decimal exponents -4 up to below `exponentFrom`, otherwise exponent form
// with at least two exponent digits; digits as the Decimal holds them.
std::string GeneralText(const Decimal& d, bool zeroBeforePoint, int exponentFrom) {
    // Zero of either sign is "0".
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const int e = d.exponent;
    const std::string& g = d.digits;
    // Exponent form below 1E-4 and from 10^exponentFrom up; for instance 0.000015 is "1.5E-05".
    if (e < -4 || e >= exponentFrom) {
        out += g[0];
        if (g.size() > 1) out += "." + g.substr(1);
        std::string digits = std::to_string(std::abs(e));
        if (digits.size() < 2) digits.insert(digits.begin(), '0');
        out += e < 0 ? "E-" : "E+";
        out += digits;
    } else if (e >= 0) {
        // Whole digits are zero filled to the units place: "15" with exponent 3 is "1500".
        for (int i = 0; i <= e; ++i) out += i < static_cast<int>(g.size()) ? g[static_cast<size_t>(i)] : '0';
        if (static_cast<int>(g.size()) > e + 1) out += "." + g.substr(static_cast<size_t>(e + 1));
    } else {
        // For exponents -4 to -1, -e - 1 zeros go after the point, so 0.0123 is "0.0123", or
        // ".0123" without zeroBeforePoint.
        if (zeroBeforePoint) out += '0';
        out += '.';
        out.append(static_cast<size_t>(-e - 1), '0');
        out += g;
    }
    return out;
}

// Shortest digits that read back to the value.
template <class T>
Decimal ShortestDecimal(T value) {
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    // Without a precision to_chars writes the fewest digits that read back as T, so a float gives
    // "1" for 0.1f where its double value would need many more.
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    ReadScientific(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)), d);
    return d;
}

}  // namespace

// ---- Numbers in text ----------------------------------------------------------------------------------

double Val(std::string_view text) {
    return qx::LeadingNumber(TrimBlanksAndTabs(text));
}

bool ParseNumber(std::string_view text, char point, char group, double& value) {
    const std::string_view s = TrimBlanksAndTabs(text);
    const qx::ScannedNumber scan = qx::ScanNumber(s, point, group);
    // The whole text must be the number; a bare "&H" or "&O" is no number here.
    if (!scan.found || scan.end != s.size() || (s[0] == '&' && scan.end <= 2)) return false;
    // value is written only on success and keeps its old content otherwise.
    value = scan.value;
    return true;
}

bool ParseValue(std::string_view text, double& value) {
    double v = 0;
    // No group character is allowed, and an infinite or NaN result counts as failure; value is
    // untouched then.
    if (!ParseNumber(text, '.', '\0', v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool IsNumeric(std::string_view text) {
    double value = 0;
    // Unlike ParseValue, commas count as group separators here, and the result is not checked for
    // being finite.
    return ParseNumber(text, '.', ',', value);
}

float ToSingle(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    // Values beyond the float range go to signed infinity rather than through a cast with no
    // defined result; NaN passes through the cast.
    if (value > kMax) return std::numeric_limits<float>::infinity();
    if (value < -kMax) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::string ShortestText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Exponent form from 1E+15 up and below 1E-4; the float overload differs only in taking the
    // float's shortest digits.
    return GeneralText(ShortestDecimal(value), true, 15);
}

std::string ShortestText(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return GeneralText(ShortestDecimal(value), true, 15);
}

// ---- Formatting to widths -----------------------------------------------------------------------------

namespace {

int ToInt16Clamped(double v) {
    if (std::isnan(v)) return 0;
    // Rounds half to even and clamps to -32768 .. 32767; NaN gives 0.
    return static_cast<int>(std::clamp(RoundHalfEven(v), -32768.0, 32767.0));
}

std::string Blanks(int n) {
    // A negative count gives no blanks.
    return std::string(static_cast<size_t>(std::max(n, 0)), ' ');
}

}  // namespace

std::string FormatToWidth(double value, std::string_view layout, bool commas) {
    // A layout "w.d" means width w and d decimals. The fixed text is right aligned, and text
    // longer than w is cut to its first w characters: 3.14159 with "8.2" gives "    3.14".
    const size_t dot = layout.find('.');
    if (dot != std::string_view::npos) {
        const int w = ToInt16Clamped(Val(layout.substr(0, dot)));
        const int d = ToInt16Clamped(Val(layout.substr(dot + 1)));
        const std::string s = FixedText(value, 15, d, commas, true);
        if (static_cast<int>(s.size()) > w) return s.substr(0, static_cast<size_t>(std::max(w, 0)));
        return Blanks(w - static_cast<int>(s.size())) + s;
    }
    // With no point, the value is rounded half to even to a whole number; outside the 32-bit
    // integer range or when not finite, only blanks of the width are returned.
    const double whole = RoundHalfEven(value);
    std::string s;
    if (std::isfinite(whole) && whole >= -2147483648.0 && whole <= 2147483647.0)
        s = FixedText(whole, 15, 0, commas, false);
    const double width = Val(layout);
    if (s.empty()) return Blanks(ToInt16Clamped(width));
    const int k = ToInt16Clamped(width - static_cast<double>(s.size()));
    // The result always starts with a blank: text as wide as the width or wider gets one blank in
    // front and is not cut, so 12345 with "3" gives " 12345".
    return k > 0 ? Blanks(k) + s : " " + s;
}

std::string FormatToWidthWhole(double value, std::string_view layout) {
    const size_t dot = layout.find('.');
    // Works like FormatToWidth without commas, except that text too wide for a "w.d" layout keeps
    // all its characters behind one blank.
    if (dot == std::string_view::npos) return FormatToWidth(value, layout, false);
    const int w = ToInt16Clamped(Val(layout.substr(0, dot)));
    const int d = ToInt16Clamped(Val(layout.substr(dot + 1)));
    const std::string s = FixedText(value, 15, d, false, true);
    if (static_cast<int>(s.size()) > w) return " " + s;
    return Blanks(w - static_cast<int>(s.size())) + s;
}

std::string FormatDecimals(double value, int decimals, int width) {
    std::string s;
    // decimals > 0 gives fixed text with a point and 0 a whole number without one; a negative
    // value gives exponent form with -decimals - 1 decimals, so -3 formats 1234 as "1.23E+03".
    if (decimals > 0)
        s = FixedText(value, 15, decimals, false, true);
    else if (decimals == 0)
        s = FixedText(value, 15, 0, false, false);
    else
        s = ExponentText(value, 15, -decimals - 1, 2);
    // A width of 0 or less means no padding; otherwise text not shorter than the width gets one
    // blank in front.
    if (width <= 0) return s;
    if (static_cast<int>(s.size()) < width) return Blanks(width - static_cast<int>(s.size())) + s;
    return " " + s;
}

std::string FormatFixed(double value, int decimals, int leadingBlanks) {
    // Negative decimals count as 0, and 0 writes no point.
    decimals = std::max(decimals, 0);
    return Blanks(leadingBlanks) + FixedText(value, 15, decimals, false, decimals != 0);
}

std::string FitText(std::string_view text, int n) {
    const std::string_view s = TrimBlanks(text);
    // The size of n is the width, and shorter text is right aligned in it. Longer or equal text
    // gets one blank in front when n is positive; otherwise only its last -n characters are kept,
    // so "abcdef" with -3 gives "def" and n = 0 gives empty text.
    const size_t m = static_cast<size_t>(std::abs(static_cast<long>(n)));
    if (s.size() < m) return std::string(m - s.size(), ' ') + std::string(s);
    if (n > 0) return " " + std::string(s);
    return std::string(s.substr(s.size() - m));
}

std::string ToText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Uses 15 significant digits with no zero before the point, so 0.5 is ".5"; NumberText writes
    // "0.5".
    return GeneralText(ToDecimal(value, 15), false, 15);
}

std::string NumberText(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    return GeneralText(ToDecimal(value, 15), true, 15);
}

std::string ValueText(double value) {
    // A double that is exactly a float is written with the float's shortest digits: 0.1f widened
    // gives "0.1" instead of "0.100000001490116".
    if (std::isfinite(value) && static_cast<double>(static_cast<float>(value)) == value)
        return ShortestText(static_cast<float>(value));
    return NumberText(value);
}

std::string ToText(float value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Zero of either sign is "0", so FormatSingle never sees it here.
    if (value == 0.0f) return "0";
    char buffer[24];
    return std::string(buffer, FormatSingle(buffer, value));
}

size_t FormatSingle(char* buffer, float value) {
    // The general format of the C library at 7 digits has the thresholds and rounding of ToText;
    // only the zero before the point goes and the exponent letter is upper case. Rewritten in place.
    const auto result = std::to_chars(buffer, buffer + 24, value, std::chars_format::general, 7);
    // buffer must hold at least 24 characters.
    char* out = buffer;
    const char* in = buffer;
    if (in != result.ptr && *in == '-') *out++ = *in++;
    // The sign is copied, then a leading "0." loses its zero: "-0.5" becomes "-.5", and "1e+07"
    // becomes "1E+07".
    if (result.ptr - in >= 2 && in[0] == '0' && in[1] == '.') ++in;
    for (; in != result.ptr; ++in) *out++ = *in == 'e' ? 'E' : *in;
    return static_cast<size_t>(out - buffer);
}

std::string FormatGrouped(double value, int decimals) {
    decimals = std::max(decimals, 0);
    // Commas go in the whole part, and a point only with decimals.
    return FixedText(value, 15, decimals, true, decimals != 0);
}

namespace {

Decimal SignificantDecimal(double x, int digits) {
    // Rounded first to 15 significant digits, then to digits of them: 1234.5 to two gives "12"
    // with exponent 3.
    Decimal d = ToDecimal(x, 15);
    RoundAt(d, digits - 1);
    return d;
}

// Rebuilds the digits as text such as "1.2e3" and reads it back; from_chars leaves v at 0 if it
// cannot.
double DecimalValue(const Decimal& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    text += "e" + std::to_string(d.exponent);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace

double RoundSignificant(double x, int n) {
    if (!std::isfinite(x)) return x;
    const int digits = n > 1 ? n : (n == 1 ? 2 : 1);
    // At most 15 significant digits are kept.
    return DecimalValue(SignificantDecimal(x, std::min(digits, 15)));
}

std::string SignificantText(double x, int n) {
    if (!std::isfinite(x)) return NonFinite(x);
    // n of 1 or less keeps one digit and more than 15 keeps 15; 1234.5 with n = 2 gives "1200".
    const int digits = n > 1 ? std::min(n, 15) : 1;
    Decimal d = SignificantDecimal(x, digits);
    if (d.IsZero()) d.negative = false;
    return GeneralText(d, true, 15);
}

// ---- Parsing --------------------------------------------------------------------------------------------

std::vector<std::string> ParseFields(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // Trailing line breaks are already gone here.
    std::string s(TrimBlanks(line));
    // A '!' after a blank or tab starts a remark that is cut off; a '!' elsewhere stays in the
    // text.
    const size_t bang = s.find(" !");
    if (bang != std::string::npos) s.resize(bang);
    const size_t tabBang = s.find("\t!");
    if (tabBang != std::string::npos) s.resize(tabBang);
    // Tabs become commas, so tab-separated lines split like comma ones; a tab at the very start
    // becomes a blank instead.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\t') s[i] = i == 0 ? ' ' : ',';

    std::vector<std::string> fields;
    // Any comma makes the line comma separated. Empty fields are kept ("a,,b" gives three), a
    // trailing comma adds an empty last field, and each field but the last keeps any blanks just
    // before its comma.
    if (s.find(',') != std::string::npos) {
        std::string_view rest(s);
        size_t comma = rest.find(',');
        fields.emplace_back(rest.substr(0, comma));
        rest = TrimBlanks(rest.substr(comma + 1));
        while ((comma = rest.find(',')) != std::string_view::npos) {
            fields.emplace_back(rest.substr(0, comma));
            rest = TrimBlanks(rest.substr(comma + 1));
        }
        fields.emplace_back(rest);
        return fields;
    }
    // Without commas, fields are split at runs of blanks.
    for (char& c : s)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string_view t = TrimBlanks(s);
    size_t i = 0;
    while (i < t.size()) {
        const size_t blank = t.find(' ', i);
        const size_t end = blank == std::string_view::npos ? t.size() : blank;
        fields.emplace_back(t.substr(i, end - i));
        i = end;
        while (i < t.size() && t[i] == ' ') ++i;
    }
    // An empty line still gives one empty field, so the result is never empty.
    if (fields.empty()) fields.emplace_back();
    return fields;
}

double ParseDateTime(std::string_view text) {
    const std::string_view s = TrimBlanks(text);
    // Text that is a number is taken as the serial itself; a non-finite one gives kZeroDate.
    if (IsNumeric(s)) {
        const double v = Val(s);
        return std::isfinite(v) ? v : kZeroDate;
    }
    double serial = kZeroDate;
    if (ParseDate(s, serial)) return serial;
    // Otherwise the text before the first blank is a date and the rest a time written without a
    // colon.
    const size_t blank = s.find(' ');
    if (blank == std::string_view::npos) return kZeroDate;
    const std::string_view d = s.substr(0, blank);
    std::string t(TrimBlanks(s.substr(blank + 1)));
    // A time starting with "24" means the start of the next day, whatever follows: "2005-01-15
    // 2400" gives the serial of 16 January.
    if (t.rfind("24", 0) == 0) {
        double day = 0;
        return ParseDate(d, day) ? day + 1.0 : kZeroDate;
    }
    // A time not four characters long is read as a number from 0 to 999 and written with four
    // digits: "930" becomes "0930", 09:30, and "5" becomes "0005", 00:05.
    if (t.size() != 4) {
        const double lead = Val(t);
        if (!(lead >= 0 && lead <= 999)) return kZeroDate;
        // Written with four digits, halves away from zero as the pattern rounds.
        const long whole = std::lround(lead);
        t = std::to_string(whole);
        t.insert(t.begin(), 4 - t.size(), '0');
    }
    // The hhnn digits are rejoined as "date hh:nn" for ParseDate, whose time checks then apply, so
    // "1275" fails on its 75 minutes.
    const std::string hh = t.substr(0, 2), nn = t.substr(2, 2);
    if (!IsNumeric(hh) || !IsNumeric(nn)) return kZeroDate;
    std::string joined(d);
    joined += ' ';
    joined += hh;
    joined += ':';
    joined += nn;
    return ParseDate(joined, serial) ? serial : kZeroDate;
}

// ---- Dates ----------------------------------------------------------------------------------------------

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Serial day 0 is 1899-12-30, so DateSerial(1970, 1, 1) is 25569.
const int64_t kEpochOffset = DaysFromCivil(1899, 12, 30);

int DaysIn(int year, int month) {
    if (month == 2 && IsLeapYear(year)) return 29;
    return static_cast<int>(DaysInMonth[static_cast<size_t>(month)]);
}

// ---- Date text tokens ----

struct Token {
    enum Kind { Number, Word, Sep } kind;
    std::string text;  // word (upper case) or separator character
    int value = 0;     // number value
    int digits = 0;    // number of digits
};

// Numbers take up to nine digits, so they fit an int, and words up to 16 letters, stored in upper
// case. Each run of blanks and tabs is one blank separator, and - / , : . are single separators.
// Any other character, or a longer number or word, fails the whole text.
bool Tokenize(std::string_view s, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (IsDigit(c)) {
            Token t{Token::Number, {}, 0, 0};
            while (i < s.size() && IsDigit(s[i])) {
                if (t.digits >= 9) return false;
                t.value = t.value * 10 + (s[i] - '0');
                ++t.digits;
                ++i;
            }
            tokens.push_back(t);
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            Token t{Token::Word, {}, 0, 0};
            while (i < s.size() && ((s[i] >= 'A' && s[i] <= 'Z') || (s[i] >= 'a' && s[i] <= 'z'))) {
                if (t.text.size() >= 16) return false;
                t.text += Upper(s[i++]);
            }
            tokens.push_back(t);
        } else if (c == ' ' || c == '\t') {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
            tokens.push_back(Token{Token::Sep, " ", 0, 0});
        } else if (c == '-' || c == '/' || c == ',' || c == ':' || c == '.') {
            tokens.push_back(Token{Token::Sep, std::string(1, c), 0, 0});
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// Full and abbreviated month names are compared in upper case, plus SEPT; 0 means no month.
int MonthFromWord(const std::string& w) {
    for (int m = 1; m <= 12; ++m) {
        if (w == ToUpperAscii(MonthNames[static_cast<size_t>(m)]) ||
            w == ToUpperAscii(MonthAbbrevs[static_cast<size_t>(m)]))
            return m;
    }
    if (w == "SEPT") return 9;
    return 0;
}

class TokenReader {
  public:
    // Each reading method consumes one token only on a match and leaves pos alone otherwise, so
    // callers backtrack by resetting pos.
    explicit TokenReader(const std::vector<Token>& t) : t_(t) {}
    size_t pos = 0;
    bool AtEnd() const { return pos >= t_.size(); }
    const Token* Peek() const { return AtEnd() ? nullptr : &t_[pos]; }
    bool Number(int minDigits, int maxDigits, int& value) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Number || t->digits < minDigits || t->digits > maxDigits) return false;
        value = t->value;
        ++pos;
        return true;
    }
    bool Sep(std::string_view allowed, char& which) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Sep || allowed.find(t->text[0]) == std::string_view::npos) return false;
        which = t->text[0];
        ++pos;
        return true;
    }
    bool SepIs(char c) {
        char w;
        return Sep(std::string_view(&c, 1), w);
    }
    bool Month(int& month) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Word) return false;
        month = MonthFromWord(t->text);
        if (month == 0) return false;
        ++pos;
        return true;
    }
    // Four digits, or one or two counted from 1930 to 2029.
    bool Year(int& year) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Number || t->digits == 3 || t->digits > 4) return false;
        // With one or two digits, below 30 is 20xx and the rest 19xx, so "05" is 2005 and "45" is
        // 1945; three digits are refused.
        year = t->digits <= 2 ? (t->value < 30 ? 2000 : 1900) + t->value : t->value;
        ++pos;
        return true;
    }
    bool WordIs(std::string_view w) {
        const Token* t = Peek();
        if (!t || t->kind != Token::Word || t->text != w) return false;
        ++pos;
        return true;
    }

  private:
    const std::vector<Token>& t_;
};

bool ValidDate(int y, int m, int d) {
    // The month is checked before DaysIn indexes with it.
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysIn(y, m);
}

// Date part at the reader's position; the reader is left after it on success.
bool ReadDatePart(TokenReader& r, int& y, int& m, int& d) {
    // Layouts are tried in order, and one that matches in shape returns its validation result at
    // once, so "2005-13-01" fails without trying the others. Numeric layouts without four leading
    // digits read the month first, so "01/02/2005" is 2 January.
    const size_t start = r.pos;
    int a = 0, b = 0, c = 0;
    char s1 = 0, s2 = 0;
    auto date = [&](int year, int month, int day) {
        y = year, m = month, d = day;
        return ValidDate(y, m, d);
    };
    // ISO: yyyy-mm-dd or yyyy/mm/dd
    if (r.Number(4, 4, a) && r.Sep("-/", s1) && r.Number(1, 2, b) && r.Sep("-/", s2) && s1 == s2 &&
        r.Number(1, 2, c))
        return date(a, b, c);
    r.pos = start;
    // Month first: m/d/yyyy, m-d-yy
    if (r.Number(1, 2, a) && r.Sep("-/", s1) && r.Number(1, 2, b) && r.Sep("-/", s2) && s1 == s2 && r.Year(c))
        return date(c, a, b);
    r.pos = start;
    // Day, month name, year: 15-Jan-2005, 15 January 2005, 15/Jan/05
    if (r.Number(1, 2, a) && r.Sep("-/ ", s1) && r.Month(b)) {
        // An optional separator and an optional blank may stand between the month name and the
        // year, as in "15 Jan, 2005".
        r.Sep("-/ ,", s2);
        r.SepIs(' ');
        if (r.Year(c)) return date(c, b, a);
    }
    r.pos = start;
    // Month name, day, year: Jan 15, 2005; January 15 2005
    if (r.Month(b) && r.Sep("- ", s1) && r.Number(1, 2, a)) {
        // After the day comes an optional comma and then a required blank or dash, so "Jan 15,
        // 2005" reads but "Jan 15,2005" does not.
        r.SepIs(',');
        if (r.Sep(" -", s2) && r.Year(c)) return date(c, b, a);
    }
    r.pos = start;
    return false;
}

// Time part: h:nn[:ss[.fff]] [AM|PM], to the end of the tokens.
bool ReadTimePart(TokenReader& r, double& seconds) {
    int h = 0, n = 0, sec = 0;
    double fraction = 0;
    // Minutes and seconds need two digits: "9:05" reads, "9:5" does not.
    if (!r.Number(1, 2, h) || !r.SepIs(':') || !r.Number(2, 2, n)) return false;
    if (r.SepIs(':')) {
        if (!r.Number(2, 2, sec)) return false;
        if (r.SepIs('.')) {
            const Token* t = r.Peek();
            if (!t || t->kind != Token::Number) return false;
            // The fraction takes any number of digits up to the tokenizer's nine: ".25" is 0.25
            // second.
            fraction = t->value / std::pow(10.0, t->digits);
            ++r.pos;
        }
    }
    r.SepIs(' ');
    // With AM or PM the hour must be 1 to 12; 12 AM is hour 0, 12 PM stays 12 and 1 PM is 13.
    if (r.WordIs("AM") || r.WordIs("A")) {
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
    } else if (r.WordIs("PM") || r.WordIs("P")) {
        if (h < 1 || h > 12) return false;
        if (h != 12) h += 12;
    }
    // Every token must be used, so a time is always last in the text.
    if (!r.AtEnd() || h > 23 || n > 59 || sec > 59) return false;
    seconds = h * 3600.0 + n * 60.0 + sec + fraction;
    return true;
}

}  // namespace

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

double DateSerial(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
}

double CombineDate(int year, int month, int day, int hour, int minute, double second) {
    const double days = DateSerial(year, month, day);
    const double time = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before the epoch the time is subtracted, so the fraction still measures the time of day:
    // 1899-12-29 06:00 is -1.25.
    return days < 0 ? days - time : days + time;
}

DateParts SplitDate(double serial) {
    DateParts p;
    // Non-finite serials and those beyond 3,000,000 days return p untouched.
    if (!std::isfinite(serial) || std::fabs(serial) > 3.0e6) return p;
    double whole = std::trunc(serial);
    int64_t seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    // Seconds are rounded to the nearest one, and a day that rounds up to 86400 carries to the
    // next day, away from zero for negative serials: 0.999999 gives day 1 at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += serial < 0 ? -1 : 1;
    }
    CivilFromDays(static_cast<int64_t>(whole) + kEpochOffset, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

bool ParseDate(std::string_view text, double& serial) {
    const std::string_view s = TrimBlanksAndTabs(text);
    // At most 64 characters are allowed after trimming.
    if (s.empty() || s.size() > 64) return false;
    std::vector<Token> tokens;
    if (!Tokenize(s, tokens)) return false;
    TokenReader r(tokens);
    double seconds = 0;
    // A time alone gives just the day fraction: "12:00" is 0.5.
    if (ReadTimePart(r, seconds)) {
        serial = seconds / 86400.0;
        return true;
    }
    r.pos = 0;
    int y = 0, m = 0, d = 0;
    if (!ReadDatePart(r, y, m, d)) return false;
    // After the date only a blank or "T" and then a time may follow, as in "2005-01-15T10:30".
    if (!r.AtEnd()) {
        if (!r.SepIs(' ') && !r.WordIs("T")) return false;
        if (!ReadTimePart(r, seconds)) return false;
    }
    serial = CombineDate(y, m, d, 0, 0, seconds);
    return true;
}

std::string FormatDate(double serial, std::string_view pattern) {
    const DateParts p = SplitDate(serial);
    std::string out;
    bool afterHour = false;
    auto two = [](int v) {
        std::string s = std::to_string(v);
        if (s.size() < 2) s.insert(s.begin(), '0');
        return s;
    };
    size_t i = 0;
    while (i < pattern.size()) {
        // Letters match in either case, and each run of one letter is one field.
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
        size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == static_cast<unsigned char>(c))
            ++run;
        // A single letter writes the number as it is, a pair or more with two digits at least.
        const auto number = [&](int v) { out += run >= 2 ? two(v) : std::to_string(v); };
        switch (c) {
            case 'y':
                // Three or more y write the full year, fewer its last two digits.
                out += run >= 3 ? std::to_string(p.year) : two(p.year % 100);
                break;
            case 'm':
                // An m run of one or two right after an h run is minutes, so "dd/mm/yyyy hh:mm"
                // writes 15 January 2005 09:05 as "15/01/2005 09:05". Four or more m write the
                // month name, three its abbreviation.
                if (afterHour && run <= 2)
                    number(p.minute);
                else if (run >= 4)
                    out += MonthNames[static_cast<size_t>(p.month)];
                else if (run == 3)
                    out += MonthAbbrevs[static_cast<size_t>(p.month)];
                else
                    number(p.month);
                break;
            case 'd':
                number(p.day);
                break;
            case 'h':
                number(p.hour);
                break;
            case 'n':
                number(p.minute);
                break;
            case 's':
                number(p.second);
                break;
            default:  // other text is copied and leaves an hour in force, as the ":" of "hh:mm"
                out.append(pattern.substr(i, run));
                i += run;
                continue;
        }
        // Every letter run other than h ends the hour context.
        afterHour = c == 'h';
        i += run;
    }
    return out;
}

// ---- Numeric helpers ------------------------------------------------------------------------------------

float MaxOf(float a, float b) {
    return a > b ? a : b;
}
float MinOf(float a, float b) {
    return a < b ? a : b;
}
bool IsClose(double a, double b, double tolerance) {
    // A negative tolerance is never met.
    return std::fabs(a - b) <= tolerance;
}

bool IsBetween(double x, double a, double b) {
    // Compared at single precision with the bounds in either order, so values that round to the
    // same float as a bound count as inside.
    const float xs = ToSingle(x), as = ToSingle(a), bs = ToSingle(b);
    return std::min(as, bs) <= xs && xs <= std::max(as, bs);
}

float Interpolate(double x, double x1, double y1, double x2, double y2) {
    // Ends closer than 1e-6 give y1 instead of dividing by nearly zero; the ratio is rounded to
    // float.
    if (std::fabs(x2 - x1) > 1e-6) {
        const float ratio = ToSingle((x - x1) / (x2 - x1));
        return ToSingle(y1 + ratio * (y2 - y1));
    }
    return ToSingle(y1);
}

double SafeLog10(double x, double deflt) {
    // An x that is not above 0 (NaN too) or that equals deflt returns deflt itself.
    return (x > 0 && x != deflt) ? std::log10(x) : deflt;
}

}  // namespace General_Utilities
