// One branch: its geometry card, interpolation switches, outlet structures and distributed-
// tributary switch, and the routines that read and write its lines of the ten per-branch cards.
//
// The boundary conditions UHS and DHS carry a meaning in their sign that other editors can lose
// (the bathymetry editor writes back plain segment numbers). The sign recorded when the value came
// from the file or from the branch-geometry form is therefore applied again before the line is
// written, and the branch keeps what was written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Array1.h"

class CardReader;
class CardWriter;

class clsBranch {
  public:
    int32_t US = 0;       // upstream segment
    int32_t DS = 0;       // downstream segment
    int32_t UHS = 0;      // upstream boundary condition; may be negative
    int32_t DHS = 0;      // downstream boundary condition; may be negative
    int32_t signUHS = 0;  // recorded sign of UHS: -1, 0 or +1
    int32_t signDHS = 0;  // recorded sign of DHS: -1, 0 or +1
    int32_t NL = 0;       // minimum number of active layers ("NLMIN", after UQB and DQB on the card)
    int32_t UQB = 0;      // upstream flow condition
    int32_t DQB = 0;      // downstream flow condition
    float Slope = 0;
    float Slopec = 0;      // hydraulically equivalent slope
    int32_t BranchNo = 0;  // always the branch's position in the collection; the label of its lines
    std::string QINIC;     // inflow interpolation
    std::string DTRIC;     // distributed-tributary interpolation
    std::string HDIC;      // head boundary interpolation
    std::string DTRC;      // distributed tributary

    // The number of outlet structures. Setting it sizes the six structure lists to max(1, n),
    // keeping values; a negative count is refused (std::invalid_argument), as no file can hold it.
    int32_t NSTR() const { return nstr_; }
    void setNSTR(int32_t n);

    // Structure lists, elements 1 to the list's length; std::out_of_range outside, and for any
    // index while the list does not exist (a new branch has none until NSTR is set or a structure
    // card is read). STRIC also takes the structure number as text, as the structure form holds
    // it: numeric text is rounded (halves to even); other text is std::invalid_argument.
    const std::string& STRIC(int32_t s) const { return stric_(s); }
    const std::string& STRIC(std::string_view s) const { return stric_(TextIndex(s)); }
    void setSTRIC(int32_t s, std::string v) { stric_(s) = std::move(v); }
    void setSTRIC(std::string_view s, std::string v) { stric_(TextIndex(s)) = std::move(v); }
    const std::string& DYNELEV() const { return dynelev_; }
    void setDYNELEV(std::string v) { dynelev_ = std::move(v); }
    int32_t ESTRT(int32_t i) const { return estrt_(i); }
    void setESTRT(int32_t i, int32_t v) { estrt_(i) = v; }
    int32_t ESTRB(int32_t i) const { return estrb_(i); }
    void setESTRB(int32_t i, int32_t v) { estrb_(i) = v; }
    const std::string& SINKC(int32_t i) const { return sinkc_(i); }
    void setSINKC(int32_t i, std::string v) { sinkc_(i) = std::move(v); }
    float ESTR(int32_t i) const { return estr_(i); }
    void setESTR(int32_t i, float v) { estr_(i) = v; }
    float WSTR(int32_t i) const { return wstr_(i); }
    void setWSTR(int32_t i, float v) { wstr_(i) = v; }

    // This branch's line or lines of each card. The writers store their defaults and the recorded
    // signs into the branch first; the structure readers replace the whole list by NSTR values.
    void ReadGeometry(CardReader& file);
    void WriteGeometry(CardWriter& file);
    void ReadInterpolation(CardReader& file);
    void WriteInterpolation(CardWriter& file);
    void ReadNSTR(CardReader& file);
    void WriteNSTR(CardWriter& file);
    void ReadSTRIC(CardReader& file);
    void WriteSTRIC(CardWriter& file);
    void ReadESTRT(CardReader& file);
    void WriteESTRT(CardWriter& file);
    void ReadESTRB(CardReader& file);
    void WriteESTRB(CardWriter& file);
    void ReadSINKC(CardReader& file);
    void WriteSINKC(CardWriter& file);
    void ReadESTR(CardReader& file);
    void WriteESTR(CardWriter& file);
    void ReadWSTR(CardReader& file);
    void WriteWSTR(CardWriter& file);
    void ReadDTRC(CardReader& file);
    void WriteDTRC(CardWriter& file);

    // The number a text index stands for.
    static int32_t TextIndex(std::string_view s);

    // -1, 0 or +1.
    static int32_t Sign(int32_t v);
    // A boundary condition as its recorded sign says it should be: -|v| for -1, |v| for +1; with no
    // sign recorded (0) the value as it is.
    static int32_t WithRecordedSign(int32_t value, int32_t recorded);

  private:
    int32_t nstr_ = 0;
    Array1<std::string> stric_;
    Array1<int32_t> estrt_, estrb_;
    Array1<std::string> sinkc_;
    Array1<float> estr_, wstr_;
    std::string dynelev_;
};
