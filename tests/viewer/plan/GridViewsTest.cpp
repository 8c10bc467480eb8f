// The grid window's section and profile views without a window: the section's axis rounding and
// numbered layers, picking a profile cell at the corners and the centre of a cell and outside every
// cell, the cell information, and what the two drawings lay out on the screen and on a bordered page:
// the profile's cells cut at a range typed narrower than the branch, and a profile drawn after another
// as it was drawn before it.
#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <algorithm>
#include <thread>

#include "CellPixels.h"
#include "GridViews.h"
#include "MetafileDevice.h"
#include "RecordingChart.h"
#include "TinyGrids.h"

using namespace PlanView;
using Plotting_Module::PlotOutputState;

namespace {

TEST(SectionAxes, LateralRangeRoundsTheHalfWidthHalfToEven) {
    struct Case {
        double halfWidth, max;
    } cases[] = {{125, 200}, {150, 300}, {250, 300}, {349, 400}, {0, 100}, {49, 100}, {50, 100}, {51, 200}};
    for (const Case& c : cases) EXPECT_EQ(SectionLateralMax(c.halfWidth), c.max) << c.halfWidth;
}

TEST(SectionAxes, ElevationRangeMovesOutToEvenWholeNumbers) {
    struct Case {
        double bottom, top, low, high;
    } cases[] = {{101.3, 118.2, 100, 118}, {100.6, 118.6, 100, 120}, {100, 118.4, 100, 118},
                 {-3.2, -0.7, -4, 0},      {-2.5, 1.6, -4, 2},        {99.9, 100.1, 98, 100}};
    for (const Case& c : cases) {
        const auto [low, high] = SectionElevationRange(c.bottom, c.top);
        EXPECT_EQ(low, c.low) << c.bottom;
        EXPECT_EQ(high, c.high) << c.top;
    }
}

TEST(SectionShape, LayersStackedAsWideAsTheirCells) {
    const TinyGrid grid({{3, 0, 0}});
    const auto file = grid.Load();
    const int s = 3, kmx = file->KMX();
    const SectionShape shape = SegmentSectionShape(*file, s);
    ASSERT_EQ(shape.cells.size(), static_cast<size_t>(kmx) + 1);
    double widest = 0;
    for (int k = 1; k <= kmx; ++k) {
        const SectionCell& c = shape.cells[static_cast<size_t>(k)];
        EXPECT_DOUBLE_EQ(c.right - c.left, file->CellWidth(k, s)) << k;
        EXPECT_DOUBLE_EQ(c.left, -c.right);
        EXPECT_NEAR(c.top - c.bottom, file->LayerThickness(1, k), 1e-9);
        EXPECT_NEAR((c.top + c.bottom) / 2, file->CellElevation(k, s), 1e-9);
        if (k < kmx) {
            EXPECT_NEAR(c.bottom, shape.cells[static_cast<size_t>(k + 1)].top, 1e-5);
        }
        widest = std::max(widest, c.right);
    }
    EXPECT_EQ(shape.maxHalfWidth, widest);
    EXPECT_EQ(shape.top, shape.cells[1].top);
    EXPECT_EQ(shape.bottom, shape.cells[static_cast<size_t>(kmx)].bottom);
}

TEST(SectionShape, NumberedLayers) {
    // Segment 2 of six layers has cells in layers 2 and 3: "Label Ends" numbers those two, next to the
    // dry layers 1 and 4.
    const TinyGrid six({{3, 0, 0}}, 6);
    const auto file6 = six.Load();
    EXPECT_EQ(SectionNumberedLayers(*file6, 2, 1), (std::vector<int>{3, 2}));
    EXPECT_TRUE(SectionNumberedLayers(*file6, 2, 0).empty());
    EXPECT_EQ(SectionNumberedLayers(*file6, 2, 2), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    // 45 layers: every second one (45 / 20 rounds to 2), the odd ones; 30 layers: 1.5 rounds to 2 too.
    const TinyGrid many({{3, 0, 0}}, 45, 1);
    const auto file45 = many.Load();
    const std::vector<int> all = SectionNumberedLayers(*file45, 2, 2);
    ASSERT_EQ(all.size(), 23u);
    for (int i : all) EXPECT_EQ(i % 2, 1) << i;
    // "Label Ends" never numbers layer 1 or the bottom layer, even where a wet cell meets a dry one.
    TinyGrid ends({{3, 0, 0}}, 6);
    ends.Width(6, 3) = 5;
    ends.Width(1, 3) = 5;
    const auto fileEnds = ends.Load();
    for (int i : SectionNumberedLayers(*fileEnds, 3, 1)) EXPECT_TRUE(i > 1 && i < 6) << i;
}

// Branch 1 of three segments (2 .. 4), laid out as the profile does.
struct Profile {
    TinyGrid grid = TinyGrid({{3, 0, 0}});
    std::shared_ptr<const LinkageFile> file = grid.Load();
    QXPost_Module::BranchGrid cells;
    Profile() {
        ValueAxis x, y;
        QXPost_Module::BuildBranchGrid(1, cells, *file, x, y);
    }
    double Left(int j) const { return cells(1, j, 0, 0); }
    double Right(int j) const { return cells(1, j, 1, 0); }
    double Bottom(int k, int j) const { return cells(k, j, 0, 1); }
    double Top(int k, int j) const { return cells(k, j, 1, 1); }
};

TEST(ProfilePicking, CentreCornersAndOutside) {
    const Profile p;
    const LinkageFile& f = *p.file;
    ASSERT_EQ(f.DS(1), 4);
    // Column 2 is segment 4 (DS), column 1 the boundary segment 5 below it, column 4 segment 2 (US).
    const double cx = (p.Left(2) + p.Right(2)) / 2, cy = (p.Bottom(3, 2) + p.Top(3, 2)) / 2;
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, cx, cy), (ProfileHit{2, 4, 3}));
    // The lower left corner belongs to the cell below in the same column: bottoms compare strictly, and
    // so does the right edge of column 1, where column 2 begins ...
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, p.Left(2), p.Bottom(3, 2)), (ProfileHit{2, 4, 4}));
    // ... the upper right corner to the next column upstream (right edges compare strictly).
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, p.Right(2), p.Top(3, 2)), (ProfileHit{3, 3, 3}));
    // Just inside the upper right corner: the cell itself.
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, p.Right(2) - 1e-6, p.Top(3, 2) - 1e-6), (ProfileHit{2, 4, 3}));
    // Left of every column: column 1; above every layer: the top layer.
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, p.Left(1) - 500, p.Top(1, 1) + 10), (ProfileHit{1, 5, 1}));
    // Beyond the last column searched (US), or below every cell: nothing.
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, p.Right(4) + 1, cy), std::nullopt);
    EXPECT_EQ(PickProfileCell(p.cells, f, 1, cx, p.Bottom(f.KMX(), 4) - 50), std::nullopt);
    // A branch the file does not hold picks nothing.
    EXPECT_EQ(PickProfileCell(p.cells, f, 2, cx, cy), std::nullopt);
}

