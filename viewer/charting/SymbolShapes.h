// The marker symbols of data points and the velocity arrows, as shapes in world units.
//
// A marker of kind k (the codes of `SymbolNames`) at (x, y) is built from a full size S (the size
// times m, the magnitude of the size factor rounded to a whole number) and a half size h = S / 2.001.
// On screen and paper h takes the sign of the size factor, so a negative factor turns the shapes that
// are not symmetric top to bottom upside down (the time-series legend draws with -1); a metafile keeps
// them upright. hx and hy are h grown by half a device pixel across and down, which keeps the filled
// diamond's corners on whole pixels.
//
// The shapes are lines (a move and a draw), paths (a move to the first point and draws through the
// rest), closed polygons (first point repeated at the end), filled discs in the fill colour behind an
// outline, and circles in the symbol colour. Kinds without a drawing (25 to 98, 100 and up, negative)
// give no shape; kind 99 is kind 17.
#pragma once

#include <array>
#include <cmath>

#include <cstdint>
#include <vector>

#include "StyleRecords.h"
#include "TextPlacement.h"

namespace Plotting_Module {

struct SymbolPart {
    enum class Kind : uint8_t { Line, Path, Polygon, Disc, Circle };
    Kind kind = Kind::Line;
    std::vector<PointF> points;  // Line, Path, Polygon (closed)
    double diameter = 0;         // Disc, Circle: centred on the symbol's point
};

struct SymbolShape {
    double S = 0, h = 0, hx = 0, hy = 0;
    std::vector<SymbolPart> parts;
};

// penThickness: the symbol pen's thickness in world units (the star's lower points move out by half
// of it). dpiX, dpiY: device units per inch of the target.
SymbolShape SymbolGeometry(int kind, double x, double y, double size, float sizeFactor, bool metafile,
                           double dpiX, double dpiY, double penThickness);

// The look of velocity vectors.
struct VectorStyle {
    float ShaftScale =
        0;  // 0 centres the vector on its point; > 0 starts it there, scaled; < 0 ends it there
    Colour HeadColor = 0;        // head colour when FillHead is set
    LineStyle ShaftLine;         // shaft pen; its colour outlines an unfilled head
    SymbolStyle AnchorSymbol;    // marker at the point (kind 0: none)
    bool DirectionOnly = false;  // only a head of DirectionSize, centred on the point
    bool FillHead = false;  // head filled and outlined in HeadColor; else white outlined in the shaft colour
    float DirectionSize = 0;
    float HeadLength = 0;
    float HeadRatio = 0;     // head length over its half width; below 0.1 taken as 3
    int16_t HeadAtZero = 0;  // negative: a head also for vectors of length 0.001 or less
};

struct ArrowGeometry {
    PointF from, to;  // the shaft; in the direction-only form only `to` (the tip) is set
    bool shaft = false;
    bool head = false;
    std::array<PointF, 4> headPolygon{};  // tip, both barbs, tip; when there is a head
};

// An arrow of (u, v) inches gets its head only when longer than this, in single precision (or when
// the style asks for a head at any length).
inline constexpr float kArrowHeadMinLength = 0.001f;
inline bool ArrowHasHead(double u, double v) {
    return std::sqrt(static_cast<float>(u * u + v * v)) > kArrowHeadMinLength;
}

// The arrow of vector (u, v) at (x, y); k multiplies the horizontal components (the longitudinal
// profile passes -1). The style's HeadRatio must already be corrected.
ArrowGeometry VectorArrowGeometry(double x, double y, double u, double v, const VectorStyle& style, int k);

}  // namespace Plotting_Module
