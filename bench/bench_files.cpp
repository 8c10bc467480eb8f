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

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "FileText.h"
#include "IniFile.h"
#include "LinkageFile.h"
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

// The measured-data readers on 30,000 data lines in comma-separated layouts: profiles as the sample's
// own file writes them (a day number, 30 depths a profile, two parameters), and headwater levels in the
// column and the dated layout. Instructions of the readers: bench/README.md.
std::string CommaProfiles() {
    std::string text =
        "Sample measured profiles for sample.qxl (made from the model, no survey)\n2 5    ! temperature and "
        "dissolved oxygen\nBranch, RM, Day, Depth (ft), Temperature, DO\n---------------\n";
    char line[96];
    for (int p = 0; p < 1000; ++p)
        for (int d = 1; d <= 30; ++d) {
            std::snprintf(line, sizeof line, "1, 4.372, %.2f, %d, %.2f, %.2f\n", 125.25 + 0.25 * p, d,
                          11.7 - 0.05 * d, 8.5 - 0.01 * d);
            text += line;
        }
    return text;
}

// The headwater layouts a spreadsheet writes: 0 the column layout ("120.00,318.380"), 1 the dated one
// with the date and the time in cells of their own ("2021-01-01,08:00,318.000"), 2 with one date-time
// cell ("2019-01-01 00:15,318.00", every quarter hour), 3 the column layout with a station's name after
// every value ("120.00,318.380,Dam"), which the reader tells in one note on the whole file, 4 the same
// with the name quoted as a spreadsheet quotes its text cells ("120.00,318.380,\"Dam\""), and 5 the
// dated layout of 2 with the name ("2019-01-01 00:15,318.00,Dam").
std::string CommaHeadwater(int layout) {
    const bool dated = layout == 1 || layout == 2 || layout == 5;
    std::string text = dated ? "" : "Headwater elevations\nDay, Elevation (ft)\n-----------\n";
    char line[64];
    for (int i = 0; i < 30000; ++i) {
        if (layout == 1)
            std::snprintf(line, sizeof line, "%04d-%02d-%02d,%02d:00,%.3f\n", 2021 + i / 8064,
                          1 + (i % 8064) / 672, 1 + (i % 672) / 24, i % 24, 318.0 + 0.001 * (i % 997));
        else if (layout == 2 || layout == 5)
            std::snprintf(
                line, sizeof line,
                layout == 5 ? "2019-%02d-%02d %02d:%02d,%.2f,Dam\n" : "2019-%02d-%02d %02d:%02d,%.2f\n",
                1 + i / 2688, 1 + (i % 2688) / 96, (i % 96) / 4, 15 * (i % 4), 318.0 + 0.01 * (i % 97));
        else
            std::snprintf(line, sizeof line,
                          layout == 3   ? "%.2f,%.3f,Dam\n"
                          : layout == 4 ? "%.2f,%.3f,\"Dam\"\n"
                                        : "%.2f,%.3f\n",
                          120.0 + i / 24.0, 318.0 + 0.001 * (i % 997));
        text += line;
    }
    return text;
}

// One whole read each, apart from the benchmark's loop: a count of instructions toggled on these
// (callgrind's --toggle-collect='*ReadOnce*') takes in all the reader calls, its lambdas among them.
[[gnu::noinline]] bool ProfilesReadOnce(const std::string& text, const LinkageFile& file,
                                        const CompareOptions& options) {
    CompareData data;
    return MeasuredData::LoadCompareText("profiles.npt", text, file, options, data) &&
           data.profiles.size() == 1000;
}

[[gnu::noinline]] bool HeadwaterReadOnce(const std::string& text, bool dated, bool told) {
    HeadwaterData data;
    const Outcome read =
        MeasuredData::LoadHeadwaterText(dated ? "gauge.txt" : "gauge.elo", text, 2021, 0, data);
    return read && read.HasWarning() == told && data.date.size() == 30000;
}

void BM_ReadProfilesCommaLayout(benchmark::State& state) {
    std::shared_ptr<const LinkageFile> file;
    const std::string sample = std::string(QX_SOURCE_DIR) + "/examples/sample.qxl";
    if (!LinkageFile::Load(sample, {}, file).outcome) {
        state.SkipWithError("no sample");
        return;
    }
    const std::string text = CommaProfiles();
    CompareOptions options;
    options.year = 2005;
    for (auto _ : state) {
        if (!ProfilesReadOnce(text, *file, options)) state.SkipWithError("not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadProfilesCommaLayout)->Unit(benchmark::kMillisecond);

void BM_ReadHeadwaterCommaLayouts(benchmark::State& state) {
    const int layout = static_cast<int>(state.range(0));
    const std::string text = CommaHeadwater(layout);
    for (auto _ : state) {
        if (!HeadwaterReadOnce(text, layout == 1 || layout == 2 || layout == 5, layout >= 3))
            state.SkipWithError("not read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadHeadwaterCommaLayouts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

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
