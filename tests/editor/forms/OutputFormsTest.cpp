// The output-control forms over documents built for each case: where their cells stand, what they
// store, their counts, and the life cycle they share with every form.
#include <gtest/gtest.h>

#include "FormLifeCycle.h"
#include "FormOnGrid.h"
#include "SectionTree.h"
#include "clsControlFile.h"
#include "frmOC_Printer.h"
#include "frmOC_WdoPrint.h"

namespace {

using Form = FormOnGrid;
using Cells = std::vector<std::string>;

// A document of `nwb` water bodies, its counts in step.
struct Doc {
    // The document is the only state of a case, and each Doc builds its own.
    clsControlFile cf;
    // Sets the water-body count in the water-body list, the global parameters and the file names,
    // then calls RedimArray, so the counts agree before a form reads them. The default is one
    // water body.
    explicit Doc(int32_t nwb = 1) {
        cf.WaterBodies.setNumWaterBody(nwb);
        cf.GlobalParam.setNWB(nwb);
        cf.FileNames.NWB = nwb;
        cf.FileNames.RedimArray();
    }
    // Water bodies are numbered from 1, matching the form's "#1" and "WB #1" headers.
    clsWaterBody& wb(int32_t i) { return cf.WaterBodies.WaterBody(i); }
};

// Builds the form that a section-tree leaf opens for key.
std::unique_ptr<ParamFormDescription> Make(std::string_view key) {
    return SectionTree::MakeForm(key);
}

// The lambda keeps the string_view, so the characters it refers to must outlive it. Every key
// passed in here is a string literal.
LifeCycle::MakeForm Maker(std::string_view key) {
    return [key] { return SectionTree::MakeForm(key); };
}

// Runs the shared LifeCycle checks on every output form the tree opens, then on the two it does
// not.
TEST(OutputForms, LifeCycle) {
    for (const char* key : {"OC_HYD", "OC_SNP", "OC_SCR", "OC_PRF", "OC_SPR", "OC_TSR", "OC_KTT", "OC_CPL",
                            "OC_FLX", "OC_RSO", "OC_VPL"}) {
        SCOPED_TRACE(key);
        LifeCycle::Run(Maker(key));
    }
    LifeCycle::Run([] { return std::make_unique<frmOC_WdoPrint>(); });
    LifeCycle::Run([] { return std::make_unique<frmOC_Printer>(); });
}

// The labels and keywords that each per-water-body output takes from its code.
TEST(OutputForms, EachOutputNamesItsOwnFields) {
    // cells holds each form's own (row, column, text) expectations, beyond the two cells every
    // form shares.
    struct Case {
        const char* key;
        const char* heading;
        std::vector<CellText> cells;
    };
    const std::vector<Case> cases = {
        {"OC_SNP",
         "Snap shots:",
         {{2, 0, "# SNP Date"}, {3, 0, "# SNP Seg."}, {1, 1, "[SNPC]"}, {3, 1, "[NISNP]"}, {6, 2, "[SNPF]"}}},
        {"OC_PRF",
         "Profile print:",
         {{2, 0, "# PRF Date"}, {3, 0, "# PRF Seg."}, {2, 1, "[NPRF]"}, {6, 1, "[PRFD]"}, {10, 2, "[IPRF]"}}},
        {"OC_SPR",
         "Spreadsheet plot:",
         {{2, 0, "# SPR Date"}, {1, 1, "[SPRC]"}, {3, 1, "[NISPR]"}, {9, 1, "#"}, {10, 2, "[ISPR]"}}},
        {"OC_SCR",
         "Screen Print:",
         {{2, 0, "# SCR Date"}, {1, 1, "[SCRC]"}, {4, 1, "Date"}, {5, 2, "[SCRF]"}}},
        {"OC_CPL",
         "Contour plot:",
         {{2, 0, "# CPL Dates"}, {3, 0, "Tecplot output"}, {3, 1, "[TECPLOT]"}, {6, 1, "[CPLD]"}}},
        {"OC_FLX", "Fluxes output:", {{2, 0, "# FLX Date"}, {2, 1, "[NFLX]"}, {5, 1, "[FLXD]"}}},
        {"OC_VPL",
         "ZE_Vuzo Linkage:",
         {{0, 2, "ALL"}, {2, 0, "# QXL Date"}, {1, 1, "[QXLC]"}, {2, 1, "[NQXL]"}, {5, 2, "[QXLF]"}}},
    };
    // Each form is built over a fresh one-water-body document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Doc d;
        Form f(Make(c.key), d.cf);
        EXPECT_EQ(f.engine.Description().Heading(), c.heading);
        // Every form in this list offers Apply, unlike the hydraulic print and printer forms
        // below.
        EXPECT_TRUE(f.engine.Description().HasApply());
        EXPECT_EQ(f.Differing({{0, 0, "Water body"}, {1, 0, "ON/OFF"}}), Cells{});
        std::vector<std::string> wrong;
        // Each cell is compared on its own and its mismatches are collected, so one failure lists
        // every wrong cell of the form.
        for (const CellText& t : c.cells)
            for (const std::string& w : f.Differing({t})) wrong.push_back(w);
        EXPECT_EQ(wrong, Cells{});
    }
}

