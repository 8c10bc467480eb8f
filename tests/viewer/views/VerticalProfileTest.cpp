/*
 * Checks how the vertical profile is read from a `ViewsFixture` file and how its pure helpers
 * work: the axis range rules, keeping scales, time texts and export names. `Read` takes the
 * fixture's reader and a listed day, and returns a `Loaded<Profile>` whose outcome carries the
 * refusal or the message when no profile is made. Tests that change the water surface write and
 * load a new file of their own, because the reader reads only from a file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VerticalProfile.h"
#include "ViewsFixture.h"

using namespace VerticalProfile;

// Layer 2 holds the surface (its top lies above it): layers 3 and down count, as far as cells exist.
TEST(VerticalProfileRead, WetLayersOfTheSegmentBelowTheSurface) {
    ViewsFixture f;
    ASSERT_TRUE(f.reader.IsOpen());
    // The day goes through its three-decimal text, so the read is asked for the day as the list
    // shows it, not the raw record time.
    const Loaded<Profile> read = Read(f.reader, 1, 3, 0, 1, ListedDay(TimeText(f.content.jday(1))));
    ASSERT_TRUE(read) << read.outcome.Message();
    const Profile& p = read.value;
    EXPECT_EQ(p.surface, f.content.surface(3, 1));
    ASSERT_EQ(p.value.size(), 3u);  // layers 3, 4 and 5
    for (int k = 3; k <= 5; ++k) {
        EXPECT_EQ(p.value[static_cast<size_t>(k - 3)], f.content.value(0, 3, k, 1));  // negative: data
        EXPECT_FLOAT_EQ(p.elevation[static_cast<size_t>(k - 3)],
                        f.content.cellElevation[f.content.Plane(k, 3)]);
    }
    EXPECT_EQ(p.elevMax, 100.0f);  // surface 97.6 -> 98 -> 100
    EXPECT_EQ(p.elevMin, 85.0f);   // lowest centre 93.56 -> 94 -> one step of 5 below 90
    EXPECT_EQ(p.jday, 1000.5f);
}

// A layer counts only when its top lies below the water surface: a surface exactly at layer 3's top
// leaves it out, one a hair above takes it in.
TEST(VerticalProfileRead, ALayerReachingTheSurfaceIsNotCounted) {
    ViewsFixture f;
    const int wb = f.file->WaterbodyOfBranch(1);
    const float top = static_cast<float>(f.file->CellElevation(3, 3)) + f.file->LayerThickness(wb, 3) / 2;
    // Two surfaces: exactly layer 3's top, and the next float above it.
    for (const float surface : {top, std::nextafter(top, 1e9f)}) {
        // The copied content changes the surface only at segment 3; `before` keeps every other
        // segment's surface as the fixture gave it.
        LinkageContent content = f.content;
        const auto before = content.surface;
        content.surface = [=](int i, int64_t r) { return i == 3 ? surface : before(i, r); };
        const std::string path = f.folder.File("surface.qxl");
        // The reader sees only written files, so the changed content is written and loaded again
        // before each read.
        LinkageWriter::WriteFile(path, content);
        std::shared_ptr<const LinkageFile> file;
        ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
        LinkageReader reader;
        reader.Open(file);
        const Loaded<Profile> read = Read(reader, 1, 3, 0, 1, ListedDay(TimeText(content.jday(1))));
        ASSERT_TRUE(read) << read.outcome.Message();
        EXPECT_EQ(read.value.value.size(), surface == top ? 2u : 3u) << surface;
    }
}

TEST(VerticalProfileRead, TimingErrorsAndDryColumnsStopTheReadOnly) {
    ViewsFixture f;
    const Loaded<Profile> early = Read(f.reader, 1, 3, 2, 2, 1000.5f);  // record 2 is of day 1001
    // A listed day before the record's own day is refused; `rfind(kTimingError, 0) == 0` checks
    // that the message starts with that text.
    EXPECT_EQ(early.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(early.outcome.Message().rfind(kTimingError, 0), 0u) << early.outcome.Message();
    EXPECT_TRUE(Read(f.reader, 1, 3, 2, 2, 1001.2f));  // a later listed day is accepted

    // With no cells in the segment, the outcome's message is exactly `kNotEnoughData`.
    const Loaded<Profile> dry = Read(f.reader, 1, 6, 2, 0, 1000.0f);  // a boundary segment: no cells
    EXPECT_EQ(dry.outcome.Message(), kNotEnoughData);
    // A segment number beyond the file's segments also gives no profile.
    EXPECT_FALSE(Read(f.reader, 1, 99, 2, 0, 1000.0f));
}

TEST(VerticalProfileRanges, ElevationAndValueRules) {
    struct Elevation {
        float lowest, surface, min, max;
    };
    for (const Elevation c :
         {Elevation{12.4f, 24.0f, 5, 25}, Elevation{10, 25.2f, 10, 30}, Elevation{-3.2f, 0.5f, -10, 5}}) {
        float lo, hi, step;
        // The elevation range spans ten steps; for example, lowest 12.4 and surface 24 give 5 ..
        // 25 with a step of 2.
        ElevationRange(c.lowest, c.surface, lo, hi, step);
        EXPECT_EQ(lo, c.min) << c.lowest;
        EXPECT_EQ(hi, c.max) << c.surface;
        EXPECT_FLOAT_EQ(step, (hi - lo) / 10);
    }
    struct Value {
        float largest, smallest, min, max;
    };
    // One value throughout is centred on its axis.
    for (const Value c : {Value{12.3f, 4.5f, 4, 20}, Value{20, 0, 0, 30}, Value{-0.5f, -3.5f, -4, -0.4f},
                          Value{-2, -2, -3, -1}, Value{10, 10, 0, 20}, Value{4.5f, 4.5f, 4, 5},
                          Value{0.00042f, 0.00031f, 0.0003f, 0.0005f}}) {
        float lo, hi, step;
        // Even a single value gives a range with width: -2 throughout gives -3 .. -1, and 10
        // throughout gives 0 .. 20.
        ValueRange(c.largest, c.smallest, lo, hi, step);
        EXPECT_FLOAT_EQ(lo, c.min) << c.largest << " " << c.smallest;
        EXPECT_FLOAT_EQ(hi, c.max) << c.largest << " " << c.smallest;
        EXPECT_GT(hi, lo);
    }
}

TEST(VerticalProfileRanges, ScaleMemoryKeepsReversedRowsReversed) {
    ValueAxis axis;
    axis.MinValue = 2, axis.MaxValue = 8, axis.MajorInc = 2, axis.MinorInc = 1;
    ParameterRow row{"Temperature", "", "", 0, 30, 0, 5, 1};
    // `StoreScale` writes the axis into the row: Max becomes 8 and MinInt the minor step 1.
    StoreScale(axis, row);
    EXPECT_EQ(row.Max, 8.0f);
    EXPECT_EQ(row.MinInt, 1.0f);
    ParameterRow reversed{"Depth", "", "", 0, 0, 30, 5, 1};
    // This row's Min lies above its Max, so the axis is stored reversed: Max 2, Min 8, and a
    // negative major step.
    StoreScale(axis, reversed);
    EXPECT_EQ(reversed.Max, 2.0f);
    EXPECT_EQ(reversed.Min, 8.0f);
    EXPECT_EQ(reversed.MajInt, -2.0f);
    ValueAxis loaded;
    loaded.Auto = true;
    // `LoadScale` turns the reversed row back into an ascending axis of 2 .. 8 by 2, with a fixed
    // range in place of the automatic one.
    LoadScale(reversed, loaded);
    EXPECT_EQ(loaded.MinValue, 2.0);
    EXPECT_EQ(loaded.MaxValue, 8.0);
    EXPECT_EQ(loaded.MajorInc, 2.0);
    EXPECT_FALSE(loaded.Auto);
    EXPECT_TRUE(loaded.RangeSet);
}

TEST(VerticalProfileRanges, TimeTexts) {
    // The day is rounded to three decimals, and the zeros are kept.
    EXPECT_EQ(TimeText(186.4567f), "186.457");
    EXPECT_EQ(TimeText(0.5f), "0.500");
}

// The automatic value range starts from the values read: values of 180 to 190 (beyond the old fixed
// start of 99) give an axis from 100 to 200, not from 90.
TEST(VerticalProfileRead, TheValueRangeStartsFromTheData) {
    // Layers 3 to 5 hold 180, 185 and 190.
    ViewsFixture f([](int, int, int k, int64_t) { return 180.0f + 5.0f * static_cast<float>(k - 3); });
    const Loaded<Profile> read = Read(f.reader, 1, 3, 0, 1, ListedDay(TimeText(f.content.jday(1))));
    ASSERT_TRUE(read) << read.outcome.Message();
    EXPECT_EQ(read.value.valueMin, 100.0f);
    EXPECT_EQ(read.value.valueMax, 200.0f);
    ViewsFixture small([](int, int, int, int64_t) { return -150.0f; });
    const Loaded<Profile> flat = Read(small.reader, 1, 3, 0, 1, ListedDay(TimeText(small.content.jday(1))));
    ASSERT_TRUE(flat) << flat.outcome.Message();
    EXPECT_EQ(flat.value.valueMin, -200.0f);  // -150 centred: -200 .. -100
    EXPECT_EQ(flat.value.valueMax, -100.0f);
}

TEST(VerticalProfileRanges, ExportNamesRoundTheDayHalfToEven) {
    // The station's leading space is dropped, and a day ending in .5 rounds to the even day (186.5
    // to 186, 187.5 to 188).
    EXPECT_EQ(ExportBaseName(2, " 12", 186.4f), "Prof_C2_S12_D186");
    EXPECT_EQ(ExportBaseName(3, "7", 186.5f), "Prof_C3_S7_D186");
    EXPECT_EQ(ExportBaseName(0, "7", 187.5f), "Prof_C0_S7_D188");
}
