// The drawing surface of the top, side and end views: white, drawn by its view on every repaint, and
// telling its view of mouse presses and drags. What is drawn is laid out in plain code first (in
// pixels of the picture) and painted here.
#pragma once

#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "bthCommon.h"

class BthPicture : public QWidget {
    Q_OBJECT

  public:
    explicit BthPicture(QWidget* parent = nullptr);

    std::function<void(QPainter&)> paint;
    std::function<void(QMouseEvent*)> mousePress;
    std::function<void(QMouseEvent*)> mouseMove;

    // The font of the labels: Arial 8, drawn red.
    static QFont LabelFont();

    // Paints laid-out outlines: each quadrilateral outlined in its line colour and, when solid,
    // filled; and, with `labels`, the labels PlacedLabels keeps, in red.
    static void PaintShapes(QPainter& painter, const ShapeDrawing& drawing, bool labels = true);

    // Where the labels of a drawing go: each with its top-left corner half its width right of and half
    // its height above its point, in the drawing's order, leaving out a label that would cover one
    // placed before it (segments drawn small crowd their numbers).
    struct PlacedLabel {
        QRect rect;
        QString text;
    };
    static std::vector<PlacedLabel> PlacedLabels(const ShapeDrawing& drawing, const QFontMetrics& metrics);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};
