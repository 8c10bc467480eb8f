#include "clsWeirs.h"

#include <array>

#include "CardDescriptions.h"

using StructureRows::ReadRowLine;
using StructureRows::WriteRowLine;

namespace {

const RowCard<clsWeir>& SpillwayCard() {
    static const RowCard<clsWeir> card{
        "SPILLWAY",
        {Cards::Integer("IUSP", &clsWeir::IUSeg), Cards::Integer("IDSP", &clsWeir::IDSeg),
         Cards::Real("ESP", &clsWeir::ZSPW), Cards::Real("A1SP", &clsWeir::A1),
         Cards::Real("B1SP", &clsWeir::B1), Cards::Real("A2SP", &clsWeir::A2),
         Cards::Real("B2SP", &clsWeir::B2), Cards::Text("WTHLC", &clsWeir::WTHLC_WEIR)}};
    return card;
}

const RowCard<clsWeir>& UpCard() {
    static constexpr std::array<std::string_view, 5> names{"PUSPC", "ETUSP", "EBUSP", "KTUSP", "KBUSP"};
    static const RowCard<clsWeir> card =
        StructureRows::EndCard<clsWeir>("SPILL UP", names, &clsWeir::TribPlU, &clsWeir::TribTopU,
                                        &clsWeir::TribBotU, &clsWeir::KWTopU, &clsWeir::KWBotU);
    return card;
}

const RowCard<clsWeir>& DownCard() {
    static constexpr std::array<std::string_view, 5> names{"PDSPC", "ETDSP", "EBDSP", "KTDSP", "KBDSP"};
    static const RowCard<clsWeir> card =
        StructureRows::EndCard<clsWeir>("SPILL DOWN", names, &clsWeir::TribPlD, &clsWeir::TribTopD,
                                        &clsWeir::TribBotD, &clsWeir::KWTopD, &clsWeir::KWBotD);
    return card;
}

const RowCard<clsWeir>& GasCard() {
    static constexpr std::array<std::string_view, 5> names{"GASSPC", "EQSP", "AGASSP", "BGASSP", "CGASSP"};
    static const RowCard<clsWeir> card = StructureRows::GasCard<clsWeir>("SPILL GAS", names);
    return card;
}

std::string Label(const clsWeir& w) {
    return RowLabel("SP ", w.WeirNo);
}

const std::array<StructureRows::Card<clsWeir>, 4>& AllCards() {
    static const std::array<StructureRows::Card<clsWeir>, 4> cards{{
        {&SpillwayCard(), &clsWeir::ReadWeir, &clsWeir::WriteWeir},
        {&UpCard(), &clsWeir::ReadWeirU, &clsWeir::WriteWeirU},
        {&DownCard(), &clsWeir::ReadWeirD, &clsWeir::WriteWeirD},
        {&GasCard(), &clsWeir::ReadWeirGas, &clsWeir::WriteWeirGas},
    }};
    return cards;
}

}  // namespace

void clsWeir::ReadWeir(CardReader& file) {
    ReadRowLine(file, SpillwayCard(), *this);
}
void clsWeir::WriteWeir(CardWriter& file) {
    WriteRowLine(file, SpillwayCard(), Label(*this), *this);
}
void clsWeir::ReadWeirU(CardReader& file) {
    ReadRowLine(file, UpCard(), *this);
}
void clsWeir::WriteWeirU(CardWriter& file) {
    WriteRowLine(file, UpCard(), Label(*this), *this);
}
void clsWeir::ReadWeirD(CardReader& file) {
    ReadRowLine(file, DownCard(), *this);
}
void clsWeir::WriteWeirD(CardWriter& file) {
    WriteRowLine(file, DownCard(), Label(*this), *this);
}
void clsWeir::ReadWeirGas(CardReader& file) {
    ReadRowLine(file, GasCard(), *this);
}
void clsWeir::WriteWeirGas(CardWriter& file) {
    WriteRowLine(file, GasCard(), Label(*this), *this);
}

void clsWeirs::ReadFromFile(CardReader& file) {
    rows_.Read(file, AllCards());
}
void clsWeirs::WriteToFile(CardWriter& file) {
    rows_.Write(file, AllCards());
}
