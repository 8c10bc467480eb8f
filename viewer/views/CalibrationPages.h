// The calibration summary's pages: the profiles of its page list, 2 rows x 4 panels a page, each
// panel the model column of the paired record (red) beside the measured profile (blue) with the water
// surface (dotted) and the profile's mean absolute error, under the first two title lines of the file.
// One drawing serves the screen, a metafile, a bitmap and the printer; the model columns come from
// the summary (Compute read them), so a page is drawn without reading the file.
//
// Every panel plots the parameter its entry was listed under, so that with two parameters selected the
// oxygen entries show oxygen. The value axis of the first selected parameter starts from its
// ParameterTable plot range (the "X Axis" dialog edits it); a panel of another parameter takes that
// parameter's plot range on the same axis style; an automatic axis takes the running range of what was
// compared and drawn of the panel's parameter since Compute. The elevation axis comes from the
// elevation boxes, or automatic from the running elevations. The running ranges grow with every panel
// drawn and are not reset between pages.
#pragma once

#include <array>
#include <string>

#include "CalibrationSummary.h"
#include "Chart.h"
#include "ParameterTable.h"
#include "StyleRecords.h"

namespace Calibration {

struct PageSettings {
    ValueAxis* xAxis = nullptr;  // the profile charts' value axis
    ValueAxis* yAxis = nullptr;  // their elevation axis
    const ParameterTable* table = nullptr;
    std::array<std::string, 4> companyLines;  // the title block's lines
    LineStyle border;
    bool clipBottom = false;
    // The texts of "El Max:", "El Min:" and "El Int:".
    std::string elevationMax, elevationMin, elevationStep;
};

// The page geometry, inches: the area inside the margins, the title block and the panels. Each panel
// has `leftRoom` (0.5 in, or what its elevation labels and title need when that is more) to its left
// and 0.5 in below it for the axes, and 0.1 in of gap beside and above it.
struct PageLayout {
    double plotWidth = 0, plotHeight = 0, titleBlock = 0, headingHeight = 0;
    double columnPitch = 0, rowPitch = 0, panelWidth = 0, panelHeight = 0;
    double firstRowTop = 0;
    double leftRoom = 0.5;
    // The lower-left corner of the panel in row r and column c (from 0).
    double PanelLeft(double leftMargin, int c) const { return leftMargin + 0.1 + c * columnPitch + leftRoom; }
    double PanelBottom(int r) const { return firstRowTop - (r + 1) * rowPitch + 0.5; }
};
PageLayout LayoutPage(double pageWidth, double pageHeight, double left, double right, double top,
                      double bottom, bool border, double headingHeight, double leftRoom = 0.5);

// Decimals of the value axis' labels when the axis asks for them (-999), from its major step.
int16_t LabelDecimalsFor(double major);

// The label of a panel: "Seg:<segment>  YYYY-MM-DD", or, when another measured profile stands at the
// same segment on the same day, " <profile number>, Seg:<segment>  YYYY-MM-DD HH:NN".
std::string PanelLabel(const CompareData& data, size_t profile);

// The layers of a kept model column that the panel draws: the cells whose top lies below the water
// surface, value and centre elevation each.
struct PanelModel {
    std::vector<float> values, elevations;
};
PanelModel ModelOfPanel(const LinkageFile& file, int segment, const ModelColumn& column);

// "Show Profiles": an elevation axis whose top lies below the centre of segment 2, layer 2 spans
// segment 2's layers 2 .. KMX, a fifth of that a major step.
void StartElevationAxis(ValueAxis& axis, const LinkageFile& file);
// The elevation boxes at a page's drawing: different maximum and minimum texts give a fixed axis of
// those values (0 for a text that is no number) while the axis is not automatic; else automatic.
void ApplyElevationBoxes(ValueAxis& axis, const std::string& max, const std::string& min, const std::string& step);
// The value axis after its dialog's OK: the ParameterTable row takes its range, in the row's own
// direction, and the elevation axis its title style (not the caption), labels and lines.
void StoreValueAxis(const ValueAxis& edited, ValueAxis& xAxis, ValueAxis& yAxis, ParameterRow& row);

struct PageInput {
    const LinkageFile* file = nullptr;
    const CompareData* data = nullptr;
    Summary* summary = nullptr;  // its running ranges grow
    PageSettings* settings = nullptr;
};

// The room left of every panel of a page that the elevation axis' labels and upright title take as the
// panels draw it, with 0.05 in to spare (the layout leaves 0.5 in at least).
double ElevationRoom(Plotting_Module::Chart& chart, const PageInput& input);

// Draws page `page` (from 1) on the chart's current target, which the caller has begun with world
// units inches of a page of pageWidth x pageHeight (y upward), margins as the page set-up holds them.
Outcome DrawPageContent(Plotting_Module::Chart& chart, const PageInput& input, int page, double pageWidth,
                        double pageHeight);

// One page on a screen picture (the picture is the page), a metafile page of 9 x 6.5 in or a bitmap:
// the margins are 0 while it is drawn.
Outcome DrawPage(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture, const PageInput& input,
                 int page);
inline constexpr double kExportWidth = 9, kExportHeight = 6.5;

// Every page on the chart's printer, one sheet each, inside the page set-up's margins.
Outcome PrintPages(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& scratch, const PageInput& input);

}  // namespace Calibration
