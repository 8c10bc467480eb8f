/*
 * Builds the FormField objects that read and store one document value at a place (`At`), and binds
 * form rows and counts to grid cells and boxes of a FormLayout. A field reaches its value in one
 * of three ways: through a card description (the water-body and branch fields), through a getter
 * and setter pair (the accessor fields and the global tables), or through a document count. A bind
 * reads the field's value and applies the row's defaults. It then hands the layout a CellBinding
 * whose store closure captures the field and the place, so the engine can later write a cell's
 * checked text back.
 */
#include "FormTable.h"

// FindField searches a span holding only this card for the description called `name`. The returned
// field works on water body `at.item`, so a cell's place selects the body.
FormField WaterBodyField(const RowCard<clsWaterBody>& card, std::string_view name) {
    return CardField(
        FindField(std::span(&card, 1), card.name, name),
        [](clsControlFile& cf, At at) -> clsWaterBody& { return cf.WaterBodies.WaterBody(at.item); });
}

// The same pattern as WaterBodyField, with branch `at.item` as the row object.
FormField BranchField(const RowCard<clsBranch>& card, std::string_view name) {
    return CardField(FindField(std::span(&card, 1), card.name, name),
                     [](clsControlFile& cf, At at) -> clsBranch& { return cf.Branches.BRANCH(at.item); });
}

// Reads and writes the document's count of `kind` whatever the place. Text that CellInteger cannot
// read is stored as 0.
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
    // The getter's T converts implicitly into a GridValue. The setter gets `convert(text)`, so
    // every accessor field parses its text in the same way.
    f.get = [get = std::move(get)](clsControlFile& cf, At at) -> GridValue { return get(cf, at); };
    f.store = [set = std::move(set), convert](clsControlFile& cf, At at, const std::string& text) {
        set(cf, at, convert(text));
    };
    return f;
}

// The identity conversion for text fields: the cell's checked text reaches the setter untrimmed.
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

// The member functions are called on `cf.GlobalParam` with `(at.item, at.element)`, so one field
// serves every cell of the table.
FormField GlobalTableField(std::string name,
                           const std::string& (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, std::string)) {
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

// A nonzero `edit` always wins. Otherwise the type comes from the field's kind, where WholeReal is
// edited as a Real and Text falls through to the text edit type.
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

// A variant alternative not listed here counts as empty. For a float, -0.0f equals 0.0f and so
// counts as zero.
bool IsEmptyOrZero(const GridValue& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return s->empty();
    if (const auto* i = std::get_if<int32_t>(&v)) return *i == 0;
    if (const auto* f = std::get_if<float>(&v)) return *f == 0.0f;
    if (const auto* d = std::get_if<double>(&v)) return *d == 0.0;
    return true;
}

}  // namespace

// Ignores the document and the place: only the held value decides. For example, WhenEmpty(1) shows
// 1 where 0 is held and shows nothing in place of 5.
ShownDefault WhenEmpty(GridValue value) {
    return
        [value = std::move(value)](clsControlFile&, At, const GridValue& held) -> std::optional<GridValue> {
            if (IsEmptyOrZero(held)) return value;
            return std::nullopt;
        };
}

// An empty `unset` function selects WhenEmpty, so the shown default replaces only the empty text
// or 0.
FormRow WithDefault(FormRow row, GridValue shown, std::function<bool(clsControlFile&, At)> unset) {
    row.shownDefault = unset ? WhenUnset(std::move(shown), std::move(unset)) : WhenEmpty(std::move(shown));
    return row;
}

// The held value is ignored. A nonzero value is still replaced whenever `unset` reports the place
// empty.
ShownDefault WhenUnset(GridValue value, std::function<bool(clsControlFile&, At)> unset) {
    return [value = std::move(value), unset = std::move(unset)](
               clsControlFile& cf, At at, const GridValue&) -> std::optional<GridValue> {
        if (unset(cf, at)) return value;
        return std::nullopt;
    };
}

