// Readers of the text files that hold a measured series through time (the headwater elevations).
//
// The column layout: three header lines, then one point a line, x in field 1 and y in the field the
// caller names; reading stops at the end of the file, at a line whose first 8 characters are blank, at
// a line without the wanted field, or after kMaxColumnPoints points. A stop before the last data line
// is a warning that names the line and counts the data lines left unread (and, when the line is blank
// and every other line of the file is empty, says that its line ends may be doubled). A field of x or
// y must be a number, a unit in letters may follow it ("12.5m" is 12.5); anything else ("abc", "nan",
// "318 5"), or a number beyond the range of a double or the caller's `SeriesLimits`, refuses the file,
// naming the line and the field. A data line holding more fields than the layout reads (empty fields at
// its end aside), the first one among them, is told: a value written with a decimal comma in a
// comma-separated line is two fields; a file whose data lines do so, but for fewer lines that hold that
// column empty or not at all (named in the note), is told once, a decimal comma (or, digits with a point
// after the comma, a thousands separator) named as the likely cause where a comma parted digits from a
// value written without a point (DecimalCommaSplit) on most of its lines, and the lines whose extra
// fields differ from most lines' are told on their own, as are the lines of the common form whose value
// (or day, "143,50,318.603,") a comma cut where, joined at the comma, their fields fit the file's
// columns better than as they stand; those that fit them either way (a whole level beside whole flows
// or a 0/1 flag) are named in one note. Empty cells at a line's end make no form of their own (a stray
// comma after the last value cuts nothing). A line whose value a comma may have cut is told before the
// others, and at most ReadNotes::kShown lines are told.
// A spreadsheet's separator hint as the first line ("sep=,") is told and passed over
// (PassSeparatorHint), in either layout.
//
// The dated layout: no header; lines starting with "*" (or a quote and "*") are comments; each line
// starts with a date and time spread over the fields before the first numeric one, and the value is the
// field `column` - 1 after that first numeric field. x is the date as a model day of the start year (ModelDays.h). A line
// that holds no date (a time alone, such as " 06:00 318.2", holds none) is skipped, and a warning names
// it, quoting the line as it stands (or the field that holds a semicolon after the date, which parts no
// fields here); a value that is no number ends the reading with the warning "Error processing the file
// <path>! Truncating at last valid point." and the line and field; a value beyond
// the caller's `SeriesLimits` refuses the file, naming the line and the field. A line holding fields
// after its value, which the layout does not read, is told as in the column layout.
//
// A date without a time of day (no ":") in a file whose dates have one is read as the layout reads it,
// its first number as its value, and told: such a line right after a timed one (a line cut inside its
// time, "2019-06-17 12", gives the hour), one whose value is followed by a number after a timed line
// ("2019-05-25 00 318.598": a time of the hour alone), and one followed by a timed line of the same
// date ("2019-04-30 0" before "2019-04-30 01:00 ..."), and two such lines of one date in a row
// ("2019-05-25 12", then "2019-05-25 0"). One warning names the first, counts the rest and names the
// last. Dates without times after a date without one are daily values, not told.
//
// Both layouts refuse, naming the line, a file a spreadsheet saved in a decimal-comma locale: fields
// separated by semicolons, and a number written with a decimal comma where no comma separates fields
// (a line split at tabs or blanks) or in a quoted field, in a field the layout reads; one in a column
// the layout does not read is no number of the file. A field in double quotes is its text without
// them (a comma in it separates nothing), and a line that is one quoted field is read as the line it
// holds (`SplitMeasuredLine`).
//
// A reader gives the points it read and an outcome: Ok, with a warning that names each line concerned
// (the points read stay); the dated reader names its file once, before the first note (the column
// reader's caller does: NamedOnce). Points are counted from 0 (x[n], y[n]). Lines end at CR LF, LF or a lone CR
// (LineCursor), and a UTF-8 byte-order mark before the first line is passed over. Fields are split as
// measured-data lines are (commas, tabs or blanks, a trailing "!" comment cut); numbers are read with
// "." as the decimal separator. A message quotes a field by a short prefix of it (a field may be
// megabytes long).
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"
#include "WholeFile.h"

struct SeriesData {
    std::vector<double> x;
    std::vector<double> y;
    size_t Count() const { return x.size(); }
};

