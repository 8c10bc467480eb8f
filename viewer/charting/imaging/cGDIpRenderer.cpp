/*
 * Draws on painter-backed graphics objects: each drawing member checks the token, the graphics
 * object and its painter, builds a QPainterPath or image transform, and hands it to QPainter.
 * Shapes go through Shape, which fills with Background and then strokes the outline. The image
 * members size zero rectangles to the image with Sized, apply the image's attributes to a copy,
 * and draw either into an existing GpGraphics or into a painter opened on a device for that one
 * call. Settings made through SetHGraphicsQuality and RotateHGraphics stay on the graphics
 * object's painter for later calls.
 */
#include "cGDIpRenderer.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <cmath>

#include "cGDIpImage.h"

namespace {

// A zero width or height takes the image's own, each separately: (5, 5, 0, 40) on a 100 by 80
// image becomes (5, 5, 100, 40).
QRect Sized(QRect r, QSize own) {
    if (r.width() == 0) r.setWidth(own.width());
    if (r.height() == 0) r.setHeight(own.height());
    return r;
}

// A hatch QBrush paints only its lines and leaves the gaps unpainted, so the back colour is laid
// under it first.
void FillWith(QPainter& p, const QPainterPath& path, const GpBrush& brush) {
    if (brush.Kind == GpBrush::Hatch) p.fillPath(path, QColor::fromRgba(brush.BackARGB));
    p.fillPath(path, brush.Brush);
}

// A background: the given brush, or a solid one of the colour when it is not 0.
bool Background(QPainter& p, const QPainterPath& path, uint32_t argb, const GpBrush* brush) {
    // A brush takes precedence over the colour; a colour of 0 (transparent black) means no
    // background.
    if (brush) {
        FillWith(p, path, *brush);
        return true;
    }
    if (argb != 0) {
        p.fillPath(path, QColor::fromRgba(argb));
        return true;
    }
    return false;
}

}  // namespace

// For example 725.5 gives 5 + 0.5 = 5.5, and -370 gives -10, because fmod keeps the sign of the
// angle.
float ReducedAngle(float degrees) {
    const float whole = std::trunc(degrees);
    return std::fmod(whole, 360.0f) + (degrees - whole);
}

void cGDIpRenderer::AttachTokenClass(const std::shared_ptr<cGDIpToken>& token) {
    // Only the first live token is kept; a dead token, or any token once one is held, is ignored.
    if (!token_ && IsLive(token)) token_ = token;
}

GraphicsHandle cGDIpRenderer::CreateGraphicsFromImageClass(cGDIpImage& image) {
    // The painter writes straight into the image's QImage; QPainter cannot paint on indexed or
    // one-bit formats, so those give null.
    QImage* target = const_cast<QImage*>(image.handle());
    if (!target || target->format() == QImage::Format_Indexed8 || target->format() == QImage::Format_Mono)
        return nullptr;
    auto g = std::make_unique<GpGraphics>(target);
    // A painter that failed to begin on the device gives null rather than an unusable object.
    return g->IsActive() ? std::move(g) : nullptr;
}

GraphicsHandle cGDIpRenderer::CreateHGraphicsFromHDC(QPaintDevice* device) {
    if (!Live() || !device) return nullptr;
    auto g = std::make_unique<GpGraphics>(device);
    return g->IsActive() ? std::move(g) : nullptr;
}

bool cGDIpRenderer::DestroyHGraphics(GraphicsHandle& graphics) {
    if (!Live() || !graphics) return false;
    // Resetting the caller's handle destroys the painter, which ends painting, and leaves the
    // handle null.
    graphics.reset();
    return true;
}

bool cGDIpRenderer::Shape(GpGraphics* g, const QPainterPath& path, const GpPen* outline, uint32_t fillARGB,
                          const GpBrush* fill) {
    if (!Live() || !g || !g->IsActive()) return false;
    QPainter& p = g->Painter();
    // The fill runs before the outline so the stroke lies on top of it.
    const bool filled = Background(p, path, fillARGB, fill);
    if (!outline) return filled;
    p.strokePath(path, outline->Pen);
    return true;
}

bool cGDIpRenderer::DrawEllipse(GpGraphics* g, int left, int top, int width, int height, const GpPen* outline,
                                uint32_t fillARGB, const GpBrush* fill) {
    QPainterPath path;
    path.addEllipse(QRectF(left, top, width, height));
    return Shape(g, path, outline, fillARGB, fill);
}

