// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsWLCs {
public:
    int32_t NumNPU() const { return n_; }
    void setNumNPU(int32_t n) { n_ = n; }
    void ReadFromFile(CardReader&) {}
    void WriteToFile(CardWriter&) {}
private:
    int32_t n_ = 0;
};
