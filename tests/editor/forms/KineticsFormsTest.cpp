// The constituent switch and water-body kinetics forms over small documents: what each grid shows,
// the defaults shown but not written before OK, and what OK stores.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FormOnGrid.h"
#include "FormShapes.h"
#include "InflowSwitchForms.h"
#include "KineticsTables.h"
#include "clsControlFile.h"
#include "frmWQ_CPRAct.h"
#include "frmWQ_CstActC.h"
#include "frmWQ_Organic.h"
#include "frmWQ_Others.h"
#include "frmWQ_SOD.h"
#include "frmWQ_SODRate.h"

namespace {

using Form = FormOnGrid;
using GP = clsGlobalParam;
// The empty mismatch list. Differing yields one entry per listed cell whose text differs, so
// comparing against this passes only when every listed cell matches.
const std::vector<std::string> kNone;

// A document of three water bodies, three branches and three tributaries with its constituent
// tables sized.
void ThreeOfEach(clsControlFile& cf) {
    cf.GlobalParam.setNWB(3);
    cf.WaterBodies.setNumWaterBody(3);
    cf.GlobalParam.setNBR(3);
    cf.GlobalParam.setNTR(3);
    cf.GlobalParam.NCP();
}

}  // namespace

// Runs the same checks over four switch forms. Each case gives the form, its header prefix and its
// expected column count. It also gives member pointers to the switch table's setter and getter,
// both indexed (constituent, inflow).
TEST(InflowSwitchForms, RowPerConstituentColumnPerInflowWithOffShownForAnEmptySwitch) {
    // cols is two fixed columns plus one per inflow, which is 5 for three inflows. The tributary
    // form has one more column: an empty read-only one at index 5.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ParamFormDescription>()> make;
        const char* header;
        int cols;
        KineticsTables::SetSwitch set;
        KineticsTables::GetSwitch get;
    };
    const Case cases[] = {
        {"branch inflow", [] { return std::make_unique<frmWQ_CINAct>(); }, "CINBRC#", 5, &GP::setCINAC,
         &GP::CINAC},
        {"tributary", [] { return std::make_unique<frmWQ_CTRAct>(); }, "CTRTRC#", 6, &GP::setCTRAC,
         &GP::CTRAC},
        {"distributed tributary", [] { return std::make_unique<frmWQ_CDTAct>(); }, "CDTBRC#", 5,
         &GP::setCDTAC, &GP::CDTAC},
        {"precipitation", [] { return std::make_unique<frmWQ_CPRPAct>(); }, "CPRBRC#", 5, &GP::setCPRAC,
         &GP::CPRAC},
    };
    // Each case gets a fresh document, so a value stored by one form cannot show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsControlFile cf;
        ThreeOfEach(cf);
        GP& gp = cf.GlobalParam;
        const int32_t ncp = gp.NCP();
        (gp.*c.set)(1, 1, "ON");
        (gp.*c.set)(2, 3, "on");  // other text is kept as it stands
        // The form reads the switches when it is built, so they are set before it.
        Form f(c.make(), cf);
        // One header row plus one row per constituent.
        EXPECT_EQ(f.grid.rows, ncp + 1);
        EXPECT_EQ(f.grid.cols, c.cols);
        EXPECT_EQ(f.grid.fixedCols, 2);
        const std::string h = c.header;
        // Row r, column i + 1 shows the switch of constituent r for inflow i. So set(2, 3, "on")
        // appears at (2, 4), and (1, 3) is constituent 1's unset switch for inflow 2, shown as
        // OFF.
        EXPECT_EQ(f.Differing({{0, 1, "Parameter"},
                               {0, 2, h + "1"},
                               {0, 4, h + "3"},
                               {ncp, 0, std::to_string(ncp)},
                               {1, 1, gp.CName(1)},
                               {1, 2, "ON"},
                               {2, 4, "on"},
                               {1, 3, "OFF"}}),
                  kNone);
        EXPECT_EQ((gp.*c.get)(1, 2), "") << "the default is not written before OK";
        EXPECT_EQ(f.Type(1, 3), EditType::OnOff);
        // Only column 4's width is checked, at 1200.
        EXPECT_EQ(f.engine.Layout().columnWidths.at(4), 1200);
        if (c.cols == 6) {
            EXPECT_EQ(f.Cell(0, 5), "");
            EXPECT_EQ(f.Type(1, 5), EditType::ReadOnly);
        }
        // Row ncp, column 4 is the last constituent's switch for inflow 3, read back below as
        // get(ncp, 3).
        f.Cell(ncp, 4) = "ON";
        // setValue is the OK step. An empty result means it stored without a problem, while a
        // non-empty one carries a message, as later tests read.
        ASSERT_FALSE(f.engine.setValue(f.grid));
        // The OFF shown for the empty switch is what OK writes.
        EXPECT_EQ((gp.*c.get)(1, 2), "OFF");
        EXPECT_EQ((gp.*c.get)(2, 3), "on");
        EXPECT_EQ((gp.*c.get)(ncp, 3), "ON");
        EXPECT_TRUE(cf.bDirty());
    }
}

