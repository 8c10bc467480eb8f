/*
 * Turns a read profile and the window's axis records into page-inch geometry for the
 * vertical-profile chart. PrepareAxes fixes the drawn ranges and the units-per-inch scales, and
 * ModelPath, SurfaceY and Measured all place points through Axes::ToPage with them, so it has to
 * run first. Measured walks the comparison data of the shown segment, compares each fitting
 * profile with the model and gathers its line, markers and statistics. Key lays out the key's
 * texts and sample lines with a measuring callback, and KeyPlace tries fixed corners until one is
 * crossed by neither the surface nor any drawn segment.
 */
#include "ProfileChart.h"

#include <algorithm>

#include "AxisLayout.h"
#include "Formatting.h"

namespace VerticalProfile {

namespace {

// The test does not depend on the order of the ends, so Between(5, 10, 0) is true and a reversed
// axis range still works.
bool Between(double v, double a, double b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}

// The minor step is always half the major one: a major step of 2 puts minor ticks every 1.
void SetRange(ValueAxis& axis, double min, double max, double major) {
    axis.MinValue = min, axis.MaxValue = max, axis.MajorInc = major, axis.MinorInc = major / 2;
}

// The level fills each of the three low bytes, so 62 gives 0x3E3E3E; Measured caps the level at
// 200, below one byte's limit.
uint32_t Grey(int level) {
    const uint32_t g = static_cast<uint32_t>(level);
    return g | (g << 8) | (g << 16);
}

}  // namespace

// Takes 0.85 in off each dimension (0.6 left or below, 0.25 right or above): a 6 by 4 in page
// gives a 5.15 by 3.15 in frame, and a page under 0.85 in gives a size DrawProfile treats as no
// room.
Frame ScreenFrame(double pageWidth, double pageHeight) {
    Frame f;
    f.width = pageWidth - 0.85;
    f.height = pageHeight - 0.85;
    return f;
}

// The offset from the axis minimum divided by units per inch: with a range of 0 to 10 over 5 in (2
// per inch), value 4 lands 2 in right of frame.left. Nothing outside the range is rejected here,
// so callers test Inside first.
Point Axes::ToPage(double value, double elevation, const Frame& frame) const {
    return {(value - this->value.MinValue) / xPerInch + frame.left,
            (elevation - this->elevation.MinValue) / yPerInch + frame.bottom};
}

bool Axes::Inside(double v, double e) const {
    return Between(v, value.MinValue, value.MaxValue) && Between(e, elevation.MinValue, elevation.MaxValue);
}

Axes PrepareAxes(ValueAxis& valueAxis, ValueAxis& elevationAxis, const Profile& p, const Frame& frame) {
    Axes axes;
    // Without a range of its own the value axis follows every read (its flag stays clear).
    if (!valueAxis.RangeSet) SetRange(valueAxis, p.valueMin, p.valueMax, p.valueStep);
    // A copy, so the automatic range set next changes only the drawn record, not the window's.
    axes.value = valueAxis;
    if (valueAxis.Auto) SetRange(axes.value, p.valueMin, p.valueMax, p.valueStep);
    axes.xPerInch = (axes.value.MaxValue - axes.value.MinValue) / frame.width;
    // Automatic decimals are those the drawn ticks need, whichever range the axis takes.
    if (valueAxis.LabelDecimals == -999)
        axes.value.LabelDecimals = static_cast<int16_t>(Plotting_Module::TickDecimals(axes.value));
    // The first drawing fixes the elevation range.
    if (!elevationAxis.RangeSet) {
        // Unlike the value axis, the flag is set, so later reads no longer overwrite this record's
        // range.
        elevationAxis.RangeSet = true;
        SetRange(elevationAxis, p.elevMin, p.elevMax, p.elevStep);
    }
    axes.elevation = elevationAxis;
    if (elevationAxis.Auto) SetRange(axes.elevation, p.elevMin, p.elevMax, p.elevStep);
    axes.yPerInch = (axes.elevation.MaxValue - axes.elevation.MinValue) / frame.height;
    return axes;
}

std::vector<Point> ModelPath(const Profile& profile, const Axes& axes, const Frame& frame) {
    std::vector<Point> path;
    for (size_t i = 0; i < profile.value.size(); ++i) {
        // Points outside either range are dropped, not clipped, so the path joins the kept points
        // on each side of the gap directly.
        if (!axes.Inside(profile.value[i], profile.elevation[i])) continue;
        path.push_back(axes.ToPage(profile.value[i], profile.elevation[i], frame));
    }
    return path;
}

double SurfaceY(const Profile& profile, const Axes& axes, const Frame& frame) {
    // Not limited to the frame: a surface above the elevation maximum gives a y above the plot,
    // which KeyPlace caps.
    return (profile.surface - axes.elevation.MinValue) / axes.yPerInch + frame.bottom;
}

std::string Heading(int segment) {
    return "Segment: " + std::string(segment >= 0 ? " " : "") + std::to_string(segment);
}

Loaded<MeasuredOverlay> Measured(const LinkageReader& reader, const Profile& profile, const CompareData& data,
                                 const MeasuredOptions& o, const Axes& axes, const Frame& frame,
                                 const std::array<float, 4>& previousStatistics) {
    Loaded<MeasuredOverlay> result;
    MeasuredOverlay& overlay = result.value;
    // A chart where no profile gets compared therefore keeps showing the previous chart's
    // statistics.
    overlay.statistics = previousStatistics;
    if (!o.use || !data.loaded) return result;
    const LinkageFile& file = reader.File();
    const int wb = file.WaterbodyOfBranch(o.branch);
    // The segment's bottom: that of its deepest layer with a cell, searched from KMX - 1 up to layer 2.
    int deepest = 1;
    // If no layer from KMX - 1 down to 2 has a cell, deepest stays 1. The bottom is the cell's
    // elevation less half the layer's thickness: 95 with a thickness of 2 gives 94.
    for (int k = file.KMX() - 1; k >= 2; --k) {
        if (file.HasCell(k, o.segment)) {
            deepest = k;
            break;
        }
    }
    const double bottom = file.CellElevation(deepest, o.segment) - file.LayerThickness(wb, deepest) / 2.0;

    int grey = 0;
    uint32_t colour = kBlue;
    size_t pointsDrawn = 0;
    Point last;
    for (size_t j = 0; j < data.profiles.size(); ++j) {
        const MeasuredProfile& mp = data.profiles[j];
        if (mp.segment != o.segment) continue;
        if (o.dateTime) {
            // t is in days from the base date; 12 hours is 0.5 day, so a profile at t = 100
            // matches a current day from 99.5 to 100.5.
            const double t = mp.date - data.baseDate, tolerance = o.toleranceHours / 24.0;
            if (!(t - tolerance <= o.currentJday && o.currentJday <= t + tolerance)) continue;
        }
        // ColumnCount serves as "not found"; the search ends at the first column in the shown
        // parameter's row that holds a present value at any depth.
        size_t column = data.ColumnCount();
        for (size_t c = 0; c < data.ColumnCount() && column == data.ColumnCount(); ++c) {
            if (data.columnRow[c] != o.row) continue;
            for (size_t d = 0; d < mp.DepthCount(); ++d) {
                if (data.Present(data.Value(mp, d, c))) {
                    column = c;
                    break;
                }
            }
        }
        // Such a profile is neither compared nor drawn and does not advance the greys.
        if (column == data.ColumnCount()) continue;

        ProfileComparison comparison;
        if (auto s = comparison.Compare(reader, profile.record, o.position, o.segment, profile.surface, mp,
                                        data, column);
            !s) {
            // The lines gathered so far come back with the failed outcome.
            result.outcome = s;
            return result;
        }
        // Only a comparison that yields statistics replaces the carried ones.
        if (const auto stats = comparison.Statistics()) overlay.statistics = *stats;

        MeasuredLine line{static_cast<int>(j), colour, {}};
        for (size_t d = 0; d < mp.DepthCount(); ++d) {
            const float v = data.Value(mp, d, column);
            if (!data.Present(v) || !Between(v, axes.value.MinValue, axes.value.MaxValue)) continue;
            const double e = profile.surface - mp.depth[d];
            // Set before the elevation clip, so a profile whose points in the value range all fall
            // outside the elevation range still becomes the one the key names.
            overlay.lastProfile = static_cast<int>(j);
            if (o.clipBottom &&
                (!Between(e, axes.elevation.MinValue, axes.elevation.MaxValue) || e <= bottom))
                continue;
            last = axes.ToPage(v, e, frame);
            line.points.push_back(last);
            ++pointsDrawn;
        }
        overlay.lines.push_back(std::move(line));
        // pointsDrawn runs over all profiles: a first profile with a single point gets a square,
        // and once a second point is drawn anywhere no new square is added.
        if (pointsDrawn == 1) overlay.markers.push_back(last);
        // The first line stays blue; the later ones take greys 62, 124, 186 and then 200 for every
        // further one.
        grey = std::min(grey + 62, 200);
        colour = Grey(grey);
        // This is the colour set for the next profile, so after one drawn profile the heading
        // colour is Grey(62).
        overlay.headingColour = colour;
    }
    return result;
}

KeyLayout Key(const KeyInput& in, const std::function<double(const std::string&, double, bool)>& measure) {
    KeyLayout key;
    key.onPage = in.onPage;
    key.height = in.height;
    // Only the measured-data height from KeyHeight (1.45) exceeds 0.6; that key is then resized
    // for the statistics switched on, e.g. three give 0.95 + 0.45 + 0.03 = 1.43.
    const bool data = key.height > 0.6;
    if (data) {
        int shown = 0;
        for (const StatisticLine& l : in.lines) shown += l.use ? 1 : 0;
        key.height = TallKeyHeight(shown);
    }
    // The texts first, so that the key is as wide as the widest and the centred ones sit in its middle.
    const std::string day =
        "JDate:" + std::string(in.currentJday >= 0 ? " " : "") + General_Utilities::ToText(in.currentJday);
    std::string place, date;
    if (data && in.profile) {
        place = "Loc: " + in.profile->station;
        date = General_Utilities::FormatDate(in.profile->date, "yyyy-mm-dd hh:nn");
    }
    for (const std::string& text : {day, place, date})
        if (!text.empty()) key.width = std::max(key.width, measure(text, 8, false));
    // Taken after widening, so the centred texts sit in the middle of the final width.
    const double middle = key.width / 2;

    // The title in white on the blue band across the top, on the screen and on a page alike.
    key.texts.push_back({"Key", middle, -kKeyBand / 2, 8, true, 5, 0xFFFFFF});
    key.texts.push_back({"Model:", 0.1, -0.2, 8, false, 3});
    key.lines.push_back({0.5, -0.25, 0.95, 0.02, kModelRed});
    key.texts.push_back({day, middle, -0.35, 8, false, 6});
    // Without measured data the key ends after the model's row.
    if (!data) return key;
    key.texts.push_back({"Data:", 0.1, -0.5, 8, false, 3});
    key.lines.push_back({0.5, -0.575, 0.95, 0.02, kBlue});
    if (in.profile) {
        key.texts.push_back({place, middle, -0.65, 8, false, 6});
        key.texts.push_back({date, middle, -0.8, 8, false, 6});
    }
    double y = -0.95;
    for (size_t i = 0; i < in.lines.size(); ++i) {
        if (!in.lines[i].use) continue;
        // The relative error always shows two decimals.
        const int decimals = i == 1 ? 2 : std::max(0, in.lines[i].precision);
        key.texts.push_back(
            {in.lines[i].label + " " + General_Utilities::FormatFixed(in.statistics[i], decimals, 0), middle,
             y, 8, false, 6});
        // Rows at -0.95, -1.1, -1.25 and -1.4 for four statistics, the same 0.15 step
        // TallKeyHeight counts.
        y -= 0.15;
    }
    // The separator spans the whole width at the height of the "Data:" label.
    if (in.separator) key.lines.push_back({0, -0.5, key.width, 0.01, kBlack});
    return key;
}

namespace {

// Whether the segment from a to b passes through the rectangle (clipped against its four sides).
bool Crosses(Point a, Point b, double x0, double y0, double x1, double y1) {
    // t0 and t1 bound the part of a to b still inside; each side narrows them, and an empty
    // interval means no crossing. For a = (0,0), b = (2,0) and x from 1 to 3, the left side lifts
    // t0 to 0.5 and the right leaves t1 at 1, so it crosses.
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const auto clip = [&](double p, double q) {
        // A segment parallel to this side is inside it only if its start is; a zero-length segment
        // thus reduces to a point-in-rectangle test.
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        return t0 <= t1;
    };
    return clip(-dx, a.x - x0) && clip(dx, x1 - a.x) && clip(-dy, a.y - y0) && clip(dy, y1 - a.y);
}

}  // namespace

Point KeyPlace(const Frame& f, double width, double height, double surfaceY,
               const std::vector<std::vector<Point>>& lines) {
    constexpr double gap = 0.05;
    const double right = f.left + f.width - width - gap, left = f.left + gap;
    const double top = f.bottom + f.height - gap, bottom = f.bottom + gap + height;
    // The surface is capped at the frame's top so a surface above the plot still gives a place
    // inside it.
    const double underSurface = std::min(surfaceY, f.bottom + f.height) - gap;
    const Point candidates[] = {{right, underSurface}, {left, underSurface}, {right, bottom},
                                {left, bottom},        {right, top},         {left, top}};
    const auto free = [&](Point p) {
        const double x0 = p.x, x1 = p.x + width, y0 = p.y - height, y1 = p.y;
        // A key that would hang outside the frame, e.g. taller than the room below the surface,
        // rejects that candidate.
        if (x0 < f.left || x1 > f.left + f.width || y0 < f.bottom || y1 > f.bottom + f.height) return false;
        if (Crosses({f.left, surfaceY}, {f.left + f.width, surfaceY}, x0, y0, x1, y1)) return false;
        for (const std::vector<Point>& line : lines) {
            // A lone point has no segment, so it is tested as a zero-length one.
            if (line.size() == 1 && Crosses(line[0], line[0], x0, y0, x1, y1)) return false;
            for (size_t i = 1; i < line.size(); ++i)
                if (Crosses(line[i - 1], line[i], x0, y0, x1, y1)) return false;
        }
        return true;
    };
    for (const Point& p : candidates)
        if (free(p)) return p;
    // The fallback ignores overlaps; DrawProfile still clamps it to the page.
    return {right, top};
}

double KeyHeight(bool measuredDrawn) {
    // Key treats only the larger of these as the measured-data layout, since it tests for a height
    // above 0.6.
    return measuredDrawn ? 1.45 : 0.52;
}

double TallKeyHeight(int statisticsShown) {
    // 0.95 is where the first statistic row starts, 0.15 per row and 0.03 to spare below.
    return 0.95 + 0.15 * statisticsShown + 0.03;
}

}  // namespace VerticalProfile
