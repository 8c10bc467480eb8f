#include "frmWQ_Others.h"

#include "CardDescriptions.h"
#include "KineticsTables.h"
#include "clsControlFile.h"

namespace {

using KineticsTables::Heading;
using KineticsTables::WaterBodyRow;

// No row is fixed, so that the oxygen limit in row 0 can be edited; the water bodies' headers stand
// in row 2 beside the "IRON" heading and scroll with the rows.
const ItemColumns& Table() {
    static const ItemColumns table = [] {
        ItemColumns t = WaterBodyRateGrid(
            {
                {.label = "O2 Limits", .keyword = "[O2LIM]"},
                Heading(""),
                Heading("IRON"),
                WaterBodyRow("Iron sediment release rate", "[FER]", "IRON", "FER"),
                WaterBodyRow("Iron setting velocity, m/day", "[FES]", "IRON", "FES"),
                Heading("Sediment CO2 Release"),
                WaterBodyRow("Sediment CO2 release rate", "[CO2R]", "SED CO2", "CO2R"),
                Heading("Stoichiometry"),
                WaterBodyRow("O2 stoich. equiv. for ammonium decay", "[O2NH4]", "STOICH 1", "O2NH4"),
                WaterBodyRow("O2 stoich. equiv. for organic matter decay", "[O2OM]", "STOICH 1", "O2OM"),
                Heading("Reaeration"),
                // A type that is none of the list's words keeps its text until the user picks one.
                WaterBodyRow("Type", "[Type]", "REAERATION", "TYPE", KeywordList::WaterBodyType),
                WaterBodyRow("EQN#", "[EQN#]", "REAERATION", "EQN#"),
                WaterBodyRow("COEF1", "[COEF1]", "REAERATION", "COEF1"),
                WaterBodyRow("COEF2", "[COEF2]", "REAERATION", "COEF2"),
                WaterBodyRow("COEF3", "[COEF3]", "REAERATION", "COEF3"),
                WaterBodyRow("COEF4", "[COEF4]", "REAERATION", "COEF4"),
            },
            2, 3500, 1200);
        t.headerRow = 2;
        t.fixedRows = 0;
        return t;
    }();
    return table;
}

// The model-wide oxygen limit, in the column of the first water body.
const FormRow& OxygenLimit() {
    static const FormRow row{
        .label = "O2 Limits",
        .keyword = "[O2LIM]",
        .field = CardField(Cards::Real("O2LIM", &clsGlobalParam::O2LIM),
                           [](clsControlFile& cf, At) -> clsGlobalParam& { return cf.GlobalParam; }),
    };
    return row;
}

}  // namespace

void frmWQ_Others::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
    BindCell(layout, cf, 0, 2, OxygenLimit(), {}, "[O2LIM]", "O2 Limits [O2LIM]", "");
}
