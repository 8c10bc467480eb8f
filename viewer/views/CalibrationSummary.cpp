/*
 * Computes the calibration summary in two passes over the measured profiles. The pairing pass
 * compares each profile's default parameter with every model record within the time tolerance of
 * its date. For each profile it keeps the record of least mean absolute error and writes each
 * improvement to the comparison text. The statistics pass then compares every selected parameter
 * at that record, adding a text section per parameter, one page-list entry per comparison, and the
 * running value and elevation ranges. Finally each entry's model column is copied into the
 * summary; write failures become warnings, while read and compare failures end Compute.
 */
#include "CalibrationSummary.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Formatting.h"
#include "OutputFolder.h"
#include "SafeSave.h"
#include "SeriesFiles.h"

namespace Calibration {

namespace {

using General_Utilities::FormatDate;
using General_Utilities::FormatToWidthWhole;

// Line end used throughout the comparison and statistics texts.
constexpr const char* kEnd = "\r\n";

std::string Dashes() {
    return std::string(30, '-');
}

// Saved first as the detail file's whole content; the per-profile details are appended after it.
const char* const kDetailHeader =
    "# RI_Daza3.7\n"
    "# Ymod = WaterSurf - Depth(iSta, j)\n"
    "# Y1,T1 = Depth, Temperature at (iLay, iSeg)\n"
    "# Y2,T2 = Depth, Temperature at (iLay + 1, iSeg)\n"
    "# Interpolate for Tmod:\n"
    "# (Y2 - Y1) / (T2 - T1) = (Ymod - Y1) / (Tmod - T1) -> Tmod = T1 + (T2 - T1) * (Ymod - Y1) / (Y2 - Y1)\n"
    "\n";

// The records of the file by day, sorted once, so that the records within a tolerance of a day are
// found by binary search.
class DayIndex {
  public:
    explicit DayIndex(const LinkageFile& file) {
        days_.reserve(static_cast<size_t>(file.SnapshotCount()));
        for (int64_t r = 0; r < file.SnapshotCount(); ++r) days_.push_back({file.SnapshotJday(r), r});
        // When the days already rise with the record index, the sorted pairs are in record order
        // too, so Within need not sort its result again.
        sorted_ = std::is_sorted(days_.begin(), days_.end());
        if (!sorted_) std::sort(days_.begin(), days_.end());
    }
    // The records whose day lies within lo .. hi (both included), in record order.
    void Within(double lo, double hi, std::vector<int64_t>& records) const {
        records.clear();
        // Finds the first day not below lo. For example, a 12 hour tolerance is 0.5 day, so a
        // profile at day 150.25 takes the records of days 149.75 .. 150.75.
        auto first = std::lower_bound(days_.begin(), days_.end(), lo,
                                      [](const std::pair<float, int64_t>& d, double v) { return d.first < v; });
        for (auto it = first; it != days_.end() && static_cast<double>(it->first) <= hi; ++it)
            records.push_back(it->second);
        if (!sorted_) std::sort(records.begin(), records.end());
    }

  private:
    std::vector<std::pair<float, int64_t>> days_;
    bool sorted_ = true;
};

// Reads and keeps the model columns the comparisons take: (profile, position) -> the paired record's
// surface and layers.
class ColumnReader {
  public:
    explicit ColumnReader(const LinkageReader& reader) : reader_(reader) {}
    // The column is reset to KMX zeros and the surface is read first. A failed surface read
    // returns its failure with the values left at zero.
    Outcome Read(int64_t record, int position, int segment, ModelColumn& column) const {
        column.record = record;
        column.values.assign(static_cast<size_t>(reader_.File().KMX()), 0.0f);
        if (auto s = reader_.ReadSurfaceAt(record, segment, column.surface); !s) return s;
        return reader_.ReadColumn(record, position, segment, column.values);
    }
    Loaded<const ModelColumn*> Kept(int profile, int64_t record, int position, int segment) {
        Loaded<const ModelColumn*> result;
        // Columns are cached per profile and parameter position, and a cached column of another
        // record is reread in place. A failed read erases the entry so no half-read column stays.
        // The returned pointer stays valid, since map nodes do not move, but its content changes
        // when that key is reread for another record.
        auto [it, added] = kept_.try_emplace({profile, position});
        if (added || it->second.record != record) {
            result.outcome = Read(record, position, segment, it->second);
            if (!result) {
                kept_.erase(it);
                return result;
            }
        }
        result.value = &it->second;
        return result;
    }
    std::map<std::pair<int, int>, ModelColumn>& All() { return kept_; }

