// Name and code tables, and the constituent list.
#include "GlobalParamNames.h"

namespace GlobalParamNames {

// Display names of the hydrodynamic outputs. Entry k belongs with entry k of kHydroCodes, so both
// tables must gain or lose entries at the same index. An initializer shorter than kHydroCount
// leaves empty views at the end, and a longer one does not compile.
const std::array<std::string_view, kHydroCount> kHydroNames = {
    "Timestep violations [NVIOL]",
    "Horizontal velocity [U], m/s",
    "Vertical velocity [W], m/s",
    "Temperature [T1], <o/>C",
    "Density [RHO], g/m^3",
    "Vertical eddy viscosity [AZ], m^2/s",
    "Velocity shear stress [SHEAR], 1/s^2",
    "Internal shear [ST], m^3/s",
    "Bottom shear [SB], m^3/s",
    "Longitudinal momentum [ADMX], m^3/s",
    "Longitudinal momentum [DM], m^3/s",
    "Horizontal density gradient [HDG], m^3/s",
    "Vertical momentum [ADMZ], m^3/s",
    "Horizontal pressure gradient [HPG], m^3/s",
    "Gravity term channel slope [GRAV], m^3/s",
};

// Short codes in the same order as kHydroNames, one per name.
const std::array<std::string_view, kHydroCount> kHydroCodes = {
    "NVIOL", "U", "W", "T", "RHO", "AZ", "SHEAR", "ST", "SB", "ADMX", "DM", "HDG", "ADMZ", "HPG", "GRAV",
};

// Display names of the derived outputs, paired by index with kDerivedCodes.
const std::array<std::string_view, kDerivedCount> kDerivedNames = {
    "Dissolved organic carbon, g/m^3",
    "Particulate organic carbon, g/m^3",
    "Total organic carbon, g/m^3",
    "Dissolved organic nitrogen, g/m^3",
    "Particulate organic nitrogen, g/m^3",
    "Total organic nitrogen, g/m^3",
    "Total Kheldahl Nitrogen, g/m^3",
    "Total nitrogen, g/m^3",
    "Dissolved organic phosphorus, mg/m^3",
    "Particulate organic phosphorus, mg/m^3",
    "Total organic phosphorus, mg/m^3",
    "Total phosphorus, mg/m^3",
    "Algal production, g/m^2/day",
    "Chlorophyll a, mg/m^3",
    "Total algae, g/m^3",
    "Oxygen % Gas Saturation",
    "Total suspended Solids, g/m^3",
    "Total Inorganic Suspended Solids,g/m^3",
    "Carbonaceous Ultimate BOD, g/m^3",
    "pH",
    "CO2",
    "HCO3",
    "CO3",
};

// Codes for kDerivedNames, in the same order. For example, index 13 is "CHLA", beside "Chlorophyll
// a, mg/m^3".
const std::array<std::string_view, kDerivedCount> kDerivedCodes = {
    "DOC", "POC",  "TOC",  "DON", "PON", "TON",  "TKN",  "TN", "DOP", "POP",  "TOP", "TP",
    "APR", "CHLA", "ATOT", "%DO", "TSS", "TISS", "CBOD", "pH", "CO2", "HCO3", "CO3",
};

// Display names of the 73 flux terms, paired by index with kFluxCodes. Each name gives the term
// and its unit.
const std::array<std::string_view, kFluxCount> kFluxNames = {
    "TISS settling in - source, kg/day",
    "TISS settling out - sink, kg/day",
    "PO4 algal respiration - source, kg/day",
    "PO4 algal growth - sink, kg/day",
    "PO4 algal net -source/sink, kg/day",
    "PO4 epiphyton respiration - source, kg/day",
    "PO4 epiphyton growth - sink, kg/day",
    "PO4 epiphyton net- source/sink, kg/day",
    "PO4 POM decay - source, kg/day",
    "PO4 DOM decay - source, kg/day",
    "PO4 OM decay - source, kg/day",
    "PO4 sediment decay - source, kg/day",
    "PO4 SOD release - source, kg/day",
    "PO4 net settling, kg/day",
    "NH4 nitrification - sink, kg/day",
    "NH4 algal respiration - source, kg/day",
    "NH4 algal growth - sink, kg/day",
    "NH4 algal net - source/sink, kg/day",
    "NH4 epiphyton respiration - source, kg/day",
    "NH4 epiphyton growth - sink, kg/day",
    "NH4 epiphyton net - source/sink, kg/day",
    "NH4 POM decay - source, kg/day",
    "NH4 DOM decay - source, kg/day",
    "NH4 OM decay - source, kg/day",
    "NH4 sediment decay - source, kg/day",
    "NH4 SOD release - source, kg/day",
    "NO3 denitrification - sink, kg/day",
    "NO3 algal growth - sink, kg/day",
    "NO3 epiphyton growth - sink, kg/day",
    "NO3 sediment uptake - sink, kg/day",
    "DSi algal growth - sink, kg/day",
    "DSi epiphyton growth - sink, kg/day",
    "DSi PBSi decay - source, kg/day",
    "DSi sediment decay - source, kg/day",
    "DSi SOD release - source, kg/day",
    "DSi net settling, kg/day",
    "PBSi algal mortality - source, kg/day",
    "PBSi net settling, kg/day",
    "PBSi decay - sink, kg/day",
    "Fe net settling, kg/day",
    "Fe sediment release - source, kg/day",
    "LDOM decay - sink, kg/day",
    "LDOM decay to RDOM - sink, kg/day",
    "RDOM decay - sink, kg/day",
    "LDOM algal mortality - source, kg/day",
    "LDOM epiphyton mortality - source, kg/day",
    "LPOM decay - sink, kg/day",
    "LPOM decay to RPOM - sink, kg/day",
    "RPOM decay - sink, kg/day",
    "LPOM algal production - source, kg/day",
    "LPOM epiphyton production - source, kg/day",
    "LPOM net settling, kg/day",
    "RPOM net settling, kg/day",
    "CBOD decay - sink, kg/day",
    "DO algal production - source, kg/day",
    "DO algal respiration - sink, kg/day",
    "DO epiphyton production  - source, kg/day",
    "DO epiphyton respiration - sink, kg/day",
    "DO POM decay - sink, kg/day",
    "DO DOM decay - sink, kg/day",
    "DO OM decay - sink, kg/day",
    "DO nitrification - sink, kg/day",
    "DO CBOD uptake - sink, kg/day",
    "DO rearation - source, kg/day",
    "DO sediment uptake - sink, kg/day",
    "DO SOD uptake - sink, kg/day",
    "TIC algal uptake - sink, kg/day",
    "TIC epiphyton uptake - sink, kg/day",
    "Sediment decay - sink, kg/day",
    "Sediment algal settling - sink, kg/day",
    "Sediment LPOM settling - source,kg/day",
    "Sediment net settling, kg/day",
    "SOD decay - sink, kg/day",
};

// Codes for kFluxNames, ten to a line. The entry at row r, column c (both from 0) is index 10r +
// c, so "NH4NITR" at row 1, column 4 is index 14, beside "NH4 nitrification - sink, kg/day".
const std::array<std::string_view, kFluxCount> kFluxCodes = {
    "TISSIN",  "TISSOUT", "PO4AR",   "PO4AG",  "PO4AP",   "PO4ER",  "PO4EG",  "PO4EP",  "PO4POM", "PO4DOM",
    "PO4OM",   "PO4SED",  "PO4SOD",  "PO4SET", "NH4NITR", "NH4AR",  "NH4AG",  "NH4AP",  "NH4ER",  "NH4EG",
    "NH4EP",   "NH4POM",  "NH4DOM",  "NH4OM",  "NH4SED",  "NH4SOD", "NO3DEN", "NO3AG",  "NO3EG",  "NO3SED",
    "DSIAG",   "DSIEG",   "DSIPIS",  "DSISED", "DSISOD",  "DSISET", "PSIAM",  "PSINET", "PSIDK",  "FESET",
    "FESED",   "LDOMDK",  "LRDOM",   "RDOMDK", "LDOMAP",  "LDOMEP", "LPOMDK", "LRPOM",  "RPOMDK", "LPOMAP",
    "LPOMEP",  "LPOMSET", "RPOMSET", "CBODDK", "DOAP",    "DOAR",   "DOEP",   "DOER",   "DOPOM",  "DODOM",
    "DOOM",    "DONITR",  "DOCBOD",  "DOREAR", "DOSED",   "DOSOD",  "TICAG",  "TICEG",  "SEDDK",  "SEDAS",
    "SEDLPOM", "SEDSET",  "SODDK",
};

namespace {

// The two texts of one entry of the constituent order: its name and its row label. A group entry
// stands `count` times, each followed by its number within the group.
struct Entry {
    // Points into a static string or literal inside Build, so the view stays valid for the whole
    // run.
    std::string_view name;
    // The row label; a group's labels get the same number suffix as its names.
    std::string_view label;
    int32_t count = -1;  // -1: a single constituent
};

// Puts lead blanks before the text and trail blanks after it. Padded(5, "Phosphate, g/m^3", 5)
// gives 5 blanks, the 16 characters, then 5 blanks: 26 in all.
std::string Padded(int lead, std::string_view text, int trail) {
    return std::string(static_cast<size_t>(lead), ' ') + std::string(text) +
           std::string(static_cast<size_t>(trail), ' ');
}

// Lays out the constituent order once and turns each entry into strings through take, which picks
// either the name or the label. Both public lists therefore come from one order and always match
// in length and position. A group entry expands into count strings numbered 1 to count. A count of
// 0 drops the group, and a negative count is read as a single entry and yields one unnumbered
// string.
template <class Take>
std::vector<std::string> Build(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal, int32_t nzoo, Take take) {
    // Names with their padding spelled out; the number of blanks matters to the graph settings file.
    static const std::string tds = "TDS g/m^3 or Salinity kg/m^3";
    // Group names end in "#" with no trailing blanks, so the member number follows it directly.
    static const std::string generic = "Generic Constituent,g/m^3, #";
    static const std::string solids = Padded(1, "Suspended solids,g/m^3, #", 0);
    // Ten single constituents; element k pairs with labels1[k].
    static const std::string fixed1[10] = {
        Padded(5, "Phosphate, g/m^3", 5),          Padded(5, "Ammonium,  g/m^3", 5),
        Padded(2, "Nitrate-Nitrite, g/m^3", 2),    Padded(1, "Dissolved silica, g/m^3", 2),
        Padded(0, "Particulate silica, g/m^3", 1), Padded(5, "Total iron, g/m^3", 4),
        Padded(5, "Labile DOM, g/m^3", 4),         Padded(3, "Refractory DOM, g/m^3", 2),
        Padded(5, "Labile POM, g/m^3", 4),         Padded(3, "Refractory POM, g/m^3", 2),
    };
    // The three BOD groups all take nbod, so each one appears nbod times in a row: BOD1..n, then
    // BODP1..n, then BODN1..n.
    static const std::string cbod = Padded(8, "CBOD, g/m^3,     #", 0);
    static const std::string cbodp = Padded(7, "CBODP, g/m^3,     #", 0);
    static const std::string cbodn = Padded(7, "CBODN, g/m^3,     #", 0);
    static const std::string algae = Padded(5, "Algae,  g/m^3,      #", 0);
    static const std::string fixed2[3] = {
        Padded(2, "Dissolved oxygen, g/m^3", 1),
        Padded(1, "Inorganic carbon, g/m^3", 2),
        Padded(5, "Alkalinity, g/m^3", 4),
    };
    static const std::string zoo = Padded(4, "Zooplankton, g/m^3,      #", 0);
    // Eight single constituents, paired element by element with labels3.
    static const std::string fixed3[8] = {
        Padded(2, "Labile DOM-P , g/m^3", 4), Padded(1, "Refractory DOM-P , g/m^3", 4),
        Padded(2, "Labile POM-P , g/m^3", 4), Padded(1, "Refractory POM-P , g/m^3", 4),
        Padded(2, "Labile DOM-N , g/m^3", 4), Padded(1, "Refractory DOM-N , g/m^3", 4),
        Padded(2, "Labile POM-N , g/m^3", 4), Padded(2, "Refractory POM-N , g/m^3", 4),
    };
    static const std::string_view labels1[10] = {"PO4", "NH4",  "NO3",  "DSI",  "PSI",
                                                 "FE",  "LDOM", "RDOM", "LPOM", "RPOM"};
    static const std::string_view labels2[3] = {"DO", "TIC", "ALK"};
    static const std::string_view labels3[8] = {"LDOM-P", "RDOM-P", "LPOM-P", "RPOM-P",
                                                "LDOM-N", "RDOM-N", "LPOM-N", "RPOM-N"};

    // The file order is: TDS, the generic and solids groups, ten fixed constituents, the three BOD
    // groups, the algae group, three fixed, the zooplankton group, then eight fixed. With
    // non-negative counts the result has 22 + ngc + nss + 3*nbod + nal + nzoo entries; with every
    // count at 1 that is 29.
    std::vector<Entry> order;
    // No count is given, so it keeps the default -1 and is emitted once without a number.
    order.push_back({tds, "TDS"});
    order.push_back({generic, "Gen", ngc});
    order.push_back({solids, "ISS", nss});
    for (int k = 0; k < 10; ++k) order.push_back({fixed1[k], labels1[k]});
    order.push_back({cbod, "BOD", nbod});
    order.push_back({cbodp, "BODP", nbod});
    order.push_back({cbodn, "BODN", nbod});
    order.push_back({algae, "ALG", nal});
    for (int k = 0; k < 3; ++k) order.push_back({fixed2[k], labels2[k]});
    order.push_back({zoo, "ZOO", nzoo});
    for (int k = 0; k < 8; ++k) order.push_back({fixed3[k], labels3[k]});

    std::vector<std::string> out;
    for (const Entry& e : order) {
        if (e.count < 0) {
            out.push_back(std::string(take(e)));
            continue;
        }
        // The number is appended after take's text. With ngc = 2 the generic group yields names
        // ending "#1" and "#2", and labels "Gen1" and "Gen2".
        for (int32_t k = 1; k <= e.count; ++k) out.push_back(std::string(take(e)) + std::to_string(k));
    }
    return out;
}

}  // namespace

// Full constituent names in file order, padding included. Index i names the constituent whose row
// label is index i of ConstituentLabels for the same counts.
std::vector<std::string> ConstituentNames(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal, int32_t nzoo) {
    return Build(ngc, nss, nbod, nal, nzoo, [](const Entry& e) { return e.name; });
}

std::vector<std::string> ConstituentLabels(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal,
                                           int32_t nzoo) {
    // Short row labels, in the same order and count as ConstituentNames.
    return Build(ngc, nss, nbod, nal, nzoo, [](const Entry& e) { return e.label; });
}

}  // namespace GlobalParamNames
