// Bathymetry files, the working copy and a segment merge.
//
// Reading and writing: one water body of 1,000 segments and 100 layers, in each layout, as text in
// memory (the disk adds its own time). Target: each well under 50 ms.
//
// Merging: a document of 200 branches of five segments each (1,400 segments, 30 layers), with a
// pipe, a withdrawal and output segments to renumber. One iteration merges two segments of the last
// branch into one and splits it back, each followed by the write-back, the layer elevations and the
// reload of the working copy that the command runs. Target: a merge with its renumbering under 10 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "BthMerge.h"
#include "OneBranchGrid.h"
#include "bthCommon.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace {

void Fill(clsBthFile& bf) {
    for (int32_t i = 1; i <= bf.IMX1(); ++i) {
        bf.setDLX(i, 800.0f + static_cast<float>(i % 17) * 12.5f);
        bf.setELWS(i, 120.25f);
        bf.setPHI0(i, 1.5f + static_cast<float>(i % 7) * 0.125f);
        bf.setFriction(i, 0.035f);
        for (int32_t k = 2; k < bf.KMX(); ++k)
            bf.setWidth(i, k, 40.0f + static_cast<float>((bf.KMX() - k) * 3 + i % 11) * 0.5f);
    }
    for (int32_t w = 1; w <= bf.NWB(); ++w) {
        for (int32_t k = 1; k <= bf.KMX(); ++k) bf.setHeight(w, k, 1.25f);
        bf.setWaterBodyLoaded(w, true);
    }
}

// One water body of 1,000 segments and 100 layers, filled, in the layout of the benchmark's argument.
struct LargeFile {
    clsControlFile cf;
    clsBthFile bf{&cf};
    explicit LargeFile(bool csv) {
        OneBranchGrid(cf, 1000, 100, 0.0005f);
        (void)bf.InitByCF(cf);
        Fill(bf);
        bf.setCsvfile(1, csv);
    }
};

void BM_WriteBathymetry(benchmark::State& state) {
    LargeFile large(state.range(0) == 1);
    size_t bytes = 0;
    for (auto _ : state) {
        Loaded<std::string> text = large.bf.WriteToText(1);
        bytes = text.value.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetLabel(state.range(0) == 1 ? "comma-separated" : "fixed");
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteBathymetry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ReadBathymetry(benchmark::State& state) {
    LargeFile large(state.range(0) == 1);
    const std::string text = large.bf.WriteToText(1).value;
    for (auto _ : state) {
        clsBthFile opened(&large.cf);
        (void)opened.InitByCF(large.cf);
        const Outcome read = opened.ReadFromText(1, "large.npt", text);
        if (!read) {
            state.SkipWithError(read.Message().c_str());
            break;
        }
        benchmark::DoNotOptimize(opened);
    }
    state.SetLabel(state.range(0) == 1 ? "comma-separated" : "fixed");
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadBathymetry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MergeAndSplitSegments(benchmark::State& state) {
    constexpr int32_t kBranches = 200, kPerBranch = 5, kLayers = 30;
    clsControlFile cf;
    const int32_t segments = kBranches * (kPerBranch + 2);
    cf.WaterBodies.setNumWaterBody(1);
    cf.Branches.setNumBranch(kBranches);
    cf.GlobalParam.setIMX1(segments);
    cf.GlobalParam.setKMX(kLayers);
    clsWaterBody& body = cf.WaterBodies.WaterBody(1);
    body.BS = 1;
    body.BE = kBranches;
    body.JBDN = 1;
    for (int32_t b = 1; b <= kBranches; ++b) {
        clsBranch& br = cf.Branches.BRANCH(b);
        br.US = (b - 1) * (kPerBranch + 2) + 2;
        br.DS = br.US + kPerBranch - 1;
        br.DHS = b == 1 ? 0 : br.US - kPerBranch;  // into the branch before
    }
    cf.Pipes.setNumPipe(1);
    cf.Pipes.Pipe(1).IUSeg = segments - 3;
    cf.Withdrawals.setNWD(1);
    cf.Withdrawals.setIWD(1, segments - 2);
    cf.GlobalParam.setNITSRS(1);
    cf.GlobalParam.setITSR(1, static_cast<float>(segments - 2));
    clsBthFile bf(&cf);
    (void)bf.InitByCF(cf);
    Fill(bf);
    bthCommon bc;
    bc.InitBthData(bf);
    (void)bc.LoadBthData(cf, bf);
    const int32_t s = cf.Branches.BRANCH(kBranches).US + 1;
    for (auto _ : state) {
        Outcome merged = BthMerge::MergeSegment(bc, cf, s, s + 1, 1, BthMerge::PiecewiseLinear);
        if (merged) merged = BthMerge::CompleteMerge(bc, cf, bf);
        Outcome split = BthMerge::MergeSegment(bc, cf, s, s, 2, BthMerge::PiecewiseLinear);
        if (split) split = BthMerge::CompleteMerge(bc, cf, bf);
        if (!merged || !split) {
            state.SkipWithError((merged.Message() + split.Message()).c_str());
            break;
        }
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_MergeAndSplitSegments)->Unit(benchmark::kMillisecond);

}  // namespace