TEST(ProfilePicking, MappingBackFromTheDrawingAlsoWhenTheAxisRunsBackwards) {
    const Profile p;
    const double cx = (p.Left(3) + p.Right(3)) / 2, cy = (p.Bottom(2, 3) + p.Top(2, 3)) / 2;
    for (const double direction : {1.0, -1.0}) {
        ViewMapping m;
        m.areaLeft = 0.8;
        m.areaBottom = 0.5;
        m.scaleX = direction * 400;  // a reversed distance axis has its minimum upstream
        m.scaleY = 2;
        m.xMin = direction > 0 ? p.Left(1) : p.Right(4);
        m.yMin = 90;
        const PlanPoint drawn = m.ToDrawing({cx, cy});
        const PlanPoint world = m.ToWorld(drawn);
        EXPECT_NEAR(world.x, cx, 1e-9);
        EXPECT_NEAR(world.y, cy, 1e-9);
        EXPECT_EQ(PickProfileCell(p.cells, *p.file, 1, world.x, world.y), (ProfileHit{3, 3, 2}));
    }
}

TEST(ProfilePicking, CellInformation) {
    // Numbers a single holds with more than seven digits, or a fraction: each shown as the shortest text
    // that reads back as that single, without the zero before the point.
    Profile p;
    p.grid.Width(2, 3) = 1234.5677f;
    p.grid.content.layerThickness[1] = 0.25f;
    p.grid.content.cellElevation[p.grid.content.Plane(2, 3)] = 110.19991f;
    p.file = p.grid.Load();
    ASSERT_TRUE(p.file);
    const LinkageFile& f = *p.file;
    ASSERT_EQ(f.LayerThickness(1, 2), 0.25f);
    const std::string text = CellInformation(f, 1, 3, 2);
    // Segment 3 is 1000 long, the second of the branch from its downstream end: its centre lies 1500
    // upstream of the branch's downstream face, its upstream face 1000 beyond that less half a length.
    const std::string expected = "Cell Information:\r\rBranch: 1\rSegment: 3\rLayer: 2\rLength: 1000\rWidth: "
                                 "1234.5677\rHeight: .25\rCentX: 1000\rCentY: 110.19991";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.back(), '\r');
}