// Two water bodies with (N, NI) = (2, 1) and (0, 3); an empty switch shows "OFF" without being
// written, and OK stores it.
TEST(SnapshotForm, ListsOfEachWaterBodyAndTheSwitchDefault) {
    Doc d(2);
    d.wb(1).setNSnp(2);
    d.wb(1).setNISnp(1);
    d.wb(1).SnpC = "ON";
    d.wb(1).setSnpD(2, 90.5f);
    d.wb(2).setNSnp(0);
    d.wb(2).setNISnp(3);
    d.wb(2).setISnp(3, 41);
    Form f(Make("OC_SNP"), d.cf);
    // Each water body takes a pair of columns: water body 1 uses columns 1 and 2, water body 2
    // uses 3 and 4.
    EXPECT_EQ(f.grid.rows, 14);
    EXPECT_EQ(f.grid.cols, 5);
    // Dates start at row 7, so water body 1's date 2 is (8, 1). Each segment list follows its own
    // dates: water body 1, with two dates, has its Segment header at row 10 and segment 1 at row
    // 12. Water body 2, with none, has its header at row 9 and segments 1 to 3 at rows 11 to 13,
    // which sets the 14 rows.
    EXPECT_EQ(f.Differing({{0, 2, "#1"},
                           {0, 4, "#2"},
                           {1, 4, "OFF"},
                           {8, 1, "90.5"},
                           {10, 2, "Segment"},
                           {11, 2, "[ISNP]"},
                           {12, 1, "1"},
                           {9, 4, "Segment"},
                           {13, 3, "3"},
                           {13, 4, "41"}}),
              Cells{});
    EXPECT_EQ(f.Type(7, 3), EditType::ReadOnly) << "no date of water body 2";
    EXPECT_EQ(f.Type(12, 1), EditType::ReadOnly) << "the segment numbers";
    EXPECT_EQ(d.wb(2).SnpC, "");
    // (11, 4) is water body 2's segment 1.
    f.Cell(11, 4) = "17";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.wb(2).SnpC, "OFF");
    EXPECT_EQ(d.wb(2).ISnp(1), 17);
    // OK stores what was shown, so the date count stays 0.
    EXPECT_EQ(d.wb(2).NSnp(), 0);
}

