// What the time-series window reads: the cells a user picked on a branch of one slot (and the outlet),
// the parameters chosen for them, and the series read from the slot's linkage file.
//
// Picks. Each slot keeps its own list of up to ten entries, each a cell (segment, layer) with the branch
// it was picked on, or the outlet; the list outlives the window and is emptied when the slot is cleared
// or the user moves to another branch.
//
// Parameters. A cell offers the slot's parameter list (horizontal and vertical velocity, temperature,
// every constituent the file writes, switched off or not) and "Water Surface"; the outlet offers the
// outflow columns ("Flow" only while the outlet is the only entry, "Temperature", then the constituents
// that are switched on). An item carries both the record block it names for a cell (the list position,
// mapped to its block by `LinkageFile::BlockOf`) and the outflow column it names for the outlet, so an
// outflow item read at a cell reads the block of the very constituent it names.
//
// Gaps. A value equal to the file's inactive-cell value (`LinkageFile::InvalidValue`), or of a cell
// that does not exist, is a gap (NaN here); every other value is data, negative ones included (reversing
// flow, temperatures below zero). Gaps take no part in the extremes; a series with no data keeps the
// extremes kNoMin and kNoMax.
//
// Reading is one batch of reads over the records (LinkageReader::ReadSeries): the records' days, each
// cell series and each outlet series.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LinkageReader.h"
#include "Outcome.h"

namespace TimeSeries {

constexpr int kMaxSeries = 10;
constexpr float kNoMin = 1e15f, kNoMax = -1e15f;
constexpr float kGap = std::numeric_limits<float>::quiet_NaN();
constexpr const char* kOutletLine = "** Outlet **";
constexpr const char* kWaterSurface = "Water Surface";
constexpr const char* kTooMany = "Too many time series selected!  You can't add any more.";
constexpr const char* kTooManyParameters = "Too many parameters selected!  Using the first 10.";
constexpr const char* kInvalidOutlet = "Invalid parameter selection for the outlet data.";

struct Pick {
    int segment = 0;  // -1: the outlet
    int layer = 0;
    int branch = 0;  // the branch it was picked on
    bool IsOutlet() const { return segment < 0; }
    bool operator==(const Pick&) const = default;
};

// The picked entries of one slot, in the order they were picked.
class PickList {
  public:
    enum class Change { Added, Removed, Full };

    // Adds the cell, or removes it when it is in the list already; Full (nothing changes) when ten
    // entries are there.
    Change ToggleCell(int segment, int layer, int branch);
    Change ToggleOutlet();
    void Clear() { entries_.clear(); }

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }
    bool HasOutlet() const;
    bool Contains(int segment, int layer) const;
    const std::vector<Pick>& Entries() const { return entries_; }
    // The line of the option panel's cell list: "** Outlet **", or the branch, segment and layer.
    static std::string CellLine(const Pick& pick);

  private:
    std::vector<Pick> entries_;
};

// One entry of a parameter list.
struct Item {
    static constexpr int kNone = -99;
    static constexpr int kSurface = -1;
    std::string name;
    int position = kNone;  // cell: parameter list position (block), kSurface, or kNone
    int column = kNone;    // outlet: outflow column -1 .. NumActive, or kNone
};

// The list a cell offers: the slot's parameters, then "Water Surface".
std::vector<Item> CellItems(const LinkageFile& file);
// The list the outlet offers; "Flow" first when withFlow (the outlet is the only entry).
std::vector<Item> OutletItems(const LinkageFile& file, bool withFlow);
// The list the option panel shows for the picks: the outlet's when the outlet is picked, else a cell's.
std::vector<Item> ItemsFor(const LinkageFile& file, const PickList& picks);

struct Selection {
    bool multiCell = true;
    int chosenEntry = 0;      // single-cell mode: the entry (0-based) whose parameters are shown
    std::vector<Item> items;  // multi-cell mode: the one parameter; single-cell mode: up to ten
};

struct Series {
    Pick pick;
    Item item;
    std::string name;          // the item's name
    std::vector<double> x;     // model days
    std::vector<float> value;  // kGap for a gap
    float min = kNoMin, max = kNoMax;
    bool IsOutlet() const { return pick.IsOutlet(); }
    bool HasData() const { return max != kNoMax; }
};

struct Data {
    bool multiCell = true;
    std::vector<Series> series;
    double timeMin = 0, timeMax = 0;  // over what was read
    // Single-cell mode with more than one series: drawn between 0 and 1.
    bool Normalised() const { return !multiCell && series.size() > 1; }
};

// Reads the series of a selection. More than ten items in single-cell mode: the first ten, with the
// warning kTooManyParameters. An outlet series whose item is no outflow column is left out; when that
// leaves nothing, the outcome is Refused with kInvalidOutlet. A file that changed since it was loaded
// asks to be loaded again (the reader's message).
Loaded<Data> Read(const LinkageReader& reader, const PickList& picks, const Selection& selection);

}  // namespace TimeSeries
