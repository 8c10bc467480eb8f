/*
 * Paints parts of the branch views on a chart: single cells, the page frame and title block,
 * headings, and the cell grid with its numbers. The layout procedures supply positions and texts.
 * These procedures set the pen, hand shapes to the chart in batches and, on the screen, ask the
 * current picture to refresh. DrawCellGrid keeps its work lists per thread between calls, and
 * KeptCellGridBytes reports how much they hold.
 */
#include "PostDrawing.h"

#include <algorithm>
#include <vector>

#include "KeptLists.h"

using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;

namespace QXPost_Module {

namespace {
// A solid pen (pattern 0) of the given thickness and colour, shared by the frame's closing pen and
// the headings' pen.
LineStyle Pen(float thickness, Colour colour) {
    LineStyle s;
    s.LineThickness = thickness;
    s.LineColor = colour;
    s.LinePattern = 0;
    return s;
}

// The height of the word "Test" in the style, measured on a copy so that the caption's own letters
// do not change the result and the caller's style stays untouched.
double SampleHeight(Chart& chart, const TextStyle& style) {
    TextStyle sample = style;
    sample.Caption = "Test";
    return chart.MeasureText(sample).height;
}
}  // namespace

// A single rectangle handed to the chart as a batch of one.
void FillCell(Chart& chart, double x1, double y1, double x2, double y2, Colour fillColour,
              Colour lineColour) {
    const Chart::RectF cell{x1, y1, x2, y2};
    chart.FillRects({&cell, 1}, fillColour, lineColour);
}

// A line counts only when it has a character other than space or tab, so lines that are empty or
// all blanks give no block.
bool HasTitleBlock(const std::array<std::string, 4>& companyLines) {
    return std::any_of(companyLines.begin(), companyLines.end(), [](const std::string& line) {
        return line.find_first_not_of(" \t") != std::string::npos;
    });
}

double DrawTitleBlock(Chart& chart, double x, double y, double width, double height,
                      const std::array<std::string, 4>& companyLines, const LineStyle& borderLine) {
    LineStyle border = borderLine;
    chart.SetLineStyle(border);
    // Four steps of code 12 follow, whose offsets add to zero: the frame's four sides, ending back
    // at the corner (x, y).
    chart.PlotTo(x, y, 3);
    chart.PlotTo(0, height, 12);
    chart.PlotTo(width, 0, 12);
    chart.PlotTo(0, -height, 12);
    chart.PlotTo(-width, 0, 12);
    if (!HasTitleBlock(companyLines)) {
        LineStyle thin = Pen(0.002f, General_Utilities::ColorBlack);
        chart.SetLineStyle(thin);
        return 0;
    }

    // The longest line by character count sets the block's width, the first one winning a tie; it
    // is measured bold at size 10 in the default font.
    size_t longest = 0;
    for (size_t i = 1; i < companyLines.size(); ++i)
        if (companyLines[i].size() > companyLines[longest].size()) longest = i;
    TextStyle measure;
    measure.Caption = companyLines[longest];
    measure.TextFont = chart.DefaultFont;
    measure.TextSize = 10;
    measure.TextBold = true;
    const double blockWidth = TitleBlockWidth(chart.MeasureText(measure).width, width);

    chart.PlotTo(x, y + 0.75, 3);
    chart.PlotTo(x + width, y + 0.75, 2);
    const double xs = x + width - blockWidth;
    chart.PlotTo(xs, y + 0.75, 3);
    chart.PlotTo(xs, y, 2);
    const float size = 10 * chart.State.TextScale;
    for (size_t i = 0; i < companyLines.size(); ++i)
        chart.PlotText(xs + 0.05, y + 0.7 - 0.16 * static_cast<double>(i), companyLines[i], size,
                       chart.DefaultFont, 0, true, false, 3);
    LineStyle thin = Pen(0.002f, General_Utilities::ColorBlack);
    chart.SetLineStyle(thin);
    return blockWidth;
}

// The room depends on each heading's size, font, bold and italic, never on its caption text; an
// empty caption counts as height 0.
double TitleHeight(Chart& chart, const std::array<TextStyle, 3>& headings) {
    const auto height = [&](const TextStyle& h) {
        return chart.MeasureTextRecord("Test", h.TextSize, h.TextFont, h.TextBold, h.TextItalic).height;
    };
    return TitleHeightFor(headings, headings[0].Caption.empty() ? 0 : height(headings[0]),
                          headings[1].Caption.empty() ? 0 : height(headings[1]));
}

void DrawTitles(Chart& chart, double x, double y, std::array<TextStyle, 3>& headings) {
    LineStyle pen = Pen(0.01f, General_Utilities::ColorBlack);
    chart.SetLineStyle(pen);
    // A zero text scale is set to 1 and stays so in the chart state after this call.
    if (chart.State.TextScale == 0) chart.State.TextScale = 1;
    double ya = y;
    int16_t centred = 4;
    if (!headings[0].Caption.empty()) {
        // Heading 0 goes 1.13 times its sample height below y. Without heading 0, ya stays at y
        // and heading 1 is placed from there.
        ya = y - 1.13 * SampleHeight(chart, headings[0]);
        chart.DrawLabel(x, ya, headings[0], centred);
    }
    if (!headings[1].Caption.empty()) {
        centred = 4;
        // Heading 1 goes its own sample height divided by 1.02 below ya: for a height of 0.2 that
        // is about 0.196 lower.
        chart.DrawLabel(x, ya - SampleHeight(chart, headings[1]) / 1.02, headings[1], centred);
    }
}

}  // namespace QXPost_Module