// Dates that a larger count adds show 0 and a frequency of 0, by which no output can step: OK names
// those of every water body whose snapshots are switched on, and stores them all the same.
TEST(SnapshotForm, DatesWithoutAFrequencyAreNamedAtOk) {
    // Water body 1's dates go from 1 to 3 and water body 2's from 0 to 2. Apply lays out the new
    // rows, each with a frequency of 0.
    Doc d(2);
    d.wb(1).SnpC = "ON";
    d.wb(1).setNSnp(1);
    d.wb(1).setSnpF(1, 1.0f);
    d.wb(2).SnpC = "OFF";
    Form f(Make("OC_SNP"), d.cf);
    f.Cell(2, 2) = "3";
    f.Cell(2, 4) = "2";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    // The warning does not stop OK; the new counts are stored.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.wb(1).NSnp(), 3);
    const std::string start =
        "Snapshot dates whose frequency [SNPF] is 0 or less, by which the model cannot step its output: ";
    const std::string end = ". Give each a frequency in days before running the model.";
    EXPECT_EQ(f.engine.StoreWarning(), start + "water body 1, dates 2 and 3" + end) << "water body 2 is off";
    // A lowercase "on" counts as switched on for the warning.
    f.Cell(1, 4) = "on";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(f.engine.StoreWarning(),
              start + "water body 1, dates 2 and 3; water body 2, dates 1 and 2" + end);
    // These are the four frequency cells the warning named. Rows 8 and 9 of column 2 are water
    // body 1's dates 2 and 3, and rows 7 and 8 of column 4 are water body 2's dates 1 and 2.
    for (const auto& [row, col] : {std::pair{8, 2}, {9, 2}, {7, 4}, {8, 4}}) f.Cell(row, col) = "0.5";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // With every frequency above 0, OK stores without a warning.
    EXPECT_FALSE(f.engine.StoreWarning());
}

