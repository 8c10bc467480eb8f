/*
 * Describes the distributed tributaries form as an ItemRows table with one row per branch, built
 * once and laid by Fill, where each switch is read and written through BranchField on its card.
 */
#include "frmSS_DistTrib.h"

#include "BranchCards.h"
#include "FormShapes.h"

namespace {

const ItemRows& Table() {
    // The row count comes from NumBranch, with no count cell to change it here. The column rule
    // ignores its argument and always asks for 3 columns.
    static const ItemRows table{
        .items = [](clsControlFile& cf) { return cf.Branches.NumBranch(); },
        .texts = {{1, 0, "Branch"}},
        .captionRow = 0,
        .keywordRow = 1,
        .firstItemRow = 2,
        .itemLabel = "#",
        .fixedRows = 1,
        .itemName = "branch",
        // The writer's defaults for an empty switch ("OFF", and "ON" for the interpolation), shown
        // until OK stores them.
        .columns = {FormRow{.label = "DTRC",
                            .keyword = "[DTRC]",
                            .field = BranchField(BranchCards::Tributary(), "DTRC"),
                            .edit = EditType::OnOff,
                            .shownDefault = WhenEmpty(std::string("OFF"))},
                    WithDefault({"Interpolation", "[DTRIC]",
                                 BranchField(BranchCards::Interpolation(), "DTRIC"), EditType::OnOff},
                                std::string("ON"))},
        .columnRule = LabelAndValueColumns(
            1300, 1, [](int32_t) { return 3; }, 1500),
    };
    return table;
}

}  // namespace

void frmSS_DistTrib::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
