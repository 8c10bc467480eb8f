#include "frmOC_VplPrint.h"

#include <algorithm>

#include "OutputRows.h"

namespace {

const DatedOutput& Table() {
    static const DatedOutput table = [] {
        DatedOutput t =
            OutputRows::WaterBodyOutput{
                .card = "VPL PLOT",
                .code = "VPL",
                .shownCode = "QXL",
                .date = &clsWaterBody::VplD,
                .setDate = &clsWaterBody::setVplD,
                .freq = &clsWaterBody::VplF,
                .setFreq = &clsWaterBody::setVplF,
            }
                .Table();
        // One band, that of water body 1, for the whole model.
        t.items = [](clsControlFile&) { return 1; };
        t.texts.push_back({0, 2, "ALL"});
        t.bandHeader.clear();
        return t;
    }();
    return table;
}

}  // namespace

void frmOC_VplPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    // The grid keeps a pair of (empty) columns for every water body, and rows for the longest list of
    // any of them, as long as another water body still holds dates of its own.
    const int32_t nwb = cf.WaterBodies.NumWaterBody();
    const int32_t first = std::max(cf.WaterBodies.WaterBody(1).NVpl(), 1);
    int32_t longest = first;
    for (int32_t i = 2; i <= nwb; ++i) longest = std::max(longest, cf.WaterBodies.WaterBody(i).NVpl());
    DatedOutput t = Table();
    t.extraCols = 2 * (nwb - 1);
    t.extraRows = longest - first;
    t.columns = OutputRows::Columns(1500, 1300, [nwb](int32_t) { return 2 * nwb; });
    t.Lay(cf, layout);
    // OK leaves the other water bodies with an empty switch and no dates.
    layout.alsoStore.push_back([](clsControlFile& doc) {
        for (int32_t i = 2; i <= doc.WaterBodies.NumWaterBody(); ++i) {
            clsWaterBody& wb = doc.WaterBodies.WaterBody(i);
            wb.VplC.clear();
            wb.setNVpl(0);
        }
    });
}

std::optional<std::string> frmOC_VplPrint::AfterStore(clsControlFile& cf) const {
    // The setting is the whole model's, held by water body 1.
    return OutputRows::ZeroFrequencyWarning(cf, 1, "Linkage dates", "[QXLF]", &clsWaterBody::VplC,
                                            &clsWaterBody::NVpl, &clsWaterBody::VplF, true);
}
