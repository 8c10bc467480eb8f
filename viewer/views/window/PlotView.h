// The widget that shows a chart picture (PlotPicture.h): the engine draws into the picture's image and
// this widget paints it, and hands mouse events on in the picture's inches, measured from its
// bottom-left corner with y upward, as the views lay their charts out.
//
// A view fills the widget with its picture, unless its owner places the picture itself after each
// resize (SetPlacedByOwner); such a picture keeps its place, size and drawing until the owner places
// it again. A floating view (a legend or key over a chart) instead
// takes its place and size from its picture, which the chart's drawing sets, and can be dragged by
// the user.
#pragma once

#include <QPointF>
#include <QWidget>
#include <functional>

#include "PlotPicture.h"

class QMouseEvent;

class PlotView : public QWidget {
    Q_OBJECT
  public:
    explicit PlotView(QWidget* parent = nullptr, bool floating = false);

    Plotting_Module::PlotPicture& Picture() { return picture_; }
    const Plotting_Module::PlotPicture& Picture() const { return picture_; }
    // A point of the widget in the picture's inches (y upward from its bottom edge), and back.
    QPointF ToInches(QPointF pixel) const;
    QPoint ToPixels(QPointF inches) const;

    struct Mouse {
        QPointF at;  // inches
        Qt::MouseButton button = Qt::NoButton;
        Qt::MouseButtons buttons;
        QPoint global;  // screen pixels, for dragging
    };
    std::function<void(const Mouse&)> Pressed, Moved, Released, DoubleClicked;
    // Called after the widget was resized (not for a floating view).
    std::function<void()> Resized;
    void SetPlacedByOwner(bool placed) { placedByOwner_ = placed; }

    QSize sizeHint() const override { return {400, 300}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    Mouse MouseOf(QMouseEvent* event) const;
    void FollowPicture();

    bool floating_;
    bool placedByOwner_ = false;
    Plotting_Module::PlotPicture picture_;
};
