// Withdrawals: for each withdrawal its interpolation switch, segment, elevation and top and bottom
// layer, one card per list ("WD INT", "WD SEG", "WD ELEV", "WD TOP", "WD BOT"), all withdrawals'
// values in one unlabelled run of lines.
#pragma once

#include <cstdint>
#include <string>

#include "Array1.h"

class CardReader;
class CardWriter;

class clsWithdrawals {
  public:
    // The number of withdrawals; setting it sizes every list to max(1, n), keeping values, and
    // refuses n < 0 (a negative count cannot be written so that it reads back).
    int32_t NWD() const { return nwd_; }
    void setNWD(int32_t n);

    // Elements 1 to the list's length; std::out_of_range outside.
    int32_t IWD(int32_t i) const { return iwd_(i); }
    void setIWD(int32_t i, int32_t v) { iwd_(i) = v; }
    const std::string& WDIC(int32_t i) const { return wdic_(i); }
    void setWDIC(int32_t i, std::string v) { wdic_(i) = std::move(v); }
    int32_t EWDT(int32_t i) const { return ewdt_(i); }
    void setEWDT(int32_t i, int32_t v) { ewdt_(i) = v; }
    int32_t EWDB(int32_t i) const { return ewdb_(i); }
    void setEWDB(int32_t i, int32_t v) { ewdb_(i) = v; }
    float EWD(int32_t i) const { return ewd_(i); }
    void setEWD(int32_t i, float v) { ewd_(i) = v; }

    // Each card's list is replaced by the NWD values it carries (one element, 0 or empty, when NWD
    // is 0). Switches read trimmed and upper-cased.
    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

  private:
    int32_t nwd_ = 0;
    Array1<int32_t> iwd_;
    Array1<std::string> wdic_;
    Array1<int32_t> ewdt_, ewdb_;
    Array1<float> ewd_;
};
