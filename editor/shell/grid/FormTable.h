// The rows of a form's table: what one line of a form description says about a value of the document.
//
// A row carries its label and bracketed keyword (the form's own texts), the field it edits, the edit
// type of its cells, a default and limits. The field is not a second list of members: it is taken from
// the card description that reads and writes the value (CardDescriptions.h), placed on the row object
// that a cell's place selects in the document, so a form and the file cannot disagree on what a field
// is or of which kind.
//
// A place (`At`) names the item a cell belongs to (pipe j, water body i, constituent c, title line k)
// and, for a list that each item holds, the element (date k of water body i). Shapes (FormShapes.h)
// lay rows out and give every cell its place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "CardDescriptions.h"
#include "ParamFormEngine.h"
#include "clsControlFile.h"

struct At {
    int32_t item = 1;
    int32_t element = 1;
};

// A value of the document that cells edit: its kind, how to read it at a place and how to store a
// cell's checked text there.
struct FormField {
    std::string name;  // the field's name on its card, such as "IUPI"
    FieldKind kind = FieldKind::Text;
    std::function<GridValue(clsControlFile&, At)> get;
    std::function<void(clsControlFile&, At, const std::string&)> store;

    explicit operator bool() const { return static_cast<bool>(get); }
};

// The field of a card description on the row that `rowAt(cf, at)` finds: a reference to a row object
// (a pipe) or a small row value that points into one (a title line, a group of a table).
template <class Row, class RowAt>
FormField CardField(FieldSpec<Row> spec, RowAt rowAt) {
    FormField f;
    f.name = spec.name;
    f.kind = spec.kind;
    f.get = [spec, rowAt](clsControlFile& cf, At at) -> GridValue {
        auto&& row = rowAt(cf, at);
        switch (spec.kind) {
            case FieldKind::Real:
            case FieldKind::WholeReal:
                return spec.getReal(row);
            case FieldKind::Integer:
                return spec.getInt(row);
            case FieldKind::Text:
                break;
        }
        return spec.getText(row);
    };
    f.store = [spec, rowAt](clsControlFile& cf, At at, const std::string& text) {
        auto&& row = rowAt(cf, at);
        switch (spec.kind) {
            case FieldKind::Real:
            case FieldKind::WholeReal:
                spec.setReal(row, CellReal(text));
                return;
            case FieldKind::Integer:
                spec.setInt(row, CellInteger(text));
                return;
            case FieldKind::Text:
                spec.setText(row, text);
                return;
        }
    };
    return f;
}

// A field of a per-water-body or per-branch card, on water body (branch) `at.item` of the document.
FormField WaterBodyField(const RowCard<clsWaterBody>& card, std::string_view name);
FormField BranchField(const RowCard<clsBranch>& card, std::string_view name);

// A count the document keeps in a collection and in the global parameters, set in both at once.
FormField DocumentCount(clsControlFile::Counted kind);

// A field reached through accessors of the document (a count of the global parameters, a list that
// no card description carries) rather than through a card description. T is int32_t, float or
// std::string; the stored text is converted as the card fields convert it.
template <class T>
FormField Accessor(std::string name, std::function<T(clsControlFile&, At)> get,
                   std::function<void(clsControlFile&, At, T)> set) {
    FormField f;
    f.name = std::move(name);
    if constexpr (std::is_same_v<T, int32_t>)
        f.kind = FieldKind::Integer;
    else if constexpr (std::is_same_v<T, float>)
        f.kind = FieldKind::Real;
    else
        f.kind = FieldKind::Text;
    f.get = [get](clsControlFile& cf, At at) -> GridValue { return get(cf, at); };
    f.store = [set](clsControlFile& cf, At at, const std::string& text) {
        if constexpr (std::is_same_v<T, int32_t>)
            set(cf, at, CellInteger(text));
        else if constexpr (std::is_same_v<T, float>)
            set(cf, at, CellReal(text));
        else
            set(cf, at, text);
    };
    return f;
}

// An inclusive limit of a number cell: a fixed number, or one the document gives (such as IMX).
class Limit {
  public:
    Limit(double fixed) : fixed_(fixed) {}  // NOLINT: a number is a limit
    explicit Limit(std::function<double(clsControlFile&)> fromDocument)
        : fromDocument_(std::move(fromDocument)) {}
    double Of(clsControlFile& cf) const { return fromDocument_ ? fromDocument_(cf) : fixed_; }

  private:
    double fixed_ = 0;
    std::function<double(clsControlFile&)> fromDocument_;
};

struct FormRow {
    std::string label;    // the row's (or, in a shape of one row per item, the column's) caption
    std::string keyword;  // the bracketed field name shown beside it, such as "[IUPI]"
    FormField field;      // none: a caption row with no value
    // The cells' edit type: 0 takes it from the field's kind (integer, real, text); otherwise
    // EditType::OnOff or one of the KeywordList names.
    int32_t edit = 0;
    // Written into the document when the stored value is the empty text or 0 as the grid is filled;
    // such writes do not mark the document changed.
    std::optional<GridValue> defaultValue;
    std::optional<Limit> min, max;
    At at{};  // the place of the value in a shape of one cell per row (ScalarRows)
    // Shown in place of a stored value that is the empty text or 0, and stored only by OK: Cancel
    // leaves the document as it was.
    std::optional<GridValue> shownDefault;
    // How a number cell's text is read: checked whole (the default), or by its leading number, which
    // never fails on the text itself (blanks dropped, "12-" is 12, "" is 0, a whole number rounded
    // halves to even); the limits still hold.
    Reading reading = Reading::Checked;
    // The longest text a text cell takes: what the file's field holds.
    std::optional<size_t> maxLength;
};

// The edit type of a row's cells.
int32_t EditTypeOf(const FormRow& row);

// The row with `value` shown in place of an empty or zero value until OK stores it.
inline FormRow WithShownDefault(FormRow row, GridValue value) {
    row.shownDefault = std::move(value);
    return row;
}

// A fixed text at a cell.
struct TextCell {
    int row = 0, col = 0;
    std::string text;
};

// A count cell: its label and keyword and the count it edits. Storing it lays the form out anew.
struct CountCell {
    std::string label;
    std::string keyword;
    FormField field;
    int32_t max = 32767;  // what the grid can lay out; a count is never below 0
    // The count of a working copy the form keeps (the time form's intervals): storing it lays the
    // form out anew without changing the document, which OK alone updates.
    bool working = false;
    Reading reading = Reading::Checked;
};

// Writes the row's value at `at` into cell (r, c), with the row's edit type, and binds the cell to it.
// `id` names the cell across layouts; `rowLabel` and `colLabel` name it in messages.
void BindCell(FormLayout& layout, clsControlFile& cf, int r, int c, const FormRow& row, At at, std::string id,
              std::string rowLabel, std::string colLabel);
// The same for a count cell, which is stored before any other cell and re-lays the form out.
void BindCount(FormLayout& layout, clsControlFile& cf, int r, int c, const CountCell& count, At at,
               std::string id);
// A value in a box above the grid: the row's label and keyword caption it, in the frame `group`.
void BindBox(FormLayout& layout, clsControlFile& cf, const FormRow& row, std::string group,
             FormBox::Tool tool = FormBox::Tool::None, std::string yearBox = {});
// A count in a box: storing it re-lays the form out.
void BindCountBox(FormLayout& layout, clsControlFile& cf, const CountCell& count, std::string group);
