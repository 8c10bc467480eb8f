/*
 * Turns the stored texts of settings and project files into typed values, with the caller's
 * default as the fallback, and writes dates in a form the date reader takes back. The number
 * readers rely on ReadNumber writing its field only on a successful read. DblIfNumeric alone
 * follows the current C locale. KeptValueMessage builds the note a reader leaves when it keeps a
 * value.
 */
#include "IniStore.h"

#include "IniKeys.h"

#include <clocale>
#include <cmath>

// ---- Readers ------------------------------------------------------------------------------------------

namespace General_Utilities {

float NumOrDefault(std::string_view text, float deflt) {
    // ReadNumber changes deflt only when the text reads as a number in the single range, so deflt
    // comes back as either the read value or the default.
    ReadNumber(text, deflt);
    return deflt;
}

double DblOrDefault(std::string_view text, double deflt) {
    ReadNumber(text, deflt);
    return deflt;
}

bool BoolOrDefault(std::string_view text, bool deflt) {
    const std::string_view t = TrimBlanks(text);
    if (t.empty()) return deflt;
    if (t == "-1") return true;
    // Any other non-blank text, such as "0", "No" or "abc", gives false, not the default.
    const char c = t[0];
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

std::string TextOrDefault(std::string_view text, std::string_view deflt) {
    const std::string_view t = TrimBlanks(text);
    return std::string(t.empty() ? deflt : t);
}

double DateOrDefault(std::string_view text, double deflt) {
    if (TrimBlanks(text).empty()) return deflt;
    double serial = deflt;
    return ParseDate(text, serial) ? serial : deflt;
}

float ValIfNumeric(std::string_view text) {
    return IsNumeric(text) ? ToSingle(Val(text)) : 0.0f;
}

double DblIfNumeric(std::string_view text) {
    const std::lconv* lc = std::localeconv();
    // The locale's character counts only when its string is exactly one character long; an empty
    // or longer string gives '\0'.
    const auto single = [](const char* s) { return s && s[0] && !s[1] ? s[0] : '\0'; };
    char point = lc ? single(lc->decimal_point) : '\0';
    if (point == '\0') point = '.';
    char group = lc ? single(lc->thousands_sep) : '\0';
    // With no usable grouping character, or one equal to the point, the other of "." and "," is
    // taken: a point of ',' gets '.' as group.
    if (group == '\0' || group == point) group = point == '.' ? ',' : '.';
    double value = 0;
    return ParseNumber(text, point, group, value) ? value : 0.0;
}

std::string DateText(double serial) {
    // The reader takes a year of four digits only, so a year before 1000 keeps its leading zeros:
    // what a save writes, the next start reads back.
    std::string text = FormatDate(serial, "yyyy-mm-dd hh:nn:ss");
    const size_t dash = text.find('-');
    // For year 999 the dash is at index 3, so one '0' is inserted, giving "0999-...".
    if (dash != std::string::npos && dash < 4 && text[0] != '-') text.insert(0, 4 - dash, '0');
    return text;
}

}  // namespace General_Utilities

std::string KeptValueMessage(long line, std::string_view section, std::string_view key, std::string_view text,
                             std::string_view why, std::string_view kept) {
    std::string place;
    // Joins the parts with ", ", so leaving out the line still leaves no stray separator.
    const auto part = [&place](const std::string& what) { place += (place.empty() ? "" : ", ") + what; };
    if (line > 0) part("line " + std::to_string(line));
    part("section [" + std::string(section) + "]");
    part("key " + std::string(key));
    return place + ": " + qx::QuotedPrefix(qx::TrimBlanks(text)) + " " + std::string(why) + "; " +
           std::string(kept) + " is kept.";
}
