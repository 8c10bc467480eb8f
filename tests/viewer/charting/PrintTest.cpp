// Printing to a PDF file: the sample page and a cell grid on two pages of the chosen paper. The file
// stays in test-output/ for other programs to open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Chart.h"
#include "SamplePlot.h"

using namespace Plotting_Module;
namespace fs = std::filesystem;

TEST(Printing, TwoPagesOfLetterLandscapeInAPdf) {
    fs::create_directories(QX_TEST_OUTPUT);
    const fs::path path = fs::path(QX_TEST_OUTPUT) / "sample-print.pdf";
    General_Utilities::PageSetup page;
    page.PageOrientation = 2;
    Chart chart(page);
    PdfPrintTarget pdf(path,
                       QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                   QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch),
                       600);
    chart.SetPrinter(&pdf);
    PlotPicture picture(QSize(800, 600), 96, 96);
    const auto file = SamplePlot::MakeBranchFile(40, 12);
    ASSERT_NE(file, nullptr);

    chart.State.OutputState = PlotOutputState::Printer;
    const Outcome begun = chart.BeginPlot(picture, 11, 8.5);
    ASSERT_TRUE(begun.IsOk()) << begun.Message();
    EXPECT_FLOAT_EQ(page.PrinterWidthIn, 10.5f);
    EXPECT_FLOAT_EQ(page.PrinterHeightIn, 8);
    chart.SetPrinterScale(0, page.PrinterHeightIn, page.PrinterWidthIn, 0);
    SamplePlot::DrawPlot(chart, page.PrinterWidthIn, page.PrinterHeightIn);
    ASSERT_TRUE(chart.NewPlotPage(false).IsOk());
    SamplePlot::DrawCellGrid(chart, *file, page.PrinterWidthIn, page.PrinterHeightIn);
    ASSERT_TRUE(chart.NewPlotPage(true).IsOk());
    const Outcome ended = chart.EndPlot();
    ASSERT_TRUE(ended.IsOk()) << ended.Message();

    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string pdfText = s.str();
    ASSERT_EQ(pdfText.rfind("%PDF-", 0), 0u);
    // Page objects ("/Type /Page", not "/Pages") and their size in points.
    int pages = 0;
    for (size_t at = pdfText.find("/Type /Page"); at != std::string::npos;
         at = pdfText.find("/Type /Page", at + 1))
        pages += pdfText.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages, 2);
    EXPECT_NE(pdfText.find("/MediaBox [0 0 792.000000 612.000000]"), std::string::npos);
    // Nothing else was left beside it.
    for (const auto& entry : fs::directory_iterator(QX_TEST_OUTPUT))
        EXPECT_EQ(entry.path().filename().string().find(".sample-print.pdf."), std::string::npos);
}
