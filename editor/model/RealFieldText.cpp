#include "RealFieldText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "Utilities.h"

namespace Utilities {

namespace {

// ---------------------------------------------------------------------------------------------
// The layout's fixed patterns.

// Mantissa from 0.1 to below 1 with `decimals` digits and no leading zero, "E", a minus sign only
// for a negative exponent, at least two exponent digits: ".123E08", "-.15E-06".
std::string ExponentText(double value, int decimals) {
    // The scientific form rounds correctly and carries into the exponent: "d.dde+xx".
    char buffer[64];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, decimals - 1)
                          .ptr;
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));
    const size_t e = scientific.find('e');
    std::string out = value < 0 ? "-." : ".";
    for (char c : scientific.substr(0, e))
        if (c != '.') out += c;
    int exponent = 0;
    const char* first = buffer + e + 1;
    if (*first == '+') ++first;
    std::from_chars(first, end, exponent);
    exponent += 1;  // d.dd x 10^x is .ddd x 10^(x+1)
    out += 'E';
    if (exponent < 0) out += '-';
    if (std::abs(exponent) < 10) out += '0';
    out += std::to_string(std::abs(exponent));
    return out;
}

// Fixed-decimal pattern: rounded to `decimals`, no zeros after the last significant decimal, the
// point always written ("12345.7", "100.", "123457.").
std::string PatternText(double value, int decimals) {
    char buffer[64];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::string s(buffer, static_cast<size_t>(end - buffer));
    if (decimals == 0) return s + ".";
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

// The pattern chosen by the nearest whole number b.
std::string PatternByMagnitude(double value) {
    const double r = RoundHalfEven(value);
    int64_t b;
    if (r >= 9.2e18)
        b = std::numeric_limits<int64_t>::max();
    else if (r <= -9.2e18)
        b = std::numeric_limits<int64_t>::min();
    else
        b = static_cast<int64_t>(r);
    if (b >= 10000000) return ExponentText(value, 3);
    if (b >= 100000 && b <= 999998) return PatternText(value, 0);
    if (b >= 10000 && b <= 99998) return PatternText(value, 1);
    if (b >= 1000 && b <= 9998) return PatternText(value, 2);
    if (b >= 100 && b <= 998) return PatternText(value, 3);
    if (b >= 2 && b <= 98) return PatternText(value, 4);
    return ExponentText(value, 2);
}

// ---------------------------------------------------------------------------------------------
// Every text a field can hold.
//
// A field text is an optional sign, digits with an optional point, and an optional exponent: "E",
// an optional sign and one or two digits. Every such text stands for a decimal number, and the card
// reader takes it to the double nearest that number and then to single precision. So the texts
// that read back closest to a value are found among decimal numbers: on each grid of spacing 10^q
// the two grid points next to the value (any other point of the grid reads back no closer, reading
// being monotonic, and its text is no shorter), and the power of ten above it. The grids run from
// the one whose points are a single digit above the value down to the finest a text of the field's
// width can hold.

// A single-precision value has a text of at most 14 characters that reads back exactly (nine
// significant digits, a sign and a two-digit exponent), so wider fields gain nothing from a longer
// search.
constexpr int kSearchLimit = 14;

constexpr int kPowerRange = 80;  // the grids of every finite single-precision value and their scaling

// Correctly rounded, as the reader's own parse would give them.
const std::array<double, 2 * kPowerRange + 1> kPowersOfTen = [] {
    std::array<double, 2 * kPowerRange + 1> t{};
    for (int e = -kPowerRange; e <= kPowerRange; ++e) {
        const std::string s = "1e" + std::to_string(e);
        std::from_chars(s.data(), s.data() + s.size(), t[static_cast<size_t>(e + kPowerRange)]);
    }
    return t;
}();

double PowerOfTen(int exponent) {
    return kPowersOfTen[static_cast<size_t>(exponent + kPowerRange)];
}

// digits x 10^exponent, the digits without trailing zeros (0 is {0, 0}).
struct Decimal {
    uint64_t digits = 0;
    int exponent = 0;
};

Decimal Normalised(uint64_t digits, int exponent) {
    if (digits == 0) return {};
    while (digits % 10 == 0) digits /= 10, ++exponent;
    return {digits, exponent};
}

int DigitCount(uint64_t digits) {
    int n = 1;
    while (digits >= 10) digits /= 10, ++n;
    return n;
}

// How a decimal is written: plain ("125", "12.5", ".0125") or with an exponent, the mantissa's point
// after `point` digits or, for -1, no point ("125E-7", ".1234567890E5").
struct Form {
    bool exponent = false;
    int point = -1;
    int length = 0;
};

int ExponentLength(int exponent) {
    return (exponent < 0 ? 1 : 0) + (std::abs(exponent) >= 10 ? 2 : 1);
}

// The shortest way to write the decimal; on equal length the plain form. A point in the mantissa
// costs a character, so it pays only where it shortens the exponent by two ("E-12" to "E3"), which
// takes ten digits or more; leading or trailing zeros in a mantissa never pay.
Form ShortestForm(Decimal d, bool negative) {
    if (d.digits == 0) return {false, -1, 1};
    const int sign = negative ? 1 : 0;
    const int n = DigitCount(d.digits);
    const int plain = d.exponent >= 0 ? n + d.exponent : n > -d.exponent ? n + 1 : 1 - d.exponent;
    Form best{false, -1, sign + plain};
    const auto consider = [&](int point) {
        const int exponent = point < 0 ? d.exponent : d.exponent + n - point;
        if (std::abs(exponent) > 99) return;
        const int length = sign + n + (point < 0 ? 0 : 1) + 1 + ExponentLength(exponent);
        if (length < best.length) best = {true, point, length};
    };
    consider(-1);
    if (n >= 10)
        for (int p = 0; p < n; ++p) consider(p);
    return best;
}

std::string Render(Decimal d, bool negative, Form form) {
    if (d.digits == 0) return "0";
    const std::string digits = std::to_string(d.digits);
    const int n = static_cast<int>(digits.size());
    std::string out = negative ? "-" : "";
    if (!form.exponent) {
        if (d.exponent >= 0) return out + digits + std::string(static_cast<size_t>(d.exponent), '0');
        if (n > -d.exponent) {
            const size_t whole = static_cast<size_t>(n + d.exponent);
            return out + digits.substr(0, whole) + "." + digits.substr(whole);
        }
        return out + "." + std::string(static_cast<size_t>(-d.exponent - n), '0') + digits;
    }
    int exponent = d.exponent;
    if (form.point < 0) {
        out += digits;
    } else {
        const size_t point = static_cast<size_t>(form.point);
        out += digits.substr(0, point) + "." + digits.substr(point);
        exponent += n - form.point;
    }
    return out + "E" + std::to_string(exponent);
}

// The single-precision value the card reader makes of the decimal: the nearest double, then single
// precision, as `Val` and the reals' parse do.
float ReadBack(Decimal d, bool negative) {
    if (d.digits == 0) return 0.0f;
    double x;
    if (d.digits <= (uint64_t{1} << 53) && std::abs(d.exponent) <= 22) {
        // Both factors are exact doubles, so one correctly rounded operation gives the nearest double.
        x = d.exponent >= 0 ? static_cast<double>(d.digits) * PowerOfTen(d.exponent)
                            : static_cast<double>(d.digits) / PowerOfTen(-d.exponent);
    } else {
        char buffer[48];
        char* p = std::to_chars(buffer, buffer + 24, d.digits).ptr;
        *p++ = 'e';
        p = std::to_chars(p, buffer + sizeof buffer, d.exponent).ptr;
        if (std::from_chars(buffer, p, x).ec == std::errc::result_out_of_range)
            x = d.exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    const float f = static_cast<float>(x);
    return negative ? -f : f;
}

// A field text as the reader takes it. The texts written here are blanks and then a plain number,
// which `Val` hands whole to the same correctly rounded parse; parsing them directly saves its
// character-by-character copy on every field of a save.
float ReadField(std::string_view text) {
    const std::string_view number = TrimLeadingBlanks(text);
    double x = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), x);
    if (ec != std::errc() || end != number.data() + number.size()) x = Val(text);
    return static_cast<float>(x);
}

