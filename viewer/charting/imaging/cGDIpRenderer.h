// Drawing operations on graphics objects of the image layer: graphics on an image or any paint
// device, images drawn with quality settings, their attributes, a rotation and a background, and
// simple shapes with the pens and brushes of cGDIpPenBrush.
//
// Members that need the token do nothing and return false (or null) when no live token is
// attached; members that take an image do so when it is empty. Coordinates are whole pixels,
// colours ARGB. Shapes fill first (with the given brush, else with a solid brush of the fill colour
// when that is not 0) and then draw the outline with the given pen; the result is the outline's
// success, or the fill's when there is no pen (false when nothing was drawn).
#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

#include "cGDIpPenBrush.h"
#include "cGDIpToken.h"

class cGDIpImage;
struct ImageAttributes;

// A graphics object: a painter on a device.
class GpGraphics {
  public:
    explicit GpGraphics(QPaintDevice* device) : painter_(device) {}
    QPainter& Painter() { return painter_; }
    bool IsActive() const { return painter_.isActive(); }
    QPaintDevice* Device() const { return painter_.device(); }

  private:
    QPainter painter_;
};
using GraphicsHandle = std::unique_ptr<GpGraphics>;

// Quality modes as the layer numbers them.
enum InterpolationMode {
    InterpolationDefault = 0,
    InterpolationNearestNeighbor = 5,
    InterpolationHighQualityBicubic = 7
};
enum SmoothingMode { SmoothingDefault = 0, SmoothingNone = 3, SmoothingAntiAlias = 4 };

class cGDIpRenderer {
  public:
    void AttachTokenClass(const std::shared_ptr<cGDIpToken>& token);

    GraphicsHandle CreateGraphicsFromImageClass(cGDIpImage& image);
    GraphicsHandle CreateHGraphicsFromHDC(QPaintDevice* device);
    // A window's surface is a paint device too (a widget, while it paints).
    GraphicsHandle CreateHGraphicsFromHWND(QPaintDevice* window) { return CreateHGraphicsFromHDC(window); }
    bool DestroyHGraphics(GraphicsHandle& graphics);

    bool DrawEllipse(GpGraphics* g, int left, int top, int width, int height, const GpPen* outline,
                     uint32_t fillARGB, const GpBrush* fill);
    bool DrawLine(GpGraphics* g, const GpPen* pen, int x1, int y1, int x2, int y2);
    bool DrawLines(GpGraphics* g, const GpPen* pen, const std::vector<QPoint>& points);
    // fillMode 0 alternate, 1 winding.
    bool DrawPolygon(GpGraphics* g, const std::vector<QPoint>& points, int fillMode, const GpPen* outline,
                     uint32_t fillARGB, const GpBrush* fill);
    bool DrawRectangle(GpGraphics* g, int left, int top, int width, int height, const GpPen* outline,
                       uint32_t fillARGB, const GpBrush* fill);
    bool DrawRectangles(GpGraphics* g, const std::vector<QRect>& rects, const GpPen* outline,
                        uint32_t fillARGB, const GpBrush* fill);
    // Clears the whole device to the colour (alpha included).
    bool EraseHGraphics(GpGraphics* g, uint32_t argb);

    // Draws the image's source rectangle (zero sizes: the whole image) onto the parallelogram whose
    // top-left, top-right and bottom-left corners are given, over an optional background.
    bool PlgBltImageClassToDC(cGDIpImage& image, QPaintDevice* device, QPoint topLeft, QPoint topRight,
                              QPoint bottomLeft, QRect source, int interpolation, int smoothing,
                              uint32_t eraseBkgARGB, const GpBrush* eraseBkgBrush);
    // Draws the image with its attributes into the destination (zero sizes: the image's), turned by
    // its rotation about the destination's centre, over an optional background.
    bool RenderImageClassToDC(cGDIpImage& image, QPaintDevice* device, QRect dest, QRect source,
                              int interpolation, int smoothing, uint32_t eraseBkgARGB,
                              const GpBrush* eraseBkgBrush);
    bool RenderImageClassToHGraphics(cGDIpImage& image, GpGraphics* g, QRect dest, QRect source);
    bool RenderToHGraphics(const QImage& bitmap, GpGraphics* g, QRect dest, QRect source,
                           const ImageAttributes* attributes);
    bool ResetWorldTransform(GpGraphics* g);
    // Turns the transformation by the angle (degrees, applied first), then moves it by the anchor.
    bool RotateHGraphics(GpGraphics* g, float angle, float anchorX, float anchorY);
    bool SetHGraphicsQuality(GpGraphics* g, int interpolation, int smoothing);

  private:
    bool Live() const { return IsLive(token_); }
    bool Shape(GpGraphics* g, const QPainterPath& path, const GpPen* outline, uint32_t fillARGB,
               const GpBrush* fill);

    std::shared_ptr<cGDIpToken> token_;
};

// The whole-degree part of an angle reduced modulo 360 with its sign, plus its fraction.
float ReducedAngle(float degrees);