TEST(ProfileBranch, BoxesThatNameNoBranchDrawBranchOne) {
    const TinyGrid grid({{3, 0, 0}, {2, 1, 2}});
    const auto file = grid.Load();
    struct Case {
        const char* text;
        int branch;
    } cases[] = {{"2", 2}, {"1", 1}, {"0", 1}, {"-2", 1}, {"3", 1}, {"x", 1}, {"2.4", 2}, {"", 1}};
    for (const Case& c : cases) EXPECT_EQ(ProfileBranch(*file, c.text), c.branch) << c.text;
}

TEST(ProfileAxes, StoredRecordWithoutRangeTakesTheBranchsForTheNextDrawing) {
    ValueAxis range;
    range.MinValue = -1000;
    range.MaxValue = 4000;
    // Not automatic, equal bounds: this drawing keeps them, the stored record gets the branch's range.
    ValueAxis stored;
    stored.MinValue = stored.MaxValue = 7;
    stored.RangeSet = true;
    const ValueAxis drawn = SettleProfileAxis(stored, range);
    EXPECT_EQ(drawn.MinValue, 7);
    EXPECT_EQ(drawn.MaxValue, 7);
    EXPECT_TRUE(stored.RangeSet);
    EXPECT_EQ(stored.MinValue, -1000);
    EXPECT_EQ(stored.MaxValue, 4000);
    EXPECT_EQ(stored.MajorInc, 500);
    EXPECT_EQ(stored.MinorInc, 250);
    // Automatic: drawn with the branch's range; a stored range of its own stays.
    ValueAxis automatic;
    automatic.Auto = true;
    automatic.RangeSet = true;
    automatic.MinValue = 0;
    automatic.MaxValue = 10;
    const ValueAxis autoDrawn = SettleProfileAxis(automatic, range);
    EXPECT_EQ(autoDrawn.MinValue, -1000);
    EXPECT_EQ(autoDrawn.MajorInc, 500);
    EXPECT_EQ(automatic.MaxValue, 10);
}

// The drawings on a screen picture of 10 x 7.5 in.
struct Screen {
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart{page};
    Plotting_Module::PlotPicture picture{QSize(960, 720), 96, 96};
    Screen() {
        picture.SetGeometry(QRect(0, 0, 960, 720));
        chart.State.OutputState = PlotOutputState::Screen;
    }
    QRgb At(const GridViewPage& d, double x, double y) const {
        const PlanPoint in = d.mapping.ToDrawing({x, y});
        return picture.Image().pixel(static_cast<int>(in.x * 96), static_cast<int>((7.5 - in.y) * 96)) & 0xFFFFFF;
    }
};

