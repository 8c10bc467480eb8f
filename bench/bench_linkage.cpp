// Speed of the linkage-file reader and the Tecplot export on a generated file of more than 1 GB
// (10,000 snapshot records of a 270-segment, 20-layer grid with two constituents), written once to the
// system's temporary folder by the tests' linkage writer and deleted when the benchmarks end.
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The benchmark builds the tests' writer into itself, so that it reads exactly the files the tests
// check.
#include "../tests/viewer/shell/data/LinkageWriter.cpp"
#include "../tests/viewer/shell/data/LinkageWriter.h"
#include "LinkageFile.h"
#include "LinkageReader.h"
#include "SnapshotField.h"
#include "TecplotExport.h"

namespace {

constexpr int64_t kRecords = 10000;

class BigFile {
  public:
    BigFile() {
        path_ = (std::filesystem::temp_directory_path() / ("qx-bench-" + std::to_string(::getpid()) + ".qxl"))
                    .string();
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{66, 0, 1}, BranchPlan{66, 1, 30}},
                            {BranchPlan{66, 0, 1}, BranchPlan{64, 3, 20}}};
        plan.kmx = 20;
        plan.numConstituents = 2;
        plan.numActive = 2;
        plan.records = kRecords;
        content_ = LinkageWriter::MakeContent(plan);
        content_.value = [](int p, int i, int k, int64_t r) {
            return static_cast<float>(p) * 0.5f + static_cast<float>(i) * 0.01f +
                   static_cast<float>(k) * 0.25f + static_cast<float>(r % 1000) * 0.001f;
        };
        LinkageWriter::WriteFile(path_, content_);
        std::shared_ptr<const LinkageFile> file;
        LinkageFile::Load(path_, {}, file);
        file_ = file;
    }
    ~BigFile() { std::filesystem::remove(path_); }

    const std::string& Path() const { return path_; }
    const LinkageContent& Content() const { return content_; }
    const std::shared_ptr<const LinkageFile>& File() const { return file_; }

  private:
    std::string path_;
    LinkageContent content_;
    std::shared_ptr<const LinkageFile> file_;
};

BigFile& Big() {
    static BigFile file;
    return file;
}

// Loading: header plus the index of 10,000 records, 4 bytes touched per record.
void BM_LoadIndex(benchmark::State& state) {
    const std::string& path = Big().Path();
    for (auto _ : state) {
        std::shared_ptr<const LinkageFile> file;
        const LinkageLoadResult result = LinkageFile::Load(path, {}, file);
        if (!result.IsLoaded() || file->SnapshotCount() != kRecords) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(file);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["file_GB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e9;
}
BENCHMARK(BM_LoadIndex)->Unit(benchmark::kMillisecond);

// One cell's series across all records: a strided read of 4 bytes every 109 kB.
void BM_CellSeries(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    std::vector<float> series(kRecords);
    int segment = 3;
    for (auto _ : state) {
        if (!reader.ReadCellSeries(2, segment, 4, series)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(series.data());
        segment = segment % 260 + 3;
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CellSeries)->Unit(benchmark::kMicrosecond);

// A plain strided loop over the same mapping, without the reader's checks and prefetching: the
// baseline for the cell series.
void BM_StridedLoop(benchmark::State& state) {
    const LinkageFile& file = *Big().File();
    LinkageMap map;
    if (!file.OpenBytes(map)) state.SkipWithError("map failed");
    std::vector<float> series(kRecords);
    int segment = 3;
    for (auto _ : state) {
        const uint8_t* base = map.Data() + file.SnapshotOffset(0) + static_cast<uint64_t>(file.BlockOf(2)) +
                              4 * static_cast<uint64_t>(file.Cell(4, segment));
        for (int64_t r = 0; r < kRecords; ++r) {
            series[static_cast<size_t>(r)] =
                LinkageMap::LoadFloat(base + static_cast<uint64_t>(r) * file.RecordLength());
        }
        benchmark::DoNotOptimize(series.data());
        segment = segment % 260 + 3;
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StridedLoop)->Unit(benchmark::kMicrosecond);

// The same on a fresh mapping every time, as a view that has just opened the file sees it.
void BM_CellSeriesFreshMap(benchmark::State& state) {
    std::vector<float> series(kRecords);
    for (auto _ : state) {
        LinkageReader reader;
        if (!reader.Open(Big().File()) || !reader.ReadCellSeries(2, 100, 4, series))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(series.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CellSeriesFreshMap)->Unit(benchmark::kMicrosecond);

// One parameter's whole block of one record, masked by the cell flags; records taken in turn so that
// the data comes from the page cache, not the processor's cache.
void BM_MaskedBlock(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    const LinkageFile& file = reader.File();
    const size_t cells = static_cast<size_t>(file.IMX()) * static_cast<size_t>(file.KMX());
    std::vector<float> block(cells);
    int64_t record = 0;
    for (auto _ : state) {
        if (!reader.ReadBlock(record, 3, block)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(block.data());
        record = (record + 7919) % kRecords;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(cells * 4));
}
BENCHMARK(BM_MaskedBlock);

// The same bytes copied without masking: the memory speed the masked read is measured against.
void BM_BlockCopy(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    const LinkageFile& file = reader.File();
    const size_t cells = static_cast<size_t>(file.IMX()) * static_cast<size_t>(file.KMX());
    LinkageMap map;
    if (!file.OpenBytes(map)) state.SkipWithError("map failed");
    std::vector<float> block(cells);
    int64_t record = 0;
    for (auto _ : state) {
        LinkageMap::LoadFloats(
            map.Data() + file.SnapshotOffset(record) + static_cast<uint64_t>(file.BlockOf(3)), cells,
            block.data());
        benchmark::DoNotOptimize(block.data());
        record = (record + 7919) % kRecords;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(cells * 4));
}
BENCHMARK(BM_BlockCopy);

// A snapshot field (surface and block into the layer-by-segment field of the plan view).
void BM_SnapshotField(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    SnapshotField field;
    FieldExtremes extremes;
    int64_t record = 0;
    for (auto _ : state) {
        if (!ReadSnapshotField(reader, 2, record, field, extremes)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(field.values.data());
        record = (record + 7919) % kRecords;
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(field.values.size() * 4));
}
BENCHMARK(BM_SnapshotField);

// The Tecplot export of 20 snapshots (all four branches, full coordinates in every zone), timed on the
// wall clock: the rate includes writing the file to disk.
void BM_TecplotExport(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    TecplotOptions options;
    options.position = 3;
    options.snapshots.assign(kRecords, false);
    for (int64_t r = 0; r < kRecords; r += kRecords / 20) options.snapshots[static_cast<size_t>(r)] = true;
    const std::string path = Big().Path() + ".plt";
    int64_t bytes = 0;
    for (auto _ : state) {
        if (!TecplotExport::Export(path, reader, options)) state.SkipWithError("export failed");
        bytes += static_cast<int64_t>(std::filesystem::file_size(path));
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_TecplotExport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
