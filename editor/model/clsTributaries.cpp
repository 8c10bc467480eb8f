#include "clsTributaries.h"

#include <cmath>
#include <stdexcept>

#include "CardSpec.h"
#include "StructureRows.h"
#include "Utilities.h"

namespace {

const ListCard kPlacements{"TRIB PLA", "PTRC", FieldKind::Text};
const ListCard kSwitches{"TRIB INT", "TRIC", FieldKind::Text};
const ListCard kSegments{"TRIB SEG", "ITR", FieldKind::Integer};
const ListCard kTops{"TRIB TOP", "ELTRT", FieldKind::Real};
const ListCard kBottoms{"TRIB BOT", "ELTRB", FieldKind::Real};

template <class T>
void ReadCard(CardReader& file, const ListCard& card, int32_t n, Array1<T>& list) {
    file.BeginCard(card.name);
    file.CheckCount(n, "NTR", 9);
    ReadListReplace(file, card, n, list);
}

template <class T>
void WriteCard(CardWriter& file, const ListCard& card, int32_t n, const Array1<T>& list) {
    file.BeginCard(card.name, card.Header());
    StructureRows::WriteCheckedList(file, card, std::string(8, ' '), list, n);
}

}  // namespace

void clsTributaries::setNTR(int32_t n) {
    if (n < 0) throw std::invalid_argument("The count NTR cannot be negative (" + std::to_string(n) + ").");
    ntr_ = n;
    itr_.ResizeForCount(n);
    etrt_.ResizeForCount(n);
    etrb_.ResizeForCount(n);
    ptrc_.ResizeForCount(n);
    tric_.ResizeForCount(n);
}

int32_t clsTributaries::Index(float i) {
    const double r = Utilities::RoundHalfEven(i);
    // Anything that is not a whole number within range (NaN included) is outside every list.
    if (!(r >= 0 && r <= 2147483647.0))
        throw std::out_of_range("index " + std::to_string(i) + " is outside the list");
    return static_cast<int32_t>(r);
}

void clsTributaries::ReadFromFile(CardReader& file) {
    const int32_t m = Carried();
    ReadCard(file, kPlacements, m, ptrc_);
    ReadCard(file, kSwitches, m, tric_);
    ReadCard(file, kSegments, m, itr_);
    ReadCard(file, kTops, m, etrt_);
    ReadCard(file, kBottoms, m, etrb_);
}

void clsTributaries::WriteToFile(CardWriter& file) {
    const int32_t m = Carried();
    WriteCard(file, kPlacements, m, ptrc_);
    WriteCard(file, kSwitches, m, tric_);
    WriteCard(file, kSegments, m, itr_);
    WriteCard(file, kTops, m, etrt_);
    WriteCard(file, kBottoms, m, etrb_);
}
