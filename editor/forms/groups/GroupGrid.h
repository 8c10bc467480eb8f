// The group-coefficient grid that the group forms share: the count row (row 0), the header row
// (row 1, "Algae #1", "Algae #2", ...), then one row per coefficient with the groups in columns 2 on,
// under fixed label and keyword columns. A group whose key coefficients are all 0 has never been set
// up: it shows the form's defaults, which OK stores; the document holds nothing of them before.
//
// The counts reach the document through Apply (or OK) only, checked as a whole: a count of the
// constituent list moves every per-constituent setting with its constituent (the model's
// ChangeConstituentGroups), and a count that does not fit is refused with a message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FormShapes.h"
#include "clsControlFile.h"

namespace GroupGrid {

// A row of a group form's table: a coefficient of a group card, or a sub-heading (no card).
struct Coefficient {
    std::string label;
    std::string keyword;
    std::string_view card;
    std::string_view field;
    std::optional<float> fill;  // shown for a group never set up, stored on OK
    int32_t edit = 0;           // 0: the field's kind
};

using Unset = std::function<bool(clsControlFile&, At)>;

// A field of the group card `card`, of the group of the cell's place.
FormField GroupField(std::string_view card, std::string_view name);
// A group is unset when each of these fields of its card is 0.
Unset KeysAllZero(std::string_view card, std::initializer_list<std::string_view> names);
Unset KeysAllZero(std::vector<FormField> keys);
// The rows of a table, each showing its fill for a group that `unset` finds never set up.
std::vector<FormRow> Rows(const std::vector<Coefficient>& table, const Unset& unset);

// A group count of the global parameters, read through its getter (which sizes its lists).
FormField GroupCount(std::string name, int32_t (clsGlobalParam::*get)());
// A count cell of at most 40 groups.
CountCell GroupCountCell(std::string label, std::string keyword, FormField field);

// Counts of the constituent list, stored as one change: the count cells' binding ids with the count
// each sets.
using ConstituentCount = int32_t clsGlobalParam::ConstituentGroups::*;
FormLayout::CountStore StoreConstituentGroups(std::vector<std::pair<std::string, ConstituentCount>> counts);
// A count of groups that are not constituents, stored through its setter.
FormLayout::CountStore StoreGroupCount(std::string id, void (clsGlobalParam::*set)(int32_t));

// The grid: the count at (0, 2), `header` and the group's number over each group's column, `rows`
// from row 2 on, then `emptyRows`; column 0 `labelTwips` wide, the keyword and group columns
// `valueTwips` wide and centred.
ItemColumns CoefficientGrid(CountCell count, std::string header, std::string itemName,
                            std::vector<FormRow> rows, int emptyRows, int labelTwips, int valueTwips);

}  // namespace GroupGrid
