// The constituent and water-body kinetics forms: computation switches, derived-constituent and flux
// switches, initial concentrations, light extinction with its defaults, and nutrient rates.
#include <gtest/gtest.h>

#include "FormLifeCycle.h"
#include "FormOnGrid.h"
#include "SectionTree.h"
#include "clsControlFile.h"

namespace {

using Form = FormOnGrid;
using Cells = std::vector<std::string>;

// A control file with nwb water bodies. The count is set in both WaterBodies and GlobalParam, so a
// form that lays out its water-body columns from either count sees the same number.
struct Doc {
    clsControlFile cf;
    explicit Doc(int32_t nwb) {
        cf.WaterBodies.setNumWaterBody(nwb);
        cf.GlobalParam.setNWB(nwb);
    }
    clsGlobalParam& gp() { return cf.GlobalParam; }
    // Water bodies are numbered from 1, as in every call below.
    clsWaterBody& wb(int32_t i) { return cf.WaterBodies.WaterBody(i); }
};

// Builds each form from its section key through SectionTree::MakeForm, the same factory these
// forms are made by outside the tests.
std::unique_ptr<ParamFormDescription> Make(std::string_view key) {
    return SectionTree::MakeForm(key);
}

// Each of the six water-quality forms runs through LifeCycle::Run with a fresh form from the
// factory. None of them offers Apply, so their edits reach the document only through OK.
TEST(WaterQualityForms, LifeCycle) {
    for (const char* key :
         {"WQ_CstComp", "WQ_CstDerC", "WQ_CstFlxC", "WQ_CstICon", "WQ_ExCoeff", "WQ_Nutrient"}) {
        // Names the failing key in any message from the loop body.
        SCOPED_TRACE(key);
        LifeCycle::Run([key] { return SectionTree::MakeForm(key); });
        EXPECT_FALSE(Make(key)->HasApply());
    }
}

// The computation form has a header row and three switch rows. CCC is empty and is shown and
// stored empty, since no default is shown for it. The lowercase "on" of LIMC is shown and kept as
// stored. Only the edited update frequency changes, from 0 to 10.
TEST(ComputationForm, SwitchesAsStored) {
    Doc d(1);
    d.gp().LIMC = "on";
    Form f(Make("WQ_CstComp"), d.cf);
    EXPECT_EQ(f.grid.rows, 4);
    EXPECT_EQ(f.Differing({{0, 0, "Parameter"},
                           {1, 1, "[CCC]"},
                           {1, 2, ""},
                           {2, 2, "on"},
                           {3, 0, "CST kinetics update freq."},
                           {3, 2, "0"}}),
              Cells{});
    EXPECT_EQ(f.Type(1, 2), EditType::OnOff);
    EXPECT_EQ(f.Type(3, 2), EditType::Integer);
    // The keyword column is read-only, so only column 2 takes edits.
    EXPECT_EQ(f.Type(1, 1), EditType::ReadOnly);
    f.Cell(3, 2) = "10";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.gp().CUF, 10);
    EXPECT_EQ(d.gp().CCC, "");
    EXPECT_EQ(d.gp().LIMC, "on");
}

