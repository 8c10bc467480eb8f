#include "SeriesFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>

#include "Formatting.h"
#include "ModelDays.h"
#include "WholeFile.h"

namespace SeriesFiles {

using General_Utilities::ParseFields;
using General_Utilities::ParseValue;

Outcome ReadTextFile(const std::string& path, std::string& content) {
    Loaded<std::string> read = qx::ReadWholeFile(path, kMaxTextBytes, "a measured data file");
    if (!read) return read.outcome;
    content = std::move(read.value);
    return Outcome::Ok();
}

bool LineCursor::Next(std::string_view& line) {
    if (rest_.empty()) return false;
    const size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    LineCursor cursor(content);
    for (std::string_view line; cursor.Next(line);) lines.push_back(line);
    return lines;
}

namespace {

// Reads the file for a series reader: nothing, and no message, when the path names nothing.
Outcome ReadSeriesFile(const std::string& path, std::string& content) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return Outcome::Cancelled();
    return ReadTextFile(path, content);
}

}  // namespace

Loaded<SeriesData> ReadColumnSeriesText(std::string_view content, int column) {
    Loaded<SeriesData> read;
    SeriesData& data = read.value;
    LineCursor cursor(content);
    std::string_view line;
    for (int header = 0; header < 3; ++header)
        if (!cursor.Next(line)) return read;
    while (data.Count() < kMaxColumnPoints && cursor.Next(line)) {
        const size_t n = cursor.Number() - 1;
        if (line.substr(0, 8).find_first_not_of(' ') == std::string_view::npos) break;
        const std::vector<std::string> fields = ParseFields(line);
        if (column < 1 || static_cast<size_t>(column) > fields.size() ||
            fields[static_cast<size_t>(column - 1)].empty()) {
            break;
        }
        const std::string& field = fields[static_cast<size_t>(column - 1)];
        const double x = General_Utilities::Val(fields[0]);
        const double y = General_Utilities::Val(field);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            read.outcome =
                Outcome::Ok("line " + std::to_string(n + 1) + ": \"" +
                            (std::isfinite(x) ? field : fields[0]) + "\" is beyond the range of a number.");
            break;
        }
        data.x.push_back(x);
        data.y.push_back(y);
    }
    return read;
}

Loaded<SeriesData> ReadColumnSeries(const std::string& path, int column) {
    std::string content;
    if (Outcome read = ReadSeriesFile(path, content); !read)
        return {read.IsCancelled() ? Outcome::Ok() : std::move(read)};
    return ReadColumnSeriesText(content, column);
}

Loaded<SeriesData> ReadDatedSeriesText(const std::string& name, std::string_view content, int column,
                                       int startYear) {
    Loaded<SeriesData> read;
    SeriesData& data = read.value;
    const double base = General_Utilities::ModelDayZero(startYear);
    LineCursor cursor(content);
    for (std::string_view line; cursor.Next(line);) {
        // Comments, and blank lines (which hold no date), cost no more than the search for their end.
        if (!line.empty() && line[0] == '*') continue;
        if (line.find_first_not_of(" \t,") == std::string_view::npos) continue;
        const std::vector<std::string> fields = ParseFields(line);
        // The date is made of the fields before the first numeric one (at most all but the last).
        size_t j = fields.size();
        double number = 0;
        for (size_t f = 0; f + 1 < fields.size(); ++f) {
            if (ParseValue(fields[f], number)) {
                j = f + 1;
                break;
            }
        }
        std::string dateText;
        for (size_t f = 0; f + 1 < j; ++f) dateText += (f ? " " : "") + fields[f];
        double date = 0;
        if (!General_Utilities::ParseDate(dateText, date) || j > fields.size()) continue;
        const size_t valueField = j + static_cast<size_t>(column) - 1;  // 1-based
        double value = 0;
        if (column < 1 || valueField > fields.size() || !ParseValue(fields[valueField - 1], value)) {
            read.outcome =
                Outcome::Ok("Error processing the file <" + name + ">!  Truncating at last valid point.");
            break;
        }
        data.x.push_back(date - base);
        data.y.push_back(value);
    }
    return read;
}

Loaded<SeriesData> ReadDatedSeries(const std::string& path, int column, int startYear) {
    std::string content;
    if (Outcome read = ReadSeriesFile(path, content); !read)
        return {read.IsCancelled() ? Outcome::Ok() : std::move(read)};
    return ReadDatedSeriesText(path, content, column, startYear);
}

}  // namespace SeriesFiles
