/*
 * Describes the tributaries form as an ItemRows table with a tributary count cell and one row per
 * tributary, where each column reads and writes cf.Tributaries at index at.item. Fill lays the
 * table, which is built once. AfterStore then names every tributary whose ITR lies outside
 * 1..IMX1.
 */
#include "frmSS_Tributary.h"

#include "FormShapes.h"
#include "SegmentCheck.h"

namespace {

using TR = clsTributaries;

// A list of the tributaries, at tributary i.
template <class T, class Get, class Set>
FormField Tributaries(std::string name, Get get, Set set) {
    // T picks the field kind: string for the placement and interpolation switches, int32_t for the
    // segment. The setter moves its value into the member call.
    return FieldOfKind<T>(
        std::move(name), [get](clsControlFile& cf, At at) -> T { return (cf.Tributaries.*get)(at.item); },
        [set](clsControlFile& cf, At at, T v) { (cf.Tributaries.*set)(at.item, std::move(v)); });
}

const ItemRows& Table() {
    static const ItemRows table{
        // The count also brings the per-tributary file names into line (clsControlFile::SetCountOf).
        .count = CountCell{"Num Tributary", "[NTR]", DocumentCount(clsControlFile::Counted::Tributaries)},
        .texts = {{1, 1, ""}},
        .itemName = "tributary",
        .columns =
            {WithDefault({"Trib. Placement", "[PTRC]",
                          Tributaries<std::string>("PTRC", &TR::PTRC, &TR::setPTRC), KeywordList::Placement},
                         std::string("DISTR")),
             {"Seg", "[ITR]", Tributaries<int32_t>("ITR", &TR::ITR, &TR::setITR)},
             {"Top Elev., m", "[ELTRT]",
              RealField(
                  "ELTRT",
                  [](clsControlFile& cf, At at) { return cf.Tributaries.ETRT(static_cast<float>(at.item)); },
                  [](clsControlFile& cf, At at, float v) {
                      cf.Tributaries.setETRT(static_cast<float>(at.item), v);
                  })},
             {"Bot Elev., m", "[ELTRB]",
              RealField(
                  "ELTRB",
                  [](clsControlFile& cf, At at) { return cf.Tributaries.ETRB(static_cast<float>(at.item)); },
                  [](clsControlFile& cf, At at, float v) {
                      cf.Tributaries.setETRB(static_cast<float>(at.item), v);
                  })},
             WithDefault({"Interpolation", "[TRIC]",
                          Tributaries<std::string>("TRIC", &TR::TRIC, &TR::setTRIC), EditType::OnOff},
                         std::string("OFF"))},
        .columnRule = LabelAndValueColumns(
            1500, 1, [](int32_t) { return 6; }, 1500),
    };
    return table;
}

}  // namespace

void frmSS_Tributary::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmSS_Tributary::AfterStore(clsControlFile& cf) const {
    // Unlike on the structure forms, 0 counts as outside here. Example with IMX1 40 and an ITR of
    // 41 on tributary 3: "The segment [ITR] of tributary 3 is 41, which is no segment of the grid
    // (1 to 40): the model cannot place it. Give it its segment before running the model."
    return SegmentOutsideWarning("tributary", "tributaries", "[ITR]", cf.Tributaries.NTR(),
                                 cf.GlobalParam.IMX1(), [&cf](int32_t i) { return cf.Tributaries.ITR(i); });
}
