/*
 * Carries out segment and layer merges and splits on the bathymetry working copy, then renumbers
 * the control file's segment references. MergeSegment checks the range, groups or spreads the old
 * segments and rebuilds the working grid from the backup taken just before. It then remaps the
 * branch ends and heads and passes the shift d to UpdateSegNumsAfterSegMergingSplitting, which
 * sends every reference through updateSegNum. MergeLayerIn does the layer work on any pair of
 * grids: MergeLayer runs it on the working copy, and LayerMergeGrowth runs it on a throwaway copy
 * to measure what ColumnGrowthQuestion asks about. CompleteMerge follows either operation to write
 * the working copy back and reload it.
 */
#include "BthMerge.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Utilities.h"
#include "bthCommon.h"
#include "bthDataStru.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

namespace BthMerge {

const char* const kSegmentNumberWarning =
    "You must check the following files that depend on the segment number: "
    "the wind sheltering (WSC) file(s) and the "
    "shade (SHD) file. "
    "These must be revised externally to this program. The sediment oxygen demand (SOD) values moved with "
    "their segments; a new segment took the mean of the segments it replaced.";

namespace {

// Returned when the two ends of the range lie in different branches, or in no branch at all.
constexpr const char* kBoundarySegments =
    "Your selection contains boundary segments.\nThe merge/split action cannot be performed.";

int32_t MapSeg(int32_t i, int32_t s, int32_t e, int32_t d) {
    // Segment references are whole numbers, so the mapped value is rounded through
    // bthCommon::Round.
    return bthCommon::Round(updateSegNum(i, s, e, d));
}

// A head segment keeps its sign; its segment number is mapped.
int32_t MapHead(int32_t g, int32_t s, int32_t e, int32_t d) {
    // Example: head -7 with s=3, e=4, d=1 maps 7 to 8 and gives -8; a head of 0 stays 0 whenever s
    // is above 0.
    const int32_t sign = g < 0 ? -1 : 1;
    return sign * MapSeg(g < 0 ? -g : g, s, e, d);
}

constexpr double kPi = std::numbers::pi;

// The lower end of the range of 2 pi the grid's angles are written in: [0, 2 pi] when none is
// negative, [-pi, pi] when none is above pi, else [-pi/2, 3 pi/2], where a bearing has always come
// out of a merge. A merged angle in another range than its neighbours' reads as another direction.
double AngleRangeStart(const clsBthData& grid) {
    // lo and hi start at 0, so a grid without segments, or one whose angles are all non-negative,
    // takes the range starting at 0.
    float lo = 0, hi = 0;
    for (int32_t i = 0; i < grid.nIMX; ++i) {
        lo = std::min(lo, grid.fPHI0(i));
        hi = std::max(hi, grid.fPHI0(i));
    }
    if (lo >= 0) return 0;
    if (hi <= kPi) return -kPi;
    return -kPi / 2;
}

// The bearing of the sum of the segments' vectors, at full precision, in the range of 2 pi that
// starts at `rangeStart`.
float Orientation(const std::vector<double>& lengths, const std::vector<double>& angles, double rangeStart) {
    double x = 0, y = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        x += lengths[i] * std::cos(angles[i]);
        y += lengths[i] * std::sin(angles[i]);
    }
    // Axis cases are set by hand: x = 0 gives pi/2 or 3 pi/2 (pi/2 when y is also 0), and y = 0
    // gives 0 or pi. Example: lengths 1 and 1 at 0 and pi/2 sum to (1, 1), giving pi/4; the sum
    // (-1, -1) gives atan2 -3 pi/4, which the loops lift to 5 pi/4 when the range starts at 0.
    double a = x == 0 ? (y >= 0 ? kPi / 2 : 3 * kPi / 2) : y == 0 ? (x > 0 ? 0.0 : kPi) : std::atan2(y, x);
    while (a < rangeStart) a += 2 * kPi;
    while (a > rangeStart + 2 * kPi) a -= 2 * kPi;
    return static_cast<float>(a);
}

float Positive(double w) {
    // Interpolated widths pass through here before they are stored, since a straight line carried
    // past the end centres can drop below zero.
    return static_cast<float>(bthDataStru::MaxOfTwo(w, 0));
}

float TwoPlaces(float w) {
    // Example: 0.125 becomes 12.5, which half-even rounding takes to 12, giving 0.12.
    return static_cast<float>(Utilities::RoundHalfEven(static_cast<double>(w) * 100.0) / 100.0);
}

// Whether the grid would still fit the editor's limits.
Outcome CheckGrid(int32_t imx, int32_t kmx) {
    // The cell count is multiplied in 64 bits so that a large IMX times KMX cannot wrap before it
    // is compared with kMaxCells.
    if (imx < 1 || imx > clsBthFile::kMaxSegments || kmx < 1 || kmx > clsBthFile::kMaxLayers ||
        static_cast<int64_t>(imx) * kmx > clsBthFile::kMaxCells)
        return Outcome::Refused("The grid would have " + std::to_string(imx) + " segments and " +
                                std::to_string(kmx) +
                                " layers, more than the bathymetry editor takes (at most " +
                                std::to_string(clsBthFile::kMaxSegments) + " segments, " +
                                std::to_string(clsBthFile::kMaxLayers) + " layers and " +
                                std::to_string(clsBthFile::kMaxCells) + " cells).");
    return Outcome::Ok();
}

}  // namespace

