/*
 * Lays out the hydraulic coefficients form with one column per water body, its rows bound to named
 * fields of the hydraulic-coefficient and eddy-viscosity cards through WaterBodyField. The table
 * is built once and shared. The number of columns is read through NumWaterBody each time Fill lays
 * it, so the same table follows water bodies being added or removed. A fixed note column of usual
 * values stands beside each row's label and keyword.
 */
#include "frmWB_HydCoef.h"

#include "FormShapes.h"
#include "WaterBodyCards.h"

namespace {

// There is one helper per card, so each row below names only its field and the card is chosen
// here.
FormField Hyd(std::string_view name) {
    return WaterBodyField(WaterBodyCards::HydraulicCoefficientCard(), name);
}
FormField Eddy(std::string_view name) {
    return WaterBodyField(WaterBodyCards::EddyViscosityCard(), name);
}

// The seventeen notes pair in order with the seventeen rows from row 1 on, so a row added, removed
// or moved needs its note moved with it, or every later note labels the wrong row. Columns 0 to 2
// hold the label, keyword and note, and the water bodies start at column 3. With n water bodies
// the column lambda's n + 2 is therefore the last column: 4 water bodies fill columns 3 to 6. AX
// to TSEDF, STRCKLR and BOUNDFR have no shown default and show what is stored.
const ItemColumns& Table() {
    // The "Default Values" column is a note: the usual value of each row. Where a row has a default
    // of its own it may differ (AZMAX shows 1.0 and takes 0.1).
    static const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.WaterBodies.NumWaterBody(); },
        .texts = {{0, 1, "Variable name"}, {0, 2, "Default Values"}},
        .headerRow = 0,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 1,
        .noteCol = 2,
        .notes = {"1.0", "1.0", "0.3", "10.0", "0.015", "1.0", "QX", "1.0", "IMP", "3", "9.535", "0.431",
                  "24.0", "10.0", "IMP", "MANN", "0.001"},
        .firstItemCol = 3,
        .fixedRows = 1,
        .fixedCols = 3,
        .extraRows = 1,
        .rows =
            {
                {"Hor. Eddy Viscosity [m2/s]", "[AX]", Hyd("AX")},
                {"Hor. Eddy Diffusivity [m2/s]", "[DX]", Hyd("DX")},
                {"Sediment Heat Ex. Coeff. [W/m2/s]", "[CBHE]", Hyd("CBHE")},
                {"Sediment Temperature [C]", "[TSED]", Hyd("TSED")},
                {"Interfacial Friction [-]", "[FI]", Hyd("FI")},
                {"Fraction Solar at Sed. to Water [-]", "[TSEDF]", Hyd("TSEDF")},
                FormRow{.label = "Vertical Eddy Viscosity",
                        .keyword = "[AZC]",
                        .field = Eddy("AZC"),
                        .edit = KeywordList::EddyViscosity,
                        .shownDefault = WhenEmpty(std::string("QX"))},
                FormRow{.label = "Max. Vertical Eddy Visc. [m2/s]",
                        .keyword = "[AZMAX]",
                        .field = Eddy("AZMAX"),
                        .shownDefault = WhenEmpty(0.1f)},
                FormRow{.label = "Vertical Transport Hor. Momentum",
                        .keyword = "[AZSLC]",
                        .field = Eddy("AZSLC"),
                        .edit = KeywordList::ExpImp,
                        .shownDefault = WhenEmpty(std::string("IMP"))},
                FormRow{.label = "For TKE1: BC choice =1[Celik88],2[Rodi83],or 3[QX]",
                        .keyword = "[FBC]",
                        .field = Eddy("FBC"),
                        .shownDefault = WhenEmpty(int32_t{3})},
                FormRow{.label = "For TKE1: Rougness coefficient [-]",
                        .keyword = "[E]",
                        .field = Eddy("E"),
                        .shownDefault = WhenEmpty(9.535f)},
                FormRow{.label = "For TKE1: Coefficient used if FBC=1[0.431] or 2[0.07]",
                        .keyword = "[ARODI]",
                        .field = Eddy("ARODI"),
                        .shownDefault = WhenEmpty(0.431f)},
                {"For TKE1: Surface roughness and Manning's coefficient", "[STRCKLR]", Eddy("STRCKLR")},
                {"For TKE1: Boundary production coefficient", "[BOUNDFR]", Eddy("BOUNDFR")},
                FormRow{.label = "For TKE1: Calculation procedure for vertical transport",
                        .keyword = "[TKECAL]",
                        .field = Eddy("TKECAL"),
                        .edit = KeywordList::ExpImp,
                        .shownDefault = WhenEmpty(std::string("IMP"))},
                FormRow{.label = "Friction Type",
                        .keyword = "[FRICC]",
                        .field = Hyd("FRICC"),
                        .edit = KeywordList::MannChezy,
                        .shownDefault = WhenEmpty(std::string("MANN"))},
                FormRow{.label = "Wind roughness height [m]",
                        .keyword = "[Z0]",
                        .field = Hyd("Z0"),
                        .shownDefault = WhenEmpty(0.001f)},
            },
        .columns = LabelAndValueColumns(
            4900, 1, [](int32_t n) { return n + 2; }, 1400),
    };
    return table;
}

}  // namespace

// Table() ignores cf; the water-body count is read only through the items lambda.
void frmWB_HydCoef::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
