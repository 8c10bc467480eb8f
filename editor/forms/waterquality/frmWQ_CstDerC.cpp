/*
 * Lays out a matrix of CDWBC switches, with one row per derived constituent, named by CDName, and
 * one column per water body. Both counts are read from the global parameters each time the form is
 * laid. Each cell goes through CDC and setCDC, and an empty switch shows OFF.
 */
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
        .cell = {.field = GlobalTableField("CDWBC", &clsGlobalParam::CDC, &clsGlobalParam::setCDC),
                 .edit = EditType::OnOff,
                 .shownDefault = WhenEmpty(std::string("OFF"))},
        .columns = MatrixColumns({.everyValueWide = true, .everyValueCentred = true, .namesCentred = false}),
    };
    return table;
}

}  // namespace

void frmWQ_CstDerC::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
