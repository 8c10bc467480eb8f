#include "SectionTree.h"

#include <array>

#include "InflowSwitchForms.h"
#include "frmGP_Title.h"
#include "frmSS_Pipe.h"
#include "frmWQ_Algae.h"
#include "frmWQ_BOD.h"
#include "frmWQ_CPRAct.h"
#include "frmWQ_ColiSS.h"
#include "frmWQ_CstActC.h"
#include "frmWQ_Epiphyton.h"
#include "frmWQ_Macrophyte.h"
#include "frmWQ_Organic.h"
#include "frmWQ_Others.h"
#include "frmWQ_SOD.h"
#include "frmWQ_SODRate.h"
#include "frmWQ_Zooplankton.h"

namespace SectionTree {
namespace {

// A leaf whose form this version has: its kind is the form's own.
template <class Form>
constexpr SectionLeaf WithForm(std::string_view group, std::string_view key, std::string_view caption) {
    return {group, key, caption, Form::kKind,
            []() -> std::unique_ptr<ParamFormDescription> { return std::make_unique<Form>(); }};
}

constexpr std::array<SectionGroup, 7> kGroups{{
    {"GP", "Global Parameters"},
    {"WB", "Water Body"},
    {"BR", "Branch"},
    {"SS", "Flow Sources & Sinks"},
    {"OC", "Output Control"},
    {"WQ", "Water Quality"},
    {"FN", "Input-Output File Names"},
}};

constexpr std::array<SectionLeaf, 56> kLeaves{{
    {"GP", "GP_DIME", "Number of waterbodies, branches, etc.", "frmGlobalParam"},
    WithForm<frmGP_Title>("GP", "GP_TITL", "Title card"),
    {"GP", "GP_TIME", "Time ", "frmGP_Time"},
    {"GP", "GP_CONT", "Controls", "frmGP_Control"},
    {"WB", "WB_LOCA", "Location and Initial conditions", "frmWB_Location_IC"},
    {"WB", "WB_HYDR", "Hydraulic Coefficients", "frmWB_HydCoef"},
    {"WB", "WB_ICE", "Ice and Heat Exchange", "frmWB_IceCover"},
    {"BR", "BR_GEOM", "Branch Geometry", "frmBR_Geometry"},
    {"BR", "BR_INTER", "Branch Interpolation", "frmBR_Inter"},
    {"SS", "SS_STRU", "Structures", "frmBR_Structure"},
    WithForm<frmSS_Pipe>("SS", "SS_PIPE", "Pipe"),
    {"SS", "SS_WEIR", "Spillway/Weir", "frmSS_Weir"},
    {"SS", "SS_GATE", "Gate", "frmSS_Gate"},
    {"SS", "SS_NPU", "Pump (water level control)", "frmSS_WLC"},
    {"SS", "SS_IWEIR", "Internal Weir", "frmSS_IWeir"},
    {"SS", "SS_WITHD", "Withdrawal", "frmSS_Withdrawl"},
    {"SS", "SS_TRIB", "Tributary", "frmSS_Tributary"},
    {"SS", "SS_DTRIB", "Distributed tributary", "frmSS_DistTrib"},
    {"OC", "OC_HYD", "Hyd. print", "frmOC_HydPrint"},
    {"OC", "OC_SNP", "Snap shot", "frmOC_SNPPrint"},
    {"OC", "OC_SCR", "Screen output", "frmOC_ScrPrint"},
    {"OC", "OC_PRF", "Profile", "frmOC_PrfPrint"},
    {"OC", "OC_SPR", "Spreadsheet profile", "frmOC_SprPrint"},
    {"OC", "OC_TSR", "Time series plot", "frmOC_TsrPrint"},
    {"OC", "OC_KTT", "Withdrawal output", "frmOC_KttPrint"},
    {"OC", "OC_VPL", "ZE_Vuzo Linkage", "frmOC_VplPrint"},
    {"OC", "OC_CPL", "Contour plot", "frmOC_CplPrint"},
    {"OC", "OC_FLX", "Fluxes output", "frmOC_FlxPrint"},
    {"OC", "OC_RSO", "Restart control", "frmOC_RsoPrint"},
    {"WQ", "WQ_CstComp", "Constituents Computation", "frmWQ_CstComp"},
    WithForm<frmWQ_CstActC>("WQ", "WQ_CstActC", "Active Constituents"),
    {"WQ", "WQ_CstDerC", "Derived Constituents", "frmWQ_CstDerC"},
    {"WQ", "WQ_CstFlxC", "Constituent Fluxes", "frmWQ_CstFlxC"},
    {"WQ", "WQ_CstICon", "Constituent Initial Conc", "frmWQ_CstICon"},
    WithForm<frmWQ_CINAct>("WQ", "WQ_CINAct", "Constituent Branch Inflow"),
    WithForm<frmWQ_CTRAct>("WQ", "WQ_CTRAct", "Constituent Tributary Inflow"),
    WithForm<frmWQ_CDTAct>("WQ", "WQ_CDTAct", "Constituent Dstr Tributary Inflow"),
    WithForm<frmWQ_CPRPAct>("WQ", "WQ_CPRPAct", "Constituent Precip Inflow"),
    WithForm<frmWQ_CPRAct>("WQ", "WQ_CPRAct", "Constituent Print"),
    {"WQ", "WQ_ExCoeff", "Extinction Coefficients", "frmWQ_ExCoef"},
    WithForm<frmWQ_ColiSS>("WQ", "WQ_ColiSS", "Suspended Solids and Generic C"),
    WithForm<frmWQ_Algae>("WQ", "WQ_Algae", "Algal Rates and Constants"),
    WithForm<frmWQ_Epiphyton>("WQ", "WQ_Epiphyton", "Epiphyton/Periphyton Rates and Constants"),
    WithForm<frmWQ_Zooplankton>("WQ", "WQ_Zooplankton", "Zooplankton Rates and Constants"),
    WithForm<frmWQ_Macrophyte>("WQ", "WQ_Macrophyte", "Macrophyte Rates and Constants"),
    WithForm<frmWQ_Organic>("WQ", "WQ_Organic", "Organic Rates and Constants"),
    WithForm<frmWQ_BOD>("WQ", "WQ_BOD", "BOD Rates and Constants"),
    {"WQ", "WQ_Nutrient", "Nutrient Rates and Constants", "frmWQ_Nutrient"},
    WithForm<frmWQ_SODRate>("WQ", "WQ_SODRate", "SOD Rates and Constants"),
    WithForm<frmWQ_SOD>("WQ", "WQ_SOD", "Zero Order SOD"),
    WithForm<frmWQ_Others>("WQ", "WQ_OtherRate", "Fe-Stoich-Reaeration-CO2-O2Limit"),
    {"FN", "FN_Global", "Global file names", "frmFN_Global"},
    {"FN", "FN_JRInput", "Waterbody Input file names", "frmFN_JRInput"},
    {"FN", "FN_BRInput", "Branch Input file names", "frmFN_BRInput"},
    {"FN", "FN_TRInput", "Tributary Input file names", "frmFN_TRInput"},
    {"FN", "FN_Output", "Output file names", "frmFN_Output"},
}};

}  // namespace

std::span<const SectionGroup> Groups() {
    return kGroups;
}
std::span<const SectionLeaf> Leaves() {
    return kLeaves;
}

const SectionLeaf* FindLeaf(std::string_view key) {
    for (const SectionLeaf& leaf : kLeaves) {
        if (leaf.key == key) return &leaf;
    }
    return nullptr;
}

std::unique_ptr<ParamFormDescription> MakeForm(std::string_view key) {
    const SectionLeaf* leaf = FindLeaf(key);
    return leaf != nullptr && leaf->make != nullptr ? leaf->make() : nullptr;
}

}  // namespace SectionTree
