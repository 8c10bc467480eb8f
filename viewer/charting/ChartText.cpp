// Text: labels placed by their alignment codes, rotated, on a box; measuring before drawing.
//
// Sizes are points times TextScale, the screen picture's size relative to the page, so a label takes
// the same share of the page on every target. A font's height is its character height in device units
// (dpi x points / 72); widths and heights come back in world units, so that callers lay labels out in
// the coordinates they draw in.
#include <algorithm>
#include <cmath>

#include "Chart.h"
#include "Formatting.h"
#include "TextPlacement.h"

using namespace General_Utilities;

namespace Plotting_Module {

double Chart::TextUnitsPerInch() const {
    // In a metafile the font height follows the world scale |ScaleX|; on every other target it
    // follows DpiY.
    return InMetafile() ? std::fabs(State.ScaleX) : State.DpiY;
}

const Chart::FontEntry& Chart::FontFor(const TextStyle& style, double points) {
    std::string face(TrimBlanks(style.TextFont));
    if (face.empty()) face = DefaultFont;
    // For example, DpiY 96 at 12 points gives 96 × 12 / 72 = 16 pixels. The result is kept between
    // 1 and 100000.
    const int pixels = std::clamp(RoundDevice(TextUnitsPerInch() * points / 72), 1, 100000);
    // Bold is drawn with weight 800.
    const int weight = style.TextBold ? 800 : 400;
    // Fonts are cached by face, pixel height, weight and italic. Each entry is held by a
    // unique_ptr, so the reference returned stays valid while the cache grows.
    auto key = std::make_tuple(face, pixels, weight, style.TextItalic);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont font(QString::fromStdString(face));
        font.setPixelSize(pixels);
        font.setWeight(static_cast<QFont::Weight>(weight));
        font.setItalic(style.TextItalic);
        font.setKerning(false);
        auto entry = std::make_unique<FontEntry>(FontEntry{font, QFontMetricsF(font)});
        found = fonts_.emplace(std::move(key), std::move(entry)).first;
    }
    return *found->second;
}

QColor Chart::TextColour(Colour c) const {
    // Any negative colour selects the chart's current text colour.
    return c >= 0 ? ToQColor(c) : textColour_;
}

TextExtent Chart::MeasureText(TextStyle& style) {
    // Sizes of 2 or less become 2, written back into the caller's style.
    if (style.TextSize <= 2) style.TextSize = 2;
    const FontEntry& f = FontFor(style, static_cast<double>(style.TextSize) * State.TextScale);
    const double cx = f.metrics.horizontalAdvance(QString::fromStdString(style.Caption));
    const double cy = f.metrics.height();
    // A zero scale falls back to the dpi. For example, 96 device units across at ScaleX 96 measure
    // 1 inch.
    const double sx = State.ScaleX != 0 ? std::fabs(State.ScaleX) : State.DpiX;
    const double sy = State.ScaleY != 0 ? std::fabs(State.ScaleY) : State.DpiY;
    return {cx / sx, cy / sy};
}

TextStyle Chart::StyleOfFinalSize(std::string_view text, float size, std::string_view font, bool bold,
                                  bool italic) {
    if (State.TextScale < 0.01f) State.TextScale = 1;
    TextStyle style;
    style.Caption = text;
    style.TextFont = font;
    style.TextBold = bold;
    style.TextItalic = italic;
    // Stored divided by TextScale, so that the later multiplication gives back the size asked for.
    // At TextScale 0.5, size 10 is stored as 20 and drawn at 10 points.
    style.TextSize = size / State.TextScale;
    return style;
}

TextExtent Chart::MeasureTextRecord(std::string_view text, float size, std::string_view font, bool bold,
                                    bool italic) {
    TextStyle style = StyleOfFinalSize(text, size, font, bold, italic);
    // A stored size below 1 is replaced by 8 before measuring.
    if (style.TextSize < 1) style.TextSize = 8;
    return MeasureText(style);
}

float Chart::FitTextSize(std::string_view text, float size, double maxWidth, std::string_view font) {
    float s = size;
    double width = MeasureTextRecord(text, s, font, false, false).width;
    // Steps down by 0.5 until the text is strictly narrower than maxWidth, or until the size drops
    // below 4. That can return a size under 4: starting at 5, the loop tries 4.5 and 4, then
    // returns 3.5.
    if (width > maxWidth) {
        while (true) {
            s -= 0.5f;
            if (s < 4) break;
            width = MeasureTextRecord(text, s, font, false, false).width;
            if (width < maxWidth) break;
        }
    }
    return s;
}

