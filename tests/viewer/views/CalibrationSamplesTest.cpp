// The measured-data samples of examples/ that go with examples/sample.qxl: a compare file of
// temperature and dissolved-oxygen profiles at four stations on four days ("sample_profiles.npt"), and
// a headwater elevation file of the river's downstream segment ("sample_headwater.npt"). Both are
// made here from the sample's own model values with small made-up offsets (no measurement behind
// them), in river miles and feet as the viewer's measured-data settings start; run with
// QX_WRITE_SAMPLES set to write them again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "CalibrationSummary.h"
#include "Formatting.h"
#include "LinkageSlots.h"
#include "SeriesFiles.h"

namespace {

using General_Utilities::FormatFixed;

const std::string kExamples = std::string(QX_SOURCE_DIR) + "/examples/";
constexpr double kFeet = 3.281;

// Distance of the middle of segment s from the downstream end of its branch, metres.
double CentreDistance(const LinkageFile& file, int branch, int s) {
    double d = 0;
    for (int i = file.DS(branch); i > s; --i) d += file.DLX(i);
    return d + file.DLX(s) / 2;
}

std::string ProfilesText(const LinkageReader& reader) {
    const LinkageFile& file = reader.File();
    std::string text = "Sample measured profiles for sample.qxl (made from the model, no survey)\n";
    text += "2 5    ! temperature and dissolved oxygen\n";
    text += "Branch, RM, Day, Depth (ft), Temperature, DO\n";
    text += "-------------------------------------------\n";
    const struct {
        int branch, segment;
    } stations[] = {{1, 5}, {1, 9}, {3, 26}, {3, 30}};
    const double days[] = {125.25, 132.5, 140.0, 147.75};
    const int depthsFeet[] = {1, 4, 8, 13, 19, 26, 34, 43, 53, 64};
    std::vector<float> temperature(static_cast<size_t>(file.KMX())), oxygen(temperature.size());
    int n = 0;
    for (const auto& station : stations) {
        const double miles = CentreDistance(file, station.branch, station.segment) * kFeet / 5280.0;
        for (size_t d = 0; d < std::size(days); ++d) {
            const int64_t record = std::llround(days[d] - 120.0);
            float surface = 0;
            EXPECT_TRUE(reader.ReadSurfaceAt(record, station.segment, surface));
            EXPECT_TRUE(reader.ReadColumn(record, 2, station.segment, temperature));
            EXPECT_TRUE(reader.ReadColumn(record, 5, station.segment, oxygen));
            for (int feet : depthsFeet) {
                const double elevation = surface - feet / kFeet;
                int layer = 0;
                for (int k = 2; k <= file.KMX() && layer == 0; ++k)
                    if (file.HasCell(k, station.segment) && file.CellElevation(k, station.segment) <= elevation)
                        layer = k;
                if (layer == 0) break;  // below the bottom
                const size_t k = static_cast<size_t>(layer - 1);
                const double offset = 0.1 * ((n * 7 + feet * 3) % 9) - 0.4;
                ++n;
                text += std::to_string(station.branch) + ", " + FormatFixed(miles, 3, 0) + ", " +
                        FormatFixed(days[d], 2, 0) + ", " + std::to_string(feet) + ", " +
                        FormatFixed(temperature[k] + offset, 2, 0) + ", " +
                        // Oxygen is measured down to 40 ft only: the fields below stay empty.
                        (feet <= 40 ? FormatFixed(oxygen[k] - offset / 2, 2, 0) : std::string()) + "\n";
            }
        }
    }
    return text;
}

std::string HeadwaterText(const LinkageReader& reader, int segment) {
    const LinkageFile& file = reader.File();
    std::string text = "Sample headwater elevations for sample.qxl (made from the model, no gage)\n";
    text += "Day        Elevation (ft)\n";
    text += "--------------------------\n";
    for (int64_t r = 0; r + 1 < file.SnapshotCount(); ++r) {
        float a = 0, b = 0;
        EXPECT_TRUE(reader.ReadSurfaceAt(r, segment, a));
        EXPECT_TRUE(reader.ReadSurfaceAt(r + 1, segment, b));
        for (int half = 0; half < 2; ++half) {
            const double day = file.SnapshotJday(r) + 0.5 * half;
            const double metres = half == 0 ? a : (a + b) / 2;
            const double offset = 0.05 * static_cast<double>((r * 5 + half * 3) % 7) - 0.15;
            text += FormatFixed(day, 2, 0) + "   " + FormatFixed(metres * kFeet + offset, 3, 0) + "\n";
        }
    }
    return text;
}

void Check(const std::string& name, const std::string& made) {
    const std::string path = kExamples + name;
    if (std::getenv("QX_WRITE_SAMPLES")) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(out) << path;
        std::fwrite(made.data(), 1, made.size(), out);
        std::fclose(out);
    }
    std::string committed;
    ASSERT_TRUE(SeriesFiles::ReadTextFile(path, committed)) << path;
    EXPECT_EQ(committed, made) << path;
}

}  // namespace

TEST(CalibrationSamples, TheMeasuredSamplesAreWhatTheSampleMakes) {
    LinkageSlots linkage;
    ParameterTable table;
    ASSERT_TRUE(linkage.Load(1, kExamples + "sample.qxl", table, {}).IsLoaded());
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(linkage.File(1)));
    const LinkageFile& file = reader.File();
    const int downstream = file.DS(1);
    Check("sample_profiles.npt", ProfilesText(reader));
    Check("sample_headwater.npt", HeadwaterText(reader, downstream));

    // They read as the viewer reads them, in its start-up units (river miles and feet).
    CompareData data;
    CompareOptions options;
    options.year = 2005;
    // Read without a word: no note of the readers fires on the samples.
    const Outcome profiles = MeasuredData::LoadCompareFile(kExamples + "sample_profiles.npt", file, options, data);
    ASSERT_TRUE(profiles);
    EXPECT_FALSE(profiles.HasWarning()) << profiles.Message();
    EXPECT_EQ(data.profiles.size(), 16u);
    EXPECT_EQ(data.columnRow, (std::vector<int>{2, 5}));
    EXPECT_EQ(data.profiles[0].segment, 5);
    EXPECT_EQ(data.profiles[15].segment, 30);
    HeadwaterData headwater;
    const Outcome levels = MeasuredData::LoadHeadwaterFile(kExamples + "sample_headwater.npt", 2005, 0, headwater);
    ASSERT_TRUE(levels);
    EXPECT_FALSE(levels.HasWarning()) << levels.Message();
    EXPECT_EQ(headwater.date.size(), static_cast<size_t>(2 * (file.SnapshotCount() - 1)));
}
