/*
 * Lays out the snapshot output of every water body: the switch, counts, dates with their
 * frequencies and the snapshot segments. After a store it warns of switched-on snapshot dates
 * whose frequency is 0 or less.
 */
#include "frmOC_SNPPrint.h"

#include "OutputRows.h"

namespace {

// Kept as a static, so the description is built only on the first call.
const DatedOutput& Table() {
    static const DatedOutput table =
        OutputRows::WaterBodyOutput{
            .card = "SNP PRINT",
            .code = "SNP",
            .date = &clsWaterBody::SnpD,
            .setDate = &clsWaterBody::setSnpD,
            .freq = &clsWaterBody::SnpF,
            .setFreq = &clsWaterBody::setSnpF,
            .segment = &clsWaterBody::ISnp,
            .setSegment = &clsWaterBody::setISnp,
        }
            .Table();
    return table;
}

}  // namespace

void frmOC_SNPPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmOC_SNPPrint::AfterStore(clsControlFile& cf) const {
    return OutputRows::ZeroFrequencyWarning(cf, cf.WaterBodies.NumWaterBody(), "Snapshot dates", "[SNPF]",
                                            &clsWaterBody::SnpC, &clsWaterBody::NSnp, &clsWaterBody::SnpF);
}
