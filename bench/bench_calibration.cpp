// Speed of the calibration summary: Compute over 1,000 measured profiles of 30 depths against a
// linkage file of 10,000 hourly records of 1,000 segments x 50 layers, and the drawing of a page of 8
// panels into a 1600 x 1000 image from what Compute kept.
//
// The linkage file would hold 6 GB; it is written sparse into the system's temporary folder: the
// header, every record's day and surfaces, and the temperature columns of the 50 segments the profiles
// stand at (what the summary reads), the rest holes that read as zeros. It is deleted when the
// benchmarks end. Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/viewer/data/LinkageWriter.cpp"
#include "../tests/viewer/data/LinkageWriter.h"
#include "BenchSupport.h"
#include "CalibrationPages.h"
#include "CalibrationSummary.h"
#include "Formatting.h"
#include "PagePlots.h"

namespace {

constexpr int64_t kRecords = 10000;
constexpr int kSegments = 1000, kLayers = 50, kProfiles = 1000, kDepths = 30, kStations = 50;

int StationSegment(int n) {
    return 10 + 19 * (n % kStations);
}

class SparseFile {
  public:
    SparseFile() {
        path_ = (std::filesystem::temp_directory_path() / ("qx-bench-calib-" + std::to_string(::getpid()) + ".qxl"))
                    .string();
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{kSegments - 2, 0, 1}}};
        plan.kmx = kLayers;
        plan.numConstituents = 0;
        plan.numActive = 0;
        plan.records = kRecords;
        content_ = LinkageWriter::MakeContent(plan);
        content_.jday = [](int64_t r) { return 100.0f + static_cast<float>(r) / 24.0f; };
        const std::vector<uint8_t> header = LinkageWriter::HeaderBytes(content_);
        const int fd = ::open(path_.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        bool ok = fd >= 0 && ::pwrite(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
                  ::ftruncate(fd, static_cast<off_t>(content_.FileSize())) == 0;
        const uint64_t length = content_.RecordLength();
        const int imx = content_.imx;
        std::vector<float> head(static_cast<size_t>(imx) + 1), column(static_cast<size_t>(kLayers));
        // Temperature is the third block, after the two velocities.
        const uint64_t temperature = 4 + 4 * static_cast<uint64_t>(imx) * (1 + 2 * static_cast<uint64_t>(kLayers));
        for (int64_t r = 0; r < kRecords && ok; ++r) {
            const uint64_t at = content_.HeaderSize() + static_cast<uint64_t>(r) * length;
            head[0] = content_.jday(r);
            for (int i = 1; i <= imx; ++i) head[static_cast<size_t>(i)] = content_.surface(i, r);
            ok = ::pwrite(fd, head.data(), 4 * head.size(), static_cast<off_t>(at)) ==
                 static_cast<ssize_t>(4 * head.size());
            for (int n = 0; n < kStations && ok; ++n) {
                const int i = StationSegment(n);
                for (int k = 1; k <= kLayers; ++k)
                    column[static_cast<size_t>(k - 1)] = 25.0f - 0.2f * static_cast<float>(k) +
                                                         0.001f * static_cast<float>(r % 500);
                const uint64_t cell = at + temperature + 4 * static_cast<uint64_t>(i - 1) * kLayers;
                ok = ::pwrite(fd, column.data(), 4 * column.size(), static_cast<off_t>(cell)) ==
                     static_cast<ssize_t>(4 * column.size());
            }
        }
        if (fd >= 0) ::close(fd);
        std::shared_ptr<const LinkageFile> file;
        if (ok) LinkageFile::Load(path_, {}, file);
        file_ = file;
        if (file_) reader_.Open(file_);

        data_.columnRow = {2};
        data_.defaultRow = 2;
        data_.baseDate = General_Utilities::DateSerial(2005, 1, 1);
        data_.loaded = true;
        for (int p = 0; p < kProfiles; ++p) {
            MeasuredProfile profile;
            profile.branch = 1;
            profile.station = std::to_string(p % kStations);
            profile.segment = StationSegment(p);
            profile.date = data_.baseDate + 101.0 + 0.4 * p;  // within the run's 417 days
            for (int d = 0; d < kDepths; ++d) {
                profile.depth.push_back(0.5f + 0.5f * static_cast<float>(d));
                profile.value.push_back(24.0f - 0.1f * static_cast<float>(d));
            }
            data_.profiles.push_back(std::move(profile));
        }
        table_.Row(2).Caption = "Temperature";
    }
    ~SparseFile() {
        reader_.Close();
        std::filesystem::remove(path_);
    }

    Calibration::ComputeRequest Request() const {
        Calibration::ComputeRequest r;
        r.reader = &reader_;
        r.data = &data_;
        r.table = &table_;
        r.toleranceHours = 12;
        r.selected = {0};
        r.outputFolder = bench::Folder().string();
        return r;
    }
    bool Ready() const { return reader_.IsOpen(); }
    const LinkageFile& File() const { return *file_; }
    const CompareData& Data() const { return data_; }
    const ParameterTable& Table() const { return table_; }

  private:
    std::string path_;
    LinkageContent content_;
    std::shared_ptr<const LinkageFile> file_;
    LinkageReader reader_;
    CompareData data_;
    ParameterTable table_;
};

SparseFile& File() {
    static SparseFile file;
    return file;
}

void BM_Compute(benchmark::State& state) {
    SparseFile& f = File();
    if (!f.Ready()) {
        state.SkipWithError("the sparse linkage file could not be written");
        return;
    }
    size_t listed = 0;
    for (auto _ : state) {
        const Loaded<Calibration::Summary> run = Calibration::Compute(f.Request());
        if (!run) state.SkipWithError(run.outcome.Message().c_str());
        listed = run.value.plotList.size();
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_Compute)->Unit(benchmark::kMillisecond);

// A page of 8 panels, again and again (the second page and on, as scrolling draws them): nothing is
// read from the file.
void BM_DrawPage(benchmark::State& state) {
    bench::EnsureApplication();
    SparseFile& f = File();
    Loaded<Calibration::Summary> run = Calibration::Compute(f.Request());
    if (!run || run.value.pages < 2) {
        state.SkipWithError("no pages");
        return;
    }
    General_Utilities::PageSetup page;
    page.bShowBorder = false;
    Plotting_Module::Chart chart(page);
    ValueAxis x, y;
    x.LabelDecimals = -999;
    Calibration::PageSettings settings;
    settings.xAxis = &x;
    settings.yAxis = &y;
    settings.table = &f.Table();
    const Calibration::PageInput input{&f.File(), &f.Data(), &run.value, &settings};
    int pageNumber = 1;
    for (auto _ : state) {
        pageNumber = pageNumber % run.value.pages + 1;
        const Loaded<QImage> image =
            ViewOutput::PaintImage(chart, 1600.0 / 96, 1000.0 / 96, 96,
                                   [&](Plotting_Module::Chart& c, Plotting_Module::PlotPicture& picture) {
                                       return Calibration::DrawPage(c, picture, input, pageNumber);
                                   });
        benchmark::DoNotOptimize(image.value.constBits());
    }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond);

}  // namespace
