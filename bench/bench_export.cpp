// The image export as a view runs it: the time-series page (9 x 6.5 in) painted through the chart
// engine at 300 dpi (2700 x 1950 pixels) and written as PNG, and recorded and written as a vector
// WMF; the drawing is part of every round. The chart is the tests' sample page: title block and
// headings, a time axis with grid lines, a logarithmic and a linear value axis, two series of 300
// points with markers, a hatched band, arrows and every marker kind.
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

// The benchmark builds the tests' sample drawing into itself, so that it times what the tests check.
#include "../tests/viewer/charting/SamplePlot.cpp"
#include "../tests/viewer/data/LinkageWriter.cpp"
#include "BenchSupport.h"
#include "ExportPlot.h"
#include "MetafileWriter.h"

using namespace Plotting_Module;

namespace {

ExportBitmap::ExportSettings At300Dpi(const char* extension) {
    ExportBitmap::ExportSettings s;
    s.ExportFileName = (bench::Folder() / (std::string("TS_page.") + extension)).string();
    s.ExportDpi = 300;
    s.ExportWidthPx = 2700;
    s.ExportHeightPx = 1950;
    return s;
}

Outcome Paint(Chart& chart, PlotPicture&, double w, double h) {
    SamplePlot::DrawPlot(chart, w, h);
    return Outcome::Ok();
}

// Drawing, encoding and writing the file through the temporary file and its rename.
void BM_ExportTimeSeriesPage(benchmark::State& state, const char* extension) {
    bench::EnsureApplication();
    General_Utilities::PageSetup page;
    Chart view(page);
    const ExportBitmap::ExportSettings settings = At300Dpi(extension);
    for (auto _ : state) {
        if (!ExportBitmap::WritePlotExport(view, Paint, 9, 6.5, settings))
            state.SkipWithError("the export failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(settings.ExportFileName));
}
BENCHMARK_CAPTURE(BM_ExportTimeSeriesPage, png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportTimeSeriesPage, wmf, "wmf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportTimeSeriesPage, jpg, "jpg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportTimeSeriesPage, bmp, "bmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportTimeSeriesPage, gif, "gif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExportTimeSeriesPage, tif, "tif")->Unit(benchmark::kMillisecond)->UseRealTime();

// The metafile route after the recording, against the metafile writer alone: the page recorded once,
// then written as a Windows metafile file (encoding, temporary file, sync, rename) or only encoded.
std::shared_ptr<const Metafile> Recording() {
    bench::EnsureApplication();
    General_Utilities::PageSetup page;
    Chart view(page);
    Outcome recorded;
    return ExportBitmap::RecordChart(view, Paint, 9, 6.5, At300Dpi("wmf"), recorded);
}

void BM_WriteTimeSeriesWmf(benchmark::State& state) {
    const auto recording = Recording();
    const auto path = bench::Folder() / "TS_page_vector.wmf";
    for (auto _ : state) {
        if (!GIS_Module::ImageToMetafile(*recording, path, 2700, 1950)) state.SkipWithError("the export failed");
    }
}
BENCHMARK(BM_WriteTimeSeriesWmf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncodeTimeSeriesWmf(benchmark::State& state) {
    const auto recording = Recording();
    MetafileOutput output;
    output.playWidth = 2700;
    output.playHeight = 1950;
    for (auto _ : state) {
        const std::string bytes = EncodeWmf(*recording, output);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_EncodeTimeSeriesWmf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The drawing alone: the page painted into the 2700 x 1950 image.
void BM_PaintTimeSeriesPage(benchmark::State& state) {
    bench::EnsureApplication();
    General_Utilities::PageSetup page;
    Chart view(page);
    const ExportBitmap::ExportSettings settings = At300Dpi("png");
    QImage image;
    for (auto _ : state) {
        if (!ExportBitmap::RenderChartImage(view, Paint, 9, 6.5, settings, image))
            state.SkipWithError("the drawing failed");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintTimeSeriesPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
