// Opening and saving a large control file.
//
// The document has 10 water bodies, 200 branches, 100 tributaries, 100 constituents and 1,000
// segments, every table filled. Opening parses the whole text into a new document; saving builds the
// whole text in memory. Target: open and save together well under 50 ms.
//
// The global-parameter cards alone are measured as well: they are the largest part of such a file
// (a switch per constituent and branch on three cards) and can be timed without the other sections.
#include <benchmark/benchmark.h>

#include <string>

#include "CardIO.h"
#include "GlobalParamSections.h"
#include "clsControlFile.h"

namespace {

// These counts are both passed to the setters and reused as the loop bounds below, so the
// per-water-body, per-branch and per-tributary tables are filled exactly as far as the document
// declares them.
constexpr int32_t kWaterBodies = 10;
constexpr int32_t kBranches = 200;
constexpr int32_t kTributaries = 100;
constexpr int32_t kSegments = 1000;

// Gives a deterministic value from 0 to 124.875 in steps of 1/8, each exactly representable as a
// float; for example, Value(2, 1) = ((62 + 7) % 1000) * 0.125 = 8.625.
float Value(int a, int b) {
    return static_cast<float>((a * 31 + b * 7) % 1000) * 0.125f;
}
// Returns "ON" when a + b is a multiple of 3, so about one switch in three is on; for example,
// Switch(1, 2) is "ON" and Switch(1, 1) is "OFF".
const char* Switch(int a, int b) {
    return (a + b) % 3 == 0 ? "ON" : "OFF";
}

// The counts are set first because every loop below takes its bounds from the getters (NCP, NDP,
// NFP, NHP, NEP, nmac, IMX1), which are read only after those counts are in place.
void FillGlobalParam(clsGlobalParam& gp) {
    gp.setNWB(kWaterBodies);
    gp.setNBR(kBranches);
    gp.setNTR(kTributaries);
    gp.setIMX1(kSegments);
    // 22 fixed constituents + 10 generic + 8 suspended solids + 3 x 10 CBOD + 20 algae + 10
    // zooplankton = 100.
    gp.setNGC(10);
    gp.setNSS(8);
    gp.setNBOD(10);
    gp.setNAL(20);
    gp.setnzoo(10);
    gp.setNEP(5);
    gp.setnmac(5);
    gp.setNTsr(20);
    gp.setNITSRS(20);
    // Runs over the 20 indices declared by NTsr and NITSRS just above; indices start at 1.
    for (int32_t k = 1; k <= 20; ++k) {
        gp.setTsrD(k, Value(k, 1));
        gp.setTsrF(k, Value(k, 2));
        gp.setITSR(k, static_cast<float>(k * 10));
        gp.setETSR(k, Value(k, 3));
    }

    // Read after all the constituent group counts are set, so it covers the 100 constituents
    // counted in the comment above.
    const int32_t ncp = gp.NCP();
    for (int32_t i = 1; i <= ncp; ++i) {
        gp.setCAC(i, Switch(i, 0));
        for (int32_t w = 1; w <= kWaterBodies; ++w) {
            gp.setC2I(i, w, Value(i, w));
            gp.setCPRC(i, w, Switch(i, w));
        }
        // The offsets b, b + 1 and b + 2 give the three branch cards different ON/OFF patterns
        // rather than identical ones.
        for (int32_t b = 1; b <= kBranches; ++b) {
            gp.setCINAC(i, b, Switch(i, b));
            gp.setCDTAC(i, b, Switch(i, b + 1));
            gp.setCPRAC(i, b, Switch(i, b + 2));
        }
        for (int32_t t = 1; t <= kTributaries; ++t) gp.setCTRAC(i, t, Switch(i, t));
    }
    for (int32_t d = 1, n = gp.NDP(); d <= n; ++d)
        for (int32_t w = 1; w <= kWaterBodies; ++w) gp.setCDC(d, w, Switch(d, w));
    for (int32_t f = 1, n = gp.NFP(); f <= n; ++f)
        for (int32_t w = 1; w <= kWaterBodies; ++w) gp.setCFC(f, w, Switch(f, w));
    for (int32_t h = 1, n = gp.NHP(); h <= n; ++h)
        for (int32_t w = 1; w <= kWaterBodies; ++w) gp.setHPRC(h, w, Switch(h, w));
    for (int32_t g = 1, n = gp.NEP(); g <= n; ++g)
        for (int32_t w = 1; w <= kWaterBodies; ++w) {
            gp.setEpiC(g, w, Switch(g, w));
            gp.setEPRC(g, w, Switch(g, w + 1));
            gp.setEpiCI(g, w, Value(g, w));
        }
    for (int32_t g = 1, n = gp.nmac(); g <= n; ++g)
        for (int32_t w = 1; w <= kWaterBodies; ++w) {
            gp.setMacroC(g, w, Switch(g, w));
            gp.setMacroPRC(g, w, Switch(g, w + 1));
            gp.setmacroCI(g, w, Value(g, w));
        }
    // One sediment oxygen demand value per segment, 1,000 in all, bounded by IMX1 as set from
    // kSegments.
    for (int32_t s = 1, n = gp.IMX1(); s <= n; ++s) gp.setSOD(s, Value(s, 4));
}

// Sets the section counts before filling the global parameters, which are filled with the same
// constants.
void BuildLargeDocument(clsControlFile& doc) {
    doc.WaterBodies.setNumWaterBody(kWaterBodies);
    doc.Branches.setNumBranch(kBranches);
    doc.Tributaries.setNTR(kTributaries);
    FillGlobalParam(doc.GlobalParam);
}

void BM_SaveLargeDocument(benchmark::State& state) {
    clsControlFile doc;
    BuildLargeDocument(doc);
    // Holds the size of the last text written, so the counter reports one document's size rather
    // than a sum.
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = doc.WriteToText();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond);

void BM_OpenLargeDocument(benchmark::State& state) {
    clsControlFile doc;
    BuildLargeDocument(doc);
    // The text is built once outside the loop, so only parsing is timed.
    const std::string text = doc.WriteToText();
    for (auto _ : state) {
        // A fresh document each round, so every read starts empty.
        clsControlFile opened;
        try {
            opened.ReadFromText("large.npt", text);
        } catch (const ControlFileError& e) {
            state.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(opened);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_OpenLargeDocument)->Unit(benchmark::kMillisecond);

void BM_OpenAndSaveLargeDocument(benchmark::State& state) {
    clsControlFile doc;
    BuildLargeDocument(doc);
    const std::string text = doc.WriteToText();
    for (auto _ : state) {
        clsControlFile opened;
        try {
            opened.ReadFromText("large.npt", text);
        } catch (const ControlFileError& e) {
            state.SkipWithError(e.what());
            break;
        }
        // Saves the document that was just read, not the one built in memory, so a round trip is
        // measured.
        std::string saved = opened.WriteToText();
        benchmark::DoNotOptimize(saved);
    }
}
BENCHMARK(BM_OpenAndSaveLargeDocument)->Unit(benchmark::kMillisecond);

void BM_WriteGlobalCards(benchmark::State& state) {
    clsGlobalParam gp;
    FillGlobalParam(gp);
    for (auto _ : state) {
        // A new writer each round, so the text does not accumulate across iterations.
        CardWriter w;
        WriteGlobalCards(gp, w);
        benchmark::DoNotOptimize(w.Result());
    }
}
BENCHMARK(BM_WriteGlobalCards)->Unit(benchmark::kMillisecond);

void BM_ReadGlobalCards(benchmark::State& state) {
    clsGlobalParam gp;
    FillGlobalParam(gp);
    CardWriter w;
    WriteGlobalCards(gp, w);
    // The cards are written once here; each round below reads them into a fresh parameter object.
    const std::string text = w.Take();
    for (auto _ : state) {
        CardReader r("large.npt", text);
        clsGlobalParam read;
        ReadGlobalCards(read, r);
        benchmark::DoNotOptimize(read);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadGlobalCards)->Unit(benchmark::kMillisecond);

}  // namespace
