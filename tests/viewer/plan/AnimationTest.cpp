// The animation's snapshots and loop, on files whose values are linear in time (so that every
// interpolated value is exact): frames and steps, a step of 0, equal snapshot times, one snapshot, a
// start at the last snapshot, Go To Date, paging, the wrap to the start, the end of a recording,
// negative velocities in the copy-up and the gap fill, slots 1 and 3, days from 1000 on, a read error;
// and the choice of the panels in the main window's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "Animation.h"
#include "LinkageWriter.h"

using namespace Animation;

namespace {

constexpr int kTemperature = 2;
constexpr int kVelocity = 0;

// Values linear in time: temperatures 10 p + i + k / 10 + 2 r, velocities -(1 + r / 2 + i / 100).
float Linear(int p, int i, int k, double r) {
    if (p == kVelocity) return static_cast<float>(-(1 + r / 2 + i / 100.0));
    return static_cast<float>(10 * p + i + k / 10.0 + 2 * r);
}

struct Files {
    GridPlan plan;
    LinkageContent content;
    std::vector<float> days;

    explicit Files(int records = 5, std::vector<float> jdays = {}) {
        plan.records = records;
        plan.kmx = 6;
        content = LinkageWriter::MakeContent(plan);
        if (jdays.empty())
            for (int r = 0; r < records; ++r) jdays.push_back(1000.0f + static_cast<float>(r));
        days = jdays;
        content.jday = [jdays](int64_t r) { return jdays[static_cast<size_t>(r)]; };
        content.value = [jdays](int p, int i, int k, int64_t r) {
            return Linear(p, i, k, jdays[static_cast<size_t>(r)] - 1000.0);
        };
    }
    std::shared_ptr<const LinkageFile> Load() const { return LinkageWriter::Load(content); }
};

std::array<std::shared_ptr<const LinkageFile>, kSlots + 1> InSlot1(std::shared_ptr<const LinkageFile> f) {
    std::array<std::shared_ptr<const LinkageFile>, kSlots + 1> files{};
    files[1] = std::move(f);
    return files;
}

const std::array<int16_t, kSlots + 1> kBranch1{1, 1, 1, 1, 1};

float Cur(const Loop& loop, size_t panel, int k, int i) {
    const LinkageFile& file = *loop.Slot(loop.PanelAt(panel).slot).file;
    return loop.PanelAt(panel).curCells[file.Cell(k, i)];
}

// A segment of branch 1 and a layer under water in it.
constexpr int kSeg = 3, kLayer = 3;

}  // namespace

TEST(AnimationLoop, FramesShowValuesLinearInTimeAndReadOnlyWhenTheTimePassesASnapshot) {
    struct Case {
        float timeStep;
        std::vector<float> frameDays;
        std::vector<float> days = {};  // of the records; a record a day from 1000 when empty
    };
    // Uneven records: the third frame lands exactly on day 1003 beyond the newer snapshot (1002), which
    // it passes; the newer one read is the first later than the time (1003.5), the older the newer of
    // before.
    const Case uneven{0.75f, {1000, 1001.5f, 1003, 1004.125f}, {1000, 1002, 1003, 1003.5f, 1005}};
    for (const Case& c : {Case{0.5f, {1000, 1000.5f, 1001, 1001.5f, 1002, 1002.5f, 1003, 1003.5f}},
                          Case{1.0f, {1000, 1001, 1002, 1003}}, Case{0.25f, {1000, 1000.25f, 1000.5f}}, uneven}) {
        Files files(c.days.empty() ? 5 : static_cast<int>(c.days.size()), c.days);
        Loop loop;
        ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}, Panel{1, kVelocity}}, kBranch1).IsOk());
        ASSERT_TRUE(loop.SetTimes(1000, 1004, 1000).IsOk());
        loop.TimeStep = c.timeStep;
        loop.Start(false, false);
        std::vector<float> drawn;
        for (size_t n = 0; n < c.frameDays.size(); ++n) {
            const auto result = loop.Tick(0, [&] {
                drawn.push_back(loop.CurTime());
                const double r = loop.CurTime() - 1000.0;
                EXPECT_FLOAT_EQ(Cur(loop, 0, kLayer, kSeg), Linear(kTemperature, kSeg, kLayer, r)) << loop.CurTime();
                EXPECT_FLOAT_EQ(Cur(loop, 1, kLayer, kSeg), Linear(kVelocity, kSeg, kLayer, r)) << loop.CurTime();
                return Outcome::Ok();
            });
            ASSERT_TRUE(result.drew);
            EXPECT_TRUE(result.notices.empty());
            if (result.waiting) continue;  // the end of the range
            // Two snapshots held, bracketing the time; the newer one the first later than the time.
            const SlotSnapshots& slot = loop.Slot(1);
            EXPECT_LE(slot.prevJday, loop.CurTime());
            EXPECT_GT(slot.nextJday, loop.CurTime());
            ASSERT_GE(slot.newer, 1);
            EXPECT_LE(files.days[static_cast<size_t>(slot.newer - 1)], loop.CurTime());
        }
        EXPECT_EQ(drawn, c.frameDays) << c.timeStep;
    }
}

