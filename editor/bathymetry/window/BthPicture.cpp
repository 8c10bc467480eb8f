/*
 * Paints the top, side and end view surfaces and passes their events on. paintEvent,
 * mousePressEvent and mouseMoveEvent each call the matching std::function that the owning view
 * sets, and do nothing while it is empty. PaintShapes draws a laid-out ShapeDrawing's polygons and
 * then, when asked, the labels that PlacedLabels keeps. PlacedLabels is static and needs only font
 * metrics, so where the labels go can be worked out without a painter or widget.
 */
#include "BthPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

namespace {

QColor Rgb(uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

BthPicture::BthPicture(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QFont BthPicture::LabelFont() {
    QFont font("Arial");
    font.setPointSize(8);
    return font;
}

void BthPicture::PaintShapes(QPainter& painter, const ShapeDrawing& drawing, bool labels) {
    for (const ShapePolygon& polygon : drawing.polygons) {
        QPolygon outline;
        // Each point is a pair in picture pixels, index 0 across and 1 down.
        for (const auto& pt : polygon.pts) outline << QPoint(pt[0], pt[1]);
        painter.setPen(Rgb(polygon.line));
        painter.setBrush(polygon.filled ? QBrush(Rgb(polygon.fill)) : QBrush(Qt::NoBrush));
        painter.drawPolygon(outline);
    }
    if (!labels) return;
    painter.setFont(LabelFont());
    painter.setPen(Rgb(BthColour::Red));
    // The metrics come from the painter after LabelFont is set, so the rectangles are measured in
    // the font the text is drawn in.
    for (const PlacedLabel& label : PlacedLabels(drawing, QFontMetrics(painter.font())))
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop, label.text);
}

std::vector<BthPicture::PlacedLabel> BthPicture::PlacedLabels(const ShapeDrawing& drawing,
                                                              const QFontMetrics& metrics) {
    std::vector<PlacedLabel> placed;
    for (const ShapeLabel& label : drawing.labels) {
        const QString text = QString::fromStdString(label.text);
        const int w = metrics.horizontalAdvance(text), h = metrics.height();
        // For example, a label at (100, 50) whose text is 20 wide and 12 high gets a rectangle
        // with left 110, top 44, width 21 and height 12.
        const QRect rect(label.x + w / 2, label.y - h / 2, w + 1, h);
        // A gap of two pixels keeps neighbouring numbers apart.
        const QRect apart = rect.adjusted(-2, -1, 2, 1);
        // Only labels already kept are tested, so an earlier label always wins, and a dropped
        // label never blocks a later one.
        const bool covers = std::any_of(placed.begin(), placed.end(),
                                        [&](const PlacedLabel& p) { return p.rect.intersects(apart); });
        if (!covers) placed.push_back({rect, text});
    }
    return placed;
}

void BthPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (paint) paint(painter);
}

void BthPicture::mousePressEvent(QMouseEvent* event) {
    if (mousePress) mousePress(event);
}

void BthPicture::mouseMoveEvent(QMouseEvent* event) {
    if (mouseMove) mouseMove(event);
}
