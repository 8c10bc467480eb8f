#include "PixelDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Plotting_Module {

namespace {

// The pixel rows an edge from a to b (a above b) crosses at their centres, y + 0.5 in [a.y, b.y),
// within the image; first > last when none.
struct RowSpan {
    int first, last;
};
RowSpan RowsOf(const QPointF& a, const QPointF& b, int height) {
    const double first = std::max(0.0, std::ceil(a.y() - 0.5));
    const double last = std::min(static_cast<double>(height) - 1, std::ceil(b.y() - 0.5) - 1);
    return {static_cast<int>(first), static_cast<int>(std::max(first - 1, last))};
}

// Sorts a row's crossings. Polygons usually come in the order of their places along the section, so a
// row's crossings are nearly in order already: an insertion sort takes them in a pass or two, and
// gives way to a general sort when they turn out to be far from it.
void SortNearlySorted(float* begin, float* end) {
    const std::ptrdiff_t n = end - begin;
    std::ptrdiff_t budget = 8 * n;
    for (float* i = begin + 1; i < end; ++i) {
        const float v = *i;
        float* j = i;
        while (j > begin && *(j - 1) > v) {
            *j = *(j - 1);
            --j;
            if (--budget < 0) {
                *j = v;
                std::sort(begin, end);
                return;
            }
        }
        *j = v;
    }
}

bool Usable(const QPointF& a, const QPointF& b) {
    return a.y() != b.y() && std::isfinite(a.x() + a.y() + b.x() + b.y());
}

// Fills the pixels whose centre x + 0.5 lies in [x0, x1) of row `line`.
void Span(QRgb* line, int width, float x0, float x1, QRgb pixel) {
    const auto from = static_cast<int>(std::max(0.0, std::ceil(static_cast<double>(x0) - 0.5)));
    const auto to = static_cast<int>(std::min(static_cast<double>(width), std::ceil(static_cast<double>(x1) - 0.5)));
    if (from < to) std::fill(line + from, line + to, pixel);
}

}  // namespace

