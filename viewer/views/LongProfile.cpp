#include "LongProfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>

#include "Formatting.h"
#include "PixelDrawing.h"
#include "SymbolShapes.h"

namespace LongProfile {

using General_Utilities::Colour;

namespace {

bool Finite(double v) {
    return std::isfinite(v);
}

}  // namespace

// ---- The branch and its record ----------------------------------------------------------------------

int Branch::Flag(const LinkageFile& file, int k, int i) const {
    if (i < 1 || i > file.IMX() || k < 1 || k > file.KMX()) return 0;
    return file.CellFlag(k, i);
}

double Branch::Thickness(const LinkageFile& file, int k) const {
    if (k < 1 || k > file.KMX()) return 0;
    return file.LayerThickness(waterBody, k);
}

double Branch::Top(const LinkageFile& file, int k, int i) const {
    return file.CellElevation(k, i) + Thickness(file, k) / 2;
}

double Branch::Bottom(const LinkageFile& file, int k, int i) const {
    return file.CellElevation(k, i) - Thickness(file, k) / 2;
}

double Branch::Distance(const LinkageFile& file, int i) const {
    return file.CellDistance(1, i) - shift;
}

std::optional<Branch> BranchOf(const LinkageFile& file, int b) {
    if (b < 1 || b > file.NBR() || file.KMX() < 1) return std::nullopt;
    Branch branch;
    branch.number = b;
    branch.us = file.US(b);
    branch.ds = file.DS(b);
    branch.kmx = file.KMX();
    // The segments below and above the branch carry its distances; the file has them for every branch
    // it names (the loader checks US - 1 >= 0 and DS + 1 <= IMX).
    if (branch.us < 1 || branch.ds < branch.us || branch.ds + 1 > file.IMX()) return std::nullopt;
    branch.waterBody = file.WaterbodyOfSegment(branch.ds);
    branch.shift = static_cast<float>(2 * file.CellDistance(1, branch.ds + 1));
    return branch;
}

Outcome ReadSection(const LinkageReader& reader, int b, int64_t record, Mode mode, int position,
                    Section& s) {
    s.record = -1;
    if (!reader.IsOpen()) return Outcome::Refused("The linkage file is not open.");
    const LinkageFile& file = reader.File();
    const std::optional<Branch> branch = BranchOf(file, b);
    if (!branch) return Outcome::Refused("The file has no branch " + std::to_string(b) + ".");
    s.branch = *branch;
    s.maxU = s.maxW = 0;
    s.position = -1;
    if (Outcome read = reader.ReadJday(record, s.jday); !read) return read;
    s.surface.assign(static_cast<size_t>(file.IMX()) + 1, 0.0f);
    if (Outcome read = reader.ReadSurface(record, std::span<float>(s.surface).subspan(1)); !read) return read;
    const size_t cells = static_cast<size_t>(file.IMX()) * static_cast<size_t>(file.KMX());
    const std::vector<uint32_t>& mask = file.CellMask();
    if (mode == Mode::Vectors) {
        s.u.resize(cells);
        s.w.resize(cells);
        if (Outcome read = reader.ReadBlock(record, 0, s.u); !read) return read;
        if (Outcome read = reader.ReadBlock(record, 1, s.w); !read) return read;
        // A dry cell holds the file's invalid value (-9999 since version 3.8): no speed.
        const float invalid = file.InvalidValue();
        const auto speed = [invalid](float v) { return invalid != 0 && v == invalid ? 0.0f : std::fabs(v); };
        for (size_t c = 0; c < cells; ++c) {
            if (mask[c] == 0) {
                s.u[c] = s.w[c] = 0;
                continue;
            }
            // The largest magnitudes, from 0: a reference speed is never negative.
            s.maxU = std::max(s.maxU, speed(s.u[c]));
            s.maxW = std::max(s.maxW, speed(s.w[c]));
        }
        s.values.clear();
    } else {
        s.values.resize(cells);
        if (Outcome read = reader.ReadBlock(record, position, s.values); !read) return read;
        for (size_t c = 0; c < cells; ++c)
            if (mask[c] == 0) s.values[c] = kNoValue;
        s.position = position;
        s.u.clear();
        s.w.clear();
    }
    s.record = record;
    return Outcome::Ok();
}

// ---- The page -----------------------------------------------------------------------------------------

bool Frame::Drawable() const {
    return width > 0 && height > 0 && xPerInch != 0 && yPerInch != 0 && Finite(xPerInch) && Finite(yPerInch) &&
           Finite(left) && Finite(baseline);
}

Frame LayOut(const PageInput& page, const ValueAxis& x, const ValueAxis& y) {
    Frame f;
    const double s = page.s;
    const Margins& m = page.margins;
    f.s = s;
    f.pageWidth = page.width;
    f.pageHeight = page.height;
    f.xMin = x.MinValue, f.xMax = x.MaxValue, f.xMajor = x.MajorInc;
    f.yMin = y.MinValue, f.yMax = y.MaxValue, f.yMajor = y.MajorInc;
    f.drawableWidth = page.width - (m.left + m.right) * s;
    f.drawableHeight = page.height - (m.top + m.bottom) * s;
    f.left = (m.left + 0.8) * s;
    f.width = f.drawableWidth - 1.3 * s;
    f.baseline = (m.bottom + 0.6 + (page.printer ? 0.75 : 0)) * s;
    f.height = page.height - page.headingSpace - f.baseline - s * m.top;
    // Equal axis ends or no room leave the scales at 0: nothing is drawn on such a frame.
    if (f.width > 0 && f.height > 0 && f.xMax != f.xMin && f.yMax != f.yMin) {
        f.xPerInch = (f.xMax - f.xMin) / f.width;
        f.yPerInch = (f.yMax - f.yMin) / f.height;
    }
    return f;
}

Frame PaperLayout(const General_Utilities::PageSetup& page, double headingSpace, const ValueAxis& x,
                  const ValueAxis& y) {
    const General_Utilities::PaperDimensions paper = General_Utilities::GetPaperSize(page);
    PageInput in;
    in.width = paper.width;
    in.height = paper.height;
    in.margins = {page.LeftMargin, page.RightMargin, page.TopMargin, page.BottomMargin};
    in.printer = true;
    in.headingSpace = headingSpace;
    return LayOut(in, x, y);
}

Loaded<ScreenFit> FitPicture(double formWidth, double formHeight, const General_Utilities::PageSetup& page) {
    Loaded<ScreenFit> result;
    const double usableW = page.PageWidth - page.LeftMargin - page.RightMargin;
    const double usableH = page.PageHeight - page.TopMargin - page.BottomMargin;
    if (!(usableW >= 0.5 && usableH >= 0.5)) {
        result.outcome = Outcome::Refused("Bad Scaling!  Aborting.");
        return result;
    }
    ScreenFit& fit = result.value;
    const double aspect = usableW / usableH;
    if (formHeight > 0 && formWidth / formHeight > aspect) {
        fit.height = formHeight - 0.08;
        fit.width = fit.height * aspect;
        fit.left = (formWidth - fit.width) / 2;
        fit.top = 0.04;
    } else {
        fit.width = formWidth - 0.08;
        fit.height = fit.width / aspect;
        fit.top = (formHeight - fit.height) / 2;
        fit.left = 0.04;
    }
    double ratio = fit.width / page.PageWidth;
    if (fit.height / page.PageHeight < ratio) ratio = fit.height / page.PageHeight;
    fit.ratio = ratio > 1 ? 1 : ratio;
    return result;
}

// ---- Axes ---------------------------------------------------------------------------------------------

ValueAxis ActiveAxis(ValueAxis& user, const ValueAxis& automatic) {
    if (!user.RangeSet) QXPost_Module::TakeRange(user, automatic);
    if (user.Auto) return automatic;
    if (QXPost_Module::RangeFitsBranch(user, automatic)) return user;
    // The record as the user set it up, with the branch's own range: the record keeps its range for
    // the branch it belongs to.
    ValueAxis drawn = user;
    QXPost_Module::TakeRange(drawn, automatic);
    return drawn;
}

ValueAxis DrawnDistanceAxis(const ValueAxis& active, int b) {
    ValueAxis drawn = active;
    // The engine converts the labels of an axis that is not automatic (AxisLayout.h); only then is
    // there an offset to take off.
    if (b != 1 && !active.Auto) {
        const double slope = active.ConvSlope == 0 ? 1.0 : static_cast<double>(active.ConvSlope);
        const double lower = active.ConvOffset / slope;
        drawn.MinValue -= lower;
        drawn.MaxValue -= lower;
    }
    return drawn;
}

void FlipAxis(ValueAxis& axis, const ValueAxis& shown) {
    QXPost_Module::TakeRange(axis, shown);
    axis.Auto = false;
    std::swap(axis.MinValue, axis.MaxValue);
    axis.MajorInc = -axis.MajorInc;
    axis.MinorInc = -axis.MinorInc;
}

void TakeEditedAxis(ValueAxis& axis, const ValueAxis& edited, const ValueAxis& start, int16_t branch) {
    if (start.Auto && edited.Auto && !axis.Auto) {
        // Shown on because the record's range is another branch's, and left on: the dialog's looks are
        // taken, the scaling and the range stay the record's (that branch is drawn with it again), so
        // that an OK on what the dialog showed changes no range.
        ValueAxis kept = edited;
        kept.Auto = axis.Auto;
        kept.RangeSet = axis.RangeSet;
        kept.RangeBranch = axis.RangeBranch;
        kept.MinValue = axis.MinValue, kept.MaxValue = axis.MaxValue;
        kept.MajorInc = axis.MajorInc, kept.MinorInc = axis.MinorInc;
        axis = kept;
        return;
    }
    const bool wasAuto = axis.Auto;
    axis = edited;
    axis.RangeBranch = branch;
    // Turned on, the next drawing takes the branch's range again; turned off, the range in the boxes
    // (typed, or the one drawn) stays the record's own, as after any OK.
    if (axis.Auto && !wasAuto) axis.RangeSet = false;
}

ValueAxis AxisToEdit(const ValueAxis& user, const ValueAxis& shown) {
    if (!user.Auto && (!user.RangeSet || QXPost_Module::RangeFitsBranch(user, shown))) return user;
    // The branch is drawn with its own range: the dialog shows that range, and automatic scaling on.
    ValueAxis edited = user;
    QXPost_Module::TakeRange(edited, shown);
    edited.Auto = true;
    return edited;
}

// ---- Velocity vectors ---------------------------------------------------------------------------------

float ReferenceSpeed(const Section& section, bool scaleAuto, float& vectorScale) {
    if (vectorScale == 0) vectorScale = section.maxU;
    if (scaleAuto) return std::max(section.maxU, section.maxW);
    return vectorScale;
}

namespace {

// Whether the engine draws the arrow with a head (the only part of a short arrow that shows).
bool Visible(const Arrow& a) {
    return Plotting_Module::ArrowHasHead(a.u, a.v);
}

// Whether the arrow lies well inside, as most do: the shaft reaches half its components from the cell's
// point each way and the barbs a head's length (and a third of it across) beyond the tip, or behind it
// for a head of a negative size. An arrow nearer the frame may still lie inside.
bool WellInside(const FrameClip::Frame& plot, const Arrow& a) {
    const double barbs = std::fabs(a.headLength) * 1.06;
    const double reachX = std::fabs(a.u) / 2 + barbs, reachY = std::fabs(a.v) / 2 + barbs;
    return plot.Holds(a.x - reachX, a.y - reachY) && plot.Holds(a.x + reachX, a.y + reachY);
}

// Fits the arrows near the frame (`near`, each to stand after the first `before[n]` of out.arrows) as
// FitArrow fits them one after the other: those inside join out.arrows in their places, the pieces of
// the others follow each other in out.cut in the arrows' order. Cutting an arrow costs several times
// what the engine's working out of a whole arrow's shape does, and a frame may hold tens of thousands of
// them, so they are fitted in chunks side by side on the engine's threads, as the whole arrows' shapes
// are, each chunk into pieces of its own, and then gathered.
void FitNearArrows(const FrameClip::Frame& plot, std::span<const Arrow> near, std::span<const size_t> before,
                   VectorLayout& out) {
    if (near.empty()) return;
    constexpr size_t kChunk = 1024;
    const size_t chunks = (near.size() + kChunk - 1) / kChunk;
    // Kept from drawing to drawing, with the pieces' lists: fresh memory costs a page fault a page.
    static thread_local std::vector<ArrowFit> fits;
    static thread_local std::vector<ArrowPieces> parts;
    fits.resize(near.size());
    if (parts.size() < chunks) parts.resize(chunks);
    // By address: another thread's lists are its own.
    ArrowFit* const fit = fits.data();
    ArrowPieces* const part = parts.data();
    Plotting_Module::RunShared(static_cast<int>(chunks), Plotting_Module::HelperThreads(), [&](int c) {
        ArrowPieces& pieces = part[c];
        pieces.Clear();
        const size_t end = std::min(near.size(), (static_cast<size_t>(c) + 1) * kChunk);
        for (size_t n = static_cast<size_t>(c) * kChunk; n < end; ++n)
            fit[n] = FitArrow(plot, near[n], pieces);
    });

    // Where each chunk's pieces go in the gathered lists.
    struct Offsets {
        size_t shafts = 0, edges = 0, corners = 0, rings = 0;
    };
    static thread_local std::vector<Offsets> at;
    at.assign(chunks + 1, {});
    for (size_t c = 0; c < chunks; ++c) {
        const ArrowPieces& p = parts[c];
        at[c + 1] = {at[c].shafts + p.shafts.size(), at[c].edges + p.headEdges.size(),
                     at[c].corners + p.headX.size(), at[c].rings + p.headStarts.size() - 1};
    }
    ArrowPieces& cut = out.cut;  // empty: LayOutVectors clears it
    const Offsets& all = at[chunks];
    cut.shafts.resize(all.shafts);
    cut.headEdges.resize(all.edges);
    cut.headX.resize(all.corners);
    cut.headY.resize(all.corners);
    cut.headStarts.resize(all.rings + 1);
    const Offsets* const offsets = at.data();
    Plotting_Module::RunShared(static_cast<int>(chunks), Plotting_Module::HelperThreads(), [&](int c) {
        const ArrowPieces& p = part[c];
        const Offsets& o = offsets[c];
        std::copy(p.shafts.begin(), p.shafts.end(),
                  cut.shafts.begin() + static_cast<std::ptrdiff_t>(o.shafts));
        std::copy(p.headEdges.begin(), p.headEdges.end(),
                  cut.headEdges.begin() + static_cast<std::ptrdiff_t>(o.edges));
        std::copy(p.headX.begin(), p.headX.end(), cut.headX.begin() + static_cast<std::ptrdiff_t>(o.corners));
        std::copy(p.headY.begin(), p.headY.end(), cut.headY.begin() + static_cast<std::ptrdiff_t>(o.corners));
        for (size_t r = 1; r < p.headStarts.size(); ++r)
            cut.headStarts[o.rings + r] = p.headStarts[r] + static_cast<int64_t>(o.corners);
    });

    // The arrows found inside after all, each in its place among the others (from the back, so that
    // every arrow moves once).
    size_t inside = 0;
    for (size_t n = 0; n < near.size(); ++n) {
        inside += fits[n] == ArrowFit::Inside;
        out.cutArrows += fits[n] == ArrowFit::Cut;
    }
    if (inside == 0) return;
    std::vector<Arrow>& arrows = out.arrows;
    size_t from = arrows.size();
    arrows.resize(from + inside);
    size_t to = arrows.size();
    for (size_t n = near.size(); n-- > 0;) {
        if (fits[n] != ArrowFit::Inside) continue;
        while (from > before[n]) arrows[--to] = arrows[--from];
        arrows[--to] = near[n];
    }
}

}  // namespace

ArrowFit FitArrow(const FrameClip::Frame& plot, const Arrow& a, ArrowPieces& pieces) {
    if (WellInside(plot, a)) return ArrowFit::Inside;
    Plotting_Module::VectorStyle style;
    style.HeadRatio = kArrowHeadRatio;
    style.HeadLength = static_cast<float>(a.headLength);
    const Plotting_Module::ArrowGeometry g =
        Plotting_Module::VectorArrowGeometry(a.x, a.y, a.u, a.v, style, kArrowDirection);
    std::array<Point, 5> points{};  // the shaft's two ends, then the head's three corners
    size_t n = 0;
    if (g.shaft) {
        points[n++] = {g.from.x, g.from.y};
        points[n++] = {g.to.x, g.to.y};
    }
    const size_t headAt = n;
    if (g.head)
        for (size_t c = 0; c < 3; ++c) points[n++] = {g.headPolygon[c].x, g.headPolygon[c].y};
    std::array<bool, 5> in{};
    for (size_t c = 0; c < n; ++c) {
        if (!Finite(points[c].x) || !Finite(points[c].y)) return ArrowFit::Nowhere;
        in[c] = plot.Holds(points[c].x, points[c].y);
    }
    if (std::all_of(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n), [](bool i) { return i; }))
        return ArrowFit::Inside;
    // A part with every corner inside is as the cut would give it: only the others are cut.
    const auto line = [&](size_t from, size_t to, std::vector<Plotting_Module::PointF>& lines) {
        Point p = points[from], q = points[to];
        if (!(in[from] && in[to]) && !FrameClip::ClipLine(plot, p, q)) return;
        lines.push_back({p.x, p.y});
        lines.push_back({q.x, q.y});
    };
    if (g.shaft) line(0, 1, pieces.shafts);
    if (g.head) {
        const std::span<const Point> head(points.data() + headAt, 3);
        static thread_local std::vector<Point> ring, work;
        if (in[headAt] && in[headAt + 1] && in[headAt + 2])
            ring.assign(head.begin(), head.end());
        else
            FrameClip::ClipRing(plot, head, ring, work);
        if (!ring.empty()) {
            for (const Point& corner : ring) {
                pieces.headX.push_back(corner.x);
                pieces.headY.push_back(corner.y);
            }
            pieces.headStarts.push_back(static_cast<int64_t>(pieces.headX.size()));
        }
        // Tip to one barb, to the other and back to the tip.
        for (size_t c = 0; c < 3; ++c) line(headAt + c, headAt + (c + 1) % 3, pieces.headEdges);
    }
    return ArrowFit::Cut;
}

