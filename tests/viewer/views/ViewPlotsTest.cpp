// The views' charts painted through the engine: the time-series chart, the vertical profile with its
// key and the pick grid, on a metafile recording (600 units per inch, y downward), a bitmap page and
// the printer, and the outputs that must leave nothing behind when they fail.
#include <gtest/gtest.h>

#include <QColor>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "PagePlots.h"
#include "PickGrid.h"
#include "PostDrawing.h"
#include "ProfilePlot.h"
#include "ProgramSettings.h"
#include "RecordingChart.h"
#include "TempDir.h"
#include "TimeSeriesPlot.h"
#include "ViewsFixture.h"

using namespace Plotting_Module;
using General_Utilities::ColorBlack;
using General_Utilities::ColorRed;
using Kind = MetaRecord::Kind;

namespace {

constexpr Colour kGreen = 0x008000;

std::vector<const MetaRecord*> Of(const Metafile& m, Kind kind) {
    std::vector<const MetaRecord*> out;
    for (const MetaRecord& r : m.Records())
        if (r.kind == kind) out.push_back(&r);
    return out;
}

std::vector<const MetaRecord*> LinesOf(const Metafile& m, Colour colour) {
    std::vector<const MetaRecord*> out;
    for (const MetaRecord* r : Of(m, Kind::Polyline))
        if (r->pen >= 0 && m.Pen(r->pen).colour == static_cast<MetaColour>(colour)) out.push_back(r);
    return out;
}

QStringList TextsOf(const Metafile& m) {
    QStringList texts;
    for (const MetaRecord* r : Of(m, Kind::Text)) texts << r->text;
    return texts;
}

const TimeSeries::Item& Named(const std::vector<TimeSeries::Item>& items, const std::string& name) {
    for (const TimeSeries::Item& item : items)
        if (item.name == name) return item;
    throw std::runtime_error("no item " + name);
}

// A time-series chart of the fixture: the temperature at the cell with a gap and at one without.
struct SeriesChart {
    ViewsFixture f;
    TimeSeries::Data data;
    ValueAxis timeAxis, valueAxis;
    SeriesList styles = SeriesList(11);
    TimeSeries::ChartRecords records;

    SeriesChart() {
        TimeSeries::PickList picks;
        picks.ToggleCell(ViewsFixture::kGapSegment, ViewsFixture::kGapLayer, 1);
        picks.ToggleCell(2, 2, 1);
        const Loaded<TimeSeries::Data> read = TimeSeries::Read(
            f.reader, picks, {true, 0, {Named(TimeSeries::CellItems(*f.file), "Temperature")}});
        EXPECT_TRUE(read) << read.outcome.Message();
        data = read.value;
        timeAxis.Auto = valueAxis.Auto = true;
        timeAxis.Title.Caption = "Elapsed Time (days)";
        styles[1].MainStyle.MainLine.LineThickness = 0.01f;
        styles[1].MainStyle.MainLine.LineColor = ColorRed;
        styles[2].MainStyle.MainLine.LineThickness = 0.02f;
        styles[2].MainStyle.MainLine.LineColor = kGreen;
        records.timeAxis = &timeAxis;
        records.valueAxis = &valueAxis;
        records.headings[0].Caption = "Reservoir run";
        records.headings[0].TextSize = 12;
        records.headings[1].Caption = "Water year 2005";
        records.headings[1].TextSize = 10;
        records.styles = &styles;
        records.companyLines = {"Lakeside Hydrology", "2 Weir Lane", "", ""};
    }
    ViewOutput::PagePainter Painter(TimeSeries::Drawing* drawn = nullptr) {
        return [this, drawn](Chart& chart, PlotPicture& picture) {
            Loaded<TimeSeries::Drawing> d =
                TimeSeries::DrawTimeSeries(chart, picture, nullptr, TimeSeries::Surface::Page, data, records);
            if (drawn) *drawn = d.value;
            return d.outcome;
        };
    }
};

}  // namespace