double updateSegNum(double i, int32_t s, int32_t e, int32_t d) {
    // Inside s..e the offset floor(d (s - i) / (s - e)) grows with the distance of i past s.
    // Example s=5, e=8, d=-2: 5, 6, 7, 8 map to 5, 5, 5, 6, and 9 maps to 7. A split with s=5,
    // e=6, d=2 keeps 5 and sends 6 to 8, the last of the new segments 5..8.
    if (i < s) return i;
    if (i > e) return i + d;
    // A single old segment would divide by zero below; it is shifted instead, so its references
    // land on the last new segment.
    if (s == e) return i + d;
    return i + std::floor(static_cast<double>(d) * (s - i) / static_cast<double>(s - e));
}

void UpdateSegNumsAfterSegMergingSplitting(clsControlFile& cf, int32_t s, int32_t e, int32_t d) {
    // With no shift nothing is touched, and the document is not marked changed.
    if (d == 0) return;
    // Pipes, weirs, gates and the NPU rows each carry an upstream and a downstream segment, mapped
    // alike.
    const auto both = [&](auto& row) {
        row.IUSeg = MapSeg(row.IUSeg, s, e, d);
        row.IDSeg = MapSeg(row.IDSeg, s, e, d);
    };
    for (int32_t p = 1; p <= cf.Pipes.NumPipe(); ++p) both(cf.Pipes.Pipe(p));
    for (int32_t w = 1; w <= cf.Weirs.NumWeir(); ++w) both(cf.Weirs.Weir(w));
    for (int32_t g = 1; g <= cf.Gates.NumGate(); ++g) both(cf.Gates.Gate(g));
    for (int32_t p = 1; p <= cf.WLCs.NumNPU(); ++p) both(cf.WLCs.NPU(p));
    for (int32_t i = 1; i <= cf.IntWeirs.NIW(); ++i)
        cf.IntWeirs.setIWR(i, MapSeg(cf.IntWeirs.IWR(i), s, e, d));
    for (int32_t i = 1; i <= cf.Withdrawals.NWD(); ++i)
        cf.Withdrawals.setIWD(i, MapSeg(cf.Withdrawals.IWD(i), s, e, d));
    for (int32_t i = 1; i <= cf.Tributaries.NTR(); ++i)
        cf.Tributaries.setITR(i, MapSeg(cf.Tributaries.ITR(i), s, e, d));
    clsGlobalParam& gp = cf.GlobalParam;
    for (int32_t i = 1; i <= gp.NITSRS(); ++i)
        gp.setITSR(i, static_cast<float>(updateSegNum(gp.ITSR(i), s, e, d)));
    for (int32_t i = 1; i <= gp.NIKtt(); ++i) gp.setIKtt(i, MapSeg(gp.IKtt(i), s, e, d));
    for (int32_t w = 1; w <= cf.WaterBodies.NumWaterBody(); ++w) {
        clsWaterBody& body = cf.WaterBodies.WaterBody(w);
        for (int32_t j = 1; j <= body.NISnp(); ++j) body.setISnp(j, MapSeg(body.ISnp(j), s, e, d));
        for (int32_t j = 1; j <= body.NIPrf(); ++j) body.setIPrf(j, MapSeg(body.IPrf(j), s, e, d));
        for (int32_t j = 1; j <= body.NISpr(); ++j) body.setISpr(j, MapSeg(body.ISpr(j), s, e, d));
    }
    cf.setbDirty(true);
}

