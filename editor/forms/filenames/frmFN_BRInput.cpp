/*
 * Builds the branch input file-name form from a static PerItem table of sixteen name rows, one
 * column per branch. Columns are counted by FileNameRows::Branches, so no column reaches past the
 * names the document keeps. Fill lays the table for the document it is given.
 */
#include "frmFN_BRInput.h"

#include "FileNameRows.h"

namespace {

const ItemColumns& Table() {
    using FileNameRows::Name;
    using FN = clsFileNames;
    // Built once on the first call; the order of the rows here is the order shown on the form.
    static const ItemColumns table = FileNameRows::PerItem(
        FileNameRows::Branches, "BR #", "branch",
        {Name("Inflow", FN::QIN), Name("Inflow temperature", FN::TIN), Name("Inflow Constituent", FN::CIN),
         Name("Outflow", FN::QOT), Name("Distributed Inflow", FN::QDT),
         Name("Distributed Inflow Temperature", FN::TDT), Name("Distributed Inflow Constituent", FN::CDT),
         Name("Precipitation Flow", FN::PRE), Name("Precipitation Temperature", FN::TPR),
         Name("Precipitation Constituent", FN::CPR), Name("External Upstream Head", FN::EUH),
         Name("External Upstream Head Temperature", FN::TUH),
         Name("External Upstream Head Constituent", FN::CUH), Name("External Downstream Head", FN::EDH),
         Name("External Downstream Head Temperature", FN::TDH),
         Name("External Downstream Head Constituent", FN::CDH)});
    return table;
}

}  // namespace

void frmFN_BRInput::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
