#include "frmWQ_CstICon.h"

#include <algorithm>

#include "FormShapes.h"

namespace {

// A table of initial values (constituent or group, water body) of the global parameters.
FormRow Initial(const std::string& name, float (clsGlobalParam::*get)(int32_t, int32_t) const,
                void (clsGlobalParam::*set)(int32_t, int32_t, float)) {
    return {.label = name, .field = GlobalTableField(name, get, set)};
}

const Matrix& Table() {
    static const Matrix table{
        // Reading NCP sizes the table and gives every constituent its default name.
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NCP(); },
        .columnItems = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .rowName = [](clsControlFile& cf, int32_t c) { return cf.GlobalParam.CName(c); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "WB #",
        .rowNoun = "constituent",
        .columnNoun = "water body",
        .cell = Initial("C2IWB", &clsGlobalParam::C2I, &clsGlobalParam::setC2I),
        .columns = MatrixColumns(false, true),
        // The card of each group carries group 1 when there is none, so group 1 always has a row.
        .moreRows =
            {{.items = [](clsControlFile& cf) { return std::max(cf.GlobalParam.NEP(), 1); },
              .name = [](clsControlFile&, int32_t k) { return "Epiphyton #" + std::to_string(k) + " g/m2"; },
              .noun = "epiphyton group",
              .gapBefore = 1,
              .cell = Initial("EPICI", &clsGlobalParam::EpiCI, &clsGlobalParam::setEpiCI)},
             {.items = [](clsControlFile& cf) { return std::max(cf.GlobalParam.nmac(), 1); },
              .name = [](clsControlFile&, int32_t k) { return "Macrophyte#" + std::to_string(k) + " g/m3"; },
              .noun = "macrophyte group",
              .cell = Initial("MACWBCI", &clsGlobalParam::macroCI, &clsGlobalParam::setmacroCI)}},
    };
    return table;
}

}  // namespace

void frmWQ_CstICon::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
