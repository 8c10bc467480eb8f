/*
 * Creates Qt pens and brushes (solid, hatch, texture from an image, linear gradient) under integer
 * handles, answers queries about them, and converts colours between ARGB, RGB with red in the low
 * byte, and a fixed table of system colours. Creation, lookup and destruction all give up (0, null
 * or false) while Live() is false; AttachTokenClass binds the object to the first live token. Pens
 * and brushes sit in separate maps but draw their handles from the one increasing counter, so a
 * pen and a brush never share a handle. Each record keeps the ARGB colours, styles and modes it
 * was made with beside the Qt object, and the getters answer from those stored values.
 */
#include "cGDIpPenBrush.h"

#include <QLinearGradient>
#include <QTransform>
#include <array>
#include <cmath>

#include "cGDIpImage.h"

namespace {

QColor FromARGB(uint32_t argb) {
    return QColor::fromRgba(argb);
}

QGradient::Spread SpreadOf(int wrapMode) {
    // Wrap mode 4 pads with the end colours, 0 repeats the gradient, and every other value
    // reflects it.
    if (wrapMode == 4) return QGradient::PadSpread;
    return wrapMode == 0 ? QGradient::RepeatSpread : QGradient::ReflectSpread;
}

Qt::PenCapStyle CapOf(int cap) {
    // Style 1 gives a square cap, 2 a round cap, and any other value a flat one.
    switch (cap) {
        case 1:
            return Qt::SquareCap;
        case 2:
            return Qt::RoundCap;
        default:
            return Qt::FlatCap;
    }
}

// Hatch styles 0 to 5 have Qt patterns of their own; the finer ones are drawn as the nearest dense
// pattern.
Qt::BrushStyle PatternOf(int style) {
    static constexpr std::array<Qt::BrushStyle, 6> kBasic = {Qt::HorPattern,   Qt::VerPattern,
                                                             Qt::FDiagPattern, Qt::BDiagPattern,
                                                             Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style >= 0 && style < 6) return kBasic[static_cast<size_t>(style)];
    // Styles 6 to 19 become Dense5Pattern and 20 and above Dense4Pattern; CreateHatchBrush lets
    // nothing above 52 through.
    return style < 20 ? Qt::Dense5Pattern : Qt::Dense4Pattern;
}

}  // namespace

cGDIpPenBrush::~cGDIpPenBrush() {
    Clear();
    // Pens and brushes go first, then the object removes itself from the token it registered with,
    // if any.
    if (token_) token_->RemoveUser(this);
}

void cGDIpPenBrush::AttachTokenClass(const std::shared_ptr<cGDIpToken>& token) {
    // Only the first live token is kept; later calls and tokens that are not live are ignored.
    if (token_ || !IsLive(token)) return;
    token_ = token;
    token_->AddUser(this);
}

uint32_t cGDIpPenBrush::ARGBtoRGB(uint32_t argb, int& opacity) {
    opacity = static_cast<int>(argb >> 24);
    // Opacity takes the top byte and the red and blue bytes swap places: 0x80FF0000 gives opacity
    // 128 and 0x0000FF.
    return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

uint32_t cGDIpPenBrush::RGBtoARGB(uint32_t rgb, int opacity) {
    // Opacity is cut to its low 8 bits; 0x0000FF with opacity 255 gives 0xFFFF0000, the inverse of
    // ARGBtoRGB.
    return (static_cast<uint32_t>(opacity & 0xFF) << 24) | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) |
           ((rgb >> 16) & 0xFF);
}

void cGDIpPenBrush::Clear() {
    pens_.clear();
    brushes_.clear();  // a texture brush's image goes with it
}

int cGDIpPenBrush::Record(GpBrush brush) {
    // The counter is raised before use, so the first handle is 1 and 0 stays free to mean failure.
    brushes_.emplace(++next_, std::move(brush));
    return next_;
}

int cGDIpPenBrush::CreateSolidBrush(uint32_t argb) {
    if (!Live()) return 0;
    GpBrush b;
    b.Brush = QBrush(FromARGB(argb));
    b.ForeARGB = argb;
    return Record(std::move(b));
}

