/*
 * Turns the control file's branch links and the bathymetry file's values into the working data,
 * and builds the shapes that the plan and end views draw from it. InitBthData sizes BthWork and
 * nEndOnJoin before LoadBthData fills nBCM with each branch's segments and head segments,
 * normalises the upstream link, marks end-on joins and copies lengths, angles, heights, widths and
 * elevations. BuildPlanShapes then chains each branch's segments as rotated rectangles, places
 * later branches through PlaceBranchStart and makes one width-scaled copy per layer;
 * LayoutShapeList maps any shape list to pixel polygons.
 */
#include "bthCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

#include "Utilities.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace {

// The first structure of a list (1..count, `row` giving structure i and its joining text) that meets
// a branch's first segment `us`: `other` takes the structure's other end and `endOn` whether it
// joins end-on (anything but "LAT", spelled exactly so). False when none does.
template <class RowOf>
bool StructureMeets(int32_t count, RowOf row, int32_t us, int32_t& other, int32_t& endOn) {
    for (int32_t i = 1; i <= count; ++i) {
        const auto [r, joining] = row(i);
        // Either end of the structure may lie on `us`; IDSeg is tried before IUSeg.
        if (r.IDSeg == us)
            other = r.IUSeg;
        else if (r.IUSeg == us)
            other = r.IDSeg;
        else
            continue;
        endOn = joining == "LAT" ? 0 : 1;
        return true;
    }
    return false;
}

// Keeps -1, the mark of no connection, and drops the sign of every other value: -12 gives 12.
int32_t Abs(int32_t v) {
    return v == -1 ? v : static_cast<int32_t>(std::llabs(static_cast<long long>(v)));
}

// A difference of bearings in whole degrees between -359 and 359.
int32_t ReduceDegrees(double d) {
    // fmod keeps the sign of its first argument: -370.4 rounds to -370 and gives -10, while 400
    // gives 40.
    return static_cast<int32_t>(std::fmod(Utilities::RoundHalfEven(d), 360.0));
}

// True for a turn to one side: 90 and -200 choose the first point, while -90 and 200 choose the
// second.
bool ChoosesFirst(int32_t d) {
    return (d >= 0 && d <= 180) || (d >= -360 && d <= -180);
}

}  // namespace

