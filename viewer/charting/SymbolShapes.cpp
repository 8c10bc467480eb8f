/*
 * Builds marker symbols and velocity arrows as shapes in world units, without drawing them.
 * SymbolGeometry derives S, h, hx and hy from the size and size factor, then fills the shape's
 * part list through the local Parts builder, one case per marker code. Parts keep the order in
 * which they are added, so in kinds 4, 7, 8 and 22 the filled disc comes before the outlines laid
 * over it. VectorArrowGeometry works on its own: it places the shaft from the style's shaft scale,
 * then adds a four-point head at the tip when the vector is long enough or the style asks for one.
 */
#include "SymbolShapes.h"

#include <cmath>
#include <initializer_list>

#include "Formatting.h"
#include "PathUtilities.h"

namespace Plotting_Module {

namespace {

// Appends to a vector it holds by reference, so it must not outlive the SymbolShape whose parts it
// fills; each call adds exactly one part.
class Parts {
  public:
    explicit Parts(std::vector<SymbolPart>& parts) : parts_(parts) {}
    void Line(PointF a, PointF b) { Add(SymbolPart::Kind::Line, {a, b}); }
    void Path(std::initializer_list<PointF> points) { Add(SymbolPart::Kind::Path, points); }
    // A closed outline: the first point is repeated at the end.
    void Polygon(std::initializer_list<PointF> points) {
        Add(SymbolPart::Kind::Polygon, points);
        // Every polygon built in this file has three or more corners, so begin() names a real
        // point; n corners end up as n + 1 points.
        parts_.back().points.push_back(*points.begin());
    }
    // Discs and circles carry only a diameter and no points; the header centres them on the
    // symbol's point.
    void Round(SymbolPart::Kind kind, double diameter) {
        SymbolPart p;
        p.kind = kind;
        p.diameter = diameter;
        parts_.push_back(std::move(p));
    }

