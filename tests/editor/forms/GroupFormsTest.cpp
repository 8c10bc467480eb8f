// The group kinetics forms over small documents: the group-coefficient grid, the defaults of a group
// never set up (shown, stored only by OK), and Apply of a count with the constituents moving.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FormOnGrid.h"
#include "clsControlFile.h"
#include "frmWQ_Algae.h"
#include "frmWQ_BOD.h"
#include "frmWQ_ColiSS.h"
#include "frmWQ_Epiphyton.h"
#include "frmWQ_Macrophyte.h"
#include "frmWQ_Zooplankton.h"

namespace {

using Form = FormOnGrid;
using GP = clsGlobalParam;
// Differing returns the listed cells whose text does not match, so comparing its result with this
// empty list passes only when every listed cell matched, and a failure prints the cells that
// differ.
const std::vector<std::string> kNone;

// Counts G = 1, S = 1, B = 1, A = 2, Z = 1 (30 constituents); constituent i switched "Ci".
void FirstExample(clsControlFile& cf) {
    cf.GlobalParam.ChangeConstituentGroups({.ngc = 1, .nss = 1, .nbod = 1, .nal = 2, .nzoo = 1});
    // Each switch is named after its own index, so a later check can tell where a setting moved
    // when a group count changes. For example, after one more algal group, C19 is found at index
    // 20.
    for (int32_t i = 1, n = cf.GlobalParam.NCP(); i <= n; ++i)
        cf.GlobalParam.setCAC(i, "C" + std::to_string(i));
}

// A set-up algal group: one key rate not 0.
void SetUpAlga(GP& gp, int32_t g) {
    // A nonzero AG is what makes the forms keep this group as stored, zeros included. The AR(2)
    // and EXA(2) checks after OK rely on this.
    gp.setAG(g, 1.0f);
}

}  // namespace

TEST(AlgaeForm, NoGroupKeepsTheCountColumnOnly) {
    clsControlFile cf;
    cf.GlobalParam.setNAL(0);
    Form f(std::make_unique<frmWQ_Algae>(), cf);
    // With no algal group the grid still has all 32 rows, but only three columns: label, key and
    // count. The coefficient cells below the count are empty and read-only.
    EXPECT_EQ(f.grid.rows, 32);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(f.grid.fixedRows, 0);
    EXPECT_EQ(
        f.Differing({{0, 0, "# of Algae Groups"}, {0, 1, "[NAL]"}, {0, 2, "0"}, {2, 1, "[AG]"}, {2, 2, ""}}),
        kNone);
    EXPECT_EQ(f.Type(0, 2), EditType::Integer);
    EXPECT_EQ(f.Type(2, 2), EditType::ReadOnly);
    // setValue returns no error on success. OK with nothing typed still stores the count, and the
    // document turns dirty.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_TRUE(cf.bDirty());
}

