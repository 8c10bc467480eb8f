// The lines of the comma-separated bathymetry layout as a spreadsheet saves them.
//
// A spreadsheet that opens the layout and saves it as CSV again may put a cell in double quotes (a text
// cell such as the title "$  Bathymetry file ...", or every text cell), pad every row with empty cells
// to the widest row, and, in a locale that writes numbers with a decimal comma, separate the cells by
// semicolons; saved as "Text (tab-delimited)" it separates them by tabs. The layout is read with commas
// between the values (blanks and tabs around a value are allowed) and a point in each number: quotes are
// taken off a cell, empty cells after the last value are no values, and a row separated otherwise is
// named for its separator, never read as other numbers. The fields of a line are split as every CSV
// reader splits them (qx::SplitCsvLine).
#pragma once

#include <string>
#include <string_view>

namespace BthCsv {

// True when `firstLine` (without a byte-order mark) opens the comma-separated layout: its first
// character is "$", or a double quote and then "$" (the title cell quoted).
bool IsCsvTitle(std::string_view firstLine);

// For a row that did not read: what separates its values when it is not the comma, as the message
// says it ("semicolons", "tabs"): a field that holds a semicolon, or a tab between two of its
// characters. Empty when neither.
std::string ForeignSeparator(std::string_view line);

}  // namespace BthCsv
