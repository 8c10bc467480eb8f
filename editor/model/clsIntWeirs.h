// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsIntWeirs {
public:
    int32_t NIW() const { return n_; }
    void setNIW(int32_t n) { n_ = n; }
    void ReadFromFile(CardReader&) {}
    void WriteToFile(CardWriter&) {}
private:
    int32_t n_ = 0;
};
