#include "frmSS_Pipe.h"

#include <array>

#include "ItemFields.h"
#include "clsControlFile.h"

namespace {

const std::array<ItemField<clsPipe>, 20> kPipeRows = {{
    {"Upstream Segment", "[IUPI]", EditType::Integer, &clsPipe::IUSeg},
    {"Downstream Segment", "[IDPI]", EditType::Integer, &clsPipe::IDSeg},
    {"Invert EL. up, m", "[EUPI]", EditType::Real, &clsPipe::INV_U},
    {"Invert EL. down, m", "[EDPI]", EditType::Real, &clsPipe::INV_D},
    {"Diameter, m", "[WPI]", EditType::Real, &clsPipe::DIA},
    {"Length, m", "[DLXPI]", EditType::Real, &clsPipe::Length},
    {"Friction n", "[FPI]", EditType::Real, &clsPipe::Fric_N},
    {"Minor Friction", "[FMINPI]", EditType::Real, &clsPipe::Min_FR},
    {"Up Wthdrwl Loc: DOWN/LAT", "[LATPIC]", 15, &clsPipe::WTHLC_PIPE},
    {"Read dynamic pipe file?", "[DYNPIPE]", EditType::OnOff, &clsPipe::DYNPIPE},
    {"Trib. Placement Upstream", "[PUPIC]", 16, &clsPipe::TribPlU},
    {"Trib. Up Top Elev.", "[ETUPI]", EditType::Real, &clsPipe::TribTopU},
    {"Trib. Up Bottom Elev.", "[EBUPI]", EditType::Real, &clsPipe::TribBotU},
    {"Sel. With. Up Top Layer", "[KTUPI]", EditType::Integer, &clsPipe::KWTopU},
    {"Sel. With. Up Bottom Layer", "[KBUPI]", EditType::Integer, &clsPipe::KWBotU},
    {"Trib. Placement Downstream", "[PDPIC]", 16, &clsPipe::TribPlD},
    {"Trib. Down Top Elev.", "[ETDPI]", EditType::Real, &clsPipe::TribTopD},
    {"Trib. Down Bottom Elev.", "[EBDPI]", EditType::Real, &clsPipe::TribBotD},
    {"Sel. With. Down Top Layer", "[KTDPI]", EditType::Integer, &clsPipe::KWTopD},
    {"Sel. With. Down Bottom Layer", "[KBDPI]", EditType::Integer, &clsPipe::KWBotD},
}};

// The grid addresses the count in column 2 and every pipe in a column of its own, within the
// manager's 16-bit column count.
constexpr int kMaxPipes = 32765;

}  // namespace

void frmSS_Pipe::Fill(clsControlFile& cf, FormLayout& layout) {
    clsGridMan& gm = layout.gm;
    const int32_t n = cf.Pipes.NumPipe();
    gm.Init(22, n == 0 ? 3 : n + 2);
    gm.FixedRows = 0;
    gm.FixedCols = 2;
    layout.Label(0, 0, "# of Pipes");
    layout.Label(0, 1, "[NPI]");
    layout.Value(0, 2, n,
                 {.id = "NPI",
                  .rowLabel = "# of Pipes [NPI]",
                  .editType = EditType::Integer,
                  .min = 0,
                  .max = kMaxPipes,
                  .store =
                      [](clsControlFile& doc, const std::string& text) {
                          const int32_t count = CellInteger(text);
                          doc.Pipes.setNumPipe(count);
                          doc.GlobalParam.setNPI(count);
                      },
                  .isCount = true});
    layout.Label(1, 1, "Pipe");
    for (int r = 0; r < static_cast<int>(kPipeRows.size()); ++r) {
        layout.Label(r + 2, 0, kPipeRows[r].label);
        layout.Label(r + 2, 1, kPipeRows[r].keyword);
    }
    for (int32_t j = 1; j <= n; ++j) {
        const std::string header = "#" + std::to_string(j);
        layout.Label(1, j + 1, header);
        clsPipe& pipe = cf.Pipes.Pipe(j);
        for (int r = 0; r < static_cast<int>(kPipeRows.size()); ++r)
            ItemFieldCell<clsPipe>(
                layout, r + 2, j + 1, kPipeRows[r], pipe,
                [j](clsControlFile& doc) -> clsPipe& { return doc.Pipes.Pipe(j); }, std::to_string(j),
                "pipe " + header);
    }
    layout.columnWidths[0] = 3000;
    for (int c = 1; c <= n + 1; ++c) {
        layout.columnWidths[c] = 1300;
        layout.centredColumns.push_back(c);
    }
}
