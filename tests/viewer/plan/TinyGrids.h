// Tiny grids for the plan's tests, written as linkage files by the data tests' writer and loaded as the
// viewer loads them. Every branch of one water body, each with a boundary segment on either side:
//
//      branch 1 with 3 segments:   [1] 2 3 4 [5]     US 2, DS 4
//      branch 2 with 2 segments:   [6] 7 8 [9]       US 7, DS 8
//
// Every segment is 1000 m long and points east (bearing pi / 2) unless a test says otherwise; cells
// exist in layers 2 .. KMX - 1 - i % 3 (at least 2) with widths 10 + i + k / 2.
#pragma once

#include <memory>
#include <vector>

#include "LinkageWriter.h"
#include "PlanGeometry.h"

struct TinyGrid {
    static constexpr float kLength = 1000;
    static constexpr float kEast = static_cast<float>(PlanView::kPi / 2);

    LinkageContent content;

    // Branches of one water body; BranchPlan{n, b, k}: n segments flowing into segment k (from 1) of
    // branch b, or nowhere for b = 0.
    explicit TinyGrid(const std::vector<BranchPlan>& branches, int kmx = 5, int records = 2) {
        content = LinkageWriter::MakeContent(OneWaterBody(branches, kmx, records));
        for (float& l : content.dlx) l = kLength;
        for (float& p : content.phi0) p = kEast;
    }

    int US(int b) const { return content.BranchOf(b).us; }
    int DS(int b) const { return content.BranchOf(b).ds; }
    LinkageContent::Branch& Branch(int b) { return content.branches[static_cast<size_t>(b - 1)]; }
    float& Phi(int i) { return content.phi0[static_cast<size_t>(i - 1)]; }
    float& Width(int k, int i) { return content.cellWidth[content.Cell(k, i)]; }

    std::shared_ptr<const LinkageFile> Load() const { return LinkageWriter::Load(content); }
};