int cGDIpPenBrush::CreateHatchBrush(int style, uint32_t foreARGB, uint32_t backARGB) {
    // Styles outside 0 to 52 are refused.
    if (!Live() || style < 0 || style > 52) return 0;
    GpBrush b;
    b.Kind = GpBrush::Hatch;
    b.Brush = QBrush(FromARGB(foreARGB), PatternOf(style));
    b.ForeARGB = foreARGB;
    b.BackARGB = backARGB;
    b.HatchStyle = style;
    return Record(std::move(b));
}

int cGDIpPenBrush::CreateBrushFromImage(cGDIpImage& image, bool withImageAttributes, int wrapMode) {
    if (!Live() || !image.handle()) return 0;
    auto copy = std::make_shared<cGDIpImage>();
    // The brush paints a clone rendered at the source's own size, with or without its attributes,
    // so a source with no pixels or a failed clone yields 0.
    if (!image.cloneImage(*copy, 0, 0, withImageAttributes) || !copy->handle()) return 0;
    GpBrush b;
    b.Kind = GpBrush::Texture;
    b.Brush = QBrush(*copy->handle());
    b.WrapMode = wrapMode;
    // The clone is kept in the brush record, so it lasts until the handle is destroyed or the
    // object is cleared.
    b.Image = std::move(copy);
    return Record(std::move(b));
}

int cGDIpPenBrush::CreateGradientLineBrush(float x1, float y1, float x2, float y2, uint32_t startARGB,
                                           uint32_t endARGB, int wrapMode) {
    // A line that starts and ends at the same point has no direction and is refused.
    if (!Live() || (x1 == x2 && y1 == y2)) return 0;
    QLinearGradient g(x1, y1, x2, y2);
    g.setColorAt(0, FromARGB(startARGB));
    g.setColorAt(1, FromARGB(endARGB));
    g.setSpread(SpreadOf(wrapMode));
    GpBrush b;
    b.Kind = GpBrush::LinearGradient;
    b.Brush = QBrush(g);
    b.ForeARGB = startARGB;
    b.BackARGB = endARGB;
    b.WrapMode = wrapMode;
    return Record(std::move(b));
}

int cGDIpPenBrush::CreateGradientBrushRect(float left, float top, float width, float height,
                                           uint32_t startARGB, uint32_t endARGB, int gradient, int wrapMode) {
    // 0 left to right, 1 top to bottom, 2 top-left to bottom-right, 3 top-right to bottom-left.
    if (width <= 0 || height <= 0 || gradient < 0 || gradient > 3) return 0;
    // r and b are the right and bottom edges; Live() is checked by CreateGradientLineBrush, which
    // each case calls.
    const float r = left + width, b = top + height;
    switch (gradient) {
        case 0:
            return CreateGradientLineBrush(left, top, r, top, startARGB, endARGB, wrapMode);
        case 1:
            return CreateGradientLineBrush(left, top, left, b, startARGB, endARGB, wrapMode);
        case 2:
            return CreateGradientLineBrush(left, top, r, b, startARGB, endARGB, wrapMode);
        default:
            // Gradient 3 starts at the top-right corner and ends at the bottom-left one.
            return CreateGradientLineBrush(r, top, left, b, startARGB, endARGB, wrapMode);
    }
}

