/*
 * Describes the spillways form as an ItemColumns table: a spillway count cell and one column per
 * spillway. Each row is bound by card and field name to the clsWeir at at.item, on the cards
 * SPILLWAY, SPILL UP, SPILL DOWN and SPILL GAS. Fill lays the table, which is built once and
 * shared. After the form stores, AfterStore warns of spillway ends that lie outside the grid.
 */
#include "frmSS_Weir.h"

#include "FormShapes.h"
#include "SegmentCheck.h"

namespace {

// A field of a spillway card, on spillway j of the document.
FormField Weir(std::string_view card, std::string_view name) {
    // Cards() lists the card layouts that FindField searches, and cf.Weirs.Weir(at.item) picks the
    // spillway, so one field serves every column, each on its own spillway.
    return CardField(FindField(clsWeirs::Cards(), card, name),
                     [](clsControlFile& cf, At at) -> clsWeir& { return cf.Weirs.Weir(at.item); });
}

const ItemColumns& Table() {
    // Rows run in card order: SPILLWAY first, then the upstream and downstream tributary groups,
    // then the gas group. The defaults are DOWN for the withdrawal location, DISTR for both
    // placements and OFF for GASSPC.
    static const ItemColumns table{
        .count = CountCell{"# Spillways/weirs", "[NSP]", DocumentCount(clsControlFile::Counted::Spillways)},
        .texts = {{1, 1, "Weir"}},
        .itemHeader = "#",
        .itemName = "spillway",
        .rows =
            {
                {"Upstream Segment", "[IUSP]", Weir("SPILLWAY", "IUSP")},
                {"Downstream Segment", "[IDSP]", Weir("SPILLWAY", "IDSP")},
                {"Elevation of Weir Crest, m", "[ESP]", Weir("SPILLWAY", "ESP")},
                {"A1", "[A1SP]", Weir("SPILLWAY", "A1SP")},
                {"B1", "[B1SP]", Weir("SPILLWAY", "B1SP")},
                {"A2", "[A2SP]", Weir("SPILLWAY", "A2SP")},
                {"B2", "[B2SP]", Weir("SPILLWAY", "B2SP")},
                WithDefault(
                    {"Up Wthdrwl Loc: DOWN/LAT", "[LATSPC]", Weir("SPILLWAY", "WTHLC"), KeywordList::DownLat},
                    std::string("DOWN")),
                WithDefault({"Trib. Placement Upstream", "[PUSPC]", Weir("SPILL UP", "PUSPC"),
                             KeywordList::Placement},
                            std::string("DISTR")),
                {"Trib. Up Top Elev.", "[ETUSP]", Weir("SPILL UP", "ETUSP")},
                {"Trib. Up Bottom Elev.", "[EBUSP]", Weir("SPILL UP", "EBUSP")},
                {"Sel. With. Up Top Layer", "[KTUSP]", Weir("SPILL UP", "KTUSP")},
                {"Sel. With. Up Bottom Layer", "[KBUSP]", Weir("SPILL UP", "KBUSP")},
                WithDefault({"Trib. Placement Downstream", "[PDSPC]", Weir("SPILL DOWN", "PDSPC"),
                             KeywordList::Placement},
                            std::string("DISTR")),
                {"Trib. Down Top Elev.", "[ETDSP]", Weir("SPILL DOWN", "ETDSP")},
                {"Trib. Down Bottom Elev.", "[EBDSP]", Weir("SPILL DOWN", "EBDSP")},
                {"Sel. With. Down Top Layer", "[KTDSP]", Weir("SPILL DOWN", "KTDSP")},
                {"Sel. With. Down Bottom Layer", "[KBDSP]", Weir("SPILL DOWN", "KBDSP")},
                WithDefault({"GAS ON/OFF", "[GASSPC]", Weir("SPILL GAS", "GASSPC"), EditType::OnOff},
                            std::string("OFF")),
                {"EQN #", "[EQSP]", Weir("SPILL GAS", "EQSP")},
                {"AGAS", "[AGASSP]", Weir("SPILL GAS", "AGASSP")},
                {"BGAS", "[BGASSP]", Weir("SPILL GAS", "BGASSP")},
                {"CGAS", "[CGASSP]", Weir("SPILL GAS", "CGASSP")},
            },
        .columns = LabelAndValueColumns(
            3000, 1, [](int32_t n) { return n + 1; }, 1300),
    };
    return table;
}

}  // namespace

void frmSS_Weir::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmSS_Weir::AfterStore(clsControlFile& cf) const {
    // Example with IMX1 20, where spillways 1 and 4 have IUSeg 0 and 25: "The segments [IUSP] of
    // spillways 1 (0) and 4 (25) are no segment of the grid (1 to 20): the model cannot place
    // them. Give each its segment before running the model."
    return StructureEndsWarning(
        "spillway", "spillways", "[IUSP]", "[IDSP]", cf.Weirs.NumWeir(), cf.GlobalParam.IMX1(),
        [&cf](int32_t j) { return cf.Weirs.Weir(j).IUSeg; },
        [&cf](int32_t j) { return cf.Weirs.Weir(j).IDSeg; });
}