void Chart::DrawLabel(double x, double y, TextStyle& style, int16_t& alignment) {
    if (style.TextSize <= 0) style.TextSize = 8;
    if (TrimBlanks(style.TextFont).empty()) style.TextFont = DefaultFont;
    int a;
    // A positive alignment argument wins and also fills an unset style alignment. Otherwise the
    // style's alignment is used and reported back through the argument.
    if (alignment > 0) {
        a = alignment;
        if (style.TextAlignment == 0) style.TextAlignment = alignment;
    } else {
        a = style.TextAlignment;
        alignment = style.TextAlignment;
    }
    if (!RefreshDevice()) return;
    QPainter* painter = Painter();
    if (!painter) return;
    // MeasureText can raise TextSize to 2, so the font is drawn at the size taken here, before
    // measuring.
    const double points =
        static_cast<double>(State.TextScale) * style.TextSize;  // before measuring may raise it
    const TextExtent extent = MeasureText(style);
    // Converts the extent back to device units.
    double w = extent.width * std::fabs(State.ScaleX);
    double h = extent.height * std::fabs(State.ScaleY);
    // For text at ±90 degrees on a printer with non-square pixels, the width and height are
    // corrected by the ratio of the vertical to the horizontal twips per pixel.
    if ((style.TextAngle == 90 || style.TextAngle == -90) && State.OutputState == PlotOutputState::Printer &&
        page_.PrinterTwipsPerPixelX > 0 && page_.PrinterTwipsPerPixelY > 0) {
        const double aspect = double(page_.PrinterTwipsPerPixelY) / page_.PrinterTwipsPerPixelX;
        w /= aspect;
        h *= aspect;
    }
    const double xd = (x - State.WorldLeft) * State.ScaleX;
    const double yd = (State.WorldTop - y) * State.ScaleY;
    // p is the unrounded top-left device position of the text, worked out from the anchor, the
    // alignment code and the angle.
    const PointF p = TextTopLeft(xd, yd, w, h, a, style.TextAngle);

    if (style.bBox) {
        const auto corners = LabelBoxCorners(p, w, h, style.TextAngle, InMetafile());
        QPolygon box;
        for (const PointF& c : corners) box.push_back(QPoint(RoundDevice(c.x), RoundDevice(c.y)));
        painter->save();
        QPen frame(ToQColor(style.TextBackColor), 1);
        frame.setJoinStyle(Qt::MiterJoin);
        painter->setPen(frame);
        painter->setBrush(ToQColor(style.TextBackColor));
        painter->drawPolygon(box);
        painter->restore();
    }
    // The rounded top-left corner of the label is recorded in the chart state.
    State.DevicePointX = RoundDevice(p.x);
    State.DevicePointY = RoundDevice(p.y);

    const FontEntry& f = FontFor(style, points);
    painter->save();
    painter->setFont(f.font);
    painter->setPen(TextColour(style.TextColor));
    painter->translate(p.x, p.y);
    // Negated because device y runs downward, while the style's angles are taken counterclockwise.
    if (style.TextAngle != 0) painter->rotate(-style.TextAngle);
    // Offset by the ascent so that p is the top of the text, not its baseline.
    painter->drawText(QPointF(0, f.metrics.ascent()), QString::fromStdString(style.Caption));
    painter->restore();
}

void Chart::PlotText(double x, double y, std::string_view text, float size, std::string_view font,
                     float angle, bool bold, bool italic, int16_t alignment) {
    TextStyle style = StyleOfFinalSize(text, size, font, bold, italic);
    style.TextColor = State.PenStyle.LineColor;
    style.TextAlignment = alignment;
    style.TextAngle = angle;
    DrawLabel(x, y, style);
}

void Chart::PlotValueText(double x, double y, TextStyle& style, float angle, int16_t alignment) {
    // A caption containing a space is treated as leading text followed by a value in its last
    // field; only that value is reformatted.
    const bool split = style.Caption.find(' ') != std::string::npos;
    std::string value = style.Caption;
    if (split) {
        const std::vector<std::string> fields = ParseFields(style.Caption);
        value = fields.empty() ? std::string() : fields.back();
    }
    std::string text = value;
    if (IsNumeric(value)) {
        const float n = static_cast<float>(Val(value));
        // Prec_Type 0 uses the plain conversion, 1 uses FormatDecimals, and any other value uses
        // FormatFixed, both of the latter with Precision digits.
        if (style.Prec_Type == 0)
            text = std::string(TrimBlanks(ToText(n)));
        else if (style.Prec_Type == 1)
            text = FormatDecimals(n, style.Precision, 0);
        else
            text = std::string(TrimBlanks(FormatFixed(n, style.Precision, 0)));
    }
    if (split && !value.empty()) {
        // The caption is cut at the first place the value appears, and the formatted text replaces
        // everything from there on.
        const size_t at = style.Caption.find(value);
        style.Caption = style.Caption.substr(0, at) + text;
    } else {
        style.Caption = text;
    }
    style.TextAlignment = alignment;
    style.TextAngle = angle;
    DrawLabel(x, y, style);
}

}  // namespace Plotting_Module
