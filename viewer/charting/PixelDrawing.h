// Many polygons or thin lines of one colour drawn straight into an image's pixels: the screen's way of
// painting the bands of a contour plot (hundreds of thousands of small polygons) and the arrows of
// velocity vectors (a hundred thousand shafts and heads), which QPainter's general filling and
// stroking take many times longer over.
//
// The polygons are filled together by the odd-even rule, so a ring inside another of the same call is
// a hole and neighbours that share an edge meet without gap or overlap; or each on its own, so that
// overlapping ones (arrow heads) all show. A pixel is filled when its centre lies inside, as QPainter
// fills without smoothing: a polygon's left and top edges take their pixels, its right and bottom edges
// leave them to the neighbour.
#pragma once

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace Plotting_Module {

// The threads that share a big batch of drawing with the calling thread (0 on a single processor).
int HelperThreads();
// Caps them (0: every batch is drawn on the calling thread alone); a negative cap lifts the cap.
void SetHelperThreads(int cap);

// Runs job(0) .. job(count - 1), each once, on up to `helpers` of those threads and the calling one,
// and returns when all are done; the first exception a job throws is thrown again here. The jobs of a
// batch write to parts of the picture or of the output that are theirs alone. The batches below that
// are big draw this way, in bands of rows: the picture is the same as drawn on one thread.
void RunShared(int count, int helpers, const std::function<void(int)>& job);

// Whether FillPolygonPixels can write into the image (32 bits a pixel, opaque).
bool CanFillPixels(const QImage& image);

// Fills the polygons (device pixels; ring p is points[starts[p]] .. points[starts[p + 1] - 1], closed
// by itself) with the colour, together or each on its own. Rings of fewer than three points, and the
// parts outside the image, are left out.
void FillPolygonPixels(QImage& image, std::span<const QPointF> points, std::span<const int64_t> starts,
                       QRgb colour, bool eachOnItsOwn = false);

// Fills a mesh of triangles with a value at each node by bands of the value, pixel by pixel: a pixel
// whose centre lies in a triangle takes the colour of the band of the value interpolated there
// linearly between the corners (band j lies between bounds[j] and bounds[j + 1], ascending, and has
// colours[j]; a value on a bound takes the upper band). That is what filling the pieces of every
// triangle between consecutive bounds in the colour of their band shows, without making the pieces.
// A value outside the bounds leaves its pixel, and so does a triangle with a value that is not finite.
void FillBandPixels(QImage& image, std::span<const QPointF> nodes, std::span<const float> values,
                    std::span<const int32_t> triangles, std::span<const float> bounds, std::span<const QRgb> colours);

// An arrow in device pixels: its shaft and its head, a triangle, either of which may be missing.
struct ArrowPixels {
    QLineF shaft;
    std::array<QPointF, 3> head;
    bool hasShaft = false, hasHead = false;
};

// Draws arrows as three batches draw them, one after the other over all the arrows: with headsFirst the
// heads filled each on its own (FillPolygonPixels), their outlines (DrawLinePixels, tip to one barb
// to the other and back) and the shafts; else the shafts, then the heads and their outlines. The
// three layers are drawn band by band of the picture's rows together, so the arrows' rows are
// worked out once.
void DrawArrowPixels(QImage& image, std::span<const ArrowPixels> arrows, QRgb fill, QRgb outline, QRgb shaft,
                     bool headsFirst);

// Draws lines one pixel wide (device pixels, ends rounded to the nearest pixel as the chart rounds its
// points), as a cosmetic pen draws them: from the pixel of the first end to that of the second, both
// included. A line shorter than half a pixel draws nothing.
void DrawLinePixels(QImage& image, std::span<const QLineF> lines, QRgb colour);

}  // namespace Plotting_Module
