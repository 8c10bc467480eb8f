// Cards described once, read and written from the description.
//
// A row card has one data line per row (a water body, a branch, a structure, a group): an 8-column
// label, then its fields. A `RowCard` lists the card's name and its fields in order; each field
// names its header text, its kind of value, how to reach the value in a row, how a text is taken
// from the line, and the default that the writer stores into the row when the text is empty. The
// header line follows from the names unless the card gives its own. `WriteRows` and `ReadRows` do
// the rest, so reader and writer cannot disagree on a field's place or kind.
//
// A list card carries a row of values of one kind per row, nine to a line with continuation lines;
// `ListCard` describes it and `WriteList`/`ReadList` move one row.
#pragma once

#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Array1.h"
#include "CardIO.h"
#include "Keywords.h"
#include "Utilities.h"

enum class FieldKind {
    Real,       // single precision, FormatReal
    Integer,    // 32-bit whole number, FormatInteger
    WholeReal,  // single precision written as a whole number (its shortest text), read as a real
    Text,       // 8 columns, right-aligned
};

template <class Row>
struct FieldDescription {
    std::string_view name;
    FieldKind kind = FieldKind::Real;
    std::function<float(Row&)> getReal;
    std::function<void(Row&, float)> setReal;
    std::function<int32_t(Row&)> getInt;
    std::function<void(Row&, int32_t)> setInt;
    std::function<std::string(Row&)> getText;
    std::function<void(Row&, std::string)> setText;
    TextRule rule = TextRule::Trim;
    std::string_view writeDefault;  // stored into the row before writing when the text is empty
    std::string_view readDefault;   // stored when the field reads as an empty text
    int countPerLine = 0;           // a count: checked against the rest of the file before it is set
    int32_t countLimit = -1;        // a count's upper limit, when it has one
    Keywords::Set keywords;         // the words a keyword field takes; empty for a free text

    // The same field, taking only `words` (a word read outside them is noted).
    FieldDescription OneOf(Keywords::Set words) const {
        FieldDescription f = *this;
        f.keywords = words;
        return f;
    }
};

namespace Cards {

template <class Row>
FieldDescription<Row> Real(std::string_view name, float Row::*m) {
    FieldDescription<Row> f{name, FieldKind::Real};
    f.getReal = [m](Row& r) { return r.*m; };
    f.setReal = [m](Row& r, float v) { r.*m = v; };
    return f;
}

template <class Row>
FieldDescription<Row> WholeReal(std::string_view name, float Row::*m) {
    FieldDescription<Row> f = Real(name, m);
    f.kind = FieldKind::WholeReal;
    return f;
}

template <class Row>
FieldDescription<Row> Integer(std::string_view name, int32_t Row::*m) {
    FieldDescription<Row> f{name, FieldKind::Integer};
    f.getInt = [m](Row& r) { return r.*m; };
    f.setInt = [m](Row& r, int32_t v) { r.*m = v; };
    return f;
}

template <class Row>
FieldDescription<Row> Text(std::string_view name, std::string Row::*m, TextRule rule = TextRule::Trim,
                           std::string_view writeDefault = {}, std::string_view readDefault = {}) {
    FieldDescription<Row> f{name, FieldKind::Text};
    f.getText = [m](Row& r) { return r.*m; };
    f.setText = [m](Row& r, std::string v) { r.*m = std::move(v); };
    f.rule = rule;
    f.writeDefault = writeDefault;
    f.readDefault = readDefault;
    return f;
}

// A count that sizes lists: read through its setter after the check against the file.
template <class Row>
FieldDescription<Row> Count(std::string_view name, int32_t (Row::*get)() const, void (Row::*set)(int32_t),
                            int valuesPerLine, int32_t limit = -1) {
    FieldDescription<Row> f{name, FieldKind::Integer};
    f.getInt = [get](Row& r) { return (r.*get)(); };
    f.setInt = [set](Row& r, int32_t v) { (r.*set)(v); };
    f.countPerLine = valuesPerLine;
    f.countLimit = limit;
    return f;
}

// Fields reached through a function returning a reference, for rows that are an index into lists
// (a group of the global parameters, a structure of a branch).
template <class Row, class Ref>
FieldDescription<Row> RealRef(std::string_view name, Ref ref) {
    FieldDescription<Row> f{name, FieldKind::Real};
    f.getReal = [ref](Row& r) { return ref(r); };
    f.setReal = [ref](Row& r, float v) { ref(r) = v; };
    return f;
}

template <class Row, class Ref>
FieldDescription<Row> IntegerRef(std::string_view name, Ref ref) {
    FieldDescription<Row> f{name, FieldKind::Integer};
    f.getInt = [ref](Row& r) { return ref(r); };
    f.setInt = [ref](Row& r, int32_t v) { ref(r) = v; };
    return f;
}

template <class Row, class Ref>
FieldDescription<Row> TextRef(std::string_view name, Ref ref, TextRule rule = TextRule::Trim,
                              std::string_view writeDefault = {}, std::string_view readDefault = {}) {
    FieldDescription<Row> f{name, FieldKind::Text};
    f.getText = [ref](Row& r) { return std::string(ref(r)); };
    f.setText = [ref](Row& r, std::string v) { ref(r) = std::move(v); };
    f.rule = rule;
    f.writeDefault = writeDefault;
    f.readDefault = readDefault;
    return f;
}

}  // namespace Cards