// With no tributary the grid has only the two fixed columns and the empty read-only one, and
// nothing is bound. OK still succeeds.
TEST(InflowSwitchForms, NoTributaryLeavesAnEmptyReadOnlyColumn) {
    clsControlFile cf;
    cf.GlobalParam.setNTR(0);
    Form f(std::make_unique<frmWQ_CTRAct>(), cf);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.Cell(0, 2), "");
    EXPECT_EQ(f.Cell(1, 2), "");
    EXPECT_EQ(f.Type(1, 2), EditType::ReadOnly);
    EXPECT_TRUE(f.engine.Layout().Bindings().empty());
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_TRUE(cf.bDirty()) << "OK still marks the document changed";
}

// CountProblem gives a message when a count cannot be held, and nothing otherwise. Each case
// checks that the message names the count at fault, such as 101 constituents against the limit of
// 100.
TEST(InflowSwitchForms, CountsTheTablesCannotHoldAreNamed) {
    struct Case {
        int32_t ncp, nbr, nwb;
        const char* says;
    };
    const Case cases[] = {
        {101, 3, 3, "101 constituents (NCP), more than the 100"},
        {30, 0, 3, "no branch (NBR is 0)"},
        {30, 2, 0, "no water body (NWB is 0)"},
    };
    for (const Case& c : cases) {
        const auto problem = KineticsTables::CountProblem(c.ncp, c.nbr, c.nwb);
        ASSERT_TRUE(problem) << c.says;
        EXPECT_NE(problem->find(c.says), std::string::npos) << *problem;
    }
    // The bounds themselves pass: 100 constituents with one branch and one water body give no
    // problem.
    EXPECT_FALSE(KineticsTables::CountProblem(100, 1, 1));
}

TEST(ActiveConstituentForm, SwitchColumnAboveTheEpiphytonOfEachWaterBody) {
    clsControlFile cf;
    cf.GlobalParam.setNWB(1);
    cf.WaterBodies.setNumWaterBody(1);
    GP& gp = cf.GlobalParam;
    const int32_t ncp = gp.NCP();
    gp.setNEP(0);
    gp.NEP();
    gp.setCAC(1, "ON");
    Form f(std::make_unique<frmWQ_CstActC>(), cf);
    // The rows are the header, then ncp constituent rows, then row ncp + 1 heading each water
    // body's epiphyton column (EPIC-WB#1), then epiphyton group 1 at ncp + 2.
    EXPECT_EQ(f.grid.rows, ncp + 3);
    // The columns are two fixed, one per water body and a read-only last column, as Type(2, 3)
    // shows.
    EXPECT_EQ(f.grid.cols, 4);
    EXPECT_EQ(f.Differing({{0, 1, "Parameter"},
                           {0, 2, "CAC"},
                           {1, 2, "ON"},
                           {2, 2, "OFF"},  // an empty switch shows what the card writer writes
                           {ncp + 1, 2, "EPIC-WB#1"},
                           {ncp + 2, 1, "Epiphyton #1 g/m2"},
                           {ncp + 2, 0, ""},
                           {ncp + 2, 2, ""}}),
              kNone);
    EXPECT_EQ(f.Type(2, 2), EditType::OnOff);
    EXPECT_EQ(f.Type(2, 3), EditType::ReadOnly);
    EXPECT_EQ(f.Type(ncp + 2, 2), EditType::OnOff) << "group 1 even with no epiphyton";
    EXPECT_EQ(f.Type(ncp + 2, 3), EditType::ReadOnly);

    // Only the epiphyton switch of water body 1 is edited; the constituent switches stay as shown.
    f.Cell(ncp + 2, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(gp.EpiC(1, 1), "ON");
    EXPECT_EQ(gp.CAC(2), "OFF") << "OK stores what an empty switch showed";

    // Ten water bodies give 2 + 10 + 1 = 13 columns.
    clsControlFile ten;
    ten.GlobalParam.setNWB(10);
    ten.WaterBodies.setNumWaterBody(10);
    Form wide(std::make_unique<frmWQ_CstActC>(), ten);
    EXPECT_EQ(wide.grid.cols, 13);
    EXPECT_EQ(wide.engine.Layout().columnWidths.count(12), 0u) << "the last column keeps the default width";
}

TEST(PrintSwitchForm, ConstituentsThenEpiphytonAndMacrophytesPerWaterBody) {
    clsControlFile cf;
    ThreeOfEach(cf);
    GP& gp = cf.GlobalParam;
    gp.setNEP(0);
    gp.setnmac(1);
    gp.NEP();
    gp.nmac();
    const int32_t ncp = gp.NCP();
    // setMacroPRC takes (macrophyte, water body): this switch shows at (mac, 3), which is water
    // body 2's column.
    gp.setMacroPRC(1, 2, "ON");
    Form f(std::make_unique<frmWQ_CPRAct>(), cf);
    const int mac = ncp + 3;
    // The rows are the header, ncp constituents, an unlabelled read-only row at ncp + 1, epiphyton
    // at ncp + 2 and macrophytes at ncp + 3. The columns are two fixed plus one per water body.
    EXPECT_EQ(f.grid.rows, ncp + 4);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 2, "CPRWBC #1"},
                           {0, 4, "CPRWBC #3"},
                           {1, 2, "OFF"},
                           {ncp + 1, 1, ""},
                           {ncp + 2, 1, "Epiphyton #1 g/m2"},
                           {mac, 1, "Macrophyte #1 g/m3"},
                           {mac, 2, "OFF"},
                           {mac, 3, "ON"}}),
              kNone);
    EXPECT_EQ(f.Type(ncp + 1, 2), EditType::ReadOnly);
    // Before OK the OFF defaults shown are not yet in the document.
    EXPECT_EQ(gp.CPRC(1, 1), "");
    EXPECT_EQ(gp.MacroPRC(1, 1), "");
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // After OK every water body holds OFF in each checked switch, except macrophyte 1 of water
    // body 2, which keeps its ON.
    for (int32_t w = 1; w <= 3; ++w) {
        EXPECT_EQ(gp.CPRC(ncp, w), "OFF");
        EXPECT_EQ(gp.EPRC(1, w), "OFF");
        EXPECT_EQ(gp.MacroPRC(1, w), w == 2 ? "ON" : "OFF");
    }
}

