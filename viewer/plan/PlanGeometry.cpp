/*
 * Lays out a linkage file's grid in plan coordinates and turns each segment into a quadrilateral
 * for drawing. The constructor runs four steps in a fixed order. FindOutlet picks the root branch.
 * WalkConnections walks depth first from it and fixes each branch's angle, the placed set and the
 * join list. PrepareSegments stores each segment's trigonometry and its offset along its branch,
 * and PlaceOrigins turns the joins into branch origins for each width layer. Corners then adds a
 * segment's stored offset to its branch's origin for one layer, plus the world offset.
 */
#include "PlanGeometry.h"

#include <algorithm>
#include <cmath>

namespace PlanView {

namespace {

constexpr double kQuarter = kPi / 2;      // the quarter turn of joins and of the normal views
constexpr double kShortQuarter = 1.5708;  // the quarter turn of a branch's corners in the simple view

// Builds an English list: {3} gives "3", {3, 7} gives "3 and 7", and {3, 7, 9} gives "3, 7 and 9",
// because only the last separator (n + 1 == size) is " and "; an empty list gives an empty string.
std::string Joined(const std::vector<int>& numbers) {
    std::string text;
    for (size_t n = 0; n < numbers.size(); ++n) {
        if (n > 0) text += n + 1 == numbers.size() ? " and " : ", ";
        text += std::to_string(numbers[n]);
    }
    return text;
}

PlanPoint Mid(const PlanPoint& a, const PlanPoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

// Copies the seven settings that the layout reads into PlanLayoutOptions.
PlanLayoutOptions LayoutOptionsOf(const ViewerSettings& settings) {
    PlanLayoutOptions o;
    o.PVOption = settings.PVOption;
    o.SegWid_Var = settings.SegWid_Var;
    o.SegFixed = settings.SegFixed;
    o.SegWid_Exag = settings.SegWid_Exag;
    o.BranchOffset = settings.BranchOffset;
    o.WorldX = settings.WorldX;
    o.WorldY = settings.WorldY;
    return o;
}

PlanGeometry::PlanGeometry(std::shared_ptr<const LinkageFile> file, const PlanLayoutOptions& options)
    : file_(std::move(file)), options_(options) {
    // Branches are numbered 1 .. NBR and slot 0 is unused, so both tables hold nbr + 1 entries.
    const size_t nbr = static_cast<size_t>(file_->NBR());
    angles_.assign(nbr + 1, 0.0f);
    placed_.assign(nbr + 1, 0);
    // The order is required: the walk starts from outlet_, PrepareSegments reads placed_ and
    // angles_, and PlaceOrigins reads segments_ (through RawCorners) and joins_.
    FindOutlet();
    WalkConnections();
    PrepareSegments();
    PlaceOrigins();
}

void PlanGeometry::FindOutlet() {
    const LinkageFile& f = *file_;
    outletFound_ = false;
    outlet_ = 1;
    // Stops at the first branch that qualifies; when none does, outlet_ stays 1 and the walk still
    // starts from branch 1.
    for (int b = 1; b <= f.NBR() && !outletFound_; ++b) {
        if (f.DHS(b) == 0) {
            // A branch that flows nowhere is the outlet unless another branch starts below it.
            bool headOfAnother = false;
            // UHS is compared by absolute value, so its sign does not matter here.
            for (int c = 1; c <= f.NBR() && !headOfAnother; ++c) headOfAnother = std::abs(f.UHS(c)) == f.DS(b);
            if (!headOfAnother) outlet_ = b, outletFound_ = true;
        } else if (f.DHS(b) == -1) {
            outlet_ = b, outletFound_ = true;
        }
    }
}

void PlanGeometry::WalkConnections() {
    const LinkageFile& f = *file_;
    const int nbr = f.NBR(), imx = f.IMX();
    joins_.clear();
    if (nbr < 1) return;
    // The branches that flow into each segment, lower numbers first.
    std::vector<std::vector<int>> into(static_cast<size_t>(imx) + 1);
    for (int j = 1; j <= nbr; ++j) {
        const int i = f.DHS(j);
        if (i >= 1 && i <= imx) into[static_cast<size_t>(i)].push_back(j);
    }
    // Depth first from the outlet, in the order the branches are placed: a branch's joining branches
    // from its downstream segment up, each placed and followed before the next.
    struct Frame {
        // segment counts down from DS to US of the branch, and next indexes into that segment's
        // list of joining branches.
        int branch, segment;
        size_t next;
    };
    // A quarter turn in bearing terms, so the outlet runs east.
    angles_[static_cast<size_t>(outlet_)] = static_cast<float>(3.1416 / 2);
    placed_[static_cast<size_t>(outlet_)] = 1;
    std::vector<Frame> stack{{outlet_, f.DS(outlet_), 0}};
    while (!stack.empty()) {
        // Taken again on each pass because the push_back below can reallocate the stack.
        Frame& top = stack.back();
        const int b = top.branch;
        // Once segment drops below US, every segment of the branch is done; popping resumes the
        // parent frame where it stopped.
        if (top.segment < f.US(b)) {
            stack.pop_back();
            continue;
        }
        const std::vector<int>& joining = into[static_cast<size_t>(top.segment)];
        if (top.next >= joining.size()) {
            --top.segment;
            top.next = 0;
            continue;
        }
        const int j = joining[top.next++];
        if (j == b) continue;
        if (placed_[static_cast<size_t>(j)]) {
            // Only a loop of connections leads back to a placed branch: it is followed once.
            loops_.push_back(j);
            loopLinks_.emplace_back(j, b);
            continue;
        }
        const int i = top.segment;
        Join join;
        join.parent = b;
        join.segment = i;
        join.child = j;
        const double p = f.PHI0(i), c = f.PHI0(f.DS(j));
        const float parentAngle = angles_[static_cast<size_t>(b)];
        // With p = 0 (north) and the child's last segment at c = 1, c lies in p .. p + pi, so the
        // join is Towards and the child turns a quarter turn clockwise; c = -1 gives Away.
        if (i == f.US(b)) {
            join.side = Join::Side::Upstream;
            angles_[static_cast<size_t>(j)] = parentAngle;
        } else if (p <= c && c <= p + kPi) {
            join.side = Join::Side::Towards;
            angles_[static_cast<size_t>(j)] = static_cast<float>(parentAngle + kQuarter);
        } else {
            join.side = Join::Side::Away;
            angles_[static_cast<size_t>(j)] = static_cast<float>(parentAngle - kQuarter);
        }
        // The gap's direction is the parent's angle in the simple view, otherwise the bearing of
        // the joined segment; sn and cn give its normal.
        const double t = options_.PVOption == 1 ? static_cast<double>(parentAngle) : p;
        join.st = std::sin(t);
        join.ct = std::cos(t);
        join.sn = std::sin(t + kQuarter);
        join.cn = std::cos(t + kQuarter);
        joins_.push_back(join);
        placed_[static_cast<size_t>(j)] = 1;
        // The child's frame starts at its downstream segment, so its whole subtree is placed
        // before the parent's next joiner. joins_ therefore lists every parent before its
        // children, which PlaceOrigins relies on.
        stack.push_back({j, f.DS(j), 0});  // `top` is not used past this point
    }
    // Anything the walk did not reach is unplaced; its segments keep branch 0 and sit at the world
    // offset.
    unplaced_.clear();
    for (int b = 1; b <= nbr; ++b)
        if (!placed_[static_cast<size_t>(b)]) unplaced_.push_back(b);
}

void PlanGeometry::PrepareSegments() {
    const LinkageFile& f = *file_;
    segments_.assign(static_cast<size_t>(f.IMX()) + 1, Segment{});
    for (int b = 1; b <= f.NBR(); ++b) {
        if (!placed_[static_cast<size_t>(b)]) continue;
        PlanPoint along;
        // Works upstream from the downstream segment, whose along is zero, which matches an origin
        // at the middle of its downstream face. For example, a 100-long segment bearing east (st
        // 1, ct 0) moves the next segment's along to (100, 0).
        for (int i = f.DS(b); i >= f.US(b); --i) {
            Segment& s = segments_[static_cast<size_t>(i)];
            if (s.branch != 0) continue;  // a segment two branches claim keeps the first one's place
            s.branch = b;
            double t, normal;
            // In the simple view every segment of a branch shares the branch's angle.
            if (options_.PVOption == 1) {
                t = angles_[static_cast<size_t>(b)];
                normal = t + kShortQuarter;
            } else {
                t = f.PHI0(i);
                normal = t + kQuarter;
            }
            s.st = std::sin(t);
            s.ct = std::cos(t);
            s.sn = std::sin(normal);
            s.cn = std::cos(normal);
            s.along = along;
            const double length = f.DLX(i);
            along.x += length * s.st;
            along.y += length * s.ct;
        }
    }
}

size_t PlanGeometry::LayerSlot(int layer) const {
    // Fixed widths, or a layer outside 1 .. KMX, map to slot 0; origins_ holds only slot 0 when
    // widths are fixed.
    if (!options_.SegWid_Var || layer < 1 || layer > file_->KMX()) return 0;
    return static_cast<size_t>(layer);
}

float PlanGeometry::Width(int layer, int segment) const {
    if (!options_.SegWid_Var) return options_.SegFixed;
    // An out-of-range cell gets width 0, so its quadrilateral collapses onto a line of length L.
    if (layer < 1 || layer > file_->KMX() || segment < 1 || segment > file_->IMX()) return 0.0f;
    return static_cast<float>(options_.SegWid_Exag * file_->CellWidth(layer, segment));
}

void PlanGeometry::PlaceOrigins() {
    const size_t nbr = static_cast<size_t>(file_->NBR());
    const int layers = options_.SegWid_Var ? file_->KMX() : 0;
    origins_.assign(static_cast<size_t>(layers) + 1, std::vector<PlanPoint>(nbr + 1));
    for (int layer = 0; layer <= layers; ++layer) {
        std::vector<PlanPoint>& origin = origins_[static_cast<size_t>(layer)];
        // Joins come parent first, so every parent's origin is known when its branches are placed.
        for (const Join& j : joins_) {
            // The parent's corners use this layer's origins, which are already set because joins_
            // comes parent first; the outlet's origin stays (0, 0).
            const SegmentCorners c = RawCorners(j.segment, layer);
            const double gap = options_.BranchOffset;
            PlanPoint o;
            switch (j.side) {
                // Upstream starts at the middle of face 1-2 and is pushed a further gap along the
                // direction: a gap of 50 with st 1, ct 0 moves it 50 east. Towards uses side 0-1
                // pushed out along the normal, and Away uses side 2-3 pushed against it.
                case Join::Side::Upstream:
                    o = Mid(c[1], c[2]);
                    o.x += gap * j.st;
                    o.y += gap * j.ct;
                    break;
                case Join::Side::Towards:
                    o = Mid(c[0], c[1]);
                    o.x += gap * j.sn;
                    o.y += gap * j.cn;
                    break;
                case Join::Side::Away:
                    o = Mid(c[2], c[3]);
                    o.x -= gap * j.sn;
                    o.y -= gap * j.cn;
                    break;
            }
            origin[static_cast<size_t>(j.child)] = o;
        }
    }
}

PlanPoint PlanGeometry::BranchOrigin(int branch, int layer) const {
    // An out-of-range branch gives (0, 0).
    if (branch < 1 || branch > file_->NBR()) return {};
    return origins_[LayerSlot(layer)][static_cast<size_t>(branch)];
}

SegmentCorners PlanGeometry::RawCorners(int segment, int layer) const {
    SegmentCorners c{};
    // Segment 0 has a slot in segments_ but no branch, so it returns all-zero corners, which
    // Corners moves to the world offset.
    if (segment < 0 || segment > file_->IMX()) return c;
    const Segment& s = segments_[static_cast<size_t>(segment)];
    if (s.branch == 0) return c;
    const PlanPoint& origin = origins_[LayerSlot(layer)][static_cast<size_t>(s.branch)];
    const double ox = origin.x + s.along.x, oy = origin.y + s.along.y;
    // Example: O = (0, 0), w = 2000, normal east (sn 1, cn 0), L = 100 north gives c0 (1000, 0),
    // c1 (1000, 100), c2 (-1000, 100) and c3 (-1000, 0).
    const double half = Width(layer, segment) / 2.0, w = Width(layer, segment);
    const double length = file_->DLX(segment);
    c[0] = {ox + half * s.sn, oy + half * s.cn};
    c[1] = {c[0].x + length * s.st, c[0].y + length * s.ct};
    c[2] = {c[1].x - w * s.sn, c[1].y - w * s.cn};
    c[3] = {c[2].x - length * s.st, c[2].y - length * s.ct};
    return c;
}

SegmentCorners PlanGeometry::Corners(int segment, int layer) const {
    SegmentCorners c = RawCorners(segment, layer);
    for (PlanPoint& p : c) {
        // The world offset is added only here, so BranchOrigin and PlaceOrigins stay in layout
        // coordinates.
        p.x += options_.WorldX;
        p.y += options_.WorldY;
    }
    return c;
}

std::vector<SegmentCorners> PlanGeometry::SetModelCoordinates(int layer) const {
    std::vector<SegmentCorners> corners(static_cast<size_t>(file_->IMX()) + 1);
    // Includes index 0, so the vector lines up with segment numbers.
    for (int i = 0; i <= file_->IMX(); ++i) corners[static_cast<size_t>(i)] = Corners(i, layer);
    return corners;
}

std::vector<std::string> PlanGeometry::Problems() const {
    std::vector<std::string> lines;
    const std::string& path = file_->Path();
    // A grid with no branches reports nothing, not even a missing outlet.
    if (file_->NBR() < 1) return lines;
    if (!outletFound_) lines.push_back("No model outlet found!  ");
    for (const auto& [again, from] : loopLinks_) {
        lines.push_back(path + ": the downstream head segments of the branches form a loop (branch " +
                        std::to_string(again) + " is reached again from branch " + std::to_string(from) +
                        "); each branch of it is placed once.");
    }
    if (!unplaced_.empty()) {
        // For example, unplaced {4, 9} with outlet 1 reads "path: branches 4 and 9 are not
        // connected to the outlet branch 1 and lie at the world offset."
        lines.push_back(path + ": " + (unplaced_.size() == 1 ? "branch " : "branches ") + Joined(unplaced_) +
                        (unplaced_.size() == 1 ? " is" : " are") + " not connected to the outlet branch " +
                        std::to_string(outlet_) + " and " + (unplaced_.size() == 1 ? "lies" : "lie") +
                        " at the world offset.");
    }
    return lines;
}

std::string CellLabel(int layer, int segment) {
    // A negative number gets no blank: CellLabel(-1, 3) gives "K-1, I 3".
    const auto number = [](int v) { return (v >= 0 ? " " : "") + std::to_string(v); };
    return "K" + number(layer) + ", I" + number(segment);
}

std::vector<CellPolygon> BuildCellPolygons(const PlanGeometry& geometry, std::span<const int16_t> segmentLayers,
                                           std::span<const float> values, std::span<const uint8_t> valid) {
    std::vector<CellPolygon> cells;
    BuildCellPolygons(geometry, segmentLayers, values, valid, cells);
    return cells;
}

void BuildCellPolygons(const PlanGeometry& geometry, std::span<const int16_t> segmentLayers,
                       std::span<const float> values, std::span<const uint8_t> valid, std::vector<CellPolygon>& cells) {
    const LinkageFile& f = geometry.File();
    cells.clear();
    size_t count = 0;
    // Counts each branch's segments so the vector reserves its room once; max keeps a branch with
    // DS below US at zero.
    for (int b = 1; b <= f.NBR(); ++b) count += static_cast<size_t>(std::max(0, f.DS(b) - f.US(b) + 1));
    cells.reserve(count);
    for (int b = 1; b <= f.NBR(); ++b) {
        for (int s = f.DS(b); s >= f.US(b); --s) {
            CellPolygon cell;
            cell.branch = b;
            cell.segment = s;
            const size_t at = static_cast<size_t>(s);
            // Falls back to layer 0 when segmentLayers is too short; the corners use that layer's
            // widths.
            cell.layer = at < segmentLayers.size() ? segmentLayers[at] : 0;
            cell.corners = geometry.Corners(s, cell.layer);
            // An empty valid span counts every value as valid; a value past the end of values
            // leaves hasValue false.
            if (at < values.size() && (valid.empty() || (at < valid.size() && valid[at]))) {
                cell.value = values[at];
                cell.hasValue = true;
            }
            cells.push_back(cell);
        }
    }
}

std::vector<CellPolygon> BuildCellPolygons(const PlanGeometry& geometry, const SegmentValues& values) {
    std::vector<CellPolygon> cells;
    BuildCellPolygons(geometry, values, cells);
    return cells;
}

void BuildCellPolygons(const PlanGeometry& geometry, const SegmentValues& values, std::vector<CellPolygon>& cells) {
    // Compares the files by address, not by content.
    if (values.file != &geometry.File()) {
        cells.clear();
        return;
    }
    BuildCellPolygons(geometry, values.layers, values.values, values.valid, cells);
}

void FillUnsetAngles(const PlanGeometry& geometry, std::vector<float>& userAngles) {
    const int nbr = geometry.File().NBR();
    // The table only grows, with the new slots unset. Only the unset entries of placed branches
    // are filled, so angles the user has already set stay as they are.
    if (userAngles.size() < static_cast<size_t>(nbr) + 1) userAngles.resize(static_cast<size_t>(nbr) + 1, kUnsetAngle);
    for (int b = 1; b <= nbr; ++b) {
        float& angle = userAngles[static_cast<size_t>(b)];
        if (angle == kUnsetAngle && geometry.Placed(b)) angle = geometry.BranchAngle(b);
    }
}

}  // namespace PlanView