// A metafile page of 9 x 6.5 in: the axes take the days and values read and the series' name, each
// series is a line in its own style broken at its gap, and the heading and the legend box are there.
TEST(TimeSeriesPlot, MetafilePageHoldsAxesSeriesHeadingAndLegend) {
    SeriesChart s;
    RecordingChart rc;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    const Loaded<TimeSeries::Drawing> drawn = TimeSeries::DrawTimeSeries(
        rc.chart, rc.picture, nullptr, TimeSeries::Surface::Page, s.data, s.records);
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    const auto m = rc.End();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Width(), 9 * 600);
    EXPECT_EQ(m->Height(), 6.5 * 600);
    EXPECT_EQ(s.timeAxis.MinValue, 1000.0);
    EXPECT_EQ(s.timeAxis.MaxValue, 1002.5);
    EXPECT_EQ(s.valueAxis.Title.Caption, "Temperature");
    // The gap at record 2 of the first series breaks its line in two; each series also has its
    // sample in the legend.
    EXPECT_EQ(LinesOf(*m, ColorRed).size(), 2u + 1);
    const auto green = LinesOf(*m, kGreen);
    ASSERT_EQ(green.size(), 1u + 1);
    EXPECT_EQ(green[0]->points.size(), static_cast<size_t>(ViewsFixture::kRecords));
    EXPECT_EQ(green[1]->points.size(), 2u);
    const QStringList texts = TextsOf(*m);
    for (const char* t : {"Reservoir run", "Water year 2005", "Legend", "Br", "Seg", "Lay",
                          "Elapsed Time (days)", "Temperature"})
        EXPECT_TRUE(texts.contains(t)) << t;
    // The two heading lines stand one below the other, centred over the plot and above its frame.
    const auto baseline = [&m](const char* text) {
        for (const MetaRecord* r : Of(*m, Kind::Text))
            if (r->text == text) return r->origin.y;
        return int32_t{-1};
    };
    const int32_t frameTop = RoundDevice((6.5 - drawn.value.frame.bottom - drawn.value.frame.height) * 600);
    EXPECT_LT(baseline("Reservoir run"), baseline("Water year 2005"));
    EXPECT_LT(baseline("Water year 2005"), frameTop);
    EXPECT_GT(baseline("Reservoir run"), 0);
    // The legend box sits at its fractions of the plot area, on the page's background.
    const TimeSeries::Drawing& d = drawn.value;
    EXPECT_DOUBLE_EQ(d.legendLeft, 0.02 * d.frame.width + d.frame.left);
    const auto boxes = Of(*m, Kind::Polygon);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const MetaRecord* r) {
        return r->points.front() ==
               DevicePoint{RoundDevice(d.legendLeft * 600), RoundDevice((6.5 - d.legendTop) * 600)};
    }));
}

// Without data in any series the automatic value axis spans 0 .. 1 and only gaps are marked; a single
// record still gives the time axis a length.
TEST(TimeSeriesPlot, NoDataAndASingleRecordStillLayOutAChart) {
    SeriesChart s;
    for (TimeSeries::Series& series : s.data.series) {
        std::fill(series.value.begin(), series.value.end(), TimeSeries::kGap);
        series.min = TimeSeries::kNoMin;
        series.max = TimeSeries::kNoMax;
        series.x.resize(1);
        series.value.resize(1);
    }
    s.data.timeMax = s.data.timeMin;
    RecordingChart rc;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    const Loaded<TimeSeries::Drawing> drawn = TimeSeries::DrawTimeSeries(
        rc.chart, rc.picture, nullptr, TimeSeries::Surface::Page, s.data, s.records);
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    rc.End();
    EXPECT_FALSE(drawn.value.valueRangeUsable);
    EXPECT_EQ(s.valueAxis.MinValue, 0.0);
    EXPECT_EQ(s.valueAxis.MaxValue, 1.0);
    EXPECT_EQ(s.timeAxis.MaxValue, s.timeAxis.MinValue + 1);
}

