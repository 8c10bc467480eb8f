// The branches of the model grid, numbered 1 to NumBranch, and the ten per-branch cards: "BRANCH G",
// "INTERPOL", "N STRUC", the six structure cards "STR INT" to "STR WIDT", and "DST TRIB". Each card
// has the lines of branches 1 to NumBranch in order; a structure card gives each branch exactly its
// own NSTR values, nine a line, and one line holding the label alone when NSTR is 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clsBranch.h"

class CardReader;
class CardWriter;

class clsBranches {
  public:
    // Branch i, 1 to NumBranch; std::out_of_range outside.
    clsBranch& BRANCH(int32_t i);
    const clsBranch& BRANCH(int32_t i) const;

    // The largest NSTR of all branches, 0 when none has a structure.
    int32_t MaxNSTR() const;

    // The number of branches. Setting it keeps branches 1 to min(old, n) with their values, creates
    // the missing ones empty and numbers them all by position; a count below 1 is refused
    // (std::invalid_argument), as every per-branch card needs a branch.
    int32_t NumBranch() const { return static_cast<int32_t>(branches_.size()); }
    void setNumBranch(int32_t n);

    // One whole card each.
    void ReadGeometry(CardReader& file);
    void WriteGeometry(CardWriter& file);
    void ReadInterpolation(CardReader& file);
    void WriteInterpolation(CardWriter& file);
    void ReadNSTR(CardReader& file);
    void WriteNSTR(CardWriter& file);
    void ReadSTRIC(CardReader& file);
    void WriteSTRIC(CardWriter& file);
    void ReadESTRT(CardReader& file);
    void WriteESTRT(CardWriter& file);
    void ReadESTRB(CardReader& file);
    void WriteESTRB(CardWriter& file);
    void ReadSINKC(CardReader& file);
    void WriteSINKC(CardWriter& file);
    void ReadESTR(CardReader& file);
    void WriteESTR(CardWriter& file);
    void ReadWSTR(CardReader& file);
    void WriteWSTR(CardWriter& file);
    void ReadDTRC(CardReader& file);
    void WriteDTRC(CardWriter& file);

  private:
    using RowReader = void (clsBranch::*)(CardReader&);
    using RowWriter = void (clsBranch::*)(CardWriter&);
    void ReadCard(CardReader& file, std::string_view name, RowReader read);
    void WriteCard(CardWriter& file, std::string_view name, const std::string& header, RowWriter write);

    std::vector<std::unique_ptr<clsBranch>> branches_;
};
