// Measured data set against the model: the compare file (measured profiles at stations along the
// branches), the headwater file (a measured water-level series), and the comparison of one measured
// profile with one model snapshot, with its running error statistics and the optional detail table
// "ComputeDetail.dat".
//
// Compare file layout (text; fields split at commas, tabs or blanks, a trailing "!" comment cut, a
// field in double quotes its text without them: SeriesFiles::SplitMeasuredLine):
//   line 1   title (quoted cells, as a spreadsheet writes them, without their quotes and padding, the
//            cells of a title split at its commas joined again)
//   line 2   the ParameterTable row of each value column, in order: every field that is a number
//            names one column (0 and 1 the velocities, 2 the temperature, 2 + j constituent j, j up to
//            the larger of the linkage file's constituent count and the table's 29); words among them
//            ("Parameters 2 5", "2, Temperature, 5, DO") are passed over
//   line 3-4 not read
//   data     one measured depth a line: branch (a whole number), station distance along the branch (in
//            the compare distance units), either a date and a time of day (two fields) or a model day
//            number (JDAY, ModelDays.h) of the year, the depth below the surface (compare depth units),
//            then one value per column (an empty field is missing and holds `gridInvalid`). Fields
//            past the last column are not read.
// A line starts a new profile when its station or branch differs from the line before, or its time by
// more than 0.001 day. Stations are placed on the segments of the given linkage file's branch; a
// station outside its branch goes to the segment above the branch's upstream end, with a warning.
// At most kMaxDataLines data lines are read (blank lines do not count); data beyond them are told.
//
// A data line whose fields are separated by semicolons, or that holds a number written with a decimal
// comma where tabs or blanks separate the fields or in a quoted field (in a field that is read: a
// column past the values holds no number of the file), refuses the file naming the
// form and how to save it with points (a spreadsheet of a decimal-comma locale writes such files); so
// does a line 2 that names no parameter and is separated by semicolons. A line 2 that names no
// parameter in a file whose every other line is empty says that its line ends may be doubled.
//
// A field that is no number where a number belongs, a branch that is no whole number, a day that is
// neither a date nor a day number (a time of day without its date among them), a number beyond the
// range of a single, and a parameter line with a number that names no row of values or that names no
// column at all refuse the file, naming the line and the field. A data line that holds more fields
// than its columns reads with a warning: when the first data line that tells does, the warning names
// line 2 as the likely cause (with the later lines like it), a decimal comma where a comma parted
// digits from one of its values, or a column of remarks where the fields past the columns hold text;
// otherwise it names the line and says that a value written with a decimal comma is two fields,
// naming the value a comma cut and what its parts are read as. In a line whose fields a comma and a
// blank part (", "), a comma with no blank beside it between the digits of two numbers stands out
// whatever the line's width and the field it stands in (a decimal comma, a thousands separator, a sign,
// a point, padded cells: "9,60", "2,755.2", "-0,5", "   9,60 ", a branch "3,0"): the line is told,
// naming the value cut and what its parts are read as; a stray comma after a full line of such a file
// cuts nothing and is not told. Where most data lines are parted by ", ", a line parted otherwise
// (commas alone) is judged by the file's commas too: one that holds more fields than most of those
// lines, or whose value column a comma cut where it counts with the first telling line (a remarks
// column), is told by line. Where blanks pad a first telling line's commas (" ,4,372"), the decimal
// comma is named wherever its cut stands. In a file parted by commas alone, a line that ends in
// empty fields past its columns and holds more fields than most lines (a spreadsheet pads every row
// alike) holds a field more than it shows, a value cut at its comma: it is told so by line. Lines whose
// value a comma cut are told before the others, and the notes on the whole file (the data past the
// line limit among them) before the lines. A spreadsheet's separator hint before line 1 ("sep=,") is told and passed
// over, the lines after it read as lines 1, 2, ... of the layout (the messages name them where they
// stand). A line tells when it holds more fields, or when
// its value fields are all filled: the data lines before, each with an empty value field (often its
// last), may hold a column more than they show. Messages quote a field by a short prefix (a field may be
// megabytes).
//
// A measured value is present when it lies above -999 and is not the load's missing value: -999 is
// the measured data's own missing mark, and every statistic, page and posting goes by `Present`.
//
// Dates are day serials (days since 30 December 1899). Profiles, depths and columns are counted from 0
// in the vectors; branches and segments are the model's numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LinkageFile.h"
#include "LinkageReader.h"
#include "Outcome.h"

