// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsBranches {
public:
    int32_t NumBranch() const { return n_; }
    void setNumBranch(int32_t n) { n_ = n; }
    void ReadGeometry(CardReader&) {}
    void WriteGeometry(CardWriter&) {}
    void ReadInterpolation(CardReader&) {}
    void WriteInterpolation(CardWriter&) {}
    void ReadNSTR(CardReader&) {}
    void WriteNSTR(CardWriter&) {}
    void ReadSTRIC(CardReader&) {}
    void WriteSTRIC(CardWriter&) {}
    void ReadESTRT(CardReader&) {}
    void WriteESTRT(CardWriter&) {}
    void ReadESTRB(CardReader&) {}
    void WriteESTRB(CardWriter&) {}
    void ReadSINKC(CardReader&) {}
    void WriteSINKC(CardWriter&) {}
    void ReadESTR(CardReader&) {}
    void WriteESTR(CardWriter&) {}
    void ReadWSTR(CardReader&) {}
    void WriteWSTR(CardWriter&) {}
    void ReadDTRC(CardReader&) {}
    void WriteDTRC(CardWriter&) {}
private:
    int32_t n_ = 0;
};
