/*
 * Keeps the branches as owned objects numbered from 1 and reads or writes each per-branch card by
 * opening the card once and then handing the reader or writer to every branch in order. Each of
 * the twenty card methods only names its card (name and header from BranchCards) and the clsBranch
 * routine to call through a member pointer. setNumBranch has to run before any card is read,
 * because a card gets exactly NumBranch rows, one call per branch.
 */
#include "clsBranches.h"

#include <stdexcept>
#include <string>

#include "BranchCards.h"
#include "CardIO.h"

clsBranch& clsBranches::BRANCH(int32_t i) {
    // Branches are 1-based: with 3 branches, 0 or 4 throws, and 3 gives vector element 2.
    if (i < 1 || i > NumBranch())
        throw std::out_of_range("branch " + std::to_string(i) + " is outside 1 to " +
                                std::to_string(NumBranch()));
    return *branches_[static_cast<size_t>(i - 1)];
}

const clsBranch& clsBranches::BRANCH(int32_t i) const {
    // Reuses the checked non-const lookup, which changes nothing, so both overloads enforce one
    // range.
    return const_cast<clsBranches*>(this)->BRANCH(i);
}

int32_t clsBranches::MaxNSTR() const {
    // Starting at 0 makes an empty collection, or one whose branches all have NSTR 0, report 0.
    int32_t most = 0;
    for (const auto& b : branches_)
        if (b->NSTR() > most) most = b->NSTR();
    return most;
}

void clsBranches::setNumBranch(int32_t n) {
    if (n < 1)
        throw std::invalid_argument("The number of branches must be at least 1 (" + std::to_string(n) + ").");
    // resize keeps the first min(old, n) branches with their values; growing leaves null slots
    // that the loop fills.
    branches_.resize(static_cast<size_t>(n));
    for (size_t i = 0; i < branches_.size(); ++i) {
        if (!branches_[i]) branches_[i] = std::make_unique<clsBranch>();
        // Every branch is renumbered, so BranchNo always equals its position after growing or
        // shrinking.
        branches_[i]->BranchNo = static_cast<int32_t>(i + 1);
    }
}

void clsBranches::ReadCard(CardReader& file, std::string_view name, RowReader read) {
    // The card is opened once; the branches then read their own lines one after another from that
    // point.
    file.BeginCard(name);
    const int32_t n = NumBranch();
    // The count is taken once, so the card holds exactly the rows of branches 1 to n.
    for (int32_t i = 1; i <= n; ++i) (BRANCH(i).*read)(file);
}

void clsBranches::WriteCard(CardWriter& file, std::string_view name, const std::string& header,
                            RowWriter write) {
    file.BeginCard(name, header);
    const int32_t n = NumBranch();
    for (int32_t i = 1; i <= n; ++i) (BRANCH(i).*write)(file);
}

using namespace BranchCards;

void clsBranches::ReadGeometry(CardReader& file) {
    ReadCard(file, Geometry().name, &clsBranch::ReadGeometry);
}
void clsBranches::WriteGeometry(CardWriter& file) {
    WriteCard(file, Geometry().name, Geometry().Header(), &clsBranch::WriteGeometry);
}
void clsBranches::ReadInterpolation(CardReader& file) {
    ReadCard(file, Interpolation().name, &clsBranch::ReadInterpolation);
}
void clsBranches::WriteInterpolation(CardWriter& file) {
    WriteCard(file, Interpolation().name, Interpolation().Header(), &clsBranch::WriteInterpolation);
}
void clsBranches::ReadNSTR(CardReader& file) {
    ReadCard(file, Structures().name, &clsBranch::ReadNSTR);
}
void clsBranches::WriteNSTR(CardWriter& file) {
    WriteCard(file, Structures().name, Structures().Header(), &clsBranch::WriteNSTR);
}
// Each branch reads exactly its NSTR values here, so ReadNSTR has to have run first. The control
// file's section order puts it first.
void clsBranches::ReadSTRIC(CardReader& file) {
    ReadCard(file, kSTRIC.name, &clsBranch::ReadSTRIC);
}
void clsBranches::WriteSTRIC(CardWriter& file) {
    WriteCard(file, kSTRIC.name, kSTRIC.Header(), &clsBranch::WriteSTRIC);
}
void clsBranches::ReadESTRT(CardReader& file) {
    ReadCard(file, kESTRT.name, &clsBranch::ReadESTRT);
}
void clsBranches::WriteESTRT(CardWriter& file) {
    WriteCard(file, kESTRT.name, kESTRT.Header(), &clsBranch::WriteESTRT);
}
void clsBranches::ReadESTRB(CardReader& file) {
    ReadCard(file, kESTRB.name, &clsBranch::ReadESTRB);
}
void clsBranches::WriteESTRB(CardWriter& file) {
    WriteCard(file, kESTRB.name, kESTRB.Header(), &clsBranch::WriteESTRB);
}
void clsBranches::ReadSINKC(CardReader& file) {
    ReadCard(file, kSINKC.name, &clsBranch::ReadSINKC);
}
void clsBranches::WriteSINKC(CardWriter& file) {
    WriteCard(file, kSINKC.name, kSINKC.Header(), &clsBranch::WriteSINKC);
}
void clsBranches::ReadESTR(CardReader& file) {
    ReadCard(file, kESTR.name, &clsBranch::ReadESTR);
}
void clsBranches::WriteESTR(CardWriter& file) {
    WriteCard(file, kESTR.name, kESTR.Header(), &clsBranch::WriteESTR);
}
void clsBranches::ReadWSTR(CardReader& file) {
    ReadCard(file, kWSTR.name, &clsBranch::ReadWSTR);
}
void clsBranches::WriteWSTR(CardWriter& file) {
    WriteCard(file, kWSTR.name, kWSTR.Header(), &clsBranch::WriteWSTR);
}
void clsBranches::ReadDTRC(CardReader& file) {
    ReadCard(file, Tributary().name, &clsBranch::ReadDTRC);
}
void clsBranches::WriteDTRC(CardWriter& file) {
    WriteCard(file, Tributary().name, Tributary().Header(), &clsBranch::WriteDTRC);
}
