// The sample linkage file of examples/ and the seeds of the fuzz corpora are made by the test-side
// linkage writer. This test checks that the committed sample is what the writer makes and that it
// loads; run it with QX_WRITE_SAMPLES=1 to write the sample and the seeds again.
//
// Everything written here is synthetic: a made-up grid of two water bodies and four branches, with
// numbers from formulas, not the output of a model run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "LinkageFile.h"
#include "LinkageSlots.h"
#include "LinkageWriter.h"
#include "SeriesFiles.h"

namespace {

const std::string kSource = QX_SOURCE_DIR;

// Two water bodies: a river (branch 1) with a tributary (branch 2) flowing into a reservoir (branch 3)
// with a side arm (branch 4); 40 segments, 20 layers, 6 constituents, 50 daily snapshots and hourly
// outflow records.
LinkageContent SampleContent() {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{10, 0, 1}, BranchPlan{6, 1, 4}},
                        {BranchPlan{10, 0, 1}, BranchPlan{6, 3, 7}}};
    plan.kmx = 20;
    plan.numConstituents = 8;
    plan.numActive = 6;
    plan.records = 50;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    content.titles[0] = "Synthetic sample - two water bodies, four branches";
    content.titles[1] = "Made by the test-side linkage writer; no model run behind it";
    content.branches[0].dhs = content.BranchOf(3).us;  // the river flows into the reservoir
    content.constituentFlag[3] = 0;                    // phosphate written but switched off
    content.outflowAnnouncement = -1;
    content.outflowMarker = true;
    content.outflowRecords = 49 * 24 + 1;
    content.jday = [](int64_t r) { return 120.0f + static_cast<float>(r); };
    content.outflowJday = [](int64_t r) { return 120.0f + static_cast<float>(r) / 24.0f; };
    // Only the four arithmetic operations, so that every machine writes the same bytes.
    auto wave = [](float x) { return std::fabs(std::fmod(x, 2.0f) - 1.0f); };  // 1 .. 0 .. 1, period 2
    content.outflowValue = [wave](int64_t r, int v) {
        const float t = static_cast<float>(r) / 24.0f;
        if (v < 2) return 0.0f;
        if (v == 2) return 25.0f + 20.0f * wave(t / 10.0f);  // flow
        if (v == 3) return 12.0f + 0.15f * t;                // temperature
        return static_cast<float>(v) + 0.02f * t;
    };
    content.value = [wave](int p, int i, int k, int64_t r) {
        const float t = static_cast<float>(r), depth = static_cast<float>(k), x = static_cast<float>(i);
        switch (p) {
            case 0:
                return (0.4f * wave(x / 7.0f) - 0.1f) / (1.0f + 0.1f * depth);
            case 1:
                return 1.0e-5f * (wave(x / 5.0f + depth / 10.0f) - 0.5f);
            case 2:
                return 12.0f + 0.15f * t - 0.4f * depth + 0.05f * x;
            case 3:
                return std::max(0.0f, 100.0f - x * 2.0f + t * 0.1f);
            case 4:
                return t * (0.5f + 0.02f * x);
            case 5:
                return 9.0f - 0.2f * depth + 0.01f * t;
            default:
                return 0.01f * static_cast<float>(p) + 0.001f * x * depth;
        }
    };
    return content;
}

