// Segment geometry helpers over a loaded linkage file, and the colour ramp of the width classes.
//
// The per-slot model tables live in each slot's `LinkageFile` (counts, branch and water-body tables,
// segment lengths and orientations, cell widths, flags and elevations, and the cell-centre and cell-top
// elevations built at load); these helpers compute from the file they are given, so that no result
// depends on which slot was handled last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "LinkageFile.h"

namespace ModelArrays {

// The water body of a segment (segment > 0: of the first branch whose US - 1 .. DS + 1 holds it, branch
// 1 when none does) or, for segment 0, of the branch; 1 when no water body's BS .. BE holds the branch.
int WaterbodyOf(const LinkageFile& file, int branch, int segment);

// Distance of every segment centre upstream from the downstream end of its branch, for segments
// 0 .. IMX: the downstream boundary segment DS + 1 at minus half its length, then half of each pair of
// neighbouring lengths added upstream, down to the upstream boundary segment US - 1. Segments outside
// every branch stay 0.
std::vector<float> SegmentDistances(const LinkageFile& file);

// Distance units of measured data.
enum DistanceUnits { kRiverMiles = 0, kMetres = 1, kKilometres = 2 };

// The segment of the branch that holds a river distance (in `units`, counted like `mouthRM`, the
// distance of the branch's downstream end): the first segment from US towards DS whose downstream face
// lies at or below the distance; -1 when there is none or the branch does not exist. An unknown unit
// code takes the distance as 0.
int SegmentAtDistance(const LinkageFile& file, float distance, float mouthRM, int branch, int units);

// A colour component (1 .. 3) between ramp stops a and b (1 .. 8) at fraction 0 .. 0.25 of the way,
// snapped to 8 k - 1 and never below 0.
int RampComponent(float fraction, int component, int stopA, int stopB);

// The check of a number typed into an options box.
struct NumberCheck {
    enum class Kind { Accepted, NotNumeric, OutOfRange };
    Kind kind = Kind::NotNumeric;
    float value = -999.0f;  // the number, or -999 when not numeric
    std::string message;    // NotNumeric: the message; OutOfRange: a Yes/No question (Yes keeps the number)
};
NumberCheck ValidateNumber(std::string_view text, float minimum, float maximum);

}  // namespace ModelArrays