FrameClip::Frame PlotFrame(const Frame& frame) {
    return {frame.left, frame.baseline, frame.left + frame.width, frame.baseline + frame.height};
}

VectorLayout LayOutVectors(const LinkageFile& file, const Section& section, const QXPost_Module::BranchGrid& grid,
                           const Frame& frame, const VectorOptions& options, float reference) {
    VectorLayout out;
    LayOutVectors(file, section, grid, frame, options, reference, out);
    return out;
}

void LayOutVectors(const LinkageFile& file, const Section& section, const QXPost_Module::BranchGrid& grid,
                   const Frame& frame, const VectorOptions& options, float reference, VectorLayout& out) {
    out.arrows.clear();
    out.cut.Clear();
    out.cutArrows = 0;
    out.markers.clear();
    out.inactive.clear();
    out.arrowsDrawn = false;
    const Branch& br = section.branch;
    if (!frame.Drawable() || grid.KMX() < 1 || section.u.empty()) return;
    const double exag = options.verticalExag;
    out.arrowsDrawn = reference > 0 && Finite(reference) && exag != 0 && Finite(exag);
    const double S = out.arrowsDrawn ? reference / exag : 1;
    const double dir = frame.xPerInch >= 0 ? 1 : -1;
    const FrameClip::Frame plot = PlotFrame(frame);
    // The arrows near the frame, fitted once all are laid out, and how many of the others come before
    // each. Kept from drawing to drawing.
    static thread_local std::vector<Arrow> near;
    static thread_local std::vector<size_t> before;
    near.clear();
    before.clear();
    const int kmx = file.KMX();
    int j = 1;
    for (int i = br.ds + 1; i >= br.us - 1 && j <= grid.LastColumn(); --i, ++j) {
        const float surface = section.Surface(i);
        for (int k = kmx - 1; k >= 2; --k) {
            if (br.Flag(file, k, i) == 0) {
                if (!options.gridActive) {
                    Rect r{frame.X(grid(k, j, 0, 0)), frame.Y(grid(k, j, 0, 1)), frame.X(grid(k, j, 1, 0)),
                           frame.Y(grid(k, j, 1, 1))};
                    if (FrameClip::ClipRect(plot, r.x1, r.y1, r.x2, r.y2)) out.inactive.push_back(r);
                }
                continue;
            }
            const double bottom = br.Bottom(file, k, i), top = br.Top(file, k, i);
            if (!(bottom <= surface)) continue;  // a dry cell
            const double x = frame.X(file.CellDistance(k, i) - br.shift);
            const double y = top < surface ? frame.Y(file.CellElevation(k, i)) : frame.Y((surface + bottom) / 2);
            if (!plot.Holds(x, y)) continue;  // beyond the range the user set
            const double U = section.U(file, k, i), W = section.W(file, k, i);
            const bool lengthVaries = options.scalingMode == 1;
            const double threshold = lengthVaries ? 1e-6 : options.velocityMin;
            if (std::fabs(U) - threshold > 0) {
                if (!out.arrowsDrawn) continue;
                Arrow a;
                if (lengthVaries) {
                    a = {x, y, U / reference, W / S, options.arrowSize};
                } else {
                    const double u = U / reference * dir, v = W / S;
                    a = {x, y, u / 100, v / 100, std::fabs(u) * options.arrowSize};
                }
                // An arrow too short for the engine to give it a head is a speck of shaft that one
                // target shows as a dot and another not at all: the cell gets the slow water's marker,
                // the same on every target.
                if (!Visible(a)) {
                    out.markers.push_back({x, y});
                    continue;
                }
                if (WellInside(plot, a)) {
                    out.arrows.push_back(a);
                } else {
                    near.push_back(a);
                    before.push_back(out.arrows.size());
                }
            } else if (grid(k, j, 1, 1) < surface) {
                out.markers.push_back({x, y});
            }
        }
    }
    FitNearArrows(plot, near, before, out);
}