TEST(AlgaeForm, AGroupNeverSetUpShowsTheDefaultsThatOkStores) {
    clsControlFile cf;
    GP& gp = cf.GlobalParam;
    gp.setNAL(2);
    gp.NAL();
    SetUpAlga(gp, 2);
    gp.setAHSSI(1, 0.2f);  // neither decides nor is filled
    gp.setACHLA(1, 7.0f);  // replaced by the fill
    Form f(std::make_unique<frmWQ_Algae>(), cf);
    EXPECT_EQ(f.grid.cols, 4);
    // Column 2 is group 1, never set up, so its cells show the fill values, except the stored 0.2
    // that the fill leaves alone. Column 3 is group 2, set up by AG = 1, so its cells show its
    // stored 1 and zeros.
    EXPECT_EQ(f.Differing({{1, 2, "Algae #1"},
                           {1, 3, "Algae #2"},
                           {2, 2, "2.5"},
                           {9, 2, "0.2"},
                           {10, 2, "75"},
                           {11, 0, "Temperature Rates"},
                           {25, 2, "100"},
                           {27, 2, "1"},
                           {29, 0, "Oxygen equivalent for organic matter for algae respiration"},
                           {29, 1, "[O2AR]"},
                           {29, 2, "1.1"},
                           {30, 0, "Oxygen equivalent for organic matter for algae growth"},
                           {30, 2, "1.4"},
                           {2, 3, "1"},
                           {3, 3, "0"},
                           {29, 3, "0"}}),
              kNone);
    // The form's cell types follow how each value is written in the control file, not only what it
    // means. The equation number is a whole number there, so its cell is Integer.
    EXPECT_EQ(f.Type(27, 2), EditType::Integer) << "the equation number is a whole number in the file";
    EXPECT_EQ(f.Type(11, 2), EditType::ReadOnly);
    EXPECT_EQ(gp.AG(1), 0.0f) << "nothing is written before OK";
    EXPECT_EQ(gp.EXA(1), 0.0f);
    EXPECT_FALSE(cf.bDirty());
    // The label column is the widest to hold long descriptions such as those in rows 29 and 30.
    EXPECT_EQ(f.engine.Layout().columnWidths.at(0), 5000);
    EXPECT_EQ(f.engine.Layout().columnWidths.at(3), 900);

    // A value in exponent form is accepted: "1E-3" is stored as 1e-3 in AR of group 1.
    f.Cell(3, 2) = "1E-3";
    // OK writes the whole filled column of group 1 together with the edit. ACHLA's stored 7
    // becomes the shown 100, while AHSSI's 0.2 stays as it was.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(gp.AG(1), 2.5f);
    EXPECT_EQ(gp.AR(1), 1e-3f);
    EXPECT_EQ(gp.ACHLA(1), 100.0f);
    EXPECT_EQ(gp.AHSSI(1), 0.2f);
    EXPECT_EQ(gp.O2AR(1), 1.1f);
    EXPECT_EQ(gp.O2AG(1), 1.4f);
    EXPECT_EQ(gp.EXA(1), 0.2f);
    EXPECT_EQ(gp.AR(2), 0.0f) << "a set-up group keeps its zeros";
    EXPECT_EQ(gp.EXA(2), 0.0f);
}

// Apply stores the count and moves every per-constituent setting; edits of other cells survive.
TEST(AlgaeForm, ApplyMovesTheConstituentsBehindTheAlgae) {
    clsControlFile cf;
    FirstExample(cf);
    GP& gp = cf.GlobalParam;
    SetUpAlga(gp, 1);
    SetUpAlga(gp, 2);
    Form f(std::make_unique<frmWQ_Algae>(), cf);
    // This edits a cell of group 2 (column 3) before the count changes, to show that Apply does
    // not wipe it.
    f.Cell(5, 3) = "0.02";
    f.Cell(0, 2) = "3";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(gp.NAL(), 3);
    // Each algal group is one constituent, so going from 2 to 3 groups raises NCP from 30 to 31.
    EXPECT_EQ(gp.NCP(), 31);
    EXPECT_EQ(gp.CAC(18), "C18");
    EXPECT_EQ(gp.CAC(19), "OFF") << "the new group";
    EXPECT_EQ(gp.CAC(20), "C19") << "dissolved oxygen moved on";
    EXPECT_TRUE(cf.bDirty()) << "a count stored by Apply is a change";
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Cell(5, 3), "0.02") << "an edit survives Apply";
    EXPECT_EQ(f.Cell(2, 4), "2.5") << "the new group shows the defaults";
    // Apply stores only the count, not coefficients, so group 2's stored zero is left as it is.
    EXPECT_EQ(gp.AM(2), 0.0f);

    f.Cell(0, 2) = "0";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    // Lowering the count to 0 removes the three algal entries at indices 17 to 19: C17, C18 and
    // the new OFF. C19 moves back from 20 to 17, and NCP falls from 31 to 28.
    EXPECT_EQ(gp.NCP(), 28);
    EXPECT_EQ(gp.CAC(16), "C16");
    EXPECT_EQ(gp.CAC(17), "C19");
    EXPECT_EQ(f.grid.cols, 3);
}

