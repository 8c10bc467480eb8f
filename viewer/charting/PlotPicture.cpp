/*
 * Keeps the picture's image in step with its geometry. Construction and any change of size make a
 * fresh opaque 32-bit image, at least one pixel each way, filled with the back colour; a move
 * alone keeps the pixels.
 */
#include "PlotPicture.h"

#include <algorithm>

namespace Plotting_Module {

QColor ToQColor(General_Utilities::Colour c) {
    return QColor(General_Utilities::RedOf(c), General_Utilities::GreenOf(c), General_Utilities::BlueOf(c));
}

PlotPicture::PlotPicture(QSize parentSize, double dpiX, double dpiY)
    : parent_(parentSize),
      geometry_(QPoint(0, 0), parentSize),
      dpiX_(std::max(dpiX, 1.0)),
      dpiY_(std::max(dpiY, 1.0)) {
    Resize();
}

void PlotPicture::SetParentSize(QSize size) {
    parent_ = size;
}

void PlotPicture::SetGeometry(QRect geometry) {
    const bool resized = geometry.size() != geometry_.size();
    geometry_ = geometry;
    if (resized) Resize();
}

void PlotPicture::Clear() {
    image_.fill(ToQColor(BackColor));
}

void PlotPicture::Resize() {
    const QSize size(std::max(1, geometry_.width()), std::max(1, geometry_.height()));
    image_ = QImage(size, QImage::Format_RGB32);
    // Pixels per inch become dots per metre, rounded: 96 dpi gives 96 / 0.0254 = 3779.5, stored as
    // 3780.
    image_.setDotsPerMeterX(static_cast<int>(dpiX_ / 0.0254 + 0.5));
    image_.setDotsPerMeterY(static_cast<int>(dpiY_ / 0.0254 + 0.5));
    Clear();
}

}  // namespace Plotting_Module