// ---- Water surface and bottom -------------------------------------------------------------------------

std::vector<Point> SurfaceLine(const LinkageFile& file, const Section& section) {
    const Branch& br = section.branch;
    std::vector<Point> line;
    line.push_back({br.Distance(file, br.ds), section.Surface(br.ds)});
    const int kmx = file.KMX();
    for (int i = br.ds; i >= br.us; --i) {
        int k = 2;
        while (k <= kmx - 1 && br.Top(file, k, i) > section.Surface(i)) ++k;
        if (br.Flag(file, k, i) != 0) line.push_back({br.Distance(file, i), section.Surface(i)});
    }
    return line;
}

std::vector<Point> BottomLine(const LinkageFile& file, const Branch& br) {
    std::vector<Point> line;
    for (int i = br.ds; i >= br.us; --i) {
        int k = file.KMX();
        while (k >= 1 && br.Flag(file, k, i) == 0) --k;
        // A segment without an active cell has no bottom to draw.
        if (k < 1) continue;
        line.push_back({br.Distance(file, i), br.Bottom(file, k, i)});
    }
    return line;
}

// ---- Contoured points ---------------------------------------------------------------------------------

PointSet SectionPoints(const LinkageFile& file, const Section& section) {
    PointSet p;
    SectionPoints(file, section, p);
    return p;
}

