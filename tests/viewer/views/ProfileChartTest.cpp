#include <gtest/gtest.h>

#include "Formatting.h"
#include "ProfileChart.h"
#include "ViewsFixture.h"

using namespace VerticalProfile;

namespace {

Profile Read(ViewsFixture& f, int segment, int position, int64_t record) {
    const Loaded<Profile> read = VerticalProfile::Read(f.reader, 1, segment, position, record, 2000.0f);
    EXPECT_TRUE(read) << read.outcome.Message();
    return read.value;
}

}  // namespace

// The value axis follows each read until it has a range of its own; the elevation axis keeps the range
// of its first drawing; an automatic axis takes the read's range whatever the record holds.
TEST(ProfileChart, AxesKeepOrFollowTheirRanges) {
    Profile a, b;
    a.valueMin = 0, a.valueMax = 20, a.valueStep = 4, a.elevMin = 85, a.elevMax = 100, a.elevStep = 1.5f;
    b = a;
    b.valueMax = 30, b.valueStep = 6, b.elevMin = 80;
    ValueAxis value, elevation;
    value.LabelDecimals = -999;
    const Frame frame = ScreenFrame(5.85, 7.85);
    EXPECT_EQ(frame.width, 5.0);
    Axes axes = PrepareAxes(value, elevation, a, frame);
    EXPECT_EQ(axes.value.MaxValue, 20.0);
    EXPECT_EQ(axes.value.LabelDecimals, 0);
    EXPECT_DOUBLE_EQ(axes.xPerInch, 4.0);
    EXPECT_TRUE(elevation.RangeSet);
    axes = PrepareAxes(value, elevation, b, frame);
    EXPECT_EQ(axes.value.MaxValue, 30.0);      // followed the read
    EXPECT_EQ(axes.elevation.MinValue, 85.0);  // kept
    elevation.Auto = true;
    value.RangeSet = true;
    value.MaxValue = 50;
    axes = PrepareAxes(value, elevation, a, frame);
    EXPECT_EQ(axes.value.MaxValue, 50.0);
    EXPECT_EQ(axes.elevation.MinValue, 85.0);
    axes = PrepareAxes(value, elevation, b, frame);
    EXPECT_EQ(axes.elevation.MinValue, 80.0);  // automatic: the read's
    EXPECT_EQ(elevation.MinValue, 85.0);       // the record keeps its own
    EXPECT_EQ(Heading(12), "Segment:  12");
}

// A point on an axis limit is drawn, one outside is left out and the line joins its neighbours.
TEST(ProfileChart, ModelPathLeavesOutWhatLiesOutside) {
    Profile p;
    p.value = {1, 5, 2, 4};
    p.elevation = {10, 9, 8, 7};
    p.surface = 10.5f;
    ValueAxis value, elevation;
    value.RangeSet = elevation.RangeSet = true;
    value.MinValue = 0, value.MaxValue = 4, elevation.MinValue = 6, elevation.MaxValue = 10;
    const Frame frame{0.6, 0.6, 4, 4};
    const Axes axes = PrepareAxes(value, elevation, p, frame);
    const std::vector<Point> path = ModelPath(p, axes, frame);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_DOUBLE_EQ(path[0].y, 4.6);  // elevation 10, the top limit
    EXPECT_DOUBLE_EQ(path[1].x, 2.6);  // value 2: the 5 above the range is left out
    EXPECT_DOUBLE_EQ(path[2].x, 4.6);  // value 4, the right limit
    EXPECT_DOUBLE_EQ(SurfaceY(p, axes, frame), 5.1);
}

