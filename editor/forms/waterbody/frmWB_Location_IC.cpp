/*
 * Lays out the water-body location and initial conditions form with one column per water body,
 * counted by NumWaterBody. Its rows bind six fields of the location card and four of the
 * initial-condition card through WaterBodyField. Unlike the coefficient forms, it has no note
 * column of usual values. The table is built once and shared by every Fill.
 */
#include "frmWB_Location_IC.h"

#include "FormShapes.h"
#include "WaterBodyCards.h"

namespace {

// Location and Initial each bind a field of one card, so each row names only its field.
FormField Location(std::string_view name) {
    return WaterBodyField(WaterBodyCards::LocationCard(), name);
}
FormField Initial(std::string_view name) {
    return WaterBodyField(WaterBodyCards::InitialConditionCard(), name);
}

const ItemColumns& Table() {
    // Only the header row is fixed. With no note column, the column lambda gives n + 1, one less
    // than the forms that carry notes.
    static const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 1,
        .fixedRows = 1,
        .rows =
            {
                {"Latitude", "[LAT]", Location("LAT")},
                {"Longitude", "[LONG]", Location("LONG")},
                {"Bottom Elevation", "[EBOT]", Location("EBOT")},
                {"Branch # Start", "[BS]", Location("BS")},
                {"Branch # End", "[BE]", Location("BE")},
                {"Downstream Branch in WB", "[JBDN]", Location("JBDN")},
                {"Initial Temperature", "[T2I]", Initial("T2I")},
                {"Ice Thickness", "[ICEI]", Initial("ICEI")},
                // The card writer's defaults for empty texts, shown until OK stores them.
                FormRow{.label = "Water Type",
                        .keyword = "[WTYPEC]",
                        .field = Initial("WTYPEC"),
                        .edit = KeywordList::FreshSalt,
                        .shownDefault = WhenEmpty(std::string("FRESH"))},
                FormRow{.label = "RECT or TRAPEZ Geometry",
                        .keyword = "[GRIDC]",
                        .field = Initial("GRIDC"),
                        .edit = KeywordList::RectTrap,
                        .shownDefault = WhenEmpty(std::string("RECT"))},
            },
        .columns = LabelAndValueColumns(
            2750, 1, [](int32_t n) { return n + 1; }, 1100),
    };
    return table;
}

}  // namespace

void frmWB_Location_IC::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
