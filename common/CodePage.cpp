/*
 * Converts text between the one-byte code page and UTF-8. Bytes below 80 and from A0 up are the
 * code point of the same number, and bytes 80 to 9F go through kHigh. FromCodePage turns each byte
 * into one code point. ToCodePage decodes the UTF-8 one code point at a time with NextCodePoint,
 * maps each back through ByteOf, and stops at the first that has no byte. Both return all-ASCII
 * text as a plain copy, since it is the same in both encodings.
 */
#include "CodePage.h"

#include <cstdint>

namespace qx {

namespace {

// Bytes 80 to 9F; the rest of the code page is the first 256 code points of Unicode.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

bool IsAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The code point that starts at text[i] and its length in bytes; 0 bytes when the text is not
// UTF-8 there.
char32_t NextCodePoint(std::string_view text, size_t i, size_t& length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    length = 0;
    int more = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    // C0 and C1 are left out because they could only lead an overlong two-byte form of a value
    // below 80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, c = lead & 0x07;
    } else {
        return 0;
    }
    // The last continuation byte sits at i + more, so it must lie inside the text: a lead E2 at i
    // = 3 of a 5-byte text needs index 5 and gives 0.
    if (i + static_cast<size_t>(more) >= text.size()) return 0;
    for (int k = 1; k <= more; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
    if ((more == 2 && c < 0x800) || (more == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
        (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    length = static_cast<size_t>(more) + 1;
    return c;
}

// The byte of a code point, or -1.
int ByteOf(char32_t c) {
    // Only the five unassigned bytes put a code point from 80 to 9F in kHigh, so U+0080 finds
    // nothing and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == c) return 0x80 + k;
    return -1;
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string FromCodePage(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    // Each byte from 80 up takes two UTF-8 bytes, and most of kHigh takes three, so this is only a
    // first guess at the size.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char32_t>(b));
    }
    return out;
}

std::optional<std::string> ToCodePage(std::string_view utf8, std::string* unwritable) {
    if (IsAscii(utf8)) return std::string(utf8);
    std::string out;
    // Each code point becomes one byte, so the output never outgrows the input.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 0;
        const char32_t c = NextCodePoint(utf8, i, length);
        // A length of 0 means the bytes at i are no UTF-8, and the report then quotes that one
        // byte.
        const int b = length > 0 ? ByteOf(c) : -1;
        if (b < 0) {
            if (unwritable) *unwritable = std::string(utf8.substr(i, length > 0 ? length : 1));
            return std::nullopt;
        }
        out += static_cast<char>(b);
        i += length;
    }
    return out;
}

size_t CharacterCount(std::string_view utf8) {
    size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace qx
