/*
 * Lays two group grids one below the other. The generic-constituent block starts at row 0, and the
 * suspended-solids block has its count at row 7. The generic block has no fills. Each solids row
 * decides per cell whether to show its fill, based on the resuspension switch and its own value.
 * Fill sizes the solids block's spare columns from both counts, then stores NGC and NSS together
 * in one constituent-group change.
 */
#include "frmWQ_ColiSS.h"

#include "GroupGrid.h"

namespace {

using namespace GroupGrid;

const ItemColumns& Generic() {
    // No generic row has a fill, so Rows never consults the empty Unset passed here. No empty rows
    // follow.
    static const ItemColumns table = CoefficientGrid(
        GroupCountCell("# of Generic Groups", "[NGC]", GroupCount("NGC", &clsGlobalParam::NGC)), "GC #",
        "generic constituent",
        Rows(
            {
                {"Generic Q10", "[C_ARBQ10]", "GENERIC", "CGQ10"},
                {"Generic Zero Order Decay Rate, mg/l/day", "[CG0DK]", "GENERIC", "CG0DK"},
                {"Generic 1st Order Decay Rate, 1/day", "[CG1DK]", "GENERIC", "CG1DK"},
                {"Generic Settling Rate, m/day", "[CGS]", "GENERIC", "CGS"},
            },
            {}),
        0, 4500, 1300);
    return table;
}

// A group whose resuspension switch was never set shows "OFF", and working settling values where
// they are 0; OK stores them. A group with its switch set is shown as stored, zeros included.
bool SwitchUnset(clsControlFile& cf, At at) {
    // An empty SEDRC string means the group's switch was never written.
    return cf.GlobalParam.SEDRC(at.item).empty();
}

FormRow SolidsRow(std::string label, std::string keyword, std::string_view field, GridValue fill,
                  int32_t edit = 0) {
    FormRow row{.label = std::move(label),
                .keyword = std::move(keyword),
                .field = GroupField("S SOLIDS", field),
                .edit = edit};
    // A cell shows its fill only when the switch is unset and its own value is 0 or not a float.
    // Example: with SEDRC empty, SSS 0.5 shows 0.5, while SSS 0 shows 1.0. The SEDRC row holds
    // text, so it shows "OFF" while the switch is unset.
    row.shownDefault = WhenUnset(std::move(fill), [value = row.field](clsControlFile& cf, At at) {
        const GridValue v = value.get(cf, at);
        const float* f = std::get_if<float>(&v);
        return SwitchUnset(cf, at) && (f == nullptr || *f == 0.0f);
    });
    return row;
}

ItemColumns Solids() {
    ItemColumns t = CoefficientGrid(
        GroupCountCell("# of Suspended Solids Groups", "[NSS]", GroupCount("NSS", &clsGlobalParam::NSS)),
        "SS#", "suspended-solids group",
        {
            SolidsRow("Suspended Solids Settling Rate, m/day", "[SSS]", "SSS", 1.0f),
            SolidsRow("Sediment Resuspension Control", "[SEDRC]", "SEDRC", std::string("OFF"),
                      EditType::OnOff),
            SolidsRow("Critical Shear Velocity for Resuspension, m/s", "[TAUCR]", "TAUCR", 0.00001f),
        },
        0, 4500, 1300);
    // Puts the solids count at row 7, its header at row 8 and its coefficients from row 9. This
    // places it below the generic block, whose four rows fill rows 2 to 5.
    t.countRow = 7;
    t.headerRow = 8;
    t.firstRow = 9;
    return t;
}

}  // namespace

void frmWQ_ColiSS::Fill(clsControlFile& cf, FormLayout& layout) {
    // Both counts are read from the document before either block is laid.
    const int32_t generic = cf.GlobalParam.NGC();
    const int32_t solids = cf.GlobalParam.NSS();
    Generic().Lay(cf, layout);
    // The grid is as wide as both counts together call for, the suspended solids' columns included.
    ItemColumns s = Solids();
    // Example: 3 generic and 2 solids groups give columns 8, and the solids block gets 8 - 4 = 4
    // extra columns. With 0 generic groups, 2 solids groups give 6 - 4 = 2.
    const int32_t columns = generic > 0 ? generic + solids + 3 : solids + 4;
    s.extraCols = columns - (solids > 0 ? solids + 2 : 3);
    // Ignores the count it is handed. It sets widths for columns 0 to 2 and centres columns 1 to
    // generic + 2, and clearing first keeps any column from appearing twice.
    s.columns = [generic](FormLayout& l, int32_t) {
        l.columnWidths = {{0, 4500}, {1, 1200}, {2, 1300}};
        l.centredColumns.clear();
        for (int c = 1; c <= generic + 2; ++c) l.centredColumns.push_back(c);
    };
    s.Lay(cf, layout);
    // Both ids go to one store, so NGC and NSS are checked and changed as a single
    // constituent-group change.
    layout.storeCounts = StoreConstituentGroups({{"[NGC]", &clsGlobalParam::ConstituentGroups::ngc},
                                                 {"[NSS]", &clsGlobalParam::ConstituentGroups::nss}});
}
