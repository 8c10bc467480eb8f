/*
 * Builds the tributary input file-name form: three name rows per tributary, counted by
 * FileNameRows::Tributaries, which treats a negative kept count as zero.
 */
#include "frmFN_TRInput.h"

#include "FileNameRows.h"

namespace {

const ItemColumns& Table() {
    using FileNameRows::Name;
    static const ItemColumns table = FileNameRows::PerItem(
        FileNameRows::Tributaries, "TR #", "tributary",
        {Name("Inflow", clsFileNames::QTR), Name("Inflow temperature", clsFileNames::TTR),
         Name("Inflow Constituent", clsFileNames::CTR)});
    return table;
}

}  // namespace

void frmFN_TRInput::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
