// The animation of up to four panels through model time: the choice of the panels, the two snapshots
// held per file, the linear interpolation between them, and the frame loop as a small state machine
// that a window's timer drives one tick at a time.
//
// Method. Every file slot that holds a file keeps two snapshots in memory, an older one and a newer
// one (`SlotSnapshots`): the surface elevations of every segment and, for each panel showing that
// file, the whole block of the panel's parameter. A frame shows the values interpolated linearly in
// time at `CurTime()`. Only when the time passes a file's newer snapshot is the next record of that
// file read (the first one later than the time: snapshots passed in one step are skipped, and the
// older snapshot held afterwards is the newer one of before). So the loop holds two snapshots per
// file, never the file.
//
// Invariants and rules kept:
// - Snapshot indexes are 64-bit and never beyond a file's last record: a file of one snapshot, or a
//   start at the last one, holds that snapshot as both older and newer.
// - Each slot is read through its own file, whatever slots the panels come from (slots 1 and 3).
// - A value is missing only where the cell does not exist or the record holds the file's inactive
//   value; negative values (velocities) are data. Interpolation never mixes a missing value with a
//   value: where one of the two is missing the other is shown.
// - The interpolation fraction is kept within 0 .. 1: nothing is extrapolated, and Go To Date holds
//   the snapshots before and after the day asked for.
// - Time comparisons use an absolute tolerance (kTimeTolerance days), as a relative one grows to about
//   an hour at large day numbers.
// - A read error stops the loop; the outcome names the file.
//
// Copy-up. When a record is read, the first value from the top of each segment is also given to the
// layers above it up to and including the layer that holds the new surface, so that the surface cell,
// which the model may leave without a value, shows the water below it. When the surface rises into a
// layer that had no value in the older snapshot but has one in the newer (`FillSurfaceGap`), the older
// snapshot takes the first value below it there.
//
// Numbering: slots 1 .. 4, panels 0 .. 3 (panel n of the window is index n - 1), segments and layers
// from 1, records from 0. Cell arrays are in record order: (i - 1) KMX + (k - 1).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BranchCells.h"
#include "LinkageFile.h"
#include "LinkageReader.h"
#include "Outcome.h"
#include "ParameterTable.h"

