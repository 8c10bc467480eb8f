/*
 * Draws the animation window's panels and the video frames recorded from them. Layout turns a
 * panel's size into a plotting frame and a legend, builds the colour table and each grid column's
 * pixel columns and rows, and draws once, through the chart engine, the lasting picture: caption,
 * segment numbers or axes, and legend. Draw then runs for each frame: it copies that picture and
 * fills each column's cells, from the bottom up to the water surface, with the colour of the
 * interpolated value, writing the pixels directly. Layout must run again whenever the grid or the
 * size changes. ComposeVideoFrame puts a header strip above the panel images, placed at rectangles
 * such as PanelRects gives.
 */
#include "AnimationFrame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Formatting.h"
#include "PostDrawing.h"

namespace Animation {

using General_Utilities::BlueOf;
using General_Utilities::GreenOf;
using General_Utilities::RedOf;
using Plotting_Module::Chart;
using Plotting_Module::PlotPicture;

// Sizes are in inches. Above 2 inches wide, the frame leaves a left margin of 0.05 sw + 0.45, and
// at the right a 0.6-inch legend plus 0.05: for sw 6 the frame runs from 0.75 over 4.6 inches and
// the legend starts at 5.35. Narrower panels use fixed fractions.
PanelGeometry LayoutPanel(double sw, double sh) {
    PanelGeometry g;
    g.width = sw;
    g.height = sh;
    double left, width;
    if (sw > 2) {
        left = 0.05 * sw + 0.45;
        width = sw - 0.6 - left - 0.05;
    } else {
        left = 0.1 * sw;
        width = 0.8 * sw;
    }
    // Above 1 inch tall, 0.3 inch stays above the frame and 0.5 below it; frame and legend share
    // the same top and height.
    const double top = sh > 1 ? 0.3 : 0.1 * sh;
    const double height = sh > 1 ? sh - top - 0.5 : 0.8 * sh;
    // Sizes are kept at 0.01 or more, so a tiny panel still gets a frame that is not empty.
    g.frame = QRectF(left, top, std::max(width, 0.01), std::max(height, 0.01));
    g.legend = QRectF(sw - 0.6 - 0.05, top, 0.6, std::max(height, 0.01));
    return g;
}

// Pixel rectangles for up to four panels, separated and bordered by gap; a count outside 0 .. 4 is
// clamped, and 0 gives none. For W 800 and gap 10, the full width is 780 and the half width 385.
std::vector<QRect> PanelRects(int count, QSize area, int gap) {
    std::vector<QRect> rects;
    const int W = area.width(), H = area.height();
    const int fullW = std::max(1, W - 2 * gap);
    const int halfW = std::max(1, (W - 3 * gap) / 2);
    const int halfH = std::max(1, (H - 3 * gap) / 2);
    switch (std::clamp(count, 0, kMaxPanels)) {
        case 1: rects.emplace_back(gap, gap, fullW, std::max(1, H - 2 * gap)); break;
        case 2:
            rects.emplace_back(gap, gap, fullW, halfH);
            rects.emplace_back(gap, 2 * gap + halfH, fullW, halfH);
            break;
        // Three panels: one across the top, two side by side below it.
        case 3:
            rects.emplace_back(gap, gap, fullW, halfH);
            rects.emplace_back(gap, 2 * gap + halfH, halfW, halfH);
            rects.emplace_back(2 * gap + halfW, 2 * gap + halfH, halfW, halfH);
            break;
        case 4:
            rects.emplace_back(gap, gap, halfW, halfH);
            rects.emplace_back(2 * gap + halfW, gap, halfW, halfH);
            rects.emplace_back(gap, 2 * gap + halfH, halfW, halfH);
            rects.emplace_back(2 * gap + halfW, 2 * gap + halfH, halfW, halfH);
            break;
        default: break;
    }
    return rects;
}

LegendLayout LayoutLegend(float min, float max, double H, double dpi,
                          const std::function<double(const std::string&)>& measureWidth) {
    LegendLayout legend;
    // A legend under half an inch tall is left out, and drawn stays false.
    if (H < 0.5) return legend;
    legend.drawn = true;
    // When the text of the larger end is wider than 0.3 (as measureWidth reports it), labels drop
    // to 6 points.
    legend.labelSize = measureWidth(General_Utilities::ToText(std::max(min, max))) > 0.3 ? 6.0f : 8.0f;
    // There is one line per pixel over f = H - 0.35 inches, N + 1 lines from min to max. For H 2
    // and dpi 100: f 1.65, N 165, L 10, q 17 (16.5 rounded away from zero), dy 0.01 inch.
    const double f = H - 0.35;
    const int N = std::max(1, static_cast<int>(std::lround(f * dpi)));
    const int L = f >= 1.0 ? 10 : 5;
    const int q = std::max(1, static_cast<int>(std::lround(static_cast<double>(N) / L)));
    // The first line, at min, stands at H - 0.25, and each next one is dy lower, so the last, at
    // max, stands at 0.1.
    double y = H - 0.25;
    const double dv = (static_cast<double>(max) - min) / N, dy = f / N;
    int c = 0;
    for (int i = 1; i <= N + 1; ++i) {
        const float v = static_cast<float>((i - 1) * dv + min);
        legend.lines.push_back({y, v});
        // min labels the first line and max labels the N-th line.
        if (i == 1) {
            legend.labels.push_back({y, General_Utilities::ToText(min)});
        } else if (i == N) {
            legend.labels.push_back({y, General_Utilities::ToText(max)});
        } else if (i % q == 0 && i < N - 6) {
            ++c;
            const double value = (static_cast<double>(max) - min) / L * c + min;
            legend.labels.push_back({y, General_Utilities::FormatDecimals(value, 3, 0)});
        }
        y -= dy;
    }
    return legend;
}

// ---- A panel ------------------------------------------------------------------------------------------

namespace {

// The nearest pixel row or column of a coordinate (halves away from zero, as lround), kept within
// [low, high] (low not negative), without a library call per pixel.
int PixelWithin(double v, int low, int high) {
    // A NaN fails v >= low and so gives low. Since v is not negative here, truncating v + 0.5
    // rounds halves up.
    if (!(v >= low)) return low;
    if (v >= high) return high;
    return std::min(static_cast<int>(v + 0.5), high);
}

}  // namespace

QRgb PanelPicture::ColourOf(float value) const {
    const float span = style_.max - style_.min;
    // A range of zero width gives every value the first entry of the table.
    float t = span != 0 ? (value - style_.min) / span : 0.0f;
    if (!(t >= 0)) t = 0;  // below the range, or no number
    if (t > 1) t = 1;
    // The nearest entry, halves up (the product is a single, its half added exactly in double).
    const float at = t * static_cast<float>(lut_.size() - 1);
    // With 11 entries, t 0.25 gives at 2.5 and so entry 3.
    return lut_[static_cast<size_t>(static_cast<double>(at) + 0.5)];
}

double PanelPicture::PixelX(double x) const {
    // x is measured from the grid's first corner x0_, so xMin_ and xMax_ map to the frame's left
    // and right edges.
    return frame_.left() + (x - x0_ - xMin_) / (xMax_ - xMin_) * frame_.width();
}

double PanelPicture::PixelY(double y) const {
    // y grows upward: yMax_ maps to the frame's top row.
    return frame_.top() + (yMax_ - y) / (yMax_ - yMin_) * frame_.height();
}

// Must run before Draw, and again when the size, style or slot's grid change; Draw checks only the
// layer counts.
void PanelPicture::Layout(Chart& chart, QSize pixels, double dpi, const PanelStyle& style,
                          const SlotSnapshots& slot) {
    style_ = style;
    geometry_ = LayoutPanel(pixels.width() / dpi, pixels.height() / dpi);
    const PanelGeometry& g = geometry_;
    frame_ = QRect(static_cast<int>(std::lround(g.frame.left() * dpi)), static_cast<int>(std::lround(g.frame.top() * dpi)),
                   std::max(1, static_cast<int>(std::lround(g.frame.width() * dpi))),
                   std::max(1, static_cast<int>(std::lround(g.frame.height() * dpi))));
    xMin_ = style.xAxis.MinValue;
    xMax_ = style.xAxis.MaxValue;
    yMin_ = style.yAxis.MinValue;
    yMax_ = style.yAxis.MaxValue;
    // An axis of zero span is widened by one, so PixelX and PixelY never divide by zero.
    if (xMax_ == xMin_) xMax_ = xMin_ + 1;
    if (yMax_ == yMin_) yMax_ = yMin_ + 1;
    // Entry j holds the ramp's colour at the evenly spaced value min + (max - min) j / (size - 1),
    // so drawing needs no ramp call per cell.
    for (size_t j = 0; j < lut_.size(); ++j) {
        const double v = style.min + (static_cast<double>(style.max) - style.min) * j / (lut_.size() - 1);
        const Colour c = General_Utilities::ValueToColor(v, style.min, style.max, false, false);
        lut_[j] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
    }

    const QXPost_Module::BranchGrid& grid = slot.grid;
    columns_.clear();
    // The last index of grid() picks x (0) or y (1), as PixelX and PixelY use them; x0_ is one
    // corner x of layer 1 in column 1.
    x0_ = grid.KMX() >= 1 && grid.LastColumn() >= 1 ? grid(1, 1, 1, 0) : 0.0;
    // The first and last columns get no cells. Column c shows segment ds + 2 - c, so column 2 is
    // segment ds and each further column is one segment less.
    for (int c = 2; c < grid.LastColumn(); ++c) {
        Column col;
        col.column = c;
        col.segment = slot.ds + 2 - c;
        col.left = static_cast<int>(std::lround(PixelX(grid(1, c, 0, 0))));
        col.right = static_cast<int>(std::lround(PixelX(grid(1, c, 1, 0))));
        // Corners may come in either order. A column that clips to nothing inside the frame is
        // dropped.
        if (col.right < col.left) std::swap(col.left, col.right);
        col.left = std::max(col.left, frame_.left());
        col.right = std::min(col.right, frame_.left() + frame_.width());
        if (col.right > col.left) columns_.push_back(col);
    }
    const int frameTop = frame_.top(), frameBottom = frame_.top() + frame_.height();
    // For each kept column n and layer k, rows_ holds a top and a bottom pixel row at (n (KMX + 1)
    // + k) 2: for KMX 10, n 2 and k 3 that is 50. The entries of k 0 stay at frameTop.
    rowLayers_ = grid.KMX() + 1;
    rows_.assign(columns_.size() * static_cast<size_t>(rowLayers_) * 2, frameTop);
    for (size_t n = 0; n < columns_.size(); ++n) {
        for (int k = 1; k <= grid.KMX(); ++k) {
            const size_t at = (n * static_cast<size_t>(rowLayers_) + static_cast<size_t>(k)) * 2;
            // Corner 1's y is the layer's top and corner 0's y its bottom, the same pair Draw
            // compares the surface with.
            rows_[at] = PixelWithin(PixelY(grid(k, columns_[n].column, 1, 1)), frameTop, frameBottom);
            rows_[at + 1] = PixelWithin(PixelY(grid(k, columns_[n].column, 0, 1)), frameTop, frameBottom);
        }
    }

    // The lasting layer, through the chart engine.
    PlotPicture picture(pixels, dpi, dpi);
    chart.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    chart.SetPlotDevice(picture, false);
    const double sw = g.width, sh = g.height;
    chart.SetPlotScale(picture, 0, sh, sw, 0);
    chart.State.TextScale = 1.0f;
    // The frame's lower-left corner, with y counted from the panel's bottom (sh minus a
    // rectangle's bottom).
    const double x0 = g.frame.left(), y0 = sh - g.frame.bottom();
    const LinkageFile* file = slot.file.get();
    if (file && grid.KMX() >= 1) {
        // labelMode 1 writes segment numbers and 2 draws axes; no labels are drawn without a file
        // or without layers.
        if (style.labelMode == 1) {
            TextStyle numbers = style.xAxis.Label;
            numbers.TextSize = style.numberSize;
            QXPrePro_Module::DrawSegmentNumbers(chart, slot.ds, slot.us, numbers, x0, y0,
                                                (xMax_ - xMin_) / g.frame.width(), (yMax_ - yMin_) / g.frame.height(),
                                                grid, 1, *file);
        } else if (style.labelMode == 2) {
            chart.DrawXAxis(x0, y0, g.frame.width(), style.xAxis, 0.05, 0, 1.0, -10);
            chart.DrawYAxis(x0, y0, g.frame.height(), style.yAxis, 0, 1.0, -10);
        }
    }
    chart.SetPen(General_Utilities::ColorBlack, 0.001, 0);
    chart.PlotText(0.05, sh - 0.04, style.caption, 10, chart.DefaultFont, 0, true, false, 3);

    // The legend, in its own inches from its lower-left corner.
    const double legendLeft = g.legend.left(), legendBottom = sh - g.legend.bottom();
    // Legend positions are inches above the legend's lower edge, as LayoutLegend gives them.
    const LegendLayout legend =
        LayoutLegend(style.min, style.max, g.legend.height(), dpi, [&](const std::string& text) {
            return chart.MeasureTextRecord(text, 8, chart.DefaultFont, false, false).width;
        });
    if (legend.drawn) {
        LineStyle pen;
        pen.LineThickness = 0.0001f;
        for (const LegendLine& line : legend.lines) {
            pen.LineColor = General_Utilities::ValueToColor(line.value, style.min, style.max, false, false);
            chart.SetLineStyle(pen);
            chart.PlotTo(legendLeft + 0.05, legendBottom + line.y, 3);
            chart.PlotTo(legendLeft + 0.20, legendBottom + line.y, 2);
        }
        // Labels in black: a label in the ramp's yellow on white cannot be read.
        chart.SetPen(General_Utilities::ColorBlack, 0.001, 0);
        for (const LegendLabel& label : legend.labels)
            chart.PlotText(legendLeft + 0.22, legendBottom + label.y, label.text, legend.labelSize, chart.DefaultFont,
                           0, false, false, 2);
        if (!style.units.empty())
            chart.PlotText(legendLeft + g.legend.width() / 2, legendBottom + g.legend.height() - 0.02, style.units, 10,
                           chart.DefaultFont, 0, true, false, 6);
    }
    chart.ReleasePicture();
    // lasting_ is a deep copy taken before the picture goes out of scope; image_ starts as a copy
    // of it.
    lasting_ = picture.Image().copy();
    image_ = lasting_.copy();
}

namespace {

// The pixels of an image of 32-bit pixels, taken once per frame: writing through scanLine() would ask
// the image at every row whether it must be copied first.
struct Pixels {
    QRgb* bits;
    // Rows may be padded, so the stride comes from bytesPerLine rather than from the width.
    qsizetype stride;  // pixels a row
    int width, height;
    explicit Pixels(QImage& image)
        : bits(reinterpret_cast<QRgb*>(image.bits())),
          stride(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb))),
          width(image.width()),
          height(image.height()) {}

