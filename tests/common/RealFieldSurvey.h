// Properties of the real-number field text, checked value by value: the field keeps its width and
// holds a number the model's reader takes, the value reads back as close as any text of the field
// could bring it, and saving what was read back writes the same text again.
//
// The closest reachable value is reckoned here independently of the formatter: from the value's
// exact decimal expansion, every grid of 10^q is cut below and above the value, each cut is written
// in its shortest form, and the texts that fit are read back through `Val` as the card reader does.
// Used by the unit tests with samples sized for a sanitised build and by bench_format_real with
// millions of values.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "Utilities.h"

namespace RealFieldSurvey {

inline float ReadBack(std::string_view text) {
    return static_cast<float>(Utilities::Val(text));
}

// Optional sign, digits with an optional point, optional "E" with an optional sign and one or two
// digits: what an F8.0-style field and `Val` both read whole.
inline bool IsFieldNumber(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            ++digits;
        else if (t[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (digits == 0) return false;
    if (i == t.size()) return true;
    if (t[i++] != 'E') return false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t exponentDigits = t.size() - i;
    if (exponentDigits < 1 || exponentDigits > 2) return false;
    return std::all_of(t.begin() + static_cast<std::ptrdiff_t>(i), t.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The layout's own text of a value in a field of a given width (PatternFieldText where it exists).
using LayoutText = std::string (*)(int width, float value);

// `width` columns: blanks, then a number of at most width-1 characters, or the layout's own text of
// the value read back when that fills the field. Without `layout`, the one text the 8-column layout
// fills its field with is taken: a negative mantissa with a negative exponent ("-.15E-06").
inline bool KeepsWidth(std::string_view field, int width, LayoutText layout) {
    if (static_cast<int>(field.size()) != width) return false;
    const size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view t = field.substr(first);
    if (!IsFieldNumber(t)) return false;
    if (static_cast<int>(t.size()) < width) return true;
    if (layout) return layout(width, ReadBack(field)) == field;
    return t.size() == 8 && t.substr(0, 2) == "-." && t.substr(4, 2) == "E-";
}

// The shortest text of digits x 10^exponent (digits without leading zeros, empty for 0): plain, or
// a mantissa with or without a point and an exponent.
inline std::string ShortestWriting(std::string digits, int exponent, bool negative) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back(), ++exponent;
    if (digits.empty()) return "0";
    const int n = static_cast<int>(digits.size());
    const auto exponentLength = [](int e) { return 1 + (e < 0) + (std::abs(e) >= 10) + 1; };  // "E-12"
    // Plain: "12500", "12.5", ".0125".
    int length = exponent >= 0 ? n + exponent : std::max(n, -exponent) + 1;
    int bestPoint = -2;  // -2 plain, -1 mantissa without a point, p: point after p digits
    for (int p = -1; p < n; ++p) {
        const int e = p < 0 ? exponent : exponent + n - p;
        if (std::abs(e) > 99) continue;
        const int l = n + (p < 0 ? 0 : 1) + exponentLength(e);
        if (l < length) length = l, bestPoint = p;
    }
    std::string out = negative ? "-" : "";
    if (bestPoint == -2) {
        if (exponent >= 0) return out + digits + std::string(static_cast<size_t>(exponent), '0');
        if (n > -exponent) {
            const auto whole = static_cast<size_t>(n + exponent);
            return out + digits.substr(0, whole) + "." + digits.substr(whole);
        }
        return out + "." + std::string(static_cast<size_t>(-exponent - n), '0') + digits;
    }
    int e = exponent;
    if (bestPoint >= 0) {
        const auto p = static_cast<size_t>(bestPoint);
        digits.insert(p, ".");
        e += n - bestPoint;
    }
    return out + digits + "E" + std::to_string(e);
}

// The smallest distance from `value` at which any text of at most `limit` characters reads back.
inline double BestError(float value, int limit) {
    if (value == 0.0f) return 0.0;
    // The exact decimal expansion: a single-precision value has at most 112 significant digits.
    char buffer[160];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(static_cast<double>(value)),
                                    std::chars_format::scientific, 120)
                          .ptr;
    const std::string_view scientific(buffer, static_cast<size_t>(end - buffer));  // "d.ddd...e-xx"
    const size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    digits += scientific.substr(2, e - 2);
    int decade = 0;
    std::from_chars(buffer + e + 1 + (scientific[e + 1] == '+' ? 1 : 0), end, decade);

    const bool negative = value < 0;
    const auto fitting = [&](const std::string& d, int exponent, std::string& text) {
        if (static_cast<int>(d.find_last_not_of('0') + 1) + (negative ? 1 : 0) > limit) return false;
        std::string t = ShortestWriting(d, exponent, negative);
        if (static_cast<int>(t.size()) > limit) return false;
        text = std::move(t);
        return true;
    };
    // With n significant digits the grid is 10^(decade - n + 1); the value is cut below (truncated)
    // and above. Reading back is monotonic, so the cut of the finest grid that fits is the closest
    // on its side.
    std::string below, above;
    for (int n = limit + 1; n >= 0 && below.empty(); --n)
        fitting(digits.substr(0, static_cast<size_t>(n)), decade - n + 1, below);
    for (int n = limit + 1; n >= 0 && above.empty(); --n) {
        if (digits.find_first_not_of('0', static_cast<size_t>(n)) == std::string::npos) continue;  // exact
        std::string up = digits.substr(0, static_cast<size_t>(n));
        int i = n - 1;
        while (i >= 0 && up[static_cast<size_t>(i)] == '9') up[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            fitting("1", decade + 1, above);  // all nines carry into the next power of ten
        else
            ++up[static_cast<size_t>(i)], fitting(up, decade - n + 1, above);
    }
    double best = std::numeric_limits<double>::infinity();
    for (const std::string& text : {below, above})
        if (!text.empty()) best = std::min(best, std::fabs(static_cast<double>(ReadBack(text)) - value));
    return best;
}

// How many random values a survey takes: QX_FORMAT_REAL_SAMPLES, else `usual`.
inline uint64_t SampleCount(uint64_t usual) {
    const char* text = std::getenv("QX_FORMAT_REAL_SAMPLES");
    return text ? std::strtoull(text, nullptr, 10) : usual;
}

struct Tally {
    uint64_t values = 0;
    uint64_t changedOnSecondSave = 0;
    uint64_t lessPreciseThanBest = 0;
    uint64_t widthBroken = 0;
    std::string firstFailure;
};

inline void Check(float value, int width, Tally& tally, LayoutText layout = nullptr) {
    ++tally.values;
    const std::string first = Utilities::FormatReal(width, value);
    const float back = ReadBack(first);
    const std::string second = Utilities::FormatReal(width, back);
    const double error = std::fabs(static_cast<double>(back) - value);
    const double best = BestError(value, width - 1);
    const bool width_ok = KeepsWidth(first, width, layout);
    const bool same = second == first;
    const bool precise = error <= best;
    tally.widthBroken += width_ok ? 0 : 1;
    tally.changedOnSecondSave += same ? 0 : 1;
    tally.lessPreciseThanBest += precise ? 0 : 1;
    if ((!width_ok || !same || !precise) && tally.firstFailure.empty()) {
        char v[32];
        std::to_chars(v, v + sizeof v, value);
        tally.firstFailure = std::string(v) + ": \"" + first + "\" then \"" + second + "\", error " +
                             std::to_string(error) + " against " + std::to_string(best);
    }
}

// Random bit patterns of finite values: every magnitude and sign equally often.
inline float RandomFinite(std::mt19937_64& random) {
    for (;;) {
        const auto bits = static_cast<uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) return f;
    }
}

// What a user types: one to seven significant digits, magnitudes from 1E-12 to 1E13, a quarter of
// them negative ("12.5", "0.03", "1.04E-05", "170043.8"), read as the card reader reads them.
inline float RandomTyped(std::mt19937_64& random) {
    const int n = static_cast<int>(random() % 7) + 1;
    uint64_t low = 1;
    for (int i = 1; i < n; ++i) low *= 10;
    const uint64_t digits = low + random() % (9 * low);
    const int exponent = static_cast<int>(random() % 19) - 12;
    const bool negative = random() % 4 == 0;
    return ReadBack((negative ? "-" : "") + std::to_string(digits) + "E" + std::to_string(exponent));
}

// Every value from `low` to `high`, both included.
template <class F>
void ForEachFloat(float low, float high, F f) {
    for (float v = low; v <= high; v = std::nextafter(v, std::numeric_limits<float>::infinity())) f(v);
}

}  // namespace RealFieldSurvey
