/*
 * Describes the three pipe cards once, as a static table, and gives that same table to the row
 * collection for both reading and writing, so both passes share one field layout. PIPES binds ten
 * fields to clsPipe members, two of them restricted to keyword sets. PIPE UP and PIPE DOWN take
 * five named fields each from StructureRows.
 */
#include "clsPipes.h"

#include <array>

#include "CardDescriptions.h"

std::span<const RowCard<clsPipe>> clsPipes::Cards() {
    static const std::array<RowCard<clsPipe>, 3> cards{{
        // Ten fields: the last runs to column 88, on the same line.
        {"PIPES",
         {Cards::Integer<clsPipe>("IUPI", &clsPipe::IUSeg), Cards::Integer<clsPipe>("IDPI", &clsPipe::IDSeg),
          Cards::Real("EUPI", &clsPipe::INV_U), Cards::Real("EDPI", &clsPipe::INV_D),
          Cards::Real("WPI", &clsPipe::DIA), Cards::Real("DLXPI", &clsPipe::Length),
          Cards::Real("FPI", &clsPipe::Fric_N), Cards::Real("FMINPI", &clsPipe::Min_FR),
          Cards::Text("WTHLC", &clsPipe::WTHLC_PIPE).OneOf(Keywords::kDownLat),
          Cards::Text("DYNPIPE", &clsPipe::DYNPIPE).OneOf(Keywords::kOnOff)}},
        StructureRows::UpCard<clsPipe>("PIPE UP", {"PUPIC", "ETUPI", "EBUPI", "KTUPI", "KBUPI"}),
        StructureRows::DownCard<clsPipe>("PIPE DOWN", {"PDPIC", "ETDPI", "EBDPI", "KTDPI", "KBDPI"}),
    }};
    return cards;
}

void clsPipes::ReadFromFile(CardReader& file) {
    rows_.Read(file, Cards());
}
void clsPipes::WriteToFile(CardWriter& file) {
    rows_.Write(file, Cards());
}
