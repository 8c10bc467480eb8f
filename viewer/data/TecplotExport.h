// Export of one parameter of a linkage file, for the snapshots the user picked, as a Tecplot ASCII data
// file of hexahedral finite elements.
//
// Every existing cell (layer x segment) of every branch becomes one brick laid out in the plane from
// the branch geometry and stacked by the layer elevations; its eight corners carry the cell's value
// (or `gridInvalid` when the cell's top reaches the water surface). The file holds one zone per picked
// snapshot and branch, snapshots in increasing order, branches 1 .. NBR within each. The zones of the
// first picked snapshot carry x, y, z and the value on every node line. Later zones of a one-branch
// grid name D=(1,2,3) and carry the value alone, their coordinates being those of the zone before, which
// is the same branch's; with several branches the zone before is another branch's, so later zones carry
// their own branch's coordinates (those of its first zone) in full.
//
// Plan layout: with `pvOption` 1 every branch runs along its branch angle (branch 1 along +x from the
// origin, every tributary leaving its parent at a right angle on the side the segment orientations
// choose); otherwise every segment runs along its own orientation. Cell widths are the model's times
// `segWidExag` when `segWidVar` is set, else `segFixed` for every cell.
//
// Numbers are written with "." as the decimal separator whatever the locale, each as general text of
// up to 7 significant digits with a blank before it (a minus sign for negative values) and after it,
// the first three items of a line padded to print zones of 14 characters. Counts are 64-bit. Lines end
// with a carriage return and a line feed. The file is saved by qx::SaveFile's rules (common/SafeSave.h),
// so a failed export leaves the previous file as it was.
#pragma once

#include <string>
#include <vector>

#include "LinkageReader.h"
#include "Outcome.h"

struct TecplotOptions {
    int position = 2;             // parameter list position (= ParameterTable row) of the exported parameter
    std::vector<bool> snapshots;  // per snapshot record from 0: true to export it
    int pvOption = 1;
    bool segWidVar = false;
    float segWidExag = 1.0f;
    float segFixed = 2000.0f;
    float gridInvalid = -9999.0f;
};

namespace TecplotExport {

// Writes the file at path (created or replaced) from the file the reader is open on.
Outcome Export(const std::string& path, const LinkageReader& reader, const TecplotOptions& options);

}  // namespace TecplotExport
