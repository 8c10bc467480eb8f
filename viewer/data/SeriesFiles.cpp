#include "SeriesFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>

#include "Formatting.h"
#include "ModelDays.h"
#include "NumberText.h"
#include "WholeFile.h"

namespace SeriesFiles {

using General_Utilities::ParseFields;
using General_Utilities::ParseValue;

Outcome ReadTextFile(const std::string& path, std::string& content) {
    Loaded<std::string> read = qx::ReadWholeFile(path, kMaxTextBytes, "a measured data file");
    if (!read) return read.outcome;
    if (Outcome utf16 = qx::RefuseUtf16(path, read.value); !utf16) return utf16;
    content = std::move(read.value);
    return Outcome::Ok();
}

std::vector<std::string_view> SplitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    LineCursor cursor(content);
    for (std::string_view line; cursor.Next(line);) lines.push_back(line);
    return lines;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t,") == std::string_view::npos;
}

bool ParseLeadingValue(std::string_view field, double& value) {
    const std::string_view text = qx::TrimBlanks(field);
    const qx::ScannedNumber number = qx::ScanNumber(text);
    if (!number.found || !std::isfinite(number.value)) return false;
    for (size_t i = number.end; i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    value = number.value;
    return true;
}

void ReadNotes::Add(std::string note) {
    if (shown_.size() < kShown) shown_.push_back(std::move(note));
    ++count_;
}

std::string ReadNotes::Text() const {
    std::string text;
    for (const std::string& note : shown_) text += (text.empty() ? "" : "\n") + note;
    if (count_ > shown_.size()) text += "\n... and " + std::to_string(count_ - shown_.size()) + " more.";
    return text;
}

namespace {

// Reads the file for a series reader: nothing, and no message, when the path names nothing.
Outcome ReadSeriesFile(const std::string& path, std::string& content) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return Outcome::Cancelled();
    return ReadTextFile(path, content);
}

// The data lines (lines that hold a field) from the cursor's position on.
size_t DataLinesLeft(LineCursor cursor) {
    size_t n = 0;
    for (std::string_view line; cursor.Next(line);) n += !IsBlankLine(line);
    return n;
}

std::string Lines(size_t n) {
    return std::to_string(n) + (n == 1 ? " data line" : " data lines");
}

// A date text that is a time of day alone ("06:00"): the date reader puts it on the zero date, 30
// December 1899, which no measurement of a model run means. Every date form begins with a number
// followed by "-", "/" or a blank, or with a month's name; only a time has ":" right after its first
// number.
bool IsTimeAlone(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    const size_t after = text.find_first_not_of("0123456789", start);
    return after != start && after != std::string_view::npos && text[after] == ':';
}

}  // namespace

Loaded<SeriesData> ReadColumnSeriesText(std::string_view content, int column, const SeriesLimits& limits) {
    Loaded<SeriesData> read;
    SeriesData& data = read.value;
    LineCursor cursor(content);
    std::string_view line;
    for (int header = 0; header < 3; ++header)
        if (!cursor.Next(line)) return read;
    // Where the reading stopped before the end, why, and how many data lines it left from there on.
    std::string stop, from;
    size_t unread = 0;
    while (cursor.Next(line)) {
        const std::string where = "line " + std::to_string(cursor.Number());
        if (data.Count() == kMaxColumnPoints ||
            line.substr(0, 8).find_first_not_of(' ') == std::string_view::npos) {
            stop = data.Count() == kMaxColumnPoints
                       ? "only the first " + std::to_string(kMaxColumnPoints) + " points are read"
                       : where + " begins with 8 blanks, which ends the data";
            from = where;
            unread = !IsBlankLine(line) + DataLinesLeft(cursor);
            break;
        }
        const std::vector<std::string> fields = ParseFields(line);
        if (column < 1 || static_cast<size_t>(column) > fields.size() ||
            fields[static_cast<size_t>(column - 1)].empty()) {
            stop = where + " has no field " + std::to_string(column) + ", which ends the data";
            from = where;
            unread = !IsBlankLine(line) + DataLinesLeft(cursor);
            break;
        }
        double xy[2] = {0, 0};
        const size_t number[2] = {1, static_cast<size_t>(column)};
        const double limit[2] = {limits.x, limits.y};
        const char* const beyond[2] = {limits.xBeyond, limits.yBeyond};
        for (int i = 0; i < 2; ++i) {
            const std::string& field = fields[number[i] - 1];
            const bool parsed = ParseLeadingValue(field, xy[i]);
            if (!parsed || !(std::fabs(xy[i]) <= limit[i])) {
                const bool huge = !parsed && std::isinf(qx::ScanNumber(qx::TrimBlanks(field)).value);
                read.outcome = Outcome::Refused(where + ", field " + std::to_string(number[i]) + ": " +
                                                qx::QuotedPrefix(field) +
                                                (parsed ? std::string(" is ") + beyond[i] + "."
                                                 : huge ? std::string(" is beyond the range of a number.")
                                                        : std::string(" is not a number.")));
                return read;
            }
        }
        data.x.push_back(xy[0]);
        data.y.push_back(xy[1]);
    }
    if (unread > 0)
        read.outcome = Outcome::Ok(stop + ": " + Lines(unread) + " from " + from + " on " +
                                   (unread == 1 ? "is" : "are") + " not read.");
    return read;
}