// The window draws its legend into a picture of its own at the legend's place; a bitmap page is the
// chart at the page's pixel size with the legend on it; a page too large for memory is refused.
TEST(TimeSeriesPlot, WindowLegendAndBitmapPage) {
    SeriesChart s;
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture window(QSize(960, 600), 96, 96), legend(QSize(960, 600), 96, 96);
    const Loaded<TimeSeries::Drawing> drawn =
        TimeSeries::DrawTimeSeries(chart, window, &legend, TimeSeries::Surface::Window, s.data, s.records);
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    EXPECT_EQ(legend.Geometry().size(), QSize(134, 72));  // 1.4 x 0.75 in
    EXPECT_EQ(legend.Geometry().left(), std::lround(drawn.value.legendLeft * 96));
    EXPECT_NE(legend.Image().pixel(2, 2), window.BackColor);

    TimeSeries::Drawing onPage;
    const Loaded<QImage> image = ViewOutput::PaintImage(chart, 9, 6.5, 96, s.Painter(&onPage));
    ASSERT_TRUE(image) << image.outcome.Message();
    EXPECT_EQ(image.value.size(), QSize(864, 624));
    EXPECT_EQ(QColor(image.value.pixel(1, 1)), QColor(Qt::white));
    // The legend box's outline runs along its top edge.
    const int top = static_cast<int>(std::lround((6.5 - onPage.legendTop) * 96));
    const int left = static_cast<int>(std::lround(onPage.legendLeft * 96));
    int dark = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int x = left + 5; x < left + 100; ++x)
            dark += QColor(image.value.pixel(x, top + dy)).value() < 100;
    EXPECT_GT(dark, 80);
    EXPECT_FALSE(ViewOutput::PaintImage(chart, 9, 6.5, 5000, s.Painter()));
    EXPECT_EQ(chart.State.OutputState, PlotOutputState::Screen);
}

// The printed page carries the title block below the plot; a metafile that cannot be written leaves
// no file, and the page margins and the target are as they were.
TEST(TimeSeriesPlot, PrintAndMetafileExports) {
    SeriesChart s;
    TempDir dir;
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture scratch(QSize(100, 100), 96, 96);
    QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    PdfPrintTarget printer(dir.Path() / "chart.pdf", layout, 300);
    chart.SetPrinter(&printer);
    TimeSeries::Drawing printed;
    const Outcome p = ViewOutput::PrintChart(chart, scratch, s.Painter(&printed));
    ASSERT_TRUE(p) << p.Message();
    EXPECT_GT(std::filesystem::file_size(dir.Path() / "chart.pdf"), 1000u);
    EXPECT_NEAR(printed.frame.bottom, 1 + 1.35, 0.01);  // above the title block inside the 1 in margin
    EXPECT_NEAR(printed.pageWidth, 8.5, 0.01);
    // Without company lines (the start state) the page has no title block: no band, no texts of it, and
    // the plot reaches down to the axes' own room.
    size_t lines[2] = {0, 0};
    s.records.border.LineThickness = 0.01f;
    for (const bool block : {true, false}) {
        if (!block) s.records.companyLines = {};
        RecordingChart rc;
        rc.Begin(9, 6.5);
        rc.chart.SetPlotScale(rc.picture, 0, 6.5, 9, 0);
        const double width = QXPost_Module::DrawTitleBlock(rc.chart, 0.5, 0.5, 8, 5.5, s.records.companyLines,
                                                           s.records.border);
        const auto m = rc.End();
        ASSERT_TRUE(m);
        EXPECT_EQ(TextsOf(*m).contains("Lakeside Hydrology"), block);
        EXPECT_EQ(width > 0, block);
        lines[block ? 0 : 1] = Of(*m, Kind::Polyline).size();
    }
    EXPECT_GT(lines[0], lines[1]);  // the band and its separator, beside the frame
    EXPECT_GT(lines[1], 0u);        // the frame is drawn all the same
    TimeSeries::Drawing plain;
    ASSERT_TRUE(ViewOutput::PrintChart(chart, scratch, s.Painter(&plain)));
    EXPECT_NEAR(plain.frame.bottom, 1 + 0.6, 0.01);

    const Outcome saved = ViewOutput::ExportMetafile(chart, scratch, dir.Path() / "TS_run.emf", s.Painter());
    ASSERT_TRUE(saved) << saved.Message();
    EXPECT_GT(std::filesystem::file_size(dir.Path() / "TS_run.emf"), 1000u);
    const std::filesystem::path missing = dir.Path() / "no such folder" / "TS_run.emf";
    EXPECT_TRUE(ViewOutput::ExportMetafile(chart, scratch, missing, s.Painter()).IsFailure());
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_EQ(page.LeftMargin, 1.0f);
    EXPECT_EQ(page.TopMargin, 1.0f);
    EXPECT_EQ(chart.State.OutputState, PlotOutputState::Screen);
}

