// The heat-exchange, ice-cover, hydraulic-coefficient and eddy-viscosity cards.
#include "CardDescriptions.h"
#include "WaterBodyCards.h"
#include "clsWaterBodies.h"

using WB = clsWaterBody;

// Built once on first use, so every read and write of the heat-exchange card shares one
// description. The five switches are trimmed text that must be one of their keyword sets, and each
// carries the default that an empty switch is written as.
const RowCard<WB>& WaterBodyCards::HeatExchangeCard() {
    static const RowCard<WB> card{
        "HEAT EXCH",
        {Cards::Text("SLHTC", &WB::SLHTC, TextRule::Trim, "TERM").OneOf(Keywords::kTermEt),
         Cards::Text("SROC", &WB::SROC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("RHEVAP", &WB::RH_EVAP, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("METIC", &WB::METIC, TextRule::Trim, "ON").OneOf(Keywords::kOnOff),
         Cards::Text("FETCHC", &WB::FETCHC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Real("AFW", &WB::AFW), Cards::Real("BFW", &WB::BFW), Cards::Real("CFW", &WB::CFW),
         Cards::Real("WINDH", &WB::WINDH)},
        {},
        // The wind height and the evaporation coefficients are completed independently of each other.
        [](WB& wb) {
            // Only an exactly zero wind height is replaced, so a water body with WINDH 0 is
            // written, and kept, with 2.
            if (wb.WINDH == 0.0f) wb.WINDH = 2.0f;
            // The three evaporation coefficients are defaulted only as a group. AFW 0, BFW 0, CFW
            // 0 becomes 9.2, 0.46, 2.0, while AFW 9.5 with BFW and CFW at 0 is written unchanged.
            if (wb.AFW == 0.0f && wb.BFW == 0.0f && wb.CFW == 0.0f) {
                wb.AFW = 9.2f;
                wb.BFW = 0.46f;
                wb.CFW = 2.0f;
            }
        }};
    return card;
}

// There is no completion step here. Only the two switches fall back, to OFF and DETAIL, when
// empty, and the six reals are written as they stand, zeros included.
const RowCard<WB>& WaterBodyCards::IceCoverCard() {
    static const RowCard<WB> card{
        "ICE COVE",
        {Cards::Text("ICEC", &WB::ICEC, TextRule::Trim, "OFF").OneOf(Keywords::kOnOff),
         Cards::Text("SLICEC", &WB::SLICEC, TextRule::Trim, "DETAIL").OneOf(Keywords::kSimpleDetail),
         Cards::Real("ALBEDO", &WB::ALBEDO), Cards::Real("HWICE", &WB::HWICE), Cards::Real("BICE", &WB::BICE),
         Cards::Real("GICE", &WB::GICE), Cards::Real("ICEMIN", &WB::ICEMIN),
         Cards::Real("ICET2", &WB::ICET2)}};
    return card;
}

const RowCard<WB>& WaterBodyCards::HydraulicCoefficientCard() {
    static const RowCard<WB> card{
        "HYD COEF",
        {Cards::Real("AX", &WB::AX), Cards::Real("DX", &WB::DX), Cards::Real("CBHE", &WB::CBHE),
         Cards::Real("TSED", &WB::TSED), Cards::Real("FI", &WB::FI), Cards::Real("TSEDF", &WB::TSEDFAC),
         Cards::Text("FRICC", &WB::FricType, TextRule::Trim, "MANN").OneOf(Keywords::kMannChezy),
         Cards::Real("Z0", &WB::z0)},
        {},
        // A water body whose six coefficients were never set gets the whole default set, the
        // roughness height included whatever it holds.
        [](WB& wb) {
            // FricType is not part of the test and only gets MANN when empty. Example: all six at
            // 0 with z0 0.005 gives AX 1, DX 1, CBHE 0.3, TSED 12, FI 0.01, TSEDFAC 1 and z0
            // 0.001. A single nonzero coefficient, say TSED 10, leaves all seven as they are.
            if (wb.AX == 0.0f && wb.DX == 0.0f && wb.CBHE == 0.0f && wb.TSED == 0.0f && wb.FI == 0.0f &&
                wb.TSEDFAC == 0.0f) {
                wb.AX = 1.0f;
                wb.DX = 1.0f;
                wb.CBHE = 0.3f;
                wb.TSED = 12.0f;
                wb.FI = 0.01f;
                wb.TSEDFAC = 1.0f;
                wb.z0 = 0.001f;
            }
        }};
    return card;
}

// Unlike the other two switches, TKECAL names no default, so an empty value stays empty; FBC is
// the card's one integer field.
const RowCard<WB>& WaterBodyCards::EddyViscosityCard() {
    static const RowCard<WB> card{
        "EDDY VISC",
        {Cards::Text("AZC", &WB::AZForm, TextRule::Trim, "QX").OneOf(Keywords::kEddyViscosity),
         Cards::Text("AZSLC", &WB::AZCalc, TextRule::Trim, "IMP").OneOf(Keywords::kExpImp),
         Cards::Real("AZMAX", &WB::AZMax), Cards::Integer("FBC", &WB::FBC), Cards::Real("E", &WB::EFR),
         Cards::Real("ARODI", &WB::ARODI), Cards::Real("STRCKLR", &WB::strcklr),
         Cards::Real("BOUNDFR", &WB::boundfr),
         Cards::Text("TKECAL", &WB::tkecal, TextRule::Trim).OneOf(Keywords::kExpImp)},
        {},
        [](WB& wb) {
            // Only the maximum eddy viscosity is completed, so a zero AZMAX is written as 1.
            if (wb.AZMax == 0.0f) wb.AZMax = 1.0f;
        }};
    return card;
}

// Each read and write pair below hands the same card description to the shared per-water-body
// reader or writer, so both sides use one field layout.
void clsWaterBodies::ReadHeatExchange(CardReader& file) {
    ReadCard(file, WaterBodyCards::HeatExchangeCard());
}
void clsWaterBodies::WriteHeatExchange(CardWriter& file) {
    WriteCard(file, WaterBodyCards::HeatExchangeCard());
}

void clsWaterBodies::ReadIceCover(CardReader& file) {
    ReadCard(file, WaterBodyCards::IceCoverCard());
}
void clsWaterBodies::WriteIceCover(CardWriter& file) {
    WriteCard(file, WaterBodyCards::IceCoverCard());
}

void clsWaterBodies::ReadHydroCoef(CardReader& file) {
    ReadCard(file, WaterBodyCards::HydraulicCoefficientCard());
}
void clsWaterBodies::WriteHydroCoef(CardWriter& file) {
    WriteCard(file, WaterBodyCards::HydraulicCoefficientCard());
}

void clsWaterBodies::ReadAZ(CardReader& file) {
    ReadCard(file, WaterBodyCards::EddyViscosityCard());
}
void clsWaterBodies::WriteAZ(CardWriter& file) {
    WriteCard(file, WaterBodyCards::EddyViscosityCard());
}