struct MeasuredProfile {
    int branch = 0;
    std::string station;       // the distance field as written
    int segment = 0;           // model segment that holds the station
    double date = 0.0;         // day serial of the profile's date and time
    std::vector<float> depth;  // metres below the surface, one per depth
    std::vector<float> value;  // depth-major: value of depth d, column c at d * columns + c

    size_t DepthCount() const { return depth.size(); }
};

struct CompareData {
    static constexpr size_t kMaxProfiles = 1000;
    static constexpr size_t kMaxDepths = 200;
    static constexpr size_t kMaxColumns = 25;
    static constexpr size_t kMaxDataLines = 30000;

    std::string title;
    std::vector<int> columnRow;  // ParameterTable row of each value column
    int defaultRow = 0;          // 2 when a column holds the temperature, else the first column's row
    double baseDate = 0.0;       // the year's model day 0, ModelDayZero
    std::vector<MeasuredProfile> profiles;
    float missing = -9999.0f;  // the value of an empty field (the grid-invalid value of the load)
    bool loaded = false;       // read to its end

    size_t ColumnCount() const { return columnRow.size(); }
    static constexpr float kMissingMark = -999.0f;
    // -999 or less, as written in a measured file, marks a value that was not measured.
    static bool Marked(float value) { return !(value > kMissingMark); }
    bool Present(float value) const { return !Marked(value) && value != missing; }
    float Value(const MeasuredProfile& p, size_t depth, size_t column) const {
        return p.value[depth * ColumnCount() + column];
    }
};

struct CompareOptions {
    int distanceUnits = 0;  // 0 river miles, 1 metres, 2 kilometres
    int depthUnits = 0;     // 0 feet, 1 metres
    int year = 2000;        // the start year of the model's days (ModelDays.h)
    float gridInvalid = -9999.0f;
    // Distance of each branch's downstream end in the compare distance units, by branch number (entry
    // 0 unused); a branch without an entry counts from 0.
    std::vector<float> branchMouthRM;
};

struct HeadwaterData {
    std::vector<double> date;      // day serials
    std::vector<float> elevation;  // metres; a missing mark (-999 or less) as the file wrote it
};

namespace MeasuredData {

// The largest day number (days from the start year's model day 0) a measured-data file may hold. The
// dates this program reads and writes lie in the years 100 to 9999 and a run starts between 1930 and
// 2100, so every day that names a date lies within about 2,950,000 days of its start year; a larger
// number (1e15 is still a finite single) is a slip, not a day.
constexpr double kMaxDayNumber = 3e6;

// Reads the compare file. On failure `data` keeps what was read, `loaded` stays false and the message
// reads "Error loading Calibration File <path>!", the reason naming the line, and "Aborting Load!".
// A file that cannot be read gives the reason the whole-file reader gives. What the load left out or
// placed with a doubt (data past the line limit, stations outside their branch, fields past the last
// column) is a warning that names the file once, at its head, and each line.
Outcome LoadCompareFile(const std::string& path, const LinkageFile& file, const CompareOptions& options,
                        CompareData& data);
Outcome LoadCompareText(const std::string& name, std::string_view content, const LinkageFile& file,
                        const CompareOptions& options, CompareData& data);

// Reads the headwater file: the column layout for the extension "ELO" (any case) or when none of the
// first four lines starts with a date, else the dated layout. elevationUnits: 0 feet, 1 metres. A field
// of the column layout that is no number fails the load; a bad value of the dated layout ends the
// reading with a warning, and the points before it stay. In either layout an elevation beyond the range
// of a single, and in the column layout a day beyond kMaxDayNumber, fails the load naming the line and
// the field; an elevation of -999 or less, the missing mark, is kept as written in either unit (the
// comparison leaves it out). Lines left out (a dated line without a date, or with a time but no date,
// the data after an early stop of the column layout) are told in a warning that names the file once,
// at its head, and each line, and so are dated lines without a time of day among lines with one (read
// all the same: the first number is the elevation; SeriesFiles.h) and lines holding more fields than
// the layout reads. A file a spreadsheet saved with semicolons or decimal
// commas is refused naming the form (SeriesFiles.h); the first line whose first field is a date, or
// whose first semicolon-separated field is one, chooses the dated layout. A file saved as UTF-16 is
// refused, naming the encoding; lines end at CR LF, LF or a lone CR, in either file, and a UTF-8
// byte-order mark before the first line is passed over.
Outcome LoadHeadwaterFile(const std::string& path, int year, int elevationUnits, HeadwaterData& data);
Outcome LoadHeadwaterText(const std::string& name, std::string_view content, int year, int elevationUnits,
                          HeadwaterData& data);

// Where the detail table goes: "ComputeDetail.dat" in the output folder (the current folder when the
// folder is empty).
std::string ComputeDetailPath(const std::string& outputFolder);
// Appends text to the detail table.
Outcome AppendComputeDetail(const std::string& outputFolder, std::string_view text);
// The line a calibration view writes before each comparison: the profile's date and time
// "YYYY-MM-DD HHMM", its day number from the base date ("7.2") and the model record's JDAY (DayField).
std::string DetailHeading(double profileDate, double baseDate, float jday);
// A model record's day (JDAY_M) in a calibration text: cut to two decimals, right-aligned in 7 columns
// (one blank and the whole text when it is longer), as files read by columns expect: day 125 is
// " 125.00", 08:00 of it " 125.33", and day 125.1 " 125.10" (not the 125.09 that cutting its
// single-precision value would give).
std::string DayField(float jday);

}  // namespace MeasuredData