template <class Row>
struct RowCard {
    std::string_view name;
    std::vector<FieldDescription<Row>> fields;
    std::string header;                     // empty: built from the field names
    std::function<void(Row&)> beforeWrite;  // rules that go beyond per-field defaults
    std::function<void(Row&)> afterRead;

    std::string Header() const {
        if (!header.empty()) return header;
        std::vector<std::string_view> names;
        for (const auto& f : fields) names.push_back(f.name);
        return CardHeader(name, names);
    }
};

// The field `name` of the card `card` among `cards`. A name that is not there is a slip of the caller
// (a form naming a field its cards do not have): std::logic_error, at the first use.
template <class Row>
const FieldDescription<Row>& FindField(std::span<const RowCard<Row>> cards, std::string_view card,
                                       std::string_view name) {
    for (const RowCard<Row>& c : cards) {
        if (c.name != card) continue;
        for (const FieldDescription<Row>& f : c.fields)
            if (f.name == name) return f;
    }
    throw std::logic_error("no field " + std::string(name) + " on the card " + std::string(card));
}

// Labels of data lines.
using LabelFn = std::function<std::string(int32_t)>;
inline LabelFn Labeled(std::string prefix) {
    return [p = std::move(prefix)](int32_t i) { return RowLabel(p, i); };
}
inline LabelFn BlankLabel() {
    return [](int32_t) { return std::string(8, ' '); };
}

// The fields of one row after its label; stores the writer defaults into the row first.
template <class Row>
std::string FormatRow(CardWriter& w, const RowCard<Row>& card, Row& row) {
    if (card.beforeWrite) card.beforeWrite(row);
    std::string out;
    for (const auto& f : card.fields) {
        switch (f.kind) {
            case FieldKind::Real:
                out += w.Real(f.getReal(row), f.name);
                break;
            case FieldKind::WholeReal:
                out += w.WholeReal(f.getReal(row), f.name);
                break;
            case FieldKind::Integer:
                out += w.Integer(f.getInt(row), f.name);
                break;
            case FieldKind::Text: {
                std::string t = f.getText(row);
                if (t.empty() && !f.writeDefault.empty()) {
                    t = std::string(f.writeDefault);
                    f.setText(row, t);
                }
                out += w.Text(t, f.name);
                break;
            }
        }
    }
    return out;
}

