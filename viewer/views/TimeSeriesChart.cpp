#include "TimeSeriesChart.h"

#include <algorithm>
#include <cmath>

#include "Formatting.h"
#include "SeriesList.h"

namespace TimeSeries {

namespace {

std::string Signed(int v) {
    return (v >= 0 ? " " : "") + std::to_string(v);
}

// The legend's minimum and maximum: exponent form when the plain text of the number has one, else two
// decimals with grouped thousands (no zero before the point, as "###,###.00" gives). The exponent form
// is "0.00e+00", three significant digits with a small "e" ("1.23e+07"), written with a point in every
// locale as every other number text.
std::string ExtremeText(float v) {
    const std::string plain = General_Utilities::ToText(v);
    if (plain.find_first_of("eE") != std::string::npos) {
        std::string text = General_Utilities::FormatDecimals(v, -3, 0);
        std::replace(text.begin(), text.end(), 'E', 'e');
        return text;
    }
    std::string text = General_Utilities::FormatGrouped(v, 2);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

}  // namespace

Frame FrameFor(double pageWidth, double pageHeight, double headingHeight, bool multiCell) {
    Frame f;
    const double gap = headingHeight + 0.1 + (multiCell ? 0.0 : 0.5);
    f.height = pageHeight - f.bottom - gap;
    f.width = pageWidth - f.left - 0.25;
    return f;
}

Range TimeAxisRange(ValueAxis& axis, const Data& data) {
    Range r;
    if (axis.Auto) {
        r.min = data.timeMin;
        r.max = data.timeMax;
        // A single record spans no time: a day from it, so the axis has a length to divide.
        if (!(r.max > r.min)) r.max = r.min + 1;
        r.major = (r.max - r.min) / 7;
        r.minor = r.major / 2;
    } else {
        r = {axis.MinValue, axis.MaxValue, axis.MajorInc, axis.MinorInc};
    }
    axis.MinValue = r.min, axis.MaxValue = r.max, axis.MajorInc = r.major, axis.MinorInc = r.minor;
    return r;
}

Range ValueAxisRange(ValueAxis& axis, const Data& data) {
    Range r;
    if (data.Normalised()) {
        r = {0, 1, 0.1, 0};
        axis.Title.Caption = kNormalisedTitle;
    } else if (axis.Auto) {
        double lo = kNoMin, hi = kNoMax;
        for (const Series& s : data.series) {
            lo = std::min(lo, static_cast<double>(s.min));
            hi = std::max(hi, static_cast<double>(s.max));
        }
        // Without data in any series there is no range to follow: the axis stays 0 .. 1. One value
        // throughout is centred, not left on the axis' bottom edge.
        if (lo > hi) lo = 0, hi = 1;
        if (lo == hi) lo -= 0.5, hi += 0.5;
        r = {lo, hi, (hi - lo) / 10, 0};
        if (!data.series.empty()) axis.Title.Caption = data.series.front().name;
    } else {
        r = {axis.MinValue, axis.MaxValue, axis.MajorInc, axis.MinorInc};
    }
    axis.MinValue = r.min, axis.MaxValue = r.max, axis.MajorInc = r.major, axis.MinorInc = r.minor;
    return r;
}

std::vector<PathPoint> SeriesPath(const Series& series, const Range& time, const Range& value,
                                  const Frame& frame, bool normalised) {
    std::vector<PathPoint> path;
    if (frame.width <= 0 || frame.height <= 0 || time.max == time.min || value.max == value.min) return path;
    const double timePerInch = time.PerInch(frame.width), valuePerInch = value.PerInch(frame.height);
    const auto inside = [](double v, double a, double b) {
        return std::min(a, b) <= v && v <= std::max(a, b);
    };
    double previous = 0;
    bool afterGap = true;  // the first point drawn is moved to
    for (size_t j = 0; j < series.x.size(); ++j) {
        const double x = series.x[j];
        if (x < previous) break;
        previous = x;
        if (!inside(x, time.min, time.max)) continue;
        const float v = series.value[j];
        const bool gap = std::isnan(v);
        double y = value.min;
        if (!gap)
            y = !normalised               ? v
                : series.max > series.min ? (v - series.min) / (series.max - series.min)
                                          : 0.5;  // one value throughout: in the middle
        if (!inside(y, value.min, value.max)) continue;
        path.push_back({(x - time.min) / timePerInch + frame.left,
                        (y - value.min) / valuePerInch + frame.bottom, !gap && !afterGap, gap});
        afterGap = gap;
    }
    return path;
}

Legend LegendFor(const Data& data, const std::vector<bool>& lineShown, const TextMeasure& measure) {
    Legend legend;
    const double n = static_cast<double>(data.series.size());
    legend.width = data.multiCell ? 1.4 : 2.4;
    legend.height = n * 0.125 + (data.multiCell ? 0.5 : 0.55);
    legend.texts.push_back({"Legend", legend.width / 2, 0.02, 10, 6, true});
    if (data.multiCell) {
        legend.texts.push_back({"Br", 0.6, 0.27, 8, 6});
        legend.texts.push_back({"Seg", 0.9, 0.27, 8, 6});
        legend.texts.push_back({"Lay", 1.2, 0.27, 8, 6});
        for (size_t i = 0; i < data.series.size(); ++i) {
            const double r = static_cast<double>(i + 1) * 0.125;
            const Pick& p = data.series[i].pick;
            legend.samples.push_back({0.05, 0.5, 0.35 + r, true});
            if (p.IsOutlet()) {
                legend.texts.push_back({kOutletLine, 0.6, 0.3 + r, 8, 3});
                legend.names.push_back(kOutletLine);
                continue;
            }
            const std::string b = Signed(p.branch), s = Signed(p.segment), k = Signed(p.layer);
            legend.texts.push_back({b, 0.6, 0.3 + r, 8, 6});
            legend.texts.push_back({s, 0.9, 0.3 + r, 8, 6});
            legend.texts.push_back({k, 1.2, 0.3 + r, 8, 6});
            legend.names.push_back(b + " " + s + " " + k);
        }
        return legend;
    }
    if (!data.series.empty()) {
        const Pick& p = data.series.front().pick;
        if (p.IsOutlet()) {
            legend.texts.push_back({"Outlet Flows", legend.width / 2, 0.27, 8, 6});
        } else {
            legend.texts.push_back({"Branch:" + Signed(p.branch), 0.1, 0.35, 8, 1});
            legend.texts.push_back({"Segment:" + Signed(p.segment), 0.8, 0.35, 8, 1});
            legend.texts.push_back({"Layer:" + Signed(p.layer), 1.7, 0.35, 8, 1});
        }
    }
    // The columns: names from 0.45 in, minima and maxima right-aligned at 1.8 and 2.35 in, or further
    // right where the texts before them need the room.
    std::vector<std::string> lows, highs;
    double names = 0, lowest = 0, highest = 0;
    const auto width = [&measure](const std::string& text) { return measure ? measure(text, 8) : 0.0; };
    for (const Series& s : data.series) {
        // A series without data has no extremes to show.
        lows.push_back(s.HasData() ? ExtremeText(s.min) : "");
        highs.push_back(s.HasData() ? ExtremeText(s.max) : "");
        names = std::max(names, width(s.name));
        lowest = std::max(lowest, width(lows.back()));
        highest = std::max(highest, width(highs.back()));
    }
    constexpr double gap = 0.1;
    names = std::max(names, width("Constituent"));
    lowest = std::max(lowest, width("Minimum"));
    highest = std::max(highest, width("Maximum"));
    const double minRight = std::max(1.8, 0.45 + names + gap + lowest);
    const double maxRight = std::max(2.35, minRight + gap + highest);
    if (maxRight + 0.05 > legend.width) {
        legend.width = maxRight + 0.05;
        legend.texts.front().x = legend.width / 2;
    }
    legend.texts.push_back({"Constituent", 0.45, 0.42, 8, 2});
    // The headers end where the extremes below them end, whatever the font's width.
    legend.texts.push_back({"Minimum", minRight, 0.42, 8, 8});
    legend.texts.push_back({"Maximum", maxRight, 0.42, 8, 8});
    for (size_t i = 0; i < data.series.size(); ++i) {
        const Series& s = data.series[i];
        const double row = 0.49 + static_cast<double>(i + 1) * 0.125;
        legend.samples.push_back(
            {0.05, 0.4, row, i < lineShown.size() ? static_cast<bool>(lineShown[i]) : true});
        legend.texts.push_back({s.name, 0.45, row, 8, 2});
        legend.texts.push_back({lows[i], minRight, row, 8, 8});
        legend.texts.push_back({highs[i], maxRight, row, 8, 8});
        legend.names.push_back(s.name + " " + lows[i] + " " + highs[i]);
    }
    return legend;
}

Outcome ExportSeriesText(const std::filesystem::path& path, const Data& data, const Legend& legend,
                         const Range& time) {
    // The shared writer takes points from index 1: each series is put there whole, from its first point.
    SeriesList list(data.series.size() + 1);
    for (size_t i = 0; i < data.series.size(); ++i) {
        const Series& s = data.series[i];
        DataSeries& d = list[i + 1];
        d.Show = true;
        d.InUse = true;
        d.Legend = i < legend.names.size() ? legend.names[i] : s.name;
        d.XValues.assign(1, 0.0);
        d.YValues.assign(1, 0.0);
        double previous = 0;
        for (size_t j = 0; j < s.x.size() && s.x[j] >= previous; ++j) {
            previous = s.x[j];
            d.XValues.push_back(s.x[j]);
            d.YValues.push_back(std::isnan(s.value[j]) ? -999.0 : static_cast<double>(s.value[j]));
        }
        d.nPoints = static_cast<int32_t>(d.XValues.size() - 1);
    }
    return Plot_Series_Module::ExportSeriesText(path, list, static_cast<int>(data.series.size()),
                                                std::min(time.min, time.max), std::max(time.min, time.max),
                                                false);
}

}  // namespace TimeSeries
