/*
 * Lays out a matrix of CFWBC switches, with one row per flux, named by CFName, and one column per
 * water body. Both counts are read each time the form is laid. Each cell goes through CFC and
 * setCFC, an empty switch shows OFF, and the columns take MatrixColumns' plain settings.
 */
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
        .cell = {.field = GlobalTableField("CFWBC", &clsGlobalParam::CFC, &clsGlobalParam::setCFC),
                 .edit = EditType::OnOff,
                 .shownDefault = WhenEmpty(std::string("OFF"))},
        .columns = MatrixColumns(),
    };
    return table;
}

}  // namespace

void frmWQ_CstFlxC::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
