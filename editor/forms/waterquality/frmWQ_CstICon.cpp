#include "frmWQ_CstICon.h"

#include <algorithm>

#include "FormShapes.h"

namespace {

// A table of initial values (constituent or group, water body) of the global parameters.
FormRow Initial(const std::string& name, float (clsGlobalParam::*get)(int32_t, int32_t) const,
                void (clsGlobalParam::*set)(int32_t, int32_t, float)) {
    return {.label = name, .field = GlobalTableField(name, get, set)};
}

// The constituents' table under a header of the water bodies.
const Matrix& Constituents() {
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
        .columns = MatrixColumns({.everyValueCentred = true}),
    };
    return table;
}

// The rows of a kind of group from `firstRow` on, without numbers or header. The card of each group
// carries group 1 when there is none, so group 1 always has a row.
Matrix Groups(int32_t (clsGlobalParam::*count)(), std::string label, std::string unit, std::string noun,
              int firstRow, FormRow cell) {
    return Matrix{
        .rowItems = [count](clsControlFile& cf) { return std::max((cf.GlobalParam.*count)(), 1); },
        .columnItems = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .rowName = [label, unit](clsControlFile&, int32_t k) { return label + std::to_string(k) + unit; },
        .headerRow = -1,
        .firstRow = firstRow,
        .numberCol = -1,
        .rowNoun = std::move(noun),
        .columnNoun = "water body",
        .cell = std::move(cell),
    };
}

}  // namespace

void frmWQ_CstICon::Fill(clsControlFile& cf, FormLayout& layout) {
    Constituents().Lay(cf, layout);
    // One empty row, then the epiphyton groups and directly below them the macrophyte groups.
    const int epiphyton = cf.GlobalParam.NCP() + 2;
    const int macrophytes = epiphyton + std::max(cf.GlobalParam.NEP(), 1);
    Groups(&clsGlobalParam::NEP, "Epiphyton #", " g/m2", "epiphyton group", epiphyton,
           Initial("EPICI", &clsGlobalParam::EpiCI, &clsGlobalParam::setEpiCI))
        .Lay(cf, layout);
    Groups(&clsGlobalParam::nmac, "Macrophyte#", " g/m3", "macrophyte group", macrophytes,
           Initial("MACWBCI", &clsGlobalParam::macroCI, &clsGlobalParam::setmacroCI))
        .Lay(cf, layout);
}
