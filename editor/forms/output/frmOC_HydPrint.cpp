#include "frmOC_HydPrint.h"

#include "FormShapes.h"

namespace {

const Matrix& Table() {
    static const Matrix table{
        // Reading NHP brings the switches to the present number of water bodies; new ones are empty,
        // and show the "OFF" that the card writer writes for them (stored by OK).
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NHP(); },
        .columnItems = [](clsControlFile& cf) { return cf.GlobalParam.NWB(); },
        .rowName = [](clsControlFile& cf, int32_t r) { return cf.GlobalParam.HName(r); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "WB#",
        .rowNoun = "variable",
        .columnNoun = "water body",
        .cell = {.field = GlobalTableField("HPRWBC", &clsGlobalParam::HPRC, &clsGlobalParam::setHPRC),
                 .edit = EditType::OnOff,
                 .shownDefault = WhenEmpty(std::string("OFF"))},
        .columns = MatrixColumns(),
    };
    return table;
}

}  // namespace

void frmOC_HydPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
