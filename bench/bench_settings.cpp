// The settings table of both programs with a file far larger than any real one: one section of
// 32,000 keys (real files hold a few hundred). Loading it and looking up every key must stay linear:
// every section and key is found through a hash index, not by walking the table.
//
// Also the control-file reader on 20 MB of blank lines, a file that is no control file at all: the
// read must end at once, within a small multiple of the file's size in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "IniFile.h"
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
}
BENCHMARK(BM_ReadBlankLines20MB)->Unit(benchmark::kMillisecond);

}  // namespace
