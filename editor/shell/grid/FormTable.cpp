#include "FormTable.h"

FormField GlobalTableField(std::string name,
                           const std::string& (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, std::string)) {
    return AccessorField<std::string>(
        std::move(name),
        [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.item, at.element); },
        [set](clsControlFile& cf, At at, std::string v) {
            (cf.GlobalParam.*set)(at.item, at.element, std::move(v));
        });
}

FormField GlobalTableField(std::string name, float (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, float)) {
    return AccessorField<float>(
        std::move(name),
        [get](clsControlFile& cf, At at) { return (cf.GlobalParam.*get)(at.item, at.element); },
        [set](clsControlFile& cf, At at, float v) { (cf.GlobalParam.*set)(at.item, at.element, v); });
}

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

int32_t EditTypeOf(const FormRow& row) {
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

bool IsEmptyOrZero(const GridValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    if (const auto* i = std::get_if<int32_t>(&v)) return *i == 0;
    if (const auto* f = std::get_if<float>(&v)) return *f == 0.0f;
    if (const auto* d = std::get_if<double>(&v)) return *d == 0.0;
    return true;
}

}  // namespace

ShownDefault WhenEmpty(GridValue value) {
    return
        [value = std::move(value)](clsControlFile&, At, const GridValue& held) -> std::optional<GridValue> {
            if (IsEmptyOrZero(held)) return value;
            return std::nullopt;
        };
}

void BindCell(FormLayout& layout, clsControlFile& cf, int r, int c, const FormRow& row, At at, std::string id,
              std::string rowLabel, std::string colLabel) {
    GridValue value = row.field.get(cf, at);
    if (row.defaultValue && IsEmptyOrZero(value)) {
        row.field.store(cf, at, GridValueText(*row.defaultValue));
        value = row.field.get(cf, at);
    }
    bool pending = false;
    if (row.shownDefault) {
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
    if (row.min) b.min = row.min->Of(cf);
    if (row.max) b.max = row.max->Of(cf);
    b.storeUnedited = pending;
    b.maxLength = row.maxLength;
    b.store = [field = row.field, at](clsControlFile& doc, const std::string& text) {
        field.store(doc, at, text);
    };
    layout.Value(r, c, std::move(value), std::move(b));
}

void BindCount(FormLayout& layout, clsControlFile& cf, int r, int c, const CountCell& count, At at,
               std::string id) {
    std::string name = count.label;
    if (!count.keyword.empty()) name += (name.empty() ? "" : " ") + count.keyword;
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
