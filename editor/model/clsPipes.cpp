#include "clsPipes.h"

#include <array>

#include "CardDescriptions.h"

using StructureRows::ReadRowLine;
using StructureRows::WriteRowLine;

namespace {

// Ten fields: the last runs to column 88, on the same line.
const RowCard<clsPipe>& PipesCard() {
    static const RowCard<clsPipe> card{
        "PIPES",
        {Cards::Integer("IUPI", &clsPipe::IUSeg), Cards::Integer("IDPI", &clsPipe::IDSeg),
         Cards::Real("EUPI", &clsPipe::INV_U), Cards::Real("EDPI", &clsPipe::INV_D),
         Cards::Real("WPI", &clsPipe::DIA), Cards::Real("DLXPI", &clsPipe::Length),
         Cards::Real("FPI", &clsPipe::Fric_N), Cards::Real("FMINPI", &clsPipe::Min_FR),
         Cards::Text("WTHLC", &clsPipe::WTHLC_PIPE), Cards::Text("DYNPIPE", &clsPipe::DYNPIPE)}};
    return card;
}

const RowCard<clsPipe>& UpCard() {
    static constexpr std::array<std::string_view, 5> names{"PUPIC", "ETUPI", "EBUPI", "KTUPI", "KBUPI"};
    static const RowCard<clsPipe> card =
        StructureRows::EndCard<clsPipe>("PIPE UP", names, &clsPipe::TribPlU, &clsPipe::TribTopU,
                                        &clsPipe::TribBotU, &clsPipe::KWTopU, &clsPipe::KWBotU);
    return card;
}

const RowCard<clsPipe>& DownCard() {
    static constexpr std::array<std::string_view, 5> names{"PDPIC", "ETDPI", "EBDPI", "KTDPI", "KBDPI"};
    static const RowCard<clsPipe> card =
        StructureRows::EndCard<clsPipe>("PIPE DOWN", names, &clsPipe::TribPlD, &clsPipe::TribTopD,
                                        &clsPipe::TribBotD, &clsPipe::KWTopD, &clsPipe::KWBotD);
    return card;
}

std::string Label(const clsPipe& p) {
    return RowLabel("Pipe", p.PipeNo);
}

const std::array<StructureRows::Card<clsPipe>, 3>& AllCards() {
    static const std::array<StructureRows::Card<clsPipe>, 3> cards{{
        {&PipesCard(), &clsPipe::ReadPipe, &clsPipe::WritePipe},
        {&UpCard(), &clsPipe::ReadPipeU, &clsPipe::WritePipeU},
        {&DownCard(), &clsPipe::ReadPipeD, &clsPipe::WritePipeD},
    }};
    return cards;
}

}  // namespace

void clsPipe::ReadPipe(CardReader& file) {
    ReadRowLine(file, PipesCard(), *this);
}
void clsPipe::WritePipe(CardWriter& file) {
    WriteRowLine(file, PipesCard(), Label(*this), *this);
}
void clsPipe::ReadPipeU(CardReader& file) {
    ReadRowLine(file, UpCard(), *this);
}
void clsPipe::WritePipeU(CardWriter& file) {
    WriteRowLine(file, UpCard(), Label(*this), *this);
}
void clsPipe::ReadPipeD(CardReader& file) {
    ReadRowLine(file, DownCard(), *this);
}
void clsPipe::WritePipeD(CardWriter& file) {
    WriteRowLine(file, DownCard(), Label(*this), *this);
}

void clsPipes::ReadFromFile(CardReader& file) {
    rows_.Read(file, AllCards());
}
void clsPipes::WriteToFile(CardWriter& file) {
    rows_.Write(file, AllCards());
}
