#include "Utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "NumberText.h"

namespace Utilities {

namespace {

// Locale-independent formatting: a point is the decimal separator whatever the user's locale.
std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    std::string s(buffer, result.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// Digits from the first non-zero digit to the last non-zero digit of the mantissa: "100." has one,
// ".12E00" two, "-.00123" three. Trailing zeros carry no information the shorter text lacks.
int SignificantDigits(std::string_view text) {
    const size_t e = text.find_first_of("Ee");
    const std::string_view mantissa = text.substr(0, e);
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const size_t last = mantissa.find_last_of("123456789");
    int digits = 0;
    for (size_t i = first; i <= last; ++i)
        if (mantissa[i] >= '0' && mantissa[i] <= '9') ++digits;
    return digits;
}

// Mantissa from 0.1 to below 1 with `decimals` digits and no leading zero, "E", a minus sign only
// for a negative exponent, at least two exponent digits: ".123E08", "-.15E-06".
std::string ExponentText(double value, int decimals) {
    // %e gives d.ddd with correct rounding and the carry already in the exponent.
    const std::string e = ToChars(std::fabs(value), std::chars_format::scientific, decimals - 1);
    const size_t epos = e.find('E');
    std::string digits;
    for (size_t i = 0; i < epos; ++i)
        if (e[i] != '.') digits += e[i];
    int exponent = 0;
    std::from_chars(e.data() + epos + 1 + (e[epos + 1] == '+' ? 1 : 0), e.data() + e.size(), exponent);
    exponent += 1;  // d.ddd x 10^x is .dddd x 10^(x+1)
    std::string out = value < 0 ? "-." : ".";
    out += digits;
    out += 'E';
    if (exponent < 0) out += '-';
    const std::string ex = std::to_string(std::abs(exponent));
    if (ex.size() < 2) out += '0';
    out += ex;
    return out;
}

// Fixed-decimal pattern: rounded to `decimals`, no zeros after the last significant decimal, the
// point always written ("12345.7", "100.", "123457.").
std::string PatternText(double value, int decimals) {
    std::string s = ToChars(value, std::chars_format::fixed, decimals);
    if (decimals == 0) return s + ".";
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

// The Part-of-record pattern chosen by the nearest whole number b.
std::string PatternByMagnitude(double value) {
    double r = RoundHalfEven(value);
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

// The most precise correctly rounded text of at most `limit` characters, fixed or exponent style;
// a leading zero before the point is dropped. Empty when nothing fits.
std::string BestShortText(double value, size_t limit) {
    std::string best;
    int bestDigits = 0;
    for (int d = 9; d >= 0; --d) {
        std::string s = ToChars(value, std::chars_format::fixed, d);
        if (s.rfind("0.", 0) == 0)
            s.erase(0, 1);
        else if (s.rfind("-0.", 0) == 0)
            s.erase(1, 1);
        if (s.size() <= limit) {
            const int digits = SignificantDigits(s);
            if (digits > bestDigits) best = s, bestDigits = digits;
            break;
        }
    }
    for (int d = 9; d >= 1; --d) {
        const std::string s = ExponentText(value, d);
        if (s.size() <= limit) {
            const int digits = SignificantDigits(s);
            if (digits > bestDigits) best = s, bestDigits = digits;
            break;
        }
    }
    return best;
}

std::string Reformat(float value, int width) {
    const double v = value;
    const std::string pattern = PatternByMagnitude(v);
    const std::string alternative = BestShortText(v, static_cast<size_t>(std::max(width - 1, 1)));
    if (SignificantDigits(alternative) > SignificantDigits(pattern)) return alternative;
    return pattern;
}

std::string AlignRight(std::string_view text, int width) {
    std::string out;
    if (static_cast<int>(text.size()) < width) out.assign(static_cast<size_t>(width) - text.size(), ' ');
    out += text;
    return out;
}

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::string ShortestText(float value) {
    if (value == 0.0f) return "0";
    return ToChars(static_cast<double>(value), std::chars_format::general, 7);
}

std::string FormatReal(int width, float value) {
    std::string text = ShortestText(value);
    const size_t limit = static_cast<size_t>(std::max(width - 1, 0));
    if (text.find_first_of("Ee") != std::string::npos) {
        if (text.size() > limit) text = Reformat(value, width);
        return AlignRight(text, width);
    }
    if (text.size() > limit) return AlignRight(Reformat(value, width), width);

    const size_t point = text.find('.');
    const std::string integerPart = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (static_cast<int>(integerPart.size()) >= width - 2) return AlignRight(integerPart, width);
    std::string out = " " + integerPart + "." + fraction;
    if (static_cast<int>(out.size()) < width) out.append(static_cast<size_t>(width) - out.size(), '0');
    return out;
}

std::string FormatInteger(int width, int64_t value) {
    return " " + AlignRight(std::to_string(value), width - 1);
}

std::string FormatInteger(int width, float value) {
    return " " + AlignRight(ShortestText(value), width - 1);
}

std::string PadLeft(int width, std::string_view text) {
    return AlignRight(text, width);
}

std::string PadRight8(std::string_view text) {
    std::string out(text);
    if (out.size() < 8) out.append(8 - out.size(), ' ');
    return out;
}

double Val(std::string_view text) {
    // Blanks, tabs and line feeds are dropped wherever they stand before the number is read.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) s += c;
    return qx::LeadingNumber(s);
}

int32_t CeilDiv(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) + b - 1) / b);
}

std::string_view Field(std::string_view line, int k) {
    const size_t start = 8 + 8 * static_cast<size_t>(k - 1);
    if (start >= line.size()) return {};
    return line.substr(start, 8);
}

namespace {
template <class T, class F>
std::string FormatCard(std::span<const T> values, int32_t n, F format) {
    std::string out;
    int counter = 0;
    for (int32_t j = 1; j <= n; ++j) {
        out += format(values[static_cast<size_t>(j - 1)]);
        if (++counter == 9 && j != n) {
            out += "\r\n        ";
            counter = 0;
        }
    }
    return out;
}
}  // namespace

std::string FormatIntegerCard(std::span<const int32_t> values, int32_t n) {
    return FormatCard(values, n, [](int32_t v) { return FormatInteger(8, static_cast<int64_t>(v)); });
}

std::string FormatRealCard(std::span<const float> values, int32_t n) {
    return FormatCard(values, n, [](float v) { return FormatReal(8, v); });
}

std::string FormatTextCard(std::span<const std::string> values, int32_t n) {
    return FormatCard(values, n, [](const std::string& v) { return PadLeft(8, v); });
}

std::vector<int32_t> ParseIntegers(std::string_view line, int n) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int k = 1; k <= n; ++k) {
        const double r = RoundHalfEven(Val(Field(line, k)));
        const bool fits =
            r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max();
        out.push_back(fits ? static_cast<int32_t>(r) : 0);
    }
    return out;
}