TEST(AnimationLoop, AStepOfZeroOrOneSnapshotStopsBeforeDrawingAndReadsNothingBeyond) {
    {
        Files files;
        Loop loop;
        ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
        ASSERT_TRUE(loop.SetTimes(1000, 1004, 1000).IsOk());
        loop.TimeStep = 0;
        loop.Start(false, false);
        const auto result = loop.Tick(0, [] { return Outcome::Refused("drawn"); });
        EXPECT_FALSE(result.drew);
        EXPECT_TRUE(result.stopped);
        EXPECT_TRUE(result.failure.IsOk());
        EXPECT_FALSE(loop.Running());
    }
    {
        Files files(1);
        Loop loop;
        ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
        ASSERT_TRUE(loop.SetTimes(1000, 1001, 1000).IsOk());
        EXPECT_EQ(loop.Slot(1).older, 0);
        EXPECT_EQ(loop.Slot(1).newer, 0);
        EXPECT_FLOAT_EQ(Cur(loop, 0, kLayer, kSeg), Linear(kTemperature, kSeg, kLayer, 0));
        loop.Start(false, false);
        const auto result = loop.Tick(0, [] { return Outcome::Ok(); });
        EXPECT_FALSE(result.drew);
        EXPECT_TRUE(result.stopped);
        EXPECT_TRUE(result.failure.IsOk());
        EXPECT_TRUE(result.notices.empty());
        EXPECT_TRUE(loop.GoTo(1005).IsOk());
        EXPECT_FLOAT_EQ(loop.CurTime(), 1000);
    }
}

TEST(AnimationLoop, EqualSnapshotTimesStepByTheFirstIntervalAndDivideByOne) {
    Files files(4, {1000, 1001, 1001, 1002});
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
    ASSERT_TRUE(loop.SetTimes(1000.5f, 1002, 1000.5f).IsOk());
    loop.TimeStep = 0.5f;
    loop.Start(false, false);
    std::vector<std::pair<float, float>> drawn;
    for (int n = 0; n < 3; ++n)
        loop.Tick(0, [&] {
            drawn.emplace_back(loop.CurTime(), Cur(loop, 0, kLayer, kSeg));
            return Outcome::Ok();
        });
    ASSERT_EQ(drawn.size(), 2u);  // then the end of the range
    EXPECT_FLOAT_EQ(drawn[0].first, 1001);  // the start, held as older and newer at one day
    EXPECT_FLOAT_EQ(drawn[1].first, 1001.5f);
    for (const auto& [day, value] : drawn) {
        EXPECT_FALSE(std::isnan(value));
        EXPECT_FLOAT_EQ(value, Linear(kTemperature, kSeg, kLayer, day - 1000.0)) << day;
    }
}

TEST(AnimationLoop, AStartAtTheLastSnapshotStartsOverFromTheFirstWithItsMessage) {
    Files files;
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
    ASSERT_TRUE(loop.SetTimes(1004, 1010, 1004).IsOk());
    EXPECT_EQ(loop.StartIndex(), 4);
    EXPECT_EQ(loop.Slot(1).newer, 4);  // never past the last record
    loop.Start(true, false);
    const auto result = loop.Tick(0, [&] {
        EXPECT_FLOAT_EQ(loop.CurTime(), 1000);
        return Outcome::Ok();
    });
    EXPECT_TRUE(result.drew);
    EXPECT_EQ(result.notices, std::vector<std::string>{kRestartFirst});
    EXPECT_TRUE(result.stopped);  // a step draws one frame
}

