/*
 * Builds the global file-name form as a single column of five model-wide name rows. Labels sit in
 * column 0, names in column 1, and there is no keyword column.
 */
#include "frmFN_Global.h"

#include "FileNameRows.h"

namespace {

const ScalarRows& Table() {
    using FileNameRows::Name;
    static const ScalarRows table{
        .firstRow = 1,
        .labelCol = 0,
        .keywordCol = -1,
        .valueCol = 1,
        .extraRows = 1,
        .rows = {Name("Restart input", clsFileNames::RSI), Name("Withdrawal", clsFileNames::QWD),
                 Name("Gate flow", clsFileNames::QGT), Name("Wind Sheltering File", clsFileNames::WSC),
                 Name("Shading", clsFileNames::SHD)},
        .columns =
            [](FormLayout& layout, int32_t) {
                // The widths are fixed whatever the item count: 3500 twips for labels and 2000 for
                // names.
                layout.columnWidths = {{0, 3500}, {1, 2000}};
            },
    };
    return table;
}

}  // namespace

void frmFN_Global::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
