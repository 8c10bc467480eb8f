/*
 * Lays out the contour output of every water body, with a Tecplot switch read from the same card
 * below the count, and after a store warns of switched-on contour dates whose frequency is 0 or
 * less. Table builds the description once, and Fill and AfterStore each take the document afresh.
 */
#include "frmOC_CplPrint.h"

#include "OutputRows.h"

namespace {

// Built on the first call and reused by every Fill; the document it reads comes with each call.
const DatedOutput& Table() {
    static const DatedOutput table =
        OutputRows::WaterBodyOutput{
            .card = "CPL PLOT",
            .code = "CPL",
            .dateCountLabel = "# CPL Dates",
            .date = &clsWaterBody::CplD,
            .setDate = &clsWaterBody::setCplD,
            .freq = &clsWaterBody::CplF,
            .setFreq = &clsWaterBody::setCplF,
            // The Tecplot switch shares the contour card and stands below the count.
            .more = {OutputRows::Switch("Tecplot output", "[TECPLOT]",
                                        OutputRows::WaterBodyField("CPL PLOT", "TECPLOT"), true)},
        }
            .Table();
    return table;
}

}  // namespace

void frmOC_CplPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmOC_CplPrint::AfterStore(clsControlFile& cf) const {
    return OutputRows::ZeroFrequencyWarning(cf, cf.WaterBodies.NumWaterBody(), "Contour dates", "[CPLF]",
                                            &clsWaterBody::CplC, &clsWaterBody::NCpl, &clsWaterBody::CplF);
}
