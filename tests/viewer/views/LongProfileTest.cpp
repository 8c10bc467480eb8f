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
#include "SymbolShapes.h"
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
        // Above the threshold, but an arrow the engine would give no head: a marker.
        {"lengths vary, too short to show", 0.0013f, 0, 1.5f, 0, true, 1, 10, 1, 1e-5, false, 1.5f, false, 0, 0},
        {"heads vary, too small to show", 0.01f, 0, 0.5f, 0, true, 1, 10, 0, 1e-5, false, 0.5f, false, 0, 0},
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

// Every wet cell of the branch whose water is faster than the threshold shows an arrow or a marker,
// however slow beside the reference speed, the partly filled surface cells included; with a range
// narrower than the branch, only the cells inside the plot area do, and the grey cells are cut at it.
TEST(LongProfileVectors, EveryWetCellAboveTheThresholdShows) {
    const SmallBranch b;
    const LinkageFile& file = *b.file;
    Section s = b.Empty();
    std::fill(s.u.begin(), s.u.end(), 0.0013f);
    s.maxU = 1.5f;
    QXPost_Module::BranchGrid grid;
    ValueAxis ax, ay;
    QXPost_Module::BuildBranchGrid(1, grid, file, ax, ay);
    PageInput page;
    page.width = 12, page.height = 9;
    const Frame frame = LayOut(page, ax, ay);
    VectorOptions o;
    o.scalingMode = 1;
    o.gridActive = false;
    size_t wet = 0, partly = 0;
    for (int i = s.branch.ds + 1; i >= s.branch.us - 1; --i)
        for (int k = 2; k <= file.KMX() - 1; ++k)
            if (s.branch.Flag(file, k, i) != 0 && s.branch.Bottom(file, k, i) <= s.Surface(i)) {
                ++wet;
                partly += s.branch.Top(file, k, i) >= s.Surface(i);
            }
    ASSERT_GT(partly, 0u);
    for (const int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        o.scalingMode = mode;
        const VectorLayout v = LayOutVectors(file, s, grid, frame, o, 1.5f);
        EXPECT_EQ(v.arrows.size() + v.markers.size(), wet);
        // Every arrow laid out shows: the engine gives it a head.
        Plotting_Module::VectorStyle style;
        style.HeadRatio = 3;
        for (const Arrow& a : v.arrows) {
            style.HeadLength = static_cast<float>(a.headLength);
            EXPECT_TRUE(Plotting_Module::VectorArrowGeometry(a.x, a.y, a.u, a.v, style, -1).head);
        }
    }
    // A range that ends in the middle of the section: nothing beyond it.
    ValueAxis low = ay;
    low.MaxValue = (ay.MinValue + ay.MaxValue) / 2;
    const Frame narrow = LayOut(page, ax, low);
    const FrameClip::Frame plot = PlotFrame(narrow);
    const VectorLayout v = LayOutVectors(file, s, grid, narrow, o, 1.5f);
    EXPECT_LT(v.arrows.size() + v.markers.size(), wet);
    for (const Point& m : v.markers) EXPECT_TRUE(plot.Holds(m.x, m.y));
    for (const Arrow& a : v.arrows) EXPECT_TRUE(plot.Holds(a.x, a.y));
    ASSERT_FALSE(v.inactive.empty());
    for (const Rect& r : v.inactive) EXPECT_TRUE(plot.Holds(r.x1, r.y1) && plot.Holds(r.x2, r.y2));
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

// A user's range kept for another branch is not drawn: the record's looks with the branch's own range
// are, and the record keeps its range. Flipping and editing work on the range shown and belong to the
// branch shown.
TEST(LongProfileLayout, AnotherBranchsRangeGivesWayToTheBranchsOwn) {
    ValueAxis automatic;  // branch 1, as BuildBranchGrid leaves it
    automatic.Auto = false;
    automatic.MinValue = 87, automatic.MaxValue = 118, automatic.MajorInc = 3.1, automatic.MinorInc = 1.55;
    automatic.RangeSet = true, automatic.RangeBranch = 1;
    ValueAxis user;
    user.Auto = false;
    user.RangeSet = true;
    user.MinValue = 118.7, user.MaxValue = 159, user.MajorInc = 4, user.MinorInc = 2;
    user.RangeBranch = 3;
    user.Title.Caption = "Elevation (ft)";
    user.ConvSlope = 3.28f;

    ValueAxis active = ActiveAxis(user, automatic);
    EXPECT_EQ(active.MinValue, 87);
    EXPECT_EQ(active.MaxValue, 118);
    EXPECT_EQ(active.MinorInc, 1.55);
    EXPECT_EQ(active.RangeBranch, 1);
    EXPECT_FALSE(active.Auto);  // still the user's: converted labels, the user's title
    EXPECT_EQ(active.Title.Caption, "Elevation (ft)");
    EXPECT_EQ(active.ConvSlope, 3.28f);
    EXPECT_EQ(user.MinValue, 118.7);
    EXPECT_EQ(user.RangeBranch, 3);
    // The dialog is shown what is drawn: the branch's own range, automatic scaling on. A range typed with
    // it off becomes this branch's.
    const ValueAxis toEdit = AxisToEdit(user, active);
    EXPECT_EQ(toEdit.MaxValue, 118);
    EXPECT_TRUE(toEdit.Auto);
    EXPECT_EQ(toEdit.Title.Caption, "Elevation (ft)");
    ValueAxis edited = toEdit;
    edited.Auto = false;
    edited.MinValue = 90;
    ValueAxis kept = user;
    TakeEditedAxis(kept, edited, toEdit, 1);
    EXPECT_EQ(kept.MinValue, 90);
    EXPECT_EQ(kept.RangeBranch, 1);
    EXPECT_EQ(ActiveAxis(kept, automatic).MinValue, 90);
    // OK with it left on changes no range: the record keeps the range typed for branch 3 (drawn there
    // again), this branch is drawn with its own range in the record's looks, and the dialog shows it so
    // again. A look changed in the dialog is taken.
    ValueAxis left = user;
    ValueAxis looks = toEdit;
    looks.Title.Caption = "Level (ft)";
    TakeEditedAxis(left, looks, toEdit, 1);
    EXPECT_FALSE(left.Auto);
    EXPECT_TRUE(left.RangeSet);
    EXPECT_EQ(left.RangeBranch, 3);
    EXPECT_EQ(left.MinValue, 118.7);
    EXPECT_EQ(left.MaxValue, 159);
    EXPECT_EQ(left.MajorInc, 4);
    EXPECT_EQ(left.MinorInc, 2);
    EXPECT_EQ(left.Title.Caption, "Level (ft)");
    const ValueAxis drawnAfter = ActiveAxis(left, automatic);
    EXPECT_EQ(drawnAfter.MaxValue, 118);
    EXPECT_FALSE(drawnAfter.Auto);  // labels still converted
    EXPECT_EQ(drawnAfter.ConvSlope, 3.28f);
    EXPECT_TRUE(AxisToEdit(left, drawnAfter).Auto);
    ValueAxis otherBranch = automatic;
    otherBranch.MinValue = 100, otherBranch.MaxValue = 140, otherBranch.RangeBranch = 3;
    EXPECT_EQ(ActiveAxis(left, otherBranch).MaxValue, 159);
    // An automatic record shown and left so stays automatic.
    ValueAxis automaticRecord = user;
    automaticRecord.Auto = true;
    const ValueAxis shownAuto = AxisToEdit(automaticRecord, automatic);
    TakeEditedAxis(automaticRecord, shownAuto, shownAuto, 1);
    EXPECT_TRUE(automaticRecord.Auto);
    // A record of this branch's own range is shown as it is, automatic scaling off.
    EXPECT_FALSE(AxisToEdit(kept, automatic).Auto);
    // A range typed over a record whose branch is not known (a project written before it was kept, its
    // range within the branch's) becomes the branch's it was typed on.
    ValueAxis unknown = user;
    unknown.RangeBranch = 0;
    unknown.MinValue = 90, unknown.MaxValue = 110;
    const ValueAxis shownUnknown = AxisToEdit(unknown, automatic);
    EXPECT_EQ(shownUnknown.RangeBranch, 0);
    ValueAxis typed = shownUnknown;
    typed.MaxValue = 112;
    TakeEditedAxis(unknown, typed, shownUnknown, 1);
    EXPECT_EQ(unknown.RangeBranch, 1);
    EXPECT_EQ(unknown.MaxValue, 112);

    // On its own branch the range is drawn as it is.
    user.RangeBranch = 1;
    EXPECT_EQ(ActiveAxis(user, automatic).MaxValue, 159);
    EXPECT_EQ(AxisToEdit(user, automatic).MaxValue, 159);
    // A record without a range takes the branch's and keeps it for that branch.
    ValueAxis fresh;
    fresh.Auto = true;
    EXPECT_EQ(ActiveAxis(fresh, automatic).MaxValue, 118);
    EXPECT_TRUE(fresh.RangeSet);
    EXPECT_EQ(fresh.RangeBranch, 1);

    // "Flip" reverses the range shown: automatic scaling off, ends exchanged, steps negated.
    ValueAxis x;
    x.Auto = true;
    x.RangeSet = true;
    x.MinValue = 0, x.MaxValue = 5000, x.MajorInc = 500, x.MinorInc = 250, x.RangeBranch = 3;
    ValueAxis shown = x;
    shown.MinValue = -100, shown.MaxValue = 100, shown.MajorInc = 10, shown.MinorInc = 5, shown.RangeBranch = 1;
    FlipAxis(x, shown);
    EXPECT_FALSE(x.Auto);
    EXPECT_EQ(x.MinValue, 100);
    EXPECT_EQ(x.MaxValue, -100);
    EXPECT_EQ(x.MajorInc, -10);
    EXPECT_EQ(x.MinorInc, -5);
    EXPECT_EQ(x.RangeBranch, 1);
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
    s.u[file.Cell(4, 4)] = 0.0013f;
    s.w[file.Cell(4, 4)] = -1.2e-6f;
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
    // Slow water shows the speeds it has, not a fixed width's "-0.00000".
    a = VelocityAt(file, s, grid, (grid(1, 3, 0, 0) + grid(1, 3, 1, 0)) / 2,
                   (grid(4, 3, 0, 1) + grid(4, 3, 1, 1)) / 2);  // segment 4, layer 4
    ASSERT_EQ(a.kind, VelocityAnswer::Kind::Cell);
    EXPECT_EQ(a.segment, 4);
    EXPECT_EQ(a.layer, 4);
    EXPECT_EQ(a.vx, "0.0013");
    EXPECT_EQ(a.vy, "-1.2E-06");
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

// How many labels and boxes the colour bar gets, which value stands at each end, and when only the
// headings are drawn. Every colour the plot paints has its box (the bands lie between consecutive
// levels, labelled or not, and beyond the first level when the range is not clipped), in the order the
// plot's colours run.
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
        bool minor, reverse, fill, clip;
        int labels, boxes;
        const char *bottom, *top;
    };
    const Case cases[] = {
        {"every level", eleven, 2, true, false, true, true, 11, 10, " 0", " 10"},
        {"major levels, a box for every band", byFive, 10, false, false, true, true, 11, 20, " 0", " 100"},
        {"major levels reversed", byFive, 10, false, true, true, true, 11, 20, " 100", " 0"},
        {"the range not clipped", eleven, 2, false, false, true, false, 6, 11, " 0", " 10"},
        {"the range not clipped, reversed", eleven, 2, false, true, true, false, 6, 11, " 10", " 0"},
        {"one level", {5.0f}, 1, false, false, true, true, 0, 0, nullptr, nullptr},
        {"a major interval of 0", byFive, 0, false, false, true, true, 0, 0, nullptr, nullptr},
        {"no bands", byFive, 10, false, false, false, true, 0, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LegendInput in;
        in.levels = c.levels;
        in.majorInterval = c.major;
        in.labelMinor = c.minor;
        in.reverseColors = c.reverse;
        in.fill = c.fill;
        in.clipRange = c.clip;
        in.caption = "Temperature";
        in.units = "C";
        in.date = "120.000";
        const ContourLegend legend = LayOutContourLegend(in, measure);
        EXPECT_EQ(legend.labels, c.labels);
        ASSERT_EQ(legend.texts.size(), 3u + static_cast<size_t>(c.labels));
        EXPECT_EQ(legend.texts[2].text, "Date: 120.000");
        const double h = 1.1 * 0.2;
        ASSERT_EQ(legend.boxes.size(), static_cast<size_t>(c.boxes));
        if (c.labels == 0) {
            EXPECT_DOUBLE_EQ(legend.height, 3 * h);
            EXPECT_DOUBLE_EQ(legend.smallest, legend.height);
            continue;
        }
        EXPECT_EQ(legend.texts[3].text, c.bottom);
        EXPECT_EQ(legend.texts.back().text, c.top);
        EXPECT_NEAR(legend.height, 3 * h + c.boxes * 0.125 + 0.25, 1e-12);
        // Squeezed as far as it goes, its boxes half as high; laid out into that room, that high.
        EXPECT_NEAR(legend.smallest, 3 * h + c.boxes * 0.0625 + 0.25, 1e-12);
        LegendInput squeezed = in;
        squeezed.room = legend.smallest;
        EXPECT_NEAR(LayOutContourLegend(squeezed, measure).height, legend.smallest, 1e-12);
        // Boxes stacked from the bottom, a box's height apart, the labels on their edges.
        for (size_t j = 1; j < legend.boxes.size(); ++j)
            EXPECT_NEAR(legend.boxes[j].y1, legend.boxes[j - 1].y2, 1e-12);
        // The colours bottom up are the bands' as the screen paints them, in the ramp's order from its
        // first end: the same set, and the lowest box the ramp's first end only where the values before
        // the first level are painted in it.
        const float first = c.levels.front(), last = c.levels.back(), lo = c.reverse ? last : first,
                    hi = c.reverse ? first : last;
        const std::optional<PixelBands> bands = BandsForPixels(c.levels, c.clip, lo, hi);
        ASSERT_TRUE(bands);
        std::set<General_Utilities::Colour> painted(bands->colours.begin(), bands->colours.end()), shown;
        for (const LegendBox& b : legend.boxes) shown.insert(b.colour);
        EXPECT_EQ(shown, painted);
        const auto colour = [&](float v) { return General_Utilities::ValueToColor(v, lo, hi, false, false); };
        const float second = c.levels[1];
        EXPECT_EQ(legend.boxes.front().colour, colour(c.reverse ? last : c.clip ? second : first));
        EXPECT_EQ(legend.boxes.back().colour, colour(c.reverse ? (c.clip ? second : first) : last));
        EXPECT_EQ(legend.boxes.back().colour == General_Utilities::Rgb(255, 0, 0), !c.reverse || !c.clip);
        EXPECT_EQ(legend.boxes.front().colour == General_Utilities::Rgb(0, 0, 255), c.reverse || !c.clip);
    }

    // Two hundred bands in a room of 4 in: the boxes shrink to fit; every level labelled, the labels
    // are thinned to a tenth of an inch apart, the top one kept.
    std::vector<float> fine;
    ASSERT_TRUE(Contour_Module::MakeLevels(fine, 0, 100, 0.5f));
    LegendInput crowded;
    crowded.levels = fine;
    crowded.majorInterval = 10;
    crowded.caption = "Temperature";
    crowded.date = "120.000";
    crowded.room = 4;
    const ContourLegend squeezed = LayOutContourLegend(crowded, measure);
    EXPECT_EQ(squeezed.boxes.size(), 200u);
    EXPECT_LE(squeezed.height, 4 + 1e-9);
    EXPECT_EQ(squeezed.labels, 11);  // the major levels stand far enough apart
    crowded.labelMinor = true;
    const ContourLegend thinned = LayOutContourLegend(crowded, measure);
    EXPECT_GT(thinned.labels, 11);
    EXPECT_LT(thinned.labels, 201);
    EXPECT_EQ(thinned.texts.back().text, " 100");
    for (size_t j = 3; j < thinned.texts.size(); ++j)
        EXPECT_GE(thinned.texts[j].y - thinned.texts[j - 1].y, 0.1 - 1e-9) << j;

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

// Where a legend opens: the first place along the bottom, then the top, of the plot area that is clear
// of the section (else the one that covers least of it), and a legend kept inside the plot area on a
// page.
//
//       7 +---------------------------------------+   the plot area: 1 to 11 across, 1 to 7 up
//         |                                       |
//       5 |~~~~~~~~~~~~~~~~ surface ~~~~~~~~~~~~~~| 5
//         |   water                       ____/   |
//         |                    ____/ bed          |
//     1.5 |___________/                           |
//       1 +---------------------------------------+
//         1                                       11
TEST(LongProfileLegend, OpensClearOfTheSection) {
    Frame f;
    f.left = 1, f.baseline = 1, f.width = 10, f.height = 6;
    const std::vector<Point> surface = {{1, 5}, {11, 5}};
    const std::vector<Point> bed = {{1, 1.5}, {11, 5}};
    struct Case {
        const char* name;
        double width, height;
        bool underBottom;
        double x, y;
    };
    const Case cases[] = {
        {"below the bed, right", 2, 1, true, 8.95, 2.05},
        {"below the bed, as tall as the room there", 2, 2.5, true, 8.95, 3.55},
        {"too tall for anywhere: where it covers least", 2, 3.5, true, 8.95, 4.55},
        {"cells below the bed: above the water", 2, 1, false, 8.95, 6.95},
        {"wider than the plot area: the top right", 10.5, 1, true, 11 - 10.5 - 0.05, 6.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Point at = LegendPlace(f, c.width, c.height, c.height, surface, bed, c.underBottom).corner;
        EXPECT_NEAR(at.x, c.x, 1e-9);
        EXPECT_NEAR(at.y, c.y, 1e-9);
    }
    // A bed that leaves room only under its hill in the middle (from 2.29 to 9.39 across for a legend
    // an inch high): the legend slides left along the bottom, a twentieth of the way at a time.
    const std::vector<Point> hill = {{1, 1.2}, {5, 4}, {6, 4}, {11, 1.2}};
    const std::vector<Point> high = {{1, 6}, {11, 6}};
    const Point slid = LegendPlace(f, 1, 1, 1, high, hill, true).corner;
    EXPECT_NEAR(slid.y, 2.05, 1e-9);
    EXPECT_NEAR(slid.x, 9.95 - 4 * (9.95 - 1.05) / 20, 1e-9);
    // Water over the whole plot area: the first place covers no more than any other.
    const std::vector<Point> full = {{1, 7}, {11, 7}}, flat = {{1, 1}, {11, 1}};
    const Point under = LegendPlace(f, 2, 1, 1, full, bed, true).corner;
    EXPECT_NEAR(under.x, 8.95, 1e-9);
    EXPECT_NEAR(under.y, 2.05, 1e-9);
    const Point anywhere = LegendPlace(f, 2, 1, 1, full, flat, true).corner;
    EXPECT_NEAR(anywhere.x, 8.95, 1e-9);
    EXPECT_NEAR(anywhere.y, 2.05, 1e-9);

    // A legend whose bar may be squeezed, where none is clear at its full height: at the first place
    // whose clear room holds it squeezed, lowered to that room (below the bed at the right edge, 3.1825
    // in between the bed's 4.2825 there and the plot's bottom, less the gaps); where no room holds it,
    // where it covers least at its full height; taller than the plot area, squeezed into it.
    struct Squeezed {
        const char* name;
        double height, smallest;
        double x, y, laidOut;
    };
    const Squeezed squeezed[] = {
        {"lowered below the bed", 3.5, 2, 8.95, 4.2325, 3.1825},
        {"room for none: where it covers least", 3.5, 3.3, 8.95, 4.55, 3.5},
        {"taller than the plot area", 8, 2, 8.95, 4.2325, 3.1825},
        {"clear at its full height: as without squeezing", 1, 0.5, 8.95, 2.05, 1},
    };
    for (const Squeezed& c : squeezed) {
        SCOPED_TRACE(c.name);
        const LegendSpot spot = LegendPlace(f, 2, c.height, c.smallest, surface, bed, true);
        EXPECT_NEAR(spot.corner.x, c.x, 1e-9);
        EXPECT_NEAR(spot.corner.y, c.y, 1e-9);
        EXPECT_NEAR(spot.height, c.laidOut, 1e-9);
    }

    // On a page: moved into the plot area, to its top-left corner when larger than it.
    const Point kept = KeepInPlot(f, {10, 0.5}, 2, 1);
    EXPECT_DOUBLE_EQ(kept.x, 9);
    EXPECT_DOUBLE_EQ(kept.y, 2);
    const Point inside = KeepInPlot(f, {3, 5}, 2, 1);
    EXPECT_DOUBLE_EQ(inside.x, 3);
    EXPECT_DOUBLE_EQ(inside.y, 5);
    const Point large = KeepInPlot(f, {3, 5}, 12, 8);
    EXPECT_DOUBLE_EQ(large.x, 1);
    EXPECT_DOUBLE_EQ(large.y, 7);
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
    // The plot printed on a landscape letter page without margins, into a PDF in `folder`.
    Loaded<Drawing> Print(const std::filesystem::path& folder) {
        General_Utilities::PageSetup page;
        page.PageOrientation = 2;
        page.PageWidth = 11, page.PageHeight = 8.5;
        Plotting_Module::Chart chart(page);
        Plotting_Module::PlotPicture scratch(QSize(100, 100), 96, 96);
        QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
        Plotting_Module::PdfPrintTarget printer(folder / "profile.pdf", layout, 300);
        chart.SetPrinter(&printer);
        chart.State.OutputState = PlotOutputState::Printer;
        const Loaded<Drawing> d = DrawLongProfile(chart, scratch, nullptr, Surface::Page, 0, 0, in);
        chart.EndPlot();
        return d;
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

// A section whose values all lie within one band (12.7 to 17.5 between the levels 10 and 20) crosses no
// level. That is data like any other day's: the band, the surface, the bed and the legend are drawn and
// nothing is told as a message; only the flag that the window's status line shows is set, and not when
// lines were not asked for.
TEST(LongProfilePlot, ASectionWithinOneBandIsDrawnWithoutAMessage) {
    const General_Utilities::Colour surface = General_Utilities::Rgb(1, 2, 3),
                                    bottom = General_Utilities::Rgb(4, 5, 6);
    struct Case {
        const char* name;
        float first, span, interval;
        bool showLines, noLine;
    };
    const Case cases[] = {
        {"within one band", 10, 10, 10, true, true},
        {"within one band, lines not asked for", 10, 10, 10, false, false},
        {"levels across the values", 12.5f, 4, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot p(Mode::Contours, 1);
        ASSERT_TRUE(Contour_Module::MakeLevels(p.contour.Levels, c.first, c.span, c.interval));
        p.contour.MajorInterval = p.contour.MinorInterval = c.interval;
        p.contour.ShowLines = c.showLines;
        p.in.surfaceLine.LineColor = surface;
        p.in.bottomLine.LineColor = bottom;
        RecordingChart rc;
        const Loaded<Drawing> d = p.Record(rc);
        ASSERT_TRUE(d) << d.outcome.Message();
        const auto m = rc.End();
        EXPECT_TRUE(d.value.messages.empty()) << d.value.messages.front();
        EXPECT_EQ(d.value.noContourLine, c.noLine);
        EXPECT_EQ(p.engine.nLines() == 0, c.first == 10);
        EXPECT_TRUE(d.value.contoured && d.value.legendShown);
        int surfaces = 0, bottoms = 0, band = 0;
        const General_Utilities::Colour upper = General_Utilities::ValueToColor(
            c.first + c.interval, p.contour.Levels.front(), p.contour.Levels.back(), false, false);
        for (const MetaRecord& r : m->Records()) {
            if (r.kind == MetaRecord::Kind::Polyline && r.pen >= 0) {
                surfaces += m->Pen(r.pen).colour == surface;
                bottoms += m->Pen(r.pen).colour == bottom;
            }
            // The band between the first two levels, painted in the colour of the second.
            if (r.kind == MetaRecord::Kind::Polygon && r.brush >= 0 && r.pen >= 0 && r.points.size() > 4 &&
                m->Brush(r.brush).colour == static_cast<Plotting_Module::MetaColour>(upper) &&
                m->Pen(r.pen).colour == static_cast<Plotting_Module::MetaColour>(upper))
                ++band;
        }
        EXPECT_GE(surfaces, 1);
        EXPECT_GE(bottoms, 1);
        if (c.first == 10) {
            EXPECT_GE(band, 1);
        }
        EXPECT_TRUE(TextsOf(*m).contains("Date: 1,000.500"));
    }
    // What the status line says: the range of the section's values.
    PointSet points;
    points.x = {0, 1};
    points.y = points.z = {0, 1};
    points.zMin = 12.7f, points.zMax = 17.5f;
    EXPECT_EQ(NoContourLineText(points),
              "No contour line on this branch at this time step: its values, 12.7 to 17.5, cross no level.");
    EXPECT_EQ(NoContourLineText(PointSet{}), "No contour line on this branch at this time step.");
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
        // A head per arrow (three corners each), white inside as the arrows are not filled: one for
        // every wet cell within the 2000 m of the distance axis, none beyond it.
        size_t heads = 0;
        const Frame& f = d.value.frame;
        for (const MetaRecord& r : m->Records()) {
            if (r.kind != MetaRecord::Kind::Polygon || r.points.size() != 3 || r.brush < 0 ||
                m->Brush(r.brush).colour != 0xFFFFFF)
                continue;
            ++heads;
            for (const Plotting_Module::DevicePoint& q : r.points)
                EXPECT_LE(double(q.x) / m->DpiX(), f.left + f.width + 0.1);
        }
        EXPECT_GE(heads, 5u);
    }
}

// A range narrower than the section (the user's own, of this branch) or another branch's: the plot is
// drawn against the range that belongs to the branch, and nothing of the section (cells, arrows,
// markers, bands, lines, posted points, surface and bottom) is drawn beyond the plot's frame, on the
// screen picture or on a page. A range of another branch draws the branch against its own range.
TEST(LongProfilePlot, NothingOfTheSectionBeyondTheFrame) {
    const General_Utilities::Colour surface = General_Utilities::Rgb(1, 2, 3), bottom = General_Utilities::Rgb(4, 5, 6),
                                    major = General_Utilities::Rgb(7, 8, 9), minor = General_Utilities::Rgb(10, 11, 12);
    for (const Mode mode : {Mode::Vectors, Mode::Contours}) {
        SCOPED_TRACE(mode == Mode::Vectors ? "vectors" : "contours");
        Plot p(mode, 1);
        p.in.surfaceLine.LineColor = surface;
        p.in.showSurface = true;
        p.in.bottomLine.LineColor = bottom;
        p.contour.MajorLine.LineColor = major;
        p.contour.MinorLine.LineColor = minor;
        p.contour.PointPost.ShowSymbols = false;  // a marker on the frame's edge reaches over it by its radius
        p.in.vectors.gridActive = false;
        QXPost_Module::BranchGrid grid;
        ValueAxis ownX = p.userX, ownY = p.userY;
        QXPost_Module::BuildBranchGrid(1, grid, *p.f.file, ownX, ownY);

        // Another branch's range (of a project that did not name its branch), apart from this one's:
        // drawn against the branch's own.
        p.userY.Auto = false;
        p.userY.RangeSet = true;
        p.userY.MinValue = ownY.MaxValue + 0.7, p.userY.MaxValue = ownY.MaxValue + 41;
        {
            RecordingChart rc;
            const Loaded<Drawing> d = p.Record(rc);
            ASSERT_TRUE(d) << d.outcome.Message();
            EXPECT_DOUBLE_EQ(d.value.y.MinValue, ownY.MinValue);
            EXPECT_DOUBLE_EQ(d.value.y.MaxValue, ownY.MaxValue);
            EXPECT_DOUBLE_EQ(d.value.frame.yMin, ownY.MinValue);
        }

        // The branch's own range, its lower half cut off.
        p.userY.MinValue = (ownY.MinValue + ownY.MaxValue) / 2, p.userY.MaxValue = ownY.MaxValue;
        RecordingChart rc;
        const Loaded<Drawing> d = p.Record(rc);
        ASSERT_TRUE(d) << d.outcome.Message();
        const auto m = rc.End();
        const Frame& f = d.value.frame;
        EXPECT_DOUBLE_EQ(f.yMin, p.userY.MinValue);
        const double e = 0.015;  // a pen's half width
        const auto inside = [&](const MetaRecord& r, double left, double top, double right, double low) {
            return std::all_of(r.points.begin(), r.points.end(), [&](const Plotting_Module::DevicePoint& q) {
                const double x = double(q.x) / m->DpiX(), y = double(q.y) / m->DpiY();
                return x >= left - e && x <= right + e && y >= top - e && y <= low + e;
            });
        };
        const auto inFrame = [&](const MetaRecord& r) {
            return inside(r, f.left, f.pageHeight - f.baseline - f.height, f.left + f.width, f.pageHeight - f.baseline);
        };
        const auto inLegend = [&](const MetaRecord& r) {
            return inside(r, d.value.legendLeft, d.value.legendTop, d.value.legendLeft + d.value.legendWidth,
                          d.value.legendTop + d.value.legendHeight);
        };
        int filled = 0, lines = 0;
        for (const MetaRecord& r : m->Records()) {
            if (r.kind == MetaRecord::Kind::Polygon && r.brush >= 0) {
                ++filled;
                EXPECT_TRUE(inFrame(r) || inLegend(r)) << "a filled shape beyond the frame";
            } else if (r.kind == MetaRecord::Kind::Polyline && r.pen >= 0) {
                const uint32_t c = m->Pen(r.pen).colour;
                if (c != surface && c != bottom && c != major && c != minor && c != 0xFF0000) continue;
                ++lines;
                EXPECT_TRUE(inFrame(r) || inLegend(r)) << "a line beyond the frame, colour " << std::hex << c;
            }
        }
        EXPECT_GT(filled, 10);
        EXPECT_GT(lines, 2);
    }
}

// On a printed page the plot area is smaller against the legend than on the screen: a legend at the
// place it has on the screen stays inside the plot area, clear of the distance numbers below it and of
// the plot's right edge.
TEST(LongProfilePlot, PrintedLegendsStayInsideThePlot) {
    for (const Mode mode : {Mode::Vectors, Mode::Contours}) {
        SCOPED_TRACE(mode == Mode::Vectors ? "vectors" : "contours");
        Plot p(mode, 1);
        // A season's temperatures: 0 to 30 degrees by 1, labelled every 2.
        ASSERT_TRUE(Contour_Module::MakeLevels(p.contour.Levels, 0, 30, 1));
        p.contour.MajorInterval = 2, p.contour.MinorInterval = 1;
        for (const double fromLeft : {0.8, 0.95}) {
            SCOPED_TRACE(fromLeft);
            p.in.legendX = fromLeft, p.in.legendY = 0.3;  // where the window opened it, or the user put it
            TempDir dir;
            const Loaded<Drawing> d = p.Print(dir.Path());
            ASSERT_TRUE(d) << d.outcome.Message();
            ASSERT_TRUE(d.value.legendShown);
            const Frame& f = d.value.frame;
            const double left = d.value.legendLeft, top = f.pageHeight - d.value.legendTop;
            EXPECT_GE(left, f.left - 1e-9);
            EXPECT_LE(left + d.value.legendWidth, f.left + f.width + 1e-9);
            EXPECT_LE(top, f.baseline + f.height + 1e-9);
            EXPECT_GE(top - d.value.legendHeight, f.baseline - 1e-9);
        }
    }
}

namespace {

// How many of a hundred places across a drawn legend's width it covers water there, between the bed and
// the surface of the section (page inches).
int LegendOverWater(const Drawing& d, const LinkageFile& file, const Section& section) {
    const Frame& f = d.frame;
    const auto at = [&f](const std::vector<Point>& line, double x) -> std::optional<double> {
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Point a{f.X(line[i].x), f.Y(line[i].y)}, b{f.X(line[i + 1].x), f.Y(line[i + 1].y)};
            if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x) || a.x == b.x) continue;
            return a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
        }
        return std::nullopt;
    };
    const std::vector<Point> surface = SurfaceLine(file, section), bed = BottomLine(file, section.branch);
    const double top = f.pageHeight - d.legendTop, low = top - d.legendHeight;
    int covered = 0;
    for (int n = 0; n < 100; ++n) {
        const double x = d.legendLeft + d.legendWidth * n / 99;
        const std::optional<double> water = at(surface, x), floor = at(bed, x);
        if (water && floor && low < *water && top > *floor) ++covered;
    }
    return covered;
}

}  // namespace

// The legend opens by one rule on every target. The section fills the plot area from its left edge to
// its upstream end near the right edge, over a bed that leaves room below it, where a season's legend
// (0 to 30 degrees by 1) fits at the screen's proportions. On the window's picture and on a page-sized
// export the legend stands at the plot area's bottom right (the page's rectangle is the screen's,
// scaled), clear of the section. A printed page's plot area is smaller against the legend: there the
// place that covers least of the section at the legend's full height lies over the upstream end, and
// the same rule keeps the legend at the bottom right, clear of the section, with its bar squeezed.
TEST(LongProfilePlot, LegendOnEveryTargetByTheScreensRule) {
    Plot p(Mode::Contours, 1);
    ASSERT_TRUE(Contour_Module::MakeLevels(p.contour.Levels, 0, 30, 1));
    p.contour.MajorInterval = 2, p.contour.MinorInterval = 1;
    p.in.legendAuto = true;
    p.userX.Auto = p.userY.Auto = false;
    p.userX.RangeSet = p.userY.RangeSet = true;
    p.userX.MinValue = 500, p.userX.MaxValue = 3700, p.userX.MajorInc = 800, p.userX.MinorInc = 400;
    p.userY.MinValue = 80, p.userY.MaxValue = 100, p.userY.MajorInc = 5, p.userY.MinorInc = 1;
    const LinkageFile& file = *p.f.file;
    General_Utilities::PageSetup page;
    page.PageOrientation = 2;
    page.PageWidth = 11, page.PageHeight = 8.5;

    // The window's picture: the page at 0.8 of its size.
    Plotting_Module::Chart screen(page);
    Plotting_Module::PlotPicture picture(QSize(845, 653), 96, 96), legend(QSize(845, 653), 96, 96);
    picture.SetGeometry(QRect(0, 0, 845, 653));
    p.in.s = 0.8;
    const Loaded<Drawing> onScreen = DrawLongProfile(screen, picture, &legend, Surface::Window, 0, 0, p.in);
    ASSERT_TRUE(onScreen) << onScreen.outcome.Message();
    ASSERT_TRUE(onScreen.value.legendShown);
    EXPECT_DOUBLE_EQ(onScreen.value.frame.xMin, 500);
    EXPECT_EQ(LegendOverWater(onScreen.value, file, p.section), 0);
    // The screen's place: standing on the plot area's bottom at its right edge, a twentieth of an inch in.
    const auto atBottomRight = [](const Drawing& d) {
        const Frame& f = d.frame;
        EXPECT_NEAR(d.legendLeft + d.legendWidth, f.left + f.width - 0.05, 1e-9);
        EXPECT_NEAR(f.pageHeight - d.legendTop - d.legendHeight, f.baseline + 0.05, 1e-9);
    };
    atBottomRight(onScreen.value);

    // A page-sized export: the screen's rectangle scaled to the page.
    p.in.s = 1;
    RecordingChart rc;
    rc.chart.State.OutputState = PlotOutputState::Metafile;
    const Loaded<Drawing> exported =
        DrawLongProfile(rc.chart, rc.picture, nullptr, Surface::Page, 8.8 / 0.8, 6.8 / 0.8, p.in);
    rc.End();
    ASSERT_TRUE(exported) << exported.outcome.Message();
    const Drawing& s = onScreen.value;
    const Drawing& e = exported.value;
    // Texts at 8 pt are not quite 0.8 as wide as at 10 pt: the legend's width within 5 %. Nor quite 0.8
    // as high: on the screen a text is whole pixels high, rounded as its font has it. The legend's height
    // holds three lines of its 10 pt headings, 1.1 times the date's height each, and the rest scales:
    // the export's legend is the screen's, scaled, with the three lines as measured on each.
    const std::string date = "Date: " + p.in.timeText;
    const double lines =
        3 * 1.1 *
        (rc.chart.MeasureTextRecord(date, 10, rc.chart.DefaultFont, true, false).height -
         screen.MeasureTextRecord(date, 8, screen.DefaultFont, true, false).height / 0.8);
    EXPECT_NEAR(e.legendLeft + e.legendWidth, (s.legendLeft + s.legendWidth) / 0.8, 0.03);
    EXPECT_NEAR(e.legendTop, s.legendTop / 0.8 - lines, 0.03);
    EXPECT_NEAR(e.legendWidth, s.legendWidth / 0.8, 0.05 * e.legendWidth);
    EXPECT_NEAR(e.legendHeight, s.legendHeight / 0.8 + lines, 0.03);
    EXPECT_EQ(LegendOverWater(e, file, p.section), 0);

    // The printed page.
    TempDir dir;
    const Loaded<Drawing> printed = p.Print(dir.Path());
    ASSERT_TRUE(printed) << printed.outcome.Message();
    const Drawing& d = printed.value;
    const Frame& f = d.frame;
    ASSERT_TRUE(d.legendShown);
    EXPECT_EQ(LegendOverWater(d, file, p.section), 0);
    atBottomRight(d);
    // Under the upstream end, below its bed, its bar squeezed: lower than the screen's legend at the
    // page's size.
    const double upstream = f.X(p.section.branch.Distance(file, p.section.branch.us));
    EXPECT_GT(upstream, d.legendLeft);
    EXPECT_LT(f.pageHeight - d.legendTop, f.Y(BottomLine(file, p.section.branch).back().y));
    EXPECT_LT(d.legendHeight, s.legendHeight / 0.8 - 0.5);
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
