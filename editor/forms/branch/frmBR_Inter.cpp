#include "frmBR_Inter.h"

#include "BranchCards.h"
#include "FormShapes.h"

namespace {

// A switch of the card "INTERPOL"; an empty one shows the card writer's "ON" until OK stores it.
FormRow Switch(std::string caption, std::string keyword, std::string_view name) {
    return FormRow{.label = std::move(caption),
                   .keyword = std::move(keyword),
                   .field = BranchField(BranchCards::Interpolation(), name),
                   .edit = EditType::OnOff,
                   .shownDefault = WhenEmpty(std::string("ON"))};
}

const ItemRows& Table() {
    static const ItemRows table{
        .items = [](clsControlFile& cf) { return cf.Branches.NumBranch(); },
        .texts = {{1, 1, "Branch"}},
        .captionRow = 0,
        .keywordRow = 1,
        .firstItemRow = 2,
        .itemLabel = "#",
        .fixedRows = 1,
        .itemName = "branch",
        .columns = {Switch("Inflow Interpolation", "[QINIC]", "QINIC"),
                    Switch("Head BC Interpolation", "[HDIC]", "HDIC")},
        // Column 0 an empty margin; the label and switch columns alike.
        .columnRule = LabelAndValueColumns(
            1300, 1, [](int32_t) { return 3; }, 2000),
    };
    return table;
}

}  // namespace

void frmBR_Inter::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