namespace {

struct ProfileChartFixture {
    ViewsFixture f;
    VerticalProfile::Profile profile;
    ValueAxis value, elevation;
    VerticalProfile::ChartRecords records;

    ProfileChartFixture() {
        const Loaded<VerticalProfile::Profile> read = VerticalProfile::Read(f.reader, 1, 3, 2, 1, 2000.0f);
        EXPECT_TRUE(read) << read.outcome.Message();
        profile = read.value;
        value.LabelDecimals = -999;
        value.Auto = true;
        records.valueAxis = &value;
        records.elevationAxis = &elevation;
        records.segment = 3;
        records.currentJday = 1000.5f;
    }
    // The chart drawn on a metafile page of 4 x 6 in.
    Loaded<VerticalProfile::Drawing> DrawOnPage(RecordingChart& rc) {
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        return VerticalProfile::DrawProfile(rc.chart, rc.picture, nullptr, VerticalProfile::Surface::Page, 4, 6,
                                            f.reader, profile, records);
    }
};

}  // namespace

// The model's profile in red through every wet layer, the surface dashed across the plot, the heading,
// and the key as a yellow box with its blue band on the page, kept inside the page.
TEST(ProfilePlot, MetafilePageHoldsProfileSurfaceHeadingAndKey) {
    ProfileChartFixture p;
    p.records.keyLeft = 50;  // placed beyond the page: drawn at its right edge
    p.records.keyTop = 0.35;
    RecordingChart rc;
    const Loaded<VerticalProfile::Drawing> drawn = p.DrawOnPage(rc);
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    const auto m = rc.End();
    EXPECT_EQ(m->Width(), 4 * 600);
    const auto red = LinesOf(*m, VerticalProfile::kModelRed);
    ASSERT_EQ(red.size(), 2u);  // the profile, and the key's sample
    EXPECT_EQ(red[0]->points.size(), p.profile.value.size());
    const auto surface = std::find_if(m->Records().begin(), m->Records().end(), [&](const MetaRecord& r) {
        return r.kind == Kind::Polyline && !m->Pen(r.pen).dashes.empty();
    });
    ASSERT_NE(surface, m->Records().end());
    EXPECT_EQ(surface->points.front().x, RoundDevice(drawn.value.frame.left * 600));
    EXPECT_GE(drawn.value.frame.left, 0.6);
    EXPECT_EQ(surface->points.back().x, RoundDevice((4 - 0.25) * 600));
    const QStringList texts = TextsOf(*m);
    for (const char* t : {"Segment:  3", "Key", "Model:", "JDate: 1000.5"})
        EXPECT_TRUE(texts.contains(t)) << t;
    const VerticalProfile::Drawing& d = drawn.value;
    EXPECT_DOUBLE_EQ(d.keyLeft, 4 - d.key.width);
    EXPECT_TRUE(d.key.onPage);
    EXPECT_TRUE(p.elevation.RangeSet);  // the first drawing fixed the elevation range
}

