// How the contour view marks its data points (one record for model points, one for measured points),
// and how the project file keeps such a record.
#pragma once

#include <string_view>

#include "IniStore.h"
#include "StyleRecords.h"

struct PostStyle {
    SeriesStyle Series;  // line and symbol; keys prefix + "Line_"
    TextStyle Label;     // value labels; keys prefix + "Label_"
    bool ShowSymbols = false;
    bool ShowLabels = false;
};

namespace QXPost_Module {

// Keys prefix & "ShowSymbols", prefix & "ShowLabels", then the series and label styles.
void SavePostStyle(IniStore& store, std::string_view section, std::string_view prefix,
                   const PostStyle& style);
// Missing keys keep the record's current values.
void LoadPostStyle(const IniStore& store, std::string_view section, std::string_view prefix, PostStyle& style,
                   std::string_view defaultFont);

}  // namespace QXPost_Module
