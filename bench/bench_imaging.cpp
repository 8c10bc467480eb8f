// The routes of the bitmap export after the drawing, against the encoders alone: the time-series
// page (9 x 6.5 in) drawn once through the chart engine at 300 dpi, 2700 x 1950 pixels, as the
// export draws it, then
// - BM_Route/<format>: what the export does with the drawn page (ExportBitmap::SaveExportImage):
//   encoding and writing the file through a temporary file renamed over the target;
// - BM_Encoder/<format>: the library's own work on input prepared beforehand, into memory: Qt's image
//   writer (PNG, JPEG at quality 100, BMP), giflib on the page's colour indexes, libtiff (LZW) on its
//   24-bit rows, and libUEMF's metafile writer on the bitmap's rows (a StretchDIB record).
//
// Figures and how to run them: bench/README.md.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <tiffio.h>
#include <uwmf.h>

#include <QBuffer>
#include <QImageWriter>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The benchmark builds the tests' sample drawing into itself, so that it times what the tests check.
#include "../tests/viewer/charting/SamplePlot.cpp"
#include "../tests/viewer/data/LinkageWriter.cpp"
#include "BenchSupport.h"
#include "ExportBitmapSettings.h"
#include "ExportPlot.h"
#include "ImageCodecs.h"
#include "ImageToMetafile.h"
#include "SafeSave.h"

namespace {

const QImage& Page() {
    static const QImage page = [] {
        bench::EnsureApplication();
        General_Utilities::PageSetup setup;
        Plotting_Module::Chart view(setup);
        ExportBitmap::ExportSettings s;
        s.ExportDpi = 300;
        s.ExportWidthPx = 2700;
        s.ExportHeightPx = 1950;
        QImage image;
        ExportBitmap::RenderChartImage(
            view,
            [](Plotting_Module::Chart& chart, Plotting_Module::PlotPicture&, double w, double h) {
                SamplePlot::DrawPlot(chart, w, h);
                return Outcome::Ok();
            },
            9, 6.5, s, image);
        return image;
    }();
    return page;
}

// ---- The routes ----------------------------------------------------------------------------------------

void BM_Route(benchmark::State& state, const char* extension) {
    const QImage& page = Page();
    const auto path = bench::Folder() / (std::string("page.") + extension);
    for (auto _ : state) {
        if (!ExportBitmap::SaveExportImage(page, path, 300)) state.SkipWithError("export failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK_CAPTURE(BM_Route, png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Route, jpg, "jpg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Route, bmp, "bmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Route, gif, "gif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Route, tif, "tif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Route, wmf, "wmf")->Unit(benchmark::kMillisecond)->UseRealTime();

// The route's own encoding into memory, without the file: what the route adds to the library's encoder
// is the difference between this and BM_Encoder*, and the save is BM_SaveOnly.
void BM_RouteEncoding(benchmark::State& state, const char* extension) {
    const QImage& page = Page();
    const Imaging::ImageFormat format = Imaging::FormatFromExtension(extension);
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        const Outcome encoded = format == Imaging::ImageFormat::Wmf
                                    ? GIS_Module::EncodeImageAsWmf(page, page.size(), out)
                                    : Imaging::EncodeImage(page, format, out);
        if (!encoded) state.SkipWithError("encoding failed");
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_RouteEncoding, png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RouteEncoding, jpg, "jpg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RouteEncoding, bmp, "bmp")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RouteEncoding, gif, "gif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RouteEncoding, tif, "tif")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RouteEncoding, wmf, "wmf")->Unit(benchmark::kMillisecond)->UseRealTime();

// The saving alone, what every route adds to its encoder: bytes of a route's file written through the
// temporary file, synced and renamed over the target (qx::SaveFile).
void BM_SaveOnly(benchmark::State& state) {
    const std::string bytes(static_cast<size_t>(state.range(0)), 'x');
    const auto path = bench::Folder() / "saved.bin";
    for (auto _ : state) {
        if (!qx::SaveFile(path, bytes)) state.SkipWithError("saving failed");
    }
}
BENCHMARK(BM_SaveOnly)->Arg(156'000)->Arg(1'672'000)->Arg(15'795'000)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- The encoders alone ----------------------------------------------------------------------------------

void BM_EncoderQt(benchmark::State& state, const char* format) {
    const QImage& page = Page();
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (std::string_view(format) == "jpeg") writer.setQuality(100);
        if (!writer.write(page)) state.SkipWithError("encoding failed");
        bytes = data.size();
        benchmark::DoNotOptimize(data.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK_CAPTURE(BM_EncoderQt, png, "png")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncoderQt, jpg, "jpeg")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncoderQt, bmp, "bmp")->Unit(benchmark::kMillisecond)->UseRealTime();

int GifToString(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
    return length;
}

void BM_EncoderGif(benchmark::State& state) {
    // The page's colour indexes as the export makes them (read back from its file), made once.
    const auto path = bench::Folder() / "indexes.gif";
    ExportBitmap::SaveExportImage(Page(), path, 300);
    // At most 256 colours: Qt's reduction keeps each (in another order, which giflib's work does not see).
    const QImage indexed =
        QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_Indexed8, Qt::AvoidDither);
    if (indexed.format() != QImage::Format_Indexed8 || indexed.size() != Page().size()) {
        state.SkipWithError("the GIF did not read back");
        return;
    }
    std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.colorCount(); ++i)
        colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(qRed(indexed.color(i))),
                                           static_cast<GifByteType>(qGreen(indexed.color(i))),
                                           static_cast<GifByteType>(qBlue(indexed.color(i)))};
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        int error = 0;
        GifFileType* gif = EGifOpen(&out, GifToString, &error);
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map);
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr);
        for (int y = 0; y < indexed.height(); ++y)
            EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width());
        GifFreeMapObject(map);
        EGifCloseFile(gif, &error);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncoderGif)->Unit(benchmark::kMillisecond)->UseRealTime();