// In the window the key is a picture of its own, yellow under a blue band, at its place; measured
// profiles add the data block and make it tall.
TEST(ProfilePlot, WindowKeyAndMeasuredProfiles) {
    ProfileChartFixture p;
    CompareData data;
    data.loaded = true;
    data.columnRow = {2};
    MeasuredProfile mp;
    mp.segment = 3;
    mp.station = "12.5";
    mp.depth = {0.5f, 2.5f};
    const float t = p.f.content.value(2, 3, 3, 1);
    mp.value = {t, t + 0.5f};
    data.profiles.push_back(mp);
    p.records.measured = &data;
    p.records.options.use = true;
    p.records.options.segment = 3;
    p.records.options.row = 2;
    p.records.options.position = 2;
    p.records.statisticLines = {
        VerticalProfile::StatisticLine{"Avg Err:"}, {"Rel Err:"}, {"Std Err:"}, {"Abs Err:"}};
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture window(QSize(420, 700), 96, 96), key(QSize(420, 700), 96, 96);
    const Loaded<VerticalProfile::Drawing> drawn = VerticalProfile::DrawProfile(
        chart, window, &key, VerticalProfile::Surface::Window, 0, 0, p.f.reader, p.profile, p.records);
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    const VerticalProfile::Drawing& d = drawn.value;
    EXPECT_TRUE(d.measured.AnyDrawn());
    EXPECT_FALSE(d.key.onPage);
    EXPECT_DOUBLE_EQ(d.key.height, VerticalProfile::TallKeyHeight(4));
    // Until the user moves it, it stands inside the plot below the water surface, off the profiles.
    EXPECT_EQ(key.Geometry().topLeft(), QPoint(std::lround(d.keyLeft * 96), std::lround(d.keyTop * 96)));
    const double surfaceY = VerticalProfile::SurfaceY(p.profile, d.axes, d.frame);
    EXPECT_LT(d.pageHeight - d.keyTop, surfaceY);
    EXPECT_GE(d.pageHeight - d.keyTop - d.key.height, d.frame.bottom);
    const auto inKey = [&](const VerticalProfile::Point& q) {
        return q.x >= d.keyLeft && q.x <= d.keyLeft + d.key.width && q.y <= d.pageHeight - d.keyTop &&
               q.y >= d.pageHeight - d.keyTop - d.key.height;
    };
    for (const VerticalProfile::Point& q : VerticalProfile::ModelPath(p.profile, d.axes, d.frame))
        EXPECT_FALSE(inKey(q));
    for (const VerticalProfile::MeasuredLine& line : d.measured.lines)
        for (const VerticalProfile::Point& q : line.points) EXPECT_FALSE(inKey(q));
    EXPECT_EQ(QColor(key.Image().pixel(key.Image().width() - 2, key.Image().height() - 2)),
              QColor(Qt::yellow));
    EXPECT_EQ(QColor(key.Image().pixel(key.Image().width() - 2, 2)), QColor(0, 0, 128));
    EXPECT_NE(p.records.statistics, (std::array<float, 4>{}));
}

