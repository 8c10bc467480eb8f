#include "clsControlFile.h"

#include <stdexcept>

#include "CardIO.h"
#include "FileText.h"
#include "Utilities.h"

int16_t ProjectLoaded = 0;

clsControlFile::clsControlFile() {
    // The members are created in declaration order; then the document's own dimensions.
    GlobalParam.setNWB(10);
    GlobalParam.setNBR(10);
    GlobalParam.setIMX1(50);
    GlobalParam.setKMX(30);

    Branches.setNumBranch(GlobalParam.NBR());
    Gates.setNumGate(GlobalParam.NGT());
    IntWeirs.setNIW(0);
    Pipes.setNumPipe(0);
    Tributaries.setNTR(0);
    WaterBodies.setNumWaterBody(GlobalParam.NWB());
    Weirs.setNumWeir(0);
    Withdrawals.setNWD(0);
    WLCs.setNumNPU(GlobalParam.NPU());

    FileNames.NWB = GlobalParam.NWB();
    FileNames.NBR = GlobalParam.NBR();
    FileNames.NTR = GlobalParam.NTR();
    FileNames.RedimArray();
}

void clsControlFile::setbDirty(bool value) {
    dirty_ = value;
    if (DirtyChange) DirtyChange(value);
}

void clsControlFile::ReadFromFile(CardReader& file) {
    WaterBodies.ReadTitleLines(file);
    GlobalParam.ReadFromFile(file);
    Branches.setNumBranch(GlobalParam.NBR());
    WaterBodies.setNumWaterBody(GlobalParam.NWB());
    TimeParam.ReadFromFile(file);
    WaterBodies.ReadDLTVISC(file);
    Branches.ReadGeometry(file);
    WaterBodies.ReadLocation(file);
    WaterBodies.ReadInitialCondition(file);
    WaterBodies.ReadControls(file);
    Branches.ReadInterpolation(file);
    WaterBodies.ReadHeatExchange(file);
    WaterBodies.ReadIceCover(file);
    WaterBodies.ReadTransport(file);
    WaterBodies.ReadHydroCoef(file);
    WaterBodies.ReadAZ(file);
    Branches.ReadNSTR(file);
    Branches.ReadSTRIC(file);
    Branches.ReadESTRT(file);
    Branches.ReadESTRB(file);
    Branches.ReadSINKC(file);
    Branches.ReadESTR(file);
    Branches.ReadWSTR(file);
    Pipes.setNumPipe(GlobalParam.NPI());
    Pipes.ReadFromFile(file);
    Weirs.setNumWeir(GlobalParam.NSP());
    Weirs.ReadFromFile(file);
    Gates.setNumGate(GlobalParam.NGT());
    Gates.ReadFromFile(file);
    WLCs.setNumNPU(GlobalParam.NPU());
    WLCs.ReadFromFile(file);
    IntWeirs.setNIW(GlobalParam.NIW());
    IntWeirs.ReadFromFile(file);
    Withdrawals.setNWD(GlobalParam.NWD());
    Withdrawals.ReadFromFile(file);
    Tributaries.setNTR(GlobalParam.NTR());
    Tributaries.ReadFromFile(file);
    Branches.ReadDTRC(file);
    GlobalParam.ReadHPRC(file);
    WaterBodies.ReadSnapshot(file);
    WaterBodies.ReadScreenPrint(file);
    WaterBodies.ReadProfilePlot(file);
    WaterBodies.ReadSpreadsheetPlot(file);
    WaterBodies.ReadVectorPlot(file);
    WaterBodies.ReadContourPlot(file);
    WaterBodies.ReadFluxControl(file);
    GlobalParam.ReadTimeSeriesPlot(file);
    GlobalParam.ReadKttOutputControl(file);
    GlobalParam.ReadRestartControl(file);
    GlobalParam.ReadCST_Comp_Act_Der_Flx(file);
    GlobalParam.ReadCPRC_CINAC_CTRAC_CDTAC_CPRAC(file);
    WaterBodies.ReadExtinctionCoeff(file);
    GlobalParam.ReadAlgalExtinctionCoefficient(file);
    GlobalParam.ReadZooExtinctionCoefficient(file);
    GlobalParam.ReadMacroExtinctionCoefficient(file);
    GlobalParam.ReadGeneric(file);
    GlobalParam.ReadSuspendSolid(file);
    GlobalParam.ReadAlgalRate_Temp_Stoich(file);
    GlobalParam.ReadEpiphyton(file);
    GlobalParam.ReadZooplankton(file);
    GlobalParam.ReadMacro(file);
    WaterBodies.ReadWaterQualityRates(file);
    GlobalParam.ReadBOD(file);
    WaterBodies.ReadWaterQualityRates2(file);
    GlobalParam.ReadStoich(file);
    GlobalParam.ReadO2Limit(file);
    WaterBodies.ReadSediment(file);
    GlobalParam.ReadSOD(file);
    WaterBodies.ReadReaeration(file);
    FileNames.NWB = GlobalParam.NWB();
    FileNames.NBR = GlobalParam.NBR();
    FileNames.NTR = Tributaries.NTR();
    FileNames.RedimArray();
    FileNames.ReadFromFile(file);
}

