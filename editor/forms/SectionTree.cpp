/*
 * Holds the section tree as two constant tables: seven groups named by a short code, and 56 leaves
 * that each carry a group code, a key, a caption, a kind and a factory for their form. Groups and
 * Leaves hand out the tables as spans, in the order they are written here. FindLeaf searches the
 * leaves by key, and MakeForm calls the found leaf's factory to build a new form. Every leaf here
 * is made by WithForm, so every leaf has a factory, and its kind always comes from its own form
 * class.
 */
#include "SectionTree.h"

#include <array>

#include "InflowSwitchForms.h"
#include "frmBR_Geometry.h"
#include "frmBR_Inter.h"
#include "frmBR_Structure.h"
#include "frmFN_BRInput.h"
#include "frmFN_Global.h"
#include "frmFN_JRInput.h"
#include "frmFN_Output.h"
#include "frmFN_TRInput.h"
#include "frmGP_Control.h"
#include "frmGP_Time.h"
#include "frmGP_Title.h"
#include "frmGlobalParam.h"
#include "frmOC_CplPrint.h"
#include "frmOC_FlxPrint.h"
#include "frmOC_HydPrint.h"
#include "frmOC_KttPrint.h"
#include "frmOC_PrfPrint.h"
#include "frmOC_RsoPrint.h"
#include "frmOC_SNPPrint.h"
#include "frmOC_ScrPrint.h"
#include "frmOC_SprPrint.h"
#include "frmOC_TsrPrint.h"
#include "frmOC_VplPrint.h"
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
#include "frmWQ_Algae.h"
#include "frmWQ_BOD.h"
#include "frmWQ_CPRAct.h"
#include "frmWQ_ColiSS.h"
#include "frmWQ_CstActC.h"
#include "frmWQ_CstComp.h"
#include "frmWQ_CstDerC.h"
#include "frmWQ_CstFlxC.h"
#include "frmWQ_CstICon.h"
#include "frmWQ_Epiphyton.h"
#include "frmWQ_ExCoef.h"
#include "frmWQ_Macrophyte.h"
#include "frmWQ_Nutrient.h"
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
    // The kind is read from Form::kKind, so a leaf cannot name a kind different from its form's.
    // The factory captures nothing and builds a new Form on each call, handing it back as the base
    // description.
    return {group, key, caption, Form::kKind,
            []() -> std::unique_ptr<ParamFormDescription> { return std::make_unique<Form>(); }};
}

// The group codes, in the order Groups returns them; each leaf's first field is one of these
// codes.
constexpr std::array<SectionGroup, 7> kGroups{{
    {"GP", "Global Parameters"},
    {"WB", "Water Body"},
    {"BR", "Branch"},
    {"SS", "Flow Sources & Sinks"},
    {"OC", "Output Control"},
    {"WQ", "Water Quality"},
    {"FN", "Input-Output File Names"},
}};

