#include "InflowSwitchForms.h"

#include "FormShapes.h"
#include "KineticsTables.h"
#include "clsControlFile.h"

namespace {

using KineticsTables::GetSwitch;
using KineticsTables::SetSwitch;

struct KindTable {
    const char* field;  // the card's field name, which heads each column with its number
    GetSwitch get;
    SetSwitch set;
    bool tributaries;
};

KindTable TableOf(InflowKind kind) {
    using GP = clsGlobalParam;
    switch (kind) {
        case InflowKind::BranchInflow:
            return {"CINBRC", &GP::CINAC, &GP::setCINAC, false};
        case InflowKind::Tributary:
            return {"CTRTRC", &GP::CTRAC, &GP::setCTRAC, true};
        case InflowKind::DistributedTributary:
            return {"CDTBRC", &GP::CDTAC, &GP::setCDTAC, false};
        case InflowKind::Precipitation:
            break;
    }
    return {"CPRBRC", &GP::CPRAC, &GP::setCPRAC, false};
}

Matrix Layout(InflowKind kind) {
    const KindTable t = TableOf(kind);
    const FormRow cell = WithDefault(KineticsTables::SwitchCell(t.field, t.get, t.set), std::string("OFF"));
    Matrix m{
        // Reading the constituent count sizes every switch table to the branches and tributaries.
        .rowItems = [](clsControlFile& cf) { return cf.GlobalParam.NCP(); },
        .columnItems =
            [tributaries = t.tributaries](clsControlFile& cf) {
                return tributaries ? cf.GlobalParam.NTR() : cf.GlobalParam.NBR();
            },
        .rowName = [](clsControlFile& cf, int32_t i) { return cf.GlobalParam.CName(i); },
        .texts = {{0, 1, "Parameter"}},
        .columnHeader = std::string(t.field) + "#",
        .columnNoun = t.tributaries ? "tributary" : "branch",
        .cell = cell,
        .columns = KineticsTables::SwitchColumns(1200),
    };
    if (t.tributaries) {
        // An empty, unheaded column follows the tributaries; with none, the first tributary's
        // column stays, empty and read-only.
        m.extraCols = 1;
        m.minCols = 3;
    }
    return m;
}

}  // namespace

void InflowSwitchForm::Fill(clsControlFile& cf, FormLayout& layout) {
    KineticsTables::RequireConstituentTables(cf);
    Layout(kind_).Lay(cf, layout);
}
