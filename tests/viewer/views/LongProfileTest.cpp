// The longitudinal profile without its window: the record of a branch, the layout, the vector scaling,
// the query in both modes, the contoured points with negative values, the surface and bottom lines,
// measured profiles matched on days past 1,000, the legend, the proposed export names, and the whole
// plot recorded as a metafile in both modes, on branch 2 with a converted distance axis.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "Formatting.h"
#include "PixelDrawing.h"
#include "LongProfileInputs.h"
#include "LongProfilePlot.h"
#include "RecordingChart.h"
#include "TempDir.h"
#include "ViewsFixture.h"

using namespace LongProfile;
using Plotting_Module::MetaRecord;
using Plotting_Module::PlotOutputState;

namespace {

// One water body with one branch of four segments (2 .. 5), layers 1 .. 6; cells exist in layers 2 to
// 3, 5, 4 and 3 of segments 2 to 5, the water surface lies in layer 2.
struct SmallBranch {
    LinkageContent content;
    std::shared_ptr<const LinkageFile> file;

    explicit SmallBranch(std::function<void(LinkageContent&)> change = {}) {
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{4, 0, 1}}};
        plan.kmx = 6;
        plan.records = 2;
        content = LinkageWriter::MakeContent(plan);
        if (change) change(content);
        file = LinkageWriter::Load(content);
    }
    // A record of the branch with every velocity 0.
    Section Empty() const {
        Section s;
        s.branch = *BranchOf(*file, 1);
        s.surface.assign(static_cast<size_t>(file->IMX()) + 1, 0.0f);
        for (int i = 1; i <= file->IMX(); ++i) s.surface[static_cast<size_t>(i)] = content.surface(i, 0);
        const size_t cells = static_cast<size_t>(file->IMX()) * static_cast<size_t>(file->KMX());
        s.u.assign(cells, 0.0f);
        s.w.assign(cells, 0.0f);
        s.values.assign(cells, kNoValue);
        return s;
    }
};

// 1000 m and 1 m to the inch from (0, 90) at the page's (1, 1).
Frame TestFrame(bool reversed = false) {
    Frame f;
    f.left = f.baseline = 1;
    f.width = f.height = 10;
    f.xMin = reversed ? 10000 : 0;
    f.xPerInch = reversed ? -1000 : 1000;
    f.yMin = 90;
    f.yPerInch = 1;
    f.pageWidth = f.pageHeight = 12;
    return f;
}

QStringList TextsOf(const Plotting_Module::Metafile& m) {
    QStringList texts;
    for (const MetaRecord& r : m.Records())
        if (r.kind == MetaRecord::Kind::Text) texts << r.text;
    return texts;
}

}  // namespace

// ---- Vector scaling -----------------------------------------------------------------------------------