// The switch tables: a row per derived constituent or flux, a column per water body; an empty switch
// shows "OFF", which OK stores, and an edit reaches its own switch only.
TEST(SwitchForms, RowPerItemColumnPerWaterBody) {
    // One case per switch table. It holds the form key, the count of items, the one cell edited,
    // the water-body header prefix, the label of that row, and getters and setters of the table in
    // clsGlobalParam, so one loop tests both forms.
    struct Case {
        const char* key;
        int32_t rows;
        int row, col;
        std::string header;
        std::string name;
        std::function<const std::string&(clsGlobalParam&, int32_t, int32_t)> get;
        std::function<void(clsGlobalParam&, int32_t, int32_t, std::string)> set;
    };
    // Derived constituents: 23 items, and the cell at row 5, column 3 is item 5 of WB #2. Fluxes:
    // 73 items, and row 10, column 4 is item 10 of WB #3.
    const Case cases[] = {
        {"WQ_CstDerC", 23, 5, 3, "CDWBC #", "Particulate organic nitrogen, g/m^3",
         [](clsGlobalParam& g, int32_t i, int32_t j) -> const std::string& { return g.CDC(i, j); },
         [](clsGlobalParam& g, int32_t i, int32_t j, std::string v) { g.setCDC(i, j, std::move(v)); }},
        {"WQ_CstFlxC", 73, 10, 4, "CFWBC#", "PO4 DOM decay - source, kg/day",
         [](clsGlobalParam& g, int32_t i, int32_t j) -> const std::string& { return g.CFC(i, j); },
         [](clsGlobalParam& g, int32_t i, int32_t j, std::string v) { g.setCFC(i, j, std::move(v)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Doc d(3);
        const int32_t n = c.rows;
        // The counts 23 and 73 are the row counts of the two cases.
        ASSERT_EQ(d.gp().NDP() + d.gp().NFP(), 23 + 73);  // the reads size the tables
        // The switches of water body 1 are left empty and the others set to "OFF", so the "OFF"
        // shown in grid column 2 is a shown default and not stored text.
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= 3; ++j) c.set(d.gp(), i, j, j == 1 ? "" : "OFF");
        Form f(Make(c.key), d.cf);
        // One header row plus one row per item. There are five columns: two fixed (number and
        // name) and one per water body.
        EXPECT_EQ(f.grid.rows, n + 1);
        EXPECT_EQ(f.grid.cols, 5);
        EXPECT_EQ(f.grid.fixedCols, 2);
        EXPECT_EQ(f.Differing({{0, 1, "Parameter"},
                               {0, 2, c.header + "1"},
                               {0, 4, c.header + "3"},
                               {c.row, 0, std::to_string(c.row)},
                               {c.row, 1, c.name},
                               {c.row, 2, "OFF"}}),
                  Cells{});
        EXPECT_EQ(c.get(d.gp(), 1, 1), "") << "shown, not written";
        // With two fixed columns, grid column c is water body c - 1, so column 3 is WB #2 and
        // column 4 is WB #3.
        f.Cell(c.row, c.col) = "ON";
        ASSERT_FALSE(f.engine.setValue(f.grid));
        // After OK the empty switches of water body 1 hold the "OFF" they showed. The one edited
        // switch is "ON", and every other switch is untouched.
        for (int32_t i = 1; i <= n; ++i)
            for (int32_t j = 1; j <= 3; ++j)
                EXPECT_EQ(c.get(d.gp(), i, j), i == c.row && j == c.col - 1 ? "ON" : "OFF") << i << ", " << j;
    }
}

// The two switch tables differ in layout. The derived table sets a width for column 4 and its grid
// keys do not deliver backspace. The flux table sets a width for column 2 but none for column 3,
// and its grid keys deliver backspace.
TEST(SwitchForms, ColumnWidths) {
    Doc d(3);
    Form derived(Make("WQ_CstDerC"), d.cf);
    EXPECT_EQ(derived.engine.Layout().columnWidths.at(4), 1300);
    EXPECT_FALSE(derived.engine.Description().GridKeyDeliversBackspace());
    Form fluxes(Make("WQ_CstFlxC"), d.cf);
    // 73 fluxes plus the header row.
    EXPECT_EQ(fluxes.grid.rows, 74);
    EXPECT_EQ(fluxes.engine.Layout().columnWidths.at(2), 1300);
    EXPECT_EQ(fluxes.engine.Layout().columnWidths.count(3), 0u);
    EXPECT_TRUE(fluxes.engine.Description().GridKeyDeliversBackspace());
}

// 22 constituents, 2 epiphyton groups and 1 macrophyte group in 3 water bodies; without groups one
// row of each still stands, for the group 1 that the cards always carry.
TEST(InitialConcentrationForm, ConstituentsThenGroups) {
    // Zeroing these five group counts leaves the 22 constituents checked below, with 2 epiphyton
    // groups and 1 macrophyte group added.
    Doc d(3);
    for (auto set : {&clsGlobalParam::setNGC, &clsGlobalParam::setNSS, &clsGlobalParam::setNAL,
                     &clsGlobalParam::setNBOD, &clsGlobalParam::setnzoo})
        (d.gp().*set)(0);
    d.gp().setNEP(2);
    d.gp().setnmac(1);
    ASSERT_EQ(d.gp().NCP(), 22);
    d.gp().NEP();  // sizes the table
    // Epiphyton group 2 in water body 3, which appears at row 25, column 4.
    d.gp().setEpiCI(2, 3, 4.25f);
    Form f(Make("WQ_CstICon"), d.cf);
    // 27 rows: the header, 22 constituents at rows 1 to 22, an empty read-only row 23, epiphyton
    // groups at rows 24 and 25, and the macrophyte group at row 26.
    EXPECT_EQ(f.grid.rows, 27);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.Differing({{0, 4, "WB #3"},
                           {22, 0, "22"},
                           {22, 1, d.gp().CName(22)},
                           {23, 1, ""},
                           {24, 0, ""},
                           {24, 1, "Epiphyton #1 g/m2"},
                           {25, 4, "4.25"},
                           {26, 1, "Macrophyte#1 g/m3"}}),
              Cells{});
    EXPECT_EQ(f.Type(23, 2), EditType::ReadOnly);
    EXPECT_EQ(f.Type(26, 4), EditType::Real);
    // Row 3, column 3 is constituent 3 of water body 2, so C2I(3, 2) becomes 1.5 while C2I(3, 1)
    // stays 0.
    f.Cell(3, 3) = "1.5";
    // Row 26, column 2 is macrophyte group 1 of water body 1.
    f.Cell(26, 2) = "0.75";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.gp().C2I(3, 2), 1.5f);
    EXPECT_EQ(d.gp().C2I(3, 1), 0.0f);
    EXPECT_EQ(d.gp().macroCI(1, 1), 0.75f);
    EXPECT_EQ(d.gp().EpiCI(2, 3), 4.25f);

    // With both group counts at 0 the grid has 26 rows, because group 1 of each kind keeps its
    // row. An edit there is stored in group 1 of the document.
    d.gp().setNEP(0);
    d.gp().setnmac(0);
    Form none(Make("WQ_CstICon"), d.cf);
    EXPECT_EQ(none.grid.rows, 26);
    EXPECT_EQ(none.Differing({{24, 1, "Epiphyton #1 g/m2"}, {25, 1, "Macrophyte#1 g/m3"}}), Cells{});
    none.Cell(24, 2) = "2";
    ASSERT_FALSE(none.engine.setValue(none.grid));
    EXPECT_EQ(d.gp().EpiCI(1, 1), 2.0f);
    EXPECT_FALSE(none.engine.Description().GridKeyDeliversBackspace());
}

