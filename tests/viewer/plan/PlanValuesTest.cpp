// One value per segment by the layer option, the no-data handling, the colour range and the time
// indices of a video.
//
// The grid: one branch of three segments, 5 layers; cells in layers 2 .. kb:
//
//   segment    2   3   4
//   layer 2    x   x   x      value 100 p + 10 i + k of block p
//   layer 3        x   x
//   layer 4        x
#include "PlanValues.h"

#include <gtest/gtest.h>

#include <functional>

#include "LinkageReader.h"
#include "TinyGrids.h"

using namespace PlanView;

namespace {

constexpr float kInvalid = -9999;

float Value(int p, int i, int k) {
    return 100.0f * static_cast<float>(p) + 10.0f * static_cast<float>(i) + static_cast<float>(k);
}

struct Read {
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;
    SnapshotField field;
};

// The grid with the values of `value` (Value by default), read at block `position` of record 0.
std::unique_ptr<Read> ReadGrid(const std::function<void(LinkageContent&)>& change = {}, int position = 3) {
    TinyGrid grid({BranchPlan{3}});
    grid.content.value = [](int p, int i, int k, int64_t) { return Value(p, i, k); };
    grid.content.constituentFlag[0] = 0;  // switched off: its block is read all the same
    if (change) change(grid.content);
    auto r = std::make_unique<Read>();
    r->file = grid.Load();
    if (!r->file || !r->reader.Open(r->file)) return nullptr;
    FieldExtremes extremes;
    if (!ReadSnapshotField(r->reader, position, 0, r->field, extremes)) return nullptr;
    return r;
}

struct Expected {
    int segment;
    bool valid;
    float value;
    int layer;
};

TEST(PlanValues, ValuePerSegmentByLayerOption) {
    const auto r = ReadGrid();
    ASSERT_TRUE(r);
    const float average2 = Value(3, 2, 2);  // segment 2 has one wet layer: its value
    struct Case {
        const char* name;
        LayerOption option;
        int layer;
        std::vector<Expected> expected;
        ValueRange range;
        std::function<void(SnapshotField&)> change = {};  // of the field as read
    };
    // The boundary layer 1 holding values, as a file may: "Top Layer" starts below it all the same.
    const auto topHoldsValues = [](SnapshotField& f) {
        for (int i = 2; i <= 4; ++i) f.At(1, i) = 555;
    };
    const Case cases[] = {
        {"specified layer 3",
         LayerOption::Specified,
         3,
         {{2, false, kInvalid, 1}, {3, true, Value(3, 3, 3), 3}, {4, true, Value(3, 4, 3), 3}},
         {Value(3, 3, 3), Value(3, 4, 3), false}},
        {"specified layer 0 is layer 1, which holds no cell",
         LayerOption::Specified,
         0,
         {{2, false, kInvalid, 1}, {3, false, kInvalid, 1}, {4, false, kInvalid, 1}},
         {}},
        {"a specified layer beyond KMX is the deepest",
         LayerOption::Specified,
         99,
         {{2, false, kInvalid, 1}, {3, false, kInvalid, 1}, {4, false, kInvalid, 1}},
         {}},
        {"top layer",
         LayerOption::TopLayer,
         0,
         {{2, true, Value(3, 2, 2), 2}, {3, true, Value(3, 3, 2), 2}, {4, true, Value(3, 4, 2), 2}},
         {Value(3, 2, 2), Value(3, 4, 2), false}},
        {"top layer, values in the boundary layer 1",
         LayerOption::TopLayer,
         0,
         {{2, true, Value(3, 2, 2), 2}, {3, true, Value(3, 3, 2), 2}, {4, true, Value(3, 4, 2), 2}},
         {Value(3, 2, 2), Value(3, 4, 2), false},
         topHoldsValues},
        {"depth average: a single wet layer gives its own value",
         LayerOption::DepthAverage,
         0,
         {{2, true, average2, 2}},
         {}},
    };
    for (const Case& c : cases) {
        SnapshotField field = r->field;
        if (c.change) c.change(field);
        const SegmentValues v = PrepareSegmentValues(*r->file, field, c.option, c.layer, kInvalid);
        ASSERT_EQ(v.values.size(), static_cast<size_t>(r->file->IMX()) + 1) << c.name;
        EXPECT_EQ(v.noValue, kInvalid) << c.name;
        for (const Expected& e : c.expected) {
            EXPECT_EQ(v.HasValue(e.segment), e.valid) << c.name << ", segment " << e.segment;
            EXPECT_NEAR(v.values[static_cast<size_t>(e.segment)], e.value, 1e-3) << c.name << ", " << e.segment;
            EXPECT_EQ(v.layers[static_cast<size_t>(e.segment)], e.layer) << c.name << ", " << e.segment;
        }
        if (c.option != LayerOption::DepthAverage) {
            EXPECT_EQ(v.range.empty, c.range.empty) << c.name;
            EXPECT_EQ(v.range.min, c.range.min) << c.name;
            EXPECT_EQ(v.range.max, c.range.max) << c.name;
        }
        EXPECT_FALSE(v.HasValue(1)) << c.name;  // a boundary segment
    }
}

// The depth average weighs the wet column (SectionAverage); a column whose only layer is dry (the
// surface below its bottom, which would weigh it negative) has no value rather than 0, and stays out
// of the range.
TEST(PlanValues, DepthAverageOfADryColumn) {
    auto r = ReadGrid();
    ASSERT_TRUE(r);
    r->field.surface[2] = r->file->CellTop(3, 2) - 50;
    const SegmentValues v = PrepareSegmentValues(*r->file, r->field, LayerOption::DepthAverage, 0, kInvalid);
    EXPECT_FALSE(v.HasValue(2));
    EXPECT_EQ(v.values[2], kInvalid);
    EXPECT_EQ(v.layers[2], 2);
    EXPECT_TRUE(v.HasValue(3));
    EXPECT_FALSE(v.range.empty);
    EXPECT_GT(v.range.min, Value(3, 2, 4));  // segment 2's layers take no part
}

// No data at all: the range says so, and every segment takes the no-data colour, which no value of the
// ramp has.
TEST(PlanValues, NoData) {
    struct Case {
        const char* name;
        std::function<void(LinkageContent&)> change;
        LayerOption option;
    };
    const Case cases[] = {
        {"every value the inactive value",
         [](LinkageContent& c) { c.value = [](int, int, int, int64_t) { return kInvalid; }; },
         LayerOption::TopLayer},
        {"a file of version 3.7 holding zeros",
         [](LinkageContent& c) {
             c.version = 3.7f;
             c.value = [](int, int, int, int64_t) { return 0.0f; };
         },
         LayerOption::TopLayer},
        {"specified layer 0", {}, LayerOption::Specified},
    };
    for (const Case& c : cases) {
        const auto r = ReadGrid(c.change);
        ASSERT_TRUE(r) << c.name;
        const SegmentValues v = PrepareSegmentValues(*r->file, r->field, c.option, 0, kInvalid);
        EXPECT_TRUE(v.range.empty) << c.name;
        const ColourRange range = PlanColourRange(true, v.range, 0, 30);
        EXPECT_TRUE(range.noData) << c.name;
        for (int i = 2; i <= 4; ++i) EXPECT_EQ(SegmentColour(v, i, range), kNoDataColour) << c.name << " " << i;
        // With the parameter's own range the ramp is there, and segments without data still show none.
        const ColourRange fixed = PlanColourRange(false, v.range, 0, 30);
        EXPECT_FALSE(fixed.noData) << c.name;
        EXPECT_EQ(SegmentColour(v, 3, fixed), kNoDataColour) << c.name;
    }
    // A version 3.7 file: a cell holding exactly 0 is without data, the next layer down is taken.
    const auto r = ReadGrid([](LinkageContent& c) {
        c.version = 3.7f;
        c.value = [](int p, int i, int k, int64_t) { return i == 3 && k == 2 ? 0.0f : Value(p, i, k); };
    });
    ASSERT_TRUE(r);
    const SegmentValues v = PrepareSegmentValues(*r->file, r->field, LayerOption::TopLayer, 0, kInvalid);
    EXPECT_EQ(v.layers[3], 3);
    EXPECT_EQ(v.values[3], Value(3, 3, 3));
    EXPECT_EQ(v.noValue, 0.0f);
    for (int red = 0; red <= 255; red += 5)
        EXPECT_NE(General_Utilities::ValueToColor(red, 0, 255, false, false), kNoDataColour);
}

TEST(PlanValues, ColourRange) {
    const ValueRange values{2, 9, false};
    const ColourRange automatic = PlanColourRange(true, values, 0, 30);
    EXPECT_EQ(automatic.min, 2);
    EXPECT_EQ(automatic.max, 9);
    const ColourRange table = PlanColourRange(false, values, 0, 30);
    EXPECT_EQ(table.min, 0);
    EXPECT_EQ(table.max, 30);

    const auto r = ReadGrid();
    ASSERT_TRUE(r);
    const SegmentValues v = PrepareSegmentValues(*r->file, r->field, LayerOption::TopLayer, 0, kInvalid);
    // Values outside the range take the colour of the nearer end.
    EXPECT_EQ(SegmentColour(v, 2, {1000, 2000, false}), General_Utilities::Rgb(0, 0, 255));
    EXPECT_EQ(SegmentColour(v, 2, {0, 1, false}), General_Utilities::Rgb(255, 0, 0));
    EXPECT_EQ(SegmentColour(v, 2, {Value(3, 2, 2), Value(3, 4, 2), false}), General_Utilities::Rgb(0, 0, 255));
}

// The days are numbers: from day 1,000 on the time list's text carries a thousands separator.
TEST(PlanValues, FindTimeIndices) {
    const std::vector<float> days = {999.5f, 1000, 1000.5f, 1001};
    struct Case {
        float start, stop;
        int startIndex, stopIndex;  // from -7, the caller's
    };
    const Case cases[] = {
        {1000.2f, 1000.5f, 1, 2},
        {1000, 5000, 1, 3},
        {10, 999.5f, -7, 0},  // a start before the first day keeps the caller's index
        {10, 20, -7, -7},
    };
    for (const Case& c : cases) {
        int start = -7, stop = -7;
        FindTimeIndices(days, c.start, c.stop, start, stop);
        EXPECT_EQ(start, c.startIndex) << c.start;
        EXPECT_EQ(stop, c.stopIndex) << c.stop;
    }
}

}  // namespace
