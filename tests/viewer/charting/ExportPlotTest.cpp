// The drawing half of the image export: the chart painted into the image at the chosen size, the
// Windows metafile as the engine's vector picture, and failures that leave nothing behind.
#include <gtest/gtest.h>
#include <uwmf.h>

#include <sys/resource.h>

#include <QImage>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "ExportPlot.h"
#include "FileText.h"
#include "ImageCodecs.h"
#include "SamplePlot.h"
#include "TempDir.h"

using namespace Plotting_Module;
namespace fs = std::filesystem;

namespace {

class ExportPlot : public ::testing::Test {
  protected:
    void SetUp() override {
        settings.ExportDpi = 96;
        settings.ExportWidthPx = 864;
        settings.ExportHeightPx = 624;
        settings.BackgroundColor = General_Utilities::Rgb(255, 255, 200);
    }
    General_Utilities::PageSetup page;
    Chart view{page};
    ExportBitmap::ExportSettings settings;
    TempDir temp{"qx_export_plot"};
    const fs::path folder = temp.Path();
    ExportBitmap::PaintChart sample = [](Chart& chart, PlotPicture&, double w, double h) {
        SamplePlot::DrawPlot(chart, w, h);
        return Outcome::Ok();
    };
};

// Fills the left half of the page: where it ends shows how the page lies on the pixels.
Outcome LeftHalf(Chart& chart, PlotPicture&, double w, double h) {
    const double xs[] = {0, 0, w / 2, w / 2};
    const double ys[] = {0, h, h, 0};
    chart.DrawPolygon(xs, ys, General_Utilities::Rgb(200, 0, 0), -1, General_Utilities::Rgb(200, 0, 0));
    return Outcome::Ok();
}

// While it lives, no file of this process may grow past `bytes`: a write past it fails as on a full
// disk (the signal it would raise is ignored meanwhile).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*handler_)(int) = SIG_DFL;
};

}  // namespace

TEST_F(ExportPlot, ThePageFillsTheImageOnItsBackground) {
    struct Case {
        const char* name;
        int width, height;
        bool fill;
        QRgb background;
    };
    const Case cases[] = {
        {"the page's proportions, filled", 400, 200, true, qRgb(255, 255, 200)},
        {"stretched across, not filled", 600, 150, false, qRgb(255, 255, 255)},
    };
    for (const Case& c : cases) {
        settings.ExportWidthPx = c.width;
        settings.ExportHeightPx = c.height;
        settings.ExportDpi = 150;
        settings.BackgroundFill = c.fill;
        QImage image;
        const Outcome rendered = ExportBitmap::RenderChartImage(view, LeftHalf, 4, 2, settings, image);
        ASSERT_TRUE(rendered.IsOk()) << rendered.Message();
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.name;
        EXPECT_EQ(image.dotsPerMeterX(), Imaging::DotsPerMeter(150)) << c.name;
        EXPECT_EQ(image.pixel(c.width / 4, c.height / 2), qRgb(200, 0, 0)) << c.name;
        EXPECT_EQ(image.pixel(c.width / 2 - 3, c.height / 2), qRgb(200, 0, 0)) << c.name;
        EXPECT_EQ(image.pixel(c.width / 2 + 3, c.height / 2), c.background) << c.name;
        EXPECT_EQ(image.pixel(c.width - 1, c.height - 1), c.background) << c.name;
    }
    // The view's chart is not the one drawn on: its state and page stay as they were.
    EXPECT_EQ(view.State.CurrentPicture, nullptr);
    EXPECT_EQ(view.State.OutputState, PlotOutputState::Screen);
    EXPECT_EQ(page.LeftMargin, 1);
    EXPECT_TRUE(page.bShowBorder);
}

TEST_F(ExportPlot, TooLargeAnImageIsRefusedBeforeDrawing) {
    settings.ExportWidthPx = 30000;
    bool drawn = false;
    QImage image;
    const Outcome o = ExportBitmap::RenderChartImage(
        view,
        [&](Chart&, PlotPicture&, double, double) {
            drawn = true;
            return Outcome::Ok();
        },
        9, 6.5, settings, image);
    EXPECT_EQ(o.kind(), Outcome::Kind::Refused);
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(image.isNull());
    settings.ExportWidthPx = 864;
    EXPECT_FALSE(ExportBitmap::RenderChartImage(view, sample, 0, 6.5, settings, image).IsOk());
}

