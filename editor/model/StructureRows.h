// Rows and lists shared by the branch, structure and source/sink sections.
//
// The four structure kinds (pipes, spillways, gates, pumps) share their members through two small
// bases: StructureLink (the two segments) and StructureEnds (the two ends placed as tributaries). A
// pointer to a base's member converts to a pointer to the same member of the row class, so each kind's
// card descriptions name these members as its own.
//
// A structure collection holds max(1, count) row objects numbered by their index, so that object 1 keeps its
// values while the count is 0 and they come back into the file when the count is raised again. Each of its
// cards has one data line per object, or one blank data line when the count is 0, so a card always takes 2 +
// max(1, count) lines on both sides.
//
// The row and list writers here check what the card routines cannot: a row label wider than its
// 8 columns would shift every field of the line, and a list value that does not fit is reported
// with its element number, so that the user can find it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Array1.h"
#include "CardDescriptions.h"
#include "CardIO.h"
#include "Utilities.h"

namespace StructureRows {

// Writes one data line: the label, then the card's fields (writer defaults and hooks applied).
template <class Row>
void WriteRowLine(CardWriter& w, const RowCard<Row>& card, const std::string& label, Row& row) {
    w.SetRow(label);
    if (label.size() > 8) w.Fail("", "the row label \"" + label + "\" is wider than its 8 columns");
    w.Line(label + FormatRow(w, card, row));
}

// Reads one data line into the row.
template <class Row>
void ReadRowLine(CardReader& r, const RowCard<Row>& card, Row& row) {
    const std::string_view line = r.NextLine();
    ParseRow(r, card, row, line);
}

// One row of a list card, each value checked first under the name "FIELD(j)".
template <class T>
void WriteCheckedList(CardWriter& w, const ListCard& card, const std::string& label, const Array1<T>& values,
                      int32_t n) {
    // An unlabelled list is one run of values: the element number alone tells the user where.
    w.SetRow(Utilities::TrimBlanks(label).empty() ? std::string() : label);
    if (label.size() > 8) w.Fail("", "the row label \"" + label + "\" is wider than its 8 columns");
    for (int32_t j = 1; j <= n; ++j) {
        const std::string field = std::string(card.field) + "(" + std::to_string(j) + ")";
        if constexpr (std::is_same_v<T, float>)
            w.Real(values(j), field);
        else if constexpr (std::is_same_v<T, int32_t>)
            w.Integer(values(j), field);
        else
            w.Text(values(j), field);
    }
    WriteList(w, card, label, values, n);
}

// A whole unlabelled list card (internal weirs, withdrawals, tributaries): n values after 8
// blanks, read back into a list of n elements (one, 0 or empty, when n is 0).
template <class T>
void ReadListCard(CardReader& r, const ListCard& card, std::string_view countName, int32_t n,
                  Array1<T>& list) {
    r.BeginCard(card.name);
    r.CheckCount(n, countName, 9);
    ReadListReplace(r, card, n, list);
}

template <class T>
void WriteListCard(CardWriter& w, const ListCard& card, int32_t n, const Array1<T>& list) {
    w.BeginCard(card.name, card.Header());
    WriteCheckedList(w, card, std::string(8, ' '), list, n);
}

// The layout shared by the upstream and downstream cards of pipes, spillways and gates and by the
// second pump card: placement keyword, top and bottom elevation, top and bottom layer.
template <class Row>
RowCard<Row> EndCard(std::string_view name, const std::array<std::string_view, 5>& names,
                     std::string Row::*place, float Row::*top, float Row::*bottom, int32_t Row::*topLayer,
                     int32_t Row::*bottomLayer) {
    return RowCard<Row>{name,
                        {Cards::Text(names[0], place).OneOf(Keywords::kPlacement), Cards::Real(names[1], top),
                         Cards::Real(names[2], bottom), Cards::Integer(names[3], topLayer),
                         Cards::Integer(names[4], bottomLayer)}};
}

// The two ends of a structure whose both ends are placed (pipes, spillways, gates): the base's members
// reached as members of the row, so that the cards describe the row.
template <class Row>
RowCard<Row> UpCard(std::string_view name, const std::array<std::string_view, 5>& names) {
    return EndCard<Row>(name, names, &Row::TribPlU, &Row::TribTopU, &Row::TribBotU, &Row::KWTopU,
                        &Row::KWBotU);
}
template <class Row>
RowCard<Row> DownCard(std::string_view name, const std::array<std::string_view, 5>& names) {
    return EndCard<Row>(name, names, &Row::TribPlD, &Row::TribTopD, &Row::TribBotD, &Row::KWTopD,
                        &Row::KWBotD);
}

// The layout shared by the gas-transfer cards of spillways and gates.
template <class Row>
RowCard<Row> GasCard(std::string_view name, const std::array<std::string_view, 5>& names) {
    return RowCard<Row>{name,
                        {Cards::Text(names[0], &Row::ONOFF).OneOf(Keywords::kOnOff),
                         Cards::Integer(names[1], &Row::EQN), Cards::Real(names[2], &Row::AGas),
                         Cards::Real(names[3], &Row::BGas), Cards::Real(names[4], &Row::CGas)}};
}

// The objects of one structure kind: a count and max(1, count) objects numbered 1, 2, ..., read and
// written card by card from the kind's card descriptions, one data line per object.
template <class Row>
class Collection {
  public:
    // `number` is the row's number variable; `countName` names the count in messages; `labelPrefix`
    // and the number label the data lines ("Pipe12").
    Collection(int32_t Row::*number, std::string_view countName, std::string_view labelPrefix)
        : number_(number), countName_(countName), labelPrefix_(labelPrefix) {}

