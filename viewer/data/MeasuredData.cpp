#include "MeasuredData.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "CsvText.h"
#include "Formatting.h"
#include "ModelDays.h"
#include "NumberText.h"
#include "ParameterTable.h"
#include "PathUtilities.h"
#include "SeriesFiles.h"

namespace {

using General_Utilities::FormatToWidth;
using General_Utilities::FormatToWidthWhole;
using General_Utilities::ParseDate;
using General_Utilities::ParseValue;
using General_Utilities::ShortestText;

constexpr double kFeetPerMetre = 3.281;

constexpr const char* kBeyondSingle = "beyond the range of a single-precision number";
constexpr const char* kNoModelDay = "no model day: a day lies within 3000000 days of the start year";
static_assert(MeasuredData::kMaxDayNumber == 3e6, "kNoModelDay names the bound");

template <typename Whole>
std::string Str(Whole v) {
    return std::to_string(v);
}

std::string Field(const std::vector<std::string>& fields, size_t k) {  // 1-based; missing = empty
    return k >= 1 && k <= fields.size() ? fields[k - 1] : std::string();
}

std::string Quoted(std::string_view field) {
    return qx::QuotedPrefix(field);
}

// "1 value column", "2 value columns".
std::string Columns(size_t n) {
    return std::to_string(n) + " value column" + (n == 1 ? "" : "s");
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool IsEmpty(const std::string& field) {
    return General_Utilities::TrimBlanks(field).empty();
}

// Distances of the faces of a branch's segments from its downstream end (the downstream face of DS).
struct BranchFaces {
    int us = 0, ds = 0;
    std::vector<double> left;  // by segment: downstream face; the segment spans left .. left + DLX
};

BranchFaces FacesOf(const LinkageFile& file, int b) {
    BranchFaces faces;
    faces.us = file.US(b);
    faces.ds = file.DS(b);
    faces.left.assign(static_cast<size_t>(file.IMX()) + 2, 0.0);
    double x = -static_cast<double>(file.DLX(faces.ds + 1));
    for (int i = faces.ds + 1; i >= faces.us - 1; --i) {
        faces.left[static_cast<size_t>(i)] = x;
        x += file.DLX(i);
    }
    return faces;
}

// The segment of the branch whose span holds distance d, searched from DS towards US; US - 1 when none.
int SegmentOf(const LinkageFile& file, const BranchFaces& faces, double d) {
    for (int i = faces.ds; i >= faces.us; --i) {
        const double left = faces.left[static_cast<size_t>(i)];
        if (left <= d && d < left + file.DLX(i)) return i;
    }
    return faces.us - 1;
}

// Whether a line whose fields are parted by semicolons is a dated line of data ("2021-01-01;08:00;318,5"):
// a date, then a number or a time. A title that begins with a date ("2019-05-01; gauge at the dam")
// is none: the separator is judged from data.
bool SemicolonDataLine(std::string_view line, const std::string& first) {
    double date = 0;
    if (first.empty() || !ParseDate(first, date)) return false;
    const size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos) return false;
    std::string_view rest = qx::TrimBlanks(line.substr(semicolon + 1));
    if (!rest.empty() && rest[0] == '"') rest.remove_prefix(1);
    return !rest.empty() && ((rest[0] >= '0' && rest[0] <= '9') || rest[0] == '-' || rest[0] == '.');
}

// The title as the file's first line holds it. A spreadsheet pads it to the widest row with empty cells
// (`Sample (made from the model, no survey),,,,`), and, where it quotes its text cells, writes it as a
// quoted cell or, where it read the title's commas as separators, as several
// (`"Sample (made from the model"," no survey)",,,,`): the cells joined again at the separator that
// parted them, without the padding, are the title.
std::string TitleOf(std::string_view line) {
    if (line.empty() || line[0] != '"') {
        // Written without quotes, the empty cells that pad it are its last separators.
        const size_t end = line.find_last_not_of(", \t");
        const std::string_view padding = line.substr(end == std::string_view::npos ? 0 : end + 1);
        if (padding.find_first_of(",\t") == std::string_view::npos) return std::string(line);
        return std::string(line.substr(0, line.size() - padding.size()));
    }
    const size_t tab = line.find('\t');
    const char separator =
        tab != std::string_view::npos && line.find(',') == std::string_view::npos ? '\t' : ',';
    qx::CsvLine cells = qx::SplitCsvLine(line, std::string_view(&separator, 1));
    while (cells.fields.size() > 1 && cells.fields.back().empty()) cells.fields.pop_back();
    std::string title;
    for (size_t c = 0; c < cells.fields.size(); ++c)
        title += (c ? std::string(1, separator) : "") + cells.fields[c];
    return title;
}

// What field `f` (from 1) of a profile line is read as, the depth in field `depthField`.
std::string FieldRole(size_t f, size_t depthField) {
    if (f == 1) return "the branch";
    if (f == 2) return "the distance";
    if (f == 3) return depthField == 5 ? "the date" : "the day";
    if (f < depthField) return "the time";
    if (f == depthField) return "the depth";
    return "value column " + Str(static_cast<int64_t>(f - depthField));
}

// The commas of a line: those followed by a blank (", ", as a hand-made file parts its fields), those
// between two digits, and those after a blank before a field (" ,4": a line padded with blanks). A comma
// and a blank part the fields of a line where at least two commas are followed by a blank, more than
// stand between digits; in such a line a comma without its blank between digits stands out whatever
// the line's width: a number written with a decimal comma, parted in two fields. In a line parted by
// commas alone ("1,500,100") none does. One pass over the characters, at every data line.
struct Commas {
    size_t blanked = 0, bare = 0, padded = 0;
    bool CommaBlank() const { return blanked >= 2 && blanked > bare; }
    // Whether blanks beside its commas part the line's fields: a comma between digits stands out there.
    bool ByBlanks() const { return CommaBlank() || padded > 0; }
};
Commas CommasOf(std::string_view line) {
    Commas commas;
    for (size_t at = 1; at + 1 < line.size(); ++at) {
        if (line[at] != ',') continue;
        const char before = line[at - 1], next = line[at + 1];
        commas.blanked += next == ' ' || next == '\t';
        commas.bare += Digit(before) && Digit(next);
        commas.padded += (before == ' ' || before == '\t') && next != ' ' && next != '\t' && next != ',';
    }
    return commas;
}

// The field of a profile line (from 1) that a comma may have cut from the digits after it, 0 for none.
// Where blanks beside its commas part the line's fields (Commas::ByBlanks), the first field that a comma
// between the digits of two numbers parts from the next, whatever field it stands in ("3,0, 1.218, ..."
// cuts the branch, "1, 2,755.2, ..." the distance, "43, -0,5, " a value). Parted by commas alone, the
// first value column followed by digits a comma parted from it: between whole numbers of such a line
// ("1,500,100") no comma stands out.
size_t CutField(std::string_view line, const std::vector<std::string>& fields, size_t depthField,
                size_t columns, bool byBlanks) {
    if (byBlanks) return SeriesFiles::CommaBetweenDigits(line, fields, 1, depthField + columns);
    for (size_t f = depthField + 1; f <= depthField + columns && f < fields.size(); ++f)
        if (SeriesFiles::DecimalCommaSplit(line, fields[f - 1], fields[f])) return f;
    return 0;
}

// A value cut at field `f`, as written: ""15" of "15,25"".
std::string CutValue(const std::vector<std::string>& fields, size_t f) {
    const std::string_view value = qx::TrimBlanks(fields[f - 1]), next = qx::TrimBlanks(fields[f]);
    return qx::QuotedPrefix(value) + " of " + qx::QuotedPrefix(std::string(value) + "," + std::string(next));
}

// What a number cut at field `f` (0: none found) was written with, as a note ends: a thousands separator
// where a point follows the comma's digits and none stands before it ("2,755.2"), else a decimal comma.
std::string TwoFields(const std::vector<std::string>& fields, size_t f) {
    const bool thousands =
        f != 0 && fields[f - 1].find('.') == std::string::npos && SeriesFiles::ThousandsSplit(fields[f]);
    return thousands ? " a number written with a thousands separator is two fields."
                     : " a value written with a decimal comma is two fields.";
}

// What a line cut at field `f` reads: ""15" of "15,25" is read as value column 1 and "25" as value
// column 2".
std::string CutRead(const std::vector<std::string>& fields, size_t f, size_t depthField, size_t columns) {
    return CutValue(fields, f) + " is read as " + FieldRole(f, depthField) + " and " +
           qx::QuotedPrefix(qx::TrimBlanks(fields[f])) +
           (f + 1 <= depthField + columns ? " as " + FieldRole(f + 1, depthField) : " not at all");
}

// Whether every field of a line from `first` to `last` (from 1) holds a text, none empty or beginning as
// a number.
bool AllText(const std::vector<std::string>& fields, size_t first, size_t last) {
    for (size_t f = first; f <= last && f <= fields.size(); ++f)
        if (IsEmpty(fields[f - 1]) || SeriesFiles::BeginsAsNumber(fields[f - 1])) return false;
    return true;
}

}  // namespace

