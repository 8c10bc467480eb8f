// The lines of the comma-separated bathymetry layout as a spreadsheet saves them.
//
// A spreadsheet that opens the layout and saves it as CSV again may put a cell in double quotes (a text
// cell such as the title "$  Bathymetry file ...", or every text cell), pad every row with empty cells
// to the widest row, and, in a locale that writes numbers with a decimal comma, separate the cells by
// semicolons; saved as "Text (tab-delimited)" it separates them by tabs. The layout is read with commas
// between the values (blanks and tabs around a value are allowed) and a point in each number: quotes are
// taken off a cell, empty cells after the last value are no values, and a row separated otherwise is
// named for its separator, never read as other numbers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace BthCsv {

// True when `firstLine` (without a byte-order mark) opens the comma-separated layout: its first
// character is "$", or a double quote and then "$" (the title cell quoted).
bool IsCsvTitle(std::string_view firstLine);

// The fields of one line, left to right. A field whose first character after blanks is a double quote
// runs to the closing quote, commas inside included, and is the text between the quotes (a doubled
// quote inside stays doubled: such a field is no number anyway); text after the closing quote keeps
// the whole field as it stands. Any other field runs to the next comma, blanks kept.
class Fields {
  public:
    explicit Fields(std::string_view line) : line_(line) {}
    // The next field; false after the last. A line of no commas is one field; an empty line too.
    bool Next(std::string_view& field);

  private:
    std::string_view line_;
    size_t pos_ = 0;
    bool done_ = false;
};

// For a row that did not read: what separates its values when it is not the comma, as the message
// says it ("semicolons", "tabs"): a field that holds a semicolon, or a tab between two of its
// characters. Empty when neither.
std::string ForeignSeparator(std::string_view line);

}  // namespace BthCsv
