// The longitudinal profile of one branch at one time step, in plain data: the record read for it,
// the layout of the plot on its page, the velocity vectors and their scale, the points the contours
// are drawn from, the water-surface and bottom lines, the answer to a click, the contour legend and
// the names the exports propose. LongProfilePlot.h paints all of it through the chart engine.
//
// Coordinates. The plot is distance along the branch (x) against elevation (y), in the file's units.
// Every cell-centre distance is drawn less `shift`, twice the top-layer centre distance of the
// boundary segment below the branch (DS + 1), so that 0 lies at the downstream face of segment DS, as
// in the branch grid (BranchCells.h). The page is measured in inches with y upward; a data point (d, e)
// lies at ((d - xMin) / xPerInch + left, (e - yMin) / yPerInch + baseline).
//
// Cells. Layers 1 and KMX are boundary layers: they never carry an arrow or a contoured point. A cell
// lies under water when its top (centre plus half the layer's thickness) is below the segment's
// water surface; the partly filled surface cell of a segment never gives its own value. One water
// body, that of segment DS, gives the layer thicknesses of the whole branch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "BranchCells.h"
#include "Chart.h"
#include "ContourEngine.h"
#include "ContourSettings.h"
#include "FrameClip.h"
#include "LinkageReader.h"
#include "MeasuredData.h"
#include "Outcome.h"
#include "PageSetup.h"
#include "StyleRecords.h"

namespace LongProfile {

enum class Mode { Vectors = 1, Contours = 2 };

inline constexpr float kNoValue = -9999.0f;  // a contoured value where no cell exists

// ---- The branch and its record ----------------------------------------------------------------------

// What the profile takes of a branch of the file.
struct Branch {
    int number = 0, us = 0, ds = 0;
    int kmx = 0;
    int waterBody = 1;  // of segment DS
    double shift = 0;   // subtracted from every cell-centre distance

    // The file's cell flag, 0 for a cell outside the file (the boundary segment 0 of a branch that
    // starts at segment 1).
    int Flag(const LinkageFile& file, int k, int i) const;
    double Thickness(const LinkageFile& file, int k) const;
    double Top(const LinkageFile& file, int k, int i) const;
    double Bottom(const LinkageFile& file, int k, int i) const;
    // The top-layer centre distance of segment i, shifted.
    double Distance(const LinkageFile& file, int i) const;
};
// Branch b of the file; nothing for a branch the file does not have.
std::optional<Branch> BranchOf(const LinkageFile& file, int b);

// One snapshot record as the profile uses it.
struct Section {
    Branch branch;
    int64_t record = -1;
    float jday = 0;              // the record's own day
    std::vector<float> surface;  // water surface of segment i at index i, 0 .. IMX
    // Vectors: horizontal and vertical velocity of every cell in record order ((i - 1) KMX + k - 1),
    // 0 where no cell exists; the largest magnitudes over the whole record.
    std::vector<float> u, w;
    float maxU = 0, maxW = 0;
    // Contours: the values of parameter list position `position` in record order, kNoValue where no
    // cell exists.
    int position = -1;
    std::vector<float> values;

    float U(const LinkageFile& file, int k, int i) const { return u[file.Cell(k, i)]; }
    float W(const LinkageFile& file, int k, int i) const { return w[file.Cell(k, i)]; }
    float Value(const LinkageFile& file, int k, int i) const { return values[file.Cell(k, i)]; }
    float Surface(int i) const {
        return i >= 0 && static_cast<size_t>(i) < surface.size() ? surface[static_cast<size_t>(i)] : 0.0f;
    }
};

// Reads record `record` of the reader's file for branch b: the day, the surfaces and, in vector mode,
// both velocities (the magnitudes start at 0), in contour mode the values of `position`. The section's
// memory is used again; after a failure it holds no record (record -1).
Outcome ReadSection(const LinkageReader& reader, int b, int64_t record, Mode mode, int position,
                    Section& section);

// ---- The page -----------------------------------------------------------------------------------------

// The margins the window draws with on the screen and into exports (inches of the page): the page's
// own margins hold on paper only.
struct Margins {
    double left = 0.25, right = 0.1, top = 0.1, bottom = 0.4;
};

// Where the plot goes on its target.
struct PageInput {
    double width = 0, height = 0;  // the target, inches
    Margins margins;
    double s = 1;                 // the picture's size over the page's: 1 on paper
    bool printer = false;         // 0.75 in more stays free at the bottom, for the title block
    double headingSpace = 0;      // room of the two heading lines
};

// The plot area and its scales (the `ProfileLayout` of the window).
struct Frame {
    double xMin = 0, xMax = 0, xMajor = 0, yMin = 0, yMax = 0, yMajor = 0;
    double drawableWidth = 0, drawableHeight = 0;
    double left = 0, baseline = 0, width = 0, height = 0;
    double xPerInch = 0, yPerInch = 0;
    double s = 1, pageWidth = 0, pageHeight = 0;

