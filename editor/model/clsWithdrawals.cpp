/*
 * Keeps five withdrawal lists under one count, NWD, and moves each list through its own list card,
 * reading and writing the cards in the same order, switches first.
 */
#include "clsWithdrawals.h"

#include <stdexcept>

#include "CardDescriptions.h"
#include "StructureRows.h"

namespace {

// Switch values are trimmed and upper-cased and are checked against the on/off keywords.
const ListCard kSwitches{"WD INT", "WDIC", FieldKind::Text, TextRule::TrimUpper, {}, Keywords::kOnOff};
const ListCard kSegments{"WD SEG", "IWD", FieldKind::Integer};
const ListCard kElevations{"WD ELEV", "EWD", FieldKind::Real};
const ListCard kTops{"WD TOP", "KTWD", FieldKind::Integer};
const ListCard kBottoms{"WD BOT", "KBWD", FieldKind::Integer};

}  // namespace

void clsWithdrawals::setNWD(int32_t n) {
    if (n < 0) throw std::invalid_argument("The count NWD cannot be negative (" + std::to_string(n) + ").");
    nwd_ = n;
    // All five lists are resized together, so an index valid for one list is valid for every
    // other.
    iwd_.ResizeForCount(n);
    wdic_.ResizeForCount(n);
    ewdt_.ResizeForCount(n);
    ewdb_.ResizeForCount(n);
    ewd_.ResizeForCount(n);
}

void clsWithdrawals::ReadFromFile(CardReader& file) {
    StructureRows::ReadListCard(file, kSwitches, "NWD", nwd_, wdic_);
    StructureRows::ReadListCard(file, kSegments, "NWD", nwd_, iwd_);
    StructureRows::ReadListCard(file, kElevations, "NWD", nwd_, ewd_);
    StructureRows::ReadListCard(file, kTops, "NWD", nwd_, ewdt_);
    StructureRows::ReadListCard(file, kBottoms, "NWD", nwd_, ewdb_);
}

// Same card order as ReadFromFile, so a written file reads back card for card.
void clsWithdrawals::WriteToFile(CardWriter& file) {
    StructureRows::WriteListCard(file, kSwitches, nwd_, wdic_);
    StructureRows::WriteListCard(file, kSegments, nwd_, iwd_);
    StructureRows::WriteListCard(file, kElevations, nwd_, ewd_);
    StructureRows::WriteListCard(file, kTops, nwd_, ewdt_);
    StructureRows::WriteListCard(file, kBottoms, nwd_, ewdb_);
}