// Leaves are listed group by group, and Leaves returns them in this order. Each key appears once,
// and FindLeaf matches it exactly, so case counts: WQ_CstComp and not WQ_CSTCOMP. SS_STRU is filed
// under SS even though its form class begins with frmBR.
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
    WithForm<frmOC_HydPrint>("OC", "OC_HYD", "Hyd. print"),
    WithForm<frmOC_SNPPrint>("OC", "OC_SNP", "Snap shot"),
    WithForm<frmOC_ScrPrint>("OC", "OC_SCR", "Screen output"),
    WithForm<frmOC_PrfPrint>("OC", "OC_PRF", "Profile"),
    WithForm<frmOC_SprPrint>("OC", "OC_SPR", "Spreadsheet profile"),
    WithForm<frmOC_TsrPrint>("OC", "OC_TSR", "Time series plot"),
    WithForm<frmOC_KttPrint>("OC", "OC_KTT", "Withdrawal output"),
    WithForm<frmOC_VplPrint>("OC", "OC_VPL", "ZE_Vuzo Linkage"),
    WithForm<frmOC_CplPrint>("OC", "OC_CPL", "Contour plot"),
    WithForm<frmOC_FlxPrint>("OC", "OC_FLX", "Fluxes output"),
    WithForm<frmOC_RsoPrint>("OC", "OC_RSO", "Restart control"),
    WithForm<frmWQ_CstComp>("WQ", "WQ_CstComp", "Constituents Computation"),
    WithForm<frmWQ_CstActC>("WQ", "WQ_CstActC", "Active Constituents"),
    WithForm<frmWQ_CstDerC>("WQ", "WQ_CstDerC", "Derived Constituents"),
    WithForm<frmWQ_CstFlxC>("WQ", "WQ_CstFlxC", "Constituent Fluxes"),
    WithForm<frmWQ_CstICon>("WQ", "WQ_CstICon", "Constituent Initial Conc"),
    WithForm<frmWQ_CINAct>("WQ", "WQ_CINAct", "Constituent Branch Inflow"),
    WithForm<frmWQ_CTRAct>("WQ", "WQ_CTRAct", "Constituent Tributary Inflow"),
    WithForm<frmWQ_CDTAct>("WQ", "WQ_CDTAct", "Constituent Dstr Tributary Inflow"),
    WithForm<frmWQ_CPRPAct>("WQ", "WQ_CPRPAct", "Constituent Precip Inflow"),
    WithForm<frmWQ_CPRAct>("WQ", "WQ_CPRAct", "Constituent Print"),
    WithForm<frmWQ_ExCoef>("WQ", "WQ_ExCoeff", "Extinction Coefficients"),
    WithForm<frmWQ_ColiSS>("WQ", "WQ_ColiSS", "Suspended Solids and Generic C"),
    WithForm<frmWQ_Algae>("WQ", "WQ_Algae", "Algal Rates and Constants"),
    WithForm<frmWQ_Epiphyton>("WQ", "WQ_Epiphyton", "Epiphyton/Periphyton Rates and Constants"),
    WithForm<frmWQ_Zooplankton>("WQ", "WQ_Zooplankton", "Zooplankton Rates and Constants"),
    WithForm<frmWQ_Macrophyte>("WQ", "WQ_Macrophyte", "Macrophyte Rates and Constants"),
    WithForm<frmWQ_Organic>("WQ", "WQ_Organic", "Organic Rates and Constants"),
    WithForm<frmWQ_BOD>("WQ", "WQ_BOD", "BOD Rates and Constants"),
    WithForm<frmWQ_Nutrient>("WQ", "WQ_Nutrient", "Nutrient Rates and Constants"),
    WithForm<frmWQ_SODRate>("WQ", "WQ_SODRate", "SOD Rates and Constants"),
    WithForm<frmWQ_SOD>("WQ", "WQ_SOD", "Zero Order SOD"),
    WithForm<frmWQ_Others>("WQ", "WQ_OtherRate", "Fe-Stoich-Reaeration-CO2-O2Limit"),
    WithForm<frmFN_Global>("FN", "FN_Global", "Global file names"),
    WithForm<frmFN_JRInput>("FN", "FN_JRInput", "Waterbody Input file names"),
    WithForm<frmFN_BRInput>("FN", "FN_BRInput", "Branch Input file names"),
    WithForm<frmFN_TRInput>("FN", "FN_TRInput", "Tributary Input file names"),
    WithForm<frmFN_Output>("FN", "FN_Output", "Output file names"),
}};

}  // namespace

// The span views the static table itself, so it stays valid for as long as the program runs.
std::span<const SectionGroup> Groups() {
    return kGroups;
}
std::span<const SectionLeaf> Leaves() {
    return kLeaves;
}

const SectionLeaf* FindLeaf(std::string_view key) {
    // A linear scan over the leaves in table order; the first leaf whose key equals the argument
    // exactly is returned.
    for (const SectionLeaf& leaf : kLeaves) {
        if (leaf.key == key) return &leaf;
    }
    // A key that matches no leaf gives nullptr.
    return nullptr;
}

std::unique_ptr<ParamFormDescription> MakeForm(std::string_view key) {
    const SectionLeaf* leaf = FindLeaf(key);
    // Gives nullptr for an unknown key or a leaf without a factory; otherwise a new form on each
    // call, owned by the caller through the unique_ptr.
    return leaf != nullptr && leaf->make != nullptr ? leaf->make() : nullptr;
}

}  // namespace SectionTree