TEST(AlgaeForm, ACountThatDoesNotFitChangesNothing) {
    struct Case {
        const char* count;
        const char* says;
    };
    const Case cases[] = {
        {"41", "# of Algae Groups [NAL]: \"41\" is out of range; the value must be from 0 to 40."},
        {"-1", "out of range"},
        {"x", "not a whole number"},
    };
    for (const Case& c : cases) {
        clsControlFile cf;
        FirstExample(cf);
        Form f(std::make_unique<frmWQ_Algae>(), cf);
        f.Cell(0, 2) = c.count;
        // The same bad count is tried by Apply and then by OK on the same form. Neither may store
        // anything.
        for (bool apply : {true, false}) {
            // Apply and setValue return an empty result on success and an error with a message and
            // row on refusal. ASSERT_TRUE therefore checks that the count was refused.
            const auto bad = apply ? f.engine.Apply(f.grid) : f.engine.setValue(f.grid);
            ASSERT_TRUE(bad);
            EXPECT_NE(bad->message.find(c.says), std::string::npos) << bad->message;
            EXPECT_EQ(cf.GlobalParam.NAL(), 2);
            EXPECT_EQ(cf.GlobalParam.CAC(19), "C19");
            EXPECT_FALSE(cf.bDirty());
        }
    }
    // 40 algal groups with the generic constituents and solids at 40 make 138 constituents.
    clsControlFile cf;
    // These counts give 30 - 2 + 20 + 20 + 2 + 1 + 1 constituents. Raising NAL to 40 adds 38 more,
    // giving 106 in all: FirstExample's 30 plus 19 generic, 19 solids and 38 algal groups, one
    // constituent each.
    cf.GlobalParam.ChangeConstituentGroups({.ngc = 20, .nss = 20, .nbod = 1, .nal = 2, .nzoo = 1});
    Form f(std::make_unique<frmWQ_Algae>(), cf);
    f.Cell(0, 2) = "40";
    const auto bad = f.engine.Apply(f.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message,
              "These group counts would make 106 constituents, more than the 100 the constituent "
              "tables hold.");
    // The error points at row 0, where the count was typed, even though the limit broken is on the
    // total of all groups.
    EXPECT_EQ(bad->row, 0);
    EXPECT_EQ(cf.GlobalParam.NAL(), 2);
}

TEST(ZooplanktonForm, PreferenceBlocksFollowTheCountsAndAGroupNeverSetUpPrefersEveryoneEqually) {
    clsControlFile cf;
    GP& gp = cf.GlobalParam;
    gp.ChangeConstituentGroups({.ngc = 0, .nss = 0, .nbod = 0, .nal = 2, .nzoo = 2});
    // A nonzero ZG marks group 2 as set up, so its stored values are shown and kept. Group 1 stays
    // a never-set-up group that gets the fill.
    gp.setZG(2, 1.0f);
    gp.setzooprefz(2, 1, 0.7f);  // group 2's preference for group 1: not group 1's to change
    gp.setZT1(1, 9.0f);          // replaced by the fill of group 1
    Form f(std::make_unique<frmWQ_Zooplankton>(), cf);
    // The grid has two preference rows for the two algal groups and two for the two zooplankton
    // groups, under their headings. With no groups at all, these four rows go and the grid has 27
    // rows.
    EXPECT_EQ(f.grid.rows, 31);
    EXPECT_EQ(f.grid.cols, 4);
    EXPECT_EQ(f.Differing({{0, 1, "[NZP]"},
                           {1, 2, "Zoop#1"},
                           {2, 2, "1.5"},
                           {10, 2, "0"},
                           {13, 2, "36"},
                           {22, 2, "1.1"},
                           {23, 0, "Preference factor for Algae"},
                           {24, 0, "Algae #1"},
                           {25, 1, "[PREFA]"},
                           {25, 2, "0.5"},
                           {26, 0, "Preference factor for Zooplankton"},
                           {27, 0, "Zooplankton #1"},
                           {27, 2, "0.5"},
                           {27, 3, "0.7"},
                           {28, 1, "[PREFZ]"},
                           {28, 3, "0"},
                           {29, 0, ""}}),
              kNone);
    EXPECT_EQ(f.Type(30, 2), EditType::ReadOnly);
    EXPECT_EQ(f.engine.Layout().columnWidths.at(0), 6000);
    // Row 24 is the preference for algal group 1, and column 3 is zooplankton group 2. The edit
    // therefore lands in zooprefa(2, 1), with the zooplankton group as the first index.
    f.Cell(24, 3) = "0.9";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    // The fill replaced group 1's stored ZT1 of 9 with 0, the value the form showed.
    EXPECT_EQ(gp.ZT1(1), 0.0f);
    EXPECT_EQ(gp.zooprefa(1, 2), 0.5f);
    EXPECT_EQ(gp.zooprefz(1, 1), 0.5f) << "its preference for itself";
    EXPECT_EQ(gp.zooprefz(2, 1), 0.7f);
    EXPECT_EQ(gp.zooprefa(2, 1), 0.9f);

    clsControlFile none;
    // All five counts are set to zero. The two preference headings then stand on adjacent rows,
    // and only the count cell stays bound.
    none.GlobalParam.ChangeConstituentGroups({.ngc = 0, .nss = 0, .nbod = 0, .nal = 0, .nzoo = 0});
    Form empty(std::make_unique<frmWQ_Zooplankton>(), none);
    EXPECT_EQ(empty.grid.rows, 27);
    EXPECT_EQ(empty.grid.cols, 3);
    EXPECT_EQ(empty.Differing(
                  {{23, 0, "Preference factor for Algae"}, {24, 0, "Preference factor for Zooplankton"}}),
              kNone);
    EXPECT_EQ(empty.engine.Layout().Bindings().size(), 1u) << "the count alone";
}