bool ClampSegmentRange(const bthCommon& bc, int32_t& start, int32_t& end) {
    // The grid's first and last segments are left out. Example: IMX 10 and a selection of 1..12
    // give 2..9; a selection of 1..1 gives 2..1 and false.
    start = std::max(bc.nSelStartSeg, 2);
    end = bc.nSelEndSeg >= bc.BthWork.nIMX ? bc.BthWork.nIMX - 1 : bc.nSelEndSeg;
    return end >= start;
}

bool ClampLayerRange(const bthCommon& bc, int32_t& start, int32_t& end) {
    start = std::max(bc.nSelStartLayer, 2);
    end = bc.nSelEndLayer >= bc.BthWork.nKMX ? bc.BthWork.nKMX - 1 : bc.nSelEndLayer;
    return end >= start;
}

Outcome MergeSegment(bthCommon& bc, clsControlFile& cf, int32_t s, int32_t e, int32_t n, int32_t style) {
    clsBthData& work = bc.BthWork;
    // An unsized working copy, or one with fewer branches than the control file, is refused before
    // anything is read.
    if (!work.Sized() || cf.Branches.NumBranch() > work.nBRANCH)
        return Outcome::Refused("The bathymetry is not open for this control file; open it again.");
    const int32_t m0 = e - s + 1;
    if (n < 1 || m0 < 1) return Outcome::Refused("Please specify the number of segments to split/merge!");
    // The same count means nothing to do, which is reported as cancelled rather than as a change.
    if (n == m0) return Outcome::Cancelled();

    // The branch of each end: the last one whose own segments hold it.
    const auto branchOf = [&](int32_t seg) {
        int32_t found = 0;
        for (int32_t b = 1; b <= work.nBRANCH; ++b)
            if (work.nBCM(b - 1, 0) <= seg && seg <= work.nBCM(b - 1, 1)) found = b;
        return found;
    };
    const int32_t branch = branchOf(s);
    // Both ends must lie in the same branch; 0 means a segment in no branch's range.
    if (branch == 0 || branch != branchOf(e) || s < 1 || e > work.nIMX)
        return Outcome::Refused(kBoundarySegments);
    const int32_t us = work.nBCM(branch - 1, 0), ds = work.nBCM(branch - 1, 1);
    // d is negative for a merge and positive for a split; every segment after e moves by it.
    const int32_t d = n - m0;
    const int32_t imx = work.nIMX + d, kmx = work.nKMX;
    if (Outcome grid = CheckGrid(imx, kmx); !grid) return grid;

    const auto L = [&](int32_t i) { return work.fDLX(i - 1); };
    float total = 0;
    for (int32_t i = s; i <= e; ++i) {
        // The test is written as not-greater-than-zero, so a NaN length is refused too.
        if (!(L(i) > 0))
            return Outcome::Refused(
                "Segment " + std::to_string(i) + " has a length (DLX) of " + Utilities::ShortestText(L(i)) +
                "; segments without a length cannot be merged or split. Give it its length first.");
        total += L(i);
    }
    // Every new segment gets length l; the total is kept up to float rounding.
    const float l = total / static_cast<float>(n);

    // Merge groups: new segment m takes old segments g[m-1]+1 .. g[m].
    std::vector<int32_t> g(static_cast<size_t>(n) + 1, s - 1);
    // lastReached turns false only when float rounding leaves the last target just above the
    // summed length after the previous group has already taken e. The last new segment then has no
    // old segments of its own.
    bool lastReached = true;
    if (n < m0) {
        float run = 0;
        int32_t i = s - 1;
        for (int32_t m = 1; m <= n; ++m) {
            const float target = static_cast<float>(m) * l;
            while (run < target && i < e) run += L(++i);
            g[static_cast<size_t>(m)] = i;
            if (run < target && m == n) lastReached = g[static_cast<size_t>(m - 1)] < e;
            // An empty group is refused, except in the rounding case. Example: lengths 10, 10, 100
            // into 2 give l=60; the first group takes all three (run 120), which leaves the second
            // group empty.
            if (g[static_cast<size_t>(m)] == g[static_cast<size_t>(m - 1)] && !(m == n && !lastReached))
                return Outcome::Refused(
                    "Merging segments " + std::to_string(s) + " to " + std::to_string(e) + " into " +
                    std::to_string(n) + " would leave new segment " + std::to_string(s + m - 1) +
                    " without any of the old segments (one old segment is longer than two new "
                    "ones). Choose fewer segments.");
        }
    }

    // From here the old grid is read from bc.BthBackup while work is resized; every earlier
    // refusal leaves the grid as it was.
    bc.BackupBthDataForSegs();
    const clsBthData& old = bc.BthBackup;
    const double angleStart = AngleRangeStart(old);
    // The document holds the sediment oxygen demand by segment (as many values as IMX1 says).
    clsGlobalParam& gp = cf.GlobalParam;
    const int32_t sodCount = gp.IMX1();
    // Segments past the document's SOD count read as 0.
    const auto oldSOD = [&](int32_t i) { return i <= sodCount ? gp.SOD(i) : 0.0f; };
    std::vector<float> sod(static_cast<size_t>(imx) + 1, 0.0f);  // 1-based
    work.Init(old.nNWB, old.nBRANCH, imx, kmx);
    // Numbers are 1-based; only segments before s keep their elevations.
    const auto copySegment = [&](int32_t to, int32_t from, bool elevations) {
        work.setfDLX(to - 1, old.fDLX(from - 1));
        work.setfELWS(to - 1, old.fELWS(from - 1));
        work.setfPHI0(to - 1, old.fPHI0(from - 1));
        work.setFriction(to - 1, old.Friction(from - 1));
        for (int32_t k = 0; k < kmx; ++k) {
            work.setfB(to - 1, k, old.fB(from - 1, k));
            work.setfH(to - 1, k, old.fH(from - 1, k));
            if (elevations) work.setElev(to - 1, k, old.Elev(from - 1, k));
        }
    };
    for (int32_t i = 1; i < s; ++i) {
        copySegment(i, i, true);
        sod[static_cast<size_t>(i)] = oldSOD(i);
    }

    // Length, water surface, friction, sediment oxygen demand and orientation of the new segments.
    const auto means = [&](int32_t from, int32_t to, float& z, float& f, float& demand, float& p) {
        double zs = 0, fs = 0, demands = 0;
        std::vector<double> lengths, angles;
        for (int32_t i = from; i <= to; ++i) {
            zs += old.fELWS(i - 1);
            fs += old.Friction(i - 1);
            demands += oldSOD(i);
            lengths.push_back(old.fDLX(i - 1));
            angles.push_back(old.fPHI0(i - 1));
        }
        const double count = to - from + 1;
        z = static_cast<float>(zs / count);
        f = static_cast<float>(fs / count);
        demand = static_cast<float>(demands / count);
        p = Orientation(lengths, angles, angleStart);
    };
    for (int32_t m = 1; m <= n; ++m) {
        const int32_t at = s + m - 1;
        float z = 0, f = 0, demand = 0, p = 0;
        // A split gives every new segment the means over all of s..e.
        if (n > m0) {
            means(s, e, z, f, demand, p);
        } else if (m == n && !lastReached) {
            z = work.fELWS(at - 2);
            f = work.Friction(at - 2);
            demand = sod[static_cast<size_t>(at - 1)];
            p = work.fPHI0(at - 2);
        } else {
            means(g[static_cast<size_t>(m - 1)] + 1, g[static_cast<size_t>(m)], z, f, demand, p);
        }
        work.setfDLX(at - 1, l);
        work.setfELWS(at - 1, z);
        work.setFriction(at - 1, f);
        work.setfPHI0(at - 1, p);
        sod[static_cast<size_t>(at)] = demand;
    }

    // Centres along the branch from the upstream end of segment s, in single precision.
    const int32_t lastCentre = std::min(ds + 1, old.nIMX);
    std::vector<float> centre(static_cast<size_t>(lastCentre - s + 2), 0.0f);  // c(s-1) .. c(lastCentre)
    const auto c = [&](int32_t i) -> float& { return centre[static_cast<size_t>(i - s + 1)]; };
    // The segment before s is centred half its length upstream, at a negative distance; with s = 1
    // this centre is 0.
    c(s - 1) = s - 1 >= 1 ? -old.fDLX(s - 2) / 2 : 0.0f;
    float run = 0;
    for (int32_t i = s; i <= lastCentre; ++i) {
        c(i) = run + old.fDLX(i - 1) / 2;
        run += old.fDLX(i - 1);
    }
    // Example: l = 5 centres the new segments at 2.5, 7.5, 12.5 and so on.
    const auto newCentre = [&](int32_t m) { return (static_cast<float>(m) - 0.5f) * l; };
    const auto B = [&](int32_t i, int32_t k) { return static_cast<double>(old.fB(i - 1, k)); };

    for (int32_t k = 0; k < kmx; ++k) {
        if (style == Average) {
            float sum = 0, weights = 0;
            for (int32_t i = s; i <= e; ++i) {
                sum += old.fB(i - 1, k) * old.fDLX(i - 1);
                weights += old.fDLX(i - 1);
            }
            for (int32_t m = 1; m <= n; ++m) work.setfB(s + m - 2, k, sum / weights);
        } else if (style == Linear) {
            // Widths follow the line through the widths of s and e at their centres. Example: two
            // old segments of length 10 (centres 5 and 15) split into four (centres 2.5 to 17.5)
            // give t = -0.25, 0.25, 0.75, 1.25, so the outer two are extrapolated.
            const double span = c(e) - c(s);
            for (int32_t m = 1; m <= n; ++m) {
                double w = B(s, k);
                // A single old segment gives a span of 0, so its width goes to every new segment.
                if (m0 > 1) {
                    const double t = (newCentre(m) - c(s)) / span;
                    w = B(s, k) * (1 - t) + B(e, k) * t;
                }
                work.setfB(s + m - 2, k, Positive(w));
            }
        } else {
            int32_t j = s;
            // When the first new centre lies upstream of c(s) and the branch has a segment before
            // s, interpolation starts from that segment.
            if (newCentre(1) < c(s) && us < s) j = s - 1;
            for (int32_t m = 1; m <= n; ++m) {
                const float p = newCentre(m);
                while (j < ds - 1 && p > c(j + 1)) ++j;
                double w = B(us, k);
                // A one-segment branch, or a j with no centre after it, takes the width of the
                // branch's upstream segment.
                if (us != ds && j + 1 <= lastCentre) {
                    const double gap = static_cast<double>(c(j + 1)) - c(j);
                    w = gap > 0 ? B(j, k) * (c(j + 1) - p) / gap + B(j + 1, k) * (p - c(j)) / gap : B(j, k);
                }
                work.setfB(s + m - 2, k, Positive(w));
            }
        }
        // Every new segment takes the layer heights of old segment s.
        for (int32_t m = 1; m <= n; ++m) work.setfH(s + m - 2, k, old.fH(s - 1, k));
    }
    // Segments after the range take the values of their old numbers t - d, without elevations.
    for (int32_t t = s + n; t <= imx; ++t) {
        copySegment(t, t - d, false);
        sod[static_cast<size_t>(t)] = oldSOD(t - d);
    }
    // The list follows the grid's new count here; the write-back sets the same count again.
    gp.setIMX1(imx);
    for (int32_t i = 1; i <= imx; ++i) gp.setSOD(i, sod[static_cast<size_t>(i)]);

    // Branch ends before s stay. An upstream end after s, or a downstream end at or after s, moves
    // by d. Example: with s=5 and d=-2, branch 10..14 becomes 8..12.
    for (int32_t b = 0; b < old.nBRANCH; ++b) {
        const int32_t bus = old.nBCM(b, 0), bds = old.nBCM(b, 1);
        work.setnBCM(b, 0, bus > s ? bus + d : bus);
        work.setnBCM(b, 1, bds < s ? bds : bds + d);
        for (int32_t col = 2; col <= 3; ++col) {
            // Columns 2 and 3 hold signed head segments, so they go through MapHead.
            work.setnBCM(b, col, MapHead(old.nBCM(b, col), s, e, d));
            work.setnCardHS(b, col, MapHead(old.nCardHS(b, col), s, e, d));
        }
        work.setnWBOfBranch(b, old.nWBOfBranch(b));
    }
    work.buildWBofSeg();
    // The backup is taken again from the finished grid before the document's references are
    // renumbered.
    bc.BackupBthDataForSegs();
    UpdateSegNumsAfterSegMergingSplitting(cf, s, e, d);
    return Outcome::Ok();
}

