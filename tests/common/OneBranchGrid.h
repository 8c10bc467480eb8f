// A control-file document of one water body with one branch across `segments` segments (the branch
// from segment 2 to segments - 1, its boundary segments at both ends) and `layers` layers, for the
// bathymetry's benchmarks and fuzz target.
#pragma once

#include <cstdint>

#include "clsControlFile.h"

inline void OneBranchGrid(clsControlFile& cf, int32_t segments, int32_t layers, float slope = 0) {
    cf.WaterBodies.setNumWaterBody(1);
    cf.Branches.setNumBranch(1);
    cf.GlobalParam.setIMX1(segments);
    cf.GlobalParam.setKMX(layers);
    clsWaterBody& body = cf.WaterBodies.WaterBody(1);
    body.BS = body.BE = body.JBDN = 1;
    body.EBot = 100;
    cf.Branches.BRANCH(1).US = 2;
    cf.Branches.BRANCH(1).DS = segments - 1;
    cf.Branches.BRANCH(1).Slope = slope;
}