TEST(MacrophyteForm, FillReplacesAllButTheRefractoryFraction) {
    clsControlFile cf;
    GP& gp = cf.GlobalParam;
    gp.setnmac(2);
    // Group 1 has LRPMAC and MHSC stored but no key value, so it counts as never set up.
    gp.setlrpmac(1, 0.3f);
    gp.setMHSC(1, 4.0f);
    gp.setMPOM(2, 0.9f);  // one key set: the group is kept as stored
    Form f(std::make_unique<frmWQ_Macrophyte>(), cf);
    EXPECT_EQ(f.grid.rows, 36);
    EXPECT_EQ(f.Differing({{1, 2, "Macrophyte#1"},
                           {8, 2, "10"},
                           {10, 1, "[LRPMAC]"},
                           {10, 2, "0.3"},
                           {15, 1, "[CDDRAG]"},
                           {15, 2, "3"},
                           {27, 0, "Fraction of macrophye growth rate at MT4"},
                           {32, 1, "[O2MR]"},
                           {32, 2, "1.1"},
                           {2, 3, "0"},
                           {9, 3, "0.9"}}),
              kNone);
    for (int r : {19, 28, 34, 35}) EXPECT_EQ(f.Type(r, 2), EditType::ReadOnly) << r;
    // OK fills group 1: MHSC 4 becomes the shown 10 and CDSTEM becomes 3, but LRPMAC keeps its
    // 0.3. Group 2, marked by MPOM, keeps its zero MG.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(gp.MHSC(1), 10.0f);
    EXPECT_EQ(gp.CDSTEM(1), 3.0f);
    EXPECT_EQ(gp.lrpmac(1), 0.3f);
    EXPECT_EQ(gp.O2MG(1), 1.4f);
    EXPECT_EQ(gp.MG(2), 0.0f);

    // Macrophytes are no constituents: Apply stores the count and moves nothing.
    FirstExample(cf);
    Form again(std::make_unique<frmWQ_Macrophyte>(), cf);
    again.Cell(0, 2) = "5";
    ASSERT_FALSE(again.engine.Apply(again.grid));
    EXPECT_EQ(gp.nmac(), 5);
    EXPECT_EQ(gp.NCP(), 30);
    EXPECT_EQ(gp.CAC(30), "C30");
}