bool cGDIpRenderer::DrawRectangle(GpGraphics* g, int left, int top, int width, int height,
                                  const GpPen* outline, uint32_t fillARGB, const GpBrush* fill) {
    QPainterPath path;
    path.addRect(QRectF(left, top, width, height));
    return Shape(g, path, outline, fillARGB, fill);
}

bool cGDIpRenderer::DrawRectangles(GpGraphics* g, const std::vector<QRect>& rects, const GpPen* outline,
                                   uint32_t fillARGB, const GpBrush* fill) {
    if (rects.empty()) return false;
    bool ok = true;
    for (const QRect& r : rects)
        ok = DrawRectangle(g, r.x(), r.y(), r.width(), r.height(), outline, fillARGB, fill) && ok;
    return ok;
}

bool cGDIpRenderer::DrawPolygon(GpGraphics* g, const std::vector<QPoint>& points, int fillMode,
                                const GpPen* outline, uint32_t fillARGB, const GpBrush* fill) {
    if (points.empty()) return false;
    QPainterPath path;
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(points.begin(), points.end()))));
    path.closeSubpath();
    // Only 1 selects winding; 0 and every other value give the alternate (odd-even) rule.
    path.setFillRule(fillMode == 1 ? Qt::WindingFill : Qt::OddEvenFill);
    return Shape(g, path, outline, fillARGB, fill);
}

bool cGDIpRenderer::DrawLine(GpGraphics* g, const GpPen* pen, int x1, int y1, int x2, int y2) {
    return DrawLines(g, pen, {QPoint(x1, y1), QPoint(x2, y2)});
}

bool cGDIpRenderer::DrawLines(GpGraphics* g, const GpPen* pen, const std::vector<QPoint>& points) {
    if (!Live() || !g || !g->IsActive() || !pen || points.empty()) return false;
    // The pen stays set on the painter after the call.
    g->Painter().setPen(pen->Pen);
    g->Painter().drawPolyline(points.data(), static_cast<int>(points.size()));
    return true;
}

bool cGDIpRenderer::EraseHGraphics(GpGraphics* g, uint32_t argb) {
    if (!Live() || !g || !g->IsActive()) return false;
    QPainter& p = g->Painter();
    p.save();
    p.resetTransform();
    // Source mode writes the colour, alpha included, instead of blending it over what is there;
    // with the transform reset the fill covers the whole device, and restore puts back both
    // settings.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRect(0, 0, g->Device()->width(), g->Device()->height()), QColor::fromRgba(argb));
    p.restore();
    return true;
}

bool cGDIpRenderer::SetHGraphicsQuality(GpGraphics* g, int interpolation, int smoothing) {
    if (!Live() || !g || !g->IsActive()) return false;
    QPainter& p = g->Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, interpolation != InterpolationNearestNeighbor);
    // Smoothing 4 or 2 turns anti-aliasing on and any other value turns it off; any interpolation
    // but nearest neighbour turns smooth scaling on.
    p.setRenderHint(QPainter::Antialiasing, smoothing == SmoothingAntiAlias || smoothing == 2);
    return true;
}

bool cGDIpRenderer::ResetWorldTransform(GpGraphics* g) {
    if (!Live() || !g || !g->IsActive()) return false;
    g->Painter().resetTransform();
    return true;
}

bool cGDIpRenderer::RotateHGraphics(GpGraphics* g, float angle, float anchorX, float anchorY) {
    if (!Live() || !g || !g->IsActive() || !std::isfinite(angle)) return false;
    // Points are turned first, then moved: the new transformation is existing x rotate x translate.
    QTransform turn;
    turn.rotate(angle);
    QTransform move;
    move.translate(anchorX, anchorY);
    g->Painter().setWorldTransform(g->Painter().worldTransform() * turn * move);
    return true;
}

bool cGDIpRenderer::RenderToHGraphics(const QImage& bitmap, GpGraphics* g, QRect dest, QRect source,
                                      const ImageAttributes* attributes) {
    if (!Live() || bitmap.isNull() || !g || !g->IsActive()) return false;
    // Attributes are applied to a copy, so the caller's bitmap is left as it is.
    const QImage drawn = attributes ? attributes->Apply(bitmap) : bitmap;
    g->Painter().drawImage(QRectF(dest), drawn, QRectF(source));
    return true;
}

bool cGDIpRenderer::RenderImageClassToHGraphics(cGDIpImage& image, GpGraphics* g, QRect dest, QRect source) {
    const QImage* bitmap = image.handle();
    if (!bitmap || !g) return false;
    const QSize own = bitmap->size();
    return RenderToHGraphics(*bitmap, g, Sized(dest, own), Sized(source, own), image.ImageAttributesHandle());
}

