// The plan of examples/sample.qxl coloured by the temperature of its last snapshot (top layer, the
// automatic range), painted as a page bitmap into test-output/ for a person to look at: once with the
// default options (straight branches, a fixed width), once in the "Normal View" with the cells' widths
// exaggerated 20 times.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "Formatting.h"
#include "LinkageReader.h"
#include "PagePlots.h"
#include "ParameterTable.h"
#include "PlanPlot.h"

using namespace PlanView;

namespace {

TEST(SamplePlan, TemperaturePlanOfTheSample) {
    std::shared_ptr<const LinkageFile> file;
    const LinkageLoadResult loaded =
        LinkageFile::Load(std::string(QX_SOURCE_DIR) + "/examples/sample.qxl", {}, file);
    ASSERT_TRUE(loaded.IsLoaded()) << loaded.outcome.Message();
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    const int temperature = ParameterTable::kTemperatureRow;
    const int64_t last = file->LastSnapshotIndex();
    SnapshotField field;
    FieldExtremes extremes;
    ASSERT_TRUE(ReadSnapshotField(reader, temperature, last, field, extremes));
    const SegmentValues values = PrepareSegmentValues(*file, field, LayerOption::TopLayer, 2, -9999);
    ASSERT_FALSE(values.range.empty);

    struct View {
        const char* file;
        int16_t pvOption;
        bool byWidth;
    };
    for (const View view : {View{"plan-sample-temperature.png", 1, false},
                            View{"plan-sample-temperature-normal-view.png", 0, true}}) {
        ViewerSettings settings;
        settings.PVOption = view.pvOption;
        settings.SegWid_Var = view.byWidth;
        settings.SegWid_Exag = 20;
        const PlanGeometry geometry(file, LayoutOptionsOf(settings));
        EXPECT_TRUE(geometry.Problems().empty());
        const std::vector<CellPolygon> cells = BuildCellPolygons(geometry, values);
        PlanDrawOptions options = DrawOptionsOf(settings);
        options.results = true;
        options.ShowBranchIDs = true;
        options.SegLab = 1;
        options.range = PlanColourRange(true, values.range, 0, 30);

        // The range as the window's labels show it, 6 significant digits.
        const auto shown = [](float v) {
            return static_cast<float>(General_Utilities::Val(General_Utilities::SignificantText(v, 6)));
        };
        const ParameterTable table;
        PlanPageRecords records;
        records.headings[0].Caption = std::string(General_Utilities::TrimBlanks(file->Title(1)));
        records.headings[0].TextSize = 12;
        records.headings[0].TextBold = true;
        records.showValueLegend = true;
        records.legend.parameter = table.Row(temperature).Caption;
        records.legend.units = table.Row(temperature).Units;
        records.legend.jday = file->SnapshotJday(last);
        records.legend.startYear = 2005;
        records.legend.lo = shown(options.range.min);
        records.legend.hi = shown(options.range.max);

        General_Utilities::PageSetup page;
        Plotting_Module::Chart chart(page);
        const Loaded<QImage> image =
            ViewOutput::PaintImage(chart, 10, 6.5, 120, [&](Plotting_Module::Chart& c, Plotting_Module::PlotPicture& p) {
                return DrawPlanView(c, p, nullptr, 10, 6.5, geometry, cells, options, records).outcome;
            });
        ASSERT_TRUE(image) << image.outcome.Message();
        // The coldest segment takes the blue end of the ramp and the warmest the red end.
        bool blue = false, red = false;
        for (int y = 0; y < image.value.height(); ++y) {
            for (int x = 0; x < image.value.width(); ++x) {
                const QRgb c = image.value.pixel(x, y) & 0xFFFFFF;
                blue = blue || c == 0x0000FF;
                red = red || c == 0xFF0000;
            }
        }
        EXPECT_TRUE(blue && red);
        std::filesystem::create_directories(QX_TEST_OUTPUT);
        EXPECT_TRUE(image.value.save(QString::fromStdString(std::string(QX_TEST_OUTPUT) + "/" + view.file)));
    }
}

}  // namespace