TEST(EpiphytonForm, FillSetsEverySilicaValueToo) {
    clsControlFile cf;
    GP& gp = cf.GlobalParam;
    gp.setNEP(1);
    // The fill of a never-set-up group also covers the silica values, so this 0.5 becomes the
    // shown 0 on OK.
    gp.setEHSSI(1, 0.5f);
    Form f(std::make_unique<frmWQ_Epiphyton>(), cf);
    EXPECT_EQ(f.grid.rows, 33);
    EXPECT_EQ(f.Differing({{1, 2, "Epiphyton#1"},
                           {2, 0, "Ephiphyton growth rate, 1/day"},
                           {9, 2, "0"},
                           {13, 2, "0.001"},
                           {28, 2, "65"},
                           {31, 1, "[O2EG]"},
                           {31, 2, "1.4"}}),
              kNone);
    // Row 12 holds a whole number in the file, so it gets an Integer cell, as the algal equation
    // number does.
    EXPECT_EQ(f.Type(12, 2), EditType::Integer);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(gp.EHSSI(1), 0.0f);
    EXPECT_EQ(gp.ESAT(1), 150.0f);
    EXPECT_EQ(gp.O2ER(1), 1.1f);
}

TEST(CbodForm, SpareColumnAndTheThreeBlocksMovingTogether) {
    clsControlFile cf;
    FirstExample(cf);
    GP& gp = cf.GlobalParam;
    gp.NBOD();
    gp.setCBODS(1, 0.5f);  // not a key: replaced by the fill
    Form f(std::make_unique<frmWQ_BOD>(), cf);
    // One BOD group still has a spare fourth column, empty and read-only, so the grid keeps four
    // columns.
    EXPECT_EQ(f.grid.rows, 10);
    EXPECT_EQ(f.grid.cols, 4);
    EXPECT_EQ(
        f.Differing(
            {{1, 2, "BOD #1"}, {2, 2, "0.25"}, {3, 2, "1.0147"}, {5, 2, "0"}, {8, 2, "0.32"}, {1, 3, ""}}),
        kNone);
    EXPECT_EQ(f.Type(2, 3), EditType::ReadOnly);
    EXPECT_EQ(f.engine.Layout().columnWidths.at(3), 1300);

    // Each BOD group has three constituents, one in each of three blocks. Going to 2 groups raises
    // NCP from 30 to 33.
    f.Cell(0, 2) = "2";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(gp.NCP(), 33);
    // Each of the three one-entry blocks, C14, C15 and C16, gets a new OFF right after its old
    // entry. C17 then moves from index 17 to 20.
    const std::vector<std::string> expected{"C14", "OFF", "C15", "OFF", "C16", "OFF", "C17"};
    for (int32_t i = 14; i <= 20; ++i) EXPECT_EQ(gp.CAC(i), expected[static_cast<size_t>(i - 14)]) << i;
    EXPECT_EQ(gp.CBODS(1), 0.5f) << "Apply stores no coefficient";
}

TEST(GenericAndSolidsForm, TwoBlocksShareTheGroupColumns) {
    struct Case {
        int32_t ngc, nss;
        int cols;
    };
    // Each case has four columns more than the larger of the two counts: 0,0 gives 4, while 0,2
    // and 2,1 both give 6.
    for (const Case& c : {Case{0, 0, 4}, Case{0, 2, 6}, Case{2, 1, 6}}) {
        clsControlFile cf;
        cf.GlobalParam.ChangeConstituentGroups({.ngc = c.ngc, .nss = c.nss, .nbod = 0, .nal = 0, .nzoo = 0});
        Form f(std::make_unique<frmWQ_ColiSS>(), cf);
        EXPECT_EQ(f.grid.rows, 12);
        EXPECT_EQ(f.grid.cols, c.cols) << c.ngc << " " << c.nss;
        EXPECT_EQ(f.Differing({{0, 0, "# of Generic Groups"},
                               {0, 2, std::to_string(c.ngc)},
                               {7, 1, "[NSS]"},
                               {7, 2, std::to_string(c.nss)},
                               {6, 0, ""}}),
                  kNone);
        EXPECT_EQ(f.Type(7, 2), EditType::Integer);
        const auto& centred = f.engine.Layout().centredColumns;
        EXPECT_EQ(static_cast<int32_t>(centred.size()), c.ngc + 2) << "columns 1 to NGC + 2";
    }
}

