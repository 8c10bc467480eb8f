// The plan drawing: fitting into the plot area, and a drawing through the recording target whose
// polygons, fills and labels stand where the geometry puts them.
//
// The grid of the drawings, in the simple view (branches straight, tributaries at right angles):
//
//        4   3   2            branch 1: segments 4 (DS) .. 2 (US), running east from the origin
//       [ ][ ][ ]
//           [7]               branch 2: segments 8 (DS), 7 (US), joining segment 3 on its south side
//           [8]               and running south
#include "PlanDrawing.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>

#include "MapScale.h"
#include "PlanPlot.h"
#include "RecordingChart.h"
#include "TinyGrids.h"

using namespace PlanView;
using Plotting_Module::MetaRecord;
using Plotting_Module::PlotOutputState;

namespace {

constexpr double kDpi = 600;  // the recording's device units per inch

// A tiny grid on its branches' angles ("Simple Angle View"), every segment 400 units wide, and its
// cells in layer 2.
struct StraightPlan {
    explicit StraightPlan(std::shared_ptr<const LinkageFile> loaded)
        : file(std::move(loaded)), geometry(file, Layout()),
          cells(BuildCellPolygons(geometry, BathymetryLayers(*file, 2).layers)) {}
    static PlanLayoutOptions Layout() {
        PlanLayoutOptions layout;
        layout.PVOption = 1;
        layout.SegFixed = 400;
        return layout;
    }
    std::shared_ptr<const LinkageFile> file;
    PlanGeometry geometry;
    std::vector<CellPolygon> cells;
};

TEST(PlanDrawing, FitIntoThePlotArea) {
    struct Case {
        const char* name;
        PlanExtents extents;
        PlanArea area;
        double scale, offsetX, offsetY;
    };
    const Case cases[] = {
        // Wider than high on a square area: the width decides, the grid is centred vertically.
        {"wide", {0, 4000, 0, 1000}, {0.5, 0.5, 4, 4}, 1000, 0.5, 0.5 + 1.5},
        // Taller than wide: the height decides, centred horizontally.
        {"tall", {100, 1100, -2000, 2000}, {0, 1, 4, 2}, 2000, 1.75, 1},
        {"one point", {5, 5, 7, 7}, {0, 0, 4, 2}, 1, 2, 1},
        {"a line along x", {0, 400, 3, 3}, {0, 0, 4, 2}, 100, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<PlanMapping> m = FitPlan(c.extents, c.area);
        ASSERT_TRUE(m) << c.name;
        EXPECT_DOUBLE_EQ(m->scale, c.scale) << c.name;
        EXPECT_DOUBLE_EQ(m->offsetX, c.offsetX) << c.name;
        EXPECT_DOUBLE_EQ(m->offsetY, c.offsetY) << c.name;
        const PlanPoint centre{(c.extents.xMin + c.extents.xMax) / 2, (c.extents.yMin + c.extents.yMax) / 2};
        const PlanPoint drawn = m->ToDrawing(centre);
        EXPECT_NEAR(drawn.x, c.area.left + c.area.width / 2, 1e-12) << c.name;
        EXPECT_NEAR(drawn.y, c.area.bottom + c.area.height / 2, 1e-12) << c.name;
        const PlanPoint back = m->ToWorld(drawn);
        EXPECT_NEAR(back.x, centre.x, 1e-9) << c.name;
        EXPECT_NEAR(back.y, centre.y, 1e-9) << c.name;
    }
    EXPECT_FALSE(FitPlan({0, 10, 0, 10}, {0, 0, 0, 3}));   // no room
    EXPECT_FALSE(FitPlan({0, 10, 0, 10}, {0, 0, 3, -1}));
    EXPECT_FALSE(FitPlan(PlanExtents{}, {0, 0, 3, 3}));      // nothing to fit
}

struct Drawn {
    std::shared_ptr<const Plotting_Module::Metafile> metafile;
    PlanPage page;
};

struct Plan {
    TinyGrid grid{{BranchPlan{3}, BranchPlan{2, 1, 2}}};
    std::shared_ptr<const LinkageFile> file;
    std::unique_ptr<PlanGeometry> geometry;

    explicit Plan(const std::function<void(TinyGrid&)>& change = {}) {
        if (change) change(grid);
        file = grid.Load();
        PlanLayoutOptions layout;
        layout.PVOption = 1;
        layout.SegFixed = 400;
        geometry = std::make_unique<PlanGeometry>(file, layout);
    }

    // One cell record a segment, every segment sized by layer 2; with values when given.
    std::vector<CellPolygon> Cells(std::span<const float> values = {}) const {
        return BuildCellPolygons(*geometry, BathymetryLayers(*file, 2).layers, values);
    }

    // Draws the cells on a metafile page of 6 x 4 in without headings: the plot area keeps 0.25 in
    // from the page's edges and 0.25 in for the empty headings at the top.
    Drawn Draw(const std::vector<CellPolygon>& cells, const PlanDrawOptions& options,
               PlanPageRecords records = {}) const {
        RecordingChart rc;
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        records.showMapScale = false;
        const Loaded<PlanPage> page = DrawPlanView(rc.chart, rc.picture, nullptr, 6, 4, *geometry, cells, options,
                                                   records);
        EXPECT_TRUE(page) << page.outcome.Message();
        return {rc.End(), page.value};
    }
};

// Results mode on a colour range.
PlanDrawOptions Results(int16_t pvOption, ColourRange range = {0, 9, false}) {
    PlanDrawOptions options;
    options.PVOption = pvOption;
    options.results = true;
    options.range = range;
    return options;
}

// A page's records with the values legend of a parameter from 0 to hi, left where it was never placed.
PlanPageRecords WithLegend(const char* parameter, const char* units, float jday, int16_t startYear, float hi) {
    PlanPageRecords records;
    records.showValueLegend = true;
    records.legend.parameter = parameter;
    records.legend.units = units;
    records.legend.jday = jday;
    records.legend.startYear = startYear;
    records.legend.hi = hi;
    return records;
}

std::vector<const MetaRecord*> Filled(const Plotting_Module::Metafile& m) {
    std::vector<const MetaRecord*> out;
    for (const MetaRecord& r : m.Records())
        if (r.kind == MetaRecord::Kind::Polygon && r.brush >= 0) out.push_back(&r);
    return out;
}

Plotting_Module::DevicePoint Device(const PlanPoint& p, double pageHeight) {
    return {Plotting_Module::RoundDevice(p.x * kDpi), Plotting_Module::RoundDevice((pageHeight - p.y) * kDpi)};
}

// The horizontal middle of a text record, and its baseline.
PlanPoint TextMiddle(const MetaRecord& r) {
    double advance = 0;
    for (const int32_t a : r.advances) advance += a;
    return {r.origin.x + advance / 2, static_cast<double>(r.origin.y)};
}

// Grid mode with the cell-type colours: one polygon a segment at its mapped corners, filled with the
// colour of the segment's flag in the plan's layer and outlined in black; every segment numbered at
// the middle of its cell.
TEST(PlanDrawing, CellsFillsAndLabelsWhereTheGeometrySays) {
    const Plan plan;
    PlanDrawOptions options;
    options.PVOption = 1;
    options.bColorCells = true;
    options.planLayer = 2;
    options.SegLab = 2;
    const std::vector<CellPolygon> cells = plan.Cells();
    const Drawn d = plan.Draw(cells, options);
    ASSERT_TRUE(d.metafile && d.page.mapping);
    EXPECT_NEAR(d.page.area.width, 5.5, 1e-12);
    EXPECT_NEAR(d.page.area.height, 3.25, 1e-12);
    const PlanMapping& m = *d.page.mapping;
    // The cells, then the white boxes of the five segment numbers.
    const std::vector<const MetaRecord*> polygons = Filled(*d.metafile);
    ASSERT_EQ(polygons.size(), 2 * cells.size());
    ASSERT_EQ(d.page.cellsDrawn, cells.size());
    for (size_t n = cells.size(); n < polygons.size(); ++n)
        EXPECT_EQ(d.metafile->Brush(polygons[n]->brush).colour, 0xFFFFFFu);
    for (size_t n = 0; n < cells.size(); ++n) {
        const MetaRecord& r = *polygons[n];
        const int s = cells[n].segment;
        ASSERT_GE(r.points.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            const Plotting_Module::DevicePoint want = Device(m.ToDrawing(cells[n].corners[k]), 4);
            EXPECT_NEAR(r.points[k].x, want.x, 1) << "segment " << s << ", corner " << k;
            EXPECT_NEAR(r.points[k].y, want.y, 1) << "segment " << s << ", corner " << k;
        }
        const Colour type = options.CellTypeColors[static_cast<size_t>(plan.file->CellFlag(2, s))];
        EXPECT_EQ(d.metafile->Brush(r.brush).colour, static_cast<Plotting_Module::MetaColour>(type)) << s;
        EXPECT_EQ(d.metafile->Pen(r.pen).colour, 0u) << s;
        EXPECT_EQ(d.metafile->Pen(r.pen).width, Plotting_Module::RoundDevice(0.02 * kDpi)) << s;
    }
    // The grid (3 km across, 2.6 km from north to south) fills the plot area's height, centred across.
    EXPECT_NEAR(m.ToDrawing({0, m.yMin}).y, 0.25, 1e-9);
    EXPECT_NEAR(m.ToDrawing({0, m.yMax}).y, 3.5, 1e-9);
    EXPECT_NEAR((m.ToDrawing({m.xMin, 0}).x + m.ToDrawing({m.xMax, 0}).x) / 2, 3, 1e-9);
    // Labels at the middle of each cell's bounding box.
    int labels = 0;
    for (const MetaRecord& r : d.metafile->Records()) {
        if (r.kind != MetaRecord::Kind::Text) continue;
        const int s = r.text.toInt();
        const auto cell = std::find_if(cells.begin(), cells.end(), [s](const CellPolygon& c) { return c.segment == s; });
        ASSERT_NE(cell, cells.end()) << r.text.toStdString();
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (const PlanPoint& p : cell->corners) {
            const PlanPoint q = m.ToDrawing(p);
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        const Plotting_Module::DevicePoint want = Device({(x0 + x1) / 2, (y0 + y1) / 2}, 4);
        const PlanPoint got = TextMiddle(r);
        EXPECT_NEAR(got.x, want.x, 4) << s;
        EXPECT_NEAR(got.y, want.y, 0.1 * kDpi) << s;  // the baseline lies a little below the middle
        ++labels;
    }
    EXPECT_EQ(labels, 5);
}

// Results: each cell filled and outlined with its value's colour on the range, a cell without a value
// with the no-data colour.
TEST(PlanDrawing, ResultsColours) {
    const Plan plan;
    PlanDrawOptions options = Results(1, {0, 40, false});
    std::vector<int16_t> layers(static_cast<size_t>(plan.file->IMX()) + 1, 2);
    std::vector<float> values(layers.size(), 0);
    std::vector<uint8_t> valid(layers.size(), 1);
    for (size_t i = 0; i < values.size(); ++i) values[i] = 5.0f * static_cast<float>(i);
    valid[static_cast<size_t>(plan.grid.US(2))] = 0;
    const std::vector<CellPolygon> cells = BuildCellPolygons(*plan.geometry, layers, values, valid);
    const Drawn d = plan.Draw(cells, options);
    ASSERT_TRUE(d.metafile);
    const std::vector<const MetaRecord*> polygons = Filled(*d.metafile);
    ASSERT_EQ(polygons.size(), cells.size());
    for (size_t n = 0; n < cells.size(); ++n) {
        const int s = cells[n].segment;
        const Colour want = s == plan.grid.US(2)
                                ? kNoDataColour
                                : General_Utilities::ValueToColor(5.0 * s, 0, 40, false, false);
        EXPECT_EQ(d.metafile->Brush(polygons[n]->brush).colour, static_cast<Plotting_Module::MetaColour>(want)) << s;
        EXPECT_EQ(d.metafile->Pen(polygons[n]->pen).colour, static_cast<Plotting_Module::MetaColour>(want)) << s;
    }
    // With the automatic range and no data anywhere, every cell takes the no-data colour.
    options.range = {0, 0, true};
    const Drawn none = plan.Draw(cells, options);
    for (const MetaRecord* r : Filled(*none.metafile))
        EXPECT_EQ(none.metafile->Brush(r->brush).colour, static_cast<Plotting_Module::MetaColour>(kNoDataColour));
}

// Segment numbers at the ends of a branch (the two at each end), the branch's name at its middle
// segment, and the branch shown alone.
TEST(PlanDrawing, LabelsAndBranchChoice) {
    TinyGrid grid({BranchPlan{10}, BranchPlan{3, 1, 4}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    const PlanGeometry geometry(file, PlanLayoutOptions{});
    const SegmentValues layers = BathymetryLayers(*file, 2);
    const std::vector<CellPolygon> cells = BuildCellPolygons(geometry, layers.layers);
    const std::optional<PlanMapping> m = FitPlan(ExtentsOf(geometry, 2, 0), {0, 0, 8, 8});
    ASSERT_TRUE(m);
    PlanDrawOptions options;
    options.SegLab = 1;
    options.ShowBranchIDs = true;
    const PlanScene scene = LayoutPlan(geometry, cells, options, *m);
    std::vector<std::string> numbers;
    for (const PlanLabel& l : scene.segmentLabels) numbers.push_back(l.text);
    // Branch 1: 11, 10, 3, 2 of 2 .. 11; branch 2 (14 .. 16): all three.
    EXPECT_EQ(numbers, (std::vector<std::string>{"11", "10", "3", "2", "16", "15", "14"}));
    ASSERT_EQ(scene.branchLabels.size(), 2u);
    // Branch 1 of segments 2 .. 11 is named on segment 6, branch 2 of 14 .. 16 on 15.
    const auto centreOf = [&](int s) {
        for (const PlanCell& c : scene.cells) {
            if (c.segment != s) continue;
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const PlanPoint& p : c.points)
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            return PlanPoint{(x0 + x1) / 2, (y0 + y1) / 2};
        }
        return PlanPoint{-1, -1};
    };
    EXPECT_EQ(scene.branchLabels[0].text, "BR_1");
    EXPECT_EQ(scene.branchLabels[0].at, centreOf(6));
    EXPECT_EQ(scene.branchLabels[1].text, "BR_2");
    EXPECT_EQ(scene.branchLabels[1].at, centreOf(15));

    // Zoomed to branch 2 and shown alone: only its cells, fitted to the area.
    options.zoomBranch = 2;
    options.showOnlyBranch = true;
    const std::optional<PlanMapping> zoomed = FitPlan(ExtentsOf(geometry, 2, 2), {0, 0, 8, 8});
    ASSERT_TRUE(zoomed);
    EXPECT_LT(zoomed->scale, m->scale);
    const PlanScene alone = LayoutPlan(geometry, cells, options, *zoomed);
    ASSERT_EQ(alone.cells.size(), 3u);
    for (const PlanCell& c : alone.cells) EXPECT_EQ(c.segment >= 14 && c.segment <= 16, true);
    // Zoomed but not alone: every branch is drawn.
    options.showOnlyBranch = false;
    EXPECT_EQ(LayoutPlan(geometry, cells, options, *zoomed).cells.size(), cells.size());
}

// "Label Ends" on a branch of 200 segments drawn 5.5 in long, 0.03 in a segment: the two numbers at
// each end would print over each other, so each end shows its own number alone; numbers that keep
// clear of each other (the fixture's five, 1.4 in apart) all stand.
TEST(PlanDrawing, NumbersThatWouldCoverEachOtherAreLeftOut) {
    TinyGrid grid({BranchPlan{200}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    const StraightPlan plan200(file);
    const PlanGeometry& geometry = plan200.geometry;
    const std::vector<CellPolygon>& cells = plan200.cells;
    PlanDrawOptions options;
    options.PVOption = 1;
    options.SegLab = 1;
    RecordingChart rc;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    PlanPageRecords records;
    records.showMapScale = false;
    const Loaded<PlanPage> page = DrawPlanView(rc.chart, rc.picture, nullptr, 6, 4, geometry, cells, options, records);
    const auto m = rc.End();
    ASSERT_TRUE(page && m && page.value.mapping);
    EXPECT_EQ(LayoutPlan(geometry, cells, options, *page.value.mapping).segmentLabels.size(), 4u);
    QStringList numbers;
    for (const MetaRecord& r : m->Records())
        if (r.kind == MetaRecord::Kind::Text) numbers << r.text;
    EXPECT_EQ(numbers, (QStringList{"201", "2"}));

    const Plan plan;
    options.SegLab = 2;
    const Drawn all = plan.Draw(plan.Cells(), options);
    ASSERT_TRUE(all.metafile);
    int drawn = 0;
    for (const MetaRecord& r : all.metafile->Records()) drawn += r.kind == MetaRecord::Kind::Text ? 1 : 0;
    EXPECT_EQ(drawn, 5);
}

// Where branches meet, the numbers of one branch are weighed against those of the others too. Branch 3
// continues branch 1 straight on from its upstream segment 2; branch 2, drawn between them, joins
// segment 6. Drawn so small that neighbouring numbers would touch, "28" (branch 3's downstream end)
// would print over "2" (branch 1's upstream end): it is left out, while every number that keeps clear
// of the others stands. How many of the inner numbers fit depends on the font; that "28" does not holds
// in any font whose digits are at least 0.4 of the size wide (they are 0.55 to 0.7 in the usual ones).
//
//      11 10 .. 6 .. 3  2 | 28 27 .. 20 19      branches 1 and 3 in one line
//               14..16                           branch 2 to the south of segment 6
TEST(PlanDrawing, NumbersOfBranchesThatMeetDoNotCoverEachOther) {
    TinyGrid grid({BranchPlan{10}, BranchPlan{3, 1, 5}, BranchPlan{10, 1, 1}});
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    const StraightPlan plan(file);
    const PlanGeometry& geometry = plan.geometry;
    const std::vector<CellPolygon>& cells = plan.cells;
    PlanPageRecords records;
    records.showMapScale = false;
    for (const int32_t segLab : {1, 2}) {
        PlanDrawOptions options;
        options.PVOption = 1;
        options.SegLab = segLab;
        RecordingChart rc;
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        // 20 segments across 1.75 in: 0.0875 in a segment, less than half of "28" and half of "2" with
        // their margins (0.01 in each side) need with digits 0.045 in (0.4 of 8 points) wide.
        const Loaded<PlanPage> page =
            DrawPlanView(rc.chart, rc.picture, nullptr, 2.25, 1.9, geometry, cells, options, records);
        const auto m = rc.End();
        ASSERT_TRUE(page && m && page.value.mapping);
        struct Written {
            QString text;
            QRectF box;
        };
        std::vector<Written> written;
        for (const MetaRecord& r : m->Records()) {
            if (r.kind != MetaRecord::Kind::Text) continue;
            double advance = 0;
            for (const int32_t a : r.advances) advance += a;
            const double height = 8.0 / 72 * kDpi;  // the numbers' size, 8 points
            written.push_back({r.text, QRectF(r.origin.x, r.origin.y - height, advance, height)});
        }
        QStringList texts;
        for (const Written& w : written) texts << w.text;
        for (size_t a = 0; a < written.size(); ++a)
            for (size_t b = a + 1; b < written.size(); ++b)
                EXPECT_FALSE(written[a].box.intersects(written[b].box))
                    << "SegLab " << segLab << ": " << written[a].text.toStdString() << " and "
                    << written[b].text.toStdString();
        EXPECT_TRUE(texts.contains("2")) << segLab << ": " << texts.join(' ').toStdString();
        EXPECT_FALSE(texts.contains("28")) << segLab << ": " << texts.join(' ').toStdString();
        // The far ends of branches 1 and 3, and branch 2's downstream end, stand.
        for (const char* end : {"11", "19", "16"})
            EXPECT_TRUE(texts.contains(end))
                << segLab << ": " << end << " in " << texts.join(' ').toStdString();
    }
}

// The line view fills nothing: a centre line per branch, starting afresh at each branch's downstream
// segment, and a cross bar per segment as wide as the segment on the drawing.
TEST(PlanDrawing, LineView) {
    const Plan plan;
    PlanDrawOptions options = Results(2, {0, 1, false});
    options.SegFixed = 400;
    const std::vector<CellPolygon> cells = plan.Cells();
    const Drawn d = plan.Draw(cells, options);
    ASSERT_TRUE(d.metafile && d.page.mapping);
    EXPECT_TRUE(Filled(*d.metafile).empty());
    const PlanScene scene = LayoutPlan(*plan.geometry, cells, options, *d.page.mapping);
    ASSERT_EQ(scene.centreLines.size(), 2u);
    EXPECT_EQ(scene.centreLines[0].size(), 3u);
    EXPECT_EQ(scene.centreLines[1].size(), 2u);
    ASSERT_EQ(scene.crossBars.size(), 5u);
    for (const auto& bar : scene.crossBars)
        EXPECT_NEAR(std::hypot(bar[1].x - bar[0].x, bar[1].y - bar[0].y), 400 / d.page.mapping->scale, 1e-9);
    int lines = 0;
    for (const MetaRecord& r : d.metafile->Records()) lines += r.kind == MetaRecord::Kind::Polyline ? 1 : 0;
    EXPECT_GE(lines, 2 + 5);

    // Each number stands 0.07 in beyond its bar's end: on the bar's far end (along the normal) where the
    // segment's bearing exceeds that of the segment numbered one below it, else on the near end.
    // Segment 3 turns less than 2 does and 4 less than 3; 2 more than its boundary segment 1; 8 and 7
    // as much as 7 and 6.
    const Plan bent([](TinyGrid& g) {
        g.Phi(3) = TinyGrid::kEast + 0.01f;
        g.Phi(2) = TinyGrid::kEast + 0.02f;
    });
    options.SegLab = 2;
    const std::vector<CellPolygon> bentCells = bent.Cells();
    const PlanScene labelled = LayoutPlan(*bent.geometry, bentCells, options, *d.page.mapping);
    ASSERT_EQ(labelled.segmentLabels.size(), 5u);
    const std::vector<std::pair<std::string, int>> sides = {{"4", -1}, {"3", -1}, {"2", +1}, {"8", -1}, {"7", -1}};
    for (size_t k = 0; k < sides.size(); ++k) {
        const auto& bar = labelled.crossBars[k];
        const PlanPoint centre{(bar[0].x + bar[1].x) / 2, (bar[0].y + bar[1].y) / 2};
        const double half = std::hypot(bar[1].x - bar[0].x, bar[1].y - bar[0].y) / 2;
        const PlanPoint n{(bar[1].x - centre.x) / half, (bar[1].y - centre.y) / half};
        const PlanLabel& label = labelled.segmentLabels[k];
        EXPECT_EQ(label.text, sides[k].first);
        const double along = (label.at.x - centre.x) * n.x + (label.at.y - centre.y) * n.y;
        EXPECT_NEAR(along, sides[k].second * (half + 0.07), 1e-9) << label.text;
    }
}

// The page: headings, the map-scale box and the values legend where they were placed, kept inside it.
TEST(PlanDrawing, PageWithBoxes) {
    const Plan plan;
    const PlanDrawOptions options = Results(1);
    const std::vector<CellPolygon> cells = plan.Cells();
    PlanPageRecords records = WithLegend("Temperature", "deg C", 120, 2005, 9);
    records.headings[0].Caption = "Reservoir run";
    records.headings[0].TextSize = 12;
    records.legendLeft = 0.5;
    records.legendTop = 0.9;
    const auto draw = [&](const PlanPageRecords& r, std::shared_ptr<const Plotting_Module::Metafile>& recorded) {
        RecordingChart rc;
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        const Loaded<PlanPage> drawn = DrawPlanView(rc.chart, rc.picture, nullptr, 6, 4, *plan.geometry, cells,
                                                    options, r);
        recorded = rc.End();
        return drawn;
    };
    std::shared_ptr<const Plotting_Module::Metafile> m;
    const Loaded<PlanPage> first = draw(records, m);
    ASSERT_TRUE(first && m);
    EXPECT_NEAR(first.value.legendLeft, 0.5 * first.value.area.width + first.value.area.left, 1e-12);
    EXPECT_NEAR(first.value.legendTop, 0.9 * first.value.area.height + first.value.area.bottom, 1e-12);
    // The legend's bottom 0.4 in above the plot area's, whatever height its fonts give it.
    records.legendTop = (first.value.legendHeight + 0.4) / first.value.area.height;
    const Loaded<PlanPage> page = draw(records, m);
    ASSERT_TRUE(page && m);
    const PlanPage& d = page.value;
    // Never placed, the map scale would sit at the plot area's lower right, where the legend reaches down:
    // it stands on the same bottom line left of the legend.
    EXPECT_GT(d.mapScaleWidth, 0);
    EXPECT_GT(d.legendTop - d.legendHeight, d.area.bottom);
    EXPECT_LT(d.legendTop - d.legendHeight, d.area.bottom + d.mapScaleHeight);
    EXPECT_NEAR(d.mapScaleLeft + d.mapScaleWidth, d.legendLeft - 0.1, 1e-12);
    EXPECT_EQ(d.mapScaleBottom, d.area.bottom);
    QStringList texts;
    for (const MetaRecord& r : m->Records())
        if (r.kind == MetaRecord::Kind::Text) texts << r.text;
    for (const char* t : {"Reservoir run", "Map Scale", "Temperature", "deg C", "Date: 120.000"})
        EXPECT_TRUE(texts.contains(t)) << t;

    // A legend placed beyond the page is kept on it.
    records.legendLeft = 5;
    records.legendTop = 5;
    RecordingChart again;
    again.chart.State.OutputState = PlotOutputState::Metafile;
    const Loaded<PlanPage> kept = DrawPlanView(again.chart, again.picture, nullptr, 6, 4, *plan.geometry, cells,
                                               options, records);
    again.End();
    ASSERT_TRUE(kept);
    EXPECT_NEAR(kept.value.legendLeft + kept.value.legendWidth, 6, 1e-9);
    EXPECT_NEAR(kept.value.legendTop, 4, 1e-9);
    // Clear of it, the map scale is at the plot area's lower right.
    EXPECT_GT(kept.value.legendTop - kept.value.legendHeight, kept.value.area.bottom + kept.value.mapScaleHeight);
    EXPECT_NEAR(kept.value.mapScaleLeft + kept.value.mapScaleWidth, kept.value.area.left + kept.value.area.width, 1e-12);
    EXPECT_EQ(kept.value.mapScaleBottom, kept.value.area.bottom);
}

// In the window the two boxes are pictures of their own over the plan, placed as recorded and sized
// to what they hold (the map scale as wide as its bar needs); the plan's picture keeps the cells.
TEST(PlanDrawing, BoxesInTheirOwnPictures) {
    const Plan plan;
    const PlanDrawOptions options = Results(0);
    const std::vector<float> zeros(static_cast<size_t>(plan.file->IMX()) + 1, 0.0f);
    const std::vector<CellPolygon> cells = plan.Cells(zeros);
    PlanPageRecords records;
    records.mapScaleLeft = 0.1;  // of the picture, from its top-left corner
    records.mapScaleTop = 0.5;
    records.showValueLegend = true;
    records.legend.parameter = "Temperature";
    records.legend.hi = 9;
    records.legendLeft = 0;  // of the plot area
    records.legendTop = 1;
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    Plotting_Module::PlotPicture picture(QSize(960, 720), 96, 96), scale(QSize(960, 720), 96, 96),
        legend(QSize(960, 720), 96, 96);
    picture.SetGeometry(QRect(0, 0, 960, 720));
    const PlanBoxes boxes{&scale, &legend};
    chart.State.OutputState = PlotOutputState::Screen;
    const Loaded<PlanPage> drawn = DrawPlanView(chart, picture, &boxes, 0, 0, *plan.geometry, cells, options, records);
    ASSERT_TRUE(drawn && drawn.value.mapping);
    const PlanPage& d = drawn.value;
    EXPECT_EQ(d.pageWidth, 10);
    EXPECT_EQ(d.pageHeight, 7.5);
    EXPECT_NEAR(d.area.left, 0.5, 1e-12);  // on the screen the plot area keeps 0.5 in from the edges
    const std::optional<MapScaleBar> bar = MapScaleFor(d.mapping->scale);
    ASSERT_TRUE(bar);
    EXPECT_EQ(scale.Geometry(), QRect(96, 360, static_cast<int>(std::lround(bar->boxWidth * 96)), 77));
    // The top of the plot area: 0.5 in and the 0.25 in of the empty headings below the picture's top.
    EXPECT_EQ(legend.Geometry().topLeft(), QPoint(48, 72));
    EXPECT_EQ(legend.Geometry().width(), static_cast<int>(std::lround(d.legendWidth * 96)));
    // Each picture holds what was drawn into it: the legend's blue box, the bar's black segments, the
    // plan's cells (all of the value 0, blue too).
    const auto holds = [](const QImage& image, QRgb colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == colour) return true;
        return false;
    };
    EXPECT_TRUE(holds(legend.Image(), 0x0000FF));
    EXPECT_TRUE(holds(scale.Image(), 0x000000));
    EXPECT_FALSE(holds(scale.Image(), 0x0000FF));
    EXPECT_TRUE(holds(picture.Image(), 0x0000FF));
}

// Results with the values legend and the map-scale box both left at their corners, on a small and a big
// map: on pages and window pictures from small to large the two boxes never meet (the map scale
// moves out of the legend's way), and the distances under the bar never run together.
TEST(PlanDrawing, MapScaleKeepsClearOfTheLegend) {
    const PlanPageRecords records = WithLegend("Dissolved oxygen", "mg/l", 200, 2021, 12.5f);
    struct Size {
        double width, height;  // inches
    };
    const Size sizes[] = {{4.5, 4}, {6, 4}, {7, 5}, {10, 7.5}, {16, 10}, {12, 3.5}};
    int moved = 0;
    RecordingChart rc;  // one chart for every drawing: making a chart takes far longer than a drawing
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart(page);
    for (const float length : {2.0f, 40000.0f}) {  // a map about 8 m across and one of 160 km
        TinyGrid grid{{BranchPlan{3}, BranchPlan{2, 1, 2}}};
        for (float& l : grid.content.dlx) l = length;
        const std::shared_ptr<const LinkageFile> file = grid.Load();
        PlanLayoutOptions layout;
        layout.PVOption = 1;
        layout.SegFixed = length / 2;
        const PlanGeometry geometry(file, layout);
        const std::vector<CellPolygon> cells = BuildCellPolygons(geometry, BathymetryLayers(*file, 2).layers, {});
        const PlanDrawOptions options = Results(0, {0, 12.5f, false});
        for (const Size& size : sizes) {
            const std::string name = std::to_string(length) + " m, " + std::to_string(size.width) + " x " +
                                     std::to_string(size.height) + " in";
            // A page.
            rc.chart.State.OutputState = PlotOutputState::Metafile;
            const Loaded<PlanPage> drawn =
                DrawPlanView(rc.chart, rc.picture, nullptr, size.width, size.height, geometry, cells, options, records);
            const auto m = rc.End();
            ASSERT_TRUE(drawn && m && drawn.value.mapping) << name;
            const PlanPage& d = drawn.value;
            ASSERT_GT(d.mapScaleWidth, 0) << name;
            ASSERT_GT(d.legendWidth, 0) << name;
            const QRectF scaleBox(d.mapScaleLeft, d.mapScaleBottom, d.mapScaleWidth, d.mapScaleHeight);
            const QRectF legendBox(d.legendLeft, d.legendTop - d.legendHeight, d.legendWidth, d.legendHeight);
            EXPECT_FALSE(scaleBox.intersects(legendBox)) << name;
            EXPECT_GE(scaleBox.left(), 0) << name;
            EXPECT_GE(scaleBox.top(), 0) << name;  // QRectF's top is the box's bottom here
            EXPECT_LE(scaleBox.right(), size.width + 1e-9) << name;
            if (d.mapScaleLeft + d.mapScaleWidth < d.area.left + d.area.width - 1e-9) ++moved;
            // The distances under the bar: the texts on the bar's line, left to right.
            const double labelLine = (size.height - (d.mapScaleBottom + 0.2)) * kDpi;
            std::vector<std::pair<double, double>> spans;
            for (const MetaRecord& r : m->Records()) {
                if (r.kind != MetaRecord::Kind::Text || std::fabs(r.origin.y - labelLine) > 0.1 * kDpi) continue;
                if (r.origin.x < d.mapScaleLeft * kDpi || r.origin.x > (d.mapScaleLeft + d.mapScaleWidth) * kDpi)
                    continue;
                double advance = 0;
                for (const int32_t a : r.advances) advance += a;
                spans.emplace_back(r.origin.x, r.origin.x + advance);
            }
            std::sort(spans.begin(), spans.end());
            EXPECT_GE(spans.size(), 2u) << name;
            for (size_t k = 1; k < spans.size(); ++k) EXPECT_LT(spans[k - 1].second, spans[k].first) << name;

            // The window's pictures of the same size: the two pictures do not overlap either.
            const QSize pixels(static_cast<int>(size.width * 96), static_cast<int>(size.height * 96));
            Plotting_Module::PlotPicture picture(pixels, 96, 96), scale(pixels, 96, 96), legend(pixels, 96, 96);
            picture.SetGeometry(QRect(QPoint(0, 0), pixels));
            const PlanBoxes boxes{&scale, &legend};
            chart.State.OutputState = PlotOutputState::Screen;
            ASSERT_TRUE(DrawPlanView(chart, picture, &boxes, 0, 0, geometry, cells, options, records)) << name;
            EXPECT_FALSE(scale.Geometry().intersects(legend.Geometry())) << name;
        }
    }
    EXPECT_GT(moved, 0);  // some pages are too low for the legend and the box at the same right edge
}

// The grid keeps clear of the values legend and the map-scale box at their corners, on the window's
// picture at its opening size as much as on pages of either orientation. The season's shape: a main
// branch of 40 km laid out from its downstream end eastward, a creek of 5 km flowing in from the north
// near its west end and one from the south near its east end. Fitted into the whole of the window's
// wide picture, the legend would stand over the main branch's east end and the map scale over the
// south creek: the grid is fitted beside the boxes instead; on a tall page it stays between them, at
// the size it has without them. A box the user dragged away leaves the grid where it was.
//
//   41   |                            2     segments of the main branch (branch 1), DS 41 .. US 2
//   =====+========================+=====    north creek (branch 2) into segment 36
//                             |             south creek (branch 3) into segment 13
TEST(PlanDrawing, TheGridKeepsClearOfTheBoxesAtTheirCorners) {
    TinyGrid grid({BranchPlan{40}, BranchPlan{5, 1, 35}, BranchPlan{5, 1, 12}});
    grid.Phi(grid.DS(2)) = TinyGrid::kEast - 0.01f;  // joins on the north side
    const auto file = grid.Load();
    ASSERT_TRUE(file);
    PlanLayoutOptions layout;
    layout.PVOption = 1;
    layout.SegFixed = 800;
    const PlanGeometry geometry(file, layout);
    std::vector<float> values(static_cast<size_t>(file->IMX()) + 1, 0.3f);
    const std::vector<CellPolygon> cells =
        BuildCellPolygons(geometry, BathymetryLayers(*file, 2).layers, values);
    const PlanDrawOptions options = Results(1, {-0.5f, 1, false});
    const PlanPageRecords records = WithLegend("Horizontal Velocity", "m/s", 1, 2021, 1);

    const auto clear = [&](const PlanPage& d, const std::string& name) {
        ASSERT_TRUE(d.mapping) << name;
        ASSERT_GT(d.legendWidth, 0) << name;
        ASSERT_GT(d.mapScaleWidth, 0) << name;
        const QRectF legend(d.legendLeft, d.legendTop - d.legendHeight, d.legendWidth, d.legendHeight);
        const QRectF scale(d.mapScaleLeft, d.mapScaleBottom, d.mapScaleWidth, d.mapScaleHeight);
        for (const CellPolygon& c : cells) {
            QRectF cell;
            for (const PlanPoint& corner : c.corners) {
                const PlanPoint p = d.mapping->ToDrawing(corner);
                cell |= QRectF(p.x, p.y, 1e-9, 1e-9);
            }
            EXPECT_FALSE(cell.intersects(legend)) << name << ": segment " << c.segment << " under the legend";
            EXPECT_FALSE(cell.intersects(scale))
                << name << ": segment " << c.segment << " under the map scale";
            EXPECT_GE(cell.left(), d.area.left - 1e-9) << name;
            EXPECT_LE(cell.right(), d.area.left + d.area.width + 1e-9) << name;
        }
    };

    // The window's picture at its opening size, 10.9 x 4 in, the boxes in pictures of their own.
    General_Utilities::PageSetup setup;
    Plotting_Module::Chart chart(setup);
    const QSize pixels(1046, 384);
    Plotting_Module::PlotPicture picture(pixels, 96, 96), scaleBox(pixels, 96, 96), legendBox(pixels, 96, 96);
    picture.SetGeometry(QRect(QPoint(0, 0), pixels));
    const PlanBoxes boxes{&scaleBox, &legendBox};
    chart.State.OutputState = PlotOutputState::Screen;
    const Loaded<PlanPage> window =
        DrawPlanView(chart, picture, &boxes, 0, 0, geometry, cells, options, records);
    ASSERT_TRUE(window);
    clear(window.value, "window");
    // Beside the boxes: the band left of them along the plot area's full height.
    EXPECT_EQ(window.value.gridArea.bottom, window.value.area.bottom);
    EXPECT_LT(window.value.gridArea.width, window.value.area.width);

    // Pages: a tall one keeps the grid as large as without the boxes, between them.
    for (const auto& [width, height] : {std::pair{7.5, 10.0}, std::pair{10.0, 7.5}, std::pair{6.0, 4.0}}) {
        const std::string name = std::to_string(width) + " x " + std::to_string(height) + " in";
        RecordingChart rc;
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        const Loaded<PlanPage> page =
            DrawPlanView(rc.chart, rc.picture, nullptr, width, height, geometry, cells, options, records);
        rc.End();
        ASSERT_TRUE(page) << name;
        clear(page.value, name);
        if (height > width) {
            const std::optional<PlanMapping> bare = FitPlan(ExtentsOf(geometry, 2, 0), page.value.area);
            ASSERT_TRUE(bare);
            EXPECT_NEAR(page.value.mapping->scale, bare->scale, 1e-9 * bare->scale) << name;
        }
    }

    // A legend dragged to the plot area's lower left leaves the grid where it was.
    PlanPageRecords dragged = records;
    dragged.legendLeft = 0;
    dragged.legendTop = 0.5;
    const Loaded<PlanPage> moved =
        DrawPlanView(chart, picture, &boxes, 0, 0, geometry, cells, options, dragged);
    ASSERT_TRUE(moved && moved.value.mapping);
    EXPECT_DOUBLE_EQ(moved.value.mapping->scale, window.value.mapping->scale);
    EXPECT_DOUBLE_EQ(moved.value.mapping->offsetX, window.value.mapping->offsetX);
    EXPECT_DOUBLE_EQ(moved.value.mapping->offsetY, window.value.mapping->offsetY);
}

// A metafile with the page border has the title block at the bottom; the plot area stands above it.
TEST(PlanDrawing, TitleBlockOfABorderedPage) {
    const Plan plan;
    PlanDrawOptions options;
    const std::vector<CellPolygon> cells = plan.Cells();
    PlanPageRecords records;
    records.pageBorder = true;
    records.companyLines = {"Water Quality Group", "", "", ""};
    const Drawn d = plan.Draw(cells, options, records);
    ASSERT_TRUE(d.metafile);
    EXPECT_NEAR(d.page.area.bottom, 0.75 + 0.25, 1e-12);
    EXPECT_NEAR(d.page.area.height, 4 - 0.75 - 0.25 - 0.5, 1e-12);
    bool company = false;
    for (const MetaRecord& r : d.metafile->Records()) company = company || r.text == "Water Quality Group";
    EXPECT_TRUE(company);
}

}  // namespace
