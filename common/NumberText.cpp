#include "NumberText.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace qx {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// "&H..." or "&O..." at the start of s.
bool ScanRadix(std::string_view s, ScannedNumber& out) {
    if (s.size() < 2 || s[0] != '&') return false;
    const char kind = Upper(s[1]);
    const int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
    if (base == 0) return false;
    uint64_t v = 0;
    size_t i = 2;
    int digits = 0;
    for (; i < s.size() && digits < (base == 16 ? 8 : 11); ++i, ++digits) {
        const char c = Upper(s[i]);
        int d;
        if (IsDigit(c))
            d = c - '0';
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= base) break;
        v = v * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
    }
    out.found = true;
    out.end = i;
    // Up to four hexadecimal digits the value is a 16-bit integer, above that a 32-bit one, as the
    // prefixes have always meant in these files.
    if (v <= 0xFFFF && (base == 16 ? digits <= 4 : true))
        out.value = static_cast<int16_t>(static_cast<uint16_t>(v));
    else
        out.value = static_cast<int32_t>(static_cast<uint32_t>(v & 0xFFFFFFFFu));
    return true;
}

}  // namespace

ScannedNumber ScanNumber(std::string_view s, char point, char group) {
    ScannedNumber out;
    if (ScanRadix(s, out)) return out;

    // A rough decimal exponent of the value, so that a result out of range is told apart as overflow or
    // underflow by the value and not by the exponent's sign alone ("0.000...1" without an exponent
    // underflows, "1000...0E-10" overflows). The common form (a "-" or no sign, digits with a "."
    // point, an "e" exponent) is read by from_chars where it stands; any other is first copied into that
    // form (`copy`).
    size_t i = 0;
    bool negative = false, copy = point != '.';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        copy = copy || s[i] == '+';
        ++i;
    }
    bool digits = false, seenPoint = false, leading = true;
    int wholeDigits = 0, zerosAfterPoint = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            digits = true;
            if (!seenPoint) {
                if (c != '0' || !leading) {
                    ++wholeDigits;
                    leading = false;
                }
            } else if (leading && c == '0') {
                ++zerosAfterPoint;
            } else {
                leading = false;
            }
        } else if (c == point && !seenPoint) {
            seenPoint = true;
        } else if (group != '\0' && c == group && !seenPoint && digits) {
            copy = true;  // a grouping character between whole digits carries nothing
        } else {
            break;
        }
    }
    if (!digits) return out;
    const size_t mantissaEnd = i;
    int exponent = 0;
    std::string e;  // the exponent as from_chars reads it, when copied
    if (i < s.size() && (Upper(s[i]) == 'E' || Upper(s[i]) == 'D')) {
        size_t j = i + 1;
        e = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        bool expDigits = false;
        for (; j < s.size() && IsDigit(s[j]); ++j) {
            if (e.size() < 12) e += s[j];  // more digits than this overflow anyway
            expDigits = true;
        }
        if (expDigits) {
            std::from_chars(e.data() + (e[1] == '+' ? 2 : 1), e.data() + e.size(), exponent);
            copy = copy || Upper(s[i]) == 'D' || j - i != e.size();  // a "D", or exponent digits left out
            i = j;
        } else {
            e.clear();
        }
    }
    const int magnitude = (wholeDigits > 0 ? wholeDigits - 1 : -zerosAfterPoint - 1) + exponent;
    out.found = true;
    out.end = i;
    std::from_chars_result r{};
    if (!copy) {
        r = std::from_chars(s.data(), s.data() + i, out.value);
    } else {
        std::string number = negative ? "-" : "";
        for (size_t k = negative || s[0] == '+' ? 1 : 0; k < mantissaEnd; ++k)
            if (IsDigit(s[k]))
                number += s[k];
            else if (s[k] == point)
                number += '.';
        number += e;
        r = std::from_chars(number.data(), number.data() + number.size(), out.value);
    }
    if (r.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            out.value =
                negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        else
            out.value = negative ? -0.0 : 0.0;
    } else if (r.ec != std::errc()) {
        out.value = 0;
    }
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

std::string QuotedPrefix(std::string_view field, size_t maxBytes) {
    size_t n = field.size();
    if (n > maxBytes) {
        n = maxBytes;
        // Back off to the start of a UTF-8 sequence; 8-bit text has no continuation bytes to worry about
        // beyond losing at most three characters.
        for (size_t back = 0; back < 3 && n > 0 && (static_cast<unsigned char>(field[n]) & 0xC0) == 0x80; ++back) --n;
    }
    std::string out = "\"";
    out.reserve(n + 5);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        out += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
    }
    if (n < field.size()) out += "...";
    out += '"';
    return out;
}

PointNumber WithDecimalPoint(std::string_view number) {
    const size_t firstComma = number.find(','), lastComma = number.rfind(','), point = number.rfind('.');
    PointNumber out;
    out.grouped = point != std::string_view::npos || firstComma != lastComma;
    const size_t decimalAt = point != std::string_view::npos && point > lastComma ? point
                             : firstComma == lastComma                            ? lastComma
                                                                                  : std::string_view::npos;
    for (size_t i = 0; i < number.size(); ++i) {
        if (i == decimalAt)
            out.text += '.';
        else if (number[i] != ',' && number[i] != '.')
            out.text += number[i];
    }
    // One to three digits (the first no 0), the comma, three digits: a group of thousands as much as
    // three decimals.
    const auto digits = [&](size_t from, size_t to) {
        if (from >= to) return false;
        for (size_t i = from; i < to; ++i)
            if (number[i] < '0' || number[i] > '9') return false;
        return true;
    };
    const size_t lead = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
    if (!out.grouped && firstComma != std::string_view::npos && firstComma - lead <= 3 &&
        digits(lead, firstComma) && number[lead] != '0' && number.size() == firstComma + 4 &&
        digits(firstComma + 1, number.size())) {
        out.thousands =
            std::string(number.substr(0, firstComma)) + std::string(number.substr(firstComma + 1));
    }
    return out;
}

CommaNumberNames NameCommaNumber(std::string_view number) {
    const PointNumber written = WithDecimalPoint(number);
    if (!written.thousands.empty())
        return {"a decimal comma or a thousands separator",
                QuotedPrefix(written.text) + " or " + QuotedPrefix(written.thousands)};
    return {written.grouped ? "a thousands separator" : "a decimal comma (or a thousands separator)",
            QuotedPrefix(written.text)};
}

bool HoldsDigitComma(std::string_view text) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == ',' && digit(text[i - 1]) && digit(text[i + 1])) return true;
    return false;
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

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = Upper(c);
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

}  // namespace qx