TEST(GenericAndSolidsForm, SolidsNeverSwitchedShowWorkingValues) {
    clsControlFile cf;
    GP& gp = cf.GlobalParam;
    gp.ChangeConstituentGroups({.ngc = 1, .nss = 3, .nbod = 0, .nal = 0, .nzoo = 0});
    gp.NSS();
    gp.setSEDRC(1, "ON");  // switched: its zeros stay
    gp.setTAUCR(2, 0.5f);  // not switched: the switch and the settling rate are filled
    Form f(std::make_unique<frmWQ_ColiSS>(), cf);
    EXPECT_EQ(f.Differing({{1, 2, "GC #1"},
                           {2, 1, "[C_ARBQ10]"},
                           {2, 2, "0"},
                           {8, 2, "SS#1"},
                           {9, 2, "0"},
                           {10, 2, "ON"},
                           {9, 3, "1"},
                           {10, 3, "OFF"},
                           {11, 3, "0.5"},
                           {11, 4, "1E-05"}}),
              kNone);
    EXPECT_EQ(f.Type(10, 3), EditType::OnOff);
    // Before OK the document still holds an empty switch for solids group 2. The grid shows OFF
    // only as the fill value.
    EXPECT_EQ(gp.SEDRC(2), "");
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(gp.SEDRC(2), "OFF");
    EXPECT_EQ(gp.SS(2), 1.0f);
    EXPECT_EQ(gp.TAUCR(2), 0.5f);
    // TAUCR of never-switched group 3 takes the shown 1E-05. Group 2's stored 0.5 stays, because
    // the fill sets only its switch and settling rate.
    EXPECT_EQ(gp.TAUCR(3), 0.00001f);
    EXPECT_EQ(gp.SS(1), 0.0f);
}

// Both counts are judged together: opposite changes move the solids and nothing behind them; a pair
// that would pass 100 constituents is refused whole.
TEST(GenericAndSolidsForm, BothCountsAreAppliedAsOne) {
    clsControlFile cf;
    GP& gp = cf.GlobalParam;
    gp.ChangeConstituentGroups({.ngc = 1, .nss = 2, .nbod = 1, .nal = 1, .nzoo = 1});
    for (int32_t i = 1; i <= 30; ++i) gp.setCAC(i, "C" + std::to_string(i));
    Form f(std::make_unique<frmWQ_ColiSS>(), cf);
    // Generic goes up by one and solids down by one, so NCP stays 30 and only the entries between
    // them move.
    f.Cell(0, 2) = "2";
    f.Cell(7, 2) = "1";
    ASSERT_FALSE(f.engine.Apply(f.grid));
    EXPECT_EQ(gp.NGC(), 2);
    EXPECT_EQ(gp.NSS(), 1);
    // The new generic entry OFF lands at index 3 and pushes solid C3 to 4. Dropping the second
    // solid removes C4, so C5 stays at 5 and nothing after it moves.
    const std::vector<std::string> expected{"C1", "C2", "OFF", "C3", "C5"};
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(gp.CAC(i), expected[static_cast<size_t>(i - 1)]) << i;

    // Clearing the flag lets the refused Apply below show that it marks nothing dirty.
    cf.setbDirty(false);
    f.Cell(0, 2) = "40";
    f.Cell(7, 2) = "40";
    const auto bad = f.engine.Apply(f.grid);
    ASSERT_TRUE(bad);
    // 107 is the current 30 plus 38 more generic groups and 39 more solids groups, one constituent
    // each.
    EXPECT_NE(bad->message.find("would make 107 constituents"), std::string::npos) << bad->message;
    EXPECT_EQ(gp.NGC(), 2);
    EXPECT_EQ(gp.NSS(), 1);
    EXPECT_EQ(gp.CAC(4), "C3");
    EXPECT_FALSE(cf.bDirty());
}

