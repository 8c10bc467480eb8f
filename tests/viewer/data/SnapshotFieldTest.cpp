/*
 * Checks how one snapshot of a linkage file is read into a field and what is derived from it. Each
 * test builds LinkageContent from Plan, may edit its cell flags, values, widths or version, loads
 * it through LinkageWriter and opens a LinkageReader on it with Open. ReadSnapshotField then fills
 * a SnapshotField and FieldExtremes for one position and record, and LayerRange and SectionAverage
 * work on that field together with the loaded file. Expected numbers are rebuilt from the content
 * itself, so the checks follow whatever layout MakeContent produces for this plan.
 */
#include "SnapshotField.h"

#include <gtest/gtest.h>

#include "LinkageWriter.h"

namespace {

// Two water bodies, the first with two branches and the second with one, over six layers; with
// three records, records 0 .. 2 can be read and record 3 cannot.
GridPlan Plan() {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{4, 0, 1}, BranchPlan{3, 1, 2}}, {BranchPlan{3, 0, 1}}};
    plan.kmx = 6;
    plan.numActive = 2;
    plan.records = 3;
    return plan;
}

// Keeps the loaded file and the reader opened on it in one object, so both live as long as the
// test's pointer.
struct Opened {
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;
};

// Returns null when the content does not load or the reader refuses it, so each test can stop on
// ASSERT_TRUE(opened).
std::unique_ptr<Opened> Open(const LinkageContent& content) {
    auto opened = std::make_unique<Opened>();
    opened->file = LinkageWriter::Load(content);
    if (!opened->file || !opened->reader.Open(opened->file)) return nullptr;
    return opened;
}

TEST(SnapshotField, ReadsTheBlockTheSurfaceAndTheExtremes) {
    const LinkageContent content = LinkageWriter::MakeContent(Plan());
    const auto opened = Open(content);
    ASSERT_TRUE(opened);
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(opened->reader, 4, 2, field, extremes));
    // Both start beyond any value, so the first cell sets them; the strict comparisons below keep
    // the earliest segment on ties (i first, then k), which the reader's extremes are expected to
    // match.
    float lowest = 1e32f, highest = -1e32f;
    int lowSegment = 0, highSegment = 0;
    for (int i = 1; i <= content.imx; ++i) {
        EXPECT_EQ(field.surface[static_cast<size_t>(i)], content.surface(i, 2));
        // Layer 0 is outside 1 .. kmx and holds 0 in every segment.
        EXPECT_EQ(field.At(0, i), 0.0f);
        for (int k = 1; k <= content.kmx; ++k) {
            const bool cell = content.cellFlag[content.Cell(k, i)] != 0;
            const float v = content.value(4, i, k, 2);
            // Layers without a cell hold -9999; only cells take part in the extremes.
            EXPECT_EQ(field.At(k, i), cell ? v : -9999.0f) << i << " " << k;
            if (!cell) continue;
            if (v > highest) highest = v, highSegment = i;
            if (v < lowest) lowest = v, lowSegment = i;
        }
    }
    // Index 0 is outside segments 1 .. imx, and its surface stays 0.
    EXPECT_EQ(field.surface[0], 0.0f);
    EXPECT_EQ(extremes.minValue, lowest);
    EXPECT_EQ(extremes.maxValue, highest);
    EXPECT_EQ(extremes.minSegment, lowSegment);
    EXPECT_EQ(extremes.maxSegment, highSegment);

    EXPECT_FALSE(ReadSnapshotField(opened->reader, 5, 0, field, extremes));  // no position 5
    EXPECT_FALSE(ReadSnapshotField(opened->reader, 0, 3, field, extremes));  // no record 3
}