TEST_F(ExportPlot, WindowsMetafileIsTheVectorPictureOnItsPage) {
    const fs::path path = folder / "TS_sample.WMF";
    // A longer file of that name is replaced whole.
    WriteAll(path, std::string(2'000'000, 'x'));
    settings.ExportFileName = path.string();
    const Outcome written = ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings);
    ASSERT_TRUE(written.IsOk()) << written.Message();
    const std::string bytes = ReadAll(path);
    ASSERT_GT(bytes.size(), 100u);
    ASSERT_LT(bytes.size(), 2'000'000u);

    // The placeable header: 864 x 624 units at 96 a inch, the page of 9 x 6.5 in (readers that go by it
    // draw the chart in its proportions, not as a square).
    U_WMRPLACEABLE placeable{};
    U_WMRHEADER header{};
    const char* limit = bytes.data() + bytes.size();
    const int headerSize = wmfheader_get(bytes.data(), limit, &placeable, &header);
    ASSERT_EQ(headerSize, U_SIZE_WMRPLACEABLE + U_SIZE_WMRHEADER);
    EXPECT_EQ(placeable.Key, 0x9AC6CDD7u);
    EXPECT_EQ(placeable.Dst.left, 0);
    EXPECT_EQ(placeable.Dst.top, 0);
    EXPECT_EQ(placeable.Dst.right, 864);
    EXPECT_EQ(placeable.Dst.bottom, 624);
    EXPECT_EQ(placeable.Inch, 96);
    uint16_t checksum = 0;
    for (size_t at = 0; at < 20; at += 2) checksum ^= static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    EXPECT_EQ(placeable.Checksum, checksum);
    uint32_t words = 0;
    std::memcpy(&words, header.Sizew, 4);
    EXPECT_EQ(words * 2 + U_SIZE_WMRPLACEABLE, bytes.size());
    // Left in test-output for other programs to open.
    fs::create_directories(QX_TEST_OUTPUT);
    fs::copy_file(path, fs::path(QX_TEST_OUTPUT) / "TS_sample-vector.wmf", fs::copy_options::overwrite_existing);

    bool anisotropic = false;
    U_POINT16 extent{0, 0};
    std::set<std::string> texts;
    for (size_t off = static_cast<size_t>(headerSize); off < bytes.size();) {
        const char* record = bytes.data() + off;
        const size_t size = U_WMRRECSAFE_get(record, limit);
        ASSERT_GT(size, 0u) << "record at " << off;
        const int type = static_cast<unsigned char>(record[4]);
        if (type == U_WMR_SETMAPMODE) {
            uint16_t mode = 0;
            U_WMRSETMAPMODE_get(record, &mode);
            anisotropic = mode == U_MM_ANISOTROPIC;
        } else if (type == U_WMR_SETWINDOWEXT) {
            U_WMRSETWINDOWEXT_get(record, &extent);
        } else if (type == U_WMR_EXTTEXTOUT) {
            U_POINT16 at;
            int16_t length = 0;
            uint16_t options = 0;
            const char* text = nullptr;
            const int16_t* dx = nullptr;
            U_RECT16 rect;
            ASSERT_TRUE(U_WMREXTTEXTOUT_get(record, &at, &length, &options, &text, &dx, &rect));
            texts.insert(std::string(text, static_cast<size_t>(length)));
        }
        off += size;
    }
    EXPECT_TRUE(anisotropic);
    EXPECT_EQ(extent.x, 864);
    EXPECT_EQ(extent.y, 624);
    EXPECT_TRUE(texts.count("Elapsed Time (days)"));  // text kept as text
    EXPECT_EQ(FilesIn(folder), std::set<std::string>{"TS_sample.WMF"});
}

