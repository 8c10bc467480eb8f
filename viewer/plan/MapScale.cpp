#include "MapScale.h"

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
        chart.SetPen(ColorBlack, 0.03, 0);
        chart.PlotTo(left + 0.1, bottom + 0.05, 3);
        chart.PlotTo(left + 0.1, bottom + 0.45, 2);
        chart.PlotTo(left + 0.15, bottom + 0.3, 2);
        chart.PlotText(left + 0.1, bottom + 0.45, "N", 14, font, 0, true, false, 4);
    }

    // The bar: six segments, black and white in turn, a tick and its distance at every second one.
    chart.SetPen(ColorBlack, 0.01, 0);
    const double x1 = left + 0.35, yb = bottom + 0.05, yt = yb + 0.15;
    const auto tick = [&](double x, const std::string& label) {
        chart.SetPen(ColorBlack, 0.01, 0);
        chart.PlotTo(x, yt, 3);
        chart.PlotTo(x, yt + 0.05, 2);
        chart.PlotText(x, yt + 0.01, label, 10, font, 0, false, false, 7);
    };
    tick(x1, "0");
    for (int i = 1; i <= 6; ++i) {
        const double xa = x1 + (i - 1) * static_cast<double>(bar.segment), xb = xa + bar.segment;
        QXPost_Module::FillCell(chart, xa, yb, xb, yt, i % 2 == 1 ? ColorBlack : ColorWhite, ColorBlack);
        if (i % 2 == 0) tick(xb, bar.Label(i));
    }
    return width;
}

}  // namespace PlanView
