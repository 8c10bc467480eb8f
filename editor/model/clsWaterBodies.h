// The water bodies of the control file and the readers and writers of every per-water-body card.
//
// Each per-water-body card has one data line per water body (labelled "WB " and its number), in the
// order of the water bodies; the output-control list cards have a group of lines per water body,
// as many as its count calls for. Readers take lines by position for water bodies 1..NumWaterBody,
// which the document sets from the global parameters before these cards are read. Writers store
// the defaults they write for empty switches and all-zero coefficient groups into the water
// bodies, so that after a write the document holds what the file shows.
//
// Water body 1 carries the title lines of the file; the title section is read before the global
// parameters, into water body 1 of the list as it stands at that moment.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "clsWaterBody.h"

class CardReader;
class CardWriter;
template <class Row>
struct RowCard;
template <class Row>
struct FieldDescription;

class clsWaterBodies {
  public:
    // Water body i, 1..NumWaterBody; the reference stays valid while i is within the count.
    clsWaterBody& WaterBody(int32_t i);
    const clsWaterBody& WaterBody(int32_t i) const;

    int32_t NumWaterBody() const { return count_; }
    // Keeps water bodies 1..min(old, n) with their values, drops those above n, creates new ones up
    // to n and numbers every water body by its index. A count below 1 is refused.
    void setNumWaterBody(int32_t n);

    // The largest wind-sheltering count of water bodies 1..NumWaterBody, 0 when none has any.
    int32_t MaxNWSC() const;

    // Title section: version line, blank line, the line of full stops, ten title lines. The writer
    // also writes the line of 8 blanks that opens the first card of the global parameters.
    void ReadTitleLines(CardReader& file);
    void WriteTitleLines(CardWriter& file);

    // One title line of a water body (line 1 to kTitleLines) and the one field each title line
    // carries: free text from column 9, read trimmed, written whole.
    struct TitleLine {
        clsWaterBody* body;
        int32_t line;
    };
    static const FieldDescription<TitleLine>& TitleField();

    void ReadDLTVISC(CardReader& file);  // "DLT LIMI"
    void WriteDLTVISC(CardWriter& file);
    void ReadLocation(CardReader& file);  // "LOCATION"
    void WriteLocation(CardWriter& file);
    void ReadInitialCondition(CardReader& file);  // "INIT CND"
    void WriteInitialCondition(CardWriter& file);
    void ReadControls(CardReader& file);  // "CALCULAT", "DEAD SEA"
    void WriteControls(CardWriter& file);
    void ReadTransport(CardReader& file);  // "TRANSPOR"
    void WriteTransport(CardWriter& file);

    void ReadHeatExchange(CardReader& file);  // "HEAT EXCH"
    void WriteHeatExchange(CardWriter& file);
    void ReadIceCover(CardReader& file);  // "ICE COVE"
    void WriteIceCover(CardWriter& file);
    void ReadHydroCoef(CardReader& file);  // "HYD COEF"
    void WriteHydroCoef(CardWriter& file);
    void ReadAZ(CardReader& file);  // "EDDY VISC"
    void WriteAZ(CardWriter& file);

    // The switch cards of the seven outputs ("SNP PRINT", "SCR PRINT", "PRF PLOT", "SPR PLOT",
    // "VPL PLOT", "CPL PLOT", "FLUXES"): the switches and counts, one line per water body.
    static std::span<const RowCard<clsWaterBody>> OutputSwitchCards();

    void ReadSnapshot(CardReader& file);  // "SNP PRINT", "SNP DATE", "SNP FREQ", "SNP SEG"
    void WriteSnapshot(CardWriter& file);
    void ReadScreenPrint(CardReader& file);  // "SCR PRINT", "SCR DATE", "SCR FREQ"
    void WriteScreenPrint(CardWriter& file);
    void ReadProfilePlot(CardReader& file);  // "PRF PLOT", "PRF DATE", "PRF FREQ", "PRF SEG"
    void WriteProfilePlot(CardWriter& file);
    void ReadSpreadsheetPlot(CardReader& file);  // "SPR PLOT", "SPR DATE", "SPR FREQ", "SPR SEG"
    void WriteSpreadsheetPlot(CardWriter& file);
    void ReadVectorPlot(CardReader& file);  // "VPL PLOT", "VPL DATE", "VPL FREQ"
    void WriteVectorPlot(CardWriter& file);
    void ReadContourPlot(CardReader& file);  // "CPL PLOT", "CPL DATE", "CPL FREQ"
    void WriteContourPlot(CardWriter& file);
    void ReadFluxControl(CardReader& file);  // "FLUXES", "FLX DATE", "FLX FREQ"
    void WriteFluxControl(CardWriter& file);

    void ReadExtinctionCoeff(CardReader& file);  // "EX COEF"
    void WriteExtinctionCoeff(CardWriter& file);
    void ReadWaterQualityRates(CardReader& file);  // "DOM", "POM", "OM STOIC", "OM RATE"
    void WriteWaterQualityRates(CardWriter& file);
    // "PHOSPHOR", "AMMONIUM", "NH4 RATE", "NITRATE", "NO3 RATE", "SILICA", "IRON", "SED CO2", "STOICH 1"
    void ReadWaterQualityRates2(CardReader& file);
    void WriteWaterQualityRates2(CardWriter& file);
    void ReadSediment(CardReader& file);  // "SEDIMENT", "SOD RATE"
    void WriteSediment(CardWriter& file);
    void ReadReaeration(CardReader& file);  // "REAERATION"
    void WriteReaeration(CardWriter& file);

    // The kinetic-coefficient cards, for the forms that edit their fields: "EX COEF", "DOM", "POM",
    // "OM STOIC", "OM RATE", the nutrient cards to "STOICH 1", "SEDIMENT", "SOD RATE" and
    // "REAERATION".
    static std::span<const RowCard<clsWaterBody>> KineticCards();

  private:
    size_t Index(int32_t i) const;  // position of water body i in the list; range-checked

    enum class Output { Snapshot, Screen, Profile, Spreadsheet, Vector, Contour, Flux };

    // One line per water body of a card described once.
    void ReadCard(CardReader& file, const RowCard<clsWaterBody>& card);
    void WriteCard(CardWriter& file, const RowCard<clsWaterBody>& card);
    // The switch card and the list cards of one output.
    void ReadOutput(CardReader& file, Output which);
    void WriteOutput(CardWriter& file, Output which);
    // "WB " and the water body's number in 8 columns; a wider label would shift every field.
    std::string Label(CardWriter& file, int32_t i) const;

    int32_t count_ = 0;
    std::vector<std::unique_ptr<clsWaterBody>> bodies_;
};
