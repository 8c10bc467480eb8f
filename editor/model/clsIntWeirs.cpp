#include "clsIntWeirs.h"

#include <stdexcept>
#include <string>

#include "CardSpec.h"
#include "StructureRows.h"

namespace {

const ListCard kSegments{"WEIR SEG", "IWR", FieldKind::Integer};
const ListCard kTops{"WEIR TOP", "KTWR", FieldKind::Integer};
const ListCard kBottoms{"WEIR BOT", "KBWR", FieldKind::Integer};

void ReadCard(CardReader& file, const ListCard& card, int32_t n, Array1<int32_t>& list) {
    file.BeginCard(card.name);
    file.CheckCount(n, "NIW", 9);
    ReadListReplace(file, card, n, list);
}

void WriteCard(CardWriter& file, const ListCard& card, int32_t n, const Array1<int32_t>& list) {
    file.BeginCard(card.name, card.Header());
    StructureRows::WriteCheckedList(file, card, std::string(8, ' '), list, n);
}

}  // namespace

void clsIntWeirs::setNIW(int32_t n) {
    if (n < 0) throw std::invalid_argument("The count NIW cannot be negative (" + std::to_string(n) + ").");
    niw_ = n;
    iwr_.ResizeForCount(n);
    ewrt_.ResizeForCount(n);
    ewrb_.ResizeForCount(n);
}

void clsIntWeirs::ReadFromFile(CardReader& file) {
    ReadCard(file, kSegments, niw_, iwr_);
    ReadCard(file, kTops, niw_, ewrt_);
    ReadCard(file, kBottoms, niw_, ewrb_);
}

void clsIntWeirs::WriteToFile(CardWriter& file) {
    WriteCard(file, kSegments, niw_, iwr_);
    WriteCard(file, kTops, niw_, ewrt_);
    WriteCard(file, kBottoms, niw_, ewrb_);
}