// Every dated output of the water bodies names its switched-on dates without a frequency at OK, as the
// snapshot form does.
TEST(DatedOutputForms, DatesWithoutAFrequencyAreNamedAtOk) {
    // Each case names its form, the start of its warning, and member pointers to its switch, count
    // setter and frequency setter.
    struct Case {
        const char* key;
        const char* warning;
        std::string clsWaterBody::*onOff;
        void (clsWaterBody::*setCount)(int32_t);
        void (clsWaterBody::*setFreq)(int32_t, float);
        // The switch, and two dates: the first with a frequency, the second with `secondFrequency`.
        void Set(clsWaterBody& wb, const char* on, float secondFrequency) const {
            wb.*onOff = on;
            (wb.*setCount)(2);
            (wb.*setFreq)(1, 1.0f);
            (wb.*setFreq)(2, secondFrequency);
        }
    } cases[] = {
        {"OC_PRF", "Profile dates whose frequency [PRFF]", &clsWaterBody::PrfC, &clsWaterBody::setNPrf,
         &clsWaterBody::setPrfF},
        {"OC_SPR", "Spreadsheet dates whose frequency [SPRF]", &clsWaterBody::SprC, &clsWaterBody::setNSpr,
         &clsWaterBody::setSprF},
        {"OC_CPL", "Contour dates whose frequency [CPLF]", &clsWaterBody::CplC, &clsWaterBody::setNCpl,
         &clsWaterBody::setCplF},
        {"OC_SCR", "Screen dates whose frequency [SCRF]", &clsWaterBody::ScrC, &clsWaterBody::setNScr,
         &clsWaterBody::setScrF},
        {"OC_FLX", "Flux dates whose frequency [FLXF]", &clsWaterBody::FlxC, &clsWaterBody::setNFlx,
         &clsWaterBody::setFlxF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Doc d(2);
        // Water body 1 is off and water body 2 is on, each with a zero frequency on date 2, so
        // only water body 2, date 2 is named.
        c.Set(d.wb(1), "OFF", 0.0f);
        c.Set(d.wb(2), "ON", 0.0f);
        Form f(Make(c.key), d.cf);
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_EQ(
            f.engine.StoreWarning(),
            std::string(c.warning) +
                " is 0 or less, by which the model cannot step its output: water body 2, date 2. Give each a "
                "frequency in days before running the model.")
            << "water body 1 is off";
        // A new form is built from the changed document, because the first form laid out the old
        // values.
        c.Set(d.wb(2), "ON", 0.5f);
        Form again(Make(c.key), d.cf);
        ASSERT_FALSE(again.engine.setValue(again.grid));
        EXPECT_FALSE(again.engine.StoreWarning());
    }
}

TEST(ScreenForm, RowsFollowTheLongestList) {
    Doc d(2);
    d.wb(1).setNScr(3);
    d.wb(2).setNScr(1);
    Form f(Make("OC_SCR"), d.cf);
    // The rows follow water body 1's three dates. Dates start at row 6, so date 3 is row 8 and
    // there are 9 rows. Water body 2 has one date, so its date 2 cell (7, 3) is read-only.
    EXPECT_EQ(f.grid.rows, 9);
    EXPECT_EQ(f.Type(8, 1), EditType::Real);
    EXPECT_EQ(f.Type(7, 3), EditType::ReadOnly);
    const FormLayout& layout = f.engine.Layout();
    // Column 0 is 1500 wide and the last water-body column is 1300.
    EXPECT_EQ(layout.columnWidths.at(0), 1500);
    EXPECT_EQ(layout.columnWidths.at(4), 1300);
}

TEST(ContourForm, TheTecplotSwitchStoresAlone) {
    Doc d(2);
    d.wb(1).CplC = "ON";
    d.wb(1).Tecplot = "OFF";
    d.wb(2).setNCpl(3);
    Form f(Make("OC_CPL"), d.cf);
    // Dates start at row 7, and water body 2's three dates give 10 rows. Water body 1 has no
    // dates, so (8, 1) is read-only.
    EXPECT_EQ(f.grid.rows, 10);
    EXPECT_EQ(f.Type(3, 2), EditType::OnOff);
    EXPECT_EQ(f.Type(8, 1), EditType::ReadOnly);
    // Water body 1's Tecplot is switched on, and its CplC must come through OK unchanged.
    f.Cell(3, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.wb(1).Tecplot, "ON");
    EXPECT_EQ(d.wb(1).CplC, "ON");
    EXPECT_EQ(d.wb(2).Tecplot, "OFF") << "the shown default, stored by OK";
}

// The linkage output is one setting, water body 1's. OK clears the others; Apply and Cancel leave
// them alone.
TEST(LinkageForm, OneSettingForTheModel) {
    Doc d(3);
    d.wb(1).VplC = "ON";
    d.wb(1).setNVpl(1);
    d.wb(1).setVplD(1, 60.0f);
    d.wb(2).VplC = "ON";
    d.wb(2).setNVpl(2);
    d.wb(2).setVplD(2, 80.0f);
    Form f(Make("OC_VPL"), d.cf);
    // There is a label column plus two per water body for the three water bodies.
    EXPECT_EQ(f.grid.cols, 7);
    EXPECT_EQ(f.grid.rows, 8) << "rows for water body 2's dates";
    // Only water body 1's setting is shown: water body 2's header (0, 4) and switch (1, 3) stay
    // empty. Water body 2's two dates still set the row count, with dates starting at row 6.
    EXPECT_EQ(f.Differing({{1, 2, "ON"}, {2, 2, "1"}, {6, 1, "60"}, {0, 4, ""}, {1, 3, ""}}), Cells{});
    EXPECT_EQ(f.Type(7, 1), EditType::ReadOnly);
    EXPECT_EQ(f.engine.Layout().columnWidths.at(6), 1300);

    // Water body 1's date count goes to 3. Apply stores that count at once and lays out date 3 at
    // row 8, showing 0.
    f.Cell(2, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(d.wb(1).NVpl(), 3);
    EXPECT_EQ(d.wb(2).NVpl(), 2) << "Apply leaves the other water bodies alone";
    EXPECT_EQ(d.wb(2).VplC, "ON");
    EXPECT_EQ(f.Cell(8, 2), "0");

    ASSERT_FALSE(f.engine.setValue(f.grid));
    // All three dates are named, the first too, since only its date was set and not its frequency.
    // This message names no water body.
    EXPECT_EQ(f.engine.StoreWarning(),
              "Linkage dates whose frequency [QXLF] is 0 or less, by which the model cannot step its output: "
              "dates 1, 2 and 3. Give each a frequency in days before running the model.");
    EXPECT_EQ(d.wb(1).VplC, "ON");
    // After OK, water bodies 2 and 3 have their switch and count cleared.
    for (int32_t i : {2, 3}) {
        EXPECT_EQ(d.wb(i).VplC, "");
        EXPECT_EQ(d.wb(i).NVpl(), 0);
    }
    EXPECT_EQ(d.wb(2).VplD(1), 0.0f) << "the list keeps its first entry";
}

// Switches as stored; an empty one shows the OFF the card writer writes, and OK stores it.
TEST(HydraulicPrintForm, SwitchesAsStoredAndOffForAnEmptyOne) {
    Doc d(3);
    d.cf.GlobalParam.NHP();
    d.cf.GlobalParam.setHPRC(2, 1, "ON");
    Form f(Make("OC_HYD"), d.cf);
    EXPECT_FALSE(f.engine.Description().HasApply());
    // The rows are the header plus 15 parameters, and the columns are two fixed plus one per water
    // body. setHPRC takes (parameter, water body), so HPRC(2, 1) shows at (2, 2).
    EXPECT_EQ(f.grid.rows, 16);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.grid.fixedCols, 2);
    EXPECT_EQ(f.Differing({{0, 1, "Parameter"},
                           {0, 4, "WB#3"},
                           {1, 0, "1"},
                           {1, 1, "Timestep violations [NVIOL]"},
                           {15, 1, "Gravity term channel slope [GRAV], m^3/s"},
                           {2, 2, "ON"},
                           {2, 3, "OFF"}}),
              Cells{});
    const FormLayout& layout = f.engine.Layout();
    EXPECT_EQ(layout.columnWidths.at(2), 1300);
    EXPECT_EQ(layout.columnWidths.count(3), 0u);
    // (3, 4) is parameter 3 of water body 3.
    f.Cell(3, 4) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.cf.GlobalParam.HPRC(3, 3), "ON");
    // Parameter 2 of water body 2 was empty and shown as OFF; OK stores that OFF.
    EXPECT_EQ(d.cf.GlobalParam.HPRC(2, 2), "OFF");
}