// The reference speed, the arrow of one cell (segment 3, layer 3, wholly under water) and what slower
// cells get, case by case.
TEST(LongProfileVectors, ScalingTable) {
    const SmallBranch b;
    const LinkageFile& file = *b.file;
    struct Case {
        const char* name;
        float U, W, maxU, maxW;
        bool scaleAuto;
        float scale;
        double exag;
        int mode;
        double velocityMin;
        bool reversed;
        float reference;  // expected
        bool arrow;
        double u, v;  // the arrow's components as handed to the engine
    };
    const Case cases[] = {
        {"auto: the larger horizontal speed", 0.5f, 0, 0.5f, 0.002f, true, 1, 10, 1, 1e-5, false, 0.5f, true, 1, 0},
        {"auto: the larger vertical speed", 0.001f, 0, 0.001f, 0.004f, true, 1, 10, 1, 1e-5, false, 0.004f, true,
         0.25, 0},
        {"manual 0.25 m/s per inch", 0.5f, 0, 0.5f, 0, false, 0.25f, 10, 1, 1e-5, false, 0.25f, true, 2, 0},
        {"exaggeration 100", 0.1f, 0.001f, 0.1f, 0.001f, false, 0.1f, 100, 1, 1e-5, false, 0.1f, true, 1, 1},
        {"heads vary: hundredths", 0.5f, 0, 0.5f, 0, true, 1, 10, 0, 1e-5, false, 0.5f, true, 0.01, 0},
        {"heads vary on a reversed axis", 0.5f, 0, 0.5f, 0, true, 1, 10, 0, 1e-5, true, 0.5f, true, -0.01, 0},
        {"lengths vary ignore the reversal", 0.5f, 0, 0.5f, 0, true, 1, 10, 1, 1e-5, true, 0.5f, true, 1, 0},
        {"below the smallest speed: a marker", 0.005f, 0, 0.5f, 0, true, 1, 10, 0, 0.01, false, 0.5f, false, 0, 0},
        {"the same cell with lengths varying", 0.005f, 0, 0.5f, 0, true, 1, 10, 1, 0.01, false, 0.5f, true, 0.01, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Section s = b.Empty();
        s.u[file.Cell(3, 3)] = c.U;
        s.w[file.Cell(3, 3)] = c.W;
        s.maxU = c.maxU;
        s.maxW = c.maxW;
        float scale = c.scale;
        const float ref = ReferenceSpeed(s, c.scaleAuto, scale);
        EXPECT_FLOAT_EQ(ref, c.reference);
        VectorOptions o;
        o.verticalExag = c.exag;
        o.scalingMode = c.mode;
        o.velocityMin = c.velocityMin;
        o.arrowSize = 0.1f;
        const Frame f = TestFrame(c.reversed);
        QXPost_Module::BranchGrid grid;
        ValueAxis ax, ay;
        QXPost_Module::BuildBranchGrid(1, grid, file, ax, ay);
        const VectorLayout v = LayOutVectors(file, s, grid, f, o, ref);
        const double x = f.X(file.CellDistance(3, 3) - s.branch.shift), y = f.Y(file.CellElevation(3, 3));
        const auto at = [&](double px, double py) { return std::fabs(px - x) < 1e-9 && std::fabs(py - y) < 1e-9; };
        const auto arrow =
            std::find_if(v.arrows.begin(), v.arrows.end(), [&](const Arrow& a) { return at(a.x, a.y); });
        ASSERT_EQ(arrow != v.arrows.end(), c.arrow);
        EXPECT_EQ(v.arrows.size(), c.arrow ? 1u : 0u);
        if (c.arrow) {
            EXPECT_NEAR(arrow->u, c.u, 1e-6);
            EXPECT_NEAR(arrow->v, c.v, 1e-6);
            // The head carries the speed when it varies, else it is the arrow size.
            EXPECT_NEAR(arrow->headLength, c.mode == 0 ? std::fabs(arrow->u) * 100 * 0.1 : 0.1, 1e-6);
        } else {
            EXPECT_TRUE(std::any_of(v.markers.begin(), v.markers.end(), [&](const Point& p) { return at(p.x, p.y); }));
        }
    }
}

// The cells above the water surface hold the file's invalid value: they give no reference speed.
TEST(LongProfileVectors, DryCellsGiveNoReferenceSpeed) {
    ViewsFixture f([](int p, int, int k, int64_t) {
        if (k <= 2) return -9999.0f;
        return p == 0 ? -0.5f + 0.01f * k : p == 1 ? 0.002f : 20.0f;
    });
    ASSERT_EQ(f.file->InvalidValue(), -9999.0f);
    Section s;
    ASSERT_TRUE(ReadSection(f.reader, 1, 1, Mode::Vectors, 2, s));
    EXPECT_FLOAT_EQ(s.maxU, 0.47f);
    EXPECT_FLOAT_EQ(s.maxW, 0.002f);
    float scale = 0;
    EXPECT_FLOAT_EQ(ReferenceSpeed(s, true, scale), 0.47f);
}

// A scale of 0 becomes the record's largest horizontal speed and stays; a reference speed of 0 or an
// exaggeration of 0 draws no arrow rather than dividing by 0.
TEST(LongProfileVectors, ZeroScaleReferenceAndExaggeration) {
    const SmallBranch b;
    const LinkageFile& file = *b.file;
    Section s = b.Empty();
    s.maxU = 0.3f;
    float scale = 0;
    EXPECT_FLOAT_EQ(ReferenceSpeed(s, false, scale), 0.3f);
    EXPECT_FLOAT_EQ(scale, 0.3f);

    QXPost_Module::BranchGrid grid;
    ValueAxis ax, ay;
    QXPost_Module::BuildBranchGrid(1, grid, file, ax, ay);
    s.u[file.Cell(3, 3)] = 0.2f;
    VectorOptions o;
    o.scalingMode = 1;
    for (const auto& [ref, exag] : {std::pair{0.0f, 10.0}, std::pair{0.3f, 0.0}}) {
        o.verticalExag = exag;
        const VectorLayout v = LayOutVectors(file, s, grid, TestFrame(), o, ref);
        EXPECT_FALSE(v.arrowsDrawn);
        EXPECT_TRUE(v.arrows.empty());
        for (const Arrow& a : v.arrows) EXPECT_TRUE(std::isfinite(a.u) && std::isfinite(a.v));
    }
    // Cells that do not exist are grey unless only the active cells are shown; the boundary layers
    // never are.
    o.verticalExag = 10;
    o.gridActive = false;
    const VectorLayout grey = LayOutVectors(file, s, grid, TestFrame(), o, 0.3f);
    int missing = 0;
    for (int i = s.branch.ds + 1; i >= s.branch.us - 1; --i)
        for (int k = 2; k <= file.KMX() - 1; ++k) missing += s.branch.Flag(file, k, i) == 0;
    EXPECT_EQ(grey.inactive.size(), static_cast<size_t>(missing));
    o.gridActive = true;
    EXPECT_TRUE(LayOutVectors(file, s, grid, TestFrame(), o, 0.3f).inactive.empty());
}

// ---- Layout -------------------------------------------------------------------------------------------

// The plot area on the screen (screen margins, scaled) and on paper (page margins, 0.75 in more below);
// equal axis ends or no room make no drawable frame; a page whose margins leave 0.9 in of plot height
// does not fit on paper.
TEST(LongProfileLayout, ScreenPaperAndDegenerateFrames) {
    ValueAxis x, y;
    x.MinValue = 0, x.MaxValue = 8350;
    y.MinValue = 90, y.MaxValue = 96.2;
    PageInput screen;
    screen.width = 10, screen.height = 7.5, screen.headingSpace = 0.2;
    const Frame f = LayOut(screen, x, y);
    EXPECT_DOUBLE_EQ(f.left, 1.05);
    EXPECT_DOUBLE_EQ(f.width, 10 - 0.35 - 1.3);
    EXPECT_DOUBLE_EQ(f.baseline, 1.0);
    EXPECT_DOUBLE_EQ(f.height, 7.5 - 0.2 - 1.0 - 0.1);
    EXPECT_DOUBLE_EQ(f.xPerInch, 1000);
    EXPECT_NEAR(f.yPerInch, 1, 1e-12);
    EXPECT_TRUE(f.Drawable());
    EXPECT_DOUBLE_EQ(f.X(2000), 3.05);
    EXPECT_DOUBLE_EQ(f.D(3.05), 2000);

    screen.s = 0.5;
    const Frame half = LayOut(screen, x, y);
    EXPECT_DOUBLE_EQ(half.left, 0.525);
    EXPECT_DOUBLE_EQ(half.baseline, 0.5);

    PageInput paper = screen;
    paper.s = 1;
    paper.printer = true;
    paper.margins = {1, 1, 1, 1};
    EXPECT_DOUBLE_EQ(LayOut(paper, x, y).baseline, 1 + 0.6 + 0.75);

    ValueAxis flat = y;
    flat.MaxValue = flat.MinValue;
    EXPECT_FALSE(LayOut(screen, x, flat).Drawable());
    PageInput tiny = screen;
    tiny.height = 0.5;
    EXPECT_FALSE(LayOut(tiny, x, y).Drawable());

    General_Utilities::PageSetup page;  // 8.5 x 11, portrait
    page.TopMargin = 4.5, page.BottomMargin = 4.25;
    const Frame low = PaperLayout(page, 0.1, x, y);  // 11 - 8.75 - 0.1 - 1.35 = 0.8
    EXPECT_FALSE(low.FitsOnPaper());
    page.TopMargin = 1, page.BottomMargin = 1;
    EXPECT_TRUE(PaperLayout(page, 0.1, x, y).FitsOnPaper());
}

// The picture takes the page's proportions inside the form; a page without half an inch inside its
// margins is refused.
TEST(LongProfileLayout, PictureFitsThePage) {
    General_Utilities::PageSetup page;
    page.PageWidth = 11, page.PageHeight = 8.5;  // usable 9 x 6.5
    const Loaded<ScreenFit> wide = FitPicture(14, 6, page);
    ASSERT_TRUE(wide);
    EXPECT_DOUBLE_EQ(wide.value.height, 5.92);
    EXPECT_NEAR(wide.value.width, 5.92 * 9 / 6.5, 1e-12);
    EXPECT_NEAR(wide.value.left, (14 - wide.value.width) / 2, 1e-12);
    EXPECT_NEAR(wide.value.ratio, wide.value.height / 8.5, 1e-12);  // the smaller of the two
    const Loaded<ScreenFit> tall = FitPicture(6, 10, page);
    EXPECT_DOUBLE_EQ(tall.value.width, 5.92);
    EXPECT_DOUBLE_EQ(tall.value.left, 0.04);
    EXPECT_DOUBLE_EQ(FitPicture(40, 30, page).value.ratio, 1);
    page.TopMargin = page.BottomMargin = 4.05;  // 0.4 in left
    const Loaded<ScreenFit> bad = FitPicture(14, 6, page);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.outcome.Message(), "Bad Scaling!  Aborting.");
}

