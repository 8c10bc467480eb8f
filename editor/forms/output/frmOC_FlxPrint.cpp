/*
 * Lays out the flux output of every water body (a switch, counts, and dates with their
 * frequencies, but no segments), and after a store warns of switched-on flux dates whose frequency
 * is 0 or less.
 */
#include "frmOC_FlxPrint.h"

#include "OutputRows.h"

namespace {

const DatedOutput& Table() {
    static const DatedOutput table =
        OutputRows::WaterBodyOutput{
            .card = "FLUXES",
            .code = "FLX",
            .date = &clsWaterBody::FlxD,
            .setDate = &clsWaterBody::setFlxD,
            .freq = &clsWaterBody::FlxF,
            .setFreq = &clsWaterBody::setFlxF,
        }
            .Table();
    return table;
}

}  // namespace

void frmOC_FlxPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

// Every water body the document holds at this point is checked.
std::optional<std::string> frmOC_FlxPrint::AfterStore(clsControlFile& cf) const {
    return OutputRows::ZeroFrequencyWarning(cf, cf.WaterBodies.NumWaterBody(), "Flux dates", "[FLXF]",
                                            &clsWaterBody::FlxC, &clsWaterBody::NFlx, &clsWaterBody::FlxF);
}
