/*
 * Builds the FormFields that read and store document values, and binds them to grid cells. Each
 * field pairs a getter that returns a GridValue with a store that takes the cell's checked text.
 * That text is converted with CellInteger or CellReal, or kept as text. BindCell and BindCount
 * wrap a field's store in a CellBinding for the FormLayout, applying defaults, limits and the edit
 * type as the cell is filled.
 */
#include "FormTable.h"

// The count belongs to the whole document rather than to a place, so both the getter and the store
// ignore the At argument.
FormField DocumentCount(clsControlFile::Counted kind) {
    FormField f;
    f.name = "count";
    f.kind = FieldKind::Integer;
    f.get = [kind](clsControlFile& cf, At) -> GridValue { return cf.CountOf(kind); };
    f.store = [kind](clsControlFile& cf, At, const std::string& text) {
        cf.SetCountOf(kind, CellInteger(text));
    };
    return f;
}

namespace {

// A field over a getter and a setter; `convert` turns a cell's checked text into the setter's type.
template <class T>
FormField AccessorField(std::string name, FieldKind kind, std::function<T(clsControlFile&, At)> get,
                        std::function<void(clsControlFile&, At, T)> set, T (*convert)(const std::string&)) {
    FormField f;
    f.name = std::move(name);
    f.kind = kind;
    f.get = [get = std::move(get)](clsControlFile& cf, At at) -> GridValue { return get(cf, at); };
    f.store = [set = std::move(set), convert](clsControlFile& cf, At at, const std::string& text) {
        set(cf, at, convert(text));
    };
    return f;
}

// The identity conversion that lets text fields share AccessorField with the number fields.
std::string SameText(const std::string& text) {
    return text;
}

}  // namespace

FormField TextField(std::string name, std::function<std::string(clsControlFile&, At)> get,
                    std::function<void(clsControlFile&, At, std::string)> set) {
    return AccessorField<std::string>(std::move(name), FieldKind::Text, std::move(get), std::move(set),
                                      SameText);
}

FormField RealField(std::string name, std::function<float(clsControlFile&, At)> get,
                    std::function<void(clsControlFile&, At, float)> set) {
    return AccessorField<float>(std::move(name), FieldKind::Real, std::move(get), std::move(set), CellReal);
}

FormField IntegerField(std::string name, std::function<int32_t(clsControlFile&, At)> get,
                       std::function<void(clsControlFile&, At, int32_t)> set) {
    return AccessorField<int32_t>(std::move(name), FieldKind::Integer, std::move(get), std::move(set),
                                  CellInteger);
}

FormField GlobalTableField(std::string name,
                           const std::string& (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, std::string)) {
    // Binds a clsGlobalParam table accessor: `at.item` and `at.element` become its two indexes, so
    // place {2, 3} reads (cf.GlobalParam.*get)(2, 3).
    return TextField(
        std::move(name),
        [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.item, at.element); },
        [set](clsControlFile& cf, At at, std::string v) {
            (cf.GlobalParam.*set)(at.item, at.element, std::move(v));
        });
}

FormField GlobalTableField(std::string name, float (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, float)) {
    return RealField(
        std::move(name),
        [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.item, at.element); },
        [set](clsControlFile& cf, At at, float v) { (cf.GlobalParam.*set)(at.item, at.element, v); });
}

int32_t EditTypeOf(const FormRow& row) {
    // A row's explicit edit type wins. Otherwise WholeReal shares the real editor with Real, and
    // Text falls through to the text editor.
    if (row.edit != 0) return row.edit;
    switch (row.field.kind) {
        case FieldKind::Integer:
            return EditType::Integer;
        case FieldKind::Real:
        case FieldKind::WholeReal:
            return EditType::Real;
        case FieldKind::Text:
            break;
    }
    return EditType::Text;
}

namespace {

// Empty text and zero count as unset, and a GridValue holding any other alternative is treated as
// empty too; since 0.0f == -0.0f, a negative zero also counts.
bool IsEmptyOrZero(const GridValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    if (const auto* i = std::get_if<int32_t>(&v)) return *i == 0;
    if (const auto* f = std::get_if<float>(&v)) return *f == 0.0f;
    if (const auto* d = std::get_if<double>(&v)) return *d == 0.0;
    return true;
}

}  // namespace

// Decides from the value already read: the replacement shows only when the held value is empty or
// zero.
ShownDefault WhenEmpty(GridValue value) {
    return
        [value = std::move(value)](clsControlFile&, At, const GridValue& held) -> std::optional<GridValue> {
            if (IsEmptyOrZero(held)) return value;
            return std::nullopt;
        };
}

// Ignores the held value and asks `unset` about the document at the cell's place instead.
ShownDefault WhenUnset(GridValue value, std::function<bool(clsControlFile&, At)> unset) {
    return [value = std::move(value), unset = std::move(unset)](
               clsControlFile& cf, At at, const GridValue&) -> std::optional<GridValue> {
        if (unset(cf, at)) return value;
        return std::nullopt;
    };
}

void BindCell(FormLayout& layout, clsControlFile& cf, int r, int c, const FormRow& row, At at, std::string id,
              std::string rowLabel, std::string colLabel) {
    // A missing value is filled by storing the default's text through the field's own store and
    // then reading it back. The cell therefore shows what the store's conversion actually kept,
    // not the raw default.
    GridValue value = row.field.get(cf, at);
    if (row.defaultValue && IsEmptyOrZero(value)) {
        row.field.store(cf, at, GridValueText(*row.defaultValue));
        value = row.field.get(cf, at);
    }
    bool pending = false;
    if (row.shownDefault) {
        // A shown default marks the cell storeUnedited, so OK writes it even if the user never
        // touches the cell.
        if (std::optional<GridValue> shown = row.shownDefault(cf, at, value)) {
            value = std::move(*shown);
            pending = true;
        }
    }
    CellBinding b{.id = std::move(id),
                  .rowLabel = std::move(rowLabel),
                  .colLabel = std::move(colLabel),
                  .editType = EditTypeOf(row),
                  .field = row.field.name};
    // The limits are evaluated once, from the document as it is when the cell is bound.
    if (row.min) b.min = row.min->Of(cf);
    if (row.max) b.max = row.max->Of(cf);
    b.storeUnedited = pending;
    b.maxLength = row.maxLength;
    // The field and the place are copied into the binding, so the store outlives this row.
    b.store = [field = row.field, at](clsControlFile& doc, const std::string& text) {
        field.store(doc, at, text);
    };
    layout.Value(r, c, std::move(value), std::move(b));
}

void BindCount(FormLayout& layout, clsControlFile& cf, int r, int c, const CountCell& count, At at,
               std::string id) {
    std::string name = count.label;
    // The label and keyword are joined with one blank, and neither is required: ("Pipes", "[NP]")
    // gives "Pipes [NP]".
    if (!count.keyword.empty()) name += (name.empty() ? "" : " ") + count.keyword;
    // Counts are bounded from 0 to `count.max`, whatever the field itself would allow.
    CellBinding b{.id = std::move(id),
                  .rowLabel = std::move(name),
                  .editType = EditType::Integer,
                  .field = count.field.name,
                  .min = 0,
                  .max = count.max,
                  .store = [field = count.field, at](clsControlFile& doc,
                                                     const std::string& text) { field.store(doc, at, text); },
                  .isCount = true};
    layout.Value(r, c, count.field.get(cf, at), std::move(b));
}