void SectionPoints(const LinkageFile& file, const Section& section, PointSet& p) {
    p.x.clear();
    p.y.clear();
    p.z.clear();
    p.xStart = p.xEnd = p.yLow = p.yHigh = p.zMin = p.zMax = 0;
    const Branch& br = section.branch;
    if (section.values.empty()) return;
    const int kmx = file.KMX();
    p.xStart = static_cast<float>(br.Distance(file, br.ds));
    p.xEnd = static_cast<float>(br.Distance(file, br.us - 1));
    // The vertical bounds of the branch shown: its highest top-layer and lowest bottom-layer centre.
    double high = -std::numeric_limits<double>::infinity(), low = std::numeric_limits<double>::infinity();
    for (int i = br.ds; i >= br.us; --i) {
        high = std::max(high, file.CellElevation(1, i));
        low = std::min(low, file.CellElevation(kmx, i));
    }
    p.yHigh = static_cast<float>(high);
    p.yLow = static_cast<float>(low);
    const size_t bound = static_cast<size_t>(br.ds - br.us + 1) * static_cast<size_t>(std::max(kmx - 2, 0));
    p.x.reserve(bound);
    p.y.reserve(bound);
    p.z.reserve(bound);
    float zMin = std::numeric_limits<float>::infinity(), zMax = -std::numeric_limits<float>::infinity();
    for (int i = br.ds; i >= br.us; --i) {
        const float surface = section.Surface(i);
        bool first = true;
        for (int k = 2; k <= kmx - 1; ++k) {
            if (!(br.Top(file, k, i) < surface) || br.Flag(file, k, i) == 0) continue;
            const float z = section.Value(file, k, i);
            p.x.push_back(static_cast<float>(file.CellDistance(k, i) - br.shift));
            // The column's top point lies on the water surface, with the highest submerged cell's value.
            p.y.push_back(first ? surface : static_cast<float>(file.CellElevation(k, i)));
            p.z.push_back(z);
            first = false;
            zMin = std::min(zMin, z);
            zMax = std::max(zMax, z);
        }
    }
    if (!p.Empty()) {
        p.zMin = zMin;
        p.zMax = zMax;
    }
}

