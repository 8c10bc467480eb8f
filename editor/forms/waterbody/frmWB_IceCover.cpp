/*
 * Lays out the ice cover and heat exchange form with one column per water body. The rows bind
 * named fields of the ice-cover card and then of the heat-exchange card through WaterBodyField. A
 * fixed note column gives usual values, and the switches with WhenEmpty show their value while the
 * stored text is empty. The table is built once and shared, and Fill lays it for the present
 * number of water bodies, read through NumWaterBody.
 */
#include "frmWB_IceCover.h"

#include "FormShapes.h"
#include "WaterBodyCards.h"

namespace {

// Ice and Heat each bind a field of one card, so each row names only its field.
FormField Ice(std::string_view name) {
    return WaterBodyField(WaterBodyCards::IceCoverCard(), name);
}
FormField Heat(std::string_view name) {
    return WaterBodyField(WaterBodyCards::HeatExchangeCard(), name);
}

// The eighteen notes pair in order with the eighteen rows, the blank row included. That blank row
// separates the two cards and takes the empty ninth note, so adding or removing a row shifts every
// later note unless its note moves too. The notes of ICEC and SROC are empty even though both show
// OFF when empty. The water bodies start at column 3, so n + 2 is their last column: 3 water
// bodies fill columns 3 to 5.
const ItemColumns& Table() {
    // The texts show the card writer's defaults for an empty switch. The numbers have no default here: the
    // card writer completes WINDH and the evaporation coefficients when they are 0.
    static const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .texts = {{0, 2, "Default Values"}},
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 1,
        .noteCol = 2,
        .notes = {"", "DETAIL", "0.25", "10.0", "0.6", "0.07", "0.03", "3", "", "TERM", "", "9.2", "0.46",
                  "2", "2", "OFF", "OFF", "ON"},
        .firstItemCol = 3,
        .fixedRows = 1,
        .fixedCols = 3,
        .extraRows = 1,
        .rows =
            {
                FormRow{.label = "Ice Cover Algorithm",
                        .keyword = "[ICEC]",
                        .field = Ice("ICEC"),
                        .edit = EditType::OnOff,
                        .shownDefault = WhenEmpty(std::string("OFF"))},
                FormRow{.label = "Simple or Detailed Computation Method",
                        .keyword = "[SLICEC]",
                        .field = Ice("SLICEC"),
                        .edit = KeywordList::SimpleDetail,
                        .shownDefault = WhenEmpty(std::string("DETAIL"))},
                {"Albedo (Reflection/Incident)", "[ALBEDO]", Ice("ALBEDO")},
                {"Coefficient of water-ice heat exchange", "[HWICE]", Ice("HWICE")},
                {"Fraction Radiation Absorbed by Ice ", "[BICE]", Ice("BICE")},
                {"Solar Radiation Extinction Coefficient [m-1]", "[GICE]", Ice("GICE")},
                {"Minimum Ice Thickness before ice formation [m]", "[ICEMIN]", Ice("ICEMIN")},
                {"Temperature above which ice does not form [C]", "[ICET2]", Ice("ICET2")},
                {},
                FormRow{.label = "Term-by-term or Equilibrium Temp Method",
                        .keyword = "[SLHTC]",
                        .field = Heat("SLHTC"),
                        .edit = KeywordList::TermEt,
                        .shownDefault = WhenEmpty(std::string("TERM"))},
                FormRow{.label = "Read Solar Radiation Data",
                        .keyword = "[SROC]",
                        .field = Heat("SROC"),
                        .edit = EditType::OnOff,
                        .shownDefault = WhenEmpty(std::string("OFF"))},
                {"Evaporation Coefficient A", "[AFW]", Heat("AFW")},
                {"Evaporation Coefficient B", "[BFW]", Heat("BFW")},
                {"Evaporation Coefficient C", "[CFW]", Heat("CFW")},
                {"Wind speed measuring height [m]", "[WINDH]", Heat("WINDH")},
                FormRow{.label = "Ryan-Harleman Evaporation Formula",
                        .keyword = "[RHEVAP]",
                        .field = Heat("RHEVAP"),
                        .edit = EditType::OnOff,
                        .shownDefault = WhenEmpty(std::string("OFF"))},
                FormRow{.label = "Fetch Correction to Wind_10m Fang&Stefan",
                        .keyword = "[FETCHC]",
                        .field = Heat("FETCHC"),
                        .edit = EditType::OnOff,
                        .shownDefault = WhenEmpty(std::string("OFF"))},
                FormRow{.label = "Meteorlogical Data Interpolation",
                        .keyword = "[METIC]",
                        .field = Heat("METIC"),
                        .edit = EditType::OnOff,
                        .shownDefault = WhenEmpty(std::string("ON"))},
            },
        .columns = LabelAndValueColumns(
            4500, 1, [](int32_t n) { return n + 2; }, 1250),
    };
    return table;
}

}  // namespace

// The same static table serves every call; only the document passed to Lay changes.
void frmWB_IceCover::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
