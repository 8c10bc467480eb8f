// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsPipes {
public:
    int32_t NumPipe() const { return n_; }
    void setNumPipe(int32_t n) { n_ = n; }
    void ReadFromFile(CardReader&) {}
    void WriteToFile(CardWriter&) {}
private:
    int32_t n_ = 0;
};
