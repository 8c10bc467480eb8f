// The output-control cards. Seven outputs share one pattern: a switch card with one line per water
// body carrying the switch and the counts, then list cards with a group of lines per water body,
// nine values a line, as many lines as that water body's count calls for (one line, the label
// alone, for a count of 0). The outputs are described in one table and read and written from it.
#include <algorithm>
#include <array>

#include "CardDescriptions.h"
#include "clsWaterBodies.h"

using WB = clsWaterBody;

namespace {

// One list card of an output: the count that sizes it and how its elements are reached.
struct OutputList {
    ListCard card;
    int32_t (WB::*count)() const = nullptr;
    float (WB::*getReal)(int32_t) const = nullptr;
    void (WB::*setReal)(int32_t, float) = nullptr;
    int32_t (WB::*getInt)(int32_t) const = nullptr;
    void (WB::*setInt)(int32_t, int32_t) = nullptr;
};

OutputList Reals(std::string_view name, std::string_view field, int32_t (WB::*count)() const,
                 float (WB::*get)(int32_t) const, void (WB::*set)(int32_t, float)) {
    OutputList l{ListCard{name, field, FieldKind::Real}, count};
    l.getReal = get;
    l.setReal = set;
    return l;
}

OutputList Segments(std::string_view name, std::string_view field, int32_t (WB::*count)() const,
                    int32_t (WB::*get)(int32_t) const, void (WB::*set)(int32_t, int32_t)) {
    OutputList l{ListCard{name, field, FieldKind::Integer}, count};
    l.getInt = get;
    l.setInt = set;
    return l;
}

struct OutputFamily {
    RowCard<WB> switches;
    std::vector<OutputList> lists;  // in file order
};

// A count of dates or segments: nine values a line.
FieldDescription<WB> CountField(std::string_view name, int32_t (WB::*get)() const, void (WB::*set)(int32_t)) {
    return Cards::Count(name, get, set, 9);
}

FieldDescription<WB> Switch(std::string_view name, std::string WB::*member) {
    return Cards::Text(name, member, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff);
}

// Indexed by clsWaterBodies::Output; the order of the file.
const std::array<OutputFamily, 7>& Families() {
    static const std::array<OutputFamily, 7> families{{
        {{"SNP PRINT",
          {Switch("SNPC", &WB::SnpC), CountField("NSNP", &WB::NSnp, &WB::setNSnp),
           CountField("NISNP", &WB::NISnp, &WB::setNISnp)}},
         {Reals("SNP DATE", "SNPD", &WB::NSnp, &WB::SnpD, &WB::setSnpD),
          Reals("SNP FREQ", "SNPF", &WB::NSnp, &WB::SnpF, &WB::setSnpF),
          Segments("SNP SEG", "ISNP", &WB::NISnp, &WB::ISnp, &WB::setISnp)}},
        {{"SCR PRINT", {Switch("SCRC", &WB::ScrC), CountField("NSCR", &WB::NScr, &WB::setNScr)}},
         {Reals("SCR DATE", "SCRD", &WB::NScr, &WB::ScrD, &WB::setScrD),
          Reals("SCR FREQ", "SCRF", &WB::NScr, &WB::ScrF, &WB::setScrF)}},
        {{"PRF PLOT",
          {Switch("PRFC", &WB::PrfC), CountField("NPRF", &WB::NPrf, &WB::setNPrf),
           CountField("NIPRF", &WB::NIPrf, &WB::setNIPrf)}},
         {Reals("PRF DATE", "PRFD", &WB::NPrf, &WB::PrfD, &WB::setPrfD),
          Reals("PRF FREQ", "PRFF", &WB::NPrf, &WB::PrfF, &WB::setPrfF),
          Segments("PRF SEG", "IPRF", &WB::NIPrf, &WB::IPrf, &WB::setIPrf)}},
        {{"SPR PLOT",
          {Switch("SPRC", &WB::SprC), CountField("NSPR", &WB::NSpr, &WB::setNSpr),
           CountField("NISPR", &WB::NISpr, &WB::setNISpr)}},
         {Reals("SPR DATE", "SPRD", &WB::NSpr, &WB::SprD, &WB::setSprD),
          Reals("SPR FREQ", "SPRF", &WB::NSpr, &WB::SprF, &WB::setSprF),
          Segments("SPR SEG", "ISPR", &WB::NISpr, &WB::ISpr, &WB::setISpr)}},
        {{"VPL PLOT", {Switch("VPLC", &WB::VplC), CountField("NVPL", &WB::NVpl, &WB::setNVpl)}},
         {Reals("VPL DATE", "VPLD", &WB::NVpl, &WB::VplD, &WB::setVplD),
          Reals("VPL FREQ", "VPLF", &WB::NVpl, &WB::VplF, &WB::setVplF)}},
        // The Tecplot switch takes its default after the contour switch.
        {{"CPL PLOT",
          {Switch("CPLC", &WB::CplC), CountField("NCPL", &WB::NCpl, &WB::setNCpl),
           Switch("TECPLOT", &WB::Tecplot)}},
         {Reals("CPL DATE", "CPLD", &WB::NCpl, &WB::CplD, &WB::setCplD),
          Reals("CPL FREQ", "CPLF", &WB::NCpl, &WB::CplF, &WB::setCplF)}},
        {{"FLUXES", {Switch("FLXC", &WB::FlxC), CountField("NFLX", &WB::NFlx, &WB::setNFlx)}},
         {Reals("FLX DATE", "FLXD", &WB::NFlx, &WB::FlxD, &WB::setFlxD),
          Reals("FLX FREQ", "FLXF", &WB::NFlx, &WB::FlxF, &WB::setFlxF)}},
    }};
    return families;
}

// Lines that a water body's group takes in a list card.
int64_t GroupLines(int32_t count) {
    return std::max<int64_t>(1, Utilities::CeilDiv(count, 9));
}

}  // namespace