TEST(TimeSeriesForm, LayoutAndTheLocationCount) {
    Doc d;
    clsGlobalParam& gp = d.cf.GlobalParam;
    gp.setNTsr(2);
    gp.setNITSRS(1);
    gp.setITSR(1, 12.0f);
    gp.setETSR(1, -1.5f);
    Form f(Make("OC_TSR"), d.cf);
    // Dates take rows 7 and 8, the segment header rows 10 and 11, and the one segment row 12,
    // giving 13 rows.
    EXPECT_EQ(f.grid.rows, 13);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Differing({{0, 0, "Description"},
                           {1, 2, ""},
                           {3, 0, "# TSR Segments"},
                           {3, 1, "[NITSR]"},
                           {6, 0, "#"},
                           {7, 0, "1"},
                           {8, 0, "2"},
                           {10, 1, "Segment"},
                           {10, 2, "Elev below surface"},
                           {11, 1, "[ITSR]"},
                           {12, 0, "1"},
                           {12, 1, "12"},
                           {12, 2, "-1.5"}}),
              Cells{});
    EXPECT_EQ(f.Type(12, 1), EditType::Integer);
    EXPECT_EQ(f.Type(9, 1), EditType::ReadOnly);

    // An edited location count is stored by OK as if applied, with the location typed.
    f.Cell(3, 2) = "2";
    // Neither edit is applied first. OK takes the new location count and the typed segment
    // together, and the added second location reads 0.
    f.Cell(12, 1) = "14";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(gp.NITSRS(), 2);
    EXPECT_EQ(gp.ITSR(1), 14.0f);
    EXPECT_EQ(gp.ITSR(2), 0.0f);
    EXPECT_EQ(gp.TsrC, "") << "no default for the switch";

    // With both counts 0 the segment header moves up to rows 8 and 9, the grid shrinks to 10 rows,
    // and three cells stay bound.
    gp.setNTsr(0);
    gp.setNITSRS(0);
    Form none(Make("OC_TSR"), d.cf);
    EXPECT_EQ(none.grid.rows, 10);
    EXPECT_EQ(none.Differing({{8, 1, "Segment"}, {9, 1, "[ITSR]"}}), Cells{});
    EXPECT_EQ(none.engine.Layout().Bindings().size(), 3u);
}

