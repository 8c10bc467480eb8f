/*
 * Sets the internal-weir count and moves the three weir lists to and from their cards through
 * StructureRows: segment first, then top, then bottom. Reading and writing keep that order so a
 * written file reads back. The count NIW decides how many values each card carries.
 */
#include "clsIntWeirs.h"

#include <stdexcept>
#include <string>

#include "CardDescriptions.h"
#include "StructureRows.h"

namespace {

const ListCard kSegments{"WEIR SEG", "IWR", FieldKind::Integer};
const ListCard kTops{"WEIR TOP", "KTWR", FieldKind::Integer};
const ListCard kBottoms{"WEIR BOT", "KBWR", FieldKind::Integer};

}  // namespace

void clsIntWeirs::setNIW(int32_t n) {
    if (n < 0) throw std::invalid_argument("The count NIW cannot be negative (" + std::to_string(n) + ").");
    niw_ = n;
    iwr_.ResizeForCount(n);
    ewrt_.ResizeForCount(n);
    ewrb_.ResizeForCount(n);
}

void clsIntWeirs::ReadFromFile(CardReader& file) {
    StructureRows::ReadListCard(file, kSegments, "NIW", niw_, iwr_);
    StructureRows::ReadListCard(file, kTops, "NIW", niw_, ewrt_);
    StructureRows::ReadListCard(file, kBottoms, "NIW", niw_, ewrb_);
}

void clsIntWeirs::WriteToFile(CardWriter& file) {
    StructureRows::WriteListCard(file, kSegments, niw_, iwr_);
    StructureRows::WriteListCard(file, kTops, niw_, ewrt_);
    StructureRows::WriteListCard(file, kBottoms, niw_, ewrb_);
}
