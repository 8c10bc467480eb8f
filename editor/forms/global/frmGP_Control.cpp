/*
 * Lays out the calculation controls form from one table built on first use: a fixed label column,
 * a keyword column and one column per water body, with the six switches of the calculation card,
 * the four of the dead-sea card, and the transport scheme and theta of the transport card as rows.
 * Fill only hands the document and the layout to the table's Lay, which asks for the water body
 * count through the table's items function each time it lays the form out.
 */
#include "frmGP_Control.h"

#include "FormShapes.h"
#include "WaterBodyCards.h"

namespace {

// A switch of a card, showing `value` while it is empty, as the card writer would write it.
FormRow Switch(std::string label, std::string keyword, const RowCard<clsWaterBody>& card, std::string value) {
    // Drops the brackets, so "[VBC]" gives "VBC", the name WaterBodyField looks up on the card;
    // the keyword must hold at least two characters.
    std::string name = keyword.substr(1, keyword.size() - 2);
    return FormRow{.label = std::move(label),
                   .keyword = std::move(keyword),
                   .field = WaterBodyField(card, name),
                   .edit = EditType::OnOff,
                   .shownDefault = WhenEmpty(std::move(value))};
}

// Built once as a function-local static and shared by every Fill; its functions take the document
// as an argument, so the table holds no document of its own.
const ItemColumns& Table() {
    using namespace WaterBodyCards;
    // The section titles sit in column 0 on the first row of each card's rows: with firstRow 1,
    // the calculation switches fill rows 1 to 6, the dead-sea switches rows 7 to 10, and transport
    // and theta rows 11 and 12.
    static const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .texts = {{1, 0, "Calculation"}, {7, 0, "Dead Sea"}, {11, 0, "Transport"}},
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 1,
        .labelCol = 1,
        .keywordCol = 2,
        .firstItemCol = 3,
        .fixedCols = 3,
        // Two empty rows below, read-only: nothing would store what they held.
        .extraRows = 2,
        .rows =
            {
                Switch("Volume Balance", "[VBC]", CalculationCard(), "OFF"),
                Switch("Thermal Energy Balance", "[EBC]", CalculationCard(), "OFF"),
                Switch("Mass Balance", "[MBC]", CalculationCard(), "OFF"),
                Switch("Density Placed Inflows", "[PQC]", CalculationCard(), "OFF"),
                Switch("Evap. included in Water Budget", "[EVC]", CalculationCard(), "ON"),
                Switch("Precipitation included", "[PRC]", CalculationCard(), "OFF"),
                Switch("Wind", "[WINDC]", DeadSeaCard(), "ON"),
                Switch("All sources of water", "[QINC]", DeadSeaCard(), "ON"),
                Switch("All sinks of water", "[QOUTC]", DeadSeaCard(), "ON"),
                Switch("Heat Exchange", "[HEATC]", DeadSeaCard(), "ON"),
                FormRow{.label = "Transport",
                        .keyword = "[SLTRC]",
                        .field = WaterBodyField(TransportCard(), "SLTRC"),
                        .edit = KeywordList::QuickestUltimateUpwind,
                        .shownDefault = WhenEmpty(std::string("ULTIMATE"))},
                FormRow{.label = "Theta",
                        .keyword = "[THETA]",
                        .field = WaterBodyField(TransportCard(), "THETA"),
                        .shownDefault = WhenEmpty(0.5f)},
            },
        .columns =
            [](FormLayout& layout, int32_t n) {
                // Column 0 is 1200 wide and the labels 3250; keywords are 1000 wide and centred;
                // water body columns start at column 3.
                layout.columnWidths = {{0, 1200}, {1, 3250}, {2, 1000}};
                layout.centredColumns = {2};
                // With four water bodies, columns 3 to 6 are each 1200 wide and centred; a count
                // of zero or less adds none.
                for (int c = 3; c < n + 3; ++c) {
                    layout.columnWidths[c] = 1200;
                    layout.centredColumns.push_back(c);
                }
            },
    };
    return table;
}

}  // namespace

void frmGP_Control::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