// Calls visit(decimal, form, distance) for the grid points next to `magnitude` whose texts fit in
// `limit` characters, grid by grid from the coarsest; `distance` is the point's distance from the
// magnitude in units of its grid. Stops after the grid on which visit returned true, and after the
// first grid within the value's decade where nothing fits: texts of finer grids are no shorter.
template <class Visit>
void VisitNeighbours(double magnitude, bool negative, int limit, Visit visit) {
    // The decade may be off by one near a power of ten; the range of grids allows for that.
    const int decade = static_cast<int>(std::floor(std::log10(magnitude)));
    for (int q = decade + 2; q >= decade - limit; --q) {
        const double scaled = magnitude * PowerOfTen(-q);
        // The product is within a few units of 1E-16 of the true quotient: where that could put the
        // floor on the wrong side, take a whole number more on either side.
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        const double doubt = 1e-6 + scaled * 1e-15;
        double lo = whole, hi = whole + 1;
        if (fraction < doubt || fraction > 1 - doubt) {
            const double nearest = std::round(scaled);
            lo = std::max(nearest - 1, 0.0);
            hi = nearest + 1;
        }
        bool stop = false, fits = false;
        for (double d = lo; d <= hi; ++d) {
            const Decimal decimal = Normalised(static_cast<uint64_t>(d), q);
            const int sign = negative && decimal.digits != 0 ? 1 : 0;  // zero is written "0"
            if (sign + DigitCount(decimal.digits) > limit) continue;
            const Form form = ShortestForm(decimal, negative);
            if (form.length > limit) continue;
            fits = true;
            stop |= visit(decimal, form, std::fabs(d - scaled));
        }
        if (stop || (!fits && q < decade)) return;
    }
}

