// The sample page and a branch's cell grid drawn on screen pictures and saved as PNG files in
// test-output/, to look at; a few pixels are checked.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "Chart.h"
#include "SamplePlot.h"

using namespace Plotting_Module;
namespace fs = std::filesystem;

namespace {
int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}
}  // namespace

TEST(Pictures, SamplePlotWithBothAxisKinds) {
    fs::create_directories(QX_TEST_OUTPUT);
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(1600, 1000), 160, 160);
    ASSERT_TRUE(chart.BeginPlot(picture, 10, 7.5).IsOk());
    // The page is fitted to the picture's height and centred across it.
    EXPECT_EQ(picture.Geometry().size(), QSize(1333, 1000));
    chart.SetPlotScale(picture, 0, 7.5, 10, 0);
    SamplePlot::DrawPlot(chart, 10, 7.5);
    ASSERT_TRUE(chart.EndPlot().IsOk());
    const QImage& image = picture.Image();
    ASSERT_TRUE(image.save(QString::fromStdString((fs::path(QX_TEST_OUTPUT) / "sample-plot.png").string())));
    // The warm series and the frame are there; most of the page stays white.
    EXPECT_GT(CountPixels(image, qRgb(200, 0, 0)), 500);
    EXPECT_EQ(image.pixel(image.width() / 2, 967), qRgb(0, 0, 0));  // the frame's bottom, 0.25 in up
    EXPECT_GT(CountPixels(image, qRgb(255, 255, 255)), image.width() * image.height() / 2);
}

TEST(Pictures, BranchCellGrid) {
    fs::create_directories(QX_TEST_OUTPUT);
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(1600, 1000), 100, 100);
    const auto file = SamplePlot::MakeBranchFile(60, 20);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(chart.BeginPlot(picture, 16, 10).IsOk());
    chart.SetPlotScale(picture, 0, 10, 16, 0);
    SamplePlot::DrawCellGrid(chart, *file, 16, 10);
    ASSERT_TRUE(chart.EndPlot().IsOk());
    const QImage& image = picture.Image();
    ASSERT_TRUE(image.save(QString::fromStdString((fs::path(QX_TEST_OUTPUT) / "cell-grid.png").string())));
    // Cells in the state colours (structure green, withdrawal dark red) and the picked cell in red.
    EXPECT_GT(CountPixels(image, qRgb(0, 128, 0)), 1000);
    EXPECT_GT(CountPixels(image, qRgb(128, 0, 0)), 1000);
}
