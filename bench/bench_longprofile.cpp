// The longitudinal profile's step to the next time step on a branch of 1,000 segments x 100 layers of a
// linkage file in the page cache, drawn into a 1600 x 1000 image: in contour mode the record read, the
// section triangulated and traced at 20 levels, its bands and lines painted with the legend (target:
// under 100 ms); in vector mode the velocities read and an arrow painted per wet cell (under 30 ms).
//
// A frame whose arrows mostly reach past the plot area is drawn within 1.2 times the time of the same
// arrows drawn whole (BM_CutArrows).
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../tests/viewer/data/LinkageWriter.cpp"
#include "../tests/viewer/views/LongProfileInputs.h"
#include "BenchSupport.h"
#include "LongProfilePlot.h"
#include "PagePlots.h"

using namespace LongProfile;

namespace {

constexpr int kSegments = 1000, kLayers = 100, kRecords = 8;

// A stratified reservoir: warm water on top cooling with depth, a front moving along the branch, and a
// current near the surface that turns with the records.
struct BigBranch {
    std::string path;
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;

    BigBranch() {
        LinkageContent content =
            LinkageWriter::MakeContent(OneWaterBody({BranchPlan{kSegments, 0, 1}}, kLayers, kRecords));
        content.value = [](int p, int i, int k, int64_t r) {
            const double depth = static_cast<double>(k) / kLayers, t = static_cast<double>(r);
            switch (p) {
                case 0:
                    return static_cast<float>(0.3 * std::cos(t / 3) * std::exp(-4 * depth) +
                                              0.02 * std::sin(i / 40.0));
                case 1:
                    return static_cast<float>(1e-5 * std::sin(i / 25.0 + k / 9.0));
                default:
                    return static_cast<float>(25 - 15 * depth +
                                              3 * std::sin(i / 60.0 + t / 4) * std::exp(-3 * depth) +
                                              0.8 * std::sin(k / 7.0 + i / 23.0));
            }
        };
        path = (bench::Folder() / "longprofile.qxl").string();
        LinkageWriter::WriteFile(path, content);
        LinkageFile::Load(path, {}, file);
        reader.Open(file);
    }
};

BigBranch& Branch() {
    static BigBranch branch;
    return branch;
}

// Everything the window hands the drawing.
struct Window : LongProfileInputs {
    Plotting_Module::PlotPicture picture{QSize(1600, 1000), 100, 100};
    Plotting_Module::PlotPicture legend{QSize(1600, 1000), 100, 100};
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart{page};

