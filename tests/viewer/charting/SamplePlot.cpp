/*
 * Draws the sample page and a branch cell grid through the chart, with small builders for line,
 * text and axis styles so that each call sets only what differs from the defaults. DrawPlot places
 * a title block, headings, three axes, a band, two series, arrows and a row of markers in world
 * units of inches with y upward, which the caller sets before the call. MakeBranchFile builds
 * linkage content in memory and loads it. DrawCellGrid takes that file's branch extents and axis
 * ranges and scales the grid into an area of the page.
 */
#include "SamplePlot.h"

#include <cmath>

#include "LinkageWriter.h"
#include "PostDrawing.h"

using namespace Plotting_Module;
using General_Utilities::ColorBlack;
using General_Utilities::Rgb;

namespace SamplePlot {

namespace {

// Sets only thickness, colour and pattern, with pattern 0 when none is given; all other LineStyle
// fields keep their defaults.
LineStyle Line(float thickness, Colour colour, int32_t pattern = 0) {
    LineStyle s;
    s.LineThickness = thickness;
    s.LineColor = colour;
    s.LinePattern = pattern;
    return s;
}

// Black Arial text with the caption moved in; alignment, box and other fields keep the TextStyle
// defaults.
TextStyle Text(std::string caption, float size, bool bold = false) {
    TextStyle t;
    t.Caption = std::move(caption);
    t.TextFont = "Arial";
    t.TextSize = size;
    t.TextBold = bold;
    t.TextColor = ColorBlack;
    return t;
}

// Auto is on and the range and increments are passed through. LabelDecimals -999 is the same value
// that InitPlotDefaults gives the value axis defaults. The title is bold 10 point and the labels 9
// point with an empty caption.
ValueAxis LinearAxis(std::string title, double min, double max, double major, double minor) {
    ValueAxis a;
    a.Auto = true;
    a.MinValue = min;
    a.MaxValue = max;
    a.MajorInc = major;
    a.MinorInc = minor;
    a.LabelDecimals = -999;
    a.MainLine = Line(0.015f, ColorBlack);
    a.Title = Text(std::move(title), 10, true);
    a.Label = Text("", 9);
    return a;
}

}  // namespace

// On the 10.5 x 8 inch printable area of the print test, the title block is inset 0.25 in on every
// side and so spans 10 x 7.5 in.
void DrawPlot(Chart& chart, double W, double H) {
    QXPost_Module::DrawTitleBlock(chart, 0.25, 0.25, W - 0.5, H - 0.5, kCompanyLines,
                                  Line(0.02f, ColorBlack));
    // The third heading is a default TextStyle and stays as that record holds it.
    std::array<TextStyle, 3> headings = {Text("Sample reservoir, segment 12", 14, true),
                                         Text("Temperature and dissolved oxygen", 12), TextStyle{}};
    QXPost_Module::DrawTitles(chart, W / 2, H - 0.35, headings);

    // The plot area leaves 1.3 in on each side, 1.6 in below and 1.2 in above; on a 10.5 x 8 page
    // that is 7.9 x 5.2 in.
    const double x0 = 1.3, y0 = 1.6, width = W - 2.6, height = H - 1.6 - 1.2;
    ValueAxis time = LinearAxis("Elapsed Time (days)", 0, 30, 5, 1);
    time.ShowGrid = true;
    chart.DrawXAxis(x0, y0, width, time, 0.03, height, 1, -1);

    // Range and increments are zero because this axis takes its span from LogMin and LogMax: 0.01
    // to 1000, which is five decades.
    ValueAxis concentration = LinearAxis("Concentration (mg/l)", 0, 0, 0, 0);
    concentration.LogAxis = true;
    concentration.LogMin = 0.01f;
    concentration.LogMax = 1000;
    concentration.LogTicks = true;
    concentration.ShowGrid = true;
    // Only the major grid is restyled; Grid[1] keeps the default that LinearAxis leaves it.
    concentration.Grid[0] = Line(0.005f, Rgb(160, 160, 160), 2);
    chart.DrawYAxis(x0, y0, height, concentration, width, 1, -1);

    ValueAxis temperature = LinearAxis("Temperature (C)", 0, 30, 5, 2.5);
    // The right axis, at x0 + width, runs 0 to 30, and the warm curve below maps T onto the same
    // 0..30 span of the height.
    chart.DrawYAxis(x0 + width, y0, height, temperature, 0, 1, 1);

    // Maps days onto the plot width: X(0) = x0, X(15) is the middle and X(30) = x0 + width.
    const auto X = [&](double t) { return x0 + t / 30 * width; };
    // A hatched band behind the series, and its boxed label.
    const double bx[] = {X(10), X(10), X(14), X(14)};
    // The band covers days 10 to 14 over the full plot height, and the corners are listed in order
    // around the rectangle.
    const double by[] = {y0, y0 + height, y0 + height, y0};
    chart.SetPen(Rgb(0, 128, 0), 0.005, 0);
    chart.DrawPolygon(bx, by, Rgb(0, 160, 0), 2, Rgb(0, 128, 0));
    TextStyle band = Text("Spill event", 9, true);
    band.bBox = true;
    band.TextBackColor = Rgb(255, 255, 160);
    band.TextAlignment = 5;
    // Centred on day 12, the middle of the band, 0.25 in below the top of the plot area.
    chart.DrawLabel(X(12), y0 + height - 0.25, band);

    LineStyle warm = Line(0.015f, Rgb(200, 0, 0));
    chart.SetLineStyle(warm);
    for (int n = 0; n <= 300; ++n) {
        const double t = n / 10.0;
        // T swings 15 ± 8 over one 30-day period: 15 at t = 0, 23 at t = 7.5 and 7 at t = 22.5,
        // all inside the 0..30 axis.
        const double T = 15 + 8 * std::sin(2 * M_PI * t / 30);
        // 301 points, t = 0 to 30 in steps of 0.1; only the first gets code 3 and every later one
        // gets code 2.
        chart.PlotTo(X(t), y0 + T / 30 * height, n == 0 ? 3 : 2);
    }
    SeriesStyle oxygen;
    oxygen.MainLine = Line(0.01f, Rgb(0, 0, 200), 3);
    oxygen.MainSymbol.Symbol = 12;
    oxygen.MainSymbol.SymSize = 0.08f;
    oxygen.MainSymbol.SymColor = Rgb(0, 0, 200);
    oxygen.MainSymbol.SymFillColor = Rgb(120, 160, 255);
    oxygen.MainSymbol.SymLineThickness = 0.01f;
    chart.SetLineStyle(oxygen.MainLine);
    for (int n = 0; n <= 300; ++n) {
        const double t = n / 10.0;
        // c stays between 10^-0.5 and 10^2.5, about 0.32 to 316, inside the 0.01..1000 axis.
        const double c = std::pow(10.0, 1 + 1.5 * std::sin(t / 4));
        // The log scale is applied by hand: adding 2 moves 0.01 to 0 and dividing by 5 decades
        // moves 1000 to 1, so c = 10 lands at 3/5 of the height.
        const double y = y0 + (std::log10(c) + 2) / 5 * height;
        chart.PlotTo(X(t), y, n == 0 ? 3 : 2);
        // A marker every 25 steps, or every 2.5 days: 13 markers from n = 0 to n = 300.
        if (n % 25 == 0) chart.DrawSymbolStyle(X(t), y, oxygen, 1);
    }

    VectorStyle arrow;
    arrow.ShaftLine = Line(0.01f, Rgb(0, 100, 0));
    arrow.HeadLength = 0.1f;
    arrow.FillHead = true;
    arrow.HeadColor = Rgb(0, 100, 0);
    ArrowEnds ends;
    // Five arrows at days 20, 22, ..., 28, each 0.3 long, turning by 0.6 rad from one arrow to the
    // next.
    for (int n = 0; n < 5; ++n)
        chart.DrawVectorArrow(X(20 + 2 * n), y0 + 0.4, 0.3 * std::cos(n * 0.6), 0.3 * std::sin(n * 0.6),
                              arrow, 1, ends);

    // Every marker kind along the left of the title block.
    for (int kind = 1; kind <= 24; ++kind)
        chart.DrawSymbol(0.5 + (kind - 1) * 0.24, 0.62, 0.12, kind, 0.01, Rgb(255, 200, 0), 1, ColorBlack, 0);
}

// One water body with a single branch plan and the given number of layers, loaded straight from
// the generated content; the print test checks the result against null.
std::shared_ptr<const LinkageFile> MakeBranchFile(int segments, int layers) {
    return LinkageWriter::Load(LinkageWriter::MakeContent(OneWaterBody({BranchPlan{segments, 0, 1}}, layers, 1)));
}

void DrawCellGrid(Chart& chart, const LinkageFile& file, double W, double H) {
    QXPost_Module::BranchGrid grid;
    ValueAxis xAxis, yAxis;
    // Fills the grid and both axes from the file for branch 1; the axis ranges then set the scale.
    QXPost_Module::BuildBranchGrid(1, grid, file, xAxis, yAxis);
    // The area starts 0.6 in from the left and 0.7 in from the bottom and leaves 0.3 in on the
    // right and 0.4 in at the top.
    const double left = 0.6, bottom = 0.7, areaW = W - 0.9, areaH = H - 1.1;
    // World units per inch: for example, an x range of 48 over an areaW of 9.6 in gives 5 per
    // inch.
    const double scaleX = (xAxis.MaxValue - xAxis.MinValue) / areaW;
    const double scaleY = (yAxis.MaxValue - yAxis.MinValue) / areaH;
    QXPrePro_Module::CellColouring colouring;
    colouring.bColorCells = true;
    colouring.Grid_Active = true;
    colouring.CellTypeColors = {8421504, 16777215, 128, 65280, 32768, 8421376};
    colouring.picking = true;
    // With picking on, one cell is picked: the integer half of DS(1), with 3.
    colouring.picked = {{file.DS(1) / 2, 3}};
    QXPrePro_Module::DrawCellGrid(chart, file.US(1), file.DS(1), left, bottom, scaleX, scaleY, grid,
                                  xAxis.MinValue, yAxis.MinValue, file, colouring);
    // DS comes before US here, the reverse of the order DrawCellGrid takes them.
    QXPrePro_Module::DrawSegmentNumbers(chart, file.DS(1), file.US(1), Text("", 7), left, bottom, scaleX,
                                        scaleY, grid, 1, file);
    TextStyle title = Text(
        "Branch 1: segments " + std::to_string(file.US(1)) + " to " + std::to_string(file.DS(1)), 12, true);
    int16_t underThePoint = 6;
    // The title is centred across the page 0.15 in below its top edge.
    chart.DrawLabel(W / 2, H - 0.15, title, underThePoint);
}

}  // namespace SamplePlot
