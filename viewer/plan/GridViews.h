// The two side views of the grid window besides the plan: the cross-section of one segment (each layer
// a rectangle as wide as its cell, centred on the segment's axis, stacked from the bottom layer up) and
// the profile of one branch (one column per segment from the boundary segment below the branch to the
// one above it, cut into the layers). Each is one drawing routine for every target: the window's
// picture, a bitmap page, a metafile page or the printer.
//
// A drawing also gives the mapping from its inches back to the world (lateral position or distance
// along the branch, and elevation), which the coordinates readout and the picking of a profile cell
// use: world = (drawing - plot corner) x units per inch + axis minimum.
//
// Axes. Each view keeps a stored pair of axis records (the section's own, or the slot's distance and
// elevation records for the profile); a drawing works on copies:
// - section: an automatic record, or one without a range (maximum = minimum), takes the lateral range
//   -M .. M with M = 100 x (the largest half-width / 100, rounded half to even) + 100, and the
//   elevation range of the even whole numbers around the section (bottom rounded down, top + 0.5
//   rounded down, each moved outwards to an even number); a stored record whose range was never set
//   takes the working copy;
// - profile: an automatic record takes the branch's own range; a stored record without a range (never
//   set, or maximum = minimum) is given the branch's range for the next drawing.
// Tenths of the range are the major steps, halves of them the minor ones. A range narrower than the
// branch cuts the profile's cells at the plot area, on every target, as the time series' cell grid
// cuts its own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BranchCells.h"
#include "Chart.h"
#include "LinkageFile.h"
#include "PlanGeometry.h"
#include "WidthColorScale.h"

namespace PlanView {

// The drawing's inches to the world and back.
struct ViewMapping {
    double areaLeft = 0, areaBottom = 0, areaWidth = 0, areaHeight = 0;  // the plot area, inches
    double scaleX = 0, scaleY = 0;                                       // world units per inch
    double xMin = 0, yMin = 0;                                           // the axes' minima
    bool Valid() const { return scaleX != 0 && scaleY != 0; }
    PlanPoint ToWorld(PlanPoint drawing) const {
        return {(drawing.x - areaLeft) * scaleX + xMin, (drawing.y - areaBottom) * scaleY + yMin};
    }
    PlanPoint ToDrawing(PlanPoint world) const {
        return {(world.x - xMin) / scaleX + areaLeft, (world.y - yMin) / scaleY + areaBottom};
    }
};

// The page around a drawing: headings, the title block of a printed page (and of a metafile with the
// page border).
struct GridPageRecords {
    std::array<TextStyle, 3> headings;
    std::array<std::string, 4> companyLines;
    LineStyle border;
    bool pageBorder = false;
    Colour foreground = General_Utilities::ColorBlack, background = General_Utilities::ColorWhite;
};

// What a drawing laid out.
struct GridViewPage {
    double pageWidth = 0, pageHeight = 0;
    ViewMapping mapping;
    bool drawn = false;
    std::string label;  // what the window's identification label shows
    ValueAxis x, y;     // the axes drawn
};

// ---- Segment cross-section ---------------------------------------------------------------------------

// The half range of an automatic lateral axis for the widest layer's half-width.
double SectionLateralMax(double maxHalfWidth);
// The elevation range (low, high) of an automatic axis for the section's bottom and top.
std::pair<double, double> SectionElevationRange(double bottom, double top);

// Layers 1 .. KMX of a segment as rectangles: lateral -w/2 .. w/2, bottom to top from the cell-centre
// elevation and the thickness of the layer in the segment's water body. Index 0 unused.
struct SectionCell {
    double left = 0, bottom = 0, right = 0, top = 0;
};
struct SectionShape {
    std::vector<SectionCell> cells;  // 0 .. KMX
    double bottom = 0, top = 0;      // of layer KMX and of layer 1
    double maxHalfWidth = -99999;
};
SectionShape SegmentSectionShape(const LinkageFile& file, int segment);

// The layers whose numbers are written: 0 none; 1 "Label Ends": the wet layers next to a dry one,
// never layer 1 or KMX; 2 "Label All": every layer up to 20 layers, else every layer i with i + 1 a
// multiple of KMX / 20 (rounded half to even).
std::vector<int> SectionNumberedLayers(const LinkageFile& file, int segment, int labelOption);

struct SectionInputs {
    const LinkageFile* file = nullptr;
    std::string segmentText;  // the segment box's text: its number, and the title as it stands
    ValueAxis* storedX = nullptr;
    ValueAxis* storedY = nullptr;
    int16_t labelOption = 2;  // `SectionLabelOption`
    bool activeOnly = true;   // `bGridActiveOnly`
    bool colorCells = false;  // `bColorCells`
    std::array<Colour, 6> cellColors{};
};

// Draws the section on the chart's current target (on the screen `picture` is the page). A segment
// box that names no segment of the file draws nothing and says so.
Loaded<GridViewPage> DrawSegmentSection(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                                        double pageWidth, double pageHeight, const SectionInputs& in,
                                        const GridPageRecords& records);

// ---- Branch profile -----------------------------------------------------------------------------------

// The branch a profile box names: its number rounded to a whole one (halves to even) when that is a
// branch of the file, else 1.
int ProfileBranch(const LinkageFile& file, const std::string& text);

// The working copy of a stored profile axis, the stored record given the branch's range when it has
// none (see above).
ValueAxis SettleProfileAxis(ValueAxis& stored, const ValueAxis& branchRange);

struct ProfileInputs {
    const LinkageFile* file = nullptr;
    std::string branchText;  // the branch box's text
    ValueAxis* storedX = nullptr;
    ValueAxis* storedY = nullptr;
    int16_t labelMode = 2;  // 0 "None", 1 "Segments and Layers", 2 "X and Y Axes"
    QXPrePro_Module::CellColouring colouring;
    bool showWidths = false;  // "Show Widths": cells by width class, and the width legend
    const WidthColorScale* widthScale = nullptr;
};

struct ProfilePage : GridViewPage {
    int branch = 1;
    QXPost_Module::BranchGrid grid;
    // Where the width legend goes (inches from the page's top-left corner), when widths are shown.
    double legendLeft = 0, legendTop = 0;
};

// Draws the profile on the chart's current target. With widths shown and `legend` given (the window's
// own picture) the width legend is drawn there; on a page without it, on the page.
Loaded<ProfilePage> DrawBranchProfile(Plotting_Module::Chart& chart, Plotting_Module::PlotPicture& picture,
                                      Plotting_Module::PlotPicture* legend, double pageWidth, double pageHeight,
                                      const ProfileInputs& in, const GridPageRecords& records);

// ---- Picking a profile cell ------------------------------------------------------------------------------

struct ProfileHit {
    int column = 0, segment = 0, layer = 0;
    bool operator==(const ProfileHit&) const = default;
};
// The cell under a world point: columns from the downstream boundary segment (column 1) up to the
// branch's upstream segment, the first whose right edge lies beyond x, its layers from the top, the
// first whose bottom lies below y; a point below every cell of a column goes on to the next column.
std::optional<ProfileHit> PickProfileCell(const QXPost_Module::BranchGrid& grid, const LinkageFile& file,
                                          int branch, double x, double y);

// "Cell Information:" with the branch, segment, layer, length, width, height and the cell centre's
// distance and elevation, lines separated by a carriage return; each number the shortest text that reads
// back as its single, with a blank before a value that is not negative and no zero before the point.
std::string CellInformation(const LinkageFile& file, int branch, int segment, int layer);

}  // namespace PlanView
