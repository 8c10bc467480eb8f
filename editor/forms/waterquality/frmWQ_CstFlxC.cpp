#include "frmWQ_CstFlxC.h"

#include "FormShapes.h"

namespace {

const Matrix& Table() {
    static const Matrix table{
        // Reading NFP brings the switches to the present number of water bodies.
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NFP(); },
        .columnItems = [](clsControlFile& cf) { return cf.GlobalParam.NWB(); },
        .rowName = [](clsControlFile& cf, int32_t f) { return cf.GlobalParam.CFName(f); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "CFWBC#",
        .rowNoun = "flux",
        .columnNoun = "water body",
        .cell = {.field = AccessorField<std::string>(
                     "CFWBC",
                     [](clsControlFile& cf, At at) { return cf.GlobalParam.CFC(at.item, at.element); },
                     [](clsControlFile& cf, At at, std::string v) {
                         cf.GlobalParam.setCFC(at.item, at.element, std::move(v));
                     }),
                 .edit = EditType::OnOff,
                 .shownDefault = WhenEmpty(std::string("OFF"))},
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

void frmWQ_CstFlxC::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