TEST(RestartForm, DatesTakeAtLeastOneRowAndSwitchesShowAsStored) {
    Doc d;
    clsGlobalParam& gp = d.cf.GlobalParam;
    gp.setNRSO(3);
    gp.setRSOF(3, 30.0f);
    Form f(Make("OC_RSO"), d.cf);
    // Three dates take rows 7 to 9, giving 10 rows. Both switches show empty, with no OFF default.
    EXPECT_EQ(f.grid.rows, 10);
    EXPECT_EQ(f.Differing({{0, 2, "Parameter value"},
                           {1, 0, "Write Output"},
                           {3, 1, "[RSIC]"},
                           {1, 2, ""},
                           {3, 2, ""},
                           {6, 0, ""},
                           {9, 0, "3"},
                           {9, 2, "30"}}),
              Cells{});
    // With no dates, one read-only row 7 still stands, giving 8 rows. OK stores the empty switches
    // and the zero count as they are.
    gp.setNRSO(0);
    Form none(Make("OC_RSO"), d.cf);
    EXPECT_EQ(none.grid.rows, 8);
    EXPECT_EQ(none.Type(7, 1), EditType::ReadOnly);
    ASSERT_FALSE(none.engine.setValue(none.grid));
    EXPECT_EQ(gp.RSOC, "");
    EXPECT_EQ(gp.RSIC, "");
    EXPECT_EQ(gp.NRSO(), 0);
}

TEST(WithdrawalOutputForm, DatesAndSegments) {
    Doc d;
    clsGlobalParam& gp = d.cf.GlobalParam;
    gp.setNKtt(2);
    gp.setNIKtt(3);
    gp.setIKtt(3, 38);
    Form f(Make("OC_KTT"), d.cf);
    EXPECT_EQ(f.engine.Description().Heading(), "Surface layer info:");
    // Two dates at rows 7 and 8, the segment header at rows 10 and 11 and three segments at rows
    // 12 to 14 give 15 rows.
    EXPECT_EQ(f.grid.rows, 15);
    EXPECT_EQ(f.Differing({{1, 0, "WITH ON/OFF"},
                           {2, 1, "[NWDO]"},
                           {6, 0, "#"},
                           {6, 1, "[WDOD]"},
                           {8, 0, "2"},
                           {10, 1, "#"},
                           {10, 2, "Segment"},
                           {11, 2, "[IWDO]"},
                           {14, 1, "3"},
                           {14, 2, "38"}}),
              Cells{});
    // With both counts 0 the segment header moves up to rows 9 and 10, and 12 rows remain.
    gp.setNKtt(0);
    gp.setNIKtt(0);
    Form none(Make("OC_KTT"), d.cf);
    EXPECT_EQ(none.grid.rows, 12);
    EXPECT_EQ(none.Differing({{9, 2, "Segment"}, {10, 2, "[IWDO]"}}), Cells{});
}

