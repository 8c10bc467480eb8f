/*
 * PlotView owns a PlotPicture whose Changed callback repaints the widget and, for a floating view,
 * moves the widget to the picture's geometry. Mouse events are converted to inches by ToInches and
 * passed to whichever callbacks are set. On each resize, a non-floating view gives its picture the
 * new size and, unless placed by its owner, fills itself with the picture before calling Resized.
 */
#include "PlotView.h"

#include <QMouseEvent>
#include <QPainter>

PlotView::PlotView(QWidget* parent, bool floating)
    : QWidget(parent), floating_(floating), picture_(QSize(1, 1), logicalDpiX(), logicalDpiY()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    picture_.Changed = [this] {
        if (floating_) FollowPicture();
        update();
    };
}

QPointF PlotView::ToInches(QPointF pixel) const {
    const QRect g = floating_ ? QRect(QPoint(0, 0), size()) : picture_.Geometry();
    // The y axis is flipped. Example: a picture 200 pixels high at (0, 0) and 100 dpi maps pixel y
    // 150 to (0 + 200 - 150) / 100 = 0.5 in.
    return {(pixel.x() - g.left()) / picture_.DpiX(), (g.top() + g.height() - pixel.y()) / picture_.DpiY()};
}

QPoint PlotView::ToPixels(QPointF inches) const {
    const QRect g = floating_ ? QRect(QPoint(0, 0), size()) : picture_.Geometry();
    // The cast truncates toward zero, so fractional pixels are dropped.
    return {static_cast<int>(g.left() + inches.x() * picture_.DpiX()),
            static_cast<int>(g.top() + g.height() - inches.y() * picture_.DpiY())};
}

void PlotView::FollowPicture() {
    if (geometry() != picture_.Geometry()) setGeometry(picture_.Geometry());
}

void PlotView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (floating_) {
        // A legend or key floats over its chart in a thin frame of its own.
        painter.drawImage(0, 0, picture_.Image());
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // WA_OpaquePaintEvent stops Qt from clearing the widget, so the area outside a picture placed
    // by the owner must be filled here.
    painter.fillRect(rect(), palette().window());
    painter.drawImage(picture_.Geometry().topLeft(), picture_.Image());
}

void PlotView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A floating view takes its size from its picture, so its own resize is not fed back to the
    // picture.
    if (floating_) return;
    picture_.SetParentSize(size());
    if (!placedByOwner_) picture_.SetGeometry(QRect(QPoint(0, 0), size()));
    if (Resized) Resized();
}

PlotView::Mouse PlotView::MouseOf(QMouseEvent* event) const {
    return {ToInches(event->position()), event->button(), event->buttons(),
            event->globalPosition().toPoint()};
}

void PlotView::mousePressEvent(QMouseEvent* event) {
    if (Pressed) Pressed(MouseOf(event));
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
    if (Moved) Moved(MouseOf(event));
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
    if (Released) Released(MouseOf(event));
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (DoubleClicked) DoubleClicked(MouseOf(event));
}
