// Pipes joining two segments: one row object per pipe and the collection that reads and writes the
// cards "PIPES", "PIPE UP" and "PIPE DOWN".
#pragma once

#include <cstdint>
#include <string>

#include "StructureRows.h"

class CardReader;
class CardWriter;

class clsPipe {
  public:
    int32_t PipeNo = 0;      // set by the collection to the pipe's index; the label of its lines
    int32_t IUSeg = 0;       // upstream segment
    int32_t IDSeg = 0;       // downstream segment
    float INV_U = 0;         // invert elevation upstream, m
    float INV_D = 0;         // invert elevation downstream, m
    float DIA = 0;           // diameter, m
    float Length = 0;        // m
    float Fric_N = 0;        // friction coefficient n
    float Min_FR = 0;        // minor friction coefficient
    std::string WTHLC_PIPE;  // location of the upstream withdrawal ("DOWN" or "LAT")
    std::string DYNPIPE;     // read a dynamic pipe file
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

    // One line of each card.
    void ReadPipe(CardReader& file);
    void WritePipe(CardWriter& file);
    void ReadPipeU(CardReader& file);
    void WritePipeU(CardWriter& file);
    void ReadPipeD(CardReader& file);
    void WritePipeD(CardWriter& file);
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

  private:
    StructureRows::Collection<clsPipe> rows_{&clsPipe::PipeNo, "NPI"};
};