void WriteSeeds() {
    const std::string linkage = kSource + "/fuzz/corpus/fuzz_linkage_file/";
    std::filesystem::create_directories(linkage);
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{2, 0, 1}}};
    plan.kmx = 3;
    plan.numConstituents = 2;
    plan.numActive = 1;
    plan.records = 2;
    LinkageContent tiny = LinkageWriter::MakeContent(plan);
    LinkageWriter::WriteBytes(linkage + "tiny", LinkageWriter::FileBytes(tiny));
    LinkageContent outflow = tiny;
    outflow.outflowAnnouncement = -1;
    outflow.outflowMarker = true;
    outflow.outflowRecords = 3;
    outflow.version = 3.7f;
    LinkageWriter::WriteBytes(linkage + "outflow-v37", LinkageWriter::FileBytes(outflow));
    std::vector<uint8_t> partial = LinkageWriter::FileBytes(outflow);
    partial.resize(tiny.HeaderSize() + tiny.RecordLength() + 10);
    LinkageWriter::WriteBytes(linkage + "partial-record", partial);
    // A damaged day stops the reading: in a snapshot record, and among the outflow records.
    LinkageContent days = outflow;
    days.records = 3;
    days.jday = [](int64_t r) { return r == 1 ? std::numeric_limits<float>::quiet_NaN() : 100.0f + r; };
    LinkageWriter::WriteBytes(linkage + "nan-day", LinkageWriter::FileBytes(days));
    days.jday = LinkageContent::DefaultJday;
    days.outflowJday = [](int64_t r) { return r == 2 ? 99.0f : 100.0f + r; };
    LinkageWriter::WriteBytes(linkage + "earlier-outflow-day", LinkageWriter::FileBytes(days));
    GridPlan two = plan;
    two.waterBodies = {{BranchPlan{2, 0, 1}, BranchPlan{1, 1, 2}}, {BranchPlan{2, 0, 1}}};
    two.numActive = 2;
    LinkageContent branches = LinkageWriter::MakeContent(two);
    branches.constituentFlag[0] = 0;
    LinkageWriter::WriteBytes(linkage + "three-branches-off", LinkageWriter::FileBytes(branches));
    std::vector<uint8_t> header = LinkageWriter::HeaderBytes(tiny);
    header.resize(header.size() - 7);
    LinkageWriter::WriteBytes(linkage + "truncated-header", header);
    // More branches than a real grid has: the load asks before it goes on.
    GridPlan many;
    many.waterBodies = {std::vector<BranchPlan>(201, BranchPlan{1, 0, 1})};
    many.kmx = 1;
    many.numConstituents = many.numActive = 0;
    many.records = 1;
    LinkageWriter::WriteBytes(linkage + "many-branches",
                              LinkageWriter::FileBytes(LinkageWriter::MakeContent(many)));

    const std::string measured = kSource + "/fuzz/corpus/fuzz_measured_data/";
    std::filesystem::create_directories(measured);
    auto text = [&](const std::string& name, char selector, const std::string& body) {
        const std::string data = std::string(1, selector) + body;
        LinkageWriter::WriteBytes(measured + name, std::vector<uint8_t>(data.begin(), data.end()));
    };
    text("compare-dates", 0,
         "Synthetic profiles\n 2 3\nBR RM DATE TIME DEPTH TEMP TRACER\n--\n"
         "1, 1.5, 2005-06-01, 10:30, 0.5, 18.5, 1.2\n1, 1.5, 2005-06-01, 10:30, 2.0, 17.0,\n"
         "3, 0.2, 6/2/2005, 9:00, 1.0, 16.5, 0.8 ! last\n");
    text("compare-days", 5, "t\n2\nh\nh\n1 500 135.25 1 18\n1 500 135.2505 2 17\n2 100 136 1 16\n");
    text("headwater-dated", 1,
         "Gauge\n2005-01-02 06:00 328.1\n2005-01-03 06:00 329.4\n* gap\n1/4/2005 6:00 AM 330\n");
    text("headwater-elo", static_cast<char>(0x81), "h\nh\nh\n10 328.1\n11 330.5\n\n12 331\n");
    text("column-series", 2, "a\nb\nc\n1.5 10 11\n2.5 20\n        3 30\n");
    text("dated-series", 3, "2005-06-01 12:00 101.5\n2005-06-02,12:00,102,7\n2005-06-03 x\n");
    text("dates-and-numbers", 4, "1-Jun-2005 12:00 PM\nJun 1, 2005\n12:00\n1e5\n-.5D-3\n2005-13-01\n");
}

TEST(SampleFiles, TheSampleIsWhatTheWriterMakes) {
    const LinkageContent content = SampleContent();
    const std::string path = kSource + "/examples/sample.qxl";
    if (std::getenv("QX_WRITE_SAMPLES")) {
        std::filesystem::create_directories(kSource + "/examples");
        LinkageWriter::WriteFile(path, content);
        WriteSeeds();
    }
    std::string committed;
    ASSERT_TRUE(SeriesFiles::ReadTextFile(path, committed)) << path;
    const std::vector<uint8_t> made = LinkageWriter::FileBytes(content);
    EXPECT_LT(made.size(), 5u << 20);
    ASSERT_EQ(committed.size(), made.size());
    EXPECT_TRUE(std::equal(made.begin(), made.end(), committed.begin(),
                           [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));

    LinkageSlots slots;
    ParameterTable table;
    const LinkageLoadResult result = slots.Load(1, path, table, {});
    ASSERT_TRUE(result.IsLoaded()) << result.outcome.Message();
    EXPECT_TRUE(!result.outcome.HasWarning());
    const auto file = slots.File(1);
    EXPECT_EQ(file->NWB(), 2);
    EXPECT_EQ(file->NBR(), 4);
    EXPECT_EQ(file->IMX(), 40);
    EXPECT_EQ(file->KMX(), 20);
    EXPECT_EQ(file->SnapshotCount(), 50);
    EXPECT_TRUE(file->OutflowFlag());
    EXPECT_EQ(file->OutflowCount(), 49 * 24 + 1);
    EXPECT_EQ(table.Row(4).Max, 49.0f);  // the age runs over the 49 days of the run
}

}  // namespace
