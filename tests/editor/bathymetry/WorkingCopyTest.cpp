// The working copy and its loading: the connection matrix drawn from the branch cards, the structures
// and the earlier branches, and the write-back that keeps the cards' own connections.
#include <gtest/gtest.h>

#include "BthFixtures.h"

namespace {

TEST(WorkingCopy, LookupsAndLayerShift) {
    Grid g({{1, 2, 1}, {3, 3, 3}}, {{2, 4}, {6, 7, 0, 3}, {10, 12}}, 13, 6);
    g.Load();
    const clsBthData& d = g.bc.BthWork;
    EXPECT_EQ(d.nBRofSeg(1), 1);   // US - 1 of branch 1
    EXPECT_EQ(d.nBRofSeg(5), 2);   // DS + 1 of branch 1 and US - 1 of branch 2: the higher
    EXPECT_EQ(d.nBRofSeg(13), 3);  // DS + 1 of branch 3
    EXPECT_EQ(d.nBRofSeg(20), 0);
    int32_t first = 0, last = 0;
    d.getStartEndSegOfWB(1, first, last);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(last, 12);
    d.getStartEndSegOfWB(5, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);

    clsBthData copy;
    d.CopyTo(copy);
    EXPECT_EQ(copy.nIMX, 13);
    EXPECT_EQ(copy.fB(4, 3), d.fB(4, 3));

    // Six layers, shift by 2: layers 2, 3, 4 take the old layer 2, layers 5 and 6 the old 3 and 4.
    clsBthData& w = g.bc.BthWork;
    for (int32_t k = 0; k < 6; ++k) w.setfB(9, k, static_cast<float>(k + 1));
    w.MoveLayersDown(2, 0);
    EXPECT_EQ(w.fB(9, 5), 6.0f);
    w.MoveLayersDown(2, 2);
    const float expect[6] = {1, 2, 2, 2, 3, 4};
    for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(w.fB(9, k), expect[k]) << k;
    w.MoveLayersDown(2, 9);  // beyond the layers: nothing
    EXPECT_EQ(w.fB(9, 5), 4.0f);
}

// Heights go per water body: where its segments differ, the highest segment decides. Elevations
// are cleared until they are computed again.
TEST(WorkingCopy, WriteBackToTheBathymetryObject) {
    Grid g({{1, 1, 1}}, {{2, 5}}, 6, 3);
    ASSERT_TRUE(g.bf.CalcLayerElev());
    g.Load();
    g.bc.BthWork.setfH(1, 1, 7.0f);
    g.bc.BthWork.setfH(5, 1, 8.0f);  // the water body's last segment
    ASSERT_TRUE(g.bc.BthWork.SaveBthData(&g.cf, g.bf));
    EXPECT_EQ(g.bf.Height(1, 2), 8.0f);
    EXPECT_EQ(g.bf.Elev(3, 2), 0.0f);
    EXPECT_EQ(g.cf.GlobalParam.IMX1(), 6);
}

struct MatrixCase {
    const char* name;
    std::vector<TestBranch> branches;
    void (*structures)(clsControlFile&);
    int32_t branch;  // 1-based, the row checked
    int32_t uhs, dhs, endOn;
};

void NoStructures(clsControlFile&) {}
void LateralPipe(clsControlFile& cf) {
    cf.Pipes.setNumPipe(1);
    cf.Pipes.Pipe(1).IUSeg = 3;
    cf.Pipes.Pipe(1).IDSeg = 10;
    cf.Pipes.Pipe(1).WTHLC_PIPE = "LAT";
}
void LowerCaseLat(clsControlFile& cf) {
    LateralPipe(cf);
    cf.Pipes.Pipe(1).WTHLC_PIPE = "lat";
}
void DownGate(clsControlFile& cf) {
    cf.Gates.setNumGate(1);
    cf.Gates.Gate(1).IUSeg = 4;
    cf.Gates.Gate(1).IDSeg = 10;
    cf.Gates.Gate(1).WTHLC_GATE = "DOWN";
}
void PipeAndPump(clsControlFile& cf) {
    LateralPipe(cf);
    cf.WLCs.setNumNPU(1);
    cf.WLCs.NPU(1).IUSeg = 10;  // the pump leaves from the branch's first segment
    cf.WLCs.NPU(1).IDSeg = 2;
    cf.WLCs.NPU(1).WTHLC_NPU = "DOWN";
}

TEST(WorkingCopy, ConnectionMatrixTable) {
    const std::vector<MatrixCase> cases = {
        {"UHS -5 is drawn against 5, end-on", {{2, 6}, {10, 12, -5, 0}}, NoStructures, 2, 5, 0, 1},
        {"lateral pipe", {{2, 6}, {10, 12}}, LateralPipe, 2, 3, 0, 0},
        {"lower-case lat counts as end-on", {{2, 6}, {10, 12}}, LowerCaseLat, 2, 3, 0, 1},
        {"gate marked DOWN", {{2, 6}, {10, 12}}, DownGate, 2, 4, 0, 1},
        {"a pump beats a pipe", {{2, 6}, {10, 12}}, PipeAndPump, 2, 2, 0, 1},
        {"in series, the later branch", {{2, 6, 0, 10}, {10, 12, 6, 0}}, NoStructures, 2, 6, 0, 1},
        {"in series, the earlier branch", {{2, 6, 0, 10}, {10, 12, 6, 0}}, NoStructures, 1, 0, 10, 0},
        {"free end on an earlier branch's DHS", {{2, 6, 0, 12}, {10, 12}}, NoStructures, 2, 0, 12, 1},
        {"earlier branch joins the interior", {{2, 6, 0, 11}, {10, 12}}, NoStructures, 2, 0, 0, 0},
        {"UHS -1 still takes a free end", {{2, 6, 0, 12}, {10, 12, -1, 0}}, NoStructures, 2, -1, 12, 1},
        {"branch 1 gets nothing from free ends", {{2, 6}, {10, 12, 0, 6}}, NoStructures, 1, 0, 0, 0},
    };
    for (const MatrixCase& c : cases) {
        SCOPED_TRACE(c.name);
        Grid g({{1, 2, 1}}, c.branches, 14, 3);
        c.structures(g.cf);
        g.Load();
        const int32_t r = c.branch - 1;
        EXPECT_EQ(g.bc.BthWork.nBCM(r, 2), c.uhs);
        EXPECT_EQ(g.bc.BthWork.nBCM(r, 3), c.dhs);
        EXPECT_EQ(g.bc.nEndOnJoin[static_cast<size_t>(r)], c.endOn);
    }
}

// Derived connection points stay in the working copy: the cards keep 0, -1 and -5 as they were.
TEST(WorkingCopy, WriteBackKeepsTheCardsConnections) {
    Grid g({{1, 3, 1}}, {{2, 6, 0, 12}, {10, 12, -1, 0}, {8, 8, -5, 0}}, 14, 3);
    LateralPipe(g.cf);
    g.Load();
    EXPECT_EQ(g.bc.BthWork.nBCM(1, 3), 12);  // derived
    EXPECT_EQ(g.bc.BthWork.nBCM(2, 2), 5);
    ASSERT_TRUE(g.bc.BthWork.SaveBthData(&g.cf, g.bf));
    EXPECT_EQ(g.cf.Branches.BRANCH(2).UHS, -1);
    EXPECT_EQ(g.cf.Branches.BRANCH(2).DHS, 0);
    EXPECT_EQ(g.cf.Branches.BRANCH(3).UHS, -5);
    EXPECT_EQ(g.cf.Branches.BRANCH(1).DHS, 12);
    g.Load();  // and a reload derives the same again
    EXPECT_EQ(g.bc.BthWork.nBCM(1, 3), 12);
}

// Sizes follow the document: 150 branches load, each flagged and laid out in plan.
TEST(WorkingCopy, ManyBranchesLoadAndLayOut) {
    std::vector<TestBranch> branches;
    for (int32_t b = 0; b < 150; ++b) branches.push_back({3 * b + 2, 3 * b + 2, 0, b == 0 ? 0 : 3 * b - 1});
    Grid g({{1, 150, 1}}, branches, 450, 3);
    g.Load();
    ASSERT_EQ(g.bc.nEndOnJoin.size(), 150u);
    g.bc.BuildPlanShapes();
    ASSERT_EQ(g.bc.PlanShapes.nBranches, 150);
    EXPECT_EQ(g.bc.PlanShapes.Branches[149].nSegs, 1);
    EXPECT_NE(g.bc.PlanShapes.Branches[149].StartPt, (BthPoint{0, 0}));
}

TEST(WorkingCopy, LoadRefusesAGridThatNoLongerFits) {
    Grid g({{1, 1, 1}}, {{2, 5}}, 6, 3);
    g.bc.InitBthData(g.bf);
    g.cf.Branches.BRANCH(1).DS = 9;  // beyond the 6 segments of the working copy
    const Outcome load = g.bc.LoadBthData(g.cf, g.bf);
    ASSERT_FALSE(load);
    EXPECT_NE(load.Message().find("Branch 1 runs from segment 2 to segment 9"), std::string::npos)
        << load.Message();
    EXPECT_EQ(g.bc.nCurSeg, 3);
    EXPECT_EQ(g.bc.BthWork.fB(2, 1), 0.0f);
}

}  // namespace