void LoadPoints(Contour_Module::ContourEngine& engine, const PointSet& points) {
    engine.DataX = points.x;
    engine.DataY = points.y;
    engine.DataZ = points.z;
    engine.Xmin = std::min(points.xStart, points.xEnd);
    engine.Xmax = std::max(points.xStart, points.xEnd);
    engine.Ymin = points.yLow;
    engine.Ymax = points.yHigh;
    // The surface points can lie above the top layer's centre: the extent holds them too.
    for (const float y : points.y) {
        engine.Ymin = std::min(engine.Ymin, y);
        engine.Ymax = std::max(engine.Ymax, y);
    }
    engine.Zmin = points.zMin;
    engine.Zmax = points.zMax;
}

std::vector<LineLabel> PlaceLineLabels(const std::vector<Point>& P, double width, double spacing) {
    std::vector<LineLabel> labels;
    const size_t count = P.size();
    if (count < 2 || !(spacing > 0)) return labels;
    // cum[q]: the length along the line up to point q (0-based).
    std::vector<double> cum(count, 0.0);
    for (size_t q = 1; q < count; ++q) cum[q] = cum[q - 1] + std::hypot(P[q].x - P[q - 1].x, P[q].y - P[q - 1].y);
    const double total = cum[count - 1];
    const double kHalfPi = 3.14159265358979 / 2;
    double s = 0, next = spacing;
    Point prev = P[0];
    for (size_t q = 1; q < count; ++q) {
        Point cur = P[q];
        s += std::hypot(cur.x - prev.x, cur.y - prev.y);
        if (s >= next) {
            double e = s - next;
            if (cur.x < prev.x) e = -e;
            if (q + 1 >= count) break;  // the crossing falls on the last point: no label
            // A label that would reach past the next point is anchored further along.
            if (s + width / 2 >= cum[q + 1]) {
                while (true) {
                    if (s + width / 2 < cum[q]) break;
                    ++q;
                    if (q + 1 >= count) break;
                    e += cum[q] - cum[q - 1];
                }
                cur = P[q];
            }
            double angle = 0;
            const double dx = prev.x - cur.x;
            if (std::fabs(dx) <= 1e-6) {
                if (std::fabs(prev.y - cur.y) > 1e-6) {
                    angle = kHalfPi;
                    e = 0;
                }
            } else {
                angle = std::atan((prev.y - cur.y) / dx);
            }
            const double degrees = angle * 180 / 3.14159265358979;
            labels.push_back({cur.x - e * std::cos(angle), cur.y - e * std::sin(angle), degrees});
            next += spacing;
            if (width + next > total) next = width + total;
            // Several labels on one long segment.
            while (next < cum[q] && next <= total) {
                double f = cum[q] - next;
                if (cur.x < prev.x) f = -f;
                next += spacing;
                labels.push_back({cur.x - f * std::cos(angle), cur.y - f * std::sin(angle), degrees});
            }
        }
        prev = cur;
    }
    return labels;
}

std::string ValueText(float value, int16_t precisionType, int16_t digits) {
    switch (precisionType) {
        case 0:
            return std::string(General_Utilities::TrimBlanks(General_Utilities::ToText(value)));
        case 1:
            return General_Utilities::ToText(General_Utilities::RoundSignificant(value, digits));
        default:
            return General_Utilities::FormatFixed(value, digits, 0);
    }
}

// ---- The cell query -----------------------------------------------------------------------------------

std::optional<float> ValueAt(const Contour_Module::ContourEngine& engine, double X, double Y) {
    const std::vector<int32_t>& el = engine.Elements();
    const std::vector<float>&nx = engine.NodeX(), &ny = engine.NodeY(), &nz = engine.NodeZ();
    const size_t triangles = el.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
        const auto a = static_cast<size_t>(el[3 * t]), b = static_cast<size_t>(el[3 * t + 1]),
                   c = static_cast<size_t>(el[3 * t + 2]);
        const double xA = nx[a], yA = ny[a], xB = nx[b], yB = ny[b], xC = nx[c], yC = ny[c];
        const double D = (xB - xA) * (yC - yA) - (xC - xA) * (yB - yA);
        if (D == 0 || !Finite(D)) continue;
        const double wa = ((xB - X) * (yC - Y) - (yB - Y) * (xC - X)) / D;
        const double wb = ((xC - X) * (yA - Y) - (xA - X) * (yC - Y)) / D;
        const double wc = ((xA - X) * (yB - Y) - (xB - X) * (yA - Y)) / D;
        // On an edge or a corner counts as inside.
        constexpr double kEdge = -1e-9;
        if (wa < kEdge || wb < kEdge || wc < kEdge) continue;
        return static_cast<float>(wa * nz[a] + wb * nz[b] + wc * nz[c]);
    }
    return std::nullopt;
}

