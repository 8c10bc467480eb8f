/*
 * Lays out one row per model segment, starting at row 1 under a fixed caption row, with the
 * segment number in column 0 and its demand in column 1. Each demand is read and written through
 * the global parameters' SOD list by segment number.
 */
#include "frmWQ_SOD.h"

#include "FormShapes.h"
#include "clsControlFile.h"

namespace {

const ItemRows& Table() {
    static const ItemRows table{
        // Reading the segment count also sizes the demand list to it.
        .items = [](clsControlFile& cf) { return cf.GlobalParam.IMX1(); },
        .texts = {{0, 0, "Seg #"}},
        .captionRow = 0,
        .keywordRow = -1,
        .firstItemRow = 1,
        .itemLabelCol = 0,
        .itemLabel = "",
        .firstValueCol = 1,
        .fixedRows = 1,
        .fixedCols = 1,
        .itemName = "segment",
        .columns = {{.label = "SOD, g/m^2/day",
                     .field = RealField(
                         "SOD", [](clsControlFile& cf, At at) { return cf.GlobalParam.SOD(at.item); },
                         [](clsControlFile& cf, At at, float v) { cf.GlobalParam.setSOD(at.item, v); })}},
        .columnRule =
            [](FormLayout& layout, int32_t) {
                // Column 0 holds the segment numbers and column 1 the demands; both columns are
                // centred.
                layout.columnWidths = {{0, 1200}, {1, 1800}};
                layout.centredColumns = {0, 1};
            },
    };
    return table;
}

}  // namespace

void frmWQ_SOD::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