TEST(AnimationLoop, GoToDateHoldsTheSnapshotsAroundTheDayAndNeverExtrapolates) {
    struct Case {
        float asked, shown;
        int64_t older, newer;
    };
    for (const Case& c : {Case{1001.25f, 1001.25f, 1, 2}, Case{1002, 1002, 2, 3}, Case{990, 1000, 0, 1},
                          Case{1010, 1004, 4, 4}, Case{1003.9999f, 1003.9999f, 4, 4}}) {
        Files files;
        Loop loop;
        ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
        ASSERT_TRUE(loop.GoTo(c.asked).IsOk());
        EXPECT_FLOAT_EQ(loop.CurTime(), c.shown) << c.asked;
        EXPECT_EQ(loop.Slot(1).older, c.older) << c.asked;
        EXPECT_EQ(loop.Slot(1).newer, c.newer) << c.asked;
        EXPECT_NEAR(Cur(loop, 0, kLayer, kSeg), Linear(kTemperature, kSeg, kLayer, c.shown - 1000.0), 1e-3) << c.asked;
    }
}

TEST(AnimationLoop, PagingMovesASnapshotAndWrapsAtBothEnds) {
    Files files;
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
    ASSERT_TRUE(loop.SetTimes(1001, 1003, 1001).IsOk());
    ASSERT_TRUE(loop.GoTo(1001.5f).IsOk());
    std::vector<float> days;
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(loop.Page(1, +1).IsOk());
        days.push_back(loop.CurTime());
    }
    EXPECT_EQ(days, (std::vector<float>{1002, 1003, 1001}));  // past the end of the range: its start
    days.clear();
    ASSERT_TRUE(loop.GoTo(1000).IsOk());
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(loop.Page(1, -1).IsOk());
        days.push_back(loop.CurTime());
    }
    EXPECT_EQ(days, (std::vector<float>{1004, 1003}));  // before the first: the last
    EXPECT_FLOAT_EQ(Cur(loop, 0, kLayer, kSeg), Linear(kTemperature, kSeg, kLayer, 3));
}

TEST(AnimationLoop, TheEndWaitsAndStartsOverUnlessRecordingWhichEnds) {
    for (const bool recording : {false, true}) {
        Files files;
        Loop loop;
        ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
        ASSERT_TRUE(loop.SetTimes(1001, 1003, 1001).IsOk());
        loop.TimeStep = 1;
        loop.Start(false, recording);
        std::vector<float> drawn;
        const auto sink = [&] {
            drawn.push_back(loop.CurTime());
            return Outcome::Ok();
        };
        Loop::TickResult last;
        for (int n = 0; n < 2; ++n) last = loop.Tick(100, sink);
        EXPECT_EQ(drawn, (std::vector<float>{1001, 1002})) << recording;
        if (recording) {
            EXPECT_TRUE(last.stopped);
            EXPECT_FALSE(last.waiting);
            EXPECT_FALSE(loop.Running());
            continue;
        }
        EXPECT_TRUE(last.waiting);
        EXPECT_TRUE(loop.Tick(100 + kRestartWaitMs - 1, sink).waiting);
        EXPECT_EQ(drawn.size(), 2u);
        loop.Stop();  // a pause during the wait still shows the start
        const auto over = loop.Tick(100 + kRestartWaitMs, sink);
        EXPECT_TRUE(over.drew);
        EXPECT_TRUE(over.stopped);
        EXPECT_FLOAT_EQ(drawn.back(), 1001);
    }
}

TEST(AnimationLoop, NegativeVelocitiesAreDataInTheCopyUpAndTheGapFill) {
    Files files;
    constexpr float inactive = -9999.0f;
    // Segment kSeg: layer 2 (the surface's) has no value; at record 0 layer 3 has none either.
    files.content.value = [](int p, int i, int k, int64_t r) {
        if (i == kSeg && (k == 2 || (k == 3 && r == 0))) return inactive;
        return Linear(p, i, k, static_cast<double>(r));
    };
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kVelocity}}, kBranch1).IsOk());
    ASSERT_TRUE(loop.SetTimes(1000, 1004, 1000).IsOk());
    std::vector<std::string> notices;
    ASSERT_TRUE(loop.StartOver(notices).IsOk());
    // Layer 3 of the older snapshot takes the value of layer 4 below it.
    EXPECT_FLOAT_EQ(Cur(loop, 0, 3, kSeg), Linear(kVelocity, kSeg, 4, 0));
    ASSERT_TRUE(loop.GoTo(1001.5f).IsOk());
    // The copy-up gives the surface layer the first value below it, negative as it is.
    EXPECT_FLOAT_EQ(Cur(loop, 0, 2, kSeg), Linear(kVelocity, kSeg, 3, 1.5));
    EXPECT_LT(Cur(loop, 0, 2, kSeg), 0);
}

