#include "MapScale.h"

#include <algorithm>
#include <cmath>

#include "Formatting.h"
#include "PostDrawing.h"

namespace PlanView {

using General_Utilities::ColorBlack;
using General_Utilities::ColorWhite;

namespace {

// The window's panel colour behind the box when it is a picture of its own.
constexpr General_Utilities::Colour kPanelGrey = General_Utilities::Rgb(236, 236, 236);

}  // namespace

std::string MapScaleBar::Label(int i) const {
    return std::string(General_Utilities::TrimBlanks(General_Utilities::ToText(unit * static_cast<float>(i))));
}

std::vector<int> MapScaleLabelledEnds(const MapScaleBar& bar, const std::function<double(const std::string&)>& width) {
    const auto clear = [&](const std::vector<int>& ends) {
        for (size_t k = 1; k < ends.size(); ++k) {
            const double room = (ends[k] - ends[k - 1]) * static_cast<double>(bar.segment);
            if (width(bar.Label(ends[k])) + kMapScaleLabelGap > room) return false;
        }
        return true;
    };
    for (const std::vector<int>& ends : {std::vector<int>{0, 2, 4, 6}, std::vector<int>{0, 3, 6}})
        if (clear(ends)) return ends;
    // Only the bar's two ends; a label longer than the whole bar stands alone at its far end.
    if (clear({0, 6})) return {0, 6};
    return {6};
}

std::optional<MapScaleBar> MapScaleFor(double scale) {
    const float s = static_cast<float>(scale);
    if (!(s > 0) || !std::isfinite(s)) return std::nullopt;
    MapScaleBar bar;
    const double g = General_Utilities::RoundHalfEven(std::log10(static_cast<double>(s / 4.0f)));
    const float power = static_cast<float>(std::pow(10.0, g));
    bar.unit = power;
    bar.segment = bar.unit / s;
    if (!(bar.segment > 0) || !std::isfinite(bar.segment)) return std::nullopt;
    if (bar.segment < 0.15f) {
        int n = 1;
        while (static_cast<float>(n) * bar.segment < 0.27f) ++n;
        bar.unit = static_cast<float>(n) * power;
        bar.segment = static_cast<float>(n) * (power / s);
    }
    bar.boxWidth = 6 * bar.segment + 0.5f;
    if (bar.boxWidth > 2.5f) {
        bar.boxWidth = 3 * bar.segment + 0.5f;
        bar.segment /= 2;
        bar.unit /= 2;
    }
    return bar;
}

std::optional<double> DrawMapScale(Plotting_Module::Chart& chart, double left, double bottom, double height,
                                   double scale, bool northArrow, MapScaleSurface surface) {
    const std::optional<MapScaleBar> found = MapScaleFor(scale);
    if (!found) return std::nullopt;
    const MapScaleBar& bar = *found;
    const double width = bar.boxWidth;

    // The box.
    if (surface == MapScaleSurface::Page) {
        QXPost_Module::FillCell(chart, left, bottom, left + width, bottom + height, ColorWhite, ColorBlack);
    } else {
        QXPost_Module::FillCell(chart, left, bottom, left + width, bottom + height, kPanelGrey, ColorBlack);
    }
    chart.SetPen(ColorBlack, 0.02, 0);
    const std::string& font = chart.DefaultFont;
    chart.PlotText(left + width / 2, bottom + height - 0.03, "Map Scale", 12, font, 0, true, false, 6);

    if (northArrow) {
        // The "N" is centred over the arrow: the arrow stands far enough in for the letter to keep clear
        // of the box's edge (0.1 in leaves half a bold 14-point N on the frame line).
        const double half = chart.MeasureTextRecord("N", 14, font, true, false).width / 2;
        const double x = left + std::max(0.1, half + kNorthArrowClearance);
        chart.SetPen(ColorBlack, 0.03, 0);
        chart.PlotTo(x, bottom + 0.05, 3);
        chart.PlotTo(x, bottom + 0.45, 2);
        chart.PlotTo(x + 0.05, bottom + 0.3, 2);
        chart.PlotText(x, bottom + 0.45, "N", 14, font, 0, true, false, 4);
    }

    // The bar: six segments, black and white in turn, then a tick and its distance at the labelled ends,
    // each label ending just short of its tick (ending on it, the tick reads as a comma after the number).
    chart.SetPen(ColorBlack, 0.01, 0);
    const double x1 = left + 0.35, yb = bottom + 0.05, yt = yb + 0.15;
    const auto xAt = [&](int end) { return x1 + end * static_cast<double>(bar.segment); };
    for (int i = 1; i <= 6; ++i)
        QXPost_Module::FillCell(chart, xAt(i - 1), yb, xAt(i), yt, i % 2 == 1 ? ColorBlack : ColorWhite, ColorBlack);
    constexpr float kLabelSize = 10;
    const auto measure = [&](const std::string& label) {
        return chart.MeasureTextRecord(label, kLabelSize, font, false, false).width;
    };
    for (const int end : MapScaleLabelledEnds(bar, measure)) {
        chart.SetPen(ColorBlack, 0.01, 0);
        chart.PlotTo(xAt(end), yt, 3);
        chart.PlotTo(xAt(end), yt + 0.05, 2);
        chart.PlotText(xAt(end) - kMapScaleLabelShift, yt + 0.01, bar.Label(end), kLabelSize, font, 0, false, false, 7);
    }
    return width;
}

}  // namespace PlanView
