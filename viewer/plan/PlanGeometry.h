// The model grid laid out in plan: every segment of every branch as a quadrilateral in map coordinates.
//
// A linkage file has no map coordinates, only each segment's length DLX and bearing PHI0 (radians
// clockwise from north: a direction t points along (sin t, cos t), east taking the sine) and the way
// branches join (DHS: the segment of another branch a branch flows into; -1 an outlet). The layout
// puts the downstream face of the outlet branch's last segment at the origin and walks every branch
// from its downstream end upstream, segment by segment; a branch that flows into the most upstream
// segment of another continues straight on from that segment's upstream face, any other starts at the
// middle of the side of the segment it joins, on the side its own last segment turns to. The world
// offset (WorldX, WorldY) then moves the whole grid onto a real easting and northing.
//
// The corners of segment i, with direction t, normal n a quarter turn clockwise of t, length L, width
// w and running origin O (the middle of its downstream face):
//
//        1 ---------- 2        upstream face 1-2
//        |  <-- L --> |        side 0-1 towards n, side 2-3 away from it
//        0 -- O ----- 3        downstream face 3-0 (O its middle)
//                               0 = O + (w/2) n, 1 = 0 + L (sin t, cos t), 2 = 1 - w n, 3 = 2 - L (sin t, cos t)
//
// Method and invariants. The connections are walked once per grid (depth first from the outlet, a
// branch's joining branches from its downstream segment up, lower branch numbers first), which fixes
// the outlet, every branch's angle, the order of placement and what cannot be placed: a loop of
// connections is followed once and reported, a branch that no chain of connections links to the
// outlet is not placed (its corners are the world offset) and reported. Along a branch the running
// origin does not depend on widths, so each segment's offset from its branch's origin is computed once;
// widths only move the origins of joining branches (side midpoints), which are kept per layer. A
// segment's corners in any layer then cost a few multiplications, and a drawing whose segments take
// their widths from different layers lays nothing out twice.
//
// "Simple Angle View" (PVOption 1) gives every segment of a branch the branch's angle: the outlet runs
// east (1.5708), a branch joining at the upstream end keeps its parent's angle, any other turns a
// quarter turn towards the side it joins.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "LinkageFile.h"
#include "PlanValues.h"
#include "ViewerSettings.h"

namespace PlanView {

inline constexpr double kPi = 3.14159265358979;

struct PlanPoint {
    double x = 0, y = 0;  // easting and northing (world units), or inches on a drawing
    bool operator==(const PlanPoint&) const = default;
};

// The corners 0 .. 3 of one segment as the table above has them.
using SegmentCorners = std::array<PlanPoint, 4>;

// The settings that change the layout ("Plan View Options" and the project's world offset).
struct PlanLayoutOptions {
    int16_t PVOption = 1;      // 0 "Normal View", 1 "Simple Angle View", 2 "Line View" (laid out as 0)
    bool SegWid_Var = false;   // widths from the cells of the layer (times SegWid_Exag), else SegFixed
    float SegFixed = 2000;     // world units
    double SegWid_Exag = 1;
    float BranchOffset = 0;    // gap between a joining branch and the segment it joins, world units
    double WorldX = 0, WorldY = 0;
};
PlanLayoutOptions LayoutOptionsOf(const ViewerSettings& settings);

class PlanGeometry {
  public:
    // Walks the connections of the file's grid; the file is kept for the geometry's life.
    PlanGeometry(std::shared_ptr<const LinkageFile> file, const PlanLayoutOptions& options);

    const LinkageFile& File() const { return *file_; }
    const std::shared_ptr<const LinkageFile>& SharedFile() const { return file_; }
    const PlanLayoutOptions& Options() const { return options_; }

    // The branch placed at the origin; branch 1 when no branch qualifies (OutletFound false).
    int OutletBranch() const { return outlet_; }
    bool OutletFound() const { return outletFound_; }
    // Each branch's computed direction (a single, radians, bearing); 0 for a branch not placed.
    float BranchAngle(int branch) const { return angles_[static_cast<size_t>(branch)]; }
    bool Placed(int branch) const { return placed_[static_cast<size_t>(branch)] != 0; }
    // Branches that no chain of connections links to the outlet, in number order.
    const std::vector<int>& UnplacedBranches() const { return unplaced_; }
    // Branches met a second time through a loop of connections, in the order met.
    const std::vector<int>& LoopBranches() const { return loops_; }
    // What the user should hear about the grid's connections, one message a line; empty when
    // nothing. The first line of a grid without an outlet is "No model outlet found!  ".
    std::vector<std::string> Problems() const;