std::span<const RowCard<WB>> clsWaterBodies::OutputSwitchCards() {
    static const std::vector<RowCard<WB>> cards = [] {
        std::vector<RowCard<WB>> v;
        for (const OutputFamily& family : Families()) v.push_back(family.switches);
        return v;
    }();
    return cards;
}

void clsWaterBodies::ReadOutput(CardReader& file, Output which) {
    const OutputFamily& family = Families()[static_cast<size_t>(which)];
    const int64_t listCards = static_cast<int64_t>(family.lists.size());

    // Each count is checked on its own as it is read; together, the counts of all water bodies must
    // also fit the rest of the file, or a corrupt file could size every water body's lists to the
    // whole file at once.
    file.BeginCard(family.switches.name);
    int64_t groupLines = 0;
    for (int32_t i = 1; i <= count_; ++i) {
        clsWaterBody& wb = WaterBody(i);
        ParseRow(file, family.switches, wb, file.NextLine());
        for (const OutputList& list : family.lists) groupLines += GroupLines((wb.*list.count)());
        const int64_t later = count_ - i;  // water bodies still to come take a line each
        const int64_t needed = later + listCards * (2 + later) + groupLines;
        if (needed > static_cast<int64_t>(file.RemainingLines()))
            file.Fail("the file is too short for the output lists that the counts of water body " +
                      std::to_string(i) + " call for");
    }

    for (const OutputList& list : family.lists) {
        file.BeginCard(list.card.name);
        for (int32_t i = 1; i <= count_; ++i) {
            clsWaterBody& wb = WaterBody(i);
            const int32_t n = (wb.*list.count)();
            if (list.card.kind == FieldKind::Integer) {
                const std::vector<int32_t> values = ReadListValues<int32_t>(file, list.card, n);
                for (int32_t j = 1; j <= n; ++j) (wb.*list.setInt)(j, values[static_cast<size_t>(j - 1)]);
            } else {
                const std::vector<float> values = ReadListValues<float>(file, list.card, n);
                for (int32_t j = 1; j <= n; ++j) (wb.*list.setReal)(j, values[static_cast<size_t>(j - 1)]);
            }
        }
    }
}

void clsWaterBodies::WriteOutput(CardWriter& file, Output which) {
    const OutputFamily& family = Families()[static_cast<size_t>(which)];
    WriteCard(file, family.switches);
    for (const OutputList& list : family.lists) {
        file.BeginCard(list.card.name, list.card.Header());
        for (int32_t i = 1; i <= count_; ++i) {
            const clsWaterBody& wb = WaterBody(i);
            const std::string label = Label(file, i);
            const int32_t n = (wb.*list.count)();
            file.SetRow(label);
            if (list.card.kind == FieldKind::Integer) {
                std::vector<int32_t> values;
                values.reserve(static_cast<size_t>(n));
                for (int32_t j = 1; j <= n; ++j) values.push_back((wb.*list.getInt)(j));
                file.Line(label + file.IntegerCard(values, n, list.card.field));
            } else {
                std::vector<float> values;
                values.reserve(static_cast<size_t>(n));
                for (int32_t j = 1; j <= n; ++j) values.push_back((wb.*list.getReal)(j));
                file.Line(label + file.RealCard(values, n, list.card.field));
            }
        }
    }
}

void clsWaterBodies::ReadSnapshot(CardReader& file) {
    ReadOutput(file, Output::Snapshot);
}
void clsWaterBodies::WriteSnapshot(CardWriter& file) {
    WriteOutput(file, Output::Snapshot);
}
void clsWaterBodies::ReadScreenPrint(CardReader& file) {
    ReadOutput(file, Output::Screen);
}
void clsWaterBodies::WriteScreenPrint(CardWriter& file) {
    WriteOutput(file, Output::Screen);
}
void clsWaterBodies::ReadProfilePlot(CardReader& file) {
    ReadOutput(file, Output::Profile);
}
void clsWaterBodies::WriteProfilePlot(CardWriter& file) {
    WriteOutput(file, Output::Profile);
}
void clsWaterBodies::ReadSpreadsheetPlot(CardReader& file) {
    ReadOutput(file, Output::Spreadsheet);
}
void clsWaterBodies::WriteSpreadsheetPlot(CardWriter& file) {
    WriteOutput(file, Output::Spreadsheet);
}
void clsWaterBodies::ReadVectorPlot(CardReader& file) {
    ReadOutput(file, Output::Vector);
}
void clsWaterBodies::WriteVectorPlot(CardWriter& file) {
    WriteOutput(file, Output::Vector);
}
void clsWaterBodies::ReadContourPlot(CardReader& file) {
    ReadOutput(file, Output::Contour);
}
void clsWaterBodies::WriteContourPlot(CardWriter& file) {
    WriteOutput(file, Output::Contour);
}
void clsWaterBodies::ReadFluxControl(CardReader& file) {
    ReadOutput(file, Output::Flux);
}
void clsWaterBodies::WriteFluxControl(CardWriter& file) {
    WriteOutput(file, Output::Flux);
}
