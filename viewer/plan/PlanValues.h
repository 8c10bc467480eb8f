// The values the plan colours its segments by: one value per segment of a result at one snapshot, the
// layer each value comes from (whose widths size the segment in the plan), the range of those values,
// the colour range of a drawing, and the search of the time steps a video runs through.
//
// The field is read as one block and one row of surface elevations of a snapshot through the reader
// of the slot the plan shows (`ReadSnapshotField`, SnapshotField.h), the parameter list position
// being the block (switched-off constituents keep their blocks); geometry and values thus come from one
// file.
//
// One value per segment, by the layer option:
// - "Specified": the value of the chosen layer (at least 1, at most KMX);
// - "Top Layer": the first layer from 2 down that holds a value above the file's inactive value;
// - "Depth Avg": the width- and thickness-weighted average over the wet column (`SectionAverage`),
//   every segment sized by layer 2.
// A segment without a value carries the file's inactive value as its one marker, with its validity
// flag off, and takes part in no range; where no segment has a value the range says so (`empty`) and
// the drawing colours every segment with the no-data colour, which is none of the ramp's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ColourRamp.h"
#include "LinkageFile.h"
#include "SnapshotField.h"

namespace PlanView {

using General_Utilities::Colour;

enum class LayerOption : int16_t { Specified = 0, DepthAverage = 1, TopLayer = 2 };

// Smallest and largest value, or none (`empty`).
struct ValueRange {
    float min = 0, max = 0;
    bool empty = true;
    void Take(float v);
};

struct SegmentValues {
    const LinkageFile* file = nullptr;  // the file the values and layers belong to
    std::vector<float> values;    // `SegmentValues`, segment 0 .. IMX; noValue where not valid
    std::vector<int16_t> layers;  // `SegmentLayers`: the layer whose widths size the segment
    std::vector<uint8_t> valid;   // 1 where the segment has a value
    float noValue = -9999;        // the file's inactive value
    ValueRange range;             // `ValueMin`, `ValueMax`

    bool HasValue(int segment) const {
        return segment >= 0 && static_cast<size_t>(segment) < valid.size() && valid[static_cast<size_t>(segment)];
    }
};

// Grid mode: no values; every segment of every branch sized by the plan's layer.
SegmentValues BathymetryLayers(const LinkageFile& file, int planLayer);

// Results: the value of each segment of every branch from a field of the file. `layer` is the chosen
// layer of "Specified" (taken as 1 below 1 and as KMX above it); gridInvalid the value that "Depth Avg"
// leaves out of a column.
SegmentValues PrepareSegmentValues(const LinkageFile& file, const SnapshotField& field, LayerOption option,
                                   int layer, float gridInvalid);
// The same two into `values`, whose room is kept for the next preparation (nothing of the last stays).
void BathymetryLayers(const LinkageFile& file, int planLayer, SegmentValues& values);
void PrepareSegmentValues(const LinkageFile& file, const SnapshotField& field, LayerOption option, int layer,
                          float gridInvalid, SegmentValues& values);

// The colour range of a drawing: the values' own range with "Auto Ramp:", else the parameter's plot
// range (its `ParameterTable` row). noData: automatic, and no segment has a value.
struct ColourRange {
    float min = 0, max = 0;
    bool noData = false;
};
ColourRange PlanColourRange(bool autoRamp, const ValueRange& values, float tableMin, float tableMax);

// Light grey: no colour of the blue-cyan-green-yellow-red ramp has all three components alike.
inline constexpr Colour kNoDataColour = General_Utilities::Rgb(192, 192, 192);

// A segment's fill: its value on the ramp of the range (values outside it take the nearer end), or
// the no-data colour.
Colour SegmentColour(const SegmentValues& values, int segment, const ColourRange& range);

// The last time steps whose days do not exceed timeStart and timeStop; an index stays as given when
// no day qualifies.
void FindTimeIndices(std::span<const float> jdays, float timeStart, float timeStop, int& startIndex,
                     int& stopIndex);

}  // namespace PlanView