    double X(double d) const { return (d - xMin) / xPerInch + left; }
    double Y(double e) const { return (e - yMin) / yPerInch + baseline; }
    double D(double x) const { return (x - left) * xPerInch + xMin; }
    double E(double y) const { return (y - baseline) * yPerInch + yMin; }
    // A plot area with room and with both axes' ends apart: anything else draws no plot.
    bool Drawable() const;
    // Paper needs at least 1 in of plot height and 1.5 in of width.
    bool FitsOnPaper() const { return height >= 1 && width >= 1.5; }
};
Frame LayOut(const PageInput& page, const ValueAxis& x, const ValueAxis& y);
// The plot area in page inches: nothing of the section is drawn beyond it.
FrameClip::Frame PlotFrame(const Frame& frame);

// The printed page's plot area measured before the job starts, from the paper's size (inches, in the
// page's orientation), the page margins and the heading room.
Frame PaperLayout(const General_Utilities::PageSetup& page, double headingSpace, const ValueAxis& x,
                  const ValueAxis& y);

// The picture of the window: the page within its margins, fitted into the form (inches) and
// centred, and the picture's size over the page's (at most 1). Refused, with "Bad Scaling!
// Aborting.", when the page leaves less than 0.5 in either way inside its margins.
struct ScreenFit {
    double left = 0, top = 0, width = 0, height = 0;  // inches from the form's top-left corner
    double ratio = 1;
};
Loaded<ScreenFit> FitPicture(double formWidth, double formHeight, const General_Utilities::PageSetup& page);

// ---- Axes ---------------------------------------------------------------------------------------------

// The records a drawing uses of one axis: `automatic` is the user record with the branch's range (from
// BuildBranchGrid). A user record without a range of its own takes the automatic one's and keeps it.
// The active record is the automatic one while the user's is automatic; a user's range kept for
// another branch (RangeFitsBranch) is not drawn here: the user's record with this branch's range is.
ValueAxis ActiveAxis(ValueAxis& user, const ValueAxis& automatic);

// The distance axis as drawn for branch b: on branches other than 1 a converted axis (one not
// automatic) has both ends lowered by offset / slope (slope 0 taken as 1), so that its labels count
// from the branch's own downstream end.
ValueAxis DrawnDistanceAxis(const ValueAxis& active, int b);

// The rules of the grid profile's options ("Grid Profile Viewing Options"). "Flip" reverses the
// distance axis as `shown` (the active record of the branch drawn): automatic scaling off, the ends
// exchanged, the steps negated, the range the branch's. An axis edited in its dialog replaces the
// record and belongs to `branch` (0 not known); when the dialog switched automatic scaling on, the
// record's range is marked unset, so that the next drawing takes the branch's range again; switched
// off, the range in the dialog's boxes is drawn. The dialog is shown the record with the range drawn
// when the record is automatic or its own range is another branch's, and automatic scaling on, as the
// range drawn is the branch's own; left on (`start` is what the dialog was shown), the record takes the
// dialog's looks and keeps its scaling and range: an OK on what the dialog showed changes no range, and
// a range kept for another branch stays that branch's.
void FlipAxis(ValueAxis& axis, const ValueAxis& shown);
void TakeEditedAxis(ValueAxis& axis, const ValueAxis& edited, const ValueAxis& start, int16_t branch);
ValueAxis AxisToEdit(const ValueAxis& user, const ValueAxis& shown);

// ---- Velocity vectors ---------------------------------------------------------------------------------

struct VectorOptions {
    double verticalExag = 10;
    float arrowSize = 0.1f;  // inches, the head at the reference speed
    bool scaleAuto = true;
    float vectorScale = 0;  // (m/s) per inch
    double velocityMin = 0.00001;
    int scalingMode = 0;  // 0 the head's size carries the speed, 1 the length
    bool gridActive = true;
};

// The speed of the legend's reference arrow: the larger of the record's largest magnitudes with
// automatic scaling, else the scale. A scale of 0 becomes the largest horizontal magnitude first
// (the project keeps it).
float ReferenceSpeed(const Section& section, bool scaleAuto, float& vectorScale);

// An arrow: x, y, u, v in page inches as the engine takes them, and the head's size in inches.
using Arrow = Plotting_Module::Chart::VectorSpec;
using Point = FrameClip::Point;
struct Rect {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// How the arrows are drawn: centred on their cells, the horizontal components reversed (the engine's
// direction flag), heads three times as long as they are half wide.
inline constexpr int kArrowDirection = -1;
inline constexpr float kArrowHeadRatio = 3;
// Arrows in pieces cut at a frame, as the engine draws them in one batch each.
using ArrowPieces = Plotting_Module::Chart::ArrowPieces;
// Where an arrow, drawn as the engine draws it with the profile's style, lies against a frame (page
// inches): wholly inside; reaching past it, cut at its edges as the cells are (the piece of its shaft
// inside, its head's ring filled and the head's own edges inside, outlined: the cut along the frame is
// no edge of the head), the pieces added to `pieces`; or nowhere, an end being no finite number (a
// speed of infinity in the file). Nothing is allocated for an arrow inside, nor, once the pieces' lists
// have grown, for one cut.
enum class ArrowFit { Inside, Cut, Nowhere };
ArrowFit FitArrow(const FrameClip::Frame& frame, const Arrow& a, ArrowPieces& pieces);
// Only the cells whose arrow or marker stands in the plot area are laid out, and the grey cells are cut
// at its edges; so are the arrows of the cells near them, whose length (up to an inch at the reference
// speed when the length varies, more for a manual scale) or head would otherwise reach over the frame
// into the margin. A wet cell fast enough for an arrow whose arrow would be too short to show (the
// engine gives it no head) gets the marker instead, so every wet cell above the threshold shows
// something.
struct VectorLayout {
    bool arrowsDrawn = false;  // no arrows for a reference speed or an exaggeration of 0
    std::vector<Arrow> arrows;   // wholly inside the plot area
    ArrowPieces cut;             // the arrows reaching past it, in pieces inside it
    size_t cutArrows = 0;        // how many arrows those pieces are of
    std::vector<Point> markers;  // wet cells too slow for an arrow, or for one that shows
    std::vector<Rect> inactive;  // cells that do not exist (grey), unless only active cells are shown
};
VectorLayout LayOutVectors(const LinkageFile& file, const Section& section, const QXPost_Module::BranchGrid& grid,
                           const Frame& frame, const VectorOptions& options, float reference);
// The same into `out`, whose memory is used again.
void LayOutVectors(const LinkageFile& file, const Section& section, const QXPost_Module::BranchGrid& grid,
                   const Frame& frame, const VectorOptions& options, float reference, VectorLayout& out);

// ---- Water surface and bottom -------------------------------------------------------------------------

// The water surface through the segments that hold water below their surface cell (from the
// downstream end; the first point always on segment DS), and the bottom faces of the lowest active
// cells, a segment without any active cell left out. Data coordinates.
std::vector<Point> SurfaceLine(const LinkageFile& file, const Section& section);
std::vector<Point> BottomLine(const LinkageFile& file, const Branch& branch);

// ---- Contoured points ---------------------------------------------------------------------------------

// The scattered points of the section: per segment from DS up to US, the cells under water from layer
// 2 to KMX - 1, the first of each segment raised to the water surface. The bounds of the gridding
// are those of the branch: its distances from segment DS to US - 1, its top- and bottom-layer centres.
// zMin and zMax are the values' signed range.
struct PointSet {
    std::vector<float> x, y, z;
    float xStart = 0, xEnd = 0, yLow = 0, yHigh = 0;
    float zMin = 0, zMax = 0;
    bool Empty() const { return x.empty(); }
};
PointSet SectionPoints(const LinkageFile& file, const Section& section);
// The same into `points`, whose memory is used again.
void SectionPoints(const LinkageFile& file, const Section& section, PointSet& points);
// Hands the points and their bounds to the engine (its input, before the steps).
void LoadPoints(Contour_Module::ContourEngine& engine, const PointSet& points);

// The colour bands as the screen fills them pixel by pixel from the triangles (FillBandPixels): the
// bounds of the bands ascending and the colour of each band, that of the bound the band's pieces are
// painted with (the later of its two bounds in the levels' order), on the ramp from lo to hi. Nothing
// when the bounds are out of order or not finite: the pieces (BuildFillRegions) draw those.
struct PixelBands {
    std::vector<float> bounds;
    std::vector<General_Utilities::Colour> colours;  // band j between bounds j and j + 1
};
std::optional<PixelBands> BandsForPixels(std::span<const float> levels, bool clipRange, float lo, float hi);

// Labels along a traced line (page inches): one every `spacing` inches of the line's length from its
// start, turned along the line (never upside down), a label `width` long not reaching past the line's
// end. angle in degrees.
struct LineLabel {
    double x = 0, y = 0, angle = 0;
};
std::vector<LineLabel> PlaceLineLabels(const std::vector<Point>& line, double width, double spacing);

// A value's text by a text style's precision: 0 general, 1 significant digits, other fixed decimals.
std::string ValueText(float value, int16_t precisionType, int16_t digits);

// ---- The cell query -----------------------------------------------------------------------------------

// The value at (x, y) (data units) interpolated in the triangle of the engine's mesh that holds the
// point; nothing when none does.
std::optional<float> ValueAt(const Contour_Module::ContourEngine& engine, double x, double y);

// What a click in vector mode gives: the cell's velocities (the shortest texts that read back as the
// file's values), or "NA" with the box shown (no column there), or nothing to show (dry or no cell).
struct VelocityAnswer {
    enum class Kind { NoColumn, Cell, NotShown } kind = Kind::NotShown;
    int segment = 0, layer = 0;
    std::string vx = "NA", vy = "NA";
};
VelocityAnswer VelocityAt(const LinkageFile& file, const Section& section, const QXPost_Module::BranchGrid& grid,
                          double x, double y);
// The branch grid's extent (data units): a vector-mode click is answered only inside it.
struct Extent {
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    bool Holds(double x, double y) const { return x >= xMin && x <= xMax && y >= yMin && y <= yMax; }
};
Extent GridExtent(const QXPost_Module::BranchGrid& grid);

// ---- Measured profiles --------------------------------------------------------------------------------

// Whether a measured profile dated `date` (a day serial) belongs to a record of day `jday`: its model
// day (counted from `baseDate`, ModelDays.h) within `toleranceHours` of the record's.
bool SameTime(float jday, double date, double baseDate, float toleranceHours);

struct MeasuredInput {
    const CompareData* data = nullptr;
    int row = -1;       // the ParameterTable row of the contoured parameter
    int position = -1;  // its parameter list position
    float toleranceHours = 12;
    bool clipBottom = false;
};
struct PostedValue {
    double x = 0, y = 0;
    float value = 0;
};
struct MeasuredPosts {
    bool matched = false;   // a measured profile of the branch lies at the record's time
    bool compared = false;  // and some depth of it was compared: the statistics hold
    std::array<float, 4> statistics{};
    std::vector<Point> symbols;      // page inches, inside the plot area
    std::vector<PostedValue> values;  // page inches; above the bottom when clipped
};
// The measured profiles of the branch at the record's time, compared with the model (statistics over
// all of them) and placed on the page.
Loaded<MeasuredPosts> PlaceMeasured(const LinkageReader& reader, const Section& section, const Frame& frame,
                                    const MeasuredInput& input);

// ---- The legends' place -------------------------------------------------------------------------------

// Where a legend of width x height opens before the user moves it (its top-left corner, page inches,
// y upward): along the bottom of the plot area, then along its top (a twentieth of an inch in from its
// edges, each from the right edge leftwards), the first place where it covers nothing of the section,
// the water between the bed and the surface (both lines in page inches); without `underBottom`
// (cells are drawn below the bed) the water reaches down to the plot's bottom. Without such a place,
// the place that covers least of it; a legend larger than the plot area goes to its top right.
// A legend whose colour bar can be squeezed down to `smallest` high (`height` when it cannot): where no
// place is clear of the section for the whole legend, it goes to the first place in the same order whose
// clear room holds the squeezed legend, and is to be laid out to that room's height. This is the one
// rule of every target: a printed page's plot area is smaller against the legend than the screen's, and
// the legend there keeps clear of the section by being lower, at the screen's corner where it can, not
// by moving over the section.
struct LegendSpot {
    Point corner;       // top-left, page inches, y upward
    double height = 0;  // the height to lay the legend out at: `height`, or less down to `smallest`
};
LegendSpot LegendPlace(const Frame& frame, double width, double height, double smallest,
                       const std::vector<Point>& surface, const std::vector<Point>& bottom, bool underBottom);

// A legend's top-left corner (page inches, y upward) moved into the plot area as far as it needs to be
// to stay inside it (to its top-left corner when it is larger): on paper the plot area is smaller
// against the legend than on the screen, and a legend placed on the screen would reach over the axis
// numbers or past the plot's right edge.
Point KeepInPlot(const Frame& frame, Point corner, double width, double height);

// ---- The contour legend -------------------------------------------------------------------------------

struct LegendInput {
    std::vector<float> levels;
    float majorInterval = 0;
    bool reverseColors = false, labelMinor = false, fill = true;
    bool clipRange = true;  // off: the values beyond the first level are painted in its colour
    double room = 0;        // the height the legend may take (inches); 0 no limit
    int16_t precisionOption = 0;  // 0 "Float", else "Fixed" with `precision` decimals
    int16_t precision = 2;
    std::string caption, units, date;  // date: the time list's text
    double s = 1;
};
struct LegendText {
    std::string text;
    double x = 0, y = 0;  // from the box's top-left corner, y upward (so not above 0)
    float size = 8;
    bool bold = false;
    int16_t alignment = 6;
};
struct LegendBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    General_Utilities::Colour colour = 0;
};
struct ContourLegend {
    double width = 0, height = 0;
    // The height the legend keeps with its bar's boxes squeezed to half their height (the height itself
    // when it has no bar or its boxes are squeezed that far already): a legend laid out with a room
    // (LegendInput::room) of at least this is that room's height.
    double smallest = 0;
    int labels = 0;  // labels of the colour bar (0: headings only)
    std::vector<LegendText> texts;
    std::vector<LegendBox> boxes;  // bottom up
};
// measure(text, size, bold): the text's width and height in inches.
using Measure = std::function<std::pair<double, double>(const std::string& text, float size, bool bold)>;
// The legend: caption, units (when there are any) and date, and with filled bands a colour bar with a
// box for every colour the plot paints: one per band between consecutive levels, in the colour of the
// band's later level (as BandsForPixels), and without the range clipped one more for the values
// beyond the first level. The labels stand at the levels' edges: every level with `labelMinor`, else
// the major levels (Contour_Module::IsMajorLevel). One level or a major interval of 0 (without
// `labelMinor`) gives the headings only. Boxes are 0.125 in high (times s), lower where the legend
// would not fit into `room`; labels that would then crowd each other are thinned.
ContourLegend LayOutContourLegend(const LegendInput& input, const Measure& measure);
// A legend number: "Float" the general text with a blank before a value that is not negative, "Fixed"
// the value with the decimals and no digit before the point of a value below 1.
std::string LegendNumber(float value, int16_t precisionOption, int16_t precision);

// ---- Names --------------------------------------------------------------------------------------------

// The base name the exports propose: "Vector_D" or "C_" and the parameter's trimmed name and "_D",
// then the record's day rounded (halves to even). Characters a file name cannot hold in the
// parameter's name (it comes from the linkage file) are replaced by "_", and so are "..".
std::string ExportBaseName(Mode mode, const std::string& parameterName, float jday);

// The time list's text of a day: "###,##0.000".
std::string TimeText(float jday);

}  // namespace LongProfile
