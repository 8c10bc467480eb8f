// The branch forms: geometry with the recorded signs of the boundary conditions, and interpolation.
#include <gtest/gtest.h>

#include "FormOnGrid.h"
#include "clsControlFile.h"
#include "frmBR_Geometry.h"
#include "frmBR_Inter.h"

namespace {

using Cells = std::vector<std::string>;

TEST(BranchGeometryForm, LayoutOfOneBranch) {
    clsControlFile cf;
    cf.Branches.setNumBranch(1);
    cf.Branches.BRANCH(1).Slope = 0.0025f;
    FormOnGrid f(std::make_unique<frmBR_Geometry>(), cf);
    EXPECT_EQ(f.grid.rows, 11);
    EXPECT_EQ(f.grid.cols, 3);
    EXPECT_EQ(
        f.Differing(
            {{0, 2, "BR #1"}, {7, 1, "[NLMIN]"}, {8, 1, "[Slope]"}, {9, 1, "[SlopeC]"}, {8, 2, "0.0025"}}),
        Cells{});
    EXPECT_EQ(f.Type(3, 2), EditType::Integer);
    EXPECT_EQ(f.Type(9, 2), EditType::Real);
    EXPECT_EQ(f.Type(10, 2), EditType::ReadOnly);
}

// The boundary condition shown is the one the card writer writes: the value with the sign recorded
// for it, or as it is when no sign was recorded. Showing it changes nothing; storing records the
// sign of what was typed.
TEST(BranchGeometryForm, BoundaryConditionsFollowTheirRecordedSign) {
    struct Case {
        const char* name;
        int32_t value, sign;  // in the document
        const char* shown;
        const char* typed;  // nullptr: OK without an edit
        int32_t stored, storedSign;
    };
    const Case cases[] = {
        {"read -5, set to 5 since", 5, -1, "-5", nullptr, 5, -1},
        {"-5 with a recorded +1 stays", -5, 1, "-5", nullptr, -5, 1},
        {"no sign recorded keeps its own", 7, 0, "7", nullptr, 7, 0},
        {"no sign recorded, negative", -7, 0, "-7", nullptr, -7, 0},
        {"typed -3", 4, 1, "4", "-3", -3, -1},
        {"typed 0", 4, 1, "4", "0", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsControlFile cf;
        cf.Branches.setNumBranch(1);
        clsBranch& b = cf.Branches.BRANCH(1);
        b.UHS = c.value;
        b.signUHS = c.sign;
        FormOnGrid f(std::make_unique<frmBR_Geometry>(), cf);
        EXPECT_EQ(f.Cell(3, 2), c.shown);
        EXPECT_EQ(b.UHS, c.value) << "filling the grid writes nothing";
        if (c.typed != nullptr) f.Cell(3, 2) = c.typed;
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_EQ(b.UHS, c.stored);
        EXPECT_EQ(b.signUHS, c.storedSign);
        // What the file gets is what the form showed or took.
        CardWriter w;
        cf.Branches.WriteGeometry(w);
        EXPECT_EQ(b.UHS, c.typed != nullptr ? c.stored : std::stoi(c.shown));
    }
}

TEST(BranchInterpolationForm, ARowPerBranchWithOnForEmptySwitches) {
    clsControlFile cf;
    cf.Branches.setNumBranch(4);
    cf.Branches.BRANCH(2).QINIC = "OFF";
    cf.Branches.BRANCH(3).HDIC = "maybe";
    cf.Branches.BRANCH(1).DTRIC = "OFF";
    {
        FormOnGrid f(std::make_unique<frmBR_Inter>(), cf);
        EXPECT_EQ(f.grid.rows, 6);
        EXPECT_EQ(f.grid.cols, 4);
        EXPECT_EQ(f.Differing({{0, 2, "Inflow Interpolation"},
                               {0, 3, "Head BC Interpolation"},
                               {1, 1, "Branch"},
                               {1, 2, "[QINIC]"},
                               {1, 3, "[HDIC]"},
                               {2, 1, "#1"},
                               {5, 1, "#4"},
                               {2, 2, "ON"},
                               {3, 2, "OFF"},
                               {4, 3, "maybe"}}),
                  Cells{});
        EXPECT_EQ(f.Type(1, 2), EditType::ReadOnly);
        EXPECT_EQ(f.Type(5, 3), EditType::OnOff);
    }
    EXPECT_EQ(cf.Branches.BRANCH(1).HDIC, "");
    FormOnGrid f(std::make_unique<frmBR_Inter>(), cf);
    f.Cell(3, 2) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(cf.Branches.BRANCH(1).HDIC, "ON");
    EXPECT_EQ(cf.Branches.BRANCH(2).QINIC, "ON");
    EXPECT_EQ(cf.Branches.BRANCH(3).HDIC, "maybe");
    EXPECT_EQ(cf.Branches.BRANCH(1).DTRIC, "OFF") << "not this form's";
}

}  // namespace
