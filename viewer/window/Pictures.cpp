/*
 * Draws every picture in code on transparent pixmaps. A button picture is a 56 by 44 rounded frame
 * with a grey or, when highlighted, warm gradient, and Glyph draws the button's own figure over
 * it. The picture list numbers each button's two pictures in the order of kListOrder, and
 * ListNumber and ListPicture convert between those numbers and a button with its highlight. Logo,
 * Splash and ClosePicture are single pictures of their own sizes.
 */
#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

#include "ViewerSession.h"

namespace Pictures {

namespace {

// Glyph coordinates below are laid out within this size, between about x 4 and 52 and y 2 and 40.
constexpr int kWidth = 56;
constexpr int kHeight = 44;

const QColor kInk(20, 40, 90);
const QColor kWater(40, 110, 200);

// The L-shaped axes shared by time series, profiles and calibration statistics: a vertical line at
// x 10 from y 6 to 36, and a base line along y 36 out to x 48.
void Axes(QPainter& p) {
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(QPointF(10, 6), QPointF(10, 36));
    p.drawLine(QPointF(10, 36), QPointF(48, 36));
}

// The head's two back corners lie 4 pixels behind the tip, each 0.45 radians to one side of the
// shaft's direction. They are filled in the pen's colour, and the brush is cleared again so later
// shapes stay unfilled.
void Arrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double size = 4;
    QPolygonF head;
    head << to << to - QPointF(size * std::cos(angle - 0.45), size * std::sin(angle - 0.45))
         << to - QPointF(size * std::cos(angle + 0.45), size * std::sin(angle + 0.45));
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// Each case sets its own pen and, where it fills, its own brush. kButtonCount draws nothing.
void Glyph(QPainter& p, Button button) {
    switch (button) {
        case kGrid: {
            p.setPen(QPen(kInk, 1));
            // Column c gets depth[c] cells of 6 pixels, starting at (7 + 6c, 8), with the top cell
            // light blue. For example, column 0 has 4 cells reaching down to y 32.
            const std::array<int, 7> depth = {4, 5, 5, 4, 3, 3, 2};
            for (int c = 0; c < 7; ++c)
                for (int r = 0; r < depth[static_cast<size_t>(c)]; ++r) {
                    p.setBrush(r == 0 ? QColor(150, 200, 240) : QColor(230, 240, 250));
                    p.drawRect(QRectF(7 + 6 * c, 8 + 6 * r, 6, 6));
                }
            break;
        }
        case kTitles: {
            QFont font("Serif", 18, QFont::Bold);
            p.setFont(font);
            p.setPen(kInk);
            p.drawText(QRectF(4, 2, 24, 30), Qt::AlignCenter, "T");
            p.setPen(QPen(kInk, 2));
            // Each line is 6 pixels shorter than the one above: the first runs from x 28 to 50,
            // the third to 38.
            for (int n = 0; n < 3; ++n) p.drawLine(QPointF(28, 12 + 8 * n), QPointF(50 - 6 * n, 12 + 8 * n));
            break;
        }
        case kTimeSeries: {
            Axes(p);
            QPainterPath path(QPointF(12, 28));
            // The curve follows y = 24 - 9 sin((x - 12) / 5). At x 12 it is at 24, and it rises to
            // 15 near x 20.
            for (int x = 12; x <= 48; x += 2) path.lineTo(x, 24 - 9 * std::sin((x - 12) / 5.0));
            p.setPen(QPen(kWater, 2));
            p.drawPath(path);
            break;
        }
        case kProfiles: {
            Axes(p);
            QPainterPath path(QPointF(40, 8));
            // The curve follows x = 40 - 22 ((y - 8) / 26)^0.6, so x is 40 at the top (y 8) and 18
            // at the bottom (y 34). An exponent below 1 bends it most near the top.
            for (int y = 8; y <= 34; y += 2) path.lineTo(40 - 22 * std::pow((y - 8) / 26.0, 0.6), y);
            p.setPen(QPen(QColor(200, 60, 40), 2));
            p.drawPath(path);
            break;
        }
        case kVectors: {
            p.setPen(QPen(kInk, 1.5));
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    // A 3 by 3 field of arrows, 15 apart across and 12 down. Each row is shorter
                    // and flatter: row 0 spans (10, 2), row 2 spans (6, 0).
                    const QPointF from(8 + 15 * c, 10 + 12 * r);
                    Arrow(p, from, from + QPointF(10 - 2 * r, 2 - r));
                }
            break;
        }
        case kContours: {
            const std::array<QColor, 4> bands = {QColor(40, 80, 220), QColor(40, 200, 200),
                                                 QColor(120, 220, 60), QColor(240, 200, 40)};
            // Drawn largest first so each smaller ellipse sits on the last. The radii run from 22
            // by 16 down to 7 by 4.
            for (int n = 0; n < 4; ++n) {
                p.setPen(QPen(kInk, 1));
                p.setBrush(bands[static_cast<size_t>(n)]);
                p.drawEllipse(QPointF(28, 22), 22 - 5 * n, 16 - 4 * n);
            }
            break;
        }
        case kAnimate: {
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(50, 50, 50));
            p.drawRect(QRectF(6, 8, 44, 28));
            p.setBrush(QColor(240, 240, 240));
            // Six holes along the top and six along the bottom edge of the dark strip, then three
            // coloured frames between them.
            for (int n = 0; n < 6; ++n) {
                p.drawRect(QRectF(8 + 7 * n, 10, 4, 3));
                p.drawRect(QRectF(8 + 7 * n, 31, 4, 3));
            }
            const std::array<QColor, 3> frames = {QColor(60, 120, 220), QColor(60, 200, 120),
                                                  QColor(230, 150, 40)};
            for (int n = 0; n < 3; ++n) {
                p.setBrush(frames[static_cast<size_t>(n)]);
                p.drawRect(QRectF(9 + 14 * n, 15, 11, 14));
            }
            break;
        }
        case kCalibStats: {
            Axes(p);
            // Each bar stands on the axis at y 36, with its top at 36 minus its height. Odd bars
            // take the water colour and even bars orange.
            const std::array<int, 5> heights = {12, 20, 16, 26, 8};
            p.setPen(QPen(kInk, 1));
            for (int n = 0; n < 5; ++n) {
                p.setBrush(n % 2 ? kWater : QColor(220, 120, 40));
                p.drawRect(QRectF(13 + 7 * n, 36 - heights[static_cast<size_t>(n)], 5,
                                  heights[static_cast<size_t>(n)]));
            }
            break;
        }
        case kPlanView: {
            p.setBrush(QColor(150, 200, 240));
            p.setPen(QPen(kInk, 1));
            QPolygonF river;
            river << QPointF(4, 34) << QPointF(18, 28) << QPointF(30, 30) << QPointF(46, 14)
                  << QPointF(52, 18) << QPointF(34, 36) << QPointF(20, 34) << QPointF(6, 40);
            p.drawPolygon(river);
            p.setPen(QPen(kInk, 0.8));
            // Short strokes drawn across the river polygon at four places along it.
            for (const auto& [a, b] : {std::pair{QPointF(11, 31), QPointF(13, 37)},
                                       {QPointF(24, 29), QPointF(25, 35)},
                                       {QPointF(36, 24), QPointF(40, 28)},
                                       {QPointF(44, 16), QPointF(48, 20)}})
                p.drawLine(a, b);
            p.setPen(QPen(QColor(200, 60, 40), 1.5));
            // A red arrow at the upper right, pointing down.
            Arrow(p, QPointF(46, 4), QPointF(46, 11));
            break;
        }
        case kButtonCount:
            break;
    }
}

