/*
 * Describes the algal form with one grid, built on first use and kept for the program's life. The
 * grid has the NAL count cell, one column per algal group, coefficient rows from four cards, and a
 * fill for each coefficient shown for a group whose ALGAL RATE keys are all 0. Fill lays that grid
 * for the document. It also queues a light-extinction value for each group still unset. Finally it
 * installs a count store that changes NAL through the constituent-group change, so per-group
 * settings follow their groups.
 */
#include "frmWQ_Algae.h"

#include "GroupGrid.h"

namespace {

using namespace GroupGrid;

// A group is set up once one of its rates other than the silica half-saturation is not 0.
const Unset& NeverSetUp() {
    // Only ALGAL RATE fields are keys. Example: a group with all eight keys at 0 but AT1 at 5
    // still counts as unset and shows its fills. Built once, so the grid's rows and Fill share one
    // test.
    static const Unset unset =
        KeysAllZero("ALGAL RATE", {"AG", "AR", "AE", "AM", "AS", "AHSP", "AHSN", "ASAT"});
    return unset;
}

const ItemColumns& Table() {
    // AHSSI has no fill, so an unset group shows its stored half-saturation. The final arguments
    // give one empty row below the table, a label column of 5000 twips and value columns of 900.
    static const ItemColumns table = CoefficientGrid(
        GroupCountCell("# of Algae Groups", "[NAL]", GroupCount("NAL", &clsGlobalParam::NAL)), "Algae #",
        "algal group",
        Rows(
            {
                {"Algal growth rate, 1/day", "[AG]", "ALGAL RATE", "AG", 2.5f},
                {"Algal dark respiration rate, 1/day", "[AR]", "ALGAL RATE", "AR", 0.04f},
                {"Algal excretion rate, 1/day", "[AE]", "ALGAL RATE", "AE", 0.04f},
                {"Algal mortality rate, 1/day", "[AM]", "ALGAL RATE", "AM", 0.01f},
                {"Algal settling rate, 1/day", "[AS]", "ALGAL RATE", "AS", 0.01f},
                {"Algal half-saturation P", "[AHSP]", "ALGAL RATE", "AHSP", 0.003f},
                {"Algal half-saturation N", "[AHSN]", "ALGAL RATE", "AHSN", 0.01f},
                {"Algal half-saturation SI", "[AHSSI]", "ALGAL RATE", "AHSSI", std::nullopt},
                {"Algal Light Saturation, W/m^2", "[ASAT]", "ALGAL RATE", "ASAT", 75.0f},
                {"Temperature Rates"},
                {"Lower temperature for algal growth", "[AT1]", "ALGAL TEMP", "AT1", 5.0f},
                {"Lower temperature for max. algal growth", "[AT2]", "ALGAL TEMP", "AT2", 15.0f},
                {"Upper temperature for max. algal growth", "[AT3]", "ALGAL TEMP", "AT3", 25.0f},
                {"Upper temperature for algal growth", "[AT4]", "ALGAL TEMP", "AT4", 30.0f},
                {"Fraction of algal growth rate at AT1", "[AK1]", "ALGAL TEMP", "AK1", 0.01f},
                {"Fraction of max. algal growth rate at AT2", "[AK2]", "ALGAL TEMP", "AK2", 0.9f},
                {"Fraction of max. algal growth rate at AT3", "[AK3]", "ALGAL TEMP", "AK3", 0.99f},
                {"Fraction of algal growth rate at AT4", "[AK4]", "ALGAL TEMP", "AK4", 0.1f},
                {"Stoichiometry"},
                {"Fraction P", "[ALGP]", "ALG STOI", "ALGP", 0.005f},
                {"Fraction N", "[ALGN]", "ALG STOI", "ALGN", 0.08f},
                {"Fraction C", "[ALGC]", "ALG STOI", "ALGC", 0.45f},
                {"Fraction Si", "[ALGSI]", "ALG STOI", "ALGSI", 0.0f},
                {"Chlorophyll-algae ratio", "[ACHLA]", "ALG STOI", "ACHLA", 100.0f},
                {"Frac. algae lost by mortality to POM", "[ALPOM]", "ALG STOI", "ALPOM", 0.8f},
                // The card holds the equation's number as a whole number: a fraction would not
                // survive the next save.
                {"Ammonia Preference Factor Equation 1 or 2", "[ANEQN]", "ALG STOI", "ANEQN", 1.0f,
                 EditType::Integer},
                {"Ammonia Half Saturation Coefficient for Ammonia-Nitrate Preference EQN 2", "[ANPR]",
                 "ALG STOI", "ANPR", 0.001f},
                // Each label names what its field holds.
                {"Oxygen equivalent for organic matter for algae respiration", "[O2AR]", "STOICH 2", "O2AR",
                 1.1f},
                {"Oxygen equivalent for organic matter for algae growth", "[O2AG]", "STOICH 2", "O2AG", 1.4f},
            },
            NeverSetUp()),
        1, 5000, 900);
    // Returns the static, so each Fill lays the same description against the current document.
    return table;
}

}  // namespace

void frmWQ_Algae::Fill(clsControlFile& cf, FormLayout& layout) {
    // The unset test below runs on the document as it is now, before OK stores any fills. Once
    // they are stored, the group no longer tests as unset.
    Table().Lay(cf, layout);
    // A group set up here also gets the light extinction that the extinction form edits.
    for (int32_t g = 1, n = cf.GlobalParam.NAL(); g <= n; ++g)
        if (NeverSetUp()(cf, {g}))
            layout.alsoStore.push_back([g](clsControlFile& doc) { doc.GlobalParam.setEXA(g, 0.2f); });
    // The value of the [NAL] count cell becomes the nal count of the constituent groups.
    layout.storeCounts = StoreConstituentGroups({{"[NAL]", &clsGlobalParam::ConstituentGroups::nal}});
}