TEST(AnimationLoop, PanelsOfSlotsOneAndThreeReadTheirOwnFiles) {
    Files one, three;
    three.content.value = [](int p, int i, int k, int64_t r) { return 100 + Linear(p, i, k, static_cast<double>(r)); };
    std::array<std::shared_ptr<const LinkageFile>, kSlots + 1> files{};
    files[1] = one.Load();
    files[3] = three.Load();
    Loop loop;
    ASSERT_TRUE(loop.Open(files, {Panel{1, kTemperature}, Panel{3, kTemperature}}, kBranch1).IsOk());
    EXPECT_EQ(loop.Slots(), (std::vector<int>{1, 3}));
    ASSERT_TRUE(loop.GoTo(1002.5f).IsOk());
    EXPECT_FLOAT_EQ(Cur(loop, 0, kLayer, kSeg), Linear(kTemperature, kSeg, kLayer, 2.5));
    EXPECT_FLOAT_EQ(Cur(loop, 1, kLayer, kSeg), 100 + Linear(kTemperature, kSeg, kLayer, 2.5));
    EXPECT_EQ(loop.Open(files, {Panel{2, kTemperature}}, kBranch1).kind(), Outcome::Kind::Refused);
}

// A file of no records (a header only, or a first record whose day is damaged) is refused at the
// opening, whichever slot holds it, before the window reads the first slot's first day.
TEST(AnimationLoop, AFileOfNoSnapshotsIsRefusedAtTheOpening) {
    Files good, empty(0);
    for (const int slot : {1, 2}) {
        std::array<std::shared_ptr<const LinkageFile>, kSlots + 1> files{};
        files[1] = slot == 1 ? empty.Load() : good.Load();
        files[2] = empty.Load();
        ASSERT_TRUE(files[2]);
        Loop loop;
        const Outcome opened = loop.Open(files, {Panel{1, kTemperature}}, kBranch1);
        EXPECT_EQ(opened.kind(), Outcome::Kind::Refused) << slot;
        EXPECT_EQ(opened.Message(), "grid.qxl holds no snapshot.") << slot;
    }
}

TEST(AnimationLoop, TimesAreCheckedAndFoundWithAnAbsoluteTolerance) {
    Files files(5, {5000, 5000.25f, 5000.5f, 5000.75f, 5001});
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}}, kBranch1).IsOk());
    EXPECT_EQ(loop.SetTimes(5001, 5001, 5000).Message(), kBadTiming);
    EXPECT_EQ(loop.SetTimes(5001, 5000, 5000).Message(), kBadTiming);
    // A start a few seconds after a snapshot's day still starts at that snapshot; one 14 minutes after it
    // starts at the next (a relative tolerance of 2E-6 reaches 14 minutes at day 5000).
    ASSERT_TRUE(loop.SetTimes(5000.2501f, 5000.6f, 5000.2501f).IsOk());
    EXPECT_EQ(loop.StartIndex(), 1);
    EXPECT_EQ(loop.EndIndex(), 3);
    EXPECT_FLOAT_EQ(loop.StartTime(), 5000.25f);
    EXPECT_FLOAT_EQ(loop.EndTime(), 5000.75f);
    ASSERT_TRUE(loop.SetTimes(5000.26f, 5000.6f, 5000.26f).IsOk());
    EXPECT_EQ(loop.StartIndex(), 2);
    ASSERT_TRUE(loop.SetTimes(4000, 6000, 4000).IsOk());
    EXPECT_EQ(loop.StartIndex(), 0);
    EXPECT_EQ(loop.EndIndex(), 4);
}

