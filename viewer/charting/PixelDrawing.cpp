#include "PixelDrawing.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace Plotting_Module {

namespace {

// The threads that share big batches with the calling thread: kept from batch to batch, as starting
// a thread costs more than drawing a band.
QThreadPool& SharingThreads() {
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
        return p;
    }();
    return *pool;
}

std::atomic<int> helperCap{-1};

}  // namespace

int HelperThreads() {
    const int available = QThread::idealThreadCount() > 1 ? SharingThreads().maxThreadCount() : 0;
    const int cap = helperCap.load();
    return cap < 0 ? available : std::min(cap, available);
}

void SetHelperThreads(int cap) {
    helperCap = cap;
}

void RunShared(int count, int helpers, const std::function<void(int)>& job) {
    helpers = std::min({helpers, HelperThreads(), count - 1});
    if (helpers < 1) {
        for (int i = 0; i < count; ++i) job(i);
        return;
    }
    std::atomic<int> taken{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto runJobs = [&] {
        for (int i = taken++; i < count; i = taken++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    QThreadPool& pool = SharingThreads();
    QSemaphore finished;
    std::vector<std::unique_ptr<QRunnable>> tasks;
    tasks.reserve(static_cast<size_t>(helpers));
    for (int t = 0; t < helpers; ++t) {
        tasks.emplace_back(QRunnable::create([&] {
            runJobs();
            finished.release();
        }));
        tasks.back()->setAutoDelete(false);
        pool.start(tasks.back().get());
    }
    runJobs();
    // The tasks no thread has started are taken back: a busy pool costs only the parallelism.
    int running = helpers;
    for (const auto& task : tasks)
        if (pool.tryTake(task.get())) --running;
    finished.acquire(running);
    if (failure) std::rethrow_exception(failure);
}

namespace {

// ceil and nearbyint (to nearest, halves to even) of the maths library, the same for every value,
// without its call: the pixel routines ask them several times a row of every item.
constexpr double kTwo52 = 4503599627370496.0;  // from here on every double is a whole number
inline double Ceil(double v) {
    if (!(std::fabs(v) < kTwo52)) return std::ceil(v);
    const auto whole = static_cast<double>(static_cast<int64_t>(v));  // towards 0
    return whole < v ? whole + 1 : whole;
}
inline double RoundEven(double v) {
    if (!(std::fabs(v) < kTwo52)) return std::nearbyint(v);
    // Adding 2^52 leaves no bits below the point, rounded to nearest with halves to even.
    const double r = (std::fabs(v) + kTwo52) - kTwo52;
    return std::copysign(r, v);
}

// A band of the image's rows, top .. end - 1, that one thread draws.
struct Rows {
    int top, end;
};

// The pixel rows an edge from a to b (a above b) crosses at their centres, y + 0.5 in [a.y, b.y),
// within the band; first > last when none.
struct RowSpan {
    int first, last;
};
RowSpan RowsOf(const QPointF& a, const QPointF& b, Rows rows) {
    const double first = std::max(static_cast<double>(rows.top), Ceil(a.y() - 0.5));
    const double last = std::min(static_cast<double>(rows.end) - 1, Ceil(b.y() - 0.5) - 1);
    if (!(first <= last)) return {0, -1};
    return {static_cast<int>(first), static_cast<int>(last)};
}

// The items of a batch one band of rows draws: a list of them, in the batch's order, or, for a band of
// the whole picture, all of them.
class BandItems {
public:
    explicit BandItems(size_t count) : count_(count) {}
    explicit BandItems(std::span<const uint32_t> items) : items_(items), listed_(true) {}
    template <class G>
    void Each(G&& g) const {
        if (!listed_) {
            // The whole picture: every item, as an item that reaches no row draws nothing.
            for (size_t i = 0; i < count_; ++i) g(i);
            return;
        }
        for (const uint32_t i : items_) g(static_cast<size_t>(i));
    }

private:
    size_t count_ = 0;
    std::span<const uint32_t> items_;
    bool listed_ = false;
};

// Draws a batch of items as bands of rows side by side, on the pool's threads and the calling one,
// when the batch is big: each row belongs to one band, and a band's rows are drawn as one thread
// would draw them, so the picture is the same. draw(rows, items) is called once a band, with the
// items whose rows extent(i) = {top, bottom} (pixels, in either order) may reach it: every item's
// extent is worked out once and the item listed in each band it reaches (a row's width of margin is
// plenty, as a row is drawn when its centre lies within an item). An item whose extent is not finite
// draws nothing and is listed nowhere. The calling thread takes bands too and takes back the tasks no
// thread has started, so a busy pool costs only the parallelism.
template <class E, class F>
void InRowBands(int height, size_t count, const E& extent, F&& draw) {
    constexpr size_t kItemsAThread = 8192;
    const int helpers = static_cast<int>(std::min<size_t>(static_cast<size_t>(HelperThreads()), count / kItemsAThread));
    const int bands = std::min(2 * (helpers + 1), height / 32);
    if (helpers < 1 || bands < 2 || count > std::numeric_limits<uint32_t>::max()) {
        draw(Rows{0, height}, BandItems(count));
        return;
    }
    const int bandHeight = (height + bands - 1) / bands;
    // Each item's first and last band, then the items of each band in the batch's order. Kept from
    // batch to batch: fresh memory costs a page fault a page.
    static thread_local std::vector<std::pair<int32_t, int32_t>> reach;
    static thread_local std::vector<uint32_t> start, listed;
    reach.resize(count);
    std::pair<int32_t, int32_t>* const out = reach.data();  // by address: another thread's `reach` is its own
    constexpr size_t kChunk = 16384;
    RunShared(static_cast<int>((count + kChunk - 1) / kChunk), helpers, [&](int c) {
        const size_t end = std::min(count, (static_cast<size_t>(c) + 1) * kChunk);
        for (size_t i = static_cast<size_t>(c) * kChunk; i < end; ++i) {
            const auto [a, b] = extent(i);
            const double top = std::min(a, b) - 1.0, bottom = std::max(a, b) + 1.0;
            if (!std::isfinite(top) || !std::isfinite(bottom) || bottom < 0 || top >= height) {
                out[i] = {1, 0};
                continue;
            }
            out[i] = {static_cast<int32_t>(std::max(0.0, top) / bandHeight),
                      static_cast<int32_t>(std::min<double>(height - 1, bottom) / bandHeight)};
        }
    });
    start.assign(static_cast<size_t>(bands) + 1, 0);
    for (const auto& [first, last] : reach)
        for (int32_t b = first; b <= last; ++b) ++start[static_cast<size_t>(b) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    listed.resize(start.back());
    {
        std::vector<uint32_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < count; ++i)
            for (int32_t b = reach[i].first; b <= reach[i].second; ++b)
                listed[next[static_cast<size_t>(b)]++] = static_cast<uint32_t>(i);
    }
    const uint32_t* const all = listed.data();  // by address: another thread's `listed` is its own
    const uint32_t* const first = start.data();
    RunShared(bands, helpers, [&](int b) {
        const Rows rows{b * bandHeight, std::min(height, (b + 1) * bandHeight)};
        draw(rows, BandItems(std::span<const uint32_t>(all + first[b], all + first[b + 1])));
    });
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

// The pixels of a row whose centre x + 0.5 lies in [x0, x1), within the image: from .. to - 1.
std::pair<int, int> Pixels(int width, float x0, float x1) {
    return {static_cast<int>(std::max(0.0, Ceil(static_cast<double>(x0) - 0.5))),
            static_cast<int>(std::min(static_cast<double>(width), Ceil(static_cast<double>(x1) - 0.5)))};
}

// Fills the pixels whose centre x + 0.5 lies in [x0, x1) of row `line`.
void Span(QRgb* line, int width, float x0, float x1, QRgb pixel) {
    const auto [from, to] = Pixels(width, x0, x1);
    if (from < to) std::fill(line + from, line + to, pixel);
}

// An edge from a to b (a above b) and where it crosses the centres of row y: its step in x a row is
// worked out once, so every routine that fills from the same edge finds the same crossings (neighbours
// meet without gap or overlap).
struct Edge {
    double x0, y0, step;
    Edge(const QPointF& a, const QPointF& b) : x0(a.x()), y0(a.y()), step((b.x() - a.x()) / (b.y() - a.y())) {}
    float At(int y) const { return static_cast<float>(x0 + (y + 0.5 - y0) * step); }
};

// The rows of a triangle, each with its span from the leftmost to the rightmost crossing: f(y, x0, x1).
// lo and hi are the caller's, kept from call to call.
template <class F>
void TriangleSpans(const std::array<QPointF, 3>& t, Rows rows, std::vector<float>& lo, std::vector<float>& hi,
                   F&& f) {
    const double top = std::min({t[0].y(), t[1].y(), t[2].y()});
    const double bottom = std::max({t[0].y(), t[1].y(), t[2].y()});
    if (!std::isfinite(top) || !std::isfinite(bottom)) return;
    const RowSpan r = RowsOf(QPointF(0, top), QPointF(0, bottom), rows);
    if (r.first > r.last) return;
    const auto count = static_cast<size_t>(r.last - r.first + 1);
    lo.assign(count, std::numeric_limits<float>::infinity());
    hi.assign(count, -std::numeric_limits<float>::infinity());
    for (size_t i = 0; i < 3; ++i) {
        QPointF a = t[i], b = t[(i + 1) % 3];
        if (!Usable(a, b)) continue;
        if (a.y() > b.y()) std::swap(a, b);
        const RowSpan e = RowsOf(a, b, rows);
        const Edge edge(a, b);
        for (int y = e.first; y <= e.last; ++y) {
            const float x = edge.At(y);
            const auto k = static_cast<size_t>(y - r.first);
            lo[k] = std::min(lo[k], x);
            hi[k] = std::max(hi[k], x);
        }
    }
    for (size_t k = 0; k < count; ++k)
        if (lo[k] < hi[k]) f(r.first + static_cast<int>(k), lo[k], hi[k]);
}

// The spans of a triangle, as TriangleSpans finds them (the same crossings, row by row) without its
// work lists: each row whose centre lies within the triangle is crossed by the edge from its top corner
// to its bottom one and by one of the other two, the upper one above the middle corner's row, the lower
// one from it on. A triangle with a corner that is not finite goes the general way.
template <class F>
void TriangleRows(const std::array<QPointF, 3>& t, Rows rows, std::vector<float>& lo, std::vector<float>& hi,
                  F&& f) {
    if (!std::isfinite(t[0].x() + t[0].y() + t[1].x() + t[1].y() + t[2].x() + t[2].y())) {
        TriangleSpans(t, rows, lo, hi, f);
        return;
    }
    QPointF a = t[0], b = t[1], c = t[2];
    if (a.y() > b.y()) std::swap(a, b);
    if (b.y() > c.y()) std::swap(b, c);
    if (a.y() > b.y()) std::swap(a, b);
    if (!(a.y() < c.y())) return;
    const RowSpan r = RowsOf(a, c, rows);
    const double middle = Ceil(b.y() - 0.5);  // the first row of the lower edge
    // An edge that lies flat within a row has no rows of its own and is never asked.
    const Edge ac(a, c), ab = a.y() < b.y() ? Edge(a, b) : ac, bc = b.y() < c.y() ? Edge(b, c) : ac;
    for (int y = r.first; y <= r.last; ++y) {
        const float x0 = ac.At(y);
        const float x1 = y < middle ? ab.At(y) : bc.At(y);
        const float from = std::min(x0, x1), to = std::max(x0, x1);
        if (from < to) f(y, from, to);
    }
}

// Draws a line one pixel wide into the rows of the band, as DrawLinePixels does.
inline void LineInRows(uchar* bits, qsizetype stride, int width, Rows rows, const QLineF& l, QRgb pixel) {
    if (!std::isfinite(l.x1() + l.y1() + l.x2() + l.y2())) return;
    if (std::abs(l.x2() - l.x1()) < 0.5 && std::abs(l.y2() - l.y1()) < 0.5) return;
    const auto pixelOf = [](double v) { return static_cast<int64_t>(RoundEven(std::clamp(v, -1.0e9, 1.0e9))); };
    int64_t x0 = pixelOf(l.x1()), y0 = pixelOf(l.y1());
    const int64_t x1 = pixelOf(l.x2()), y1 = pixelOf(l.y2());
    // A line wholly beside the image, or beside this band of its rows, draws nothing here.
    if ((x0 < 0 && x1 < 0) || (y0 < rows.top && y1 < rows.top) || (x0 >= width && x1 >= width) ||
        (y0 >= rows.end && y1 >= rows.end))
        return;
    const int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t error = dx + dy;
    // A line whose ends lie within the image and the band stays within them: no pixel to test, and
    // the pixel's address steps with it.
    if (x0 >= 0 && x1 >= 0 && x0 < width && x1 < width && y0 >= rows.top && y1 >= rows.top && y0 < rows.end &&
        y1 < rows.end) {
        if (dx >= -dy) {
            // Mostly across: every step moves x, so the pixels of a row are one run, up to the step that
            // also moves y (the first at which 2 error <= dx) or to the end.
            while (true) {
                int64_t run = std::abs(x1 - x0) + 1;
                if (y0 != y1) {
                    const int64_t over = 2 * error - dx, across = -2 * dy;
                    const int64_t before = over > 0 ? (over + across - 1) / across : 0;
                    run = before + 1;
                    error += before * dy;
                }
                QRgb* const line = reinterpret_cast<QRgb*>(bits + y0 * stride);
                if (sx > 0)
                    std::fill(line + x0, line + x0 + run, pixel);
                else
                    std::fill(line + x0 - run + 1, line + x0 + 1, pixel);
                if (y0 == y1) return;
                error += dy + dx;
                x0 += sx * run;
                y0 += sy;
            }
        }
        QRgb* at = reinterpret_cast<QRgb*>(bits + y0 * stride) + x0;
        const qsizetype down = (sy > 0 ? stride : -stride) / static_cast<qsizetype>(sizeof(QRgb));
        while (true) {
            *at = pixel;
            if (x0 == x1 && y0 == y1) break;
            const int64_t e2 = 2 * error;
            if (e2 >= dy) {
                error += dy;
                x0 += sx;
                at += sx;
            }
            if (e2 <= dx) {
                error += dx;
                y0 += sy;
                at += down;
            }
        }
        return;
    }
    while (true) {
        if (x0 >= 0 && x0 < width && y0 >= rows.top && y0 < rows.end)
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
    // The rows a ring's finite corners span (its edges with a corner that is not finite are left out).
    const auto ringExtent = [&](size_t p) {
        const auto first = static_cast<size_t>(starts[p]), end = static_cast<size_t>(starts[p + 1]);
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        if (end > points.size() || end < first + 3) return std::pair{top, bottom};
        for (size_t i = first; i < end; ++i)
            if (std::isfinite(points[i].x() + points[i].y())) {
                top = std::min(top, points[i].y());
                bottom = std::max(bottom, points[i].y());
            }
        return std::pair{top, bottom};
    };
    const size_t rings = starts.size() - 1;

    if (eachOnItsOwn) {
        // Ring by ring: the few crossings of each row of one ring. A triangle (an arrow's head) has
        // one span a row, from its leftmost to its rightmost crossing.
        InRowBands(height, rings, ringExtent, [&](Rows rows, const auto& items) {
            // Kept from call to call: fresh memory costs a page fault a page.
            static thread_local std::vector<std::pair<int, float>> cuts;
            static thread_local std::vector<float> lo, hi;
            items.Each([&](size_t p) {
                if (starts[p + 1] - starts[p] == 3) {
                    const auto first = static_cast<size_t>(starts[p]);
                    if (first + 3 > points.size()) return;
                    TriangleRows({points[first], points[first + 1], points[first + 2]}, rows, lo, hi,
                                 [&](int y, float x0, float x1) { Span(row(y), width, x0, x1, pixel); });
                    return;
                }
                cuts.clear();
                edgesOf(p, [&](const QPointF& a, const QPointF& b) {
                    const RowSpan r = RowsOf(a, b, rows);
                    const Edge edge(a, b);
                    for (int y = r.first; y <= r.last; ++y) cuts.emplace_back(y, edge.At(y));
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
            });
        });
        return;
    }

    // All rings together: the crossings of every row of the band counted, placed row by row in one
    // buffer, sorted within each row and filled pairwise (odd-even).
    InRowBands(height, rings, ringExtent, [&](Rows rows, const auto& items) {
        static thread_local std::vector<int32_t> at, next;
        static thread_local std::vector<float> xs;
        const auto slot = [&rows](int y) { return static_cast<size_t>(y - rows.top); };
        at.assign(static_cast<size_t>(rows.end - rows.top) + 1, 0);
        items.Each([&](size_t p) {
            edgesOf(p, [&](const QPointF& a, const QPointF& b) {
                const RowSpan r = RowsOf(a, b, rows);
                for (int y = r.first; y <= r.last; ++y) ++at[slot(y) + 1];
            });
        });
        for (size_t y = 1; y < at.size(); ++y) at[y] += at[y - 1];
        xs.resize(static_cast<size_t>(at.back()));
        next.assign(at.begin(), at.end() - 1);
        items.Each([&](size_t p) {
            edgesOf(p, [&](const QPointF& a, const QPointF& b) {
                const RowSpan r = RowsOf(a, b, rows);
                const Edge edge(a, b);
                for (int y = r.first; y <= r.last; ++y) xs[static_cast<size_t>(next[slot(y)]++)] = edge.At(y);
            });
        });
        for (int y = rows.top; y < rows.end; ++y) {
            float* const begin = xs.data() + at[slot(y)];
            float* const end = xs.data() + at[slot(y) + 1];
            if (end - begin < 2) continue;
            SortNearlySorted(begin, end);
            QRgb* const line = row(y);
            for (float* x = begin; x + 1 < end; x += 2) Span(line, width, x[0], x[1], pixel);
        }
    });
}

void FillBandPixels(QImage& image, std::span<const QPointF> nodes, std::span<const float> values,
                    std::span<const int32_t> triangles, std::span<const float> bounds, std::span<const QRgb> colours) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || !CanFillPixels(image) || bounds.size() < 2 ||
        colours.size() + 1 < bounds.size() || !std::is_sorted(bounds.begin(), bounds.end()) ||
        std::any_of(bounds.begin(), bounds.end(), [](float b) { return !std::isfinite(b); }))
        return;
    const auto bands = static_cast<int>(bounds.size() - 1);
    // A value on a bound between two bands takes the upper band, as the upper band's piece covers the
    // lower's where both are filled.
    const auto bandOf = [&](float z) {
        if (!(z >= bounds.front() && z <= bounds.back())) return -1;
        return std::min(bands - 1, static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), z) - bounds.begin()) - 1);
    };
    std::vector<QRgb> pixels(static_cast<size_t>(bands));
    for (size_t j = 0; j < pixels.size(); ++j) pixels[j] = colours[j] | 0xFF000000u;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [bits, stride](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    const auto corner = [&](size_t t, size_t c) -> const QPointF* {
        const int32_t n = triangles[t + c];
        return n >= 0 && static_cast<size_t>(n) < nodes.size() ? &nodes[static_cast<size_t>(n)] : nullptr;
    };
    const auto triangleExtent = [&](size_t i) {
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        for (size_t c = 0; c < 3; ++c)
            if (const QPointF* q = corner(3 * i, c)) {
                top = std::min(top, q->y());
                bottom = std::max(bottom, q->y());
            } else {
                return std::pair{std::numeric_limits<double>::quiet_NaN(), 0.0};
            }
        return std::pair{top, bottom};
    };
    InRowBands(height, triangles.size() / 3, triangleExtent, [&](Rows rows, const auto& items) {
        static thread_local std::vector<float> lo, hi;
        items.Each([&](size_t i) {
            const size_t t = 3 * i;
            std::array<size_t, 3> n{};
            bool usable = true;
            for (size_t c = 0; c < 3; ++c) {
                n[c] = static_cast<size_t>(triangles[t + c]);
                usable = usable && triangles[t + c] >= 0 && n[c] < nodes.size() && n[c] < values.size() &&
                         std::isfinite(values[n[c]]);
            }
            if (!usable) return;
            const std::array<QPointF, 3> p = {nodes[n[0]], nodes[n[1]], nodes[n[2]]};
            const float z0 = values[n[0]], z1 = values[n[1]], z2 = values[n[2]];
            const float zMin = std::min({z0, z1, z2}), zMax = std::max({z0, z1, z2});
            if (zMax < bounds.front() || zMin > bounds.back()) return;
            const int low = bandOf(zMin);
            if (low >= 0 && low == bandOf(zMax)) {
                // Wholly within one band, as most triangles are.
                TriangleSpans(p, rows, lo, hi, [&](int y, float x0, float x1) {
                    Span(row(y), width, x0, x1, pixels[static_cast<size_t>(low)]);
                });
                return;
            }
            // The value's plane over the triangle, evaluated at each pixel's centre.
            const double dx1 = p[1].x() - p[0].x(), dy1 = p[1].y() - p[0].y();
            const double dx2 = p[2].x() - p[0].x(), dy2 = p[2].y() - p[0].y();
            const double det = dx1 * dy2 - dx2 * dy1;
            if (det == 0 || !std::isfinite(det)) return;
            const double dz1 = static_cast<double>(z1) - z0, dz2 = static_cast<double>(z2) - z0;
            const double a = (dz1 * dy2 - dz2 * dy1) / det, b = (dx1 * dz2 - dx2 * dz1) / det;
            TriangleSpans(p, rows, lo, hi, [&](int y, float x0, float x1) {
                const auto [from, to] = Pixels(width, x0, x1);
                QRgb* const line = row(y);
                const double base = z0 + b * (y + 0.5 - p[0].y());
                for (int x = from; x < to; ++x) {
                    const int j = bandOf(static_cast<float>(base + a * (x + 0.5 - p[0].x())));
                    if (j >= 0) line[x] = pixels[static_cast<size_t>(j)];
                }
            });
        });
    });
}

void DrawLinePixels(QImage& image, std::span<const QLineF> lines, QRgb colour) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || !CanFillPixels(image)) return;
    const QRgb pixel = colour | 0xFF000000u;
    // The pixels once: every scanLine() call would check whether the image is shared.
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto lineExtent = [&](size_t i) { return std::pair{lines[i].y1(), lines[i].y2()}; };
    InRowBands(height, lines.size(), lineExtent, [&](Rows rows, const auto& items) {
        items.Each([&](size_t i) { LineInRows(bits, stride, width, rows, lines[i], pixel); });
    });
}

void DrawArrowPixels(QImage& image, std::span<const ArrowPixels> arrows, QRgb fill, QRgb outline, QRgb shaft,
                     bool headsFirst) {
    const int width = image.width(), height = image.height();
    if (width <= 0 || height <= 0 || !CanFillPixels(image)) return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto row = [bits, stride](int y) { return reinterpret_cast<QRgb*>(bits + y * stride); };
    const QRgb fillPixel = fill | 0xFF000000u, outlinePixel = outline | 0xFF000000u, shaftPixel = shaft | 0xFF000000u;
    const auto arrowExtent = [&](size_t i) {
        const ArrowPixels& a = arrows[i];
        double top = std::numeric_limits<double>::infinity(), bottom = -top;
        // The rows of its finite points: a part with a point that is not finite draws nothing, as in
        // its own batch.
        const auto take = [&](double y) {
            if (!std::isfinite(y)) return;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        };
        if (a.hasShaft) {
            take(a.shaft.y1());
            take(a.shaft.y2());
        }
        if (a.hasHead)
            for (const QPointF& p : a.head) take(p.y());
        return std::pair{top, bottom};
    };
    InRowBands(height, arrows.size(), arrowExtent, [&](Rows rows, const auto& items) {
        static thread_local std::vector<float> lo, hi;
        const auto shafts = [&] {
            items.Each([&](size_t i) {
                if (arrows[i].hasShaft) LineInRows(bits, stride, width, rows, arrows[i].shaft, shaftPixel);
            });
        };
        if (!headsFirst) shafts();
        items.Each([&](size_t i) {
            if (arrows[i].hasHead)
                TriangleRows(arrows[i].head, rows, lo, hi,
                             [&](int y, float x0, float x1) { Span(row(y), width, x0, x1, fillPixel); });
        });
        items.Each([&](size_t i) {
            const ArrowPixels& a = arrows[i];
            if (!a.hasHead) return;
            for (size_t j = 0; j < 3; ++j)
                LineInRows(bits, stride, width, rows, QLineF(a.head[j], a.head[(j + 1) % 3]), outlinePixel);
        });
        if (headsFirst) shafts();
    });
}

}  // namespace Plotting_Module
