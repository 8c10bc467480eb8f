// Opening and scrolling the data view over a grid of 1,000 segments and 100 layers (107 rows by
// 2,004 columns). Opening lays the view out and paints it once; a scroll step moves one page to the
// right and paints again. Target: opening under 200 ms, scrolling without a noticeable delay.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "BthGridView.h"
#include "BthHost.h"
#include "BthViews.h"
#include "OneBranchGrid.h"
#include "bthCommon.h"
#include "clsBthFile.h"
#include "clsControlFile.h"
#include "frmBth_DataView.h"

namespace {

// Answers every question the views could ask without showing anything: messages and button changes
// are dropped and each yes/no is answered no, so no run waits on a dialog.
struct QuietHost : BthHost {
    clsControlFile* cf = nullptr;
    clsBthFile* bf = nullptr;
    bthCommon work;
    clsControlFile* Document() override { return cf; }
    clsBthFile* Bathymetry() override { return bf; }
    bthCommon& Work() override { return work; }
    void EnableMergeSegButton(bool) override {}
    void EnableMergeLayerButton(bool) override {}
    void Tell(QWidget*, const QString&, Icon) override {}
    bool AskYesNo(QWidget*, const QString&) override { return false; }
};

// The members are built in declaration order, so `bf` gets a control file that already exists and
// `views` gets the host it needs.
struct LargeGrid {
    clsControlFile cf;
    clsBthFile bf{&cf};
    QuietHost host;
    BthViews views{host};

    LargeGrid() {
        constexpr int32_t segments = 1000, layers = 100;
        OneBranchGrid(cf, segments, layers);
        (void)bf.InitByCF(cf);
        for (int32_t i = 1; i <= segments; ++i) {
            bf.setDLX(i, 800.0f + static_cast<float>(i % 13));
            for (int32_t k = 2; k < layers; ++k) bf.setWidth(i, k, 40.0f + static_cast<float>(k % 9));
        }
        // The layer heights are set before the layer elevations are computed from them.
        for (int32_t k = 1; k <= layers; ++k) bf.setHeight(1, k, 1.25f);
        (void)bf.CalcLayerElev();
        // The host's pointers are set before its working copy is loaded from the same document and
        // bathymetry.
        host.cf = &cf;
        host.bf = &bf;
        host.work.InitBthData(bf);
        (void)host.work.LoadBthData(cf, bf);
    }
};

void BM_OpenDataView(benchmark::State& state) {
    LargeGrid grid;
    // A new view each iteration, so each time includes its layout; grabbing the widget makes it
    // paint once.
    for (auto _ : state) {
        frmBth_DataView view(grid.views);
        view.resize(1200, 500);
        view.show();
        QImage picture = view.grab().toImage();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_OpenDataView)->Unit(benchmark::kMillisecond);

void BM_ScrollDataView(benchmark::State& state) {
    LargeGrid grid;
    frmBth_DataView view(grid.views);
    view.resize(1200, 500);
    view.show();
    QScrollBar* bar = view.MSFlexGrid1->horizontalScrollBar();
    for (auto _ : state) {
        // Moves one page right, or back to 0 when that would pass the end: with value 1800, page
        // step 300 and maximum 2000, the next value is 0.
        bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0 : bar->value() + bar->pageStep());
        QImage picture = view.MSFlexGrid1->viewport()->grab().toImage();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ScrollDataView)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The platform is set before the application object exists, which needs it to start without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
