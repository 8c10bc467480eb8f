#include "SeriesFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>

#include "CsvText.h"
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

namespace {

// The line without an end-of-line comment (" !" or a tab and "!") that stands outside double quotes.
std::string_view WithoutComment(std::string_view line) {
    bool quote = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quote = !quote;
        if (!quote && i > 0 && line[i] == '!' && (line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i - 1);
    }
    return line;
}

MeasuredLine SplitLine(std::string_view line, bool unwrap) {
    MeasuredLine out;
    const bool quotes = line.find('"') != std::string_view::npos;
    const bool commas = line.find(',') != std::string_view::npos;
    const bool semicolons = line.find(';') != std::string_view::npos;
    if (!quotes && !commas && !semicolons) {
        out.fields = ParseFields(line);
        return out;
    }
    std::string_view text = WithoutComment(qx::TrimBlanks(line));
    if (!text.empty() && text[0] == '\t') text.remove_prefix(1);  // parts nothing, as ParseFields reads it
    if (semicolons) {
        qx::CsvLine parts = qx::SplitCsvLine(text, ";");
        if (parts.fields.size() > 1) out.semicolonFirst = std::move(parts.fields[0]);
    }
    const auto decimal = [&out](qx::CsvLine& parts) {
        out.decimalField = parts.decimalComma;
        out.decimalComma = parts.fields[parts.decimalComma - 1];
        out.fields = std::move(parts.fields);
    };
    if (commas) {
        // Where tabs or blanks part the fields and every comma stands inside a number, the commas are
        // decimal commas (or thousands separators): no comma parts two fields.
        qx::CsvLine parts = qx::SplitCsvLine(text, "\t ");
        if (parts.fields.size() > 1 && parts.decimalComma != 0 && parts.otherComma == 0) {
            decimal(parts);
            return out;
        }
    }
    if (!quotes) {
        out.fields = ParseFields(line);
        return out;
    }
    qx::CsvLine parts = qx::SplitCsvLine(text, ",\t ");
    if (unwrap && parts.fields.size() == 1 && parts.quoted == 1) {
        MeasuredLine inner = SplitLine(parts.fields[0], false);
        if (inner.semicolonFirst.empty()) inner.semicolonFirst = std::move(out.semicolonFirst);
        return inner;
    }
    if (parts.decimalComma != 0) {
        decimal(parts);
        return out;
    }
    out.fields = std::move(parts.fields);
    return out;
}

// How to save a file from a spreadsheet so that its readers take it.
constexpr const char* kSaveWithPoints =
    "set the spreadsheet's decimal separator to a point (or its language to English) and save the file "
    "again.";

}  // namespace

MeasuredLine SplitMeasuredLine(std::string_view line) {
    return SplitLine(line, true);
}

std::string SemicolonsRefused(std::string_view line) {
    return "the fields are separated by semicolons (" + qx::QuotedPrefix(qx::TrimBlanks(line), 32) +
           "), as a spreadsheet saves CSV where the decimal separator is a comma. The fields of this file are "
           "separated by commas, tabs or blanks and its numbers written with a point: " +
           kSaveWithPoints;
}

