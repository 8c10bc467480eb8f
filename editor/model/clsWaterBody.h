// One water body of the control file: every per-water-body value of the cards, the output-control
// counts and lists, and the wind-sheltering table that the editor keeps in memory only.
//
// The values are plain public members; the collection `clsWaterBodies` reads and writes them card
// by card. Water body 1 also carries the ten title lines of the file.
//
// Counts follow the count-driven rule of the control file: a count's setter stores the count and
// sizes its lists to max(1, count) elements, keeping the values at the indices that remain. A
// negative count has no representation in the file and is refused. A list does not exist before
// its count is first set, and any access outside its current elements fails.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Array1.h"

class clsWaterBody {
  public:
    static constexpr int32_t kTitleLines = 10;
    static constexpr size_t kTitleColumns = 72;  // columns 9 to 80 of a title line

    int32_t WaterBodyNo = 0;  // written into the label of every data line ("WB 3")

    // "LOCATION"
    float Lat = 0;
    float Lon = 0;
    float EBot = 0;
    int32_t BS = 0;
    int32_t BE = 0;
    int32_t JBDN = 0;
    // "TRANSPOR"
    std::string SLTRC;
    float THETA = 0;
    // "INIT CND"
    float TempI = 0;
    float IceI = 0;
    std::string WTypeC;
    std::string GRIDC;
    // "CALCULAT"
    std::string VBC;
    std::string EBC;
    std::string MBC;
    std::string PQC;
    std::string EVC;
    std::string PRC;
    // "DEAD SEA"
    std::string WINDC;
    std::string QINC;
    std::string QOUTC;
    std::string HEATC;
    // "HEAT EXCH"
    std::string SLHTC;
    std::string SROC;
    float AFW = 0;
    float BFW = 0;
    float CFW = 0;
    float WINDH = 0;  // m
    std::string RH_EVAP;
    std::string FETCHC;
    std::string METIC;
    // "ICE COVE"
    std::string ICEC;
    std::string SLICEC;
    float ALBEDO = 0;
    float HWICE = 0;
    float BICE = 0;
    float GICE = 0;    // 1/m
    float ICEMIN = 0;  // m
    float ICET2 = 0;   // deg C
    // "DLT LIMI"
    std::string VISC;
    std::string CELC;
    // "HYD COEF"
    float AX = 0;    // m2/s
    float DX = 0;    // m2/s
    float CBHE = 0;  // W/m2/s
    float TSED = 0;  // deg C
    float FI = 0;
    float TSEDFAC = 0;
    std::string FricType;
    float z0 = 0;  // m
    // "EDDY VISC"
    std::string AZForm;
    float AZMax = 0;  // m2/s
    std::string AZCalc;
    int32_t FBC = 0;
    float EFR = 0;
    float ARODI = 0;
    float strcklr = 0;
    float boundfr = 0;
    std::string tkecal;
    // Output-control switches
    std::string SnpC;
    std::string ScrC;
    std::string PrfC;
    std::string SprC;
    std::string VplC;
    std::string CplC;
    std::string Tecplot;
    std::string FlxC;
    // "EX COEF"
    float EXH2O = 0;
    float EXSS = 0;
    float EXOM = 0;
    float BETA = 0;
    std::string EXC;
    std::string EXIC;
    // "DOM"
    float LDOMDK = 0;  // 1/day
    float RDOMDK = 0;  // 1/day
    float LRDDK = 0;   // 1/day
    // "POM"
    float LPOMDK = 0;  // 1/day
    float RPOMDK = 0;  // 1/day
    float LRPDK = 0;   // 1/day
    float POMS = 0;    // m/day
    // "OM STOIC"
    float ORGP = 0;
    float ORGN = 0;
    float ORGC = 0;
    float ORGSI = 0;
    // "OM RATE"
    float OMT1 = 0;
    float OMT2 = 0;
    float OMK1 = 0;
    float OMK2 = 0;
    // "PHOSPHOR"
    float PO4R = 0;
    float PARTP = 0;
    // "AMMONIUM"
    float NH4R = 0;
    float NH4DK = 0;  // 1/day
    // "NH4 RATE"
    float NH4T1 = 0;
    float NH4T2 = 0;
    float NH4K1 = 0;
    float NH4K2 = 0;
    // "NITRATE"
    float NO3DK = 0;
    float NO3S = 0;
    float FNO3SED = 0;
    // "NO3 RATE"
    float NO3T1 = 0;
    float NO3T2 = 0;
    float NO3K1 = 0;
    float NO3K2 = 0;
    // "SILICA"
    float DSIR = 0;
    float PSIS = 0;   // m/day
    float PSIDK = 0;  // 1/day
    float PartSI = 0;
    // "IRON"
    float FER = 0;
    float FES = 0;  // m/day
    // "SED CO2"
    float CO2R = 0;
    // "STOICH 1"
    float O2NH4 = 0;
    float O2OM = 0;
    // "SEDIMENT" (the card carries SEDS before SDK)
    std::string SEDC;
    std::string PRNSC;
    float SEDCI = 0;  // g/m3
    float SDK = 0;    // 1/day
    float SEDS = 0;   // m/day
    float FSOD = 0;
    float FSED = 0;
    float SEDBR = 0;  // 1/day
    std::string DYNSEDK;
    // "SOD RATE"
    float SODT1 = 0;
    float SODT2 = 0;
    float SODK1 = 0;
    float SODK2 = 0;
    // "REAERATION"
    std::string RType;
    int32_t EQN = 0;
    float COEF1 = 0;
    float COEF2 = 0;
    float COEF3 = 0;
    float COEF4 = 0;

