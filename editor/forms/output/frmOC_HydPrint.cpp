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
        .cell = {.field = AccessorField<std::string>(
                     "HPRWBC",
                     [](clsControlFile& cf, At at) { return cf.GlobalParam.HPRC(at.item, at.element); },
                     [](clsControlFile& cf, At at, std::string v) {
                         cf.GlobalParam.setHPRC(at.item, at.element, std::move(v));
                     }),
                 .edit = EditType::OnOff},
        .columns =
            [](FormLayout& layout, int32_t items) {
                layout.columnWidths = {{0, 500}, {1, 4000}};
                layout.centredColumns = {1};
                if (items > 0) {
                    layout.columnWidths[2] = 1300;
                    layout.centredColumns.push_back(2);
                }
            },
    };
    return table;
}

}  // namespace

void frmOC_HydPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