bool cGDIpRenderer::RenderImageClassToDC(cGDIpImage& image, QPaintDevice* device, QRect dest, QRect source,
                                         int interpolation, int smoothing, uint32_t eraseBkgARGB,
                                         const GpBrush* eraseBkgBrush) {
    const QImage* bitmap = image.handle();
    if (!bitmap || !device) return false;
    // This painter lives only for the call and ends on return, so the quality and rotation set
    // here do not outlast it.
    GpGraphics g(device);
    if (!g.IsActive()) return false;
    const QSize own = bitmap->size();
    dest = Sized(dest, own);
    source = Sized(source, own);
    QPainter& p = g.Painter();
    p.setRenderHint(QPainter::SmoothPixmapTransform, interpolation != InterpolationNearestNeighbor);
    p.setRenderHint(QPainter::Antialiasing, smoothing == SmoothingAntiAlias || smoothing == 2);
    const float angle = ReducedAngle(image.Rotation());
    if (angle != 0) {
        QTransform t;
        // Rotation is about the destination's centre: dest (10, 20, 100, 50) gives centre (60, 45)
        // and, after the move below, dest (-50, -25, 100, 50) about the origin.
        t.translate(dest.x() + dest.width() / 2.0, dest.y() + dest.height() / 2.0);
        t.rotate(angle);
        p.setWorldTransform(t);
        dest = QRect(-(dest.width() / 2), -(dest.height() / 2), dest.width(), dest.height());
    }
    QPainterPath area;
    area.addRect(QRectF(dest));
    // The background is filled under the same transform, so it turns with the image.
    Background(p, area, eraseBkgARGB, eraseBkgBrush);
    const ImageAttributes* attributes = image.ImageAttributesHandle();
    p.drawImage(QRectF(dest), attributes ? attributes->Apply(*bitmap) : *bitmap, QRectF(source));
    return true;
}

bool cGDIpRenderer::PlgBltImageClassToDC(cGDIpImage& image, QPaintDevice* device, QPoint topLeft,
                                         QPoint topRight, QPoint bottomLeft, QRect source, int interpolation,
                                         int smoothing, uint32_t eraseBkgARGB, const GpBrush* eraseBkgBrush) {
    const QImage* bitmap = image.handle();
    if (!bitmap || !device) return false;
    source = Sized(source, bitmap->size());
    // A source that is still empty (an empty image) returns here, which also keeps w and h from
    // being 0 in the divisions below.
    if (source.width() == 0 || source.height() == 0) return false;
    GpGraphics g(device);
    if (!g.IsActive()) return false;
    QPainter& p = g.Painter();
    QPainterPath quad;
    quad.setFillRule(Qt::WindingFill);
    // The fourth corner completes the parallelogram: top-left (0, 0), top-right (100, 0) and
    // bottom-left (0, 50) give (100, 50); this background is filled before the transform is set,
    // in device coordinates.
    quad.addPolygon(QPolygonF({QPointF(bottomLeft), QPointF(topLeft), QPointF(topRight),
                               QPointF(topRight + bottomLeft - topLeft)}));
    quad.closeSubpath();
    Background(p, quad, eraseBkgARGB, eraseBkgBrush);
    p.setRenderHint(QPainter::SmoothPixmapTransform, interpolation != InterpolationNearestNeighbor);
    p.setRenderHint(QPainter::Antialiasing, smoothing == SmoothingAntiAlias || smoothing == 2);
    // The affine map that takes the source rectangle's corners to the three points.
    const double w = source.width(), h = source.height();
    // QTransform maps x to m11*x + m21*y + dx, so (0, 0) goes to topLeft, (w, 0) to topRight and
    // (0, h) to bottomLeft.
    const QTransform t((topRight.x() - topLeft.x()) / w, (topRight.y() - topLeft.y()) / w,
                       (bottomLeft.x() - topLeft.x()) / h, (bottomLeft.y() - topLeft.y()) / h, topLeft.x(),
                       topLeft.y());
    p.setWorldTransform(t);
    const ImageAttributes* attributes = image.ImageAttributesHandle();
    // Drawing into (0, 0, w, h) under that transform lands the source rectangle on the
    // parallelogram.
    p.drawImage(QRectF(0, 0, w, h), attributes ? attributes->Apply(*bitmap) : *bitmap, QRectF(source));
    return true;
}