// Picture list position n -> button and highlight.
constexpr std::array<Button, 9> kListOrder = {kAnimate,  kCalibStats, kContours, kGrid,   kPlanView,
                                              kProfiles, kTimeSeries, kTitles,   kVectors};

}  // namespace

// Position i gives 2i + 1 for the highlighted picture and 2i + 2 for the normal one. For example,
// kGrid sits at position 3, giving 7 and 8. The result is 0 only for kButtonCount, the one value
// not in the list.
int ListNumber(Button button, bool highlighted) {
    for (size_t i = 0; i < kListOrder.size(); ++i)
        if (kListOrder[i] == button) return static_cast<int>(2 * i) + (highlighted ? 1 : 2);
    return 0;
}

// The inverse of ListNumber: (n - 1) / 2 picks the position, and odd n means highlighted. For
// example, n 8 gives position 3, the grid, normal. Any n outside 1 to 18 gives an empty pixmap.
QPixmap ListPicture(int n) {
    if (n < 1 || n > 18) return {};
    return ButtonPicture(kListOrder[static_cast<size_t>((n - 1) / 2)], n % 2 == 1);
}

// The rounded frame is inset 1 pixel on a transparent fill, so the corners outside it stay
// transparent. A highlighted frame gets an orange pen 2 wide.
QPixmap ButtonPicture(Button button, bool highlighted) {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, kHeight);
    back.setColorAt(0, highlighted ? QColor(255, 250, 210) : QColor(248, 248, 248));
    back.setColorAt(1, highlighted ? QColor(250, 220, 120) : QColor(215, 220, 228));
    p.setBrush(back);
    p.setPen(QPen(highlighted ? QColor(230, 140, 20) : QColor(150, 155, 165), highlighted ? 2 : 1));
    p.drawRoundedRect(QRectF(1, 1, kWidth - 2, kHeight - 2), 5, 5);
    // Cleared so the glyphs that never set a brush (titles, time series, profiles, vectors) draw
    // their paths unfilled.
    p.setBrush(Qt::NoBrush);
    Glyph(p, button);
    return pixmap;
}

