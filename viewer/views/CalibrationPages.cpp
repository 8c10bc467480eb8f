/*
 * Lays out and draws the calibration pages as a grid of panels. Each panel shows a profile's
 * paired model column in red beside its measured values in blue, with the water surface and the
 * profile's error. DrawPage and PrintPages begin a target and set the text scale. DrawPageContent
 * then computes the layout from the page set-up and the room the elevation labels need, and hands
 * each drawable entry of the summary's page list to a PanelDrawer. Drawing writes back into shared
 * state: the first panels fix the ranges of the settings' value and elevation axes, and every
 * placed entry widens the summary's running ranges. The remaining functions convert between the
 * axes, the elevation boxes and the parameter table rows.
 */
#include "CalibrationPages.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "AxisLayout.h"
#include "ColourRamp.h"
#include "Formatting.h"
#include "IniStore.h"
#include "PagePlots.h"
#include "PostDrawing.h"

namespace Calibration {

namespace {

using General_Utilities::ColorBlack;
using General_Utilities::ColorBlue;
using General_Utilities::ColorRed;
using Plotting_Module::Chart;
using Plotting_Module::PlotOutputState;
using Plotting_Module::PlotPicture;

// Compares in single precision, with the ends in either order, so a float value equal to a bound
// stays inside. For example, 0.1f read as a double exceeds 0.1, yet both round to the same float.
bool Between(double x, double a, double b) {
    const float v = static_cast<float>(x), lo = static_cast<float>(std::min(a, b)),
                hi = static_cast<float>(std::max(a, b));
    return v >= lo && v <= hi;
}

LineStyle Pen(General_Utilities::Colour colour, float thickness, int16_t pattern) {
    LineStyle style;
    style.LineColor = colour;
    style.LineThickness = thickness;
    style.LinePattern = pattern;
    return style;
}

// The bottom of the segment's lowest layer with a cell, searched from KMX - 1 up to layer 2; 0 when
// there is none.
double SegmentBottom(const LinkageFile& file, int segment) {
    const int w = file.WaterbodyOfSegment(segment);
    for (int k = file.KMX() - 1; k >= 2; --k)
        if (file.CellFlag(k, segment) > 0) return file.CellElevation(k, segment) - file.LayerThickness(w, k) / 2.0;
    return 0;
}

// Position and size of one panel's plot area in page inches, measured from its lower-left corner.
struct PanelPlace {
    double left = 0, bottom = 0, width = 0, height = 0;
};

// Draws single panels for DrawPageContent. It keeps no state of its own between panels, but Draw
// changes the settings' axes through the shared input.
class PanelDrawer {
  public:
    PanelDrawer(Chart& chart, const PageInput& input, float textScale)
        : chart_(chart), input_(input), textScale_(textScale) {}

