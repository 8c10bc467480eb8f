// Gates joining two segments: one row object per gate and the collection that reads and writes the
// cards "GATES", "GATE WEIR", "GATE UP", "GATE DOWN" and "GATE GAS".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "StructureRows.h"

class CardReader;
class CardWriter;

// The segments and the two placed ends come from StructureEnds ("GATE UP" and "GATE DOWN").
class clsGate : public StructureEnds {
  public:
    int32_t GateNo = 0;  // set by the collection to the gate's index; the label of its lines
    float ZGT = 0;       // gate elevation, m
    float A1G = 0;       // gate flow coefficients
    float B1G = 0;
    float G1G = 0;
    float A2G = 0;
    float B2G = 0;
    float G2G = 0;
    float GA1 = 0;  // gate weir coefficients
    float GB1 = 0;
    float GA2 = 0;
    float GB2 = 0;
    std::string DYNVAR;      // what the dynamic gate file gives
    std::string GTIC;        // interpolate the dynamic gate file
    std::string WTHLC_GATE;  // location of the upstream withdrawal; the tenth field of "GATES"
    std::string ONOFF;       // gas transfer ("ON" or "OFF")
    int32_t EQN = 0;         // gas-transfer equation
    float AGas = 0;
    float BGas = 0;
    float CGas = 0;
};

class clsGates {
  public:
    // The number of gates; setting it keeps max(1, n) gates numbered 1, 2, ... and refuses n < 0.
    int32_t NumGate() const { return rows_.Count(); }
    void setNumGate(int32_t n) { rows_.SetCount(n); }
    // Gates 1 to max(1, NumGate); std::out_of_range outside.
    clsGate& Gate(int32_t i) { return rows_.At(i); }
    const clsGate& Gate(int32_t i) const { return rows_.At(i); }

    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

    // The cards in file order, one data line per gate.
    static std::span<const RowCard<clsGate>> Cards();

  private:
    StructureRows::Collection<clsGate> rows_{&clsGate::GateNo, "NGT", "Gate"};
};