std::string DecimalCommaRefused(std::string_view number) {
    const qx::PointNumber written = qx::WithDecimalPoint(number);
    if (!written.grouped)
        return qx::QuotedPrefix(number) +
               " is a number written with a decimal comma (or a thousands separator). The numbers of this file "
               "are written with a point (" +
               qx::QuotedPrefix(written.text) + "): " + kSaveWithPoints;
    return qx::QuotedPrefix(number) +
           " is a number written with a thousands separator. The numbers of this file are written with a point "
           "and no thousands separator (" +
           qx::QuotedPrefix(written.text) + "): format the cells without thousands separators, " + kSaveWithPoints;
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

// The fields of a line up to its last that holds something: empty fields at its end (a spreadsheet's
// trailing commas) hold nothing.
size_t FieldsUsed(const std::vector<std::string>& fields) {
    size_t used = fields.size();
    while (used > 0 && qx::TrimBlanks(fields[used - 1]).empty()) --used;
    return used;
}

// How a line holding a field more than its neighbours is told.
constexpr const char* kTwoFields =
    ": only the fields the layout names are read; a value written with a decimal comma is two fields.";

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
    // Where the reading stopped before the end, why, and how many data lines it left from there on; a
    // file whose line ends were doubled has a blank line after every line of data, and is told so.
    std::string stop, from, hint;
    size_t unread = 0;
    ReadNotes notes;
    // The fields of the first data line, and that line: a later line holding more is told.
    size_t firstFields = 0, firstLine = 0;
    while (cursor.Next(line)) {
        const std::string where = "line " + std::to_string(cursor.Number());
        if (data.Count() == kMaxColumnPoints ||
            line.substr(0, 8).find_first_not_of(' ') == std::string_view::npos) {
            stop = data.Count() == kMaxColumnPoints
                       ? "only the first " + std::to_string(kMaxColumnPoints) + " points are read"
                       : where + " begins with 8 blanks, which ends the data";
            from = where;
            unread = !IsBlankLine(line) + DataLinesLeft(cursor);
            if (IsBlankLine(line)) hint = qx::DoubledLineEndsHint(content);
            break;
        }
        const MeasuredLine split = SplitMeasuredLine(line);
        double first = 0;
        if (!split.semicolonFirst.empty() && ParseLeadingValue(split.semicolonFirst, first)) {
            read.outcome = Outcome::Refused(where + ": " + SemicolonsRefused(line));
            return read;
        }
        if (!split.decimalComma.empty()) {
            read.outcome = Outcome::Refused(where + ", field " + std::to_string(split.decimalField) + ": " +
                                            DecimalCommaRefused(split.decimalComma));
            return read;
        }
        const std::vector<std::string>& fields = split.fields;
        if (column < 1 || static_cast<size_t>(column) > fields.size() ||
            fields[static_cast<size_t>(column - 1)].empty()) {
            stop = where + " has no field " + std::to_string(column) + ", which ends the data";
            from = where;
            unread = !IsBlankLine(line) + DataLinesLeft(cursor);
            if (IsBlankLine(line)) hint = qx::DoubledLineEndsHint(content);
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
        const size_t used = FieldsUsed(fields);
        if (firstLine == 0) {
            firstFields = used;
            firstLine = cursor.Number();
        } else if (used > firstFields) {
            notes.Add(where + ": " + std::to_string(used) + " fields, more than the " +
                      std::to_string(firstFields) + " of line " + std::to_string(firstLine) + " (field " +
                      std::to_string(used) + " holds " + qx::QuotedPrefix(fields[used - 1]) + ")" + kTwoFields);
        }
        data.x.push_back(xy[0]);
        data.y.push_back(xy[1]);
    }
    std::string told = notes.Text();
    if (unread > 0)
        told = stop + ": " + Lines(unread) + " from " + from + " on " + (unread == 1 ? "is" : "are") +
               " not read." + hint + (told.empty() ? "" : "\n" + told);
    if (!told.empty()) read.outcome = Outcome::Ok(told);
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
    // Lines whose date has no time of day in a file whose dates have one, read all the same: the first
    // is told with the timed line beside it, the others counted and the last named.
    struct Untimed {
        size_t line = 0, timedLine = 0;
        std::string date, value;
    };
    std::optional<Untimed> firstUntimed;
    size_t untimedMore = 0, lastUntimed = 0;
    const auto tellUntimed = [&](Untimed untimed) {
        if (!firstUntimed) {
            firstUntimed = std::move(untimed);
        } else {
            ++untimedMore;
            lastUntimed = untimed.line;
        }
    };
    // The point read last: whether its date held a time of day, and, when it held none and was not
    // told, what a timed line of the same date after it would tell.
    struct Last {
        bool timed = false, told = false;
        double day = 0;
        Untimed untimed;
    };
    std::optional<Last> last;
    size_t timedLine = 0;  // the last line whose date held a time of day; 0 before the first
    // The fields after the value on the first point's line, and that line: a later line holding more
    // is told.
    size_t firstAfter = 0, firstLine = 0;
    LineCursor cursor(content);
    for (std::string_view line; cursor.Next(line);) {
        // Comments, and blank lines (which hold no date), cost no more than the search for their end.
        if (!line.empty() && line[0] == '*') continue;
        if (IsBlankLine(line)) continue;
        const std::string where = "line " + std::to_string(cursor.Number());
        const MeasuredLine split = SplitMeasuredLine(line);
        const std::vector<std::string>& fields = split.fields;
        double date = 0;
        if (!split.semicolonFirst.empty() && !IsTimeAlone(split.semicolonFirst) &&
            General_Utilities::ParseDate(split.semicolonFirst, date)) {
            read.outcome = Outcome::Refused(where + ": " + SemicolonsRefused(line));
            return read;
        }
        // The date is made of the fields before the first numeric one (at most all but the last); a
        // number written with a decimal comma ends it too.
        size_t j = fields.size();
        double number = 0;
        for (size_t f = 0; f + 1 < fields.size(); ++f) {
            if (ParseValue(fields[f], number)) {
                j = f + 1;
                break;
            }
        }
        if (split.decimalField != 0) j = std::min(j, split.decimalField);
        std::string dateText;
        for (size_t f = 0; f + 1 < j; ++f) dateText += (f ? " " : "") + fields[f];
        const bool timeAlone = IsTimeAlone(dateText);
        if (!General_Utilities::ParseDate(dateText, date) || timeAlone || j > fields.size()) {
            // The line as it stands: its fields joined would hide the separators that went wrong.
            notes.Add(name + ", " + where + ": " +
                      (timeAlone ? qx::QuotedPrefix(dateText) + " is a time without a date"
                                 : qx::QuotedPrefix(qx::TrimBlanks(line)) + " does not begin with a date") +
                      "; the line is skipped.");
            continue;
        }
        if (split.decimalField != 0) {
            read.outcome = Outcome::Refused(where + ", field " + std::to_string(split.decimalField) + ": " +
                                            DecimalCommaRefused(split.decimalComma));
            return read;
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
        // A date without its time of day among dates with one: the value stands where the layout puts
        // it, so it is read, and told. Right after a timed line it may be a line cut inside its time
        // ("2019-06-17 12" gives the hour); a number after its value says that the first was a time of
        // the hour alone ("2019-05-25 00 318.598"); before a timed line of its own date it is one of that
        // day's times ("2019-04-30 0" before "2019-04-30 01:00 ..."). Dates without times after one
        // without are daily values.
        const bool timed = dateText.find(':') != std::string::npos;
        const Untimed untimed{cursor.Number(), timedLine, dateText, fields[valueField - 1]};
        bool told = false;
        double next = 0;
        if (timed) {
            if (last && !last->timed && !last->told && last->day == std::floor(date)) {
                Untimed before = last->untimed;
                before.timedLine = cursor.Number();
                tellUntimed(std::move(before));
            }
        } else if (timedLine != 0 && ((last && last->timed) ||
                                      (valueField < fields.size() && ParseValue(fields[valueField], next)))) {
            tellUntimed(untimed);
            told = true;
        }
        const size_t used = FieldsUsed(fields);
        const size_t after = used > valueField ? used - valueField : 0;
        if (firstLine == 0) {
            firstAfter = after;
            firstLine = cursor.Number();
        } else if (after > firstAfter && !told) {
            notes.Add(name + ", " + where + ": " + std::to_string(after) + " field" + (after == 1 ? "" : "s") +
                      " after the value, more than the " + std::to_string(firstAfter) + " of line " +
                      std::to_string(firstLine) + " (field " + std::to_string(used) + " holds " +
                      qx::QuotedPrefix(fields[used - 1]) + ")" + kTwoFields);
        }
        last = Last{timed, told, std::floor(date), untimed};
        if (timed) timedLine = cursor.Number();
        data.x.push_back(date - base);
        data.y.push_back(value);
    }
    std::string told;
    if (firstUntimed) {
        const Untimed& u = *firstUntimed;
        told = name + ", line " + std::to_string(u.line) + ": the date " + qx::QuotedPrefix(u.date) +
               " has no time of day, where line " + std::to_string(u.timedLine) + " has one; " +
               qx::QuotedPrefix(u.value) + " is read as its value (a line cut inside its time gives the hour).";
        if (untimedMore > 0)
            told += " So is the first number of " + std::to_string(untimedMore) + " later line" +
                    (untimedMore == 1 ? "" : "s") + " without a time of day, the last line " +
                    std::to_string(lastUntimed) + ".";
    }
    if (!notes.Empty()) told += (told.empty() ? "" : "\n") + notes.Text();
    if (!truncated.empty() || !told.empty())
        read.outcome = Outcome::Ok(truncated + (truncated.empty() || told.empty() ? "" : "\n") + told);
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
