// The longitudinal profile painted through the chart engine: the one routine that draws the plot of
// LongProfile.h on every target (the window's picture, an exported image or metafile, a printed page)
// with its legend.
//
// The page. On the screen and in the exports the plot takes the screen margins (LongProfile::Margins)
// and is scaled by the picture's size over the page's (texts too); on paper it takes the page's
// margins, a frame with the title block, and the page's own scale. The two heading lines of the slot
// stand above the plot, the distance and elevation axes (or the segment and layer numbers) around it.
//
// Vector mode: an arrow per wet cell from its velocities, a marker where the water is too slow for
// one, the cells that do not exist in grey (unless only active cells are shown), the water surface
// (when asked for) and the bottom, and the legend with the reference arrow. Contour mode: the section
// contoured by the contouring engine (bands, lines with labels, posted points and values), the water
// surface and the bottom, the measured profiles of the time step with their error statistics, and
// the colour legend.
//
// The legend. In the window it is a picture of its own over the plot, which the user drags; on a page
// it is a white box with a black frame at the same place relative to the plot area, kept inside the
// area. Its place is kept as fractions of the plot area's width and height from the area's left and
// bottom edges; until the user moves it, it opens where it covers nothing of the section, by the same
// rule on every target (LongProfile::LegendPlace): where the plot area is small against it, as on
// paper, the contour legend keeps clear of the section with its colour bar squeezed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Chart.h"
#include "LongProfile.h"
#include "ProfileChart.h"

namespace LongProfile {

enum class Surface { Window, Page };

struct PlotInputs {
    Mode mode = Mode::Vectors;
    const LinkageReader* reader = nullptr;
    const Section* section = nullptr;
    std::string timeText;  // the time list's text of the record
    // The slot's distance and elevation records: a record without a range takes the branch's.
    ValueAxis* userX = nullptr;
    ValueAxis* userY = nullptr;
    int gridLabel = 2;  // 1 segment and layer numbers instead of the axes
    std::array<TextStyle, 3>* headings = nullptr;
    std::array<std::string, 4> companyLines;  // the printed page's title block
    LineStyle borderLine;
    double s = 1;  // the window's picture over the page (screen and exports)
    // The legend's top-left corner as fractions of the plot area from its left and bottom edges; with
    // legendAuto (a legend the user has not placed) it opens where it covers nothing of the section.
    double legendX = 0.8, legendY = 0.3;
    bool legendAuto = false;
    LineStyle surfaceLine, bottomLine;

    // Vectors.
    VectorOptions vectors;
    float* vectorScale = nullptr;  // a scale of 0 becomes the record's largest speed
    General_Utilities::Colour vectorColour = 0;
    bool vectorFill = false;
    bool showSurface = false;

    // Contours.
    Contour_Module::ContourSettings* contour = nullptr;
    Contour_Module::ContourEngine* engine = nullptr;
    const PointSet* points = nullptr;
    bool contoursCancelled = false;  // the options dialog of a new plot was cancelled: no contours
    SymbolStyle postSymbol;          // the marker last chosen for the data points
    std::string caption, units;      // of the parameter
    MeasuredInput measured;
    bool useMeasured = false;
    PostStyle* measuredPost = nullptr;
    bool showErrors = true;
    std::array<VerticalProfile::StatisticLine, 4> statisticLines;
};

struct Drawing {
    bool drawn = false;  // the plot area had room
    Frame frame;
    ValueAxis x, y;  // the active records
    QXPost_Module::BranchGrid grid;
    float reference = 0;  // vector mode: the legend's speed
    bool contoured = false;
    // Where the legend went: inches from the page's top-left corner.
    double legendLeft = 0, legendTop = 0, legendWidth = 0, legendHeight = 0;
    bool legendShown = false;
    // What the contouring reported, for the user.
    std::vector<std::string> messages;
    // Contour mode: lines were asked for and the section crosses no level (its values lie within one
    // band, or beyond the levels). The plot is drawn all the same; the window says so in its status.
    bool noContourLine = false;
};

// The status text of a section that crosses no level, with the range of its values.
std::string NoContourLineText(const PointSet& points);
inline constexpr const char* kLayoutRefused = "Can't plot using the current page layout";

// Draws the plot on the chart's current target. On the screen `picture` is the page; with
// `legendPicture` (Surface::Window) the legend is drawn there and its geometry set to its place within
// the picture. A metafile's page of pageWidth x pageHeight in is begun here; the caller ends it. A
// printed page whose plot area would be too small is refused with kLayoutRefused.
Loaded<Drawing> DrawLongProfile(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                                Plotting_Module::PlotPicture* legendPicture, Surface surface, double pageWidth,
                                double pageHeight, PlotInputs& inputs);

// The heading room of the slot's heading lines, as a drawing measures it.
double HeadingSpace(Plotting_Module::Chart& chart, const std::array<TextStyle, 3>& headings);

}  // namespace LongProfile