// Stores the fields of one data line into the row.
template <class Row>
void ParseRow(CardReader& r, const RowCard<Row>& card, Row& row, std::string_view line) {
    int k = 0;
    for (const auto& f : card.fields) {
        ++k;
        switch (f.kind) {
            case FieldKind::Real:
            case FieldKind::WholeReal:
                f.setReal(row, r.Real(line, k, f.name));
                break;
            case FieldKind::Integer: {
                int32_t v = r.Integer(line, k, f.name);
                if (f.countPerLine > 0) v = r.CheckCount(v, f.name, f.countPerLine, f.countLimit);
                f.setInt(row, v);
                break;
            }
            case FieldKind::Text: {
                std::string t = r.Keyword(line, k, f.rule, f.keywords, f.name);
                if (t.empty() && !f.readDefault.empty()) t = std::string(f.readDefault);
                f.setText(row, std::move(t));
                break;
            }
        }
    }
    if (!card.fields.empty()) r.CheckAfterFields(line, k, card.fields.back().name);
    if (card.afterRead) card.afterRead(row);
}

// A whole row card: separating line, header, and one data line for each of rows 1..n.
template <class Row, class RowAt>
void WriteRows(CardWriter& w, const RowCard<Row>& card, int32_t n, const LabelFn& label, RowAt rowAt,
               bool separator = true) {
    w.BeginCard(card.name, card.Header(), separator);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string l = label(i);
        w.SetRow(l);
        Row& row = rowAt(i);
        w.Line(l + FormatRow(w, card, row));
    }
}

template <class Row, class RowAt>
void ReadRows(CardReader& r, const RowCard<Row>& card, int32_t n, RowAt rowAt) {
    r.BeginCard(card.name);
    for (int32_t i = 1; i <= n; ++i) {
        const std::string_view line = r.NextLine();
        ParseRow(r, card, rowAt(i), line);
    }
}

// A card whose values, one kind for the whole card, run nine to a line for each row.
struct ListCard {
    std::string_view name;
    std::string_view field;  // header name, written nine times
    FieldKind kind = FieldKind::Real;
    TextRule rule = TextRule::TrimUpper;
    std::string header;      // empty: RepeatedHeader(name, field)
    Keywords::Set keywords;  // the words of a keyword list; empty for numbers and free texts

    std::string Header() const { return header.empty() ? RepeatedHeader(name, field) : header; }
};

// One row of a list card: the label, then values 1..n (the label alone when n is 0 or less).
inline void WriteList(CardWriter& w, const ListCard& card, std::string_view label,
                      const Array1<float>& values, int32_t n) {
    w.SetRow(label);
    w.Line(std::string(label) + w.RealCard(values.Span(), n > 0 ? n : 0, card.field));
}
inline void WriteList(CardWriter& w, const ListCard& card, std::string_view label,
                      const Array1<int32_t>& values, int32_t n) {
    w.SetRow(label);
    w.Line(std::string(label) + w.IntegerCard(values.Span(), n > 0 ? n : 0, card.field));
}
inline void WriteList(CardWriter& w, const ListCard& card, std::string_view label,
                      const Array1<std::string>& values, int32_t n) {
    w.SetRow(label);
    w.Line(std::string(label) + w.TextCard(values.Span(), n > 0 ? n : 0, card.field));
}

template <class T>
std::vector<T> ReadListValues(CardReader& r, const ListCard& card, int32_t n) {
    if constexpr (std::is_same_v<T, float>)
        return r.ReadRealCard(n, card.field);
    else if constexpr (std::is_same_v<T, int32_t>)
        return r.ReadIntegerCard(n, card.field);
    else
        return r.ReadTextCard(n, card.rule, card.keywords, card.field);
}

// Reads one row of n values into elements 1..n of a list that its count has sized (the list grows
// when it is shorter); with n = 0 the row's one line is consumed and the list is left as it is.
template <class T>
void ReadList(CardReader& r, const ListCard& card, int32_t n, Array1<T>& into) {
    std::vector<T> values = ReadListValues<T>(r, card, n);
    if (n <= 0) return;
    into.ExtendTo(n);
    for (int32_t j = 1; j <= n; ++j) into(j) = std::move(values[static_cast<size_t>(j - 1)]);
}

// Reads one row and replaces the list by it: n elements, or one (0 or empty) when n is 0.
template <class T>
void ReadListReplace(CardReader& r, const ListCard& card, int32_t n, Array1<T>& into) {
    into.Assign(ReadListValues<T>(r, card, n));
}
