/*
 * Records QPainter output as Metafile records. QPainter hands each primitive to MetafileEngine,
 * which maps its points through the painter's combined transform into rounded device points. Each
 * record stores indices into the pen, brush and font tables, and Metafile stores each distinct
 * entry only once. MetafileDevice owns the shared Metafile and the engine, gives the engine to
 * QPainter through paintEngine, and answers size and dpi queries from the metafile's page. The
 * engine remembers the last pen it converted, and AddLine merges touching same-pen segments, so a
 * long series of lines becomes a single polyline record.
 */
#include "MetafileDevice.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "HatchPatterns.h"

namespace Plotting_Module {

// ---- Metafile -------------------------------------------------------------------------------------------

namespace {

// Entries are compared with their defaulted operator==, so equal pens, brushes or fonts share one
// index. The tables only grow, so an index returned once stays valid.
template <class T>
int32_t FindOrAdd(std::vector<T>& table, const T& item) {
    // Plots use a handful of pens, brushes and fonts; the newest is the likeliest match.
    for (size_t i = table.size(); i-- > 0;)
        if (table[i] == item) return static_cast<int32_t>(i);
    table.push_back(item);
    return static_cast<int32_t>(table.size() - 1);
}
}  // namespace

int32_t Metafile::AddPen(const MetaPen& pen) {
    return FindOrAdd(pens_, pen);
}
int32_t Metafile::AddBrush(const MetaBrush& brush) {
    return FindOrAdd(brushes_, brush);
}
int32_t Metafile::AddFont(const MetaFont& font) {
    return FindOrAdd(fonts_, font);
}

void Metafile::Add(MetaRecord record) {
    records_.push_back(std::move(record));
}

// Merges only into a polyline with the same pen whose last point is a. For example, (0,0)-(10,0)
// followed by (10,0)-(10,5) gives one record of three points, while a second line starting at
// (10,1) opens a new record.
void Metafile::AddLine(DevicePoint a, DevicePoint b, int32_t pen) {
    if (!records_.empty()) {
        MetaRecord& last = records_.back();
        if (last.kind == MetaRecord::Kind::Polyline && last.pen == pen && last.points.back() == a) {
            last.points.push_back(b);
            return;
        }
    }
    MetaRecord r;
    r.kind = MetaRecord::Kind::Polyline;
    r.pen = pen;
    r.points = {a, b};
    records_.push_back(std::move(r));
}

// ---- Paint engine -----------------------------------------------------------------------------------------

namespace {

// Alpha is dropped. For example, red 255, green 128 and blue 0 give 255 + 128·256 = 33023.
MetaColour ToMeta(const QColor& c) {
    const QRgb rgb = c.rgb();
    return static_cast<MetaColour>(qRed(rgb)) | (static_cast<MetaColour>(qGreen(rgb)) << 8) |
           (static_cast<MetaColour>(qBlue(rgb)) << 16);
}

int32_t RoundLength(double v) {
    // Clamped to ±2e9 before rounding so the result always fits in int32_t, whose limit is about
    // 2.147e9.
    return static_cast<int32_t>(std::lround(std::clamp(v, -2.0e9, 2.0e9)));
}

// The uniform scale of a transform (how much a length grows), for pen widths and font heights.
double ScaleOf(const QTransform& t) {
    // Square root of the absolute determinant. Scaling by 2 in both axes gives a determinant of 4
    // and a scale of 2; a pure rotation gives 1.
    return std::sqrt(std::fabs(t.m11() * t.m22() - t.m12() * t.m21()));
}

class MetafileEngine : public QPaintEngine {
  public:
    // Claiming every feature makes QPainter pass primitives through untransformed, which is why
    // each draw method maps points through the combined transform itself.
    explicit MetafileEngine(Metafile* metafile) : QPaintEngine(AllFeatures), m_(metafile) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    // Nothing is cached from state changes; pen, brush and transform are read from painter() when
    // a primitive needs them.
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }

