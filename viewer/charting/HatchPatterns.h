// The six hatch codes of line and fill styles (0 horizontal, 1 vertical, 2 forward diagonal, 3 backward
// diagonal, 4 cross, 5 diagonal cross) and the Qt patterns that draw them, in one table for the chart's
// painting and for the metafile recording that reads the patterns back as codes.
#pragma once

#include <QBrush>
#include <array>
#include <cstddef>

namespace Plotting_Module {

inline constexpr std::array<Qt::BrushStyle, 6> kHatchPatterns = {Qt::HorPattern,   Qt::VerPattern,
                                                                 Qt::FDiagPattern, Qt::BDiagPattern,
                                                                 Qt::CrossPattern, Qt::DiagCrossPattern};

// The pattern of a hatch code; a solid brush for a code outside 0 to 5.
inline Qt::BrushStyle HatchPattern(int hatch) {
    return hatch >= 0 && hatch < 6 ? kHatchPatterns[static_cast<size_t>(hatch)] : Qt::SolidPattern;
}

// The hatch code of a pattern; -1 for any other brush.
inline int HatchCode(Qt::BrushStyle style) {
    for (size_t i = 0; i < kHatchPatterns.size(); ++i)
        if (kHatchPatterns[i] == style) return static_cast<int>(i);
    return -1;
}

}  // namespace Plotting_Module
