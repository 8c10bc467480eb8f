// "Side View": the longitudinal section of the whole grid, every segment a column of its cells, with
// the current segment yellow and the current layer cyan; the scroll bar moves along the section.
#pragma once

#include <QWidget>

class BthPicture;
class QScrollBar;
class bthCommon;

class frmBth_SideView : public QWidget {
    Q_OBJECT

  public:
    explicit frmBth_SideView(bthCommon& bc, QWidget* parent = nullptr);

    void Update();

    BthPicture* picSideView;
    QScrollBar* hsbMove;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PaintSideView(QPainter& painter);

    bthCommon& bc_;
};
