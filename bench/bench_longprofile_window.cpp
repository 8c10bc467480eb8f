// Speed of the longitudinal-profile window on the season sample (tools/season, written in full: 304
// segments, 32 layers, a record a day), on the reservoir's branch (130 segments), in a window of 1600 x
// 1000 pixels (offscreen): what the user waits for after choosing the next time step, from the choice
// until the window has painted. Contours of temperature at the levels the window derives from its
// range (0 to 30, 21 levels), with and without smoothing (the options' default grid of 21 x 11 nodes);
// vectors with the head's size (the window's start) or the length carrying the speed.
//
// The season (about 200 MB) is written once into the benchmarks' temporary folder and deleted at the
// end. Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "PlotView.h"
#include "SeasonFiles.h"
#include "ViewerSession.h"
#include "frmLongProfile.h"

namespace {

using LongProfile::Mode;

// Messages would wait for a click: they are counted instead.
struct Quiet : DialogServices {
    int messages = 0;
    void Message(QWidget*, const QString& text) override {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    std::optional<QColor> PickColour(QWidget*, const QColor&) override { return std::nullopt; }
    std::optional<QFont> PickFont(QWidget*, const QFont&) override { return std::nullopt; }
    QString SaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool SetUpPrinter(QWidget*, QPrinter&) override { return false; }
};

// The season's project opened in a session, written once.
class OpenSeason {
  public:
    OpenSeason() {
        folder_ = bench::Folder() / "season";
        std::vector<std::string> written;
        const Outcome made = ::Season::WriteSeason(::Season::Plan::Full(),
                                                   std::filesystem::path(QX_SOURCE_DIR) / "examples/qx_con.npt",
                                                   folder_, written);
        if (!made) {
            std::fprintf(stderr, "%s\n", made.Message().c_str());
            return;
        }
        std::vector<Notice> notices;
        session_.Start({}, {}, bench::Folder().string(), notices);
        const ProjectOutcome opened = session_.OpenProject((folder_ / ::Season::kProjectName).string(), {});
        if (!opened.outcome) {
            std::fprintf(stderr, "%s\n", opened.outcome.Message().c_str());
            return;
        }
        // What the windows write goes to the benchmark's own folder.
        session_.ProjectFolder = bench::Folder().string() + "/";
        services_.dialogs = &dialogs_;
        services_.copyImage = [](const QImage&) {};
        ready_ = true;
    }
    bool Ready() const { return ready_; }
    ViewerSession& Session() { return session_; }
    const ViewServices& Services() const { return services_; }
    int Messages() const { return dialogs_.messages; }

  private:
    std::filesystem::path folder_;
    ViewerSession session_{bench::Folder() / "config" / "QX_NVL.ini"};
    Quiet dialogs_;
    ViewServices services_;
    bool ready_ = false;
};


// The window on branch 1 at the first time step, shown and drawn once.
std::unique_ptr<frmLongProfile> OpenWindow(OpenSeason& season, Mode mode, bool smoothing, int scaling) {
    ViewerSession& s = season.Session();
    // A landscape page, as a long section is printed.
    s.Page.PageOrientation = 2;
    s.Page.PageWidth = 11, s.Page.PageHeight = 8.5;
    s.Slot[1].SelectedBranch = 1;
    s.Settings.CurrentSnapshot = 0;
    Contour_Module::ContourSettings& c = s.Options.Contour;
    constexpr int kTemperature = 2;  // the parameter list's position
    if (mode == Mode::Contours) {
        // The levels a new window derives from the parameter's range, accepted as the dialog shows them.
        const int row = s.Slots.File(1)->ListRow(kTemperature);
        const ParameterRow& r = s.Parameters.Row(row);
        Contour_Module::DeriveLevels(c, r.Max, r.Min, r.MajInt, r.MinInt);
        c.ResetLevels = false;
        c.UseSmoothing = smoothing;
    }
    s.Options.Vector.VectorScaling = scaling;
    auto w = std::make_unique<frmLongProfile>(s, 1, mode, kTemperature, season.Services());
    if (const Outcome opened = w->Open(); !opened) {
        std::fprintf(stderr, "%s\n", opened.Message().c_str());
        return nullptr;
    }
    w->show();
    w->setWindowState(Qt::WindowNoState);
    w->resize(1600, 1000);
    QApplication::processEvents();
    return w;
}

// The next time step chosen, until the window has painted.
void Steps(benchmark::State& state, Mode mode, bool smoothing, int scaling) {
    OpenSeason& season = bench::Shared<OpenSeason>();
    if (!season.Ready()) return state.SkipWithError("no season");
    std::unique_ptr<frmLongProfile> w = OpenWindow(season, mode, smoothing, scaling);
    if (!w || !w->PlotShown()) return state.SkipWithError("no window");
    const int messages = season.Messages();
    const int steps = w->cmbTimeList->count();
    // From April on: the reservoir is stratified, the contours many.
    int step = 100;
    for (auto _ : state) {
        step = step + 1 < steps ? step + 1 : 100;
        w->cmbTimeList->setCurrentIndex(step);
        QApplication::processEvents();
    }
    if (!w->PlotShown() || w->Shown().record != step) state.SkipWithError("the step was not drawn");
    if (season.Messages() != messages) state.SkipWithError("the window told something");
    state.counters["lines"] = w->Engine().nLines();
    state.counters["picture_width"] = w->picView->Picture().Image().width();
    state.counters["picture_height"] = w->picView->Picture().Image().height();
    state.counters["window_width"] = w->width();
    state.counters["window_height"] = w->height();
}

void BM_SeasonStepContours(benchmark::State& state) {
    Steps(state, Mode::Contours, state.range(0) == 1, 0);
}
BENCHMARK(BM_SeasonStepContours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Argument 0: the head's size carries the speed (the window's start); 1: the length does.
void BM_SeasonStepVectors(benchmark::State& state) {
    Steps(state, Mode::Vectors, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SeasonStepVectors)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::SharedSlot<OpenSeason>().reset();
    benchmark::Shutdown();
    return 0;
}
