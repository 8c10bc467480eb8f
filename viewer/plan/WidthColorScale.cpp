/*
 * Turns a range of cell widths into a banded colour scale and draws its legend. AutoWidthRange
 * fills an empty range from a file's widths. BuildWidthBands then derives the band count, colours
 * and limit texts from MinValue, MaxValue and Interval, so it must run again after any change to
 * the range. WidthClassesOf and DrawWidthLegend read only what BuildWidthBands wrote. Limits
 * travel as text: BandLimitText writes them (ToText writes the bottom) and WidthClassesOf parses
 * them back.
 */
#include "WidthColorScale.h"

#include <algorithm>
#include <cmath>

#include "Formatting.h"
#include "ModelArrays.h"
#include "PostDrawing.h"

namespace PlanView {

namespace {

constexpr double kBandsOfAutoRange = 20;

// The first of 1, 2 and 5 times a power of ten not below `step`; 1 for no positive step.
double NiceStep(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 1;
    // The power of ten at or below the step, so 1 times it never exceeds the step and the search
    // ends by the next power at the latest: 0.37 tries 0.1 and 0.2, then returns 0.5; 7 tries 1, 2
    // and 5, then returns 10.
    double power = std::pow(10.0, std::floor(std::log10(step)));
    // A step a hair above a nice number (a sum's rounding) stays that number.
    const double tolerance = 1e-9;
    for (;;) {
        for (const double m : {1.0, 2.0, 5.0}) {
            if (m * power >= step * (1 - tolerance)) return m * power;
        }
        power *= 10;
    }
}

}  // namespace

std::string BandLimitText(double value) {
    std::string text = General_Utilities::FormatFixed(value, 5, 0);
    while (!text.empty() && text.back() == '0') text.pop_back();  // the point stays: "20."
    // Text that strips down to minus zero is written as plain zero.
    if (text == "-0.") text = "0.";
    return text;
}

void AutoWidthRange(WidthColorScale& scale, const LinkageFile& file) {
    if (scale.MinValue != 0 || scale.MaxValue != 0) return;
    double lowest = 9999, highest = -9999;
    for (int i = 1; i <= file.IMX(); ++i) {
        for (int k = 1; k <= file.KMX(); ++k) {
            const double w = file.CellWidth(k, i);
            if (w < lowest) lowest = w;
            if (w > highest) highest = w;
        }
    }
    if (lowest > highest) lowest = highest = 0;  // a grid without cells
    scale.MinValue = lowest;
    // Example: widths 3 to 41 span 38, a twentieth of that is 1.9 and the step is 2, giving
    // MinValue 3 and MaxValue 43. With no cells the span is 0, the step 1 and the range 0 to 20.
    scale.Interval = NiceStep((highest - lowest) / kBandsOfAutoRange);
    scale.MaxValue = lowest + kBandsOfAutoRange * scale.Interval;
    scale.RangesSet = true;
}

void BuildWidthBands(WidthColorScale& scale) {
    scale.Ascending = scale.MaxValue > scale.MinValue;
    // An Interval of 0 makes the ratio infinite or NaN, which the finiteness test turns into no
    // band. A reversed range gives a negative count, clamped at -1, which the code below and
    // WidthClassesOf treat as no band.
    const double ratio = (scale.MaxValue - scale.MinValue) / scale.Interval;
    scale.BandCount = 0;
    if (std::isfinite(ratio)) {
        // Rounding is half to even: 20.5 gives 20 bands and 21.5 gives 22. A count above 30 is cut
        // to 30.
        const double n = General_Utilities::RoundHalfEven(ratio);
        scale.BandCount = static_cast<int16_t>(std::clamp(n, -1.0, double(WidthColorScale::kMaxBands)));
    }
    scale.BandLimits.fill(std::string());
    scale.BandColors.fill(0);
    // The bottom is a cell width or a number of the dialog, both singles: written as such ("12.3").
    scale.BandLimits[0] = std::string(
        General_Utilities::TrimBlanks(General_Utilities::ToText(static_cast<float>(scale.MinValue))));
    scale.BandColors[0] = General_Utilities::Rgb(128, 128, 128);
    const int n = scale.BandCount;
    if (n <= 0) return;
    // 1 / n is taken as a single and widened again for each band, so every fraction carries the
    // single's rounding. For 20 bands, 0.05f is a hair above 0.05, so band 5's fraction is
    // 0.2500000037 and it fails the first-quarter test.
    const float r = static_cast<float>(1.0 / n);
    std::array<bool, 4> started{};
    for (int v = 1; v <= n; ++v) {
        const double f = v * static_cast<double>(r);
        float fs = static_cast<float>(f);
        const int quarter = f <= 0.25 ? 0 : fs <= 0.5f ? 1 : fs <= 0.75f ? 2 : 3;
        const float base = 0.25f * static_cast<float>(quarter);
        // The first band that lands in a quarter starts at the quarter's base, so its position p
        // within the quarter is 0 and it takes the quarter's first stop colour.
        if (!started[static_cast<size_t>(quarter)]) {
            fs = base;
            started[static_cast<size_t>(quarter)] = true;
        }
        const float p = fs - base;
        // Quarter q ramps from stop 2q + 1 to stop 2q + 2: quarter 0 uses stops 1 and 2, and
        // quarter 3 uses stops 7 and 8.
        const int first = 2 * quarter + 1, second = first + 1;
        scale.BandColors[static_cast<size_t>(v)] =
            General_Utilities::Rgb(ModelArrays::RampComponent(p, 3, first, second),
                                   ModelArrays::RampComponent(p, 2, first, second),
                                   ModelArrays::RampComponent(p, 1, first, second));
        scale.BandLimits[static_cast<size_t>(v)] = BandLimitText(scale.MinValue + v * scale.Interval);
    }
}

QXPrePro_Module::WidthClasses WidthClassesOf(const WidthColorScale& scale) {
    QXPrePro_Module::WidthClasses classes;
    classes.ascending = scale.Ascending;
    const int n = std::max<int>(scale.BandCount, 0);
    for (int v = 0; v <= n; ++v) {
        // Bounds are parsed back from the limit texts, so the grid compares against the same
        // rounded values the legend shows. A BandCount of 0 or less still yields one bound and the
        // grey colour.
        classes.bounds.push_back(General_Utilities::Val(scale.BandLimits[static_cast<size_t>(v)]));
        classes.colours.push_back(scale.BandColors[static_cast<size_t>(v)]);
    }
    return classes;
}

double WidthLegendWidth(Plotting_Module::Chart& chart, const WidthColorScale& scale, double pictureWidth) {
    const double title = chart.MeasureTextRecord(scale.AxisLabel, 11, chart.DefaultFont, true, false).width;
    return pictureWidth < title ? 1.1 * title : pictureWidth;
}

std::vector<int> LabelledLimits(int bandCount, double bandHeight, double labelHeight) {
    std::vector<int> limits{0};
    if (bandCount <= 0) return limits;
    int every = 1;
    if (bandHeight > 0 && labelHeight > bandHeight)
        every = static_cast<int>(std::ceil(labelHeight / bandHeight - 1e-9));
    for (int v = every; v <= bandCount; v += every) limits.push_back(v);
    return limits;
}

void DrawWidthLegend(Plotting_Module::Chart& chart, const WidthColorScale& scale, double left, double bottom,
                     double width, double height) {
    const std::string& font = chart.DefaultFont;
    // The legend's own units to the target's.
    const double sx = width / 0.5, sy = height / 5.0;
    const auto X = [&](double u) { return left + u * sx; };
    const auto Y = [&](double v) { return bottom + v * sy; };
    chart.SetPenProperty(General_Utilities::ColorBlack, "C");
    chart.PlotText(X(0.22), Y(4.9), scale.BandLimits[0], 10, font, 0, false, false, 2);
    const int n = scale.BandCount;
    if (n > 0) {
        const double dy = 4.0 / n;
        const std::vector<int> labelled =
            LabelledLimits(n, dy * sy, chart.MeasureTextRecord("0", 10, font, false, false).height);
        size_t next = 1;  // limit 0 is written above
        double y = 4.9;
        for (int v = 1; v <= n; ++v) {
            QXPost_Module::FillCell(chart, X(0.05), Y(y - dy), X(0.2), Y(y), scale.BandColors[static_cast<size_t>(v)],
                                    General_Utilities::ColorBlack);
            // labelled is ascending, so one index walking it alongside v finds each labelled limit
            // exactly once.
            if (next < labelled.size() && labelled[next] == v) {
                ++next;
                chart.SetPenProperty(General_Utilities::ColorBlack, "C");
                chart.PlotText(X(0.22), Y(y - dy), scale.BandLimits[static_cast<size_t>(v)], 10, font, 0, false, false,
                               2);
            }
            y -= dy;
        }
    }
    chart.SetPenProperty(General_Utilities::ColorBlack, "C");
    chart.PlotText(X(0.25), Y(0.4), scale.AxisLabel, 11, font, 0, true, false, 5);
}

}  // namespace PlanView
