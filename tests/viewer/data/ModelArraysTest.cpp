/*
 * Tests the ModelArrays helpers on linkage content from LinkageWriter: water body lookup, segment
 * distances and the reverse lookup from a distance, colour ramp components, and numeric input
 * validation. Grid tests build a GridPlan, turn it into LinkageContent with MakeContent, load it
 * with Load and assert on the loaded file. The water body test then edits the content and reloads
 * it to cover segments and branches that fall outside every range.
 */
#include "ModelArrays.h"

#include <gtest/gtest.h>

#include "LinkageWriter.h"

namespace {

using LinkageWriter::Load;

// Three branches: 1 (segments 2..4) and 2 (7..8) in water body 1, 3 (11..13) in water body 2; segment 10
// is branch 3's upstream boundary segment.
LinkageContent ThreeBranches() {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{3, 0, 1}, BranchPlan{2, 1, 2}}, {BranchPlan{3, 0, 1}}};
    plan.records = 1;
    return LinkageWriter::MakeContent(plan);
}

TEST(ModelArrays, WaterbodyOf) {
    LinkageContent content = ThreeBranches();
    const auto file = Load(content);
    ASSERT_TRUE(file);
    struct Case {
        int branch, segment, waterBody;
    };
    // A nonzero segment decides over the branch: branch 1 with segment 12 gives water body 2, and
    // branch 3 with segment 3 gives 1. Segments 10 and 14 around branch 3 map to 2, and the
    // unknown branch 9 falls back to 1.
    const Case cases[] = {{3, 0, 2}, {1, 0, 1}, {1, 12, 2}, {3, 3, 1}, {0, 10, 2}, {0, 14, 2}, {9, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ModelArrays::WaterbodyOf(*file, c.branch, c.segment), c.waterBody)
            << c.branch << " " << c.segment;
    }
    // A segment outside every branch belongs to branch 1's water body; a branch outside every water body
    // to water body 1.
    content.branches[2].us = 12;  // segment 10 is now nobody's
    // Water body 1 now holds only branch 1 and water body 2 only branch 3, so branch 2 (segments
    // 7..8) lies in neither.
    content.waterBodies = {{1, 1}, {3, 3}};
    const auto gaps = Load(content);
    ASSERT_TRUE(gaps);
    EXPECT_EQ(ModelArrays::WaterbodyOf(*gaps, 0, 10), 1);
    EXPECT_EQ(ModelArrays::WaterbodyOf(*gaps, 2, 0), 1);
    // Segment 8 is in branch 2, which has no water body, so the answer falls back to 1.
    EXPECT_EQ(ModelArrays::WaterbodyOf(*gaps, 0, 8), 1);
    EXPECT_EQ(ModelArrays::WaterbodyOf(*gaps, 0, 12), 2);
}

TEST(ModelArrays, SegmentDistancesAndTheSegmentAtADistance) {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{2, 0, 1}}};  // segments 1 (boundary), 2, 3, 4 (boundary)
    plan.records = 1;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    content.dlx.assign(4, 1000.0f);
    const auto file = Load(content);
    ASSERT_TRUE(file);
    // Distances are taken at segment centres, measured from the downstream end of segment 3.
    // Segment 3's centre is at 500, each step upstream adds 1000, and the boundary segments 1 and
    // 4 continue the pattern.
    EXPECT_EQ(ModelArrays::SegmentDistances(*file), (std::vector<float>{0, 2500, 1500, 500, -500}));

    struct Case {
        float distance, mouth;
        int branch, units, segment;
    };
    // Segment 3 covers 0 up to but not including 1000. Kilometre and river-mile inputs are offset
    // by the mouth before conversion: 12 km with mouth 10 is 2 km, giving segment 2. An
    // unrecognised unit code 5 at -50 still yields segment 3.
    const Case cases[] = {
        {500, 0, 1, ModelArrays::kMetres, 3},
        {999, 0, 1, ModelArrays::kMetres, 3},
        {1000, 0, 1, ModelArrays::kMetres, 2},
        {5000, 0, 1, ModelArrays::kMetres, 2},  // beyond: US
        {-10, 0, 1, ModelArrays::kMetres, -1},
        {12, 10, 1, ModelArrays::kKilometres, 2},  // 2 km up
        {10.5f, 10, 1, ModelArrays::kRiverMiles, 3},
        {1, 0, 1, ModelArrays::kRiverMiles, 2},
        {-50, 0, 1, 5, 3},
        {500, 0, 2, ModelArrays::kMetres, -1},  // no branch 2
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelArrays::SegmentAtDistance(*file, c.distance, c.mouth, c.branch, c.units), c.segment)
            << c.distance << " " << c.units;
    }
}

TEST(ModelArrays, RampComponent) {
    // The results show the range: 255 is the ceiling and 0 the floor.
    EXPECT_EQ(ModelArrays::RampComponent(0.125f, 1, 3, 2), 127);
    EXPECT_EQ(ModelArrays::RampComponent(0.0f, 2, 3, 4), 255);
    EXPECT_EQ(ModelArrays::RampComponent(0.25f, 1, 3, 2), 255);
    EXPECT_EQ(ModelArrays::RampComponent(0.25f, 3, 1, 8), 63);
    EXPECT_EQ(ModelArrays::RampComponent(0.1f, 2, 1, 3), 23);  // -127 + 382 x 0.4 = 25.8, snapped to 8k - 1
    EXPECT_EQ(ModelArrays::RampComponent(0.0f, 2, 1, 3), 0);   // never below 0
    EXPECT_EQ(ModelArrays::RampComponent(0.05f, 1, 8, 1), 0);
}

TEST(ModelArrays, ValidateNumber) {
    using Kind = ModelArrays::NumberCheck::Kind;
    const auto accepted = ModelArrays::ValidateNumber(" 5 ", 0, 10);
    EXPECT_EQ(accepted.kind, Kind::Accepted);
    EXPECT_EQ(accepted.value, 5.0f);
    const auto text = ModelArrays::ValidateNumber("abc", 0, 10);
    EXPECT_EQ(text.kind, Kind::NotNumeric);
    // Non-numeric text returns -999 as its value. Out-of-range input still returns the parsed
    // number, with a message asking whether to use it.
    EXPECT_EQ(text.value, -999.0f);
    EXPECT_EQ(text.message, "The parameter must be numeric!  Try again.");
    const auto outside = ModelArrays::ValidateNumber("12.5", -1, 10);
    EXPECT_EQ(outside.kind, Kind::OutOfRange);
    EXPECT_EQ(outside.value, 12.5f);
    EXPECT_EQ(outside.message,
              "Invalid number!  The number should be between -1 and  10.  Do you want to use it anyway?");
}

}  // namespace
