// The structure and source/sink forms: spillways, gates, pumps, branch structures, internal weirs,
// withdrawals, tributaries and distributed tributaries.
#include <gtest/gtest.h>

#include <functional>

#include "FormOnGrid.h"
#include "SectionTree.h"
#include "clsControlFile.h"
#include "frmBR_Structure.h"
#include "frmSS_DistTrib.h"
#include "frmSS_Tributary.h"

namespace {

using Cells = std::vector<std::string>;

// Builds the form registered under a section key and lays it out on a grid from cf as it stands,
// so each test sets cf up before opening a form and opens the form again to see later changes.
FormOnGrid Open(const char* key, clsControlFile& cf) {
    return FormOnGrid(SectionTree::MakeForm(key), cf);
}

// The count forms of one column per item: their size with no item and with one, and their texts.
TEST(ItemColumnForms, CountZeroAndOne) {
    // Texts are cells of the one-item grid, given as row, column and expected text; column 2 holds
    // the count in row 0 and item 1 below it, so zero items and one item both give three columns.
    struct Case {
        const char* key;
        clsControlFile::Counted kind;
        int rows;
        std::vector<CellText> texts;  // with one item
    };
    const Case cases[] = {
        {"SS_WEIR",
         clsControlFile::Counted::Spillways,
         25,
         {{0, 0, "# Spillways/weirs"}, {0, 1, "[NSP]"}, {1, 1, "Weir"}, {9, 1, "[LATSPC]"}, {24, 0, "CGAS"}}},
        {"SS_GATE",
         clsControlFile::Counted::Gates,
         33,
         {{0, 0, "# of Gates"}, {1, 1, "Gate"}, {16, 1, "[DYNGTC]"}, {17, 0, "QGATE INTERPOLATION"}}},
        {"SS_NPU",
         clsControlFile::Counted::Pumps,
         17,
         {{0, 0, "Num Pumps"}, {1, 1, "NPU"}, {3, 1, "[IDPD]"}, {11, 0, "Dynamic Pump:dynpump#.npt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        clsControlFile cf;
        cf.SetCountOf(c.kind, 0);
        FormOnGrid none = Open(c.key, cf);
        EXPECT_EQ(none.grid.rows, c.rows);
        EXPECT_EQ(none.grid.cols, 3);
        EXPECT_EQ(none.Cell(0, 2), "0");
        EXPECT_EQ(none.Cell(1, 2), "");
        EXPECT_EQ(none.Type(2, 2), EditType::ReadOnly);
        // An empty optional from setValue means OK accepted and stored every cell, and the
        // document is then marked dirty.
        ASSERT_FALSE(none.engine.setValue(none.grid));
        EXPECT_TRUE(cf.bDirty());

        // The same document is reused: with the count raised to 1, the reopened form heads column
        // 2 with #1, and its item cells now take integers.
        cf.SetCountOf(c.kind, 1);
        FormOnGrid one = Open(c.key, cf);
        EXPECT_EQ(one.grid.cols, 3);
        EXPECT_EQ(one.Cell(1, 2), "#1");
        EXPECT_EQ(one.Type(2, 2), EditType::Integer);
        for (const CellText& t : c.texts) EXPECT_EQ(one.Cell(t.row, t.col), t.text) << t.row << "," << t.col;
    }
}

TEST(ItemRowForms, CaptionsKeywordsAndARowPerItem) {
    clsControlFile cf;
    // Here each item takes a row after a count row, a caption row and a keyword row, so one
    // internal weir gives 3 + 1 = 4 rows, no withdrawal gives 3 rows and three tributaries give 6
    // rows.
    cf.SetCountOf(clsControlFile::Counted::InternalWeirs, 1);
    // Item i sits in row 2 + i, so weir 1's segment 28 shows at row 3, column 2.
    cf.IntWeirs.setIWR(1, 28);
    cf.SetCountOf(clsControlFile::Counted::Withdrawals, 0);
    cf.SetCountOf(clsControlFile::Counted::Tributaries, 3);
    // Tributary 2 is row 4, where its placement keyword DENSITY appears.
    cf.Tributaries.setPTRC(2, "DENSITY");
    FormOnGrid weirs = Open("SS_IWEIR", cf);
    EXPECT_EQ(weirs.grid.rows, 4);
    EXPECT_EQ(weirs.grid.cols, 5);
    EXPECT_EQ(
        weirs.Differing(
            {{0, 0, "Num Int. Weirs"}, {1, 2, "Segment #"}, {2, 4, "[KBWR]"}, {3, 1, "# 1"}, {3, 2, "28"}}),
        Cells{});
    FormOnGrid withdrawals = Open("SS_WITHD", cf);
    EXPECT_EQ(withdrawals.grid.rows, 3);
    EXPECT_EQ(withdrawals.grid.cols, 7);
    EXPECT_EQ(withdrawals.Differing({{0, 0, "Num Withdrawals"}, {1, 6, "Interpolation"}, {2, 4, "[KTWD]"}}),
              Cells{});
    FormOnGrid tributaries = Open("SS_TRIB", cf);
    EXPECT_EQ(tributaries.grid.rows, 6);
    EXPECT_EQ(tributaries.Differing({{0, 0, "Num Tributary"},
                                     {1, 2, "Trib. Placement"},
                                     {2, 4, "[ELTRT]"},
                                     {5, 1, "# 3"},
                                     {4, 2, "DENSITY"}}),
              Cells{});
    // The placement cell is edited through the placement keyword list, and column 6 through an
    // on/off choice.
    EXPECT_EQ(tributaries.Type(4, 2), KeywordList::Placement);
    EXPECT_EQ(tributaries.Type(4, 6), EditType::OnOff);
}

TEST(TributaryForm, ApplySizesTheTributaryFileNames) {
    clsControlFile cf;
    cf.SetCountOf(clsControlFile::Counted::Tributaries, 1);
    FormOnGrid f(std::make_unique<frmSS_Tributary>(), cf);
    f.Cell(0, 2) = "4";
    // Apply stores the count without closing the form and resizes all three places that hold the
    // tributary count: the tributary list, the global parameters and the file names.
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(cf.Tributaries.NTR(), 4);
    EXPECT_EQ(cf.GlobalParam.NTR(), 4);
    EXPECT_EQ(cf.FileNames.NTR, 4);
    // Apply has laid the grid out again for four items, so tributary 4 is row 2 + 4 = 6, and its
    // column 3 is the segment [ITR] that setValue then stores.
    f.Cell(6, 3) = "17";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.Tributaries.ITR(4), 17);
}

// New tributaries and withdrawals (3 to 5, 2 to 4) start with their placement and interpolation
// defaults in the document; OK then names those still at segment 0, one sentence a form.
TEST(TributaryAndWithdrawalForms, NewItemsGetTheirDefaultsAndSegmentZeroIsNamed) {
    clsControlFile cf;
    cf.SetCountOf(clsControlFile::Counted::Tributaries, 3);
    cf.SetCountOf(clsControlFile::Counted::Withdrawals, 2);
    // Tributaries 1 to 3 get segments 11 to 13 and both withdrawals have segments, so the first OK
    // has nothing to name.
    for (int32_t i = 1; i <= 3; ++i) cf.Tributaries.setITR(i, 10 + i);
    cf.Withdrawals.setIWD(1, 9);
    cf.Withdrawals.setIWD(2, 30);
    FormOnGrid tributaries = Open("SS_TRIB", cf);
    ASSERT_FALSE(tributaries.engine.setValue(tributaries.grid));
    EXPECT_FALSE(tributaries.engine.StoreWarning()) << "every tributary has its segment";
    tributaries.Cell(0, 2) = "5";
    ASSERT_FALSE(tributaries.engine.Apply(tributaries.grid));
    // Tributary 5, at row 7, starts with placement DISTR, segment 0 and interpolation OFF, and
    // Apply has already written these defaults into the document.
    EXPECT_EQ(tributaries.Differing({{7, 2, "DISTR"}, {7, 3, "0"}, {7, 6, "OFF"}}), Cells{});
    EXPECT_EQ(cf.Tributaries.PTRC(4), "DISTR");
    EXPECT_EQ(cf.Tributaries.TRIC(5), "OFF");
    ASSERT_FALSE(tributaries.engine.setValue(tributaries.grid));
    // The grid size is left untouched here and the message quotes 1 to 50; the items with a bad
    // segment share one plural sentence, each with its value in parentheses.
    EXPECT_EQ(tributaries.engine.StoreWarning(),
              "The segments [ITR] of tributaries 4 (0) and 5 (0) are no segment of the grid (1 to 50): "
              "the model cannot place them. Give each its segment before running the model.");

    FormOnGrid withdrawals = Open("SS_WITHD", cf);
    withdrawals.Cell(0, 2) = "4";  // OK applies the count first
    // OK alone, with no Apply, resizes to four withdrawals, so withdrawals 3 and 4 get
    // interpolation OFF and segment 0, and both are named.
    ASSERT_FALSE(withdrawals.engine.setValue(withdrawals.grid));
    EXPECT_EQ(cf.Withdrawals.WDIC(3), "OFF");
    EXPECT_EQ(withdrawals.engine.StoreWarning(),
              "The segments [IWD] of withdrawals 3 (0) and 4 (0) are no segment of the grid (1 to 50): "
              "the model cannot place them. Give each its segment before running the model.");
    // Withdrawal i sits in row 2 + i with its segment in column 2, so rows 5 and 6 place
    // withdrawals 3 and 4 and the warning goes.
    withdrawals.Cell(5, 2) = "14";
    withdrawals.Cell(6, 2) = "15";
    ASSERT_FALSE(withdrawals.engine.setValue(withdrawals.grid));
    EXPECT_FALSE(withdrawals.engine.StoreWarning());
}

// A structure's upstream segment of 0 is named at OK as a tributary's is; its downstream segment of 0
// is no fault (the structure lets its flow out of the grid).
TEST(StructureForms, UpstreamSegmentZeroIsNamed) {
    struct Case {
        const char* key;
        clsControlFile::Counted kind;
        // Each kind reaches its upstream segment through a different member, so the table holds a
        // lambda that returns a reference the test writes through.
        std::function<int32_t&(clsControlFile&)> firstUpstream;
        const char* warning;
    } cases[] = {
        {"SS_GATE", clsControlFile::Counted::Gates,
         [](clsControlFile& cf) -> int32_t& { return cf.Gates.Gate(1).IUSeg; },
         "The segment [IUGT] of gate 3 is 0"},
        {"SS_PIPE", clsControlFile::Counted::Pipes,
         [](clsControlFile& cf) -> int32_t& { return cf.Pipes.Pipe(1).IUSeg; },
         "The segment [IUPI] of pipe 3 is 0"},
        {"SS_WEIR", clsControlFile::Counted::Spillways,
         [](clsControlFile& cf) -> int32_t& { return cf.Weirs.Weir(1).IUSeg; },
         "The segment [IUSP] of spillway 3 is 0"},
        {"SS_NPU", clsControlFile::Counted::Pumps,
         [](clsControlFile& cf) -> int32_t& { return cf.WLCs.NPU(1).IUSeg; },
         "The segment [IUPU] of pump 3 is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        clsControlFile cf;
        cf.SetCountOf(c.kind, 1);
        // Only item 1 gets a segment; 34 lies inside the grid.
        c.firstUpstream(cf) = 34;
        FormOnGrid f = Open(c.key, cf);
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_FALSE(f.engine.StoreWarning()) << "item 1 has its upstream segment";
        f.Cell(0, 2) = "3";
        // After Apply the form shows three items, one column each from column 2, with the upstream
        // segment in row 2 and the downstream one in row 3; item 3's upstream segment stays 0.
        ASSERT_FALSE(f.engine.Apply(f.grid));
        f.Cell(2, 3) = "12";  // item 2's upstream segment
        f.Cell(3, 4) = "0";   // item 3's downstream segment: no fault
        ASSERT_FALSE(f.engine.setValue(f.grid));
        // With a single item named, the sentence is singular and carries the item number and its
        // value in the text itself.
        EXPECT_EQ(
            f.engine.StoreWarning(),
            std::string(c.warning) +
                ", which is no segment of the grid (1 to 50): the model cannot place it. Give it its segment "
                "before running the model.");
    }
}

// Every source and sink at a segment outside the grid, below it or beyond its last segment, is named at
// OK with its value and the grid's segments; the grid's own first and last segments are no fault.
TEST(StructureForms, SegmentsOutsideTheGridAreNamedWithTheirValues) {
    using Segment = std::function<int32_t&(clsControlFile&, int32_t)>;
    struct Case {
        const char* key;
        clsControlFile::Counted kind;
        // segment and downstream reach item i's upstream and downstream segment by reference, with
        // i counted from 1.
        Segment segment, downstream;
        const char* named;
        const char* namedDownstream;
    } cases[] = {
        {"SS_GATE", clsControlFile::Counted::Gates,
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.Gates.Gate(i).IUSeg; },
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.Gates.Gate(i).IDSeg; }, "[IUGT] of gates",
         "[IDGT] of gates"},
        {"SS_PIPE", clsControlFile::Counted::Pipes,
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.Pipes.Pipe(i).IUSeg; },
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.Pipes.Pipe(i).IDSeg; }, "[IUPI] of pipes",
         "[IDPI] of pipes"},
        {"SS_WEIR", clsControlFile::Counted::Spillways,
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.Weirs.Weir(i).IUSeg; },
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.Weirs.Weir(i).IDSeg; },
         "[IUSP] of spillways", "[IDSP] of spillways"},
        {"SS_NPU", clsControlFile::Counted::Pumps,
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.WLCs.NPU(i).IUSeg; },
         [](clsControlFile& cf, int32_t i) -> int32_t& { return cf.WLCs.NPU(i).IDSeg; }, "[IUPU] of pumps",
         "[IDPD] of pumps"},
    };
    const std::string cannot =
        ": the model cannot place them. Give each its segment before running the model.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        clsControlFile cf;
        // IMX1 of 40 makes the grid's segments 1 to 40, the range that every message quotes.
        cf.GlobalParam.setIMX1(40);
        cf.SetCountOf(c.kind, 4);
        // The ends 1 and 40 lie inside the grid, so only items 2 and 4, at 99 and -5, are named,
        // in item order.
        const int32_t segments[] = {1, 99, 40, -5};
        for (int32_t i = 1; i <= 4; ++i) c.segment(cf, i) = segments[i - 1];
        // Downstream ends at segment 2 keep the downstream check silent.
        for (int32_t i = 1; i <= 4; ++i) c.downstream(cf, i) = 2;
        FormOnGrid f = Open(c.key, cf);
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_EQ(f.engine.StoreWarning(), std::string("The segments ") + c.named +
                                               " 2 (99) and 4 (-5) are no segment of the grid (1 to 40)" +
                                               cannot);
        // Item 2 moves to 41, one past the last segment, and item 4 moves to 40, leaving a single
        // item named in the singular; the head of that sentence differs by kind, so only its tail
        // is searched for.
        c.segment(cf, 2) = 41;
        c.segment(cf, 4) = 40;
        FormOnGrid again = Open(c.key, cf);
        ASSERT_FALSE(again.engine.setValue(again.grid));
        EXPECT_NE(
            again.engine.StoreWarning().value_or("").find(" 2 is 41, which is no segment of the grid (1 to "
                                                          "40)"),
            std::string::npos)
            << again.engine.StoreWarning().value_or("");
        // The downstream ends: beyond the grid or below 0 are named; 0 sends the flow out of the grid.
        for (int32_t i = 1; i <= 4; ++i) c.segment(cf, i) = 3;
        // For downstream ends 0 is allowed and the range text says so; 41 and -1 are named, and
        // 40, the last segment, is not.
        const int32_t downstream[] = {0, 41, 40, -1};
        for (int32_t i = 1; i <= 4; ++i) c.downstream(cf, i) = downstream[i - 1];
        FormOnGrid down = Open(c.key, cf);
        ASSERT_FALSE(down.engine.setValue(down.grid));
        EXPECT_EQ(
            down.engine.StoreWarning(),
            std::string("The segments ") + c.namedDownstream +
                " 2 (41) and 4 (-1) are no segment of the grid (1 to 40, or 0 where the flow leaves it)" +
                cannot);
        // Both ends at once: one message, the upstream ends first.
        c.segment(cf, 1) = 0;
        FormOnGrid both = Open(c.key, cf);
        ASSERT_FALSE(both.engine.setValue(both.grid));
        const std::string told = both.engine.StoreWarning().value_or("");
        // substr(0, 6) keeps the bracketed keyword, such as [IUGT], so the message must open with
        // the singular upstream sentence for item 1.
        EXPECT_EQ(told.find(std::string("The segment ") + std::string(c.named).substr(0, 6)), 0u) << told;
        // The plural downstream sentence follows the upstream one within the same message.
        EXPECT_NE(told.find(" 1 is 0, which is no segment of the grid (1 to 40): the model cannot place it. "
                            "Give it its segment before running the model. The segments " +
                            std::string(c.namedDownstream)),
                  std::string::npos)
            << told;
        // Every end placed: nothing to say.
        c.segment(cf, 1) = 3;
        // Item 1 sends its flow out of the grid and the other items end at the last segment, 40.
        for (int32_t i = 1; i <= 4; ++i) c.downstream(cf, i) = i == 1 ? 0 : 40;
        FormOnGrid placed = Open(c.key, cf);
        ASSERT_FALSE(placed.engine.setValue(placed.grid));
        EXPECT_FALSE(placed.engine.StoreWarning()) << placed.engine.StoreWarning().value_or("");
    }
    // Tributaries and withdrawals have one segment each, checked against the same range: 40 passes
    // and 41 is named, and a withdrawal at 0 is named, unlike a structure's downstream end.
    clsControlFile cf;
    cf.GlobalParam.setIMX1(40);
    cf.SetCountOf(clsControlFile::Counted::Tributaries, 2);
    cf.SetCountOf(clsControlFile::Counted::Withdrawals, 1);
    cf.Tributaries.setITR(1, 40);
    cf.Tributaries.setITR(2, 41);
    cf.Withdrawals.setIWD(1, 0);
    FormOnGrid tributaries = Open("SS_TRIB", cf);
    ASSERT_FALSE(tributaries.engine.setValue(tributaries.grid));
    EXPECT_EQ(tributaries.engine.StoreWarning(),
              "The segment [ITR] of tributary 2 is 41, which is no segment of the grid (1 to 40): the model "
              "cannot place it. Give it its segment before running the model.");
    FormOnGrid withdrawals = Open("SS_WITHD", cf);
    ASSERT_FALSE(withdrawals.engine.setValue(withdrawals.grid));
    EXPECT_EQ(withdrawals.engine.StoreWarning(),
              "The segment [IWD] of withdrawal 1 is 0, which is no segment of the grid (1 to 40): the model "
              "cannot place it. Give it its segment before running the model.");
}

