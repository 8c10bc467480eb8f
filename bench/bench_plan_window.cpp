// Speed of the plan view's window in results mode on a grid of 50,000 segments (20 branches of 2,500,
// each joining the middle of the one before) and 100 layers, in a picture of about 1600 x 1000 pixels:
// what the user waits for after moving the layer scroll bar (the values derived again from the field
// read, the plan drawn), choosing a time step (a field read, the values derived, the plan drawn) and
// zooming to a branch (the plan drawn). Each step ends when the window has painted.
//
// The linkage file (4 snapshot records, three value blocks of 5,000,000 values each; about 230 MB) is
// written once to the system's temporary folder by the tests' linkage writer and deleted at the end.
// `BM_PlanWindowFirstTimeStep` starts the program again for every round with QX_BENCH_PLAN_FIRST set to
// that file: the new process opens the window on it as the others do, times its first time step and
// five more, writes the first and the median of the others in milliseconds and ends.
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../tests/viewer/data/LinkageWriter.cpp"
#include "../tests/viewer/data/LinkageWriter.h"
#include "BenchSupport.h"
#include "PlanBenchGrid.h"
#include "ViewerSession.h"
#include "frmBathView.h"

namespace {

constexpr int kBranches = bench::kPlanBranches;
constexpr int64_t kRecords = bench::kPlanRecords;

// The session with the big file in slot 1, and the window of its plan: on a file of its own, written
// here and deleted at the end, or on one another process wrote (the settings beside it).
class PlanWindow {
  public:
    PlanWindow() : PlanWindow((bench::Folder() / "plan-window.qxl").string(), true) {}
    PlanWindow(std::string path, bool owner)
        : path_(std::move(path)),
          owner_(owner),
          session_(std::filesystem::path(path_).parent_path() / (owner ? "config" : "child-config") / "QX_NVL.ini") {
        if (owner_) {
            const LinkageContent content = bench::PlanGridContent();
            LinkageWriter::WriteFile(path_, content);
        }
        std::vector<Notice> notices;
        session_.Start({}, {}, std::filesystem::path(path_).parent_path().string(), notices);
        const Outcome loaded = session_.Browse(1, path_, [](const std::string&) { return true; });
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.Message().c_str());
            return;
        }
        services_.dialogs = &dialogs_;
        window_ = std::make_unique<frmBathView>(session_, 1, services_, memory_, true);
        if (const Outcome opened = window_->Open(); !opened) {
            std::fprintf(stderr, "%s\n", opened.Message().c_str());
            window_.reset();
            return;
        }
        window_->resize(1610, 1100);
        window_->show();
        QApplication::processEvents();
        // Temperature, the layer of the scroll bar.
        window_->cmbParameter->setCurrentIndex(2);
        emit window_->cmbParameter->activated(2);
        window_->optLayer[0]->click();
        QApplication::processEvents();
    }
    ~PlanWindow() {
        window_.reset();
        if (owner_) std::filesystem::remove(path_);
    }
    frmBathView* Window() { return window_.get(); }
    const std::string& Path() const { return path_; }

  private:
    // Messages would wait for a click: they are counted instead.
    struct Quiet : DialogServices {
        int messages = 0;
        void Message(QWidget*, const QString&) override { ++messages; }
        std::optional<QColor> PickColour(QWidget*, const QColor&) override { return std::nullopt; }
        std::optional<QFont> PickFont(QWidget*, const QFont&) override { return std::nullopt; }
        QString SaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
        QString OpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
        bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }
    };

    std::string path_;
    bool owner_ = true;
    ViewerSession session_;
    Quiet dialogs_;
    ViewServices services_;
    PlanView::GridWindowMemory memory_;
    std::unique_ptr<frmBathView> window_;
};


void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

void Finish(benchmark::State& state, frmBathView& w) {
    QApplication::processEvents();
    if (w.PlanCellsDrawn() == 0) state.SkipWithError("nothing drawn");
}

// The layer scroll bar moved ("Specified"): values from the field already read, the plan drawn.
void BM_PlanWindowLayer(benchmark::State& state) {
    frmBathView* w = bench::Shared<PlanWindow>().Window();
    if (!w) return state.SkipWithError("no window");
    int layer = 2;
    for (auto _ : state) {
        layer = layer >= 60 ? 2 : layer + 1;
        w->scrlSeg->setValue(layer);
        Finish(state, *w);
    }
}
BENCHMARK(BM_PlanWindowLayer)->Unit(benchmark::kMillisecond);

// The minor page faults of the process so far: fresh memory the system hands out.
double PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_minflt);
}

// Another time step: one field read, the values derived, the plan drawn.
void BM_PlanWindowTimeStep(benchmark::State& state) {
    frmBathView* w = bench::Shared<PlanWindow>().Window();
    if (!w) return state.SkipWithError("no window");
    int step = 0;
    const double faults = PageFaults();
    for (auto _ : state) {
        step = (step + 1) % static_cast<int>(kRecords);
        Choose(w->cmbTimeList, step);
        Finish(state, *w);
    }
    state.counters["faults_per_step"] = (PageFaults() - faults) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlanWindowTimeStep)->Unit(benchmark::kMillisecond);

// "Zoom to Branch:": every branch in turn and "All", the plan drawn.
void BM_PlanWindowZoom(benchmark::State& state) {
    frmBathView* w = bench::Shared<PlanWindow>().Window();
    if (!w) return state.SkipWithError("no window");
    int branch = 0;
    for (auto _ : state) {
        branch = (branch + 1) % (kBranches + 1);
        Choose(w->cmbBr, branch);
        Finish(state, *w);
    }
}
BENCHMARK(BM_PlanWindowZoom)->Unit(benchmark::kMillisecond);

// The first time step in a process against the later ones: each round a new process (see above).
void BM_PlanWindowFirstTimeStep(benchmark::State& state) {
    const std::string path = bench::Shared<PlanWindow>().Path();
    double firstSum = 0, laterSum = 0;
    for (auto _ : state) {
        double first = 0, later = 0;
        if (std::sscanf(bench::RunAgain("QX_BENCH_PLAN_FIRST", path).c_str(), "%lf %lf", &first, &later) != 2) {
            state.SkipWithError("the window's process failed");
            break;
        }
        state.SetIterationTime(first / 1000);
        firstSum += first;
        laterSum += later;
    }
    if (state.iterations() == 0 || laterSum <= 0) return;
    state.counters["later_ms"] = laterSum / static_cast<double>(state.iterations());
    state.counters["first_over_later"] = firstSum / laterSum;
}
BENCHMARK(BM_PlanWindowFirstTimeStep)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The process of one round of BM_PlanWindowFirstTimeStep: the window opened on the file, its first time
// step and five more timed.
[[noreturn]] void FirstTimeStep(const char* path) {
    double first = 0, later = 0;
    {
        PlanWindow window(path, false);
        if (frmBathView* w = window.Window()) {
            const auto timed = [&](int step) {
                const auto start = std::chrono::steady_clock::now();
                Choose(w->cmbTimeList, step);
                QApplication::processEvents();
                return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            };
            first = timed(1);
            std::vector<double> others;
            for (const int step : {2, 3, 0, 1, 2}) others.push_back(timed(step));
            std::sort(others.begin(), others.end());
            later = others[2];
        }
    }
    if (first > 0) std::printf("%.4f %.4f\n", first, later);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const char* path = std::getenv("QX_BENCH_PLAN_FIRST")) FirstTimeStep(path);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::SharedSlot<PlanWindow>().reset();
    benchmark::Shutdown();
    return 0;
}