    // With no pen the lines are not recorded at all, since a line has no fill.
    void drawLines(const QLine* lines, int n) override {
        const int32_t pen = Pen();
        if (pen < 0) return;
        const QTransform t = Transform();
        for (int i = 0; i < n; ++i) m_->AddLine(Map(t, lines[i].p1()), Map(t, lines[i].p2()), pen);
    }
    void drawLines(const QLineF* lines, int n) override {
        const int32_t pen = Pen();
        if (pen < 0) return;
        const QTransform t = Transform();
        for (int i = 0; i < n; ++i) m_->AddLine(Map(t, lines[i].p1()), Map(t, lines[i].p2()), pen);
    }
    void drawRects(const QRect* rects, int n) override { Rects(rects, n); }
    void drawRects(const QRectF* rects, int n) override { Rects(rects, n); }
    void drawPolygon(const QPoint* points, int n, PolygonDrawMode mode) override { Polygon(points, n, mode); }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode mode) override {
        Polygon(points, n, mode);
    }
    // Only the bounding box is mapped, so under a rotation the recorded ellipse is the
    // axis-aligned box of the rotated rectangle. The identity Map calls only round the corners.
    void drawEllipse(const QRectF& rect) override {
        const QTransform t = Transform();
        MetaRecord r = Shape(MetaRecord::Kind::Ellipse);
        const QRectF box = t.mapRect(rect);
        r.topLeft = Map(QTransform(), box.topLeft());
        r.bottomRight = Map(QTransform(), box.bottomRight());
        m_->Add(std::move(r));
    }
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    // toSubpathPolygons applies the transform and flattens curves. A closed subpath repeats its
    // first point at the end, and the loop drops that point: a triangle given as 4 points stores
    // 3.
    void drawPath(const QPainterPath& path) override {
        const QTransform t = Transform();
        for (const QPolygonF& polygon : path.toSubpathPolygons(t)) {
            if (polygon.size() < 2) continue;
            if (polygon.isClosed()) {
                MetaRecord r = Shape(MetaRecord::Kind::Polygon);
                r.winding = path.fillRule() == Qt::WindingFill;
                for (qsizetype i = 0; i + 1 < polygon.size(); ++i)
                    r.points.push_back(Map(QTransform(), polygon[i]));
                r.counts.push_back(static_cast<uint32_t>(r.points.size()));
                m_->Add(std::move(r));
            } else {
                const int32_t pen = Pen();
                if (pen < 0) continue;
                MetaRecord r;
                r.kind = MetaRecord::Kind::Polyline;
                r.pen = pen;
                for (const QPointF& p : polygon) r.points.push_back(Map(QTransform(), p));
                m_->Add(std::move(r));
            }
        }
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty()) return;
        const QTransform t = Transform();
        const QFont font = item.font();
        const double scale = ScaleOf(t);
        // Font pixel size, or points × dpi / 72: 12 pt at 96 dpi gives 16 units, then multiplied
        // by the transform's scale.
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_->DpiY() / 72.0;
        MetaFont f;
        f.face = font.family();
        f.height = RoundLength(pixels * scale);
        // For example, m11 = 0 and m12 = -1, which turns text to read upward on the y-down page,
        // gives atan2(1, 0) = 90° and an escapement of 900.
        f.escapement = RoundLength(std::atan2(-t.m12(), t.m11()) * 1800.0 / M_PI);
        f.weight = font.weight();
        f.italic = font.italic();
        MetaRecord r;
        r.kind = MetaRecord::Kind::Text;
        r.font = m_->AddFont(f);
        r.text = text;
        r.origin = Map(t, p);
        r.textColour = ToMeta(painter()->pen().color());
        // The characters' advances as the measuring font has them, so that a reader places each
        // character where the layout expected it, whatever its own font's widths.
        const QFontMetricsF metrics(font);
        // Rounding the running sum keeps errors from adding up. Advances of 5.4 each give sums
        // rounding to 5, 11 and 16, so the advances are 5, 6 and 5 and the total matches 16
        // instead of drifting to 15.
        double sum = 0;
        int32_t placed = 0;
        for (const QChar c : text) {
            sum += metrics.horizontalAdvance(c) * scale;
            const int32_t next = RoundLength(sum);
            r.advances.push_back(next - placed);
            placed = next;
        }
        m_->Add(std::move(r));
    }
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        if (image.isNull()) return;
        const QTransform t = Transform();
        const QRectF box = t.mapRect(rect);
        MetaRecord r;
        r.kind = MetaRecord::Kind::Image;
        r.topLeft = Map(QTransform(), box.topLeft());
        r.bottomRight = Map(QTransform(), box.bottomRight());
        // Only the source part is kept, converted to RGB32. The shared_ptr lets copies of the
        // record share one image.
        r.image = std::make_shared<const QImage>(
            image.copy(source.toAlignedRect()).convertToFormat(QImage::Format_RGB32));
        m_->Add(std::move(r));
    }

  private:
    QTransform Transform() const { return painter()->combinedTransform(); }

    static DevicePoint Map(const QTransform& t, const QPointF& p) {
        const QPointF q = t.map(p);
        return {RoundDevice(q.x()), RoundDevice(q.y())};
    }
    static DevicePoint Map(const QTransform& t, const QPoint& p) {
        if (t.type() == QTransform::TxNone) return {p.x(), p.y()};
        return Map(t, QPointF(p));
    }

    // The painter's pen in the table; -1 for no pen.
    int32_t Pen() {
        const QPen& pen = painter()->pen();
        const double scale = ScaleOf(Transform());
        // The first call always converts, because lastScale_ starts at -1 and ScaleOf is never
        // negative. After that, any change of pen or scale converts again.
        if (pen == lastPen_ && scale == lastScale_) return lastPenIndex_;
        MetaPen p;
        p.colour = ToMeta(pen.color());
        if (pen.style() == Qt::NoPen) {
            p.none = true;
        } else {
            // A cosmetic pen is 1 unit wide. Otherwise the width is scaled and kept at 1 or more:
            // 0.3 at scale 2 gives 0.6, which becomes 1.
            const double width = pen.isCosmetic() ? 1.0 : std::max(1.0, pen.widthF() * scale);
            p.width = std::max<int32_t>(1, RoundLength(width));
            p.hatch = HatchCode(pen.brush().style());
            if (pen.style() != Qt::SolidLine) {
                // Qt dash lengths are in pen widths, so they are multiplied by the device width: a
                // dash of 4 at width 3 becomes 12 units, and never less than 1.
                for (const qreal d : pen.dashPattern())
                    p.dashes.push_back(static_cast<uint32_t>(std::max<int32_t>(1, RoundLength(d * width))));
            }
            switch (pen.joinStyle()) {
                case Qt::BevelJoin:
                    p.join = MetaPen::Join::Bevel;
                    break;
                case Qt::MiterJoin:
                case Qt::SvgMiterJoin:
                    p.join = MetaPen::Join::Miter;
                    break;
                default:
                    p.join = MetaPen::Join::Round;
                    break;
            }
            switch (pen.capStyle()) {
                case Qt::SquareCap:
                    p.cap = MetaPen::Cap::Square;
                    break;
                case Qt::RoundCap:
                    p.cap = MetaPen::Cap::Round;
                    break;
                default:
                    p.cap = MetaPen::Cap::Flat;
                    break;
            }
        }
        lastPen_ = pen;
        lastScale_ = scale;
        // "No pen" is kept out of the table; callers get -1.
        lastPenIndex_ = p.none ? -1 : m_->AddPen(p);
        return lastPenIndex_;
    }

    // The painter's pen for an outline, including "no pen", as filled shapes need one either way.
    int32_t OutlinePen() {
        const int32_t pen = Pen();
        if (pen >= 0) return pen;
        // Shapes need a table index even without a pen, so a "none" entry is added. FindOrAdd
        // keeps it to one entry.
        MetaPen none;
        none.none = true;
        return m_->AddPen(none);
    }

    // Not cached; the table is searched for every shape. Brush styles that are neither none nor a
    // hatch pattern are recorded as solid in the brush's colour.
    int32_t Brush() {
        const QBrush& brush = painter()->brush();
        MetaBrush b;
        b.colour = ToMeta(brush.color());
        if (brush.style() == Qt::NoBrush) {
            b.style = MetaBrush::Style::None;
        } else if (const int hatch = HatchCode(brush.style()); hatch >= 0) {
            b.style = MetaBrush::Style::Hatched, b.hatch = hatch;
        } else {
            b.style = MetaBrush::Style::Solid;
        }
        return m_->AddBrush(b);
    }

    // Takes the pen and brush current when the record is made, with even-odd filling unless the
    // caller sets winding.
    MetaRecord Shape(MetaRecord::Kind kind) {
        MetaRecord r;
        r.kind = kind;
        r.pen = OutlinePen();
        r.brush = Brush();
        r.winding = false;
        return r;
    }

    // Rectangles of one pen and brush as one record of four-cornered polygons. An integer rectangle
    // spans x to x + width, as the painter outlines it.
    template <class R>
    void Rects(const R* rects, int n) {
        // All n rectangles go into one record. For example, QRect(0,0,10,5) gives corners (0,0),
        // (10,0), (10,5) and (0,5), using x + width rather than QRect::right(), which is one less.
        if (n <= 0) return;
        const QTransform t = Transform();
        MetaRecord r = Shape(MetaRecord::Kind::Polygon);
        for (int i = 0; i < n; ++i) {
            const auto x1 = rects[i].x(), y1 = rects[i].y();
            const auto x2 = x1 + rects[i].width(), y2 = y1 + rects[i].height();
            using Point = std::conditional_t<std::is_same_v<R, QRect>, QPoint, QPointF>;
            r.points.insert(r.points.end(), {Map(t, Point(x1, y1)), Map(t, Point(x2, y1)),
                                             Map(t, Point(x2, y2)), Map(t, Point(x1, y2))});
            r.counts.push_back(4);
        }
        m_->Add(std::move(r));
    }

    template <class P>
    void Polygon(const P* points, int n, PolygonDrawMode mode) {
        // Fewer than two points records nothing. Convex and odd-even modes both fill even-odd;
        // only winding mode sets winding.
        if (n < 2) return;
        const QTransform t = Transform();
        if (mode == PolylineMode) {
            const int32_t pen = Pen();
            if (pen < 0) return;
            MetaRecord r;
            r.kind = MetaRecord::Kind::Polyline;
            r.pen = pen;
            for (int i = 0; i < n; ++i) r.points.push_back(Map(t, points[i]));
            m_->Add(std::move(r));
            return;
        }
        MetaRecord r = Shape(MetaRecord::Kind::Polygon);
        r.winding = mode == WindingMode;
        for (int i = 0; i < n; ++i) r.points.push_back(Map(t, points[i]));
        r.counts.push_back(static_cast<uint32_t>(n));
        m_->Add(std::move(r));
    }

    // Not owned; the device owns both the metafile and this engine.
    Metafile* m_;
    QPen lastPen_{Qt::NoPen};
    double lastScale_ = -1;
    int32_t lastPenIndex_ = -1;
};

}  // namespace

