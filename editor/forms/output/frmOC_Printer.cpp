/*
 * Shows the printer control text from the global parameters in one editable row, and the setter
 * stores the text exactly as typed.
 */
#include "frmOC_Printer.h"

#include "FormShapes.h"

namespace {

const ScalarRows& Table() {
    static const ScalarRows table{
        .extraRows = 1,
        .rows = {{"Printer", "[LJC]",
                  TextField(
                      "LJC", [](clsControlFile& cf, At) { return cf.GlobalParam.LJC; },
                      [](clsControlFile& cf, At, std::string v) { cf.GlobalParam.LJC = std::move(v); }),
                  EditType::Text}},
        .columns =
            [](FormLayout& layout, int32_t) {
                // The item count passed in is ignored, so the layout always has three 1500-twip
                // columns.
                layout.columnWidths = {{0, 1500}, {1, 1500}, {2, 1500}};
                layout.centredColumns = {1, 2};
            },
    };
    return table;
}

}  // namespace

void frmOC_Printer::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
