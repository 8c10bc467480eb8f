/*
 * Lays out the nutrient form with one column per water body and rows grouped under section titles.
 * Each rate is bound, by card name and field name, to the kinetic cards of the water body in its
 * column. The table is built once and shared, and Fill lays it for the document at hand.
 */
#include "frmWQ_Nutrient.h"

#include "FormShapes.h"

namespace {

// Field `name` of the nutrient card `card` of water body `at.item`.
FormField Nutrient(std::string_view card, std::string_view name) {
    // Looks up the field on the named kinetic card. The water body comes from at.item, so the same
    // field serves every column.
    return CardField(
        FindField(clsWaterBodies::KineticCards(), card, name),
        [](clsControlFile& cf, At at) -> clsWaterBody& { return cf.WaterBodies.WaterBody(at.item); });
}

// A row of a coefficient of card `card`, its keyword the field's name in brackets.
FormRow Rate(std::string label, std::string_view card, std::string_view name) {
    // The keyword is the field name in brackets: NH4DK gives [NH4DK].
    return {std::move(label), "[" + std::string(name) + "]", Nutrient(card, name)};
}

// The title of a section, alone in its row.
FormRow Section(std::string title) {
    // The row carries only a label, with no keyword or field, so it shows its title alone.
    return {std::move(title)};
}

// Every Rate names its own card, so a row moved into another section keeps its card. The six
// sections follow the cards PHOSPHOR, AMMONIUM, NH4 RATE, NITRATE, NO3 RATE and SILICA in that
// order.
const ItemColumns& Table() {
    // The first section's title stands in the heading row.
    static const ItemColumns table = WaterBodyRateGrid(
        {
            Section("Phosphorus"),
            Rate("Sediment Release rate", "PHOSPHOR", "PO4R"),
            Rate("Partitioning coef. for suspended solids", "PHOSPHOR", "PARTP"),
            Section("Ammonium"),
            Rate("Sediment release rate", "AMMONIUM", "NH4R"),
            Rate("Ammonium decay rate, 1/day", "AMMONIUM", "NH4DK"),
            Section("Ammonium rate multipliers"),
            Rate("Lower temperature for ammonium decay", "NH4 RATE", "NH4T1"),
            Rate("Upper temperature for ammonium decay", "NH4 RATE", "NH4T2"),
            Rate("Frac. of nitrification rate at NH4T1", "NH4 RATE", "NH4K1"),
            Rate("Frac. of nitrification rate at NH4T2", "NH4 RATE", "NH4K2"),
            Section("Nitrate"),
            Rate("Nitrate decay rate", "NITRATE", "NO3DK"),
            Rate("Nitrate sediment diffusion rate", "NITRATE", "NO3S"),
            Rate("Frac NO3 diffused converted to SedORGN", "NITRATE", "FNO3SED"),
            Section("Nitrate rate multipliers"),
            Rate("Lower temperature for nitrate decay", "NO3 RATE", "NO3T1"),
            Rate("Upper temperature for nitrate decay", "NO3 RATE", "NO3T2"),
            Rate("Frac. of denitrification rate at NO3T1", "NO3 RATE", "NO3K1"),
            Rate("Frac. of denitrification rate at NO3T2", "NO3 RATE", "NO3K2"),
            Section("Silica"),
            Rate("Dissolved silica release rate (frac. of SOD)", "SILICA", "DSIR"),
            Rate("Particulate silica settling velocity, m/day", "SILICA", "PSIS"),
            Rate("Particulate silica decay, 1/day", "SILICA", "PSIDK"),
            Rate("Silica partitioning coefficient", "SILICA", "PARTSI"),
        },
        0, 3750, 1200);
    return table;
}

}  // namespace

void frmWQ_Nutrient::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
