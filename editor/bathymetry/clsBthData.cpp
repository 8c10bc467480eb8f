/*
 * The storage of the working copy: bounds-checked, 0-based access into flat vectors, plus sizing,
 * copying, the water-body lookups over the connection matrix, and writing back into the control
 * document and the bathymetry object. Every accessor passes through S, C, B, M or H, which throw
 * std::out_of_range before any vector is indexed. That is why a copy into a too-small target stops
 * part way with an exception. SaveBthData touches the bathymetry object only after the document
 * has accepted its part.
 */
#include "clsBthData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "clsBthFile.h"
#include "clsControlFile.h"

namespace {

[[noreturn]] void OutOfRange(const char* what, int32_t i, int32_t count) {
    throw std::out_of_range(std::string(what) + " index " + std::to_string(i) + " is outside 0.." +
                            std::to_string(count));
}

}  // namespace

size_t clsBthData::S(int32_t i) const {
    // The index must lie in 0..nIMX and also inside dlx_, so counts set by hand without RedimVars
    // cannot index past the vectors.
    if (i < 0 || i > nIMX || static_cast<size_t>(i) >= dlx_.size()) OutOfRange("segment", i, nIMX);
    return static_cast<size_t>(i);
}

size_t clsBthData::C(int32_t i, int32_t k) const {
    const size_t s = S(i);
    if (k < 0 || k > nKMX) OutOfRange("layer", k, nKMX);
    // Cells are stored segment-major with rows of nKMX + 1 cells. With nKMX = 3, cell (2, 1) is at
    // 2 * 4 + 1 = 9.
    return s * static_cast<size_t>(nKMX + 1) + static_cast<size_t>(k);
}

size_t clsBthData::B(int32_t b) const {
    if (b < 0 || b > nBRANCH || static_cast<size_t>(b) >= wbOfBranch_.size())
        OutOfRange("branch", b, nBRANCH);
    return static_cast<size_t>(b);
}

size_t clsBthData::M(int32_t b, int32_t c) const {
    if (c < 0 || c > 4) OutOfRange("connection column", c, 4);
    // Each branch has five columns, so branch index 2, column 3 sits at 2 * 5 + 3 = 13.
    return B(b) * 5 + static_cast<size_t>(c);
}

size_t clsBthData::H(int32_t b, int32_t c) const {
    if (c != 2 && c != 3) OutOfRange("card connection column", c, 3);
    // Only columns 2 and 3 exist here; they are stored at places 0 and 1 of the branch's pair.
    return B(b) * 2 + static_cast<size_t>(c - 2);
}

void clsBthData::Init(int32_t nwb, int32_t nbranch, int32_t nimx, int32_t nkmx) {
    nNWB = nwb;
    nBRANCH = nbranch;
    nIMX = nimx;
    nKMX = nkmx;
    RedimVars();
}

void clsBthData::RedimVars() {
    if (nIMX < 0 || nKMX < 0 || nBRANCH < 0 || nNWB < 0)
        throw std::invalid_argument("a working copy cannot have a negative count");
    const size_t segs = static_cast<size_t>(nIMX) + 1;
    const size_t cells = segs * (static_cast<size_t>(nKMX) + 1);
    const size_t branches = static_cast<size_t>(nBRANCH) + 1;
    // The segment lengths keep their values because they are resized rather than assigned; every
    // other array is refilled with zeros.
    dlx_.resize(segs, 0.0f);
    for (auto* v : {&elws_, &phi0_, &friction_}) v->assign(segs, 0.0f);
    for (auto* v : {&h_, &b_, &elev_}) v->assign(cells, 0.0f);
    wbOfSeg_.assign(segs, 0);
    wbOfBranch_.assign(branches, 0);
    bcm_.assign(branches * 5, 0);
    cardHS_.assign(branches * 2, 0);
}

int32_t clsBthData::nBRofSeg(int32_t s) const {
    int32_t result = 0;
    // Each branch's stored US and DS are widened by one at each end. A later branch that also
    // matches replaces an earlier one, so the highest matching branch is returned, and 0 when
    // nBRANCH is 0.
    for (int32_t b = 1; b <= nBRANCH; ++b)
        if (nBCM(b - 1, 0) - 1 <= s && s <= nBCM(b - 1, 1) + 1) result = b;
    return result;
}

void clsBthData::getStartEndSegOfWB(int32_t wb, int32_t& first, int32_t& last) const {
    first = -1;
    last = -1;
    // Only indices below nIMX are scanned, so the spare element at nIMX is never reported.
    for (int32_t i = 0; i < nIMX; ++i) {
        if (wbOfSeg_[static_cast<size_t>(i)] != wb) continue;
        if (first == -1) first = i;
        if (last < i) last = i;
    }
}

void clsBthData::buildWBofSeg() {
    for (int32_t b = 1; b <= nBRANCH; ++b) {
        // Example: US 2 and DS 5 fill segment numbers 1 to 6, that is indices 0 to 5. Where two
        // branches share an end segment, the later branch's water body stays there.
        const int32_t wb = nWBOfBranch(b - 1);
        // A branch reaching beyond the grid fills only the segments the grid has.
        for (int32_t s = std::max(nBCM(b - 1, 0) - 1, 1); s <= std::min(nBCM(b - 1, 1) + 1, nIMX + 1); ++s)
            wbOfSeg_[static_cast<size_t>(s - 1)] = wb;
    }
}

