// Contouring of a branch section: triangles, traced levels and colour bands of 1,000 columns x 100
// layers (the target: well under 50 ms for all three), and the gridding of the smoothing option.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ContourEngine.h"

using namespace Contour_Module;

namespace {

// A stratified reservoir-like section: `columns` segments 100 m apart, `layers` layers 1 m apart,
// warm water on top cooling with depth, with a front moving along the branch and internal waves.
ContourEngine Section(int columns, int layers) {
    ContourEngine engine;
    engine.DataX.reserve(static_cast<size_t>(columns) * layers);
    for (int i = 0; i < columns; ++i)
        for (int k = 0; k < layers; ++k) {
            const double x = 100.0 * i, y = -k;
            const double depth = static_cast<double>(k) / layers;
            const double z = 25 - 15 * depth + 3 * std::sin(i / 60.0) * std::exp(-3 * depth) +
                             0.8 * std::sin(k / 7.0 + i / 23.0);
            engine.DataX.push_back(static_cast<float>(x));
            engine.DataY.push_back(static_cast<float>(y));
            engine.DataZ.push_back(static_cast<float>(z));
        }
    engine.Xmin = 0;
    engine.Xmax = 100.0f * (columns - 1);
    engine.Ymin = static_cast<float>(1 - layers);
    engine.Ymax = 0;
    engine.Zmin = 9;
    engine.Zmax = 29;
    return engine;
}

std::vector<float> Levels(int count) {
    std::vector<float> levels;
    for (int i = 0; i < count; ++i) levels.push_back(9.5f + 19.0f * i / (count - 1));
    return levels;
}

void Triangulate(ContourEngine& engine) {
    engine.LoadRawNodes();
    engine.SortNodes();
    engine.GroupColumns();
    engine.BuildElements();
}

void BM_Triangulate(benchmark::State& state) {
    ContourEngine engine = Section(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        Triangulate(engine);
        benchmark::DoNotOptimize(engine.nElements());
    }
    state.counters["triangles"] = engine.nElements();
}

void BM_TraceContours(benchmark::State& state) {
    ContourEngine engine = Section(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Triangulate(engine);
    const std::vector<float> levels = Levels(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        engine.TraceContours(levels);
        benchmark::DoNotOptimize(engine.nLines());
    }
    state.counters["line points"] = static_cast<double>(engine.ContourLines().PointCount());
}

void BM_FillRegions(benchmark::State& state) {
    ContourEngine engine = Section(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Triangulate(engine);
    const std::vector<float> levels = Levels(static_cast<int>(state.range(2)));
    for (auto _ : state) {
        engine.BuildFillRegions(levels, true);
        benchmark::DoNotOptimize(engine.nRegions());
    }
    state.counters["regions"] = engine.nRegions();
}

// Everything a drawing asks of the engine for raw nodes: the target of 50 ms. The first drawing is
// made before the timing, as anchors.py warms its anchor up (BM_FirstDrawing times it); `new_pages`:
// the pages a timed drawing touches for the first time.
void BM_ContourSection(benchmark::State& state) {
    ContourEngine engine = Section(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    ContourSettings settings;
    settings.Levels = Levels(static_cast<int>(state.range(2)));
    engine.Run(settings);
    const long before = bench::NewPages();
    for (auto _ : state) {
        const ContourRun run = engine.Run(settings);
        benchmark::DoNotOptimize(run.Messages.size());
    }
    state.counters["new_pages"] = benchmark::Counter(static_cast<double>(bench::NewPages() - before),
                                                     benchmark::Counter::kAvgIterations);
}

// The first drawing in a new process against the later ones: the program runs itself again with
// QX_BENCH_FIRST_DRAWING=columns,layers,levels, which builds the section, times its first Run and five
// more, writes the first and the median of the others in milliseconds and the pages the first touched
// for the first time, and ends.
const bool firstDrawingChild = [] {
    const char* sizes = std::getenv("QX_BENCH_FIRST_DRAWING");
    int columns = 0, layers = 0, levels = 0;
    if (!sizes || std::sscanf(sizes, "%d,%d,%d", &columns, &layers, &levels) != 3) return false;
    ContourEngine engine = Section(columns, layers);
    ContourSettings settings;
    settings.Levels = Levels(levels);
    bench::AnswerFirstAgainstLater([&] {
        const ContourRun run = engine.Run(settings);
        benchmark::DoNotOptimize(run.Messages.size());
    });
}();

// What bench/anchors.py compares with its anchors before it times them: with
// QX_BENCH_DUMP=contour,columns,layers,levels the program writes the lines and bands of the section
// ("line LEVEL POINTS" or "band LEVEL POINTS RINGS", then a line "x y" a point, and for a band its rings
// as "ring START COUNT"), with QX_BENCH_DUMP=grid,across,down,columns the gridding's node values (a line
// "x y z" a node, column by column from the bottom up; x and y scaled to 0 .. 1 by the section's
// extent), and ends.
const bool dumpChild = [] {
    const char* what = std::getenv("QX_BENCH_DUMP");
    char kind[16] = {};
    int a = 0, b = 0, c = 0;
    if (!what || std::sscanf(what, "%15[a-z],%d,%d,%d", kind, &a, &b, &c) != 4) return false;
    const std::string k = kind;
    if (k == "contour") {
        ContourEngine engine = Section(a, b);
        ContourSettings settings;
        settings.Levels = Levels(c);
        engine.Run(settings);
        const auto write = [](const char* name, const ContourPolylineList& list) {
            for (int32_t i = 0; i < list.size(); ++i) {
                const ContourPolyline p = list[i];
                std::printf("%s %.9g %d %zu\n", name, p.Level, p.nPts(), p.Rings.size());
                for (int32_t q = 0; q < p.nPts(); ++q)
                    std::printf("%.9g %.9g\n", p.X[static_cast<size_t>(q)], p.Y[static_cast<size_t>(q)]);
                for (const ContourRing& r : p.Rings) std::printf("ring %d %d\n", r.Start, r.Count);
            }
        };
        write("line", engine.ContourLines());
        write("band", engine.FillRegions());
    } else if (k == "grid") {
        ContourEngine engine = Section(c, 50);
        engine.GridData(4, 2, a, b);
        const double rx = engine.Xmax - engine.Xmin, ry = engine.Ymax - engine.Ymin;
        for (int32_t n = 0; n < engine.nNodes(); ++n) {
            const auto i = static_cast<size_t>(n);
            std::printf("%.17g %.17g %.9g\n", (engine.NodeX()[i] - engine.Xmin) / rx,
                        (engine.NodeY()[i] - engine.Ymin) / ry, engine.NodeZ()[i]);
        }
    }
    std::fflush(stdout);
    std::_Exit(0);
}();

void BM_FirstDrawing(benchmark::State& state) {
    const std::string sizes = std::to_string(state.range(0)) + "," + std::to_string(state.range(1)) + "," +
                              std::to_string(state.range(2));
    bench::TimeFirstAgainstLater(state, "QX_BENCH_FIRST_DRAWING", sizes, "the drawing process failed");
}

// Gridding: a branch of 100 segments x 50 layers, on grids of 21 x 11 (the default) and 42 x 22 nodes,
// and branches of 200 and 2,000 segments (10,000 and 100,000 points).
void BM_GridData(benchmark::State& state) {
    ContourEngine engine = Section(static_cast<int>(state.range(2)), 50);
    const auto columns = static_cast<int32_t>(state.range(0)), rows = static_cast<int32_t>(state.range(1));
    for (auto _ : state) {
        engine.GridData(4, 2, columns, rows);
        benchmark::DoNotOptimize(engine.nNodes());
    }
}

}  // namespace

BENCHMARK(BM_Triangulate)
    ->Args({1000, 100})
    ->Args({2000, 100})
    ->Args({4000, 200})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceContours)
    ->Args({1000, 100, 20})
    ->Args({2000, 100, 20})
    ->Args({4000, 200, 20})
    ->Args({1000, 100, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillRegions)
    ->Args({1000, 100, 20})
    ->Args({2000, 100, 20})
    ->Args({4000, 200, 20})
    ->Args({1000, 100, 40})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourSection)
    ->Args({1000, 100, 20})
    ->Args({2000, 100, 20})
    ->Args({4000, 200, 20})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstDrawing)
    ->Args({1000, 100, 20})
    ->Args({2000, 100, 20})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridData)
    ->Args({21, 11, 100})
    ->Args({42, 22, 100})
    ->Args({21, 11, 200})
    ->Args({21, 11, 2000})
    ->Unit(benchmark::kMillisecond);