    explicit Window(Mode mode) : LongProfileInputs(mode, Branch().reader, "Stratified reservoir") {
        userX.ShowGrid = userY.ShowGrid = true;
        Contour_Module::DeriveLevels(contour, 29, 10, 2, 1);  // 20 levels
        // The viewer posts no data points unless asked to (ViewOptions.h).
        contour.PointPost.ShowSymbols = contour.PointPost.ShowLabels = false;
    }
    // The step to record r: read, contour or lay out the arrows, paint.
    void Step(int64_t r) {
        ReadSection(Branch().reader, 1, r, in.mode, 2, section);
        if (in.mode == Mode::Contours) SectionPoints(*Branch().file, section, points);
        in.timeText = TimeText(section.jday);
        chart.State.OutputState = Plotting_Module::PlotOutputState::Screen;
        DrawLongProfile(chart, picture, &legend, Surface::Window, 0, 0, in);
    }
};

void BM_NextStepContours(benchmark::State& state) {
    bench::EnsureApplication();
    Window w(Mode::Contours);
    int64_t r = 0;
    for (auto _ : state) {
        w.Step(r++ % kRecords);
        benchmark::DoNotOptimize(w.picture.Image().constBits());
    }
    state.counters["triangles"] = w.engine.nElements();
}
BENCHMARK(BM_NextStepContours)->Unit(benchmark::kMillisecond);

// Argument 0: the head's size carries the speed (the window's start); 1: the length does.
void BM_NextStepVectors(benchmark::State& state) {
    bench::EnsureApplication();
    Window w(Mode::Vectors);
    w.in.vectors.scalingMode = static_cast<int>(state.range(0));
    int64_t r = 0;
    for (auto _ : state) {
        w.Step(r++ % kRecords);
        benchmark::DoNotOptimize(w.picture.Image().constBits());
    }
}
BENCHMARK(BM_NextStepVectors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The vector step with the length varying at a manual scale of a tenth (argument 10) or a hundredth (100)
// of the first record's largest speed: arrows of up to 10 or 100 inches, most of them cut at the plot
// area.
void BM_NextStepManualScale(benchmark::State& state) {
    bench::EnsureApplication();
    Window w(Mode::Vectors);
    w.in.vectors.scalingMode = 1;
    w.in.vectors.scaleAuto = false;
    ReadSection(Branch().reader, 1, 0, Mode::Vectors, 2, w.section);
    w.scale = std::max(w.section.maxU, w.section.maxW) / static_cast<float>(state.range(0));
    int64_t r = 0;
    for (auto _ : state) {
        w.Step(r++ % kRecords);
        benchmark::DoNotOptimize(w.picture.Image().constBits());
    }
}
BENCHMARK(BM_NextStepManualScale)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// A frame whose arrows mostly reach past the plot area, against the same arrows drawn whole, side by
// side in one run. The length varies at a manual scale of a tenth (first argument 10) or a hundredth
// (100) of the record's largest speed: arrows of up to 10 or 100 inches. Second argument 1: the
// frame as the window draws it, the arrows cut at the plot area (those inside whole, the others in
// pieces); 0: the same arrows laid out against a plot area grown by far more than their length on
// every side, each at its place on the page, so that every arrow is drawn whole (the picture cuts them
// at its edges). An iteration lays out the record's arrows and paints them into the cleared picture.
void BM_CutArrows(benchmark::State& state) {
    bench::EnsureApplication();
    Window w(Mode::Vectors);
    ReadSection(Branch().reader, 1, 0, Mode::Vectors, 2, w.section);
    w.in.timeText = TimeText(w.section.jday);
    w.in.vectors.scalingMode = 1;
    w.in.vectors.scaleAuto = false;
    w.scale = std::max(w.section.maxU, w.section.maxW) / static_cast<float>(state.range(0));
    w.chart.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    const Loaded<Drawing> d = DrawLongProfile(w.chart, w.picture, &w.legend, Surface::Window, 0, 0, w.in);
    if (!d) {
        state.SkipWithError(d.outcome.Message().c_str());
        return;
    }
    Frame frame = d.value.frame;
    if (state.range(1) == 0) {
        constexpr double kGrowth = 1e4;  // inches
        frame.xMin -= kGrowth * frame.xPerInch;
        frame.yMin -= kGrowth * frame.yPerInch;
        frame.left -= kGrowth;
        frame.baseline -= kGrowth;
        frame.width += 2 * kGrowth;
        frame.height += 2 * kGrowth;
    }
    Plotting_Module::VectorStyle style;
    style.ShaftLine.LineThickness = 0.01f;
    style.ShaftLine.LineColor = w.in.vectorColour;
    style.ShaftLine.LinePattern = 0;
    style.HeadColor = w.in.vectorColour;
    style.HeadRatio = kArrowHeadRatio;
    VectorLayout v;
    for (auto _ : state) {
        LayOutVectors(*Branch().file, w.section, d.value.grid, frame, w.in.vectors, d.value.reference, v);
        ViewOutput::BeginPage(w.chart, w.picture, 0, 0);
        w.chart.DrawVectorArrows(v.arrows, style, kArrowDirection);
        w.chart.DrawArrowPieces(v.cut, style);
        w.chart.ReleasePicture();
        benchmark::DoNotOptimize(w.picture.Image().constBits());
    }
    state.counters["whole"] = static_cast<double>(v.arrows.size());
    state.counters["cut"] = static_cast<double>(v.cutArrows);
}
BENCHMARK(BM_CutArrows)->ArgsProduct({{10, 100}, {1, 0}})->Unit(benchmark::kMillisecond);

// The parts of a contour step: reading the record and its points, and the contouring alone (the
// triangles and lines, which the screen fills its bands from, and the bands' pieces, which pages draw).
void BM_ReadSectionPoints(benchmark::State& state) {
    Window w(Mode::Contours);
    int64_t r = 0;
    for (auto _ : state) {
        ReadSection(Branch().reader, 1, r++ % kRecords, Mode::Contours, 2, w.section);
        SectionPoints(*Branch().file, w.section, w.points);
        benchmark::DoNotOptimize(w.points.x.data());
    }
}
BENCHMARK(BM_ReadSectionPoints)->Unit(benchmark::kMillisecond);

// Argument 0: without the bands' pieces (the screen); 1: with them.
void BM_ContourRun(benchmark::State& state) {
    Window w(Mode::Contours);
    ReadSection(Branch().reader, 1, 0, Mode::Contours, 2, w.section);
    w.points = SectionPoints(*Branch().file, w.section);
    for (auto _ : state) {
        LoadPoints(w.engine, w.points);
        benchmark::DoNotOptimize(w.engine.Run(w.contour, state.range(0) == 1).Messages.size());
    }
}
BENCHMARK(BM_ContourRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first step of a window in a new process against the later ones: the program runs itself again
// with QX_BENCH_FIRST_STEP=mode,scaling (mode 0 contours, 1 vectors; scaling as BM_NextStepVectors'
// argument), which makes the branch's file and the window, times its first step and five more, writes
// the first and the median of the others in milliseconds and the pages the first touched for the first
// time, and ends.
const bool firstStepChild = [] {
    const char* what = std::getenv("QX_BENCH_FIRST_STEP");
    int mode = 0, scaling = 0;
    if (!what || std::sscanf(what, "%d,%d", &mode, &scaling) != 2) return false;
    bench::EnsureApplication();
    Window w(mode == 0 ? Mode::Contours : Mode::Vectors);
    w.in.vectors.scalingMode = scaling;
    int64_t r = 0;
    bench::AnswerFirstAgainstLater([&] {
        w.Step(r++ % kRecords);
        benchmark::DoNotOptimize(w.picture.Image().constBits());
    });
}();

// Argument 0: contours; 1 and 2: vectors, the head's size or the length carrying the speed. One process
// an iteration: --benchmark_repetitions gives the medians.
void BM_FirstStep(benchmark::State& state) {
    const std::string what = state.range(0) == 0 ? "0,0" : "1," + std::to_string(state.range(0) - 1);
    bench::TimeFirstAgainstLater(state, "QX_BENCH_FIRST_STEP", what, "the stepping process failed");
}
BENCHMARK(BM_FirstStep)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
