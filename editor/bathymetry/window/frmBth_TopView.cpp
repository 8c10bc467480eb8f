/*
 * Draws bthCommon's plan shapes in a picture framed by two scroll bars and a corner label. The
 * scroll bars and a left-button drag change nTopShiftX, nTopShiftY and fTopZoom and then repaint.
 * Painting reads those three values and fills the current layer's plan shapes, then outlines
 * PlanShapes over them, both placed by the centre of PlanShapes' box plus the shift. A resize
 * clears shift and zoom and sizes the bars' ranges to the new window, with their signals blocked.
 */
#include "frmBth_TopView.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "BthPicture.h"
#include "bthCommon.h"

namespace {
// Factor from scroll bar values to plan units, used with the 16 in the two scroll handlers.
constexpr int kTwipsPerPixel = 15;
constexpr int kBar = 16;  // scroll bar thickness, pixels
}  // namespace

frmBth_TopView::frmBth_TopView(bthCommon& bc, QWidget* parent) : QWidget(parent), bc_(bc) {
    setObjectName("frmBth_TopView");
    setWindowTitle("Top View");
    setMinimumSize(150, 100);
    picTopView = new BthPicture(this);
    picTopView->setCursor(Qt::SizeHorCursor);  // a drag sideways zooms
    hsbMove = new QScrollBar(Qt::Horizontal, this);
    vsbMove = new QScrollBar(Qt::Vertical, this);
    imgCorner = new QLabel(this);
    // Focus given to either bar goes to the picture instead.
    for (QScrollBar* bar : {hsbMove, vsbMove}) bar->setFocusProxy(picTopView);

    picTopView->paint = [this](QPainter& painter) { PaintTopView(painter); };
    picTopView->mousePress = [this](QMouseEvent* e) {
        // A press only records where the drag starts; the zoom changes as the mouse moves.
        if (e->button() == Qt::LeftButton) fLastX_ = static_cast<float>(e->position().x());
    };
    picTopView->mouseMove = [this](QMouseEvent* e) {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const float x = static_cast<float>(e->position().x());
        const float d = x - fLastX_;
        // The factor is 1 plus twice the move as a fraction of the window width, the width floored
        // at 1: a 50-pixel move in a 500-wide window gives 1.2. A move to the right divides the
        // zoom by it and a move to the left multiplies it; no move gives 1 and no change.
        const float c = 1.0f + 2.0f * std::fabs(d) / static_cast<float>(std::max(width(), 1));
        fTopZoom = d > 0 ? fTopZoom / c : fTopZoom * c;
        fLastX_ = x;
        Update();
    };
    connect(hsbMove, &QScrollBar::valueChanged, this, [this](int v) {
        // One bar step is 16 × 15 = 240 plan units, so value 2 gives a shift of -480. The
        // horizontal shift is negated and the vertical one is not.
        nTopShiftX = -16 * v * kTwipsPerPixel;
        Update();
    });
    connect(vsbMove, &QScrollBar::valueChanged, this, [this](int v) {
        nTopShiftY = 16 * v * kTwipsPerPixel;
        Update();
    });
    bc_.BuildPlanShapes();
}

void frmBth_TopView::Update() {
    picTopView->update();
}

void frmBth_TopView::PaintTopView(QPainter& painter) {
    const int w = picTopView->width(), h = picTopView->height();
    const BthBox& box = bc_.PlanShapes.Box;
    // Minus the box's centre centres the plan, then the scroll shift pans it.
    const BthPoint origin{bthCommon::Round(-(box.nRight + box.nLeft) / 2.0 + nTopShiftX),
                          bthCommon::Round(-(box.nBottom + box.nTop) / 2.0 + nTopShiftY)};
    const bthCommon::Colours colours{BthColour::Black, BthColour::Cyan, BthColour::Cyan, BthColour::Yellow};
    // Layer 0 or below is taken as layer 1, and the 1-based layer indexes the 0-based list; a
    // layer past the list's end paints no fill.
    const size_t layer = static_cast<size_t>(std::max(bc_.nCurLayer, 1) - 1);
    if (layer < bc_.LayerPlanShapes.size())
        BthPicture::PaintShapes(
            painter,
            bthCommon::LayoutShapeList(bc_.LayerPlanShapes[layer], colours, true, fTopZoom, origin, w, h,
                                       bc_.nCurBranch, bc_.nCurSeg),
            false);
    // The outlines at layer 2's widths over them, fitted by the same box, with the segment numbers
    // (once, not again at the layer's widths).
    BthPicture::PaintShapes(painter, bthCommon::LayoutShapeList(bc_.PlanShapes, colours, false, fTopZoom,
                                                                origin, w, h, bc_.nCurBranch, bc_.nCurSeg));
}

void frmBth_TopView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    // A resize starts again centred at zoom 1, dropping any pan and zoom.
    nTopShiftX = nTopShiftY = 0;
    fTopZoom = 1;
    const int sw = width(), sh = height();
    picTopView->setGeometry(0, 0, sw - kBar, sh - kBar);
    hsbMove->setGeometry(0, sh - kBar, sw - kBar, kBar);
    vsbMove->setGeometry(sw - kBar, 0, kBar, sh - kBar);
    imgCorner->setGeometry(sw - kBar, sh - kBar, kBar, kBar);
    // Signals stay blocked while the ranges and values are reset, so the handlers do not run for
    // those changes; the shift is already cleared and Update below repaints once.
    const QSignalBlocker blockH(hsbMove), blockV(vsbMove);
    // The horizontal range is plus or minus half the window width, with steps of 1/16 and 1/8 of
    // that half, at least 1: a 640-wide window gives -320 to 320, steps 20 and 40.
    hsbMove->setRange(-sw / 2, sw / 2);
    hsbMove->setSingleStep(std::max(sw / 2 / 16, 1));
    hsbMove->setPageStep(std::max(sw / 2 / 8, 1));
    hsbMove->setValue(0);
    const int v = vsbMove->height();
    // The vertical range uses the bar's own height, and its steps are 1/16 and 1/8 of that whole
    // height: a 416-high bar gives -208 to 208, steps 26 and 52.
    vsbMove->setRange(-v / 2, v / 2);
    vsbMove->setSingleStep(std::max(v / 16, 1));
    vsbMove->setPageStep(std::max(v / 8, 1));
    vsbMove->setValue(0);
    Update();
}
