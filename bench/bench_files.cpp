// Files users keep, at sizes beyond any real one.
//
// The settings table of both programs with one section of 32,000 keys (real files hold a few
// hundred): loading it and looking up every key must stay linear, every section and key being found
// through a hash index, not by walking the table. The control-file reader on 20 MB of blank lines, a
// file that is no control file at all: the read must end at once. And the cost of the one save
// routine on disk (a new file, synced, renamed, the folder synced) for a control file of the size of
// the example. Measured data of 16 MB of blank lines after one dated point: read in time and memory
// linear in the text, with no table of its lines.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "FileText.h"
#include "IniFile.h"
#include "MeasuredData.h"
#include "SafeSave.h"
#include "TempDir.h"
#include "clsControlFile.h"

namespace {

constexpr int kKeys = 32000;

std::string LargeSection() {
    std::string text = "[RI_Daza]\r\n";
    for (int i = 0; i < kKeys; ++i)
        text += "Key" + std::to_string(i) + "=C:\\Tools\\model" + std::to_string(i) + ".exe\r\n";
    return text;
}

void BM_LoadAndLookUp32000Keys(benchmark::State& state) {
    const std::string text = LargeSection();
    for (auto _ : state) {
        IniStore store;
        if (!store.LoadText(text, "large.ini")) state.SkipWithError("not loaded");
        size_t found = 0;
        for (int i = 0; i < kKeys; ++i) found += store.GetValue("ri_daza", "Key" + std::to_string(i)).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LoadAndLookUp32000Keys)->Unit(benchmark::kMillisecond);

void BM_SetAndSave32000Keys(benchmark::State& state) {
    for (auto _ : state) {
        IniStore store;
        for (int i = 0; i < kKeys; ++i) store.SetValue("RI_Daza", "Key" + std::to_string(i), "value");
        benchmark::DoNotOptimize(store.Text());
    }
}
BENCHMARK(BM_SetAndSave32000Keys)->Unit(benchmark::kMillisecond);

void BM_ReadBlankLines20MB(benchmark::State& state) {
    const std::string text(20u << 20, '\n');
    for (auto _ : state) {
        clsControlFile doc;
        benchmark::DoNotOptimize(doc.ReadFromText("blank.npt", text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    // The process's peak memory so far, the 20 MB text included (run this benchmark alone).
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReadBlankLines20MB)->Unit(benchmark::kMillisecond);

void BM_ReadMeasuredBlankLines16MB(benchmark::State& state) {
    const std::string text = "2005-01-01 00:00 100\n" + std::string(16u << 20, '\n');
    for (auto _ : state) {
        HeadwaterData data;
        if (!MeasuredData::LoadHeadwaterText("gauge.txt", text, 2005, 1, data) || data.date.size() != 1)
            state.SkipWithError("not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReadMeasuredBlankLines16MB)->Unit(benchmark::kMillisecond);

void BM_SaveExampleToDisk(benchmark::State& state) {
    const std::string text = ReadAll(ExampleControlFile());
    TempDir dir("qx_bench_save");
    const std::filesystem::path path = dir.Path() / "qx_con.npt";
    for (auto _ : state) {
        if (!qx::SaveFile(path, text)) state.SkipWithError("not saved");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SaveExampleToDisk)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
