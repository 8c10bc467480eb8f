/*
 * Builds synthetic linkage files from a grid plan and turns them into little-endian bytes.
 * MakeContent fills in the geometry, flags, names and the surface formula. HeaderBytes writes the
 * header items in a fixed order, AppendRecord adds one record for each index, and AppendOutflow
 * adds the optional outflow section. FileBytes puts the whole file together in memory, WriteFile
 * streams it to disk a record at a time, and Load hands the bytes to LinkageFile::LoadBytes.
 * HeaderSize, RecordLength and FileSize compute by formula the byte counts that this layout
 * produces.
 */
#include "LinkageWriter.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// Appends to a vector it borrows, so that vector must outlive the Bytes object.
class Bytes {
  public:
    explicit Bytes(std::vector<uint8_t>& out) : out_(out) {}
    void Int(int32_t v) { Raw(static_cast<uint32_t>(v)); }
    void Float(float v) { Raw(std::bit_cast<uint32_t>(v)); }
    // Pads with spaces to exactly `length` characters and cuts longer strings off; for example,
    // "AGE" at length 6 becomes "AGE" followed by three spaces.
    void Text(const std::string& s, size_t length) {
        for (size_t n = 0; n < length; ++n) out_.push_back(static_cast<uint8_t>(n < s.size() ? s[n] : ' '));
    }

  private:
    // Writes the low byte first whatever the host's byte order is: 0x01020304 goes out as 04 03 02
    // 01.
    void Raw(uint32_t v) {
        for (int n = 0; n < 4; ++n) out_.push_back(static_cast<uint8_t>(v >> (8 * n)));
    }
    std::vector<uint8_t>& out_;
};

// These names and kUnits are indexed by constituent j - 1 for the first eight only; MakeContent
// makes up names and units for any beyond that.
const char* const kNames[] = {"Tracer",          "AGE",   "Dissolved oxygen", "Phosphate", "Ammonium",
                              "Nitrate-nitrite", "Algae", "Suspended solids"};
const char* const kUnits[] = {"g/m3", "days", "mg/l", "mg/l", "mg/l", "mg/l", "mg/l", "g/m3"};

// A record's values in file order, appended as little-endian bytes in one go.
void AppendRecord(const LinkageContent& content, int64_t r, std::vector<uint8_t>& out) {
    std::vector<float> values;
    // RecordLength() / 4 is exactly the number of floats pushed below: one day, imx surfaces and
    // (numActive + 3) × imx × kmx values.
    values.reserve(content.RecordLength() / 4);
    values.push_back(content.jday(r));
    for (int i = 1; i <= content.imx; ++i) values.push_back(content.surface(i, r));
    // Layers are innermost and segments next, which is the record order that Cell(k, i) indexes.
    for (int p = 0; p < content.numActive + 3; ++p) {
        for (int i = 1; i <= content.imx; ++i) {
            for (int k = 1; k <= content.kmx; ++k) values.push_back(content.value(p, i, k, r));
        }
    }
    // Grows the vector once and converts the floats afterwards, instead of pushing one byte at a
    // time.
    const size_t at = out.size();
    out.resize(at + 4 * values.size());
    for (size_t n = 0; n < values.size(); ++n) {
        const uint32_t bits = std::bit_cast<uint32_t>(values[n]);
        for (int b = 0; b < 4; ++b)
            out[at + 4 * n + static_cast<size_t>(b)] = static_cast<uint8_t>(bits >> (8 * b));
    }
}

void AppendOutflow(const LinkageContent& content, std::vector<uint8_t>& out) {
    // Without the marker there is no outflow section at all, not even the -1.
    if (!content.outflowMarker) return;
    Bytes b(out);
    // After the -1, each outflow record holds its day and numActive + 4 values, so 4 (numActive +
    // 5) bytes, which is what FileSize adds.
    b.Float(-1.0f);
    for (int64_t r = 0; r < content.outflowRecords; ++r) {
        b.Float(content.outflowJday(r));
        for (int v = 0; v < content.numActive + 4; ++v) b.Float(content.outflowValue(r, v));
    }
}

}  // namespace

