// Small grids for the bathymetry tests: a control-file document with the given water bodies and
// branches, and a bathymetry object bound to it with values that differ from cell to cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bthCommon.h"
#include "clsBthFile.h"
#include "clsControlFile.h"

struct TestBranch {
    int32_t us, ds, uhs = 0, dhs = 0;
    float slope = 0;
};
struct TestWaterBody {
    int32_t bs, be, jbdn;
    float ebot = 100;
};

inline void MakeGrid(clsControlFile& cf, const std::vector<TestWaterBody>& wbs,
                     const std::vector<TestBranch>& brs, int32_t imx, int32_t kmx) {
    const int32_t nwb = static_cast<int32_t>(wbs.size()), nbr = static_cast<int32_t>(brs.size());
    cf.WaterBodies.setNumWaterBody(nwb);
    cf.Branches.setNumBranch(nbr);
    cf.GlobalParam.setNWB(nwb);
    cf.GlobalParam.setNBR(nbr);
    cf.GlobalParam.setIMX1(imx);
    cf.GlobalParam.setKMX(kmx);
    for (int32_t w = 1; w <= nwb; ++w) {
        clsWaterBody& body = cf.WaterBodies.WaterBody(w);
        const TestWaterBody& given = wbs[static_cast<size_t>(w - 1)];
        body.BS = given.bs;
        body.BE = given.be;
        body.JBDN = given.jbdn;
        body.EBot = given.ebot;
    }
    for (int32_t b = 1; b <= nbr; ++b) {
        clsBranch& br = cf.Branches.BRANCH(b);
        const TestBranch& given = brs[static_cast<size_t>(b - 1)];
        br.US = given.us;
        br.DS = given.ds;
        br.UHS = given.uhs;
        br.DHS = given.dhs;
        br.signUHS = given.uhs > 0 ? 1 : given.uhs < 0 ? -1 : 0;
        br.signDHS = given.dhs > 0 ? 1 : given.dhs < 0 ? -1 : 0;
        br.Slope = given.slope;
    }
}

// A value for every segment and cell that tells them apart, with 8-column texts that read back
// exactly.
inline void FillBathymetry(clsBthFile& bf) {
    for (int32_t i = 1; i <= bf.IMX1(); ++i) {
        bf.setDLX(i, 100.0f + 10.0f * static_cast<float>(i));
        bf.setELWS(i, 150.25f);
        bf.setPHI0(i, 0.5f + 0.01f * static_cast<float>(i));
        bf.setFriction(i, 0.04f);
        for (int32_t k = 1; k <= bf.KMX(); ++k)
            bf.setWidth(i, k,
                        k == 1 ? 0.0f : 200.0f - 2.0f * static_cast<float>(k) + 0.5f * static_cast<float>(i));
    }
    for (int32_t w = 1; w <= bf.NWB(); ++w)
        for (int32_t k = 1; k <= bf.KMX(); ++k) bf.setHeight(w, k, 1.0f + 0.25f * static_cast<float>(k % 4));
    for (int32_t w = 1; w <= bf.NWB(); ++w) bf.setWaterBodyLoaded(w, true);
}

// Document and bathymetry together, loaded into a working copy.
struct Grid {
    clsControlFile cf;
    clsBthFile bf{&cf};
    bthCommon bc;

    Grid(const std::vector<TestWaterBody>& wbs, const std::vector<TestBranch>& brs, int32_t imx,
         int32_t kmx) {
        MakeGrid(cf, wbs, brs, imx, kmx);
        cf.CFFileName = "/nowhere/qx_con.npt";
        (void)bf.InitByCF(cf);
        FillBathymetry(bf);
    }
    void Load() {
        bc.InitBthData(bf);
        (void)bc.LoadBthData(cf, bf);
    }
};
