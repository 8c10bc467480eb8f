/*
 * Lays out the model-wide withdrawal output from the WITH OUT card: one switch, two counts, and
 * the date and segment lists those counts size. Each count is one FormField shared by its count
 * row and its list, so editing a count changes the length of the list it sizes.
 */
#include "frmOC_KttPrint.h"

#include "OutputRows.h"

namespace {

using namespace OutputRows;

const DatedOutput& Table() {
    // The lambda lets the two count fields be named once and used twice.
    static const DatedOutput table = [] {
        const FormField dates = ModelField("WITH OUT", "NWDO");
        const FormField segments = ModelField("WITH OUT", "NIWDO");
        // A single item gives one band whatever the number of water bodies. The date rows keep one
        // row at a count of 0 and are numbered in column 0 under "#".
        return DatedOutput{
            .items = [](clsControlFile&) { return 1; },
            .texts = {{0, 0, "Description"}, {0, 1, "Parameter"}, {0, 2, "Value"}},
            // The switch shows as stored: the card has no default for it.
            .singles = {Switch("WITH ON/OFF", "[WDOC]", ModelField("WITH OUT", "WDOC"), false),
                        Count("# WITH Date", "[NWDO]", dates), Count("# WITH Seg.", "[NIWDO]", segments)},
            .lists = {Dates(dates, "[WDOD]",
                            ModelReals("WDOD", &clsGlobalParam::KttD, &clsGlobalParam::setKttD), "[WDOF]",
                            ModelReals("WDOF", &clsGlobalParam::KttF, &clsGlobalParam::setKttF), true, 0,
                            "#"),
                      Segments(segments, "[IWDO]",
                               ModelSegments("IWDO", &clsGlobalParam::IKtt, &clsGlobalParam::setIKtt))},
            .itemName = "withdrawal output",
            .columns = Columns(1500, 1300, [](int32_t) { return 2; }),
            .numberedBands = false,
        };
    }();
    return table;
}

}  // namespace

void frmOC_KttPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
