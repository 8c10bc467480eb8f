// "End View": the cross-section of the current segment, one band per layer, the current layer cyan
// and the others yellow, with the segment's number above it.
#pragma once

#include <QWidget>

class BthPicture;
class bthCommon;

class frmBth_EndView : public QWidget {
    Q_OBJECT

  public:
    explicit frmBth_EndView(bthCommon& bc, QWidget* parent = nullptr);

    void Update();

    BthPicture* picEndView;
    float fEndZoom = 1;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintEndView(QPainter& painter);

    bthCommon& bc_;
};
