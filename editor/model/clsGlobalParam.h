// PLACEHOLDER: replaced by the full class.
#pragma once
#include <cstdint>
class CardReader;
class CardWriter;
class clsGlobalParam {
public:
    int32_t NWB() const { return NWB_; }
    void setNWB(int32_t n) { NWB_ = n; }
    int32_t NBR() const { return NBR_; }
    void setNBR(int32_t n) { NBR_ = n; }
    int32_t IMX1() const { return IMX1_; }
    void setIMX1(int32_t n) { IMX1_ = n; }
    int32_t KMX() const { return KMX_; }
    void setKMX(int32_t n) { KMX_ = n; }
    int32_t NTR() const { return NTR_; }
    void setNTR(int32_t n) { NTR_ = n; }
    int32_t NSP() const { return NSP_; }
    void setNSP(int32_t n) { NSP_ = n; }
    int32_t NGT() const { return NGT_; }
    void setNGT(int32_t n) { NGT_ = n; }
    int32_t NPI() const { return NPI_; }
    void setNPI(int32_t n) { NPI_ = n; }
    int32_t NPU() const { return NPU_; }
    void setNPU(int32_t n) { NPU_ = n; }
    int32_t NIW() const { return NIW_; }
    void setNIW(int32_t n) { NIW_ = n; }
    int32_t NWD() const { return NWD_; }
    void setNWD(int32_t n) { NWD_ = n; }
    void ReadFromFile(CardReader&) {}
    void WriteToFile(CardWriter&) {}
    void ReadHPRC(CardReader&) {}
    void WriteHPRC(CardWriter&) {}
    void ReadTimeSeriesPlot(CardReader&) {}
    void WriteTimeSeriesPlot(CardWriter&) {}
    void ReadKttOutputControl(CardReader&) {}
    void WriteKttOutputControl(CardWriter&) {}
    void ReadRestartControl(CardReader&) {}
    void WriteRestartControl(CardWriter&) {}
    void ReadCST_Comp_Act_Der_Flx(CardReader&) {}
    void WriteCST_Comp_Act_Der_Flx(CardWriter&) {}
    void ReadCPRC_CINAC_CTRAC_CDTAC_CPRAC(CardReader&) {}
    void WriteCPRC_CINAC_CTRAC_CDTAC_CPRAC(CardWriter&) {}
    void ReadAlgalExtinctionCoefficient(CardReader&) {}
    void WriteAlgalExtinctionCoefficient(CardWriter&) {}
    void ReadZooExtinctionCoefficient(CardReader&) {}
    void WriteZooExtinctionCoefficient(CardWriter&) {}
    void ReadMacroExtinctionCoefficient(CardReader&) {}
    void WriteMacroExtinctionCoefficient(CardWriter&) {}
    void ReadGeneric(CardReader&) {}
    void WriteGeneric(CardWriter&) {}
    void ReadSuspendSolid(CardReader&) {}
    void WriteSuspendSolid(CardWriter&) {}
    void ReadAlgalRate_Temp_Stoich(CardReader&) {}
    void WriteAlgalRate_Temp_Stoich(CardWriter&) {}
    void ReadEpiphyton(CardReader&) {}
    void WriteEpiphyton(CardWriter&) {}
    void ReadZooplankton(CardReader&) {}
    void WriteZooplankton(CardWriter&) {}
    void ReadMacro(CardReader&) {}
    void WriteMacro(CardWriter&) {}
    void ReadBOD(CardReader&) {}
    void WriteBOD(CardWriter&) {}
    void ReadStoich(CardReader&) {}
    void WriteStoich(CardWriter&) {}
    void ReadO2Limit(CardReader&) {}
    void WriteO2Limit(CardWriter&) {}
    void ReadSOD(CardReader&) {}
    void WriteSOD(CardWriter&) {}
private:
    int32_t NWB_ = 10;
    int32_t NBR_ = 10;
    int32_t IMX1_ = 100;
    int32_t KMX_ = 100;
    int32_t NTR_ = 1;
    int32_t NSP_ = 1;
    int32_t NGT_ = 1;
    int32_t NPI_ = 1;
    int32_t NPU_ = 1;
    int32_t NIW_ = 0;
    int32_t NWD_ = 0;
};