TEST(SectionDrawing, AxesCellsAndTitle) {
    const TinyGrid grid({{3, 0, 0}}, 6);
    const auto file = grid.Load();
    ValueAxis x, y;
    x.Auto = y.Auto = true;
    SectionInputs in;
    in.file = file.get();
    in.segmentText = "03";  // the title keeps the box's text as it stands
    in.storedX = &x;
    in.storedY = &y;
    in.colorCells = true;
    in.labelOption = 0;  // no layer numbers over the cells looked at
    in.cellColors = {0x808080, 0x00FF00, 0x0000FF, 0xFF0000, 0xFFFF00, 0x00FFFF};
    Screen s;
    const Loaded<GridViewPage> drawn = DrawSegmentSection(s.chart, s.picture, 0, 0, in, {});
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    const GridViewPage& d = drawn.value;
    EXPECT_TRUE(d.drawn);
    EXPECT_EQ(d.label, "Segment 03");
    EXPECT_NEAR(d.mapping.areaLeft, 0.6, 1e-12);
    EXPECT_NEAR(d.mapping.areaBottom, 0.7, 1e-12);
    // Widest cell 13 + 2.5 = 15.5 wide: half-width 7.75 gives -100 .. 100; the stored records, never
    // set, take the working ones.
    EXPECT_EQ(d.x.MinValue, -100);
    EXPECT_EQ(d.x.MaxValue, 100);
    EXPECT_EQ(x.MaxValue, 100);
    EXPECT_EQ(y.MinValue, d.y.MinValue);
    EXPECT_EQ(d.mapping.scaleX, 200 / d.mapping.areaWidth);
    // The cell of layer 3 in its cell-state colour (flag 1 + (3 + 3) % 5 = 2), at its place.
    const SectionShape shape = SegmentSectionShape(*file, 3);
    const SectionCell& c = shape.cells[3];
    // Colour 2, 0x0000FF with red in the low byte, is red on the screen.
    EXPECT_EQ(s.At(d, 0, (c.top + c.bottom) / 2), 0xFF0000u);
    // Layer 1 has no cell: with active cells only, it is left white.
    const SectionCell& dry = shape.cells[1];
    EXPECT_EQ(s.At(d, 0, (dry.top + dry.bottom) / 2), 0xFFFFFFu);

    // A box naming no segment draws nothing and says so.
    in.segmentText = "99";
    const Loaded<GridViewPage> none = DrawSegmentSection(s.chart, s.picture, 0, 0, in, {});
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.value.drawn);
}

// Every corner of a cell's shape (a solid polygon in a cell colour) in a metafile of a 7.5 in high page
// lies inside the plot area of `pm`, and there is such a shape.
void ExpectCellShapesInside(const Plotting_Module::Metafile& metafile, const ViewMapping& pm) {
    const double units = metafile.DpiX();
    const double pageLeft = pm.areaLeft * units, pageRight = (pm.areaLeft + pm.areaWidth) * units;
    const double pageTop = (7.5 - pm.areaBottom - pm.areaHeight) * units, pageBottom = (7.5 - pm.areaBottom) * units;
    size_t corners = 0;
    for (const Plotting_Module::MetaRecord& r : metafile.Records()) {
        if (r.kind != Plotting_Module::MetaRecord::Kind::Polygon || r.brush < 0) continue;
        const Plotting_Module::MetaBrush& brush = metafile.Brush(r.brush);
        if (brush.style != Plotting_Module::MetaBrush::Style::Solid ||
            std::find(kCellColours.begin(), kCellColours.end(),
                      static_cast<General_Utilities::Colour>(brush.colour)) == kCellColours.end())
            continue;
        for (const Plotting_Module::DevicePoint& p : r.points) {
            ++corners;
            EXPECT_TRUE(p.x >= pageLeft - 1 && p.x <= pageRight + 1 && p.y >= pageTop - 1 && p.y <= pageBottom + 1)
                << p.x << ", " << p.y << " outside " << pageLeft << ", " << pageTop << " to " << pageRight << ", "
                << pageBottom;
        }
    }
    EXPECT_GT(corners, 0u);
}

