// The linkage file the views' tests read: two water bodies, a switched-off constituent, inactive cells,
// negative velocities, days from 1000 on, fewer outflow records than snapshots, and one value equal to
// the inactive-cell value inside an active cell.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "LinkageReader.h"
#include "LinkageWriter.h"

struct ViewsFixture {
    static constexpr int kRecords = 6;
    static constexpr int kOutflows = 4;
    // The cell whose record 2 holds the inactive-cell value in the temperature block.
    static constexpr int kGapSegment = 3, kGapLayer = 3, kGapRecord = 2;

    LinkageContent content;
    ScratchFolder folder;
    std::string path;
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;

    using ValueOf = std::function<float(int p, int i, int k, int64_t r)>;

    // `value`, when given, takes the place of the writer's values (the gap above stays).
    explicit ViewsFixture(ValueOf value = {}) {
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{4, 0, 1}, BranchPlan{3, 1, 2}}, {BranchPlan{3, 0, 1}}};
        plan.kmx = 6;
        plan.numConstituents = 4;
        plan.numActive = 4;
        plan.records = kRecords;
        content = LinkageWriter::MakeContent(plan);
        content.constituentFlag[1] = 0;  // "AGE" written but switched off
        content.jday = [](int64_t r) { return 1000.0f + 0.5f * static_cast<float>(r); };
        content.outflowJday = [](int64_t r) { return 1000.0f + 0.75f * static_cast<float>(r); };
        content.outflowAnnouncement = -1;
        content.outflowMarker = true;
        content.outflowRecords = kOutflows;
        if (!value) value = LinkageContent::DefaultValue;
        content.value = [value](int p, int i, int k, int64_t r) {
            if (p == 2 && i == kGapSegment && k == kGapLayer && r == kGapRecord) return -9999.0f;
            return value(p, i, k, r);
        };
        path = folder.File("views.qxl");
        LinkageWriter::WriteFile(path, content);
        LinkageFile::Load(path, {}, file);
        if (file) reader.Open(file);
    }
    // The value the writer wrote, or the inactive-cell value where no cell exists.
    float Expected(int p, int i, int k, int64_t r) const {
        return content.cellFlag[content.Cell(k, i)] != 0 ? content.value(p, i, k, r) : -9999.0f;
    }
};