bool CanFillPixels(const QImage& image) {
    const QImage::Format f = image.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

void FillPolygonPixels(QImage& image, std::span<const QPointF> points, std::span<const int64_t> starts,
                       QRgb colour, bool eachOnItsOwn) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || starts.size() < 2 || !CanFillPixels(image)) return;
    const QRgb pixel = colour | 0xFF000000u;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [bits, stride](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    // Calls f(a, b) for every edge of every usable ring, a above b.
    const auto edgesOf = [&](size_t p, auto&& f) {
        const auto first = static_cast<size_t>(starts[p]), end = static_cast<size_t>(starts[p + 1]);
        if (end > points.size() || end < first + 3) return;
        for (size_t i = first; i < end; ++i) {
            QPointF a = points[i], b = points[i + 1 < end ? i + 1 : first];
            if (!Usable(a, b)) continue;
            if (a.y() > b.y()) std::swap(a, b);
            f(a, b);
        }
    };
    const auto crossing = [](const QPointF& a, const QPointF& b, int y) {
        return static_cast<float>(a.x() + (y + 0.5 - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
    };

    if (eachOnItsOwn) {
        // Ring by ring: the few crossings of each row of one ring. A triangle (an arrow's head) has
        // one span a row, from its leftmost to its rightmost crossing.
        // Kept from call to call: fresh memory costs a page fault a page.
        static thread_local std::vector<std::pair<int, float>> cuts;
        static thread_local std::vector<float> lo, hi;
        for (size_t p = 0; p + 1 < starts.size(); ++p) {
            if (starts[p + 1] - starts[p] == 3) {
                const auto first = static_cast<size_t>(starts[p]);
                if (first + 3 > points.size()) continue;
                double top = points[first].y(), bottom = top;
                for (size_t i = 1; i < 3; ++i) {
                    top = std::min(top, points[first + i].y());
                    bottom = std::max(bottom, points[first + i].y());
                }
                if (!std::isfinite(top) || !std::isfinite(bottom)) continue;
                const RowSpan r = RowsOf(QPointF(0, top), QPointF(0, bottom), height);
                if (r.first > r.last) continue;
                const auto rows = static_cast<size_t>(r.last - r.first + 1);
                lo.assign(rows, std::numeric_limits<float>::infinity());
                hi.assign(rows, -std::numeric_limits<float>::infinity());
                edgesOf(p, [&](const QPointF& a, const QPointF& b) {
                    const RowSpan e = RowsOf(a, b, height);
                    for (int y = e.first; y <= e.last; ++y) {
                        const float x = crossing(a, b, y);
                        const auto k = static_cast<size_t>(y - r.first);
                        lo[k] = std::min(lo[k], x);
                        hi[k] = std::max(hi[k], x);
                    }
                });
                for (size_t k = 0; k < rows; ++k)
                    if (lo[k] < hi[k]) Span(row(r.first + static_cast<int>(k)), width, lo[k], hi[k], pixel);
                continue;
            }
            cuts.clear();
            edgesOf(p, [&](const QPointF& a, const QPointF& b) {
                const RowSpan r = RowsOf(a, b, height);
                for (int y = r.first; y <= r.last; ++y) cuts.emplace_back(y, crossing(a, b, y));
            });
            std::sort(cuts.begin(), cuts.end());
            // A closed ring crosses each of its rows an even number of times.
            for (size_t i = 0; i < cuts.size();) {
                size_t j = i;
                while (j < cuts.size() && cuts[j].first == cuts[i].first) ++j;
                QRgb* const line = row(cuts[i].first);
                for (size_t k = i; k + 1 < j; k += 2) Span(line, width, cuts[k].second, cuts[k + 1].second, pixel);
                i = j;
            }
        }
        return;
    }

    // All rings together: the crossings of every row counted, placed row by row in one buffer, sorted
    // within each row and filled pairwise (odd-even).
    static thread_local std::vector<int32_t> at, next;
    static thread_local std::vector<float> xs;
    at.assign(static_cast<size_t>(height) + 1, 0);
    for (size_t p = 0; p + 1 < starts.size(); ++p)
        edgesOf(p, [&](const QPointF& a, const QPointF& b) {
            const RowSpan r = RowsOf(a, b, height);
            for (int y = r.first; y <= r.last; ++y) ++at[static_cast<size_t>(y) + 1];
        });
    for (size_t y = 1; y < at.size(); ++y) at[y] += at[y - 1];
    xs.resize(static_cast<size_t>(at.back()));
    next.assign(at.begin(), at.end() - 1);
    for (size_t p = 0; p + 1 < starts.size(); ++p)
        edgesOf(p, [&](const QPointF& a, const QPointF& b) {
            const RowSpan r = RowsOf(a, b, height);
            for (int y = r.first; y <= r.last; ++y) xs[static_cast<size_t>(next[static_cast<size_t>(y)]++)] = crossing(a, b, y);
        });
    for (int y = 0; y < height; ++y) {
        float* const begin = xs.data() + at[static_cast<size_t>(y)];
        float* const end = xs.data() + at[static_cast<size_t>(y) + 1];
        if (end - begin < 2) continue;
        SortNearlySorted(begin, end);
        QRgb* const line = row(y);
        for (float* x = begin; x + 1 < end; x += 2) Span(line, width, x[0], x[1], pixel);
    }
}

void DrawLinePixels(QImage& image, std::span<const QLineF> lines, QRgb colour) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || !CanFillPixels(image)) return;
    const QRgb pixel = colour | 0xFF000000u;
    // The pixels once: every scanLine() call would check whether the image is shared.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto pixelOf = [](double v) {
        return static_cast<int64_t>(std::nearbyint(std::clamp(v, -1.0e9, 1.0e9)));
    };
    for (const QLineF& l : lines) {
        if (!std::isfinite(l.x1() + l.y1() + l.x2() + l.y2())) continue;
        if (std::abs(l.x2() - l.x1()) < 0.5 && std::abs(l.y2() - l.y1()) < 0.5) continue;
        int64_t x0 = pixelOf(l.x1()), y0 = pixelOf(l.y1());
        const int64_t x1 = pixelOf(l.x2()), y1 = pixelOf(l.y2());
        // A line wholly beside the image draws nothing.
        if ((x0 < 0 && x1 < 0) || (y0 < 0 && y1 < 0) || (x0 >= width && x1 >= width) ||
            (y0 >= height && y1 >= height))
            continue;
        const int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int64_t error = dx + dy;
        while (true) {
            if (x0 >= 0 && x0 < width && y0 >= 0 && y0 < height)
                reinterpret_cast<QRgb*>(bits + y0 * stride)[x0] = pixel;
            if (x0 == x1 && y0 == y1) break;
            const int64_t e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
}

}  // namespace Plotting_Module
