/*
 * Describes the organic matter form once, as a static grid of per-water-body rows, and lays that
 * grid out on every Fill. The stoichiometry rows and the temperature-multiplier rows get defaults.
 * Each group shows its defaults only when all its members are 0 for that water body, as judged by
 * a predicate that AllZero builds from member pointers.
 */
#include "frmWQ_Organic.h"

#include <initializer_list>

#include "KineticsTables.h"
#include "clsControlFile.h"

namespace {

using KineticsTables::Heading;
using KineticsTables::WaterBodyRow;

// A water body whose fractions (or multipliers) are all 0 has never been given any: it is shown the
// whole set of defaults, which OK stores. One value set keeps the group as stored, zeros included.
std::function<bool(clsControlFile&, At)> AllZero(std::initializer_list<float clsWaterBody::*> group) {
    // The initializer list is copied into a vector because the list's backing array ends with this
    // call, while the returned predicate is called long after.
    return [fields = std::vector<float clsWaterBody::*>(group)](clsControlFile& cf, At at) {
        const clsWaterBody& wb = cf.WaterBodies.WaterBody(at.item);
        // Any nonzero member ends the check: a water body with ORGP 0.01 and the other three
        // fractions at 0 keeps all four as stored, the zeros included.
        for (float clsWaterBody::*f : fields)
            if (wb.*f != 0.0f) return false;
        return true;
    };
}

const ItemColumns& Table() {
    // The grid is built on the first call and kept. Its lambdas hold no document and read one only
    // through the cf they are given at each call.
    static const ItemColumns table = [] {
        using WB = clsWaterBody;
        // All rows of a group share one predicate, so they switch to defaults together. With all
        // four fractions at 0, a water body shows 0.005, 0.08, 0.45 and 0.0.
        const auto stoichiometry = AllZero({&WB::ORGP, &WB::ORGN, &WB::ORGC, &WB::ORGSI});
        const auto temperature = AllZero({&WB::OMT1, &WB::OMT2, &WB::OMK1, &WB::OMK2});
        return WaterBodyRateGrid(
            {
                Heading("Dissolved Organic Matter"),
                WaterBodyRow("Labile DOM decay rate, 1/day", "[LDOMDK]", "DOM", "LDOMDK"),
                WaterBodyRow("Labile to refractory decay rate, 1/day", "[RDOMDK]", "DOM", "RDOMDK"),
                WaterBodyRow("Maximum refractory decay rate, 1/day", "[LRDDK]", "DOM", "LRDDK"),
                Heading("Particulate Organic Matter"),
                WaterBodyRow("Labile POM decay rate, 1/day", "[LPOMDK]", "POM", "LPOMDK"),
                WaterBodyRow("Labile to refractory decay rate, 1/day", "[RPOMDK]", "POM", "RPOMDK"),
                WaterBodyRow("Maximum refractory decay rate, 1/day", "[LRPDK]", "POM", "LRPDK"),
                WaterBodyRow("Settling rate, m/day", "[POMS]", "POM", "POMS"),
                Heading("Organic Matter Stoichiometry"),
                WithDefault(WaterBodyRow("Fraction P", "[ORGP]", "OM STOIC", "ORGP"), 0.005f, stoichiometry),
                WithDefault(WaterBodyRow("Fraction N", "[ORGN]", "OM STOIC", "ORGN"), 0.08f, stoichiometry),
                WithDefault(WaterBodyRow("Fraction C", "[ORGC]", "OM STOIC", "ORGC"), 0.45f, stoichiometry),
                WithDefault(WaterBodyRow("Fraction Si", "[ORGSI]", "OM STOIC", "ORGSI"), 0.0f, stoichiometry),
                Heading("Organic Rate Multiplier"),
                WithDefault(WaterBodyRow("Lower Temperature for OM decay", "[OMT1]", "OM RATE", "OMT1"), 5.0f,
                            temperature),
                WithDefault(WaterBodyRow("Upper Temperature for OM decay", "[OMT2]", "OM RATE", "OMT2"),
                            20.0f, temperature),
                WithDefault(WaterBodyRow("Fraction of OM decay rate at OMT1", "[OMK1]", "OM RATE", "OMK1"),
                            0.05f, temperature),
                WithDefault(WaterBodyRow("Fraction of OM decay rate at OMT2", "[OMK2]", "OM RATE", "OMK2"),
                            0.99f, temperature),
            },
            1);
    }();
    return table;
}

}  // namespace

// The same static grid serves every document; only the layout step reads cf.
void frmWQ_Organic::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
