/*
 * Turns one snapshot field, or none in grid mode, into one value and one sizing layer per segment,
 * and then into fill colours and a colour range. Size resets every array of a SegmentValues before
 * each preparation fills it, so nothing of the previous preparation survives. ForEachSegment
 * visits every segment of every branch. FindTimeIndices stands apart and searches a video's time
 * steps.
 */
#include "PlanValues.h"

#include <algorithm>

namespace PlanView {

// The first value taken sets both ends, so a range of one value has min equal to max.
void ValueRange::Take(float v) {
    if (empty) {
        min = max = v;
        empty = false;
        return;
    }
    if (min >= v) min = v;
    if (max < v) max = v;
}

namespace {

// Indices run 0 .. IMX, so each array holds IMX + 1 entries. Any index outside every branch keeps
// layer 0 and no value. `assign` reuses the vectors' room when it is large enough.
void Size(const LinkageFile& file, SegmentValues& s) {
    s.file = &file;
    const size_t n = static_cast<size_t>(file.IMX()) + 1;
    s.noValue = file.InvalidValue();
    s.values.assign(n, s.noValue);
    s.layers.assign(n, 0);
    s.valid.assign(n, 0);
    s.range = ValueRange{};
}

// Within each branch segments go from DS down to US; branches go from 1 to NBR.
template <class Each>
void ForEachSegment(const LinkageFile& file, Each each) {
    for (int b = 1; b <= file.NBR(); ++b)
        for (int i = file.DS(b); i >= file.US(b); --i) each(i);
}

}  // namespace

SegmentValues BathymetryLayers(const LinkageFile& file, int planLayer) {
    SegmentValues s;
    BathymetryLayers(file, planLayer, s);
    return s;
}

void BathymetryLayers(const LinkageFile& file, int planLayer, SegmentValues& s) {
    Size(file, s);
    ForEachSegment(file, [&](int i) { s.layers[static_cast<size_t>(i)] = static_cast<int16_t>(planLayer); });
}

SegmentValues PrepareSegmentValues(const LinkageFile& file, const SnapshotField& field, LayerOption option,
                                   int layer, float gridInvalid) {
    SegmentValues s;
    PrepareSegmentValues(file, field, option, layer, gridInvalid, s);
    return s;
}

void PrepareSegmentValues(const LinkageFile& file, const SnapshotField& field, LayerOption option, int layer,
                          float gridInvalid, SegmentValues& s) {
    Size(file, s);
    const int kmx = file.KMX();
    const float invalid = file.InvalidValue();
    // Size has already run, so a field of the wrong shape leaves every segment without a value and
    // the range empty.
    if (field.kmx != kmx || field.imx != file.IMX()) return;  // a field of another grid shows nothing
    const auto set = [&](int i, int k, float v) {
        const size_t at = static_cast<size_t>(i);
        s.layers[at] = static_cast<int16_t>(k);
        s.values[at] = v;
        s.valid[at] = 1;
        s.range.Take(v);
    };
    switch (option) {
        case LayerOption::DepthAverage: {
            std::vector<float> averages(s.values.size(), 0.0f);
            std::vector<uint8_t> weighted;
            FieldExtremes extremes;
            // SectionAverage is expected to size and fill `weighted` with one flag per segment
            // index.
            SectionAverage(file, field, gridInvalid, averages, extremes, &weighted);
            ForEachSegment(file, [&](int i) {
                const size_t at = static_cast<size_t>(i);
                if (weighted[at]) {
                    set(i, 2, averages[at]);
                } else {
                    // An unweighted segment is still sized by layer 2, like every weighted one.
                    s.layers[at] = 2;
                }
            });
            break;
        }
        case LayerOption::TopLayer:
            ForEachSegment(file, [&](int i) {
                s.layers[static_cast<size_t>(i)] = 1;
                // Each segment's column takes kmx + 1 slots and is indexed by layer number, so
                // slot 0 goes unused; layer 1 is never searched.
                const float* column = field.values.data() + static_cast<size_t>(i) * static_cast<size_t>(kmx + 1);
                for (int k = 2; k <= kmx; ++k) {
                    if (column[k] > invalid) {
                        set(i, k, column[k]);
                        break;
                    }
                }
            });
            break;
        case LayerOption::Specified:
        default: {
            // A layer below 1 is taken as 1 and one above KMX as KMX; with KMX 10, a layer of 12
            // gives 10. When KMX is 0, c is 1, which exceeds kmx, so every segment goes without a
            // value.
            const int c = std::clamp(layer, 1, std::max(kmx, 1));
            ForEachSegment(file, [&](int i) {
                const float v = c <= kmx ? field.At(c, i) : invalid;
                if (v > invalid) {
                    set(i, c, v);
                } else {
                    s.layers[static_cast<size_t>(i)] = 1;
                }
            });
            break;
        }
    }
}

ColourRange PlanColourRange(bool autoRamp, const ValueRange& values, float tableMin, float tableMax) {
    // Without the automatic ramp the table's range applies even when no segment has a value.
    if (!autoRamp) return {tableMin, tableMax, false};
    if (values.empty) return {0, 0, true};
    return {values.min, values.max, false};
}

Colour SegmentColour(const SegmentValues& values, int segment, const ColourRange& range) {
    // A segment index outside the arrays also counts as having no value.
    if (range.noData || !values.HasValue(segment)) return kNoDataColour;
    return General_Utilities::ValueToColor(values.values[static_cast<size_t>(segment)], range.min, range.max,
                                           false, false);
}

void FindTimeIndices(std::span<const float> jdays, float timeStart, float timeStop, int& startIndex,
                     int& stopIndex) {
    for (size_t c = 0; c < jdays.size(); ++c) {
        // A NaN day also passes this test. With days {1, 2, 3} and timeStart 2.5, startIndex ends
        // at 1.
        if (!(jdays[c] > timeStart)) startIndex = static_cast<int>(c);
        if (!(jdays[c] > timeStop)) stopIndex = static_cast<int>(c);
    }
}

}  // namespace PlanView
