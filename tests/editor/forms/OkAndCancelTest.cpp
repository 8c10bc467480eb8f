// Every global, water-body, branch and structure form on the example: OK without an edit leaves the
// saved file as it was, byte for byte; Cancel after edits leaves the document as it was; and the count
// of each count form cycles 0, 3, 1, 0, 1 with the first item's values back at the end.
#include <gtest/gtest.h>

#include "FileText.h"
#include "FormOnGrid.h"
#include "SectionTree.h"
#include "clsControlFile.h"
#include "clsGraph.h"
#include "frmGraph.h"
#include "frmWB_WindSheltering.h"

namespace {

// The example, read into a document.
void ReadExample(clsControlFile& cf) {
    ASSERT_TRUE(cf.ReadFromText("qx_con.npt", ReadAll(ExampleControlFile())));
}

// A form by its leaf, or one that no leaf opens.
std::unique_ptr<ParamFormDescription> FormOf(const std::string& key, clsControlFile& cf) {
    static clsGraph graph;
    if (key == "wind sheltering") return std::make_unique<frmWB_WindSheltering>();
    if (key == "graph options") {
        graph.GlobalParam = &cf.GlobalParam;
        graph.SetGraphFile();
        return std::make_unique<frmGraph>(graph);
    }
    return SectionTree::MakeForm(key);
}

class EveryForm : public testing::TestWithParam<std::string> {};

TEST_P(EveryForm, OkWithoutAnEditKeepsTheFileByteForByte) {
    clsControlFile cf;
    ReadExample(cf);
    const std::string before = cf.WriteToText();
    ASSERT_EQ(before, ReadAll(ExampleControlFile()));
    FormOnGrid f(FormOf(GetParam(), cf), cf);
    EXPECT_FALSE(cf.bDirty());
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_TRUE(cf.bDirty());
    EXPECT_EQ(cf.WriteToText(), before);
}

TEST_P(EveryForm, CancelAfterEditsChangesNothing) {
    clsControlFile cf;
    ReadExample(cf);
    // Wind sheltering lives in the document alone: water body 1 gets a date, compared directly.
    cf.WaterBodies.WaterBody(1).setNWSC(1);
    const clsWaterBody first = cf.WaterBodies.WaterBody(1);
    const std::string before = cf.WriteToText();
    {
        FormOnGrid f(FormOf(GetParam(), cf), cf);
        int edited = 0;
        for (const auto& [cell, binding] : f.engine.Layout().Bindings()) {
            if (binding.isCount) continue;
            f.Cell(cell.first, cell.second) =
                binding.editType == EditType::Integer || binding.editType == EditType::Real ? "7" : "ON";
            ++edited;
        }
        for (size_t i = 0; i < f.engine.Boxes().size(); ++i) f.engine.SetBoxText(i, "7");
        EXPECT_GT(edited, 0);
        // Cancel: the form goes without storing.
    }
    EXPECT_FALSE(cf.bDirty());
    EXPECT_EQ(cf.WriteToText(), before);
    EXPECT_TRUE(cf.WaterBodies.WaterBody(1) == first);
}

INSTANTIATE_TEST_SUITE_P(GlobalWaterBodyBranchAndStructureForms, EveryForm,
                         testing::Values("GP_DIME", "GP_TIME", "GP_CONT", "WB_LOCA", "WB_HYDR", "WB_ICE",
                                         "BR_GEOM", "BR_INTER", "SS_STRU", "SS_WEIR", "SS_GATE", "SS_NPU",
                                         "SS_IWEIR", "SS_WITHD", "SS_TRIB", "SS_DTRIB", "wind sheltering",
                                         "graph options"),
                         [](const testing::TestParamInfo<std::string>& param) {
                             std::string name = param.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// A count form: where its count is (a cell, or a box by its id), the cell of item 1 that is checked,
// and the step from one item's cell to the next one's.
struct CountCase {
    std::string form;
    int countRow = 0, countCol = 0;
    std::string countBox;  // instead of the cell
    int row = 0, col = 0;  // of item 1
    int nextRow = 0, nextCol = 0;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.form;
}

class CountCycle : public testing::TestWithParam<CountCase> {};

TEST_P(CountCycle, ZeroThreeOneZeroOneBringsTheFirstItemBack) {
    const CountCase& c = GetParam();
    clsControlFile cf;
    ReadExample(cf);
    // The example has no wind sheltering: water body 1 gets one date.
    cf.WaterBodies.WaterBody(1).setNWSC(1);
    cf.WaterBodies.WaterBody(1).setWSCD(1, 5.5f);
    FormOnGrid f(FormOf(c.form, cf), cf);
    const std::string first = f.Cell(c.row, c.col);
    ASSERT_NE(first, "");
    ASSERT_NE(first, "0");
    auto apply = [&](int n) {
        SCOPED_TRACE("count " + std::to_string(n));
        if (c.countBox.empty()) {
            f.Cell(c.countRow, c.countCol) = std::to_string(n);
            ASSERT_FALSE(f.engine.Apply(f.grid));
            EXPECT_EQ(f.Cell(c.countRow, c.countCol), std::to_string(n));
        } else {
            f.engine.SetBoxText(static_cast<size_t>(f.engine.BoxIndex(c.countBox)), std::to_string(n));
            ASSERT_FALSE(f.engine.ApplyCounts(f.grid));
        }
    };
    apply(0);
    EXPECT_TRUE(f.engine.BindingAt(c.row, c.col) == nullptr) << "no item 1 while the count is 0";
    apply(3);
    const int row3 = c.row + 2 * c.nextRow, col3 = c.col + 2 * c.nextCol;
    ASSERT_TRUE(f.engine.BindingAt(row3, col3) != nullptr);
    EXPECT_EQ(f.Cell(row3, col3), "0");
    EXPECT_EQ(f.Cell(c.row, c.col), first);
    apply(1);
    EXPECT_TRUE(f.engine.BindingAt(c.row + c.nextRow, c.col + c.nextCol) == nullptr);
    apply(0);
    apply(1);
    EXPECT_EQ(f.Cell(c.row, c.col), first);
}

INSTANTIATE_TEST_SUITE_P(
    CountForms, CountCycle,
    testing::Values(CountCase{"SS_PIPE", 0, 2, "", 4, 2, 0, 1}, CountCase{"SS_WEIR", 0, 2, "", 4, 2, 0, 1},
                    CountCase{"SS_GATE", 0, 2, "", 4, 2, 0, 1}, CountCase{"SS_NPU", 0, 2, "", 4, 2, 0, 1},
                    CountCase{"SS_IWEIR", 0, 2, "", 3, 2, 1, 0}, CountCase{"SS_WITHD", 0, 2, "", 3, 3, 1, 0},
                    CountCase{"SS_TRIB", 0, 2, "", 3, 3, 1, 0},
                    // Branch 3's count and its first structure's top layer.
                    CountCase{"SS_STRU", 1, 15, "", 4, 14, 1, 0},
                    CountCase{"GP_TIME", 0, 0, "[NDT]", 5, 1, 1, 0},
                    CountCase{"wind sheltering", 1, 1, "", 4, 1, 1, 0}),
    [](const testing::TestParamInfo<CountCase>& param) {
        std::string name = param.param.form;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