TEST(AnimationLoop, AReadErrorStopsTheLoopWithAMessageNamingTheFile) {
    Files files;
    ScratchFolder folder;
    const std::string path = folder.File("cut.qxl");
    LinkageWriter::WriteFile(path, files.content);
    std::shared_ptr<const LinkageFile> file;
    ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(file), {Panel{1, kTemperature}}, kBranch1).IsOk());
    ASSERT_TRUE(loop.SetTimes(1000, 1004, 1000).IsOk());
    std::filesystem::resize_file(path, file->SnapshotOffset(2));
    loop.TimeStep = 1;
    loop.Start(false, false);
    loop.SetRestartPending(false);
    Loop::TickResult result;
    for (int n = 0; n < 3 && !result.stopped; ++n) result = loop.Tick(0, [] { return Outcome::Ok(); });
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.failure.IsFailure());
    EXPECT_NE(result.failure.Message().find("cut.qxl"), std::string::npos);
    EXPECT_FALSE(loop.Running());
}

TEST(AnimationChoice, PanelsComeFromSlotOneThenTheOthersAndTakeTheirRangesOnce) {
    ParameterTable table;
    table.Row(2).Max = 30, table.Row(2).Min = 4, table.Row(2).Units = "deg C";
    table.Row(0).Max = 1, table.Row(0).Min = -0.5f, table.Row(0).Units = "m/s";
    ListSelection selection;
    const std::vector<std::string> list = {"Horizontal Velocity", "Vertical Velocity", "  temperature ", "TDS"};
    selection.lists[1] = selection.lists[2] = list;
    selection.selected[1] = {0, 2, 3};
    selection.selected[2] = {1, 2};
    Choice choice;
    ASSERT_TRUE(ChoosePanels(choice, selection, table).IsOk());
    ASSERT_EQ(choice.panels.size(), 4u);
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {1, 2}, {1, 3}, {2, 1}};
    for (size_t n = 0; n < 4; ++n) {
        EXPECT_EQ(choice.panels[n].slot, expected[n].first);
        EXPECT_EQ(choice.panels[n].position, expected[n].second);
    }
    EXPECT_FLOAT_EQ(choice.panels[1].max, 30);
    EXPECT_EQ(choice.panels[1].units, "deg C");
    EXPECT_FLOAT_EQ(choice.panels[0].min, -0.5f);

    // The user's range stays while the panel keeps its parameter, and goes back to the table after.
    choice.opened = true;
    choice.panels[1].max = 25;
    WriteBackRanges(choice, selection, table);
    EXPECT_FLOAT_EQ(table.Row(2).Max, 25);
    table.Row(2).Max = 99;
    selection.selected[1] = {1, 2};
    selection.selected[2] = {};
    ASSERT_TRUE(ChoosePanels(choice, selection, table).IsOk());
    ASSERT_EQ(choice.panels.size(), 2u);
    EXPECT_FLOAT_EQ(choice.panels[1].max, 25);  // same parameter at the same place
    EXPECT_EQ(choice.panels[0].position, 1);

    selection.selected[1] = {};
    const Outcome none = ChoosePanels(choice, selection, table);
    EXPECT_EQ(none.Message(), kNoParameter);
    EXPECT_EQ(choice.panels.size(), 2u);
}

// A slot's parameter takes the row of its own position when that row names it: another row of the same
// name (another file's, the table's captions being those of the file loaded last) is taken only when
// its own row names something else.
TEST(AnimationChoice, APanelTakesTheRowOfItsOwnParameter) {
    ParameterTable table;
    table.Row(4).Caption = "Dissolved oxygen";  // another file's oxygen, at its default range
    table.Row(4).Max = 1;
    table.Row(9).Caption = "Dissolved oxygen";
    table.Row(9).Max = 13, table.Row(9).Min = 2, table.Row(9).Units = "mg/l";
    table.Row(5).Caption = "Nitrate";
    table.Row(5).Max = 4;
    ListSelection selection;
    selection.lists[1] = {"Horizontal Velocity", "Vertical Velocity", "Temperature", "TDS", "Algae", "a",
                          "b", "c", "d", "Dissolved oxygen"};
    selection.lists[2] = {"Horizontal Velocity", "Vertical Velocity", "Temperature", "TDS", "NH4",
                          "Dissolved oxygen"};
    selection.selected[1] = {9};
    selection.selected[2] = {5};
    Choice choice;
    ASSERT_TRUE(ChoosePanels(choice, selection, table).IsOk());
    ASSERT_EQ(choice.panels.size(), 2u);
    EXPECT_EQ(PanelRow(table, "Dissolved oxygen", 9), 9);
    EXPECT_FLOAT_EQ(choice.panels[0].max, 13);
    EXPECT_EQ(choice.panels[0].units, "mg/l");
    EXPECT_TRUE(choice.panels[0].fromTable);
    // Slot 2's oxygen stands at 5, whose row names nitrate: the first row of its name.
    EXPECT_EQ(PanelRow(table, " dissolved OXYGEN", 5), 4);
    EXPECT_FLOAT_EQ(choice.panels[1].max, 1);
    choice.panels[0].max = 14;
    WriteBackRanges(choice, selection, table);
    EXPECT_FLOAT_EQ(table.Row(9).Max, 14);
    EXPECT_FLOAT_EQ(table.Row(4).Max, 1);
}

