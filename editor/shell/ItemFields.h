// A row of a form that lays out one column (or row) per item: its label, keyword, edit type and the
// field of the item it edits, given as a member pointer, so that a form is written as one table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "ParamFormEngine.h"

template <class Item>
struct ItemField {
    const char* label;
    const char* keyword;
    int32_t editType;
    std::variant<int32_t Item::*, float Item::*, std::string Item::*> field;
};

// The cell of one item's field: its value, and a binding that stores a checked text into the field of
// the item that `item` finds in the document at store time.
template <class Item>
void ItemFieldCell(FormLayout& layout, int row, int col, const ItemField<Item>& f, Item& current,
                   std::function<Item&(clsControlFile&)> item, const std::string& id,
                   const std::string& itemLabel) {
    CellBinding b{.id = std::string(f.keyword) + "/" + id,
                  .rowLabel = std::string(f.label) + " " + f.keyword,
                  .colLabel = itemLabel,
                  .editType = f.editType};
    GridValue value;
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(current.*member)>;
            value = current.*member;
            b.store = [item, member](clsControlFile& cf, const std::string& text) {
                if constexpr (std::is_same_v<T, int32_t>)
                    item(cf).*member = CellInteger(text);
                else if constexpr (std::is_same_v<T, float>)
                    item(cf).*member = CellReal(text);
                else
                    item(cf).*member = text;
            };
        },
        f.field);
    layout.Value(row, col, std::move(value), std::move(b));
}
