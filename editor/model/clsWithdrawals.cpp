#include "clsWithdrawals.h"

#include <stdexcept>

#include "CardSpec.h"
#include "StructureRows.h"

namespace {

const ListCard kSwitches{"WD INT", "WDIC", FieldKind::Text};
const ListCard kSegments{"WD SEG", "IWD", FieldKind::Integer};
const ListCard kElevations{"WD ELEV", "EWD", FieldKind::Real};
const ListCard kTops{"WD TOP", "KTWD", FieldKind::Integer};
const ListCard kBottoms{"WD BOT", "KBWD", FieldKind::Integer};

template <class T>
void ReadCard(CardReader& file, const ListCard& card, int32_t n, Array1<T>& list) {
    file.BeginCard(card.name);
    file.CheckCount(n, "NWD", 9);
    ReadListReplace(file, card, n, list);
}

template <class T>
void WriteCard(CardWriter& file, const ListCard& card, int32_t n, const Array1<T>& list) {
    file.BeginCard(card.name, card.Header());
    StructureRows::WriteCheckedList(file, card, std::string(8, ' '), list, n);
}

}  // namespace

void clsWithdrawals::setNWD(int32_t n) {
    if (n < 0) throw std::invalid_argument("The count NWD cannot be negative (" + std::to_string(n) + ").");
    nwd_ = n;
    iwd_.ResizeForCount(n);
    wdic_.ResizeForCount(n);
    ewdt_.ResizeForCount(n);
    ewdb_.ResizeForCount(n);
    ewd_.ResizeForCount(n);
}

void clsWithdrawals::ReadFromFile(CardReader& file) {
    ReadCard(file, kSwitches, nwd_, wdic_);
    ReadCard(file, kSegments, nwd_, iwd_);
    ReadCard(file, kElevations, nwd_, ewd_);
    ReadCard(file, kTops, nwd_, ewdt_);
    ReadCard(file, kBottoms, nwd_, ewdb_);
}

void clsWithdrawals::WriteToFile(CardWriter& file) {
    WriteCard(file, kSwitches, nwd_, wdic_);
    WriteCard(file, kSegments, nwd_, iwd_);
    WriteCard(file, kElevations, nwd_, ewd_);
    WriteCard(file, kTops, nwd_, ewdt_);
    WriteCard(file, kBottoms, nwd_, ewdb_);
}