// Half-even rounding clamped to the int32 range; NaN fails the first test and gives the minimum.
// 2.5 gives 2, and 3.5 gives 4.
int32_t bthCommon::Round(double v) {
    const double r = Utilities::RoundHalfEven(v);
    if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double bthCommon::MinOfTwo(double a, double b) {
    return -bthDataStru::MaxOfTwo(-a, -b);
}

// A segment drawn against its branch's direction has its anchor one segment length, Pt[4], back
// from its reference point.
BthPoint bthCommon::Anchor(const SegShape& s) {
    return s.nDir == 1 ? s.RefPt : BthPoint{s.RefPt.x - s.Pt[4].x, s.RefPt.y - s.Pt[4].y};
}

// The box starts as the anchor point alone and grows over the two pairs of corners.
void bthCommon::SetSegBox(SegShape& s) {
    const BthPoint a = Anchor(s);
    s.Box = {a.x, a.y, a.x, a.y};
    bthDataStru::ExtendBox(s.Box, a, s.Pt[0], s.Pt[1]);
    bthDataStru::ExtendBox(s.Box, a, s.Pt[3], s.Pt[2]);
}

// Moves p to the next segment's reference point: forward along Pt[4] for nDir 1, backward
// otherwise, the same offset that Anchor uses.
void bthCommon::AdvanceAlongSeg(BthPoint& p, const SegShape& s) {
    if (s.nDir == 1)
        p = AddPoints(p, s.Pt[4]);
    else
        p = {p.x - s.Pt[4].x, p.y - s.Pt[4].y};
}

void bthCommon::InitBthData(const clsBthFile& bf) {
    nCurLayer = 1;
    nCurBranch = 1;
    nCurSeg = 3;
    nBthNWB = bf.NWB();
    nBthIMX = bf.IMX1();
    nBthKMX = bf.KMX();
    nBthNBR = bf.NBR();
    BthWork.Init(nBthNWB, nBthNBR, nBthIMX, nBthKMX);
    nEndOnJoin.assign(static_cast<size_t>(nBthNBR), 0);
}

// Copies only friction and widths, over the segments and layers both sides hold; the file's
// indices are 1-based, the working data's 0-based.
void bthCommon::TakeWrittenValues(const clsBthFile& bf) {
    const int32_t imx = std::min(BthWork.nIMX, bf.IMX1()), kmx = std::min(BthWork.nKMX, bf.KMX());
    for (int32_t i = 0; i < imx; ++i) {
        BthWork.setFriction(i, bf.Friction(i + 1));
        for (int32_t k = 0; k < kmx; ++k) BthWork.setfB(i, k, bf.Width(i + 1, k + 1));
    }
}

Outcome bthCommon::LoadBthData(const clsControlFile& cf, const clsBthFile& bf) {
    const clsBranches& branches = cf.Branches;
    const int32_t nbr = branches.NumBranch();
    const int32_t nwb = cf.WaterBodies.NumWaterBody();
    // Refuses before writing anything when the control file now has more branches or water bodies,
    // or the file fewer segments or layers, than the working data was sized for.
    if (nbr > BthWork.nBRANCH || nwb > BthWork.nNWB || bf.IMX1() < BthWork.nIMX || bf.KMX() < BthWork.nKMX)
        return Outcome::Refused(
            "The control file's grid has changed since the bathymetry was opened; open "
            "the bathymetry again.");
    for (int32_t w = 1; w <= nwb; ++w) {
        const clsWaterBody& body = cf.WaterBodies.WaterBody(w);
        if (body.BS < 1 || body.BE > nbr || body.BS > body.BE)
            return Outcome::Refused("Water body " + std::to_string(w) + " names branches " +
                                    std::to_string(body.BS) + " to " + std::to_string(body.BE) +
                                    "; the control file has branches 1 to " + std::to_string(nbr) + ".");
    }
    for (int32_t i = 1; i <= nbr; ++i) {
        const clsBranch& br = branches.BRANCH(i);
        // Each branch needs at least one segment and room for its boundary segments US-1 and DS+1
        // inside 1..nIMX.
        if (br.US - 1 < 1 || br.DS + 1 > BthWork.nIMX || br.DS < br.US)
            return Outcome::Refused(
                "Branch " + std::to_string(i) + " runs from segment " + std::to_string(br.US) +
                " to segment " + std::to_string(br.DS) +
                "; with its boundary segments it must lie within the grid's segments 1 to " +
                std::to_string(BthWork.nIMX) + ".");
    }
    // The marks are rebuilt for every branch slot, so slots beyond the control file's branches
    // stay 0.
    nEndOnJoin.assign(static_cast<size_t>(BthWork.nBRANCH), 0);

    for (int32_t i = 1; i <= nbr; ++i) {
        const int32_t r = i - 1;
        const clsBranch& bi = branches.BRANCH(i);
        BthWork.setnBCM(r, 0, bi.US);
        BthWork.setnBCM(r, 1, bi.DS);
        BthWork.setnBCM(r, 2, bi.UHS);
        BthWork.setnBCM(r, 3, bi.DHS);
        // nCardHS keeps the head segments as read, while nBCM columns 2 and 3 may be changed
        // below.
        BthWork.setnCardHS(r, 2, bi.UHS);
        BthWork.setnCardHS(r, 3, bi.DHS);
        int32_t& endOn = nEndOnJoin[static_cast<size_t>(r)];
        endOn = 0;
        // In series with an earlier branch: one flows straight into the other.
        for (int32_t j = 1; j < i; ++j) {
            const clsBranch& bj = branches.BRANCH(j);
            if ((bj.UHS == bi.DS && bi.DHS == bj.US) || (bj.DHS == bi.US && bi.UHS == bj.DS)) {
                endOn = 1;
                break;
            }
        }
        // An upstream head segment below -1 is a link written negative: it becomes positive and
        // end-on, so -12 gives 12.
        if (BthWork.nBCM(r, 2) < -1) {
            BthWork.setnBCM(r, 2, Abs(BthWork.nBCM(r, 2)));
            endOn = 1;
        }
        // 0 means no upstream head segment, so a structure meeting the branch's first segment
        // supplies one.
        if (BthWork.nBCM(r, 2) == 0) {
            // Every list is scanned: a later kind of structure replaces what an earlier one found.
            int32_t other = 0, on = 0;
            // All four calls run, left to right, and each success overwrites `other` and `on`, so
            // a match in the fourth list outranks the third, the third the second, and the second
            // the first.
            const bool found[4] = {
                StructureMeets(
                    cf.Pipes.NumPipe(),
                    [&](int32_t k) { return std::tie(cf.Pipes.Pipe(k), cf.Pipes.Pipe(k).WTHLC_PIPE); }, bi.US,
                    other, on),
                StructureMeets(
                    cf.Gates.NumGate(),
                    [&](int32_t k) { return std::tie(cf.Gates.Gate(k), cf.Gates.Gate(k).WTHLC_GATE); }, bi.US,
                    other, on),
                StructureMeets(
                    cf.Weirs.NumWeir(),
                    [&](int32_t k) { return std::tie(cf.Weirs.Weir(k), cf.Weirs.Weir(k).WTHLC_WEIR); }, bi.US,
                    other, on),
                StructureMeets(
                    cf.WLCs.NumNPU(),
                    [&](int32_t k) { return std::tie(cf.WLCs.NPU(k), cf.WLCs.NPU(k).WTHLC_NPU); }, bi.US,
                    other, on)};
            if (found[0] || found[1] || found[2] || found[3]) {
                BthWork.setnBCM(r, 2, other);
                endOn = on;
            }
        }
        const auto free = [](int32_t v) { return v == 0 || v == -1; };
        // With neither head segment set, an earlier branch whose own head segment is this branch's
        // first or last segment links the two end-on, and this branch's own end takes the link.
        if (free(BthWork.nBCM(r, 2)) && free(BthWork.nBCM(r, 3))) {
            for (int32_t j = 1; j < i; ++j) {
                const clsBranch& bj = branches.BRANCH(j);
                bool found = true;
                if (bj.UHS == bi.US)
                    BthWork.setnBCM(r, 2, bi.US);
                else if (bj.UHS == bi.DS)
                    BthWork.setnBCM(r, 3, bi.DS);
                else if (bj.DHS == bi.US)
                    BthWork.setnBCM(r, 2, bi.US);
                else if (bj.DHS == bi.DS)
                    BthWork.setnBCM(r, 3, bi.DS);
                else
                    found = false;
                if (found) {
                    endOn = 1;
                    break;
                }
                // An earlier branch joining this one's interior: the branch is placed from that one.
                if ((bi.US < bj.UHS && bj.UHS < bi.DS) || (bi.US < bj.DHS && bj.DHS < bi.DS)) break;
            }
        }
    }
    // nWBOfSeg, read below, is built by buildWBofSeg after every branch has been given its water
    // body.
    for (int32_t w = 1; w <= nwb; ++w) {
        const clsWaterBody& body = cf.WaterBodies.WaterBody(w);
        for (int32_t b = body.BS; b <= body.BE; ++b) BthWork.setnWBOfBranch(b - 1, w - 1);
    }
    BthWork.buildWBofSeg();

    const int32_t imx = BthWork.nIMX, kmx = BthWork.nKMX;
    for (int32_t i = 0; i < imx; ++i) {
        BthWork.setfDLX(i, bf.DLX(i + 1));
        BthWork.setfELWS(i, bf.ELWS(i + 1));
        BthWork.setfPHI0(i, bf.PHI0(i + 1));
        BthWork.setFriction(i, bf.Friction(i + 1));
    }
    for (int32_t i = 0; i < imx; ++i) {
        const int32_t w = BthWork.nWBOfSeg(i);
        // Heights belong to water bodies; a segment whose water body is not in the file gets
        // height 0 in every layer.
        const bool known = w >= 0 && w < bf.NWB();
        for (int32_t k = 0; k < kmx; ++k) {
            BthWork.setfH(i, k, known ? bf.Height(w + 1, k + 1) : 0.0f);
            BthWork.setfB(i, k, bf.Width(i + 1, k + 1));
            BthWork.setElev(i, k, bf.Elev(i + 1, k + 1));
        }
    }
    return Outcome::Ok();
}

// Where branch b starts, given q, the width-1 shape of the segment it joins, and the unsigned
// links of every branch.
BthPoint bthCommon::PlaceBranchStart(int32_t b, const SegShape& q, const std::vector<Link>& links) const {
    const Link& me = links[static_cast<size_t>(b)];
    BthPoint c1, c2;
    // An end-on branch starts at the middle of the segment's base edge; any other starts at the
    // middle of one long side, c1 on the +w side or c2 on the -w side, chosen below.
    if (nEndOnJoin[static_cast<size_t>(b)] != 0) {
        c1 = c2 = ScalePoint(0.5f, AddPoints(q.Pt[3], q.Pt[2]));
    } else {
        c1 = ScalePoint(0.5f, AddPoints(q.Pt[0], q.Pt[3]));
        c2 = ScalePoint(0.5f, AddPoints(q.Pt[1], q.Pt[2]));
    }
    // The same shift Anchor applies to a segment drawn against its branch.
    if (q.nDir != 1) {
        c1 = {c1.x - q.Pt[4].x, c1.y - q.Pt[4].y};
        c2 = {c2.x - q.Pt[4].x, c2.y - q.Pt[4].y};
    }
    const auto degrees = [this](int32_t s) {
        // PHI0 is in radians; a segment index outside the grid counts as 0 degrees.
        return s >= 0 && s < BthWork.nIMX ? static_cast<double>(BthWork.fPHI0(s)) * 180.0 / 3.1415926 : 0.0;
    };
    int32_t a = 0;
    BthPoint s;
    // Without an upstream link, the turn from the joined segment's angle to the branch's last
    // segment's angle picks the side, so 30 and 90 give 60 and c1. With one, the turn from the
    // joined segment to the first segment picks, with the sides swapped.
    if (me.UHS <= 0) {
        a = std::abs(me.DHS) - 1;
        const int32_t d = ReduceDegrees(Utilities::RoundHalfEven(degrees(me.DS - 1)) - degrees(a));
        s = ChoosesFirst(d) ? c1 : c2;
    } else {
        a = me.UHS - 1;
        const int32_t d = ReduceDegrees(degrees(me.US - 1) - Utilities::RoundHalfEven(degrees(a)));
        s = ChoosesFirst(d) ? c2 : c1;
    }
    // The point is offset by the start of the first branch whose segments hold segment a, and by
    // q's reference point within that branch.
    for (int32_t c = 0; c < nBthNBR && c < static_cast<int32_t>(PlanShapes.Branches.size()); ++c) {
        const Link& other = links[static_cast<size_t>(c)];
        if (other.US - 1 <= a && a <= other.DS - 1) {
            s = AddPoints(AddPoints(s, PlanShapes.Branches[static_cast<size_t>(c)].StartPt), q.RefPt);
            break;
        }
    }
    return s;
}

void bthCommon::BuildPlanShapes() {
    const int32_t nbr = std::min(nBthNBR, BthWork.nBRANCH);
    const int32_t imx = BthWork.nIMX;
    PlanShapes = ShapeList();
    PlanShapes.Branches.resize(static_cast<size_t>(std::max(nbr, 0)));
    PlanShapes.nBranches = std::max(nbr, 0);
    // PlaceBranchStart reads nEndOnJoin by branch, so the marks must cover every branch shape.
    if (nEndOnJoin.size() < PlanShapes.Branches.size()) nEndOnJoin.resize(PlanShapes.Branches.size(), 0);
    // flat holds each placed segment at width scale 1, by 0-based segment index, for later
    // branches to join.
    std::vector<SegShape> flat(static_cast<size_t>(std::max(imx, 0)) + 1);

    // Connection points without their sign, but -1 (no connection) kept.
    std::vector<Link> links(static_cast<size_t>(std::max(nbr, 0)));
    for (int32_t b = 0; b < nbr; ++b)
        links[static_cast<size_t>(b)] = {Abs(BthWork.nBCM(b, 0)), Abs(BthWork.nBCM(b, 1)),
                                         Abs(BthWork.nBCM(b, 2)), Abs(BthWork.nBCM(b, 3))};

    BthBox listBox;
    for (int32_t b = 0; b < nbr; ++b) {
        const Link& l = links[static_cast<size_t>(b)];
        BranchShape& branch = PlanShapes.Branches[static_cast<size_t>(b)];
        // A branch that ends before it starts, or leaves the grid, is drawn without segments.
        const bool usable = l.US >= 1 && l.DS >= l.US && l.DS <= imx;
        branch.nSegs = usable ? l.DS - l.US + 1 : 0;
        // A branch without an upstream link is laid from its downstream end (nDir 1) and joined by
        // its downstream head segment; any other is laid from its upstream end and joined by its
        // upstream head segment.
        branch.nDir = (l.UHS == 0 || l.UHS == -1) ? 1 : -1;
        // The first branch stays at the origin; a later one is placed only when its head segment
        // lies from 2 to imx.
        if (b > 0) {
            const int32_t hs = std::abs(branch.nDir == 1 ? l.DHS : l.UHS);
            if (hs > 1 && hs <= imx)
                branch.StartPt = PlaceBranchStart(b, flat[static_cast<size_t>(hs - 1)], links);
        }
        branch.Segs.resize(static_cast<size_t>(branch.nSegs));
        BthBox box;
        BthPoint p;
        for (int32_t step = 0; step < branch.nSegs; ++step) {
            // j is the segment's place in the branch: nDir sets the walk order, never the storage
            // order.
            const int32_t j = branch.nDir == 1 ? branch.nSegs - 1 - step : step;
            const int32_t s = l.US + j - 1;
            // Half the width of the second layer, or of the only layer, gives the rectangle's
            // half-width; len is the rounded segment length.
            const int32_t w = Round(BthWork.fB(s, std::min(1, BthWork.nKMX - 1)) / 2.0);
            const int32_t len = Round(BthWork.fDLX(s));
            SegShape shape;
            // Before rotation by PHI0: the corners at plus and minus w at the far end (y len) and
            // at the base (y 0), then Pt[4], the centre of the far end.
            shape.Pt = {BthPoint{w, len}, BthPoint{-w, len}, BthPoint{-w, 0}, BthPoint{w, 0},
                        BthPoint{0, len}};
            shape.RefPt = p;
            shape.nIndex = s;
            shape.nDir = branch.nDir;
            SegShape& placed = branch.Segs[static_cast<size_t>(j)];
            placed = bthDataStru::RotateSegShape(BthWork.fPHI0(s), shape);
            flat[static_cast<size_t>(s)] = bthDataStru::ScaleSegWidth(1.0f, placed);
            box.nRight = Round(bthDataStru::MaxOfTwo(box.nRight, placed.Box.nRight));
            box.nTop = Round(bthDataStru::MaxOfTwo(box.nTop, placed.Box.nTop));
            box.nLeft = Round(MinOfTwo(box.nLeft, placed.Box.nLeft));
            box.nBottom = Round(MinOfTwo(box.nBottom, placed.Box.nBottom));
            AdvanceAlongSeg(p, placed);
        }
        branch.Box = box;
        // The list box joins the branch boxes, each moved by its branch's start.
        listBox.nRight = std::max(listBox.nRight, box.nRight + branch.StartPt.x);
        listBox.nTop = std::max(listBox.nTop, box.nTop + branch.StartPt.y);
        listBox.nLeft = std::min(listBox.nLeft, box.nLeft + branch.StartPt.x);
        listBox.nBottom = std::min(listBox.nBottom, box.nBottom + branch.StartPt.y);
    }
    PlanShapes.Box = listBox;
    PlanShapes.Origin = {};

    const int32_t kmx = std::max(BthWork.nKMX, 0);
    LayerPlanShapes.assign(static_cast<size_t>(kmx), ShapeList());
    // Each layer's copy scales every segment's width by that layer's width over the reference
    // layer's: widths 30 over 20 give 1.5, and a reference below 1e-34 gives 0.
    std::vector<float> ratios(static_cast<size_t>(std::max(imx, 0)) + 1, 0.0f);
    for (int32_t k = 0; k < kmx; ++k) {
        for (int32_t s = 0; s < imx; ++s) {
            const float ref = BthWork.fB(s, std::min(1, kmx - 1));
            ratios[static_cast<size_t>(s)] = std::fabs(ref) < 1e-34f ? 0.0f : BthWork.fB(s, k) / ref;
        }
        LayerPlanShapes[static_cast<size_t>(k)] = bthDataStru::CopyShapeListScaled(ratios, PlanShapes);
    }
}

void bthCommon::BuildEndViewShapes() {
    EndShapes = ShapeList();
    EndShapes.nBranches = 1;
    EndShapes.Branches.resize(1);
    BranchShape& branch = EndShapes.Branches[0];
    const int32_t s = nCurSeg - 1;
    if (s < 0 || s >= BthWork.nIMX) return;  // no such segment: nothing to draw
    const int32_t kmx = BthWork.nKMX;
    branch.nSegs = kmx;
    branch.Segs.resize(static_cast<size_t>(kmx));
    double y = 0, left = 0, right = 0;
    // Layers stack from the bottom layer up, starting at y 0, with heights scaled 100 times
    // against widths and each cell spanning -B to B. Heights of 1 in the bottom layer and 2.5
    // above give cells from 0 to 100 and from 100 to 350.
    for (int32_t k = kmx - 1; k >= 0; --k) {
        const double b = BthWork.fB(s, k);
        const double h = static_cast<double>(BthWork.fH(s, k)) * 100.0;
        const int32_t B = Round(b), H = Round(h);
        SegShape& shape = branch.Segs[static_cast<size_t>(k)];
        shape.Pt = {BthPoint{B, H}, BthPoint{-B, H}, BthPoint{-B, 0}, BthPoint{B, 0}, BthPoint{0, H}};
        shape.RefPt = {0, Round(y)};
        shape.nIndex = k;
        shape.nDir = 1;
        shape.Box = {-B, H, B, 0};
        y = Round(y + h);
        left = Round(MinOfTwo(left, -b));
        right = Round(bthDataStru::MaxOfTwo(right, b));
    }
    branch.StartPt = {};
    branch.nDir = 1;
    branch.Box = {Round(left), Round(y), Round(right), 0};
    EndShapes.Origin = {};
    EndShapes.Box = branch.Box;
}

ShapeDrawing bthCommon::LayoutShapeList(const ShapeList& list, const Colours& colours, bool solid, float zoom,
                                        BthPoint origin, int32_t w, int32_t h, int32_t currentBranch,
                                        int32_t currentIndex) {
    ShapeDrawing out;
    // A picture without area gets an empty drawing.
    if (w <= 0 || h <= 0) return out;
    const BthBox& box = list.Box;
    const double rx = static_cast<double>(box.nRight - box.nLeft) / w;
    const double ry = static_cast<double>(box.nTop - box.nBottom) / h;
    // The larger of the box's units a pixel wins, so at zoom 1 the box fills three quarters of the
    // tighter side. A box 400 wide in 200 pixels and 100 high in 200 gives fit 2 and scale 0.375.
    const double fit = bthDataStru::MaxOfTwo(rx, ry);
    // A box without extent (every length and width 0) is drawn at one unit a pixel.
    const float f = static_cast<float>(0.75 * zoom / (fit > 0 ? fit : 0.75));
    out.scale = f;
    const BthPoint o = AddPoints(origin, list.Origin);
    // The point o sits at the picture's centre, not the box's centre; y grows upward in units and
    // downward in pixels.
    const auto pixel = [&](BthPoint p) {
        return std::array<int32_t, 2>{Round(w / 2.0 + Round(static_cast<double>(f) * p.x)),
                                      Round(h / 2.0 - Round(static_cast<double>(f) * p.y))};
    };
    for (size_t i = 0; i < list.Branches.size(); ++i) {
        const BranchShape& branch = list.Branches[i];
        const uint32_t branchFill =
            static_cast<int32_t>(i) + 1 == currentBranch ? colours.currentBranchFill : colours.branchFill;
        const BthPoint start = AddPoints(o, branch.StartPt);
        for (const SegShape& shape : branch.Segs) {
            // currentIndex is matched against nIndex+1, which is the segment number in plan shapes
            // and the layer number in the end view.
            const uint32_t fill = shape.nIndex + 1 == currentIndex ? colours.currentFill : branchFill;
            const BthPoint a = AddPoints(start, Anchor(shape));
            const auto at = [&](size_t p) { return pixel(AddPoints(a, shape.Pt[p])); };
            const auto anchor = pixel(a);
            // Each segment is drawn as two quadrilaterals split along the line from its anchor to
            // its far end, with its number at the middle of that line.
            out.polygons.push_back({{at(0), at(4), anchor, at(3)}, colours.line, fill, solid});
            out.polygons.push_back({{at(4), at(1), at(2), anchor}, colours.line, fill, solid});
            const auto far = at(4);
            out.labels.push_back({Round((far[0] + anchor[0]) / 2.0), Round((far[1] + anchor[1]) / 2.0),
                                  std::to_string(shape.nIndex + 1)});
        }
    }
    return out;
}