struct TiffMemory {
    std::string data;
    toff_t at = 0;
};
tmsize_t TiffRead(thandle_t, void*, tmsize_t) {
    return 0;
}
tmsize_t TiffWrite(thandle_t h, void* buffer, tmsize_t size) {
    auto* f = static_cast<TiffMemory*>(h);
    const size_t end = static_cast<size_t>(f->at) + static_cast<size_t>(size);
    if (end > f->data.size()) f->data.resize(end);
    std::memcpy(f->data.data() + f->at, buffer, static_cast<size_t>(size));
    f->at = end;
    return size;
}
toff_t TiffSeek(thandle_t h, toff_t offset, int whence) {
    auto* f = static_cast<TiffMemory*>(h);
    if (whence == SEEK_CUR) offset += f->at;
    if (whence == SEEK_END) offset += f->data.size();
    return f->at = offset;
}
int TiffClose(thandle_t) {
    return 0;
}
toff_t TiffSize(thandle_t h) {
    return static_cast<TiffMemory*>(h)->data.size();
}
int TiffMap(thandle_t, void**, toff_t*) {
    return 0;
}
void TiffUnmap(thandle_t, void*, toff_t) {}

void BM_EncoderTiff(benchmark::State& state) {
    const QImage rows = Page().convertToFormat(QImage::Format_RGB888);  // made once
    size_t bytes = 0;
    for (auto _ : state) {
        TiffMemory file;
        TIFF* tif = TIFFClientOpen("memory", "w", &file, TiffRead, TiffWrite, TiffSeek, TiffClose, TiffSize, TiffMap,
                                   TiffUnmap);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(rows.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(rows.height()));
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        for (int y = 0; y < rows.height(); ++y)
            TIFFWriteScanline(tif, const_cast<uchar*>(rows.constScanLine(y)), static_cast<uint32_t>(y), 0);
        TIFFClose(tif);
        bytes = file.data.size();
        benchmark::DoNotOptimize(file.data.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncoderTiff)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EncoderWmf(benchmark::State& state) {
    // The bitmap's rows as a device-independent bitmap stores them, made once.
    const QImage rgb = Page().convertToFormat(QImage::Format_BGR888).mirrored();
    const int w = rgb.width(), h = rgb.height();
    const size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
    std::vector<char> pixels(stride * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + stride * static_cast<size_t>(y), rgb.constScanLine(y), static_cast<size_t>(w) * 3);
    const U_BITMAPINFOHEADER header =
        bitmapinfoheader_set(w, h, 1, 24, U_BI_RGB, static_cast<uint32_t>(pixels.size()), 11811, 11811, 0, 0);
    PU_BITMAPINFO info = bitmapinfo_set(header, nullptr);
    const auto p16 = [](int x, int y) { return point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y)); };
    size_t bytes = 0;
    for (auto _ : state) {
        WMFTRACK* wt = nullptr;
        wmf_start("/dev/null", 1 << 16, 1 << 16, &wt);
        std::fclose(wt->fp);
        char* buffer = nullptr;
        size_t length = 0;
        wt->fp = open_memstream(&buffer, &length);
        U_PAIRF size{9, 6.5f};
        wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(&size, 300)), wt, 1);
        const auto add = [&](char* record) { wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1); };
        add(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
        add(U_WMRSETWINDOWORG_set(p16(0, 0)));
        add(U_WMRSETWINDOWEXT_set(p16(w, h)));
        add(U_WMRSETSTRETCHBLTMODE_set(U_STRETCH_DELETESCANS));
        add(U_WMRSTRETCHDIB_set(p16(0, 0), p16(w, h), p16(0, 0), p16(w, h), U_DIB_RGB_COLORS, U_SRCCOPY, info,
                                static_cast<uint32_t>(pixels.size()), pixels.data()));
        add(U_WMREOF_set());
        wmf_finish(wt);  // fills in the header's sizes, writes and closes the stream
        if (wt->fp) std::fclose(wt->fp);
        wt->fp = nullptr;
        wmf_free(&wt);
        bytes = length;
        benchmark::DoNotOptimize(buffer);
        std::free(buffer);
    }
    std::free(info);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncoderWmf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