TEST(OrganicForm, DefaultGroupsAreDecidedApartAndShownUntilOk) {
    clsControlFile cf;
    cf.GlobalParam.setNWB(2);
    cf.WaterBodies.setNumWaterBody(2);
    clsWaterBody& one = cf.WaterBodies.WaterBody(1);
    clsWaterBody& two = cf.WaterBodies.WaterBody(2);
    one.OMK2 = 0.5f;  // one multiplier set: the multipliers are kept, the fractions get defaults
    two.ORGSI = 0.1f;
    Form f(std::make_unique<frmWQ_Organic>(), cf);
    EXPECT_EQ(f.grid.rows, 20);
    EXPECT_EQ(f.grid.cols, 4);
    // Each water body decides its fractions and its multipliers apart. Water body 1 has only OMK2
    // set, so its fractions show defaults (0.005, 0.08, 0.45, 0) and its multipliers show as
    // stored (0, 0.5). Water body 2 has only ORGSI set, so its fractions show as stored (0, 0.1)
    // and its multipliers show defaults (5, 0.99).
    EXPECT_EQ(f.Differing({{0, 0, "Dissolved Organic Matter"},
                           {0, 2, "WB #1"},
                           {0, 3, "WB #2"},
                           {6, 0, "Labile to refractory decay rate, 1/day"},
                           {6, 1, "[RPOMDK]"},
                           {10, 2, "0.005"},
                           {11, 2, "0.08"},
                           {12, 2, "0.45"},
                           {13, 2, "0"},
                           {15, 2, "0"},
                           {18, 2, "0.5"},
                           {10, 3, "0"},
                           {13, 3, "0.1"},
                           {15, 3, "5"},
                           {18, 3, "0.99"}}),
              kNone);
    // Rows 4, 9, 14 and 19 are read-only.
    for (int r : {4, 9, 14, 19}) EXPECT_EQ(f.Type(r, 2), EditType::ReadOnly) << r;
    EXPECT_EQ(one.ORGP, 0.0f) << "nothing is written before OK";
    EXPECT_EQ(two.OMT1, 0.0f);
    // Only the first water-body column gets a width. The last column, 3, keeps the default.
    EXPECT_EQ(f.engine.Layout().columnWidths.at(2), 1300);
    EXPECT_EQ(f.engine.Layout().columnWidths.count(3), 0u);

    // Column 3 belongs to water body 2, and row 1 stores its LDOMDK.
    f.Cell(1, 3) = "-0.5";  // no bound on a rate
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // OK stores each group's shown defaults along with the edit. Water body 1 gets its fraction
    // defaults and keeps its multipliers, while water body 2 keeps its fractions and gets
    // multiplier defaults such as OMT2 = 20.
    EXPECT_EQ(one.ORGP, 0.005f);
    EXPECT_EQ(one.ORGC, 0.45f);
    EXPECT_EQ(one.OMT1, 0.0f);
    EXPECT_EQ(one.OMK2, 0.5f);
    EXPECT_EQ(two.ORGP, 0.0f);
    EXPECT_EQ(two.OMT2, 20.0f);
    EXPECT_EQ(two.LDOMDK, -0.5f);
}