    // Draws entry `entry` of the page list: the measured values of column `column` (of the entry's
    // parameter) beside the model column.
    Outcome Draw(size_t entry, size_t column, const PanelPlace& at, const PanelModel& model, float surface) {
        Outcome result;
        Summary& s = *input_.summary;
        const CompareData& data = *input_.data;
        // The entry gives the profile index and the listed column. `column` is the measured column
        // the caller chose, and its parameter row sets this panel's axis.
        const size_t profile = static_cast<size_t>(s.plotList[entry]);
        const MeasuredProfile& p = data.profiles[profile];
        const int row = data.columnRow[column];
        const int listed = s.plotColumn[entry];
        // The row of the first selected parameter, or the panel's own row when no column was
        // chosen for plotting.
        const int firstRow =
            s.plottedColumn >= 0 ? data.columnRow[static_cast<size_t>(s.plottedColumn)] : row;
        PageSettings& settings = *input_.settings;
        chart_.SetPenProperty(ColorBlack, "C");

        // The value axis: the profile charts' axis, its range from the first selected parameter's plot
        // range the first time after a new selection. A panel of another parameter takes that
        // parameter's plot range (and running range) on the same axis style.
        const auto fromTable = [&](ValueAxis& axis, int tableRow) {
            // A table row may hold its range reversed with negative steps, as StoreValueAxis
            // writes it, and min, max and fabs turn it upright. For example, Max 0, Min 30 and
            // MajInt -5 give an axis of 0 .. 30 with steps 5 and 2.5.
            const ParameterRow& r = settings.table->Row(tableRow);
            axis.MaxValue = std::max(r.Max, r.Min);
            axis.MinValue = std::min(r.Max, r.Min);
            axis.MajorInc = std::fabs(r.MajInt);
            axis.MinorInc = axis.MajorInc / 2;
            axis.Title.Caption = std::string(General_Utilities::TrimBlanks(r.Caption));
        };
        ValueAxis& xAxis = *settings.xAxis;
        // This writes the shared axis. Only the first panel after RangeSet is cleared sets the
        // range, and that panel also turns the axis off automatic.
        if (!xAxis.RangeSet && settings.table && settings.table->HasRow(firstRow)) {
            fromTable(xAxis, firstRow);
            xAxis.RangeSet = true;
            xAxis.Auto = false;
        }
        // Per-panel changes go to this copy, so another parameter's range never leaks into the
        // shared axis.
        ValueAxis x = xAxis;
        if (row != firstRow && settings.table && settings.table->HasRow(row)) fromTable(x, row);
        // The step is taken before an automatic axis zeroes it, so the label decimals still follow
        // the table's step.
        const double major = x.MajorInc;
        if (x.Auto) {
            // An automatic axis takes the running range of the listed column. When that column has
            // no running range yet, it takes the range of all values.
            const auto range = s.valueRanges.find(listed);
            x.MaxValue = range != s.valueRanges.end() ? range->second.max : s.valueMax;
            x.MinValue = range != s.valueRanges.end() ? range->second.min : s.valueMin;
            x.MajorInc = x.MinorInc = 0;
        }
        if (xAxis.LabelDecimals == -999) x.LabelDecimals = LabelDecimalsFor(major);
        // Gives value units per inch. For example, a range of 0 .. 30 over 3 in gives 10, and
        // px(15) then lies 1.5 in right of the panel's left edge.
        const double valueScale = (x.MaxValue - x.MinValue) / at.width;
        ViewOutput::KeepFirstFailure(result, chart_.DrawXAxis(at.left, at.bottom, at.width, x, 0.03,
                                                              x.ShowGrid ? at.height : 0, 1.0, -1));

        ValueAxis& yAxis = *settings.yAxis;
        // The first panel fixes the shared elevation range from the summary's running elevations,
        // with zero increments. A later panel changes it only if RangeSet is cleared again.
        if (!yAxis.RangeSet) {
            yAxis.RangeSet = true;
            yAxis.MaxValue = s.elevMax;
            yAxis.MinValue = s.elevMin;
            yAxis.MajorInc = yAxis.MinorInc = 0;
        }
        ValueAxis y = yAxis;
        if (y.Auto) {
            y.MaxValue = s.elevMax;
            y.MinValue = s.elevMin;
            y.MajorInc = y.MinorInc = 0;
        }
        const double elevationScale = (y.MaxValue - y.MinValue) / at.height;
        ViewOutput::KeepFirstFailure(result, chart_.DrawYAxis(at.left, at.bottom, at.height, y,
                                                              y.ShowGrid ? at.width : 0, 1.0, -1));
        // A zero range would make px and py divide by zero, and a zero panel size makes the scale
        // infinite. In either case the panel keeps only its axes.
        if (!(valueScale != 0 && elevationScale != 0 && std::isfinite(valueScale) && std::isfinite(elevationScale)))
            return result;  // an axis without a range places nothing
        const auto px = [&](double v) { return (v - x.MinValue) / valueScale + at.left; };
        const auto py = [&](double e) { return (e - y.MinValue) / elevationScale + at.bottom; };
        const auto inside = [&](double v, double e) {
            return Between(v, x.MinValue, x.MaxValue) && Between(e, y.MinValue, y.MaxValue);
        };

        // The model.
        LineStyle red = Pen(ColorRed, 0.02f, 0);
        chart_.SetLineStyle(red);
        int drawn = 0;
        double lastX = 0, lastY = 0;
        // Points outside the axes are skipped without lifting the pen, so the line runs straight
        // from the last kept point to the next one. The first kept point uses code 3 and every
        // later one code 2.
        for (size_t i = 0; i < model.values.size(); ++i) {
            if (!inside(model.values[i], model.elevations[i])) continue;
            lastX = px(model.values[i]);
            lastY = py(model.elevations[i]);
            chart_.PlotTo(lastX, lastY, drawn == 0 ? 3 : 2);
            ++drawn;
        }
        // A single kept point draws no line, so a symbol marks it instead.
        if (drawn == 1) chart_.DrawSymbol(lastX, lastY, 0.05 * textScale_, 3, 0.02, ColorRed, 1, ColorRed, -99);

        // The water surface.
        LineStyle dotted = Pen(ColorBlack, 0.001f, 2);
        chart_.SetLineStyle(dotted);
        // The surface line spans the panel's full width whether or not the surface lies inside the
        // elevation range.
        chart_.PlotTo(at.left, py(surface), 3);
        chart_.PlotTo(at.left + at.width, py(surface), 2);
        chart_.SetPenProperty(0, "P");

        // The measurements.
        LineStyle blue = Pen(ColorBlue, 0.02f, 0);
        chart_.SetLineStyle(blue);
        // Without clipBottom the bottom stays 0 and is never tested, and measured elevations are
        // not checked against the axis.
        const double bottom = settings.clipBottom ? SegmentBottom(*input_.file, p.segment) : 0;
        int counted = 0;
        bool penPlaced = false;
        for (size_t d = 0; d < p.DepthCount(); ++d) {
            const float v = data.Value(p, d, column);
            if (!data.Present(v) || !Between(v, x.MinValue, x.MaxValue)) continue;
            // The measured elevation comes from the depth. For example, surface 100.0 and depth
            // 3.5 give 96.5.
            const double ymod = static_cast<double>(surface) - p.depth[d];
            if (settings.clipBottom && !Between(ymod, y.MinValue, y.MaxValue)) continue;
            ++counted;
            lastX = px(v);
            lastY = py(ymod);
            // A point at or below the segment's bottom is counted and moves lastX and lastY, but
            // it is not drawn, so a lone symbol may mark such a point. penPlaced, not counted,
            // decides between a move and a draw.
            if (settings.clipBottom && !(ymod > bottom)) continue;
            chart_.PlotTo(lastX, lastY, penPlaced ? 2 : 3);
            penPlaced = true;
        }
        if (counted == 1) chart_.DrawSymbol(lastX, lastY, 0.05 * textScale_, 3, 0.02, ColorBlue, 1, ColorBlue, -99);

        // The label and the error.
        LineStyle text = Pen(ColorBlack, 0.01f, 0);
        chart_.SetLineStyle(text);
        chart_.SetPenProperty(ColorBlack, "C");
        const std::string& font = chart_.DefaultFont;
        // The label is placed at the panel's horizontal centre, 0.025 in above its top. The error
        // sits 0.1 in inside the lower-right corner. Both scale with the page's text.
        chart_.PlotText(at.left + at.width / 2, at.bottom + at.height + 0.025, PanelLabel(data, profile),
                        8 * textScale_, font, 0, true, false, 4);
        chart_.PlotText(at.left + at.width - 0.1, at.bottom + 0.1,
                        "Abs Err: " + General_Utilities::FormatFixed(s.plotError[entry], 2, 0),
                        8 * textScale_, font, 0, true, false, 7);
        return result;
    }