    // The width a segment is drawn with when laid out with the widths of `layer` (0 for a layer
    // outside 1 .. KMX with widths by bathymetry).
    float Width(int layer, int segment) const;
    // The middle of the downstream face of a branch's last segment, before the world offset.
    PlanPoint BranchOrigin(int branch, int layer) const;
    // The corners of a segment laid out with the widths of `layer`, world offset included. A segment
    // that no placed branch holds lies at the world offset.
    SegmentCorners Corners(int segment, int layer) const;
    // `SegmentCorners` of every segment 0 .. IMX laid out with the widths of one layer.
    std::vector<SegmentCorners> SetModelCoordinates(int layer) const;

  private:
    struct Segment {
        int branch = 0;              // the placed branch that holds it; 0 none
        double st = 0, ct = 0;       // direction along the branch, upstream
        double sn = 0, cn = 0;       // the normal of its corners
        PlanPoint along;             // running origin less the branch's origin
    };
    struct Join {
        int parent = 0, segment = 0, child = 0;
        enum class Side : uint8_t { Upstream, Towards, Away } side = Side::Upstream;
        double st = 0, ct = 0, sn = 0, cn = 0;  // direction and normal of the gap
    };

    void FindOutlet();
    void WalkConnections();
    void PrepareSegments();
    void PlaceOrigins();
    size_t LayerSlot(int layer) const;
    SegmentCorners RawCorners(int segment, int layer) const;

    std::shared_ptr<const LinkageFile> file_;
    PlanLayoutOptions options_;
    int outlet_ = 1;
    bool outletFound_ = false;
    std::vector<float> angles_;
    std::vector<uint8_t> placed_;
    std::vector<int> unplaced_, loops_;
    std::vector<std::pair<int, int>> loopLinks_;  // (branch met again, the branch it was met from)
    std::vector<Join> joins_;                     // in placement order
    std::vector<Segment> segments_;               // 0 .. IMX
    // Branch origins per width layer: slot 0 for widths of 0 (or fixed widths), slot k for layer k.
    std::vector<std::vector<PlanPoint>> origins_;
};

// The label of a cell record: "K", the layer, ", I", the segment, each number with a blank before it
// when it is not negative ("K 2, I 15").
std::string CellLabel(int layer, int segment);

// One cell of the plan: a segment's four corners from the layout of the layer its value comes from.
struct CellPolygon {
    int branch = 0, segment = 0, layer = 0;
    std::array<PlanPoint, 4> corners;  // X(1..4), Y(1..4): the segment's corners 0 .. 3
    float value = 0;                   // meaningful only when hasValue
    bool hasValue = false;
    std::string Label() const { return CellLabel(layer, segment); }
};

// `CellPolygons`: one record per segment of every branch, branch by branch from 1, each from its
// downstream segment up; each segment laid out with the widths of its own layer (segmentLayers,
// indexed by segment 0 .. IMX). values (indexed by segment, with validity) may be empty.
std::vector<CellPolygon> BuildCellPolygons(const PlanGeometry& geometry, std::span<const int16_t> segmentLayers,
                                           std::span<const float> values = {},
                                           std::span<const uint8_t> valid = {});
// The same into `cells`, whose room is kept for the next drawing.
void BuildCellPolygons(const PlanGeometry& geometry, std::span<const int16_t> segmentLayers,
                       std::span<const float> values, std::span<const uint8_t> valid, std::vector<CellPolygon>& cells);

// The cell records of a drawing from the values of the same file (results, or the layers of grid
// mode); none when the values belong to another file than the geometry.
std::vector<CellPolygon> BuildCellPolygons(const PlanGeometry& geometry, const SegmentValues& values);
void BuildCellPolygons(const PlanGeometry& geometry, const SegmentValues& values, std::vector<CellPolygon>& cells);

// Copies each placed branch's computed angle into the user's table of one slot (1 .. NBR) where the
// entry is still unset (kUnsetAngle); the table is grown to NBR + 1 when shorter.
inline constexpr float kUnsetAngle = -99999.0f;
void FillUnsetAngles(const PlanGeometry& geometry, std::vector<float>& userAngles);

}  // namespace PlanView
