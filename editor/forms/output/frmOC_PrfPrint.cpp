/*
 * Lays out the profile output of every water body: the switch, counts, dates with their
 * frequencies and the profile segments. After a store it warns of switched-on profile dates whose
 * frequency is 0 or less. Setting segment and setSegment is what gives each band its segment list.
 */
#include "frmOC_PrfPrint.h"

#include "OutputRows.h"

namespace {

const DatedOutput& Table() {
    static const DatedOutput table =
        OutputRows::WaterBodyOutput{
            .card = "PRF PLOT",
            .code = "PRF",
            .date = &clsWaterBody::PrfD,
            .setDate = &clsWaterBody::setPrfD,
            .freq = &clsWaterBody::PrfF,
            .setFreq = &clsWaterBody::setPrfF,
            .segment = &clsWaterBody::IPrf,
            .setSegment = &clsWaterBody::setIPrf,
        }
            .Table();
    return table;
}

}  // namespace

void frmOC_PrfPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmOC_PrfPrint::AfterStore(clsControlFile& cf) const {
    return OutputRows::ZeroFrequencyWarning(cf, cf.WaterBodies.NumWaterBody(), "Profile dates", "[PRFF]",
                                            &clsWaterBody::PrfC, &clsWaterBody::NPrf, &clsWaterBody::PrfF);
}
