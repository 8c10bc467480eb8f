// How the cards of the global parameters are described and moved.
//
// A group card (one data line per algal group, per CBOD group, ...) is a `RowCard` whose row is a
// group of the object: `GroupRow` names the object and the group number, and each field reaches one
// cell of a coefficient table or one element of a group list. Most group cards carry the columns of
// one table in order, so `TableCard` describes them from the table and the field names alone.
//
// A list card row (a constituent's switches over the water bodies, a group's initial concentrations)
// is one row of a two-index table: `WriteTableRow` and `ReadTableRow` move it nine values to a line.
//
// Readers store what they read through the object's setters, which refuse counts that do not fit;
// `Guarded` turns such a refusal into a ControlFileError naming the file, the line and the card.
// `RequireLines` checks, before a table is sized by counts from the file, that the rest of the file
// holds at least the lines those counts take.
#pragma once

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Array1.h"
#include "Array2.h"
#include "CardDescriptions.h"
#include "CardIO.h"
#include "clsGlobalParam.h"

struct GroupRow {
    clsGlobalParam* gp;
    int32_t g;
};

struct GlobalParamCards {
    using Table = Array2<float> clsGlobalParam::*;
    using List = Array1<float> clsGlobalParam::*;

    // The card descriptions of each source file, built once.
    struct ConstituentSet;
    struct KineticSet;
    static const ConstituentSet& Constituent();
    static const KineticSet& Kinetic();

    // The single-line cards of the model-wide output control: "TSR PLOT", "WITH OUT", "RESTART".
    static std::span<const RowCard<clsGlobalParam>> OutputControlCards();
    // The card "CST COMP".
    static std::span<const RowCard<clsGlobalParam>> ComputationCards();

    // Column `col` of a fixed group table.
    static FieldDescription<GroupRow> Column(std::string_view name, Table table, int32_t col,
                                             FieldKind kind = FieldKind::Real) {
        FieldDescription<GroupRow> f = Cards::RealRef<GroupRow>(
            name, [table, col](GroupRow& r) -> float& { return (r.gp->*table)(r.g, col); });
        f.kind = kind;
        return f;
    }
    // The group's element of a group list.
    static FieldDescription<GroupRow> Element(std::string_view name, List list) {
        return Cards::RealRef<GroupRow>(name, [list](GroupRow& r) -> float& { return (r.gp->*list)(r.g); });
    }
    // A card carrying the columns of one table in order; `wholeColumns` are written as whole numbers.
    static RowCard<GroupRow> TableCard(std::string_view name, Table table,
                                       std::initializer_list<std::string_view> names,
                                       std::initializer_list<int32_t> wholeColumns = {}) {
        RowCard<GroupRow> card{name, {}};
        int32_t col = 0;
        for (std::string_view n : names) {
            ++col;
            bool whole = false;
            for (int32_t c : wholeColumns) whole = whole || c == col;
            card.fields.push_back(Column(n, table, col, whole ? FieldKind::WholeReal : FieldKind::Real));
        }
        return card;
    }

    // Data lines of groups 1..n, labelled with the prefix and the group number.
    static void WriteGroups(CardWriter& w, const RowCard<GroupRow>& card, clsGlobalParam& gp, int32_t n,
                            std::string_view prefix) {
        GroupRow row{&gp, 0};
        WriteRows(w, card, n, Labeled(std::string(prefix)), [&row](int32_t g) -> GroupRow& {
            row.g = g;
            return row;
        });
    }
    static void ReadGroups(CardReader& r, const RowCard<GroupRow>& card, clsGlobalParam& gp, int32_t n) {
        GroupRow row{&gp, 0};
        ReadRows(r, card, n, [&row](int32_t g) -> GroupRow& {
            row.g = g;
            return row;
        });
    }

    // Runs a reader, turning a refused value into a ControlFileError at the reader's place.
    template <class F>
    static void Guarded(CardReader& r, F&& read) {
        try {
            read();
        } catch (const std::invalid_argument& e) {
            r.Fail(e.what());
        } catch (const std::out_of_range& e) {
            r.Fail(e.what());
        }
    }

    // Fails unless the rest of the file holds at least `lines` more lines.
    static void RequireLines(CardReader& r, int64_t lines, std::string_view counts) {
        if (lines > static_cast<int64_t>(r.RemainingLines()))
            r.Fail("the counts " + std::string(counts) + " take at least " + std::to_string(lines) +
                   " more lines, more than the rest of the file holds (" +
                   std::to_string(r.RemainingLines()) + ")");
    }

    // One list row from the table's row i: the label, then values (i, 1..n), nine to a line.
    static void WriteTableRow(CardWriter& w, const ListCard& card, std::string_view label,
                              const Array2<float>& t, int32_t i, int32_t n) {
        w.SetRow(label);
        w.Line(std::string(label) + w.RealCard(RowValues(t, i, n), n > 0 ? n : 0, card.field));
    }
    static void WriteTableRow(CardWriter& w, const ListCard& card, std::string_view label,
                              const Array2<std::string>& t, int32_t i, int32_t n) {
        w.SetRow(label);
        w.Line(std::string(label) + w.TextCard(RowValues(t, i, n), n > 0 ? n : 0, card.field));
    }
    // Stores `with` in place of every blank value (i, 1..n).
    static void FillBlanks(Array2<std::string>& t, int32_t i, int32_t n, std::string_view with) {
        for (int32_t j = 1; j <= n; ++j)
            if (t(i, j).find_first_not_of(' ') == std::string::npos) t(i, j) = std::string(with);
    }
    // Reads one row of n values into (i, 1..n); with n = 0 its line is consumed and nothing stored.
    // A text read as empty is stored as `blankAs` when one is given.
    template <class T>
    static void ReadTableRow(CardReader& r, const ListCard& card, int32_t n, Array2<T>& t, int32_t i,
                             std::string_view blankAs = {}) {
        std::vector<T> values = ReadListValues<T>(r, card, n);
        if (n <= 0) return;
        RowValues(t, i, n);  // the bounds, before anything is stored
        for (int32_t j = 1; j <= n; ++j) {
            T& v = values[static_cast<size_t>(j - 1)];
            if constexpr (std::is_same_v<T, std::string>)
                if (v.empty() && !blankAs.empty()) v = std::string(blankAs);
            t(i, j) = std::move(v);
        }
    }

  private:
    template <class T>
    static std::span<const T> RowValues(const Array2<T>& t, int32_t i, int32_t n) {
        if (n > t.Cols())
            throw std::out_of_range("a row of " + std::to_string(n) + " values does not fit a table of " +
                                    std::to_string(t.Cols()));
        return t.Row(i);
    }
};
