#include "Utilities.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is to-nearest-even unless changed.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return r;
}

double Val(std::string_view text) {
    // Copy the characters that count, dropping the skipped ones wherever they stand.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!IsSkipped(c)) s += c;
    if (s.empty()) return 0.0;

    if (s[0] == '&' && s.size() > 1) {
        const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0) return 0.0;
        uint64_t v = 0;
        size_t i = 2;
        int digits = 0;
        for (; i < s.size() && digits < (base == 16 ? 8 : 11); ++i, ++digits) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            if (d >= base) break;
            v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        }
        // Up to 16 bits the value is a 16-bit integer, above that a 32-bit one, as the prefixes
        // have always meant in these files.
        if (v <= 0xFFFF && (base == 16 ? digits <= 4 : true))
            return static_cast<int16_t>(static_cast<uint16_t>(v));
        return static_cast<int32_t>(static_cast<uint32_t>(v & 0xFFFFFFFFu));
    }

    std::string number;
    size_t i = 0;
    if (s[i] == '+' || s[i] == '-') number += s[i++];
    bool point = false;
    bool digits = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigits = false;
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j) {
            if (exponent.size() < 12) exponent += s[j];  // more digits than this overflow anyway
            expDigits = true;
        }
        if (expDigits) number += exponent;
    }
    const char* begin = number.data();
    if (*begin == '+') ++begin;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, number.data() + number.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the exponent's sign.
        const size_t e = number.find('e');
        const bool negativeExponent = e != std::string::npos && e + 1 < number.size() && number[e + 1] == '-';
        if (negativeExponent) return 0.0;
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    }
    return value;
}

int32_t CeilDiv(int32_t a, int32_t b) {
    return static_cast<int32_t>((static_cast<int64_t>(a) + b - 1) / b);
}

std::string_view Field(std::string_view line, int k) {
    const size_t start = 8 + 8 * static_cast<size_t>(k - 1);
    if (start >= line.size()) return {};
    return line.substr(start, 8);
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    const size_t e = text.find_last_not_of(' ');
    return text.substr(b, e - b + 1);
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return text.substr(b);
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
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

BackupResult BackupFile(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kLastNumber = 999;  // a folder holding this many copies needs tidying, not more
    BackupResult result;
    for (int i = 2; i <= kLastNumber; ++i) {
        fs::path candidate = path;
        candidate += std::to_string(i);
        std::error_code ec;
        if (fs::exists(candidate, ec) || ec) continue;
        // copy_options::none refuses to overwrite, so a name taken in between is not destroyed.
        if (fs::copy_file(path, candidate, fs::copy_options::none, ec)) {
            result.ok = true;
            result.copy = candidate;
            return result;
        }
        if (ec == std::errc::file_exists) continue;
        result.message = "Could not make a backup copy of " + path.string() + " as " + candidate.string() +
                         ": " + ec.message();
        return result;
    }
    result.message = "Could not make a backup copy of " + path.string() + ": every name up to " +
                     path.string() + std::to_string(kLastNumber) + " is taken.";
    return result;
}

}  // namespace Utilities
