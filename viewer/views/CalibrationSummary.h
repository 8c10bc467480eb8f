// The calibration summary's computation: every measured profile paired with a model record of one
// slot's file, then the error statistics per selected measured parameter, the statistics text, the
// comparison file, the detail file and the list of profiles the pages draw.
//
// Pairing. For each measured profile the records whose JDAY lies within the tolerance of the
// profile's time (both ends included) are found by a binary search on the index's days sorted once,
// then taken in record order; each is compared with the profile's column of the default parameter
// (temperature when measured, else the first column) and the record of the smallest mean absolute
// error is kept, the earliest of equal errors. A record that compares no depth takes no part. Each
// record that lowers the profile's best error leaves a group of three lines in the comparison text.
//
// Statistics. For each selected measured column, every paired profile that has a present value
// (CompareData::Present: above -999) in a column of the same parameter name is compared with its
// paired record and listed: its line in the statistics text, its entry in the page list, whose panel
// plots that parameter. A parameter without a listed profile ends with "NA".
//
// Parameters map to the file's blocks through the file's own parameter list (a constituent switched
// off keeps its block). Reads go through the slot's reader; what the pages draw is kept here, so a
// page is drawn again without reading the file.
//
// Texts: lines end with CR LF, fields of the statistics and candidate lines are separated by tabs and
// numbers are written to their field's width, a number wider than its field whole after one blank.
// A record's day (JDAY_M) is cut to two decimals in 7 columns, beside the measured day (JDAY_D,
// rounded to two), so that scripts reading the files by columns find both in "7.2": day 125 is
// " 125.00" and day 125.1, held as 125.0999985, " 125.10" (MeasuredData::DayField, the one routine
// for it, which the detail file's profile lines use too).
// Profiles are counted from 0 in the vectors and from 1 where the user reads them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LinkageReader.h"
#include "MeasuredData.h"
#include "Outcome.h"
#include "ParameterTable.h"

namespace Calibration {

inline constexpr int kPageRows = 2, kPageColumns = 4, kPanelsPerPage = kPageRows * kPageColumns;
inline constexpr float kNoError = 1e30f;
inline constexpr const char* kComparisonFileName = "QX_Comparison.dat";

// The parameter list position of the file that holds ParameterTable row `row`; -1 when none does.
int PositionOfRow(const LinkageFile& file, int row);

// Whether column `column` of the profile holds a present value (above -999) at some depth.
bool HasValue(const CompareData& data, const MeasuredProfile& profile, size_t column);

// The ParameterTable name of a row ("" when the table has no such row).
std::string ParameterName(const ParameterTable& table, int row);

// Pages of kPanelsPerPage entries: 9 entries make 2 pages.
int PageCount(size_t entries);

struct ComputeRequest {
    const LinkageReader* reader = nullptr;
    const CompareData* data = nullptr;
    const ParameterTable* table = nullptr;
    float toleranceHours = 12;
    std::vector<size_t> selected;  // the selected measured columns (from 0), in list order
    bool detail = false;           // "Show Calibration Detail"
    std::string outputFolder;      // where the comparison and detail files go
    // "...  Try Next Period?" for a profile without data of the default parameter: true for Yes.
    std::function<bool(const std::string& question)> tryNextPeriod;
};

// The paired record's surface at the profile's segment and the plotted parameter's layers 1 .. KMX
// there, kept for the pages.
struct ModelColumn {
    int64_t record = -1;
    float surface = 0;
    std::vector<float> values;
};

// The running range of the values a parameter's panels compared and drew.
struct ValueRange {
    float min = 99, max = -99;
    void Widen(float low, float high) {
        min = std::min(min, low);
        max = std::max(max, high);
    }
};

struct Summary {
    std::vector<float> bestError;     // by profile; kNoError while unpaired
    std::vector<int64_t> bestRecord;  // by profile; -1 while unpaired
    std::string comparisonText;      // the comparison file's content
    std::string statisticsText;
    // The page entries in the order of the statistics text: the profile, the measured column it was
    // listed under (the parameter its panel plots) and its mean absolute error there.
    std::vector<int> plotList;
    std::vector<int> plotColumn;
    std::vector<float> plotError;
    float valueMin = 99, valueMax = -99, elevMin = 99999, elevMax = -9999;  // running ranges of the pages
    std::map<int, ValueRange> valueRanges;  // by measured column: the running value range of its panels
    int pages = 0;
    int plottedColumn = -1;  // the first selected measured column, whose axis the "X Axis" dialog edits
    // By (profile, measured column) of the entries: the column's parameter at the paired record.
    std::map<std::pair<int, int>, ModelColumn> columns;
    std::string comparisonPath;          // the comparison file written (empty when it failed)
    std::string detailPath;              // the detail file (with the detail asked for)
    std::string detailText;              // its content at the end
};

// Compute as the calibration window runs it. Cancelled when the user answered No (nothing written);
// Refused "Did not find any <name> calibration data for any period!  Aborting!" when no profile had
// data of the default parameter (the comparison file is written first). A read that fails ends it with
// the reader's message. A comparison or detail file that cannot be written is a warning naming the
// file, and the rest goes on.
Loaded<Summary> Compute(const ComputeRequest& request);

// The line a profile stands on in the statistics text and the comparison file: river mile, date,
// branch, segment, JDAY_D, JDAY_M (the record's day, MeasuredData::DayField) and the error,
// tab-separated.
std::string ProfileLine(const MeasuredProfile& profile, double baseDate, float jday, float error);

}  // namespace Calibration