// On a branch other than 1 a converted distance axis loses its offset at both ends (a slope of 0 is 1);
// branch 1 and an automatic axis keep theirs.
TEST(LongProfileLayout, DistanceAxisConversionOnOtherBranches) {
    ValueAxis x;
    x.MinValue = 0, x.MaxValue = 1000;
    x.ConvOffset = 100, x.ConvSlope = 2;
    EXPECT_EQ(DrawnDistanceAxis(x, 1).MinValue, 0);
    const ValueAxis two = DrawnDistanceAxis(x, 2);
    EXPECT_EQ(two.MinValue, -50);
    EXPECT_EQ(two.MaxValue, 950);
    x.ConvSlope = 0;
    EXPECT_EQ(DrawnDistanceAxis(x, 3).MaxValue, 900);
    x.Auto = true;
    EXPECT_EQ(DrawnDistanceAxis(x, 2).MinValue, 0);
}

// ---- The query ----------------------------------------------------------------------------------------

// Inside a triangle the value is interpolated in it (here z = 2x + y everywhere), on a node it is the
// node's, outside the mesh there is none.
TEST(LongProfileQuery, ValueInsideATriangle) {
    Contour_Module::ContourEngine e;
    e.DataX = {0, 0, 10, 10};
    e.DataY = {0, 10, 0, 10};
    e.DataZ = {0, 10, 20, 30};
    ASSERT_TRUE(e.LoadRawNodes() && e.SortNodes() && e.GroupColumns() && e.BuildElements());
    EXPECT_NEAR(*ValueAt(e, 2, 8), 12, 1e-5);
    EXPECT_NEAR(*ValueAt(e, 8, 2), 18, 1e-5);
    EXPECT_NEAR(*ValueAt(e, 10, 0), 20, 1e-5);
    EXPECT_FALSE(ValueAt(e, 11, 5));
    EXPECT_FALSE(ValueAt(e, 5, -0.5));
}

// In vector mode: the cell under the point, the first layer wholly under water for a point in the
// partly filled surface layer, "NA" with the box right of the last column, nothing on a missing cell.
TEST(LongProfileQuery, VelocityUnderThePoint) {
    const SmallBranch b;
    const LinkageFile& file = *b.file;
    Section s = b.Empty();
    s.u[file.Cell(3, 5)] = -0.1234f;
    s.w[file.Cell(3, 5)] = 0.000123f;
    QXPost_Module::BranchGrid grid;
    ValueAxis ax, ay;
    QXPost_Module::BuildBranchGrid(1, grid, file, ax, ay);
    // Column 2 is segment 5 (DS).
    const double x = (grid(1, 2, 0, 0) + grid(1, 2, 1, 0)) / 2;
    const auto middle = [&](int k) { return (grid(k, 2, 0, 1) + grid(k, 2, 1, 1)) / 2; };
    VelocityAnswer a = VelocityAt(file, s, grid, x, middle(3));
    EXPECT_EQ(a.kind, VelocityAnswer::Kind::Cell);
    EXPECT_EQ(a.segment, 5);
    EXPECT_EQ(a.layer, 3);
    EXPECT_EQ(a.vx, "-0.1234");
    EXPECT_EQ(a.vy, "0.000123");
    a = VelocityAt(file, s, grid, x, grid(2, 2, 0, 1) + 0.01);  // the wet part of layer 2
    EXPECT_EQ(a.layer, 3);
    a = VelocityAt(file, s, grid, x, middle(4));  // layer 4 of segment 5 does not exist
    EXPECT_EQ(a.kind, VelocityAnswer::Kind::NotShown);
    a = VelocityAt(file, s, grid, grid(1, grid.LastColumn(), 1, 0) + 1, middle(3));
    EXPECT_EQ(a.kind, VelocityAnswer::Kind::NoColumn);
    EXPECT_EQ(a.vx, "NA");
    // The branch's own extent holds the grid, whatever contour plot came before.
    const Extent extent = GridExtent(grid);
    EXPECT_TRUE(extent.Holds(x, middle(3)));
    EXPECT_FALSE(extent.Holds(x, extent.yMax + 1));
}

