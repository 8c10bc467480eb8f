// Writing the time-series page (9 x 6.5 in) at 300 dpi, 2700 x 1950 pixels, through the image layer:
// encoding alone and the whole save (encode, temporary file, rename), for PNG and the other formats.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchSupport.h"
#include "ExportBitmapSettings.h"
#include "ImageCodecs.h"

namespace {

// A chart-like page: white, a frame, grid lines, two antialiased series and filled bars.
const QImage& Page() {
    static const QImage page = [] {
        QImage image(2700, 1950, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 200, 200), 2));
        for (int x = 300; x < 2500; x += 220) p.drawLine(x, 200, x, 1700);
        for (int y = 200; y < 1700; y += 150) p.drawLine(300, y, 2500, y);
        p.setPen(QPen(Qt::black, 6));
        p.drawRect(300, 200, 2200, 1500);
        const QColor colours[2] = {QColor(200, 0, 0), QColor(0, 90, 200)};
        for (int s = 0; s < 2; ++s) {
            p.setPen(QPen(colours[s], 8));
            QPolygonF line;
            for (int i = 0; i <= 400; ++i)
                line << QPointF(300 + i * 5.5, 950 + 400 * std::sin(i / (30.0 + 20 * s)) - 150 * s);
            p.drawPolyline(line);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 140, 60));
        for (int i = 0; i < 20; ++i)
            p.drawRect(350 + i * 108, 1500 - (i * 37) % 300, 60, 200 + (i * 37) % 300);
        image.setDotsPerMeterX(Imaging::DotsPerMeter(300));
        image.setDotsPerMeterY(Imaging::DotsPerMeter(300));
        return image;
    }();
    return page;
}

void BM_EncodePng(benchmark::State& state) {
    std::string bytes;
    for (auto _ : state) {
        if (!Imaging::EncodeImage(Page(), Imaging::ImageFormat::Png, bytes))
            state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_ExportPage(benchmark::State& state, const char* extension) {
    const auto path = bench::Folder() / (std::string("page.") + extension);
    for (auto _ : state) {
        if (!ExportBitmap::SaveExportImage(Page(), path, 300)) state.SkipWithError("export failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK_CAPTURE(BM_ExportPage, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportPage, bmp, "bmp")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportPage, jpg, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportPage, gif, "gif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportPage, tif, "tif")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportPage, wmf, "wmf")->Unit(benchmark::kMillisecond);

}  // namespace
