/*
 * Draws the longitudinal section of bthCommon's grid in a picture above a horizontal scroll bar.
 * LayoutSideView does all the layout, from the bar's position taken as a fraction of its range,
 * the picture's size and the label font's sizes. The painter then only draws the returned labels
 * and boxes, or the returned message when the layout is not valid. The constructor gives the bar a
 * first range from the segment count; each paint then resets it from the layout, and moving the
 * bar repaints.
 */
#include "frmBth_SideView.h"

#include <QPainter>
#include <QScrollBar>

#include "BthPicture.h"
#include "SideViewLayout.h"
#include "bthCommon.h"

namespace {
// Height of the scroll bar in pixels; the picture takes the rest of the window's height.
constexpr int kBar = 16;
}

frmBth_SideView::frmBth_SideView(bthCommon& bc, QWidget* parent) : QWidget(parent), bc_(bc) {
    setObjectName("frmBth_SideView");
    setWindowTitle("Side View");
    setMinimumSize(150, 100);
    picSideView = new BthPicture(this);
    hsbMove = new QScrollBar(Qt::Horizontal, this);
    // A first range of one step per segment, never below 0.
    hsbMove->setRange(0, std::max(bc_.BthWork.nIMX - 1, 0));
    hsbMove->setSingleStep(1);
    // The page step is the average count of segments per branch, at least 1, with the branch count
    // floored at 1 against division by zero: nIMX 40 and 3 branches give 13.
    hsbMove->setPageStep(std::max(bc_.BthWork.nIMX / std::max(bc_.BthWork.nBRANCH, 1), 1));
    picSideView->paint = [this](QPainter& painter) { PaintSideView(painter); };
    connect(hsbMove, &QScrollBar::valueChanged, this, [this] { Update(); });
}

void frmBth_SideView::Update() {
    picSideView->update();
}

void frmBth_SideView::PaintSideView(QPainter& painter) {
    painter.setFont(BthPicture::LabelFont());
    const QFontMetrics metrics(painter.font());
    // The position as a fraction from 0 to 1 of the range, and 0 when the range is empty, so there
    // is no division by zero: value 5 of maximum 20 gives 0.25.
    const float shift =
        hsbMove->maximum() > 0 ? static_cast<float>(hsbMove->value()) / hsbMove->maximum() : 0.0f;
    const SideViewDrawing d = LayoutSideView(bc_, shift, picSideView->width(), picSideView->height(),
                                             metrics.horizontalAdvance("000"), metrics.height());
    {
        // The blocker keeps valueChanged quiet while the layout's range is applied. A clamped
        // value would otherwise call Update and ask for another paint from inside this one.
        const QSignalBlocker block(hsbMove);
        hsbMove->setMaximum(d.scrollMax);
        hsbMove->setPageStep(d.scrollLargeChange);
    }
    painter.setPen(QColor::fromRgb(BthColour::Red));
    if (!d.valid) {
        // Said in the picture rather than in a box: a box would come back with every repaint.
        painter.drawText(picSideView->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         QString::fromStdString(d.message));
        return;
    }
    for (const SideViewDrawing::Label& label : d.labels) {
        const QString text = QString::fromStdString(label.text);
        const int w = metrics.horizontalAdvance(text);
        // Each label is centred on its x by half its measured width, in a rect one pixel wider
        // than the text.
        painter.drawText(QRectF(label.centreX - w / 2.0, 0, w + 1, metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter.setPen(Qt::black);
    // Each box is outlined in black and filled with the colour the layout chose for it.
    for (const SideViewDrawing::Box& box : d.boxes) {
        painter.setBrush(QColor::fromRgb(box.fill));
        painter.drawRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)));
    }
}

void frmBth_SideView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    // The picture takes everything above the bar, which runs the full width along the bottom.
    picSideView->setGeometry(0, 0, width(), height() - kBar);
    hsbMove->setGeometry(0, height() - kBar, width(), kBar);
}
