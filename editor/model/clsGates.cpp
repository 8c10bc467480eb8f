#include "clsGates.h"

#include <array>

#include "CardDescriptions.h"

using StructureRows::ReadRowLine;
using StructureRows::WriteRowLine;

namespace {

// Ten fields: the last runs to column 88, on the same line.
const RowCard<clsGate>& GatesCard() {
    static const RowCard<clsGate> card{
        "GATES",
        {Cards::Integer("IUGT", &clsGate::IUSeg), Cards::Integer("IDGT", &clsGate::IDSeg),
         Cards::Real("EGT", &clsGate::ZGT), Cards::Real("A1GT", &clsGate::A1G),
         Cards::Real("B1GT", &clsGate::B1G), Cards::Real("G1GT", &clsGate::G1G),
         Cards::Real("A2GT", &clsGate::A2G), Cards::Real("B2GT", &clsGate::B2G),
         Cards::Real("G2GT", &clsGate::G2G), Cards::Text("WTHLC", &clsGate::WTHLC_GATE)}};
    return card;
}

const RowCard<clsGate>& WeirCard() {
    static const RowCard<clsGate> card{
        "GATE WEIR",
        {Cards::Real("GTA1", &clsGate::GA1), Cards::Real("GTB1", &clsGate::GB1),
         Cards::Real("GTA2", &clsGate::GA2), Cards::Real("GTB2", &clsGate::GB2),
         Cards::Text("DYNVAR", &clsGate::DYNVAR), Cards::Text("GTIC", &clsGate::GTIC)}};
    return card;
}

const RowCard<clsGate>& UpCard() {
    static constexpr std::array<std::string_view, 5> names{"PUGTC", "ETUGT", "EBUGT", "KTUGT", "KBUGT"};
    static const RowCard<clsGate> card =
        StructureRows::EndCard<clsGate>("GATE UP", names, &clsGate::TribPlU, &clsGate::TribTopU,
                                        &clsGate::TribBotU, &clsGate::KWTopU, &clsGate::KWBotU);
    return card;
}

const RowCard<clsGate>& DownCard() {
    static constexpr std::array<std::string_view, 5> names{"PDGTC", "ETDGT", "EBDGT", "KTDGT", "KBDGT"};
    static const RowCard<clsGate> card =
        StructureRows::EndCard<clsGate>("GATE DOWN", names, &clsGate::TribPlD, &clsGate::TribTopD,
                                        &clsGate::TribBotD, &clsGate::KWTopD, &clsGate::KWBotD);
    return card;
}

const RowCard<clsGate>& GasCard() {
    static constexpr std::array<std::string_view, 5> names{"GASGTC", "EQGT", "AGASGT", "BGASGT", "CGASGT"};
    static const RowCard<clsGate> card = StructureRows::GasCard<clsGate>("GATE GAS", names);
    return card;
}

std::string Label(const clsGate& g) {
    return RowLabel("Gate", g.GateNo);
}

const std::array<StructureRows::Card<clsGate>, 5>& AllCards() {
    static const std::array<StructureRows::Card<clsGate>, 5> cards{{
        {&GatesCard(), &clsGate::ReadGate, &clsGate::WriteGate},
        {&WeirCard(), &clsGate::ReadGate2, &clsGate::WriteGate2},
        {&UpCard(), &clsGate::ReadGateU, &clsGate::WriteGateU},
        {&DownCard(), &clsGate::ReadGateD, &clsGate::WriteGateD},
        {&GasCard(), &clsGate::ReadGateGas, &clsGate::WriteGateGas},
    }};
    return cards;
}

}  // namespace

void clsGate::ReadGate(CardReader& file) {
    ReadRowLine(file, GatesCard(), *this);
}
void clsGate::WriteGate(CardWriter& file) {
    WriteRowLine(file, GatesCard(), Label(*this), *this);
}
void clsGate::ReadGate2(CardReader& file) {
    ReadRowLine(file, WeirCard(), *this);
}
void clsGate::WriteGate2(CardWriter& file) {
    WriteRowLine(file, WeirCard(), Label(*this), *this);
}
void clsGate::ReadGateU(CardReader& file) {
    ReadRowLine(file, UpCard(), *this);
}
void clsGate::WriteGateU(CardWriter& file) {
    WriteRowLine(file, UpCard(), Label(*this), *this);
}
void clsGate::ReadGateD(CardReader& file) {
    ReadRowLine(file, DownCard(), *this);
}
void clsGate::WriteGateD(CardWriter& file) {
    WriteRowLine(file, DownCard(), Label(*this), *this);
}
void clsGate::ReadGateGas(CardReader& file) {
    ReadRowLine(file, GasCard(), *this);
}
void clsGate::WriteGateGas(CardWriter& file) {
    WriteRowLine(file, GasCard(), Label(*this), *this);
}

void clsGates::ReadFromFile(CardReader& file) {
    rows_.Read(file, AllCards());
}
void clsGates::WriteToFile(CardWriter& file) {
    rows_.Write(file, AllCards());
}
