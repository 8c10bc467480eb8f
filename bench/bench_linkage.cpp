// Speed of the linkage-file reader, the views' reading and the Tecplot export on a generated file of
// 1.5 GB (10,000 snapshot records of a 270-segment, 20-layer grid with four constituents), and of the
// loading of a file of 1,000,000 small records; both written once to the system's temporary folder by
// the tests' linkage writer and deleted when the benchmarks end.
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

// The benchmark builds the tests' writer into itself, so that it reads exactly the files the tests
// check.
#include "../tests/viewer/data/LinkageWriter.cpp"
#include "../tests/viewer/data/LinkageWriter.h"
#include "LinkageFile.h"
#include "LinkageReader.h"
#include "SnapshotField.h"
#include "TecplotExport.h"
#include "TimeSeriesData.h"
#include "VerticalProfile.h"

// The program's allocations, counted for the loading of small records: the index of a million records
// takes a few lists, and anything allocated for every record (a text made before it is known to be
// needed) costs more than the record's check. The other forms of new and the deletes are the library's,
// which come here or free what this takes from malloc.
namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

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
        plan.numConstituents = 4;
        plan.numActive = 4;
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

// The file mapped into memory, for the baselines: what a bare loop over mapped bytes costs.
class Mapped {
  public:
    explicit Mapped(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDONLY);
        size_ = static_cast<size_t>(std::filesystem::file_size(path));
        void* a = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd_, 0);
        data_ = a == MAP_FAILED ? nullptr : static_cast<const uint8_t*>(a);
    }
    ~Mapped() {
        if (data_) ::munmap(const_cast<uint8_t*>(data_), size_);
        ::close(fd_);
    }
    const uint8_t* Data() const { return data_; }

  private:
    int fd_ = -1;
    size_t size_ = 0;
    const uint8_t* data_ = nullptr;
};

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

