/*
 * Describes the sediment form once, as a static grid of per-water-body rows drawn from the
 * SEDIMENT and SOD RATE cards, and lays it out on every Fill. The three switches go through
 * Switch, which shows an unset value as "OFF". The numeric rows have no default.
 */
#include "frmWQ_SODRate.h"

#include "KineticsTables.h"

namespace {

using KineticsTables::Heading;
using KineticsTables::WaterBodyRow;

// A switch never set shows "OFF", which OK stores.
FormRow Switch(std::string label, std::string keyword, std::string_view field) {
    // Each switch is an ON/OFF field of the SEDIMENT card with the string "OFF" as its shown
    // default, so a water body that was never given the switch shows OFF, and OK writes it.
    return WithDefault(WaterBodyRow(std::move(label), std::move(keyword), "SEDIMENT", field, EditType::OnOff),
                       std::string("OFF"));
}

const ItemColumns& Table() {
    // A function-local static, so the card fields are looked up once, on first use, and shared by
    // every later Fill.
    static const ItemColumns table = WaterBodyRateGrid(
        {
            Heading("Sediment"),
            Switch("First order sediment decay", "[SEDC]", "SEDC"),
            Switch("Print sediment", "[PRNSC]", "SEDPRC"),
            WaterBodyRow("Initial sediment concentration, g/m^3", "[SEDCI]", "SEDIMENT", "SEDCI"),
            WaterBodyRow("Sediment settling or focusing velocity, m/d", "[SEDS]", "SEDIMENT", "SEDS"),
            WaterBodyRow("Sediment decay rate, 1/day", "[SEDK]", "SEDIMENT", "SEDK"),
            WaterBodyRow("Fraction of SOD", "[FSOD]", "SEDIMENT", "FSOD"),
            WaterBodyRow("Fraction of SED", "[FSED]", "SEDIMENT", "FSED"),
            WaterBodyRow("Sediment burial rate, 1/day", "[SEDBR]", "SEDIMENT", "SEDBR"),
            Switch("Turn ON/OFF dynamic sediment K", "[DYNSEDK]", "DYNSEDK"),
            Heading("SOD Temperature rate multipliers"),
            WaterBodyRow("Lower temperature for sediment decay", "[SODT1]", "SOD RATE", "SODT1"),
            WaterBodyRow("Upper temperature for sediment decay", "[SODT2]", "SOD RATE", "SODT2"),
            WaterBodyRow("Frac. of sediment rate at SODT1", "[SODK1]", "SOD RATE", "SODK1"),
            WaterBodyRow("Frac. of sediment rate at SODT2", "[SODK2]", "SOD RATE", "SODK2"),
        },
        1);
    return table;
}

}  // namespace

// The document is read only while laying out; the grid itself never changes.
void frmWQ_SODRate::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
