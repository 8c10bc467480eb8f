// One parameter of one snapshot record as a layer-by-segment field, its depth average per segment, and
// the layer range of a segment's water column: what the plan view draws.
//
// Every operation works on the file it is given (a reader opened on one slot's file), whatever slot a
// view shows, so that the values, the cell flags, the widths and the invalid value always come from one
// file.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "LinkageReader.h"
#include "Outcome.h"

// Values indexed (layer 0 .. KMX, segment 0 .. IMX); layer and segment 0 stay 0. A cell without a flag
// holds the file's invalid value.
struct SnapshotField {
    int imx = 0;
    int kmx = 0;
    std::vector<float> values;   // segment-major: (segment, layer) at segment (KMX + 1) + layer
    std::vector<float> surface;  // surface elevation of segment i at index i, 0 .. IMX
    // The record's block as read, kept for the next read of a field kept from one drawing to the next:
    // a block of millions of values in fresh memory costs more than reading it.
    std::vector<float> block;

    float& At(int k, int i) {
        return values[static_cast<size_t>(i) * static_cast<size_t>(kmx + 1) + static_cast<size_t>(k)];
    }
    float At(int k, int i) const {
        return values[static_cast<size_t>(i) * static_cast<size_t>(kmx + 1) + static_cast<size_t>(k)];
    }
};

// Smallest and largest value and the first segment, in segment order, where each was reached.
struct FieldExtremes {
    float minValue = 1.0e32f;
    float maxValue = -1.0e32f;
    int minSegment = 0;  // 0 while no value counted
    int maxSegment = 0;
    bool Any() const { return minSegment != 0; }
};

// Reads the block of a parameter list position of a snapshot record, with the surface elevations.
// The extremes count the values above the file's invalid value.
Outcome ReadSnapshotField(const LinkageReader& reader, int position, int64_t snapshot, SnapshotField& field,
                          FieldExtremes& extremes);

// The deepest existing layer (searched from KMX up to 2) and the first layer from 2 down holding a
// valid value (the deepest layer when none does). Without an existing layer: (KMX, 2). Layer 1 never
// takes part.
std::pair<int, int> LayerRange(const LinkageFile& file, const SnapshotField& field, int segment);

// The width- and thickness-weighted average over the wet part of each segment's water column, the
// partly filled surface layer weighted by its wet depth (none when the surface lies below the layer's
// bottom: a wet depth never counts negative); layers below it holding `gridInvalid` are left out.
// averages is indexed by segment (0 .. IMX); segments of no branch keep what they held, segments
// without positive weight get 0 and do not count for the extremes. weighted, when given, is sized like
// averages and tells the segments that got an average (1) from those that got 0 for want of weight.
void SectionAverage(const LinkageFile& file, const SnapshotField& field, float gridInvalid,
                    std::vector<float>& averages, FieldExtremes& extremes,
                    std::vector<uint8_t>* weighted = nullptr);
