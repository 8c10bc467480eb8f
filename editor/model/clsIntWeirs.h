// Internal weirs: for each weir its segment and its top and bottom layer, one card per list
// ("WEIR SEG", "WEIR TOP", "WEIR BOT"), all weirs' values in one unlabelled run of lines.
#pragma once

#include <cstdint>

#include "Array1.h"

class CardReader;
class CardWriter;

class clsIntWeirs {
  public:
    // The number of internal weirs; setting it sizes every list to max(1, n), keeping values, and
    // refuses n < 0 (a negative count cannot be written so that it reads back).
    int32_t NIW() const { return niw_; }
    void setNIW(int32_t n);

    // Elements 1 to the list's length; std::out_of_range outside.
    int32_t IWR(int32_t i) const { return iwr_(i); }
    void setIWR(int32_t i, int32_t v) { iwr_(i) = v; }
    int32_t EWRT(int32_t i) const { return ewrt_(i); }
    void setEWRT(int32_t i, int32_t v) { ewrt_(i) = v; }
    int32_t EWRB(int32_t i) const { return ewrb_(i); }
    void setEWRB(int32_t i, int32_t v) { ewrb_(i) = v; }

    // Each card's list is replaced by the NIW values it carries (one element 0 when NIW is 0).
    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

  private:
    int32_t niw_ = 0;
    Array1<int32_t> iwr_, ewrt_, ewrb_;
};