namespace {

// The binding of a row's value at `at`, and the value the cell shows: the stored one, or the row's
// default (written at once, or only shown until OK).
CellBinding ValueBinding(clsControlFile& cf, const FormRow& row, At at, std::string id, std::string rowLabel,
                         std::string colLabel, GridValue& value) {
    // The stored value comes first; both defaults below may apply in turn.
    value = row.field.get(cf, at);
    // A written default is stored through the field at once and then read back, so the cell shows
    // the value as the store parsed it. Any shown default then judges this written value.
    if (row.defaultValue && IsEmptyOrZero(value)) {
        row.field.store(cf, at, GridValueText(*row.defaultValue));
        value = row.field.get(cf, at);
    }
    bool pending = false;
    // A shown default changes only the displayed value. `pending` sets `storeUnedited`, so OK
    // stores it even if the user leaves the cell alone.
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
                  .field = row.field.name,
                  .storeUnedited = pending,
                  .reading = row.reading,
                  .maxLength = row.maxLength,
                  .asTyped = row.asTyped};
    // `written` is set only for numeric fields written to a card. Only those get the card's
    // whole-number range in CheckCell and the shortening report of WrittenOtherwise.
    if (row.field.inCard && row.field.kind != FieldKind::Text) b.written = row.field.kind;
    // Limits are evaluated now, so a limit taken from the document keeps the value it had when the
    // grid was laid.
    if (row.min) b.min = row.min->Of(cf);
    if (row.max) b.max = row.max->Of(cf);
    // The closure copies the field and the place, so the binding stays usable after the row it
    // came from is gone.
    b.store = [field = row.field, at](clsControlFile& doc, const std::string& text) {
        field.store(doc, at, text);
    };
    return b;
}

// The name joins label and keyword with one space only when both are non-empty, for example
// "Branches" and "[NBR]" give "Branches [NBR]". A count is always an integer cell with a lower
// limit of 0.
CellBinding CountBinding(const CountCell& count, At at, std::string id) {
    std::string name = count.label;
    if (!count.keyword.empty()) name += (name.empty() ? "" : " ") + count.keyword;
    return CellBinding{
        .id = std::move(id),
        .rowLabel = std::move(name),
        .editType = EditType::Integer,
        .field = count.field.name,
        .min = 0,
        .max = count.max,
        .written = count.field.inCard ? std::optional(count.field.kind) : std::nullopt,
        .store = [field = count.field, at](clsControlFile& doc,
                                           const std::string& text) { field.store(doc, at, text); },
        .isCount = true,
        .working = count.working,
        .reading = count.reading,
        .shared = count.shared};
}

}  // namespace

// `value` is filled by ValueBinding, so the layout receives the value after any defaults.
void BindCell(FormLayout& layout, clsControlFile& cf, int r, int c, const FormRow& row, At at, std::string id,
              std::string rowLabel, std::string colLabel) {
    GridValue value;
    CellBinding b = ValueBinding(cf, row, at, std::move(id), std::move(rowLabel), std::move(colLabel), value);
    layout.Value(r, c, std::move(value), std::move(b));
}

// A count cell shows the stored count directly; no defaults apply to it.
void BindCount(FormLayout& layout, clsControlFile& cf, int r, int c, const CountCell& count, At at,
               std::string id) {
    layout.Value(r, c, count.field.get(cf, at), CountBinding(count, at, std::move(id)));
}

// The box's id is the keyword, or the label when there is no keyword. Its place is the row's own
// `at`, and its name has no column part.
void BindBox(FormLayout& layout, clsControlFile& cf, const FormRow& row, std::string group,
             FormBox::Tool tool, std::string yearBox) {
    const std::string name = row.keyword.empty() ? row.label : row.label + " " + row.keyword;
    GridValue value;
    CellBinding b =
        ValueBinding(cf, row, row.at, row.keyword.empty() ? row.label : row.keyword, name, {}, value);
    layout.Box(FormBox{.group = std::move(group),
                       .label = row.label,
                       .keyword = row.keyword,
                       .tool = tool,
                       .yearBox = std::move(yearBox),
                       .binding = std::move(b)},
               std::move(value));
}

// A count box reads and stores at the default place {1, 1}. Its spin tool edits the count.
void BindCountBox(FormLayout& layout, clsControlFile& cf, const CountCell& count, std::string group) {
    layout.Box(
        FormBox{.group = std::move(group),
                .label = count.label,
                .keyword = count.keyword,
                .tool = FormBox::Tool::Spin,
                .binding = CountBinding(count, {}, count.keyword.empty() ? count.label : count.keyword)},
        count.field.get(cf, {}));
}
