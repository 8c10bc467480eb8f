/*
 * Picks the parameters to animate and gives each a value range, formats and reads model days, and
 * runs the animation loop over up to kSlots linkage files at once. For each file slot the Loop
 * holds an older and a newer snapshot (surface and cell values) and blends them at the current
 * time. Open sets up the buffers but reads no record; PositionAt, reached through SetTimes, GoTo,
 * Page or StartOver, fills them. After Start, the caller invokes Tick repeatedly: each call may
 * restart, draws one frame through the sink, then moves the time on by one step.
 */
#include "Animation.h"

#include <algorithm>
#include <cmath>

#include "Formatting.h"
#include "ModelDays.h"
#include "NumberText.h"

namespace Animation {

using General_Utilities::FormatDate;

// ---- The choice -----------------------------------------------------------------------------------------

namespace {

// Null when the position is outside the slot's list; the slot itself must already index `lists`.
const std::string* ListText(const ListSelection& selection, int slot, int position) {
    const auto& list = selection.lists[static_cast<size_t>(slot)];
    if (position < 0 || static_cast<size_t>(position) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(position)];
}

// A round number at or below (down) or at or above (up) v, in steps of `step`.
double Rounded(double v, double step, bool up) {
    // The 1e-9 keeps a value already on a step from moving a whole step: for 0.3 with step 0.1, n
    // is 2.9999999999999996, and floor(n + 1e-9) gives 3, so the result is 0.3 and not 0.2.
    const double n = v / step;
    return (up ? std::ceil(n - 1e-9) : std::floor(n + 1e-9)) * step;
}

}  // namespace

// The row at the list position wins when its caption matches the list text, ignoring case and
// surrounding blanks; otherwise the row is looked up by caption alone.
std::optional<int> PanelRow(const ParameterTable& table, const std::string& listText, int position) {
    using General_Utilities::TrimBlanks;
    if (table.HasRow(position) &&
        General_Utilities::EqualsIgnoreCase(TrimBlanks(table.Row(position).Caption), TrimBlanks(listText)))
        return position;
    return table.FindCaption(listText);
}

// Widens the panel's range to round numbers that take in the data, and always marks the range as
// no longer the table's. Data that is NaN, infinite or has min > max, or a range that already
// covers it, leaves min and max as they were.
void CoverData(Panel& panel, float dataMin, float dataMax) {
    panel.fromTable = false;
    if (!(dataMin <= dataMax) || !std::isfinite(dataMin) || !std::isfinite(dataMax)) return;
    const float lo = std::min(panel.min, panel.max), hi = std::max(panel.min, panel.max);
    if (lo <= dataMin && dataMax <= hi) return;
    const double span = static_cast<double>(dataMax) - dataMin;
    // A single value of 5 gives 4.5 .. 5.5; a single value of 0 gives 0 .. 1.
    if (!(span > 0)) {
        // One value all over: a range of one unit (or a tenth of the value) around it.
        const double half = dataMin != 0 ? std::fabs(static_cast<double>(dataMin)) / 10 : 0.5;
        panel.min = static_cast<float>(dataMin - half);
        panel.max = static_cast<float>(dataMax + half);
        if (dataMin == 0) panel.min = 0, panel.max = 1;
        return;
    }
    // The step is the power of ten at or below the span, a tenth of that when the span holds fewer
    // than three such steps. Data 12.5 .. 47.5 has a span of 35 and a step of 10, giving a range
    // of 10 .. 50.
    double step = std::pow(10.0, std::floor(std::log10(span)));
    if (span / step < 3) step /= 10;
    panel.min = static_cast<float>(Rounded(dataMin, step, false));
    panel.max = static_cast<float>(Rounded(dataMax, step, true));
}

Outcome ChoosePanels(Choice& choice, const ListSelection& selection, const ParameterTable& table) {
    std::vector<Panel> chosen;
    // Panels follow slot order, then selection order within a slot, and stop at kMaxPanels.
    for (int s = 1; s <= kSlots && chosen.size() < kMaxPanels; ++s) {
        if (selection.lists[static_cast<size_t>(s)].empty()) continue;
        for (const int p : selection.selected[static_cast<size_t>(s)]) {
            if (chosen.size() >= kMaxPanels) break;
            Panel panel;
            panel.slot = static_cast<int16_t>(s);
            panel.position = p;
            chosen.push_back(panel);
        }
    }
    if (chosen.empty()) return Outcome::Refused(kNoParameter);
    for (size_t n = 0; n < chosen.size(); ++n) {
        Panel& panel = chosen[n];
        // On a repeat choice, a panel that keeps its index and parameter position keeps the range
        // and units the user had. Only the position is compared, not the slot, and fromTable keeps
        // the Panel default.
        const bool same = choice.opened && n < choice.panels.size() && choice.panels[n].position == panel.position;
        if (same) {
            panel.max = choice.panels[n].max;
            panel.min = choice.panels[n].min;
            panel.units = choice.panels[n].units;
            continue;
        }
        const std::string* text = ListText(selection, panel.slot, panel.position);
        const std::optional<int> row = text ? PanelRow(table, *text, panel.position) : std::nullopt;
        // With no matching table row, the panel keeps Panel's default range and units.
        if (!row) continue;
        const ParameterRow& r = table.Row(*row);
        panel.max = r.Max;
        panel.min = r.Min;
        panel.units = r.Units;
        panel.fromTable = true;
    }
    choice.panels = std::move(chosen);
    return Outcome::Ok();
}

// Stores each panel's range and units back into the table row found as in ChoosePanels; panels
// without a row are skipped.
void WriteBackRanges(const Choice& choice, const ListSelection& selection, ParameterTable& table) {
    for (const Panel& panel : choice.panels) {
        const std::string* text = ListText(selection, panel.slot, panel.position);
        const std::optional<int> row = text ? PanelRow(table, *text, panel.position) : std::nullopt;
        if (!row) continue;
        ParameterRow& r = table.Row(*row);
        r.Max = panel.max;
        r.Min = panel.min;
        r.Units = panel.units;
    }
}

// ---- Texts ----------------------------------------------------------------------------------------------

std::string NoSnapshotText(const LinkageFile& file) {
    return file.Path() + " holds no snapshot.";
}

// Two decimals with the leading zero dropped: 0.25 gives ".25" and -0.5 gives "-.50".
std::string TimeText(float jday) {
    std::string text = General_Utilities::FormatFixed(jday, 2, 0);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

std::string DateText(double jday, int startYear) {
    return FormatDate(General_Utilities::ModelDate(jday, startYear), "yyyy-mmm-dd hh:nn");
}

// Plain numbers are taken as model days first; otherwise the text is read as a date and turned
// into a model day counted from startYear. Returns nothing when neither reading works.
std::optional<float> ReadDay(const std::string& text, int startYear) {
    double value = 0;
    if (General_Utilities::ParseValue(text, value) && std::isfinite(value)) return static_cast<float>(value);
    double serial = 0;
    if (General_Utilities::ParseDate(qx::TrimBlanks(text), serial))
        return static_cast<float>(General_Utilities::ModelDay(serial, startYear));
    return std::nullopt;
}

// ---- Opening ------------------------------------------------------------------------------------------

Outcome Loop::Open(const std::array<std::shared_ptr<const LinkageFile>, kSlots + 1>& files,
                   const std::vector<Panel>& panels, const std::array<int16_t, kSlots + 1>& branches) {
    // Refuses at the first loaded file that holds no snapshot or cannot be opened, without going
    // on to later slots.
    slotsInUse_.clear();
    panels_.clear();
    for (int s = 1; s <= kSlots; ++s) {
        SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
        slot = SlotSnapshots{};
        if (!files[static_cast<size_t>(s)]) continue;
        slot.file = files[static_cast<size_t>(s)];
        // Every slot is placed at a snapshot, and the window shows the first slot's days: a file of no
        // records (a run that has written only its header, or whose first day is damaged) has none.
        if (slot.file->SnapshotCount() == 0) return Outcome::Refused(NoSnapshotText(*slot.file));
        if (Outcome opened = slot.reader.Open(slot.file); !opened) return opened;
        // The surface buffers have IMX + 1 elements so they can be indexed by segment 1 .. IMX;
        // element 0 is unused.
        const size_t imx = static_cast<size_t>(slot.file->IMX()) + 1;
        slot.prevSurface.assign(imx, 0.0f);
        slot.nextSurface.assign(imx, 0.0f);
        slot.curSurface.assign(imx, 0.0f);
        slot.endIndex = slot.file->LastSnapshotIndex();
        slotsInUse_.push_back(s);
        SetBranch(s, branches[static_cast<size_t>(s)]);
    }
    if (slotsInUse_.empty()) return Outcome::Refused("No linkage file is loaded.");
    firstSlot_ = slotsInUse_.front();
    for (const Panel& p : panels) {
        // The clamp keeps the index valid before the slot number itself is checked; an
        // out-of-range slot is then refused.
        const SlotSnapshots& slot = slots_[static_cast<size_t>(std::clamp<int>(p.slot, 0, kSlots))];
        if (p.slot < 1 || p.slot > kSlots || !slot.file)
            return Outcome::Refused("File slot " + std::to_string(p.slot) + " holds no linkage file.");
        if (!slot.file->HasParameter(p.position))
            return Outcome::Refused(slot.file->Path() + " has no parameter " + std::to_string(p.position) + ".");
        PanelSnapshots panel;
        panel.slot = p.slot;
        panel.position = p.position;
        const size_t cells = static_cast<size_t>(slot.file->IMX()) * static_cast<size_t>(slot.file->KMX());
        // Cell buffers start filled with the file's invalid value until a record is read.
        panel.prevCells.assign(cells, slot.file->InvalidValue());
        panel.nextCells = panel.curCells = panel.prevCells;
        panels_.push_back(std::move(panel));
    }
    // The shown slot is that of the last panel, or the first loaded slot when there are no panels.
    curSlot_ = panels_.empty() ? firstSlot_ : panels_.back().slot;
    phase_ = Phase::Idle;
    return Outcome::Ok();
}

// An out-of-range branch falls back to branch 1. us .. ds is the segment range that Interpolate
// and FillSurfaceGap work on. The grid is rebuilt for the branch, and the axes are discarded.
void Loop::SetBranch(int s, int branch) {
    SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
    if (!slot.file) return;
    if (branch < 1 || branch > slot.file->NBR()) branch = 1;
    slot.branch = branch;
    slot.us = slot.file->US(branch);
    slot.ds = slot.file->DS(branch);
    ValueAxis x, y;
    QXPost_Module::BuildBranchGrid(branch, slot.grid, *slot.file, x, y);
}

// ---- Reading ------------------------------------------------------------------------------------------

void Loop::CopyUp(const SlotSnapshots& slot, std::vector<float>& cells, const std::vector<float>& surface) const {
    // In each segment, finds the first existing cell with a valid value, counting down from layer
    // 1. While the top of a cell lies below the water surface, its value is copied into the cell
    // above. For example, a first valid layer 4 with the surface above the tops of layers 4 and 3
    // but below that of 2 gives layers 3 and 2 layer 4's value.
    const LinkageFile& file = *slot.file;
    const int kmx = file.KMX();
    const float inactive = file.InvalidValue();
    for (int i = 1; i <= file.IMX(); ++i) {
        for (int k = 1; k <= kmx; ++k) {
            if (!file.HasCell(k, i)) continue;
            const float v = cells[file.Cell(k, i)];
            if (v == inactive) continue;
            for (int h = k; h > 1 && file.CellTop(h, i) < surface[static_cast<size_t>(i)]; --h)
                cells[file.Cell(h - 1, i)] = cells[file.Cell(h, i)];
            break;
        }
    }
}

Outcome Loop::ReadRecord(int s, int64_t record, bool intoNext) {
    SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
    std::vector<float>& surface = intoNext ? slot.nextSurface : slot.prevSurface;
    // The surface goes into elements 1 .. IMX. Any failure returns at once, leaving that side's
    // buffers partly updated.
    if (Outcome read = slot.reader.ReadSurface(record, std::span<float>(surface).subspan(1)); !read) return read;
    (intoNext ? slot.nextJday : slot.prevJday) = slot.file->SnapshotJday(record);
    for (PanelSnapshots& panel : panels_) {
        if (panel.slot != s) continue;
        std::vector<float>& cells = intoNext ? panel.nextCells : panel.prevCells;
        if (Outcome read = slot.reader.ReadBlock(record, panel.position, cells); !read) return read;
        CopyUp(slot, cells, surface);
    }
    return Outcome::Ok();
}

// The index is clamped to the file's snapshots. At the last snapshot the newer side is a copy of
// the older one, so interpolation stays flat there.
Outcome Loop::PositionAt(int s, int64_t index) {
    SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
    const int64_t last = slot.file->LastSnapshotIndex();
    if (last < 0) return Outcome::Refused(slot.file->Path() + " holds no snapshot.");
    index = std::clamp<int64_t>(index, 0, last);
    const int64_t newer = std::min(index + 1, last);
    if (Outcome read = ReadRecord(s, index, false); !read) return read;
    if (newer != index) {
        if (Outcome read = ReadRecord(s, newer, true); !read) return read;
    } else {
        slot.nextSurface = slot.prevSurface;
        slot.nextJday = slot.prevJday;
        for (PanelSnapshots& panel : panels_)
            if (panel.slot == s) panel.nextCells = panel.prevCells;
    }
    slot.older = index;
    slot.newer = newer;
    return Outcome::Ok();
}

// Where the current surface has risen into layer kt, and the older snapshot lacks a value there
// but the newer one has one, the older snapshot gets the first value found below. Without this,
// Interpolate would show the newer value alone. It relies on curSurface being up to date.
void Loop::FillSurfaceGap(int s) {
    SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
    const LinkageFile& file = *slot.file;
    const int kmx = file.KMX();
    const float inactive = file.InvalidValue();
    const auto missing = [&](const std::vector<float>& cells, int k, int i) {
        return !file.HasCell(k, i) || cells[file.Cell(k, i)] == inactive;
    };
    for (int i = slot.us; i <= slot.ds; ++i) {
        // kt ends at the first layer from 2 whose top is at or below the surface, and at most KMX;
        // the kt > kmx test only catches files with fewer than two layers.
        int kt = 2;
        while (kt <= kmx - 1 && file.CellTop(kt, i) > slot.curSurface[static_cast<size_t>(i)]) ++kt;
        if (kt > kmx || file.CellFlag(kt, i) <= 0) continue;
        for (PanelSnapshots& panel : panels_) {
            if (panel.slot != s) continue;
            if (!missing(panel.prevCells, kt, i) || missing(panel.nextCells, kt, i)) continue;
            for (int m = kt; m <= kmx - 1; ++m) {
                if (missing(panel.prevCells, m, i)) continue;
                for (int j = kt; j <= m; ++j) panel.prevCells[file.Cell(j, i)] = panel.prevCells[file.Cell(m, i)];
                break;
            }
        }
    }
}

// The blend fraction is the current time's place between the two snapshot days, clamped to 0 .. 1.
// Equal days use a divisor of 1. Prev day 10, next day 12 and time 10.5 give f = 0.25.
void Loop::Interpolate() {
    for (const int s : slotsInUse_) {
        SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
        float d = slot.nextJday - slot.prevJday;
        if (!(d > 0)) d = 1;
        const float f = std::clamp((curTime_ - slot.prevJday) / d, 0.0f, 1.0f);
        for (int i = slot.us; i <= slot.ds; ++i) {
            const size_t n = static_cast<size_t>(i);
            slot.curSurface[n] = slot.prevSurface[n] + (slot.nextSurface[n] - slot.prevSurface[n]) * f;
        }
        const LinkageFile& file = *slot.file;
        const float inactive = file.InvalidValue();
        for (PanelSnapshots& panel : panels_) {
            if (panel.slot != s) continue;
            for (int i = slot.us; i <= slot.ds; ++i) {
                const float surface = slot.curSurface[static_cast<size_t>(i)];
                for (int k = 2; k <= file.KMX() - 1; ++k) {
                    // Cells flagged inactive are skipped only when their top lies below the
                    // surface.
                    if (file.CellFlag(k, i) <= 0 && file.CellTop(k, i) < surface) continue;
                    const size_t c = file.Cell(k, i);
                    const float a = panel.prevCells[c], b = panel.nextCells[c];
                    // When one side is invalid, the other side's value is used; when both are
                    // invalid, the result stays invalid.
                    panel.curCells[c] = a == inactive ? b : b == inactive ? a : a + (b - a) * f;
                }
            }
        }
    }
}

// Samples at most 50 records, evenly spread from first to last, and fewer for large grids so no
// more than 20e6 values are read. With 1,000,000 cells and 101 records, 20 records are read: 0, 5,
// 10 .. 100. Returns nothing on a read failure or when no valid, finite value is found.
std::optional<std::pair<float, float>> Loop::DataExtremes(size_t n) {
    if (n >= panels_.size()) return std::nullopt;
    const PanelSnapshots& panel = panels_[n];
    const SlotSnapshots& slot = slots_[static_cast<size_t>(panel.slot)];
    const LinkageFile& file = *slot.file;
    const int64_t records = file.LastSnapshotIndex() + 1;
    const size_t cells = static_cast<size_t>(file.IMX()) * static_cast<size_t>(file.KMX());
    if (records < 1 || cells == 0) return std::nullopt;
    constexpr int64_t kMostRecords = 50;
    constexpr double kMostValues = 20e6;
    const int64_t sampled =
        std::clamp<int64_t>(static_cast<int64_t>(kMostValues / static_cast<double>(cells)), 1, std::min(records, kMostRecords));
    const float inactive = file.InvalidValue();
    scratch_.resize(cells);
    float lo = 0, hi = 0;
    bool any = false;
    for (int64_t j = 0; j < sampled; ++j) {
        const int64_t record = sampled == 1 ? 0 : j * (records - 1) / (sampled - 1);
        if (!slot.reader.ReadBlock(record, panel.position, scratch_)) return std::nullopt;
        for (int i = 1; i <= file.IMX(); ++i) {
            for (int k = 1; k <= file.KMX(); ++k) {
                if (!file.HasCell(k, i)) continue;
                const float v = scratch_[file.Cell(k, i)];
                if (v == inactive || !std::isfinite(v)) continue;
                if (!any) lo = hi = v, any = true;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    }
    if (!any) return std::nullopt;
    return std::make_pair(lo, hi);
}

// ---- Positioning ----------------------------------------------------------------------------------------

Outcome Loop::SetTimes(float start, float end, float requested) {
    // Each slot starts at its first snapshot after start (within the tolerance), or at 0 if there
    // is none. It ends at the first snapshot from there on that reaches end, or at its last. The
    // requested time is kept unclamped, and the next Tick starts over.
    if (!(end > start)) return Outcome::Refused(kBadTiming);
    curTime_ = requested;
    for (const int s : slotsInUse_) {
        SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
        const std::vector<float>& days = slot.file->SnapshotJdays();
        const int64_t last = slot.file->LastSnapshotIndex();
        int64_t first = 0;
        while (first <= last && !(days[static_cast<size_t>(first)] > start - kTimeTolerance)) ++first;
        if (first > last) first = 0;
        int64_t stop = first;
        while (stop <= last && !(days[static_cast<size_t>(stop)] >= end - kTimeTolerance)) ++stop;
        if (stop > last) stop = last;
        slot.startIndex = first;
        slot.endIndex = stop;
        if (Outcome placed = PositionAt(s, first); !placed) return placed;
    }
    restartPending_ = true;
    Interpolate();
    return Outcome::Ok();
}

Outcome Loop::GoTo(float day) {
    const SlotSnapshots& first = slots_[static_cast<size_t>(firstSlot_)];
    const std::vector<float>& firstDays = first.file->SnapshotJdays();
    // The day is held to the first slot's snapshot days; every slot then sits at its last snapshot
    // at or before the day, or at 0 when the day is before all of them.
    if (!firstDays.empty()) day = std::clamp(day, firstDays.front(), firstDays.back());
    curTime_ = day;
    for (const int s : slotsInUse_) {
        const std::vector<float>& days = slots_[static_cast<size_t>(s)].file->SnapshotJdays();
        // The last snapshot at or before the day.
        const auto after = std::upper_bound(days.begin(), days.end(), day + kTimeTolerance);
        const int64_t index = std::max<int64_t>(0, (after - days.begin()) - 1);
        if (Outcome placed = PositionAt(s, index); !placed) return placed;
        FillSurfaceGap(s);
    }
    restartPending_ = true;
    Interpolate();
    return Outcome::Ok();
}

// Forward goes to the first snapshot after the current time and wraps to the start index past the
// end index. Backward goes to the last snapshot before the current time and wraps to the file's
// last snapshot. An invalid slot means the first slot.
Outcome Loop::Page(int s, int direction) {
    if (s < 1 || s > kSlots || !slots_[static_cast<size_t>(s)].file) s = firstSlot_;
    const SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
    const std::vector<float>& days = slot.file->SnapshotJdays();
    const int64_t last = slot.file->LastSnapshotIndex();
    int64_t target;
    if (direction > 0) {
        target = std::upper_bound(days.begin(), days.end(), curTime_ + kTimeTolerance) - days.begin();
        if (target > std::min(slot.endIndex, last)) target = slot.startIndex;
    } else {
        target = (std::lower_bound(days.begin(), days.end(), curTime_ - kTimeTolerance) - days.begin()) - 1;
        if (target < 0) target = last;
    }
    target = std::clamp<int64_t>(target, 0, std::max<int64_t>(last, 0));
    return GoTo(days[static_cast<size_t>(target)]);
}

float Loop::StartTime() const {
    const SlotSnapshots& s = slots_[static_cast<size_t>(firstSlot_)];
    return s.file ? s.file->SnapshotJday(s.startIndex) : 0.0f;
}
float Loop::EndTime() const {
    const SlotSnapshots& s = slots_[static_cast<size_t>(firstSlot_)];
    return s.file ? s.file->SnapshotJday(s.endIndex) : 0.0f;
}
int64_t Loop::StartIndex() const {
    return slots_[static_cast<size_t>(firstSlot_)].startIndex;
}
int64_t Loop::EndIndex() const {
    return slots_[static_cast<size_t>(firstSlot_)].endIndex;
}

// ---- The loop ---------------------------------------------------------------------------------------------

Outcome Loop::StartOver(std::vector<std::string>& notices) {
    // A start index at or beyond the first slot's last snapshot, or beyond the slot's own last,
    // restarts that slot at 0. A notice is given only when a panel shows the slot.
    const int64_t firstLast = slots_[static_cast<size_t>(firstSlot_)].file->LastSnapshotIndex();
    for (const int s : slotsInUse_) {
        const SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
        const bool shown = std::any_of(panels_.begin(), panels_.end(),
                                       [s](const PanelSnapshots& p) { return p.slot == s; });
        const int64_t last = slot.file->LastSnapshotIndex();
        int64_t m = std::max<int64_t>(slot.startIndex, 0);
        if (m > 0 && m >= firstLast) {
            m = 0;
            if (shown) notices.emplace_back(kRestartFirst);
        }
        if (m > 0 && m >= last) {
            m = 0;
            if (shown) notices.push_back(kRestartEndOfFile + std::to_string(s));
        }
        if (Outcome placed = PositionAt(s, m); !placed) return placed;
    }
    const int shownSlot = panels_.empty() ? firstSlot_ : panels_.back().slot;
    curTime_ = slots_[static_cast<size_t>(shownSlot)].prevJday;
    curSlot_ = shownSlot;
    // Interpolate runs once so FillSurfaceGap sees the surface at the new time, and again to blend
    // the filled values.
    Interpolate();
    for (const int s : slotsInUse_) FillSurfaceGap(s);
    Interpolate();
    restartPending_ = false;
    return Outcome::Ok();
}

// Each panel's step is its slot's snapshot interval times TimeStep, or the file's first interval
// when that is near zero. Any panel below kMinFrameStep, or no panels at all, gives 0, and Tick
// stops on that. Otherwise the last panel's step is returned.
float Loop::FrameStep() const {
    float step = 0;
    for (const PanelSnapshots& panel : panels_) {
        const SlotSnapshots& slot = slots_[static_cast<size_t>(panel.slot)];
        step = (slot.nextJday - slot.prevJday) * TimeStep;
        if (!(step > 0.000001f)) {
            const LinkageFile& file = *slot.file;
            step = file.LastSnapshotIndex() >= 1 ? (file.SnapshotJday(1) - file.SnapshotJday(0)) * TimeStep : 0.0f;
        }
        if (!(step >= kMinFrameStep)) return 0;
    }
    return step;
}

// Only slots whose newer day has been passed move on. Record k is the first one after the newer
// whose day exceeds the time, and the old newer becomes the older even when records lie between
// them. The first slot that runs past its end index stops the loop, and later slots are left
// unmoved.
Outcome Loop::Advance(float step, bool& reachedEnd) {
    reachedEnd = false;
    curTime_ += step;
    for (const int s : slotsInUse_) {
        SlotSnapshots& slot = slots_[static_cast<size_t>(s)];
        if (curTime_ < slot.nextJday) continue;
        const std::vector<float>& days = slot.file->SnapshotJdays();
        const int64_t last = slot.file->LastSnapshotIndex();
        int64_t k = slot.newer + 1;
        while (k <= last && days[static_cast<size_t>(k)] <= curTime_) ++k;
        if (k > slot.endIndex || k > last) {
            reachedEnd = true;
            break;
        }
        // The newer snapshot becomes the older one; record k the newer.
        std::swap(slot.prevSurface, slot.nextSurface);
        slot.prevJday = slot.nextJday;
        for (PanelSnapshots& panel : panels_)
            if (panel.slot == s) std::swap(panel.prevCells, panel.nextCells);
        if (Outcome read = ReadRecord(s, k, true); !read) return read;
        slot.older = slot.newer;
        slot.newer = k;
        FillSurfaceGap(s);
    }
    if (!panels_.empty()) curSlot_ = panels_.back().slot;
    Interpolate();
    return Outcome::Ok();
}

void Loop::Start(bool stepOnce, bool recording) {
    stepOnce_ = stepOnce;
    recording_ = recording;
    stopAfterFrame_ = false;
    frameCounter_ = 0;
    // A call while Running or Waiting keeps that phase and only resets the flags.
    if (phase_ == Phase::Idle) phase_ = Phase::Running;
}

void Loop::Stop() {
    // While waiting to restart, the loop is only marked to stop; it then stops after the next
    // frame it draws.
    if (phase_ == Phase::Waiting) {
        stopAfterFrame_ = true;
        return;
    }
    phase_ = Phase::Idle;
    recording_ = false;
}

void Loop::StopNow(TickResult& result) {
    phase_ = Phase::Idle;
    recording_ = false;
    result.stopped = true;
}

// The frame is drawn before the time advances, so each frame shows the time it was entered with.
// At the end, a recording stops, and otherwise the loop waits kRestartWaitMs and then starts over.
Loop::TickResult Loop::Tick(int64_t nowMs, const FrameSink& drawFrame) {
    TickResult result;
    if (phase_ == Phase::Idle) return result;
    if (phase_ == Phase::Waiting) {
        if (nowMs - waitStart_ < kRestartWaitMs) {
            result.waiting = true;
            return result;
        }
        phase_ = Phase::Running;
        restartPending_ = true;
    }
    if (restartPending_) {
        if (Outcome over = StartOver(result.notices); !over) {
            result.failure = over;
            StopNow(result);
            return result;
        }
    }
    ++frameCounter_;
    const float step = FrameStep();
    if (step <= 0) {
        StopNow(result);
        return result;
    }
    if (drawFrame) {
        if (Outcome drawn = drawFrame(); !drawn) {
            result.failure = drawn;
            StopNow(result);
            return result;
        }
    }
    result.drew = true;
    bool reachedEnd = false;
    if (Outcome advanced = Advance(step, reachedEnd); !advanced) {
        result.failure = advanced;
        StopNow(result);
        return result;
    }
    if (reachedEnd) {
        if (recording_) {
            StopNow(result);
            return result;
        }
        phase_ = Phase::Waiting;
        waitStart_ = nowMs;
        result.waiting = true;
        return result;
    }
    // A single step, or a stop asked for during the wait, ends the loop after this one frame.
    if (stepOnce_ || stopAfterFrame_) StopNow(result);
    return result;
}

}  // namespace Animation
