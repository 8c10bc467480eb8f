/*
 * Reads, for the picks of one slot, the parameter lists and the series drawn by the time-series
 * chart. PickList toggles entries and caps them at kMaxSeries. CellItems, OutletItems and ItemsFor
 * build the lists the option panel offers. Read pairs the picks with the chosen items and drops
 * pairs whose item names nothing readable. It reads all of them in one ReadSeries batch, then
 * turns inactive values into kGap and sets each series' extremes and the overall time span.
 */
#include "TimeSeriesData.h"

#include <algorithm>
#include <cmath>

namespace TimeSeries {

namespace {

// The plain number text of the time-series lists: a blank before a number that is not negative.
std::string Signed(int v) {
    return (v >= 0 ? " " : "") + std::to_string(v);
}

// Text already at or past the width comes back unchanged. The padding only ever goes on the left,
// which right-aligns the number.
std::string PadTo(const std::string& text, size_t width) {
    return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

}  // namespace

bool PickList::HasOutlet() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Pick& p) { return p.IsOutlet(); });
}

// Only segment and layer are compared, so the same cell picked on another branch counts as
// present.
bool PickList::Contains(int segment, int layer) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Pick& p) {
        return !p.IsOutlet() && p.segment == segment && p.layer == layer;
    });
}

// Removal is checked before the count, so a full list can still drop an entry; only an addition
// can yield Full.
PickList::Change PickList::ToggleCell(int segment, int layer, int branch) {
    const auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Pick& p) {
        return !p.IsOutlet() && p.segment == segment && p.layer == layer;
    });
    if (at != entries_.end()) {
        entries_.erase(at);
        return Change::Removed;
    }
    if (Count() >= kMaxSeries) return Change::Full;
    entries_.push_back({segment, layer, branch});
    return Change::Added;
}

PickList::Change PickList::ToggleOutlet() {
    const auto at =
        std::find_if(entries_.begin(), entries_.end(), [](const Pick& p) { return p.IsOutlet(); });
    if (at != entries_.end()) {
        entries_.erase(at);
        return Change::Removed;
    }
    if (Count() >= kMaxSeries) return Change::Full;
    // A segment of -1 is what makes this entry report IsOutlet.
    entries_.push_back({-1, 0, 1});
    return Change::Added;
}

// For branch 1, segment 12 and layer 3 this gives six blanks, "1", then " 12" padded to nine
// characters and " 3" padded to nine.
std::string PickList::CellLine(const Pick& pick) {
    if (pick.IsOutlet()) return kOutletLine;
    return "      " + std::to_string(pick.branch) + PadTo(Signed(pick.segment), 9) +
           PadTo(Signed(pick.layer), 9);
}

std::vector<Item> CellItems(const LinkageFile& file) {
    std::vector<Item> items;
    const std::vector<std::string> names = file.ParameterList();
    for (int p = 0; p < static_cast<int>(names.size()); ++p) {
        Item item{names[static_cast<size_t>(p)], p, Item::kNone};
        // The scan runs over columns -1 through OutflowColumnCount() - 2. The last column mapped
        // to this parameter's row wins; with none, the column stays kNone.
        for (int c = -1; c < file.OutflowColumnCount() - 1; ++c) {
            if (file.OutflowColumnMap(c) == file.ListRow(p)) item.column = c;
        }
        items.push_back(item);
    }
    // The surface item has no outflow column, so an outlet pick paired with it is dropped in Read.
    items.push_back({kWaterSurface, Item::kSurface, Item::kNone});
    return items;
}

std::vector<Item> OutletItems(const LinkageFile& file, bool withFlow) {
    std::vector<Item> items;
    // Flow has no cell position; as an outlet item it reads column -1.
    if (withFlow) items.push_back({"Flow", Item::kNone, -1});
    const std::vector<std::string> names = file.ParameterList();
    for (int c = 0; c < file.OutflowColumnCount() - 1; ++c) {
        const int row = file.OutflowColumnMap(c);
        if (!file.HasParameter(row)) continue;
        // The block of the very parameter the column holds, so a cell reads the same constituent.
        items.push_back({names[static_cast<size_t>(row)], row, c});
    }
    return items;
}

std::vector<Item> ItemsFor(const LinkageFile& file, const PickList& picks) {
    // The outlet's list is used only when the file carries outflow records; otherwise even an
    // outlet pick gets the cell list.
    if (picks.HasOutlet() && file.OutflowFlag()) return OutletItems(file, picks.Count() == 1);
    return CellItems(file);
}