int cGDIpPenBrush::CreateGradientBrushRectAngled(float left, float top, float width, float height,
                                                 uint32_t startARGB, uint32_t endARGB, float angle,
                                                 bool angleIsScalable, int wrapMode) {
    if (width <= 0 || height <= 0) return 0;
    // The gradient runs through the rectangle's centre at the angle (clockwise from the x axis);
    // a scalable angle is measured in the rectangle's own proportions.
    double radians = angle * M_PI / 180;
    double dx = std::cos(radians), dy = std::sin(radians);
    if (angleIsScalable) {
        dx *= width;
        dy *= height;
    }
    const double length = std::hypot(dx, dy);
    if (length == 0) return 0;
    dx /= length;
    dy /= length;
    // The half-length is the rectangle's projection onto the direction, so the two ends touch
    // opposite corners; at 45 degrees, scalable, on a 200 by 100 rectangle the direction becomes
    // about (0.894, 0.447) and half is about 111.8.
    const double half = (std::abs(dx) * width + std::abs(dy) * height) / 2;  // the rectangle's extent
    const double cx = left + width / 2.0, cy = top + height / 2.0;
    return CreateGradientLineBrush(static_cast<float>(cx - dx * half), static_cast<float>(cy - dy * half),
                                   static_cast<float>(cx + dx * half), static_cast<float>(cy + dy * half),
                                   startARGB, endARGB, wrapMode);
}

int cGDIpPenBrush::CreatePen(uint32_t argb, float width, int penStyle, int dashCapStyle) {
    // The negated test also refuses NaN along with zero and negative widths.
    if (!Live() || !(width > 0)) return 0;
    static constexpr std::array<Qt::PenStyle, 6> kStyles = {
        Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine, Qt::CustomDashLine};
    GpPen p;
    p.ARGB = argb;
    p.Width = width;
    p.DashStyle = penStyle;
    p.DashCap = dashCapStyle;
    // Pen styles 0 to 5 map onto Qt styles and any other value draws solid; dashCapStyle is only
    // stored, and the cap starts flat.
    p.Pen = QPen(FromARGB(argb), width,
                 penStyle >= 0 && penStyle < 6 ? kStyles[static_cast<size_t>(penStyle)] : Qt::SolidLine,
                 Qt::FlatCap);
    // Pens take their handles from the same counter as brushes.
    pens_.emplace(++next_, p);
    return next_;
}

bool cGDIpPenBrush::DestroyBrush(int handle) {
    // True only when a brush with that handle existed and was removed.
    return Live() && brushes_.erase(handle) == 1;
}
bool cGDIpPenBrush::DestroyPen(int handle) {
    return Live() && pens_.erase(handle) == 1;
}

GpBrush* cGDIpPenBrush::FindBrush(int handle) {
    if (!Live()) return nullptr;
    const auto it = brushes_.find(handle);
    return it == brushes_.end() ? nullptr : &it->second;
}
GpPen* cGDIpPenBrush::FindPen(int handle) {
    if (!Live()) return nullptr;
    const auto it = pens_.find(handle);
    return it == pens_.end() ? nullptr : &it->second;
}
const GpBrush* cGDIpPenBrush::Brush(int handle) const {
    // The const getters go through the finders, which only look up and never change a record.
    return const_cast<cGDIpPenBrush*>(this)->FindBrush(handle);
}
const GpPen* cGDIpPenBrush::Pen(int handle) const {
    return const_cast<cGDIpPenBrush*>(this)->FindPen(handle);
}

int cGDIpPenBrush::GetBrushType(int handle) const {
    const GpBrush* b = Brush(handle);
    return b ? b->Kind : 0;
}

bool cGDIpPenBrush::GetGradientLineBrushColors(int handle, uint32_t& startARGB, uint32_t& endARGB) const {
    const GpBrush* b = Brush(handle);
    if (!b || b->Kind != GpBrush::LinearGradient) return false;
    startARGB = b->ForeARGB;
    endARGB = b->BackARGB;
    return true;
}

bool cGDIpPenBrush::GetGradientLineBrushWrapMode(int handle, int& wrapMode) const {
    const GpBrush* b = Brush(handle);
    if (!b || b->Kind != GpBrush::LinearGradient) return false;
    wrapMode = b->WrapMode;
    return true;
}

bool cGDIpPenBrush::GetHatchBrushColors(int handle, uint32_t& foreARGB, uint32_t& backARGB) const {
    const GpBrush* b = Brush(handle);
    if (!b || b->Kind != GpBrush::Hatch) return false;
    backARGB = b->BackARGB;
    foreARGB = b->ForeARGB;
    return true;
}