VelocityAnswer VelocityAt(const LinkageFile& file, const Section& section, const QXPost_Module::BranchGrid& grid,
                          double X, double Y) {
    VelocityAnswer answer;
    const Branch& br = section.branch;
    const int kmx = file.KMX();
    if (grid.KMX() < 1 || section.u.empty()) return answer;
    const int columns = std::min(br.ds - br.us + 3, grid.LastColumn());
    int c = 1;
    while (c <= columns && !(grid(1, c, 1, 0) > X)) ++c;
    if (c > columns) {
        answer.kind = VelocityAnswer::Kind::NoColumn;
        return answer;
    }
    const int s = br.ds + 2 - c;
    if (s < 1 || s > file.IMX()) return answer;
    // The first layer wholly below the surface, then down to the layer under the point.
    int k = 2;
    while (k <= kmx - 1 && br.Top(file, k, s) > section.Surface(s)) ++k;
    if (k >= kmx) return answer;
    while (k < kmx - 1 && grid(k, c, 0, 1) >= Y) ++k;
    if (br.Flag(file, k, s) == 0) return answer;
    answer.kind = VelocityAnswer::Kind::Cell;
    answer.segment = s;
    answer.layer = k;
    // The velocities as the file holds them: a fixed width cut small speeds to "-0.00000".
    answer.vx = General_Utilities::ShortestText(section.U(file, k, s));
    answer.vy = General_Utilities::ShortestText(section.W(file, k, s));
    return answer;
}

Extent GridExtent(const QXPost_Module::BranchGrid& grid) {
    Extent e;
    if (grid.KMX() < 1 || grid.LastColumn() < 1) return e;
    e.xMin = e.xMax = grid(1, 1, 0, 0);
    e.yMin = e.yMax = grid(1, 1, 1, 1);
    for (int j = 1; j <= grid.LastColumn(); ++j)
        for (int k = 1; k <= grid.KMX(); ++k) {
            e.xMin = std::min({e.xMin, grid(k, j, 0, 0), grid(k, j, 1, 0)});
            e.xMax = std::max({e.xMax, grid(k, j, 0, 0), grid(k, j, 1, 0)});
            e.yMin = std::min({e.yMin, grid(k, j, 0, 1), grid(k, j, 1, 1)});
            e.yMax = std::max({e.yMax, grid(k, j, 0, 1), grid(k, j, 1, 1)});
        }
    return e;
}

// ---- Measured profiles --------------------------------------------------------------------------------

bool SameTime(float jday, double date, double baseDate, float toleranceHours) {
    return General_Utilities::IsClose(jday, date - baseDate, toleranceHours / 24.0);
}

Loaded<MeasuredPosts> PlaceMeasured(const LinkageReader& reader, const Section& section, const Frame& frame,
                                    const MeasuredInput& in) {
    Loaded<MeasuredPosts> result;
    MeasuredPosts& posts = result.value;
    if (!in.data || !in.data->loaded || !reader.IsOpen()) return result;
    const LinkageFile& file = reader.File();
    const CompareData& data = *in.data;
    const Branch& br = section.branch;
    ProfileComparison comparison;
    const double plotRight = frame.left + frame.width, plotTop = frame.baseline + frame.height;
    const auto insideY = [&](double y) { return y >= frame.baseline && y <= plotTop; };
    for (const MeasuredProfile& profile : data.profiles) {
        const int sn = profile.segment;
        if (sn < br.us || sn > br.ds) continue;
        if (!SameTime(section.jday, profile.date, data.baseDate, in.toleranceHours)) continue;
        const float surface = section.Surface(sn);
        // The segment's bottom for clipping: its lowest active layer from KMX - 1 up.
        int l = file.KMX() - 1;
        while (l >= 2 && br.Flag(file, l, sn) == 0) --l;
        const double bottom = file.CellElevation(l, sn) - file.LayerThickness(file.WaterbodyOfSegment(sn), l) * 0.5;
        for (size_t c = 0; c < data.ColumnCount(); ++c) {
            if (data.columnRow[c] != in.row) continue;
            if (Outcome compared = comparison.Compare(reader, section.record, in.position, sn, surface, profile,
                                                      data, c);
                !compared) {
                result.outcome = compared;
                return result;
            }
            posts.matched = true;
            const double xm = frame.X(br.Distance(file, sn));
            if (xm < frame.left || xm > plotRight) continue;
            for (size_t d = 0; d < profile.DepthCount(); ++d) {
                const float value = data.Value(profile, d, c);
                if (!data.Present(value)) continue;
                const double elevation = surface - profile.depth[d];
                const double y = frame.Y(elevation);
                if (!insideY(y)) continue;
                posts.symbols.push_back({xm, y});
                if (in.clipBottom && !(bottom < elevation)) continue;
                posts.values.push_back({xm, y, value});
            }
        }
    }
    if (const auto stats = comparison.Statistics()) {
        posts.compared = true;
        posts.statistics = *stats;
    }
    return result;
}

// ---- The contour legend -------------------------------------------------------------------------------

