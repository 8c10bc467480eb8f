/*
 * Lays out the screen output of every water body: the switch, counts, and dates with their
 * frequencies, with no segments. After a store it warns of switched-on screen dates whose
 * frequency is 0 or less.
 */
#include "frmOC_ScrPrint.h"

#include "OutputRows.h"

namespace {

const DatedOutput& Table() {
    static const DatedOutput table =
        OutputRows::WaterBodyOutput{
            .card = "SCR PRINT",
            .code = "SCR",
            .date = &clsWaterBody::ScrD,
            .setDate = &clsWaterBody::setScrD,
            .freq = &clsWaterBody::ScrF,
            .setFreq = &clsWaterBody::setScrF,
        }
            .Table();
    return table;
}

}  // namespace

void frmOC_ScrPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmOC_ScrPrint::AfterStore(clsControlFile& cf) const {
    // Every water body the document holds at this point is checked.
    return OutputRows::ZeroFrequencyWarning(cf, cf.WaterBodies.NumWaterBody(), "Screen dates", "[SCRF]",
                                            &clsWaterBody::ScrC, &clsWaterBody::NScr, &clsWaterBody::ScrF);
}
