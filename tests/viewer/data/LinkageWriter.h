// Writes linkage files for the tests and the benchmarks: every header item and every record, from a
// small grid description, with values given by formulas of (parameter, segment, layer, record).
//
// Test utility, not product code. The files it writes are synthetic: plausible grids and numbers made
// up here, not the output of any model run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LinkageFile.h"

// How a grid is laid out: the branches of each water body, each with its number of segments and the
// branch it joins (0: none) at its n-th segment (from 1).
struct BranchPlan {
    int segments = 3;
    int joinsBranch = 0;
    int joinsAt = 1;
};

struct GridPlan {
    std::vector<std::vector<BranchPlan>> waterBodies = {{BranchPlan{}}};
    int kmx = 6;
    int numConstituents = 3;
    int numActive = 3;
    int64_t records = 4;
};

// One water body of the branches given, kmx layers and one constituent, switched on.
inline GridPlan OneWaterBody(std::vector<BranchPlan> branches, int kmx, int64_t records) {
    GridPlan plan;
    plan.waterBodies = {std::move(branches)};
    plan.kmx = kmx;
    plan.numConstituents = 1;
    plan.numActive = 1;
    plan.records = records;
    return plan;
}

// Everything a linkage file holds. Branches, segments, layers and water bodies are numbered from 1;
// vectors are 0-based (segment i at i - 1, cell (k, i) in record order at (i - 1) KMX + k - 1).
struct LinkageContent {
    struct Branch {
        int us = 0, ds = 0, uhs = 0, dhs = 0;
    };

    float version = 3.8f;
    std::array<std::string, 11> titles;
    int32_t outflowAnnouncement = 0;  // header item 9
    int numConstituents = 0;
    int numActive = 0;
    int imx = 0;
    int kmx = 0;
    std::vector<std::pair<int, int>> waterBodies;  // BS, BE
    std::vector<Branch> branches;
    std::vector<float> dlx, phi0;
    std::vector<float> layerThickness;  // (w - 1) KMX + k - 1
    std::vector<float> cellWidth;       // record order
    std::vector<int32_t> cellFlag;      // record order
    std::vector<float> cellDistance;    // (k - 1)(IMX + 1) + i; written for the segments the branches name
    std::vector<float> cellElevation;
    std::vector<int32_t> constituentFlag;  // j - 1
    std::vector<std::string> names, units;

    int64_t records = 0;
    bool outflowMarker = false;
    int64_t outflowRecords = 0;

    std::function<float(int64_t r)> jday = DefaultJday;
    std::function<float(int i, int64_t r)> surface;  // set by MakeContent from the grid's elevations
    std::function<float(int p, int i, int k, int64_t r)> value = DefaultValue;
    std::function<float(int64_t r)> outflowJday = DefaultOutflowJday;
    std::function<float(int64_t r, int v)> outflowValue = DefaultOutflowValue;  // v = 0 .. NumActive + 3

    int NWB() const { return static_cast<int>(waterBodies.size()); }
    int NBR() const { return static_cast<int>(branches.size()); }
    const Branch& BranchOf(int b) const { return branches[static_cast<size_t>(b - 1)]; }
    size_t Cell(int k, int i) const {
        return static_cast<size_t>(i - 1) * static_cast<size_t>(kmx) + static_cast<size_t>(k - 1);
    }
    size_t Plane(int k, int i) const {
        return static_cast<size_t>(k - 1) * static_cast<size_t>(imx + 1) + static_cast<size_t>(i);
    }
    float Thickness(int w, int k) const { return layerThickness[static_cast<size_t>((w - 1) * kmx + k - 1)]; }
    int WaterbodyOfSegment(int i) const;

    uint64_t HeaderSize() const;
    uint64_t RecordLength() const;
    uint64_t FileSize() const;

    // A whole number for every (parameter, segment, layer, record) of a small grid, distinct for
    // p < 64, k < 32, i < 64 and r < 128, and negative for the horizontal velocity.
    static float DefaultValue(int p, int i, int k, int64_t r);
    static float DefaultJday(int64_t r) { return 100.0f + 0.5f * static_cast<float>(r); }
    static float DefaultOutflowJday(int64_t r) { return 100.0f + 0.25f * static_cast<float>(r); }
    static float DefaultOutflowValue(int64_t r, int v) {
        return 1000.0f * static_cast<float>(r) + static_cast<float>(v) + 0.5f;
    }
};

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

namespace LinkageWriter {

// A full grid from a plan: geometry, flags, names and units, all by fixed formulas.
LinkageContent MakeContent(const GridPlan& plan);

// The header as the file holds it.
std::vector<uint8_t> HeaderBytes(const LinkageContent& content);
// The whole file in memory.
std::vector<uint8_t> FileBytes(const LinkageContent& content);
// The whole file on disk, a record at a time.
void WriteFile(const std::string& path, const LinkageContent& content);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The file loaded from memory as the viewer loads it, under the name "grid.qxl"; null when refused.
std::shared_ptr<const LinkageFile> Load(const LinkageContent& content);

}  // namespace LinkageWriter