// Two branches with 3 and 1 structures: a band of six columns each, the counts in row 1.
TEST(BranchStructuresForm, BandsPerBranchAndTheirSum) {
    clsControlFile cf;
    cf.Branches.setNumBranch(2);
    cf.Branches.BRANCH(1).setNSTR(3);
    cf.Branches.BRANCH(1).setSINKC(2, "LINE");
    cf.Branches.BRANCH(2).setNSTR(1);
    cf.Branches.BRANCH(2).setDYNELEV("ON");
    cf.Branches.BRANCH(2).setWSTR(1, 12.5f);
    // NST starts at 9, which is not the sum 3 + 1; only OK recomputes it.
    cf.GlobalParam.setNST(9);
    // The grid has 6 + 3 rows for the largest count and 4 + 6 × 2 columns, six for each branch.
    FormOnGrid f(std::make_unique<frmBR_Structure>(), cf);
    EXPECT_EQ(f.grid.rows, 9);
    EXPECT_EQ(f.grid.cols, 16);
    EXPECT_EQ(f.Differing({{0, 3, "BR #1"},
                           {0, 4, "DYNELEV"},
                           {0, 9, "BR #2"},
                           {1, 0, "Num. [NSTR]"},
                           {1, 3, "3"},
                           {1, 9, "1"},
                           {1, 10, "ON"},
                           {2, 1, "Str Int"},
                           {3, 12, "[WSTR]"},
                           {4, 0, "1"},
                           {6, 0, "3"},
                           {5, 4, "LINE"},
                           {4, 12, "12.5"}}),
              Cells{});
    EXPECT_EQ(f.Type(1, 3), EditType::Integer);
    EXPECT_EQ(f.Type(5, 4), KeywordList::PointLine);
    EXPECT_EQ(f.Type(5, 9), EditType::ReadOnly) << "below branch 2's own count";
    EXPECT_EQ(f.Type(7, 1), EditType::ReadOnly);
    EXPECT_EQ(f.Type(1, 13), EditType::ReadOnly);

    // A count raised far beyond the rows laid out and confirmed by OK alone: the grid is laid out for
    // it first, and the new structures are stored empty.
    f.Cell(1, 9) = "8";
    f.Cell(4, 7) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // setValue first lays the grid out for 8 structures and then stores them: branch 2's structure
    // 1 keeps its WSTR of 12.5, and structures 2 to 8 are stored empty, so ESTRT(8) is 0.
    EXPECT_EQ(cf.Branches.BRANCH(2).NSTR(), 8);
    EXPECT_EQ(cf.Branches.BRANCH(2).STRIC(1), "ON");
    EXPECT_EQ(cf.Branches.BRANCH(2).WSTR(1), 12.5f);
    EXPECT_EQ(cf.Branches.BRANCH(2).ESTRT(8), 0);
    EXPECT_EQ(cf.GlobalParam.NST(), 11) << "the sum of the branches' counts";

    // Apply changes a count but not the sum; a negative count is refused.
    FormOnGrid g(std::make_unique<frmBR_Structure>(), cf);
    g.Cell(1, 3) = "1";
    ASSERT_FALSE(g.engine.Apply(g.grid));
    EXPECT_EQ(cf.Branches.BRANCH(1).NSTR(), 1);
    EXPECT_EQ(cf.GlobalParam.NST(), 11);
    // Apply has laid the grid out again for the largest count, branch 2's 8, giving 6 + 8 = 14
    // rows.
    EXPECT_EQ(g.grid.rows, 14);
    g.Cell(1, 3) = "-1";
    // A refused value comes back as a BadCell whose message names the keyword and the text
    // entered, and the stored count stays at 1.
    const std::optional<BadCell> bad = g.engine.setValue(g.grid);
    ASSERT_TRUE(bad);
    EXPECT_NE(bad->message.find("[NSTR]: \"-1\" is out of range"), std::string::npos) << bad->message;
    EXPECT_EQ(cf.Branches.BRANCH(1).NSTR(), 1);

    // One branch without structures: six rows and ten columns.
    clsControlFile one;
    one.Branches.setNumBranch(1);
    FormOnGrid h(std::make_unique<frmBR_Structure>(), one);
    // With no structures the grid keeps its six fixed rows and has 4 + 6 columns.
    EXPECT_EQ(h.grid.rows, 6);
    EXPECT_EQ(h.grid.cols, 10);
}