    // Fills the half-open block [left, right) × [top, bottom), clipped to the image; an empty
    // block draws nothing.
    void Fill(int left, int right, int top, int bottom, QRgb colour) const {
        top = std::max(top, 0);
        bottom = std::min(bottom, height);
        left = std::max(left, 0);
        right = std::min(right, width);
        if (left >= right) return;
        for (int y = top; y < bottom; ++y) {
            QRgb* row = bits + static_cast<qsizetype>(y) * stride;
            std::fill(row + left, row + right, colour);
        }
    }
    // A one-pixel border lying inside the same half-open block.
    void Outline(int left, int right, int top, int bottom, QRgb colour) const {
        if (left >= right || top >= bottom) return;
        Fill(left, right, top, top + 1, colour);
        Fill(left, right, bottom - 1, bottom, colour);
        Fill(left, left + 1, top, bottom, colour);
        Fill(right - 1, right, top, bottom, colour);
    }
};

}  // namespace

void PanelPicture::Draw(const SlotSnapshots& slot, const PanelSnapshots& panel, bool gridLines, bool activeOnly) {
    // image_ is reset to lasting_ each frame by one memcpy. It is reallocated only when its size
    // or format no longer match, so that the byte counts agree.
    if (image_.size() != lasting_.size() || image_.format() != lasting_.format()) image_ = lasting_.copy();
    std::memcpy(image_.bits(), lasting_.constBits(), static_cast<size_t>(lasting_.sizeInBytes()));
    if (!slot.file) return;
    const LinkageFile& file = *slot.file;
    const QXPost_Module::BranchGrid& grid = slot.grid;
    const int kmx = file.KMX();
    // When Layout was done for another grid, only the lasting picture shows.
    if (grid.KMX() != kmx || rowLayers_ != kmx + 1) return;  // laid out for another grid
    const float inactive = file.InvalidValue();
    const int frameTop = frame_.top(), frameBottom = frame_.top() + frame_.height();
    const Pixels pixels(image_);
    // False outside layers 1 .. kmx, for a cell that does not exist, and for the inactive value or
    // NaN (v == v fails only for NaN).
    const auto valueOf = [&](int k, int i, float& v) {
        if (k < 1 || k > kmx || !file.HasCell(k, i)) return false;
        v = panel.curCells[file.Cell(k, i)];
        return v != inactive && v == v;
    };
    for (size_t n = 0; n < columns_.size(); ++n) {
        const Column& col = columns_[n];
        const int i = col.segment;
        if (i < 1 || i > file.IMX()) continue;
        const int* rows = rows_.data() + n * static_cast<size_t>(rowLayers_) * 2;
        const float surface = slot.curSurface[static_cast<size_t>(i)];
        // Each column climbs from layer kmx - 1 up to layer 2. Cells flagged 0 or less are skipped
        // without ending the climb.
        for (int k = kmx - 1; k >= 2; --k) {
            if (file.CellFlag(k, i) <= 0) continue;
            const double y1 = grid(k, col.column, 0, 1), y2 = grid(k, col.column, 1, 1);
            float v = 0;
            // A cell whose top y2 the surface reaches is filled whole with its own value, or left
            // blank when it has none.
            if (surface >= y2) {
                if (valueOf(k, i, v)) pixels.Fill(col.left, col.right, rows[2 * k], rows[2 * k + 1], ColourOf(v));
                continue;
            }
            // The first cell the surface does not cover ends the column. If the surface lies
            // inside it, the part from the surface's row to the cell's bottom takes the value of
            // the layer below, or else the cell's own. With y1 10, y2 12 and surface 11, the lower
            // half is filled.
            if (surface > y1 && (valueOf(k + 1, i, v) || valueOf(k, i, v)))
                pixels.Fill(col.left, col.right, PixelWithin(PixelY(surface), frameTop, frameBottom), rows[2 * k + 1],
                            ColourOf(v));
            break;
        }
    }
    if (gridLines) DrawGridLines(slot, activeOnly);
}

