/*
 * Describes the zooplankton form. A static list of coefficients is followed by two blocks of
 * preference rows, one row per algal group and one per zooplankton group. Because those blocks
 * depend on NAL and nzoo, the grid is built afresh on each Fill, not kept static. Coefficients and
 * preferences alike show their fills while a group's ZOOP RATE keys are all 0. The NZP count is
 * stored through the constituent-group change.
 */
#include "frmWQ_Zooplankton.h"

#include "GroupGrid.h"

namespace {

using namespace GroupGrid;

const Unset& NeverSetUp() {
    // Only ZOOP RATE fields are keys. Temperature, stoichiometry and preference values play no
    // part in the test.
    static const Unset unset =
        KeysAllZero("ZOOP RATE", {"ZG", "ZR", "ZM", "ZEFF", "PREFP", "ZOOMIN", "ZS2P"});
    return unset;
}

const std::vector<Coefficient>& Coefficients() {
    // Built once. ZT1 fills with 0, which OK stores like any other fill.
    static const std::vector<Coefficient> table{
        {"Zooplankton growth rate, 1/day", "[ZG]", "ZOOP RATE", "ZG", 1.5f},
        {"Zooplankton respiration rate, 1/day", "[ZR]", "ZOOP RATE", "ZR", 0.1f},
        {"Zooplankton mortality rate, 1/day", "[ZM]", "ZOOP RATE", "ZM", 0.01f},
        {"Zooplankton assimilation efficiency [-]", "[ZEFF]", "ZOOP RATE", "ZEFF", 0.5f},
        {"Zooplankton preference factor for detritus(POM) [-]", "[PREFP]", "ZOOP RATE", "PREFP", 0.5f},
        {"Zooplankton threshold food concentration at which feeding begins, g/m3", "[ZOOMIN]", "ZOOP RATE",
         "ZOOMIN", 0.01f},
        {"Zooplankton half-saturation constant for food concentration, g/m3", "[ZS2P]", "ZOOP RATE", "ZS2P",
         0.03f},
        {"Temperature Rates"},
        {"Lower temperature for zooplankton growth", "[ZT1]", "ZOOP TEMP", "ZT1", 0.0f},
        {"Lower temperature for max. zooplankton growth", "[ZT2]", "ZOOP TEMP", "ZT2", 15.0f},
        {"Upper temperature for max. zooplankton growth", "[ZT3]", "ZOOP TEMP", "ZT3", 20.0f},
        {"Upper temperature for zooplankton growth", "[ZT4]", "ZOOP TEMP", "ZT4", 36.0f},
        {"Fraction of zooplankton growth rate at ZT1", "[ZK1]", "ZOOP TEMP", "ZK1", 0.01f},
        {"Fraction of max. zooplankton growth rate at ZT2", "[ZK2]", "ZOOP TEMP", "ZK2", 0.99f},
        {"Fraction of max. zooplankton growth rate at ZT3", "[ZK3]", "ZOOP TEMP", "ZK3", 0.99f},
        {"Fraction of zooplankton growth rate at ZT4", "[ZK4]", "ZOOP TEMP", "ZK4", 0.1f},
        {"Stoichiometry"},
        {"Fraction P", "[ZP]", "ZOOP STOI", "ZP", 0.015f},
        {"Fraction N", "[ZN]", "ZOOP STOI", "ZN", 0.08f},
        {"Fraction C", "[ZC]", "ZOOP STOI", "ZC", 0.45f},
        {"Oxygen equivalent of organic matter for zooplankton respiration", "[O2ZR]", "STOICH 4", "O2ZR",
         1.1f},
    };
    return table;
}

// The preferences of group k (the column) for prey group `element` (the row), 0.5 for a group never
// set up.
using Preference = float (clsGlobalParam::*)(int32_t, int32_t) const;
using SetPreference = void (clsGlobalParam::*)(int32_t, int32_t, float);
FormRow PreferenceRow(std::string label, std::string keyword, int32_t prey, Preference get,
                      SetPreference set) {
    // The label column shows the keyword in brackets, while the field is named by the bare
    // keyword.
    FormRow row{.label = std::move(label), .keyword = "[" + keyword + "]"};
    // Reads and writes the preference of the column's group (at.item) for the row's prey
    // (at.element).
    row.field = RealField(
        std::move(keyword),
        [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.item, at.element); },
        [set](clsControlFile& cf, At at, float v) { (cf.GlobalParam.*set)(at.item, at.element, v); });
    // Gives the row its prey number, so each row of a block addresses a different prey group.
    row.at = {1, prey};
    // The test looks at the group's rates, not at this preference. A group with its rates all 0
    // shows 0.5 even where a preference is stored.
    row.shownDefault = WhenUnset(0.5f, NeverSetUp());
    return row;
}

}  // namespace

// The preference blocks follow the coefficients, one row per algal and per zooplankton group, so the
// table is built for the counts the document holds.
void frmWQ_Zooplankton::Fill(clsControlFile& cf, FormLayout& layout) {
    // Counts are read now. A count changed in the grid adds or drops preference rows only when the
    // form is filled again.
    const int32_t zoo = cf.GlobalParam.nzoo();
    const int32_t algae = cf.GlobalParam.NAL();
    std::vector<FormRow> rows = Rows(Coefficients(), NeverSetUp());
    // A sub-heading with a label only, so it has no field.
    rows.push_back({.label = "Preference factor for Algae"});
    // Prey groups are numbered from 1. With no algal groups, only the heading appears.
    for (int32_t a = 1; a <= algae; ++a)
        rows.push_back(PreferenceRow("Algae #" + std::to_string(a), "PREFA", a, &clsGlobalParam::zooprefa,
                                     &clsGlobalParam::setzooprefa));
    rows.push_back({.label = "Preference factor for Zooplankton"});
    for (int32_t p = 1; p <= zoo; ++p)
        rows.push_back(PreferenceRow("Zooplankton #" + std::to_string(p), "PREFZ", p,
                                     &clsGlobalParam::zooprefz, &clsGlobalParam::setzooprefz));
    // Built and laid at once, with two empty rows, a 6000-twip label column and 1350-twip value
    // columns.
    CoefficientGrid(
        GroupCountCell("# of Zooplankton Groups", "[NZP]", GroupCount("NZP", &clsGlobalParam::nzoo)), "Zoop#",
        "zooplankton group", std::move(rows), 2, 6000, 1350)
        .Lay(cf, layout);
    // The value of the [NZP] cell becomes the nzoo constituent count.
    layout.storeCounts = StoreConstituentGroups({{"[NZP]", &clsGlobalParam::ConstituentGroups::nzoo}});
}
