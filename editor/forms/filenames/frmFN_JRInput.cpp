/*
 * Builds the water-body input file-name form: four name rows per water body, with columns counted
 * by FileNameRows::WaterBodies and shaped by PerItem.
 */
#include "frmFN_JRInput.h"

#include "FileNameRows.h"

namespace {

const ItemColumns& Table() {
    using FileNameRows::Name;
    static const ItemColumns table = FileNameRows::PerItem(
        FileNameRows::WaterBodies, "WB #", "water body",
        {Name("Bathymetry", clsFileNames::BTH), Name("Meteorologic data", clsFileNames::MET),
         Name("Vertical profile - IC", clsFileNames::VPR),
         Name("Longitudinal profile - IC", clsFileNames::LPR)});
    return table;
}

}  // namespace

void frmFN_JRInput::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}
