/*
 * Lays out a model-wide withdrawal output kept only in the global parameters: a switch, one
 * frequency, and a segment count with its segment list. The three fields read and write the global
 * parameters directly. The segment count field is shared with the list, so editing it resizes the
 * segment list.
 */
#include "frmOC_WdoPrint.h"

#include "OutputRows.h"

namespace {

using namespace OutputRows;

const DatedOutput& Table() {
    static const DatedOutput table = [] {
        // No card holds these values, so the fields are the document's own.
        const FormField segments = IntegerField(
            "NIWDO", [](clsControlFile& cf, At) { return cf.GlobalParam.NIWDO(); },
            [](clsControlFile& cf, At, int32_t n) { cf.GlobalParam.setNIWDO(n); });
        const FormField frequency = RealField(
            "WDOF", [](clsControlFile& cf, At) { return cf.GlobalParam.WdoF; },
            [](clsControlFile& cf, At, float v) { cf.GlobalParam.WdoF = v; });
        const FormField onOff = TextField(
            "WDOC", [](clsControlFile& cf, At) { return cf.GlobalParam.WdoC; },
            [](clsControlFile& cf, At, std::string v) { cf.GlobalParam.WdoC = std::move(v); });
        // An empty switch shows empty rather than "OFF". The frequency is one plain row among the
        // singles. The segment list keeps at least one row even when NIWDO is 0 and is numbered in
        // its first column.
        return DatedOutput{
            .items = [](clsControlFile&) { return 1; },
            .texts = {{0, 0, "Description"}, {0, 1, "Parameter"}, {0, 2, "Value"}},
            .singles = {Switch("ON/OFF", "[WDOC]", onOff, false),
                        {"WDO Freq.", "[WDOF]", FormRow{.field = frequency}, {}},
                        Count("# WDO Seg.", "[NIWDO]", segments)},
            .lists = {Segments(segments, "[IWDO]",
                               ModelSegments("IWDO", &clsGlobalParam::IWDO, &clsGlobalParam::setIWDO))},
            .itemName = "withdrawal output",
            .columns = Columns(1500, 1300, [](int32_t) { return 2; }),
            .numberedBands = false,
        };
    }();
    return table;
}

}  // namespace

void frmOC_WdoPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
