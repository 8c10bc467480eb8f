// What the plan view keeps from one drawing to the next: a smaller drawing after a larger one (one
// branch alone after every branch, fewer numbers, no values after values) is the drawing a fresh view
// makes, with nothing left over from the larger one.
#include "PlanViewModel.h"

#include <gtest/gtest.h>

#include "RecordingChart.h"
#include "TinyGrids.h"

using namespace PlanView;
using Plotting_Module::MetaRecord;
using Plotting_Module::PlotOutputState;

namespace {

// The records of a drawing, as comparable texts: kind, points, colours and texts.
std::vector<std::string> Recorded(const Plotting_Module::Metafile& m) {
    std::vector<std::string> out;
    for (const MetaRecord& r : m.Records()) {
        std::string line = std::to_string(static_cast<int>(r.kind)) + " " + r.text.toStdString();
        for (const auto& p : r.points) line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        if (r.brush >= 0) line += " b" + std::to_string(m.Brush(r.brush).colour);
        if (r.pen >= 0) line += " p" + std::to_string(m.Pen(r.pen).colour);
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> Draw(PlanViewModel& model, const PlanDrawOptions& options, float width = 300) {
    RecordingChart rc;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    PlanLayoutOptions layout;
    layout.SegFixed = width;
    PlanPageRecords records;
    records.showMapScale = false;
    const Loaded<PlanPage> page = model.Draw(rc.chart, rc.picture, nullptr, 6, 4, layout, options, records);
    EXPECT_TRUE(page) << page.outcome.Message();
    const auto m = rc.End();
    return m ? Recorded(*m) : std::vector<std::string>{};
}

TEST(PlanViewModel, ASmallerDrawingAfterALargerOneIsAFreshOne) {
    TinyGrid grid({BranchPlan{6}, BranchPlan{3, 1, 3}, BranchPlan{2, 1, 5}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    PlanDrawOptions every;
    every.SegLab = 2;
    every.ShowBranchIDs = true;
    every.bColorCells = true;
    PlanDrawOptions alone = every;
    alone.SegLab = 1;
    alone.zoomBranch = 3;
    alone.showOnlyBranch = true;

    PlanViewModel kept(file);
    kept.Prepare(false, LayerOption::Specified, 3, -9999);
    const std::vector<std::string> large = Draw(kept, every);
    kept.Prepare(false, LayerOption::Specified, 2, -9999);
    const std::vector<std::string> small = Draw(kept, alone);

    PlanViewModel fresh(file);
    fresh.Prepare(false, LayerOption::Specified, 2, -9999);
    const std::vector<std::string> freshSmall = Draw(fresh, alone);
    ASSERT_LT(small.size(), large.size());
    EXPECT_EQ(small, freshSmall);

    // Laid out anew (wider cells), the same zoom and layer: fitted to the new grid's extents.
    const std::vector<std::string> wide = Draw(kept, alone, 900);
    PlanViewModel freshWide(file);
    freshWide.Prepare(false, LayerOption::Specified, 2, -9999);
    EXPECT_EQ(wide, Draw(freshWide, alone, 900));
    EXPECT_NE(wide, small);
}

// The values per segment prepared into the arrays of an earlier preparation: those of a fresh one.
TEST(PlanViewModel, ValuesPreparedAgainKeepNothingOfTheLastOnes) {
    TinyGrid grid({BranchPlan{3}});
    grid.content.value = [](int p, int i, int k, int64_t) { return static_cast<float>(100 * p + 10 * i + k); };
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(reader, 2, 0, field, extremes));
    SegmentValues kept;
    PrepareSegmentValues(*file, field, LayerOption::TopLayer, 0, -9999, kept);
    ASSERT_FALSE(kept.range.empty);
    for (const int layer : {4, 1}) {
        PrepareSegmentValues(*file, field, LayerOption::Specified, layer, -9999, kept);
        const SegmentValues fresh = PrepareSegmentValues(*file, field, LayerOption::Specified, layer, -9999);
        EXPECT_EQ(kept.values, fresh.values) << layer;
        EXPECT_EQ(kept.layers, fresh.layers) << layer;
        EXPECT_EQ(kept.valid, fresh.valid) << layer;
        EXPECT_EQ(kept.range.empty, fresh.range.empty) << layer;
        EXPECT_EQ(kept.range.min, fresh.range.min) << layer;
        EXPECT_EQ(kept.range.max, fresh.range.max) << layer;
    }
    EXPECT_TRUE(kept.range.empty);  // layer 1 holds no cell
    BathymetryLayers(*file, 3, kept);
    EXPECT_TRUE(kept.range.empty);
    EXPECT_EQ(kept.valid, BathymetryLayers(*file, 3).valid);
}

// A field read into the arrays of a larger grid's field (the plan keeps its field from one time step to
// the next) is the field a fresh read gives, layer 0 and segment 0 at 0.
TEST(PlanViewModel, AFieldReadIntoALargerOnesArraysIsAFreshOne) {
    TinyGrid large({BranchPlan{6}, BranchPlan{4, 1, 3}}, 7), small({BranchPlan{3}}, 5);
    large.content.value = [](int, int, int, int64_t) { return 77.0f; };
    small.content.value = [](int p, int i, int k, int64_t r) { return static_cast<float>(100 * p + 10 * i + k + r); };
    const auto bigFile = large.Load(), smallFile = small.Load();
    ASSERT_TRUE(bigFile && smallFile);
    LinkageReader bigReader, smallReader;
    ASSERT_TRUE(bigReader.Open(bigFile));
    ASSERT_TRUE(smallReader.Open(smallFile));
    SnapshotField kept, fresh;
    FieldExtremes keptExtremes, freshExtremes;
    ASSERT_TRUE(ReadSnapshotField(bigReader, 2, 1, kept, keptExtremes));
    ASSERT_TRUE(ReadSnapshotField(smallReader, 2, 1, kept, keptExtremes));
    ASSERT_TRUE(ReadSnapshotField(smallReader, 2, 1, fresh, freshExtremes));
    EXPECT_EQ(kept.imx, fresh.imx);
    EXPECT_EQ(kept.kmx, fresh.kmx);
    EXPECT_EQ(kept.values, fresh.values);
    EXPECT_EQ(kept.surface, fresh.surface);
    EXPECT_EQ(keptExtremes.minValue, freshExtremes.minValue);
    EXPECT_EQ(keptExtremes.maxSegment, freshExtremes.maxSegment);
    for (int i = 0; i <= fresh.imx; ++i) EXPECT_EQ(kept.At(0, i), 0.0f) << i;
    for (int k = 0; k <= fresh.kmx; ++k) EXPECT_EQ(kept.At(k, 0), 0.0f) << k;
}

}  // namespace
