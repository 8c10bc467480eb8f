#include "frmWQ_CstActC.h"

#include <algorithm>

#include "KineticsTables.h"
#include "clsControlFile.h"

using namespace KineticsTables;

void frmWQ_CstActC::Fill(clsControlFile& cf, FormLayout& layout) {
    RequireConstituentTables(cf);
    const int32_t ncp = cf.GlobalParam.NCP();
    const int32_t nwb = cf.GlobalParam.NWB();
    // Column 2 is the computation switch on the constituent rows and the first water body's column on
    // the epiphyton rows below; one empty column closes the grid.
    Matrix{
        .rowItems = [](clsControlFile& doc) { return doc.GlobalParam.NCP(); },
        .columnItems = [](clsControlFile&) { return 1; },
        .rowName = [](clsControlFile& doc, int32_t i) { return doc.GlobalParam.CName(i); },
        .texts = {{0, 1, "Parameter"}, {0, 2, "CAC"}},
        .headerRow = -1,
        .minCols = nwb + 3,
        .cell = FormRow{.label = "CAC",
                        .field = TextField(
                            "CAC", [](clsControlFile& doc, At at) { return doc.GlobalParam.CAC(at.item); },
                            [](clsControlFile& doc, At at, std::string v) {
                                doc.GlobalParam.setCAC(at.item, std::move(v));
                            }),
                        .edit = EditType::OnOff,
                        // What the card writer writes for an empty switch.
                        .shownDefault = WhenEmpty(std::string("OFF"))},
    }
        .Lay(cf, layout);
    // An epiphyton row stands for group 1 even when there is none.
    Matrix epiphyton =
        GroupSwitches([](clsControlFile& doc) { return std::max(doc.GlobalParam.NEP(), 1); }, "Epiphyton #",
                      " g/m2", ncp + 2, SwitchCell("EPIC", &clsGlobalParam::EpiC, &clsGlobalParam::setEpiC));
    epiphyton.headerRow = ncp + 1;
    epiphyton.columnHeader = "EPIC-WB#";
    epiphyton.extraCols = 1;
    epiphyton.Lay(cf, layout);
}