// Elevation labels six characters wide ("115.00"): the plot leaves room on the left for them and for
// the axis' title, which stands whole on the page, left of the labels.
TEST(ProfilePlot, TheElevationTitleStandsWholeLeftOfWideLabels) {
    ProfileChartFixture p;
    p.elevation.RangeSet = true;
    p.elevation.MinValue = 100, p.elevation.MaxValue = 125, p.elevation.MajorInc = 2.5;
    p.elevation.LabelDecimals = 2;
    p.elevation.Title.Caption = "Elevation (m)";
    p.elevation.Title.TextSize = 12;
    RecordingChart rc;
    const Loaded<VerticalProfile::Drawing> drawn = p.DrawOnPage(rc);
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    const auto m = rc.End();
    ASSERT_TRUE(m);
    const MetaRecord* title = nullptr;
    int32_t labelsLeft = std::numeric_limits<int32_t>::max();
    for (const MetaRecord* r : Of(*m, Kind::Text)) {
        if (r->text == "Elevation (m)") title = r;
        if (r->text == "115.00") labelsLeft = std::min(labelsLeft, r->origin.x);
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(labelsLeft, std::numeric_limits<int32_t>::max()) << "no label 115.00";
    EXPECT_EQ(m->Font(title->font).escapement, 900);
    // Turned upright, the title's glyphs lie left of its baseline by up to a character height.
    EXPECT_GE(title->origin.x - m->Font(title->font).height, 0);
    EXPECT_LT(title->origin.x, labelsLeft);
    EXPECT_GT(drawn.value.frame.left, 0.6);
}

// Where the key stands before the user places it: under the water surface on the right, else on the
// left, else in a bottom corner, off the profiles; the upper right corner when nothing is free.
//   plot 0.6 .. 3.6 x 0.6 .. 5.6, surface at 5.0, key 1.1 x 0.6
TEST(ProfileChart, KeyPlaceKeepsOffTheData) {
    const VerticalProfile::Frame f{0.6, 0.6, 3, 5};
    using Line = std::vector<VerticalProfile::Point>;
    struct Case {
        const char* name;
        std::vector<Line> lines;
        double x, y;
    };
    const Case cases[] = {
        {"nothing drawn: right, under the surface", {}, 2.45, 4.95},
        {"warm top right: left under the surface", {{{3.5, 4.9}, {0.8, 0.7}}}, 0.65, 4.95},
        {"columns under the surface on both sides: bottom right",
         {{{3.0, 5.0}, {3.0, 3.0}}, {{0.9, 5.0}, {0.9, 3.0}}},
         2.45,
         1.25},
        {"a single measured point in the way", {{{3.0, 4.7}}, {{1.0, 4.7}}}, 2.45, 1.25},
        {"every place taken: upper right corner",
         {{{0.6, 5.55}, {3.6, 5.55}},
          {{2.0, 0.6}, {2.0, 5.6}},
          {{0.7, 0.6}, {0.7, 5.6}},
          {{3.5, 0.6}, {3.5, 5.6}}},
         2.45,
         5.55},
    };
    for (const Case& c : cases) {
        const VerticalProfile::Point at = VerticalProfile::KeyPlace(f, 1.1, 0.6, 5.0, c.lines);
        EXPECT_NEAR(at.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(at.y, c.y, 1e-9) << c.name;
    }
}

// The pick grid: the branch's columns from the downstream end, a picked cell in red at its place, and
// the outlet box on branch 1 of a file with outflow records.
TEST(PickGrid, PickedCellsAndTheOutletAreRed) {
    ViewsFixture f;
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(800, 500), 96, 96);
    ValueAxis x, y;
    x.Auto = y.Auto = true;
    TimeSeries::PickList picks;
    picks.ToggleCell(3, 2, 1);
    picks.ToggleOutlet();
    TimeSeries::GridInputs in;
    in.file = f.file.get();
    in.branch = 1;
    in.distanceAxis = &x;
    in.elevationAxis = &y;
    in.picks = &picks;
    const TimeSeries::GridDrawing g = TimeSeries::DrawPickGrid(chart, picture, in);
    ASSERT_TRUE(g.drawn);
    EXPECT_TRUE(g.outletBox);
    EXPECT_TRUE(x.RangeSet);
    ASSERT_EQ(g.columns.size(), static_cast<size_t>(f.file->DS(1) - f.file->US(1) + 1));
    EXPECT_EQ(g.columns.front().segment, f.file->DS(1));
    // The centre of cell (3, 2), found back by picking there.
    const CellPicking::Column& column = *std::find_if(
        g.columns.begin(), g.columns.end(), [](const CellPicking::Column& c) { return c.segment == 3; });
    const CellPicking::Placement& pl = g.placement;
    const double start = column.end - f.file->DLX(3);
    const double cx = ((start + column.end) / 2 - pl.distanceMin) / pl.distancePerInch + pl.left;
    const double cy =
        ((column.bottom[1] + column.bottom[0]) / 2 - pl.elevationMin) / pl.elevationPerInch + pl.bottom;
    EXPECT_EQ(CellPicking::PickCell(g.columns, pl, cx, cy), (CellPicking::Hit{3, 2}));
    const auto pixel = [&](double xi, double yi) {
        return QColor(picture.Image().pixel(static_cast<int>(xi * 96),
                                            static_cast<int>((picture.HeightIn() - yi) * 96)));
    };
    EXPECT_EQ(pixel(cx, cy), QColor(128, 0, 0));
    EXPECT_EQ(pixel(0.15, 0.175), QColor(128, 0, 0));  // the outlet box
    in.branch = 2;
    EXPECT_FALSE(TimeSeries::DrawPickGrid(chart, picture, in).outletBox);
}

// The elevation range a project kept for another branch is not applied to this one: the grid is drawn
// against its own range and every cell can be picked. A narrower range of the branch itself leaves the
// cells beyond it undrawn and unpicked, nothing over the axes.
TEST(PickGrid, AnotherBranchsRangeAndCellsBeyondTheFrame) {
    ViewsFixture f;
    General_Utilities::PageSetup page;
    Chart chart(page);
    PlotPicture picture(QSize(800, 500), 96, 96);
    QXPost_Module::BranchGrid grid;
    ValueAxis ownX, ownY;
    QXPost_Module::BuildBranchGrid(1, grid, *f.file, ownX, ownY);
    ValueAxis x, y;
    x.Auto = true;
    y.Auto = false;
    y.RangeSet = true;
    y.MinValue = ownY.MaxValue + 0.7, y.MaxValue = ownY.MaxValue + 41;  // of no branch known: apart
    TimeSeries::PickList picks;
    TimeSeries::GridInputs in;
    in.file = f.file.get();
    in.branch = 1;
    in.distanceAxis = &x;
    in.elevationAxis = &y;
    in.picks = &picks;
    TimeSeries::GridDrawing g = TimeSeries::DrawPickGrid(chart, picture, in);
    ASSERT_TRUE(g.drawn);
    EXPECT_DOUBLE_EQ(g.placement.elevationMin, ownY.MinValue);
    EXPECT_DOUBLE_EQ(g.placement.elevationMax, ownY.MaxValue);
    EXPECT_EQ(y.MinValue, ownY.MaxValue + 0.7);  // kept for its own branch
    const CellPicking::Placement& pl = g.placement;
    const CellPicking::Column deep = g.columns[1];
    const auto cellY = [&](const CellPicking::Placement& p, const CellPicking::Column& c, int k) {
        return ((c.bottom[static_cast<size_t>(k - 1)] + c.bottom[static_cast<size_t>(k - 2)]) / 2 - p.elevationMin) /
                   p.elevationPerInch +
               p.bottom;
    };
    const auto columnX = [&](const CellPicking::Placement& p, const CellPicking::Column& c) {
        return (c.end - 1 - p.distanceMin) / p.distancePerInch + p.left;
    };
    const int k = static_cast<int>(deep.bottom.size()) - 1;  // the lowest layer above the boundary one
    EXPECT_EQ(CellPicking::PickCell(g.columns, pl, columnX(pl, deep), cellY(pl, deep, k)),
              (CellPicking::Hit{deep.segment, k}));

    // A range within the branch's own, cut above its bottom: the deep cells lie below the plot, over
    // the distance numbers, where nothing of the grid is drawn and nothing is picked.
    y.MinValue = (ownY.MinValue + ownY.MaxValue) / 2, y.MaxValue = ownY.MaxValue;
    picks.ToggleCell(deep.segment, k, 1);
    g = TimeSeries::DrawPickGrid(chart, picture, in);
    ASSERT_TRUE(g.drawn);
    const CellPicking::Placement& cut = g.placement;
    const double below = cellY(cut, deep, k);
    ASSERT_LT(below, cut.bottom);
    EXPECT_EQ(CellPicking::PickCell(g.columns, cut, columnX(cut, deep), below), std::nullopt);
    const QColor there(picture.Image().pixel(static_cast<int>(columnX(cut, deep) * 96),
                                             static_cast<int>((picture.HeightIn() - below) * 96)));
    EXPECT_NE(there, QColor(128, 0, 0));  // the picked cell is not drawn there
    int red = 0;
    for (int py = static_cast<int>((picture.HeightIn() - cut.bottom) * 96) + 1; py < picture.Image().height(); ++py)
        for (int px = 0; px < picture.Image().width(); ++px)
            red += QColor(picture.Image().pixel(px, py)) == QColor(128, 0, 0);
    EXPECT_EQ(red, 0);
}

