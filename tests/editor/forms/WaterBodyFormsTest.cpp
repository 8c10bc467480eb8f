// The water-body forms: location and initial conditions, hydraulic coefficients, ice and heat
// exchange; each shows the defaults of an empty or zero value and stores them only on OK.
#include <gtest/gtest.h>

#include "FormOnGrid.h"
#include "clsControlFile.h"
#include "frmWB_HydCoef.h"
#include "frmWB_IceCover.h"
#include "frmWB_Location_IC.h"

namespace {

using Cells = std::vector<std::string>;

// The texts of rows `rows` of column `col`.
template <class Form>
Cells Column(Form& f, int col, std::initializer_list<int> rows) {
    Cells out;
    for (int r : rows) out.push_back(f.Cell(r, col));
    return out;
}

// Two water bodies: the first with values of its own, the second as a larger count creates it.
void TwoWaterBodies(clsControlFile& cf) {
    cf.WaterBodies.setNumWaterBody(2);
    clsWaterBody& one = cf.WaterBodies.WaterBody(1);
    one.GRIDC = "trap";
    one.WTypeC = "SALT";
    one.AZMax = 2.0f;
    one.FBC = 1;
    one.FricType = "mann";
    one.SLICEC = "SIMPLE";
    one.SLHTC = "ET";
}

TEST(LocationForm, ShowsFreshAndRectForEmptyTypes) {
    clsControlFile cf;
    TwoWaterBodies(cf);
    {
        FormOnGrid f(std::make_unique<frmWB_Location_IC>(), cf);
        EXPECT_EQ(f.grid.rows, 11);
        EXPECT_EQ(f.grid.cols, 4);
        EXPECT_EQ(
            f.Differing({{0, 2, "WB #1"}, {0, 3, "WB #2"}, {4, 1, "[BS]"}, {9, 2, "SALT"}, {10, 2, "trap"}}),
            Cells{});
        EXPECT_EQ(Column(f, 3, {1, 4, 8, 9, 10}), (Cells{"0", "0", "0", "FRESH", "RECT"}));
        EXPECT_EQ(f.Type(9, 3), KeywordList::FreshSalt);
        EXPECT_EQ(f.Type(10, 3), KeywordList::RectTrap);
        EXPECT_EQ(f.Type(4, 3), EditType::Integer);
    }
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).WTypeC, "");
    FormOnGrid f(std::make_unique<frmWB_Location_IC>(), cf);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).WTypeC, "FRESH");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).GRIDC, "RECT");
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).GRIDC, "trap");
}

// A bottom elevation of more digits than its 8 columns hold is stored as typed, and OK says what the
// file gets in its place: the text Save then writes. Whole numbers too wide are refused by name.
TEST(LocationForm, NumbersWiderThanTheirFieldsAreToldAtOk) {
    clsControlFile cf;
    TwoWaterBodies(cf);
    FormOnGrid f(std::make_unique<frmWB_Location_IC>(), cf);
    f.Cell(3, 2) = "12345678901";
    f.Cell(1, 3) = "45.5";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).EBot, 12345678901.0f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).Lat, 45.5f);
    EXPECT_EQ(
        f.engine.StoreWarning(),
        "A value has more digits than the 8 columns of a field in the control file hold, and Save writes it "
        "shorter:\nBottom Elevation [EBOT], water body WB #1: \"12345678901\" as 12346E6");
    EXPECT_NE(cf.WriteToText().find(" 12346E6"), std::string::npos);

    FormOnGrid g(std::make_unique<frmWB_Location_IC>(), cf);
    g.Cell(5, 3) = "12345678";
    const std::optional<BadCell> bad = g.engine.setValue(g.grid);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->message.rfind("Branch # End [BE], water body WB #2: \"12345678\" is out of range", 0), 0u)
        << bad->message;
    g.Cell(5, 3) = "4";
    ASSERT_FALSE(g.engine.setValue(g.grid));
    EXPECT_FALSE(g.engine.StoreWarning()) << "the bottom elevation was not edited again";
}

TEST(HydraulicCoefficientsForm, DefaultsBesideTheUsualValues) {
    clsControlFile cf;
    TwoWaterBodies(cf);
    FormOnGrid f(std::make_unique<frmWB_HydCoef>(), cf);
    EXPECT_EQ(f.grid.rows, 19);
    EXPECT_EQ(f.grid.cols, 5);
    EXPECT_EQ(f.grid.fixedCols, 3);
    EXPECT_EQ(
        f.Differing({{0, 1, "Variable name"}, {0, 2, "Default Values"}, {0, 4, "WB #2"}, {8, 2, "1.0"}}),
        Cells{});
    // Rows 7 to 12 and 15 to 17 show their defaults; the others their zeros.
    EXPECT_EQ(Column(f, 4, {1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}),
              (Cells{"0", "0", "QX", "0.1", "IMP", "3", "9.535", "0.431", "0", "0", "IMP", "MANN", "0.001"}));
    EXPECT_EQ(Column(f, 3, {8, 10, 16}), (Cells{"2", "1", "mann"}));
    EXPECT_EQ(f.Type(7, 4), KeywordList::EddyViscosity);
    EXPECT_EQ(f.Type(10, 4), EditType::Integer);
    EXPECT_EQ(f.Type(18, 4), EditType::ReadOnly);
    EXPECT_EQ(f.Type(8, 2), EditType::ReadOnly);
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).AZMax, 0.0f);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    const clsWaterBody& two = cf.WaterBodies.WaterBody(2);
    EXPECT_EQ(two.AZMax, 0.1f);
    EXPECT_EQ(two.FBC, 3);
    EXPECT_EQ(two.z0, 0.001f);
    EXPECT_EQ(two.AZForm, "QX");
    EXPECT_EQ(two.AX, 0.0f);
    EXPECT_EQ(cf.WaterBodies.WaterBody(1).FBC, 1);
}

TEST(IceCoverForm, SevenTextDefaultsAndASeparatorRow) {
    clsControlFile cf;
    TwoWaterBodies(cf);
    FormOnGrid f(std::make_unique<frmWB_IceCover>(), cf);
    EXPECT_EQ(f.grid.rows, 20);
    EXPECT_EQ(Column(f, 4, {1, 2, 10, 11, 16, 17, 18}),
              (Cells{"OFF", "DETAIL", "TERM", "OFF", "OFF", "OFF", "ON"}));
    EXPECT_EQ(Column(f, 4, {3, 12, 15}), (Cells{"0", "0", "0"}));
    EXPECT_EQ(Column(f, 3, {2, 10}), (Cells{"SIMPLE", "ET"}));
    EXPECT_EQ(Column(f, 2, {1, 2, 11, 14}), (Cells{"", "DETAIL", "", "2"}));
    EXPECT_EQ(f.Cell(5, 0), "Fraction Radiation Absorbed by Ice ");
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(f.Type(9, c), EditType::ReadOnly);
        EXPECT_EQ(f.Type(19, c), EditType::ReadOnly);
    }
    EXPECT_EQ(f.Type(10, 4), KeywordList::TermEt);
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).METIC, "ON");
    EXPECT_EQ(cf.WaterBodies.WaterBody(2).WINDH, 0.0f) << "the numbers get no default here";
}

}  // namespace