TEST(SnapshotField, ExtremesEdgeCases) {
    struct Case {
        const char* name;
        std::function<void(LinkageContent&)> change;
        float minValue, maxValue;
        int minSegment, maxSegment;
    };
    // Each case edits fresh content and reads position 2 of record 0. With no cell at all, nothing
    // is compared, so the extremes keep their starting 1e32 and -1e32 and both segments stay 0.
    const Case cases[] = {
        {"no cell at all", [](LinkageContent& s) { std::fill(s.cellFlag.begin(), s.cellFlag.end(), 0); },
         1e32f, -1e32f, 0, 0},
        {"equal values: the first segment",
         [](LinkageContent& s) { s.value = [](int, int, int, int64_t) { return 5.0f; }; }, 5, 5, 2, 2},
        {"version 3.7: a valid 0 is no extreme",
         [](LinkageContent& s) {
             // In version 3.7 the invalid value is 0, so a cell's genuine 0 cannot be told apart
             // from it and is left out of the extremes.
             s.version = 3.7f;
             // Other cells hold 10*i + k: the lowest counted cell is layer 2 of segment 2 (22) and
             // the highest is layer 5 of segment 15 (155). Without the exclusion, the 0 at layer 2
             // of segment 3 would be the minimum.
             s.value = [](int, int i, int k, int64_t) { return i == 3 && k == 2 ? 0.0f : 10.0f * i + k; };
         },
         22, 155, 2, 15},
    };
    for (const Case& c : cases) {
        LinkageContent content = LinkageWriter::MakeContent(Plan());
        c.change(content);
        const auto opened = Open(content);
        ASSERT_TRUE(opened) << c.name;
        SnapshotField field;
        FieldExtremes extremes;
        ASSERT_TRUE(ReadSnapshotField(opened->reader, 2, 0, field, extremes)) << c.name;
        EXPECT_EQ(extremes.minValue, c.minValue) << c.name;
        EXPECT_EQ(extremes.maxValue, c.maxValue) << c.name;
        EXPECT_EQ(extremes.minSegment, c.minSegment) << c.name;
        EXPECT_EQ(extremes.maxSegment, c.maxSegment) << c.name;
    }
    // The valid 0 stays in the field.
    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // Reuses the version 3.7 edit to check the stored field rather than the extremes.
    cases[2].change(content);
    const auto opened = Open(content);
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(opened->reader, 2, 0, field, extremes));
    EXPECT_EQ(field.At(2, 3), 0.0f);
    EXPECT_EQ(field.At(1, 3), 0.0f);  // no cell: the invalid value, 0 in a file of version 3.7
}

TEST(SnapshotField, LayerRange) {
    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // Segment 3: cells in layers 2 .. 4 only; segment 4: a cell in layer 1 only; segment 5: cells whose
    // values are all invalid.
    for (int k = 1; k <= 6; ++k) {
        // Only segments 3 and 4 get new flags, across all six layers. Segment 5 keeps its cells,
        // but the value function below makes every one of them invalid.
        content.cellFlag[content.Cell(k, 3)] = k >= 2 && k <= 4 ? 1 : 0;
        content.cellFlag[content.Cell(k, 4)] = k == 1 ? 1 : 0;
    }
    // Elsewhere each value equals its layer number.
    content.value = [](int, int i, int k, int64_t) { return i == 5 ? -9999.0f : static_cast<float>(k); };
    const auto opened = Open(content);
    ASSERT_TRUE(opened);
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(opened->reader, 2, 0, field, extremes));
    // The pair is (bottom, top): segment 3 spans layers 2 to 4.
    EXPECT_EQ(LayerRange(*opened->file, field, 3), std::make_pair(4, 2));
    EXPECT_EQ(LayerRange(*opened->file, field, 4),
              std::make_pair(6, 2));  // only layer 1: as if KMX were the bottom
    // When every value is invalid, the range collapses to one layer; the expected bottom is taken
    // from the result itself.
    const int bottom5 = LayerRange(*opened->file, field, 5).first;
    EXPECT_EQ(LayerRange(*opened->file, field, 5), std::make_pair(bottom5, bottom5));
}