void PanelPicture::DrawGridLines(const SlotSnapshots& slot, bool activeOnly) {
    const LinkageFile& file = *slot.file;
    const QXPost_Module::BranchGrid& grid = slot.grid;
    const QRgb grey = qRgb(192, 192, 192);
    const int left = frame_.left(), right = frame_.left() + frame_.width();
    const int top = frame_.top(), bottom = frame_.top() + frame_.height();
    const Pixels pixels(image_);
    const auto px = [&](double x) { return PixelWithin(PixelX(x), left, right); };
    const auto py = [&](double y) { return PixelWithin(PixelY(y), top, bottom); };
    // Every column and layer is outlined in grey, first and last included. activeOnly keeps only
    // cells of segments in the file that are flagged active and whose bottom lies below the
    // current surface; a NaN surface keeps none.
    for (int c = 1; c <= grid.LastColumn(); ++c) {
        const int i = slot.ds + 2 - c;
        for (int k = 1; k <= grid.KMX(); ++k) {
            if (activeOnly) {
                if (i < 1 || i > file.IMX() || file.CellFlag(k, i) <= 0) continue;
                if (!(grid(k, c, 0, 1) < slot.curSurface[static_cast<size_t>(i)])) continue;
            }
            int x1 = px(grid(k, c, 0, 0)), x2 = px(grid(k, c, 1, 0));
            if (x2 < x1) std::swap(x1, x2);
            // The + 1 on the right and bottom makes the half-open Outline include the edge rows,
            // so neighbouring cells share their lines.
            pixels.Outline(x1, x2 + 1, py(grid(k, c, 1, 1)), py(grid(k, c, 0, 1)) + 1, grey);
        }
    }
}

