// The words a keyword field of the control file takes: the switches ("ON", "OFF") and the keyword
// lists of the cards. The card reader notes a field that holds another word (a line read out of step
// shows one: "0     OF" where "OFF" stood), and the forms offer these words in their lists.
#pragma once

#include <span>
#include <string_view>

namespace Keywords {

// The words of one field, in the order a list offers them. Empty: a free text.
using Set = std::span<const std::string_view>;

inline constexpr std::string_view kOnOff[] = {"ON", "OFF"};
inline constexpr std::string_view kTermEt[] = {"TERM", "ET"};
inline constexpr std::string_view kQuickestUltimateUpwind[] = {"QUICKEST", "ULTIMATE", "UPWIND"};
inline constexpr std::string_view kFreshSalt[] = {"FRESH", "SALT"};
inline constexpr std::string_view kRectTrap[] = {"RECT", "TRAP"};
inline constexpr std::string_view kEddyViscosity[] = {"RNG", "QX", "QXN", "PARAB", "NICK", "TKE", "TKE1"};
inline constexpr std::string_view kSimpleDetail[] = {"SIMPLE", "DETAIL"};
inline constexpr std::string_view kExpImp[] = {"EXP", "IMP"};
inline constexpr std::string_view kMannChezy[] = {"MANN", "CHEZY"};
inline constexpr std::string_view kPointLine[] = {"POINT", "LINE"};
inline constexpr std::string_view kGateVariable[] = {"ZGT", "B", "FLOW"};
inline constexpr std::string_view kDownLat[] = {"DOWN", "LAT"};
inline constexpr std::string_view kPlacement[] = {"DISTR", "SPECIFY", "DENSITY"};
inline constexpr std::string_view kWaterBodyType[] = {"RIVER", "LAKE", "ESTUARY"};

}  // namespace Keywords