std::vector<float> ParseReals(std::string_view line, int n) {
    std::vector<float> out;
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int k = 1; k <= n; ++k) out.push_back(static_cast<float>(Val(Field(line, k))));
    return out;
}

std::vector<std::string> ParseTexts(std::string_view line, int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int k = 1; k <= n; ++k) out.push_back(ToUpper(TrimBlanks(Field(line, k))));
    return out;
}

Loaded<std::filesystem::path> BackupFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kLastNumber = 999;  // a folder holding this many copies needs tidying, not more
    for (int i = 2; i <= kLastNumber; ++i) {
        fs::path candidate = path;
        candidate += std::to_string(i);
        std::error_code ec;
        if (fs::exists(candidate, ec) || ec) continue;
        // copy_options::none refuses to overwrite, so a name taken in between is not destroyed.
        if (fs::copy_file(path, candidate, fs::copy_options::none, ec)) return {Outcome::Ok(), candidate};
        if (ec == std::errc::file_exists) continue;
        return {Outcome::FileError("Could not make a backup copy of " + path.string() + " as " +
                                   candidate.string() + ": " + ec.message())};
    }
    return {Outcome::FileError("Could not make a backup copy of " + path.string() + ": every name up to " +
                               path.string() + std::to_string(kLastNumber) + " is taken.")};
}

}  // namespace Utilities
