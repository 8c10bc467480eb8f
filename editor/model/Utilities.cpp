/*
 * Formats and parses the 8-column fields of card lines and backs up files. Numbers are written
 * with std::to_chars, so the decimal separator is always a point whatever the locale. Fields are
 * read by cutting the line at fixed columns (Field) and handing the text to the lenient Val, whose
 * blanks are first stripped by ScanField. The card formatters join per-value field texts and break
 * the line after every nine values, matching the readers that take nine fields a line.
 */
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
    // An upper-case exponent letter gives the layout's "E" form, such as "1E-05".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string AlignRight(std::string_view text, int width) {
    std::string out;
    // A text that is already as wide as the field, or wider, is returned whole, never cut.
    if (static_cast<int>(text.size()) < width) out.assign(static_cast<size_t>(width) - text.size(), ' ');
    out += text;
    return out;
}

bool IsSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::string ShortestText(float value) {
    // Both 0 and -0 compare equal to zero here, so a negative zero is written "0", never "-0".
    if (value == 0.0f) return "0";
    return ToChars(static_cast<double>(value), std::chars_format::general, 7);
}

std::string FormatInteger(int width, int64_t value) {
    // For example, FormatInteger(8, 123) pads "123" to the 7 remaining columns and prefixes a
    // blank: "     123".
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

namespace {

// The leading number of a field: blanks, tabs and line feeds are dropped wherever they stand before
// the number is read.
qx::ScannedNumber ScanField(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // Removing blanks before scanning makes "1 2.5" scan as "12.5".
    for (char c : text)
        if (!IsSkipped(c)) s += c;
    return qx::ScanNumber(s);
}

}  // namespace

double Val(std::string_view text) {
    return ScanField(text).value;
}

bool HoldsNumber(std::string_view text) {
    return ScanField(text).found;
}

bool IsNumberField(std::string_view text) {
    // By its form alone, without converting: Val has read the value already. The "&H" and "&O"
    // prefixes are Val's own; the model's reader takes decimal numbers only.
    size_t i = 0;
    const auto next = [&]() -> char {
        while (i < text.size() && IsSkipped(text[i])) ++i;
        return i < text.size() ? text[i] : '\0';
    };
    const auto digits = [&] {
        int count = 0;
        // next() skips blanks before each character, so "1 2" counts as two digits.
        for (char c = next(); c >= '0' && c <= '9'; c = next(), ++count) ++i;
        return count;
    };
    char c = next();
    if (c == '\0') return true;  // blank: read as 0
    if (c == '+' || c == '-') ++i;
    int mantissa = digits();
    if (next() == '.') {
        ++i;
        mantissa += digits();
    }
    // A sign or a point alone, such as "-" or ".", has no mantissa digits and is rejected. "-.5"
    // passes, with one digit after the point.
    if (mantissa == 0) return false;
    c = next();
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        ++i;
        c = next();
        if (c == '+' || c == '-') ++i;
        // "1E+" has no exponent digits and is rejected.
        if (digits() == 0) return false;
    }
    // Any character left over, such as ",5" in "1,5", rejects the field.
    return next() == '\0';
}

int32_t CeilDiv(int32_t a, int32_t b) {
    // The sum is taken in 64 bits, so a + b - 1 cannot overflow. For example, CeilDiv(10, 9) = (10
    // + 8) / 9 = 2 lines.
    return static_cast<int32_t>((static_cast<int64_t>(a) + b - 1) / b);
}

std::string_view Field(std::string_view line, int k) {
    // Field 1 starts at offset 8, field 2 at 16. substr shortens the last field when the line ends
    // inside it.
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
        // After nine values, unless the last value has been written, a continuation line begins.
        // With n = 10 that gives nine values, the break, then one value; with n = 9 there is no
        // break at all.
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
        // Fractions round half to even, so "2.5" gives 2. A value outside the int32_t range is
        // stored as 0.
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
    // Text fields are trimmed of blanks and upper-cased, so " on" is read as "ON".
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
        // A name that exists, or whose existence cannot be checked, is skipped.
        if (fs::exists(candidate, ec) || ec) continue;
        // copy_options::none refuses to overwrite, so a name taken in between is not destroyed.
        if (fs::copy_file(path, candidate, fs::copy_options::none, ec)) return {Outcome::Ok(), candidate};
        // A name taken between the check and the copy is skipped rather than overwritten.
        if (ec == std::errc::file_exists) continue;
        return {Outcome::FileError("Could not make a backup copy of " + path.string() + " as " +
                                   candidate.string() + ": " + ec.message())};
    }
    // Reached only when every name from 2 to kLastNumber was taken or failed the existence check.
    return {Outcome::FileError("Could not make a backup copy of " + path.string() + ": every name up to " +
                               path.string() + std::to_string(kLastNumber) + " is taken.")};
}

}  // namespace Utilities
