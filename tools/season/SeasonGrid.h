// The grid of the season sample: a reservoir fed by a river, as one system of two water bodies and
// four branches, and the model input that describes it.
//
//   water body 1, the reservoir (flat layers, comma-separated bathymetry):
//     branch 1  the main body, 30 km; the dam at its downstream end; the river enters at its head
//     branch 2  an arm of 7 km that joins branch 1 11 km above the dam
//   water body 2, the river (layers that follow a sloping bed, fixed-layout bathymetry):
//     branch 3  the river, 40 km, flowing into the head of branch 1
//     branch 4  a creek of 12 km that joins the river 15 km above its mouth
//
// Branch 1 is the reservoir's main body on purpose: the viewer places the headwater gage and the outlet
// on branch 1. Segments are numbered branch by branch with a boundary segment at each end of a branch;
// layers 1 and KMX are boundary layers. Lengths, bearings, beds and widths are smooth functions of the
// distance along a branch, so a coarser grid (the tests' small plan) describes the same system.
//
// Bearings (PHI0) are compass bearings, in radians, from a segment's downstream end to its upstream end:
// the reservoir runs north-east from the dam, the arm leaves it towards the north-west, the river
// meanders on towards the north and north-east, and the creek comes from the east-south-east.
//
// The control file is the bundled example's (examples/qx_con.npt, with its coefficients and constituent
// groups) with the season's grid, branches, water bodies, structures, output segments and file names put
// in. `ReadInputs` then reads the files back as the editor reads them and makes the linkage file's
// geometry from what it read: lengths, bearings, layer heights and widths come from the bathymetry, the
// cell elevations from the editor's layer elevations, so the output matches its input by construction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "LinkageWriter.h"
#include "Outcome.h"

namespace Season {

// How finely the system is cut and how often it is written.
struct Plan {
    int reservoirSegments = 130;
    int armSegments = 40;
    int riverSegments = 90;
    int creekSegments = 36;
    int kmx = 32;
    double yearStep = 1.0;   // days between the records of the first year
    double laterStep = 7.0;  // days between the records of the two later years
    int outflowPerDay = 4;

    // The sample `./run viewer` opens: 304 segments, 32 layers, a record a day.
    static Plan Full() { return {}; }
    // The same system, coarse and short, for tests under the sanitizers.
    static Plan Small() { return {24, 8, 12, 6, 20, 3.0, 56.0, 1}; }
};

enum Branch { kReservoir = 1, kArm = 2, kRiver = 3, kCreek = 4 };

// Physical shape of the system (metres, elevations above the datum).
inline constexpr double kReservoirLength = 30000, kArmLength = 7000, kRiverLength = 40000, kCreekLength = 12000;
inline constexpr double kArmJunction = 11000;    // along branch 1, from the dam
inline constexpr double kCreekJunction = 15000;  // along branch 3, from its mouth
inline constexpr double kDamBottom = 88.0;       // bottom of the reservoir's layers
inline constexpr double kReservoirStack = 36.0;  // its layers 2 .. KMX - 1
inline constexpr double kRiverMouthBed = 119.5;  // bottom of the river's layers at its mouth
inline constexpr double kRiverStack = 15.0;
inline constexpr double kRiverSlope = 0.0006, kCreekSlope = 0.0012;
inline constexpr double kFullPool = 123.2, kWinterPool = 112.0;
inline constexpr double kSpillwayCrest = 123.0, kOutletElevation = 101.0;
// Cell kinds of the linkage file's flags beyond 0 (no cell) and 1 (a standard cell).
inline constexpr int16_t kWithdrawalCell = 2, kOutflowCell = 3, kTributaryCell = 5;
inline constexpr int kStartYear = 2021;

// The design bed of the reservoir and the arm at a distance along the branch from its downstream end.
double ReservoirBed(double along);
double ArmBed(double along);

// The model input: the control file and the bathymetry files of the two water bodies.
struct Inputs {
    std::string control;
    std::string reservoirBathymetry;  // water body 1, comma-separated layout
    std::string riverBathymetry;      // water body 2, fixed layout
};
inline constexpr const char* kControlName = "qx_con.npt";
inline constexpr const char* kReservoirBathymetryName = "bth_reservoir.npt";
inline constexpr const char* kRiverBathymetryName = "bth_river.npt";
inline constexpr const char* kYearName = "season.qxl";
inline constexpr const char* kLaterName = "season_later.qxl";

// The season's control file and bathymetry, built on the example control file `templateText`.
Outcome MakeInputs(const Plan& plan, std::string_view templateText, Inputs& inputs);

// Reads the inputs as the editor reads them and fills the geometry of a linkage file: counts, branches,
// lengths, bearings, layer heights, widths, flags, distances and elevations (no names, no records).
Outcome ReadInputs(const Inputs& inputs, LinkageContent& geometry);

// Where a segment lies: its branch and the distance from the branch's downstream end to its centre.
struct Place {
    int branch = 0;  // 0 for a boundary segment
    double along = 0;
};
std::vector<Place> Places(const LinkageContent& geometry);  // index = segment, 0 unused

// The segment of a branch whose centre lies nearest `along`.
int SegmentAt(const LinkageContent& geometry, int branch, double along);

}  // namespace Season
