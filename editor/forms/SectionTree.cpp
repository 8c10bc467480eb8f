#include "SectionTree.h"

#include <array>

#include "frmBR_Geometry.h"
#include "frmBR_Inter.h"
#include "frmBR_Structure.h"
#include "frmGP_Control.h"
#include "frmGP_Time.h"
#include "frmGP_Title.h"
#include "frmGlobalParam.h"
#include "frmSS_DistTrib.h"
#include "frmSS_Gate.h"
#include "frmSS_IWeir.h"
#include "frmSS_Pipe.h"
#include "frmSS_Tributary.h"
#include "frmSS_WLC.h"
#include "frmSS_Weir.h"
#include "frmSS_Withdrawl.h"
#include "frmWB_HydCoef.h"
#include "frmWB_IceCover.h"
#include "frmWB_Location_IC.h"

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
    WithForm<frmGlobalParam>("GP", "GP_DIME", "Number of waterbodies, branches, etc."),
    WithForm<frmGP_Title>("GP", "GP_TITL", "Title card"),
    WithForm<frmGP_Time>("GP", "GP_TIME", "Time "),
    WithForm<frmGP_Control>("GP", "GP_CONT", "Controls"),
    WithForm<frmWB_Location_IC>("WB", "WB_LOCA", "Location and Initial conditions"),
    WithForm<frmWB_HydCoef>("WB", "WB_HYDR", "Hydraulic Coefficients"),
    WithForm<frmWB_IceCover>("WB", "WB_ICE", "Ice and Heat Exchange"),
    WithForm<frmBR_Geometry>("BR", "BR_GEOM", "Branch Geometry"),
    WithForm<frmBR_Inter>("BR", "BR_INTER", "Branch Interpolation"),
    WithForm<frmBR_Structure>("SS", "SS_STRU", "Structures"),
    WithForm<frmSS_Pipe>("SS", "SS_PIPE", "Pipe"),
    WithForm<frmSS_Weir>("SS", "SS_WEIR", "Spillway/Weir"),
    WithForm<frmSS_Gate>("SS", "SS_GATE", "Gate"),
    WithForm<frmSS_WLC>("SS", "SS_NPU", "Pump (water level control)"),
    WithForm<frmSS_IWeir>("SS", "SS_IWEIR", "Internal Weir"),
    WithForm<frmSS_Withdrawl>("SS", "SS_WITHD", "Withdrawal"),
    WithForm<frmSS_Tributary>("SS", "SS_TRIB", "Tributary"),
    WithForm<frmSS_DistTrib>("SS", "SS_DTRIB", "Distributed tributary"),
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
    {"WQ", "WQ_CstActC", "Active Constituents", "frmWQ_CstActC"},
    {"WQ", "WQ_CstDerC", "Derived Constituents", "frmWQ_CstDerC"},
    {"WQ", "WQ_CstFlxC", "Constituent Fluxes", "frmWQ_CstFlxC"},
    {"WQ", "WQ_CstICon", "Constituent Initial Conc", "frmWQ_CstICon"},
    {"WQ", "WQ_CINAct", "Constituent Branch Inflow", "frmWQ_CINAct"},
    {"WQ", "WQ_CTRAct", "Constituent Tributary Inflow", "frmWQ_CTRAct"},
    {"WQ", "WQ_CDTAct", "Constituent Dstr Tributary Inflow", "frmWQ_CDTAct"},
    {"WQ", "WQ_CPRPAct", "Constituent Precip Inflow", "frmWQ_CPRPAct"},
    {"WQ", "WQ_CPRAct", "Constituent Print", "frmWQ_CPRAct"},
    {"WQ", "WQ_ExCoeff", "Extinction Coefficients", "frmWQ_ExCoef"},
    {"WQ", "WQ_ColiSS", "Suspended Solids and Generic C", "frmWQ_ColiSS"},
    {"WQ", "WQ_Algae", "Algal Rates and Constants", "frmWQ_Algae"},
    {"WQ", "WQ_Epiphyton", "Epiphyton/Periphyton Rates and Constants", "frmWQ_Epiphyton"},
    {"WQ", "WQ_Zooplankton", "Zooplankton Rates and Constants", "frmWQ_Zooplankton"},
    {"WQ", "WQ_Macrophyte", "Macrophyte Rates and Constants", "frmWQ_Macrophyte"},
    {"WQ", "WQ_Organic", "Organic Rates and Constants", "frmWQ_Organic"},
    {"WQ", "WQ_BOD", "BOD Rates and Constants", "frmWQ_BOD"},
    {"WQ", "WQ_Nutrient", "Nutrient Rates and Constants", "frmWQ_Nutrient"},
    {"WQ", "WQ_SODRate", "SOD Rates and Constants", "frmWQ_SODRate"},
    {"WQ", "WQ_SOD", "Zero Order SOD", "frmWQ_SOD"},
    {"WQ", "WQ_OtherRate", "Fe-Stoich-Reaeration-CO2-O2Limit", "frmWQ_Others"},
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
