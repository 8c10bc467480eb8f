/*
 * Describes the gates form as an ItemColumns table: a gate count cell and one column per gate,
 * with each row bound by card and field name to the clsGate at at.item. The table is built once
 * and laid by Fill. After the form stores, AfterStore checks both ends of every gate against the
 * grid's segment count IMX1 and returns one warning, or nothing.
 */
#include "frmSS_Gate.h"

#include "FormShapes.h"
#include "SegmentCheck.h"

namespace {

// A field of a gate card, on gate j of the document.
FormField Gate(std::string_view card, std::string_view name) {
    // FindField looks the field up by card title and field name among clsGates::Cards(). The
    // accessor then points it at the gate numbered at.item, so the same field serves every column,
    // each on its own gate.
    return CardField(FindField(clsGates::Cards(), card, name),
                     [](clsControlFile& cf, At at) -> clsGate& { return cf.Gates.Gate(at.item); });
}

const ItemColumns& Table() {
    // Rows that go through WithDefault carry the given default. A row's bracketed keyword is only
    // its label; the value is stored in the card field named beside it, so [LATGTC] writes WTHLC
    // of GATES.
    static const ItemColumns table{
        .count = CountCell{"# of Gates", "[NGT]", DocumentCount(clsControlFile::Counted::Gates)},
        .texts = {{1, 1, "Gate"}},
        .itemHeader = "#",
        .itemName = "gate",
        .rows =
            {
                {"Upstream Segment", "[IUGT]", Gate("GATES", "IUGT")},
                {"Downstream Segment", "[IDGT]", Gate("GATES", "IDGT")},
                {"Elevation of Gate, m", "[EGT]", Gate("GATES", "EGT")},
                {"A1G", "[A1GT]", Gate("GATES", "A1GT")},
                {"B1G", "[B1GT]", Gate("GATES", "B1GT")},
                {"G1G", "[G1GT]", Gate("GATES", "G1GT")},
                {"A2G", "[A2GT]", Gate("GATES", "A2GT")},
                {"B2G", "[B2GT]", Gate("GATES", "B2GT")},
                {"G2G", "[G2GT]", Gate("GATES", "G2GT")},
                WithDefault(
                    {"Up Wthdrwl Loc: DOWN/LAT", "[LATGTC]", Gate("GATES", "WTHLC"), KeywordList::DownLat},
                    std::string("DOWN")),
                {"GA1", "[GTA1]", Gate("GATE WEIR", "GTA1")},
                {"GB1", "[GTB1]", Gate("GATE WEIR", "GTB1")},
                {"GA2", "[GTA2]", Gate("GATE WEIR", "GTA2")},
                {"GB2", "[GTB2]", Gate("GATE WEIR", "GTB2")},
                WithDefault({"QGATE file: Height B, Weir Crest ZGT, or Q FLOW", "[DYNGTC]",
                             Gate("GATE WEIR", "DYNVAR"), KeywordList::GateVariable},
                            std::string("ZGT")),
                WithDefault({"QGATE INTERPOLATION", "[GTIC]", Gate("GATE WEIR", "GTIC"), EditType::OnOff},
                            std::string("OFF")),
                WithDefault(
                    {"Trib. Placement Upstream", "[PUGTC]", Gate("GATE UP", "PUGTC"), KeywordList::Placement},
                    std::string("DISTR")),
                {"Trib. Up Top Elev.", "[ETUGT]", Gate("GATE UP", "ETUGT")},
                {"Trib. Up Bottom Elev.", "[EBUGT]", Gate("GATE UP", "EBUGT")},
                {"Sel. With. Up Top Layer", "[KTUGT]", Gate("GATE UP", "KTUGT")},
                {"Sel. With. Up Bottom Layer", "[KBUGT]", Gate("GATE UP", "KBUGT")},
                WithDefault({"Trib. Placement Downstream", "[PDGTC]", Gate("GATE DOWN", "PDGTC"),
                             KeywordList::Placement},
                            std::string("DISTR")),
                {"Trib. Down Top Elev.", "[ETDGT]", Gate("GATE DOWN", "ETDGT")},
                {"Trib. Down Bottom Elev.", "[EBDGT]", Gate("GATE DOWN", "EBDGT")},
                {"Sel. With. Down Top Layer", "[KTDGT]", Gate("GATE DOWN", "KTDGT")},
                {"Sel. With. Down Bottom Layer", "[KBDGT]", Gate("GATE DOWN", "KBDGT")},
                WithDefault({"GAS ON/OFF", "[GASGTC]", Gate("GATE GAS", "GASGTC"), EditType::OnOff},
                            std::string("OFF")),
                {"EQN #", "[EQGT]", Gate("GATE GAS", "EQGT")},
                {"AGAS", "[AGASGT]", Gate("GATE GAS", "AGASGT")},
                {"BGAS", "[BGASGT]", Gate("GATE GAS", "BGASGT")},
                {"CGAS", "[CGASGT]", Gate("GATE GAS", "CGASGT")},
            },
        .columns = LabelAndValueColumns(
            4300, 1, [](int32_t n) { return n + 1; }, 1300),
    };
    return table;
}

}  // namespace

void frmSS_Gate::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmSS_Gate::AfterStore(clsControlFile& cf) const {
    // Example with IMX1 40, where gate 2 has IUSeg 0 and gate 3 has IDSeg 0. Only one sentence
    // results: "The segment [IUGT] of gate 2 is 0, which is no segment of the grid (1 to 40): the
    // model cannot place it. Give it its segment before running the model." Gate 3 is not named
    // because a downstream 0 passes. The lambdas read IUSeg and IDSeg straight from each gate.
    return StructureEndsWarning(
        "gate", "gates", "[IUGT]", "[IDGT]", cf.Gates.NumGate(), cf.GlobalParam.IMX1(),
        [&cf](int32_t j) { return cf.Gates.Gate(j).IUSeg; },
        [&cf](int32_t j) { return cf.Gates.Gate(j).IDSeg; });
}
