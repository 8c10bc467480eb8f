// The fixed name and code tables of the global parameters, and the constituent list they imply.
//
// Hydrodynamic print variables, derived constituents and fluxes are switched per water body by
// name: the forms show the display names, the cards label their lines with the codes. Entry i of a
// name table and of its code table belong to the same variable, and i is the first index of HPRC, CDC
// or CFC.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace GlobalParamNames {

inline constexpr int32_t kHydroCount = 15;
inline constexpr int32_t kDerivedCount = 23;
inline constexpr int32_t kFluxCount = 73;

extern const std::array<std::string_view, kHydroCount> kHydroNames;
extern const std::array<std::string_view, kHydroCount> kHydroCodes;
extern const std::array<std::string_view, kDerivedCount> kDerivedNames;
extern const std::array<std::string_view, kDerivedCount> kDerivedCodes;
extern const std::array<std::string_view, kFluxCount> kFluxNames;
extern const std::array<std::string_view, kFluxCount> kFluxCodes;

// The constituent list for the given group counts, in constituent order: TDS, the generic
// constituents, the suspended solids, ten fixed constituents, the oxygen-demand groups (all CBOD,
// then all CBODP, then all CBODN), the algae, oxygen, inorganic carbon, alkalinity, the zooplankton
// and eight organic phosphorus and nitrogen fractions. 22 + ngc + nss + 3 nbod + nal + nzoo entries.
//
// The names carry the blanks that have always padded them (they are the names of the graph settings
// file as well); the labels are the short row labels of the constituent cards.
std::vector<std::string> ConstituentNames(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal, int32_t nzoo);
std::vector<std::string> ConstituentLabels(int32_t ngc, int32_t nss, int32_t nbod, int32_t nal, int32_t nzoo);

}  // namespace GlobalParamNames
