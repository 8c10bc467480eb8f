#include "KineticsTables.h"

#include <stdexcept>

#include "CardDescriptions.h"
#include "clsControlFile.h"

namespace KineticsTables {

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

FormField WaterBodyField(std::string_view card, std::string_view name) {
    return CardField(
        FindField(clsWaterBodies::KineticCards(), card, name),
        [](clsControlFile& cf, At at) -> clsWaterBody& { return cf.WaterBodies.WaterBody(at.item); });
}

ItemColumns WaterBodyRateGrid(std::vector<FormRow> rows, int emptyRows, int labelTwips, int keywordTwips) {
    return ItemColumns{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 0,
        .fixedRows = 1,
        .extraRows = emptyRows,
        .rows = std::move(rows),
        .columns =
            [labelTwips, keywordTwips](FormLayout& layout, int32_t n) {
                layout.columnWidths = {{0, labelTwips}, {1, keywordTwips}, {2, 1300}};
                for (int c = 1; c <= n + 1; ++c) layout.centredColumns.push_back(c);
            },
    };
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

FormRow WithDefault(FormRow row, GridValue value, std::function<bool(clsControlFile&, At)> unset) {
    row.shownDefault = std::move(value);
    row.unset = std::move(unset);
    return row;
}

FormRow SwitchCell(std::string field, GetSwitch get, SetSwitch set) {
    FormRow row{.label = field, .edit = EditType::OnOff};
    row.field = TextField(
        std::move(field),
        [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.item, at.element); },
        [set](clsControlFile& cf, At at, std::string v) {
            (cf.GlobalParam.*set)(at.item, at.element, std::move(v));
        });
    return row;
}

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
    return [valueTwips](FormLayout& layout, int32_t items) {
        layout.columnWidths = {{0, 500}, {1, 3000}};
        for (int c = 2; c <= items + 1; ++c) {
            layout.columnWidths[c] = valueTwips;
            layout.centredColumns.push_back(c);
        }
    };
}

}  // namespace KineticsTables
