// The plan benchmarks' grid: one water body of 20 branches of 2,500 segments, each joining the middle of
// the one before, 100 layers, no constituents, 4 snapshot records, gently winding, with values that
// change along the grid, down the layers and from record to record. Include after LinkageWriter.h.
#pragma once

#include <cstdint>

namespace bench {

inline constexpr int kPlanBranches = 20, kPlanSegmentsPerBranch = 2500, kPlanLayers = 100;
inline constexpr int64_t kPlanRecords = 4;

inline LinkageContent PlanGridContent() {
    GridPlan plan;
    plan.waterBodies.assign(1, {});
    for (int b = 1; b <= kPlanBranches; ++b)
        plan.waterBodies[0].push_back(BranchPlan{kPlanSegmentsPerBranch, b - 1, kPlanSegmentsPerBranch / 2});
    plan.kmx = kPlanLayers;
    plan.numConstituents = 0;
    plan.numActive = 0;
    plan.records = kPlanRecords;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    for (size_t i = 0; i < content.phi0.size(); ++i)
        content.phi0[i] = 1.2f + 0.3f * static_cast<float>((i / 50) % 5);
    content.value = [](int p, int i, int k, int64_t r) {
        return 10.0f + 0.0001f * static_cast<float>(i) - 0.05f * static_cast<float>(k) +
               0.5f * static_cast<float>(r) + static_cast<float>(p);
    };
    return content;
}

}  // namespace bench