// A water body without any extinction settings shows the usual coefficients, which only OK stores; a
// water body with any setting of its own keeps its zeros.
TEST(ExtinctionForm, DefaultsShownAndStoredByOk) {
    // Only water body 1 has no extinction setting, so it alone shows the coefficients 0.25, 0.01,
    // 0.4 and 0.45. Water bodies 2 to 4 show their zero numbers, while each empty switch shows
    // "OFF".
    Doc d(4);
    d.wb(2).EXC = "ON";
    d.wb(3).EXIC = "OFF";
    d.wb(4).BETA = 0.45f;
    Form f(Make("WQ_ExCoeff"), d.cf);
    // Column 2 is water body 1. Column 3 shows the "ON" set for water body 2, and column 5 shows
    // the 0.45 set for water body 4.
    EXPECT_EQ(f.Differing({{1, 2, "0.25"},
                           {2, 2, "0.01"},
                           {3, 2, "0.4"},
                           {4, 2, "0.45"},
                           {5, 2, "OFF"},
                           {6, 2, "OFF"},
                           {1, 3, "0"},
                           {5, 3, "ON"},
                           {6, 3, "OFF"},
                           {4, 4, "0"},
                           {5, 4, "OFF"},
                           {1, 5, "0"},
                           {4, 5, "0.45"}}),
              Cells{});
    // Opening the form writes nothing and leaves the document clean.
    EXPECT_EQ(d.wb(1).EXH2O, 0.0f);
    EXPECT_EQ(d.wb(1).EXC, "");
    EXPECT_FALSE(d.cf.bDirty());

    // OK stores the shown defaults of water body 1. Water body 2 keeps its zero water coefficient,
    // but its empty EXIC is stored as the "OFF" it showed.
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.wb(1).EXH2O, 0.25f);
    EXPECT_EQ(d.wb(1).EXSS, 0.01f);
    EXPECT_EQ(d.wb(1).EXOM, 0.4f);
    EXPECT_EQ(d.wb(1).BETA, 0.45f);
    EXPECT_EQ(d.wb(1).EXC, "OFF");
    EXPECT_EQ(d.wb(2).EXH2O, 0.0f);
    EXPECT_EQ(d.wb(2).EXIC, "OFF");
    EXPECT_EQ(d.wb(3).EXC, "OFF");
    EXPECT_EQ(d.wb(4).EXOM, 0.0f);
}

