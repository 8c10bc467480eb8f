// The file-name forms: the names and defaults they show, what OK stores (trimmed, the defaults shown,
// nothing for a linkage cell that still reads "Not Used"), long and blank names, and no items.
#include <gtest/gtest.h>

#include "FormLifeCycle.h"
#include "FormOnGrid.h"
#include "SectionTree.h"
#include "clsControlFile.h"

namespace {

using Form = FormOnGrid;
using Cells = std::vector<std::string>;
using FN = clsFileNames;

// A document of `nwb` water bodies, `nbr` branches and `ntr` tributaries, its names sized for them.
struct Doc {
    clsControlFile cf;
    Doc(int32_t nwb, int32_t nbr = 1, int32_t ntr = 0) {
        cf.WaterBodies.setNumWaterBody(nwb);
        cf.GlobalParam.setNWB(nwb);
        cf.Branches.setNumBranch(nbr);
        cf.GlobalParam.setNBR(nbr);
        cf.FileNames.NWB = nwb;
        cf.FileNames.NBR = nbr;
        cf.FileNames.RedimArray();
        cf.SetCountOf(clsControlFile::Counted::Tributaries, ntr);
    }
    FN& names() { return cf.FileNames; }
};

std::unique_ptr<ParamFormDescription> Make(std::string_view key) {
    return SectionTree::MakeForm(key);
}

TEST(FileNameForms, LifeCycle) {
    for (const char* key : {"FN_Global", "FN_JRInput", "FN_BRInput", "FN_TRInput", "FN_Output"}) {
        SCOPED_TRACE(key);
        LifeCycle::Run([key] { return SectionTree::MakeForm(key); });
    }
}

// Two water bodies whose output names are all empty: the defaults show, and reach the document by
// OK only; the linkage cell of water body 2 reads "Not Used" and stores nothing.
TEST(OutputFileNameForm, DefaultsShownThenStoredByOk) {
    Doc d(2);
    Form f(Make("FN_Output"), d.cf);
    EXPECT_FALSE(f.engine.Description().OkIsDefault());
    EXPECT_FALSE(f.engine.Description().HasApply());
    EXPECT_EQ(f.grid.rows, 10);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.grid.fixedRows, 0);
    EXPECT_EQ(f.Differing({{0, 1, ""},
                           {1, 1, "WB #1"},
                           {1, 2, "WB #2"},
                           {2, 0, "Snapshot plot"},
                           {2, 1, "snp_br1.opt"},
                           {3, 2, "prf_2.opt"},
                           {4, 0, "ZE_Vuzo Linkage"},
                           {4, 1, "QXLinkage1.qxl"},
                           {4, 2, "Not Used"},
                           {5, 1, "cpl_1.opt"},
                           {6, 2, "spr_2.opt"},
                           {7, 1, "flx_1.opt"},
                           {8, 0, "Time Series plot"},
                           {8, 1, ""},
                           {9, 0, "Water surface plot"}}),
              Cells{});
    for (auto [r, c] : {std::pair{0, 1}, {1, 1}, {2, 0}, {8, 2}, {9, 2}})
        EXPECT_EQ(f.Type(r, c), EditType::ReadOnly) << r << ", " << c;
    EXPECT_EQ(f.Type(4, 2), EditType::Text);
    EXPECT_EQ(d.names().Stored(FN::SNP, 1), "") << "shown, not written";

    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.names().Stored(FN::SNP, 1), "snp_br1.opt");
    EXPECT_EQ(d.names().Stored(FN::FLX, 2), "flx_2.opt");
    EXPECT_EQ(d.names().Stored(FN::VPL, 1), "QXLinkage1.qxl");
    EXPECT_EQ(d.names().Stored(FN::VPL, 2), "") << "a cell that reads \"Not Used\" stores nothing";
    EXPECT_EQ(d.names().TSRFN(), "");
    EXPECT_TRUE(d.cf.bDirty());
}

