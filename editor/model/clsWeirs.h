// Spillways joining two segments: one row object per spillway and the collection that reads and
// writes the cards "SPILLWAY", "SPILL UP", "SPILL DOWN" and "SPILL GAS".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "StructureRows.h"

class CardReader;
class CardWriter;

// The segments and the two placed ends come from StructureEnds ("SPILL UP" and "SPILL DOWN").
class clsWeir : public StructureEnds {
  public:
    int32_t WeirNo = 0;  // set by the collection to the spillway's index; the label of its lines
    float ZSPW = 0;      // crest elevation, m
    float A1 = 0;
    float B1 = 0;
    float A2 = 0;
    float B2 = 0;
    std::string WTHLC_WEIR;  // location of the upstream withdrawal
    std::string ONOFF;       // gas transfer ("ON" or "OFF")
    int32_t EQN = 0;         // gas-transfer equation
    float AGas = 0;
    float BGas = 0;
    float CGas = 0;
};

class clsWeirs {
  public:
    // The number of spillways; setting it keeps max(1, n) spillways numbered 1, 2, ... and refuses
    // n < 0.
    int32_t NumWeir() const { return rows_.Count(); }
    void setNumWeir(int32_t n) { rows_.SetCount(n); }
    // Spillways 1 to max(1, NumWeir); std::out_of_range outside.
    clsWeir& Weir(int32_t i) { return rows_.At(i); }
    const clsWeir& Weir(int32_t i) const { return rows_.At(i); }

    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

    // The cards in file order, one data line per spillway.
    static std::span<const RowCard<clsWeir>> Cards();

  private:
    StructureRows::Collection<clsWeir> rows_{&clsWeir::WeirNo, "NSP", "SP "};
};