TEST(SnapshotField, SectionAverageWeighsTheWetColumn) {
    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // 10*i + k differs by segment and by layer, so a wrong weight shows in the average.
    content.value = [](int, int i, int k, int64_t) {
        return 10.0f * static_cast<float>(i) + static_cast<float>(k);
    };
    const auto opened = Open(content);
    ASSERT_TRUE(opened);
    const LinkageFile& file = *opened->file;
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(opened->reader, 2, 0, field, extremes));

    // Filled with 77 so that entries SectionAverage leaves alone are easy to recognise.
    std::vector<float> averages(static_cast<size_t>(content.imx) + 1, 77.0f);
    ASSERT_TRUE(content.imx >= 16);
    SectionAverage(file, field, -9999.0f, averages, extremes);
    float highest = -1e32f;
    int highSegment = 0;
    for (int b = 1; b <= content.NBR(); ++b) {
        // Branch b counts as water body 1 while waterBodies[0].second is at least b, and as water
        // body 2 otherwise; the layer thickness depends on the water body.
        const int w = content.waterBodies[0].second >= b ? 1 : 2;
        for (int i = content.BranchOf(b).us; i <= content.BranchOf(b).ds; ++i) {
            const auto [kb, kt] = LayerRange(file, field, i);
            // The surface layer kt weighs only its wet part (surface minus the top of layer kt+1,
            // times its width); each full layer below weighs its width times its thickness.
            double weight =
                (field.surface[static_cast<size_t>(i)] - file.CellTop(kt + 1, i)) * file.CellWidth(kt, i);
            double sum = weight * field.At(kt, i);
            for (int k = kt + 1; k <= kb; ++k) {
                weight += file.CellWidth(k, i) * content.Thickness(w, k);
                sum += file.CellWidth(k, i) * content.Thickness(w, k) * field.At(k, i);
            }
            EXPECT_NEAR(averages[static_cast<size_t>(i)], sum / weight, 1e-4) << i;
            // Strict > keeps the first segment on a tie, like the reported maxSegment.
            if (averages[static_cast<size_t>(i)] > highest)
                highest = averages[static_cast<size_t>(i)], highSegment = i;
        }
    }
    EXPECT_EQ(averages[1], 77.0f);  // a boundary segment: left as the caller had it
    EXPECT_EQ(extremes.maxSegment, highSegment);

    // A surface below the top of the layer under the surface layer leaves the surface layer dry rather
    // than weighing it negative: the average is that of the full layers below it.
    field.surface[3] = file.CellTop(3, 3) - 1000.0f;
    // Passing this vector asks SectionAverage to mark each segment whose column got weight; it
    // comes back sized like averages.
    std::vector<uint8_t> weighted;
    SectionAverage(file, field, -9999.0f, averages, extremes, &weighted);
    const auto [kb, kt] = LayerRange(file, field, 3);
    ASSERT_GT(kb, kt);
    const int w = file.WaterbodyOfSegment(3);
    // The expected value drops layer kt entirely and averages only the full layers below it.
    double weight = 0, sum = 0;
    for (int k = kt + 1; k <= kb; ++k) {
        weight += file.CellWidth(k, 3) * file.LayerThickness(w, k);
        sum += file.CellWidth(k, 3) * file.LayerThickness(w, k) * field.At(k, 3);
    }
    EXPECT_NEAR(averages[3], sum / weight, 1e-4);
    ASSERT_EQ(weighted.size(), averages.size());
    EXPECT_EQ(weighted[3], 1);
    EXPECT_EQ(weighted[1], 0);  // no branch's segment

    // With the layers below left out too, the column has no weight: it averages 0, does not count and is
    // not weighted.
    for (int k = kt + 1; k <= kb; ++k) field.At(k, 3) = -9999.0f;
    // Every layer of segment 3 is now invalid, so its column has no weight.
    SectionAverage(file, field, -9999.0f, averages, extremes, &weighted);
    EXPECT_EQ(averages[3], 0.0f);
    EXPECT_EQ(weighted[3], 0);
    EXPECT_NE(extremes.minSegment, 3);
}

// A grid of one layer has no layer 2 to average from: every segment averages 0.
TEST(SnapshotField, SectionAverageOfOneLayer) {
    GridPlan plan = Plan();
    // A single layer, with every cell flagged and given a width of 20, so that only the layer
    // count can make the averages 0.
    plan.kmx = 1;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    content.cellFlag.assign(content.cellFlag.size(), 1);
    content.cellWidth.assign(content.cellWidth.size(), 20.0f);
    const auto opened = Open(content);
    ASSERT_TRUE(opened);
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(opened->reader, 2, 0, field, extremes));
    std::vector<float> averages;
    // averages starts empty; SectionAverage sizes it to imx + 1 itself.
    SectionAverage(*opened->file, field, -9999.0f, averages, extremes);
    ASSERT_EQ(averages.size(), static_cast<size_t>(content.imx) + 1);
    for (float a : averages) EXPECT_EQ(a, 0.0f);
    // No segment counted, so the extremes report none.
    EXPECT_FALSE(extremes.Any());
}

}  // namespace
