// Readers of the text files that hold a measured series through time (the headwater elevations).
//
// The column layout: three header lines, then one point a line, x in field 1 and y in the field the
// caller names; reading stops at the end of the file, at a line whose first 8 characters are blank, or
// at a line without the wanted field. Numbers are read as far as they go ("12.5 m" is 12.5); one beyond
// the range of a double ends the reading with a message naming the line.
//
// The dated layout: no header; lines starting with "*" are comments; each line starts with a date and
// time spread over the fields before the first numeric one, and the value is the field `column` - 1
// after that first numeric field. x is the date in days since 1 January 00:00 of the start year.
//
// A reader gives the points it read and an outcome: Ok, with a warning naming the line when the reading
// stopped early (the points before it stay). Points are counted from 0 (x[n], y[n]). Fields are split as
// measured-data lines are (commas, tabs or blanks, a trailing "!" comment cut); numbers are read with "." as
// the decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

struct SeriesData {
    std::vector<double> x;
    std::vector<double> y;
    size_t Count() const { return x.size(); }
};

namespace SeriesFiles {

constexpr size_t kMaxColumnPoints = 100000;

// A missing file gives no points and no message; a path that names no regular file (a folder, a
// named pipe, a device) or a file that cannot be read is refused with the reason.
Loaded<SeriesData> ReadColumnSeries(const std::string& path, int column);
Loaded<SeriesData> ReadColumnSeriesText(std::string_view content, int column);

// A missing file gives no points and no message, other paths fail as for the column layout. A line
// whose value is not a number ends the reading with the warning "Error processing the file <path>!
// Truncating at last valid point.".
Loaded<SeriesData> ReadDatedSeries(const std::string& path, int column, int startYear);
Loaded<SeriesData> ReadDatedSeriesText(const std::string& name, std::string_view content, int column,
                                       int startYear);

// Reads a whole text file through qx::ReadWholeFile: a file error naming the file when it cannot be
// read, refused when it is no regular file (a named pipe would block the read for ever) or larger than
// kMaxTextBytes, far above any real measured data or export file.
constexpr uintmax_t kMaxTextBytes = uintmax_t{256} << 20;
Outcome ReadTextFile(const std::string& path, std::string& content);
// The lines of a text one after another, without a table of them, so that reading a file costs no
// memory beyond its text and what is kept of it: a line ends at a line feed, a carriage return before
// it is dropped, and a last line without a line feed counts.
class LineCursor {
  public:
    explicit LineCursor(std::string_view content) : rest_(content) {}
    // The next line; false after the last.
    bool Next(std::string_view& line);
    // The number of the line last returned, from 1.
    size_t Number() const { return number_; }

  private:
    std::string_view rest_;
    size_t number_ = 0;
};
// Splits text into lines as LineCursor does.
std::vector<std::string_view> SplitLines(std::string_view content);

}  // namespace SeriesFiles
