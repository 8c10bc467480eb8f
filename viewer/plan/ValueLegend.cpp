#include "ValueLegend.h"

#include <algorithm>

#include "Formatting.h"
#include "ModelDays.h"
#include "PlanValues.h"

namespace PlanView {

using General_Utilities::ColorBlack;
using General_Utilities::ColorWhite;

std::string LegendNumber(float value, bool fixedDecimals, int decimals) {
    if (!fixedDecimals) return (value >= 0 ? " " : "") + General_Utilities::ToText(value);
    std::string text = General_Utilities::FormatFixed(value, decimals, 0);
    if (decimals <= 0) text += '.';
    // No zero before the point: ".50", "-.50".
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() > start + 1 && text[start] == '0' && text[start + 1] == '.') text.erase(start, 1);
    return text;
}

std::string LegendDate(float jday, int startYear) {
    return General_Utilities::FormatDate(General_Utilities::ModelDate(jday, startYear), "yyyy-mmm-dd hh:nn");
}

ValueLegend LayoutValueLegend(const ValueLegendInput& in, double textScale, const TextMeasure& measure) {
    const double s = textScale > 0.01 ? textScale : 1;
    ValueLegend legend;
    const std::string t1 = in.parameter;
    const std::string t3 = "Date: " + General_Utilities::FormatGrouped(in.jday, 3);
    const std::string t4 = LegendDate(in.jday, in.startYear);
    const auto number = [&](float v) { return LegendNumber(v, in.fixedDecimals, in.decimals); };
    const float widest = in.fixedDecimals ? std::max(in.lo, in.hi) : in.hi;
    const double wv = measure(number(widest), 8, false).width;
    // Every title line counts, the units and the calendar date too: the date line is often the widest.
    double wt = 0;
    for (const std::string* line : {&t1, &in.units, &t3, &t4})
        if (!line->empty()) wt = std::max(wt, measure(*line, 10, true).width);
    const double h = 1.1 * measure(t1, 10, true).height;
    legend.width = std::max(wt, wv + 0.25 * s) + 0.35 * s;
    legend.height = 4 * h + 9 * 0.125 * s + 0.25 * s;

    // Title lines, centred, each hanging from its y.
    const double xc = legend.width / 2;
    double y = 0;
    legend.texts.push_back({xc, y, t1, 10, true, 6});
    if (!in.units.empty()) {
        y -= h;
        legend.texts.push_back({xc, y, in.units, 10, true, 6});
    }
    y -= h;
    legend.texts.push_back({xc, y, t3, 10, true, 6});
    y -= h;
    legend.texts.push_back({xc, y, t4, 10, true, 6});

    // The boxes from the bottom up, a number at the lower edge of each and one at the top of the last.
    const double x = 0.02, bw = 0.35 * s, bh = 0.125 * s;
    double yb = -legend.height + 0.1 * s;
    const double wb = measure(number(in.hi), 8, true).width;
    const auto numberAt = [&](float v, double at) {
        if (in.fixedDecimals)
            legend.texts.push_back({x + wb + bw + 0.2 * s, at, number(v), 8, false, 8});
        else
            legend.texts.push_back({x + bw + 0.1 * s, at, number(v), 8, false, 2});
    };
    if (in.noData) {
        legend.boxes.push_back({x, yb, x + bw, yb + bh, kNoDataColour});
        legend.texts.push_back({x + bw + 0.1 * s, yb + bh / 2, "No data", 8, false, 2});
        return legend;
    }
    // Each number from the low end by whole steps rather than by adding steps up, so that the last is
    // the high end itself and not a sum nine roundings away from it.
    const float step = (in.hi - in.lo) / 9;
    for (int k = 0; k < 9; ++k) {
        const float v = in.lo + static_cast<float>(k) * step;
        legend.boxes.push_back({x, yb, x + bw, yb + bh, General_Utilities::ValueToColor(v, in.lo, in.hi, false, false)});
        numberAt(v, yb);
        yb += bh;
    }
    numberAt(in.hi, yb);
    return legend;
}

ValueLegend LayoutValueLegend(Plotting_Module::Chart& chart, const ValueLegendInput& input) {
    return LayoutValueLegend(input, chart.State.TextScale, [&chart](const std::string& text, float size, bool bold) {
        return chart.MeasureTextRecord(text, size, chart.DefaultFont, bold, false);
    });
}

void DrawValueLegend(Plotting_Module::Chart& chart, const ValueLegend& legend, double left, double top,
                     bool framed) {
    const auto box = [&](double x0, double y0, double x1, double y1, Colour fill) {
        const double xs[] = {x0, x1, x1, x0, x0};
        const double ys[] = {y0, y0, y1, y1, y0};
        chart.DrawPolygon(xs, ys, fill, -1, ColorBlack);
    };
    chart.SetPen(ColorBlack, 0.01, 0);
    if (framed) box(left, top, left + legend.width, top - legend.height, ColorWhite);
    for (const LegendBox& b : legend.boxes) box(left + b.x0, top + b.y0, left + b.x1, top + b.y1, b.fill);
    chart.SetPenProperty(ColorBlack, "C");
    for (const LegendText& t : legend.texts)
        chart.PlotText(left + t.x, top + t.y, t.text, t.size, chart.DefaultFont, 0, t.bold, false, t.alignment);
}

}  // namespace PlanView
