/*
 * Turns a value-axis record into a list of drawing steps (pen changes, lines and labels) with
 * counts of ticks, grid lines and labels, for a horizontal or vertical axis that is linear or
 * logarithmic. LayoutXAxis and LayoutYAxis both go through LayoutAxis. LayoutAxis copies the
 * record into a private Linear or Logarithmic state, where PrepareLinear or PrepareLog fills in
 * defaults, applies the unit conversion and the scaling, and works out the tick counts. A layout
 * function then emits the steps through a Builder, which restores the tick pen after every grid
 * line. The position number picks the side: which way ticks point, and whether labels and the
 * title are drawn. YAxisLeftRoom, TickDecimals and FormatAxisLabel reuse the same rules to size
 * the margin and to choose label decimals.
 */
#include "AxisLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Formatting.h"

using namespace General_Utilities;

namespace Plotting_Module {

namespace {

// The row of the Position tables: ticks along +y (+x) or -y (-x), labels and title or not.
struct Side {
    int band = 0;  // -3: <= -100, -2: -99..-10, -1: -9..-1, 0, 1: 1..9, 2: 10..99, 3: >= 100
    double tickSign = 0;
    bool labels = false;
};

// Worked cases: position 5 gives band 1, ticks toward -y with labels; -5 gives band -1, ticks
// toward +y with labels; 0 and any position of 100 or more in size draw no labels or title, and 0
// also gives a tick sign of 0, so Tick draws no ticks at all.
Side SideOf(int position) {
    if (position <= -100) return {-3, -1, false};
    if (position <= -10) return {-2, -1, true};
    if (position <= -1) return {-1, +1, true};
    if (position == 0) return {0, 0, false};
    if (position <= 9) return {1, -1, true};
    if (position <= 99) return {2, +1, true};
    return {3, +1, false};
}

double SignOf(int v) {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

// Collects the steps into out; tickPen must be set before any grid line is drawn, because GridLine
// switches back to it (LayoutAxis sets it).
class Builder {
  public:
    AxisLayout out;
    LineStyle tickPen;

    void Pen(const LineStyle& style) {
        AxisStep s;
        s.kind = AxisStep::Kind::Pen;
        s.pen = style;
        out.steps.push_back(std::move(s));
    }
    void Line(double x1, double y1, double x2, double y2) {
        AxisStep s;
        s.kind = AxisStep::Kind::Line;
        s.x1 = x1;
        s.y1 = y1;
        s.x2 = x2;
        s.y2 = y2;
        out.steps.push_back(std::move(s));
    }
    // A tick of length `length` from (x, y), across the axis; ticks of no length are not drawn.
    void Tick(double x, double y, double dx, double dy) {
        if (dx != 0 || dy != 0) Line(x, y, x + dx, y + dy);
    }
    // Switching pens around the line keeps the ticks that follow in the tick pen.
    void GridLine(const LineStyle& grid, double x1, double y1, double x2, double y2) {
        Pen(grid);
        Line(x1, y1, x2, y2);
        Pen(tickPen);
        ++out.gridLines;
    }
    // The title goes through here too, so the label count includes it.
    void Label(double x, double y, const TextStyle& style) {
        AxisStep s;
        s.kind = AxisStep::Kind::Label;
        s.x1 = x;
        s.y1 = y;
        s.label = style;
        out.steps.push_back(std::move(s));
        ++out.labels;
    }
};

// A major grid of thickness 0 gets a thin grey default with pattern 3, and the minor grid copies
// it; a minor grid of thickness 0 alone copies the major one.
void DefaultGrids(ValueAxis& r, Colour grey) {
    if (r.Grid[0].LineThickness == 0) {
        r.Grid[0].LineThickness = 0.001f;
        r.Grid[0].LineColor = grey;
        r.Grid[0].LinePattern = 3;
        r.Grid[1] = r.Grid[0];
    } else if (r.Grid[1].LineThickness == 0) {
        r.Grid[1] = r.Grid[0];
    }
}

// A label with no font, or with a size below 3, gets the default font at size 8.
void DefaultLabel(TextStyle& label, std::string_view defaultFont) {
    if (label.TextFont.empty() || label.TextSize < 3) {
        label.TextFont = defaultFont;
        label.TextSize = 8;
    }
}

// The style is taken by value; the context's measure callback fills in width and height.
double Height(const AxisContext& c, TextStyle style) {
    double w = 0, h = 0;
    c.measure(style, w, h);
    return h;
}

double Width(const AxisContext& c, TextStyle style) {
    double w = 0, h = 0;
    c.measure(style, w, h);
    return w;
}

TextStyle WithCaption(const TextStyle& style, std::string caption) {
    TextStyle t = style;
    t.Caption = std::move(caption);
    return t;
}

// Every how many ticks, `spacing` apart, labels of the given extent along the axis stand without
// touching (with a twentieth of an inch between them).
int LabelStride(double extent, double spacing) {
    // Spacing or extent that is not positive, or not a number, labels every tick.
    if (!(spacing > 0) || !(extent > 0)) return 1;
    // Example: labels 0.4 in wide on ticks 0.25 in apart give ceil(0.45 / 0.25) = 2, so every
    // second tick is labelled; the small subtraction keeps an exact multiple (0.45 on 0.45) at 1.
    // A stride above the cap labels only tick 0.
    const double ticks = std::ceil((extent + 0.05) / spacing - 1e-9);
    return ticks < 1 ? 1 : ticks > kMaxMajorIntervals ? kMaxMajorIntervals + 1 : static_cast<int>(ticks);
}

// ---- Linear axes -------------------------------------------------------------------------------------

struct Linear {
    ValueAxis r;
    TextStyle title;
    Side side;
    bool grid = false;
    double t = 0, s = 1, tmaj = 0, tmin = 0;  // tick lengths carry the sign of their direction
    // nMaj and nMin are the interval counts as the record gives them and may be fractional; Nmaj
    // and Nmin are the rounded counts the loops run over.
    float nMaj = 1, nMin = 0;
    int Nmaj = 1, Nmin = 0;
    // P is the major spacing along the axis, always positive; Q is the minor spacing and keeps the
    // sign of the length.
    double P = 0, Q = 0;
};

// The private copy of the record and the tick counts. False when nothing is to be drawn.
bool PrepareLinear(const ValueAxis& axis, bool horizontal, double length, double gridLength, double sizeScale,
                   int position, const AxisContext& c, Linear& a, AxisLayout& out) {
    ValueAxis& r = a.r;
    r = axis;
    // A major step of 0 becomes a fifth of the range. A horizontal axis whose range is also 0 sets
    // errorFlag and draws nothing; a vertical one goes on and is widened below.
    if (r.MajorInc == 0) {
        r.MajorInc = (r.MaxValue - r.MinValue) / 5;
        if (horizontal && r.MajorInc == 0) {
            out.errorFlag = true;
            return false;
        }
    }
    if (r.MinorInc == 0) r.MinorInc = r.MajorInc / 2;
    // A slope of 0 is read as 1, so the conversion below cannot collapse the axis to a point.
    if (r.ConvSlope == 0) r.ConvSlope = 1;
    if (r.Title.TextFont.empty()) {
        r.Title.TextFont = c.defaultFont;
        if (horizontal) r.Title.TextBold = true;
    }
    DefaultGrids(r, c.gridGrey);
    DefaultLabel(r.Label, c.defaultFont);
    // Example: min and max both 3 become 3 .. 4 with steps of 0.5 and 0.25.
    if (!horizontal && r.MaxValue - r.MinValue == 0) {
        r.MaxValue += 1;
        r.MajorInc = 0.5;
        r.MinorInc = 0.25;
    }
    // Manual axes draw in display units: the bounds become slope x value + offset, while the steps
    // only scale by the slope. With slope 2 and offset 10, 0 .. 5 in steps of 1 becomes 10 .. 20
    // in steps of 2.
    if (!r.Auto) {
        r.MinValue = r.ConvSlope * r.MinValue + r.ConvOffset;
        r.MaxValue = r.ConvSlope * r.MaxValue + r.ConvOffset;
        r.MajorInc *= r.ConvSlope;
        r.MinorInc *= r.ConvSlope;
    }
    a.title = r.Title;
    a.grid = gridLength != 0 && r.ShowGrid;
    a.side = SideOf(position);
    a.t = r.MainLine.LineThickness;
    a.s = sizeScale;
    a.tmaj = a.side.tickSign * (a.t / 2 + 0.075) * a.s;
    a.tmin = a.side.tickSign * (a.t / 2 + 0.0375) * a.s;

    // A scale factor n divides the bounds and steps by 10^n. With ShowFactor set, the title is
    // marked with the factor: "'s" in brackets for n > 0, and "[/" (horizontal) or "[Y * "
    // (vertical) for n < 0.
    if (r.ScaleFactor != 0) {
        const int n = r.ScaleFactor;
        const double f = std::pow(10.0, n);
        r.MinValue /= f;
        r.MaxValue /= f;
        r.MajorInc /= f;
        r.MinorInc /= f;
        if (r.ShowFactor) {
            const std::string F = FormatGrouped(std::pow(10.0, std::abs(n)), 0);
            if (n < 0)
                a.title.Caption += (horizontal ? " [/" : " [Y * ") + F + "]";
            else
                a.title.Caption += " [" + F + "'s]";
        }
    }

    // Example: 0 .. 10 in majors of 2 gives nMaj 5, and a minor step of 0.5 gives nMin 2 / 0.5 - 1
    // = 3 minor ticks between majors. A range that runs against the step gives a negative count,
    // which becomes 1.
    a.nMaj = static_cast<float>((r.MaxValue - r.MinValue) / r.MajorInc);
    a.nMin = static_cast<float>(r.MajorInc / r.MinorInc - 1);
    if (a.nMaj <= 0) a.nMaj = 1;
    // This also refuses a NaN count, which passes the <= 0 test above unchanged.
    if (!std::isfinite(a.nMaj) || a.nMaj > kMaxMajorIntervals) {
        out.message = horizontal ? "Bad tic mark settings!  Aborting X Axis"
                                 : "Bad tic mark settings!  Aborting Y Axis";
        return false;
    }
    if (!(a.nMin >= 0)) a.nMin = 0;  // below 0, or no number
    a.Nmaj = static_cast<int>(std::nearbyint(a.nMaj));
    // Minor ticks beyond the cap would only blacken the axis; they are left out.
    const double minors = a.nMin > kMaxMinorTicks ? double(kMaxMinorTicks) + 1 : std::nearbyint(a.nMin);
    a.Nmin = (a.Nmaj + 1) * minors > kMaxMinorTicks ? 0 : static_cast<int>(minors);
    // The spacing uses the unrounded nMaj, so the last major tick lands at the length even when
    // the count is fractional.
    a.P = std::fabs(length) / a.nMaj;
    a.Q = (length / a.nMaj) / (a.nMin + 1);
    return true;
}

void LayoutLinearX(double X0, double Y0, double L, double labelGap, double gridLength, const AxisContext& c,
                   Linear& a, Builder& b) {
    ValueAxis& r = a.r;
    const Side& side = a.side;
    double d = 0;
    // d is the labels' distance from the axis. Bands -2 and 2 put labels beyond the major ticks;
    // in bands -1 and 1 the ticks point away from the labels, so the labels only clear half the
    // line. Negative bands place labels below the axis.
    switch (side.band) {
        case -2:
            d = -((a.t + 0.075) * a.s + labelGap);
            break;
        case -1:
            d = -((a.t / 2 + 0.01) * a.s) - labelGap;
            break;
        case 1:
            d = (a.t / 2 + 0.01 + labelGap) * a.s;
            break;
        case 2:
            d = (a.t + 0.075) * a.s + labelGap;
            break;
        default:
            break;
    }
    if (side.labels) r.Label.TextAlignment = side.band < 0 ? 6 : 4;

    // -999 asks FormatAxisLabel to choose the decimals; the call at the maximum writes its choice
    // back, and every later label reuses it.
    int decimals = -999;
    double hlab = 0;
    int every = 1;  // every how many major ticks a label stands
    if (side.labels) {
        r.Label.Caption = FormatAxisLabel(r.MaxValue, r, decimals);
        hlab = Height(c, r.Label);
        // Labels never run into one another: when the widest would not fit between two ticks, only
        // every second (third, ...) tick is labelled.
        double widest = 0;
        // Widths are measured for the values as they will be drawn, in single precision; k is a
        // copy, so decimals stays as chosen.
        for (int i = 0; i <= a.Nmaj; ++i) {
            const float v =
                static_cast<float>(r.MinValue) + static_cast<float>(i) * static_cast<float>(r.MajorInc);
            int k = decimals;
            widest = std::max(widest, Width(c, WithCaption(r.Label, FormatAxisLabel(v, r, k))));
        }
        every = LabelStride(widest, a.P);
    }

    b.Pen(b.tickPen);
    for (int i = 0; i <= a.Nmaj; ++i) {
        // The minor ticks of interval i come before major tick i + 1. When nMaj is fractional,
        // minor ticks after the last major still fill the axis up to L.
        for (int j = 1; j <= a.Nmin; ++j) {
            const double x = X0 + i * a.P + j * a.Q;
            if (x - X0 > L) break;
            if (a.grid) b.GridLine(r.Grid[1], x, Y0, x, Y0 + gridLength);
            b.Tick(x, Y0, 0, a.tmin);
            ++b.out.minorTicks;
        }
        const double x = X0 + i * a.P;
        // The 0.001 slack keeps a final major tick that lands on L only through rounding.
        if (x - X0 - L > 0.001) break;
        if (a.grid) b.GridLine(r.Grid[0], x, Y0, x, Y0 + gridLength);
        b.Tick(x, Y0, 0, a.tmaj);
        ++b.out.majorTicks;
        // The stride counts from tick 0, so the first tick is always labelled.
        if (side.labels && i % every == 0) {
            const float v =
                static_cast<float>(r.MinValue) + static_cast<float>(i) * static_cast<float>(r.MajorInc);
            r.Label.Caption = FormatAxisLabel(v, r, decimals);
            b.Label(x, Y0 + d, r.Label);
        }
    }
    b.Pen(r.MainLine);
    b.Line(X0, Y0, X0 + std::fabs(L), Y0);
    // The title goes on the labels' side, its own height plus 0.02 beyond the labels.
    if (side.labels) {
        if (side.band > 0) {
            a.title.TextAlignment = 4;
            b.Label(X0 + std::fabs(L) / 2, Y0 + d + hlab + 0.02, a.title);
        } else {
            a.title.TextAlignment = 6;
            b.Label(X0 + std::fabs(L) / 2, Y0 + d - hlab - 0.02, a.title);
        }
    }
}

void LayoutLinearY(double X0, double Y0, double L, double gridLength, int position, const AxisContext& c,
                   Linear& a, Builder& b) {
    ValueAxis& r = a.r;
    const Side& side = a.side;
    const double tmajAbs = std::fabs(a.tmaj);
    double X = X0;
    // X is the labels' x position; bands -2 and 2 clear the major ticks, and bands -1 and 1 only
    // clear the line.
    switch (side.band) {
        case -2:
            X = X0 - tmajAbs - 0.03 * a.s;
            break;
        case -1:
            X = X0 - (a.t / 2 + 0.03) * a.s;
            break;
        case 1:
            X = X0 + (a.t + 0.06) * a.s;
            break;
        case 2:
            X = X0 + tmajAbs + 0.03 * a.s;
            break;
        default:
            break;
    }
    if (side.labels) r.Label.TextAlignment = side.band < 0 ? 8 : 2;

    int decimals = -999;
    int every = 1;
    if (side.labels) {
        double widest = -1;
        for (int i = 0; i <= a.Nmaj; ++i) {
            // Decimals are chosen again for each label; the value left after the loop is the one
            // the drawn labels below use.
            decimals = -999;
            const std::string text(TrimBlanks(FormatAxisLabel(r.MinValue + i * r.MajorInc, r, decimals)));
            widest = std::max(widest, Width(c, WithCaption(r.Label, text)));
        }
        // Vertical labels are spaced by their height, so the height of "0" sets the stride.
        every = LabelStride(Height(c, WithCaption(r.Label, "0")), a.P);
        // The upright title stands beyond the widest label on the side given by the sign of
        // position. A place left of 0.2 in is moved to 0.12 in, which YAxisLeftRoom relies on.
        double titleX = X + SignOf(position) * (widest + 0.03);
        if (titleX < 0.2) titleX = 0.12;
        a.title.TextAngle = 90;
        a.title.TextAlignment = position >= 0 ? 6 : 4;
        b.Label(titleX, Y0 + L / 2, a.title);
    }

    b.Pen(b.tickPen);
    for (int i = 0; i <= a.Nmaj; ++i) {
        // No minor ticks follow a tick that lands exactly on the axis end.
        if (static_cast<float>(i) != a.nMaj) {
            for (int j = 1; j <= a.Nmin; ++j) {
                const double y = Y0 + i * a.P + j * a.Q;
                if (std::fabs(y - Y0 - 0.0001) > std::fabs(L)) break;
                if (a.grid) b.GridLine(r.Grid[1], X0, y, X0 + gridLength, y);
                b.Tick(X0, y, a.tmin, 0);
                ++b.out.minorTicks;
            }
        }
        // When rounding takes Nmaj past nMaj (4.6 rounds to 5), that last major tick is drawn at
        // the axis end, 4.6 x P.
        const double y = i > a.nMaj ? Y0 + a.nMaj * a.P : Y0 + i * a.P;
        b.Tick(X0, y, a.tmaj, 0);
        ++b.out.majorTicks;
        // The baseline at tick 0 gets no grid line.
        if (a.grid && i > 0) b.GridLine(r.Grid[0], X0, y, X0 + gridLength, y);
        // An index past nMaj gets no label, so the end tick in the example above stays unlabelled.
        if (side.labels && i <= a.nMaj && i % every == 0) {
            r.Label.Caption = FormatAxisLabel(r.MinValue + i * r.MajorInc, r, decimals);
            b.Label(X, Y0 + i * a.P, r.Label);
        }
    }
    b.Pen(r.MainLine);
    b.Line(X0, Y0, X0, Y0 + L);
}

// ---- Logarithmic axes --------------------------------------------------------------------------------

struct Logarithmic {
    ValueAxis r;
    Side side;
    bool grid = false;
    double t = 0, s = 1, tmaj = 0, tmin = 0, L = 0;
    bool decades = false;  // false: no decade divides the axis; only its line and title are drawn
    // E1 and E2 are the decade exponents of LogMin and LogMax, step is the direction from one to
    // the other, C is the number of decades and D is the length of one decade.
    int E1 = 0, E2 = 0, step = 1, C = 0;
    double D = 0;
    TextStyle exponent;
};

void PrepareLog(const ValueAxis& axis, double length, double gridLength, double sizeScale, int position,
                const AxisContext& c, Logarithmic& a) {
    ValueAxis& r = a.r;
    r = axis;
    if (r.ConvSlope == 0) r.ConvSlope = 1;
    if (r.Title.TextFont.empty()) {
        r.Title.TextFont = c.defaultFont;
        r.Title.TextBold = true;
    }
    DefaultGrids(r, c.gridGrey);
    DefaultLabel(r.Label, c.defaultFont);
    a.grid = gridLength != 0 && r.ShowGrid;
    a.side = SideOf(position);
    a.L = std::fabs(length);
    a.t = r.MainLine.LineThickness;
    a.s = sizeScale;
    a.tmaj = a.side.tickSign * (a.t / 2 + 0.075) * a.s;
    a.tmin = a.side.tickSign * (a.t / 2 + 0.0375) * a.s;
    a.exponent = r.Label;
    // The exponent is written at 0.7 of the label size.
    a.exponent.TextSize = r.Label.TextSize * 0.7f;

    const double lo = r.LogMin, hi = r.LogMax;
    // Decades are drawn only when both bounds are finite and positive and round to different
    // exponents. Example: 0.1 .. 1000 gives E1 -1, E2 3, C 4 and D = L / 4; 200 rounds to exponent
    // 2.
    a.decades = lo > 0 && hi > 0 && std::isfinite(lo) && std::isfinite(hi);
    if (a.decades) {
        a.E1 = static_cast<int>(RoundHalfEven(std::log10(lo)));
        a.E2 = static_cast<int>(RoundHalfEven(std::log10(hi)));
        a.step = a.E2 >= a.E1 ? 1 : -1;
        a.C = std::abs(a.E2 - a.E1);
        a.decades = a.C > 0;
        if (a.decades) a.D = a.L / a.C;
    }
}

// Distances of the minor ticks 2 .. 9 beyond their decade tick, each from the one before.
double MinorOffset(int i, double D) {
    // Summed from i = 2, these offsets put tick i at log10(i) x D past its decade tick; tick 2
    // lands at 0.301 D.
    return (std::log10(double(i)) - std::log10(double(i - 1))) * D;
}

std::string ExponentText(int e) {
    return ToText(double(e));
}

// Decade lines and the minor lines between them, along x (horizontal axis) or y.
void LogGrid(const Logarithmic& a, double X0, double Y0, double gridLength, bool horizontal, Builder& b) {
    // Grid lines run from the first decade to the last. Past the last decade, the first minor line
    // already lies beyond the end, so the minor loop stops at once.
    for (int k = 0; k <= a.C; ++k) {
        double p = (horizontal ? X0 : Y0) + k * a.D;
        const double end = (horizontal ? X0 : Y0) + a.L;
        // The pens are set directly here instead of through GridLine, so callers must set the tick
        // pen again afterwards.
        b.Pen(a.r.Grid[0]);
        if (horizontal)
            b.Line(p, Y0, p, Y0 + gridLength);
        else
            b.Line(X0, p, X0 + gridLength, p);
        ++b.out.gridLines;
        if (!a.r.LogTicks) continue;
        b.Pen(a.r.Grid[1]);
        for (int i = 2; i <= 9; ++i) {
            p += MinorOffset(i, a.D);
            if (p > end) break;
            if (horizontal)
                b.Line(p, Y0, p, Y0 + gridLength);
            else
                b.Line(X0, p, X0 + gridLength, p);
            ++b.out.gridLines;
        }
    }
}

void LogMinorTicks(const Logarithmic& a, double X0, double Y0, double from, bool horizontal, Builder& b) {
    if (!a.r.LogTicks) return;
    double p = from;
    const double end = (horizontal ? X0 : Y0) + a.L;
    for (int i = 2; i <= 9; ++i) {
        p += MinorOffset(i, a.D);
        if (p > end) break;
        if (horizontal)
            b.Tick(p, Y0, 0, a.tmin);
        else
            b.Tick(X0, p, a.tmin, 0);
        ++b.out.minorTicks;
    }
}

void LayoutLogX(double X0, double Y0, double labelGap, double gridLength, int position, const AxisContext& c,
                Logarithmic& a, Builder& b) {
    ValueAxis& r = a.r;
    const Side& side = a.side;
    // The base "10 " and a block of H's as wide as the longer exponent are measured to place the
    // exponents and the title.
    const double hb = Height(c, WithCaption(r.Label, "10 "));
    const size_t m = std::max(ExponentText(a.E1).size(), ExponentText(a.E2).size());
    const double he = Height(c, WithCaption(a.exponent, std::string(m, 'H')));
    double d = 0;
    switch (side.band) {
        case -2:
            d = -((a.t + 0.075) * a.s + labelGap + hb / 2);
            break;
        case -1:
            d = -((a.t / 2 + 0.01) * a.s) - labelGap - hb / 2;
            break;
        case 1:
            d = (a.t / 2 + 0.01 + labelGap + hb / 2) * a.s;
            break;
        case 2:
            d = (a.t + 0.075) * a.s + labelGap + hb / 2;
            break;
        default:
            break;
    }
    if (side.labels) {
        r.Label.TextAlignment = side.band < 0 ? 6 : 4;
        TextStyle title = r.Title;
        if (position > 0) {
            title.TextAlignment = 4;
            b.Label(X0 + a.L / 2, Y0 + d + he + 0.03 + hb / 2, title);
        } else {
            title.TextAlignment = 6;
            b.Label(X0 + a.L / 2, Y0 + d - he - 0.03 - hb / 2, title);
        }
    }
    if (a.decades) {
        if (a.grid) LogGrid(a, X0, Y0, gridLength, true, b);
        b.Pen(b.tickPen);
        for (int k = 0; k <= a.C; ++k) {
            const int e = a.E1 + k * a.step;
            const double x = X0 + k * a.D;
            b.Tick(x, Y0, 0, a.tmaj);
            ++b.out.majorTicks;
            if (side.labels) {
                // The exponent goes half a base height above the base, with a leading blank to
                // keep it clear of the base.
                b.Label(x, Y0 + d, WithCaption(r.Label, "10 "));
                TextStyle exponent = WithCaption(a.exponent, " " + ExponentText(e));
                exponent.TextAlignment = 3;
                b.Label(x, Y0 + d + hb / 2, exponent);
            }
            LogMinorTicks(a, X0, Y0, x, true, b);
        }
    }
    b.Pen(r.MainLine);
    b.Line(X0, Y0, X0 + a.L, Y0);
}

void LayoutLogY(double X0, double Y0, double length, double gridLength, int position, const AxisContext& c,
                Logarithmic& a, Builder& b) {
    ValueAxis& r = a.r;
    const Side& side = a.side;
    // g is the gap from the labels' anchor; bands -1 and 1, where ticks point away from the
    // labels, are measured from the line, and the others from the tip of the major tick.
    double g = 0;
    bool inside = false;
    switch (side.band) {
        case -2:
            g = -0.03 * a.s;
            break;
        case -1:
            g = -(a.t / 2 + 0.03) * a.s, inside = true;
            break;
        case 1:
            g = (a.t / 2 + 0.03) * a.s, inside = true;
            break;
        case 2:
            g = 0.03 * a.s;
            break;
        default:
            break;
    }
    const double X = inside ? X0 + g : X0 + a.tmaj + g;
    const size_t n = std::max(ExponentText(a.E1).size(), ExponentText(a.E2).size());
    double w10 = Width(c, WithCaption(r.Label, "10"));
    // The base is "10" followed by one more blank than the longer exponent has characters; hf is
    // its height.
    const TextStyle caption = WithCaption(r.Label, "10" + std::string(n + 1, ' '));
    const double hf = Height(c, caption);
    const double we = Width(c, WithCaption(a.exponent, std::string(n, 'H')));
    if (side.labels) {
        r.Label.TextAlignment = side.band < 0 ? 8 : 2;
        TextStyle title = r.Title;
        title.TextAngle = 90;
        title.TextAlignment = position >= 0 ? 6 : 4;
        b.Label(X + SignOf(position) * (w10 + we + 0.03), Y0 + length / 2, title);
    }
    if (a.decades) {
        if (a.grid) LogGrid(a, X0, Y0, gridLength, false, b);
        b.Pen(b.tickPen);
        // For position 0 or below, the exponent is placed at X itself; otherwise it is shifted
        // right by the width of "10". It is always raised by half the caption height.
        if (position <= 0) w10 = 0;
        for (int k = 0; k <= a.C; ++k) {
            const int e = a.E1 + k * a.step;
            const double y = Y0 + k * a.D;
            b.Tick(X0, y, a.tmaj, 0);
            ++b.out.majorTicks;
            if (side.labels) {
                TextStyle label = WithCaption(r.Label, caption.Caption);
                b.Label(X, y, label);
                TextStyle exponent = WithCaption(a.exponent, ExponentText(e));
                exponent.TextAlignment = r.Label.TextAlignment;
                b.Label(X + w10, y + hf / 2, exponent);
            }
            LogMinorTicks(a, X0, Y0, y, false, b);
        }
    }
    b.Pen(r.MainLine);
    b.Line(X0, Y0, X0, Y0 + a.L);
}

LineStyle TickPen(const LineStyle& main) {
    LineStyle pen = main;
    // Ticks and the pen restored after grid lines are drawn a third as thick as the axis line.
    pen.LineThickness = main.LineThickness / 3;
    return pen;
}

}  // namespace

namespace {

// The private copy of the record prepared for a logarithmic or a linear axis, then laid out.
template <class LogLayout, class LinearLayout>
AxisLayout LayoutAxis(const ValueAxis& axis, bool horizontal, double length, double gridLength,
                      double sizeScale, int position, const AxisContext& context, LogLayout&& logLayout,
                      LinearLayout&& linearLayout) {
    Builder b;
    // The logarithmic path always produces steps; a failed linear preparation clears the steps but
    // keeps errorFlag or the message.
    if (axis.LogAxis) {
        Logarithmic a;
        PrepareLog(axis, length, gridLength, sizeScale, position, context, a);
        b.tickPen = TickPen(a.r.MainLine);
        logLayout(a, b);
        return std::move(b.out);
    }
    Linear a;
    if (!PrepareLinear(axis, horizontal, length, gridLength, sizeScale, position, context, a, b.out)) {
        b.out.steps.clear();
        return std::move(b.out);
    }
    b.tickPen = TickPen(a.r.MainLine);
    linearLayout(a, b);
    return std::move(b.out);
}

}  // namespace

AxisLayout LayoutXAxis(double X0, double Y0, double Length, const ValueAxis& axis, double labelGap,
                       double gridLength, double sizeScale, int position, const AxisContext& context) {
    return LayoutAxis(
        axis, true, Length, gridLength, sizeScale, position, context,
        [&](Logarithmic& a, Builder& b) {
            LayoutLogX(X0, Y0, labelGap, gridLength, position, context, a, b);
        },
        [&](Linear& a, Builder& b) { LayoutLinearX(X0, Y0, Length, labelGap, gridLength, context, a, b); });
}

AxisLayout LayoutYAxis(double X0, double Y0, double Length, const ValueAxis& axis, double gridLength,
                       double sizeScale, int position, const AxisContext& context) {
    return LayoutAxis(
        axis, false, Length, gridLength, sizeScale, position, context,
        [&](Logarithmic& a, Builder& b) { LayoutLogY(X0, Y0, Length, gridLength, position, context, a, b); },
        [&](Linear& a, Builder& b) { LayoutLinearY(X0, Y0, Length, gridLength, position, context, a, b); });
}

double YAxisLeftRoom(const ValueAxis& axis, double sizeScale, int position, const AxisContext& context) {
    // The axis laid out far from the page's edge, where nothing is pushed aside: the title (the one
    // label turned upright) stands left of the labels, and its far edge is its height beyond its place.
    // A title that would stand nearer the page's edge than kTitleEdge is moved to 0.12 in, where a tall
    // one is cut off: the room keeps it from there.
    constexpr double kAt = 100, kTitleEdge = 0.2;
    const AxisLayout layout = LayoutYAxis(kAt, 0, 1, axis, 0, sizeScale, position, context);
    double room = 0;
    for (const AxisStep& step : layout.steps) {
        if (step.kind != AxisStep::Kind::Label || step.label.TextAngle != 90) continue;
        // toTitle is how far left of the axis the title stands. An axis without an upright title
        // (no labels) needs no room and returns 0.
        const double toTitle = kAt - step.x1;
        room = std::max({room, toTitle + Height(context, step.label), toTitle + kTitleEdge});
    }
    return room;
}

int TickDecimals(double min, double max, double major) {
    // A zero, missing or non-finite step or bound gives 0 decimals.
    if (!(major != 0) || !std::isfinite(major) || !std::isfinite(min) || !std::isfinite(max)) return 0;
    const double step = std::fabs(major);
    // The 1e-6 lets 1 / 0.1 count as 10 intervals despite rounding; the count is capped like the
    // axis itself.
    const double n = std::floor(std::fabs(max - min) / step + 1e-6);
    const int ticks = n > kMaxMajorIntervals ? kMaxMajorIntervals : static_cast<int>(n);
    const double sign = max >= min ? 1 : -1;
    // Returns the fewest decimals at which every tick lands within a hundredth of a step. Example
    // 0 .. 1 by 0.25: at 0 decimals 0.25 gives 0 (off by 0.25); at 1 decimal nearbyint turns 2.5
    // into 2, so 0.2 (off by 0.05); 2 decimals fit.
    for (int d = 0; d < kMaxTickDecimals; ++d) {
        const double unit = std::pow(10.0, d);
        bool fits = true;
        for (int i = 0; i <= ticks && fits; ++i) {
            // The tick as a single, as the axis computes it.
            const double v = static_cast<float>(min + sign * i * step);
            fits = std::fabs(std::nearbyint(v * unit) / unit - v) <= step / 100;
        }
        if (fits) return d;
    }
    return kMaxTickDecimals;
}

int TickDecimals(const ValueAxis& axis) {
    // Follows PrepareLinear's steps: a zero major step becomes a fifth of the range, manual axes
    // are converted, and the scale factor divides everything.
    double min = axis.MinValue, max = axis.MaxValue, major = axis.MajorInc;
    if (major == 0) major = (max - min) / 5;
    if (!axis.Auto) {
        const double slope = axis.ConvSlope == 0 ? 1 : axis.ConvSlope;
        min = slope * min + axis.ConvOffset;
        max = slope * max + axis.ConvOffset;
        major *= slope;
    }
    const double f = std::pow(10.0, axis.ScaleFactor);
    return TickDecimals(min / f, max / f, major / f);
}

std::string FormatAxisLabel(double value, const ValueAxis& axis, int& decimals) {
    // Only a caller's -999 makes a choice, which is written back through decimals; the record's
    // own -999 means automatic.
    if (decimals == -999) {
        if (axis.LabelDecimals == -999) {
            const double inc = axis.MajorInc;
            // A whole-number increment gives 0 decimals. Example 0.25: "2.50e-01" gives exponent
            // 0, so 1 decimal, and one more below 1 makes 2. Example 2.5: "2.50e+00" gives
            // exponent 1, so 2 decimals. Example 0.005: "5.00e-03" gives exponent -2, so 3, then
            // 4.
            if (inc == std::floor(inc)) {
                decimals = 0;
            } else {
                // The increment as 0.ddd times 10^e, three significant digits.
                char text[32];
                std::snprintf(text, sizeof text, "%.2e", std::fabs(inc));
                const char* e = std::strchr(text, 'e');
                const int exponent = e ? std::atoi(e + 1) + 1 : 0;
                decimals = std::abs(exponent) + 1;
                if (inc < 1) ++decimals;
            }
        } else {
            // A manual setting is used by its size, whatever its sign.
            decimals = std::abs(int(axis.LabelDecimals));
        }
    }
    return std::string(TrimBlanks(FormatFixed(value, decimals, 0)));
}

}  // namespace Plotting_Module
