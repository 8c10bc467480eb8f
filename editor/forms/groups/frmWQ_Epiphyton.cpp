/*
 * Describes the epiphyton form as one static grid over five cards. Its unset test takes seven EPI
 * RATE keys and ESAT from EPI HALF, so it needs the overload that takes built fields. Fill lays
 * the grid. The NEP count is stored through its own setter, not through the constituent-group
 * change the constituent forms use. A refused count comes back as the store's message.
 */
#include "frmWQ_Epiphyton.h"

#include "GroupGrid.h"

namespace {

using namespace GroupGrid;

const ItemColumns& Table() {
    // Example: a group with all eight keys at 0 but EHS at 15 is still unset, so it shows every
    // fill, EHS's 15 included. EHSSI and ESI fill with 0, which OK stores. One empty row follows,
    // under a 5400-twip label column.
    static const ItemColumns table = CoefficientGrid(
        GroupCountCell("# of Epiphyton Groups", "[NEP]", GroupCount("NEP", &clsGlobalParam::NEP)),
        "Epiphyton#", "epiphyton group",
        Rows(
            {
                {"Ephiphyton growth rate, 1/day", "[EG]", "EPI RATE", "EG", 2.0f},
                {"Epiphyton dark respiration rate, 1/day", "[ER]", "EPI RATE", "ER", 0.04f},
                {"Epiphyton excretion rate, 1/day", "[EE]", "EPI RATE", "EE", 0.04f},
                {"Epiphyton mortality rate, 1/day", "[EM]", "EPI RATE", "EM", 0.1f},
                {"Epiphyton burial rate, 1/day", "[EB]", "EPI RATE", "EB", 0.001f},
                {"Epiphyton half-saturation P", "[EHSP]", "EPI RATE", "EHSP", 0.002f},
                {"Epiphyton half-saturation N", "[EHSN]", "EPI RATE", "EHSN", 0.002f},
                {"Epiphyton half-saturation SI", "[EHSSI]", "EPI RATE", "EHSSI", 0.0f},
                {"Epiphyton Light Saturation, W/m^2", "[ESAT]", "EPI HALF", "ESAT", 150.0f},
                {"Epiphyton Half Saturation Biomass Limitation, g/m^2", "[EHS]", "EPI HALF", "EHS", 15.0f},
                // The card holds the equation's number as a whole number.
                {"Epiphyton Ammonia Preference Equation 1 or 2", "[ENEQN]", "EPI HALF", "ENEQN", 1.0f,
                 EditType::Integer},
                {"Epiphyton Ammonia Preference Factor, g/m^3", "[ENPR]", "EPI HALF", "ENPR", 0.001f},
                {"Temperature Rates"},
                {"Lower temperature for epiphyton growth", "[ET1]", "EPI TEMP", "ET1", 5.0f},
                {"Lower temperature for max. epiphyton growth", "[ET2]", "EPI TEMP", "ET2", 15.0f},
                {"Upper temperature for max. epiphyton growth", "[ET3]", "EPI TEMP", "ET3", 25.0f},
                {"Upper temperature for epiphyton growth", "[ET4]", "EPI TEMP", "ET4", 30.0f},
                {"Fraction of epiphyton growth rate at AT1", "[EK1]", "EPI TEMP", "EK1", 0.01f},
                {"Fraction of max. epiphyton growth rate at AT2", "[EK2]", "EPI TEMP", "EK2", 0.9f},
                {"Fraction of max. epiphyton growth rate at AT3", "[EK3]", "EPI TEMP", "EK3", 0.99f},
                {"Fraction of epiphyton growth rate at AT4", "[EK4]", "EPI TEMP", "EK4", 0.1f},
                {"Stoichiometry"},
                {"Fraction P", "[EP]", "EPI STOI", "EP", 0.005f},
                {"Fraction N", "[EN]", "EPI STOI", "EN", 0.08f},
                {"Fraction C", "[EC]", "EPI STOI", "EC", 0.45f},
                {"Fraction Si", "[ESI]", "EPI STOI", "ESI", 0.0f},
                {"Chlorophyll-algae ratio", "[ECHLA]", "EPI STOI", "ECHLA", 65.0f},
                {"Frac. algae lost by mortality to POM", "[EPOM]", "EPI STOI", "EPOM", 0.8f},
                {"Oxygen equivalent of organic matter for epiphyton respiration", "[O2ER]", "STOICH 3",
                 "O2ER", 1.1f},
                {"Oxygen equivalent of organic matter for epiphyton growth", "[O2EG]", "STOICH 3", "O2EG",
                 1.4f},
            },
            KeysAllZero({GroupField("EPI RATE", "EG"), GroupField("EPI RATE", "ER"),
                         GroupField("EPI RATE", "EE"), GroupField("EPI RATE", "EM"),
                         GroupField("EPI RATE", "EB"), GroupField("EPI RATE", "EHSP"),
                         GroupField("EPI RATE", "EHSN"), GroupField("EPI HALF", "ESAT")})),
        1, 5400, 1300);
    // Returns the static, so each Fill lays the same description against the current document.
    return table;
}

}  // namespace

void frmWQ_Epiphyton::Fill(clsControlFile& cf, FormLayout& layout) {
    // Lays the grid. The count row's value comes from NEP through the grid's count cell.
    Table().Lay(cf, layout);
    // The id matches the count cell's keyword. When no [NEP] value is given, nothing is stored and
    // the store reports success.
    layout.storeCounts = StoreGroupCount("[NEP]", &clsGlobalParam::setNEP);
}
