// The nodes, their order and columns, and the triangles between the columns.
#include "ContourEngine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "Formatting.h"

namespace Contour_Module {

namespace {

// A float's bits turned so that unsigned order is the float order; -0 is taken as +0.
uint32_t OrderedBits(float f) {
    const auto bits = std::bit_cast<uint32_t>(f + 0.0f);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

// Sorts node numbers by key, equal keys keeping their order: a byte-wise radix sort (bytes that all
// keys share are skipped), which takes the hundred thousand nodes of a large section in a few passes.
// keys2 and order2 are the caller's work lists.
void RadixSort(std::vector<uint32_t>& keys, std::vector<int32_t>& order, std::vector<uint32_t>& keys2,
               std::vector<int32_t>& order2) {
    const size_t n = keys.size();
    std::array<std::array<uint32_t, 256>, 4> counts{};
    for (const uint32_t k : keys)
        for (size_t b = 0; b < 4; ++b) ++counts[b][(k >> (8 * b)) & 0xFF];
    keys2.resize(n);
    order2.resize(n);
    for (size_t b = 0; b < 4; ++b) {
        auto& c = counts[b];
        if (std::any_of(c.begin(), c.end(), [n](uint32_t v) { return v == n; })) continue;
        uint32_t sum = 0;
        for (auto& v : c) {
            const uint32_t here = v;
            v = sum;
            sum += here;
        }
        for (size_t i = 0; i < n; ++i) {
            const uint32_t at = c[(keys[i] >> (8 * b)) & 0xFF]++;
            keys2[at] = keys[i];
            order2[at] = order[i];
        }
        keys.swap(keys2);
        order.swap(order2);
    }
}

}  // namespace

Outcome ContourEngine::ContourError(const std::string& text) {
    return Outcome::Refused("Contour Error: " + text);
}

void ContourEngine::ClearElements() {
    elementCount_ = 0;
    elementsWritten_ = false;
    Elements_.clear();
    Boundary_.clear();
}

const std::vector<int32_t>& ContourEngine::Elements() const {
    if (!elementsWritten_) {
        Elements_.resize(3 * static_cast<size_t>(elementCount_));
        int32_t* out = Elements_.data();
        ForEachTriangle([&out](int32_t n1, int32_t n2, int32_t n3) {
            out[0] = n1;
            out[1] = n2;
            out[2] = n3;
            out += 3;
        });
        elementsWritten_ = true;
    }
    return Elements_;
}

void ContourEngine::ResetWork() {
    NodeX_.clear();
    NodeY_.clear();
    NodeZ_.clear();
    SortedNodes_.clear();
    ColumnStart_.clear();
    ClearElements();
    ContourLines_.clear();
    FillRegions_.clear();
    CrossX_.clear();
    CrossY_.clear();
    SegStart_.clear();
    SegEnd_.clear();
}

Outcome ContourEngine::LoadRawNodes() {
    if (DataY.size() != DataX.size() || DataZ.size() != DataX.size())
        return ContourError("the data points have " + std::to_string(DataX.size()) + " distances, " +
                            std::to_string(DataY.size()) + " elevations and " + std::to_string(DataZ.size()) +
                            " values");
    ResetWork();
    NodeX_ = DataX;
    NodeY_ = DataY;
    NodeZ_ = DataZ;
    return Outcome::Ok();
}

Outcome ContourEngine::SortNodes() {
    ClearElements();
    const int32_t n = nNodes();
    // A position that is not a number has no place in the order (and would break the sort).
    for (int32_t i = 0; i < n; ++i)
        if (!std::isfinite(NodeX_[static_cast<size_t>(i)]) || !std::isfinite(NodeY_[static_cast<size_t>(i)]))
            return ContourError("node " + std::to_string(i + 1) + " has no finite distance or elevation");
    // By x first (nodes usually come column by column: then there is nothing to do), then each column
    // from the top down (columns usually come in one direction or the other). Equal nodes keep their
    // number order.
    SortedNodes_.clear();
    SortedNodes_.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) SortedNodes_.push_back(i);
    const auto key = [this](int32_t node) { return OrderedBits(NodeX_[static_cast<size_t>(node)]); };
    bool inOrder = true;
    for (int32_t i = 1; i < n && inOrder; ++i) inOrder = key(i - 1) <= key(i);
    if (!inOrder) {
        std::vector<uint32_t>& keys = sortWork_.keys;
        keys.resize(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) keys[static_cast<size_t>(i)] = key(i);
        RadixSort(keys, SortedNodes_, sortWork_.keys2, sortWork_.order2);
    }
    const auto y = [this](int32_t node) { return NodeY_[static_cast<size_t>(node)] + 0.0f; };
    const auto above = [&](int32_t a, int32_t b) { return y(a) > y(b); };
    for (size_t first = 0; first < SortedNodes_.size();) {
        const uint32_t column = key(SortedNodes_[first]);
        size_t last = first + 1;
        while (last < SortedNodes_.size() && key(SortedNodes_[last]) == column) ++last;
        const auto begin = SortedNodes_.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end = SortedNodes_.begin() + static_cast<std::ptrdiff_t>(last);
        const bool risingStrictly =
            std::adjacent_find(begin, end, [&](int32_t a, int32_t b) { return y(a) >= y(b); }) == end;
        if (risingStrictly)
            std::reverse(begin, end);
        else if (!std::is_sorted(begin, end, above))
            std::stable_sort(begin, end, above);
        first = last;
    }
    return Outcome::Ok();
}

Outcome ContourEngine::GroupColumns() {
    ClearElements();
    ColumnStart_.clear();
    const int32_t n = static_cast<int32_t>(SortedNodes_.size());
    if (n > 0) ColumnStart_.push_back(0);
    for (int32_t j = 1; j < n; ++j)
        if (NodeX_[static_cast<size_t>(SortedNodes_[static_cast<size_t>(j)])] >
            NodeX_[static_cast<size_t>(SortedNodes_[static_cast<size_t>(j) - 1])])
            ColumnStart_.push_back(j);
    if (n > 0) ColumnStart_.push_back(n);
    if (nColumns() < 2) return ContourError("there must be at least 2 groups");
    for (int32_t c = 0; c < nColumns(); ++c)
        if (ColumnStart_[static_cast<size_t>(c) + 1] - ColumnStart_[static_cast<size_t>(c)] >= 2)
            return Outcome::Ok();
    return ContourError("at least one group must contain at least 2 members");
}

// The triangles are not kept as a list while the engine works on them: they follow from the columns
// in a fixed order (ForEachTriangle), and the list is written only when a caller asks for it.
Outcome ContourEngine::BuildElements() {
    ClearElements();
    size_t triangles = 0;
    ForEachTriangle([&triangles](int32_t, int32_t, int32_t) { ++triangles; });
    elementCount_ = static_cast<int32_t>(triangles);
    if (elementCount_ == 0) return ContourError("No elements");
    BuildBoundary();
    return Outcome::Ok();
}

// The outline of the triangles, each edge in the direction its triangle goes round: along the tops of
// the columns from the first to the last, down the last column, back along the lowest nodes and up the
// first column. Columns between the first and the last have triangles on both sides, and a strip
// between two columns has only its top and lowest edges on the outline. Where two neighbouring columns
// have one node each there is no strip: its top and lowest edge are then the same edge, listed once in
// each direction.
void ContourEngine::BuildBoundary() {
    Boundary_.clear();
    const int32_t columns = nColumns();
    if (columns < 2) return;
    const auto node = [this](int32_t c, int32_t k) {
        return SortedNodes_[static_cast<size_t>(ColumnStart_[static_cast<size_t>(c)] + k)];
    };
    const auto count = [this](int32_t c) {
        return ColumnStart_[static_cast<size_t>(c) + 1] - ColumnStart_[static_cast<size_t>(c)];
    };
    const auto edge = [this](int32_t from, int32_t to) {
        Boundary_.push_back(from);
        Boundary_.push_back(to);
    };
    for (int32_t i = 0; i + 1 < columns; ++i) edge(node(i, 0), node(i + 1, 0));
    for (int32_t k = 0; k + 1 < count(columns - 1); ++k) edge(node(columns - 1, k), node(columns - 1, k + 1));
    for (int32_t i = columns - 1; i > 0; --i) edge(node(i, count(i) - 1), node(i - 1, count(i - 1) - 1));
    for (int32_t k = count(0) - 1; k > 0; --k) edge(node(0, k), node(0, k - 1));
}

ContourEngine::Extent ContourEngine::NodeExtent() const {
    Extent e;
    if (NodeX_.empty()) return e;
    const auto [xl, xh] = std::minmax_element(NodeX_.begin(), NodeX_.end());
    const auto [yl, yh] = std::minmax_element(NodeY_.begin(), NodeY_.end());
    e.Xmin = *xl;
    e.Xmax = *xh;
    e.Ymin = *yl;
    e.Ymax = *yh;
    return e;
}

ContourRun ContourEngine::Run(const ContourSettings& settings, bool makeBands) {
    ContourRun run;
    const auto failed = [&run](const Outcome& o) {
        if (o) return false;
        run.Messages.push_back(o.Message());
        return true;
    };
    const Outcome nodes = settings.UseSmoothing ? GridData(settings.nSectors, settings.InvPower,
                                                           settings.nXGrid, settings.nYGrid)
                                                : LoadRawNodes();
    if (failed(nodes) || failed(SortNodes()) || failed(GroupColumns())) {
        run.Stopped = true;
        return run;
    }
    failed(BuildElements());
    failed(TraceContours(settings.Levels));
    if (settings.FillContours && makeBands) failed(BuildFillRegions(settings.Levels, settings.ClipRange));
    return run;
}

}  // namespace Contour_Module
