/*
 * Lays out the model-wide restart settings from the RESTART card: a switch to write restart
 * output, the count of restart dates, and a switch to read restart input, followed by the dates
 * with their frequencies. The count field is shared with the date list, so editing it resizes that
 * list.
 */
#include "frmOC_RsoPrint.h"

#include "OutputRows.h"

namespace {

using namespace OutputRows;

const DatedOutput& Table() {
    static const DatedOutput table = [] {
        // The date list keeps one row even at a count of 0 and is numbered in column 0, with no
        // heading given for that column.
        const FormField dates = ModelField("RESTART", "NRSO");
        return DatedOutput{
            .items = [](clsControlFile&) { return 1; },
            .texts = {{0, 0, "Parameter"}, {0, 1, "Variable name"}, {0, 2, "Parameter value"}},
            // Both switches show as stored: the card has no default for them.
            .singles = {Switch("Write Output", "[RSOC]", ModelField("RESTART", "RSOC"), false),
                        Count("# RSO", "[NRSO]", dates),
                        Switch("Read Input", "[RSIC]", ModelField("RESTART", "RSIC"), false)},
            .lists = {Dates(dates, "[RSOD]",
                            ModelReals("RSOD", &clsGlobalParam::RSOD, &clsGlobalParam::setRSOD), "[RSOF]",
                            ModelReals("RSOF", &clsGlobalParam::RSOF, &clsGlobalParam::setRSOF), true, 0)},
            .itemName = "restart output",
            .columns = Columns(1500, 1300, [](int32_t) { return 2; }),
            .numberedBands = false,
        };
    }();
    return table;
}

}  // namespace

void frmOC_RsoPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
