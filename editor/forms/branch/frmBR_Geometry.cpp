/*
 * Builds the branch geometry form from one static ItemColumns table: one column per branch and one
 * row per field of the branch geometry card. Fill lays that table onto the layout on each call.
 * Most rows read and write through BranchField. The two boundary-condition rows instead read and
 * write a branch value together with the sign recorded for it, so what is shown matches what the
 * card writer emits.
 */
#include "frmBR_Geometry.h"

#include "BranchCards.h"
#include "FormShapes.h"

namespace {

// A plain geometry-card field, found by its name in the card description that
// BranchCards::Geometry returns.
FormField Geometry(std::string_view name) {
    return BranchField(BranchCards::Geometry(), name);
}

// A boundary condition: shown with the sign the branch recorded for it, which is how the card writer
// will write it; storing it records the sign of the value typed. The document itself is not touched
// until OK.
FormField BoundaryCondition(std::string name, int32_t clsBranch::*value, int32_t clsBranch::*sign) {
    return IntegerField(
        std::move(name),
        [value, sign](clsControlFile& cf, At at) {
            const clsBranch& b = cf.Branches.BRANCH(at.item);
            // Shows the value as the card writer would write it, so the sign is the recorded one
            // rather than whatever sign the plain value carries.
            return clsBranch::WithRecordedSign(b.*value, b.*sign);
        },
        [value, sign](clsControlFile& cf, At at, int32_t v) {
            clsBranch& b = cf.Branches.BRANCH(at.item);
            b.*value = v;
            // Value and sign are written as a pair, so the next read through WithRecordedSign sees
            // a sign that agrees with the value just typed.
            b.*sign = clsBranch::Sign(v);
        });
}

const ItemColumns& Table() {
    // Built once on first use and shared by every Fill; the branch count comes from the document
    // each time, so the table itself holds no per-document state.
    static const ItemColumns table{
        .items = [](clsControlFile& cf) { return cf.Branches.NumBranch(); },
        .headerRow = 0,
        .itemHeader = "BR #",
        .itemName = "branch",
        .firstRow = 1,
        .fixedRows = 1,
        .extraRows = 1,
        .rows =
            {
                {"Upstream Segment", "[US]", Geometry("US")},
                {"Downstream Segment", "[DS]", Geometry("DS")},
                {"Upstream Boundary Condition", "[UHS]",
                 BoundaryCondition("UHS", &clsBranch::UHS, &clsBranch::signUHS)},
                {"Downstream Boundary Condition", "[DHS]",
                 BoundaryCondition("DHS", &clsBranch::DHS, &clsBranch::signDHS)},
                {"U Flow Condition - IGNORE", "[UQB]", Geometry("UQB")},
                {"D Flow Condition - IGNORE", "[DQB]", Geometry("DQB")},
                {"Min. # of Layers to be Active", "[NLMIN]", Geometry("NLMIN")},
                {"Slope", "[Slope]", Geometry("SLOPE")},
                {"Slope Hydraulic Equivalent", "[SlopeC]", Geometry("SLOPEC")},
            },
        .columns = LabelAndValueColumns(
            3000, 1, [](int32_t n) { return n + 1; }, 950),
    };
    return table;
}

}  // namespace

void frmBR_Geometry::Fill(clsControlFile& cf, FormLayout& layout) {
    // All state lives in cf and layout, so laying the shared table is the whole of Fill.
    Table().Lay(cf, layout);
}
