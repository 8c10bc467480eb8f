/*
 * Builds the output file-name form with one column per water body. Most rows are plain
 * FileNameRows names. The linkage row wraps the plain row's get, store and default so that only
 * water body 1 holds a real name. Two model-wide rows exist only in water body 1's column. The
 * header sits in row 1 and names start in row 2, with no fixed rows.
 */
#include "frmFN_Output.h"

#include "FileNameRows.h"
#include "Utilities.h"

namespace {

// Water bodies after the first write no linkage file: their cell reads "Not Used" and stores nothing
// unless a name is typed over it.
constexpr const char* kNotUsed = "Not Used";

FormRow Linkage() {
    FormRow row = FileNameRows::Name("ZE_Vuzo Linkage", clsFileNames::VPL);
    // A copy of the plain field, captured by the new lambdas so they can call through to it.
    const FormField first = row.field;
    row.field.get = [first](clsControlFile& cf, At at) -> GridValue {
        if (at.item == 1) return first.get(cf, at);
        return std::string(kNotUsed);
    };
    row.field.store = [first](clsControlFile& cf, At at, const std::string& text) {
        // In a later column, text that trims to "Not Used" is the placeholder itself and stores
        // nothing; any other text is stored as typed.
        if (at.item != 1 && Utilities::TrimBlanks(text) == kNotUsed) return;
        first.store(cf, at, text);
    };
    const ShownDefault firstDefault = row.shownDefault;
    row.shownDefault = [firstDefault](clsControlFile& cf, At at,
                                      const GridValue& held) -> std::optional<GridValue> {
        // Later columns show the placeholder rather than a default, so they report no default.
        if (at.item != 1) return std::nullopt;
        return firstDefault(cf, at, held);
    };
    return row;
}

// A model-wide name in the column of water body 1 only.
FormRow ModelWide(std::string label, clsFileNames::Card c) {
    FormRow row = FileNameRows::Name(std::move(label), c);
    // exists is false for every item but 1, so water body 2 and later have no cell for these
    // names.
    row.exists = [](clsControlFile&, At at) { return at.item == 1; };
    return row;
}

const ItemColumns& Table() {
    using FileNameRows::Name;
    static const ItemColumns table{
        .items = FileNameRows::WaterBodies,
        .headerRow = 1,
        .itemHeader = "WB #",
        .itemName = "water body",
        .firstRow = 2,
        .keywordCol = -1,
        .firstItemCol = 1,
        .fixedRows = 0,
        .fixedCols = 1,
        .rows = {Name("Snapshot plot", clsFileNames::SNP), Name("Profile plot", clsFileNames::PRF), Linkage(),
                 Name("Contour plot", clsFileNames::CPL), Name("Spreadsheet profile plot", clsFileNames::SPR),
                 Name("Flux plot", clsFileNames::FLX), ModelWide("Time Series plot", clsFileNames::TSR),
                 ModelWide("Water surface plot", clsFileNames::WDO)},
        .columns = FileNameRows::Columns(2500),
    };
    return table;
}

}  // namespace

void frmFN_Output::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
