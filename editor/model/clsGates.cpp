/*
 * Describes the five gate cards as field tables bound to clsGate members and hands them to the row
 * collection, which reads and writes one line per gate. ReadFromFile and WriteToFile use the same
 * table, so what one writes the other reads back field for field.
 */
#include "clsGates.h"

#include <array>

#include "CardDescriptions.h"

std::span<const RowCard<clsGate>> clsGates::Cards() {
    // Built once on first use and kept, so the returned span stays valid for the whole run; WTHLC,
    // DYNVAR and GTIC take only the words of their keyword lists.
    static const std::array<RowCard<clsGate>, 5> cards{{
        // Ten fields: the last runs to column 88, on the same line.
        {"GATES",
         {Cards::Integer<clsGate>("IUGT", &clsGate::IUSeg), Cards::Integer<clsGate>("IDGT", &clsGate::IDSeg),
          Cards::Real("EGT", &clsGate::ZGT), Cards::Real("A1GT", &clsGate::A1G),
          Cards::Real("B1GT", &clsGate::B1G), Cards::Real("G1GT", &clsGate::G1G),
          Cards::Real("A2GT", &clsGate::A2G), Cards::Real("B2GT", &clsGate::B2G),
          Cards::Real("G2GT", &clsGate::G2G),
          Cards::Text("WTHLC", &clsGate::WTHLC_GATE).OneOf(Keywords::kDownLat)}},
        {"GATE WEIR",
         {Cards::Real("GTA1", &clsGate::GA1), Cards::Real("GTB1", &clsGate::GB1),
          Cards::Real("GTA2", &clsGate::GA2), Cards::Real("GTB2", &clsGate::GB2),
          Cards::Text("DYNVAR", &clsGate::DYNVAR).OneOf(Keywords::kGateVariable),
          Cards::Text("GTIC", &clsGate::GTIC).OneOf(Keywords::kOnOff)}},
        StructureRows::UpCard<clsGate>("GATE UP", {"PUGTC", "ETUGT", "EBUGT", "KTUGT", "KBUGT"}),
        StructureRows::DownCard<clsGate>("GATE DOWN", {"PDGTC", "ETDGT", "EBDGT", "KTDGT", "KBDGT"}),
        StructureRows::GasCard<clsGate>("GATE GAS", {"GASGTC", "EQGT", "AGASGT", "BGASGT", "CGASGT"}),
    }};
    return cards;
}

void clsGates::ReadFromFile(CardReader& file) {
    rows_.Read(file, Cards());
}
void clsGates::WriteToFile(CardWriter& file) {
    rows_.Write(file, Cards());
}