// ---- Device
// -------------------------------------------------------------------------------------------------

MetafileDevice::MetafileDevice(int32_t width, int32_t height, int dpiX, int dpiY)
    : metafile_(std::make_shared<Metafile>(width, height, dpiX, dpiY)),
      engine_(std::make_unique<MetafileEngine>(metafile_.get())) {}

// Defined here, where MetafileEngine is complete, so the unique_ptr can delete the engine.
MetafileDevice::~MetafileDevice() = default;

QPaintEngine* MetafileDevice::paintEngine() const {
    return engine_.get();
}

// Unknown metrics answer 0.
int MetafileDevice::metric(PaintDeviceMetric metric) const {
    const Metafile& m = *metafile_;
    switch (metric) {
        case PdmWidth:
            return m.Width();
        case PdmHeight:
            return m.Height();
        case PdmWidthMM:
            // For example, 960 units at 96 dpi is 10 inches, which gives 254 mm.
            return static_cast<int>(std::lround(m.Width() * 25.4 / m.DpiX()));
        case PdmHeightMM:
            return static_cast<int>(std::lround(m.Height() * 25.4 / m.DpiY()));
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m.DpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m.DpiY();
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a device pixel ratio of 1, the scaled ratio is the scale factor itself.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
    }
}

}  // namespace Plotting_Module
