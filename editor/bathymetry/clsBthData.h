// The working copy of the whole grid's bathymetry that the bathymetry editor edits: per-segment
// length, water-surface elevation, angle and friction; per-cell layer height, width and top
// elevation; the Branch Connection Matrix; and the water body of every segment and branch.
//
// Unlike the file object it is 0-based: segment s at index s-1, layer k at k-1, branch b at b-1, and
// a water body w is stored as the value w-1. Layer heights are held per segment (every segment of a
// water body carries its water body's heights). Every array runs from index 0 to its count, one
// element more than the count, which is never loaded or saved.
//
// The connection matrix holds, per branch, US and DS and the segments its two ends are drawn against
// (columns 2 and 3). Loading may derive those two from the structures and the other branches, so the
// branch card's own UHS and DHS are kept beside them and are what goes back into the control file:
// a derived drawing point never becomes a card value.
#pragma once

#include <cstdint>
#include <vector>

#include "Outcome.h"

class clsBthFile;
class clsControlFile;

class clsBthData {
  public:
    int32_t nIMX = 0;     // segments
    int32_t nKMX = 0;     // layers
    int32_t nBRANCH = 0;  // branches
    int32_t nNWB = 0;     // water bodies

    // Sets the counts and sizes every array (RedimVars).
    void Init(int32_t nwb, int32_t nbranch, int32_t nimx, int32_t nkmx);
    // Sizes every array from the counts: the segment lengths keep their values within the new
    // bounds, everything else is cleared.
    void RedimVars();
    bool Sized() const { return !dlx_.empty(); }

    // Element accessors; an index outside 0..count is std::out_of_range.
    float fDLX(int32_t i) const { return dlx_[S(i)]; }
    void setfDLX(int32_t i, float v) { dlx_[S(i)] = v; }
    float fELWS(int32_t i) const { return elws_[S(i)]; }
    void setfELWS(int32_t i, float v) { elws_[S(i)] = v; }
    float fPHI0(int32_t i) const { return phi0_[S(i)]; }
    void setfPHI0(int32_t i, float v) { phi0_[S(i)] = v; }
    float Friction(int32_t i) const { return friction_[S(i)]; }
    void setFriction(int32_t i, float v) { friction_[S(i)] = v; }
    float fH(int32_t i, int32_t k) const { return h_[C(i, k)]; }
    void setfH(int32_t i, int32_t k, float v) { h_[C(i, k)] = v; }
    float fB(int32_t i, int32_t k) const { return b_[C(i, k)]; }
    void setfB(int32_t i, int32_t k, float v) { b_[C(i, k)] = v; }
    float Elev(int32_t i, int32_t k) const { return elev_[C(i, k)]; }
    void setElev(int32_t i, int32_t k, float v) { elev_[C(i, k)] = v; }
    int32_t nWBOfSeg(int32_t i) const { return wbOfSeg_[S(i)]; }
    void setnWBOfSeg(int32_t i, int32_t v) { wbOfSeg_[S(i)] = v; }
    int32_t nWBOfBranch(int32_t b) const { return wbOfBranch_[B(b)]; }
    void setnWBOfBranch(int32_t b, int32_t v) { wbOfBranch_[B(b)] = v; }
    // Columns 0 US, 1 DS, 2 UHS, 3 DHS (as drawn), 4 unused.
    int32_t nBCM(int32_t b, int32_t c) const { return bcm_[M(b, c)]; }
    void setnBCM(int32_t b, int32_t c, int32_t v) { bcm_[M(b, c)] = v; }
    // The branch card's own UHS (column 2) and DHS (column 3), as the control file holds them.
    int32_t nCardHS(int32_t b, int32_t c) const { return cardHS_[H(b, c)]; }
    void setnCardHS(int32_t b, int32_t c, int32_t v) { cardHS_[H(b, c)] = v; }

    // The branch (1-based) whose segments US-1 .. DS+1 contain segment number s; the highest such
    // branch, 0 when there is none.
    int32_t nBRofSeg(int32_t s) const;
    // First and last segment index of water-body index wb; (-1, -1) when it has no segment.
    void getStartEndSegOfWB(int32_t wb, int32_t& first, int32_t& last) const;
    // Fills the water body of every segment US-1 .. DS+1 of every branch from its branch.
    void buildWBofSeg();

    // Makes `target` an equal copy.
    void CopyTo(clsBthData& target) const;
    // Copies this object's used ranges into `target` without sizing it; the target's other elements
    // keep their values. A smaller target is std::out_of_range, with what was copied before kept.
    void CopyToWithoutInit(clsBthData& target) const;

    // Writes the working copy back: the branches' segments and card connections, IMX1 and KMX into
    // the document, the segment and cell values into the bathymetry object (whose elevations are
    // then 0 until they are computed again). When the document refuses, the object is left alone too.
    Outcome SaveBthData(clsControlFile* cf, clsBthFile& bf) const;
    // The document part of SaveBthData. Refused, with nothing written, when the document has more
    // branches than the working copy.
    Outcome UpdateControlFile(clsControlFile* cf) const;
    void UpdateBthFile(clsBthFile& bf) const;

    // Moves water body wb's (1-based) layers down by n in every one of its segments: layer L takes
    // the old layer L-n for L >= n+2, and layers 2 .. n+1 all take the old layer 2. The top layer and
    // the elevations are not touched. Nothing happens for n outside 0..nKMX-1 or a water body
    // without segments.
    void MoveLayersDown(int32_t wb, int32_t n);

  private:
    size_t S(int32_t i) const;
    size_t C(int32_t i, int32_t k) const;
    size_t B(int32_t b) const;
    size_t M(int32_t b, int32_t c) const;
    size_t H(int32_t b, int32_t c) const;

    std::vector<float> dlx_, elws_, phi0_, friction_;
    std::vector<float> h_, b_, elev_;  // (nIMX + 1) x (nKMX + 1), segment first
    std::vector<int32_t> wbOfSeg_, wbOfBranch_;
    std::vector<int32_t> bcm_;     // (nBRANCH + 1) x 5
    std::vector<int32_t> cardHS_;  // (nBRANCH + 1) x 2
};
