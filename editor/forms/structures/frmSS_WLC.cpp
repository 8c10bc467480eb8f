/*
 * Describes the pumps form as an ItemColumns table: a pump count cell and one column per pump.
 * Each row is bound by card and field name to the clsWLC that cf.WLCs.NPU(at.item) returns, on the
 * cards PUMPS 1 and PUMPS 2. Fill lays the table, which is built once. After storing, AfterStore
 * checks each pump's two ends against IMX1.
 */
#include "frmSS_WLC.h"

#include "FormShapes.h"
#include "SegmentCheck.h"

namespace {

// A field of a pump card, on pump j of the document.
FormField Pump(std::string_view card, std::string_view name) {
    // Each row names a card title and a field name that FindField looks up in clsWLCs::Cards(),
    // and NPU(at.item) picks the pump that column edits.
    return CardField(FindField(clsWLCs::Cards(), card, name),
                     [](clsControlFile& cf, At at) -> clsWLC& { return cf.WLCs.NPU(at.item); });
}

const ItemColumns& Table() {
    // PUMPS 2 supplies only a downstream placement, elevations and layers; unlike the gate, pipe
    // and spillway tables, there is no upstream group.
    static const ItemColumns table{
        .count = CountCell{"Num Pumps", "[NPU]", DocumentCount(clsControlFile::Counted::Pumps)},
        .texts = {{1, 1, "NPU"}},
        .itemHeader = "#",
        .itemName = "pump",
        .rows =
            {
                {"Upstream Segment", "[IUPU]", Pump("PUMPS 1", "IUPU")},
                {"Downstream Segment", "[IDPD]", Pump("PUMPS 1", "IDPU")},
                {"Elevation of Pump Withdrawal, m", "[EPU]", Pump("PUMPS 1", "EPU")},
                {"JDAY Start Time", "[STRTPU]", Pump("PUMPS 1", "STRTPU")},
                {"JDAY End Time", "[ENDPU]", Pump("PUMPS 1", "ENDPU")},
                {"Water Level, m, ON", "[EONPU]", Pump("PUMPS 1", "EONPU")},
                {"Water Level, m, OFF", "[EOFFPU]", Pump("PUMPS 1", "EOFFPU")},
                {"Flow Rate", "[QPU]", Pump("PUMPS 1", "QPU")},
                WithDefault(
                    {"Up Wthdrwl loc: DOWN/LAT", "[LATPUC]", Pump("PUMPS 1", "WTHLC"), KeywordList::DownLat},
                    std::string("DOWN")),
                WithDefault(
                    {"Dynamic Pump:dynpump#.npt", "[DYNPUMP]", Pump("PUMPS 1", "DYNPUMP"), EditType::OnOff},
                    std::string("OFF")),
                WithDefault(
                    {"Trib. Placement Downstream", "[PPUC]", Pump("PUMPS 2", "PPUC"), KeywordList::Placement},
                    std::string("DISTR")),
                {"Trib. Down Top Elev.", "[ETPU]", Pump("PUMPS 2", "ETPU")},
                {"Trib. Down Bottom Elev.", "[EBPU]", Pump("PUMPS 2", "EBPU")},
                {"Sel. With. Down Top Layer", "[KTPU]", Pump("PUMPS 2", "KTPU")},
                {"Sel. With. Down Bottom Layer", "[KBPU]", Pump("PUMPS 2", "KBPU")},
            },
        .columns = LabelAndValueColumns(
            3000, 1, [](int32_t n) { return n + 1; }, 1300),
    };
    return table;
}

}  // namespace

void frmSS_WLC::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmSS_WLC::AfterStore(clsControlFile& cf) const {
    // A pump's downstream segment of 0 passes, while an upstream 0 is named. With an IMX1 of 0,
    // only upstream ends of 0 or below and downstream ends below 0 are caught.
    return StructureEndsWarning(
        "pump", "pumps", "[IUPU]", "[IDPD]", cf.WLCs.NumNPU(), cf.GlobalParam.IMX1(),
        [&cf](int32_t j) { return cf.WLCs.NPU(j).IUSeg; }, [&cf](int32_t j) { return cf.WLCs.NPU(j).IDSeg; });
}
