#include "clsWLCs.h"

#include <array>

#include "CardDescriptions.h"

using StructureRows::ReadRowLine;
using StructureRows::WriteRowLine;

namespace {

// Ten fields: the last runs to column 88, on the same line.
const RowCard<clsWLC>& PumpCard() {
    static const RowCard<clsWLC> card{
        "PUMPS 1",
        {Cards::Integer("IUPU", &clsWLC::IUSeg), Cards::Integer("IDPU", &clsWLC::IDSeg),
         Cards::Real("EPU", &clsWLC::ZPump), Cards::Real("STRTPU", &clsWLC::StartP),
         Cards::Real("ENDPU", &clsWLC::EndP), Cards::Real("EONPU", &clsWLC::WLOn),
         Cards::Real("EOFFPU", &clsWLC::WLOff), Cards::Real("QPU", &clsWLC::FLOW),
         Cards::Text("WTHLC", &clsWLC::WTHLC_NPU), Cards::Text("DYNPUMP", &clsWLC::DYNPUMP)}};
    return card;
}

const RowCard<clsWLC>& DownCard() {
    static constexpr std::array<std::string_view, 5> names{"PPUC", "ETPU", "EBPU", "KTPU", "KBPU"};
    static const RowCard<clsWLC> card =
        StructureRows::EndCard<clsWLC>("PUMPS 2", names, &clsWLC::TribPl, &clsWLC::TribTop, &clsWLC::TribBot,
                                       &clsWLC::KWTop, &clsWLC::KWBot);
    return card;
}

std::string Label(const clsWLC& p) {
    return RowLabel("PUMP", p.NPUNo);
}

const std::array<StructureRows::Card<clsWLC>, 2>& AllCards() {
    static const std::array<StructureRows::Card<clsWLC>, 2> cards{{
        {&PumpCard(), &clsWLC::ReadNPU, &clsWLC::WriteNPU},
        {&DownCard(), &clsWLC::ReadNPU2, &clsWLC::WriteNPU2},
    }};
    return cards;
}

}  // namespace

void clsWLC::ReadNPU(CardReader& file) {
    ReadRowLine(file, PumpCard(), *this);
}
void clsWLC::WriteNPU(CardWriter& file) {
    WriteRowLine(file, PumpCard(), Label(*this), *this);
}
void clsWLC::ReadNPU2(CardReader& file) {
    ReadRowLine(file, DownCard(), *this);
}
void clsWLC::WriteNPU2(CardWriter& file) {
    WriteRowLine(file, DownCard(), Label(*this), *this);
}

void clsWLCs::ReadFromFile(CardReader& file) {
    rows_.Read(file, AllCards());
}
void clsWLCs::WriteToFile(CardWriter& file) {
    rows_.Write(file, AllCards());
}
