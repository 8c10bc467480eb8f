/*
 * Keeps five parallel per-tributary lists and moves each through its own card with StructureRows.
 * The order is placement, switch, segment, top, bottom, for reading and writing alike. Both passes
 * carry Carried() values, at least one, so element 1 travels even when NTR is 0.
 */
#include "clsTributaries.h"

#include <stdexcept>

#include "CardDescriptions.h"
#include "StructureRows.h"
#include "Utilities.h"

namespace {

const ListCard kPlacements{"TRIB PLA",          "PTRC", FieldKind::Text,
                           TextRule::TrimUpper, {},     Keywords::kPlacement};
const ListCard kSwitches{"TRIB INT", "TRIC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kSegments{"TRIB SEG", "ITR", FieldKind::Integer};
const ListCard kTops{"TRIB TOP", "ELTRT", FieldKind::Real};
const ListCard kBottoms{"TRIB BOT", "ELTRB", FieldKind::Real};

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
    // Rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. A negative result, one above the
    // int32_t range, or NaN fails the comparison and throws, which keeps the cast defined.
    const double r = Utilities::RoundHalfEven(i);
    // Anything that is not a whole number within range (NaN included) is outside every list.
    if (!(r >= 0 && r <= 2147483647.0))
        throw std::out_of_range("index " + std::to_string(i) + " is outside the list");
    return static_cast<int32_t>(r);
}

void clsTributaries::ReadFromFile(CardReader& file) {
    // Taken once, so all five cards carry the same number of values.
    const int32_t m = Carried();
    StructureRows::ReadListCard(file, kPlacements, "NTR", m, ptrc_);
    StructureRows::ReadListCard(file, kSwitches, "NTR", m, tric_);
    StructureRows::ReadListCard(file, kSegments, "NTR", m, itr_);
    StructureRows::ReadListCard(file, kTops, "NTR", m, etrt_);
    StructureRows::ReadListCard(file, kBottoms, "NTR", m, etrb_);
}

void clsTributaries::WriteToFile(CardWriter& file) {
    const int32_t m = Carried();
    StructureRows::WriteListCard(file, kPlacements, m, ptrc_);
    StructureRows::WriteListCard(file, kSwitches, m, tric_);
    StructureRows::WriteListCard(file, kSegments, m, itr_);
    StructureRows::WriteListCard(file, kTops, m, etrt_);
    StructureRows::WriteListCard(file, kBottoms, m, etrb_);
}
