// Speed of the chart engine on a branch cell grid of 1,000 segments x 100 layers (filled cells, grid
// lines, segment and layer numbers): drawn into a 1600 x 1000 image, and recorded and written as an
// enhanced metafile; small grids drawn after a far larger one, and the memory they leave held. The
// sample page of the tests (axes of both kinds, series, markers) is timed too.
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The benchmark builds the tests' sample drawings into itself, so that it times what the tests check.
#include "../tests/viewer/charting/SamplePlot.cpp"
#include "../tests/viewer/data/LinkageWriter.cpp"
#include "BenchSupport.h"
#include "Chart.h"
#include "PostDrawing.h"

using namespace Plotting_Module;

namespace {

const LinkageFile& BigBranch() {
    static const std::shared_ptr<const LinkageFile> file = SamplePlot::MakeBranchFile(998, 100);
    return *file;
}

// Begins a plot of a page of w x h inches on the chart's target, in page inches with y upward.
void BeginPage(Chart& chart, PlotPicture& picture, PlotOutputState target, double w, double h) {
    chart.State.OutputState = target;
    chart.BeginPlot(picture, w, h);
    chart.SetPlotScale(picture, 0, h, w, 0);
}

// `new_pages`: the pages a drawing touches for the first time (minor page faults), after a first
// drawing outside the timing, as a view has drawn once before the user waits for it again.
void BM_CellGridImage(benchmark::State& state) {
    bench::EnsureApplication();
    const LinkageFile& file = BigBranch();
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(1600, 1000), 100, 100);
    const auto draw = [&] {
        BeginPage(chart, picture, PlotOutputState::Screen, 16, 10);
        SamplePlot::DrawCellGrid(chart, file, 16, 10);
        chart.EndPlot();
        benchmark::DoNotOptimize(picture.Image().constBits());
    };
    draw();
    long pages = 0;
    for (auto _ : state) {
        const long before = bench::NewPages();
        draw();
        pages += bench::NewPages() - before;
    }
    state.counters["new_pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CellGridImage)->Unit(benchmark::kMillisecond);

// The resident set of the process, in kB.
long ResidentKB() {
    long size = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Small grids drawn after one of about 600,000 cells (2,998 segments x 200 layers), as a view draws a
// small branch after a large file's: the iteration is one small grid (58 segments x 20 layers) into
// the same picture. `resident_MB`: what the process holds after them above what it held after the same
// small grids before the large one was ever drawn (measured once, at the first run; run this benchmark
// on its own, as a grid drawn before it counts in that first measure); `new_pages`: the pages a small
// drawing touches for the first time.
void BM_SmallCellGridsAfterALargeOne(benchmark::State& state) {
    bench::EnsureApplication();
    static const std::shared_ptr<const LinkageFile> large = SamplePlot::MakeBranchFile(2998, 200);
    static const std::shared_ptr<const LinkageFile> small = SamplePlot::MakeBranchFile(58, 20);
    static General_Utilities::PageSetup page;
    static Chart chart(page);
    static PlotPicture picture(QSize(1600, 1000), 100, 100);
    const auto draw = [&](const LinkageFile& file) {
        BeginPage(chart, picture, PlotOutputState::Screen, 16, 10);
        SamplePlot::DrawCellGrid(chart, file, 16, 10);
        chart.EndPlot();
        benchmark::DoNotOptimize(picture.Image().constBits());
    };
    static const long before = [&] {
        draw(*small);
        draw(*small);
        return ResidentKB();
    }();
    draw(*large);
    draw(*small);
    long pages = 0;
    for (auto _ : state) {
        const long first = bench::NewPages();
        draw(*small);
        pages += bench::NewPages() - first;
    }
    state.counters["resident_MB"] = static_cast<double>(ResidentKB() - before) / 1024;
    state.counters["new_pages"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SmallCellGridsAfterALargeOne)->Unit(benchmark::kMillisecond);

// A large grid (the 1,000 x 100 branch of BM_CellGridImage) and a small one (58 x 20) drawn in turn into
// pictures of their own, as two views side by side are repainted one after the other: the iteration is
// one drawing of each. `new_pages`: the pages a large drawing touches for the first time, averaged over
// the iterations; `resident_MB` what the process holds after the last turn.
void BM_LargeAndSmallCellGridsInTurn(benchmark::State& state) {
    bench::EnsureApplication();
    const LinkageFile& large = BigBranch();
    static const std::shared_ptr<const LinkageFile> small = SamplePlot::MakeBranchFile(58, 20);
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture largePicture(QSize(1600, 1000), 100, 100), smallPicture(QSize(800, 500), 50, 50);
    const auto draw = [&](const LinkageFile& file, PlotPicture& picture) {
        BeginPage(chart, picture, PlotOutputState::Screen, 16, 10);
        SamplePlot::DrawCellGrid(chart, file, 16, 10);
        chart.EndPlot();
        benchmark::DoNotOptimize(picture.Image().constBits());
    };
    draw(large, largePicture);
    draw(*small, smallPicture);
    long pages = 0;
    for (auto _ : state) {
        const long before = bench::NewPages();
        draw(large, largePicture);
        pages += bench::NewPages() - before;
        draw(*small, smallPicture);
    }
    state.counters["new_pages"] =
        benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
    state.counters["resident_MB"] = static_cast<double>(ResidentKB()) / 1024;
}
BENCHMARK(BM_LargeAndSmallCellGridsInTurn)->Unit(benchmark::kMillisecond);

void BM_CellGridEmf(benchmark::State& state) {
    bench::EnsureApplication();
    const LinkageFile& file = BigBranch();
    General_Utilities::PageSetup page;
    page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
    Chart chart(page);
    PlotPicture picture(QSize(1600, 1000), 100, 100);
    const std::filesystem::path path = bench::Folder() / "cell-grid.emf";
    size_t bytes = 0;
    for (auto _ : state) {
        BeginPage(chart, picture, PlotOutputState::Metafile, 16, 10);
        SamplePlot::DrawCellGrid(chart, file, 16, 10);
        const auto metafile = chart.CloseMetafile();
        if (!chart.SavePictureMetafile(path, metafile.get()).IsOk())
            state.SkipWithError("the metafile was not written");
        chart.EndPlot();
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_CellGridEmf)->Unit(benchmark::kMillisecond);

void BM_SamplePageImage(benchmark::State& state) {
    bench::EnsureApplication();
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(1600, 1000), 160, 160);
    for (auto _ : state) {
        BeginPage(chart, picture, PlotOutputState::Screen, 10, 7.5);
        SamplePlot::DrawPlot(chart, 10, 7.5);
        chart.EndPlot();
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
}
BENCHMARK(BM_SamplePageImage)->Unit(benchmark::kMillisecond);

}  // namespace
