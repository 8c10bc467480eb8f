/*
 * Builds the pieces the kinetics forms share: the count check that must pass before any
 * constituent switch table is laid out, fields and rows bound to one water body's
 * kinetic-coefficient card, ON/OFF cells over the global switch tables, and the grid of group
 * switches over the water bodies with its column widths. RequireConstituentTables reads NCP, NBR
 * and NWB from the document and hands them to CountProblem, so a form calls it first and lays
 * nothing out when it throws.
 */
#include "KineticsTables.h"

#include <stdexcept>

#include "CardDescriptions.h"
#include "clsControlFile.h"

namespace KineticsTables {

// The checks run in order and only the first failing one is reported: with NCP over the limit and
// NBR 0, the message names NCP alone.
std::optional<std::string> CountProblem(int32_t ncp, int32_t nbr, int32_t nwb) {
    if (ncp > clsGlobalParam::kMaxConstituents)
        return "The document has " + std::to_string(ncp) + " constituents (NCP), more than the " +
               std::to_string(clsGlobalParam::kMaxConstituents) + " its switch tables hold.";
    if (nbr < 1) return "The document has no branch (NBR is " + std::to_string(nbr) + ").";
    if (nwb < 1) return "The document has no water body (NWB is " + std::to_string(nwb) + ").";
    return std::nullopt;
}

void RequireConstituentTables(clsControlFile& cf) {
    clsGlobalParam& gp = cf.GlobalParam;
    if (auto problem = CountProblem(gp.NCP(), gp.NBR(), gp.NWB())) throw std::runtime_error(*problem);
}

// The field is found by card and name among the water bodies' kinetic cards, and its accessor
// picks the water body by at.item, so a row's item number is the water-body number.
FormField WaterBodyField(std::string_view card, std::string_view name) {
    return CardField(
        FindField(clsWaterBodies::KineticCards(), card, name),
        [](clsControlFile& cf, At at) -> clsWaterBody& { return cf.WaterBodies.WaterBody(at.item); });
}

FormRow Heading(std::string label) {
    return FormRow{.label = std::move(label)};
}

FormRow WaterBodyRow(std::string label, std::string keyword, std::string_view card, std::string_view field,
                     int32_t edit) {
    return {.label = std::move(label),
            .keyword = std::move(keyword),
            .field = WaterBodyField(card, field),
            .edit = edit};
}

FormRow SwitchCell(std::string field, GetSwitch get, SetSwitch set) {
    return FormRow{.label = field, .field = GlobalTableField(field, get, set), .edit = EditType::OnOff};
}

// Each row name is label, group number and unit in that order: label "Macrophyte #", group 2 and
// unit " g/m3" give "Macrophyte #2 g/m3". Callers that want a header set headerRow and
// columnHeader on the returned grid.
Matrix GroupSwitches(std::function<int32_t(clsControlFile&)> groups, std::string label, std::string unit,
                     int firstRow, FormRow cell) {
    return Matrix{
        .rowItems = std::move(groups),
        .columnItems = [](clsControlFile& cf) { return cf.GlobalParam.NWB(); },
        .rowName = [label, unit](clsControlFile&, int32_t g) { return label + std::to_string(g) + unit; },
        .headerRow = -1,
        .firstRow = firstRow,
        .numberCol = -1,
        .rowNoun = "group",
        .columnNoun = "water body",
        .cell = std::move(cell),
        .columns = SwitchColumns(1300),
    };
}

ColumnRule SwitchColumns(int valueTwips) {
    return MatrixColumns({.nameTwips = 3000,
                          .valueTwips = valueTwips,
                          .everyValueWide = true,
                          .everyValueCentred = true,
                          .namesCentred = false});
}

}  // namespace KineticsTables
