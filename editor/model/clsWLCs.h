// Pumps joining two segments: one row object per pump and the collection that reads and writes the
// cards "PUMPS 1" and "PUMPS 2".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "StructureRows.h"

class CardReader;
class CardWriter;

// The segments come from StructureLink; a pump places its downstream end only ("PUMPS 2").
class clsWLC : public StructureLink {
  public:
    int32_t NPUNo = 0;      // set by the collection to the pump's index; the label of its lines
    float ZPump = 0;        // elevation of the pump withdrawal, m
    float StartP = 0;       // start, Julian day
    float EndP = 0;         // end, Julian day
    float WLOn = 0;         // water level switching the pump on, m
    float WLOff = 0;        // water level switching the pump off, m
    float FLOW = 0;         // flow rate
    std::string WTHLC_NPU;  // location of the upstream withdrawal
    std::string DYNPUMP;    // read a dynamic pump file
    std::string TribPl;     // downstream end
    float TribTop = 0;
    float TribBot = 0;
    int32_t KWTop = 0;
    int32_t KWBot = 0;
};

class clsWLCs {
  public:
    // The number of pumps; setting it keeps max(1, n) pumps numbered 1, 2, ... and refuses n < 0.
    int32_t NumNPU() const { return rows_.Count(); }
    void setNumNPU(int32_t n) { rows_.SetCount(n); }
    // Pumps 1 to max(1, NumNPU); std::out_of_range outside.
    clsWLC& NPU(int32_t i) { return rows_.At(i); }
    const clsWLC& NPU(int32_t i) const { return rows_.At(i); }

    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

    // The cards in file order, one data line per pump.
    static std::span<const RowCard<clsWLC>> Cards();

  private:
    StructureRows::Collection<clsWLC> rows_{&clsWLC::NPUNo, "NPU", "PUMP"};
};
