/*
 * Holds the run's time control and moves it through five cards in a fixed order. TIME CON and DLT
 * CON come first, as single rows bound to members, then the three interval tables DLT DATE, DLT
 * MAX and DLT FRN. The NDT field is given setNDT as its setter, and each table card is read and
 * written with ndt_ as its count.
 */
#include "clsTimeParam.h"

#include <stdexcept>

#include "CardDescriptions.h"

namespace {

// The three interval tables share one layout: a label of 8 blanks and the values, nine a line.
const ListCard kDates{"DLT DATE", "DLTD"};
const ListCard kMaxSteps{"DLT MAX", "DLTMAX"};
const ListCard kFractions{"DLT FRN", "DLTF"};

const RowCard<clsTimeParam>& TimeCard() {
    static const RowCard<clsTimeParam> card{
        "TIME CON",
        {Cards::Real("TMSTRT", &clsTimeParam::TMSTRT), Cards::Real("TMEND", &clsTimeParam::TMEND),
         Cards::WholeReal("YEAR", &clsTimeParam::YEAR)}};
    return card;
}

const RowCard<clsTimeParam>& StepCard() {
    static const RowCard<clsTimeParam> card{
        "DLT CON",
        {Cards::Count("NDT", &clsTimeParam::NDT, &clsTimeParam::setNDT, 9, 32767),
         Cards::Real("DLTMIN", &clsTimeParam::DLTMIN),
         Cards::Text("DLTINTR", &clsTimeParam::DLTINTR, TextRule::Trim, {}, "OFF").OneOf(Keywords::kOnOff)}};
    return card;
}

}  // namespace

// setNDT(2) both stores the count and sizes the three tables, which a plain assignment to ndt_
// would not.
clsTimeParam::clsTimeParam() {
    YEAR = 2000;
    TMSTRT = 10;
    TMEND = 200;
    setNDT(2);
    DLTMIN = 5;
    DLTINTR = "ON";
}

void clsTimeParam::setNDT(int32_t n) {
    // The check runs before any member changes, so a failed call leaves the count and the tables
    // as they were.
    if (n < 0) throw std::invalid_argument("The number of time-step intervals cannot be negative.");
    ndt_ = n;
    dltd_.ResizeForCount(n);
    dltmax_.ResizeForCount(n);
    dltf_.ResizeForCount(n);
}

void clsTimeParam::setDLTD(int32_t i, float v) {
    // Extending first lets an index past the current length grow the table instead of failing.
    dltd_.ExtendTo(i);
    dltd_(i) = v;
}
void clsTimeParam::setDLTMAX(int32_t i, float v) {
    dltmax_.ExtendTo(i);
    dltmax_(i) = v;
}
void clsTimeParam::setDLTF(int32_t i, float v) {
    dltf_.ExtendTo(i);
    dltf_(i) = v;
}

void clsTimeParam::ReadFromFile(CardReader& file) {
    // There is one row, so the row index is ignored and every row is this object.
    auto self = [this](int32_t) -> clsTimeParam& { return *this; };
    ReadRows(file, TimeCard(), 1, self);
    ReadRows(file, StepCard(), 1, self);
    for (const ListCard* card : {&kDates, &kMaxSteps, &kFractions}) {
        // Picks the table that belongs to the card by comparing addresses.
        Array1<float>& table = card == &kDates ? dltd_ : card == &kMaxSteps ? dltmax_ : dltf_;
        file.BeginCard(card->name);
        ReadListReplace(file, *card, ndt_, table);
    }
}

void clsTimeParam::WriteToFile(CardWriter& file) {
    auto self = [this](int32_t) -> clsTimeParam& { return *this; };
    WriteRows(file, TimeCard(), 1, BlankLabel(), self);
    WriteRows(file, StepCard(), 1, BlankLabel(), self);
    for (const ListCard* card : {&kDates, &kMaxSteps, &kFractions}) {
        const Array1<float>& table = card == &kDates ? dltd_ : card == &kMaxSteps ? dltmax_ : dltf_;
        file.BeginCard(card->name, card->Header());
        WriteList(file, *card, std::string(8, ' '), table, ndt_);
    }
}

void clsTimeParam::CopyTo(clsTimeParam& target) const {
    target.TMSTRT = TMSTRT;
    target.TMEND = TMEND;
    target.YEAR = YEAR;
    // setNDT sizes the target's tables before the copy. With ndt_ at 0 no element is copied, and
    // the target keeps its own element 1.
    target.setNDT(ndt_);
    target.DLTMIN = DLTMIN;
    target.DLTINTR = DLTINTR;
    for (int32_t i = 1; i <= ndt_; ++i) {
        target.setDLTD(i, dltd_(i));
        target.setDLTMAX(i, dltmax_(i));
        target.setDLTF(i, dltf_(i));
    }
}