bool GridLinesInFrame(bool showGrid, bool recording, int32_t frame, int16_t gridSeconds, int framesPerSecond) {
    if (!showGrid) return false;
    if (!recording) return true;
    // Outside a recording, grid lines show in every frame; while recording, only up to gridSeconds
    // × framesPerSecond (3 s at 30 fps: frames up to 90). The product is taken in 64 bits so it
    // cannot overflow.
    return static_cast<int64_t>(frame) <= static_cast<int64_t>(gridSeconds) * framesPerSecond;
}

// ---- The video frame ------------------------------------------------------------------------------------

QImage ComposeVideoFrame(Chart& chart, QSize area, double dpi, const VideoHeader& header,
                         const std::vector<const QImage*>& panels, const std::vector<QRect>& places) {
    // The frame is the panel area plus a header band of kHeaderBandIn inches on top, on white.
    const int band = static_cast<int>(std::lround(kHeaderBandIn * dpi));
    QImage frame(area.width(), area.height() + band, QImage::Format_RGB32);
    frame.fill(Qt::white);

    const double W = area.width() / dpi, H = kHeaderHeightIn;
    PlotPicture strip(QSize(area.width(), static_cast<int>(std::lround(H * dpi))), dpi, dpi);
    chart.State.OutputState = Plotting_Module::PlotOutputState::Screen;
    chart.SetPlotDevice(strip, false);
    chart.SetPlotScale(strip, 0, H, W, 0);
    chart.SetPen(General_Utilities::ColorBlack, 0.001, 0);
    // The dates column is placed at min(9, max(W - 2.2, 0.55 W)) inches: W 8 gives 5.8, while W 20
    // gives 17.8 and is held at 9.
    const double right = std::min(9.0, std::max(W - 2.2, W * 0.55));
    chart.PlotText(0.15, H - 0.05, header.heading1, 10, chart.DefaultFont, 0, true, false, 3);
    chart.PlotText(0.15, H - 0.20, header.heading2, 10, chart.DefaultFont, 0, true, false, 3);
    // Captions are placed at right, and their values 0.05 inch after it.
    chart.PlotText(right, H - 0.05, "Julian Date:", 10, chart.DefaultFont, 0, true, false, 9);
    chart.PlotText(right + 0.05, H - 0.05, header.julian, 10, chart.DefaultFont, 0, true, false, 3);
    chart.PlotText(right, H - 0.20, "Calendar Date:", 10, chart.DefaultFont, 0, true, false, 9);
    chart.PlotText(right + 0.05, H - 0.20, header.calendar, 10, chart.DefaultFont, 0, true, false, 3);
    chart.ReleasePicture();

    QPainter painter(&frame);
    painter.drawImage(0, 0, strip.Image());
    // Panels are shifted down by the band; a null panel is skipped, and the lists pair only up to
    // the shorter one.
    for (size_t n = 0; n < panels.size() && n < places.size(); ++n)
        if (panels[n]) painter.drawImage(places[n].topLeft() + QPoint(0, band), *panels[n]);
    return frame;
}

}  // namespace Animation
