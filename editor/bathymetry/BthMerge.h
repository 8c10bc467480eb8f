// Merging and splitting segments and layers of the working copy, and the renumbering of every segment
// number the control file holds.
//
// A segment merge or split replaces old segments s..e of one branch by n segments of equal length
// (the total length kept). Merging puts consecutive old segments into n groups by their running
// length; a split spreads the mean values of all old segments. New widths come by one of three
// styles: the length-weighted mean, a straight line between the first and last old centres, or a
// piecewise line through the old centres of the branch. Every later segment moves by d = n - (e - s
// + 1), and every segment reference, the branches' head segments among them, goes through one
// mapping (`updateSegNum`): below s unchanged, above e moved by d, inside mapped proportionally onto
// the new range. The document's sediment oxygen demand, held by segment, moves with its segments as
// the working copy's values do, a new segment taking the mean of the old ones it replaces. A new
// orientation stays in the range the grid's angles are written in ([0, 2 pi] for most files).
//
// A layer merge or split replaces layers start..end of one water body by n layers of equal height.
// All water bodies share KMX and keep their bottom layer at KMX, so a split raises KMX and pushes
// every other water body down, while a merge keeps KMX and pushes the edited water body down,
// repeating its uppermost active layer at the top. Those repeated layers raise the top of the column
// above its bottom and add to its cross-section, and a range beside a boundary layer gives that layer
// its new height: LayerMergeGrowth works out by how much, so that the user is asked before.
//
// Both work on the working copy alone (the before copy holds the old grid while the new one is built);
// `CompleteMerge` then writes the result back into the document and the bathymetry object, computes
// the elevations and reloads the working copy. Requests the arithmetic cannot honour (a group without
// segments, zero lengths or heights, a grid beyond the editor's limits) are refused with a message
// and change nothing.
#pragma once

#include <cstdint>
#include <string>

#include "Outcome.h"

class bthCommon;
class clsBthData;
class clsBthFile;
class clsControlFile;

namespace BthMerge {

enum Style : int32_t { Average = 1, Linear = 2, PiecewiseLinear = 3 };

// The reminder after segments were merged or split.
extern const char* const kSegmentNumberWarning;

// The new number of segment reference i after old segments s..e became e - s + 1 + d segments.
double updateSegNum(double i, int32_t s, int32_t e, int32_t d);

// Maps every segment number of the document's structures, withdrawals, tributaries and output lists
// through updateSegNum and marks the document changed; nothing at all when d is 0.
void UpdateSegNumsAfterSegMergingSplitting(clsControlFile& cf, int32_t s, int32_t e, int32_t d);

// The selection clamped to what a merge can act on: segments 2..IMX-1, layers 2..KMX-1. False when
// nothing is left.
bool ClampSegmentRange(const bthCommon& bc, int32_t& start, int32_t& end);
bool ClampLayerRange(const bthCommon& bc, int32_t& start, int32_t& end);

// Replaces segments s..e of the working copy by n segments and renumbers the document's references.
// Refused, with nothing changed, when the range is not inside one branch, holds a segment of no
// length, would leave a new segment without old ones, or the grid would grow beyond its limits.
Outcome MergeSegment(bthCommon& bc, clsControlFile& cf, int32_t s, int32_t e, int32_t n, int32_t style);

// Replaces layers start..end of water body wb (1-based) by n layers. Refused, with nothing changed,
// when a layer of the range has no height, the count is unchanged or out of range, or the water body
// has no segments.
Outcome MergeLayer(bthCommon& bc, int32_t wb, int32_t start, int32_t end, int32_t n, int32_t style);

// Whether the layer operation on water body wb that replaces nOld layers by n moves water body w's
// layers down: a merge moves its own water body, a split every other one.
bool MovedDown(int32_t w, int32_t wb, int32_t nOld, int32_t n);

// What the layer operation adds at the top of the columns it moves down: layers 2 .. d + 1 of each
// such column are copies of its uppermost layer, which raise the column's top above its bottom
// wherever that layer has a width.
struct ColumnGrowth {
    int32_t layersAdded = 0;  // d, in each column moved down
    int32_t layers = 0;       // the grid's KMX afterwards
    double rise = 0;          // m: the most any column's top rises
    // The segment (1-based) that gains the most area, its water body and its cross-section (the sum of
    // width times height over its layers, m^2) before and after; segment 0 when none gains any.
    int32_t segment = 0;
    int32_t waterBody = 0;
    double areaBefore = 0, areaAfter = 0;
    // The heights of the edited water body's boundary layers (layer 1 above its column, the grid's last
    // layer below it), m, before and after: a range that begins at layer 2 or ends at the layer above
    // the last gives its new height to the boundary layer beside it.
    double topBefore = 0, topAfter = 0, bottomBefore = 0, bottomAfter = 0;
    bool Grows() const { return segment > 0 || rise > 0; }
    bool BoundaryChanges() const { return topAfter != topBefore || bottomAfter != bottomBefore; }
    // Whether the user is asked before the operation.
    bool Asks() const { return Grows() || BoundaryChanges(); }
};
// The growth MergeLayer(wb, start, end, n, style) would give, worked out on a copy of `work`; nothing
// for a request MergeLayer refuses or that changes nothing.
ColumnGrowth LayerMergeGrowth(const clsBthData& work, int32_t wb, int32_t start, int32_t end, int32_t n,
                              int32_t style);
// The question put before such an operation, with its figures.
std::string ColumnGrowthQuestion(const ColumnGrowth& growth, int32_t wb, int32_t start, int32_t end,
                                 int32_t n);

// After a merge or split: the working copy into the document and the bathymetry object, the
// elevations, a fresh working copy; the document is marked changed. The result carries what the
// write-back or the elevations had to say.
Outcome CompleteMerge(bthCommon& bc, clsControlFile& cf, clsBthFile& bf);

}  // namespace BthMerge

// A merge or split as its dialog shows it and what the user answered.
struct MergeRequest {
    bool layers = false;    // layers rather than segments
    int32_t waterBody = 0;  // the water body whose layers change (1-based)
    int32_t start = 0, end = 0;
    float total = 0;  // length or height of the range
    // Answers: the new count (0 for Cancel) and the style.
    int32_t count = 0;
    int32_t style = BthMerge::PiecewiseLinear;
};