  private:
    void Add(SymbolPart::Kind kind, std::initializer_list<PointF> points) {
        SymbolPart p;
        p.kind = kind;
        p.points.assign(points.begin(), points.end());
        parts_.push_back(std::move(p));
    }
    std::vector<SymbolPart>& parts_;
};

}  // namespace

SymbolShape SymbolGeometry(int kind, double x, double y, double size, float sizeFactor, bool metafile,
                           double dpiX, double dpiY, double penThickness) {
    SymbolShape shape;
    // Rounded half to even: a factor of 1.5 or 2.5 gives m = 2, and a factor of 0.4 gives m = 0,
    // so S and h are 0 and every part collapses onto the point.
    const double m = General_Utilities::RoundHalfEven(std::fabs(sizeFactor));
    const double sign = sizeFactor < 0 ? -1.0 : 1.0;
    const double S = m * size;
    // Example: size 0.1 and factor -1 on screen give m = 1, S = 0.1 and h = 0.1 / 2.001 =
    // -0.049975; in a metafile the same input gives h = +0.049975.
    const double h = S / 2.001 * (metafile ? 1.0 : sign);
    // The growth is m / (2 dpi): with m = 1 and dpiX = 96, hx = h + 1/192. Only kind 23 uses hx
    // and hy.
    const double hx = h + m / (2 * dpiX);
    const double hy = h + m / (2 * dpiY);
    shape.S = S;
    shape.h = h;
    shape.hx = hx;
    shape.hy = hy;
    Parts p(shape.parts);
    using K = SymbolPart::Kind;
    if (kind == 99) kind = 17;
    // Codes with no case leave the part list empty, and the returned shape still carries S, h, hx
    // and hy.
    switch (kind) {
        case 1:
            p.Line({x - h, y + h}, {x + h, y - h});
            p.Line({x - h, y - h}, {x + h, y + h});
            break;
        case 2:
            p.Line({x - h, y}, {x + h, y});
            p.Line({x, y + h}, {x, y - h});
            break;
        case 3:
            // The square outline is an open path whose fifth point returns to the first, not a
            // Polygon.
            p.Path({{x - h, y + h}, {x + h, y + h}, {x + h, y - h}, {x - h, y - h}, {x - h, y + h}});
            break;
        case 4:
            p.Round(K::Disc, S);
            p.Path({{x - h, y + h}, {x + h, y + h}, {x + h, y - h}, {x - h, y - h}, {x - h, y + h}});
            p.Line({x - h, y + h}, {x + h, y - h});
            p.Line({x - h, y - h}, {x + h, y + h});
            break;
        case 5:
            p.Polygon({{x - h, y - h}, {x - h, y + h}, {x + h, y + h}, {x + h, y - h}});
            break;
        case 6:
            p.Round(K::Circle, S);
            break;
        case 7:
            p.Round(K::Disc, S);
            p.Line({x - h, y}, {x + h, y});
            p.Line({x, y + h}, {x, y - h});
            p.Round(K::Circle, S);
            break;
        case 8:
            p.Round(K::Disc, S);
            p.Round(K::Circle, S);
            break;
        case 9:
            // The path starts at the centre and runs up to the middle of the y + h edge, then
            // traces a trapezoid h wide each side at y + h and 2h each side at y - h, ending back
            // at the middle of the top edge.
            p.Path({{x, y},
                    {x, y + h},
                    {x + h, y + h},
                    {x + 2 * h, y - h},
                    {x - 2 * h, y - h},
                    {x - h, y + h},
                    {x, y + h}});
            break;
        case 10:
            p.Polygon({{x + h, y + h}, {x + 2 * h, y - h}, {x - 2 * h, y - h}, {x - h, y + h}});
            break;
        case 11:
            // These points use S rather than h, so the triangle keeps its orientation with a
            // negative factor. Its apex lies 2S/3 from the point and its base S/3 the other way,
            // which puts its centroid on the point; the path ends at the centre.
            p.Path({{x, y + 2 * S / 3},
                    {x - S / 2, y - S / 3},
                    {x + S / 2, y - S / 3},
                    {x, y + 2 * S / 3},
                    {x, y}});
            break;
        case 12:
            p.Polygon({{x, y + 2 * S / 3}, {x + S / 2, y - S / 3}, {x - S / 2, y - S / 3}});
            break;
        case 13:
            p.Path({{x - h, y + h}, {x + h, y + h}, {x, y - h}, {x - h, y + h}});
            break;
        case 14:
            p.Polygon({{x - h, y + h}, {x + h, y + h}, {x, y - h}});
            break;
        case 15: {
            // Putting the diagonal ends at 0.7071 h on each axis makes them about h from the
            // centre, like the straight arms.
            const double d = 0.7071 * h;
            p.Line({x - d, y + d}, {x + d, y - d});
            p.Line({x - d, y - d}, {x + d, y + d});
            p.Line({x - h, y}, {x + h, y});
            p.Line({x, y - h}, {x, y + h});
            break;
        }
        case 16:
            p.Line({x - h, y - h}, {x + h, y + h});
            break;
        case 17: {
            // D takes the factor's sign even in a metafile, unlike h. The apex sits on the point
            // and the base lies a full S away, on the + y side for a positive factor and the - y
            // side for a negative one.
            const double D = S * sign;
            p.Polygon({{x, y}, {x - D / 2, y + D}, {x + D / 2, y + D}});
            break;
        }
        case 18: {
            const double d = 0.7 * h;
            // A stem from h above the point down to 2h below it, a crossbar 0.7 h each side at the
            // point, and two strokes from the stem's top to the crossbar's ends.
            p.Line({x, y + h}, {x, y - 2 * h});
            p.Line({x - d, y}, {x + d, y});
            p.Line({x, y + h}, {x - d, y});
            p.Line({x, y + h}, {x + d, y});
            break;
        }
        case 19:
            p.Line({x - h, y}, {x + h, y});
            break;
        case 20:
            p.Line({x, y - h}, {x, y + h});
            break;
        case 21:
            p.Path({{x, y + h}, {x + h, y}, {x, y - h}, {x - h, y}, {x, y + h}});
            break;
        case 22:
            p.Round(K::Disc, S);
            p.Line({x - h, y}, {x + h, y});
            p.Line({x, y + h}, {x, y - h});
            p.Path({{x, y + h}, {x + h, y}, {x, y - h}, {x - h, y}, {x, y + h}});
            break;
        case 23:
            // Only this diamond uses hx and hy, so its corners reach half a device pixel further
            // than h.
            p.Polygon({{x, y + hy}, {x + hx, y}, {x, y - hy}, {x - hx, y}});
            break;
        case 24: {
            // q moves the lower points down and the left-hand points left by half the pen; the top
            // point and the right-hand upper points stay where they are.
            const double q = penThickness / 2;
            p.Polygon({{x, y + 0.5 * S},
                       {x + 0.088 * S, y + 0.121 * S},
                       {x + 0.476 * S, y + 0.155 * S},
                       {x + 0.143 * S, y - 0.046 * S - q},
                       {x + 0.294 * S, y - 0.405 * S - q},
                       {x, y - 0.15 * S - q},
                       {x - 0.294 * S - q, y - 0.405 * S - q},
                       {x - 0.143 * S - q, y - 0.046 * S - q},
                       {x - 0.476 * S - q, y + 0.155 * S},
                       {x - 0.088 * S - q, y + 0.121 * S}});
            break;
        }
        default:
            break;
    }
    return shape;
}

ArrowGeometry VectorArrowGeometry(double x, double y, double u, double v, const VectorStyle& style, int k) {
    ArrowGeometry a;
    // The same single-precision length that ArrowHasHead tests; a vector of length 0.0005 gets no
    // head unless the style asks for one.
    const float r = std::sqrt(static_cast<float>(u * u + v * v));
    const double theta = General_Utilities::ArcTan2(v, u);
    // Direction-only marks are DirectionSize long in all; otherwise H is the head's length only.
    const double H = style.DirectionOnly ? style.DirectionSize : style.HeadLength;
    if (style.DirectionOnly) {
        // The tip lies H/2 along theta from the point, so a head of length H is centred on the
        // point; only the horizontal part takes k.
        a.to = {x + k * H * std::cos(theta) / 2, y + H * std::sin(theta) / 2};
    } else {
        a.shaft = true;
        const double c = style.ShaftScale;
        // Example with u = 2, v = 0, k = 1 at (0, 0): c = 0 gives (-1, 0) to (1, 0); c = 0.5 gives
        // (0, 0) to (1, 0); c = -0.5 gives (-1, 0) to (0, 0), so the tip ends on the point.
        if (c == 0) {
            a.from = {x - k * u / 2, y - v / 2};
            a.to = {x + k * u / 2, y + v / 2};
        } else if (c > 0) {
            a.from = {x, y};
            a.to = {x + k * c * u, y + c * v};
        } else {
            a.from = {x + k * c * u, y + c * v};
            a.to = {x, y};
        }
    }
    // A direction-only mark always gets a head, since the head is the whole mark.
    a.head = r > kArrowHeadMinLength || style.DirectionOnly || style.HeadAtZero < 0;
    if (a.head) {
        const PointF tip = a.to;
        const double cosTheta = std::cos(theta), sinTheta = std::sin(theta);
        // The head's base lies H back from the tip along the shaft, mirrored horizontally by k
        // like the shaft.
        const PointF base{tip.x - k * H * cosTheta, tip.y - H * sinTheta};
        // The barbs stand square to the shaft: cos(theta - pi/2) = sin(theta), sin(theta - pi/2) = -cos(theta).
        const PointF e{k * sinTheta * H / style.HeadRatio, -cosTheta * H / style.HeadRatio};
        // Example: H = 0.2, HeadRatio 4, theta 0, k 1 and tip (1, 0) give a base at (0.8, 0) and
        // barbs at (0.8, -0.05) and (0.8, 0.05). The polygon repeats the tip, so it closes.
        a.headPolygon = {tip, {base.x + e.x, base.y + e.y}, {base.x - e.x, base.y - e.y}, tip};
    }
    return a;
}

}  // namespace Plotting_Module
