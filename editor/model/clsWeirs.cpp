/*
 * Describes the four spillway cards once, in file order, and hands that table to the row
 * collection, which reads and writes one data line per spillway.
 */
#include "clsWeirs.h"

#include <array>

#include "CardDescriptions.h"

std::span<const RowCard<clsWeir>> clsWeirs::Cards() {
    // Static, so the returned span stays valid after the call; only "SPILLWAY" lists its own
    // fields, the other three come from shared StructureRows builders.
    static const std::array<RowCard<clsWeir>, 4> cards{{
        {"SPILLWAY",
         {Cards::Integer<clsWeir>("IUSP", &clsWeir::IUSeg), Cards::Integer<clsWeir>("IDSP", &clsWeir::IDSeg),
          Cards::Real("ESP", &clsWeir::ZSPW), Cards::Real("A1SP", &clsWeir::A1),
          Cards::Real("B1SP", &clsWeir::B1), Cards::Real("A2SP", &clsWeir::A2),
          Cards::Real("B2SP", &clsWeir::B2),
          Cards::Text("WTHLC", &clsWeir::WTHLC_WEIR).OneOf(Keywords::kDownLat)}},
        StructureRows::UpCard<clsWeir>("SPILL UP", {"PUSPC", "ETUSP", "EBUSP", "KTUSP", "KBUSP"}),
        StructureRows::DownCard<clsWeir>("SPILL DOWN", {"PDSPC", "ETDSP", "EBDSP", "KTDSP", "KBDSP"}),
        StructureRows::GasCard<clsWeir>("SPILL GAS", {"GASSPC", "EQSP", "AGASSP", "BGASSP", "CGASSP"}),
    }};
    return cards;
}

void clsWeirs::ReadFromFile(CardReader& file) {
    rows_.Read(file, Cards());
}
void clsWeirs::WriteToFile(CardWriter& file) {
    rows_.Write(file, Cards());
}
