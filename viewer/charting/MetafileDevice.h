// A vector picture recorded from QPainter, and the paint device that records it.
//
// QPainter cannot write metafiles, so the engine paints into a `MetafileDevice` whenever a plot goes
// into an enhanced or Windows metafile. The device's paint engine turns every line, polygon, rectangle,
// ellipse, path, text item and image into one record of a `Metafile` in device units (the metafile's
// logical units: dpi x inches of the page, y downward), with the pen, brush and font of that moment
// kept once each in tables. Nothing is rasterised: a line stays a line and a text stays its characters
// with its font, size, weight, slant and angle, so the file writers (MetafileWriter.h) can hand them
// to the reader as such. The recording lives in memory until it is written; no temporary file exists.
//
// The same recording is what tests look at: it lists the primitives a plot drew, in device units,
// without comparing pixels.
//
// Lines drawn one after the other with the same pen, each starting where the last one ended, are
// joined into one polyline, so a data series of ten thousand points is one record.
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ChartGeometry.h"

class QPaintEngine;

namespace Plotting_Module {

// Colours as metafiles keep them: red + 256 green + 65536 blue.
using MetaColour = uint32_t;

struct MetaPen {
    MetaColour colour = 0;
    int32_t width = 1;             // device units; 1 is the thinnest line
    bool none = false;             // draws nothing
    std::vector<uint32_t> dashes;  // dash and gap lengths in device units, in turn; empty: solid
    int32_t hatch = -1;            // the hatch code of the stroke (as MetaBrush's); -1 a plain colour
    enum class Join : uint8_t { Round, Bevel, Miter } join = Join::Round;
    enum class Cap : uint8_t { Round, Square, Flat } cap = Cap::Flat;
    bool operator==(const MetaPen&) const = default;
};

struct MetaBrush {
    MetaColour colour = 0;
    enum class Style : uint8_t { None, Solid, Hatched } style = Style::None;
    int32_t hatch =
        0;  // 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal, 4 cross, 5 diagonal cross
    bool operator==(const MetaBrush&) const = default;
};

struct MetaFont {
    QString face;
    int32_t height = 0;      // character height in device units (the em, without internal leading)
    int32_t escapement = 0;  // tenths of a degree, counter-clockwise
    int32_t weight = 400;    // 400 normal, 700 bold, 800 extra bold
    bool italic = false;
    bool operator==(const MetaFont&) const = default;
};

struct MetaRecord {
    enum class Kind : uint8_t { Polyline, Polygon, Ellipse, Text, Image };
    Kind kind = Kind::Polyline;
    int32_t pen = -1;                  // index into the pen table; -1 none
    int32_t brush = -1;                // Polygon, Ellipse
    int32_t font = -1;                 // Text
    std::vector<DevicePoint> points;   // Polyline; Polygon: every polygon's points one after another
    std::vector<uint32_t> counts;      // Polygon: the number of points of each polygon
    bool winding = false;              // Polygon fill rule
    DevicePoint topLeft, bottomRight;  // Ellipse, Image: the bounding rectangle
    QString text;                      // Text, drawn with its baseline origin at `origin`
    DevicePoint origin;
    MetaColour textColour = 0;
    std::vector<int32_t> advances;  // Text: the advance of each UTF-16 unit in device units
    std::shared_ptr<const QImage> image;
};

class Metafile {
  public:
    Metafile(int32_t width, int32_t height, int dpiX, int dpiY)
        : width_(width), height_(height), dpiX_(dpiX), dpiY_(dpiY) {}

    // The page in device units and the device units per inch.
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int DpiX() const { return dpiX_; }
    int DpiY() const { return dpiY_; }

    const std::vector<MetaRecord>& Records() const { return records_; }
    const MetaPen& Pen(int32_t i) const { return pens_[static_cast<size_t>(i)]; }
    const MetaBrush& Brush(int32_t i) const { return brushes_[static_cast<size_t>(i)]; }
    const MetaFont& Font(int32_t i) const { return fonts_[static_cast<size_t>(i)]; }
    size_t PenCount() const { return pens_.size(); }

    // Recording (used by the device's paint engine).
    int32_t AddPen(const MetaPen& pen);
    int32_t AddBrush(const MetaBrush& brush);
    int32_t AddFont(const MetaFont& font);
    void Add(MetaRecord record);
    // A line from a to b: extends the last polyline when it ends at a with the same pen.
    void AddLine(DevicePoint a, DevicePoint b, int32_t pen);

  private:
    int32_t width_, height_;
    int dpiX_, dpiY_;
    std::vector<MetaPen> pens_;
    std::vector<MetaBrush> brushes_;
    std::vector<MetaFont> fonts_;
    std::vector<MetaRecord> records_;
};

// The paint device of a recording: width x height device units at dpiX x dpiY units per inch.
class MetafileDevice : public QPaintDevice {
  public:
    MetafileDevice(int32_t width, int32_t height, int dpiX, int dpiY);
    ~MetafileDevice() override;

    QPaintEngine* paintEngine() const override;
    // What has been recorded so far. The device keeps recording into the same object until it is taken.
    std::shared_ptr<Metafile> Recording() const { return metafile_; }

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    std::shared_ptr<Metafile> metafile_;
    std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace Plotting_Module
