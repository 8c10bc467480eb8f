// Linear and logarithmic axes, laid out in world units before anything is drawn.
//
// An axis is drawn from a private copy of its `ValueAxis` record, so the caller's record never
// changes. The layout lists, in drawing order, the pens to select, the lines to draw (each a move to
// its first point and a draw to its second) and the labels to draw with their alignment codes; the
// chart engine then paints that list on whatever target it draws to. World units are inches of the
// page with y upward, so the fixed sizes below are inches: major ticks (t/2 + 0.075) s long and minor
// ticks (t/2 + 0.0375) s, t being the axis line's thickness and s the size scale.
//
// The Position argument says where ticks, labels and title go: from -99 to -10 and from 10 to 99
// ticks and labels lie on the same side (outside the plot), from -9 to -1 and 1 to 9 on opposite
// sides (ticks inside); negative values put labels below a horizontal axis and left of a vertical
// one. Position 0 draws neither ticks nor labels, and a magnitude of 100 or more ticks without labels.
//
// Linear axes: the major increment 0 is a fifth of the range and the minor increment 0 half the major
// one; with `Auto` off the values pass through the conversion slope * v + offset, and a scale factor n
// divides them by 10^n (the title then says so when `ShowFactor` is set). More than 1000 major
// intervals draw nothing and say why; more than kMaxMinorTicks minor ticks are left out, so that an
// interval tiny against its range can neither hang the program nor exhaust its memory. Labels never
// overlap: when the widest label (the label height on a vertical axis) does not fit between two major
// ticks, only every second, third, ... tick from the first is labelled.
//
// Logarithmic axes: one decade tick labelled "10" with a raised exponent per power of ten from the
// rounded exponent of `LogMin` to that of `LogMax`, and minor ticks at 2 to 9 times each power with
// `LogTicks`. A bound of 0 or below, or equal rounded exponents, leave no decade to divide the axis
// into: such an axis draws its line and title only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "StyleRecords.h"

namespace Plotting_Module {

inline constexpr int kMaxMajorIntervals = 1000;
inline constexpr int kMaxMinorTicks = 20000;

struct AxisStep {
    enum class Kind : uint8_t { Pen, Line, Label };
    Kind kind = Kind::Line;
    LineStyle pen;                          // Pen: the style to select
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Line: from (x1, y1) to (x2, y2); Label: at (x1, y1)
    TextStyle label;                        // Label: caption, style, angle and alignment code
};

// What an axis draws. When nothing is drawn, `message` says why for the user (empty when the failure
// is a quiet one: `errorFlag` then tells the caller).
struct AxisLayout {
    std::vector<AxisStep> steps;
    bool errorFlag = false;
    std::string message;
    // Counts the layout settled on.
    int majorTicks = 0, minorTicks = 0, labels = 0, gridLines = 0;
};

// Width and height, in world units, of a text style's caption in its font and size as the current
// target draws it. It may raise a size of 2 points or less to 2, as drawing does.
using TextMeasurer = std::function<void(TextStyle& style, double& width, double& height)>;

struct AxisContext {
    std::string_view defaultFont = "Arial";
    Colour gridGrey = General_Utilities::ColorGrey;  // the default grid colour
    TextMeasurer measure;
};

// A horizontal axis from (X0, Y0) to (X0 + |Length|, Y0); labelGap is extra room between the ticks and
// the labels; grid lines run gridLength up from the axis (0: none). A record with `LogAxis` set is laid
// out as a logarithmic axis.
AxisLayout LayoutXAxis(double X0, double Y0, double Length, const ValueAxis& axis, double labelGap,
                       double gridLength, double sizeScale, int position, const AxisContext& context);
// A vertical axis from (X0, Y0) to (X0, Y0 + Length); grid lines run gridLength to the right.
AxisLayout LayoutYAxis(double X0, double Y0, double Length, const ValueAxis& axis, double gridLength,
                       double sizeScale, int position, const AxisContext& context);

// The room a vertical axis at `position` (negative: labels and title on its left) takes left of its
// line for its labels and its upright title, in world units: the left margin a plot must leave so that
// the title stands whole on the page, left of the widest label.
double YAxisLeftRoom(const ValueAxis& axis, double sizeScale, int position, const AxisContext& context);

// The fewest decimals with which each tick of min, min + major, ... up to max reads as its own value
// (within a hundredth of the step), so that no label stands beside another tick's value and no two
// labels read alike: 6 .. 20 by 2.8 needs 1 ("8.8"), 0 .. 0.6 by 0.1 needs 1, 0 .. 100 by 20 none.
inline constexpr int kMaxTickDecimals = 8;
int TickDecimals(double min, double max, double major);
// The same for the ticks an axis record shows: its range converted (slope and offset, when not
// automatic) and divided by its scale factor, as the axis labels them.
int TickDecimals(const ValueAxis& axis);

// The label text of a tick value. decimals -999 asks for the number of decimals to be chosen (from
// the axis's `LabelDecimals`, or when that is -999 from its major increment: none for a whole number,
// else one more than the magnitude of its decimal exponent, one more again below 1, so 0.25 and 2.5
// give 2 and 0.05 gives 3); the choice is stored back into decimals.
std::string FormatAxisLabel(double value, const ValueAxis& axis, int& decimals);

}  // namespace Plotting_Module
