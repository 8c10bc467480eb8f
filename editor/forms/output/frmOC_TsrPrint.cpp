/*
 * Lays out the model-wide time-series output from the TSR PLOT card: a switch, a count of dates
 * and a count of locations, then the dates with their frequencies and a location list of segment
 * and elevation. Each count field is shared with the list it sizes. Both lists drop to no rows
 * when their count is 0.
 */
#include "frmOC_TsrPrint.h"

#include "OutputRows.h"

namespace {

using namespace OutputRows;

const DatedOutput& Table() {
    static const DatedOutput table = [] {
        const FormField dates = ModelField("TSR PLOT", "NTSR");
        const FormField locations = ModelField("TSR PLOT", "NITSR");
        // The card keeps a location's segment as a whole number.
        const FormField segment = IntegerField(
            "ITSR",
            [](clsControlFile& cf, At at) { return static_cast<int32_t>(cf.GlobalParam.ITSR(at.element)); },
            [](clsControlFile& cf, At at, int32_t v) {
                // The value is kept as a float, so the whole number is widened back on store.
                // Reading truncates toward zero, so a stored 12.7 shows as 12.
                cf.GlobalParam.setITSR(at.element, static_cast<float>(v));
            });
        // Built by hand rather than with Segments, which always keeps one row and has only a
        // segment column. This list has no row at a count of 0 and adds an elevation column, with
        // rows numbered in column 0.
        DatedOutput::List where{.length = locations,
                                .atLeastOneRow = false,
                                .indexCol = 0,
                                .indexHeading = "#",
                                .columns = {{0, "", "[ITSR]", FormRow{.field = segment}},
                                            {1, "", "[ETSR]",
                                             FormRow{.field = ModelReals("ETSR", &clsGlobalParam::ETSR,
                                                                         &clsGlobalParam::setETSR)}}},
                                .captions = {"Segment", "Elev below surface"}};
        return DatedOutput{
            .items = [](clsControlFile&) { return 1; },
            .texts = {{0, 0, "Description"}, {0, 1, "Parameter"}, {0, 2, "Value"}},
            // The switch shows as stored: the card has no default for it.
            .singles = {Switch("ON/OFF", "[TSRC]", ModelField("TSR PLOT", "TSRC"), false),
                        Count("# TSR Date", "[NTSR]", dates), Count("# TSR Segments", "[NITSR]", locations)},
            .lists = {Dates(dates, "[TSRD]",
                            ModelReals("TSRD", &clsGlobalParam::TsrD, &clsGlobalParam::setTsrD), "[TSRF]",
                            ModelReals("TSRF", &clsGlobalParam::TsrF, &clsGlobalParam::setTsrF), false, 0,
                            "#"),
                      std::move(where)},
            .itemName = "time-series output",
            .columns = Columns(1600, 1800, [](int32_t) { return 2; }),
            .numberedBands = false,
        };
    }();
    return table;
}

}  // namespace

void frmOC_TsrPrint::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
