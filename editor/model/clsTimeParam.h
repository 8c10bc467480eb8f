// Time control of a run: start and end, reference year, and the table of time-step intervals.
#pragma once

#include <cstdint>
#include <string>

#include "Array1.h"

class CardReader;
class CardWriter;

class clsTimeParam {
  public:
    clsTimeParam();

    float TMSTRT = 0;     // start of the run, Julian day
    float TMEND = 0;      // end of the run, Julian day
    float YEAR = 0;       // reference year of the Julian days
    float DLTMIN = 0;     // minimum time step, s
    std::string DLTINTR;  // time-step interpolation switch

    int32_t NDT() const { return ndt_; }
    // Stores the number of intervals and sizes the three interval tables to max(1, n).
    void setNDT(int32_t n);

    // Elements 1..length of the interval tables; setting an element beyond the length extends the
    // table to it.
    float DLTD(int32_t i) const { return dltd_(i); }
    float DLTMAX(int32_t i) const { return dltmax_(i); }
    float DLTF(int32_t i) const { return dltf_(i); }
    void setDLTD(int32_t i, float v);
    void setDLTMAX(int32_t i, float v);
    void setDLTF(int32_t i, float v);
    int32_t TableLength() const { return dltd_.Size(); }

    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);
    void CopyTo(clsTimeParam& target) const;

  private:
    int32_t ndt_ = 0;
    Array1<float> dltd_, dltmax_, dltf_;
};
