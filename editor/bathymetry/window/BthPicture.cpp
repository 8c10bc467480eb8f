#include "BthPicture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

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

void BthPicture::PaintShapes(QPainter& painter, const ShapeDrawing& drawing) {
    for (const ShapePolygon& polygon : drawing.polygons) {
        QPolygon outline;
        for (const auto& pt : polygon.pts) outline << QPoint(pt[0], pt[1]);
        painter.setPen(Rgb(polygon.line));
        painter.setBrush(polygon.filled ? QBrush(Rgb(polygon.fill)) : QBrush(Qt::NoBrush));
        painter.drawPolygon(outline);
    }
    painter.setFont(LabelFont());
    painter.setPen(Rgb(BthColour::Red));
    const QFontMetrics metrics(painter.font());
    for (const ShapeLabel& label : drawing.labels) {
        const QString text = QString::fromStdString(label.text);
        const int w = metrics.horizontalAdvance(text), h = metrics.height();
        painter.drawText(QRect(label.x + w / 2, label.y - h / 2, w + 1, h), Qt::AlignLeft | Qt::AlignTop,
                         text);
    }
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