// ---- Contoured points and lines -----------------------------------------------------------------------

// Each segment's cells under water from layer 3 (the surface lies in layer 2), the first at the surface;
// the values' range is signed, and negative values are contoured like any others.
TEST(LongProfileContours, PointsAndNegativeValues) {
    ViewsFixture f([](int p, int i, int k, int64_t) { return p == 2 ? -2.0f * k - 0.25f * i : 1.0f; });
    Section s;
    ASSERT_TRUE(ReadSection(f.reader, 1, 1, Mode::Contours, 2, s));
    const LinkageFile& file = *f.file;
    const PointSet p = SectionPoints(file, s);
    size_t expected = 0;
    for (int i = s.branch.us; i <= s.branch.ds; ++i)
        for (int k = 3; k <= file.KMX() - 1; ++k) expected += file.HasCell(k, i);
    ASSERT_EQ(p.x.size(), expected);
    // The first point is segment DS's layer 3, raised to its water surface.
    EXPECT_FLOAT_EQ(p.y[0], s.surface[static_cast<size_t>(s.branch.ds)]);
    EXPECT_FLOAT_EQ(p.z[0], -6.0f - 0.25f * s.branch.ds);
    // Then its layer 4, or the next segment's surface.
    const int ds = s.branch.ds;
    EXPECT_FLOAT_EQ(p.y[1], file.HasCell(4, ds) ? static_cast<float>(file.CellElevation(4, ds))
                                                : s.surface[static_cast<size_t>(ds - 1)]);
    EXPECT_LT(p.zMin, p.zMax);
    EXPECT_LT(p.zMax, 0);
    EXPECT_FLOAT_EQ(p.xStart, static_cast<float>(s.branch.Distance(file, s.branch.ds)));
    EXPECT_FLOAT_EQ(p.yHigh, static_cast<float>(file.CellElevation(1, s.branch.us)));  // the branch rises upstream
    EXPECT_FLOAT_EQ(p.yLow, static_cast<float>(file.CellElevation(file.KMX(), s.branch.ds)));

    Contour_Module::ContourEngine engine;
    LoadPoints(engine, p);
    Contour_Module::ContourSettings settings;
    ASSERT_TRUE(Contour_Module::MakeLevels(settings.Levels, -9, 6, 1));
    const Contour_Module::ContourRun run = engine.Run(settings);
    EXPECT_FALSE(run.Stopped);
    ASSERT_GT(engine.nLines(), 0);
    for (int32_t j = 0; j < engine.nLines(); ++j) EXPECT_LT(engine.ContourLines()[j].Level, 0);
    EXPECT_GT(engine.nRegions(), 0);
}

// A segment without an active cell is left out of the bottom line (it is not drawn down to 0), and
// out of the surface line, which bridges it.
TEST(LongProfileContours, SurfaceAndBottomSkipASegmentWithoutCells) {
    const SmallBranch b([](LinkageContent& c) {
        for (int k = 1; k <= c.kmx; ++k) c.cellFlag[c.Cell(k, 4)] = 0;
    });
    const LinkageFile& file = *b.file;
    const Section s = b.Empty();
    const std::vector<Point> bottom = BottomLine(file, s.branch);
    ASSERT_EQ(bottom.size(), 3u);
    for (const Point& p : bottom) EXPECT_GT(p.y, 80);
    EXPECT_DOUBLE_EQ(bottom[0].y, s.branch.Bottom(file, 3, 5));
    const std::vector<Point> surface = SurfaceLine(file, s);
    ASSERT_EQ(surface.size(), 1u + 3);  // the start on DS, then segments 5, 3 and 2
    EXPECT_DOUBLE_EQ(surface[2].x, s.branch.Distance(file, 3));
}

// Labels along a line: one every spacing, none on a line shorter than the spacing, none where the
// crossing falls on the last point; a falling line's labels are turned with it.
TEST(LongProfileContours, LabelsAlongALine) {
    std::vector<Point> straight;
    for (int i = 0; i <= 10; ++i) straight.push_back({static_cast<double>(i), 1});
    std::vector<LineLabel> labels = PlaceLineLabels(straight, 0.5, 2);
    ASSERT_EQ(labels.size(), 4u);
    for (size_t n = 0; n < labels.size(); ++n) {
        EXPECT_DOUBLE_EQ(labels[n].x, 2.0 * (n + 1));
        EXPECT_DOUBLE_EQ(labels[n].angle, 0);
    }
    EXPECT_TRUE(PlaceLineLabels({{0, 0}, {1, 0}, {1.5, 0}}, 0.5, 2).empty());
    EXPECT_TRUE(PlaceLineLabels({{0, 0}, {1, 0}, {2, 0}}, 0.5, 2).empty());
    labels = PlaceLineLabels({{0, 3}, {1, 2}, {2, 1}, {3, 0}, {4, -1}}, 0.2, 2);
    ASSERT_FALSE(labels.empty());
    EXPECT_NEAR(labels[0].angle, -45, 1e-9);
}

