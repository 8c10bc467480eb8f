// The pictures of the animation: one panel (a branch of one file as a longitudinal section, cells
// coloured by a parameter at the current time, with its axes or segment numbers, its caption and its
// colour legend), the places of one to four panels, and the video frame composed of the panels under
// a header strip.
//
// A panel is drawn in two layers. What stays from frame to frame (the white page, the axes or the
// segment and layer numbers, the caption, the legend) is painted through the chart engine once per
// layout; every frame copies that layer and sets the wet cells straight into the frame's pixels, as
// the engine's own cell fill does on the screen: each cell is a rectangle of whole pixels whose edges
// follow from the branch grid, found once per layout, and its colour comes from a table of the colour
// ramp over the panel's range (1,024 steps, finer than the ramp's 8-bit colours change).
//
// Cells (per column, from the bottom interior layer up; boundary layers 1 and KMX are never filled):
// a cell wholly under the surface is filled in the colour of its value; the cell that holds the
// surface is filled from its bottom up to the surface in the colour of the cell below it (its own when
// the cell below has no value); a dry cell ends the column. A position without a cell, or a cell
// without a value, is left blank. The grid lines, when shown, outline every cell (or only the existing
// cells the water reaches) in light grey.
//
// Panel geometry (inches from the panel's top-left corner, sw x sh the panel's size): the caption in
// the top 0.3 inch; the cells' frame below it, left 0.05 sw + 0.45 (0.1 sw when sw <= 2) for the
// elevation axis, as wide as leaves 0.65 inch for the legend on the right, and as high as leaves 0.5
// inch below it for the distance axis; the legend 0.6 inch wide at the right edge, beside the frame.
#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <array>
#include <string>
#include <vector>

#include "Animation.h"
#include "Chart.h"
#include "ColourRamp.h"
#include "StyleRecords.h"

namespace Animation {

using General_Utilities::Colour;

inline constexpr Colour kGridLineColour = General_Utilities::Rgb(192, 192, 192);

struct PanelGeometry {
    double width = 0, height = 0;  // inches
    QRectF frame, legend;          // inches from the top-left corner
};
PanelGeometry LayoutPanel(double widthIn, double heightIn);

// The panels' places in an area of the given size (pixels): one fills it; two stack; three put one
// full-width panel above two half-width ones; four form a 2 x 2 grid; `gap` pixels between and around.
std::vector<QRect> PanelRects(int count, QSize area, int gap);

struct PanelStyle {
    std::string caption;  // "File(1) Temperature"
    int labelMode = 2;    // 0 none, 1 segment and layer numbers, 2 axes
    float min = 0, max = 1;
    std::string units;
    ValueAxis xAxis, yAxis;  // the ranges the frame shows, and the axes drawn
    float numberSize = 8;    // of segment and layer numbers: 8 for one or two panels, 6 for more
};

// The legend's lines and labels (`DrawLegend`), inches from the legend's lower-left corner, y upward.
struct LegendLine {
    double y = 0;
    float value = 0;
};
struct LegendLabel {
    double y = 0;
    std::string text;
};
struct LegendLayout {
    bool drawn = false;  // a legend under 0.5 inch draws nothing
    float labelSize = 8;
    std::vector<LegendLine> lines;  // one a pixel row, from min at the top
    std::vector<LegendLabel> labels;
};
// measureWidth gives a text's width in inches at 8 points.
LegendLayout LayoutLegend(float min, float max, double heightIn, double dpi,
                          const std::function<double(const std::string&)>& measureWidth);

class PanelPicture {
  public:
    // Lays the panel out for an image of `pixels` at dpi and paints its lasting layer.
    void Layout(Plotting_Module::Chart& chart, QSize pixels, double dpi, const PanelStyle& style,
                const SlotSnapshots& slot);
    // The frame at the current values: the lasting layer, the wet cells, and the grid lines when asked.
    void Draw(const SlotSnapshots& slot, const PanelSnapshots& panel, bool gridLines, bool activeOnly);

    const QImage& Image() const { return image_; }
    const PanelGeometry& Geometry() const { return geometry_; }
    QRect FramePixels() const { return frame_; }
    // The colour a value is drawn in.
    QRgb ColourOf(float value) const;

  private:
    double PixelX(double x) const;
    double PixelY(double y) const;
    void DrawGridLines(const SlotSnapshots& slot, bool activeOnly);

    PanelGeometry geometry_;
    PanelStyle style_;
    QImage lasting_, image_;
    QRect frame_;  // pixels
    double xMin_ = 0, xMax_ = 1, yMin_ = 0, yMax_ = 1, x0_ = 0;
    std::array<QRgb, 1024> lut_{};
    // Per column 2 .. last - 1 (segments DS .. US): its pixel columns [left, right).
    struct Column {
        int segment = 0, left = 0, right = 0, column = 0;
    };
    std::vector<Column> columns_;
    // The pixel rows of every cell's top and bottom, found once per layout: for column n of columns_
    // and layer k, rows_[(n (KMX + 1) + k) 2] the top and + 1 the bottom, within the frame.
    std::vector<int> rows_;
    int rowLayers_ = 0;  // KMX + 1
};

// Whether a frame carries the grid lines: every frame on the screen while they are shown; while
// recording only the first gridSeconds x framesPerSecond frames of the video (none for 0 seconds).
// frame counts from 1; the product is 32-bit.
bool GridLinesInFrame(bool showGrid, bool recording, int32_t frame, int16_t gridSeconds, int framesPerSecond);

// The header strip of a video frame: the two heading lines on the left, the Julian and calendar date
// on the right.
struct VideoHeader {
    std::string heading1, heading2, julian, calendar;
};
inline constexpr double kHeaderHeightIn = 580.0 / 1440.0;
inline constexpr double kHeaderBandIn = 640.0 / 1440.0;  // the band above the panels

// The video frame: the header strip, then the panels at their places (relative to the panel area)
// below a band of kHeaderBandIn.
QImage ComposeVideoFrame(Plotting_Module::Chart& chart, QSize areaPixels, double dpi, const VideoHeader& header,
                         const std::vector<const QImage*>& panels, const std::vector<QRect>& places);

}  // namespace Animation