// Empty switches show what the card writer writes for them, OFF and ON, and OK stores that.
TEST(DistributedTributaryForm, EmptySwitchesShowTheirDefaults) {
    clsControlFile cf;
    cf.Branches.setNumBranch(3);
    cf.Branches.BRANCH(2).DTRC = "ON";
    cf.Branches.BRANCH(3).DTRIC = "OFF";
    // One row per branch follows two header rows, so three branches give 5 rows; branch b sits in
    // row 1 + b, with DTRC in column 2 and DTRIC in column 3.
    FormOnGrid f(std::make_unique<frmSS_DistTrib>(), cf);
    EXPECT_EQ(f.grid.rows, 5);
    EXPECT_EQ(f.Differing({{0, 2, "DTRC"},
                           {0, 3, "Interpolation"},
                           {1, 0, "Branch"},
                           {1, 3, "[DTRIC]"},
                           {2, 1, "#1"},
                           {2, 2, "OFF"},
                           {2, 3, "ON"},
                           {3, 2, "ON"},
                           {4, 3, "OFF"}}),
              Cells{});
    // Showing a default writes nothing: branch 1's DTRC stays empty until OK stores the OFF that
    // is shown.
    EXPECT_EQ(cf.Branches.BRANCH(1).DTRC, "");
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.Branches.BRANCH(1).DTRC, "OFF");
    EXPECT_EQ(cf.Branches.BRANCH(1).DTRIC, "ON");
    // A value that is already set, such as branch 3's OFF, is kept instead of being replaced by
    // the default.
    EXPECT_EQ(cf.Branches.BRANCH(3).DTRIC, "OFF");
}

}  // namespace
