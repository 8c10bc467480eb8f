// "Top View": the bathymetry in plan, every segment of every branch filled at the current layer's
// widths and outlined at the widths of layer 2, the current segment highlighted. The scroll bars pan,
// a drag with the left button zooms (to the right out, to the left in); every resize starts again
// centred at zoom 1.
#pragma once

#include <QWidget>

class BthPicture;
class QLabel;
class QScrollBar;
class bthCommon;

class frmBth_TopView : public QWidget {
    Q_OBJECT

  public:
    explicit frmBth_TopView(bthCommon& bc, QWidget* parent = nullptr);

    // Repaints with the current shift and zoom.
    void Update();

    BthPicture* picTopView;
    QScrollBar* hsbMove;
    QScrollBar* vsbMove;
    QLabel* imgCorner;

    int32_t nTopShiftX = 0;  // plan units
    int32_t nTopShiftY = 0;
    float fTopZoom = 1;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintTopView(QPainter& painter);

    bthCommon& bc_;
    float fLastX_ = 0;
};