// One cell's series across all records through an open reader: one value every 152 kB. Each round
// takes another cell, so nothing comes from what the reader kept.
void BM_CellSeries(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    std::vector<float> series(kRecords);
    int cell = 0;
    for (auto _ : state) {
        const int segment = 3 + cell % 260, layer = 2 + (cell / 260) % 15;
        if (!reader.ReadCellSeries(2, segment, layer, series)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(series.data());
        ++cell;
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CellSeries)->Unit(benchmark::kMillisecond);

// The same through a reader opened for it, as a view that has just opened its file reads.
void BM_CellSeriesNewReader(benchmark::State& state) {
    std::vector<float> series(kRecords);
    for (auto _ : state) {
        LinkageReader reader;
        if (!reader.Open(Big().File()) || !reader.ReadCellSeries(2, 100, 4, series))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(series.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CellSeriesNewReader)->Unit(benchmark::kMillisecond);

// A plain strided loop over the same mapping, without the reader's checks and prefetching: the
// baseline for the cell series. Every cell the rounds take is read once before the timing, so the
// rounds run over a mapping whose pages are all touched, as a baseline should (a first touch of a
// mapped page costs a page fault, 10 - 80 microseconds on this machine).
void BM_StridedLoop(benchmark::State& state) {
    const LinkageFile& file = *Big().File();
    const Mapped map(Big().Path());
    if (!map.Data()) state.SkipWithError("map failed");
    std::vector<float> series(kRecords);
    const auto loop = [&](int segment) {
        const uint8_t* base = map.Data() + file.SnapshotOffset(0) + static_cast<uint64_t>(file.BlockOf(2)) +
                              4 * static_cast<uint64_t>(file.Cell(4, segment));
        for (int64_t r = 0; r < kRecords; ++r) {
            series[static_cast<size_t>(r)] =
                LinkageSource::LoadFloat(base + static_cast<uint64_t>(r) * file.RecordLength());
        }
        benchmark::DoNotOptimize(series.data());
    };
    for (int segment = 3; segment <= 262; ++segment) loop(segment);
    int segment = 3;
    for (auto _ : state) {
        loop(segment);
        segment = segment % 260 + 3;
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_StridedLoop)->Unit(benchmark::kMicrosecond);

// The time-series window's read of ten cells (temperature at ten segments across the grid, with the
// records' days): a view's first read through a newly opened reader.
TimeSeries::PickList TenCells() {
    TimeSeries::PickList picks;
    for (int c = 0; c < 10; ++c) picks.ToggleCell(3 + 26 * c, 4, 1);
    return picks;
}
// A view's first read: a new reader, then the series of the selection.
void FirstRead(benchmark::State& state, const TimeSeries::PickList& picks, bool multiCell, size_t items,
               int64_t valuesPerRecord) {
    for (auto _ : state) {
        LinkageReader reader;
        if (!reader.Open(Big().File())) state.SkipWithError("open failed");
        std::vector<TimeSeries::Item> cell = TimeSeries::CellItems(reader.File());
        const TimeSeries::Selection selection{
            multiCell, 0, multiCell ? std::vector<TimeSeries::Item>{cell[2]} : std::move(cell)};
        const Loaded<TimeSeries::Data> read = TimeSeries::Read(reader, picks, selection);
        if (!read || read.value.series.size() != items) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.value.series.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords * valuesPerRecord);
}
void BM_TenSeriesFirstRead(benchmark::State& state) {
    FirstRead(state, TenCells(), true, 10, 11);
}
BENCHMARK(BM_TenSeriesFirstRead)->Unit(benchmark::kMillisecond);

// Every parameter of one cell (single-cell mode): one value in each block of every record.
void BM_AllParametersFirstRead(benchmark::State& state) {
    TimeSeries::PickList picks;
    picks.ToggleCell(100, 4, 2);
    FirstRead(state, picks, false, 8, 9);
}
BENCHMARK(BM_AllParametersFirstRead)->Unit(benchmark::kMillisecond);

// The same read again through the same reader (a new plot of the same cells).
void BM_TenSeriesAgain(benchmark::State& state) {
    const TimeSeries::PickList picks = TenCells();
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    const TimeSeries::Selection selection{true, 0, {TimeSeries::CellItems(reader.File())[2]}};
    (void)TimeSeries::Read(reader, picks, selection);
    for (auto _ : state) {
        const Loaded<TimeSeries::Data> read = TimeSeries::Read(reader, picks, selection);
        if (!read || read.value.series.size() != 10) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.value.series.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 11);
}
BENCHMARK(BM_TenSeriesAgain)->Unit(benchmark::kMillisecond);

// The ten cells and the days through a memory map, as the reader read before: a fresh mapping (argument
// 1) pays the first touch of every page; a mapping already touched (0, read once before the timing)
// is the bare strided loop.
void BM_TenSeriesMapped(benchmark::State& state) {
    const LinkageFile& file = *Big().File();
    std::vector<float> series(kRecords * 11);
    const auto loop = [&](const uint8_t* data) {
        for (int c = 0; c <= 10; ++c) {
            const uint64_t at = c == 10 ? 0
                                        : static_cast<uint64_t>(file.BlockOf(2)) +
                                              4 * static_cast<uint64_t>(file.Cell(4, 3 + 26 * c));
            const uint8_t* base = data + file.SnapshotOffset(0) + at;
            for (int64_t r = 0; r < kRecords; ++r) {
                series[static_cast<size_t>(c * kRecords + r)] =
                    LinkageSource::LoadFloat(base + static_cast<uint64_t>(r) * file.RecordLength());
            }
        }
        benchmark::DoNotOptimize(series.data());
    };
    std::unique_ptr<Mapped> warm;
    if (state.range(0) == 0) {
        warm = std::make_unique<Mapped>(Big().Path());
        loop(warm->Data());
    }
    for (auto _ : state) {
        std::unique_ptr<Mapped> fresh;
        if (!warm) fresh = std::make_unique<Mapped>(Big().Path());
        loop((warm ? warm : fresh)->Data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords * 11);
}
BENCHMARK(BM_TenSeriesMapped)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A vertical profile of one segment at one time (the record's day, the surfaces and the segment's
// layers), records taken in turn.
void BM_VerticalProfile(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    int64_t record = 0;
    for (auto _ : state) {
        const Loaded<VerticalProfile::Profile> read =
            VerticalProfile::Read(reader, 2, 100, 3, record, reader.Jday(record) + 1);
        if (!read) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.value.value.data());
        record = (record + 7919) % kRecords;
    }
}
BENCHMARK(BM_VerticalProfile)->Unit(benchmark::kMicrosecond);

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

// The same bytes copied without masking: the memory speed the masked read is measured against. The
// block of every record is copied once before the timing, so that the rounds copy from pages already
// mapped.
void BM_BlockCopy(benchmark::State& state) {
    LinkageReader reader;
    if (!reader.Open(Big().File())) state.SkipWithError("open failed");
    const LinkageFile& file = reader.File();
    const size_t cells = static_cast<size_t>(file.IMX()) * static_cast<size_t>(file.KMX());
    const Mapped map(Big().Path());
    if (!map.Data()) state.SkipWithError("map failed");
    std::vector<float> block(cells);
    for (int64_t r = 0; r < kRecords; ++r)
        LinkageSource::LoadFloats(map.Data() + file.SnapshotOffset(r) + static_cast<uint64_t>(file.BlockOf(3)), cells,
                                  block.data());
    int64_t record = 0;
    for (auto _ : state) {
        LinkageSource::LoadFloats(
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

// A file of 1,000,000 snapshot records of 644 bytes (20 segments, one layer, four constituents).
class SmallRecords {
  public:
    static constexpr int64_t kCount = 1000000;
    SmallRecords() {
        path_ = (std::filesystem::temp_directory_path() /
                 ("qx-bench-small-" + std::to_string(::getpid()) + ".qxl"))
                    .string();
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{18, 0, 1}}};
        plan.kmx = 1;
        plan.numConstituents = plan.numActive = 4;
        plan.records = kCount;
        LinkageContent content = LinkageWriter::MakeContent(plan);
        content.value = [](int p, int i, int, int64_t r) {
            return static_cast<float>(p + i) + 0.001f * static_cast<float>(r % 1000);
        };
        LinkageWriter::WriteFile(path_, content);
        recordLength_ = content.RecordLength();
        headerSize_ = content.HeaderSize();
    }
    ~SmallRecords() { std::filesystem::remove(path_); }
    const std::string& Path() const { return path_; }
    uint64_t RecordLength() const { return recordLength_; }
    uint64_t HeaderSize() const { return headerSize_; }

  private:
    std::string path_;
    uint64_t recordLength_ = 0, headerSize_ = 0;
};

SmallRecords& Small() {
    static SmallRecords file;
    return file;
}

// The counter `allocations` gives a load's allocations; a load that allocates for every record (a
// hundredth of the records or more) fails.
void BM_LoadSmallRecords(benchmark::State& state) {
    const std::string& path = Small().Path();
    uint64_t allocated = 0;
    for (auto _ : state) {
        const uint64_t before = allocations.load(std::memory_order_relaxed);
        std::shared_ptr<const LinkageFile> file;
        const LinkageLoadResult result = LinkageFile::Load(path, {}, file);
        allocated = allocations.load(std::memory_order_relaxed) - before;
        if (!result.IsLoaded() || file->SnapshotCount() != SmallRecords::kCount)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(file);
    }
    if (allocated >= static_cast<uint64_t>(SmallRecords::kCount / 100))
        state.SkipWithError("the load allocates for every record");
    state.SetItemsProcessed(state.iterations() * SmallRecords::kCount);
    state.counters["record_bytes"] = static_cast<double>(Small().RecordLength());
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(BM_LoadSmallRecords)->Unit(benchmark::kMillisecond);

// The index of the same file as it was read before: one 4-byte pread per record.
void BM_IndexSmallRecordsOneReadEach(benchmark::State& state) {
    const int fd = ::open(Small().Path().c_str(), O_RDONLY);
    std::vector<float> days(SmallRecords::kCount);
    for (auto _ : state) {
        for (int64_t r = 0; r < SmallRecords::kCount; ++r) {
            const uint64_t at = Small().HeaderSize() + static_cast<uint64_t>(r) * Small().RecordLength();
            if (::pread(fd, &days[static_cast<size_t>(r)], 4, static_cast<off_t>(at)) != 4)
                state.SkipWithError("read failed");
        }
        benchmark::DoNotOptimize(days.data());
    }
    ::close(fd);
    state.SetItemsProcessed(state.iterations() * SmallRecords::kCount);
}
BENCHMARK(BM_IndexSmallRecordsOneReadEach)->Unit(benchmark::kMillisecond);

}  // namespace
