#include "CsvText.h"

#include <algorithm>
#include <array>

namespace qx {

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "318,529", "-0,5", "12,5m": a sign, digits, one comma, digits, letters.
bool DecimalCommaNumber(std::string_view f) {
    size_t i = 0;
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
    const size_t whole = i;
    while (i < f.size() && Digit(f[i])) ++i;
    if (i == whole || i == f.size() || f[i] != ',') return false;
    const size_t fraction = ++i;
    while (i < f.size() && Digit(f[i])) ++i;
    if (i == fraction) return false;
    while (i < f.size() && Letter(f[i])) ++i;
    return i == f.size();
}

// "1,234.5", "1.234,5", "12,345,678", "-1.234,5 m": digits in groups of three parted by one mark (a
// thousands separator), a fraction after the other mark or none, letters; with a comma in it.
bool GroupedNumber(std::string_view f) {
    size_t i = 0;
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) ++i;
    const size_t lead = i;
    while (i < f.size() && Digit(f[i])) ++i;
    if (i == lead || i - lead > 3 || i == f.size() || (f[i] != ',' && f[i] != '.')) return false;
    const char group = f[i], mark = group == ',' ? '.' : ',';
    while (i < f.size() && f[i] == group) {
        ++i;
        for (int d = 0; d < 3; ++d, ++i)
            if (i >= f.size() || !Digit(f[i])) return false;
    }
    if (i < f.size() && f[i] == mark) {
        const size_t fraction = ++i;
        while (i < f.size() && Digit(f[i])) ++i;
        if (i == fraction) return false;
    }
    while (i < f.size() && Letter(f[i])) ++i;
    return i == f.size() && f.find(',') != std::string_view::npos;
}

}  // namespace

bool IsCommaNumber(std::string_view field) {
    return DecimalCommaNumber(field) || GroupedNumber(field);
}

CsvLine SplitCsvLine(std::string_view line, std::string_view separators) {
    const bool blankParts = separators.find(' ') != std::string_view::npos;
    // The separators as a table of the byte values: a lookup a character, not a search.
    std::array<bool, 256> others{};
    for (const char c : separators)
        if (c != ' ') others[static_cast<unsigned char>(c)] = true;
    const auto otherSeparator = [&](char c) { return others[static_cast<unsigned char>(c)]; };
    // Blanks part fields only where nothing else does outside quotes. A quote opens a quoted field only
    // at a field's start, which a blank may be the start of here.
    bool blankMode = blankParts;
    {
        bool quote = false, start = true;
        for (size_t i = 0; i < line.size() && blankMode; ++i) {
            const char c = line[i];
            if (quote) {
                if (c == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"')
                        ++i;
                    else
                        quote = false;
                }
            } else if (otherSeparator(c)) {
                blankMode = false;
            } else if (c == ' ' || c == '\t') {
                start = true;
            } else if (c == '"' && start) {
                quote = true;
                start = false;
            } else {
                start = false;
            }
        }
    }
    const auto separator = [&](char c) {
        return blankMode ? c == ' ' || otherSeparator(c) : otherSeparator(c);
    };

    CsvLine out;
    std::string field;
    bool begun = false;        // the field has a character or a quote
    bool quoted = false;       // it began with a quote
    bool inQuote = false;
    size_t closedAt = 0;       // the field's length when its quote closed
    const auto finish = [&] {
        size_t keep = field.size();
        while (keep > (quoted ? closedAt : 0) && (field[keep - 1] == ' ' || field[keep - 1] == '\t')) --keep;
        field.resize(keep);
        const size_t number = out.fields.size() + 1;
        if (quoted && !inQuote && keep == closedAt) ++out.quoted;
        if (field.find(',') != std::string::npos) {
            const bool numeric = IsCommaNumber(field);
            size_t& first = numeric ? out.decimalComma : out.otherComma;
            if (first == 0) first = number;
        }
        out.fields.push_back(std::move(field));
        field.clear();
        begun = quoted = false;
        closedAt = 0;
    };
    for (size_t i = 0; i < line.size();) {
        const char c = line[i];
        if (inQuote) {
            // The quoted text up to the next quote goes in at once; two quotes stand for one.
            const size_t close = std::min(line.find('"', i), line.size());
            field.append(line.substr(i, close - i));
            if (close == line.size()) break;
            if (close + 1 < line.size() && line[close + 1] == '"') {
                field += '"';
                i = close + 2;
            } else {
                inQuote = false;
                closedAt = field.size();
                i = close + 1;
            }
            continue;
        }
        ++i;
        if (separator(c)) {
            // A run of blanks is one separator, and blanks at either end of the line part nothing.
            if (c == ' ' && !begun) continue;
            finish();
            continue;
        }
        if (!begun && (c == ' ' || c == '\t')) continue;
        if (!begun && c == '"') {
            begun = quoted = inQuote = true;
            continue;
        }
        begun = true;
        // The characters up to the next separator go in at once (a quote among them is text).
        const size_t start = i - 1;
        while (i < line.size() && !separator(line[i])) ++i;
        field.append(line.substr(start, i - start));
    }
    out.unclosed = inQuote;
    if (begun || !blankMode || out.fields.empty()) finish();
    return out;
}

}  // namespace qx