bool IsExponentText(std::string_view text) {
    return text.find('E') != std::string_view::npos;
}

// The text written for a value that some field text reads back to exactly: the layout's own text
// when it reads back to the value, otherwise the shortest text of at most `limit` characters that
// does (plain before exponent form, then the decimal nearest the value). Empty when no text fits.
std::string TextReadingBackAs(float value, int width, int limit) {
    std::string pattern = PatternFieldText(width, value);
    if (static_cast<int>(pattern.size()) <= width && ReadField(pattern) == value) return pattern;

    const bool negative = value < 0;
    bool found = false;
    Decimal best;
    Form bestForm;
    double bestDistance = 0;
    // The shortest text lies on the coarsest grid with a point that reads back as the value: texts
    // of finer grids in the same decade are no shorter.
    VisitNeighbours(
        std::fabs(static_cast<double>(value)), negative, limit, [&](Decimal d, Form form, double distance) {
            if (ReadBack(d, negative) != value) return false;
            const bool better = !found || form.length < bestForm.length ||
                                (form.length == bestForm.length &&
                                 (form.exponent < bestForm.exponent ||
                                  (form.exponent == bestForm.exponent && distance < bestDistance)));
            if (better) found = true, best = d, bestForm = form, bestDistance = distance;
            return true;
        });
    if (!found) return {};
    return PadLeft(width, Render(best, negative, bestForm));
}

// Of two texts that are equally close, the one the field shows: the shorter, then plain before
// exponent form, then the smaller magnitude.
bool Preferred(std::string_view a, float aValue, std::string_view b, float bValue) {
    a = TrimBlanks(a);
    b = TrimBlanks(b);
    if (a.size() != b.size()) return a.size() < b.size();
    if (IsExponentText(a) != IsExponentText(b)) return !IsExponentText(a);
    return std::fabs(aValue) < std::fabs(bValue);
}

}  // namespace

std::string PatternFieldText(int width, float value) {
    const std::string text = ShortestText(value);
    const size_t limit = static_cast<size_t>(std::max(width - 1, 0));
    if (text.size() > limit) return PadLeft(width, PatternByMagnitude(value));
    if (IsExponentText(text)) return PadLeft(width, text);

    const size_t point = text.find('.');
    const std::string integerPart = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (static_cast<int>(integerPart.size()) >= width - 2) return PadLeft(width, integerPart);
    std::string out = " " + integerPart + "." + fraction;
    if (static_cast<int>(out.size()) < width) out.append(static_cast<size_t>(width) - out.size(), '0');
    return out;
}

// The text is a function of the value it reads back to, so a value read from a saved file is saved
// again with the same text. Among all texts of at most width-1 characters, and the layout's own text,
// the ones that read back closest to the value win; they read back to one value, or to two at the
// same distance on either side, of which the layout's own text picks when it is among them. That
// value is then written with its own text (see TextReadingBackAs).
std::string FormatReal(int width, float value) {
    std::string pattern = PatternFieldText(width, value);
    const int limit = std::min(width - 1, kSearchLimit);
    if (!std::isfinite(value) || limit < 1) return pattern;
    const bool patternFits = static_cast<int>(pattern.size()) <= width;
    const float patternBack = ReadField(pattern);
    if (patternFits && patternBack == value) return pattern;  // the common case: a short decimal

    struct Closest {
        float back;
        Decimal decimal;
    } closest[2];
    int count = 0;
    double error = std::numeric_limits<double>::infinity();
    const auto distance = [value](float back) {
        return std::fabs(static_cast<double>(back) - static_cast<double>(value));
    };
    const bool negative = value < 0;
    VisitNeighbours(std::fabs(static_cast<double>(value)), negative, limit, [&](Decimal d, Form, double) {
        const float back = ReadBack(d, negative);
        const double e = distance(back);
        if (e < error)
            error = e, count = 1, closest[0] = {back, d};
        else if (e == error && count == 1 && back != closest[0].back)
            closest[1] = {back, d}, count = 2;
        return false;
    });

    std::string text;
    float chosen = 0;
    if (patternFits && distance(patternBack) <= error) {
        chosen = patternBack;
        text = TextReadingBackAs(patternBack, width, limit);
        if (text.empty()) text = pattern;
    } else {
        for (int i = 0; i < count; ++i) {
            std::string candidate = TextReadingBackAs(closest[i].back, width, limit);
            if (candidate.empty())
                candidate = PadLeft(
                    width, Render(closest[i].decimal, negative, ShortestForm(closest[i].decimal, negative)));
            if (text.empty() || Preferred(candidate, closest[i].back, text, chosen))
                text = std::move(candidate), chosen = closest[i].back;
        }
    }
    return text.empty() ? pattern : text;
}

}  // namespace Utilities
