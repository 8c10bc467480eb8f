// The width colour scale of the branch profile's cells and its legend: a range of cell widths cut into
// equal bands (at most 30), each with a colour of the blue, green, yellow and red ramp.
//
// Automatic range: while both ends are 0, the range is computed from the file shown: the bottom is its
// smallest cell width (cells without water count, with width 0), the step the first of 1, 2 or 5 times
// a power of ten that is not below a twentieth of the widths' span (1 when they have none), and the top
// the bottom plus 20 steps, so every width lies within the 20 bands. The range is then kept for the
// program's life, for every file and branch, until the user sets both ends to 0 again.
//
// Band colours. The bands are spread over the ramp's four quarters (colour stops 1-2, 3-4, 5-6, 7-8);
// a band's quarter comes from its upper fraction v / n, the first test on the exact product of v and
// 1 / n taken as a single, the others on its single-precision copy, and the first band of each quarter
// takes the quarter's start colour exactly (so 20 bands put band 5 into the second quarter and bands 10
// and 15 into the second and third).
//
// Band limits are kept as the legend writes them, "####0.#####" (at least one whole digit, at most five
// decimals, the point always there: 20 gives "20."), and read back as numbers by whoever compares.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "BranchCells.h"
#include "Chart.h"
#include "LinkageFile.h"

namespace PlanView {

using General_Utilities::Colour;

struct WidthColorScale {
    static constexpr int kMaxBands = 30;

    double MinValue = 0, MaxValue = 0, Interval = 0;
    bool RangesSet = false;  // the range was computed automatically once
    int16_t BandCount = 0;   // 0 or less: no band
    bool Ascending = false;
    std::string AxisLabel = "Width  (m)";
    std::array<Colour, kMaxBands + 1> BandColors{};      // 0: grey; 1 .. BandCount the bands
    std::array<std::string, kMaxBands + 1> BandLimits{};  // 0: MinValue; v: MinValue + v x Interval
};

// The automatic range from the file's cell widths, only while MinValue and MaxValue are both 0.
void AutoWidthRange(WidthColorScale& scale, const LinkageFile& file);

// Rebuilds BandCount, Ascending, BandLimits and BandColors from the range.
void BuildWidthBands(WidthColorScale& scale);

// The band limits and colours as the cell grid reads them.
QXPrePro_Module::WidthClasses WidthClassesOf(const WidthColorScale& scale);

// "####0.#####".
std::string BandLimitText(double value);

// The width the legend needs, inches: its title's width at 11 points bold times 1.1, when that is wider
// than pictureWidth; else pictureWidth.
double WidthLegendWidth(Plotting_Module::Chart& chart, const WidthColorScale& scale, double pictureWidth);

// The band limits the legend writes (0 the first, v the lower edge of band v): the first, and every
// k-th after it, k the fewest bands whose height (bandHeight, inches) holds a label (labelHeight), so
// that no two labels run into each other ("100." over "200.").
std::vector<int> LabelledLimits(int bandCount, double bandHeight, double labelHeight);

// Draws the legend into a box of the chart's current target (world units inches, y upward) with its
// lower-left corner at (left, bottom), width x height inches, laid out in the legend's own units, x 0
// (left) to 0.5 and y 5 (top) to 0: the first limit at y 4.9, then the bands downwards, the labelled
// limits (LabelledLimits) at the lower edges of their bands, and the title below them. Without a band
// only the first limit and the title.
void DrawWidthLegend(Plotting_Module::Chart& chart, const WidthColorScale& scale, double left, double bottom,
                     double width, double height);

}  // namespace PlanView
