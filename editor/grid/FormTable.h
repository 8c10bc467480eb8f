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
    // Whether the value is written into an 8-column field of a control-file card, as nearly every
    // value is, so that a form holds a number typed to what the field takes.
    bool inCard = true;

    explicit operator bool() const { return static_cast<bool>(get); }
};

// The field of a card description on the row that `rowAt(cf, at)` finds: a reference to a row object
// (a pipe) or a small row value that points into one (a title line, a group of a table).
template <class Row, class RowAt>
FormField CardField(FieldDescription<Row> desc, RowAt rowAt) {
    FormField f;
    f.name = desc.name;
    f.kind = desc.kind;
    f.get = [desc, rowAt](clsControlFile& cf, At at) -> GridValue {
        auto&& row = rowAt(cf, at);
        switch (desc.kind) {
            case FieldKind::Real:
            case FieldKind::WholeReal:
                return desc.getReal(row);
            case FieldKind::Integer:
                return desc.getInt(row);
            case FieldKind::Text:
                break;
        }
        return desc.getText(row);
    };
    f.store = [desc, rowAt](clsControlFile& cf, At at, const std::string& text) {
        auto&& row = rowAt(cf, at);
        switch (desc.kind) {
            case FieldKind::Real:
            case FieldKind::WholeReal:
                desc.setReal(row, CellReal(text));
                return;
            case FieldKind::Integer:
                desc.setInt(row, CellInteger(text));
                return;
            case FieldKind::Text:
                desc.setText(row, text);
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

// A value that no card description holds one by one (an element of a list card, a cell of a table of
// switches), reached through a getter and a setter of the document; `name` is its field's name on the
// card. One function per kind of cell: text, real, whole number.
FormField TextField(std::string name, std::function<std::string(clsControlFile&, At)> get,
                    std::function<void(clsControlFile&, At, std::string)> set);
FormField RealField(std::string name, std::function<float(clsControlFile&, At)> get,
                    std::function<void(clsControlFile&, At, float)> set);
FormField IntegerField(std::string name, std::function<int32_t(clsControlFile&, At)> get,
                       std::function<void(clsControlFile&, At, int32_t)> set);

// The one of TextField, RealField and IntegerField that fits T (std::string, float, int32_t), for a
// table that makes fields of several kinds through one template.
template <class T>
FormField FieldOfKind(std::string name, std::function<T(clsControlFile&, At)> get,
                      std::function<void(clsControlFile&, At, T)> set) {
    if constexpr (std::is_same_v<T, int32_t>)
        return IntegerField(std::move(name), std::move(get), std::move(set));
    else if constexpr (std::is_same_v<T, float>)
        return RealField(std::move(name), std::move(get), std::move(set));
    else
        return TextField(std::move(name), std::move(get), std::move(set));
}

// Cell (at.item, at.element) of a table of the global parameters: a switch per variable, constituent,
// group or flux and water body (HPRC, CDC, CFC, CPRC, EpiC, ...), or a real per constituent or
// group and water body (C2I, EpiCI, macroCI).
FormField GlobalTableField(std::string name,
                           const std::string& (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, std::string));
FormField GlobalTableField(std::string name, float (clsGlobalParam::*get)(int32_t, int32_t) const,
                           void (clsGlobalParam::*set)(int32_t, int32_t, float));

// A default that a cell shows where the document holds no value yet, and that OK stores as if typed:
// given the document's value `held` at a place, the text or number to show in its place, or nothing
// when the document's value stands. Nothing reaches the document before OK, so opening a form and
// cancelling it leave the document as it was (FormRow::defaultValue, by contrast, is written at once).
using ShownDefault = std::function<std::optional<GridValue>(clsControlFile&, At, const GridValue& held)>;
// `value` in place of the empty text or 0.
ShownDefault WhenEmpty(GridValue value);
// `value` where `unset` says the document holds nothing at the place (a group whose key rates are all
// 0), whatever the value held there.
ShownDefault WhenUnset(GridValue value, std::function<bool(clsControlFile&, At)> unset);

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
    // The place of the value in a shape of one cell per row (ScalarRows). In a shape of one column per
    // item (ItemColumns) the row's cells stand at {item, at.element}: the element tells apart rows of
    // one field (the preferences for group 1, 2, ...).
    At at{};
    // A default shown where the document holds no value yet and stored by OK even when not edited
    // (see ShownDefault); none: the cell shows the document's value.
    ShownDefault shownDefault;
    // The longest text a text cell takes once its blanks around are trimmed (or as typed, with
    // asTyped); none: any length.
    std::optional<int32_t> maxLength;
    // Whether the row has a cell at a place; none: at every place. Honoured by ItemColumns, where a
    // row can belong to the first item only.
    std::function<bool(clsControlFile&, At)> exists;
    // How a number cell's text is read: checked whole (the default), or by its leading number, which
    // never fails on the text itself (blanks dropped, "12-" is 12, "" is 0, a whole number rounded
    // halves to even); the limits still hold.
    Reading reading = Reading::Checked;
    // A text stored as typed, blanks around included, so that they count towards maxLength (a field
    // whose columns in the file are all the room there is).
    bool asTyped = false;
};

// The edit type of a row's cells.
int32_t EditTypeOf(const FormRow& row);

// The row showing `shown` where the document holds nothing yet, which OK stores: where `unset` says so
// (WhenUnset), or, without it, where the document holds the empty text or 0 (WhenEmpty), such as a
// switch or a keyword that must not reach the file blank. A new item that a count adds gets it at once.
FormRow WithDefault(FormRow row, GridValue shown, std::function<bool(clsControlFile&, At)> unset = {});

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
    // Counts judged together with this one (the lists of one band); set by the shape that lays them.
    std::optional<CellBinding::SharedRows> shared;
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