// Two algae groups and one zooplankton group. Their coefficients are global, so each has one
// editable cell, in the WB #1 column.
TEST(ExtinctionForm, GroupCoefficientsInTheFirstColumn) {
    Doc d(3);
    d.gp().setNAL(2);
    d.gp().setnzoo(1);
    d.gp().setnmac(0);
    d.gp().setEXZ(1, 0.3f);
    Form f(Make("WQ_ExCoeff"), d.cf);
    EXPECT_EQ(f.grid.rows, 15);
    EXPECT_EQ(f.grid.cols, 5);
    // Algae group 1 is at row 8, group 2 at row 9, and zooplankton group 1 at row 10, where it
    // shows the 0.3 set above.
    EXPECT_EQ(f.Differing({{0, 0, ""},
                           {0, 2, "WB #1"},
                           {1, 0, "Water"},
                           {6, 1, "[EXIC]"},
                           {7, 0, ""},
                           {8, 0, "Algae #1"},
                           {9, 1, "[EXA2]"},
                           {10, 0, "Zooplankton #1"},
                           {10, 2, "0.3"}}),
              Cells{});
    for (int r = 8; r <= 10; ++r) {
        EXPECT_EQ(f.Type(r, 2), EditType::Real);
        EXPECT_EQ(f.Type(r, 3), EditType::ReadOnly);
    }
    EXPECT_EQ(f.Type(11, 2), EditType::ReadOnly);
    // Row 9 is algae group 2, so the edit lands in EXA(2).
    f.Cell(9, 2) = "0.15";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.gp().EXA(2), 0.15f);
    EXPECT_EQ(d.gp().EXZ(1), 0.3f);

    // Removing the two algae rows and the zooplankton row takes the grid from 15 rows to 12.
    for (auto set : {&clsGlobalParam::setNAL, &clsGlobalParam::setnzoo}) (d.gp().*set)(0);
    Form none(Make("WQ_ExCoeff"), d.cf);
    EXPECT_EQ(none.grid.rows, 12);
}

// 25 rows and 6 columns: two fixed columns and four water bodies, with WB #4 in column 5. Rows 3,
// 6, 11, 15 and 20 are read-only across the whole width and separate the nutrient sections.
TEST(NutrientForm, SectionsAndOneFieldPerCell) {
    Doc d(4);
    d.wb(2).NO3S = 0.5f;
    Form f(Make("WQ_Nutrient"), d.cf);
    EXPECT_EQ(f.grid.rows, 25);
    EXPECT_EQ(f.grid.cols, 6);
    // Water body 2's NO3S of 0.5 is shown at row 13, column 3, since the water-body column is c -
    // 1.
    EXPECT_EQ(f.Differing({{0, 0, "Phosphorus"},
                           {0, 5, "WB #4"},
                           {1, 0, "Sediment Release rate"},
                           {4, 0, "Sediment release rate"},
                           {14, 1, "[FNO3SED]"},
                           {13, 3, "0.5"},
                           {24, 1, "[PARTSI]"},
                           {1, 2, "0"}}),
              Cells{});
    for (int r : {3, 6, 11, 15, 20})
        for (int c = 0; c < 6; ++c) EXPECT_EQ(f.Type(r, c), EditType::ReadOnly) << r << ", " << c;
    EXPECT_EQ(f.engine.Layout().columnWidths.at(0), 3750);
    // Row 14, column 3 is FNO3SED of water body 2. Water body 1 keeps its 0, and NO3S of water
    // body 2 is unchanged.
    f.Cell(14, 3) = "0.25";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(d.wb(2).FNO3SED, 0.25f);
    EXPECT_EQ(d.wb(1).FNO3SED, 0.0f);
    EXPECT_EQ(d.wb(2).NO3S, 0.5f);
}

}  // namespace