// Three measured profiles of the segment: blue, then greys; a missing value and the bottom clip.
TEST(ProfileChart, MeasuredProfilesAreComparedAndDrawnInTurn) {
    ViewsFixture f;
    const Profile profile = Read(f, 3, 2, 1);
    CompareData data;
    data.loaded = true;
    data.columnRow = {5, 2};  // a constituent, then the temperature
    data.missing = -9999;
    const auto add = [&](int segment, std::vector<float> depths, std::vector<float> temperatures) {
        MeasuredProfile mp;
        mp.segment = segment;
        mp.depth = depths;
        for (float t : temperatures) mp.value.insert(mp.value.end(), {-9999.0f, t});
        data.profiles.push_back(mp);
    };
    const float t3 = f.content.value(2, 3, 3, 1);
    add(3, {2.5f, 3.0f}, {t3, -9999.0f});           // one point: marked
    add(4, {2.5f}, {t3});                           // another segment
    add(3, {2.5f, 3.5f, 20.0f}, {t3, t3 + 1, t3});  // the last depth lies below the segment's bottom
    add(3, {2.5f}, {-9999.0f});                     // nothing for the temperature: not drawn

    ValueAxis value, elevation;
    value.RangeSet = elevation.RangeSet = true;
    value.MinValue = t3 - 10, value.MaxValue = t3 + 10;
    elevation.MinValue = 60, elevation.MaxValue = 100;
    const Frame frame{0.6, 0.6, 4, 4};
    const Axes axes = PrepareAxes(value, elevation, profile, frame);
    MeasuredOptions options;
    options.use = true;
    options.segment = 3;
    options.row = 2;
    options.position = 2;
    options.clipBottom = true;
    const std::array<float, 4> before{7, 7, 7, 7};
    Loaded<MeasuredOverlay> read = Measured(f.reader, profile, data, options, axes, frame, before);
    ASSERT_TRUE(read) << read.outcome.Message();
    const MeasuredOverlay& o = read.value;
    ASSERT_EQ(o.lines.size(), 2u);
    EXPECT_EQ(o.lines[0].colour, kBlue);
    EXPECT_EQ(o.lines[1].colour, 0x3E3E3Eu);  // grey 62
    EXPECT_EQ(o.headingColour, 0x7C7C7Cu);    // grey 124 after the second
    EXPECT_EQ(o.lines[0].points.size(), 1u);
    EXPECT_EQ(o.lines[1].points.size(), 2u);  // clipped at the bottom
    EXPECT_EQ(o.markers.size(), 1u);
    EXPECT_EQ(o.lastProfile, 2);
    EXPECT_NE(o.statistics, before);

    options.clipBottom = false;
    EXPECT_EQ(Measured(f.reader, profile, data, options, axes, frame, before).value.lines[1].points.size(),
              3u);
    options.dateTime = true;  // profiles of day 0 against a chart of day 1000.5: none within the tolerance
    options.currentJday = 1000.5f;
    options.toleranceHours = 12;
    const Loaded<MeasuredOverlay> none = Measured(f.reader, profile, data, options, axes, frame, before);
    EXPECT_FALSE(none.value.AnyDrawn());
    EXPECT_EQ(none.value.statistics, before);
    EXPECT_DOUBLE_EQ(TallKeyHeight(4), 1.58);
    EXPECT_DOUBLE_EQ(TallKeyHeight(0), 0.98);
}

// The key grows a line per statistic switched on and widens to its longest text; the relative error
// keeps two decimals whatever its precision.
TEST(ProfileChart, KeyHoldsTheDataBlockWhenMeasuredDataWereDrawn) {
    MeasuredProfile station;
    station.station = "Dam forebay, 12.5 km above the outlet";
    station.date = General_Utilities::DateSerial(2024, 7, 4) + 0.5;
    KeyInput in;
    in.height = KeyHeight(true);
    in.currentJday = 186.5f;
    in.profile = &station;
    in.statistics = {-0.123f, 4.56789f, 0.5f, 0.25f};
    in.lines = {StatisticLine{"Avg Err:", true, 3}, StatisticLine{"Rel Err:", true, 4},
                StatisticLine{"Std Err:", true, 2}, StatisticLine{"Abs Err:", true, 1}};
    const auto measure = [](const std::string& text, double, bool) {
        return 0.06 * static_cast<double>(text.size());
    };
    KeyLayout key = Key(in, measure);
    EXPECT_DOUBLE_EQ(key.height, 1.58);
    EXPECT_DOUBLE_EQ(key.width, 0.06 * 42);  // "Loc: " and the station
    std::vector<std::string> texts;
    for (const KeyText& t : key.texts) texts.push_back(t.text);
    const std::vector<std::string> want = {"Key",
                                           "Model:",
                                           "JDate: 186.5",
                                           "Data:",
                                           "Loc: " + station.station,
                                           "2024-07-04 12:00",
                                           "Avg Err: -0.123",
                                           "Rel Err: 4.57",
                                           "Std Err: 0.50",
                                           "Abs Err: 0.3"};
    EXPECT_EQ(texts, want);
    EXPECT_DOUBLE_EQ(key.texts.back().y, -0.95 - 3 * 0.15);

    for (StatisticLine& l : in.lines) l.use = false;
    in.onPage = in.separator = true;
    key = Key(in, measure);
    EXPECT_DOUBLE_EQ(key.height, 0.98);
    EXPECT_EQ(key.texts.size(), 6u);            // no statistics
    EXPECT_EQ(key.texts[0].colour, 0xFFFFFFu);  // the title on the blue band
    EXPECT_DOUBLE_EQ(key.texts[0].x, key.width / 2);
    EXPECT_EQ(key.lines.back().x1, key.width);  // the separator across the box

    in.height = KeyHeight(false);
    EXPECT_EQ(Key(in, measure).texts.size(), 3u);  // the model's part only
}