namespace Animation {

inline constexpr int kMaxPanels = 4;
inline constexpr int kSlots = 4;
inline constexpr float kTimeTolerance = 0.001f;  // days (86 s)
inline constexpr float kMinFrameStep = 0.0001f;  // days: a smaller step stops the loop
inline constexpr int64_t kRestartWaitMs = 1500;  // the yellow panel stays at least this long

inline constexpr const char* kNoParameter = "You must choose at least one parameter to Animate.";
inline constexpr const char* kBadTiming = "Bad Timing.  Starting and Ending times are not valid.";
inline constexpr const char* kBadDate = "Bad Julian Date.  Try again.";
inline constexpr const char* kRestartFirst = "Resarting to the 1st Snapshot";
inline constexpr const char* kRestartEndOfFile = "Resarting.  Reached end of file in File#:";

// ---- What the main window chooses, kept while the program runs ----------------------------------------

struct Panel {
    int16_t slot = 1;  // `AnimFile`
    int position = 0;  // `AnimParam`: the parameter list position, also the block
    float max = 1;     // `AnimMax`: the red end
    float min = 0;     // `AnimMin`: the blue end
    std::string units; // `AnimUnits`
    bool fromTable = false;  // the range was just taken from the table (CoverData settles it)
};

struct Choice {
    std::vector<Panel> panels;               // `AnimCount` = size, at most four
    std::array<int16_t, kSlots + 1> branch{1, 1, 1, 1, 1};  // `AnimBranch` by slot
    int64_t startIndex = 0;                  // `AnimStartIndex`, in slot 1's records
    int64_t endIndex = -1;                   // `AnimEndIndex`; -1 before the first opening
    float jday = 0;                          // `AnimJDAY`
    bool opened = false;                     // the window has been opened in this run
};

// The parameters chosen in the main window's lists: selected[s] holds the selected positions of slot
// s's list in list order, lists[s] the texts of the list (empty for a slot without a list).
struct ListSelection {
    std::array<std::vector<int>, kSlots + 1> selected;
    std::array<std::vector<std::string>, kSlots + 1> lists;
};

// Chooses the panels: the selected items of slot 1's list in list order, then those of slots 2, 3, 4,
// at most four. Refused with kNoParameter when nothing is selected (the choice is then unchanged).
// A panel whose position differs from that of the panel at its place before, and every panel at the
// first opening, takes its colour range and units from its parameter's table row (`PanelRow`) and is
// marked `fromTable`.
Outcome ChoosePanels(Choice& choice, const ListSelection& selection, const ParameterTable& table);
// After the window: each panel's range and units go back to the table row of its parameter.
void WriteBackRanges(const Choice& choice, const ListSelection& selection, ParameterTable& table);

// The table row of a slot's parameter: the row of its own position when that row carries the list's
// text (blanks around it and letter case aside), else the first row that does. The table's captions are
// those of the file loaded last, so another slot's parameter may stand at another row; a row found
// only by its caption may be one of another file that names the same quantity.
std::optional<int> PanelRow(const ParameterTable& table, const std::string& listText, int position);

// A range taken from the table that does not hold the data (dataMin .. dataMax, the extremes of the
// panel's values) gives way to one that does: the data's extremes rounded outwards to a tenth of the
// power of ten of their span (whole numbers for a span of 3 to 30), so that a panel of oxygen does not
// open on a constituent's default 0 .. 1 with every cell at the red end. A range that holds the data
// stays as the table gave it.
void CoverData(Panel& panel, float dataMin, float dataMax);

// ---- Texts -----------------------------------------------------------------------------------------

// What a window that steps through a file's records tells of a file of none (a run that has written
// only its header, or whose first record's day is damaged): "<path> holds no snapshot."
std::string NoSnapshotText(const LinkageFile& file);
// The current time as the window shows it: two decimals, no zero before the point (".25", "123.46").
std::string TimeText(float jday);
// The calendar date of a model day (ModelDays.h), "yyyy-mmm-dd hh:nn".
std::string DateText(double jday, int startYear);
// An answer of Go To Date: a day number, or a calendar date converted to the model day in startYear's
// calendar; nothing for a text that is neither (the caller refuses it with kBadDate).
std::optional<float> ReadDay(const std::string& text, int startYear);

// ---- The snapshots and the loop ---------------------------------------------------------------------

struct SlotSnapshots {
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;
    int branch = 1, us = 1, ds = 1;       // the branch shown
    int64_t older = 0, newer = 0;         // the snapshots held
    int64_t startIndex = 0, endIndex = 0; // the time range in this file's records
    float prevJday = 0, nextJday = 0;
    std::vector<float> prevSurface, nextSurface, curSurface;  // segment i at index i
    QXPost_Module::BranchGrid grid;                           // the branch's cell corners
};

struct PanelSnapshots {
    int slot = 1, position = 0;
    std::vector<float> prevCells, nextCells, curCells;  // record order
};

class Loop {
  public:
    enum class Phase { Idle, Running, Waiting };

    struct TickResult {
        bool drew = false;     // the frame was drawn (the sink ran)
        bool stopped = false;  // the loop went idle in this tick
        bool waiting = false;  // the start-over wait is under way
        std::vector<std::string> notices;  // start-over messages, in order
        Outcome failure;                   // a read error or the sink's failure (the loop stopped)
    };
    // Draws the frame at CurTime() (and records it); a failure stops the loop.
    using FrameSink = std::function<Outcome()>;

    // Opens a reader on every loaded slot's file (files[s], null for an empty slot) and sizes the
    // buffers; branches by slot. A file that cannot be opened is reported.
    Outcome Open(const std::array<std::shared_ptr<const LinkageFile>, kSlots + 1>& files,
                 const std::vector<Panel>& panels, const std::array<int16_t, kSlots + 1>& branches);

