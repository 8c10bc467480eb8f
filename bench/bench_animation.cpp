// The animation: one step of four panels, each a branch of 1,000 segments x 100 layers of its own file
// (the records read when the time passes a snapshot, the values interpolated, the cells drawn into
// images of 1600 x 1000 pixels together); and the video writer encoding 300 such frames as AVI
// (Microsoft Video 1), each written just after it is made, as a recording does. With QX_BENCH_RAW set,
// the 300 frames are also written there as raw BGRA, for bench/avi_ffmpeg.sh to encode the same frames
// with the ffmpeg command line, and with QX_BENCH_AVI set our file is kept there, for the script to
// check that the command's file is the same to the byte before it times it.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../tests/viewer/data/LinkageWriter.cpp"
#include "Animation.h"
#include "AnimationFrame.h"
#include "AviWriter.h"
#include "BenchSupport.h"
#include "Chart.h"
#include "../tests/viewer/data/LinkageWriter.h"
#include "PageSetup.h"

namespace {

constexpr int kSegments = 1000, kLayers = 100, kRecords = 12;

const std::string& BigFile() {
    static const std::string path = [] {
        LinkageContent content = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{kSegments, 0, 1}}, kLayers, kRecords));
        content.value = [](int p, int i, int k, int64_t r) {
            return static_cast<float>(p == 0 ? -0.3 + 0.001 * i : 5 + 0.01 * i + 0.1 * k + r);
        };
        const std::string file = (bench::Folder() / "big.qxl").string();
        LinkageWriter::WriteFile(file, content);
        return file;
    }();
    return path;
}

struct FourPanels {
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart{page};
    Animation::Loop loop;
    std::array<Animation::PanelPicture, 4> pictures;
    std::vector<QRect> places;

    FourPanels() {
        bench::EnsureApplication();
        std::array<std::shared_ptr<const LinkageFile>, 5> files{};
        for (int s = 1; s <= 4; ++s) LinkageFile::Load(BigFile(), {}, files[static_cast<size_t>(s)]);
        std::vector<Animation::Panel> panels;
        for (int s = 1; s <= 4; ++s) panels.push_back({static_cast<int16_t>(s), s == 1 ? 0 : 2, 20, 0, "deg C"});
        panels[0].min = -0.5f, panels[0].max = 1;
        loop.Open(files, panels, {1, 1, 1, 1, 1});
        loop.SetTimes(files[1]->SnapshotJday(0), files[1]->SnapshotJday(kRecords - 1), files[1]->SnapshotJday(0));
        loop.TimeStep = 0.5f;
        places = Animation::PanelRects(4, QSize(1600, 1000 - 43), 8);
        for (size_t n = 0; n < 4; ++n) {
            Animation::PanelStyle style;
            style.caption = "File(" + std::to_string(n + 1) + ") panel";
            style.min = panels[n].min;
            style.max = panels[n].max;
            style.units = panels[n].units;
            ValueAxis x, y;
            QXPost_Module::BranchGrid grid;
            QXPost_Module::BuildBranchGrid(1, grid, *files[1], x, y);
            style.xAxis = x;
            style.yAxis = y;
            pictures[n].Layout(chart, places[n].size(), 96, style, loop.Slot(static_cast<int>(n + 1)));
        }
    }
    Outcome Draw() {
        for (size_t n = 0; n < 4; ++n) pictures[n].Draw(loop.Slot(loop.PanelAt(n).slot), loop.PanelAt(n), false, true);
        return Outcome::Ok();
    }
    QImage Frame() {
        Animation::VideoHeader header{"Four panels", "of 1,000 segments x 100 layers", Animation::TimeText(loop.CurTime()), ""};
        return Animation::ComposeVideoFrame(chart, QSize(1600, 1000 - 43), 96, header,
                                            {&pictures[0].Image(), &pictures[1].Image(), &pictures[2].Image(),
                                             &pictures[3].Image()},
                                            places);
    }
};

void BM_AnimationStep(benchmark::State& state) {
    FourPanels four;
    four.loop.Start(false, false);
    int64_t now = 0;
    for (auto _ : state) {
        auto result = four.loop.Tick(now, [&] { return four.Draw(); });
        if (result.waiting) {  // the end of the records: start over without the wait
            now += Animation::kRestartWaitMs;
            result = four.loop.Tick(now, [&] { return four.Draw(); });
        }
        if (!result.drew) state.SkipWithError("no frame");
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AnimationStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// 300 frames of the animation recorded as one AVI file, each frame made just before it is written, as a
// recording makes them: only the writer's work is timed (the file opened, every frame converted and
// encoded, the file finished and put in place), the drawing between two frames is not. Every iteration
// draws the same 300 frames. With QX_BENCH_RAW set, the first iteration also writes them there as raw
// BGRA, for bench/avi_ffmpeg.sh to encode the same frames with the ffmpeg command line; with
// QX_BENCH_AVI set, the file written is copied there after the timing.
void BM_AviEncode300Frames(benchmark::State& state) {
    const std::string path = (bench::Folder() / "bench.avi").string();
    const char* raw = std::getenv("QX_BENCH_RAW");
    std::ofstream rawFile;
    if (raw) rawFile.open(raw, std::ios::binary);
    QSize size;
    for (auto _ : state) {
        state.PauseTiming();
        FourPanels four;
        four.loop.Start(false, false);
        int64_t now = 0;
        // The next frame as the animation makes it.
        const auto next = [&] {
            for (;;) {
                auto result = four.loop.Tick(now, [&] { return four.Draw(); });
                if (result.waiting) now += Animation::kRestartWaitMs;
                if (result.drew) return four.Frame();
            }
        };
        QImage frame = next();
        size = frame.size();
        AVI_Module::AviWriter writer;
        state.ResumeTiming();
        if (!writer.Open(path, frame.width(), frame.height(), 10)) state.SkipWithError("open");
        for (int n = 0; n < 300; ++n) {
            if (n > 0) {
                state.PauseTiming();
                frame = next();
                state.ResumeTiming();
            }
            if (!writer.WriteFrame(frame)) state.SkipWithError("write");
            if (rawFile.is_open()) {
                state.PauseTiming();
                rawFile.write(reinterpret_cast<const char*>(frame.constBits()),
                              static_cast<std::streamsize>(frame.sizeInBytes()));
                state.ResumeTiming();
            }
        }
        if (!writer.Close()) state.SkipWithError("close");
        if (rawFile.is_open()) {
            state.PauseTiming();
            rawFile.close();
            state.ResumeTiming();
        }
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 300, benchmark::Counter::kIsRate);
    state.counters["size"] = static_cast<double>(size.width()) * 10000 + size.height();
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    if (const char* keep = std::getenv("QX_BENCH_AVI")) {
        std::error_code failed;
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing, failed);
        if (failed) state.SkipWithError("the AVI file could not be kept");
    }
}
BENCHMARK(BM_AviEncode300Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
