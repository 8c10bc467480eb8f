// The picture a plot is drawn on when it goes to the screen: an image of the picture's size that the
// view's window shows at the picture's place in its parent area.
//
// A window can be painted only inside its own paint event, while a view draws when its user asks for
// it; so the engine draws into this image and the window shows it. Starting a plot on the screen fits
// the picture to the page's proportions and centres it in the parent area (Chart::BeginPlot), as a
// paper page would show. A picture also stands for the page of a metafile or the printer while those
// are drawn: it keeps its pixels then, and the plot's sizes come from the page.
//
// The picture keeps its user scale (the world window last set on it), which a view may set itself and
// hand to the engine with SetPlotDevice(picture, true).
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

#include "ColourRamp.h"

namespace Plotting_Module {

// Colours of the settings (red + 256 green + 65536 blue) as Qt colours.
QColor ToQColor(General_Utilities::Colour c);

class PlotPicture {
  public:
    // A picture filling a parent area of parentSize pixels at dpiX x dpiY pixels per inch.
    PlotPicture(QSize parentSize, double dpiX, double dpiY);

    QSize ParentSize() const { return parent_; }
    void SetParentSize(QSize size);
    // The picture within its parent, in pixels.
    QRect Geometry() const { return geometry_; }
    void SetGeometry(QRect geometry);

    double DpiX() const { return dpiX_; }
    double DpiY() const { return dpiY_; }
    double WidthIn() const { return geometry_.width() / dpiX_; }
    double HeightIn() const { return geometry_.height() / dpiY_; }
    double ParentWidthIn() const { return parent_.width() / dpiX_; }
    double ParentHeightIn() const { return parent_.height() / dpiY_; }

    // The picture's pixels; the engine paints on them.
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    General_Utilities::Colour BackColor = General_Utilities::ColorWhite;
    // Fills the picture with its back colour.
    void Clear();

    // The user scale: the world coordinates of the left and top edges and the world width and height
    // of the picture (a negative height when world y runs upward).
    struct Scale {
        double left = 0, top = 0, width = 1, height = 1;
    };
    Scale UserScale;

    // Called when the picture's pixels changed and should be shown again (a window's update).
    std::function<void()> Changed;
    void Refresh() const {
        if (Changed) Changed();
    }

  private:
    void Resize();

    QSize parent_;
    QRect geometry_;
    double dpiX_, dpiY_;
    QImage image_;
};

}  // namespace Plotting_Module
