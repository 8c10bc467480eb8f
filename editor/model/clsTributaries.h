// Tributaries: for each tributary its placement and interpolation switches, segment and top and
// bottom elevation, one card per list ("TRIB PLA", "TRIB INT", "TRIB SEG", "TRIB TOP",
// "TRIB BOT"), all tributaries' values in one unlabelled run of lines. The cards always carry
// max(1, NTR) values, so element 1 is written and read even when there is no tributary.
#pragma once

#include <cstdint>
#include <string>

#include "Array1.h"

class CardReader;
class CardWriter;

class clsTributaries {
  public:
    // The number of tributaries; setting it sizes every list to max(1, n), keeping values, and
    // refuses n < 0.
    int32_t NTR() const { return ntr_; }
    void setNTR(int32_t n);

    // Elements 1 to the list's length; std::out_of_range outside. The elevations take a real index,
    // rounded to the nearest whole number (halves to even) before use.
    int32_t ITR(int32_t i) const { return itr_(i); }
    void setITR(int32_t i, int32_t v) { itr_(i) = v; }
    float ETRT(float i) const { return etrt_(Index(i)); }
    void setETRT(float i, float v) { etrt_(Index(i)) = v; }
    float ETRB(float i) const { return etrb_(Index(i)); }
    void setETRB(float i, float v) { etrb_(Index(i)) = v; }
    const std::string& PTRC(int32_t i) const { return ptrc_(i); }
    void setPTRC(int32_t i, std::string v) { ptrc_(i) = std::move(v); }
    const std::string& TRIC(int32_t i) const { return tric_(i); }
    void setTRIC(int32_t i, std::string v) { tric_(i) = std::move(v); }

    // Each card's list is replaced by the max(1, NTR) values it carries. Switches read trimmed and
    // upper-cased.
    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

  private:
    static int32_t Index(float i);
    int32_t Carried() const { return ntr_ > 1 ? ntr_ : 1; }

    // One element from the start: the cards carry element 1 even before a count is set.
    int32_t ntr_ = 0;
    Array1<int32_t> itr_{1};
    Array1<float> etrt_{1}, etrb_{1};
    Array1<std::string> ptrc_{1}, tric_{1};
};
