// Every card of the global parameters in the order the document writes them, without the other
// sections: for tests and benchmarks that exercise the global parameters alone. The line of blanks
// in front stands for the end of the title block, which "GRID" takes as its separating line.
#pragma once

#include "CardIO.h"
#include "clsGlobalParam.h"

inline void WriteGlobalCards(clsGlobalParam& gp, CardWriter& w) {
    w.Line("        ");
    gp.WriteToFile(w);
    gp.WriteHPRC(w);
    gp.WriteTimeSeriesPlot(w);
    gp.WriteKttOutputControl(w);
    gp.WriteRestartControl(w);
    gp.WriteCST_Comp_Act_Der_Flx(w);
    gp.WriteCPRC_CINAC_CTRAC_CDTAC_CPRAC(w);
    gp.WriteAlgalExtinctionCoefficient(w);
    gp.WriteZooExtinctionCoefficient(w);
    gp.WriteMacroExtinctionCoefficient(w);
    gp.WriteGeneric(w);
    gp.WriteSuspendSolid(w);
    gp.WriteAlgalRate_Temp_Stoich(w);
    gp.WriteEpiphyton(w);
    gp.WriteZooplankton(w);
    gp.WriteMacro(w);
    gp.WriteBOD(w);
    gp.WriteStoich(w);
    gp.WriteO2Limit(w);
    gp.WriteSOD(w);
}

inline void ReadGlobalCards(clsGlobalParam& gp, CardReader& r) {
    gp.ReadFromFile(r);
    gp.ReadHPRC(r);
    gp.ReadTimeSeriesPlot(r);
    gp.ReadKttOutputControl(r);
    gp.ReadRestartControl(r);
    gp.ReadCST_Comp_Act_Der_Flx(r);
    gp.ReadCPRC_CINAC_CTRAC_CDTAC_CPRAC(r);
    gp.ReadAlgalExtinctionCoefficient(r);
    gp.ReadZooExtinctionCoefficient(r);
    gp.ReadMacroExtinctionCoefficient(r);
    gp.ReadGeneric(r);
    gp.ReadSuspendSolid(r);
    gp.ReadAlgalRate_Temp_Stoich(r);
    gp.ReadEpiphyton(r);
    gp.ReadZooplankton(r);
    gp.ReadMacro(r);
    gp.ReadBOD(r);
    gp.ReadStoich(r);
    gp.ReadO2Limit(r);
    gp.ReadSOD(r);
}