namespace {

// The layer operation on `work`, with `before` as its before copy.
Outcome MergeLayerIn(clsBthData& work, clsBthData& before, int32_t wb, int32_t start, int32_t end, int32_t n,
                     int32_t style) {
    const int32_t kmx = work.nKMX;
    if (!work.Sized()) return Outcome::Refused("The bathymetry is not open.");
    if (start < 2 || end > kmx - 1 || start > end)
        return Outcome::Refused("Only layers 2 to " + std::to_string(kmx - 1) + " can be merged or split.");
    if (n < 1) return Outcome::Refused("Please specify the number of layers to split/merge!");
    const int32_t nOld = end - start + 1;
    if (n == nOld) return Outcome::Cancelled();
    const int32_t kmxNew = kmx - nOld + n;
    // A merge keeps KMX, so the limit is checked against the larger of the old and new counts.
    if (Outcome grid = CheckGrid(work.nIMX, std::max(kmx, kmxNew)); !grid) return grid;
    int32_t first = -1, last = -1;
    // Segment indices here are 0-based; first < 0 means the water body has no segments.
    work.getStartEndSegOfWB(wb - 1, first, last);
    if (first < 0) return Outcome::Refused("Water body " + std::to_string(wb) + " has no segments.");
    // Heights are checked, and read below, on the water body's first segment only; every segment
    // of it gets the same new heights.
    for (int32_t j = start; j <= end; ++j)
        if (!(work.fH(first, j - 1) > 0))
            return Outcome::Refused(
                "Layer " + std::to_string(j) + " of water body " + std::to_string(wb) + " has a height of " +
                Utilities::ShortestText(work.fH(first, j - 1)) +
                "; layers without a height cannot be merged or split. Give it its height first.");

    // The whole grid goes into before first; on a split, work grows to the new KMX and takes the
    // old values back.
    work.CopyTo(before);
    const clsBthData& old = before;
    if (kmxNew > kmx) {
        work.Init(old.nNWB, old.nBRANCH, old.nIMX, kmxNew);
        old.CopyToWithoutInit(work);
    }
    const auto H = [&](int32_t j) { return old.fH(first, j - 1); };
    const auto B = [&](int32_t i, int32_t j) { return old.fB(i, j - 1); };
    float total = 0;
    for (int32_t j = start; j <= end; ++j) total += H(j);
    const float h = total / static_cast<float>(n);
    for (int32_t i = first; i <= last; ++i)
        for (int32_t k = start; k < start + n; ++k) work.setfH(i, k - 1, h);

    // span is the distance between the centres of the first and last old layers. Example: heights
    // 2 and 4 give centres 1 and 4, and span 6 - 1 - 2 = 3. A single old layer measures to the
    // centre of the layer below instead.
    const float span = nOld > 1 ? total - H(start) / 2 - H(end) / 2 : H(start) / 2 + H(start + 1) / 2;
    // Centres of the old layers from the top of the range, down to the layer below it.
    std::vector<float> centre(static_cast<size_t>(nOld) + 1);
    float depth = 0;
    // Layer end+1 exists because end is at most KMX-1.
    for (int32_t j = start; j <= end + 1; ++j) {
        centre[static_cast<size_t>(j - start)] = depth + H(j) / 2;
        depth += H(j);
    }
    const auto c = [&](int32_t j) { return centre[static_cast<size_t>(j - start)]; };

    for (int32_t i = first; i <= last; ++i) {
        if (style == Average) {
            float sum = 0, weights = 0;
            for (int32_t j = start; j <= end; ++j) {
                sum += B(i, j) * H(j);
                weights += H(j);
            }
            for (int32_t k = start; k < start + n; ++k) work.setfB(i, k - 1, sum / weights);
        } else if (style == Linear) {
            const double b1 = B(i, start), b2 = nOld > 1 ? B(i, end) : B(i, start + 1);
            // p is a new centre's distance below the first old centre. Example: heights 2 and 4
            // split into three layers of 2 give p = 0, 2, 4 against a span of 3, so the last layer
            // is extrapolated.
            float p = h / 2 - H(start) / 2;
            for (int32_t k = start; k < start + n; ++k) {
                const double w = (1 - p / span) * b1 + (p / span) * b2;
                work.setfB(i, k - 1, TwoPlaces(Positive(w)));
                p += h / 2 + h / 2;
            }
        } else {
            int32_t j = start;
            for (int32_t k = start; k < start + n; ++k) {
                const float z = (static_cast<float>(k - start) + 0.5f) * h;
                while (j < end && z > c(j + 1)) ++j;
                // gap is half of H(j) plus half of H(j+1); it is above zero because every layer in
                // the range was checked to have a height.
                const double gap = static_cast<double>(c(j + 1)) - c(j);
                const double w = B(i, j) * (c(j + 1) - z) / gap + B(i, j + 1) * (z - c(j)) / gap;
                work.setfB(i, k - 1, TwoPlaces(Positive(w)));
            }
        }
    }

    const int32_t layers = work.nKMX;
    for (int32_t i = first; i <= last; ++i) {
        // Layers below the new range take old layer j = k - n + nOld. On a merge the last nOld - n
        // layers have no old layer and are zeroed; on a split j stays within the old KMX.
        for (int32_t k = start + n; k <= layers; ++k) {
            const int32_t j = k - n + nOld;
            work.setfH(i, k - 1, j <= kmx ? old.fH(i, j - 1) : 0.0f);
            work.setfB(i, k - 1, j <= kmx ? old.fB(i, j - 1) : 0.0f);
        }
        // A range that starts at layer 2, or ends just above the last layer, gives its new height
        // to that boundary layer.
        if (start == 2) work.setfH(i, 0, h);
        if (start + n == layers) work.setfH(i, layers - 1, h);
    }
    for (int32_t w = 1; w <= work.nNWB; ++w)
        if (MovedDown(w, wb, nOld, n)) work.MoveLayersDown(w, std::abs(n - nOld));
    return Outcome::Ok();
}

// A figure of the question: whole numbers with their thousands set off by commas; below 100, up to
// two decimals.
std::string FigureText(double v) {
    if (std::fabs(v) < 100) return Utilities::ShortestText(static_cast<float>(std::round(v * 100) / 100));
    std::string digits = std::to_string(std::llround(std::fabs(v)));
    // Example: 1234567 gets commas at positions 4 and then 1, giving 1,234,567; -2500.4 gives
    // -2,500.
    for (size_t at = digits.size() > 3 ? digits.size() - 3 : 0; at > 0; at = at > 3 ? at - 3 : 0)
        digits.insert(at, ",");
    return (v < 0 ? "-" : "") + digits;
}

std::string Plural(int32_t count, const char* one) {
    // Example: 0 gives "0 layers" and 1 gives "1 layer".
    return std::to_string(count) + " " + one + (count == 1 ? "" : "s");
}

}  // namespace

