// The kinetic-coefficient cards: light extinction, organic matter, nutrients, sediment and
// reaeration.
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "CardDescriptions.h"
#include "clsWaterBodies.h"

using WB = clsWaterBody;

namespace {

using RealField = std::pair<std::string_view, float WB::*>;

// A card of real values only, one field per coefficient.
RowCard<WB> RealsCard(std::string_view name, std::initializer_list<RealField> fields,
                      std::function<void(WB&)> beforeWrite = {}) {
    // Fields start empty and are appended in the order given, which is the order they take on the
    // line. A card given no default group keeps an empty completion function.
    RowCard<WB> card{name, {}};
    for (const auto& [header, member] : fields) card.fields.push_back(Cards::Real(header, member));
    card.beforeWrite = std::move(beforeWrite);
    return card;
}

// Stores the defaults into a group of coefficients when every one of them is 0.
std::function<void(WB&)> DefaultsWhenAllZero(std::initializer_list<std::pair<float WB::*, float>> group) {
    // The list is copied into a vector because an initializer_list refers to an array that ends
    // with the caller's full expression; the lambda keeps its own copy.
    std::vector<std::pair<float WB::*, float>> values(group);
    return [values](WB& wb) {
        // The first nonzero member ends the check at once, so a partly set group is written as it
        // stands.
        for (const auto& [member, value] : values)
            if (wb.*member != 0.0f) return;
        // Example for OM RATE: all four at 0 become OMT1 5, OMT2 20, OMK1 0.05, OMK2 0.99, while
        // OMT1 3 with the rest at 0 stays 3, 0, 0, 0. In OM STOIC, ORGSI takes 0, so it only
        // counts toward the all-zero test.
        for (const auto& [member, value] : values) wb.*member = value;
    };
}

const RowCard<WB>& ExtinctionCard() {
    static const RowCard<WB> card{
        "EX COEF",
        {Cards::Real("EXH2O", &WB::EXH2O), Cards::Real("EXSS", &WB::EXSS), Cards::Real("EXOM", &WB::EXOM),
         Cards::Real("BETA", &WB::BETA),
         Cards::Text("EXC", &WB::EXC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("EXIC", &WB::EXIC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff)},
        {},
        // The coefficients are completed only for a water body that has no extinction settings at
        // all; the two switches then take their defaults on their own.
        [](WB& wb) {
            // The switches count too. EXC ON with all four coefficients at 0 keeps the zeros. All
            // zero and both switches empty gives EXH2O 0.25, EXSS 0.01, EXOM 0.4 and BETA 0.45,
            // and EXC and EXIC are then written as OFF.
            if (wb.EXH2O == 0.0f && wb.EXSS == 0.0f && wb.EXOM == 0.0f && wb.BETA == 0.0f && wb.EXC.empty() &&
                wb.EXIC.empty()) {
                wb.EXH2O = 0.25f;
                wb.EXSS = 0.01f;
                wb.EXOM = 0.4f;
                wb.BETA = 0.45f;
            }
        }};
    return card;
}

// Organic matter, in file order.
const std::vector<RowCard<WB>>& OrganicMatterCards() {
    // The read and write of the water-quality rates walk this vector front to back, so its order
    // is the order of the cards in the file.
    static const std::vector<RowCard<WB>> cards{
        RealsCard("DOM", {{"LDOMDK", &WB::LDOMDK}, {"RDOMDK", &WB::RDOMDK}, {"LRDDK", &WB::LRDDK}}),
        RealsCard(
            "POM",
            {{"LPOMDK", &WB::LPOMDK}, {"RPOMDK", &WB::RPOMDK}, {"LRPDK", &WB::LRPDK}, {"POMS", &WB::POMS}}),
        RealsCard("OM STOIC",
                  {{"ORGP", &WB::ORGP}, {"ORGN", &WB::ORGN}, {"ORGC", &WB::ORGC}, {"ORGSI", &WB::ORGSI}},
                  DefaultsWhenAllZero(
                      {{&WB::ORGP, 0.005f}, {&WB::ORGN, 0.08f}, {&WB::ORGC, 0.45f}, {&WB::ORGSI, 0.0f}})),
        RealsCard("OM RATE",
                  {{"OMT1", &WB::OMT1}, {"OMT2", &WB::OMT2}, {"OMK1", &WB::OMK1}, {"OMK2", &WB::OMK2}},
                  DefaultsWhenAllZero(
                      {{&WB::OMT1, 5.0f}, {&WB::OMT2, 20.0f}, {&WB::OMK1, 0.05f}, {&WB::OMK2, 0.99f}})),
    };
    return cards;
}

// Nutrients, iron, carbon dioxide and oxygen stoichiometry, in file order; none has defaults.
const std::vector<RowCard<WB>>& NutrientCards() {
    // These are walked in this order by ReadWaterQualityRates2 and WriteWaterQualityRates2, and
    // zeros are written as they stand.
    static const std::vector<RowCard<WB>> cards{
        RealsCard("PHOSPHOR", {{"PO4R", &WB::PO4R}, {"PARTP", &WB::PARTP}}),
        RealsCard("AMMONIUM", {{"NH4R", &WB::NH4R}, {"NH4DK", &WB::NH4DK}}),
        RealsCard(
            "NH4 RATE",
            {{"NH4T1", &WB::NH4T1}, {"NH4T2", &WB::NH4T2}, {"NH4K1", &WB::NH4K1}, {"NH4K2", &WB::NH4K2}}),
        RealsCard("NITRATE", {{"NO3DK", &WB::NO3DK}, {"NO3S", &WB::NO3S}, {"FNO3SED", &WB::FNO3SED}}),
        RealsCard(
            "NO3 RATE",
            {{"NO3T1", &WB::NO3T1}, {"NO3T2", &WB::NO3T2}, {"NO3K1", &WB::NO3K1}, {"NO3K2", &WB::NO3K2}}),
        RealsCard("SILICA",
                  {{"DSIR", &WB::DSIR}, {"PSIS", &WB::PSIS}, {"PSIDK", &WB::PSIDK}, {"PARTSI", &WB::PartSI}}),
        RealsCard("IRON", {{"FER", &WB::FER}, {"FES", &WB::FES}}),
        RealsCard("SED CO2", {{"CO2R", &WB::CO2R}}),
        RealsCard("STOICH 1", {{"O2NH4", &WB::O2NH4}, {"O2OM", &WB::O2OM}}),
    };
    return cards;
}

// The card carries the settling velocity before the decay rate.
const RowCard<WB>& SedimentCard() {
    // The SEDPRC header stores into PRNSC and SEDK into SDK. With no completion step, only the
    // three switches fall back to OFF when empty.
    static const RowCard<WB> card{
        "SEDIMENT",
        {Cards::Text("SEDC", &WB::SEDC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("SEDPRC", &WB::PRNSC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Real("SEDCI", &WB::SEDCI), Cards::Real("SEDS", &WB::SEDS), Cards::Real("SEDK", &WB::SDK),
         Cards::Real("FSOD", &WB::FSOD), Cards::Real("FSED", &WB::FSED), Cards::Real("SEDBR", &WB::SEDBR),
         Cards::Text("DYNSEDK", &WB::DYNSEDK, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff)}};
    return card;
}

const RowCard<WB>& SedimentRateCard() {
    // A card of reals only and without defaults, read and written straight after SEDIMENT.
    static const RowCard<WB> card = RealsCard(
        "SOD RATE",
        {{"SODT1", &WB::SODT1}, {"SODT2", &WB::SODT2}, {"SODK1", &WB::SODK1}, {"SODK2", &WB::SODK2}});
    return card;
}

const RowCard<WB>& ReaerationCard() {
    // TYPE names no default and EQN# is read as an integer; the four coefficients are written as
    // they stand.
    static const RowCard<WB> card{
        "REAERATION",
        {Cards::Text("TYPE", &WB::RType, TextRule::Trim).OneOf(Keywords::kWaterBodyType),
         Cards::Integer("EQN#", &WB::EQN), Cards::Real("COEF1", &WB::COEF1), Cards::Real("COEF2", &WB::COEF2),
         Cards::Real("COEF3", &WB::COEF3), Cards::Real("COEF4", &WB::COEF4)}};
    return card;
}

}  // namespace

std::span<const RowCard<WB>> clsWaterBodies::KineticCards() {
    // Built once from copies of the card descriptions and held in a static, so the returned span
    // stays valid. The order is extinction, the four organic-matter cards, the nine nutrient
    // cards, then sediment, sediment rate and reaeration, 17 cards in all.
    static const std::vector<RowCard<WB>> cards = [] {
        std::vector<RowCard<WB>> all{ExtinctionCard()};
        // Both calls return the same static vector, so begin and end belong to one sequence; the
        // same holds for the nutrient cards below.
        all.insert(all.end(), OrganicMatterCards().begin(), OrganicMatterCards().end());
        all.insert(all.end(), NutrientCards().begin(), NutrientCards().end());
        all.insert(all.end(), {SedimentCard(), SedimentRateCard(), ReaerationCard()});
        return all;
    }();
    return cards;
}

void clsWaterBodies::ReadExtinctionCoeff(CardReader& file) {
    ReadCard(file, ExtinctionCard());
}
void clsWaterBodies::WriteExtinctionCoeff(CardWriter& file) {
    WriteCard(file, ExtinctionCard());
}

void clsWaterBodies::ReadWaterQualityRates(CardReader& file) {
    for (const auto& card : OrganicMatterCards()) ReadCard(file, card);
}
void clsWaterBodies::WriteWaterQualityRates(CardWriter& file) {
    for (const auto& card : OrganicMatterCards()) WriteCard(file, card);
}

void clsWaterBodies::ReadWaterQualityRates2(CardReader& file) {
    for (const auto& card : NutrientCards()) ReadCard(file, card);
}
void clsWaterBodies::WriteWaterQualityRates2(CardWriter& file) {
    for (const auto& card : NutrientCards()) WriteCard(file, card);
}

// SEDIMENT is handled before SOD RATE, the order of the file; the writer keeps the same order.
void clsWaterBodies::ReadSediment(CardReader& file) {
    ReadCard(file, SedimentCard());
    ReadCard(file, SedimentRateCard());
}
void clsWaterBodies::WriteSediment(CardWriter& file) {
    WriteCard(file, SedimentCard());
    WriteCard(file, SedimentRateCard());
}

void clsWaterBodies::ReadReaeration(CardReader& file) {
    ReadCard(file, ReaerationCard());
}
void clsWaterBodies::WriteReaeration(CardWriter& file) {
    WriteCard(file, ReaerationCard());
}
