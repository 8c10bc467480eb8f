#include "frmWQ_CstDerC.h"

#include "FormShapes.h"

namespace {

const Matrix& Table() {
    static const Matrix table{
        // Reading NDP brings the switches to the present number of water bodies.
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NDP(); },
        .columnItems = [](clsControlFile& cf) { return cf.GlobalParam.NWB(); },
        .rowName = [](clsControlFile& cf, int32_t d) { return cf.GlobalParam.CDName(d); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "CDWBC #",
        .rowNoun = "derived constituent",
        .columnNoun = "water body",
        .cell = {.field = AccessorField<std::string>(
                     "CDWBC",
                     [](clsControlFile& cf, At at) { return cf.GlobalParam.CDC(at.item, at.element); },
                     [](clsControlFile& cf, At at, std::string v) {
                         cf.GlobalParam.setCDC(at.item, at.element, std::move(v));
                     }),
                 .edit = EditType::OnOff,
                 .shownDefault = WhenEmpty(std::string("OFF"))},
        .columns =
            [](FormLayout& layout, int32_t items) {
                layout.columnWidths = {{0, 500}, {1, 4000}};
                for (int32_t j = 1; j <= items; ++j) {
                    layout.columnWidths[j + 1] = 1300;
                    layout.centredColumns.push_back(j + 1);
                }
            },
    };
    return table;
}

}  // namespace

void frmWQ_CstDerC::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
