// Speed of the plan view's core on a grid of 50,000 segments (20 branches of 2,500, each joining the
// middle of the one before) and 100 layers: laying out the geometry, reading a field with the values
// per segment, and drawing the cell polygons into a picture of 1600 x 1000 pixels; and the KML export
// of 100,000 cells. The linkage file
// (4 snapshot records, three value blocks of 5,000,000 values each; about 230 MB) is written once to
// the system's temporary folder by the tests' linkage writer and deleted when the benchmarks end.
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/viewer/data/LinkageWriter.cpp"
#include "../tests/viewer/data/LinkageWriter.h"
#include "BenchSupport.h"
#include "LinkageReader.h"
#include "PlanBenchGrid.h"
#include "KmlExport.h"
#include "PlanPlot.h"

using namespace PlanView;

namespace {

constexpr int64_t kRecords = bench::kPlanRecords;

class PlanFile {
  public:
    PlanFile() {
        path_ = (bench::Folder() / "plan.qxl").string();
        const LinkageContent content = bench::PlanGridContent();
        LinkageWriter::WriteFile(path_, content);
        LinkageLoadOptions options;
        options.acceptLargeGrid = true;
        const LinkageLoadResult loaded = LinkageFile::Load(path_, options, file_);
        if (!loaded.IsLoaded()) std::fprintf(stderr, "%s\n", loaded.outcome.Message().c_str());
    }
    ~PlanFile() { std::filesystem::remove(path_); }

    const std::shared_ptr<const LinkageFile>& File() const { return file_; }

  private:
    std::string path_;
    std::shared_ptr<const LinkageFile> file_;
};

PlanFile& Grid() {
    static PlanFile file;
    return file;
}

PlanLayoutOptions Layout() {
    PlanLayoutOptions o;
    o.PVOption = 0;
    o.SegWid_Var = true;
    o.SegWid_Exag = 5;
    o.BranchOffset = 20;
    return o;
}

// The geometry of a drawing: the connections walked, and every segment's corners in the layer of its
// value (the layers of the top layer of a snapshot, which differ from segment to segment).
void BM_PlanGeometry(benchmark::State& state) {
    const auto& file = Grid().File();
    if (!file) return state.SkipWithError("no file");
    std::vector<int16_t> layers(static_cast<size_t>(file->IMX()) + 1);
    for (size_t i = 0; i < layers.size(); ++i) layers[i] = static_cast<int16_t>(2 + i % 7);
    for (auto _ : state) {
        const PlanGeometry geometry(file, Layout());
        const std::vector<CellPolygon> cells = BuildCellPolygons(geometry, layers);
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * file->IMX());
}
BENCHMARK(BM_PlanGeometry)->Unit(benchmark::kMillisecond);

// Reading temperature of a snapshot through the slot's reader and deriving one value per segment.
void BM_PlanValues(benchmark::State& state) {
    const auto& file = Grid().File();
    if (!file) return state.SkipWithError("no file");
    LinkageReader reader;
    if (!reader.Open(file)) return state.SkipWithError("open failed");
    const LayerOption option = static_cast<LayerOption>(state.range(0));
    SnapshotField field;
    FieldExtremes extremes;
    int64_t record = 0;
    for (auto _ : state) {
        if (!ReadSnapshotField(reader, 2, record, field, extremes)) return state.SkipWithError("read failed");
        const SegmentValues values = PrepareSegmentValues(*file, field, option, 5, -9999);
        benchmark::DoNotOptimize(values.values.data());
        record = (record + 1) % kRecords;
    }
    state.SetLabel(option == LayerOption::Specified      ? "specified layer"
                   : option == LayerOption::DepthAverage ? "depth average"
                                                         : "top layer");
}
BENCHMARK(BM_PlanValues)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The plan page of 50,000 cells coloured by their values, drawn into a 1600 x 1000 picture: fit, lay out,
// fill and outline every cell, the headings, the map scale and the values legend.
void BM_PlanDrawing(benchmark::State& state) {
    bench::EnsureApplication();
    const auto& file = Grid().File();
    if (!file) return state.SkipWithError("no file");
    LinkageReader reader;
    if (!reader.Open(file)) return state.SkipWithError("open failed");
    SnapshotField field;
    FieldExtremes extremes;
    if (!ReadSnapshotField(reader, 2, 0, field, extremes)) return state.SkipWithError("read failed");
    const SegmentValues values = PrepareSegmentValues(*file, field, LayerOption::TopLayer, 2, -9999);
    const PlanGeometry geometry(file, Layout());
    const std::vector<CellPolygon> cells = BuildCellPolygons(geometry, values);
    PlanDrawOptions options;
    options.PVOption = 0;
    options.results = true;
    options.range = PlanColourRange(true, values.range, 0, 30);
    PlanPageRecords records;
    records.headings[0].Caption = "Fifty thousand segments";
    records.showValueLegend = true;
    records.legend.parameter = "Temperature";
    records.legend.lo = options.range.min;
    records.legend.hi = options.range.max;
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    Plotting_Module::PlotPicture picture(QSize(1600, 1000), 96, 96);
    size_t drawn = 0;
    for (auto _ : state) {
        chart.State.OutputState = Plotting_Module::PlotOutputState::Screen;
        const Loaded<PlanPage> d = DrawPlanView(chart, picture, nullptr, 0, 0, geometry, cells, options, records);
        if (!d) return state.SkipWithError("drawing failed");
        drawn = d.value.cellsDrawn;
    }
    if (drawn != cells.size()) state.SkipWithError("not every cell was drawn");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drawn));
}
BENCHMARK(BM_PlanDrawing)->Unit(benchmark::kMillisecond);

// ---- KML export ------------------------------------------------------------------------------------------

constexpr int kKmlColumns = 400, kKmlRows = 250;  // 100,000 cells of 100 m in zone 17

std::vector<CellPolygon> KmlCells() {
    std::vector<CellPolygon> cells;
    cells.reserve(static_cast<size_t>(kKmlColumns) * kKmlRows);
    for (int r = 0; r < kKmlRows; ++r) {
        for (int c = 0; c < kKmlColumns; ++c) {
            CellPolygon cell;
            cell.segment = r * kKmlColumns + c + 2;
            cell.layer = 2;
            const double x = 400000 + 100.0 * c, y = 4000000 + 100.0 * r;
            cell.corners = {PlanPoint{x, y}, PlanPoint{x, y + 100}, PlanPoint{x + 100, y + 100}, PlanPoint{x + 100, y}};
            cell.value = 10 + 0.05f * static_cast<float>(c % 200);
            cell.hasValue = true;
            cells.push_back(cell);
        }
    }
    return cells;
}

// 100,000 cells coloured by value, converted from UTM and written as KML through the save routine.
void BM_KmlExport(benchmark::State& state) {
    const std::vector<CellPolygon> cells = KmlCells();
    const std::string path = (bench::Folder() / "cells.kml").string();
    KmlContent content{"QXSIM\nTop Layer", "Temperature deg C", "169.000", ColourRange{10, 20, false}, -9999};
    KmlStyle style;
    for (auto _ : state) {
        const Loaded<int64_t> n = WriteKMLFile(path, content, cells, style);
        if (!n || n.value != static_cast<int64_t>(cells.size())) return state.SkipWithError("export failed");
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cells.size()));
}
BENCHMARK(BM_KmlExport)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