void clsControlFile::SyncCountsForWriting() {
    // One count in one place: the file carries the collections' own counts, so it reads back in step.
    GlobalParam.setNWB(WaterBodies.NumWaterBody());
    GlobalParam.setNBR(Branches.NumBranch());
    GlobalParam.setNPI(Pipes.NumPipe());
    GlobalParam.setNSP(Weirs.NumWeir());
    GlobalParam.setNGT(Gates.NumGate());
    GlobalParam.setNPU(WLCs.NumNPU());
    GlobalParam.setNIW(IntWeirs.NIW());
    GlobalParam.setNWD(Withdrawals.NWD());
    GlobalParam.setNTR(Tributaries.NTR());
    if (FileNames.NWB != WaterBodies.NumWaterBody() || FileNames.NBR != Branches.NumBranch() ||
        FileNames.NTR != Tributaries.NTR()) {
        FileNames.NWB = WaterBodies.NumWaterBody();
        FileNames.NBR = Branches.NumBranch();
        FileNames.NTR = Tributaries.NTR();
        FileNames.RedimArray();
    }
}

void clsControlFile::WriteToFile(CardWriter& file) {
    SyncCountsForWriting();
    WaterBodies.WriteTitleLines(file);
    GlobalParam.WriteToFile(file);
    TimeParam.WriteToFile(file);
    WaterBodies.WriteDLTVISC(file);
    Branches.WriteGeometry(file);
    WaterBodies.WriteLocation(file);
    WaterBodies.WriteInitialCondition(file);
    WaterBodies.WriteControls(file);
    Branches.WriteInterpolation(file);
    WaterBodies.WriteHeatExchange(file);
    WaterBodies.WriteIceCover(file);
    WaterBodies.WriteTransport(file);
    WaterBodies.WriteHydroCoef(file);
    WaterBodies.WriteAZ(file);
    Branches.WriteNSTR(file);
    Branches.WriteSTRIC(file);
    Branches.WriteESTRT(file);
    Branches.WriteESTRB(file);
    Branches.WriteSINKC(file);
    Branches.WriteESTR(file);
    Branches.WriteWSTR(file);
    Pipes.WriteToFile(file);
    Weirs.WriteToFile(file);
    Gates.WriteToFile(file);
    WLCs.WriteToFile(file);
    IntWeirs.WriteToFile(file);
    Withdrawals.WriteToFile(file);
    Tributaries.WriteToFile(file);
    Branches.WriteDTRC(file);
    GlobalParam.WriteHPRC(file);
    WaterBodies.WriteSnapshot(file);
    WaterBodies.WriteScreenPrint(file);
    WaterBodies.WriteProfilePlot(file);
    WaterBodies.WriteSpreadsheetPlot(file);
    WaterBodies.WriteVectorPlot(file);
    WaterBodies.WriteContourPlot(file);
    WaterBodies.WriteFluxControl(file);
    GlobalParam.WriteTimeSeriesPlot(file);
    GlobalParam.WriteKttOutputControl(file);
    GlobalParam.WriteRestartControl(file);
    GlobalParam.WriteCST_Comp_Act_Der_Flx(file);
    GlobalParam.WriteCPRC_CINAC_CTRAC_CDTAC_CPRAC(file);
    WaterBodies.WriteExtinctionCoeff(file);
    GlobalParam.WriteAlgalExtinctionCoefficient(file);
    GlobalParam.WriteZooExtinctionCoefficient(file);
    GlobalParam.WriteMacroExtinctionCoefficient(file);
    GlobalParam.WriteGeneric(file);
    GlobalParam.WriteSuspendSolid(file);
    GlobalParam.WriteAlgalRate_Temp_Stoich(file);
    GlobalParam.WriteEpiphyton(file);
    GlobalParam.WriteZooplankton(file);
    GlobalParam.WriteMacro(file);
    WaterBodies.WriteWaterQualityRates(file);
    GlobalParam.WriteBOD(file);
    WaterBodies.WriteWaterQualityRates2(file);
    GlobalParam.WriteStoich(file);
    GlobalParam.WriteO2Limit(file);
    WaterBodies.WriteSediment(file);
    GlobalParam.WriteSOD(file);
    WaterBodies.WriteReaeration(file);
    FileNames.WriteToFile(file);
}

