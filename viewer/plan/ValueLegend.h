// The values legend of the plan in results mode: the parameter's name and units, the time step's day
// and calendar date, and nine colour boxes from the low to the high end of the colour range with ten
// numbers, each box carrying the colour of the number at its lower edge.
//
// The legend is as wide as its widest line (title lines at 10 points bold, numbers beside the boxes)
// and 0.35 in more, so no line runs past its frame.
//
// Laid out in plain data (inches relative to the legend's top-left corner, y upward, so every y is 0 or
// below), then painted at any place of any target. Sizes marked s in the layout scale with the chart's
// text scale. Numbers are written in the short form of a single (a blank before a value that is not
// negative, no zero before the point: " .5") or, with the contour legends' fixed precision, with that
// many decimals after a point that is always there ("5." with none, ".50" with two).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Chart.h"
#include "ColourRamp.h"

namespace PlanView {

using General_Utilities::Colour;

struct ValueLegendInput {
    std::string parameter;  // T1: the chosen parameter's name
    std::string units;      // T2, left out when empty
    float jday = 0;         // the model day of the time step shown
    int16_t startYear = 0;  // the year whose 1 January is model day 1
    bool fixedDecimals = false;  // `LegendPrecisionOpt`
    int16_t decimals = 2;        // `LegendPrecision`
    float lo = 0, hi = 0;        // the colour range
    bool noData = false;         // no value to show: one no-data box in place of the nine
};

struct LegendText {
    double x = 0, y = 0;
    std::string text;
    float size = 8;
    bool bold = false;
    int16_t alignment = 2;  // the chart's alignment codes
};
struct LegendBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Colour fill = 0;
};

struct ValueLegend {
    double width = 0, height = 0;
    std::vector<LegendText> texts;
    std::vector<LegendBox> boxes;
};

// A number of the legend (see above).
std::string LegendNumber(float value, bool fixedDecimals, int decimals);
// The calendar date of a model day (ModelDays.h), "yyyy-mmm-dd hh:nn".
std::string LegendDate(float jday, int startYear);

// Width and height of a text at a size (points), bold or not, in inches.
using TextMeasure = std::function<Plotting_Module::TextExtent(const std::string& text, float size, bool bold)>;

ValueLegend LayoutValueLegend(const ValueLegendInput& input, double textScale, const TextMeasure& measure);
// The same, measured on the chart's current target.
ValueLegend LayoutValueLegend(Plotting_Module::Chart& chart, const ValueLegendInput& input);

// Paints the legend with its top-left corner at (left, top); `framed` first draws its white box
// outlined in black (on a page; in its own picture the picture is the box).
void DrawValueLegend(Plotting_Module::Chart& chart, const ValueLegend& legend, double left, double top,
                     bool framed);

}  // namespace PlanView