TEST(SedimentForm, EmptySwitchesShowOffAndEachRowStoresItsOwnField) {
    clsControlFile cf;
    cf.GlobalParam.setNWB(1);
    cf.WaterBodies.setNumWaterBody(1);
    clsWaterBody& wb = cf.WaterBodies.WaterBody(1);
    wb.SEDC = "ON";
    Form f(std::make_unique<frmWQ_SODRate>(), cf);
    // The one water body gives sixteen rows. Row 10 heads the temperature multipliers, and it and
    // row 15 are read-only.
    EXPECT_EQ(f.grid.rows, 16);
    EXPECT_EQ(f.Differing({{0, 0, "Sediment"},
                           {1, 2, "ON"},
                           {2, 2, "OFF"},
                           {9, 2, "OFF"},
                           {5, 1, "[SEDK]"},
                           {10, 0, "SOD Temperature rate multipliers"},
                           {11, 2, "0"}}),
              kNone);
    // PRNSC stays empty until OK, even though the form shows OFF for empty switches.
    EXPECT_EQ(wb.PRNSC, "");
    EXPECT_EQ(f.Type(10, 2), EditType::ReadOnly);
    EXPECT_EQ(f.Type(15, 2), EditType::ReadOnly);
    // Rows 4 and 5 store SEDS and SDK. The checks below show each edit lands in its own field.
    f.Cell(4, 2) = "0.3";
    f.Cell(5, 2) = "0.07";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(wb.SEDS, 0.3f);
    EXPECT_EQ(wb.SDK, 0.07f);
    // The empty switches receive the OFF they showed, and SEDC keeps its ON.
    EXPECT_EQ(wb.PRNSC, "OFF");
    EXPECT_EQ(wb.DYNSEDK, "OFF");
    EXPECT_EQ(wb.SEDC, "ON");
}

TEST(OtherRatesForm, OxygenLimitAboveTheWaterBodiesRowsThatScroll) {
    clsControlFile cf;
    ThreeOfEach(cf);
    cf.GlobalParam.O2LIM = 0.1f;
    clsWaterBody& two = cf.WaterBodies.WaterBody(2);
    two.RType = "Lake-ish";  // no entry of the list: kept
    two.EQN = 6;
    Form f(std::make_unique<frmWQ_Others>(), cf);
    // There are no fixed rows, so the O2LIM row at the top scrolls with the water-body rows below
    // it. The five columns are the label, the keyword and one per water body.
    EXPECT_EQ(f.grid.rows, 19);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.grid.fixedRows, 0);
    // Row 0 shows the global O2LIM in column 2 only. From row 2 each column from 2 on is a water
    // body, so (11, 3) and (12, 3) are water body 2's RType and EQN.
    EXPECT_EQ(f.Differing({{0, 0, "O2 Limits"},
                           {0, 1, "[O2LIM]"},
                           {0, 2, "0.1"},
                           {0, 3, ""},
                           {2, 0, "IRON"},
                           {2, 2, "WB #1"},
                           {2, 4, "WB #3"},
                           {4, 0, "Iron setting velocity, m/day"},
                           {11, 2, ""},
                           {11, 3, "Lake-ish"},
                           {12, 3, "6"}}),
              kNone);
    EXPECT_EQ(f.Type(0, 2), EditType::Real);
    EXPECT_EQ(f.Type(0, 3), EditType::ReadOnly);
    // RType is edited from a keyword list, yet a value outside the list still shows as stored.
    EXPECT_EQ(f.Type(11, 2), KeywordList::WaterBodyType);
    EXPECT_EQ(f.Type(12, 2), EditType::Integer);
    // Only the first three columns get a width; the later water-body columns keep the default.
    EXPECT_EQ(f.engine.Layout().columnWidths, (std::map<int, int>{{0, 3500}, {1, 1200}, {2, 1300}}));

    // (12, 2) is water body 1's EQN and (16, 4) is water body 3's COEF4, typed with an exponent.
    f.Cell(12, 2) = "7";
    f.Cell(16, 4) = "1.5E-3";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).EQN, 7);
    // Water body 1's empty RType gets no default at OK, and water body 2's text outside the list
    // is stored unchanged.
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).RType, "");
    EXPECT_EQ(two.RType, "Lake-ish");
    EXPECT_EQ(cf.WaterBodies.WaterBody(3).COEF4, 1.5e-3f);
    EXPECT_EQ(cf.GlobalParam.O2LIM, 0.1f);

    // The same form is stored a second time. A fraction in an integer cell is refused with a
    // message naming the label, keyword, water body and text.
    f.Cell(12, 3) = "6.5";
    const auto bad = f.engine.setValue(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message, "EQN# [EQN#], water body WB #2: \"6.5\" is not a whole number.");
}