// A section's typed ranges narrower than the segment cut its cells at the plot area, on the screen and
// in a metafile, as the profile's are.
TEST(SectionDrawing, ATypedRangeCutsTheCellsAtThePlotArea) {
    const TinyGrid grid({{3, 0, 0}}, 6);
    const auto file = grid.Load();
    const SectionShape shape = SegmentSectionShape(*file, 3);
    ValueAxis x, y;
    x.Auto = y.Auto = false;
    x.RangeSet = y.RangeSet = true;
    x.MinValue = -shape.maxHalfWidth / 2;  // the middle half of the widest cell
    x.MaxValue = shape.maxHalfWidth / 2;
    x.MajorInc = x.MaxValue / 2;
    x.MinorInc = x.MajorInc / 2;
    const double depth = shape.top - shape.bottom;
    y.MinValue = shape.bottom + depth / 4;
    y.MaxValue = shape.top - depth / 4;
    y.MajorInc = (y.MaxValue - y.MinValue) / 4;
    y.MinorInc = y.MajorInc / 2;
    SectionInputs in;
    in.file = file.get();
    in.segmentText = "3";
    in.storedX = &x;
    in.storedY = &y;
    in.colorCells = true;
    in.activeOnly = false;  // every cell filled
    in.labelOption = 0;
    in.cellColors = kCellColours;

    Screen s;
    const Loaded<GridViewPage> drawn = DrawSegmentSection(s.chart, s.picture, 0, 0, in, {});
    ASSERT_TRUE(drawn) << drawn.outcome.Message();
    const ViewMapping& map = drawn.value.mapping;
    EXPECT_EQ(drawn.value.x.MinValue, x.MinValue);
    const double left = map.areaLeft * 96, right = (map.areaLeft + map.areaWidth) * 96;
    const double top = (7.5 - map.areaBottom - map.areaHeight) * 96, bottom = (7.5 - map.areaBottom) * 96;
    const CellPixels n =
        CountCellPixels(s.picture.Image(), QRectF(QPointF(left, top), QPointF(right, bottom)));
    EXPECT_EQ(n.outside, 0) << "cells reach from " << n.reach.left() << ", " << n.reach.top() << " to "
                            << n.reach.right() << ", " << n.reach.bottom();
    EXPECT_GT(n.inside, 0);

    RecordingChart rc;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    const Loaded<GridViewPage> page = DrawSegmentSection(rc.chart, rc.picture, 10, 7.5, in, {});
    ASSERT_TRUE(page) << page.outcome.Message();
    ExpectCellShapesInside(*rc.End(), page.value.mapping);
}

TEST(ProfileDrawing, OffsetsByLabellingAndTheBorderedPage) {
    const TinyGrid grid({{3, 0, 0}});
    const auto file = grid.Load();
    ValueAxis x, y;
    x.Auto = y.Auto = true;
    ProfileInputs in;
    in.file = file.get();
    in.branchText = "5";  // no such branch: branch 1
    in.storedX = &x;
    in.storedY = &y;
    struct Case {
        int16_t mode;
        double left, bottom;
    } cases[] = {{0, 0.25, 0.25}, {1, 0.25, 0.25}, {2, 0.8, 0.5}};
    for (const Case& c : cases) {
        in.labelMode = c.mode;
        Screen s;
        const Loaded<ProfilePage> drawn = DrawBranchProfile(s.chart, s.picture, nullptr, 0, 0, in, {});
        ASSERT_TRUE(drawn) << drawn.outcome.Message();
        EXPECT_EQ(drawn.value.label, "Branch  1");
        EXPECT_EQ(drawn.value.branch, 1);
        EXPECT_NEAR(drawn.value.mapping.areaLeft, c.left, 1e-12) << c.mode;
        EXPECT_NEAR(drawn.value.mapping.areaBottom, c.bottom, 1e-12) << c.mode;
        // The whole branch from the boundary segment below to the one above fills the plot's width.
        EXPECT_NEAR(drawn.value.mapping.scaleX * drawn.value.mapping.areaWidth,
                    drawn.value.grid(1, 5, 1, 0) - drawn.value.grid(1, 1, 0, 0), 1e-9);
        // The middle of segment 3's second layer is filled (white cells in black outlines: not the grey
        // of the window's background) and picked back where it was drawn.
        const PlanPoint world = {(drawn.value.grid(2, 3, 0, 0) + drawn.value.grid(2, 3, 1, 0)) / 2,
                                 (drawn.value.grid(2, 3, 0, 1) + drawn.value.grid(2, 3, 1, 1)) / 2};
        const PlanPoint drawing = drawn.value.mapping.ToDrawing(world);
        const PlanPoint back = drawn.value.mapping.ToWorld(drawing);
        EXPECT_EQ(PickProfileCell(drawn.value.grid, *file, 1, back.x, back.y), (ProfileHit{3, 3, 2}));
    }
    // A bordered metafile page: the title block below the plot, 0.75 in higher than on the screen.
    RecordingChart rc;
    rc.page.LeftMargin = rc.page.BottomMargin = rc.page.RightMargin = rc.page.TopMargin = 0.5;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    GridPageRecords records;
    records.pageBorder = true;
    records.companyLines = {"Reservoir Studies", "", "", ""};
    in.labelMode = 2;
    const Loaded<ProfilePage> page = DrawBranchProfile(rc.chart, rc.picture, nullptr, 10, 7.5, in, records);
    ASSERT_TRUE(page) << page.outcome.Message();
    const auto metafile = rc.End();
    // The metafile's page is the part inside the margins already: they count as 0 while it is recorded.
    EXPECT_NEAR(page.value.mapping.areaBottom, 0.5 + 0.75, 1e-12);
    EXPECT_NEAR(page.value.mapping.areaLeft, 0.8, 1e-12);
    bool company = false;
    for (const Plotting_Module::MetaRecord& r : metafile->Records()) company = company || r.text == "Reservoir Studies";
    EXPECT_TRUE(company);

    // "Show Widths" on a page: the cells by width class and, as on the screen, the width legend, here
    // inside the plot area's upper right corner.
    WidthColorScale widths;
    AutoWidthRange(widths, *file);
    BuildWidthBands(widths);
    in.showWidths = true;
    in.widthScale = &widths;
    RecordingChart bitmap;
    bitmap.chart.State.OutputState = PlotOutputState::Metafile;
    const Loaded<ProfilePage> coloured = DrawBranchProfile(bitmap.chart, bitmap.picture, nullptr, 10, 7.5, in, {});
    ASSERT_TRUE(coloured) << coloured.outcome.Message();
    const auto legendPage = bitmap.End();
    QStringList texts;
    for (const Plotting_Module::MetaRecord& r : legendPage->Records())
        if (r.kind == Plotting_Module::MetaRecord::Kind::Text) texts << r.text;
    EXPECT_TRUE(texts.contains("Width  (m)"));
    EXPECT_TRUE(texts.contains(QString::fromStdString(widths.BandLimits[20]))) << widths.BandLimits[20];
    const ViewMapping& map = coloured.value.mapping;
    for (const Plotting_Module::MetaRecord& r : legendPage->Records()) {
        if (r.text != "Width  (m)") continue;
        EXPECT_GT(r.origin.x, (map.areaLeft + map.areaWidth - 1.5) * 600);
        EXPECT_LT(r.origin.x, (map.areaLeft + map.areaWidth) * 600);
    }
}

