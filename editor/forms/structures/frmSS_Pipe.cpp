/*
 * Describes the pipes form as an ItemColumns table: a pipe count cell and one column per pipe,
 * with each row bound by card and field name to the clsPipe at at.item on the cards PIPES, PIPE UP
 * and PIPE DOWN. Fill lays the table, which is built once. After the form stores, AfterStore warns
 * of pipes whose upstream segment lies outside 1..IMX1, or whose downstream segment does and is
 * not 0.
 */
#include "frmSS_Pipe.h"

#include "FormShapes.h"
#include "SegmentCheck.h"

namespace {

// A field of a pipe card, on pipe j of the document.
FormField Pipe(std::string_view card, std::string_view name) {
    // The lookup runs once per row, when the static table is built; the accessor runs on each read
    // and write.
    return CardField(FindField(clsPipes::Cards(), card, name),
                     [](clsControlFile& cf, At at) -> clsPipe& { return cf.Pipes.Pipe(at.item); });
}

const ItemColumns& Table() {
    // The defaults given through WithDefault are DOWN for the withdrawal location, OFF for the
    // dynamic pipe file, and DISTR for both placements.
    static const ItemColumns table{
        .count = CountCell{"# of Pipes", "[NPI]", DocumentCount(clsControlFile::Counted::Pipes)},
        .texts = {{1, 1, "Pipe"}},
        .itemHeader = "#",
        .itemName = "pipe",
        .rows =
            {
                {"Upstream Segment", "[IUPI]", Pipe("PIPES", "IUPI")},
                {"Downstream Segment", "[IDPI]", Pipe("PIPES", "IDPI")},
                {"Invert EL. up, m", "[EUPI]", Pipe("PIPES", "EUPI")},
                {"Invert EL. down, m", "[EDPI]", Pipe("PIPES", "EDPI")},
                {"Diameter, m", "[WPI]", Pipe("PIPES", "WPI")},
                {"Length, m", "[DLXPI]", Pipe("PIPES", "DLXPI")},
                {"Friction n", "[FPI]", Pipe("PIPES", "FPI")},
                {"Minor Friction", "[FMINPI]", Pipe("PIPES", "FMINPI")},
                WithDefault(
                    {"Up Wthdrwl Loc: DOWN/LAT", "[LATPIC]", Pipe("PIPES", "WTHLC"), KeywordList::DownLat},
                    std::string("DOWN")),
                WithDefault(
                    {"Read dynamic pipe file?", "[DYNPIPE]", Pipe("PIPES", "DYNPIPE"), EditType::OnOff},
                    std::string("OFF")),
                WithDefault(
                    {"Trib. Placement Upstream", "[PUPIC]", Pipe("PIPE UP", "PUPIC"), KeywordList::Placement},
                    std::string("DISTR")),
                {"Trib. Up Top Elev.", "[ETUPI]", Pipe("PIPE UP", "ETUPI")},
                {"Trib. Up Bottom Elev.", "[EBUPI]", Pipe("PIPE UP", "EBUPI")},
                {"Sel. With. Up Top Layer", "[KTUPI]", Pipe("PIPE UP", "KTUPI")},
                {"Sel. With. Up Bottom Layer", "[KBUPI]", Pipe("PIPE UP", "KBUPI")},
                WithDefault({"Trib. Placement Downstream", "[PDPIC]", Pipe("PIPE DOWN", "PDPIC"),
                             KeywordList::Placement},
                            std::string("DISTR")),
                {"Trib. Down Top Elev.", "[ETDPI]", Pipe("PIPE DOWN", "ETDPI")},
                {"Trib. Down Bottom Elev.", "[EBDPI]", Pipe("PIPE DOWN", "EBDPI")},
                {"Sel. With. Down Top Layer", "[KTDPI]", Pipe("PIPE DOWN", "KTDPI")},
                {"Sel. With. Down Bottom Layer", "[KBDPI]", Pipe("PIPE DOWN", "KBDPI")},
            },
        // Column 0 the labels; the keyword column and every pipe's column alike.
        .columns = LabelAndValueColumns(
            3000, 1, [](int32_t n) { return n + 1; }, 1300),
    };
    return table;
}

}  // namespace

void frmSS_Pipe::Fill(clsControlFile& cf, FormLayout& layout) {
    Table().Lay(cf, layout);
}

std::optional<std::string> frmSS_Pipe::AfterStore(clsControlFile& cf) const {
    // Example with IMX1 30, where pipe 1 has IUSeg 31 and pipe 2 has IDSeg -1. The result is the
    // upstream sentence for pipe 1, a space, then "The segment [IDPI] of pipe 2 is -1, which is no
    // segment of the grid (1 to 30, or 0 where the flow leaves it): the model cannot place it.
    // Give it its segment before running the model."
    return StructureEndsWarning(
        "pipe", "pipes", "[IUPI]", "[IDPI]", cf.Pipes.NumPipe(), cf.GlobalParam.IMX1(),
        [&cf](int32_t j) { return cf.Pipes.Pipe(j).IUSeg; },
        [&cf](int32_t j) { return cf.Pipes.Pipe(j).IDSeg; });
}
