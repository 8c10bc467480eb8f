// Spillways joining two segments: one row object per spillway and the collection that reads and
// writes the cards "SPILLWAY", "SPILL UP", "SPILL DOWN" and "SPILL GAS".
#pragma once

#include <cstdint>
#include <string>

#include "StructureRows.h"

class CardReader;
class CardWriter;

class clsWeir {
  public:
    int32_t WeirNo = 0;  // set by the collection to the spillway's index; the label of its lines
    int32_t IUSeg = 0;   // upstream segment
    int32_t IDSeg = 0;   // downstream segment
    float ZSPW = 0;      // crest elevation, m
    float A1 = 0;
    float B1 = 0;
    float A2 = 0;
    float B2 = 0;
    std::string WTHLC_WEIR;  // location of the upstream withdrawal
    std::string TribPlU;
    float TribTopU = 0;
    float TribBotU = 0;
    int32_t KWTopU = 0;
    int32_t KWBotU = 0;
    std::string TribPlD;
    float TribTopD = 0;
    float TribBotD = 0;
    int32_t KWTopD = 0;
    int32_t KWBotD = 0;
    std::string ONOFF;  // gas transfer ("ON" or "OFF")
    int32_t EQN = 0;    // gas-transfer equation
    float AGas = 0;
    float BGas = 0;
    float CGas = 0;

    // One line of each card.
    void ReadWeir(CardReader& file);
    void WriteWeir(CardWriter& file);
    void ReadWeirU(CardReader& file);
    void WriteWeirU(CardWriter& file);
    void ReadWeirD(CardReader& file);
    void WriteWeirD(CardWriter& file);
    void ReadWeirGas(CardReader& file);
    void WriteWeirGas(CardWriter& file);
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

  private:
    StructureRows::Collection<clsWeir> rows_{&clsWeir::WeirNo, "NSP"};
};