    // ---- Positioning
    // `SetAnimationTimes`: the start and end indexes of every file from the times (the first snapshot
    // later than start, the first at or after end), every file put at its start, the time set to
    // `requested`; the next start of the loop starts over. Refused with kBadTiming when end is not
    // after start.
    Outcome SetTimes(float start, float end, float requested);
    // Go To Date and paging: every file holds the snapshot at or before the day and the one after it;
    // the time becomes the day, kept within the first slot's records.
    Outcome GoTo(float day);
    // PageDown (+1) and PageUp (-1) on the file of `slot`: the next snapshot after the time (after the
    // end of the range: the start), or the last one before it (before the first: the last).
    Outcome Page(int slot, int direction);
    // The branch of a slot changes; the slot's grid is built anew.
    void SetBranch(int slot, int branch);

    // ---- The state machine
    // Resume (stepOnce false), Step (true): the loop runs from the next tick.
    void Start(bool stepOnce, bool recording);
    // Pause: the loop stops before the next frame (after the start-over frame when waiting).
    void Stop();
    // One tick at the clock's time nowMs: a frame (start over first when pending), then the advance
    // in time; the end of the range starts the wait, or ends a recording.
    TickResult Tick(int64_t nowMs, const FrameSink& drawFrame);

    Phase State() const { return phase_; }
    bool Running() const { return phase_ != Phase::Idle; }
    bool Recording() const { return recording_; }
    bool RestartPending() const { return restartPending_; }
    void SetRestartPending(bool pending) { restartPending_ = pending; }
    int32_t FrameCounter() const { return frameCounter_; }

    float TimeStep = 0.5f;  // `AnimTimeStep`: the fraction of a snapshot interval of one frame
    float CurTime() const { return curTime_; }
    int CurSlot() const { return curSlot_; }  // `CurFile`: the last panel's slot after a frame

    // The first slot's range as times (for the boxes), and its indexes.
    float StartTime() const;
    float EndTime() const;
    int64_t StartIndex() const;
    int64_t EndIndex() const;
    int FirstSlot() const { return firstSlot_; }

    const std::vector<int>& Slots() const { return slotsInUse_; }
    const SlotSnapshots& Slot(int s) const { return slots_[static_cast<size_t>(s)]; }
    const PanelSnapshots& PanelAt(size_t n) const { return panels_[n]; }
    size_t PanelCount() const { return panels_.size(); }

    // ---- Parts of the loop, for tests and the benchmark
    // Every loaded file back at its start index (`StartOver`); notices as the window shows them.
    Outcome StartOver(std::vector<std::string>& notices);
    // The step of the coming frame: the last panel's file's interval times TimeStep (the file's first
    // interval where its two snapshots share a day); 0 when any panel's step is below kMinFrameStep.
    float FrameStep() const;
    // Adds the step to the time and reads what the time passed; reachedEnd when a file reached the end
    // of its range (the slots after it then wait for the start over).
    Outcome Advance(float step, bool& reachedEnd);
    // The values of every panel at CurTime().
    void Interpolate();
    // The smallest and largest value of panel n's parameter over the existing cells of its file, in up
    // to 50 records spread evenly over the file (fewer for large grids, about 20 million values in
    // all); none when no cell holds a value.
    std::optional<std::pair<float, float>> DataExtremes(size_t n);

  private:
    Outcome ReadRecord(int s, int64_t record, bool intoNext);
    Outcome PositionAt(int s, int64_t index);
    void CopyUp(const SlotSnapshots& slot, std::vector<float>& cells, const std::vector<float>& surface) const;
    void FillSurfaceGap(int s);
    void StopNow(TickResult& result);

    std::array<SlotSnapshots, kSlots + 1> slots_;
    std::vector<PanelSnapshots> panels_;
    std::vector<int> slotsInUse_;  // loaded slots, ascending
    int firstSlot_ = 1;
    std::vector<float> scratch_;
    float curTime_ = 0;
    int curSlot_ = 1;
    Phase phase_ = Phase::Idle;
    bool stepOnce_ = false, recording_ = false, restartPending_ = false, stopAfterFrame_ = false;
    int32_t frameCounter_ = 0;
    int64_t waitStart_ = 0;
};

}  // namespace Animation