bool MovedDown(int32_t w, int32_t wb, int32_t nOld, int32_t n) {
    // Equal counts move nothing. Example: in water body 2, merging 3 layers into 1 moves only
    // water body 2, and splitting 1 into 3 moves every other water body.
    return nOld > n ? w == wb : nOld < n && w != wb;
}

Outcome MergeLayer(bthCommon& bc, int32_t wb, int32_t start, int32_t end, int32_t n, int32_t style) {
    // The backup serves as the before copy, so after this call it holds the grid as it was before
    // the operation.
    return MergeLayerIn(bc.BthWork, bc.BthBackup, wb, start, end, n, style);
}

ColumnGrowth LayerMergeGrowth(const clsBthData& work, int32_t wb, int32_t start, int32_t end, int32_t n,
                              int32_t style) {
    ColumnGrowth growth;
    // after is a copy of work, so the working copy stays untouched; when the outcome tests false,
    // the zeroed growth is returned and its Asks is false.
    clsBthData after = work, before;
    if (!MergeLayerIn(after, before, wb, start, end, n, style)) return growth;
    const int32_t nOld = end - start + 1;
    const auto area = [](const clsBthData& grid, int32_t i) {
        double sum = 0;
        for (int32_t k = 0; k < grid.nKMX; ++k) sum += static_cast<double>(grid.fB(i, k)) * grid.fH(i, k);
        return sum;
    };
    growth.layersAdded = std::abs(n - nOld);
    growth.layers = after.nKMX;
    {
        int32_t first = -1, last = -1;
        work.getStartEndSegOfWB(wb - 1, first, last);
        if (first >= 0) {
            // Boundary heights are read on the edited water body's first segment, before and
            // after.
            growth.topBefore = work.fH(first, 0);
            growth.topAfter = after.fH(first, 0);
            growth.bottomBefore = work.fH(first, work.nKMX - 1);
            growth.bottomAfter = after.fH(first, after.nKMX - 1);
        }
    }
    double mostAdded = 0;
    for (int32_t w = 1; w <= work.nNWB; ++w) {
        if (!MovedDown(w, wb, nOld, n)) continue;
        int32_t first = -1, last = -1;
        work.getStartEndSegOfWB(w - 1, first, last);
        // The i >= 0 test skips a water body without segments, whose first is -1.
        for (int32_t i = first; i >= 0 && i <= last; ++i) {
            // Layers 2 .. d + 1 are the copies the column gained at its top.
            double added = 0, rise = 0;
            // Only copied layers that have a width add to the rise.
            for (int32_t k = 1; k <= growth.layersAdded; ++k) {
                added += static_cast<double>(after.fB(i, k)) * after.fH(i, k);
                if (after.fB(i, k) > 0) rise += after.fH(i, k);
            }
            growth.rise = std::max(growth.rise, rise);
            // Strictly greater keeps the first of equal gains; if no segment gains area, segment
            // stays 0.
            if (added > mostAdded) {
                mostAdded = added;
                growth.waterBody = w;
                growth.segment = i + 1;
                growth.areaBefore = area(work, i);
                growth.areaAfter = area(after, i);
            }
        }
    }
    return growth;
}