Loaded<Data> Read(const LinkageReader& reader, const PickList& picks, const Selection& selection) {
    Loaded<Data> result;
    Data& data = result.value;
    data.multiCell = selection.multiCell;
    if (picks.Empty() || selection.items.empty()) return result;
    const LinkageFile& file = reader.File();

    std::string warning;
    std::vector<std::pair<Pick, Item>> chosen;
    if (selection.multiCell) {
        // Multi-cell mode reads the first selected item at every pick, giving one series per pick.
        for (const Pick& pick : picks.Entries()) chosen.emplace_back(pick, selection.items.front());
    } else {
        // An out-of-range chosenEntry falls back to the first pick.
        const size_t entry = selection.chosenEntry >= 0 && selection.chosenEntry < picks.Count()
                                 ? static_cast<size_t>(selection.chosenEntry)
                                 : 0;
        for (const Item& item : selection.items) {
            // Items past the tenth are dropped, and the warning rides on the Ok outcome at the
            // end.
            if (chosen.size() == kMaxSeries) {
                warning = kTooManyParameters;
                break;
            }
            chosen.emplace_back(picks.Entries()[entry], item);
        }
    }
    // The outlet reads an outflow column, a cell a block or its surface: what names neither is left out.
    std::erase_if(chosen, [&](const auto& c) {
        // A surface item has position kSurface (-1), not kNone, so it survives for a cell.
        return c.first.IsOutlet() ? (c.second.column == Item::kNone || !file.OutflowFlag())
                                  : c.second.position == Item::kNone;
    });
    // This also refuses when only cell pairs were chosen and all of them lacked a position.
    if (chosen.empty()) {
        result.outcome = Outcome::Refused(kInvalidOutlet);
        return result;
    }

    const size_t records = static_cast<size_t>(file.SnapshotCount());
    const size_t outflows = static_cast<size_t>(file.OutflowCount());
    // A cell of a file of outflow records alone has no value to draw.
    if (records == 0 &&
        std::any_of(chosen.begin(), chosen.end(), [](const auto& c) { return !c.first.IsOutlet(); })) {
        result.outcome = Outcome::Refused(file.NothingToShow());
        return result;
    }
    // Each cell series takes its day from this one record-day vector; outlet series take theirs
    // from OutflowJday instead.
    std::vector<float> days(records);
    std::vector<SeriesRequest> requests;
    data.series.resize(chosen.size());
    bool anyCell = false;
    for (size_t k = 0; k < chosen.size(); ++k) {
        Series& s = data.series[k];
        s.pick = chosen[k].first;
        s.item = chosen[k].second;
        s.name = s.item.name;
        if (s.IsOutlet()) {
            s.value.resize(outflows);
            requests.push_back(SeriesRequest::Outflow(s.item.column, s.value));
        } else {
            anyCell = true;
            s.value.resize(records);
            requests.push_back(
                s.item.position == Item::kSurface
                    ? SeriesRequest::Surface(s.pick.segment, s.value)
                    : SeriesRequest::Value(s.item.position, s.pick.segment, s.pick.layer, s.value));
        }
    }
    // The record days are requested only when some cell series needs them.
    if (anyCell) requests.push_back(SeriesRequest::Jday(days));
    if (auto status = reader.ReadSeries(requests); !status) {
        result.outcome = status;
        // On a failed read no series reach the chart, while multiCell keeps its value.
        data.series.clear();
        return result;
    }

    const float invalid = file.InvalidValue();
    bool anyPoint = false;
    for (Series& s : data.series) {
        const bool surface = s.item.position == Item::kSurface && !s.IsOutlet();
        s.x.resize(s.value.size());
        for (size_t j = 0; j < s.value.size(); ++j) {
            s.x[j] = s.IsOutlet() ? file.OutflowJday(static_cast<int64_t>(j)) : days[j];
            float& v = s.value[j];
            // Surface elevations are taken as read; values of inactive cells are gaps.
            if (!surface && (std::isnan(v) || v == invalid)) {
                v = kGap;
                continue;
            }
            s.min = std::min(s.min, v);
            s.max = std::max(s.max, v);
        }
        if (s.x.empty()) continue;
        // This takes each series' first and last day as its span, which assumes days read in
        // ascending order. Empty series are skipped, and with none read the span stays 0 .. 0.
        data.timeMin = anyPoint ? std::min(data.timeMin, s.x.front()) : s.x.front();
        data.timeMax = anyPoint ? std::max(data.timeMax, s.x.back()) : s.x.back();
        anyPoint = true;
    }
    result.outcome = Outcome::Ok(warning);
    return result;
}

}  // namespace TimeSeries
