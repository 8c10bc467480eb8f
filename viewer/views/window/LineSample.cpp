/*
 * LineSample keeps a LineStyle and repaints whenever SetStyle is called. paintEvent turns the
 * style into a pen and draws one horizontal stroke, and ToQColor unpacks the record's colour into
 * red, green and blue.
 */
#include "LineSample.h"

#include <QPainter>
#include <algorithm>

LineSample::LineSample(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(80, 20);
}

void LineSample::SetStyle(const LineStyle& style) {
    style_ = style;
    update();
}

void LineSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int pattern = style_.LinePattern;
    // With pattern 11, only the white background fill shows.
    if (pattern == 11) return;  // no line
    QPen pen(ToQColor(style_.LineColor));
    // Thickness is in inches and is scaled by the screen's dots per inch, with at least one pixel:
    // 0.01 in at 96 dpi is 0.96, so the pen is 1 pixel wide.
    pen.setWidthF(std::max(1.0, static_cast<double>(style_.LineThickness) * logicalDpiX()));
    pen.setCapStyle(Qt::FlatCap);
    // Any other pattern number, such as 0, draws a solid line.
    if (pattern >= 1 && pattern <= 10) {
        // Dash and gap lengths are in pen widths, as Qt takes them.
        const auto& dash = Plotting_Module::DashPatterns[static_cast<size_t>(pattern)];
        QList<qreal> lengths;
        for (int i = 0; i < dash.count; ++i) lengths.push_back(dash.lengths[static_cast<size_t>(i)]);
        // Qt expects dash and gap pairs, so an odd list repeats its last length: {4, 2, 1} becomes
        // {4, 2, 1, 1}.
        if (lengths.size() % 2) lengths.push_back(lengths.back());
        pen.setDashPattern(lengths);
    }
    painter.setPen(pen);
    // On a pixel's middle, so that a thin line stays one crisp pixel.
    const double y = height() / 2 + 0.5;
    painter.drawLine(QPointF(width() * 0.1, y), QPointF(width() * 0.9, y));
}

QColor ToQColor(General_Utilities::Colour colour) {
    return QColor(General_Utilities::RedOf(colour), General_Utilities::GreenOf(colour),
                  General_Utilities::BlueOf(colour));
}
