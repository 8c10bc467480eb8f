#include "clsWeirs.h"

#include <array>

#include "CardDescriptions.h"

std::span<const RowCard<clsWeir>> clsWeirs::Cards() {
    static constexpr std::array<std::string_view, 5> up{"PUSPC", "ETUSP", "EBUSP", "KTUSP", "KBUSP"};
    static constexpr std::array<std::string_view, 5> down{"PDSPC", "ETDSP", "EBDSP", "KTDSP", "KBDSP"};
    static constexpr std::array<std::string_view, 5> gas{"GASSPC", "EQSP", "AGASSP", "BGASSP", "CGASSP"};
    static const std::array<RowCard<clsWeir>, 4> cards{{
        {"SPILLWAY",
         {Cards::Integer<clsWeir>("IUSP", &clsWeir::IUSeg), Cards::Integer<clsWeir>("IDSP", &clsWeir::IDSeg),
          Cards::Real("ESP", &clsWeir::ZSPW), Cards::Real("A1SP", &clsWeir::A1),
          Cards::Real("B1SP", &clsWeir::B1), Cards::Real("A2SP", &clsWeir::A2),
          Cards::Real("B2SP", &clsWeir::B2), Cards::Text("WTHLC", &clsWeir::WTHLC_WEIR)}},
        StructureRows::UpCard<clsWeir>("SPILL UP", up),
        StructureRows::DownCard<clsWeir>("SPILL DOWN", down),
        StructureRows::GasCard<clsWeir>("SPILL GAS", gas),
    }};
    return cards;
}

void clsWeirs::ReadFromFile(CardReader& file) {
    rows_.Read(file, Cards());
}
void clsWeirs::WriteToFile(CardWriter& file) {
    rows_.Write(file, Cards());
}
