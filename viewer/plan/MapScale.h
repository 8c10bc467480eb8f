// The plan's map-scale box: a bar of six segments titled "Map Scale" and, unless the branches are
// drawn on their simplified angles, a north arrow.
//
// The bar's unit is a power of ten of map units near a quarter of the map units per inch, or a whole
// multiple of it when one segment would be shorter than 0.15 in (the first multiple reaching 0.27 in),
// or half of it when the box would be wider than 2.5 in. The arithmetic is in single precision, as the
// box's edge cases are decided there (300 map units per inch gives a box of exactly 2.5 in, kept).
// The distances under the bar are measured on the target they are drawn on and thinned so that they
// never run into each other.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Chart.h"

namespace PlanView {

struct MapScaleBar {
    float unit = 0;      // map units of one bar segment
    float segment = 0;   // inches of one bar segment
    float boxWidth = 0;  // inches
    // The label of the tick at the end of segment i (0 .. 6): unit x i as plain text.
    std::string Label(int i) const;
};

// The segment ends (0 .. 6) whose ticks carry their distance. Each label ends kMapScaleLabelShift short
// of its tick, so it runs back over the bar towards the label before it: every second end is labelled while each label keeps
// kMapScaleLabelGap clear of the one before (`width` measures a label in inches), else every third,
// else only the two ends of the bar, else the far end alone.
constexpr double kMapScaleLabelGap = 0.08, kMapScaleLabelShift = 0.03;

// The room between the north arrow's "N" and the box's left edge, inches.
constexpr double kNorthArrowClearance = 0.04;
std::vector<int> MapScaleLabelledEnds(const MapScaleBar& bar, const std::function<double(const std::string&)>& width);

// The bar for a drawing of `scale` map units per inch; none for a scale that is 0, negative or no
// number (a drawing of nothing).
std::optional<MapScaleBar> MapScaleFor(double scale);

enum class MapScaleSurface {
    Page,     // a box on the printed page or the metafile: back colour, outlined
    Picture,  // its own picture in the window (the caller sizes it to the box width): panel grey
};

// Draws the box with its lower-left corner at (left, bottom) and the given height on the chart's
// current target (world units inches, y upward); no north arrow when northArrow is off. Returns the
// box width, or nothing (and draws nothing) for a scale MapScaleFor refuses.
std::optional<double> DrawMapScale(Plotting_Module::Chart& chart, double left, double bottom, double height,
                                   double scale, bool northArrow, MapScaleSurface surface);

}  // namespace PlanView