namespace MeasuredData {

Outcome LoadCompareText(const std::string& name, std::string_view content, const LinkageFile& file,
                        const CompareOptions& options, CompareData& data) {
    data = CompareData{};
    data.baseDate = General_Utilities::ModelDayZero(options.year);
    data.missing = options.gridInvalid;
    auto fail = [&](const std::string& reason) {
        return Outcome::Refused("Error loading Calibration File <" + name + ">!\nError: " + reason +
                                "\nAborting Load!");
    };
    // Lines are taken one by one: a file of many empty lines costs no table of them.
    SeriesFiles::LineCursor cursor(content);
    const std::string separatorHint = SeriesFiles::PassSeparatorHint(cursor);
    std::string_view head[4];
    for (std::string_view& line : head) {
        if (!cursor.Next(line))
            return fail("the file ends after " + Str(static_cast<int64_t>(cursor.Number())) +
                        " lines, before its data (a title, a parameter line and two header lines).");
    }
    // The parameter line: line 2, or line 3 after a spreadsheet's separator hint.
    const std::string line2 = "line " + Str(separatorHint.empty() ? 2 : 3);
    data.title = TitleOf(head[0]);
    // Line 2 numbers the parameter of each value column as the viewer's parameter table numbers its
    // rows: 0 and 1 the velocities, 2 the temperature, 2 + j constituent j. Stored files name their
    // columns there too ("Parameters 2 5", "2, Temperature, 5, DO"): a field that is no number is passed
    // over. A number that is no such row ("2.5", -1 the outflow, 99 with 29 constituents) would put a
    // column where nothing can be drawn or compared.
    const int lastRow = ParameterTable::kTemperatureRow +
                        std::max(file.NumConstituents(), ParameterTable::kMinimumConstituents);
    const SeriesFiles::MeasuredLine parameterLine = SeriesFiles::SplitMeasuredLine(head[1]);
    const std::vector<std::string>& parameters = parameterLine.fields;
    size_t firstWord = 0;  // the first field passed over, 1-based; 0 for none
    for (size_t k = 0; k < parameters.size(); ++k) {
        const std::string& field = parameters[k];
        if (IsEmpty(field)) continue;
        double row = 0;
        if (!ParseValue(field, row)) {
            if (firstWord == 0) firstWord = k + 1;
            continue;
        }
        if (row != std::trunc(row) || row < 0 || row > lastRow) {
            return fail(line2 + ", field " + Str(static_cast<int64_t>(k) + 1) + ": " + Quoted(field) +
                        " names no parameter: " + line2 +
                        " holds the parameter number of each value column, 0 and 1 "
                        "the velocities, 2 the temperature or 2 + j constituent j (up to " +
                        Str(lastRow) + ").");
        }
        if (data.columnRow.size() == CompareData::kMaxColumns) {
            return fail(line2 + " names more than " + Str(CompareData::kMaxColumns) + " parameters.");
        }
        data.columnRow.push_back(static_cast<int>(row));
    }
    if (data.columnRow.empty()) {
        if (!parameterLine.semicolonFirst.empty())
            return fail(line2 + " names no parameter: " + SeriesFiles::SemicolonsRefused(head[1]));
        // A file whose line ends were doubled has its parameter line on line 3.
        return fail(line2 +
                    " names no parameter: it must hold the parameter number of each value column "
                    "(0 and 1 the velocities, 2 the temperature, 2 + j constituent j)." +
                    qx::DoubledLineEndsHint(content));
    }
    data.defaultRow = data.columnRow[0];
    for (int row : data.columnRow) {
        if (row == 2) data.defaultRow = 2;
    }

    const float factor = options.distanceUnits == 0   ? static_cast<float>(5280.0 / kFeetPerMetre)
                         : options.distanceUnits == 2 ? 1000.0f
                                                      : 1.0f;
    const size_t columns = data.ColumnCount();
    BranchFaces faces;
    int previousBranch = 0;
    float previousDistance = 0.0f;
    double previousTime = 0.0;
    int segment = 0;
    size_t dataLines = 0;
    SeriesFiles::ReadNotes notes;
    // More fields on the first telling data line than line 2 names columns most likely come from line
    // 2: it is told once, with the later lines that hold no more than that one. Any other line that
    // holds more is told on its own. A line tells when it holds more, or when its value fields are
    // all filled; one with an empty value field (often the last value, a common form) may hold a
    // column more than it shows, and the next line decides.
    bool judged = false;  // a telling data line was read
    struct Surplus {
        size_t line = 0;        // the first telling data line
        size_t afterDepth = 0;  // its fields after the depth
        size_t last = 0;        // its last field that holds something, 1-based
        std::string lastText;   // that field, quoted
        size_t alike = 0;       // later data lines with no more fields after their depth
        std::string split;      // a value a decimal comma may have parted, as it is read and written
        bool text = false;      // every field past the columns holds a text: a column of remarks
    };
    std::optional<Surplus> fewNamed;
    // The data lines by their count of fields, empty ones at the end among them, and the lines that end
    // in empty fields past the columns: a spreadsheet pads every row alike, so such a line wider than
    // most holds a field more than it shows (a value a comma cut in two), and is told at the end.
    struct Width {
        size_t lines = 0;
        SeriesFiles::ReadNotes wider;
    };
    std::map<size_t, Width> widths;
    Width* width = nullptr;  // of the line before, whose count of fields is widthOf
    size_t widthOf = 0;
    // Lines parted by a comma and a blank, by their count of fields that hold something; and the lines
    // parted otherwise that nothing else told, by theirs, with those counted with the first telling
    // line whose value column a comma cut: told at the end where most lines are parted by ", ".
    size_t commaBlankLines = 0;
    std::map<size_t, size_t> commaBlankByUsed;
    size_t* commaBlankUsed = nullptr;
    size_t commaBlankUsedOf = 0;
    struct Otherwise {
        size_t lines = 0;
        SeriesFiles::ReadNotes notes;
    };
    std::map<size_t, Otherwise> partedOtherwise;
    Otherwise alikeCut;
    Otherwise* otherwise = nullptr;
    size_t usedOf = 0;
    // Data lines left unread past the limit: a note on the whole file, shown before the lines.
    std::string unread;
    // A number of the file as a single: a whole field that is one number a single can hold.
    const auto single = [&](const std::string& where, const char* what, const std::string& field,
                            float& out) {
        double v = 0;
        if (!ParseValue(field, v))
            return fail(where + "the " + what + " " + Quoted(field) + " is not a number.");
        if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
            return fail(where + "the " + what + " " + Quoted(field) + " is " + kBeyondSingle + ".");
        out = static_cast<float>(v);
        return Outcome::Ok();
    };
    for (std::string_view line; cursor.Next(line);) {
        if (SeriesFiles::IsBlankLine(line)) continue;  // holds no field
        const std::string where = "line " + Str(static_cast<int64_t>(cursor.Number())) + ": ";
        const SeriesFiles::MeasuredLine split = SeriesFiles::SplitMeasuredLine(line);
        const std::vector<std::string>& fields = split.fields;
        bool blank = true;
        for (const std::string& f : fields) blank = blank && IsEmpty(f);
        if (blank) continue;
        if (dataLines == CompareData::kMaxDataLines) {
            const size_t first = cursor.Number();
            size_t left = 1;
            for (std::string_view rest; cursor.Next(rest);) left += !SeriesFiles::IsBlankLine(rest);
            unread = "only the first " + Str(CompareData::kMaxDataLines) + " data lines are read; " +
                     Str(left) + " data line" + (left == 1 ? "" : "s") + " from line " + Str(first) + " on " +
                     (left == 1 ? "is" : "are") + " not read, and the last profile read may be cut.";
            break;
        }
        ++dataLines;
        // A spreadsheet of a decimal-comma locale parts its cells with semicolons, or writes its numbers
        // with a comma that the fields would split: no number of such a line would be the one meant.
        double leading = 0;
        if (!split.semicolonFirst.empty() && ParseValue(split.semicolonFirst, leading))
            return fail(where + SeriesFiles::SemicolonsRefused(line));
        // Only the fields read decide: a number written with a comma in a column past the values is no
        // number of this file (told below as a field too many).
        const auto commaNumber = [&](size_t first, size_t last) {
            const size_t f = split.CommaNumberIn(first, last);
            return f == 0 ? Outcome::Ok()
                          : fail("line " + Str(static_cast<int64_t>(cursor.Number())) + ", field " +
                                 Str(static_cast<int64_t>(f)) + ": " +
                                 SeriesFiles::DecimalCommaRefused(fields[f - 1]));
        };
        if (Outcome read = commaNumber(1, 3); !read) return read;

        double value = 0;
        if (!ParseValue(Field(fields, 1), value))
            return fail(where + "the branch " + Quoted(Field(fields, 1)) + " is not a number.");
        const double whole = std::trunc(value);
        if (value != whole)  // 1.9 is a slip, not branch 1
            return fail(where + "the branch " + Quoted(Field(fields, 1)) + " is not a whole number.");
        if (!(whole >= 1 && whole <= file.NBR())) {
            return fail(where + "branch " + Quoted(Field(fields, 1)) + " is not a branch of " + file.Path() +
                        " (it has " + Str(file.NBR()) + ").");
        }
        const int b = static_cast<int>(whole);
        float station = 0;
        if (Outcome read = single(where, "distance", Field(fields, 2), station); !read) return read;
        const float mouth = static_cast<size_t>(b) < options.branchMouthRM.size()
                                ? options.branchMouthRM[static_cast<size_t>(b)]
                                : 0.0f;
        const float d = (station - mouth) * factor;

        const bool branchChanged = b != previousBranch;
        if (branchChanged) faces = FacesOf(file, b);
        bool stationChanged = false;
        if (d != previousDistance || branchChanged) {
            segment = SegmentOf(file, faces, d);
            stationChanged = true;
            if (segment == faces.us - 1) {
                notes.Add(where + "the station " + Quoted(Field(fields, 2)) + " lies outside branch " +
                          Str(b) + " (" + ShortestText(static_cast<float>(d)) +
                          " m from its downstream end, which "
                          "spans 0 to " +
                          ShortestText(static_cast<float>(faces.left[static_cast<size_t>(faces.us)] +
                                                          file.DLX(faces.us))) +
                          " m): its profile is placed on segment " + Str(segment) +
                          ". Check the branch's downstream location and the distance units.");
            }
        }

        double t = 0;
        size_t depthField = 4;
        double date = 0;
        const std::string day = Field(fields, 3);
        if (SeriesFiles::IsTimeAlone(day)) {  // a profile of 30 December 1899
            return fail(where + "the date field holds the time " + Quoted(day) +
                        " alone: the date is missing (a line gives a date and its time of day, or a day "
                        "number).");
        }
        if (ParseDate(day, date)) {
            const std::string time = Field(fields, 4);
            if (!ParseDate(day + " " + time, t)) {
                // A date field that holds its time already (a date and time are one field of a
                // comma-separated file) leaves the depth where the time belongs.
                if (day.find(':') != std::string::npos)
                    return fail(where + "the date " + Quoted(day) +
                                " holds a time of day, which belongs in the next field (that field holds " +
                                Quoted(time) + ").");
                return fail(where + "the time " + Quoted(time) + " after the date " + Quoted(day) +
                            " is not a time of day.");
            }
            depthField = 5;
        } else {
            double days = 0;
            if (!ParseValue(day, days) || !(std::fabs(days) <= kMaxDayNumber))
                return fail(where + "the date " + Quoted(day) + " is neither a date nor a day number.");
            t = data.baseDate + days;
        }

        if (Outcome read = commaNumber(4, depthField + columns); !read) return read;

        // A field past the last value column is never read: a column that line 2 does not name, a
        // text column, or a value written with a decimal comma ("318,5"), which puts the values before
        // it in the wrong columns. Empty fields at the end (a spreadsheet's trailing commas) hold
        // nothing.
        size_t used = fields.size();
        while (used > 0 && IsEmpty(fields[used - 1])) --used;
        const bool surplus = used > depthField + columns;
        bool filled = fields.size() > depthField;
        for (size_t f = depthField; f < fields.size() && filled; ++f) filled = !IsEmpty(fields[f]);
        const bool judgedBefore = judged;
        judged = judged || surplus || filled;
        const auto ofALine = [&] {
            return " of a line with " + std::string(depthField == 5 ? "a date and time" : "a day number") +
                   " and " + Columns(columns);
        };
        // In a line whose fields a comma and a blank part, a comma without its blank between the digits
        // of two numbers stands out whatever the line's width and whatever field it stands in: the
        // value it cut is told, on the line's own note.
        const Commas commas = CommasOf(line);
        const bool commaBlank = commas.CommaBlank();
        commaBlankLines += commaBlank;
        const size_t cut =
            commaBlank && commas.bare > 0 ? CutField(line, fields, depthField, columns, true) : 0;
        // The field a comma cut, of any line: the one found above, or, parted by commas alone, a value
        // column's (asked of the few lines that hold more fields than their columns, and of lines
        // parted otherwise than most of the file's).
        const auto cutField = [&] {
            return commaBlank ? cut : CutField(line, fields, depthField, columns, false);
        };
        bool toldAlone = false;  // by a note of its own, or as the first telling line
        bool alike = false;      // counted with the first telling line
        if (surplus) {
            const size_t after = used - depthField;
            if (!judgedBefore) {
                toldAlone = true;
                fewNamed = Surplus{cursor.Number(), after, used, Quoted(fields[used - 1])};
                // A field followed by digits that a comma parted from it: a decimal comma. Where blanks
                // pad the line's commas, wherever the cut stands.
                if (const size_t f =
                        commaBlank ? cut : CutField(line, fields, depthField, columns, commas.ByBlanks());
                    f != 0)
                    fewNamed->split = CutValue(fields, f);
                fewNamed->text = AllText(fields, depthField + columns + 1, used);
            } else if (fewNamed && after <= fewNamed->afterDepth && cut == 0) {
                ++fewNamed->alike;
                alike = true;
            } else {
                toldAlone = true;
                const size_t f = cutField();
                if (notes.Shows(f != 0))
                    notes.Add(where + Str(static_cast<int64_t>(used)) + " fields, more than the " +
                                  Str(static_cast<int64_t>(depthField + columns)) + ofALine() + " (field " +
                                  Str(static_cast<int64_t>(used)) + " holds " + Quoted(fields[used - 1]) +
                                  "): the fields past the last column are not read" +
                                  (f != 0 ? ", and " + CutRead(fields, f, depthField, columns) + ":" : ";") +
                                  TwoFields(fields, f),
                              f != 0);
                else
                    notes.Add({}, f != 0);
            }
        }
        // Most lines have the count of the line before: its entry is kept at hand.
        if (width == nullptr || widthOf != fields.size()) {
            widthOf = fields.size();
            width = &widths[widthOf];
        }
        ++width->lines;
        if (cut != 0 && !toldAlone) {
            if (notes.Shows(true))
                notes.Add(where +
                              "a comma stands between digits without the blank that follows the line's "
                              "other commas, so " +
                              CutRead(fields, cut, depthField, columns) + ":" + TwoFields(fields, cut),
                          true);
            else
                notes.Add({}, true);
        } else if (!commaBlank && !surplus && fields.size() > used && fields.size() > depthField + columns &&
                   used > depthField) {
            // Parted by commas alone, a line wider than most by an empty last cell may hide the comma
            // that cut a value.
            const size_t f = cutField();
            std::string note;
            if (width->wider.Shows(f != 0))
                note = where + Str(static_cast<int64_t>(fields.size())) +
                       " fields, the last of them empty, where most lines hold fewer and the columns" +
                       ofALine() + " are " + Str(static_cast<int64_t>(depthField + columns)) +
                       ": a spreadsheet pads every row alike, so this line holds a field more than it shows" +
                       (f != 0 ? ", and " + CutRead(fields, f, depthField, columns) + ":"
                               : ", and its values may stand a column late:") +
                       TwoFields(fields, f);
            width->wider.Add(std::move(note), f != 0);
        } else if (!commaBlank && !toldAlone && commas.bare > 0 && used > depthField) {
            // A line parted by commas alone is judged by its own commas; in a file whose lines are
            // parted by a comma and a blank it is judged by the file's too, at the end: holding more
            // fields than most lines, or a value column cut where it counts with the first telling
            // line, it is told.
            const size_t f = cutField();
            if (usedOf != used || otherwise == nullptr) {
                usedOf = used;
                otherwise = &partedOtherwise[used];
            }
            Otherwise& group = alike ? alikeCut : *otherwise;
            if (!alike || f != 0) {
                std::string note;
                if (group.notes.Shows(f != 0))
                    note = where + Str(static_cast<int64_t>(used)) +
                           " fields, parted by commas alone where most lines are parted by a comma and a "
                           "blank" +
                           (f != 0 ? ", so " + CutRead(fields, f, depthField, columns) + ":"
                                   : ", so its values may stand a column late:") +
                           TwoFields(fields, f);
                group.notes.Add(std::move(note), f != 0);
                ++group.lines;
            }
        }
        if (commaBlank) {
            if (commaBlankUsed == nullptr || commaBlankUsedOf != used) {
                commaBlankUsedOf = used;
                commaBlankUsed = &commaBlankByUsed[used];
            }
            ++*commaBlankUsed;
        }

        if (data.profiles.empty() || std::fabs(t - previousTime) > 0.001 || stationChanged) {
            if (data.profiles.size() == CompareData::kMaxProfiles) {
                return fail(where + "more than " + Str(CompareData::kMaxProfiles) + " profiles.");
            }
            MeasuredProfile profile;
            profile.branch = b;
            profile.station = Field(fields, 2);
            profile.segment = segment;
            profile.date = t;
            data.profiles.push_back(std::move(profile));
        }
        MeasuredProfile& profile = data.profiles.back();
        if (profile.depth.size() == CompareData::kMaxDepths) {
            return fail(where + "more than " + Str(CompareData::kMaxDepths) + " depths in one profile.");
        }
        float depth = 0;
        if (Outcome read = single(where, "depth", Field(fields, depthField), depth); !read) return read;
        std::vector<float> values(columns, options.gridInvalid);
        for (size_t c = 0; c < columns; ++c) {
            const std::string field = Field(fields, depthField + 1 + c);
            if (IsEmpty(field)) continue;
            if (Outcome read = single(where, "value", field, values[c]); !read) return read;
        }
        profile.depth.push_back(options.depthUnits == 0 ? static_cast<float>(depth / kFeetPerMetre) : depth);
        profile.value.insert(profile.value.end(), values.begin(), values.end());

        previousBranch = b;
        previousDistance = d;
        previousTime = t;
    }
    data.loaded = true;
    // The lines wider than most by empty fields at their end: most lines' count is the padding.
    const auto most = std::max_element(widths.begin(), widths.end(), [](const auto& a, const auto& b) {
        return a.second.lines < b.second.lines;
    });
    if (most != widths.end())
        for (auto w = std::next(most); w != widths.end(); ++w) notes.Append(w->second.wider);
    // Where most lines are parted by a comma and a blank, the lines parted otherwise that hold more
    // fields than most of those, and the ones whose cut value was counted with the first telling line.
    if (commaBlankLines * 2 > dataLines) {
        const auto mostUsed =
            std::max_element(commaBlankByUsed.begin(), commaBlankByUsed.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        for (auto o = partedOtherwise.upper_bound(mostUsed->first); o != partedOtherwise.end(); ++o)
            notes.Append(o->second.notes);
        if (fewNamed) fewNamed->alike -= alikeCut.lines;
        notes.Append(alikeCut.notes);
    }
    std::string told = notes.Text();
    if (fewNamed && fewNamed->text && fewNamed->split.empty()) {
        // A column of remarks or flags after the values: no parameter line names it, so line 2 is no
        // cause.
        const Surplus& few = *fewNamed;
        std::string note = "line " + Str(few.line) + " holds " + Str(few.afterDepth) +
                           " fields after its depth, where " + line2 + " names " + Columns(columns) +
                           ": the fields past them hold a text (field " + Str(few.last) + " holds " +
                           few.lastText + "), a column of remarks or flags, which is not read on line " +
                           Str(few.line);
        note += few.alike == 0 ? std::string(".")
                               : " nor on the " + Str(few.alike) + " later line" +
                                     (few.alike == 1 ? "" : "s") + " like it.";
        told = note + (told.empty() ? "" : "\n" + told);
    } else if (fewNamed) {
        const Surplus& few = *fewNamed;
        std::string note = line2 + " names " + Columns(columns) + ", fewer than line " + Str(few.line) +
                           " holds (" + Str(few.afterDepth) + " fields after its depth; field " +
                           Str(few.last) + " holds " + few.lastText + "): ";
        // A word on line 2 where a parameter number belongs makes line 2 the likely cause; digits that a
        // comma parted from a value, a decimal comma.
        const bool decimalComma = firstWord == 0 && !few.split.empty();
        if (decimalComma) {
            note +=
                "the likely cause is a decimal comma: a value written with one is two fields, and is read "
                "cut at its comma (" +
                few.split + " on line " + Str(few.line) +
                "), the values after it a column late; save the file with a point in its numbers. "
                "Else " +
                line2 + " names too few columns: it gives the parameter number of each value column";
        } else {
            note += line2 + " is the likely cause, as it gives the parameter number of each value column";
        }
        if (firstWord != 0) {
            note += " (its field " + Str(firstWord) + ", " + Quoted(parameters[firstWord - 1]) +
                    ", is no number and names none)";
        }
        note += ". The fields past the last column are not read on line " + Str(few.line);
        if (few.alike == 0 && decimalComma)
            note += ".";
        else if (few.alike == 0)
            note += "; if " + line2 + " is right, a value on line " + Str(few.line) +
                    " written with a decimal comma is two fields.";
        else
            note +=
                " nor on the " + Str(few.alike) + " later line" + (few.alike == 1 ? "" : "s") + " like it.";
        told = note + (told.empty() ? "" : "\n" + told);
    }
    if (!unread.empty()) told = unread + (told.empty() ? "" : "\n" + told);
    if (!separatorHint.empty()) told = separatorHint + (told.empty() ? "" : "\n" + told);
    return Outcome::Ok(SeriesFiles::NamedOnce(name, told));
}

Outcome LoadCompareFile(const std::string& path, const LinkageFile& file, const CompareOptions& options,
                        CompareData& data) {
    std::string content;
    if (Outcome read = SeriesFiles::ReadTextFile(path, content); !read) {
        data = CompareData{};
        const std::string message =
            "Error loading Calibration File <" + path + ">!\nError: " + read.Message() + "\nAborting Load!";
        return read.kind() == Outcome::Kind::FileError ? Outcome::FileError(message)
                                                       : Outcome::Refused(message);
    }
    return LoadCompareText(path, content, file, options, data);
}

Outcome LoadHeadwaterText(const std::string& name, std::string_view content, int year, int elevationUnits,
                          HeadwaterData& data) {
    data = HeadwaterData{};
    bool dated = false;
    if (!General_Utilities::EqualsIgnoreCase(General_Utilities::SplitPathExt(name).extension, "ELO")) {
        SeriesFiles::LineCursor cursor(content);
        for (std::string_view line; cursor.Number() < 8 && cursor.Next(line);) {
            double date = 0;
            // A spreadsheet's semicolons part a dated line too; the dated reader refuses it by name.
            const SeriesFiles::MeasuredLine split = SeriesFiles::SplitMeasuredLine(line);
            if (ParseDate(split.fields[0], date) || SemicolonDataLine(line, split.semicolonFirst)) {
                dated = cursor.Number() <= 4;
                break;
            }
        }
    }
    // Elevations are kept as singles, and a column file's day becomes a date: a number beyond either
    // would be an elevation of infinity or a date no calendar holds, not a point to compare.
    SeriesFiles::SeriesLimits limits;
    limits.x = MeasuredData::kMaxDayNumber;
    limits.xBeyond = kNoModelDay;
    limits.y = std::numeric_limits<float>::max();
    limits.yBeyond = kBeyondSingle;
    const Loaded<SeriesData> read = dated ? SeriesFiles::ReadDatedSeriesText(name, content, 1, year, limits)
                                          : SeriesFiles::ReadColumnSeriesText(content, 2, limits);
    // The dated reader keeps the points before a bad line and says so; a field of the column layout
    // that is no number fails the load, and its early stop is told.
    if (!read)
        return Outcome::Refused("Error Reading Headwater file!  Aborting\n" + name + ", " +
                                read.outcome.Message());
    const SeriesData& series = read.value;
    const double base = General_Utilities::ModelDayZero(year);
    data.date.reserve(series.Count());
    data.elevation.reserve(series.Count());
    for (size_t i = 0; i < series.Count(); ++i) {
        data.date.push_back(base + series.x[i]);
        // A missing mark is no height: it keeps the value written, so that the comparison knows it
        // whatever the file's units (-999 feet would otherwise become -304.5 m, a level).
        const double y = series.y[i];
        const bool marked = CompareData::Marked(static_cast<float>(y));
        data.elevation.push_back(static_cast<float>(elevationUnits == 0 && !marked ? y / kFeetPerMetre : y));
    }
    // The column reader names no file: its notes are given the file's name, once.
    if (!dated && read.outcome.HasWarning())
        return Outcome::Ok(SeriesFiles::NamedOnce(name, read.outcome.Message()));
    return read.outcome;
}

Outcome LoadHeadwaterFile(const std::string& path, int year, int elevationUnits, HeadwaterData& data) {
    std::string content;
    if (Outcome read = SeriesFiles::ReadTextFile(path, content); !read) {
        data = HeadwaterData{};
        const std::string message = "Error Reading Headwater file!  Aborting\n" + read.Message();
        return read.kind() == Outcome::Kind::FileError ? Outcome::FileError(message)
                                                       : Outcome::Refused(message);
    }
    return LoadHeadwaterText(path, content, year, elevationUnits, data);
}

std::string ComputeDetailPath(const std::string& outputFolder) {
    return (std::filesystem::path(outputFolder) / "ComputeDetail.dat").string();
}

Outcome AppendComputeDetail(const std::string& outputFolder, std::string_view text) {
    const std::string path = ComputeDetailPath(outputFolder);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) out.flush();
    if (!out) return Outcome::FileError("Cannot write the calibration detail file " + path + ".");
    return Outcome::Ok();
}

std::string DetailHeading(double profileDate, double baseDate, float jday) {
    return General_Utilities::FormatDate(profileDate, "yyyy-mm-dd hhnn") + " " +
           FormatToWidthWhole(profileDate - baseDate, "7.2") + " " + DayField(jday) + "\n";
}

std::string DayField(float jday) {
    // Cut, not rounded, to hundredths. A single lying just below its hundredth (125.1 is held as
    // 125.0999985) stands for that hundredth: cutting its binary value would say 125.09.
    const double hundredths = std::trunc(static_cast<double>(jday) * 100);
    const double next = hundredths + (jday < 0 ? -1 : 1);
    const double cut = static_cast<float>(next / 100) == jday ? next : hundredths;
    return FormatToWidthWhole(cut / 100 + 0.0, "7.2");  // + 0.0: a cut -0.001 reads 0.00, not -0.00
}

}  // namespace MeasuredData

