// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsTributaries {
public:
    int32_t NTR() const { return n_; }
    void setNTR(int32_t n) { n_ = n; }
    void ReadFromFile(CardReader&) {}
    void WriteToFile(CardWriter&) {}
private:
    int32_t n_ = 0;
};