// A refused pair of counts changes nothing: each count in range is still not stored when the other is
// outside 0..40, whichever of the two is wrong and whether the other grows or shrinks; the document,
// its constituents and the form's cells stay as they were, by Apply and by OK alike.
TEST(GenericAndSolidsForm, OneCountOutOfRangeStoresNeitherCount) {
    struct Case {
        const char *ngc, *nss;
        const char* says;
    };
    const Case cases[] = {
        {"3", "-1", "[NSS]"},  // generic up, solids below 0
        {"0", "41", "[NSS]"},  // generic down, solids above 40
        {"-1", "3", "[NGC]"},  // solids up, generic below 0
        {"41", "0", "[NGC]"},  // solids down, generic above 40
    };
    for (const Case& c : cases) {
        for (const bool apply : {true, false}) {
            SCOPED_TRACE(std::string(c.ngc) + ", " + c.nss + (apply ? ", Apply" : ", OK"));
            clsControlFile cf;
            FirstExample(cf);
            // The written text of the whole document is kept so that the end of the case can prove
            // nothing in it changed, not only the two counts.
            const std::string before = cf.WriteToText();
            cf.setbDirty(false);
            Form f(std::make_unique<frmWQ_ColiSS>(), cf);
            // This edits an unrelated coefficient cell of solids group 1, to check that a refusal
            // leaves the other typed values in the grid.
            f.Cell(9, 2) = "0.75";
            f.Cell(0, 2) = c.ngc;
            f.Cell(7, 2) = c.nss;
            const auto bad = apply ? f.engine.Apply(f.grid) : f.engine.setValue(f.grid);
            ASSERT_TRUE(bad);
            EXPECT_NE(bad->message.find(c.says), std::string::npos) << bad->message;
            EXPECT_NE(bad->message.find("out of range"), std::string::npos) << bad->message;
            EXPECT_EQ(cf.GlobalParam.NGC(), 1);
            EXPECT_EQ(cf.GlobalParam.NSS(), 1);
            EXPECT_EQ(cf.GlobalParam.CAC(3), "C3");
            EXPECT_FALSE(cf.bDirty());
            EXPECT_EQ(cf.WriteToText(), before);
            EXPECT_EQ(f.Cell(0, 2), c.ngc) << "the form keeps what was typed";
            EXPECT_EQ(f.Cell(9, 2), "0.75");
        }
    }
}

// Apply of a group count keeps every other unsaved edit of the grid, on every group form: a
// coefficient of group 1 edited, the count raised and lowered, and the cell still holds the edit.
TEST(GroupForms, ApplyOfACountKeepsTheOtherEdits) {
    struct Case {
        const char* name;
        // Both generic and solids cases use the same form type, told apart by countRow: row 0
        // holds NGC and row 7 holds NSS.
        std::function<std::unique_ptr<ParamFormDescription>()> make;
        int countRow;
        int row;  // a coefficient row of group 1, in column 2
    };
    const Case cases[] = {
        {"algae", [] { return std::make_unique<frmWQ_Algae>(); }, 0, 3},
        {"epiphyton", [] { return std::make_unique<frmWQ_Epiphyton>(); }, 0, 5},
        {"zooplankton", [] { return std::make_unique<frmWQ_Zooplankton>(); }, 0, 2},
        {"macrophyte", [] { return std::make_unique<frmWQ_Macrophyte>(); }, 0, 14},
        {"CBOD", [] { return std::make_unique<frmWQ_BOD>(); }, 0, 5},
        {"generic constituents", [] { return std::make_unique<frmWQ_ColiSS>(); }, 0, 2},
        {"suspended solids", [] { return std::make_unique<frmWQ_ColiSS>(); }, 7, 9},
        {"solids edited, generic count changed", [] { return std::make_unique<frmWQ_ColiSS>(); }, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsControlFile cf;
        FirstExample(cf);
        cf.GlobalParam.setNEP(1);
        cf.GlobalParam.setnmac(1);
        Form f(c.make(), cf);
        // The count shown in the grid is the starting point, so each form is raised by two from
        // its own count and then lowered to 1.
        const int n = std::stoi(f.Cell(c.countRow, 2));
        ASSERT_GE(n, 1);
        f.Cell(c.row, 2) = "0.123";
        // Group 1 survives both changes, so its edited cell must still read 0.123 after the count
        // grows and after it shrinks back to one.
        for (const int count : {n + 2, 1}) {
            f.Cell(c.countRow, 2) = std::to_string(count);
            ASSERT_FALSE(f.engine.Apply(f.grid));
            EXPECT_EQ(f.Cell(c.countRow, 2), std::to_string(count));
            EXPECT_EQ(f.Cell(c.row, 2), "0.123") << "after Apply of " << count;
        }
        // Every case stores at least one changed count by Apply, and that alone marks the document
        // dirty.
        EXPECT_TRUE(cf.bDirty());
    }
}
