/*
 * Builds the parts that every group form assembles: fields bound to a column of a group card, the
 * test that decides whether a group was never set up, the table rows, the count cells, the count
 * stores and the grid's shape. Rows takes an Unset made by KeysAllZero and attaches it to each row
 * that has a fill, so the fill shows only for such groups. The count stores run when the form's
 * counts are stored. They turn a refused count into a message string instead of letting the
 * exception escape.
 */
#include "GroupGrid.h"

#include <stdexcept>

#include "GlobalParamCards.h"

namespace GroupGrid {

FormField GroupField(std::string_view card, std::string_view name) {
    // The card's field is looked up once, when the field is built. Each read or write then goes to
    // the global parameters' group row at the cell's item.
    return CardField(FindField(clsGlobalParam::GroupCards(), card, name), [](clsControlFile& cf, At at) {
        return GroupRow{&cf.GlobalParam, at.item};
    });
}

Unset KeysAllZero(std::vector<FormField> keys) {
    return [keys = std::move(keys)](clsControlFile& cf, At at) {
        for (const FormField& key : keys) {
            // Reads only at the group, since the place is rebuilt from at.item alone. A value that
            // is not a float counts as set, so the group is not unset. Example: AG 0 and AR 0.04
            // returns false at AR.
            const GridValue v = key.get(cf, {at.item});
            if (const float* f = std::get_if<float>(&v); f == nullptr || *f != 0.0f) return false;
        }
        // Every key read as 0. With an empty key list this is reached at once, so every group
        // counts as unset.
        return true;
    };
}

Unset KeysAllZero(std::string_view card, std::initializer_list<std::string_view> names) {
    std::vector<FormField> keys;
    // All the names are fields of the same card.
    for (std::string_view name : names) keys.push_back(GroupField(card, name));
    return KeysAllZero(std::move(keys));
}

std::vector<FormRow> Rows(const std::vector<Coefficient>& table, const Unset& unset) {
    std::vector<FormRow> rows;
    for (const Coefficient& c : table) {
        FormRow row{.label = c.label, .keyword = c.keyword};
        // A sub-heading has an empty card, so its row keeps no field and shows only its label and
        // keyword.
        if (!c.card.empty()) {
            row.field = GroupField(c.card, c.field);
            row.edit = c.edit;
            // A coefficient without a fill always shows its stored value, even for a group never
            // set up.
            if (c.fill) row.shownDefault = WhenUnset(*c.fill, unset);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

FormField GroupCount(std::string name, int32_t (clsGlobalParam::*get)()) {
    return IntegerField(
        std::move(name), [get](clsControlFile& cf, At) { return (cf.GlobalParam.*get)(); },
        [](clsControlFile&, At, int32_t) {
            // Stored through the form's count store, which judges every count of the form at once.
            throw std::logic_error("a group count is stored through its form's count store");
        });
}

CountCell GroupCountCell(std::string label, std::string keyword, FormField field) {
    return CountCell{std::move(label), std::move(keyword), std::move(field), clsGlobalParam::kMaxGroups};
}

FormLayout::CountStore StoreConstituentGroups(std::vector<std::pair<std::string, ConstituentCount>> counts) {
    return
        [counts = std::move(counts)](
            clsControlFile& cf, const std::map<std::string, int32_t>& values) -> std::optional<std::string> {
            // Starts from the document's current counts, so a constituent count missing from
            // `counts`, or not present in `values`, keeps its value.
            clsGlobalParam::ConstituentGroups groups = cf.GlobalParam.ConstituentGroupCounts();
            for (const auto& [id, count] : counts)
                if (const auto it = values.find(id); it != values.end()) groups.*count = it->second;
            try {
                // All the edited counts go in one call. An invalid_argument from it becomes the
                // returned message, and success returns nullopt.
                cf.GlobalParam.ChangeConstituentGroups(groups);
            } catch (const std::invalid_argument& e) {
                return e.what();
            }
            return std::nullopt;
        };
}

FormLayout::CountStore StoreGroupCount(std::string id, void (clsGlobalParam::*set)(int32_t)) {
    return
        [id = std::move(id), set](
            clsControlFile& cf, const std::map<std::string, int32_t>& values) -> std::optional<std::string> {
            const auto it = values.find(id);
            // No value for this id means nothing to store, which counts as success.
            if (it == values.end()) return std::nullopt;
            try {
                (cf.GlobalParam.*set)(it->second);
            } catch (const std::invalid_argument& e) {
                return e.what();
            }
            return std::nullopt;
        };
}

ItemColumns CoefficientGrid(CountCell count, std::string header, std::string itemName,
                            std::vector<FormRow> rows, int emptyRows, int labelTwips, int valueTwips) {
    // Groups fill columns 2 on, so for n groups the lambda gives the last group column n + 1.
    // Example: 3 groups use columns 2, 3 and 4.
    return ItemColumns{
        .count = std::move(count),
        .headerRow = 1,
        .itemHeader = std::move(header),
        .itemName = std::move(itemName),
        .firstRow = 2,
        .extraRows = emptyRows,
        .rows = std::move(rows),
        .columns = LabelAndValueColumns(
            labelTwips, 1, [](int32_t n) { return n + 1; }, valueTwips),
    };
}

}  // namespace GroupGrid