void clsBthData::CopyTo(clsBthData& target) const {
    // Init resizes the target and clears everything but its segment lengths; the copy then
    // overwrites those too.
    target.Init(nNWB, nBRANCH, nIMX, nKMX);
    CopyToWithoutInit(target);
}

void clsBthData::CopyToWithoutInit(clsBthData& target) const {
    // Only indices 0..nIMX-1 and layers 0..nKMX-1 are copied, so the target's spare elements keep
    // what Init left in them.
    for (int32_t i = 0; i < nIMX; ++i) {
        for (int32_t k = 0; k < nKMX; ++k) {
            target.setfB(i, k, fB(i, k));
            target.setfH(i, k, fH(i, k));
            target.setElev(i, k, Elev(i, k));
        }
        target.setfDLX(i, fDLX(i));
        target.setfELWS(i, fELWS(i));
        target.setfPHI0(i, fPHI0(i));
        target.setFriction(i, Friction(i));
        target.setnWBOfSeg(i, nWBOfSeg(i));
    }
    for (int32_t b = 0; b < nBRANCH; ++b) {
        target.setnWBOfBranch(b, nWBOfBranch(b));
        // Connection column 4 is not copied.
        for (int32_t c = 0; c <= 3; ++c) target.setnBCM(b, c, nBCM(b, c));
        for (int32_t c = 2; c <= 3; ++c) target.setnCardHS(b, c, nCardHS(b, c));
    }
}

Outcome clsBthData::UpdateControlFile(clsControlFile* cf) const {
    if (cf == nullptr) return Outcome::Refused("No Control File given. Cannot Update!");
    // Only the document's own branches are written; branches the working copy has beyond them are
    // left out.
    const int32_t n = cf->Branches.NumBranch();
    if (n > nBRANCH)
        return Outcome::Refused("The control file has " + std::to_string(n) + " branches, the bathymetry " +
                                std::to_string(nBRANCH) + "; open the bathymetry again before editing it.");
    for (int32_t b = 1; b <= n; ++b) {
        clsBranch& br = cf->Branches.BRANCH(b);
        br.US = nBCM(b - 1, 0);
        br.DS = nBCM(b - 1, 1);
        // The card values go back, not the drawn columns 2 and 3 of the matrix.
        br.UHS = nCardHS(b - 1, 2);
        br.DHS = nCardHS(b - 1, 3);
    }
    cf->GlobalParam.setIMX1(nIMX);
    cf->GlobalParam.setKMX(nKMX);
    return Outcome::Ok();
}

void clsBthData::UpdateBthFile(clsBthFile& bf) const {
    // Init keeps the object's layer heights where the old and new counts overlap, but clears its
    // widths and elevations. This is why the elevations read 0 after a save.
    bf.Init(nNWB, nBRANCH, nIMX, nKMX);
    for (int32_t i = 0; i < nIMX; ++i) {
        bf.setDLX(i + 1, fDLX(i));
        bf.setELWS(i + 1, fELWS(i));
        bf.setPHI0(i + 1, fPHI0(i));
        bf.setFriction(i + 1, Friction(i));
    }
    // Heights go per water body: where its segments differ, the highest segment decides.
    for (int32_t k = 0; k < nKMX; ++k) {
        for (int32_t i = 0; i < nIMX; ++i) {
            const int32_t w = nWBOfSeg(i);
            // A segment whose water-body value lies outside 0..nNWB-1 still writes its widths but
            // no heights. Within a water body, the segment with the highest index writes last.
            if (w >= 0 && w < nNWB) bf.setHeight(w + 1, k + 1, fH(i, k));
            bf.setWidth(i + 1, k + 1, fB(i, k));
        }
    }
}

Outcome clsBthData::SaveBthData(clsControlFile* cf, clsBthFile& bf) const {
    // Document and bathymetry object change together or not at all.
    Outcome updated = UpdateControlFile(cf);
    if (updated) UpdateBthFile(bf);
    return updated;
}

void clsBthData::MoveLayersDown(int32_t wb, int32_t n) {
    // n = 0 passes the check and copies every layer onto itself.
    if (n < 0 || n > nKMX - 1) return;
    int32_t first = 0, last = 0;
    getStartEndSegOfWB(wb - 1, first, last);
    if (first < 0) return;
    for (int32_t i = first; i <= last; ++i) {
        // The loop goes from the highest index down, so each source k - n is read before it is
        // overwritten. With nKMX = 5 and n = 2: 5 takes 3, 4 takes 2, and 3 takes 1.
        for (int32_t k = nKMX; k >= n + 1; --k) {
            setfH(i, k, fH(i, k - n));
            setfB(i, k, fB(i, k - n));
        }
        // Index n + 1 already holds the old index 1 (layer 2), so layers 2 to n+1 all receive it.
        // Index 0, the top layer, is never written.
        for (int32_t k = 1; k <= n; ++k) {
            setfH(i, k, fH(i, n + 1));
            setfB(i, k, fB(i, n + 1));
        }
    }
}
