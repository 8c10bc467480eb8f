#include "frmOC_HydPrint.h"

#include "FormShapes.h"

namespace {

const Matrix& Table() {
    static const Matrix table{
        // Reading NHP brings the switches to the present number of water bodies; new ones are empty
        // and stay so until edited (the card writer writes an empty switch as "OFF").
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NHP(); },
        .columnItems = [](clsControlFile& cf) { return cf.GlobalParam.NWB(); },
        .rowName = [](clsControlFile& cf, int32_t r) { return cf.GlobalParam.HName(r); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "WB#",
        .rowNoun = "variable",
        .columnNoun = "water body",
        .cell = {.field = GlobalTableField("HPRWBC", &clsGlobalParam::HPRC, &clsGlobalParam::setHPRC),
                 .edit = EditType::OnOff},
        .columns = MatrixColumns(),
    };
    return table;
}

}  // namespace

void frmOC_HydPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