TEST(ZeroOrderSodForm, RowPerSegment) {
    // Both ends of the segment count: one segment, where the first row is also the last, and 200
    // segments.
    for (int32_t segments : {1, 200}) {
        clsControlFile cf;
        cf.GlobalParam.setIMX1(segments);
        cf.GlobalParam.setSOD(segments, 1.25f);
        Form f(std::make_unique<frmWQ_SOD>(), cf);
        // One header row plus one row per segment, with the read-only segment number in column 0.
        EXPECT_EQ(f.grid.rows, segments + 1);
        EXPECT_EQ(f.grid.cols, 2);
        EXPECT_EQ(f.Differing({{0, 0, "Seg #"},
                               {0, 1, "SOD, g/m^2/day"},
                               {segments, 0, std::to_string(segments)},
                               {segments, 1, "1.25"}}),
                  kNone);
        EXPECT_EQ(f.Type(segments, 0), EditType::ReadOnly);
        EXPECT_EQ(f.Type(1, 1), EditType::Real);
        f.Cell(1, 1) = "-2";  // a negative demand is stored as typed
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_EQ(cf.GlobalParam.SOD(1), -2.0f);
        // With one segment, row 1 is the last row, so the edit replaced the 1.25. With 200
        // segments the last row keeps it.
        EXPECT_EQ(cf.GlobalParam.SOD(segments), segments == 1 ? -2.0f : 1.25f);
    }
}

// Rows and segment numbers are plain ints: a document with as many segments as the grid has rows
// below its header lays out and stores its last rows where they belong; one more segment (the most
// a document holds) is refused with a message that names the count, never laid out truncated.
TEST(ZeroOrderSodForm, TheLastRowsOfTheLargestDocument) {
    // This gives kGridLimit rows, the header plus one per segment, which is the most that fits.
    const int32_t segments = kGridLimit - 1;
    ASSERT_GT(segments, 32765);
    clsControlFile cf;
    cf.GlobalParam.setIMX1(segments);
    // The last two segments get different values so each row can be told apart after the edits.
    cf.GlobalParam.setSOD(segments - 1, 0.5f);
    cf.GlobalParam.setSOD(segments, 0.75f);
    Form f(std::make_unique<frmWQ_SOD>(), cf);
    EXPECT_EQ(f.grid.rows, segments + 1);
    EXPECT_EQ(f.Differing({{segments - 1, 0, std::to_string(segments - 1)},
                           {segments - 1, 1, "0.5"},
                           {segments, 0, std::to_string(segments)},
                           {segments, 1, "0.75"}}),
              kNone);
    // The last row and the third from last are edited, and the row between them is left as read.
    f.Cell(segments, 1) = "3.25";
    f.Cell(segments - 2, 1) = "1.5";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.GlobalParam.SOD(segments), 3.25f);
    EXPECT_EQ(cf.GlobalParam.SOD(segments - 1), 0.5f);
    EXPECT_EQ(cf.GlobalParam.SOD(segments - 2), 1.5f);
    // Segment 1 was never set and reads 0.
    EXPECT_EQ(cf.GlobalParam.SOD(1), 0.0f);
    EXPECT_EQ(cf.GlobalParam.IMX1(), segments);

    // One segment more than fits: building the form must throw LayoutTooLarge, whose message is
    // expected to contain "32767 segments".
    cf.GlobalParam.setIMX1(clsGlobalParam::kMaxListCount);
    // If the form builds anyway, that is reported as a failure with its row count. Any other
    // exception also fails the test.
    try {
        Form refused(std::make_unique<frmWQ_SOD>(), cf);
        ADD_FAILURE() << "laid out " << refused.grid.rows << " rows";
    } catch (const LayoutTooLarge& e) {
        EXPECT_NE(std::string(e.what()).find("32767 segments"), std::string::npos) << e.what();
    }
}
