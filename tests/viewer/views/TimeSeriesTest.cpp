#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "CommaLocale.h"
#include "PickGrid.h"
#include "TimeSeriesChart.h"
#include "TimeSeriesData.h"
#include "ViewsFixture.h"

using namespace TimeSeries;

namespace {

Item Named(const std::vector<Item>& items, const std::string& name) {
    for (const Item& item : items)
        if (item.name == name) return item;
    ADD_FAILURE() << "no item " << name;
    return {};
}

Selection Multi(const Item& item) {
    return {true, 0, {item}};
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(TimeSeriesPicks, TenEntriesAtMostAndTheListStaysContiguous) {
    PickList picks;
    for (int s = 2; s <= 10; ++s) EXPECT_EQ(picks.ToggleCell(s, 3, 1), PickList::Change::Added);
    EXPECT_EQ(picks.ToggleOutlet(), PickList::Change::Added);
    EXPECT_EQ(picks.ToggleCell(12, 3, 3), PickList::Change::Full);
    EXPECT_EQ(picks.Count(), 10);
    EXPECT_EQ(picks.ToggleCell(4, 3, 1), PickList::Change::Removed);  // picked again: removed
    EXPECT_EQ(picks.Entries()[2], (Pick{5, 3, 1}));
    EXPECT_TRUE(picks.HasOutlet());
    EXPECT_EQ(picks.ToggleOutlet(), PickList::Change::Removed);
    EXPECT_FALSE(picks.HasOutlet());
    EXPECT_EQ(picks.ToggleCell(12, 3, 3), PickList::Change::Added);
    EXPECT_EQ(PickList::CellLine(picks.Entries().back()), "      3       12        3");
    EXPECT_EQ(PickList::CellLine({-1, 0, 1}), "** Outlet **");
}

// A cell offers every written constituent, switched off or not, each at its own block; the outlet
// offers its columns, which skip the switched-off one and still name the right block.
TEST(TimeSeriesItems, CellAndOutletListsNameTheirOwnBlocksAndColumns) {
    ViewsFixture f;
    ASSERT_TRUE(f.reader.IsOpen());
    const std::vector<Item> cell = CellItems(*f.file);
    ASSERT_EQ(cell.size(), 8u);
    EXPECT_EQ(cell[4].name, "AGE");
    EXPECT_EQ(cell[4].position, 4);
    EXPECT_EQ(cell[4].column, Item::kNone);  // switched off: no outflow column
    EXPECT_EQ(cell[5].column, 2);            // "Dissolved oxygen": the second constituent column
    EXPECT_EQ(cell.back().name, kWaterSurface);

    const std::vector<Item> alone = OutletItems(*f.file, true);
    const std::vector<std::string> names = {"Flow", "Temperature", "Tracer", "Dissolved oxygen", "Phosphate"};
    ASSERT_EQ(alone.size(), names.size());
    for (size_t n = 0; n < names.size(); ++n) EXPECT_EQ(alone[n].name, names[n]);
    EXPECT_EQ(alone[3].position, 5);
    EXPECT_EQ(alone[3].column, 2);

    PickList picks;
    picks.ToggleOutlet();
    EXPECT_EQ(ItemsFor(*f.file, picks).front().name, "Flow");
    picks.ToggleCell(3, 3, 1);
    EXPECT_EQ(ItemsFor(*f.file, picks).front().name, "Temperature");
}

// Negative values are data, count in the extremes and are drawn: velocities of reversing flow, a
// temperature below zero in every other record and a concentration below zero throughout. The
// inactive-cell value and cells without a cell are gaps; a series with no data keeps the empty extremes.
TEST(TimeSeriesRead, NegativesAreDataAndOnlyInactiveValuesAreGaps) {
    ViewsFixture f([](int p, int i, int k, int64_t r) {
        const float v = LinkageContent::DefaultValue(p, i, k, r);
        return (p == 2 && r % 2 == 1) || p == 3 ? -v : v;  // temperature, tracer
    });
    PickList picks;
    picks.ToggleCell(3, 3, 1);  // holds a gap in record 2 of the temperature
    picks.ToggleCell(4, 2, 1);
    picks.ToggleCell(3, 1, 1);  // layer 1: no cell
    const Frame frame{0.75, 0.6, 8, 5};
    for (const char* name : {"Horizontal Velocity", "Temperature", "Tracer"}) {
        Loaded<Data> read = Read(f.reader, picks, Multi(Named(CellItems(*f.file), name)));
        ASSERT_TRUE(read) << read.outcome.Message();
        Data& d = read.value;
        ASSERT_EQ(d.series.size(), 3u);
        const int p = std::string(name) == "Temperature" ? 2 : std::string(name) == "Tracer" ? 3 : 0;
        float lowest = kNoMin;
        for (size_t k = 0; k < 2; ++k) {
            const Series& s = d.series[k];
            ASSERT_EQ(s.x.size(), 6u);
            float lo = kNoMin, hi = kNoMax;
            for (int64_t r = 0; r < 6; ++r) {
                EXPECT_EQ(s.x[static_cast<size_t>(r)], f.content.jday(r));
                const float want = f.Expected(p, s.pick.segment, s.pick.layer, r);
                if (want == -9999.0f) {
                    EXPECT_TRUE(std::isnan(s.value[static_cast<size_t>(r)])) << name << " r " << r;
                    continue;
                }
                EXPECT_EQ(s.value[static_cast<size_t>(r)], want);
                lo = std::min(lo, want), hi = std::max(hi, want);
            }
            EXPECT_EQ(s.min, lo) << name;
            EXPECT_EQ(s.max, hi) << name;
            EXPECT_LT(s.min, 0.0f) << name;
            if (p != 2) {
                EXPECT_LT(s.max, 0.0f) << name;  // every value here is negative
            } else {
                EXPECT_GT(s.max, 0.0f);
            }
            lowest = std::min(lowest, lo);
        }
        EXPECT_TRUE(std::isnan(d.series[0].value[2]) == (p == 2));
        EXPECT_FALSE(d.series[2].HasData());
        EXPECT_EQ(d.series[2].min, kNoMin);
        EXPECT_DOUBLE_EQ(d.timeMin, 1000.0);
        EXPECT_DOUBLE_EQ(d.timeMax, 1002.5);

        // Drawn: the automatic value axis reaches down to the lowest value and every record is on the
        // plot, as a point at its own height or, for the one gap, on the bottom edge.
        ValueAxis valueAxis, timeAxis;
        valueAxis.Auto = timeAxis.Auto = true;
        const Range value = ValueAxisRange(valueAxis, d), time = TimeAxisRange(timeAxis, d);
        EXPECT_LE(value.min, lowest) << name;
        for (size_t k = 0; k < 2; ++k) {
            const Series& s = d.series[k];
            const std::vector<PathPoint> path = SeriesPath(s, time, value, frame, false);
            ASSERT_EQ(path.size(), 6u) << name;
            for (size_t r = 0; r < 6; ++r) {
                EXPECT_EQ(path[r].gap, std::isnan(s.value[r])) << name << " r " << r;
                if (path[r].gap) continue;
                EXPECT_NEAR(path[r].y, (s.value[r] - value.min) / value.PerInch(frame.height) + frame.bottom,
                            1e-9)
                    << name << " r " << r;
            }
        }
    }
}

TEST(TimeSeriesRead, SingleCellTakesTenParametersAndIsNormalised) {
    ViewsFixture f;
    PickList picks;
    picks.ToggleCell(3, 4, 1);
    Selection sel{false, 0, {}};
    std::vector<Item> cell = CellItems(*f.file);
    for (int n = 0; n < 2; ++n) sel.items.insert(sel.items.end(), cell.begin(), cell.end());  // 16 items
    const Loaded<Data> read = Read(f.reader, picks, sel);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.outcome.Message(), kTooManyParameters);
    ASSERT_EQ(read.value.series.size(), 10u);
    EXPECT_TRUE(read.value.Normalised());
    const Series& surface = read.value.series[7];
    EXPECT_EQ(surface.name, kWaterSurface);
    for (int64_t r = 0; r < 6; ++r) EXPECT_EQ(surface.value[static_cast<size_t>(r)], f.content.surface(3, r));
    EXPECT_EQ(read.value.series[4].value[1], f.content.value(4, 3, 4, 1));  // the switched-off constituent

    sel.items.resize(1);
    EXPECT_FALSE(Read(f.reader, picks, sel).value.Normalised());
}

// The outlet's series ends at its last outflow record: four points against six snapshots.
TEST(TimeSeriesRead, OutletSeriesEndAtTheirLastOutflowRecord) {
    ViewsFixture f;
    PickList picks;
    picks.ToggleOutlet();
    const Loaded<Data> flow = Read(f.reader, picks, Multi(Named(ItemsFor(*f.file, picks), "Flow")));
    ASSERT_TRUE(flow) << flow.outcome.Message();
    const Series& s = flow.value.series.at(0);
    ASSERT_EQ(s.x.size(), 4u);
    for (int64_t r = 0; r < 4; ++r) {
        EXPECT_EQ(s.x[static_cast<size_t>(r)], f.content.outflowJday(r));
        EXPECT_EQ(s.value[static_cast<size_t>(r)], f.content.outflowValue(r, 2));
    }
    EXPECT_DOUBLE_EQ(flow.value.timeMax, f.content.outflowJday(3));

    // With a cell beside it, the constituent column's cell series reads that constituent's own block.
    picks.ToggleCell(3, 3, 1);
    const Loaded<Data> both =
        Read(f.reader, picks, Multi(Named(ItemsFor(*f.file, picks), "Dissolved oxygen")));
    ASSERT_TRUE(both);
    ASSERT_EQ(both.value.series.size(), 2u);
    EXPECT_EQ(both.value.series[0].value[1], f.content.outflowValue(1, 5));
    EXPECT_EQ(both.value.series[1].value[1], f.content.value(5, 3, 3, 1));
    EXPECT_DOUBLE_EQ(both.value.timeMax, 1002.5);

    // The outlet alone with a parameter it has no column for.
    PickList outlet;
    outlet.ToggleOutlet();
    const Loaded<Data> bad = Read(f.reader, outlet, Multi(Named(CellItems(*f.file), kWaterSurface)));
    EXPECT_EQ(bad.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(bad.outcome.Message(), kInvalidOutlet);
}

// A file of outflow records alone: its outlet is read, while a cell, which has no value to draw, is
// told so rather than drawn as an empty chart.
TEST(TimeSeriesRead, AFileOfOutflowRecordsAloneDrawsItsOutletAndTellsOfACell) {
    ViewsFixture f;
    LinkageContent content = f.content;
    content.records = 0;
    const std::string path = f.folder.File("outflow.qxl");
    LinkageWriter::WriteFile(path, content);
    std::shared_ptr<const LinkageFile> file;
    ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    PickList picks;
    picks.ToggleOutlet();
    const Loaded<Data> flow = Read(reader, picks, Multi(Named(ItemsFor(*file, picks), "Flow")));
    ASSERT_TRUE(flow) << flow.outcome.Message();
    EXPECT_EQ(flow.value.series.at(0).x.size(), size_t{ViewsFixture::kOutflows});
    picks.ToggleCell(3, 3, 1);
    const Loaded<Data> both = Read(reader, picks, Multi(Named(ItemsFor(*file, picks), "Temperature")));
    EXPECT_EQ(both.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(both.outcome.Message(), "The file " + path + " has no time step or no branch to show.");
}

TEST(TimeSeriesChart, AxesFollowTheDataAndTheFlatAndEmptySeriesRules) {
    Data d;
    d.multiCell = true;
    Series flat, empty, wide;
    flat.name = "Temperature";
    flat.min = flat.max = 4.0f;
    wide.min = -2.0f, wide.max = 3.0f;
    d.series = {flat, empty, wide};
    d.timeMin = 1000, d.timeMax = 1014;
    ValueAxis value, time;
    value.Auto = time.Auto = true;
    const Range v = ValueAxisRange(value, d);
    EXPECT_EQ(v.min, -2.0);
    EXPECT_EQ(v.max, 4.0);
    EXPECT_DOUBLE_EQ(v.major, 0.6);
    EXPECT_EQ(value.Title.Caption, "Temperature");
    EXPECT_EQ(value.MaxValue, 4.0);
    EXPECT_EQ(d.series[0].max, 4.0f);  // the legend shows the values as they are
    // One value throughout is centred on the axis, and so drawn in the middle of the plot.
    Data one = d;
    one.series = {flat, empty};
    const Range c = ValueAxisRange(value, one);
    EXPECT_EQ(c.min, 3.5);
    EXPECT_EQ(c.max, 4.5);
    Series level = flat;
    level.x = {1000, 1014};
    level.value = {4.0f, 4.0f};
    const Frame frame{1, 1, 7, 4};
    const std::vector<PathPoint> middle = SeriesPath(level, TimeAxisRange(time, d), c, frame, false);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_DOUBLE_EQ(middle[1].y, 1 + 4 * 0.5);
    const std::vector<PathPoint> normalised =
        SeriesPath(level, TimeAxisRange(time, d), {0, 1, 0.1, 0}, frame, true);
    ASSERT_EQ(normalised.size(), 2u);
    EXPECT_DOUBLE_EQ(normalised[0].y, 1 + 4 * 0.5);
    const Range t = TimeAxisRange(time, d);
    EXPECT_DOUBLE_EQ(t.major, 2.0);
    EXPECT_DOUBLE_EQ(t.minor, 1.0);

    d.multiCell = false;
    const Range n = ValueAxisRange(value, d);
    EXPECT_EQ(n.max, 1.0);
    EXPECT_EQ(value.Title.Caption, kNormalisedTitle);

    value.Auto = false;
    value.MinValue = 10, value.MaxValue = 20, value.MajorInc = 5;
    d.multiCell = true;
    EXPECT_EQ(ValueAxisRange(value, d).max, 20.0);
}

// Points on a 1-inch-per-unit frame: a gap sits on the bottom edge and breaks the line, a point off the
// value axis is left out and the line joins across it, and a day going back ends the series.
TEST(TimeSeriesChart, PathsBreakAtGapsAndEndWhenDaysGoBack) {
    Series s;
    s.x = {0, 1, 2, 3, 4, 5, 4.5, 6};
    s.value = {1, 2, kGap, 3, 9, 2, 1, 1};
    s.min = 1, s.max = 3;
    const Frame frame{1, 1, 6, 4};
    const Range time{0, 6, 1, 0}, value{0, 4, 1, 0};
    const std::vector<PathPoint> path = SeriesPath(s, time, value, frame, false);
    ASSERT_EQ(path.size(), 5u);
    const bool draws[] = {false, true, false, false, true};
    const double ys[] = {2, 3, 1, 4, 3};
    for (size_t n = 0; n < path.size(); ++n) {
        EXPECT_EQ(path[n].draw, draws[n]) << n;
        EXPECT_DOUBLE_EQ(path[n].y, ys[n]) << n;
    }
    EXPECT_TRUE(path[2].gap);
    EXPECT_DOUBLE_EQ(path[4].x, 6.0);  // day 5; the 9 of day 4 lies above the axis

    const std::vector<PathPoint> normalised = SeriesPath(s, time, Range{0, 1, 0.1, 0}, frame, true);
    EXPECT_DOUBLE_EQ(normalised[1].y, 1 + 4 * 0.5);
}

TEST(TimeSeriesChart, LegendsNameTheSeriesAsTheExportWritesThem) {
    Data d;
    Series cell, outlet;
    cell.pick = {12, 3, 2};
    cell.name = "Temperature";
    cell.min = 0.5f, cell.max = 12345678.0f;
    outlet.pick = {-1, 0, 1};
    outlet.name = "Flow";
    d.series = {cell, outlet};
    const Legend multi = LegendFor(d, {});
    EXPECT_DOUBLE_EQ(multi.height, 0.75);
    EXPECT_EQ(multi.names, (std::vector<std::string>{" 2  12  3", kOutletLine}));
    d.multiCell = false;
    const Legend single = LegendFor(d, {true, false});
    EXPECT_DOUBLE_EQ(single.width, 2.4);
    EXPECT_EQ(single.names[0], "Temperature .50 1.23e+07");
    EXPECT_EQ(single.names[1], "Flow  ");  // no data, no extremes
    EXPECT_FALSE(single.samples[1].line);

    // Measured on the target, the columns stand a tenth of an inch apart whatever their texts, and the
    // legend widens to hold them: no name runs into its minimum, no header into the next.
    const TextMeasure measure = [](const std::string& text, double) { return 0.07 * double(text.size()); };
    d.series[0].name = "Dissolved oxygen";
    const Legend spaced = LegendFor(d, {true, true}, measure);
    std::vector<std::vector<const LegendText*>> rows;  // name, minimum, maximum
    for (const LegendText& t : spaced.texts) {
        if (t.alignment == 2)
            rows.push_back({&t});
        else if (t.alignment == 8 && !rows.empty() && rows.back().size() < 3)
            rows.back().push_back(&t);
    }
    ASSERT_EQ(rows.size(), 3u);  // the headers and two series
    EXPECT_EQ(rows[0][1]->text, "Minimum");
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        EXPECT_LE(row[0]->x + measure(row[0]->text, 8) + 0.1, row[1]->x - measure(row[1]->text, 8) + 1e-9)
            << row[0]->text;
        EXPECT_LE(row[1]->x + 0.1, row[2]->x - measure(row[2]->text, 8) + 1e-9) << row[1]->text;
        EXPECT_LE(row[2]->x, spaced.width);
    }
    EXPECT_GT(spaced.width, 2.4);
}

// The extremes in exponent form ("0.00e+00") are written as every other number text: with a point in
// a decimal-comma locale too, and rounded as the shown numbers are, halves away from zero.
TEST(TimeSeriesChart, LegendExtremesInExponentFormAreTheSameInEveryLocale) {
    struct Case {
        float min, max;
        const char* name;
    };
    const Case cases[] = {
        {0.5f, 12345678.0f, "Flow .50 1.23e+07"},
        {-0.000015f, 2.5e9f, "Flow -1.50e-05 2.50e+09"},
        {1, 11250000.0f, "Flow 1.00 1.13e+07"},  // a half, exactly as the single holds it
    };
    const auto check = [&cases](const char* locale) {
        for (const Case& c : cases) {
            Data d;
            Series s;
            s.pick = {-1, 0, 1};
            s.name = "Flow";
            s.min = c.min, s.max = c.max;
            d.series = {s};
            d.multiCell = false;
            EXPECT_EQ(LegendFor(d, {true}).names[0], c.name) << locale;
        }
    };
    check("C");
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    check("de_DE.UTF-8");
}

// Every point from the first to the last the time axis holds (the axis here ends on the last record), the
// gap as -999, days as numbers even from day 1000 on, values as the singles they are.
TEST(TimeSeriesChart, SeriesTextHoldsEveryPointFromTheFirst) {
    ViewsFixture f;
    PickList picks;
    picks.ToggleCell(3, 3, 1);
    picks.ToggleOutlet();
    const Loaded<Data> read = Read(f.reader, picks, Multi(Named(ItemsFor(*f.file, picks), "Temperature")));
    ASSERT_TRUE(read);
    const Legend legend = LegendFor(read.value, {});
    const std::string path = f.folder.File("series.txt");
    ASSERT_TRUE(ExportSeriesText(path, read.value, legend, Range{1000, 1002.5, 0, 0}));
    std::string want = " 6 \t 1  3  3\r\n";
    for (int64_t r = 0; r < ViewsFixture::kRecords; ++r) {
        const float v = f.Expected(2, 3, 3, r);
        std::ostringstream line;
        line << General_Utilities::ToText(f.content.jday(r)) << '\t'
             << (v == -9999.0f ? std::string("-999") : General_Utilities::ShortestText(v)) << "\r\n";
        want += line.str();
    }
    const std::string text = ReadText(path);
    EXPECT_EQ(text.substr(0, want.size()), want);
    EXPECT_NE(text.find(" 4 \t** Outlet **\r\n1000\t"), std::string::npos) << text;
    EXPECT_EQ(text.find("-9999"), std::string::npos);
}

// The cell grid's distance labels stand whole on the picture at every width: a branch's distances read
// like "30257.60150", and the one on the axis' end, centred 0.25 in from the picture's edge, used to be cut
// there. The end of the range stays labelled, and no two labels run into each other.
TEST(PickGrid, DistanceLabelsStandWholeOnThePicture) {
    ViewsFixture f;
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    for (const double widthIn : {3.5, 5.0, 6.3, 9.1}) {
        SCOPED_TRACE(widthIn);
        Plotting_Module::PlotPicture picture(QSize(static_cast<int>(widthIn * 96), 400), 96, 96);
        ValueAxis x, y;
        y.Auto = true;
        // The range of the branch as the user keeps it, labelled with the decimals its step asks for.
        x.LabelDecimals = -999;
        x.Auto = false;
        x.RangeSet = true;
        x.RangeBranch = 1;
        x.MinValue = -258, x.MaxValue = 30257.6015, x.MajorInc = (x.MaxValue - x.MinValue) / 10;
        PickList picks;
        GridInputs in;
        in.file = f.file.get();
        in.distanceAxis = &x;
        in.elevationAxis = &y;
        in.picks = &picks;
        const GridDrawing g = DrawPickGrid(chart, picture, in);
        ASSERT_TRUE(g.drawn);
        ASSERT_DOUBLE_EQ(g.placement.distanceMax, 30257.6015);

        // On the picture: nothing at its side edges, and the end label's ink right of the axis' end.
        const QImage& image = picture.Image();
        const auto inkIn = [&image](int from, int to) {
            for (int px = from; px <= to; ++px)
                for (int py = 0; py < image.height(); ++py)
                    if (qGray(image.pixel(px, py)) < 224) return true;  // small text is drawn grey
            return false;
        };
        const int last = image.width() - 1;
        EXPECT_FALSE(inkIn(last - 1, last)) << "a label cut at the right edge";
        EXPECT_FALSE(inkIn(0, 1)) << "a label cut at the left edge";  // "Outlet" too
        const int axisEnd = static_cast<int>((widthIn - 0.25) * 96);
        EXPECT_TRUE(inkIn(axisEnd + 3, last)) << "the end of the range unlabelled";

        // Where they were drawn: inside the picture, apart from one another.
        EXPECT_GE(g.distanceLabels.size(), size_t{3});  // two levels at least, and the title
        for (size_t i = 0; i < g.distanceLabels.size(); ++i) {
            const FrameClip::Frame& a = g.distanceLabels[i];
            EXPECT_GE(a.left, 0);
            EXPECT_LE(a.right, widthIn);
            EXPECT_GE(a.bottom, 0);
            for (size_t j = i + 1; j < g.distanceLabels.size(); ++j) {
                const FrameClip::Frame& b = g.distanceLabels[j];
                EXPECT_FALSE(a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
                    << "labels " << i << " and " << j << " overlap";
            }
        }
    }
}