// Smallest and largest compared value (measured or model) and elevation.
struct CompareRanges {
    bool any = false;
    float minValue = 0.0f, maxValue = 0.0f, minElevation = 0.0f, maxElevation = 0.0f;
};

// The running comparison of measured profiles with model snapshots: the sums cover every depth compared
// since the last Reset.
class ProfileComparison {
  public:
    static constexpr const char* kDetailHeader =
        "  iLay    Ymod      Y2      Y1     T2     T1    Tmod    Tobs   Abs Err";

    void Reset() { *this = ProfileComparison(); }

    // Compares column `column` of the profile with the model values of the parameter list position at
    // `segment` in `record` of the reader's file. `surface` is the model water-surface elevation of the
    // segment in that record. Each measured depth is placed between the centres of the layers above
    // and below it and the model value interpolated there; depths with a missing value, below the
    // segment's bottom or in a layer without a cell are skipped (a value is missing unless
    // `CompareData::Present`). With `detailFolder`, the comparison
    // table is appended to "ComputeDetail.dat" there.
    //
    // A model value of 0 in the layer above the measurement counts as a layer without a value only when
    // 0 is the file's own inactive-cell value. Layers whose centres stand at one elevation give the
    // value of the upper one (no division by their distance). A comparison that compares no depth
    // leaves the sums as they were (see Count).
    Outcome Compare(const LinkageReader& reader, int64_t record, int position, int segment, float surface,
                    const MeasuredProfile& profile, const CompareData& data, size_t column,
                    const std::string* detailFolder = nullptr);
    // The same with the segment's layers 1 .. KMX of the record read already (masked as the reader
    // masks them), so that a caller that keeps them compares again without reading.
    Outcome CompareColumn(const LinkageFile& file, std::span<const float> model, int segment, float surface,
                          const MeasuredProfile& profile, const CompareData& data, size_t column,
                          const std::string* detailFolder = nullptr);

    int Count() const { return count_; }
    // Mean error (observed - model), relative absolute error in percent (9999 when the observed sum is
    // 0), root mean square error and mean absolute error; none before a depth was compared.
    std::optional<std::array<float, 4>> Statistics() const;
    // The extremes of the depths compared by the last call.
    const CompareRanges& LastRanges() const { return ranges_; }

  private:
    int count_ = 0;
    double sumError_ = 0, sumSquared_ = 0, sumAbsolute_ = 0, sumObserved_ = 0, sumModel_ = 0;
    CompareRanges ranges_;
};
