/*
 * Describes the macrophyte form as one static grid over seven cards, keyed to the "[NMC]" count
 * cell read through nmac. A group counts as unset while seven of its MAC RATE fields are 0; MHSC
 * and LRPMAC are not keys. Fill lays the grid and stores the count through setnmac alone, not
 * through the constituent-group change. A refused count comes back as a message.
 */
#include "frmWQ_Macrophyte.h"

#include "GroupGrid.h"

namespace {

using namespace GroupGrid;

const ItemColumns& Table() {
    // Example: a group with MG through MPOM at 0 but MHSC at 10 is still unset and shows every
    // fill. LRPMAC has no fill and always shows its stored value. The grid ends with two empty
    // rows, a 5900-twip label column and 1300-twip value columns.
    static const ItemColumns table = CoefficientGrid(
        GroupCountCell("# of Macrophyte Groups", "[NMC]", GroupCount("NMC", &clsGlobalParam::nmac)),
        "Macrophyte#", "macrophyte group",
        Rows(
            {
                {"Growth rate, 1/day", "[MG]", "MAC RATE", "MG", 0.3f},
                {"Dark respiration rate, 1/day", "[MR]", "MAC RATE", "MR", 0.05f},
                {"Mortality rate, 1/day", "[MM]", "MAC RATE", "MM", 0.05f},
                {"Half-saturation light intensity at the maximum photosynthetic rate (W/m2)", "[MSAT]",
                 "MAC RATE", "MSAT", 20.0f},
                {"Half-saturation constant for P uptake (mg/l)", "[MHSP]", "MAC RATE", "MHSP", 0.001f},
                {"Half-saturation constant for N uptake (mg/l)", "[MHSN]", "MAC RATE", "MHSN", 0.001f},
                {"Half-saturation constant for carbon uptake (mg/l)", "[MHSC]", "MAC RATE", "MHSC", 10.0f},
                {"Fraction of dead macrophytes which become POM", "[MPOM]", "MAC RATE", "MPOM", 0.9f},
                {"Fraction of POM which from macrophyte mortality becoming refractory POM", "[LRPMAC]",
                 "MAC RATE", "LRPMAC", std::nullopt},
                {"Fraction of phosphorus uptake obtained from sediments", "[PSED]", "MAC SED", "PSED", 0.5f},
                {"Fraction of nitrogen uptake obtained from sediments", "[NSED]", "MAC SED", "NSED", 0.5f},
                {"Threshold concentration for growth moved to next layer (mg/l)", "[MBMP]", "MAC DIST",
                 "MBMP", 40.0f},
                {"Maximum macrophyte concentration (mg/l)", "[MMAX]", "MAC DIST", "MMAX", 500.0f},
                {"Drag coefficient, CD", "[CDDRAG]", "MAC DRAG", "CDDRAG", 3.0f},
                {"Dry weight/volume ratio (g/m3)", "[DMV]", "MAC DRAG", "DMV", 7000.0f},
                {"Dry weight to surface area ratio (g/m2)", "[DWSA]", "MAC DRAG", "DWSA", 8.0f},
                {"Fraction of surface area normal to direction of flow", "[ANORM]", "MAC DRAG", "ANORM",
                 0.3f},
                {"Temperature Rates"},
                {"Lower temperature for macrophyte growth", "[MT1]", "MAC TEMP", "MT1", 5.0f},
                {"Lower temperature for max. macrophyte growth", "[MT2]", "MAC TEMP", "MT2", 15.0f},
                {"Upper temperature for max. macrophyte growth", "[MT3]", "MAC TEMP", "MT3", 25.0f},
                {"Upper temperature for macrophyte growth", "[MT4]", "MAC TEMP", "MT4", 30.0f},
                {"Fraction of macrophyte growth rate at MT1", "[MK1]", "MAC TEMP", "MK1", 0.01f},
                {"Fraction of max. macrophyte growth rate at MT2", "[MK2]", "MAC TEMP", "MK2", 0.9f},
                {"Fraction of max. macrophyte growth rate at MT3", "[MK3]", "MAC TEMP", "MK3", 0.99f},
                {"Fraction of macrophye growth rate at MT4", "[MK4]", "MAC TEMP", "MK4", 0.1f},
                {"Stoichiometry"},
                {"Fraction P", "[MP]", "MAC STOICH", "MP", 0.005f},
                {"Fraction N", "[MN]", "MAC STOICH", "MN", 0.08f},
                {"Fraction C", "[MC]", "MAC STOICH", "MC", 0.45f},
                {"Oxygen equivalent of organic matter for macrophyte respiration", "[O2MR]", "STOICH 5",
                 "O2MR", 1.1f},
                {"Oxygen equivalent of organic matter for macrophyte growth", "[O2MG]", "STOICH 5", "O2MG",
                 1.4f},
            },
            KeysAllZero("MAC RATE", {"MG", "MR", "MM", "MSAT", "MHSP", "MHSN", "MPOM"})),
        2, 5900, 1300);
    // Returns the static, so each Fill lays the same description against the current document.
    return table;
}

}  // namespace

void frmWQ_Macrophyte::Fill(clsControlFile& cf, FormLayout& layout) {
    // Lays the grid with the document's current group count.
    Table().Lay(cf, layout);
    // Stores the [NMC] value through setnmac. An invalid_argument from it becomes the message, and
    // a missing value stores nothing.
    layout.storeCounts = StoreGroupCount("[NMC]", &clsGlobalParam::setnmac);
}
