/*
 * Describes the CBOD form as one static grid over the "CBOD" and "CBOD STOIC" cards. A group
 * counts as unset while KBOD, TBOD and RBOD are all 0. The grid's column layout is replaced so
 * that one spare column sits right of the groups. Fill lays the grid and stores NBOD through the
 * constituent-group change.
 */
#include "frmWQ_BOD.h"

#include "GroupGrid.h"

namespace {

using namespace GroupGrid;

const ItemColumns& Table() {
    // Invoked at once, so the grid from CoefficientGrid can be adjusted before it is kept as the
    // static.
    static const ItemColumns table = [] {
        ItemColumns t = CoefficientGrid(
            GroupCountCell("# of CBOD Groups", "[NBOD]", GroupCount("NBOD", &clsGlobalParam::NBOD)), "BOD #",
            "CBOD group",
            Rows(
                {
                    {"CBOD5 decay rate at 20 deg C, 1/day", "[KBOD]", "CBOD", "KBOD", 0.25f},
                    {"Temperature coefficient", "[TBOD]", "CBOD", "TBOD", 1.0147f},
                    {"Ratio of BOD5 to Ultimate BOD", "[RBOD]", "CBOD", "RBOD", 1.85f},
                    {"CBOD Settling rate, m/day", "[CBODS]", "CBOD", "CBODS", 0.0f},
                    {"Stoichiometry: Ratio of P to CBOD", "[BODP]", "CBOD STOIC", "BODP", 0.004f},
                    {"Stoichiometry: Ratio of N to CBOD", "[BODN]", "CBOD STOIC", "BODN", 0.06f},
                    {"Stoichiometry: Ratio of C to CBOD", "[BODC]", "CBOD STOIC", "BODC", 0.32f},
                },
                KeysAllZero("CBOD", {"KBOD", "TBOD", "RBOD"})),
            1, 3750, 1300);
        // One spare column right of the groups, as wide as they are.
        t.extraCols = 1;
        // Replaces CoefficientGrid's column layout. The keyword column is 1200 wide and centred.
        // Columns 2 to n + 2 are 1300 wide and centred, which includes the spare column. Example:
        // 2 groups give columns 2 and 3, with the spare at 4.
        t.columns = [](FormLayout& layout, int32_t n) {
            layout.columnWidths = {{0, 3750}, {1, 1200}};
            layout.centredColumns = {1};
            for (int c = 2; c <= n + 2; ++c) {
                layout.columnWidths[c] = 1300;
                layout.centredColumns.push_back(c);
            }
        };
        return t;
    }();
    return table;
}

}  // namespace

void frmWQ_BOD::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
    // The value of the [NBOD] cell becomes the nbod constituent count.
    layout.storeCounts = StoreConstituentGroups({{"[NBOD]", &clsGlobalParam::ConstituentGroups::nbod}});
}
