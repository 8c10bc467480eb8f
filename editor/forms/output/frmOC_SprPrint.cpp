/*
 * Lays out the spreadsheet output of every water body: the switch, counts, dates with their
 * frequencies and the spreadsheet segments. After a store it warns of switched-on spreadsheet
 * dates whose frequency is 0 or less. Setting segment and setSegment adds the segment list to each
 * band.
 */
#include "frmOC_SprPrint.h"

#include "OutputRows.h"

namespace {

const DatedOutput& Table() {
    static const DatedOutput table =
        OutputRows::WaterBodyOutput{
            .card = "SPR PLOT",
            .code = "SPR",
            .date = &clsWaterBody::SprD,
            .setDate = &clsWaterBody::setSprD,
            .freq = &clsWaterBody::SprF,
            .setFreq = &clsWaterBody::setSprF,
            .segment = &clsWaterBody::ISpr,
            .setSegment = &clsWaterBody::setISpr,
        }
            .Table();
    return table;
}

}  // namespace

void frmOC_SprPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmOC_SprPrint::AfterStore(clsControlFile& cf) const {
    return OutputRows::ZeroFrequencyWarning(cf, cf.WaterBodies.NumWaterBody(), "Spreadsheet dates", "[SPRF]",
                                            &clsWaterBody::SprC, &clsWaterBody::NSpr, &clsWaterBody::SprF);
}