TEST(OutputFileNameForm, LinkageNamesOfEveryWaterBody) {
    Doc d(3);
    d.names().setVPLFN(1, "run1.OPT");  // an output name is no linkage file: the default shows
    d.names().setVPLFN(3, "kept.qxl");
    Form f(Make("FN_Output"), d.cf);
    EXPECT_EQ(f.Differing({{4, 1, "QXLinkage1.qxl"}, {4, 3, "Not Used"}}), Cells{});
    f.Cell(4, 2) = "  second.qxl ";
    f.Cell(4, 3) = " Not Used ";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.names().Stored(FN::VPL, 1), "QXLinkage1.qxl");
    EXPECT_EQ(d.names().Stored(FN::VPL, 2), "second.qxl");
    EXPECT_EQ(d.names().Stored(FN::VPL, 3), "kept.qxl");
}

// Names are trimmed as they are stored; a blank name stores the empty text and shows its default
// again; a name longer than the 72 columns of its card line is refused and nothing is stored.
TEST(FileNameForms, LongAndBlankNames) {
    struct Case {
        const char* key;
        int row, col;
        FN::Card card;
        int32_t item;
        const char* shownWhenEmpty;
    };
    const Case cases[] = {
        {"FN_Global", 2, 1, FN::QWD, 0, ""},
        {"FN_JRInput", 1, 2, FN::BTH, 2, "bth_2.npt"},
        {"FN_BRInput", 16, 1, FN::CDH, 1, "cdh_br1.npt"},
        {"FN_TRInput", 3, 1, FN::CTR, 1, "ctr_tr1.npt"},
        {"FN_Output", 8, 1, FN::TSR, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Doc d(2, 1, 1);
        d.names().SetName(c.card, c.item, "old.npt");
        const std::string longest(72, 'n');
        Form f(Make(c.key), d.cf);
        f.Cell(c.row, c.col) = " " + longest + "x ";
        const auto bad = f.engine.setValue(f.grid);
        ASSERT_TRUE(bad);
        EXPECT_NE(bad->message.find("has 73 characters, more than the 72 that fit."), std::string::npos)
            << bad->message;
        EXPECT_EQ(d.names().Stored(c.card, c.item), "old.npt");
        EXPECT_FALSE(d.cf.bDirty());

        f.Cell(c.row, c.col) = "  " + longest + "  ";
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_EQ(d.names().Stored(c.card, c.item), longest);

        Form blank(Make(c.key), d.cf);
        blank.Cell(c.row, c.col) = "   ";
        ASSERT_FALSE(blank.engine.setValue(blank.grid));
        EXPECT_EQ(d.names().Stored(c.card, c.item), "");
        Form again(Make(c.key), d.cf);
        EXPECT_EQ(again.Cell(c.row, c.col), c.shownWhenEmpty);
    }
}

TEST(GlobalFileNameForm, FiveNamesWithoutDefaults) {
    Doc d(1);
    d.names().setSHDFN("shade.npt");
    Form f(Make("FN_Global"), d.cf);
    EXPECT_EQ(f.grid.rows, 7);
    EXPECT_EQ(f.grid.cols, 2);
    EXPECT_EQ(f.Differing({{1, 0, "Restart input"},
                           {1, 1, ""},
                           {4, 0, "Wind Sheltering File"},
                           {5, 1, "shade.npt"},
                           {6, 0, ""}}),
              Cells{});
    EXPECT_EQ(f.Type(6, 1), EditType::ReadOnly);
    EXPECT_EQ(f.engine.Layout().columnWidths.at(0), 3500);
    EXPECT_TRUE(f.engine.Layout().centredColumns.empty());
}

// The names of every kind of item: a column each under its header, the defaults by number; the
// names of the card "EXT FILE" are on no form and stay as they are.
TEST(InputFileNameForms, AColumnPerItem) {
    Doc d(2, 2, 2);
    d.names().setEXTFN(2, "ext.npt");
    d.names().setQINFN(1, "inflow.npt");
    struct Case {
        const char* key;
        int rows, cols;
        std::vector<CellText> cells;
    };
    const Case cases[] = {
        {"FN_JRInput",
         6,
         3,
         {{0, 2, "WB #2"},
          {1, 0, "Bathymetry"},
          {1, 2, "bth_2.npt"},
          {2, 2, "met_2.npt"},
          {4, 1, "lpr_1.npt"}}},
        {"FN_BRInput",
         18,
         3,
         {{0, 1, "BR #1"},
          {1, 1, "inflow.npt"},
          {1, 2, "qin_br2.npt"},
          {16, 0, "External Downstream Head Constituent"},
          {16, 2, "cdh_br2.npt"},
          {17, 1, ""}}},
        {"FN_TRInput", 5, 3, {{0, 2, "TR #2"}, {2, 0, "Inflow temperature"}, {2, 2, "ttr_tr2.npt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Form f(Make(c.key), d.cf);
        EXPECT_EQ(f.grid.rows, c.rows);
        EXPECT_EQ(f.grid.cols, c.cols);
        EXPECT_EQ(f.Type(c.rows - 1, 1), EditType::ReadOnly) << "the last row";
        std::vector<std::string> wrong;
        for (const CellText& t : c.cells)
            for (const std::string& w : f.Differing({t})) wrong.push_back(w);
        EXPECT_EQ(wrong, Cells{});
        EXPECT_EQ(f.engine.Layout().columnWidths.at(2), 2000);
        ASSERT_FALSE(f.engine.setValue(f.grid));
    }
    EXPECT_EQ(d.names().Stored(FN::BTH, 2), "bth_2.npt");
    EXPECT_EQ(d.names().Stored(FN::EXT, 2), "ext.npt");
    EXPECT_EQ(d.names().Stored(FN::EXT, 1), "");
}

// No tributary: no name column, the grid hidden, and OK stores nothing but still marks the document.
// A count that went ahead of the names shows the items that have names, and no more.
TEST(InputFileNameForms, NoItemsAndCountsAheadOfTheNames) {
    Doc d(1, 1, 0);
    d.names().SetName(FN::QTR, 1, "");
    Form none(Make("FN_TRInput"), d.cf);
    EXPECT_EQ(none.engine.gm().Cols, 1);
    EXPECT_FALSE(none.grid.visible);
    EXPECT_TRUE(none.engine.Layout().Bindings().empty());
    ASSERT_FALSE(none.engine.setValue(none.grid));
    EXPECT_TRUE(d.cf.bDirty());
    EXPECT_EQ(d.names().Stored(FN::QTR, 1), "");

    d.cf.WaterBodies.setNumWaterBody(3);  // the names still count one water body
    Form ahead(Make("FN_JRInput"), d.cf);
    EXPECT_EQ(ahead.engine.gm().Cols, 2);
    ASSERT_FALSE(ahead.engine.setValue(ahead.grid));
}

// Names counted for no water body or no branch (the names lag the document until they are sized
// anew): the form of those items shows an empty grid, and OK stores nothing and resizes nothing, while
// the names of the other kind stay as they were.
TEST(InputFileNameForms, NamesOfNoItemsShowAnEmptyGridAndStoreNothing) {
    struct Case {
        const char* key;
        int32_t FN::*count;
        FN::Card card;   // a card of the items without names
        FN::Card other;  // a card of the other kind, which keeps its names
    };
    const Case cases[] = {
        {"FN_JRInput", &FN::NWB, FN::BTH, FN::QIN},
        {"FN_Output", &FN::NWB, FN::SNP, FN::QIN},
        {"FN_BRInput", &FN::NBR, FN::QIN, FN::BTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Doc d(2, 2, 1);
        d.names().SetName(c.other, 2, "kept.npt");
        d.names().*c.count = 0;
        d.names().RedimArray();
        Form f(Make(c.key), d.cf);
        EXPECT_EQ(f.grid.rows * f.grid.cols, 0);
        EXPECT_TRUE(f.engine.Layout().Bindings().empty());
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_TRUE(d.cf.bDirty());
        EXPECT_EQ(d.names().*c.count, 0);
        EXPECT_EQ(d.names().Lines(c.card), 0);
        EXPECT_THROW(d.names().Stored(c.card, 1), std::out_of_range) << "no name was added";
        EXPECT_EQ(d.names().Lines(c.other), 2);
        EXPECT_EQ(d.names().Stored(c.other, 2), "kept.npt");
    }
}

}  // namespace
