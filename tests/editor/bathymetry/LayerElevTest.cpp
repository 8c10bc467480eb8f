#include <gtest/gtest.h>

#include <cmath>

#include "BthFixtures.h"

namespace {

void Heights(clsBthFile& bf, int32_t wb, std::vector<float> h) {
    for (size_t k = 0; k < h.size(); ++k) bf.setHeight(wb, static_cast<int32_t>(k) + 1, h[k]);
}

TEST(LayerElev, FlatWaterBodyStacksTheHeightsOnTheBottom) {
    Grid g({{1, 2, 1, 96.5f}}, {{2, 4, 0, 0}, {7, 8, 0, 3}}, 9, 4);
    Heights(g.bf, 1, {1, 2, 3, 9});
    ASSERT_TRUE(g.bf.CalcLayerElev());
    for (int32_t i = 1; i <= 9; ++i) {  // boundary segments between the branches included
        EXPECT_FLOAT_EQ(g.bf.Elev(i, 4), 96.5f) << i;
        EXPECT_FLOAT_EQ(g.bf.Elev(i, 3), 99.5f) << i;
        EXPECT_FLOAT_EQ(g.bf.Elev(i, 1), 102.5f) << i;
    }
}

// One branch of slope 0.001, segments 2..5 of length 1000, EBot 100, KMX 3, heights 1, 2, 9.
TEST(LayerElev, SlopedBranchRisesUpstream) {
    Grid g({{1, 1, 1, 100}}, {{2, 5, 0, 0, 0.001f}}, 6, 3);
    Heights(g.bf, 1, {1, 2, 9});
    for (int32_t i = 1; i <= 6; ++i) {
        g.bf.setDLX(i, 1000);
        for (int32_t k = 1; k <= 3; ++k) g.bf.setWidth(i, k, 0);
    }
    ASSERT_TRUE(g.bf.CalcLayerElev());
    const double s = std::sin(std::atan(0.001)), c = std::cos(std::atan(0.001));
    EXPECT_FLOAT_EQ(g.bf.Elev(6, 3), 100.0f);
    EXPECT_FLOAT_EQ(g.bf.Elev(5, 3), 100.0f);
    EXPECT_NEAR(g.bf.Elev(4, 3), 100 + 1000 * s, 1e-4);
    EXPECT_NEAR(g.bf.Elev(2, 3), 100 + 3000 * s, 1e-4);
    EXPECT_NEAR(g.bf.Elev(4, 2), 100 + 1000 * s + 2 * c, 1e-4);
    EXPECT_NEAR(g.bf.Elev(4, 1), 100 + 1000 * s + 3 * c, 1e-4);
    EXPECT_FLOAT_EQ(g.bf.Elev(6, 2), 0.0f);  // the boundary segment receives only its bottom
    EXPECT_FLOAT_EQ(g.bf.Elev(1, 3), 0.0f);
}

// Branch 2 is the downstream branch and starts at branch 1's last segment: branch 1 is attached from
// its downstream end, half a segment of each above branch 2's first bottom.
TEST(LayerElev, BranchAttachedWhereTheNextOneStarts) {
    Grid g({{1, 2, 2, 50}}, {{2, 4, 0, 0, 0.01f}, {7, 9, -4, 0, 0.02f}}, 10, 2);
    for (int32_t i = 1; i <= 10; ++i) g.bf.setDLX(i, 100);
    ASSERT_TRUE(g.bf.CalcLayerElev());
    const double s1 = std::sin(std::atan(0.01));
    EXPECT_NEAR(g.bf.Elev(5, 2), (100 + 100) * s1 * 0.5 + g.bf.Elev(7, 2), 1e-4);
    EXPECT_NEAR(g.bf.Elev(4, 2), g.bf.Elev(5, 2), 1e-5);
    EXPECT_GT(g.bf.Elev(2, 2), g.bf.Elev(4, 2));
}

// The three other ways a branch is attached, two branches each with lengths 100 + i, so that a slip of
// a segment, a slope or a direction shows. Branch v is computed first (it is JBDN); branch jb is
// attached to it:
//   rule 1, jb flows into v:       v 2..6, jb 9..11 with DHS 4      jb from its downstream end
//   rule 3, v starts inside jb:    jb 2..6, v 9..11 with UHS 4      jb outward from segment 4
//   rule 4, jb starts inside v:    v 2..6, jb 9..11 with UHS -4     jb from its upstream end
TEST(LayerElev, BranchesAttachedByTheOtherRules) {
    const double s1 = std::sin(std::atan(0.01)), s2 = std::sin(std::atan(0.02));
    const auto dlx = [](int32_t i) { return 100.0 + i; };
    const auto lengths = [&](Grid& g) {
        for (int32_t i = 1; i <= 12; ++i) g.bf.setDLX(i, static_cast<float>(dlx(i)));
    };
    {
        SCOPED_TRACE("rule 1");
        Grid g({{1, 2, 1, 50}}, {{2, 6, 0, 0, 0.01f}, {9, 11, 0, 4, 0.02f}}, 12, 2);
        lengths(g);
        ASSERT_TRUE(g.bf.CalcLayerElev());
        const auto E = [&](int32_t i) { return static_cast<double>(g.bf.Elev(i, 2)); };
        EXPECT_NEAR(E(12), (dlx(4) + dlx(11)) * s2 * 0.5 + E(4), 1e-4);
        EXPECT_NEAR(E(11), E(12), 1e-5);
        EXPECT_NEAR(E(10), E(11) + (dlx(11) + dlx(10)) * s2 * 0.5, 1e-4);
    }
    {
        SCOPED_TRACE("rule 3");
        Grid g({{1, 2, 2, 50}}, {{2, 6, 0, 0, 0.01f}, {9, 11, 4, 0, 0.02f}}, 12, 2);
        lengths(g);
        ASSERT_TRUE(g.bf.CalcLayerElev());
        const auto E = [&](int32_t i) { return static_cast<double>(g.bf.Elev(i, 2)); };
        EXPECT_NEAR(E(4), dlx(9) * s2 * 0.5 + E(9), 1e-4);  // the slope of the branch it joins
        EXPECT_NEAR(E(5), E(4) - (dlx(4) + dlx(5)) * s1 * 0.5, 1e-4);
        EXPECT_NEAR(E(3), E(4) + (dlx(4) + dlx(3)) * s1 * 0.5, 1e-4);
        EXPECT_NEAR(E(2), E(3) + (dlx(3) + dlx(2)) * s1 * 0.5, 1e-4);
    }
    {
        SCOPED_TRACE("rule 4");
        Grid g({{1, 2, 1, 50}}, {{2, 6, 0, 0, 0.01f}, {9, 11, -4, 0, 0.02f}}, 12, 2);
        lengths(g);
        ASSERT_TRUE(g.bf.CalcLayerElev());
        const auto E = [&](int32_t i) { return static_cast<double>(g.bf.Elev(i, 2)); };
        EXPECT_NEAR(E(8), E(4) - dlx(9) * s2 * 0.5, 1e-4);
        EXPECT_NEAR(E(9), E(8), 1e-5);
        EXPECT_NEAR(E(10), E(9) - (dlx(9) + dlx(10)) * s2 * 0.5, 1e-4);
    }
}

// Water body 1's second branch joins nothing: the linkage is reported for water body 1, and water
// body 2 is still computed.
TEST(LayerElev, BrokenLinkIsReportedAndTheOtherWaterBodiesAreComputed) {
    Grid g({{1, 2, 1, 80}, {3, 3, 3, 60}}, {{2, 4, 0, 0, 0.01f}, {7, 8, 0, 0, 0.01f}, {11, 13, 0, 0}}, 14, 3);
    const Outcome elev = g.bf.CalcLayerElev();
    ASSERT_FALSE(elev);
    EXPECT_NE(
        elev.Message().find("Model Linkage Error reading Bathymetry file and computing elevations of grid"),
        std::string::npos);
    EXPECT_NE(elev.Message().find("water body 1: branches 2 join none"), std::string::npos) << elev.Message();
    EXPECT_FLOAT_EQ(g.bf.Elev(4, 3), 80.0f);   // the downstream branch is computed
    EXPECT_FLOAT_EQ(g.bf.Elev(12, 3), 60.0f);  // water body 2 is computed
}

}  // namespace