// The axis records of a range typed for branch 1: a quarter of the branch's range in from each end.
ValueAxis TypedQuarterIn(const ValueAxis& branch) {
    ValueAxis typed;
    typed.Auto = false;
    typed.RangeSet = true;
    typed.RangeBranch = 1;
    const double quarter = (branch.MaxValue - branch.MinValue) / 4;
    typed.MinValue = branch.MinValue + quarter;
    typed.MaxValue = branch.MaxValue - quarter;
    typed.MajorInc = (typed.MaxValue - typed.MinValue) / 4;
    typed.MinorInc = typed.MajorInc / 2;
    return typed;
}

// A typed range narrower than the branch: the cells beyond it are cut at the plot area, neither over
// the axes and their numbers in the margins nor up to the page's edge, on the screen's pixels and in a
// metafile's shapes (the printer and the exports draw as these two do); the cells within the range are
// drawn, up to the plot area's edges.
TEST(ProfileDrawing, ATypedRangeCutsTheCellsAtThePlotArea) {
    //   branch 1: [1] 2 3 4 [5], 1000 m each; the distance range typed covers the middle half of it.
    const TinyGrid grid({{3, 0, 0}}, 8);
    const auto file = grid.Load();
    QXPost_Module::BranchGrid cells;
    ValueAxis branchX, branchY;
    QXPost_Module::BuildBranchGrid(1, cells, *file, branchX, branchY);
    struct Case {
        const char* name;
        int16_t labelMode;
        bool elevationTyped, reversed;
    } cases[] = {{"distance typed, axes labelled", 2, false, false},
                 {"both typed, axes labelled", 2, true, false},
                 {"both typed, the distance reversed", 2, true, true},
                 {"both typed, segment and layer numbers", 1, true, false},
                 {"both typed, no labels", 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValueAxis x = TypedQuarterIn(branchX), y = TypedQuarterIn(branchY);
        if (c.reversed) {
            std::swap(x.MinValue, x.MaxValue);
            x.MajorInc = -x.MajorInc;
            x.MinorInc = -x.MinorInc;
        }
        y.Auto = !c.elevationTyped;
        ProfileInputs in;
        in.file = file.get();
        in.branchText = "1";
        in.storedX = &x;
        in.storedY = &y;
        in.labelMode = c.labelMode;
        in.colouring.bColorCells = true;
        in.colouring.Grid_Active = false;  // every cell filled, the missing ones too
        in.colouring.CellTypeColors = kCellColours;

        Screen s;
        const Loaded<ProfilePage> drawn = DrawBranchProfile(s.chart, s.picture, nullptr, 0, 0, in, {});
        ASSERT_TRUE(drawn) << drawn.outcome.Message();
        const ViewMapping& map = drawn.value.mapping;
        EXPECT_EQ(drawn.value.x.MinValue, x.MinValue);  // the range drawn is the one typed
        // The plot area in pixels; its edges are the outlines of the cells cut there.
        const double left = map.areaLeft * 96, right = (map.areaLeft + map.areaWidth) * 96;
        const double top = (7.5 - map.areaBottom - map.areaHeight) * 96, bottom = (7.5 - map.areaBottom) * 96;
        const CellPixels n =
            CountCellPixels(s.picture.Image(), QRectF(QPointF(left, top), QPointF(right, bottom)));
        EXPECT_EQ(n.outside, 0) << "cells reach from " << n.reach.left() << ", " << n.reach.top() << " to "
                                << n.reach.right() << ", " << n.reach.bottom() << "; the plot area is "
                                << left << ", " << top << " to " << right << ", " << bottom;
        // Cells fill the plot area from edge to edge: the whole range typed lies within the branch.
        EXPECT_GT(n.inside, map.areaWidth * map.areaHeight * 96 * 96 / 2);
        EXPECT_LE(n.reach.left(), left + 2);
        EXPECT_GE(n.reach.right(), right - 2);

        RecordingChart rc;
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        const Loaded<ProfilePage> page = DrawBranchProfile(rc.chart, rc.picture, nullptr, 10, 7.5, in, {});
        ASSERT_TRUE(page) << page.outcome.Message();
        ExpectCellShapesInside(*rc.End(), page.value.mapping);
    }
}

// The cell grid's lists are kept from one drawing to the next on a thread (KeptLists.h): a profile
// drawn after a larger one, or after another of another branch, file or colouring, shows its own cells
// alone, pixel for pixel as a fresh drawing does.
TEST(ProfileDrawing, ADrawingAfterALargerOrDifferentOneIsTheSame) {
    const TinyGrid smallGrid({{3, 0, 0}, {2, 1, 2}}, 8);
    const TinyGrid largeGrid({{60, 0, 0}}, 30);
    const auto small = smallGrid.Load(), large = largeGrid.Load();
    const auto draw = [](const LinkageFile& file, const char* branch, bool colours, bool activeOnly) {
        ValueAxis x, y;
        x.Auto = y.Auto = true;
        ProfileInputs in;
        in.file = &file;
        in.branchText = branch;
        in.storedX = &x;
        in.storedY = &y;
        in.colouring.bColorCells = colours;
        in.colouring.Grid_Active = activeOnly;
        in.colouring.CellTypeColors = kCellColours;
        Screen s;
        EXPECT_TRUE(DrawBranchProfile(s.chart, s.picture, nullptr, 0, 0, in, {}));
        return s.picture.Image().convertToFormat(QImage::Format_RGB32);
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int py = 0; py < a.height(); ++py)
            for (int px = 0; px < a.width(); ++px) n += a.pixel(px, py) != b.pixel(px, py);
        return n;
    };
    // Fresh: drawn on a thread of its own, whose lists no drawing used before.
    QImage first;
    std::thread([&] { first = draw(*small, "1", true, true); }).join();
    struct Before {
        const char* name;
        const LinkageFile* file;
        const char* branch;
        bool colours, activeOnly;
    } befores[] = {{"a larger grid", large.get(), "1", false, false},
                   {"another branch", small.get(), "2", true, true},
                   {"every cell, other colours", small.get(), "1", false, false}};
    for (const Before& b : befores) {
        const QImage other = draw(*b.file, b.branch, b.colours, b.activeOnly);
        EXPECT_GT(differing(other, first), 1000) << b.name;  // the drawing before is another indeed
        const QImage again = draw(*small, "1", true, true);
        EXPECT_EQ(differing(again, first), 0) << "after " << b.name;
    }
}

}  // namespace
