// Saving a picture writes the chosen file and nothing else: no temporary or partial file lands in the
// process's current folder, whether the save completes or fails. Each route runs with the current
// folder set to an empty folder of its own, which must still be empty afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "Chart.h"
#include "ExportPlot.h"
#include "SamplePlot.h"
#include "TempDir.h"

using namespace Plotting_Module;
namespace fs = std::filesystem;

namespace {

// Makes `folder` the current folder for the guard's life and puts the previous one back after.
class CurrentFolder {
  public:
    // The folder in use is read before switching, so the destructor can return to it.
    explicit CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~CurrentFolder() {
        // The error_code overload means a failure to restore the old folder is swallowed rather
        // than thrown out of a destructor.
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    // Copying is deleted so only one guard ever restores a given previous folder.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    fs::path previous_;
};

// Draws the sample plot into a 960x720 metafile recording on a 10 by 7.5 page and saves it in the
// given format, either at 800x600 or at its own size. It returns early only if BeginPlot fails.
Outcome SaveMetafile(const fs::path& target, MetafileFormat format, bool sized) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(960, 720), 96, 96);
    chart.State.OutputState = PlotOutputState::Metafile;
    const Outcome begun = chart.BeginPlot(picture, 10, 7.5);
    if (!begun.IsOk()) return begun;
    chart.SetPlotScale(picture, 0, 7.5, 10, 0);
    SamplePlot::DrawPlot(chart, 10, 7.5);
    // The recording stays owned here; the save calls only borrow its raw pointer.
    const auto recording = chart.CloseMetafile();
    const Outcome saved = sized ? chart.SavePictureMetafileSized(target, recording.get(), 800, 600, format)
                                : chart.SavePictureMetafile(target, recording.get(), format);
    // EndPlot runs whether or not the save worked, and its own result is dropped in favour of the
    // save's.
    chart.EndPlot();
    return saved;
}

// Prints the sample plot as one landscape Letter page with quarter-inch margins into a PDF at the
// target path.
Outcome PrintPdf(const fs::path& target) {
    General_Utilities::PageSetup page;
    Chart chart(page);
    PdfPrintTarget pdf(target,
                       QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                   QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch),
                       300);
    chart.SetPrinter(&pdf);
    PlotPicture picture(QSize(800, 600), 96, 96);
    chart.State.OutputState = PlotOutputState::Printer;
    const Outcome begun = chart.BeginPlot(picture, 11, 8.5);
    if (!begun.IsOk()) return begun;
    chart.SetPrinterScale(0, page.PrinterHeightIn, page.PrinterWidthIn, 0);
    SamplePlot::DrawPlot(chart, page.PrinterWidthIn, page.PrinterHeightIn);
    const Outcome paged = chart.NewPlotPage(true);
    const Outcome ended = chart.EndPlot();
    // A failure from NewPlotPage wins over EndPlot's result, but EndPlot is still called first, so
    // the job is always closed.
    return paged.IsOk() ? ended : paged;
}

// The PNG, BMP and WMF cases all share this function and differ only in the target file name given
// in the settings.
Outcome ExportPicture(const fs::path& target) {
    General_Utilities::PageSetup page;
    Chart view(page);
    ExportBitmap::ExportSettings settings;
    settings.ExportDpi = 96;
    settings.ExportWidthPx = 432;
    settings.ExportHeightPx = 312;
    settings.ExportFileName = target.string();
    return ExportBitmap::WritePlotExport(
        view,
        [](Chart& chart, PlotPicture&, double w, double h) {
            SamplePlot::DrawPlot(chart, w, h);
            return Outcome::Ok();
        },
        9, 6.5, settings);
}

}  // namespace

// Each case runs twice. Once the output folder exists, and the save must succeed. Once the target
// sits in a missing subfolder, and the save must fail. In neither run may a file appear in the
// current folder.
TEST(CurrentFolder, SavingAPictureWritesNothingThere) {
    struct Case {
        const char* name;
        const char* file;
        std::function<Outcome(const fs::path&)> save;
    };
    const Case cases[] = {
        {"enhanced metafile", "plot.emf",
         [](const fs::path& p) { return SaveMetafile(p, MetafileFormat::Emf, false); }},
        {"Windows metafile, sized", "plot.wmf",
         [](const fs::path& p) { return SaveMetafile(p, MetafileFormat::Wmf, true); }},
        {"print job to a PDF", "plot.pdf", PrintPdf},
        {"PNG export", "plot.png", ExportPicture},
        {"BMP export", "plot.bmp", ExportPicture},
        {"WMF export", "plot.WMF", ExportPicture},
    };
    for (const Case& c : cases) {
        for (const bool folderExists : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (folderExists ? "" : ", into a missing folder"));
            // Two separate temporary folders keep the real output file from being counted as a
            // stray in the current folder.
            TempDir current("qx_current_folder");
            TempDir output("qx_current_folder_out");
            const fs::path target =
                folderExists ? output.Path() / c.file : output.Path() / "missing" / c.file;
            Outcome saved = Outcome::Ok();
            {
                // The guard lives in its own block, so the old folder is back before the checks
                // run and before the temporary folders are removed.
                CurrentFolder guard(current.Path());
                saved = c.save(target);
            }
            EXPECT_EQ(saved.IsOk(), folderExists) << saved.Message();
            EXPECT_TRUE(FilesIn(current.Path()).empty());
            // On failure the output folder must also be empty, so a partial file left beside the
            // target also fails the test.
            EXPECT_EQ(FilesIn(output.Path()),
                      folderExists ? std::set<std::string>{c.file} : std::set<std::string>{});
        }
    }
}