    int32_t Count() const { return count_; }

    // Stores the count and keeps max(1, n) objects, creating the missing ones and numbering all.
    void SetCount(int32_t n) {
        if (n < 0)
            throw std::invalid_argument("The count " + std::string(countName_) + " cannot be negative (" +
                                        std::to_string(n) + ").");
        count_ = n;
        const size_t m = n > 1 ? static_cast<size_t>(n) : 1;
        rows_.resize(m);
        for (size_t i = 0; i < m; ++i) {
            if (!rows_[i]) rows_[i] = std::make_unique<Row>();
            rows_[i].get()->*number_ = static_cast<int32_t>(i + 1);
        }
    }

    Row& At(int32_t i) { return *rows_.at(Index(i)); }
    const Row& At(int32_t i) const { return *rows_.at(Index(i)); }

    void Read(CardReader& r, std::span<const RowCard<Row>> cards) {
        for (const RowCard<Row>& card : cards) {
            r.BeginCard(card.name);
            if (count_ < 1) {
                r.EmptyRow();
                continue;
            }
            r.CheckCount(count_, countName_, 1);
            for (int32_t i = 1; i <= count_; ++i) ReadRowLine(r, card, At(i));
        }
    }

    void Write(CardWriter& w, std::span<const RowCard<Row>> cards) {
        for (const RowCard<Row>& card : cards) {
            w.BeginCard(card.name, card.Header());
            if (count_ < 1) {
                w.Line(w.EmptyRow());
                continue;
            }
            for (int32_t i = 1; i <= count_; ++i) {
                Row& row = At(i);
                WriteRowLine(w, card, RowLabel(labelPrefix_, row.*number_), row);
            }
        }
    }

  private:
    size_t Index(int32_t i) const {
        if (i < 1 || static_cast<size_t>(i) > rows_.size())
            throw std::out_of_range("index " + std::to_string(i) + " is outside 1 to " +
                                    std::to_string(rows_.size()));
        return static_cast<size_t>(i - 1);
    }

    int32_t Row::*number_;
    std::string_view countName_;
    std::string_view labelPrefix_;
    int32_t count_ = 0;
    std::vector<std::unique_ptr<Row>> rows_;
};

}  // namespace StructureRows

// The segments a structure joins: what every structure kind has, and what the bathymetry editor reads
// and renumbers.
class StructureLink {
  public:
    int32_t IUSeg = 0;  // upstream segment
    int32_t IDSeg = 0;  // downstream segment
};

// A structure whose flow leaves its upstream segment and enters its downstream one each placed as a
// tributary is: placement keyword, top and bottom elevation, and the top and bottom layer of the
// selective withdrawal (pipes, spillways, gates; a pump places its downstream end only).
class StructureEnds : public StructureLink {
  public:
    std::string TribPlU;
    float TribTopU = 0;
    float TribBotU = 0;
    int32_t KWTopU = 0;
    int32_t KWBotU = 0;
    std::string TribPlD;
    float TribTopD = 0;
    float TribBotD = 0;
    int32_t KWTopD = 0;
    int32_t KWBotD = 0;
};
