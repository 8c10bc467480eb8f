// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsWithdrawals {
public:
    int32_t NWD() const { return n_; }
    void setNWD(int32_t n) { n_ = n; }
    void ReadFromFile(CardReader&) {}
    void WriteToFile(CardWriter&) {}
private:
    int32_t n_ = 0;
};
