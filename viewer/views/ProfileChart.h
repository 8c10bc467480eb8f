// The vertical-profile chart laid out in plain data, in inches of the drawing page (origin at its
// bottom-left corner, y upward): the plot frame, the value axis along the bottom and the elevation axis
// along the left as the engine draws them, the model profile, the water surface, the measured profiles
// of the segment with their error statistics, and the key. The window paints this layout on every
// target through one routine.
//
// Axes. Without a range of its own the value axis follows every read; the elevation axis takes the
// range of the first drawing and keeps it until the user or a project changes it. An automatic axis
// always takes the read's range. Automatic label decimals follow the major step.
//
// Measured profiles. Each measured profile of the segment (within the time tolerance when the dates
// count) whose column for the shown parameter holds a value is compared with the model and drawn: the
// first in blue, the later ones in greys that lighten to 200. A measured value counts when it is
// greater than -999; points outside the value range are left out; with clipping, so are points
// outside the elevation range or not above the segment's bottom. While the measured points drawn so far
// are a single one, that point is marked with a square (a line needs two).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MeasuredData.h"
#include "StyleRecords.h"
#include "VerticalProfile.h"

namespace VerticalProfile {

constexpr uint32_t kBlue = 0x800000;      // RGB 0, 0, 128 (red in the low byte)
constexpr uint32_t kModelRed = 0x000080;  // RGB 128, 0, 0
constexpr uint32_t kBlack = 0;

struct Frame {
    double left = 0.6, bottom = 0.6, width = 0, height = 0;
};
// On the screen: 0.6 in left and below for the axes, 0.25 in right and above.
Frame ScreenFrame(double pageWidth, double pageHeight);

struct Point {
    double x = 0, y = 0;
};

struct Axes {
    ValueAxis value, elevation;  // the records as drawn
    double xPerInch = 0, yPerInch = 0;
    // A value at an elevation, on the page.
    Point ToPage(double value, double elevation, const Frame& frame) const;
    bool Inside(double value, double elevation) const;
};
// The working records of a drawing from the window's records (which take the ranges the rules give
// them) and the read.
Axes PrepareAxes(ValueAxis& valueAxis, ValueAxis& elevationAxis, const Profile& profile, const Frame& frame);

// The model profile: the points inside both ranges, joined in order.
std::vector<Point> ModelPath(const Profile& profile, const Axes& axes, const Frame& frame);
double SurfaceY(const Profile& profile, const Axes& axes, const Frame& frame);
std::string Heading(int segment);

struct MeasuredOptions {
    bool use = false;       // "Use" checked
    bool dateTime = false;  // "Date/Time Sensitive" checked
    float toleranceHours = 0;
    bool clipBottom = false;
    int segment = 0;   // the segment shown
    int branch = 1;    // its branch (for the water body of the layer thicknesses)
    int row = -1;      // parameter-table row of the shown parameter
    int position = 0;  // its parameter list position
    float currentJday = 0;
};
struct MeasuredLine {
    int profile = -1;  // index into CompareData::profiles
    uint32_t colour = kBlue;
    std::vector<Point> points;
};
struct MeasuredOverlay {
    std::vector<MeasuredLine> lines;
    int lastProfile = -1;  // the last profile with a point inside the value range; the key shows it
    std::array<float, 4> statistics{};  // of the last profile compared
    std::vector<Point> markers;         // a square where the measured points so far were a single one
    uint32_t headingColour = kBlack;    // the pen colour left by the last profile drawn
    bool AnyDrawn() const { return !lines.empty(); }
};
// The measured profiles of the chart; `statistics` starts from the values of the previous chart
// (they stay when no depth is compared).
Loaded<MeasuredOverlay> Measured(const LinkageReader& reader, const Profile& profile, const CompareData& data,
                                 const MeasuredOptions& options, const Axes& axes, const Frame& frame,
                                 const std::array<float, 4>& previousStatistics);

// The key's height on the screen: room for the measured data's block when a measured profile was
// drawn; and the taller key of that block, with a line per statistic switched on.
double KeyHeight(bool measuredDrawn);
double TallKeyHeight(int statisticsShown);

// The key's contents, relative to its top-left corner (x to the right, y upward, inches): its title
// in white on a blue band across the top, the model's line and day, and when measured data were drawn
// their line, place, date and statistics. On the screen the key is a yellow picture of its own
// (`onPage` false); on a page (metafile, bitmap, clipboard copy) it is a yellow box drawn at the key's
// place, with a line above the data block. Texts widen the key to fit (1.1 in at least).
inline constexpr double kKeyBand = 0.18;  // the title band's height
struct KeyText {
    std::string text;
    double x = 0, y = 0;
    double size = 8;
    bool bold = false;
    int anchor = 6;  // the engine's alignment codes: 3 top-left, 6 top-centre
    uint32_t colour = kBlack;
};
struct KeyLine {
    double x0 = 0, y0 = 0, x1 = 0;  // horizontal, at y0
    double thickness = 0.02;
    uint32_t colour = kBlack;
};
struct KeyLayout {
    double width = 1.1, height = 0;
    bool onPage = false;
    std::vector<KeyText> texts;
    std::vector<KeyLine> lines;  // samples, and the separator on a page
};
struct StatisticLine {
    std::string label;
    bool use = true;
    int precision = 2;
};
struct KeyInput {
    bool onPage = false;
    bool separator = false;  // on a metafile or printer page: a line above the data block
    double height = 0.52;    // the key picture's height
    float currentJday = 0;
    const MeasuredProfile* profile = nullptr;  // the last profile drawn, for its place and date
    std::array<float, 4> statistics{};
    std::array<StatisticLine, 4> lines;
};
// measure(text, size, bold): the text's width in inches on the target.
KeyLayout Key(const KeyInput& input, const std::function<double(const std::string&, double, bool)>& measure);

// Where the key stands (its top-left corner, page inches with y upward) when the user has not placed
// it: the first free place in the plot, a twentieth of an inch in from its edges, trying the right and
// then the left side just under the water surface, then the bottom corners and the top ones. A place is
// free when the key covers neither the water surface nor any of `lines` (the profiles drawn). Without
// a free place the key goes to the plot's upper right corner.
Point KeyPlace(const Frame& frame, double width, double height, double surfaceY,
               const std::vector<std::vector<Point>>& lines);

}  // namespace VerticalProfile