namespace QXPrePro_Module {

namespace {
// DrawCellGrid's lists: the cells laid out, and the rectangles and colours handed to the chart engine.
struct CellGridWork {
    Plotting_Module::KeptList<CellRect> cells;
    Plotting_Module::KeptList<Chart::RectF> rects;
    Plotting_Module::KeptList<Colour> fills;
};
CellGridWork& KeptCellGridWork() {
    // There is one set per thread, made on first use. Drawings on other threads never share these
    // lists, and what they hold is kept for the next drawing on this thread.
    static thread_local CellGridWork work;
    return work;
}
}  // namespace

void DrawCellGrid(Chart& chart, int firstSeg, int lastSeg, double offsetX, double offsetY, double scaleX,
                  double scaleY, const QXPost_Module::BranchGrid& grid, double originX, double originY,
                  const LinkageFile& file, const CellColouring& colouring, const CellCut& cut) {
    LineStyle pen;
    pen.LineThickness = 0.001f;
    pen.LineColor = General_Utilities::ColorBlack;
    chart.SetLineStyle(pen);
    CellGridWork& work = KeptCellGridWork();
    LayoutCellGrid(work.cells, firstSeg, lastSeg, offsetX, offsetY, scaleX, scaleY, grid, originX, originY,
                   file, colouring);
    const std::vector<CellRect>& cells = work.cells.Items();
    // Both lists grow in step below, so entry k of rects and entry k of fills describe the same
    // cell; they hold at most cells.size() entries.
    std::vector<Chart::RectF>& rects = work.rects.ReadyFor(cells.size());
    std::vector<Colour>& fills = work.fills.ReadyFor(cells.size());
    for (const CellRect& c : cells) {
        Chart::RectF r{c.x1, c.y1, c.x2, c.y2};
        // Without a cut, every cell goes in unchanged. A cut may narrow r in place through its
        // references or drop the cell, and the cell's fill is then dropped with it.
        if (cut && !cut(r.x1, r.y1, r.x2, r.y2)) continue;
        rects.push_back(r);
        fills.push_back(c.fill);
    }
    chart.FillCells(rects, fills, General_Utilities::ColorBlack);
    // Only a screen drawing with a current picture asks its window to show the new pixels; other
    // output states skip this.
    if (chart.State.OutputState == PlotOutputState::Screen && chart.State.CurrentPicture)
        chart.State.CurrentPicture->Refresh();
}

// Covers the three lists of this thread plus what the chart engine keeps for cells.
size_t KeptCellGridBytes() {
    const CellGridWork& work = KeptCellGridWork();
    return work.cells.HeldBytes() + work.rects.HeldBytes() + work.fills.HeldBytes() + Chart::KeptCellBytes();
}

void DrawSegmentNumbers(Chart& chart, int lastSeg, int firstSeg, const TextStyle& style, double offsetX,
                        double offsetY, double scaleX, double scaleY, const QXPost_Module::BranchGrid& grid,
                        double sizeFactor, const LinkageFile& file) {
    // Gives the layout each number's width and height in the style's font, size and weight, never
    // italic, so it can place the numbers by their extent.
    const auto measure = [&](const std::string& text) {
        const Plotting_Module::TextExtent e =
            chart.MeasureTextRecord(text, style.TextSize, style.TextFont, style.TextBold, false);
        return std::make_pair(e.width, e.height);
    };
    // Each number is drawn at the position and with the alignment the layout chose for it.
    for (const PlacedNumber& n : LayoutSegmentNumbers(lastSeg, firstSeg, offsetX, offsetY, scaleX, scaleY,
                                                      grid, sizeFactor, file, measure))
        chart.PlotText(n.x, n.y, n.text, style.TextSize, style.TextFont, 0, style.TextBold, false,
                       n.alignment);
    if (chart.State.OutputState == PlotOutputState::Screen && chart.State.CurrentPicture)
        chart.State.CurrentPicture->Refresh();
}

}  // namespace QXPrePro_Module
