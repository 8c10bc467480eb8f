// Pipes joining two segments: one row object per pipe and the collection that reads and writes the
// cards "PIPES", "PIPE UP" and "PIPE DOWN".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "StructureRows.h"

class CardReader;
class CardWriter;

// The segments and the two placed ends come from StructureEnds (the cards "PIPE UP" and "PIPE DOWN").
class clsPipe : public StructureEnds {
  public:
    int32_t PipeNo = 0;      // set by the collection to the pipe's index; the label of its lines
    float INV_U = 0;         // invert elevation upstream, m
    float INV_D = 0;         // invert elevation downstream, m
    float DIA = 0;           // diameter, m
    float Length = 0;        // m
    float Fric_N = 0;        // friction coefficient n
    float Min_FR = 0;        // minor friction coefficient
    std::string WTHLC_PIPE;  // location of the upstream withdrawal ("DOWN" or "LAT")
    std::string DYNPIPE;     // read a dynamic pipe file
};

class clsPipes {
  public:
    // The number of pipes; setting it keeps max(1, n) pipes numbered 1, 2, ... and refuses n < 0.
    int32_t NumPipe() const { return rows_.Count(); }
    void setNumPipe(int32_t n) { rows_.SetCount(n); }
    // Pipes 1 to max(1, NumPipe); std::out_of_range outside.
    clsPipe& Pipe(int32_t i) { return rows_.At(i); }
    const clsPipe& Pipe(int32_t i) const { return rows_.At(i); }

    void ReadFromFile(CardReader& file);
    void WriteToFile(CardWriter& file);

    // The cards in file order, one data line per pipe; the forms take their fields from them.
    static std::span<const RowCard<clsPipe>> Cards();

  private:
    StructureRows::Collection<clsPipe> rows_{&clsPipe::PipeNo, "NPI", "Pipe"};
};