    // Title lines 1..10; only water body 1's are the file's title.
    const std::string& TitleLines(int32_t i) const { return titles_.at(TitleIndex(i)); }
    void setTitleLines(int32_t i, std::string text) { titles_.at(TitleIndex(i)) = std::move(text); }

    // Output control: dates with their frequencies, and segment lists for snapshot, profile and
    // spreadsheet output.
    int32_t NSnp() const { return snp_.count; }
    void setNSnp(int32_t n) { snp_.SetCount(n, "NSnp"); }
    int32_t NISnp() const { return isnp_.count; }
    void setNISnp(int32_t n) { isnp_.SetCount(n, "NISnp"); }
    float SnpD(int32_t i) const { return snp_.dates(i); }
    void setSnpD(int32_t i, float v) { snp_.dates(i) = v; }
    float SnpF(int32_t i) const { return snp_.freqs(i); }
    void setSnpF(int32_t i, float v) { snp_.freqs(i) = v; }
    int32_t ISnp(int32_t i) const { return isnp_.list(i); }
    void setISnp(int32_t i, int32_t v) { isnp_.list(i) = v; }

    int32_t NScr() const { return scr_.count; }
    void setNScr(int32_t n) { scr_.SetCount(n, "NScr"); }
    float ScrD(int32_t i) const { return scr_.dates(i); }
    void setScrD(int32_t i, float v) { scr_.dates(i) = v; }
    float ScrF(int32_t i) const { return scr_.freqs(i); }
    void setScrF(int32_t i, float v) { scr_.freqs(i) = v; }

    int32_t NPrf() const { return prf_.count; }
    void setNPrf(int32_t n) { prf_.SetCount(n, "NPrf"); }
    int32_t NIPrf() const { return iprf_.count; }
    void setNIPrf(int32_t n) { iprf_.SetCount(n, "NIPrf"); }
    float PrfD(int32_t i) const { return prf_.dates(i); }
    void setPrfD(int32_t i, float v) { prf_.dates(i) = v; }
    float PrfF(int32_t i) const { return prf_.freqs(i); }
    void setPrfF(int32_t i, float v) { prf_.freqs(i) = v; }
    int32_t IPrf(int32_t i) const { return iprf_.list(i); }
    void setIPrf(int32_t i, int32_t v) { iprf_.list(i) = v; }

    int32_t NSpr() const { return spr_.count; }
    void setNSpr(int32_t n) { spr_.SetCount(n, "NSpr"); }
    int32_t NISpr() const { return ispr_.count; }
    void setNISpr(int32_t n) { ispr_.SetCount(n, "NISpr"); }
    float SprD(int32_t i) const { return spr_.dates(i); }
    void setSprD(int32_t i, float v) { spr_.dates(i) = v; }
    float SprF(int32_t i) const { return spr_.freqs(i); }
    void setSprF(int32_t i, float v) { spr_.freqs(i) = v; }
    int32_t ISpr(int32_t i) const { return ispr_.list(i); }
    void setISpr(int32_t i, int32_t v) { ispr_.list(i) = v; }

    int32_t NVpl() const { return vpl_.count; }
    void setNVpl(int32_t n) { vpl_.SetCount(n, "NVpl"); }
    float VplD(int32_t i) const { return vpl_.dates(i); }
    void setVplD(int32_t i, float v) { vpl_.dates(i) = v; }
    float VplF(int32_t i) const { return vpl_.freqs(i); }
    void setVplF(int32_t i, float v) { vpl_.freqs(i) = v; }

    int32_t NCpl() const { return cpl_.count; }
    void setNCpl(int32_t n) { cpl_.SetCount(n, "NCpl"); }
    float CplD(int32_t i) const { return cpl_.dates(i); }
    void setCplD(int32_t i, float v) { cpl_.dates(i) = v; }
    float CplF(int32_t i) const { return cpl_.freqs(i); }
    void setCplF(int32_t i, float v) { cpl_.freqs(i) = v; }

    int32_t NFlx() const { return flx_.count; }
    void setNFlx(int32_t n) { flx_.SetCount(n, "NFlx"); }
    float FlxD(int32_t i) const { return flx_.dates(i); }
    void setFlxD(int32_t i, float v) { flx_.dates(i) = v; }
    float FlxF(int32_t i) const { return flx_.freqs(i); }
    void setFlxF(int32_t i, float v) { flx_.freqs(i) = v; }

    // Wind sheltering: dates and coefficients, held in memory only (the control file does not carry
    // them).
    int32_t NWSC() const { return wsc_.count; }
    void setNWSC(int32_t n) { wsc_.SetCount(n, "NWSC"); }
    float WSCD(int32_t i) const { return wsc_.dates(i); }
    void setWSCD(int32_t i, float v) { wsc_.dates(i) = v; }
    float WSC(int32_t i) const { return wsc_.freqs(i); }
    void setWSC(int32_t i, float v) { wsc_.freqs(i) = v; }

    bool operator==(const clsWaterBody&) const = default;

  private:
    // A count with two lists of reals that it sizes (dates and frequencies; wind-sheltering dates
    // and coefficients).
    struct DatedList {
        int32_t count = 0;
        Array1<float> dates;
        Array1<float> freqs;
        void SetCount(int32_t n, const char* name);
        bool operator==(const DatedList&) const = default;
    };
    // A count with its list of segment numbers.
    struct SegmentList {
        int32_t count = 0;
        Array1<int32_t> list;
        void SetCount(int32_t n, const char* name);
        bool operator==(const SegmentList&) const = default;
    };

    static size_t TitleIndex(int32_t i);

    std::array<std::string, kTitleLines> titles_;
    DatedList snp_, scr_, prf_, spr_, vpl_, cpl_, flx_;
    SegmentList isnp_, iprf_, ispr_;
    DatedList wsc_;
};