// ---- Measured profiles --------------------------------------------------------------------------------

// The record's own day decides, also past day 1,000 (whose listed text "1,000.500" has a thousands
// separator): a profile within the tolerance is compared and posted, one a day later is not.
TEST(LongProfileMeasured, MatchedByTheRecordsDayPast1000) {
    ViewsFixture f;
    EXPECT_EQ(TimeText(1000.5f), "1,000.500");
    EXPECT_TRUE(SameTime(1000.5f, 100 + 1000.4, 100, 12));
    EXPECT_FALSE(SameTime(1000.5f, 100 + 1001.5, 100, 12));

    Section s;
    ASSERT_TRUE(ReadSection(f.reader, 1, 1, Mode::Contours, 2, s));
    ASSERT_FLOAT_EQ(s.jday, 1000.5f);
    CompareData data;
    data.loaded = true;
    data.columnRow = {2};
    data.baseDate = General_Utilities::DateSerial(2001, 1, 1);
    const int segment = s.branch.ds;
    for (const double day : {1000.5, 1001.5}) {
        MeasuredProfile p;
        p.branch = 1;
        p.segment = segment;
        p.date = data.baseDate + day;
        p.depth = {1.0f, 2.0f};
        p.value = {f.content.value(2, segment, 3, 1) + 1, f.content.value(2, segment, 3, 1) + 1};
        data.profiles.push_back(p);
    }
    ValueAxis x, y;
    x.MinValue = -1000, x.MaxValue = 10000;
    y.MinValue = 80, y.MaxValue = 110;
    PageInput page;
    page.width = 12, page.height = 9;
    const Frame frame = LayOut(page, x, y);
    MeasuredInput in;
    in.data = &data;
    in.row = 2;
    in.position = 2;
    const Loaded<MeasuredPosts> posts = PlaceMeasured(f.reader, s, frame, in);
    ASSERT_TRUE(posts) << posts.outcome.Message();
    EXPECT_TRUE(posts.value.compared);
    EXPECT_EQ(posts.value.symbols.size(), 2u);  // the first profile's two depths only
    EXPECT_EQ(posts.value.values.size(), 2u);
    EXPECT_NEAR(posts.value.symbols[0].x, frame.X(s.branch.Distance(*f.file, segment)), 1e-9);
    EXPECT_NEAR(posts.value.symbols[0].y, frame.Y(s.surface[static_cast<size_t>(segment)] - 1.0), 1e-5);
    // A profile that matches but has no depth to compare (all below the bottom) gives no statistic,
    // rather than statistics of 0.
    data.profiles[0].depth = {500.0f, 600.0f};
    const MeasuredPosts deep = PlaceMeasured(f.reader, s, frame, in).value;
    EXPECT_TRUE(deep.matched);
    EXPECT_FALSE(deep.compared);
    data.profiles.erase(data.profiles.begin());
    const MeasuredPosts none = PlaceMeasured(f.reader, s, frame, in).value;
    EXPECT_FALSE(none.matched || none.compared);
}

// ---- The legend ---------------------------------------------------------------------------------------