int cGDIpPenBrush::GetHatchStyle(int handle) const {
    const GpBrush* b = Brush(handle);
    return b && b->Kind == GpBrush::Hatch ? b->HatchStyle : 0;
}

bool cGDIpPenBrush::GetPenProps(int handle, uint32_t& argb, float& width, int& penStyle, int& dashCap,
                                int& endCap, int& startCap) const {
    const GpPen* p = Pen(handle);
    if (!p) return false;
    argb = p->ARGB;
    width = p->Width;
    penStyle = p->DashStyle;
    dashCap = p->DashCap;
    endCap = p->EndCap;
    startCap = p->StartCap;
    return true;
}

uint32_t cGDIpPenBrush::GetSolidBrushColorARGB(int handle) const {
    const GpBrush* b = Brush(handle);
    return b && b->Kind == GpBrush::Solid ? b->ForeARGB : 0;
}

bool cGDIpPenBrush::SetGradientColors(int handle, uint32_t startARGB, uint32_t endARGB) {
    GpBrush* b = FindBrush(handle);
    if (!b || b->Kind != GpBrush::LinearGradient) return false;
    // Brushes of kind LinearGradient are made only by CreateGradientLineBrush from a
    // QLinearGradient, so the gradient is read back as one; it is copied, edited and set again
    // because a QBrush hands out its gradient read-only.
    QLinearGradient g = *static_cast<const QLinearGradient*>(b->Brush.gradient());
    // The stops are replaced while the line's ends and its spread stay as they were.
    g.setStops({{0, FromARGB(startARGB)}, {1, FromARGB(endARGB)}});
    b->Brush = QBrush(g);
    b->ForeARGB = startARGB;
    b->BackARGB = endARGB;
    return true;
}

bool cGDIpPenBrush::SetGradientWrapMode(int handle, int wrapMode) {
    GpBrush* b = FindBrush(handle);
    // Only wrap modes 0 to 4 are accepted here, although creation stores any value.
    if (!b || b->Kind != GpBrush::LinearGradient || wrapMode < 0 || wrapMode > 4) return false;
    QLinearGradient g = *static_cast<const QLinearGradient*>(b->Brush.gradient());
    g.setSpread(SpreadOf(wrapMode));
    b->Brush = QBrush(g);
    b->WrapMode = wrapMode;
    return true;
}

bool cGDIpPenBrush::SetPenColor(int handle, uint32_t argb) {
    GpPen* p = FindPen(handle);
    if (!p) return false;
    p->ARGB = argb;
    p->Pen.setColor(FromARGB(argb));
    return true;
}

bool cGDIpPenBrush::SetPenWidth(int handle, float width) {
    GpPen* p = FindPen(handle);
    if (!p || !(width > 0)) return false;
    p->Width = width;
    p->Pen.setWidthF(width);
    return true;
}

bool cGDIpPenBrush::SetPenEndCaps(int handle, int whichEnd, int capStyle) {
    GpPen* p = FindPen(handle);
    if (!p || capStyle < 0) return false;
    (whichEnd == 1 ? p->EndCap : p->StartCap) = capStyle;
    // A QPen has one cap for both ends: the end cap wins.
    p->Pen.setCapStyle(CapOf(p->EndCap));
    return true;
}

uint32_t cGDIpPenBrush::SystemColorToRGB(uint32_t sysColorValue) {
    // The classic colour scheme, RGB with red in the low byte.
    static constexpr std::array<uint32_t, 31> kColours = {
        0xC8D0D4, 0xA56E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xFF9933, 0xC8D0D4,
    };
    // Only the low byte indexes the table, so 0x80000005 reads entry 5, 0xFFFFFF; indexes from 31
    // up give 0.
    const uint32_t index = sysColorValue & 0xFF;
    return index < kColours.size() ? kColours[index] : 0;
}

uint32_t cGDIpPenBrush::SystemColorToARGB(uint32_t sysColorValue, int opacity) {
    // The table's RGB value is given the requested opacity as its alpha byte.
    return RGBtoARGB(SystemColorToRGB(sysColorValue), opacity);
}
