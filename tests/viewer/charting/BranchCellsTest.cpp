// The branch cell grid, its colouring and numbers, the title block and headings, and the post styles.
#include <gtest/gtest.h>

#include "BranchCells.h"
#include "LinkageWriter.h"
#include "PostDrawing.h"
#include "PostStyle.h"
#include "RecordingChart.h"

using namespace QXPost_Module;
using namespace QXPrePro_Module;
using General_Utilities::ColorRed;
using General_Utilities::ColorWhite;

namespace {

// One water body with one branch of three segments: US 2, DS 4, boundary segments 1 and 5; six layers
// of thickness 1 + 0.125 k; cells exist in layers 2 and down of segments 2 to 4.
LinkageContent SmallBranch() {
    GridPlan plan;
    plan.records = 1;
    return LinkageWriter::MakeContent(plan);
}

}  // namespace

TEST(BranchGrid, ColumnsRunFromTheDownstreamBoundaryUpstream) {
    const auto file = LinkageWriter::Load(SmallBranch());
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->US(1), 2);
    ASSERT_EQ(file->DS(1), 4);
    BranchGrid grid;
    ValueAxis x, y;
    BuildBranchGrid(1, grid, *file, x, y);
    ASSERT_EQ(grid.LastColumn(), 5);  // segments 5, 4, 3, 2, 1
    ASSERT_EQ(grid.KMX(), 6);
    // Segment 5 lies below the downstream end, segment 4 starts there.
    EXPECT_DOUBLE_EQ(grid(1, 1, 0, 0), -file->DLX(5));
    EXPECT_DOUBLE_EQ(grid(1, 1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(grid(1, 2, 0, 0), 0);
    EXPECT_DOUBLE_EQ(grid(1, 2, 1, 0), file->DLX(4));
    EXPECT_DOUBLE_EQ(grid(3, 5, 1, 0), file->DLX(4) + file->DLX(3) + file->DLX(2) + file->DLX(1));
    // The bottom layer sits on the file's elevation; each layer above on the one below, by its own
    // thickness.
    const int w = 1;
    EXPECT_NEAR(grid(6, 3, 0, 1), file->CellElevation(6, 3) - file->LayerThickness(w, 6) / 2.0, 1e-9);
    for (int k = 6; k >= 1; --k) {
        EXPECT_NEAR(grid(k, 3, 1, 1) - grid(k, 3, 0, 1), file->LayerThickness(w, k), 1e-9);
        if (k > 1) {
            EXPECT_DOUBLE_EQ(grid(k - 1, 3, 0, 1), grid(k, 3, 1, 1));
        }
    }
    // The axes fit the grid, in tenths.
    EXPECT_TRUE(x.RangeSet);
    EXPECT_DOUBLE_EQ(x.MinValue, grid(1, 1, 0, 0));
    EXPECT_DOUBLE_EQ(x.MaxValue, grid(1, 5, 1, 0));
    EXPECT_DOUBLE_EQ(x.MajorInc, (x.MaxValue - x.MinValue) / 10);
    EXPECT_DOUBLE_EQ(x.MinorInc, x.MajorInc / 2);
    EXPECT_DOUBLE_EQ(y.MinValue, grid(6, 1, 0, 1));
    // Both ranges belong to the branch laid out.
    EXPECT_EQ(x.RangeBranch, 1);
    EXPECT_EQ(y.RangeBranch, 1);
}

// A user's range is drawn only on the branch it was set for; one of no known branch (an older project)
// wherever it is not apart from the branch's own.
TEST(BranchGrid, UserRangesBelongToTheirBranch) {
    ValueAxis branch1;  // as BuildBranchGrid leaves it for branch 1: bed 87 m, top 118 m
    branch1.MinValue = 87, branch1.MaxValue = 118, branch1.RangeBranch = 1;
    const auto range = [](double min, double max, int16_t branch) {
        ValueAxis a;
        a.MinValue = min, a.MaxValue = max, a.RangeBranch = branch;
        return a;
    };
    struct Case {
        const char* name;
        ValueAxis user;
        bool fits;
    };
    const Case cases[] = {
        {"set on this branch", range(100, 110, 1), true},
        {"set on branch 3", range(118.7, 159, 3), false},
        {"branch 3's range, overlapping", range(90, 159, 3), false},
        {"no branch known, apart", range(118.7, 159, 0), false},
        {"no branch known, overlapping", range(110, 159, 0), true},
        {"no branch known, reversed and overlapping", range(120, 100, 0), true},
        {"no branch known, touching", range(118, 130, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(RangeFitsBranch(c.user, branch1), c.fits) << c.name;

    ValueAxis user = range(118.7, 159, 3);
    user.Title.Caption = "Elevation (ft)";
    branch1.MajorInc = 3.1, branch1.MinorInc = 1.55;
    TakeRange(user, branch1);
    EXPECT_EQ(user.MinValue, 87);
    EXPECT_EQ(user.MaxValue, 118);
    EXPECT_EQ(user.MajorInc, 3.1);
    EXPECT_EQ(user.MinorInc, 1.55);
    EXPECT_EQ(user.RangeBranch, 1);
    EXPECT_TRUE(user.RangeSet);
    EXPECT_EQ(user.Title.Caption, "Elevation (ft)");
}

TEST(BranchGrid, ElevationMinimumComesFromTheFirstColumnAlone) {
    LinkageContent content = SmallBranch();
    content.cellElevation[content.Plane(6, 3)] -= 50;  // segment 3 lies far deeper
    const auto file = LinkageWriter::Load(content);
    ASSERT_NE(file, nullptr);
    BranchGrid grid;
    ValueAxis x, y;
    BuildBranchGrid(1, grid, *file, x, y);
    EXPECT_LT(grid(6, 3, 0, 1), y.MinValue);
    EXPECT_DOUBLE_EQ(y.MinValue, grid(6, 1, 0, 1));
    // A branch the file does not have leaves the axes alone.
    ValueAxis untouched;
    BuildBranchGrid(7, grid, *file, untouched, untouched);
    EXPECT_FALSE(untouched.RangeSet);
    EXPECT_EQ(grid.LastColumn(), 0);
}

TEST(CellGrid, ColouringByStateWidthAndPicking) {
    const auto file = LinkageWriter::Load(SmallBranch());
    BranchGrid grid;
    ValueAxis x, y;
    BuildBranchGrid(1, grid, *file, x, y);
    CellColouring c;
    c.CellTypeColors = {10, 11, 12, 13, 14, 15};
    const auto layout = [&] { return LayoutCellGrid(2, 4, 0, 0, 1, 1, grid, 0, 0, *file, c); };
    int existing = 0;
    for (int i = 1; i <= 5; ++i)
        for (int k = 1; k <= 6; ++k) existing += file->CellFlag(k, i) >= 1;
    // Inactive cells are left out while the grid shows active cells only.
    c.Grid_Active = true;
    EXPECT_EQ(static_cast<int>(layout().size()), existing);
    c.Grid_Active = false;
    const std::vector<CellRect> all = layout();
    ASSERT_EQ(all.size(), 5u * 6u);
    EXPECT_EQ(all.front().segment, 5);
    EXPECT_EQ(all.front().layer, 6);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const CellRect& r) { return r.fill == ColorWhite; }));
    c.bColorCells = true;
    for (const CellRect& r : layout()) EXPECT_EQ(r.fill, 10 + file->CellFlag(r.layer, r.segment));
    // Picked cells are dark red.
    c.picking = true;
    c.picked = {{3, 2}};
    for (const CellRect& r : layout())
        if (r.segment == 3 && r.layer == 2) {
            EXPECT_EQ(r.fill, ColorRed);
        }
    // Width classes override the state colour where the cell has a width.
    WidthClasses classes{{0, 12, 20}, {100, 200, 300}, true};
    c.picking = false;
    c.byWidth = true;
    c.widthClasses = &classes;
    for (const CellRect& r : layout()) {
        const float width = file->CellWidth(r.layer, r.segment);
        if (width != 0) {
            EXPECT_EQ(r.fill, WidthClassColour(classes, width));
        }
    }
}

TEST(CellGrid, WidthClasses) {
    const WidthClasses rising{{0, 10, 20}, {1, 2, 3}, true};
    EXPECT_EQ(WidthClassColour(rising, 25), 3);  // above the last bound
    EXPECT_EQ(WidthClassColour(rising, 10), 2);  // (0, 10]
    EXPECT_EQ(WidthClassColour(rising, 15), 3);  // (10, 20]
    EXPECT_EQ(WidthClassColour(rising, -5), 1);  // no class
    // Falling bounds reach their last class below the last bound.
    const WidthClasses falling{{20, 10, 0}, {1, 2, 3}, false};
    EXPECT_EQ(WidthClassColour(falling, 15), 2);  // [10, 20)
    EXPECT_EQ(WidthClassColour(falling, 5), 3);   // [0, 10)
    EXPECT_EQ(WidthClassColour(falling, -1), 3);  // below the last bound
    EXPECT_EQ(WidthClassColour(falling, 20), 1);  // no class
    EXPECT_EQ(WidthClassColour(WidthClasses{}, 3), ColorWhite);
}

TEST(CellGrid, CrowdedSegmentNumbersAreLeftOut) {
    const auto file = LinkageWriter::Load(SmallBranch());
    BranchGrid grid;
    ValueAxis x, y;
    BuildBranchGrid(1, grid, *file, x, y);
    // Each segment is about 1000 m: at 1000 m an inch numbers fit every segment, at 10,000 they crowd.
    const auto measure = [](const std::string& text) {
        return std::make_pair(0.3 * double(text.size()), 0.15);
    };
    const auto numbers = [&](double scaleX) {
        std::vector<std::string> segments;
        for (const PlacedNumber& n : LayoutSegmentNumbers(4, 2, 1, 1, scaleX, 1, grid, 1, *file, measure))
            if (n.alignment == 6) segments.push_back(n.text);
        return segments;
    };
    EXPECT_EQ(numbers(1000), (std::vector<std::string>{"4", "3", "2"}));
    EXPECT_EQ(numbers(4000).size(), 2u);
    // Layer numbers stand left of the grid, from the bottom layer up, when they do not crowd.
    const auto placed = LayoutSegmentNumbers(4, 2, 1, 1, 1000, 1, grid, 1, *file, measure);
    const auto firstLayer =
        std::find_if(placed.begin(), placed.end(), [](const PlacedNumber& n) { return n.alignment == 8; });
    ASSERT_NE(firstLayer, placed.end());
    EXPECT_EQ(firstLayer->text, "6");
    EXPECT_DOUBLE_EQ(firstLayer->x, 1 - 0.03);
    EXPECT_DOUBLE_EQ(firstLayer->y, 1 + file->LayerThickness(1, 6) / 2);
}

// The gaps that decide crowding, at their edges: a segment number stands when its centre lies more than
// its width + 0.02 in beyond the last one drawn; a layer number when more than its height + 0.01 in
// above the last. Segments of 1000 m, layers 1 m thick; numbers 0.3 in wide and 0.15 in high.
TEST(CellGrid, NumbersStandApartByTheirGaps) {
    LinkageContent content = SmallBranch();
    std::fill(content.dlx.begin(), content.dlx.end(), 1000.0f);
    std::fill(content.layerThickness.begin(), content.layerThickness.end(), 1.0f);
    const auto file = LinkageWriter::Load(content);
    ASSERT_NE(file, nullptr);
    BranchGrid grid;
    ValueAxis x, y;
    BuildBranchGrid(1, grid, *file, x, y);
    const auto measure = [](const std::string& text) {
        return std::make_pair(0.3 * double(text.size()), 0.15);
    };
    struct Case {
        double spacingX, spacingY;  // inches between neighbouring centres
        std::vector<std::string> segments, layers;
    };
    const Case cases[] = {
        {0.325, 0.165, {"4", "3", "2"}, {"6", "5", "4", "3", "2", "1"}},
        {0.315, 0.155, {"4", "2"}, {"6", "4", "2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> segments, layers;
        for (const PlacedNumber& n :
             LayoutSegmentNumbers(4, 2, 1, 1, 1000 / c.spacingX, 1 / c.spacingY, grid, 1, *file, measure))
            (n.alignment == 6 ? segments : layers).push_back(n.text);
        EXPECT_EQ(segments, c.segments) << c.spacingX;
        EXPECT_EQ(layers, c.layers) << c.spacingY;
    }
}

TEST(TitleBlock, WidthAndHeadingRoom) {
    EXPECT_NEAR(TitleBlockWidth(5.2, 6), 4.9, 1e-12);  // separator at x + 1.1
    EXPECT_NEAR(TitleBlockWidth(2, 6), 2.1, 1e-12);
    std::array<TextStyle, 3> headings{};
    EXPECT_DOUBLE_EQ(TitleHeightFor(headings, 0.2, 0.2), 0.25);
    headings[1].Caption = "Line 2";
    EXPECT_DOUBLE_EQ(TitleHeightFor(headings, 0.2, 0.2), 1.06 * 0.2);
    headings[0].Caption = "Line 1";
    EXPECT_DOUBLE_EQ(TitleHeightFor(headings, 0.3, 0.2), 1.12 * 0.3 + 1.06 * 0.2);
}

TEST(TitleBlock, SecondHeadingMovesUpWhenTheFirstIsEmpty) {
    RecordingChart r;
    Plotting_Module::Chart& chart = r.chart;
    const auto headingOneAt = [&](bool withFirst) {
        r.Begin(8, 6);
        std::array<TextStyle, 3> h{};
        h[0].Caption = withFirst ? "First heading" : "";
        h[0].TextSize = 14;
        h[1].Caption = "Second heading";
        h[1].TextSize = 10;
        DrawTitles(chart, 4, 5.5, h);
        TextStyle sample = h[0];
        sample.Caption = "Test";
        const double h0 = chart.MeasureText(sample).height;
        const auto m = r.End();
        return std::make_pair(m->Records().back().origin.y, h0);
    };
    const auto [alone, unused] = headingOneAt(false);
    const auto [below, h0] = headingOneAt(true);
    EXPECT_NEAR(below - alone, 1.13 * h0 * 600, 1.5);
}

TEST(TitleBlock, FrameSeparatorAndCompanyLines) {
    RecordingChart r;
    Plotting_Module::Chart& chart = r.chart;
    r.Begin(10, 7.5);
    LineStyle border;
    border.LineThickness = 0.02f;
    const std::array<std::string, 4> lines = {"A", "The longest line of the four", "B", ""};
    const double block = DrawTitleBlock(chart, 0.5, 0.5, 9, 6.5, lines, border);
    TextStyle longest;
    longest.Caption = lines[1];
    longest.TextSize = 10;
    longest.TextBold = true;
    EXPECT_NEAR(block, chart.MeasureText(longest).width + 0.1, 1e-9);
    EXPECT_FLOAT_EQ(chart.State.PenStyle.LineThickness, 0.002f);
    const auto m = r.End();
    using Kind = Plotting_Module::MetaRecord::Kind;
    std::vector<std::string> texts;
    std::vector<const Plotting_Module::MetaRecord*> polylines;
    for (const auto& record : m->Records()) {
        if (record.kind == Kind::Text) texts.push_back(record.text.toStdString());
        if (record.kind == Kind::Polyline) polylines.push_back(&record);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "The longest line of the four",
                                               "B"}));  // empty lines draw nothing
    ASSERT_GE(polylines.size(), 3u);
    EXPECT_EQ(polylines[0]->points.size(), 5u);  // the frame, drawn in relative steps
    EXPECT_EQ(polylines[0]->points.front(), polylines[0]->points.back());
    EXPECT_EQ(m->Pen(polylines[0]->pen).width, 12);
    // The separator stands block inches left of the frame's right edge.
    EXPECT_NEAR(polylines[2]->points[0].x, (0.5 + 9 - block) * 600, 1);
}

TEST(PostStyles, KeysAndMissingKeys) {
    IniStore store;
    PostStyle model;
    model.ShowSymbols = true;
    model.ShowLabels = false;
    model.Series.MainSymbol.Symbol = 6;
    model.Label.TextSize = 9;
    SavePostStyle(store, "Contour_Plot", "Post_", model);
    EXPECT_EQ(store.GetValue("Contour_Plot", "Post_ShowSymbols"), "True");
    EXPECT_EQ(store.GetValue("Contour_Plot", "Post_ShowLabels"), "False");
    EXPECT_EQ(store.GetValue("Contour_Plot", "Post_Line_Main_Symbol"), "6");
    EXPECT_FALSE(store.GetValue("Contour_Plot", "Post_Label_TextSize").empty());
    PostStyle loaded;
    LoadPostStyle(store, "Contour_Plot", "Post_", loaded, "Arial");
    EXPECT_TRUE(loaded.ShowSymbols);
    EXPECT_EQ(loaded.Series.MainSymbol.Symbol, 6);
    // A section without the keys keeps what the record held.
    PostStyle kept;
    kept.ShowSymbols = true;
    kept.ShowLabels = true;
    LoadPostStyle(store, "Contour_Plot", "DataPost_", kept, "Arial");
    EXPECT_TRUE(kept.ShowSymbols);
    EXPECT_TRUE(kept.ShowLabels);
}