// How many labels the colour bar gets, which value stands at each end, and when only the headings are
// drawn.
TEST(LongProfileLegend, LabelCounts) {
    const Measure measure = [](const std::string& text, float size, bool) {
        return std::pair{0.01 * size * static_cast<double>(text.size()), 0.02 * size};
    };
    std::vector<float> eleven, byFive;
    ASSERT_TRUE(Contour_Module::MakeLevels(eleven, 0, 10, 1));
    ASSERT_TRUE(Contour_Module::MakeLevels(byFive, 0, 100, 5));
    struct Case {
        const char* name;
        std::vector<float> levels;
        float major;
        bool minor, reverse, fill;
        int labels;
        const char *bottom, *top;
    };
    const Case cases[] = {
        {"every level", eleven, 2, true, false, true, 11, " 0", " 10"},
        {"major levels", byFive, 10, false, false, true, 11, " 0", " 100"},
        {"major levels reversed", byFive, 10, false, true, true, 11, " 100", " 0"},
        {"one level", {5.0f}, 1, false, false, true, 0, nullptr, nullptr},
        {"a major interval of 0", byFive, 0, false, false, true, 0, nullptr, nullptr},
        {"no bands", byFive, 10, false, false, false, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LegendInput in;
        in.levels = c.levels;
        in.majorInterval = c.major;
        in.labelMinor = c.minor;
        in.reverseColors = c.reverse;
        in.fill = c.fill;
        in.caption = "Temperature";
        in.units = "C";
        in.date = "120.000";
        const ContourLegend legend = LayOutContourLegend(in, measure);
        EXPECT_EQ(legend.labels, c.labels);
        ASSERT_EQ(legend.texts.size(), 3u + static_cast<size_t>(c.labels));
        EXPECT_EQ(legend.texts[2].text, "Date: 120.000");
        const double h = 1.1 * 0.2;
        if (c.labels == 0) {
            EXPECT_TRUE(legend.boxes.empty());
            EXPECT_DOUBLE_EQ(legend.height, 3 * h);
            continue;
        }
        EXPECT_EQ(legend.boxes.size(), static_cast<size_t>(c.labels - 1));
        EXPECT_EQ(legend.texts[3].text, c.bottom);
        EXPECT_EQ(legend.texts.back().text, c.top);
        EXPECT_NEAR(legend.height, 3 * h + (c.labels - 1) * 0.125 + 0.25, 1e-12);
        // A box has the colour the plot paints its values in, that of the band's upper level: the
        // lowest box the second label's colour, the highest box the last label's; reversed, the
        // lowest is the ramp's first end (blue), the highest the colour of the second-highest label.
        const float first = c.levels.front(), last = c.levels.back(), lo = c.reverse ? last : first,
                    hi = c.reverse ? first : last;
        const float step = c.minor ? c.levels[1] - c.levels[0] : c.major;
        const auto colour = [&](float v) { return General_Utilities::ValueToColor(v, lo, hi, false, false); };
        EXPECT_EQ(legend.boxes.front().colour, colour(c.reverse ? last : first + step));
        EXPECT_EQ(legend.boxes.back().colour, colour(c.reverse ? first + step : last));
        EXPECT_EQ(legend.boxes.back().colour == General_Utilities::Rgb(255, 0, 0), !c.reverse);
        EXPECT_EQ(legend.boxes.front().colour == General_Utilities::Rgb(0, 0, 255), c.reverse);
    }
    // Empty units move the date up; "Fixed" numbers line up on the point.
    LegendInput in;
    in.levels = eleven;
    in.labelMinor = true;
    in.caption = "Tracer";
    in.date = "1.000";
    in.precisionOption = 1;
    const ContourLegend legend = LayOutContourLegend(in, measure);
    EXPECT_DOUBLE_EQ(legend.texts[1].y, -1.1 * 0.2);
    EXPECT_EQ(legend.texts[2].text, ".00");
    EXPECT_EQ(legend.texts[2].alignment, 8);
    EXPECT_EQ(LegendNumber(-0.5f, 1, 2), "-.50");
    EXPECT_EQ(LegendNumber(12.345f, 1, 1), "12.3");
}

// ---- Bands on the screen ------------------------------------------------------------------------------

// The screen fills the bands pixel by pixel from the triangles: the same pixels in the same colours as
// the pieces of the triangles filled band by band in the colour of their level (as a page draws
// them), whether the range is clipped or not, the levels rise or fall, the colours are reversed or
// values lie beyond the levels.
TEST(LongProfileBands, PixelsAreThoseOfThePieces) {
    Contour_Module::ContourEngine e;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 12; ++j) {
            e.DataX.push_back(static_cast<float>(i));
            e.DataY.push_back(static_cast<float>(j) + 0.3f * std::sin(static_cast<float>(i)));
            e.DataZ.push_back(static_cast<float>(j) * 1.7f + 2.5f * std::sin(static_cast<float>(i) / 4.0f));
        }
    ASSERT_TRUE(e.LoadRawNodes() && e.SortNodes() && e.GroupColumns() && e.BuildElements());
    const auto pixel = [](float x, float y) { return QPointF(10 + 19.0 * x, 250 - 19.0 * y); };
    std::vector<QPointF> nodes;
    for (size_t n = 0; n < e.NodeX().size(); ++n) nodes.push_back(pixel(e.NodeX()[n], e.NodeY()[n]));
    std::vector<float> rising, falling;
    ASSERT_TRUE(Contour_Module::MakeLevels(rising, 4, 12, 1.5f));  // the values run from -2.5 to 21.2
    falling.assign(rising.rbegin(), rising.rend());
    struct Case {
        const char* name;
        const std::vector<float>& levels;
        bool clip, reverse;
    };
    const Case cases[] = {
        {"clipped", rising, true, false},
        {"not clipped", rising, false, false},
        {"colours reversed", rising, true, true},
        {"falling levels", falling, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float lo = c.levels.front(), hi = c.levels.back();
        if (c.reverse) std::swap(lo, hi);
        ASSERT_TRUE(e.BuildFillRegions(c.levels, c.clip));
        // The pieces, a colour at a time in the order their levels first come, as a page paints them.
        QImage pieces(600, 280, QImage::Format_RGB32);
        pieces.fill(Qt::white);
        std::vector<float> order;
        for (int32_t r = 0; r < e.nRegions(); ++r)
            if (std::find(order.begin(), order.end(), e.FillRegions()[r].Level) == order.end())
                order.push_back(e.FillRegions()[r].Level);
        for (const float level : order) {
            std::vector<QPointF> points;
            std::vector<int64_t> starts{0};
            for (int32_t r = 0; r < e.nRegions(); ++r) {
                const Contour_Module::ContourPolyline piece = e.FillRegions()[r];
                if (piece.Level != level) continue;
                for (int32_t i = 0; i < piece.nPts(); ++i)
                    points.push_back(pixel(piece.X[static_cast<size_t>(i)], piece.Y[static_cast<size_t>(i)]));
                starts.push_back(static_cast<int64_t>(points.size()));
            }
            const QColor colour = Plotting_Module::ToQColor(General_Utilities::ValueToColor(level, lo, hi, false, false));
            Plotting_Module::FillPolygonPixels(pieces, points, starts, colour.rgb());
        }
        const std::optional<PixelBands> bands = BandsForPixels(c.levels, c.clip, lo, hi);
        ASSERT_TRUE(bands);
        std::vector<QRgb> colours;
        for (const General_Utilities::Colour k : bands->colours) colours.push_back(Plotting_Module::ToQColor(k).rgb());
        QImage pixels(600, 280, QImage::Format_RGB32);
        pixels.fill(Qt::white);
        Plotting_Module::FillBandPixels(pixels, nodes, e.NodeZ(), e.Elements(), bands->bounds, colours);

        int filled = 0, white = 0, differ = 0;
        for (int y = 0; y < pieces.height(); ++y)
            for (int x = 0; x < pieces.width(); ++x) {
                filled += pieces.pixel(x, y) != 0xFFFFFFFFu;
                white += pixels.pixel(x, y) == 0xFFFFFFFFu;
                differ += pieces.pixel(x, y) != pixels.pixel(x, y);
            }
        EXPECT_GT(filled, 50000);
        EXPECT_LT(differ, filled / 200) << differ << " of " << filled;  // the pixels on a band's edge
        // Clipped, the values beyond the levels stay white; the full mesh is about 551 x 209 pixels.
        EXPECT_EQ(white > 600 * 280 - 551 * 209 + 5000, c.clip);
    }
    // Bounds out of order are left to the pieces.
    const std::vector<float> unordered = {1, 3, 2};
    EXPECT_FALSE(BandsForPixels(unordered, true, 1, 2));
}

// ---- Names --------------------------------------------------------------------------------------------

TEST(LongProfileNames, ExportBaseNames) {
    EXPECT_EQ(ExportBaseName(Mode::Vectors, "", 120.5f), "Vector_D120");
    EXPECT_EQ(ExportBaseName(Mode::Vectors, "", 121.5f), "Vector_D122");
    EXPECT_EQ(ExportBaseName(Mode::Contours, "  Temperature ", 120.4f), "C_Temperature_D120");
    const std::string odd = ExportBaseName(Mode::Contours, "../NH4/NO3 \\ x:y", 7);
    EXPECT_EQ(odd.find('/'), std::string::npos);
    EXPECT_EQ(odd.find('\\'), std::string::npos);
    EXPECT_EQ(odd.find(".."), std::string::npos);
    EXPECT_EQ(odd, "C___NH4_NO3 _ x_y_D7");
}

// ---- The whole plot -----------------------------------------------------------------------------------

namespace {

// The file of a plot, made before the inputs that read it.
struct PlotFile {
    ViewsFixture f{[](int p, int i, int k, int64_t) {
        return p == 2 ? 20.0f - 1.5f * static_cast<float>(k) + 0.1f * static_cast<float>(i)
                      : (p == 0 ? 0.2f : 0.0001f);
    }};
};

struct Plot : PlotFile, LongProfileInputs {
    Plot(Mode mode, int branch) : LongProfileInputs(mode, f.reader, "Profile run") {
        EXPECT_TRUE(ReadSection(f.reader, branch, 1, mode, 2, section));
        points = SectionPoints(*f.file, section);
        EXPECT_TRUE(Contour_Module::DeriveLevels(contour, 20, 10, 2, 1));
        in.timeText = TimeText(section.jday);
        in.vectorColour = General_Utilities::Rgb(0, 0, 255);
    }
    Loaded<Drawing> Record(RecordingChart& rc) {
        rc.chart.State.OutputState = PlotOutputState::Metafile;
        return DrawLongProfile(rc.chart, rc.picture, nullptr, Surface::Page, 12, 8, in);
    }
};

}  // namespace

// Contour mode on a metafile page: bands of several colours inside the plot frame, the legend in its
// white box with a colour box for each band's colour, the lines, the heading, the legend's texts, the
// mesh left for the query.
TEST(LongProfilePlot, ContourPage) {
    Plot p(Mode::Contours, 1);
    // Levels around the section's values (12.8 to 16), so that the lowest and the highest band hold
    // some, with a box in the legend for every band.
    ASSERT_TRUE(Contour_Module::MakeLevels(p.contour.Levels, 12.5f, 4, 1));
    p.contour.MajorInterval = p.contour.MinorInterval = 1;
    p.contour.LabelMinor = true;
    RecordingChart rc;
    const Loaded<Drawing> d = p.Record(rc);
    ASSERT_TRUE(d) << d.outcome.Message();
    const auto m = rc.End();
    ASSERT_TRUE(d.value.drawn && d.value.contoured && d.value.legendShown);
    EXPECT_TRUE(d.value.messages.empty());
    // Filled shapes told apart by place: wholly in the legend's box are the legend's (its white box and
    // its colour boxes), wholly in the plot frame the bands (a band is one shape filled and outlined
    // in one colour of the ramp, a polygon set traced along its bounds) and the posted points' white
    // symbols, nothing elsewhere.
    const Frame& f = d.value.frame;
    struct Area {
        double left, top, right, bottom;  // inches from the page's top-left corner
        bool Holds(const MetaRecord& r, const Plotting_Module::Metafile& m) const {
            return std::all_of(r.points.begin(), r.points.end(), [&](const Plotting_Module::DevicePoint& q) {
                const double x = double(q.x) / m.DpiX(), y = double(q.y) / m.DpiY(), e = 0.01;
                return x >= left - e && x <= right + e && y >= top - e && y <= bottom + e;
            });
        }
    };
    const Area frame{f.left, f.pageHeight - f.baseline - f.height, f.left + f.width, f.pageHeight - f.baseline};
    const Area legend{d.value.legendLeft, d.value.legendTop, d.value.legendLeft + d.value.legendWidth,
                      d.value.legendTop + d.value.legendHeight};
    std::vector<const MetaRecord*> bandShapes;
    std::map<uint32_t, int> boxes;
    int legendBoxes = 0;
    for (const MetaRecord& r : m->Records()) {
        if (r.kind != MetaRecord::Kind::Polygon || r.brush < 0) continue;
        const uint32_t colour = m->Brush(r.brush).colour;
        if (legend.Holds(r, *m)) {
            legendBoxes += colour == 0xFFFFFF;
            if (colour != 0xFFFFFF) ++boxes[colour];
        } else if (frame.Holds(r, *m)) {
            if (r.pen >= 0 && m->Pen(r.pen).colour == colour && colour != 0xFFFFFF && r.points.size() > 2)
                bandShapes.push_back(&r);
        } else {
            ADD_FAILURE() << "a filled shape outside the plot frame and the legend";
        }
    }
    // The colours seen: a band whose shape a later band covers exactly (the engine makes the lowest
    // band twice, the second in the colour of its upper level) is not.
    std::set<uint32_t> bands;
    for (size_t i = 0; i < bandShapes.size(); ++i) {
        const bool covered = std::any_of(bandShapes.begin() + static_cast<std::ptrdiff_t>(i) + 1, bandShapes.end(),
                                         [&](const MetaRecord* later) { return later->points == bandShapes[i]->points; });
        if (!covered) bands.insert(m->Brush(bandShapes[i]->brush).colour);
    }
    EXPECT_EQ(legendBoxes, 1);
    EXPECT_GE(bands.size(), 4u);
    for (const uint32_t colour : bands) EXPECT_EQ(boxes[colour], 1) << std::hex << colour;
    const QStringList texts = TextsOf(*m);
    for (const char* t : {"Profile run", "Temperature", "C", "Date: 1,000.500", "Distance (m)"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_GT(p.engine.nElements(), 0);
    // The query finds the data value at a data point inside the mesh.
    const float v = *ValueAt(p.engine, p.points.x[1], p.points.y[1]);
    EXPECT_NEAR(v, p.points.z[1], 1e-4);
}

// The error statistics beside a matched measured profile: its numbers, or "NA" when none of its depths
// lay within the model's column (no statistic, not a perfect fit of 0.00).
TEST(LongProfilePlot, ErrorStatisticsWithoutAComparedDepthSayNA) {
    for (const bool deep : {false, true}) {
        SCOPED_TRACE(deep);
        Plot p(Mode::Contours, 1);
        CompareData data;
        data.loaded = true;
        data.columnRow = {2};
        data.baseDate = General_Utilities::DateSerial(2001, 1, 1);
        MeasuredProfile m;
        m.branch = 1;
        m.segment = p.section.branch.ds;
        m.date = data.baseDate + p.section.jday;
        m.depth = deep ? std::vector<float>{500.0f} : std::vector<float>{1.0f};
        m.value = {15.0f};
        data.profiles.push_back(m);
        PostStyle post;
        p.in.useMeasured = true;
        p.in.measuredPost = &post;
        p.in.measured.data = &data;
        p.in.measured.row = 2;
        p.in.measured.position = 2;
        p.in.statisticLines = {VerticalProfile::StatisticLine{"Avg Err:"},
                               {"Rel Err:", false},
                               {"Std Err:", false},
                               {"Abs Err:", false}};
        RecordingChart rc;
        const Loaded<Drawing> d = p.Record(rc);
        ASSERT_TRUE(d) << d.outcome.Message();
        const QStringList texts = TextsOf(*rc.End());
        EXPECT_EQ(texts.contains("Avg Err: NA"), deep);
        EXPECT_EQ(texts.filter("Avg Err: ").size(), 1);
    }
}

// Vector mode: an arrow head per wet cell, the legend's reference speed, and on branch 2 a converted
// distance axis that counts from the branch's own end.
TEST(LongProfilePlot, VectorPageAndBranchTwoAxis) {
    for (const int branch : {1, 2}) {
        SCOPED_TRACE(branch);
        Plot p(Mode::Vectors, branch);
        p.userX.Auto = false;
        p.userX.RangeSet = true;
        p.userX.MinValue = 0, p.userX.MaxValue = 2000, p.userX.MajorInc = 1000, p.userX.MinorInc = 500;
        p.userX.ConvOffset = 100, p.userX.ConvSlope = 1;
        RecordingChart rc;
        const Loaded<Drawing> d = p.Record(rc);
        ASSERT_TRUE(d) << d.outcome.Message();
        const auto m = rc.End();
        EXPECT_FLOAT_EQ(d.value.reference, 0.2f);
        const QStringList texts = TextsOf(*m);
        EXPECT_TRUE(texts.contains("Vector Plot"));
        EXPECT_TRUE(texts.contains(".2 m/s"));
        EXPECT_TRUE(texts.contains("Vertical Exageration: 10"));
        EXPECT_EQ(texts.contains("2100"), branch == 1);
        EXPECT_EQ(texts.contains("2000"), branch == 2);
        // A head per arrow (three corners each), white inside as the arrows are not filled.
        size_t heads = 0;
        for (const MetaRecord& r : m->Records())
            heads += r.kind == MetaRecord::Kind::Polygon && r.points.size() == 3 && r.brush >= 0 &&
                     m->Brush(r.brush).colour == 0xFFFFFF;
        EXPECT_GT(heads, 5u);
    }
}

// A printed page whose margins leave too little room is refused (the window asks the paper layout
// before it starts a job, so none is started).
TEST(LongProfilePlot, PrintedLayoutTooSmallIsRefused) {
    Plot p(Mode::Vectors, 1);
    TempDir dir;
    General_Utilities::PageSetup page;
    page.PageOrientation = 2;
    page.TopMargin = page.BottomMargin = 3.2;  // 8.5 - 6.4 - 1.35 - headings < 1
    EXPECT_FALSE(PaperLayout(page, 0.2, p.userX, p.userY).FitsOnPaper());
    Plotting_Module::Chart chart(page);
    Plotting_Module::PlotPicture scratch(QSize(100, 100), 96, 96);
    QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
    Plotting_Module::PdfPrintTarget printer(dir.Path() / "profile.pdf", layout, 300);
    chart.SetPrinter(&printer);
    chart.State.OutputState = PlotOutputState::Printer;
    const Loaded<Drawing> d = DrawLongProfile(chart, scratch, nullptr, Surface::Page, 0, 0, p.in);
    chart.EndPlot();
    EXPECT_EQ(d.outcome.Message(), kLayoutRefused);
    EXPECT_FALSE(d.value.drawn);
    page.TopMargin = page.BottomMargin = 1;
    EXPECT_TRUE(PaperLayout(page, 0.2, p.userX, p.userY).FitsOnPaper());
}
