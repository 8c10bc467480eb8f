// A line of a table that a spreadsheet saved as text ("CSV", tab-separated text), split as every CSV
// reader splits it, with what a reader of numbers written with a point needs to know of it: which
// fields stood in double quotes, and which field is a number written with a decimal comma.
//
// The three forms a spreadsheet of a decimal-comma locale writes, and how a reader tells them:
// - quoted cells (a text cell, or any cell that holds the separator): `"2 5 ! temperature"`,
//   `2021-01-01,08:00,"111,986"`: the fields of SplitCsvLine(line, ",\t") are their texts without
//   the quotes;
// - semicolons between the cells: SplitCsvLine(line, ";") gives more than one field, and its first
//   field is what the reader's first field holds (a number, a date);
// - decimal commas: `120,5<TAB>318,529` or `5 318,5`, split at tabs or blanks (SplitCsvLine(line,
//   "\t ")), gives fields whose `decimalComma` names one; in a line split at commas only a quoted field
//   can hold one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct CsvLine {
    // The fields, blanks and tabs around each dropped (a tab that is a separator parts fields instead).
    // A field that begins with a double quote is the text up to the closing quote, separators in it
    // included, two quotes in it standing for one; text after the closing quote is added as it stands.
    // An empty line is one empty field.
    std::vector<std::string> fields;
    // The fields that are a quoted text and nothing else (no text after the closing quote).
    size_t quoted = 0;
    // The line ends inside a quoted field: that field runs to the end of the line.
    bool unclosed = false;
    // The first field, counted from 1, that is a number written with a decimal comma: an optional sign,
    // digits, one comma, digits, and letters (a unit) or nothing after them ("318,529", "-0,5",
    // "12,5m"); or one written with thousands separators, of either locale, with a comma in it
    // ("1,234.5", "1.234,5", "12,345,678"); 0 for none. A decimal comma is also how a thousands
    // separator writes 1234 ("1,234").
    size_t decimalComma = 0;
    // The first field, counted from 1, that holds a comma and is no such number ("a, b", "1,2,3"); 0
    // for none.
    size_t otherComma = 0;
};

// Whether a field is a number written with a comma, as `decimalComma` counts one: a decimal comma
// ("318,529", "-0,5", "12,5m") or thousands separators with a comma among them ("1,234.5", "1.234,5",
// "12,345,678").
bool IsCommaNumber(std::string_view field);

// Splits `line` at each character of `separators` that stands outside double quotes. A blank among
// them parts fields at runs of blanks, and only in a line where no other separator stands outside
// quotes: with ",\t " the line "1, 2 3" is the fields "1" and "2 3", the line "1 2" the fields "1" and
// "2". Adjacent separators other than blanks hold an empty field between them ("1,,3" is three
// fields). No separator: the whole line is one field.
CsvLine SplitCsvLine(std::string_view line, std::string_view separators);

}  // namespace qx