TEST_F(ExportPlot, AFailedExportLeavesThePreviousFileAndNothingElse) {
    // The target's folder does not exist.
    settings.ExportFileName = (folder / "missing" / "plot.png").string();
    Outcome o = ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings);
    EXPECT_TRUE(o.IsFailure());
    EXPECT_NE(o.Message().find("plot.png"), std::string::npos) << o.Message();
    EXPECT_TRUE(FilesIn(folder).empty());

    // A name that names no format is refused before anything is drawn.
    settings.ExportFileName = (folder / "plot.xyz").string();
    o = ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings);
    EXPECT_EQ(o.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(o.Message().rfind(ExportBitmap::kGenerateFailed, 0), 0u) << o.Message();
    EXPECT_TRUE(FilesIn(folder).empty());

    // A drawing that fails halfway is the export's failure, on either route, and writes nothing.
    const ExportBitmap::PaintChart failing = [](Chart& chart, PlotPicture&, double w, double h) {
        SamplePlot::DrawPlot(chart, w, h);
        return Outcome::Refused("The series could not be read.");
    };
    for (const char* name : {"half.png", "half.wmf"}) {
        settings.ExportFileName = (folder / name).string();
        o = ExportBitmap::WritePlotExport(view, failing, 9, 6.5, settings);
        EXPECT_EQ(o.Message(), "The series could not be read.") << name;
    }
    EXPECT_TRUE(FilesIn(folder).empty());

    // A target that cannot be replaced (a folder of that name) keeps what is there, for each route.
    for (const char* name : {"plot.png", "plot.wmf"}) {
        fs::create_directories(folder / name / "inside");
        settings.ExportFileName = (folder / name).string();
        o = ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings);
        EXPECT_TRUE(o.IsFailure()) << name;
        EXPECT_TRUE(fs::exists(folder / name / "inside")) << name;
    }
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"plot.png", "plot.wmf"}));
}

TEST_F(ExportPlot, AFileThatCannotBeWrittenWholeIsAFailure) {
    // Each encoder's bytes stop short of the disk halfway through the file: the export fails naming
    // the file, the previous file keeps its content, and no temporary file is left beside it.
    const std::string previous = "the previous export";
    const std::vector<std::string> names = {"plot.png", "plot.bmp", "plot.jpg",
                                            "plot.gif", "plot.tif", "plot.wmf"};
    for (const std::string& name : names) WriteAll(folder / name, previous);
    std::vector<Outcome> outcomes;
    {
        const FileSizeLimit limit(256);
        for (const std::string& name : names) {
            settings.ExportFileName = (folder / name).string();
            outcomes.push_back(ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings));
        }
    }
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(outcomes[i].kind(), Outcome::Kind::FileError) << names[i];
        EXPECT_NE(outcomes[i].Message().find(names[i]), std::string::npos) << outcomes[i].Message();
        EXPECT_EQ(ReadAll(folder / names[i]), previous) << names[i];
    }
    EXPECT_EQ(FilesIn(folder), std::set<std::string>(names.begin(), names.end()));
    // The same exports go through once the disk takes them.
    settings.ExportFileName = (folder / "plot.png").string();
    ASSERT_TRUE(ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings));
    EXPECT_GT(fs::file_size(folder / "plot.png"), 256u);
}


// The page holds more than 256 colours (its texts are smoothed): a GIF keeps the chart's flat colours
// exactly, the background without a dot, and changes only a few smoothed pixels.
TEST_F(ExportPlot, GifKeepsTheChartsFlatColours) {
    QImage image;
    ASSERT_TRUE(ExportBitmap::RenderChartImage(view, sample, 9, 6.5, settings, image));
    settings.ExportFileName = (folder / "TS_sample.gif").string();
    ASSERT_TRUE(ExportBitmap::WritePlotExport(view, sample, 9, 6.5, settings));
    QImage back;
    const std::string bytes = ReadAll(folder / "TS_sample.gif");
    ASSERT_TRUE(back.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())));
    back = back.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), image.size());
    std::set<QRgb> colours;
    int backgroundChanged = 0, changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
            changed += back.pixel(x, y) != image.pixel(x, y);
            backgroundChanged += image.pixel(x, y) == qRgb(255, 255, 200) && back.pixel(x, y) != image.pixel(x, y);
        }
    EXPECT_GT(colours.size(), 256u);
    EXPECT_EQ(backgroundChanged, 0);
    EXPECT_LT(changed, image.width() * image.height() / 500);
}