// A range from the table that does not hold the data gives way to a round one that does.
TEST(AnimationChoice, ARangeThatMissesTheDataCoversIt) {
    struct Case {
        const char* name;
        float min, max, dataMin, dataMax, coveredMin, coveredMax;
    };
    const Case cases[] = {
        {"oxygen on a constituent's default", 0, 1, 0.2f, 13.7f, 0, 14},
        {"a range that holds the data stays", 0, 30, 4.1f, 27.9f, 0, 30},
        {"a reversed range that holds it stays", 30, 0, 4.1f, 27.9f, 30, 0},
        {"half the data outside", 0, 10, 5, 15, 5, 15},
        {"a span of 1.5: tenths", -0.5f, 1, -0.23f, 1.27f, -0.3f, 1.3f},
        {"a span of 40: tens", 0, 1, 21, 61, 20, 70},
        {"one value all over", 0, 1, 8, 8, 7.2f, 8.8f},
    };
    for (const Case& c : cases) {
        Panel panel;
        panel.min = c.min;
        panel.max = c.max;
        panel.fromTable = true;
        CoverData(panel, c.dataMin, c.dataMax);
        EXPECT_FLOAT_EQ(panel.min, c.coveredMin) << c.name;
        EXPECT_FLOAT_EQ(panel.max, c.coveredMax) << c.name;
        EXPECT_FALSE(panel.fromTable) << c.name;
    }
}

// The data's extremes come from the existing cells of records spread over the file: the last record
// holds the largest temperature of a file rising in time.
TEST(AnimationLoop, DataExtremesSpanTheFile) {
    Files files;
    Loop loop;
    ASSERT_TRUE(loop.Open(InSlot1(files.Load()), {Panel{1, kTemperature}, Panel{1, kVelocity}}, kBranch1).IsOk());
    const LinkageFile& file = *loop.Slot(1).file;
    float lo = 1e30f, hi = -1e30f;
    for (int i = 1; i <= file.IMX(); ++i)
        for (int k = 1; k <= file.KMX(); ++k)
            if (file.HasCell(k, i)) {
                lo = std::min(lo, Linear(kTemperature, i, k, 0));
                hi = std::max(hi, Linear(kTemperature, i, k, 4));
            }
    const auto extremes = loop.DataExtremes(0);
    ASSERT_TRUE(extremes);
    EXPECT_FLOAT_EQ(extremes->first, lo);
    EXPECT_FLOAT_EQ(extremes->second, hi);
    EXPECT_LT(loop.DataExtremes(1)->second, 0);  // the velocities, negative all over
    EXPECT_FALSE(loop.DataExtremes(2));
}

TEST(AnimationTexts, TimeDateAndGoToAnswers) {
    EXPECT_EQ(TimeText(0.25f), ".25");
    EXPECT_EQ(TimeText(123.456f), "123.46");
    EXPECT_EQ(TimeText(1000), "1000.00");
    // The model's days: day 1 is 1 January 00:00.
    EXPECT_EQ(DateText(1, 2021), "2021-Jan-01 00:00");
    EXPECT_EQ(DateText(1.5, 2020), "2020-Jan-01 12:00");
    EXPECT_EQ(DateText(60, 2021), "2021-Mar-01 00:00");
    EXPECT_EQ(DateText(200, 2021), "2021-Jul-19 00:00");
    EXPECT_FLOAT_EQ(ReadDay(" 123.5 ", 2020).value_or(-1), 123.5f);
    EXPECT_FLOAT_EQ(ReadDay("2020-02-01", 2020).value_or(-1), 32);
    EXPECT_FLOAT_EQ(ReadDay("2021-01-01 12:00", 2021).value_or(-1), 1.5f);
    EXPECT_FALSE(ReadDay("", 2020).has_value());
    EXPECT_FALSE(ReadDay("next week", 2020).has_value());
}
