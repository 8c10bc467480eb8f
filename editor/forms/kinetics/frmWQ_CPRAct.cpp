/*
 * Lays out the print switch form as three grids stacked over the same water-body columns:
 * constituents first, then epiphyton groups, then macrophyte groups. Every switch shows "OFF" when
 * it has never been set.
 */
#include "frmWQ_CPRAct.h"

#include <algorithm>

#include "KineticsTables.h"
#include "clsControlFile.h"

using namespace KineticsTables;

void frmWQ_CPRAct::Fill(clsControlFile& cf, FormLayout& layout) {
    RequireConstituentTables(cf);
    using GP = clsGlobalParam;
    const GridValue off = std::string("OFF");
    // NCP is read once, after the check, to place the group grids below the constituent rows.
    const int32_t ncp = cf.GlobalParam.NCP();
    Matrix{
        .rowItems = [](clsControlFile& doc) { return doc.GlobalParam.NCP(); },
        .columnItems = [](clsControlFile& doc) { return doc.GlobalParam.NWB(); },
        .rowName = [](clsControlFile& doc, int32_t i) { return doc.GlobalParam.CName(i); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = "CPRWBC #",
        .columnNoun = "water body",
        .cell = WithDefault(SwitchCell("CPRWBC", &GP::CPRC, &GP::setCPRC), off),
        .columns = SwitchColumns(1300),
    }
        .Lay(cf, layout);
    // One empty row, then a row for each epiphyton and each macrophyte group, group 1 even when there
    // is none.
    const int32_t epiphyton = std::max(cf.GlobalParam.NEP(), 1);
    // Epiphyton starts at ncp + 2 and macrophytes at ncp + 2 + epiphyton: with 5 constituents and
    // 2 epiphyton groups, epiphyton takes rows 7 and 8 and macrophytes start at row 9, with row 6
    // left empty.
    GroupSwitches([](clsControlFile& doc) { return std::max(doc.GlobalParam.NEP(), 1); }, "Epiphyton #",
                  " g/m2", ncp + 2, WithDefault(SwitchCell("EPRC", &GP::EPRC, &GP::setEPRC), off))
        .Lay(cf, layout);
    GroupSwitches([](clsControlFile& doc) { return std::max(doc.GlobalParam.nmac(), 1); }, "Macrophyte #",
                  " g/m3", ncp + 2 + epiphyton,
                  WithDefault(SwitchCell("MPRWBC", &GP::MacroPRC, &GP::setMacroPRC), off))
        .Lay(cf, layout);
}
