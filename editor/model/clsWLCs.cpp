/*
 * Describes the two pump cards once, as a static table, and gives that table to the row collection
 * for reading and writing alike. PUMPS 1 binds ten fields to clsWLC members, the last two
 * restricted to keyword sets. PUMPS 2 is built by StructureRows::EndCard from five field names and
 * the members of the downstream end.
 */
#include "clsWLCs.h"

#include <array>

#include "CardDescriptions.h"

std::span<const RowCard<clsWLC>> clsWLCs::Cards() {
    static const std::array<RowCard<clsWLC>, 2> cards{{
        // Ten fields: the last runs to column 88, on the same line.
        {"PUMPS 1",
         {Cards::Integer<clsWLC>("IUPU", &clsWLC::IUSeg), Cards::Integer<clsWLC>("IDPU", &clsWLC::IDSeg),
          Cards::Real("EPU", &clsWLC::ZPump), Cards::Real("STRTPU", &clsWLC::StartP),
          Cards::Real("ENDPU", &clsWLC::EndP), Cards::Real("EONPU", &clsWLC::WLOn),
          Cards::Real("EOFFPU", &clsWLC::WLOff), Cards::Real("QPU", &clsWLC::FLOW),
          Cards::Text("WTHLC", &clsWLC::WTHLC_NPU).OneOf(Keywords::kDownLat),
          Cards::Text("DYNPUMP", &clsWLC::DYNPUMP).OneOf(Keywords::kOnOff)}},
        StructureRows::EndCard<clsWLC>("PUMPS 2", {"PPUC", "ETPU", "EBPU", "KTPU", "KBPU"}, &clsWLC::TribPl,
                                       &clsWLC::TribTop, &clsWLC::TribBot, &clsWLC::KWTop, &clsWLC::KWBot),
    }};
    return cards;
}

void clsWLCs::ReadFromFile(CardReader& file) {
    rows_.Read(file, Cards());
}
void clsWLCs::WriteToFile(CardWriter& file) {
    rows_.Write(file, Cards());
}