std::string LegendNumber(float value, int16_t precisionOption, int16_t precision) {
    if (precisionOption == 0) {
        const std::string text = General_Utilities::ToText(value);
        return value >= 0 ? " " + text : text;
    }
    std::string text = General_Utilities::FormatFixed(value, std::max<int16_t>(precision, 0), 0);
    // "###########.00": the whole digits the number needs, none for a value below 1.
    if (text.rfind("0.", 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0)
        text.erase(1, 1);
    if (precision <= 0 && text.find('.') == std::string::npos) text += ".";
    return text;
}

ContourLegend LayOutContourLegend(const LegendInput& in, const Measure& measure) {
    ContourLegend legend;
    const double s = in.s;
    const std::vector<float>& L = in.levels;
    const size_t n = L.size();
    // The colour bar: a box for every band the plot paints, labelled at the levels it names.
    Contour_Module::ContourSettings major;
    major.MajorInterval = in.majorInterval;
    if (n) major.Levels = {L.front()};
    const bool labelled = in.labelMinor || (in.majorInterval != 0 && Finite(in.majorInterval));
    const bool bar = in.fill && n >= 2 && labelled && L.front() != L.back() &&
                     std::all_of(L.begin(), L.end(), [](float v) { return std::isfinite(v); });
    // Bottom up, the legend runs through the levels in their order, or backwards with the colours
    // reversed; the ramp's first end (lo) is at the bottom either way.
    const auto levelAt = [&](size_t edge) { return in.reverseColors ? L[n - 1 - edge] : L[edge]; };
    const float lo = in.reverseColors ? (n ? L.back() : 0) : (n ? L.front() : 0);
    const float hi = in.reverseColors ? (n ? L.front() : 0) : (n ? L.back() : 0);
    // Without the range clipped, the values before the first level are painted in its colour: a box
    // of its own beyond the first level's end of the bar.
    const bool before = bar && !in.clipRange;
    const size_t bands = bar ? n - 1 : 0;
    const size_t boxes = bands + (before ? 1 : 0);

    std::vector<std::string> labelTexts;
    std::vector<size_t> labelEdges;
    if (bar)
        for (size_t edge = 0; edge < n; ++edge) {
            const float v = levelAt(edge);
            if (!in.labelMinor && !Contour_Module::IsMajorLevel(major, v)) continue;
            labelTexts.push_back(LegendNumber(v, in.precisionOption, in.precision));
            labelEdges.push_back(edge);
        }
    double w0 = 0, w1 = 0;
    for (const std::string& t : labelTexts) {
        w0 = std::max(w0, measure(t, 8, false).first);
        w1 = std::max(w1, measure(t, 8, true).first);
    }
    const double m = 0.25 * s, extra = 0.25 * s;
    const double labelColumn = 0.2 * s + w0;
    const std::string date = "Date: " + in.date;
    const auto [dateW, dateH] = measure(date, 10, true);
    double W = std::max(measure(in.caption, 10, true).first, dateW);
    if (bar) W = std::max(W, 0.05 * s + labelColumn);
    const double h = 1.1 * dateH;
    legend.height = 3 * h;
    legend.width = W + m;
    // A box is an eighth of an inch high, less where the bar would not fit into the room given.
    double b = 0.125 * s;
    if (bar && in.room > 0 && 3 * h + static_cast<double>(boxes) * b + extra > in.room)
        b = std::max((in.room - 3 * h - extra) / static_cast<double>(boxes), 0.005 * s);
    if (bar) legend.height = 3 * h + static_cast<double>(boxes) * b + extra;
    legend.smallest = bar ? std::min(legend.height, 3 * h + static_cast<double>(boxes) * 0.0625 * s + extra)
                          : legend.height;

    const double middle = legend.width / 2;
    double y = 0;
    legend.texts.push_back({in.caption, middle, y, 10, true, 6});
    if (!in.units.empty()) {
        y -= h;
        legend.texts.push_back({in.units, middle, y, 10, true, 6});
    }
    legend.texts.push_back({date, middle, y - h, 10, true, 6});
    if (!bar) return legend;

    const double xb = 0.02;
    // The bar's lowest edge; the box before the first level lies below it when the first level is at
    // the bottom, above the last edge when it is at the top.
    const bool firstAtBottom = !in.reverseColors;
    const double y0 = -legend.height + 0.1 * s + (before && firstAtBottom ? b : 0);
    const auto colour = [&](float v) { return General_Utilities::ValueToColor(v, lo, hi, false, false); };
    if (before && firstAtBottom) legend.boxes.push_back({xb, y0 - b, xb + m, y0, colour(L.front())});
    for (size_t p = 0; p < bands; ++p) {
        // Band p from the bottom lies between levels index i and i + 1 in the levels' order, painted
        // in the colour of the later one.
        const size_t i = in.reverseColors ? n - 2 - p : p;
        const double at = y0 + static_cast<double>(p) * b;
        legend.boxes.push_back({xb, at, xb + m, at + b, colour(L[i + 1])});
    }
    if (before && !firstAtBottom) {
        const double at = y0 + static_cast<double>(bands) * b;
        legend.boxes.push_back({xb, at, xb + m, at + b, colour(L.front())});
    }
    const double xf = xb + w1 + m + 0.2 * s;
    // On boxes squeezed into the room, a label closer than 0.1 in to the one below it would overlap it:
    // it is left out, but the top label stays, in place of the one below it if need be.
    const auto edgeY = [&](size_t j) { return y0 + static_cast<double>(labelEdges[j]) * b; };
    std::vector<size_t> shown;
    for (size_t j = 0; j < labelTexts.size(); ++j) {
        if (!shown.empty() && edgeY(j) - edgeY(shown.back()) < 0.1 * s) {
            if (j + 1 < labelTexts.size()) continue;
            if (shown.size() > 1) shown.pop_back();
        }
        shown.push_back(j);
    }
    for (const size_t j : shown) {
        if (in.precisionOption == 0)
            legend.texts.push_back({labelTexts[j], xb + m + 0.1 * s, edgeY(j), 8, false, 2});
        else
            legend.texts.push_back({labelTexts[j], xf, edgeY(j), 8, false, 8});
    }
    legend.labels = static_cast<int>(shown.size());
    return legend;
}

// ---- The legends' place -------------------------------------------------------------------------------

namespace {

// The y of a page line at x, linear between its points; nothing where the line does not reach.
std::optional<double> LineAt(const std::vector<Point>& line, double x) {
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        if (x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
        return b.x == a.x ? std::max(a.y, b.y) : a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x);
    }
    if (line.size() == 1 && line[0].x == x) return line[0].y;
    return std::nullopt;
}

}  // namespace

