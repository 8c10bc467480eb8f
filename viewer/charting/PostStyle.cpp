/*
 * Writes and reads a PostStyle under one section, every key name starting with the given prefix so
 * that several records can share a section. The two flags are stored as bool text. The series and
 * label styles are passed on to their own routines under sub-prefixes.
 */
#include "PostStyle.h"

#include <string>

namespace QXPost_Module {

void SavePostStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const PostStyle& style) {
    const std::string p(prefix);
    store.SetValue(section, p + "ShowSymbols", General_Utilities::BoolText(style.ShowSymbols));
    store.SetValue(section, p + "ShowLabels", General_Utilities::BoolText(style.ShowLabels));
    Plotting_Module::SaveSeriesStyle(store, section, p + "Line_", style.Series);
    Plotting_Module::SaveTextStyle(store, section, p + "Label_", style.Label);
}

void LoadPostStyle(const IniStore& store, std::string_view section, std::string_view prefix, PostStyle& style,
                   std::string_view defaultFont) {
    const std::string p(prefix);
    // A missing key reads as the empty default given here, and BoolOrDefault then keeps the flag's
    // present value.
    style.ShowSymbols =
        General_Utilities::BoolOrDefault(store.GetValue(section, p + "ShowSymbols", ""), style.ShowSymbols);
    style.ShowLabels =
        General_Utilities::BoolOrDefault(store.GetValue(section, p + "ShowLabels", ""), style.ShowLabels);
    Plotting_Module::LoadSeriesStyle(store, section, p + "Line_", style.Series);
    Plotting_Module::LoadTextStyle(store, section, p + "Label_", style.Label, defaultFont);
}

}  // namespace QXPost_Module