  private:
    Chart& chart_;
    const PageInput& input_;
    float textScale_;
};

}  // namespace

// The room left of a panel that its elevation labels and upright title take (and a gap beyond), for
// the elevation axis as the panels will draw it: its own range when it has one, else the range of the
// kept model columns, so that wide labels push the title neither onto them nor into the page border.
double ElevationRoom(Chart& chart, const PageInput& input) {
    // A copy, so measuring the room never changes the shared axis.
    ValueAxis y = *input.settings->yAxis;
    if (y.Auto || !y.RangeSet) {
        // Builds the same range the panels will get. The running elevations are widened by every
        // kept column's drawn layers and surfaces, and the bottom is then set to its whole part
        // plus 0.5, as DrawPageContent does.
        double lo = input.summary->elevMin, hi = input.summary->elevMax;
        for (const auto& [key, column] : input.summary->columns) {
            const PanelModel panel = ModelOfPanel(
                *input.file, input.data->profiles[static_cast<size_t>(key.first)].segment, column);
            for (float e : panel.elevations) lo = std::min(lo, static_cast<double>(e));
            hi = std::max(hi, static_cast<double>(column.surface));
        }
        // Also false for a NaN bound; the layout's least room of 0.5 in is returned.
        if (!(hi >= lo)) return 0.5;
        y.MaxValue = hi;
        y.MinValue = std::floor(lo) + 0.5;
        y.MajorInc = y.MinorInc = 0;
    }
    return Plotting_Module::YAxisLeftRoom(y, 1.0, -1, chart.AxisContextForTarget()) + 0.05;
}

PageLayout LayoutPage(double pageWidth, double pageHeight, double left, double right, double top,
                      double bottom, bool border, double headingHeight, double leftRoom) {
    PageLayout l;
    l.leftRoom = std::max(leftRoom, 0.5);
    l.titleBlock = border ? 0.75 : 0;
    l.plotWidth = pageWidth - left - right;
    l.plotHeight = pageHeight - top - (l.titleBlock + bottom);
    l.headingHeight = headingHeight;
    l.columnPitch = (l.plotWidth - 0.2) / kPageColumns;
    l.rowPitch = (l.plotHeight - 2 * headingHeight - 0.1) / kPageRows;
    l.panelWidth = l.columnPitch - 0.1 - l.leftRoom;
    l.panelHeight = l.rowPitch - 0.6;
    l.firstRowTop = l.plotHeight - 2 * headingHeight + l.titleBlock + bottom - 0.1;
    return l;
}

// Exactly 0.01 gives 3 and exactly 0.001 gives 5, because each lower bound is exclusive. No step
// gives 4 or 7, and zero, negative or NaN steps give 8. For example, 5 gives 0, 2.5 gives 1 and
// 0.25 gives 2.
int16_t LabelDecimalsFor(double i) {
    if (i >= 1) return std::floor(i) == i ? 0 : 1;
    if (i > 0.01 && i < 1) return 2;
    if (i > 0.001 && i <= 0.01) return 3;
    if (i > 0.00001 && i <= 0.001) return 5;
    if (i > 0.000001 && i <= 0.00001) return 6;
    return 8;
}

std::string PanelLabel(const CompareData& data, size_t profile) {
    const MeasuredProfile& p = data.profiles[profile];
    bool twin = false;
    // Stops at the first other profile of the same segment whose date has the same whole part. The
    // number shown is the profile's index plus 1.
    for (size_t q = 0; q < data.profiles.size() && !twin; ++q)
        twin = q != profile && data.profiles[q].segment == p.segment &&
               std::floor(data.profiles[q].date) == std::floor(p.date);
    const std::string seg = "Seg:" + std::to_string(p.segment);
    if (twin)
        return " " + std::to_string(profile + 1) + ", " + seg + General_Utilities::FormatDate(p.date, "  yyyy-mm-dd hh:nn");
    return seg + General_Utilities::FormatDate(p.date, "  yyyy-mm-dd");
}

PanelModel ModelOfPanel(const LinkageFile& file, int segment, const ModelColumn& column) {
    PanelModel m;
    const int w = file.WaterbodyOfSegment(segment);
    // Layer k's value is column.values[k - 1]; a column shorter than KMX ends the walk early.
    for (int k = 1; k <= file.KMX() && static_cast<size_t>(k) <= column.values.size(); ++k) {
        if (file.CellFlag(k, segment) <= 0) continue;
        const double centre = file.CellElevation(k, segment);
        // Keeps only wet cells whose top, the centre plus half the layer thickness, lies strictly
        // below the surface. For example, centre 95 and thickness 2 give a top of 96, so a surface
        // of 96 drops that layer; a NaN surface drops every layer.
        if (!(centre + file.LayerThickness(w, k) / 2.0 < column.surface)) continue;
        m.values.push_back(column.values[static_cast<size_t>(k - 1)]);
        m.elevations.push_back(static_cast<float>(centre));
    }
    return m;
}

void StartElevationAxis(ValueAxis& axis, const LinkageFile& file) {
    // Needs at least two segments and two layers. An axis whose top already reaches the layer-2
    // centre of segment 2 is left as it is.
    if (file.IMX() < 2 || file.KMX() < 2) return;
    const double top = file.CellElevation(2, 2);
    if (!(axis.MaxValue < top)) return;
    // Kept in single precision, as the file holds elevations, so that the boxes show short texts.
    axis.MaxValue = static_cast<float>(top);
    axis.MinValue = static_cast<float>(file.CellElevation(file.KMX(), 2));
    // For example, 100 .. 80 gives a major step of 4. The minor step is not touched.
    axis.MajorInc = static_cast<float>((axis.MaxValue - axis.MinValue) / 5);
}

void ApplyElevationBoxes(ValueAxis& axis, const std::string& max, const std::string& min, const std::string& step) {
    // Equal texts, including two empty ones, make the axis automatic. Once the axis is automatic,
    // this never makes it fixed again, because the first branch needs Auto clear.
    if (max != min && !axis.Auto) {
        axis.MaxValue = General_Utilities::ValIfNumeric(max);
        axis.MinValue = General_Utilities::ValIfNumeric(min);
        axis.MajorInc = General_Utilities::ValIfNumeric(step);
        axis.MinorInc = axis.MajorInc / 2;
        axis.RangeSet = true;
    } else {
        axis.Auto = true;
    }
}

void StoreValueAxis(const ValueAxis& edited, ValueAxis& xAxis, ValueAxis& yAxis, ParameterRow& row) {
    xAxis = edited;
    const auto f = [](double v) { return static_cast<float>(v); };
    // A row with Max above Min takes the axis as it is. Any other row, including one with equal
    // ends, is stored reversed with negated steps. For example, an axis of 0 .. 30 with step 5
    // gives Max 0, Min 30 and MajInt -5, which the drawer's fromTable turns upright again.
    if (row.Max > row.Min) {
        row.Max = f(xAxis.MaxValue);
        row.Min = f(xAxis.MinValue);
        row.MajInt = f(xAxis.MajorInc);
        row.MinInt = f(xAxis.MinorInc);
    } else {
        row.Max = f(xAxis.MinValue);
        row.Min = f(xAxis.MaxValue);
        row.MajInt = f(-xAxis.MajorInc);
        row.MinInt = f(-xAxis.MinorInc);
    }
    // The elevation axis keeps its own caption but takes the rest of its title style from the
    // edited axis.
    const std::string caption = yAxis.Title.Caption;
    yAxis.Title = xAxis.Title;
    yAxis.Title.Caption = caption;
    yAxis.Label = xAxis.Label;
    yAxis.MainLine = xAxis.MainLine;
    yAxis.Grid = xAxis.Grid;
}

Outcome DrawPageContent(Chart& chart, const PageInput& input, int page, double pageWidth, double pageHeight) {
    Outcome result;
    // Any missing input draws nothing and still returns success.
    if (!input.file || !input.data || !input.summary || !input.settings) return result;
    Summary& s = *input.summary;
    PageSettings& settings = *input.settings;
    const General_Utilities::PageSetup& setup = chart.Page();
    // Runs before ElevationRoom so the room is measured for the axis the panels will actually use.
    ApplyElevationBoxes(*settings.yAxis, settings.elevationMax, settings.elevationMin, settings.elevationStep);

    const float textScale = chart.State.TextScale;
    const std::string& font = chart.DefaultFont;
    // The height of a digit at the heading size serves as the heading height in the layout and as
    // the step between the two heading lines.
    const double h = chart.MeasureTextRecord("0", 14 * textScale, font, true, false).height;
    const PageLayout l =
        LayoutPage(pageWidth, pageHeight, setup.LeftMargin, setup.RightMargin, setup.TopMargin,
                   setup.BottomMargin, setup.bShowBorder, h, ElevationRoom(chart, input));
    if (l.panelWidth <= 0 || l.panelHeight <= 0) return result;  // no room (a window not yet sized)
    if (setup.bShowBorder)
        QXPost_Module::DrawTitleBlock(chart, setup.LeftMargin, setup.BottomMargin, l.plotWidth - 0.04,
                                      l.plotHeight - 0.04 + l.titleBlock, settings.companyLines, settings.border);

    // The start index depends only on the page number, with page 1 and below starting at 0.
    // Entries skipped on one page do not move where the next page starts.
    size_t k = static_cast<size_t>(std::max(page - 1, 0)) * kPanelsPerPage;
    PanelDrawer drawer(chart, input, textScale);
    const CompareData& data = *input.data;
    for (int r = 0; r < kPageRows && k < s.plotList.size(); ++r) {
        for (int c = 0; c < kPageColumns && k < s.plotList.size(); ++c) {
            // Entries without a paired record or without measured values of their parameter are
            // passed over; the next entry takes the place.
            bool placed = false;
            while (!placed && k < s.plotList.size()) {
                const size_t entry = k++;
                const size_t p = static_cast<size_t>(s.plotList[entry]);
                const int listed = entry < s.plotColumn.size() ? s.plotColumn[entry] : -1;
                const auto kept = s.columns.find({static_cast<int>(p), listed});
                // Skips profiles that were never paired, entries whose model column was not kept,
                // and entries beyond the error list.
                if (s.bestRecord[p] < 0 || kept == s.columns.end() || entry >= s.plotError.size()) continue;
                const int row = data.columnRow[static_cast<size_t>(listed)];
                const MeasuredProfile& profile = data.profiles[p];
                const ModelColumn& model = kept->second;
                // The model column joins the running ranges before the axes are settled.
                PanelModel panel = ModelOfPanel(*input.file, profile.segment, model);
                ValueRange& range = s.valueRanges[listed];
                for (size_t i = 0; i < panel.values.size(); ++i) {
                    range.Widen(panel.values[i], panel.values[i]);
                    s.valueMin = std::min(s.valueMin, panel.values[i]);
                    s.valueMax = std::max(s.valueMax, panel.values[i]);
                    s.elevMin = std::min(s.elevMin, panel.elevations[i]);
                    s.elevMax = std::max(s.elevMax, panel.elevations[i]);
                }
                // The elevation top becomes this panel's surface, not the larger of the surface
                // and the old top. The bottom becomes its whole part plus 0.5: 83.7 gives 83.5,
                // and a repeat leaves 83.5 unchanged.
                s.elevMax = model.surface;
                s.elevMin = static_cast<float>(std::floor(s.elevMin) + 0.5);
                // Finds the first measured column of the listed column's parameter row; the drawer
                // plots this column.
                size_t measured = data.ColumnCount();
                for (size_t m = 0; m < data.ColumnCount(); ++m) {
                    if (data.columnRow[m] == row) {
                        measured = m;
                        break;
                    }
                }
                if (measured == data.ColumnCount() || !HasValue(data, profile, measured)) continue;
                const PanelPlace at{l.PanelLeft(setup.LeftMargin, c), l.PanelBottom(r), l.panelWidth, l.panelHeight};
                ViewOutput::KeepFirstFailure(result, drawer.Draw(entry, measured, at, panel, model.surface));
                placed = true;
            }
        }
    }

    // The headings: the file's first two title lines.
    chart.SetPenProperty(ColorBlack, "C");
    // Both headings are centred over the plot area, the second one heading height below the first.
    const double x = l.plotWidth / 2 + setup.LeftMargin;
    const double y = l.plotHeight + l.titleBlock + setup.BottomMargin - 0.05;
    chart.PlotText(x, y, General_Utilities::TrimBlanks(input.file->Title(1)), 14 * textScale, font, 0, true, false, 6);
    chart.PlotText(x, y - h, General_Utilities::TrimBlanks(input.file->Title(2)), 12 * textScale, font, 0, true,
                   false, 6);
    return result;
}

Outcome DrawPage(Chart& chart, PlotPicture& picture, const PageInput& input, int page) {
    // A metafile's plot clears the margins itself until it ends; the screen's page has none.
    const bool screen = chart.State.OutputState == PlotOutputState::Screen;
    // The cleared margins apply only to the screen and last until the function returns, which is
    // after the picture is shown.
    std::optional<ViewOutput::MarginsCleared> margins;
    if (screen) margins.emplace(chart.Page());
    const Loaded<ViewOutput::PageSize> begun = ViewOutput::BeginPage(chart, picture, kExportWidth, kExportHeight);
    if (!begun) return begun.outcome;
    // A page smaller than the exported one draws its texts smaller.
    chart.State.TextScale = screen ? static_cast<float>(std::min(1.0, begun.value.height / kExportHeight)) : 1.0f;
    const Outcome drawn = DrawPageContent(chart, input, page, begun.value.width, begun.value.height);
    if (screen) ViewOutput::ShowPicture(chart, picture);
    return drawn;
}

Outcome PrintPages(Chart& chart, PlotPicture& scratch, const PageInput& input) {
    // The output state is set before the page begins, and EndPlot still runs when beginning fails.
    chart.State.OutputState = PlotOutputState::Printer;
    const Loaded<ViewOutput::PageSize> begun = ViewOutput::BeginPage(chart, scratch, 0, 0);
    if (!begun) {
        chart.EndPlot();
        return begun.outcome;
    }
    chart.State.TextScale = 1;
    Outcome result;
    const int pages = input.summary ? input.summary->pages : 0;
    // Draws one sheet per page of the summary, starting a new sheet before each page after the
    // first. With no pages, the plot begins and ends empty.
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) ViewOutput::KeepFirstFailure(result, chart.NewPlotPage(false));
        ViewOutput::KeepFirstFailure(result, DrawPageContent(chart, input, page, begun.value.width, begun.value.height));
    }
    const Outcome ended = chart.EndPlot();
    // The first drawing failure wins; when every page succeeded, EndPlot's outcome is returned.
    return result ? ended : result;
}

}  // namespace Calibration