  private:
    const LinkageReader& reader_;
    std::map<std::pair<int, int>, ModelColumn> kept_;
};

void AddWarning(std::string& warnings, const std::string& text) {
    if (!warnings.empty()) warnings += "\n";
    warnings += text;
}

}  // namespace

// Returns the file's parameter position for a table row, or -1 when the file does not list that
// row.
int PositionOfRow(const LinkageFile& file, int row) {
    for (int p = 0; p < file.ParameterCount(); ++p)
        if (file.ListRow(p) == row) return p;
    return -1;
}

// False for a column out of range, or for one with no present value at any depth of the profile.
bool HasValue(const CompareData& data, const MeasuredProfile& profile, size_t column) {
    if (column >= data.ColumnCount()) return false;
    for (size_t d = 0; d < profile.DepthCount(); ++d)
        if (data.Present(data.Value(profile, d, column))) return true;
    return false;
}

std::string ParameterName(const ParameterTable& table, int row) {
    return table.HasRow(row) ? table.Row(row).Caption : std::string();
}

// Rounds up: if kPanelsPerPage is 8, 9 entries give 2 pages and 0 entries give 0.
int PageCount(size_t entries) {
    return static_cast<int>((entries + kPanelsPerPage - 1) / kPanelsPerPage);
}

// Fields are tab-separated in the order of the statistics heading: station, date, branch, segment,
// measured day from the base date, model day and error.
std::string ProfileLine(const MeasuredProfile& profile, double baseDate, float jday, float error) {
    return FormatToWidthWhole(General_Utilities::Val(profile.station), "7.2") + "\t " +
           FormatDate(profile.date, "yyyy-mm-dd hhnn") + "\t" +
           General_Utilities::FormatToWidth(profile.branch, "3", false) + "\t" +
           General_Utilities::FormatToWidth(profile.segment, "7", false) + "\t" +
           FormatToWidthWhole(profile.date - baseDate, "7.2") + "\t" + MeasuredData::DayField(jday) + "\t" +
           FormatToWidthWhole(error, "8.3");
}

Loaded<Summary> Compute(const ComputeRequest& request) {
    Loaded<Summary> result;
    Summary& s = result.value;
    // Refuses before touching any file when an input is missing.
    if (!request.reader || !request.reader->IsOpen() || !request.data || !request.table) {
        result.outcome = Outcome::Refused("The calibration summary has no linkage file or measured data.");
        return result;
    }
    const LinkageReader& reader = *request.reader;
    const LinkageFile& file = reader.File();
    const CompareData& data = *request.data;
    const ParameterTable& table = *request.table;
    const size_t n = data.profiles.size();
    std::string warnings;

    if (request.detail) {
        s.detailPath = MeasuredData::ComputeDetailPath(request.outputFolder);
        if (Outcome written = qx::SaveFile(s.detailPath, kDetailHeader); !written)
            AddWarning(warnings, "The calibration detail file " + s.detailPath +
                                     " cannot be written: " + written.Message());
    }
    // Detail lines are written only when the header was saved; a later detail failure also clears
    // this pointer.
    const std::string* detailFolder = request.detail && warnings.empty() ? &request.outputFolder : nullptr;

    const float tolerance = request.toleranceHours / 24.0f;
    // kNoError seeds the least-error search, and -1 marks a profile that is not paired.
    s.bestError.assign(n, kNoError);
    s.bestRecord.assign(n, -1);
    const std::string defaultName = ParameterName(table, data.defaultRow);
    const int defaultPosition = PositionOfRow(file, data.defaultRow);

    // Pairing.
    DayIndex days(file);
    std::vector<int64_t> candidates;
    ModelColumn model;
    bool anyData = false;
    for (size_t p = 0; p < n; ++p) {
        const MeasuredProfile& profile = data.profiles[p];
        size_t column = data.ColumnCount();
        // The first column of the default parameter that holds values at this profile decides the
        // pairing.
        for (size_t c = 0; c < data.ColumnCount(); ++c) {
            if (data.columnRow[c] == data.defaultRow && HasValue(data, profile, c)) {
                column = c;
                break;
            }
        }
        // A profile without default data, or a file without the default parameter, asks whether to
        // go on. Yes skips the profile and leaves it unpaired; no, or a missing callback, cancels
        // the whole computation.
        if (column == data.ColumnCount() || defaultPosition < 0) {
            const std::string question = "Did not find any " + defaultName + " calibration data for " +
                                         FormatDate(profile.date, "yyyy-mm-dd hh:nn") + "!  Try Next Period?";
            if (request.tryNextPeriod && request.tryNextPeriod(question)) continue;
            result.outcome = Outcome::Cancelled();
            return result;
        }
        anyData = true;
        const double jdayD = profile.date - data.baseDate;
        days.Within(jdayD - tolerance, jdayD + tolerance, candidates);
        for (int64_t r : candidates) {
            // Each candidate record is read afresh at the default parameter's position, and any
            // read or compare failure ends Compute.
            if (Outcome read = ColumnReader(reader).Read(r, defaultPosition, profile.segment, model); !read) {
                result.outcome = read;
                return result;
            }
            ProfileComparison comparison;
            if (Outcome compared = comparison.CompareColumn(file, model.values, profile.segment, model.surface,
                                                            profile, data, column);
                !compared) {
                result.outcome = compared;
                return result;
            }
            const auto statistics = comparison.Statistics();
            if (!statistics) continue;
            const float error = (*statistics)[3];  // the mean absolute error decides
            // The test is strictly less, so with equal errors the earlier candidate stays. Every
            // improvement adds a line, so a profile's last line shows its final pairing.
            if (!(error < s.bestError[p])) continue;
            s.bestError[p] = error;
            s.bestRecord[p] = r;
            s.comparisonText += ProfileLine(profile, data.baseDate, file.SnapshotJday(r), error) + kEnd +
                                "Depth\tModel\tData\tAbsErr" + kEnd + kEnd;
        }
    }

    // The comparison file goes to the output folder, every pairing pass that ran to its end.
    const std::string comparisonPath = QXPost_Module::OutputFilePath(request.outputFolder, kComparisonFileName);
    // A failure to write only adds a warning, and comparisonPath then stays empty.
    if (Outcome written = qx::SaveFile(comparisonPath, s.comparisonText + kEnd); written)
        s.comparisonPath = comparisonPath;
    else
        AddWarning(warnings, "The comparison file " + comparisonPath + " cannot be written: " + written.Message());

    if (!anyData) {
        result.outcome = Outcome::Refused("Did not find any " + defaultName +
                                          " calibration data for any period!  Aborting!" +
                                          (warnings.empty() ? "" : "\n" + warnings));
        return result;
    }

    // Statistics.
    ColumnReader columns(reader);
    // Each selected column gets its own section. A parameter the file lacks (position -1) lists no
    // profile and ends with NA.
    for (size_t f : request.selected) {
        if (f >= data.ColumnCount()) continue;
        const int row = data.columnRow[f];
        const std::string name = ParameterName(table, row);
        const int position = PositionOfRow(file, row);
        s.statisticsText += Dashes() + " " + name + " " + Dashes() + kEnd + kEnd;
        s.statisticsText += std::string("   RM\t      Date    \t  Br \t   Seg  \tJDAY_D\tJDAY_M\t  Err") + kEnd;
        int count = 0;
        double sum = 0;
        for (size_t p = 0; p < n && position >= 0; ++p) {
            if (s.bestRecord[p] < 0) continue;
            const MeasuredProfile& profile = data.profiles[p];
            for (size_t c = 0; c < data.ColumnCount(); ++c) {
                // Columns match by parameter name, so each column of that name holding values at
                // this profile adds its own entry.
                if (ParameterName(table, data.columnRow[c]) != name || !HasValue(data, profile, c)) continue;
                const int64_t r = s.bestRecord[p];
                const Loaded<const ModelColumn*> kept =
                    columns.Kept(static_cast<int>(p), r, position, profile.segment);
                if (!kept) {
                    result.outcome = kept.outcome;
                    return result;
                }
                const float jday = file.SnapshotJday(r);
                // The first failure to append a heading is kept as a warning and turns details off
                // for every later comparison.
                if (detailFolder) {
                    if (Outcome added = MeasuredData::AppendComputeDetail(
                            *detailFolder, MeasuredData::DetailHeading(profile.date, data.baseDate, jday));
                        !added) {
                        AddWarning(warnings, added.Message());
                        detailFolder = nullptr;
                    }
                }
                ProfileComparison comparison;
                Outcome compared = comparison.CompareColumn(file, kept.value->values, profile.segment,
                                                            kept.value->surface, profile, data, f, detailFolder);
                // A comparison that fails while writing details is rerun without them; only a
                // failure without details ends Compute.
                if (compared.IsFailure() && detailFolder) {
                    AddWarning(warnings, compared.Message());
                    detailFolder = nullptr;
                    compared = comparison.CompareColumn(file, kept.value->values, profile.segment,
                                                        kept.value->surface, profile, data, f);
                }
                if (!compared) {
                    result.outcome = compared;
                    return result;
                }
                const auto statistics = comparison.Statistics();
                if (!statistics) continue;  // nothing of this column lies within the model's column
                const float error = (*statistics)[3];
                ++count;
                sum += error;
                // bestError now holds this parameter's error, overwriting the value from the
                // pairing pass.
                s.bestError[p] = error;
                s.statisticsText += ProfileLine(profile, data.baseDate, jday, error) + kEnd;
                // plotList, plotColumn and plotError stay parallel, with one element per page
                // entry.
                s.plotList.push_back(static_cast<int>(p));
                s.plotColumn.push_back(static_cast<int>(f));
                s.plotError.push_back(error);
                const CompareRanges& ranges = comparison.LastRanges();
                if (ranges.any) {
                    s.valueRanges[static_cast<int>(f)].Widen(ranges.minValue, ranges.maxValue);
                    s.valueMin = std::min(s.valueMin, ranges.minValue);
                    s.valueMax = std::max(s.valueMax, ranges.maxValue);
                    s.elevMin = std::min(s.elevMin, ranges.minElevation);
                    s.elevMax = std::max(s.elevMax, ranges.maxElevation);
                }
            }
        }
        const std::string tabs = "  " + std::string(7, '\t');
        s.statisticsText += tabs + "  ----------" + kEnd;
        // Writes the mean of the section's errors, for example 0.750 for 0.5 and 1.0, or NA when
        // none were counted.
        s.statisticsText += tabs + (count > 0 ? FormatToWidthWhole(sum / count, "8.3") : "     NA") + kEnd + kEnd;
    }
    s.pages = PageCount(s.plotList.size());

    // What the pages draw: each entry's parameter at its profile's paired record.
    if (!request.selected.empty() && request.selected.front() < data.ColumnCount())
        s.plottedColumn = static_cast<int>(request.selected.front());
    for (size_t k = 0; k < s.plotList.size(); ++k) {
        const int p = s.plotList[k], f = s.plotColumn[k];
        // Each (profile, column) pair is copied only once. The reader's cache ends with Compute,
        // so the summary keeps its own copies.
        if (s.columns.count({p, f})) continue;
        const int position = PositionOfRow(file, data.columnRow[static_cast<size_t>(f)]);
        const MeasuredProfile& profile = data.profiles[static_cast<size_t>(p)];
        const Loaded<const ModelColumn*> kept =
            columns.Kept(p, s.bestRecord[static_cast<size_t>(p)], position, profile.segment);
        if (!kept) {
            result.outcome = kept.outcome;
            return result;
        }
        s.columns[{p, f}] = *kept.value;
    }

    // Reads the detail file back whole into the summary; a failure only adds a warning.
    if (request.detail && !s.detailPath.empty()) {
        if (!SeriesFiles::ReadTextFile(s.detailPath, s.detailText))
            AddWarning(warnings, "The calibration detail file " + s.detailPath + " cannot be read.");
    }
    // Returns success carrying every warning, separated by newlines.
    result.outcome = Outcome::Ok(warnings);
    return result;
}

}  // namespace Calibration