Loaded<SeriesData> ReadColumnSeries(const std::string& path, int column, const SeriesLimits& limits) {
    std::string content;
    if (Outcome read = ReadSeriesFile(path, content); !read)
        return {read.IsCancelled() ? Outcome::Ok() : std::move(read)};
    return ReadColumnSeriesText(content, column, limits);
}

Loaded<SeriesData> ReadDatedSeriesText(const std::string& name, std::string_view content, int column,
                                       int startYear, const SeriesLimits& limits) {
    Loaded<SeriesData> read;
    SeriesData& data = read.value;
    const double base = General_Utilities::ModelDayZero(startYear);
    ReadNotes notes;
    std::string truncated;
    // The line of the last point read when its date held a time of day; 0 when it held none.
    size_t timedLine = 0;
    LineCursor cursor(content);
    for (std::string_view line; cursor.Next(line);) {
        // Comments, and blank lines (which hold no date), cost no more than the search for their end.
        if (!line.empty() && line[0] == '*') continue;
        if (IsBlankLine(line)) continue;
        const std::string where = "line " + std::to_string(cursor.Number());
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
        const bool timeAlone = IsTimeAlone(dateText);
        if (!General_Utilities::ParseDate(dateText, date) || timeAlone || j > fields.size()) {
            notes.Add(name + ", " + where + ": " + qx::QuotedPrefix(dateText.empty() ? line : dateText) +
                      (timeAlone ? " is a time without a date" : " is no date") + "; the line is skipped.");
            continue;
        }
        const size_t valueField = j + static_cast<size_t>(column) - 1;  // 1-based
        double value = 0;
        if (column < 1 || valueField > fields.size() || !ParseValue(fields[valueField - 1], value)) {
            truncated =
                "Error processing the file <" + name + ">!  Truncating at last valid point.\n" + where +
                ", field " + std::to_string(valueField) + ": " +
                (valueField > fields.size() ? std::string("there is no such field.")
                                            : qx::QuotedPrefix(fields[valueField - 1]) + " is not a number.");
            break;
        }
        if (!(std::fabs(value) <= limits.y)) {
            read.outcome =
                Outcome::Refused(where + ", field " + std::to_string(valueField) + ": " +
                                 qx::QuotedPrefix(fields[valueField - 1]) + " is " + limits.yBeyond + ".");
            return read;
        }
        // A line cut inside its time ("2019-06-17 12" after "2019-06-16 12:00 318.4") gives its hour
        // as the value. The value stands where the layout puts it, so it is read, and told.
        const bool timed = dateText.find(':') != std::string::npos;
        if (!timed && timedLine != 0) {
            notes.Add(name + ", " + where + ": the date " + qx::QuotedPrefix(dateText) +
                      " has no time of day, where line " + std::to_string(timedLine) + " has one; " +
                      qx::QuotedPrefix(fields[valueField - 1]) +
                      " is read as its value (a line cut inside its time gives the hour).");
        }
        timedLine = timed ? cursor.Number() : 0;
        data.x.push_back(date - base);
        data.y.push_back(value);
    }
    if (!truncated.empty() || !notes.Empty())
        read.outcome =
            Outcome::Ok(truncated + (truncated.empty() || notes.Empty() ? "" : "\n") + notes.Text());
    return read;
}

Loaded<SeriesData> ReadDatedSeries(const std::string& path, int column, int startYear,
                                   const SeriesLimits& limits) {
    std::string content;
    if (Outcome read = ReadSeriesFile(path, content); !read)
        return {read.IsCancelled() ? Outcome::Ok() : std::move(read)};
    return ReadDatedSeriesText(path, content, column, startYear, limits);
}

}  // namespace SeriesFiles