Outcome ProfileComparison::Compare(const LinkageReader& reader, int64_t record, int position, int segment,
                                   float surface, const MeasuredProfile& profile, const CompareData& data,
                                   size_t column, const std::string* detailFolder) {
    ranges_ = CompareRanges{};
    if (!reader.IsOpen()) return Outcome::Refused("The linkage file is not open for reading.");
    const LinkageFile& file = reader.File();
    if (column >= data.ColumnCount()) {
        return Outcome::Refused("The compare file has no value column " +
                                Str(static_cast<int64_t>(column) + 1) + ".");
    }
    std::vector<float> model(static_cast<size_t>(file.KMX()));
    if (auto s = reader.ReadColumn(record, position, segment, model); !s) return s;
    return CompareColumn(file, model, segment, surface, profile, data, column, detailFolder);
}

Outcome ProfileComparison::CompareColumn(const LinkageFile& file, std::span<const float> model, int segment,
                                         float surface, const MeasuredProfile& profile,
                                         const CompareData& data, size_t column,
                                         const std::string* detailFolder) {
    ranges_ = CompareRanges{};
    const int kmx = file.KMX();
    if (column >= data.ColumnCount()) {
        return Outcome::Refused("The compare file has no value column " +
                                Str(static_cast<int64_t>(column) + 1) + ".");
    }
    if (model.size() < static_cast<size_t>(kmx) || segment < 1 || segment > file.IMX())
        return Outcome::Refused(file.Path() + ": no model column of segment " + Str(segment) +
                                " to compare.");

    const int w = file.WaterbodyOfSegment(segment);
    double bottom = 0.0;
    for (int a = kmx - 1; a >= 2; --a) {
        if (file.HasCell(a, segment)) {
            bottom = file.CellElevation(a, segment) - 0.5 * file.LayerThickness(w, a);
            break;
        }
    }
    const float invalid = file.InvalidValue();
    std::string detail;
    bool headerPending = true;
    for (size_t c = 0; c < profile.DepthCount(); ++c) {
        const float observed = data.Value(profile, c, column);
        if (!data.Present(observed)) continue;
        const double ymod = static_cast<double>(surface) - profile.depth[c];
        if (ymod < bottom) continue;
        // The layer whose centre lies next above the measurement, searched from the bottom up.
        int a = 0;
        for (int k = kmx - 1; k >= 2; --k) {
            if (file.CellElevation(k, segment) > ymod) {
                a = k;
                break;
            }
        }
        double y1 = 0, y2 = 0;
        if (a == 0) {  // above every centre searched: between the two top layers
            a = 1;
            y1 = file.CellElevation(1, segment);
            y2 = kmx >= 2 ? file.CellElevation(2, segment) : y1;
        } else {
            y1 = file.CellElevation(a, segment);
            y2 = file.CellElevation(a + 1, segment);
        }
        if (!file.HasCell(a, segment)) continue;
        float t1 = model[static_cast<size_t>(a - 1)];
        float t2 = a + 1 <= kmx ? model[static_cast<size_t>(a)] : t1;
        if (t2 == invalid) t2 = t1;
        if (t1 == invalid) {  // extend the profile to the surface with the value below
            t1 = t2;
            y1 = surface;
        }
        const float tmod = y2 != y1 ? static_cast<float>(t1 + (ymod - y1) / (y2 - y1) * (t2 - t1)) : t1;
        const double error = static_cast<double>(observed) - tmod;
        ++count_;
        sumObserved_ += observed;
        sumModel_ += tmod;
        sumError_ += error;
        sumAbsolute_ += std::fabs(error);
        sumSquared_ += error * error;

        const float elevation = static_cast<float>(ymod);
        if (!ranges_.any) {
            ranges_ = {true, std::min(observed, tmod), std::max(observed, tmod), elevation, elevation};
        } else {
            ranges_.minValue = std::min({ranges_.minValue, observed, tmod});
            ranges_.maxValue = std::max({ranges_.maxValue, observed, tmod});
            ranges_.minElevation = std::min(ranges_.minElevation, elevation);
            ranges_.maxElevation = std::max(ranges_.maxElevation, elevation);
        }
        if (detailFolder) {
            if (headerPending) detail += std::string(kDetailHeader) + "\n";
            headerPending = false;
            detail += FormatToWidth(a, "6", false) + FormatToWidthWhole(ymod, "8.3") +
                      FormatToWidthWhole(y2, "8.3") + FormatToWidthWhole(y1, "8.3") +
                      FormatToWidthWhole(t2, "7.3") + FormatToWidthWhole(t1, "7.3") +
                      FormatToWidthWhole(tmod, "8.3") + FormatToWidthWhole(observed, "8.3") + "  " +
                      FormatToWidthWhole(std::fabs(error), "8.3") + "\n";
        }
    }
    if (detailFolder) {
        const auto statistics = Statistics();
        detail += FormatToWidthWhole(statistics ? (*statistics)[3] : 0.0f, "70.3") + "\n";
        return MeasuredData::AppendComputeDetail(*detailFolder, detail);
    }
    return Outcome::Ok();
}

std::optional<std::array<float, 4>> ProfileComparison::Statistics() const {
    if (count_ == 0) return std::nullopt;
    const double n = count_;
    return std::array<float, 4>{
        static_cast<float>(sumError_ / n),
        sumObserved_ != 0.0 ? static_cast<float>(sumAbsolute_ / sumObserved_ * 100.0) : 9999.0f,
        static_cast<float>(std::sqrt(sumSquared_ / n)), static_cast<float>(sumAbsolute_ / n)};
}
