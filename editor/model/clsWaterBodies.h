// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsWaterBodies {
public:
    int32_t NumWaterBody() const { return n_; }
    void setNumWaterBody(int32_t n) { n_ = n; }
    void ReadTitleLines(CardReader&) {}
    void WriteTitleLines(CardWriter&) {}
    void ReadDLTVISC(CardReader&) {}
    void WriteDLTVISC(CardWriter&) {}
    void ReadLocation(CardReader&) {}
    void WriteLocation(CardWriter&) {}
    void ReadInitialCondition(CardReader&) {}
    void WriteInitialCondition(CardWriter&) {}
    void ReadControls(CardReader&) {}
    void WriteControls(CardWriter&) {}
    void ReadHeatExchange(CardReader&) {}
    void WriteHeatExchange(CardWriter&) {}
    void ReadIceCover(CardReader&) {}
    void WriteIceCover(CardWriter&) {}
    void ReadTransport(CardReader&) {}
    void WriteTransport(CardWriter&) {}
    void ReadHydroCoef(CardReader&) {}
    void WriteHydroCoef(CardWriter&) {}
    void ReadAZ(CardReader&) {}
    void WriteAZ(CardWriter&) {}
    void ReadSnapshot(CardReader&) {}
    void WriteSnapshot(CardWriter&) {}
    void ReadScreenPrint(CardReader&) {}
    void WriteScreenPrint(CardWriter&) {}
    void ReadProfilePlot(CardReader&) {}
    void WriteProfilePlot(CardWriter&) {}
    void ReadSpreadsheetPlot(CardReader&) {}
    void WriteSpreadsheetPlot(CardWriter&) {}
    void ReadVectorPlot(CardReader&) {}
    void WriteVectorPlot(CardWriter&) {}
    void ReadContourPlot(CardReader&) {}
    void WriteContourPlot(CardWriter&) {}
    void ReadFluxControl(CardReader&) {}
    void WriteFluxControl(CardWriter&) {}
    void ReadExtinctionCoeff(CardReader&) {}
    void WriteExtinctionCoeff(CardWriter&) {}
    void ReadWaterQualityRates(CardReader&) {}
    void WriteWaterQualityRates(CardWriter&) {}
    void ReadWaterQualityRates2(CardReader&) {}
    void WriteWaterQualityRates2(CardWriter&) {}
    void ReadSediment(CardReader&) {}
    void WriteSediment(CardWriter&) {}
    void ReadReaeration(CardReader&) {}
    void WriteReaeration(CardWriter&) {}
private:
    int32_t n_ = 0;
};