QPixmap Logo() {
    QPixmap pixmap(96, 72);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kInk, 2));
    p.setBrush(QColor(225, 238, 252));
    p.drawRoundedRect(QRectF(2, 2, 92, 68), 10, 10);
    for (int n = 0; n < 3; ++n) {
        QPainterPath wave(QPointF(8, 48 + 6 * n));
        // Wave n lies 6n lower, follows 48 + 6n + 3 sin((x + 9n) / 6), and is drawn 25n percent
        // lighter than the water colour.
        for (int x = 8; x <= 88; x += 2) wave.lineTo(x, 48 + 6 * n + 3 * std::sin((x + 9 * n) / 6.0));
        p.setPen(QPen(kWater.lighter(100 + 25 * n), 2));
        p.drawPath(wave);
    }
    p.setPen(kInk);
    p.setFont(QFont("Sans Serif", 20, QFont::Bold));
    p.drawText(QRectF(2, 4, 92, 40), Qt::AlignCenter, "QX");
    return pixmap;
}

QPixmap Splash() {
    QPixmap pixmap(520, 300);
    // No transparent fill is needed, since the gradient covers the whole rectangle before anything
    // else is drawn.
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(20, 50, 110));
    sky.setColorAt(0.6, QColor(60, 130, 200));
    sky.setColorAt(1, QColor(20, 80, 140));
    p.fillRect(pixmap.rect(), sky);
    // A longitudinal section: layered water over a sloping bed.
    for (int n = 0; n < 5; ++n) {
        QPainterPath layer(QPointF(0, 190 + 18 * n));
        // Five wavy layers 18 apart, fading from alpha 170 on the top one to 70 on the fifth.
        for (int x = 0; x <= 520; x += 8) layer.lineTo(x, 190 + 18 * n + 4 * std::sin((x + 40 * n) / 37.0));
        p.setPen(QPen(QColor(160, 210, 250, 170 - 25 * n), 2));
        p.drawPath(layer);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 80, 50));
    QPolygonF bed;
    // The bed rises from y 290 at the left edge to 240 at the right and closes along the bottom
    // edge.
    bed << QPointF(0, 300) << QPointF(0, 290) << QPointF(200, 270) << QPointF(520, 240) << QPointF(520, 300);
    p.drawPolygon(bed);
    p.setPen(Qt::white);
    p.setFont(QFont("Sans Serif", 34, QFont::Bold));
    p.drawText(QRectF(0, 40, 520, 60), Qt::AlignCenter, "ZE_Vuzo3");
    p.setFont(QFont("Sans Serif", 14));
    p.drawText(QRectF(0, 100, 520, 30), Qt::AlignCenter, "A Post-Processor for QXSIM");
    p.setFont(QFont("Sans Serif", 10));
    p.drawText(QRectF(0, 132, 520, 24), Qt::AlignCenter, ViewerSession::kVersionText);
    return pixmap;
}

QPixmap ClosePicture() {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is set before the circle, so the circle gets the same white outline as the cross.
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(170, 40, 40));
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
    return pixmap;
}

}  // namespace Pictures