// The two forms that no leaf opens.
TEST(UnreachableForms, UndatedWithdrawalOutputAndPrinter) {
    Doc d;
    clsGlobalParam& gp = d.cf.GlobalParam;
    Form wdo(std::make_unique<frmOC_WdoPrint>(), d.cf);
    // A count of 0 still lays out one segment row, row 7, giving 8 rows.
    EXPECT_EQ(wdo.grid.rows, 8);
    EXPECT_EQ(
        wdo.Differing(
            {{1, 2, ""}, {2, 0, "WDO Freq."}, {2, 2, "0"}, {3, 2, "0"}, {5, 2, "Segment"}, {6, 2, "[IWDO]"}}),
        Cells{});
    // After Apply, a count of 3 adds two rows, and row 9 is segment 3.
    wdo.Cell(3, 2) = "3";
    ASSERT_FALSE(wdo.engine.Apply(wdo.grid));
    EXPECT_EQ(wdo.grid.rows, 10);
    wdo.Cell(9, 2) = "33";
    wdo.Cell(2, 2) = "0.5";
    wdo.Cell(1, 2) = "ON";
    // OK stores the switch, frequency, count and segment together.
    ASSERT_FALSE(wdo.engine.setValue(wdo.grid));
    EXPECT_EQ(gp.WdoC, "ON");
    EXPECT_EQ(gp.WdoF, 0.5f);
    EXPECT_EQ(gp.NIWDO(), 3);
    EXPECT_EQ(gp.IWDO(3), 33);

    Form printer(std::make_unique<frmOC_Printer>(), d.cf);
    EXPECT_FALSE(printer.engine.Description().HasApply());
    // The printer form has no Apply and is three by three, with its one value at row 1, column 2.
    EXPECT_EQ(printer.grid.rows, 3);
    EXPECT_EQ(printer.grid.cols, 3);
    EXPECT_EQ(printer.Differing({{1, 0, "Printer"}, {1, 1, "[LJC]"}, {0, 1, ""}}), Cells{});
    // The text is stored with its spaces as typed.
    printer.Cell(1, 2) = " Laser Jet ";
    ASSERT_FALSE(printer.engine.setValue(printer.grid));
    EXPECT_EQ(gp.LJC, " Laser Jet ");
}

// A count outside what the card and the grid hold, or a cell that holds no number, is refused by name
// and nothing is stored.
TEST(OutputForms, CountsAndNumbersOutOfRangeAreRefused) {
    // Each case types one bad value into a form over the example document.
    struct Case {
        const char* key;
        int row, col;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"OC_SNP", 2, 2, "-1", "# SNP Date [NSNP]: \"-1\" is out of range; the value must be from 0 to"},
        {"OC_SNP", 3, 2, "40000", "# SNP Seg. [NISNP]: \"40000\" is out of range"},
        {"OC_TSR", 3, 2, "-2", "# TSR Segments [NITSR]: \"-2\" is out of range"},
        {"OC_RSO", 7, 1, "", "Date [RSOD] 1, restart output: \"\" is not a number."},
        {"OC_KTT", 12, 2, "1.5", "Segment [IWDO] 2, withdrawal output: \"1.5\" is not a whole number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + std::string(" ") + c.text);
        LifeCycle::Example e;
        // The text is taken first so the refused OK can be shown to leave the document unchanged.
        const std::string before = e.cf.WriteToText();
        Form f(Make(c.key), e.cf);
        f.Cell(c.row, c.col) = c.text;
        const auto bad = f.engine.setValue(f.grid);
        ASSERT_TRUE(bad);
        // The message must contain the field's label, keyword and text; for counts it also gives
        // the allowed range.
        EXPECT_NE(bad->message.find(c.says), std::string::npos) << bad->message;
        EXPECT_EQ(e.cf.WriteToText(), before);
        // A refused OK does not mark the document changed.
        EXPECT_FALSE(e.cf.bDirty());
    }
}

}  // namespace
