/*
 * Draws the cross-section of the current segment from bthCommon into a BthPicture. The constructor
 * asks bc_ to build the end-view shapes. Each repaint lays those shapes out around their box's
 * centre at fEndZoom, fills the current layer differently, and writes nCurSeg across the top.
 * Update only schedules that repaint, so a caller that has moved the current segment or layer
 * calls it to redraw.
 */
#include "frmBth_EndView.h"

#include <QPainter>

#include "BthPicture.h"
#include "bthCommon.h"

frmBth_EndView::frmBth_EndView(bthCommon& bc, QWidget* parent) : QWidget(parent), bc_(bc) {
    setObjectName("frmBth_EndView");
    setWindowTitle("End View");
    setMinimumSize(150, 100);
    picEndView = new BthPicture(this);
    picEndView->paint = [this](QPainter& painter) { PaintEndView(painter); };
    bc_.BuildEndViewShapes();
}

void frmBth_EndView::Update() {
    picEndView->update();
}

void frmBth_EndView::PaintEndView(QPainter& painter) {
    const BthBox& box = bc_.EndShapes.Box;
    // The origin is minus the centre of the shapes' box, so the section sits centred in the
    // picture: a box from left 0 to right 100 and top 0 to bottom 40 gives the origin (-50, -20).
    const BthPoint origin{bthCommon::Round(-(box.nRight + box.nLeft) / 2.0),
                          bthCommon::Round(-(box.nBottom + box.nTop) / 2.0)};
    const bthCommon::Colours colours{BthColour::Black, BthColour::Green, BthColour::Yellow, BthColour::Cyan};
    // The one branch of the section is branch 1; the current layer takes the current-shape fill.
    BthPicture::PaintShapes(painter, bthCommon::LayoutShapeList(
                                         bc_.EndShapes, colours, true, fEndZoom, origin, picEndView->width(),
                                         picEndView->height(), bc_.nCurBranch, bc_.nCurLayer));
    painter.setFont(BthPicture::LabelFont());
    painter.setPen(QColor::fromRgb(BthColour::Red));
    // The segment number sits centred in a strip one text line tall at the top, drawn over the
    // shapes.
    painter.drawText(QRect(0, 0, picEndView->width(), painter.fontMetrics().height()),
                     Qt::AlignHCenter | Qt::AlignTop, QString::number(bc_.nCurSeg));
}

void frmBth_EndView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Minimizing also delivers a resize, and it is skipped so the zoom and the picture's size stay
    // as they were.
    if (isMinimized()) return;
    // Every real resize goes back to zoom 1 and lets the picture fill the whole window.
    fEndZoom = 1;
    picEndView->setGeometry(0, 0, width(), height());
}