std::string clsControlFile::WriteToText() {
    CardWriter writer;
    WriteToFile(writer);
    return writer.Take();
}

void clsControlFile::TakeContentsOf(clsControlFile& other) {
    // The owned objects stay where they are; only their contents change.
    GlobalParam = std::move(other.GlobalParam);
    WaterBodies = std::move(other.WaterBodies);
    Branches = std::move(other.Branches);
    Pipes = std::move(other.Pipes);
    Weirs = std::move(other.Weirs);
    Gates = std::move(other.Gates);
    WLCs = std::move(other.WLCs);
    IntWeirs = std::move(other.IntWeirs);
    Withdrawals = std::move(other.Withdrawals);
    Tributaries = std::move(other.Tributaries);
    TimeParam = std::move(other.TimeParam);
    FileNames = std::move(other.FileNames);
}

std::string clsControlFile::ReadFromText(const std::string& fileName, std::string_view content) {
    CardReader reader(fileName, content);
    clsControlFile fresh;
    try {
        fresh.ReadFromFile(reader);
    } catch (const std::invalid_argument& e) {
        // A setter refused a value read from the file (a count out of its range): report it at the
        // place it was read.
        reader.Fail(e.what());
    } catch (const std::out_of_range& e) {
        reader.Fail(e.what());
    }
    const int32_t heldBefore = WaterBodies.NumWaterBody();
    TakeContentsOf(fresh);
    ProjectLoaded = static_cast<int16_t>(heldBefore > 0 ? heldBefore : 1);
    return reader.Mismatch();
}

namespace {

std::string ReadWholeFile(const std::string& path) {
    std::string content, error;
    if (!FileText::ReadWhole(path, content, error)) throw ControlFileError(error);
    return content;
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
    std::string error;
    if (!FileText::WriteAtomically(path, text, error)) throw ControlFileError(error);
}

}  // namespace

OpenReport clsControlFile::OpenFile() {
    OpenReport report;
    const std::string content = ReadWholeFile(CFFileName);
    report.mismatch = ReadFromText(CFFileName, content);
    const Utilities::BackupResult backup = Utilities::BackupFile(CFFileName);
    if (!backup.ok) report.backup = backup.message;
    return report;
}

void clsControlFile::SaveFile() {
    const std::string text = WriteToText();
    WriteFileAtomically(CFFileName, text);
    setbDirty(false);
}
