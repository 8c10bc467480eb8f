// A sample of a line style in a dialog: the line from 10 % to 90 % of the width at mid height, in its
// colour, thickness (inches at the screen's resolution) and dash pattern.
#pragma once

#include <QWidget>

#include "StyleRecords.h"

class LineSample : public QWidget {
    Q_OBJECT
  public:
    explicit LineSample(QWidget* parent = nullptr);

    void SetStyle(const LineStyle& style);
    const LineStyle& Style() const { return style_; }

    QSize sizeHint() const override { return {120, 24}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    LineStyle style_;
};

// A colour of the style records (red in the low byte) as Qt takes it.
QColor ToQColor(General_Utilities::Colour colour);