ScratchFolder::ScratchFolder() {
    // mkdtemp rewrites the XXXXXX in place, which is why it gets the string's own buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "qx-linkage-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch folder");
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // Uses the error_code overload so the destructor never throws.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

int LinkageContent::WaterbodyOfSegment(int i) const {
    for (int b = 1; b <= NBR(); ++b) {
        // The range runs from us - 1 to ds + 1, so a branch's boundary segments count too. If no
        // branch or no water body matches, the result falls back to 1.
        if (BranchOf(b).us - 1 <= i && i <= BranchOf(b).ds + 1) {
            for (int w = 1; w <= NWB(); ++w) {
                if (waterBodies[static_cast<size_t>(w - 1)].first <= b &&
                    b <= waterBodies[static_cast<size_t>(w - 1)].second) {
                    return w;
                }
            }
            return 1;
        }
    }
    return 1;
}

uint64_t LinkageContent::HeaderSize() const {
    uint64_t s = 0;
    for (const Branch& b : branches) s += static_cast<uint64_t>(b.ds - b.us + 3);
    // 824 is the version (4 bytes), 11 titles of 72 (792) and seven integers (28). s counts ds -
    // us + 3 segments for each branch, the rows of the distance and elevation tables. 29 is a
    // constituent's flag (4), name (19) and units (6).
    return 824 + 8 * static_cast<uint64_t>(NWB()) + 8 * static_cast<uint64_t>(imx) +
           16 * static_cast<uint64_t>(NBR()) +
           4 * static_cast<uint64_t>(kmx) *
               (static_cast<uint64_t>(NWB()) + 2 * static_cast<uint64_t>(imx) + 2 * s) +
           29 * static_cast<uint64_t>(numActive);
}

uint64_t LinkageContent::RecordLength() const {
    return 4 *
           (1 + static_cast<uint64_t>(imx) +
            (static_cast<uint64_t>(numActive) + 3) * static_cast<uint64_t>(imx) * static_cast<uint64_t>(kmx));
}

uint64_t LinkageContent::FileSize() const {
    uint64_t size = HeaderSize() + static_cast<uint64_t>(records) * RecordLength();
    if (outflowMarker)
        size += 4 + static_cast<uint64_t>(outflowRecords) * 4 * (static_cast<uint64_t>(numActive) + 5);
    return size;
}

float LinkageContent::DefaultValue(int p, int i, int k, int64_t r) {
    // Packs the four indices into one integer below 2^24, so the float holds it exactly. For p=2,
    // i=3, k=3, r=5: ((5·64+2)·32+3)·64+3 = 659651.
    const int64_t code = (((r % 128) * 64 + p % 64) * 32 + k % 32) * 64 + i % 64;
    return static_cast<float>(p == 0 ? -code : code);
}

namespace LinkageWriter {

LinkageContent MakeContent(const GridPlan& plan) {
    LinkageContent content;
    content.titles[0] = "Synthetic test grid";
    content.titles[1] = "Written by the test-side linkage writer";
    for (size_t n = 2; n < content.titles.size(); ++n)
        content.titles[n] = "Title line " + std::to_string(n + 1);
    content.kmx = plan.kmx;
    content.numConstituents = plan.numConstituents;
    content.numActive = plan.numActive;
    content.records = plan.records;

    // Every branch takes its own segments plus a boundary segment on each side.
    int segment = 1;
    std::vector<BranchPlan> plans;
    // Example: with branches of 4 and 3 segments, branch 1 spans 2..5 and branch 2 spans 8..10.
    // That leaves 1, 6, 7 and 11 as boundary segments and makes imx 11.
    for (const auto& branches : plan.waterBodies) {
        const int first = content.NBR() + 1;
        for (const BranchPlan& b : branches) {
            LinkageContent::Branch branch;
            branch.us = segment + 1;
            branch.ds = branch.us + b.segments - 1;
            segment = branch.ds + 2;
            content.branches.push_back(branch);
            plans.push_back(b);
        }
        content.waterBodies.emplace_back(first, content.NBR());
    }
    // segment ends two past the last ds, so imx is the last branch's downstream boundary.
    content.imx = segment - 1;
    for (size_t b = 0; b < plans.size(); ++b) {
        // joinsBranch counts from 1. A branch joining branch 1 (us = 2) at its 2nd segment gets
        // dhs = 3.
        if (plans[b].joinsBranch > 0) {
            content.branches[b].dhs =
                content.branches[static_cast<size_t>(plans[b].joinsBranch - 1)].us + plans[b].joinsAt - 1;
        }
    }

    const int imx = content.imx, kmx = content.kmx;
    for (int i = 1; i <= imx; ++i) {
        content.dlx.push_back(1000.0f + 10.0f * static_cast<float>(i));
        content.phi0.push_back(0.25f * static_cast<float>(i) - 1.0f);  // the first ones negative
    }
    for (int w = 1; w <= content.NWB(); ++w) {
        for (int k = 1; k <= kmx; ++k) {
            content.layerThickness.push_back(1.0f + 0.5f * static_cast<float>(w - 1) +
                                             0.125f * static_cast<float>(k));
        }
    }
    // Cells exist in layers 2 .. kb of each branch's own segments; widths only where they exist.
    content.cellWidth.assign(static_cast<size_t>(imx) * static_cast<size_t>(kmx), 0.0f);
    content.cellFlag.assign(content.cellWidth.size(), 0);
    for (const LinkageContent::Branch& b : content.branches) {
        for (int i = b.us; i <= b.ds; ++i) {
            // kb lies between 2 and kmx - 1 and varies with i % 3. With kmx = 5, segment 2 gets
            // layer 2 only and segment 3 gets layers 2..4. Layer 1 and the layers below kb keep
            // flag 0 and width 0.
            const int kb = std::max(2, kmx - 1 - i % 3);
            for (int k = 2; k <= kb && k <= kmx; ++k) {
                content.cellFlag[content.Cell(k, i)] = 1 + (i + k) % 5;
                content.cellWidth[content.Cell(k, i)] =
                    10.0f + static_cast<float>(i) + 0.5f * static_cast<float>(k);
            }
        }
    }
    // Plane indexes by i itself, not i - 1, so each layer needs imx + 1 entries, for segments
    // 0..imx.
    content.cellDistance.assign(static_cast<size_t>(kmx) * static_cast<size_t>(imx + 1), 0.0f);
    content.cellElevation.assign(content.cellDistance.size(), 0.0f);
    for (const LinkageContent::Branch& b : content.branches) {
        // Walks from the downstream boundary to the upstream one, the order HeaderBytes writes.
        // Distance starts at 500 at ds + 1 and grows by 1000 for each segment upstream.
        for (int i = b.ds + 1; i >= b.us - 1; --i) {
            const int w = content.WaterbodyOfSegment(i);
            float depth = 0.0f;
            for (int k = 1; k <= kmx; ++k) {
                const float h = content.Thickness(w, k);
                content.cellDistance[content.Plane(k, i)] =
                    500.0f + 1000.0f * static_cast<float>(b.ds + 1 - i);
                content.cellElevation[content.Plane(k, i)] =
                    100.0f - 0.125f * static_cast<float>(i) - depth - h / 2.0f;
                depth += h;
            }
        }
    }
    for (int j = 1; j <= content.numActive; ++j) {
        content.constituentFlag.push_back(1);
        content.names.push_back(j <= 8 ? kNames[j - 1] : "Generic " + std::to_string(j));
        content.units.push_back(j <= 8 ? kUnits[j - 1] : "g/m3");
    }
    // The water surface lies in layer 2: a third of the way down from its top, falling a little with time.
    const LinkageContent grid = content;
    content.surface = [grid](int i, int64_t r) {
        const int w = grid.WaterbodyOfSegment(i);
        // With a single layer there is no layer 2 to put the surface in.
        if (grid.kmx < 2) return 100.0f - 0.125f * static_cast<float>(i);
        const float top = 100.0f - 0.125f * static_cast<float>(i) - grid.Thickness(w, 1);
        return top - grid.Thickness(w, 2) / 3.0f - 0.001f * static_cast<float>(r % 100);
    };
    return content;
}

std::vector<uint8_t> HeaderBytes(const LinkageContent& content) {
    std::vector<uint8_t> out;
    Bytes b(out);
    b.Float(content.version);
    for (const std::string& title : content.titles) b.Text(title, 72);
    for (int32_t v :
         {content.NWB(), content.NBR(), content.imx, content.kmx, content.numConstituents, content.numActive})
        b.Int(v);
    // Goes out right after the six counts.
    b.Int(content.outflowAnnouncement);
    for (const auto& [bs, be] : content.waterBodies) {
        b.Int(bs);
        b.Int(be);
    }
    for (float v : content.dlx) b.Float(v);
    for (float v : content.phi0) b.Float(v);
    for (const auto& br : content.branches) b.Int(br.us);
    for (const auto& br : content.branches) b.Int(br.ds);
    for (const auto& br : content.branches) b.Int(br.uhs);
    for (const auto& br : content.branches) b.Int(br.dhs);
    for (float v : content.layerThickness) b.Float(v);
    for (float v : content.cellWidth) b.Float(v);
    // The whole distance table first, then the elevation table. Each goes layer by layer, then
    // branch by branch, downstream to upstream, with the boundary segments included.
    for (const std::vector<float>* table : {&content.cellDistance, &content.cellElevation}) {
        for (int k = 1; k <= content.kmx; ++k) {
            for (const auto& br : content.branches) {
                for (int i = br.ds + 1; i >= br.us - 1; --i) b.Float((*table)[content.Plane(k, i)]);
            }
        }
    }
    for (int32_t v : content.cellFlag) b.Int(v);
    for (int32_t v : content.constituentFlag) b.Int(v);
    for (const std::string& name : content.names) b.Text(name, 19);
    for (const std::string& units : content.units) b.Text(units, 6);
    return out;
}

std::vector<uint8_t> FileBytes(const LinkageContent& content) {
    std::vector<uint8_t> out = HeaderBytes(content);
    for (int64_t r = 0; r < content.records; ++r) AppendRecord(content, r, out);
    AppendOutflow(content, out);
    return out;
}

std::shared_ptr<const LinkageFile> Load(const LinkageContent& content) {
    std::shared_ptr<const LinkageFile> file;
    // Returns whatever LoadBytes leaves in `file`.
    LinkageFile::LoadBytes("grid.qxl", std::make_shared<const std::vector<uint8_t>>(FileBytes(content)), {},
                           file);
    return file;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + path);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even when fwrite fell short, so the handle is closed before the throw.
    if (std::fclose(file) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

void WriteFile(const std::string& path, const LinkageContent& content) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + path);
    // One buffer is reused, so memory holds only the header or a single record, even for long
    // files.
    std::vector<uint8_t> buffer = HeaderBytes(content);
    bool ok = std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
    // Stops at the first short write; the && below then also skips the outflow section.
    for (int64_t r = 0; ok && r < content.records; ++r) {
        buffer.clear();
        AppendRecord(content, r, buffer);
        ok = std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
    }
    buffer.clear();
    AppendOutflow(content, buffer);
    ok = ok && std::fwrite(buffer.data(), 1, buffer.size(), file) == buffer.size();
    if (std::fclose(file) != 0 || !ok) throw std::runtime_error("cannot write " + path);
}

}  // namespace LinkageWriter
