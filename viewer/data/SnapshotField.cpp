#include "SnapshotField.h"

#include <algorithm>
#include <limits>

Outcome ReadSnapshotField(const LinkageReader& reader, int position, int64_t snapshot, SnapshotField& field,
                          FieldExtremes& extremes) {
    extremes = FieldExtremes{};
    if (!reader.IsOpen()) return Outcome::Refused("The linkage file is not open for reading.");
    const LinkageFile& file = reader.File();
    const int imx = file.IMX(), kmx = file.KMX();
    field.imx = imx;
    field.kmx = kmx;
    // Every value of layers 1 .. KMX of segments 1 .. IMX is written below: only layer 0 and segment 0
    // are set to 0 here, not the whole field once more.
    const size_t stride = static_cast<size_t>(kmx) + 1;
    field.values.resize((static_cast<size_t>(imx) + 1) * stride);
    std::fill(field.values.begin(), field.values.begin() + static_cast<std::ptrdiff_t>(stride), 0.0f);
    for (int i = 1; i <= imx; ++i) field.values[static_cast<size_t>(i) * stride] = 0.0f;
    field.surface.assign(static_cast<size_t>(imx) + 1, 0.0f);

    if (auto s = reader.ReadSurface(snapshot, std::span<float>(field.surface).subspan(1)); !s) return s;
    field.block.resize(static_cast<size_t>(imx) * static_cast<size_t>(kmx));
    if (auto s = reader.ReadBlock(snapshot, position, field.block); !s) return s;

    // The reader gives a position without a cell the invalid value, which no extreme counts. Each
    // segment's extremes first, without a branch a value, then the first segment that reaches each.
    const float invalid = file.InvalidValue();
    constexpr float kHuge = std::numeric_limits<float>::infinity();
    for (int i = 1; i <= imx; ++i) {
        const float* column = field.block.data() + file.Cell(1, i);
        std::copy(column, column + kmx, &field.At(1, i));
        float low = kHuge, high = -kHuge;
        for (int k = 0; k < kmx; ++k) {
            const float v = column[k];
            const bool counted = v > invalid;
            low = std::min(low, counted ? v : kHuge);
            high = std::max(high, counted ? v : -kHuge);
        }
        if (high > extremes.maxValue) extremes.maxValue = high, extremes.maxSegment = i;
        if (low < extremes.minValue) extremes.minValue = low, extremes.minSegment = i;
    }
    return Outcome::Ok();
}

std::pair<int, int> LayerRange(const LinkageFile& file, const SnapshotField& field, int segment) {
    const int kmx = file.KMX();
    int bottom = 0;
    for (int k = kmx; k >= 2; --k) {
        if (file.CellFlag(k, segment) > 0) {
            bottom = k;
            break;
        }
    }
    if (bottom == 0) return {kmx, 2};
    for (int k = 2; k <= kmx; ++k) {
        if (field.At(k, segment) > file.InvalidValue()) return {bottom, k};
    }
    return {bottom, bottom};
}

void SectionAverage(const LinkageFile& file, const SnapshotField& field, float gridInvalid,
                    std::vector<float>& averages, FieldExtremes& extremes, std::vector<uint8_t>* weighted) {
    extremes = FieldExtremes{};
    const int kmx = file.KMX();
    if (averages.size() < static_cast<size_t>(file.IMX()) + 1)
        averages.resize(static_cast<size_t>(file.IMX()) + 1, 0.0f);
    if (weighted) weighted->assign(averages.size(), 0);
    for (int b = 1; b <= file.NBR(); ++b) {
        const int w = file.WaterbodyOfBranch(b);
        for (int i = file.US(b); i <= file.DS(b); ++i) {
            const auto [kb, kt] = LayerRange(file, field, i);
            float& average = averages[static_cast<size_t>(i)];
            if (kt > kmx) {  // a grid of one layer has no layer 2 to start from
                average = 0.0f;
                continue;
            }
            // The wet depth of the surface layer: from the top of the layer below it (its own bottom when
            // it is the lowest layer) up to the water surface.
            const float below = kt + 1 <= kmx ? file.CellTop(kt + 1, i)
                                              : file.CellCentre(kt, i) - file.LayerThickness(w, kt) / 2.0f;
            // A surface below that level (a falling water level the grid has not followed yet) leaves
            // the layer dry rather than weighing it against the layers under it.
            const double wet = std::max(0.0, static_cast<double>(field.surface[static_cast<size_t>(i)]) - below);
            double weight = wet * file.CellWidth(kt, i);
            double sum = weight * field.At(kt, i);
            for (int k = kt + 1; k <= kb; ++k) {
                const float v = field.At(k, i);
                if (v == gridInvalid) continue;
                const double cellWeight =
                    static_cast<double>(file.CellWidth(k, i)) * file.LayerThickness(w, k);
                weight += cellWeight;
                sum += cellWeight * v;
            }
            if (weight > 0.0) {
                average = static_cast<float>(sum / weight);
                if (weighted) (*weighted)[static_cast<size_t>(i)] = 1;
                if (average > extremes.maxValue) extremes.maxValue = average, extremes.maxSegment = i;
                if (average < extremes.minValue) extremes.minValue = average, extremes.minSegment = i;
            } else {
                average = 0.0f;
            }
        }
    }
}