std::string ColumnGrowthQuestion(const ColumnGrowth& growth, int32_t wb, int32_t start, int32_t end,
                                 int32_t n) {
    const bool merge = n < end - start + 1;
    std::string text = std::string(merge ? "Merging " : "Splitting ") +
                       (start == end ? "layer " + std::to_string(start)
                                     : "layers " + std::to_string(start) + " to " + std::to_string(end)) +
                       " of water body " + std::to_string(wb) + " into " + std::to_string(n);
    const std::string added =
        Plural(growth.layersAdded, "layer") + (growth.layersAdded == 1 ? " is" : " are");
    if (merge)
        text += " keeps the grid's " + Plural(growth.layers, "layer") + ": " + added +
                " added at the top of the water body's column, each a copy of its uppermost active layer.";
    else
        text += " gives the grid " + Plural(growth.layers, "layer") +
                ": to keep their bottoms at the last layer, " + added +
                " added at the top of every other water body's column, each a copy of its uppermost "
                "active layer.";
    if (growth.Grows()) {
        text += " The column's top rises by " + FigureText(growth.rise) + " m";
        // The water body is named only for a split, since a merge moves the edited water body
        // itself.
        if (growth.segment > 0)
            text += ", and the cross-section of segment " + std::to_string(growth.segment) +
                    (merge ? "" : " (water body " + std::to_string(growth.waterBody) + ")") + " grows from " +
                    FigureText(growth.areaBefore) + " to " + FigureText(growth.areaAfter) + " m\u00b2";
        text += ".";
    }
    const auto boundary = [&](const char* which, double before, double after) {
        if (after != before)
            text += std::string(" The boundary layer ") + which + " the column of water body " +
                    std::to_string(wb) + " takes the new layers' height: " + FigureText(before) +
                    " m becomes " + FigureText(after) + " m.";
    };
    boundary("above", growth.topBefore, growth.topAfter);
    boundary("below", growth.bottomBefore, growth.bottomAfter);
    return text + "\n" + (merge ? "Merge the layers?" : "Split the layers?");
}

Outcome CompleteMerge(bthCommon& bc, clsControlFile& cf, clsBthFile& bf) {
    std::string problems;
    // A failed write-back returns at once, before the document is marked changed; later failures
    // are gathered while the reload still runs.
    if (Outcome saved = bc.BthWork.SaveBthData(&cf, bf); !saved) return saved;
    if (Outcome elev = bf.CalcLayerElev(); !elev) problems += elev.Message();
    bc.InitBthData(bf);
    if (Outcome load = bc.LoadBthData(cf, bf); !load)
        problems += (problems.empty() ? "" : "\n") + load.Message();
    cf.setbDirty(true);
    return problems.empty() ? Outcome::Ok() : Outcome::Refused(problems);
}

}  // namespace BthMerge