namespace SeriesFiles {

constexpr size_t kMaxColumnPoints = 100000;

// The largest magnitude of an x and of a y that a caller can hold, and what a number beyond it is
// called in the message that refuses it ("is " and this text): a reader refuses such a point rather
// than hand on a number its caller would turn into infinity or a date no calendar has.
struct SeriesLimits {
    double x = std::numeric_limits<double>::max();
    double y = std::numeric_limits<double>::max();
    const char* xBeyond = "beyond the range of a number";
    const char* yBeyond = "beyond the range of a number";
};

// A missing file gives no points and no message; a path that names no regular file (a folder, a
// named pipe, a device) or a file that cannot be read is refused with the reason. A field that is no
// number is Refused "line <n>, field <f>: "<field>" is not a number." (the points before it are given);
// a number beyond `limits` is Refused the same way, "is " and the limit's text ending the message.
Loaded<SeriesData> ReadColumnSeries(const std::string& path, int column, const SeriesLimits& limits = {});
Loaded<SeriesData> ReadColumnSeriesText(std::string_view content, int column,
                                        const SeriesLimits& limits = {});

// A missing file gives no points and no message, other paths fail as for the column layout. A line
// whose value is not a number ends the reading with the warning "Error processing the file <path>!
// Truncating at last valid point." followed by the line and the field. A value that is a number beyond
// `limits` (only y is checked: a date read is within years 100 to 9999 already) is Refused "line <n>,
// field <f>: "<field>" is " and the limit's text.
Loaded<SeriesData> ReadDatedSeries(const std::string& path, int column, int startYear,
                                   const SeriesLimits& limits = {});
Loaded<SeriesData> ReadDatedSeriesText(const std::string& name, std::string_view content, int column,
                                       int startYear, const SeriesLimits& limits = {});

// Reads a whole text file through qx::ReadWholeFile: a file error naming the file when it cannot be
// read, refused when it is no regular file (a named pipe would block the read for ever), larger than
// kMaxTextBytes, far above any real measured data or export file, or UTF-16 text (qx::RefuseUtf16),
// whose every other byte is a zero.
constexpr uintmax_t kMaxTextBytes = uintmax_t{256} << 20;
Outcome ReadTextFile(const std::string& path, std::string& content);
// The lines of a text one after another, without a table of them, so that reading a file costs no
// memory beyond its text and what is kept of it: a line ends at CR LF, a line feed or a carriage
// return alone, and a last line without a line end counts (qx::TextLines).
using LineCursor = qx::TextLines;
// Splits text into lines as LineCursor does.
std::vector<std::string_view> SplitLines(std::string_view content);

// A line of a measured-data file split into its fields, as every measured-data reader splits it, in
// one split: at commas and tabs where a comma or a tab parts fields, else at blanks; a trailing " !"
// comment cut, also where it stands inside a quoted cell (the rest of the line is comment). A field in
// double quotes is its text without them, a comma or a semicolon in it parting nothing, and a line that
// is one quoted cell, alone or followed by empty cells only (a spreadsheet pads its rows to the widest),
// is split as the line it holds (`"2 5    ! temperature and dissolved oxygen",,,,`). A comma with
// nothing after it parts nothing: a line whose blanks part its fields and that ends in stray commas
// ("136.00 318.478,") is split as the line without them. A line whose
// fields are parted by tabs or blanks is split there when every comma stands in a number
// ("120,5<TAB>318,529", "5 318,5"), or when its first comma that stands in no such number stands in a
// text after two fields that begin as numbers do ("120.00 318.380 Dam, upstream", "143.50 318,603 Dam,
// upstream"): no comma parts fields there.
struct MeasuredLine {
    std::vector<std::string> fields;
    // The fields (from 1, in order) that are numbers written with a comma, a decimal comma ("318,529")
    // or thousands separators ("1,234.5"): in a line split at tabs or blanks, or in quotes. A reader
    // refuses a file for such a number only in a field it reads (CommaNumberIn).
    std::vector<size_t> commaNumbers;
    // When the line's fields are parted by semicolons ("2021-01-01;08:00;318,5"): the first of them
    // ("2021-01-01"), for the reader to compare with what its first field holds; else empty.
    std::string semicolonFirst;
    // The first of commaNumbers within fields first..last; 0 for none.
    size_t CommaNumberIn(size_t first, size_t last) const;
};
MeasuredLine SplitMeasuredLine(std::string_view line);

// Why a reader refuses a line whose fields are separated by semicolons (`line` is quoted by a prefix),
// and one that holds a number written with a comma in a field it reads: each names the form, the
// separators and the point the readers take, and how to save the file from a spreadsheet so. A comma
// before groups of three digits may be a thousands separator ("1,250"); a lone one before three digits
// reads either way, and both readings are given ("318.603" or "318603", qx::NameCommaNumber).
std::string SemicolonsRefused(std::string_view line);
std::string DecimalCommaRefused(std::string_view number);

// Whether `value` and `next`, the field after it in `line`, may be one number that a comma in the line
// parted: a whole number (a sign allowed) before a comma that stands between two digits, and after it
// digits (a decimal comma, "318,603") or three digits, a point and digits (a thousands separator,
// "1,318.380"). A value with a point is none ("318.380" and a flag "1"), nor are fields parted by a tab
// or a blank; blanks that pad either field are passed over ("  318,603 ").
bool DecimalCommaSplit(std::string_view line, std::string_view value, std::string_view next);
// Whether the split `value` and `next` read as a thousands separator rather than a decimal comma: the
// digits after the comma hold a point ("1,318.380").
bool ThousandsSplit(std::string_view next);

// The first field f (from 1, from `first` to `last`) that `line` parts from field f + 1 by a comma with a
// digit on either side and no blank beside it, where both fields are numbers as written (a sign, a point,
// blanks around them: "2,755.2", "9,60", "-0,5", "147.949,000", "   9,60 "): a number written with a
// decimal comma or a thousands separator, cut in two. 0 for none. The fields are found in the line in
// their order; a line that does not hold them as written (quoted cells) gives 0.
size_t CommaBetweenDigits(std::string_view line, const std::vector<std::string>& fields, size_t first,
                          size_t last);

// The form of a field as a column of numbers shows it: empty (blanks only), a whole number ("318",
// "-5"), a number with a point ("318.603", ".5"), or any other text (a word, a date, a time, "1e5").
enum class FieldForm : uint8_t { Empty, Whole, Point, Other };
FieldForm FormOf(std::string_view field);

// Passes over a spreadsheet's separator hint ("sep=," or "sep=;", quoted or not) standing as the
// first line, which no layout of a measured file holds: the note that says so ("line 1: ..."), or empty,
// the cursor left where it stood, when the cursor's next line is none.
std::string PassSeparatorHint(LineCursor& cursor);

// A time of day without its date ("10:30", "6:00 PM"): digits, then a colon. A text that begins with
// the colon (":30") is none.
bool IsTimeAlone(std::string_view text);

// A line that holds no field: nothing but blanks, tabs and commas.
bool IsBlankLine(std::string_view line);

// Whether a field begins as a number does, after its blanks: a digit, a sign or a point. How the readers
// tell a column of numbers from a column of text ("Dam", "good"). Asked of every extra field a line
// holds, so inline.
inline bool BeginsAsNumber(std::string_view field) {
    size_t at = 0;
    while (at < field.size() && (field[at] == ' ' || field[at] == '\t')) ++at;
    if (at == field.size()) return false;
    const char c = field[at];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
}

// A number of a data file that may carry a unit in letters after it: the whole field, blanks around
// it aside, one number ("." as the point), followed by nothing or by letters only ("12.5", "12.5m",
// "1.5d"). False, leaving value alone, for anything else ("abc", "nan", "318 5", "1e999").
bool ParseLeadingValue(std::string_view field, double& value);

// What a reader has to say about lines it left out, one note a line: the first kShown in full, then
// how many more there were, so that a file of a million bad lines gives a message of a few lines. The
// notes added as `first` (a line whose number a comma may have cut, which misreads a value) are shown
// before the others, whatever their lines' order.
class ReadNotes {
  public:
    static constexpr size_t kShown = 8;
    void Add(std::string note, bool first = false);
    // Whether a note added now as `first` or not would be shown: a caller builds no text only counted.
    bool Shows(bool first) const { return (first ? first_ : others_).size() < kShown; }
    // The notes of `more` after these, each kind after its own kind, and their count.
    void Append(const ReadNotes& more);
    // The same with the notes of `more` added as `first` only.
    void AppendFirst(const ReadNotes& more);
    bool Empty() const { return count_ == 0; }
    size_t Count() const { return count_; }
    // The notes, one a line, and "... and <n> more." when some were not shown.
    std::string Text() const;

  private:
    std::vector<std::string> first_, others_;
    size_t count_ = 0, firstCount_ = 0;
};

// A reader's notes as a warning: the file named once, before the first ("<name>, line 5: ..."), each
// note naming its line; empty for none. A deep folder's path is given once, however many lines are told.
std::string NamedOnce(std::string_view name, const std::string& notes);

}  // namespace SeriesFiles