LegendSpot LegendPlace(const Frame& f, double width, double height, double smallest,
                       const std::vector<Point>& surface, const std::vector<Point>& bottom,
                       bool underBottom) {
    constexpr double gap = 0.05;
    constexpr int kSlides = 20, kSamples = 24;
    const double right = f.left + f.width - width - gap, left = f.left + gap;
    const double top = f.baseline + f.height - gap, floorY = f.baseline + gap;
    const double low = floorY + height;
    // The water at x, reached a gap beyond: from the bed (or, with nothing clear below it, from the
    // plot's bottom) up to the surface; nothing where the section does not reach.
    struct Water {
        double from = 0, to = 0;
    };
    const auto waterAt = [&](double x) -> std::optional<Water> {
        const std::optional<double> water = LineAt(surface, x);
        if (!water) return std::nullopt;
        double floor = f.baseline;
        if (underBottom)
            if (const std::optional<double> bed = LineAt(bottom, x)) floor = *bed;
        return Water{floor - gap, *water + gap};
    };
    const auto sampleX = [&](double x0, int n) { return x0 + width * n / kSamples; };
    // How much of the section the legend would cover (square inches, by samples across its width).
    const auto covered = [&](Point p) {
        const double y0 = p.y - height, y1 = p.y;
        double area = 0;
        for (int n = 0; n <= kSamples; ++n)
            if (const std::optional<Water> w = waterAt(sampleX(p.x, n)))
                area += std::max(0.0, std::min(y1, w->to) - std::max(y0, w->from));
        return area * width / (kSamples + 1);
    };
    // The height a legend may have at x0 and stay clear of the section: standing on the plot's bottom
    // (its lower edge fixed), or hanging from its top (its upper edge fixed).
    const auto room = [&](double x0, bool standing) {
        double most = standing ? top - floorY : top - f.baseline;
        for (int n = 0; n <= kSamples; ++n) {
            const std::optional<Water> w = waterAt(sampleX(x0, n));
            if (!w || w->to <= w->from) continue;
            if (standing) {
                if (w->to > floorY) most = std::min(most, w->from - floorY);
            } else if (w->from < top) {
                most = std::min(most, top - w->to);
            }
        }
        return std::max(0.0, most);
    };
    if (!(right >= left) || !(top - height >= f.baseline)) {
        // Larger than the plot area: squeezed into it where it may be, else at its top right.
        if (right >= left && smallest < height && top - smallest >= f.baseline)
            return LegendPlace(f, width, top - f.baseline - 1e-9, smallest, surface, bottom, underBottom);
        return {{right, top}, height};
    }
    // Below the bed first, then above the water, each from the right edge leftwards.
    struct Candidate {
        double x;
        bool standing;
    };
    std::vector<Candidate> candidates;
    for (const bool standing : {true, false})
        for (int n = 0; n <= kSlides; ++n)
            candidates.push_back({right - (right - left) * n / kSlides, standing});
    const auto corner = [&](const Candidate& c, double h) {
        return Point{c.x, c.standing ? floorY + h : top};
    };
    std::vector<double> rooms(candidates.size());
    for (size_t n = 0; n < candidates.size(); ++n) {
        rooms[n] = room(candidates[n].x, candidates[n].standing);
        if (rooms[n] >= height) return {corner(candidates[n], height), height};
    }
    // Squeezed, at the first place in the same order that holds it: where the screen's legend stands, as
    // far as the section lets it.
    if (smallest < height)
        for (size_t n = 0; n < candidates.size(); ++n)
            if (rooms[n] >= smallest) return {corner(candidates[n], rooms[n]), rooms[n]};
    Point best{right, top};
    double least = std::numeric_limits<double>::infinity();
    for (const Candidate& c : candidates) {
        const Point p = c.standing ? Point{c.x, low} : Point{c.x, top};
        const double area = covered(p);
        if (area < least - 1e-12) {
            least = area;
            best = p;
        }
    }
    return {best, height};
}

Point KeepInPlot(const Frame& f, Point corner, double width, double height) {
    const double right = f.left + f.width, top = f.baseline + f.height;
    corner.x = std::max(f.left, std::min(corner.x, right - width));
    corner.y = std::min(top, std::max(corner.y, f.baseline + height));
    return corner;
}

// ---- Bands on the screen ------------------------------------------------------------------------------

std::optional<PixelBands> BandsForPixels(std::span<const float> levels, bool clipRange, float lo, float hi) {
    PixelBands b;
    b.bounds = Contour_Module::BandBounds(levels, clipRange);
    if (b.bounds.size() < 2 ||
        std::any_of(b.bounds.begin(), b.bounds.end(), [](float v) { return !std::isfinite(v); }))
        return std::nullopt;
    const bool rising = std::is_sorted(b.bounds.begin(), b.bounds.end());
    if (!rising && !std::is_sorted(b.bounds.rbegin(), b.bounds.rend())) return std::nullopt;
    for (size_t j = 1; j < b.bounds.size(); ++j)
        b.colours.push_back(General_Utilities::ValueToColor(b.bounds[j], lo, hi, false, false));
    if (!rising) {
        std::reverse(b.bounds.begin(), b.bounds.end());
        std::reverse(b.colours.begin(), b.colours.end());
    }
    return b;
}

// ---- Names --------------------------------------------------------------------------------------------

std::string ExportBaseName(Mode mode, const std::string& parameterName, float jday) {
    const std::string day = std::to_string(static_cast<long long>(qx::RoundHalfEven(jday)));
    if (mode == Mode::Vectors) return "Vector_D" + day;
    const std::string_view trimmed = General_Utilities::TrimBlanks(parameterName);
    // Path characters become "_", and so does each ".." (taken from the left).
    std::string name;
    name.reserve(trimmed.size());
    for (size_t i = 0; i < trimmed.size(); ++i) {
        const char ch = trimmed[i];
        if (ch == '.' && i + 1 < trimmed.size() && trimmed[i + 1] == '.') {
            name += '_';
            ++i;
        } else {
            const auto u = static_cast<unsigned char>(ch);
            name += u < 32 || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos ? '_' : ch;
        }
    }
    return "C_" + name + "_D" + day;
}

std::string TimeText(float jday) {
    return General_Utilities::FormatGrouped(jday, 3);
}

}  // namespace LongProfile
