/*
 * Tests the loading, checking and reading of linkage files that LinkageWriter builds from a
 * GridPlan, either as bytes in memory or as files on disk. LinkageFile parses the header, indexes
 * whole snapshot records and outflow records, and refuses damaged input or warns about it.
 * LinkageReader is opened on a loaded file, checks that the file on disk is still the one loaded,
 * and then reads values, columns, blocks and series. LinkageSlots puts loaded files into numbered
 * slots and fills a ParameterTable, and LinkageDisplay turns a loaded file into display text. Most
 * tests start from SmallPlan, change the content or the written bytes, load them and compare the
 * result with the writer's formulas, counting bytes from 1 in every message.
 */
#include "LinkageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "CodePage.h"
#include "Formatting.h"
#include "LinkageReader.h"
#include "LinkageSlots.h"
#include "LinkageWriter.h"
#include "ParameterTable.h"

namespace {

// Two water bodies, three branches (the second a tributary of the first), six layers, three
// constituents, four records.
GridPlan SmallPlan() {
    // As LinkageDisplay lists it below, branch 1 spans segments 2 .. 5, branch 2 spans 8 .. 10 and
    // branch 3 spans 13 .. 17. Each branch also has a boundary segment at either end, so IMX is
    // 18. Five constituents are listed and three are written, which gives the six-entry parameter
    // list checked later.
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{4, 0, 1}, BranchPlan{3, 1, 2}}, {BranchPlan{5, 0, 1}}};
    plan.kmx = 6;
    plan.numConstituents = 5;
    plan.numActive = 3;
    plan.records = 4;
    return plan;
}

// Loads a byte image as a file named test.qxl, so the expected messages in these tests name that
// path. The result is copied to out when out is given. The returned pointer is empty when no file
// came of the load, as for a refusal or an unaccepted large grid. acceptLargeGrid plays the part
// of answering Yes to the large-grid question.
std::shared_ptr<const LinkageFile> LoadBytes(const std::vector<uint8_t>& bytes,
                                             LinkageLoadResult* out = nullptr, bool acceptLargeGrid = false) {
    std::shared_ptr<const LinkageFile> file;
    LinkageLoadOptions options;
    options.acceptLargeGrid = acceptLargeGrid;
    const LinkageLoadResult result = LinkageFile::LoadBytes(
        "test.qxl", std::make_shared<const std::vector<uint8_t>>(bytes), options, file);
    if (out) *out = result;
    return file;
}

// Overwrites four bytes at offset at with v, low byte first; the caller keeps at + 4 within the
// vector. A negative value goes through uint32_t, so its two's-complement bits are stored: -5
// becomes FB FF FF FF.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int n = 0; n < 4; ++n) bytes[at + static_cast<size_t>(n)] = static_cast<uint8_t>(u >> (8 * n));
}

// Byte offsets of header items of a content's file.
constexpr size_t kNwbAt = 796, kNbrAt = 800, kImxAt = 804, kKmxAt = 808, kNcAt = 812, kNaAt = 816,
                 kBsAt = 824;
// Start of the US table. Before it come BS and BE of each water body (8 bytes per body) and two
// 4-byte values per segment, DLX first (see DlxAt). For SmallPlan: 824 + 16 + 144 = 984.
size_t UsAt(const LinkageContent& s) {
    return kBsAt + 8 * static_cast<size_t>(s.NWB()) + 8 * static_cast<size_t>(s.imx);
}
// US takes 4 bytes per branch, so DS of branch b lies at DsAt + 4 (b - 1). For SmallPlan: 984 + 12
// = 996.
size_t DsAt(const LinkageContent& s) {
    return UsAt(s) + 4 * static_cast<size_t>(s.NBR());
}
// Skips US, DS and UHS at 4 bytes per branch each, so SmallPlan's DHS table starts at 984 + 36 =
// 1020.
size_t DhsAt(const LinkageContent& s) {
    return UsAt(s) + 12 * static_cast<size_t>(s.NBR());
}
// After DHS come the layer thicknesses, KMX per water body, then the widths: 1020 + 12 + 48 = 1080
// for SmallPlan. Widths are addressed by content.Cell at 4 bytes each, as the width case of the
// malformed test does.
size_t WidthsAt(const LinkageContent& s) {
    return DhsAt(s) + 4 * static_cast<size_t>(s.NBR()) + 4 * static_cast<size_t>(s.NWB() * s.kmx);
}

// Assumes two water bodies, so it fits SmallPlan only. Segment 3's DLX is at 824 + 16 + 8 = 848.
size_t DlxAt(int i) {
    return kBsAt + 8 * 2 + 4 * static_cast<size_t>(i - 1);  // SmallPlan's two water bodies
}
// Thicknesses run water body by water body, layers inside. Layer 4 of water body 2 in SmallPlan is
// at 1020 + 12 + 4 × (6 + 3) = 1068.
size_t ThicknessAt(const LinkageContent& s, int w, int k) {
    return DhsAt(s) + 4 * static_cast<size_t>(s.NBR()) + 4 * static_cast<size_t>((w - 1) * s.kmx + k - 1);
}
// The distances follow the widths, the elevations the distances: layer outer, then branch, then segment
// DS + 1 down to US - 1.
size_t PlaneAt(const LinkageContent& s, bool elevation, int layer, int segment) {
    // Starts past the widths, which are IMX × KMX floats. The loops then walk the distance table
    // (0) and the elevation table (1) in the writer's order, 4 bytes per step, until the requested
    // cell is reached.
    size_t at = WidthsAt(s) + 4 * static_cast<size_t>(s.imx * s.kmx);
    for (int table = 0; table <= 1; ++table) {
        for (int k = 1; k <= s.kmx; ++k) {
            for (int b = 1; b <= s.NBR(); ++b) {
                // Each branch adds DS - US + 3 segments, its two boundary segments included, taken
                // from DS + 1 down to US - 1. For SmallPlan that is 6 + 5 + 7 = 18 per layer.
                for (int i = s.BranchOf(b).ds + 1; i >= s.BranchOf(b).us - 1; --i, at += 4) {
                    if (table == (elevation ? 1 : 0) && k == layer && i == segment) return at;
                }
            }
        }
    }
    // Only reached when the cell is in neither table; every test asks for a cell that exists.
    return 0;
}
// Messages number bytes from 1, so the count at offset 800 is reported as byte 801.
std::string AtByte(size_t offset) {
    return " (at byte " + std::to_string(offset + 1) + ") is ";
}

// Expected stored angle: adds full turns until the angle is not negative, so -1 becomes about
// 5.2832. This loop serves SmallPlan's small default angles; huge angles are covered by
// OrientationsAreMadeNonNegativeWithoutLooping.
float Normalised(float phi) {
    double v = phi;
    while (v < 0) v += 2 * 3.14159265358979;
    return static_cast<float>(v);
}

TEST(LinkageFile, HeaderReadsBackEveryItem) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    // Branch 2 gets a negative UHS, which must read back as written and raise no warning.
    content.branches[1].uhs = -3;
    LinkageLoadResult result;
    const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
    ASSERT_TRUE(result.IsLoaded()) << result.outcome.Message();
    ASSERT_TRUE(file);
    EXPECT_TRUE(!result.outcome.HasWarning());

    EXPECT_FLOAT_EQ(file->Version(), content.version);
    // The file holds 11 title lines of 72 characters each. The writer's shorter texts are padded
    // with spaces before comparing, because Title keeps the trailing blanks.
    for (int n = 1; n <= 11; ++n) {
        std::string padded = content.titles[static_cast<size_t>(n - 1)];
        padded.resize(72, ' ');
        EXPECT_EQ(file->Title(n), padded);  // stored untrimmed
    }
    EXPECT_EQ(result.title, file->Title(1));
    EXPECT_EQ(file->NWB(), 2);
    EXPECT_EQ(file->NBR(), 3);
    EXPECT_EQ(file->IMX(), content.imx);
    EXPECT_EQ(file->KMX(), 6);
    EXPECT_EQ(file->NumConstituents(), 5);
    EXPECT_EQ(file->NumActive(), 3);
    EXPECT_EQ(file->HeaderSize(), content.HeaderSize());
    EXPECT_EQ(file->RecordLength(), content.RecordLength());
    for (int w = 1; w <= 2; ++w) {
        EXPECT_EQ(file->BS(w), content.waterBodies[static_cast<size_t>(w - 1)].first);
        EXPECT_EQ(file->BE(w), content.waterBodies[static_cast<size_t>(w - 1)].second);
        for (int k = 1; k <= content.kmx; ++k) EXPECT_EQ(file->LayerThickness(w, k), content.Thickness(w, k));
    }
    for (int b = 1; b <= content.NBR(); ++b) {
        EXPECT_EQ(file->US(b), content.BranchOf(b).us);
        EXPECT_EQ(file->DS(b), content.BranchOf(b).ds);
        EXPECT_EQ(file->UHS(b), content.BranchOf(b).uhs);
        EXPECT_EQ(file->DHS(b), content.BranchOf(b).dhs);
        // A branch's length is the distance stored at layer 1 of its upstream boundary segment, US
        // - 1.
        EXPECT_EQ(file->BranchLength(b), content.cellDistance[content.Plane(1, content.BranchOf(b).us - 1)]);
    }
    // Branch 2's DHS is segment 3, one past branch 1's US of 2.
    EXPECT_EQ(file->DHS(2), content.BranchOf(1).us + 1);
    for (int i = 1; i <= content.imx; ++i) {
        EXPECT_EQ(file->DLX(i), content.dlx[static_cast<size_t>(i - 1)]);
        EXPECT_FLOAT_EQ(file->PHI0(i), Normalised(content.phi0[static_cast<size_t>(i - 1)]));
        EXPECT_GE(file->PHI0(i), 0.0f);
        for (int k = 1; k <= content.kmx; ++k) {
            EXPECT_EQ(file->CellWidth(k, i), content.cellWidth[content.Cell(k, i)]);
            EXPECT_EQ(file->CellFlag(k, i), content.cellFlag[content.Cell(k, i)]);
            EXPECT_EQ(file->CellDistance(k, i), content.cellDistance[content.Plane(k, i)]);
            EXPECT_EQ(file->CellElevation(k, i), content.cellElevation[content.Plane(k, i)]);
            EXPECT_EQ(file->CellCentre(k, i), content.cellElevation[content.Plane(k, i)]);
            // CellCentre is the stored elevation. CellTop adds half the thickness that the
            // segment's water body gives layer k.
            EXPECT_FLOAT_EQ(file->CellTop(k, i), content.cellElevation[content.Plane(k, i)] +
                                                     content.Thickness(content.WaterbodyOfSegment(i), k) / 2);
        }
    }
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(file->ConstituentFlag(j), 1);
        EXPECT_EQ(file->ConstituentName(j), content.names[static_cast<size_t>(j - 1)]);  // trimmed
        EXPECT_EQ(file->ConstituentUnits(j), content.units[static_cast<size_t>(j - 1)]);
    }
    // Two velocities and the temperature come first, then one name per written constituent: 3 + 3
    // = 6 entries.
    EXPECT_EQ(file->ParameterList(),
              (std::vector<std::string>{"Horizontal Velocity", "Vertical Velocity", "Temperature", "Tracer",
                                        "AGE", "Dissolved oxygen"}));
    // SmallPlan's default version gives -9999; the version rule is in
    // InvalidValueFollowsTheVersion.
    EXPECT_EQ(file->InvalidValue(), -9999.0f);
    EXPECT_EQ(file->DistanceAxisMax(), file->BranchLength(1));
    EXPECT_EQ(file->ElevationAxisMax(), static_cast<float>(file->CellElevation(1, 1)));
    ASSERT_EQ(file->SnapshotCount(), 4);
    EXPECT_EQ(file->LastSnapshotIndex(), 3);
    for (int64_t r = 0; r < 4; ++r) {
        EXPECT_EQ(file->SnapshotJday(r), content.jday(r));
        // Records follow the header back to back, so record 2 starts at HeaderSize + 2 ×
        // RecordLength.
        EXPECT_EQ(file->SnapshotOffset(r),
                  content.HeaderSize() + static_cast<uint64_t>(r) * content.RecordLength());
    }
    // No outflow marker was written, so there are no outflow records and the flag is off.
    EXPECT_EQ(file->OutflowCount(), 0);
    EXPECT_FALSE(file->OutflowFlag());
}

// Every value of every parameter, segment, layer and record comes back as the formula wrote it, through
// every kind of read; cells without a flag read as the invalid value.
TEST(LinkageReader, ValuesEqualTheFormulaThroughEveryRead) {
    ScratchFolder folder;
    const LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    LinkageWriter::WriteFile(folder.File("small.qxl"), content);
    std::shared_ptr<const LinkageFile> file;
    ASSERT_TRUE(LinkageFile::Load(folder.File("small.qxl"), {}, file).IsLoaded());
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file)) << "open";

    const int imx = content.imx, kmx = content.kmx;
    // The formula's value where the cell has a flag; otherwise this version's invalid value,
    // -9999.
    auto expected = [&](int p, int i, int k, int64_t r) {
        return content.cellFlag[content.Cell(k, i)] != 0 ? content.value(p, i, k, r) : -9999.0f;
    };
    std::vector<float> block(static_cast<size_t>(imx * kmx)), column(static_cast<size_t>(kmx)),
        surface(static_cast<size_t>(imx)), series(static_cast<size_t>(content.records));
    int checked = 0;
    for (int64_t r = 0; r < content.records; ++r) {
        ASSERT_TRUE(reader.ReadSurface(r, surface));
        for (int i = 1; i <= imx; ++i) EXPECT_EQ(surface[static_cast<size_t>(i - 1)], content.surface(i, r));
        for (int p = 0; p < file->ParameterCount(); ++p) {
            // ReadBlock fills IMX × KMX values in content.Cell order, ReadColumn fills the KMX
            // values of one segment and ReadValue gives one value. All three must agree with the
            // formula at every cell.
            ASSERT_TRUE(reader.ReadBlock(r, p, block));
            for (int i = 1; i <= imx; ++i) {
                ASSERT_TRUE(reader.ReadColumn(r, p, i, column));
                for (int k = 1; k <= kmx; ++k) {
                    float value = 0;
                    ASSERT_TRUE(reader.ReadValue(r, p, i, k, value));
                    const float want = expected(p, i, k, r);
                    EXPECT_EQ(value, want) << "p " << p << " i " << i << " k " << k << " r " << r;
                    EXPECT_EQ(block[content.Cell(k, i)], want);
                    EXPECT_EQ(column[static_cast<size_t>(k - 1)], want);
                    ++checked;
                }
            }
        }
    }
    // 4 records × 6 parameters × 18 segments × 6 layers = 2592 values, which shows that no loop
    // stopped early.
    EXPECT_EQ(checked, static_cast<int>(content.records) * 6 * imx * kmx);
    for (int p = 0; p < file->ParameterCount(); ++p) {
        for (int i = 1; i <= imx; ++i) {
            for (int k = 1; k <= kmx; ++k) {
                // One value per record, r = 0 .. 3, for a single cell.
                ASSERT_TRUE(reader.ReadCellSeries(p, i, k, series));
                for (int64_t r = 0; r < content.records; ++r)
                    EXPECT_EQ(series[static_cast<size_t>(r)], expected(p, i, k, r));
            }
        }
    }
    std::vector<float> part(2);
    // Segment 3 from record 2 with room for two values gives records 2 and 3, the file's last two.
    ASSERT_TRUE(reader.ReadSurfaceSeries(3, part, 2));
    EXPECT_EQ(part[0], content.surface(3, 2));
    EXPECT_EQ(part[1], content.surface(3, 3));
}

TEST(LinkageReader, RefusesReadsOutsideTheFile) {
    const LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    LinkageReader reader;
    std::vector<float> values(1000);
    float value = 0;
    EXPECT_FALSE(reader.ReadValue(0, 0, 1, 1, value));  // not open
    ASSERT_TRUE(reader.Open(LoadBytes(LinkageWriter::FileBytes(content))));
    struct Case {
        const char* name;
        std::function<Outcome()> read;
        const char* message;
    };
    // Each case passes a bound by one: record 4 of records 0 .. 3, position 6 of six, segment 0,
    // layer 7 of six, three series values from record 2 that would need records 2 .. 4, room for 5
    // values where a block needs 108, and outflow reads on a file with none. The message must name
    // the bound that was passed.
    const Case cases[] = {
        {"record past the end", [&] { return reader.ReadValue(4, 0, 2, 2, value); },
         "record 4 is not in the file"},
        {"negative record", [&] { return reader.ReadBlock(-1, 0, values); }, "record -1"},
        {"position past the list", [&] { return reader.ReadValue(0, 6, 2, 2, value); }, "no position 6"},
        {"segment 0", [&] { return reader.ReadColumn(0, 1, 0, values); }, "no cell at segment 0"},
        {"layer past the grid", [&] { return reader.ReadValue(0, 1, 2, 7, value); }, "layer 7"},
        {"series past the end", [&] { return reader.ReadCellSeries(0, 2, 2, std::span(values).first(3), 2); },
         "records 2 .. 4"},
        {"too little room", [&] { return reader.ReadBlock(0, 0, std::span(values).first(5)); },
         "Room for 5 values"},
        {"no outflow", [&] { return reader.ReadOutflowSeries(0, std::span(values).first(1)); },
         "outflow records"},
        {"outflow column", [&] { return reader.ReadOutflowSeries(4, std::span(values).first(0)); },
         "no column 4"},
    };
    for (const Case& c : cases) {
        const Outcome status = c.read();
        EXPECT_EQ(status.kind(), Outcome::Kind::Refused) << c.name;
        EXPECT_NE(status.Message().find(c.message), std::string::npos) << c.name << ": " << status.Message();
    }
}

// The index covers whole records only; a file that has lost records since it was loaded is refused
// rather than read past its end.
TEST(LinkageReader, RefusesAFileCutShortAfterLoading) {
    ScratchFolder folder;
    const LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    const std::string path = folder.File("run.qxl");
    LinkageWriter::WriteFile(path, content);
    std::shared_ptr<const LinkageFile> file;
    ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
    // Cuts the file on disk to the header and one record while the loaded index still holds four.
    // Open compares the file with what the load saw and refuses it.
    std::filesystem::resize_file(path, content.HeaderSize() + content.RecordLength());
    LinkageReader reader;
    const Outcome status = reader.Open(file);
    EXPECT_EQ(status.kind(), Outcome::Kind::FileError);
    EXPECT_NE(status.Message().find("has changed since it was loaded"), std::string::npos)
        << status.Message();
    EXPECT_FALSE(reader.IsOpen());
}

// A file written again where it stands, with the same length, is refused too: only its time of
// change tells. A file that grew since (a run that goes on writing records) stays readable.
TEST(LinkageReader, RefusesAFileWrittenAgainWithTheSameLength) {
    ScratchFolder folder;
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    const std::string path = folder.File("run.qxl");
    LinkageWriter::WriteFile(path, content);
    std::shared_ptr<const LinkageFile> file;
    ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
    // Taken right after the load, so that later change times can be set relative to it.
    const auto loadedAt = std::filesystem::last_write_time(path);
    const auto length = std::filesystem::file_size(path);

    std::vector<uint8_t> bytes = LinkageWriter::FileBytes(content);
    bytes.push_back(0);
    LinkageWriter::WriteBytes(path, bytes);  // in place: the same file, one byte longer
    // The change time is set explicitly, 2 s after the load, so the rewrite can be told apart even
    // where a coarse file-system clock would give both writes the same time. The extra byte makes
    // the file longer, and Open still accepts it.
    std::filesystem::last_write_time(path, loadedAt + std::chrono::seconds(2));
    LinkageReader reader;
    EXPECT_TRUE(reader.Open(file));
    reader.Close();

    // A different value formula on the same plan gives a file of the same length with other bytes.
    content.value = [](int p, int i, int k, int64_t r) { return static_cast<float>(p + i + k + r) + 0.5f; };
    LinkageWriter::WriteBytes(path, LinkageWriter::FileBytes(content));  // other values, the same length
    std::filesystem::last_write_time(path, loadedAt + std::chrono::seconds(4));
    ASSERT_EQ(std::filesystem::file_size(path), length);
    // The closed reader is opened again, and the file is checked again on this Open.
    const Outcome status = reader.Open(file);
    EXPECT_EQ(status.kind(), Outcome::Kind::FileError);
    EXPECT_NE(status.Message().find("has changed since it was loaded: it was written again"),
              std::string::npos)
        << status.Message();
    EXPECT_FALSE(reader.IsOpen());
}

// A file that grew since it was loaded is a run that goes on writing records only while what the load
// read of it is still there; another run written over it, and left longer, is refused, whether the
// reader is opened afterwards or was open before (its next read). Records appended keep it readable.
TEST(LinkageReader, AFileWrittenOverAndLeftLongerIsRefused) {
    struct Case {
        const char* name;
        std::function<void(LinkageContent&)> rewrite;  // the content written over the loaded one
        bool readable;
    };
    // Every rewrite leaves the file longer than the one loaded. Only the first case keeps every
    // byte the load read; in the others only the comparison with those bytes can tell a new run
    // from a growing one.
    const Case cases[] = {
        {"records appended", [](LinkageContent& c) { c.records += 3; }, true},
        {"another run of another grid",
         [](LinkageContent& c) { c = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{600, 0, 1}}, 30, 6)); },
         false},
        {"another title", [](LinkageContent& c) { c.titles[3] = "run 2", c.records += 1; }, false},
        {"the first record's day",
         [](LinkageContent& c) {
             c.jday = [](int64_t r) { return 200.0f + 0.5f * static_cast<float>(r); };
             c.records += 1;
         },
         false},
        {"the last record's surface",
         [](LinkageContent& c) {
             // The old formula is captured by value, so the new lambda does not call itself
             // through c.surface.
             const auto surface = c.surface;
             c.surface = [surface](int i, int64_t r) { return surface(i, r) + (r == 3 ? 0.25f : 0.0f); };
             c.records += 1;
         },
         false},
        {"the names at the header's end", [](LinkageContent& c) { c.units.back() = "mg/m3", c.records += 1; },
         false},
        // A rerun with other water-quality settings only: the same header, days, surfaces and
        // velocities, one constituent's value other far past the record's first kilobytes. The first
        // record's change is its very last value, the end of the last piece compared.
        {"a constituent at the end of the first record",
         [](LinkageContent& c) {
             const auto value = c.value;
             const int imx = c.imx, kmx = c.kmx;
             c.value = [value, imx, kmx](int p, int i, int k, int64_t r) {
                 // Changes only the very last value of record 0: parameter 3 at segment IMX, layer
                 // KMX.
                 return value(p, i, k, r) + (p == 3 && i == imx && k == kmx && r == 0 ? 11.7f : 0.0f);
             };
             c.records += 1;
         },
         false},
        {"a constituent in the middle of the last record",
         [](LinkageContent& c) {
             const auto value = c.value;
             c.value = [value](int p, int i, int k, int64_t r) {
                 // Changes a single value of record 3: parameter 3 at segment 200, layer 12.
                 return value(p, i, k, r) + (p == 3 && i == 200 && k == 12 && r == 3 ? 11.7f : 0.0f);
             };
             c.records += 1;
         },
         false},
    };
    // A header of about 190 kB: its start and its end are read again, not the whole of it. Records of
    // about 190 kB, the first and the last of them read again whole.
    const LinkageContent content = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{400, 0, 1}}, 30, 4));
    // These asserts keep the header and a record above 150 kB, so the cases exercise the partial
    // comparison of header and record described above.
    ASSERT_GT(content.HeaderSize(), 150000u);
    ASSERT_GT(content.RecordLength(), 150000u);
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string path = folder.File("run.qxl");
        LinkageWriter::WriteFile(path, content);
        std::shared_ptr<const LinkageFile> file;
        ASSERT_TRUE(LinkageFile::Load(path, {}, file).IsLoaded());
        const auto loadedAt = std::filesystem::last_write_time(path);
        LinkageReader before;
        // This reader is opened before the rewrite; its next read must notice the change just as a
        // fresh Open does.
        ASSERT_TRUE(before.Open(file));
        float value = 0;
        ASSERT_TRUE(before.ReadSurfaceAt(1, 3, value));

        LinkageContent over = content;
        c.rewrite(over);
        LinkageWriter::WriteBytes(path, LinkageWriter::FileBytes(over));  // in place: the same file
        std::filesystem::last_write_time(path, loadedAt + std::chrono::seconds(3));
        // Every case leaves the file longer than the content loaded, so a refusal can only come
        // from comparing bytes the load read.
        ASSERT_GT(std::filesystem::file_size(path), content.FileSize()) << c.name;

        LinkageReader after;
        const Outcome opened = after.Open(file);
        const Outcome read = before.ReadSurfaceAt(1, 3, value);
        if (c.readable) {
            EXPECT_TRUE(opened) << c.name << ": " << opened.Message();
            EXPECT_TRUE(read) << c.name << ": " << read.Message();
            EXPECT_EQ(value, content.surface(3, 1)) << c.name;
            continue;
        }
        // Both the fresh Open and the earlier reader's read must give a FileError that names the
        // path.
        for (const Outcome& o : {opened, read}) {
            EXPECT_EQ(o.kind(), Outcome::Kind::FileError) << c.name;
            EXPECT_NE(o.Message().find(path + " has changed since it was loaded: it was written again"),
                      std::string::npos)
                << c.name << ": " << o.Message();
        }
        EXPECT_FALSE(after.IsOpen()) << c.name;
    }
}

// Title lines are 8-bit text, as the control file they come from: a Windows editor's "Río" reads as
// its characters in the slot's title and in the titles that plot headings and projects take.
TEST(LinkageFile, TitlesAreEightBitText) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    // The title's bytes are written one per character, as they stand. Title returns them converted
    // to UTF-8, and the padding to 72 counts characters rather than bytes: 8 characters plus 64
    // spaces.
    content.titles[0] =
        "R\xEDo Pe\xF1"
        "a";
    content.titles[1] = "\x80 5";
    LinkageLoadResult result;
    const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Title(1),
              "R\xC3\xADo Pe\xC3\xB1"
              "a" +
                  std::string(64, ' '));
    EXPECT_EQ(file->Title(2).substr(0, 5), "\xE2\x82\xAC 5");
    // The load result's title is the same converted first line.
    EXPECT_EQ(result.title, file->Title(1));
}

// So are the constituents' names and units: a name written with the byte ED shows it as "í" in the
// parameter list, and turns back into the same bytes.
TEST(LinkageFile, NamesAndUnitsAreEightBitText) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    ASSERT_GE(content.names.size(), 2u);
    content.names[1] = "Ox\xEDgeno disuelto";
    content.units[1] = "\xB5g/l";
    const auto file = LoadBytes(LinkageWriter::FileBytes(content));
    ASSERT_TRUE(file);
    // Names and units are converted the same way, while name 1, plain text, stays byte for byte.
    EXPECT_EQ(file->ConstituentName(2), "Ox\xC3\xADgeno disuelto");
    EXPECT_EQ(file->ConstituentUnits(2), "\xC2\xB5g/l");
    EXPECT_EQ(file->ConstituentName(1), content.names[0]) << "plain text stays as it is";
    const std::vector<std::string> list = file->ParameterList();
    EXPECT_NE(std::find(list.begin(), list.end(), "Ox\xC3\xADgeno disuelto"), list.end());
    // The conversion goes both ways: qx::ToCodePage gives back exactly the bytes written.
    EXPECT_EQ(qx::ToCodePage(file->ConstituentName(2)), std::optional<std::string>(content.names[1]));
}

// One refusal case. change edits the content before writing, damage edits the written bytes, and
// either may be null. lead must equal the message's first line, and detail must appear somewhere
// in the message.
struct Malformed {
    const char* name;
    std::function<void(LinkageContent&)> change;                               // before writing
    std::function<void(std::vector<uint8_t>&, const LinkageContent&)> damage;  // after writing
    const char* lead;                                                          // the message's first line
    const char* detail;                                                        // and what it names
};

TEST(LinkageFile, MalformedFilesAreRefusedWithTheirMessage) {
    // Most refusals begin with this line; the constituent-count and version cases begin with the
    // other one.
    const char* bad = "Bad QXL file!  Try another.";
    // Cuts at 300 and 810 bytes fall in the titles and in the counts, which start at offset 796.
    // Writing 4 as BS of water body 1 points past the three branches. Writing 2 as BS of water
    // body 2 reuses branch 2 of body 1, so the message gives 3 .. 3, the only value left after BE
    // 2 of body 1 and NBR 3.
    const Malformed cases[] = {
        {"empty file", nullptr, [](auto& b, auto&) { b.clear(); }, bad,
         "ends inside the header, in the version"},
        {"cut in the titles", nullptr, [](auto& b, auto&) { b.resize(300); }, bad, "in the title lines"},
        {"cut in the counts", nullptr, [](auto& b, auto&) { b.resize(810); }, bad, "in the counts"},
        {"cut in the cell widths", nullptr, [](auto& b, auto& s) { b.resize(WidthsAt(s) + 8); }, bad,
         "need a header longer than the file"},
        {"cut in the names", nullptr, [](auto& b, auto& s) { b.resize(s.HeaderSize() - 20); }, bad,
         "the header needs"},
        {"no branches", nullptr, [](auto& b, auto&) { PutInt(b, kNbrAt, 0); }, bad,
         "NBR (the number of branches, at byte 801) is 0"},
        {"negative segments", nullptr, [](auto& b, auto&) { PutInt(b, kImxAt, -5); }, bad, "IMX"},
        {"no layers", nullptr, [](auto& b, auto&) { PutInt(b, kKmxAt, 0); }, bad, "KMX"},
        {"no water bodies", nullptr, [](auto& b, auto&) { PutInt(b, kNwbAt, 0); }, bad, "NWB"},
        {"121 constituents", [](auto& s) { s.numConstituents = 121; }, nullptr,
         "Bad QXL file!  Probably wrong input version.", "is 121"},
        {"negative constituents", nullptr, [](auto& b, auto&) { PutInt(b, kNcAt, -1); }, bad,
         "NumConstituents"},
        {"more written than known", nullptr, [](auto& b, auto&) { PutInt(b, kNaAt, 6); }, bad, "NumActive"},
        {"huge counts", nullptr,
         [](auto& b, auto&) { PutInt(b, kImxAt, 2000000000), PutInt(b, kKmxAt, 2000000000); }, bad,
         "need a header longer"},
        {"BS past the branches", nullptr, [](auto& b, auto&) { PutInt(b, kBsAt, 4); }, bad,
         "first branch BS of water body 1"},
        {"water bodies sharing a branch", nullptr, [](auto& b, auto&) { PutInt(b, kBsAt + 8, 2); }, bad,
         "first branch BS of water body 2 (at byte 833) is 2; it must lie within 3 .. 3."},
        {"BE before BS", nullptr, [](auto& b, auto&) { PutInt(b, kBsAt + 8, 3), PutInt(b, kBsAt + 12, 2); },
         bad, "last branch BE of water body 2"},
        {"US 0", nullptr, [](auto& b, auto& s) { PutInt(b, UsAt(s), 0); }, bad,
         "upstream segment US of branch 1"},
        {"DS at IMX", nullptr, [](auto& b, auto& s) { PutInt(b, DsAt(s) + 8, s.imx); }, bad,
         "downstream segment DS of branch 3"},
        {"DS before US", nullptr, [](auto& b, auto& s) { PutInt(b, DsAt(s), s.BranchOf(1).us - 1); }, bad,
         "DS of branch 1"},
        {"DHS past the grid", nullptr, [](auto& b, auto& s) { PutInt(b, DhsAt(s), s.imx + 1); }, bad,
         "downstream head segment DHS of branch 1"},
        {"version not a number", [](auto& s) { s.version = std::nanf(""); }, nullptr,
         "Bad QXL file!  Probably wrong input version.", "the version (at byte 1) is NaN, not a number."},
        {"angle not a number", [](auto& s) { s.phi0[2] = std::nanf(""); }, nullptr, bad,
         "the angle PHI0 of segment 3 (at byte"},
        {"angle infinite", [](auto& s) { s.phi0[0] = -INFINITY; }, nullptr, bad,
         "the angle PHI0 of segment 1 (at byte"},
    };
    // The geometry past the counts places every cell: a length, thickness, width, distance or elevation
    // that is no finite number is refused, naming the item and its byte.
    const LinkageContent plain = LinkageWriter::MakeContent(SmallPlan());
    // Branch 2's US, 8 in SmallPlan. The distance and elevation cases thus hit a branch other than
    // the first, and us2 - 1 is that branch's upstream boundary segment.
    const int us2 = plain.BranchOf(2).us;
    const std::string nonFinite[] = {
        "the length DLX of segment 3" + AtByte(DlxAt(3)) + "infinity, not a number.",
        "the thickness of layer 4 of water body 2" + AtByte(ThicknessAt(plain, 2, 4)) + "NaN, not a number.",
        "the width of layer 5 of segment 6" + AtByte(WidthsAt(plain) + 4 * plain.Cell(5, 6)) +
            "-infinity, not a number.",
        "the distance of layer 2 of segment " + std::to_string(us2) +
            AtByte(PlaneAt(plain, false, 2, us2)) + "infinity, not a number.",
        "the elevation of layer 6 of segment " + std::to_string(us2 - 1) +
            AtByte(PlaneAt(plain, true, 6, us2 - 1)) + "NaN, not a number.",
    };
    // Index kmx + 3 in the thickness array is layer 4 of water body 2, since the array runs water
    // body by water body; this matches nonFinite[1].
    const std::vector<Malformed> geometry = {
        {"length infinite", [](auto& s) { s.dlx[2] = INFINITY; }, nullptr, bad, nonFinite[0].c_str()},
        {"thickness not a number", [](auto& s) { s.layerThickness[static_cast<size_t>(s.kmx + 3)] = std::nanf(""); },
         nullptr, bad, nonFinite[1].c_str()},
        {"width infinite", [](auto& s) { s.cellWidth[s.Cell(5, 6)] = -INFINITY; }, nullptr, bad,
         nonFinite[2].c_str()},
        {"distance infinite", [us2](auto& s) { s.cellDistance[s.Plane(2, us2)] = INFINITY; }, nullptr, bad,
         nonFinite[3].c_str()},
        {"elevation of a boundary segment not a number",
         [us2](auto& s) { s.cellElevation[s.Plane(6, us2 - 1)] = std::nanf(""); }, nullptr, bad,
         nonFinite[4].c_str()},
    };
    std::vector<Malformed> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), geometry.begin(), geometry.end());
    // The fixed table and the geometry cases go through the same checks.
    for (const Malformed& c : all) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        if (c.change) c.change(content);
        std::vector<uint8_t> bytes = LinkageWriter::FileBytes(content);
        if (c.damage) c.damage(bytes, content);

        // Through a slot that held a file before: the failed load leaves it empty.
        ScratchFolder folder;
        LinkageWriter::WriteBytes(folder.File("bad.qxl"), bytes);
        LinkageSlots slots;
        ParameterTable table;
        // Slot 2 first receives a sound file, so the test shows that a failed Load empties a slot
        // that was full.
        slots.Install(2, LoadBytes(LinkageWriter::FileBytes(LinkageWriter::MakeContent(SmallPlan()))), table,
                      {});
        ASSERT_TRUE(slots.IsLoaded(2));
        const LinkageLoadResult result = slots.Load(2, folder.File("bad.qxl"), table, {});
        EXPECT_EQ(result.outcome.kind(), Outcome::Kind::Refused) << c.name;
        // The text up to the first newline must be exactly the lead; the path and the detail may
        // stand anywhere in the message.
        EXPECT_EQ(result.outcome.Message().substr(0, result.outcome.Message().find('\n')), c.lead) << c.name;
        EXPECT_NE(result.outcome.Message().find(folder.File("bad.qxl")), std::string::npos)
            << c.name << ": " << result.outcome.Message();
        EXPECT_NE(result.outcome.Message().find(c.detail), std::string::npos)
            << c.name << ": " << result.outcome.Message();
        EXPECT_FALSE(slots.IsLoaded(2)) << c.name;
        LinkageReader reader;
        // An emptied slot gives no reader either.
        EXPECT_FALSE(slots.OpenReader(2, reader)) << c.name;
    }
}

TEST(LinkageFile, MissingFileIsRefused) {
    LinkageSlots slots;
    ParameterTable table;
    // A path that cannot exist: the refusal names it after "Cannot open" and leaves slot 1 empty.
    const LinkageLoadResult result = slots.Load(1, "/nonexistent/folder/run.qxl", table, {});
    EXPECT_EQ(result.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_NE(result.outcome.Message().find("Cannot open /nonexistent/folder/run.qxl"), std::string::npos)
        << result.outcome.Message();
    EXPECT_FALSE(slots.IsLoaded(1));
}

// An unusually large grid asks first; the answer Yes loads it, No leaves the slot empty.
TEST(LinkageFile, LargeGridsAskBeforeLoading) {
    struct Case {
        const char* name;
        GridPlan plan;
        const char* question;
    };
    GridPlan manySegments;
    // One branch of 19999 segments plus its two boundary segments gives IMX 20001.
    manySegments.waterBodies = {{BranchPlan{19999, 0, 1}}};  // IMX 20001
    manySegments.kmx = 1;
    manySegments.numConstituents = manySegments.numActive = 0;
    manySegments.records = 1;
    GridPlan manyBranches = manySegments;
    // 201 branches of one segment each, 3 segments apiece with their boundaries, give 603
    // segments.
    manyBranches.waterBodies = {std::vector<BranchPlan>(201, BranchPlan{1, 0, 1})};
    const Case cases[] = {
        {"IMX 20001", manySegments, "Probably a bad QXL file!  # Segs=20001 and # Br=1.  Continue?"},
        {"NBR 201", manyBranches, "Probably a bad QXL file!  # Segs=603 and # Br=201.  Continue?"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = LinkageWriter::FileBytes(LinkageWriter::MakeContent(c.plan));
        LinkageLoadResult result;
        // Without acceptLargeGrid the load stops at the question: no file, a cancelled outcome and
        // the question text.
        EXPECT_FALSE(LoadBytes(bytes, &result)) << c.name;
        EXPECT_TRUE(result.NeedsConfirmation()) << c.name;
        EXPECT_TRUE(result.outcome.IsCancelled()) << c.name;
        EXPECT_EQ(result.question, c.question);
        // Loading the same bytes again with acceptLargeGrid, which stands for Yes, gives the file
        // and its single record.
        const auto file = LoadBytes(bytes, &result, true);
        ASSERT_TRUE(file) << c.name << ": " << result.outcome.Message();
        EXPECT_EQ(file->SnapshotCount(), 1);
    }
}

// Only whole records are indexed; what is left out is reported.
TEST(LinkageFile, PartialRecordsAreLeftOutAndReported) {
    struct Case {
        const char* name;
        bool outflow;
        uint64_t extra;  // bytes of a record after the last whole one
        int64_t records, outflowRecords;
        const char* warning;
    };
    const Case cases[] = {
        {"half a snapshot record", false, 0, 4, 0, "the last record, from byte"},
        {"three stray bytes", false, 3, 4, 0, "is incomplete (3 of"},
        {"part of an outflow record", true, 7, 4, 2, "the last outflow record"},
    };
    for (const Case& c : cases) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        content.outflowMarker = c.outflow;
        content.outflowRecords = c.outflow ? 2 : 0;
        std::vector<uint8_t> bytes = LinkageWriter::FileBytes(content);
        // With extra 0, a fifth record is written and then cut to half its length, so four whole
        // records remain.
        if (c.extra == 0) {
            content.records = 5;
            bytes = LinkageWriter::FileBytes(content);
            bytes.resize(content.HeaderSize() + 4 * content.RecordLength() + content.RecordLength() / 2);
        } else {
            // Otherwise the stray bytes (0x41) go after the last whole snapshot record or outflow
            // record.
            bytes.insert(bytes.end(), c.extra, 0x41);
        }
        LinkageLoadResult result;
        const auto file = LoadBytes(bytes, &result);
        ASSERT_TRUE(file) << c.name << ": " << result.outcome.Message();
        EXPECT_EQ(file->SnapshotCount(), c.records) << c.name;
        EXPECT_EQ(file->OutflowCount(), c.outflowRecords) << c.name;
        EXPECT_NE(result.outcome.Message().find(c.warning), std::string::npos)
            << c.name << ": " << result.outcome.Message();
        // The index must not reach past the bytes, whatever part was left out.
        EXPECT_LE(file->IndexedSize(), bytes.size());
    }
}

// The reading stops at the first record whose day is no number, no model day (beyond 3,000,000 days of
// the start year) or earlier than the day before it: the records before it load, the rest of the file
// (later records, the outflow section) is left out, and the warning names the record as "#" counts
// (from 0), its byte and its day; a day earlier than the one before names that record and its day too,
// either of which may be damaged (from the first two records on). A bad first record leaves a file of
// no records, which still loads.
TEST(LinkageFile, RecordsFromABadDayOnAreLeftOutAndReported) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kEarlier = 0.0f;  // stands for the day before's less a quarter
    const struct {
        const char* name;
        float day;
        const char* fault;  // after "has the day "
    } days[] = {
        {"NaN", kNaN, "NaN, which is no number"},
        {"+inf", kInf, "infinity, which is no number"},
        {"-inf", -kInf, "-infinity, which is no number"},
        {"1e30", 1e30f, "1E+30, which is no model day (a day lies within 3000000 days of the start year)"},
        {"-3e38", -3e38f, "-3E+38, which is no model day"},
        {"just past the range", 3000000.25f, "3000000.2, which is no model day"},  // the nearest single
        {"earlier than the one before", kEarlier, ""},
    };
    const struct {
        int64_t record;
        const char* loaded;
    } places[] = {
        {0, "The reading stops there: no record is loaded, and the rest of the file is left out."},
        {1, "The reading stops there: record 0 is loaded, and the rest"},
        {2, "The reading stops there: records 0 .. 1 are loaded, and the rest"},
        {4, "The reading stops there: records 0 .. 3 are loaded, and the rest"},
    };
    for (const auto& d : days) {
        for (const auto& place : places) {
            // 7 day faults × 4 places, less this one skipped combination, gives 27 loads.
            if (d.day == kEarlier && place.record == 0) continue;  // the first day has none before it
            const std::string name = std::string(d.name) + " in record " + std::to_string(place.record);
            LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
            content.records = 5;
            // -1 announces an outflow section. Its three records lie past the bad record, so all
            // of them must be dropped.
            content.outflowAnnouncement = -1;
            content.outflowMarker = true;
            content.outflowRecords = 3;
            const int64_t bad = place.record;
            // DefaultJday is the day written for a record when nothing is bad. For bad = 2, before
            // is DefaultJday(1) = 100.5, and the earlier day tried is 100.25.
            const float before = bad > 0 ? LinkageContent::DefaultJday(bad - 1) : 0.0f;
            const float day = d.day == kEarlier ? before - 0.25f : d.day;
            content.jday = [=](int64_t r) { return r == bad ? day : LinkageContent::DefaultJday(r); };
            // Byte offset of the bad record; messages give at + 1, and the record before it starts
            // RecordLength earlier.
            const uint64_t at = content.HeaderSize() + static_cast<uint64_t>(bad) * content.RecordLength();
            std::string fault = d.fault;
            if (d.day == kEarlier) {  // 99.75 after 100, 100.25 after 100.5, 101.25 after 101.5
                fault = General_Utilities::ShortestText(day) + ", earlier than the day " +
                        General_Utilities::ShortestText(before) + " of record " + std::to_string(bad - 1) +
                        ", from byte " + std::to_string(at - content.RecordLength() + 1) +
                        ": either day may be the damaged one.";
            }

            LinkageLoadResult result;
            const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
            ASSERT_TRUE(file) << name << ": " << result.outcome.Message();
            const std::string& message = result.outcome.Message();
            EXPECT_TRUE(result.outcome.HasWarning()) << name;
            EXPECT_NE(message.find("test.qxl: record " + std::to_string(bad) + ", from byte " +
                                   std::to_string(at + 1) + ", has the day " + fault),
                      std::string::npos)
                << name << ": " << message;
            EXPECT_NE(message.find(place.loaded), std::string::npos) << name << ": " << message;
            EXPECT_EQ(file->SnapshotCount(), bad) << name;
            for (int64_t r = 0; r < file->SnapshotCount(); ++r)
                EXPECT_EQ(file->SnapshotJday(r), LinkageContent::DefaultJday(r)) << name;
            // IndexedSize ends at the bad record's start, so nothing from that record on is
            // counted.
            EXPECT_EQ(file->OutflowCount(), 0) << name;  // beyond the bad record
            EXPECT_FALSE(file->OutflowFlag()) << name;
            EXPECT_EQ(file->IndexedSize(), at) << name;

            // The views read the records loaded, and no other.
            LinkageReader reader;
            ASSERT_TRUE(reader.Open(file)) << name;
            float value = 0;
            // Record bad is refused even though its bytes are still in the file.
            EXPECT_EQ(reader.ReadValue(bad, 2, 2, 2, value).kind(), Outcome::Kind::Refused) << name;
            if (bad > 0) {
                std::vector<float> series(static_cast<size_t>(bad));
                // The day series over the loaded records ends at the last good day.
                ASSERT_TRUE(reader.ReadSeries(std::vector{SeriesRequest::Jday(series)})) << name;
                EXPECT_EQ(series.back(), LinkageContent::DefaultJday(bad - 1)) << name;
            }
            const LinkageDisplay shown = LinkageDisplay::Of(*file);
            // NA when no record was loaded; otherwise the last good day, grouped and given to two
            // decimals.
            const std::string stop =
                bad > 0 ? General_Utilities::FormatGrouped(LinkageContent::DefaultJday(bad - 1), 2) : "NA";
            EXPECT_EQ(shown.timeStop, stop) << name;
        }
    }
}

// Days that the rule lets through: either end of the range, a day repeated, and a day that falls back
// only after the outflow marker (the outflow records' days are judged among themselves).
TEST(LinkageFile, DaysWithinTheRangeAndInOrderLoadWithoutAWord) {
    // The first run uses both ends of the ±3,000,000-day range, the second repeats a day (equal is
    // not earlier), and the third starts with a subnormal day. Outflow days begin again at the
    // first snapshot day, below the last snapshot day, and still raise no warning.
    const std::vector<std::vector<float>> runs = {
        {-3.0e6f, 0.0f, 5.0f, 3.0e6f},
        {100.0f, 100.0f, 100.0f, 100.5f},
        {1.0e-40f, 1.0f, 1.0f, 2.0f},  // a subnormal is a number, near enough to 0
    };
    for (const std::vector<float>& jdays : runs) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        content.jday = [&](int64_t r) { return jdays[static_cast<size_t>(r)]; };
        content.outflowMarker = true;
        content.outflowRecords = 2;
        content.outflowJday = [&](int64_t r) { return jdays.front() + static_cast<float>(r); };
        LinkageLoadResult result;
        const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
        ASSERT_TRUE(file) << jdays.front();
        EXPECT_FALSE(result.outcome.HasWarning()) << result.outcome.Message();
        EXPECT_EQ(file->SnapshotJdays(), jdays);
        EXPECT_EQ(file->OutflowCount(), 2);
    }
}

// The outflow records carry their own days: the same rule stops their reading, the snapshots stay.
TEST(LinkageFile, OutflowRecordsFromABadDayOnAreLeftOutAndReported) {
    const struct {
        const char* name;
        int64_t record;
        float day;
        const char* message;
    } cases[] = {
        {"NaN first", 0, std::numeric_limits<float>::quiet_NaN(),
         "outflow record 0, from byte %, has the day NaN, which is no number.  The reading stops there: no "
         "outflow record is loaded, and the rest of the file is left out."},
        {"1e30 second", 1, 1e30f, "outflow record 1, from byte %, has the day 1E+30, which is no model day"},
        {"after one", 1, -3e38f, "outflow record 0 is loaded"},
        {"earlier second", 1, 99.75f,
         "outflow record 1, from byte %, has the day 99.75, earlier than the day 100 of outflow record 0, "
         "from byte #: either day may be the damaged one.  The reading stops there: outflow record 0 is "
         "loaded, and the rest of the file is left out.  The outflow section's marker (-1 where a record's "
         "day would stand) is at byte @, after records 0 .. 3 (4 records), which are loaded."},
        {"earlier last", 3, 100.25f,
         "outflow record 3, from byte %, has the day 100.25, earlier than the day 100.5 of outflow record 2, "
         "from byte #: either day may be the damaged one.  The reading stops there: outflow records 0 .. 2 "
         "are loaded"},
    };
    for (const auto& c : cases) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        content.outflowAnnouncement = -1;
        content.outflowMarker = true;
        content.outflowRecords = 4;  // days 100, 100.25, 100.5 and 100.75
        content.outflowJday = [&](int64_t r) {
            return r == c.record ? c.day : LinkageContent::DefaultOutflowJday(r);
        };
        LinkageLoadResult result;
        const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
        ASSERT_TRUE(file) << c.name << ": " << result.outcome.Message();
        // An outflow record is 4 × (numActive + 5) bytes: 4 × (3 + 5) = 32 for SmallPlan.
        const uint64_t length = 4 * (static_cast<uint64_t>(content.numActive) + 5);
        // Outflow records start 4 bytes past the last snapshot, after the -1 marker. Record 1
        // therefore lies at HeaderSize + 4 × RecordLength + 4 + 32.
        const uint64_t at =
            content.HeaderSize() + 4 * content.RecordLength() + 4 + static_cast<uint64_t>(c.record) * length;
        std::string expected = c.message;
        const uint64_t marker = content.HeaderSize() + 4 * content.RecordLength();
        // Each placeholder is replaced once with a byte number counted from 1: % for the bad
        // record, # for the one before it, @ for the marker.
        for (const auto& [mark, offset] :
             {std::pair{'%', at}, std::pair{'#', at - length}, std::pair{'@', marker}})
            if (const size_t m = expected.find(mark); m != std::string::npos)
                expected.replace(m, 1, std::to_string(offset + 1));
        EXPECT_NE(result.outcome.Message().find(expected), std::string::npos)
            << c.name << ": " << result.outcome.Message();
        EXPECT_EQ(file->SnapshotCount(), 4) << c.name;
        EXPECT_EQ(file->OutflowCount(), c.record) << c.name;
        // With no outflow record loaded, the flag and the column count stay off.
        EXPECT_EQ(file->OutflowFlag(), c.record > 0) << c.name;
        EXPECT_EQ(file->OutflowColumnCount(), c.record > 0 ? 5 : 0) << c.name;
        EXPECT_EQ(file->IndexedSize(), at) << c.name;
        LinkageReader reader;
        ASSERT_TRUE(reader.Open(file));
        // Room for one more than the records loaded is refused; room for exactly that many is
        // read.
        std::vector<float> flows(static_cast<size_t>(c.record) + 1);
        EXPECT_EQ(reader.ReadOutflowSeries(-1, flows).kind(), Outcome::Kind::Refused) << c.name;
        flows.pop_back();
        EXPECT_TRUE(reader.ReadOutflowSeries(-1, flows)) << c.name;
    }
}

// A record whose day is -1 is taken for the outflow marker, so the records end there and what follows
// is read as outflow records. Whatever stops that reading, its warning says where the marker stood and
// how many records came before it.
TEST(LinkageFile, ADayOfMinusOneEndsTheRecordsAndTheWarningSaysWhere) {
    const struct {
        int64_t record;
        const char* before;
    } cases[] = {
        {0, "before any record: no record is loaded."},
        {1, "after record 0, which is loaded."},
        {3, "after records 0 .. 2 (3 records), which are loaded."},
    };
    for (const auto& c : cases) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        content.records = 5;
        content.outflowMarker = true;
        content.outflowRecords = 3;
        content.jday = [&](int64_t r) { return r == c.record ? -1.0f : LinkageContent::DefaultJday(r); };
        LinkageLoadResult result;
        const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
        ASSERT_TRUE(file) << c.record << ": " << result.outcome.Message();
        EXPECT_TRUE(result.outcome.HasWarning()) << c.record;
        EXPECT_EQ(file->SnapshotCount(), c.record);
        // The marker stands where record c.record would have started.
        const uint64_t marker =
            content.HeaderSize() + static_cast<uint64_t>(c.record) * content.RecordLength();
        const std::string note =
            "  The outflow section's marker (-1 where a record's day would stand) is at byte " +
            std::to_string(marker + 1) + ", " + c.before;
        const std::string& message = result.outcome.Message();
        EXPECT_NE(message.find("test.qxl: "), std::string::npos) << message;
        EXPECT_NE(message.find("outflow record"), std::string::npos) << message;
        // The size check against rfind puts the note at the very end of the message.
        EXPECT_EQ(message.size() - message.rfind(note), note.size()) << c.record << ": " << message;
    }
    // The incomplete last outflow record of a sound file says so too.
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    content.outflowMarker = true;
    content.outflowRecords = 2;
    std::vector<uint8_t> bytes = LinkageWriter::FileBytes(content);
    // Five bytes of a 32-byte outflow record follow the two whole ones.
    bytes.insert(bytes.end(), 5, 0);
    LinkageLoadResult result;
    ASSERT_TRUE(LoadBytes(bytes, &result));
    EXPECT_NE(
        result.outcome.Message().find("is incomplete (5 of 32 bytes) and is left out.  The outflow section's "
                                      "marker (-1 where a record's day would stand) is at byte " +
                                      std::to_string(content.HeaderSize() + 4 * content.RecordLength() + 1) +
                                      ", after records 0 .. 3 (4 records), which are loaded."),
        std::string::npos)
        << result.outcome.Message();
}

TEST(LinkageFile, OutflowSectionIsIndexedWhateverTheAnnouncement) {
    struct Case {
        const char* name;
        int32_t announcement;
        bool marker;
        int64_t outflowRecords;
        bool flag;
    };
    const Case cases[] = {
        {"announced, with records", -1, true, 5, true},
        {"not announced, with records", 0, true, 5, false},
        {"announced, file ends after the snapshots", -1, false, 0, false},
        {"announced, marker as the last 4 bytes", -1, true, 0, false},
    };
    for (const Case& c : cases) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        // The announcement is the header's value and the marker is the -1 after the snapshots. In
        // these cases the flag is on only when -1 is announced and records follow, yet the records
        // are indexed even without the announcement.
        content.outflowAnnouncement = c.announcement;
        content.outflowMarker = c.marker;
        content.outflowRecords = c.outflowRecords;
        LinkageLoadResult result;
        const auto file = LoadBytes(LinkageWriter::FileBytes(content), &result);
        ASSERT_TRUE(file) << c.name;
        EXPECT_TRUE(!result.outcome.HasWarning()) << c.name << ": " << result.outcome.Message();
        EXPECT_EQ(file->SnapshotCount(), 4) << c.name;
        EXPECT_EQ(file->OutflowCount(), c.outflowRecords) << c.name;
        EXPECT_EQ(file->OutflowFlag(), c.flag) << c.name;
        for (int64_t r = 0; r < c.outflowRecords; ++r)
            EXPECT_EQ(file->OutflowJday(r), content.outflowJday(r));
        // Five columns, -1 .. 3, whenever any outflow record is indexed.
        EXPECT_EQ(file->OutflowColumnCount(), c.outflowRecords > 0 ? 5 : 0) << c.name;
    }
}

// Outflow column c lies at 16 + 4 c bytes from the record's start; the map names the row of the c-th
// constituent that is switched on.
TEST(LinkageReader, OutflowColumnsAndTheirMap) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    content.outflowAnnouncement = -1;
    content.outflowMarker = true;
    content.outflowRecords = 6;
    content.constituentFlag[1] = 0;  // constituent 2 switched off
    const auto file = LoadBytes(LinkageWriter::FileBytes(content));
    ASSERT_TRUE(file);
    // Expected map for columns -1 .. 3 with constituent 2 switched off. Column 4 and beyond have
    // none.
    const int map[] = {-1, 2, 3, 5, LinkageFile::kNoColumn};
    for (int c = -1; c <= 3; ++c) EXPECT_EQ(file->OutflowColumnMap(c), map[c + 1]) << c;
    EXPECT_EQ(file->OutflowColumnMap(4), LinkageFile::kNoColumn);

    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    std::vector<float> series(6);
    for (int c = -1; c <= 3; ++c) {
        ASSERT_TRUE(reader.ReadOutflowSeries(c, series));
        // Outflow column c reads back as the writer's value c + 3, so column -1 is value 2.
        for (int64_t r = 0; r < 6; ++r)
            EXPECT_EQ(series[static_cast<size_t>(r)], content.outflowValue(r, c + 3)) << c;
    }
    std::vector<float> record(7);
    // ReadOutflowRecord fills the seven values of record 5, the last one.
    ASSERT_TRUE(reader.ReadOutflowRecord(5, record));
    for (int v = 0; v < 7; ++v) EXPECT_EQ(record[static_cast<size_t>(v)], content.outflowValue(5, v));
}

// A switched-off constituent keeps its block and its list position, so later positions still read their
// own constituent.
TEST(LinkageReader, SwitchedOffConstituentKeepsItsBlock) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    content.constituentFlag[1] = 0;
    const auto file = LoadBytes(LinkageWriter::FileBytes(content));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->ConstituentOn(2));
    EXPECT_EQ(file->ParameterList()[4], "AGE");
    // One parameter block is IMX × KMX floats: 4 × 18 × 6 = 432 bytes.
    const int64_t blockSize = 4LL * content.imx * content.kmx;
    for (int p = 0; p <= 5; ++p) {
        // Blocks follow the record's 4-byte day and its IMX surface values, in list order:
        // BlockOf(0) = 4 + 72 = 76 and BlockOf(5) = 76 + 5 × 432 = 2236. The switched-off
        // constituent's block is counted.
        EXPECT_EQ(file->BlockOf(p), 4 + 4 * content.imx + p * blockSize);
        EXPECT_EQ(file->ListRow(p), p);
    }
    // Position 6 is past the list of six.
    EXPECT_EQ(file->BlockOf(6), -1);
    LinkageReader reader;
    ASSERT_TRUE(reader.Open(file));
    float value = 0;
    ASSERT_TRUE(reader.ReadValue(1, 5, 3, 2, value));
    EXPECT_EQ(value, content.value(5, 3, 2, 1));
}

TEST(LinkageFile, InvalidValueFollowsTheVersion) {
    // Versions within a small tolerance of 3.7 (3.700005 inside it, 3.6999 and 3.71 outside) use 0
    // as the invalid value; the others use -9999.
    const std::pair<float, float> cases[] = {
        {3.7f, 0.0f}, {3.700005f, 0.0f}, {3.6999f, -9999.0f}, {3.71f, -9999.0f}, {4.0f, -9999.0f}};
    for (const auto& [version, invalid] : cases) {
        LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
        content.version = version;
        const auto file = LoadBytes(LinkageWriter::FileBytes(content));
        ASSERT_TRUE(file);
        EXPECT_EQ(file->InvalidValue(), invalid) << version;
        LinkageReader reader;
        ASSERT_TRUE(reader.Open(file));
        // Starting at 1 means a read that left value unchanged would fail for both invalid values.
        float value = 1;
        ASSERT_TRUE(reader.ReadValue(0, 2, 1, 1, value));  // a boundary segment: no cell
        EXPECT_EQ(value, invalid);
    }
}

TEST(LinkageFile, OrientationsAreMadeNonNegativeWithoutLooping) {
    struct Case {
        float phi, stored;
    };
    // (An angle that is not a number is refused: see MalformedFilesAreRefusedWithTheirMessage.)
    const Case cases[] = {
        {-1.0f, 5.28318531f}, {-7.0f, 5.56637061f}, {0.5f, 0.5f}, {1.0e30f, 1.0e30f}, {-1.0e30f, -1.0f}};
    // Segments 1 .. 5 get the angles. -1 + 2π ≈ 5.2832 and -7 + 4π ≈ 5.5664, while 0.5 and 1e30
    // stay as they are. For -1e30, marked by stored -1, the test only asks for some angle within
    // [0, 2π].
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    for (size_t n = 0; n < std::size(cases); ++n) content.phi0[n] = cases[n].phi;
    const auto file = LoadBytes(LinkageWriter::FileBytes(content));
    ASSERT_TRUE(file);
    for (size_t n = 0; n < std::size(cases); ++n) {
        const float stored = file->PHI0(static_cast<int>(n) + 1);
        if (cases[n].stored < 0) {  // a huge negative angle: some angle within one turn
            EXPECT_GE(stored, 0.0f);
            EXPECT_LE(stored, 6.2831855f);
        } else {
            EXPECT_NEAR(stored, cases[n].stored, 1e-5f) << cases[n].phi;
        }
    }
}

// The lowest cell bottom of each water body comes from its own branches' segments.
TEST(LinkageFile, MinBottomScansEachWaterBodysOwnBranches) {
    const LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    const auto file = LoadBytes(LinkageWriter::FileBytes(content));
    ASSERT_TRUE(file);
    for (int w = 1; w <= 2; ++w) {
        // Recomputes MinBottom. For each segment US .. DS of the body's branches, the lowest layer
        // with a positive width gives its elevation less half the layer's thickness, and the
        // minimum of these is expected. Boundary segments are not scanned.
        float lowest = 1e32f;
        for (int b = content.waterBodies[static_cast<size_t>(w - 1)].first;
             b <= content.waterBodies[static_cast<size_t>(w - 1)].second; ++b) {
            for (int i = content.BranchOf(b).us; i <= content.BranchOf(b).ds; ++i) {
                for (int k = content.kmx; k >= 1; --k) {
                    if (content.cellWidth[content.Cell(k, i)] > 0) {
                        lowest = std::min(
                            lowest, content.cellElevation[content.Plane(k, i)] - content.Thickness(w, k) / 2);
                        break;
                    }
                }
            }
        }
        EXPECT_FLOAT_EQ(file->MinBottom(w), lowest) << w;
    }
    EXPECT_LT(file->MinBottom(2), file->MinBottom(1));  // water body 2 has its own, deeper cells
}

TEST(LinkageDisplay, LabelsBranchLinesAndParameterList) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    content.jday = [](int64_t r) { return 1234.5f + static_cast<float>(r); };
    content.outflowMarker = true;
    content.outflowRecords = 3;
    content.outflowJday = [](int64_t r) { return 1240.125f + static_cast<float>(r); };
    const auto file = LoadBytes(LinkageWriter::FileBytes(content));
    ASSERT_TRUE(file);
    const LinkageDisplay d = LinkageDisplay::Of(*file);
    EXPECT_EQ(std::string(LinkageDisplay::kBranchHeader), "   WB   BR      US     DS      SEG");
    // One line per branch: water body, branch, US, DS, and after # the segment count DS - US + 1,
    // for example 5 - 2 + 1 = 4.
    EXPECT_EQ(d.branchLines, (std::vector<std::string>{"    1    1       2      5       #4",
                                                       "    1    2       8     10       #3",
                                                       "    2    3      13     17       #5"}));
    // In a fixed-pitch font every value ends in the column where its heading ends.
    const std::string header = LinkageDisplay::kBranchHeader;
    for (const std::string& line : d.branchLines) {
        ASSERT_EQ(line.size(), header.size()) << line;
        for (size_t end = 0; end < header.size(); ++end) {
            // A heading ends at a non-blank character followed by a blank or by the line end; the
            // value must end in that same column.
            const bool headingEnds =
                header[end] != ' ' && (end + 1 == header.size() || header[end + 1] == ' ');
            if (!headingEnds) continue;
            EXPECT_NE(line[end], ' ') << line << " at " << end;
            if (end + 1 < line.size()) {
                EXPECT_EQ(line[end + 1], ' ') << line << " at " << end;
            }
        }
    }
    EXPECT_EQ(d.title, file->Title(1));
    EXPECT_EQ(d.waterBodies, "2");
    EXPECT_EQ(d.branches, "3");
    // IMX, boundary segments included.
    EXPECT_EQ(d.segments, "18");
    EXPECT_EQ(d.layers, "6");
    // Snapshot days are grouped with a comma and shown to two decimals; 1234.5 + 3 = 1237.5 is the
    // day of the fourth record.
    EXPECT_EQ(d.timeStart, "1,234.50");
    // The snapshots' range beside their count; the outflow records' own range apart.
    EXPECT_EQ(d.timeStop, "1,237.50");
    // Four records show 3 and one record shows 0: the last index, not the count.
    EXPECT_EQ(d.snapshotCount, "3");
    // Outflow days are not grouped: 1240.125 to two decimals, and 1240.125 + 2 for the third
    // outflow record.
    EXPECT_EQ(d.outletStart, "1240.13");
    EXPECT_EQ(d.outletStop, "1242.13");
    EXPECT_EQ(d.parameterList.size(), 6u);

    content.records = 1;
    content.outflowMarker = false;
    // One record and no outflow marker: start and stop are the same day, and the outlet range
    // shows NA.
    const LinkageDisplay one = LinkageDisplay::Of(*LoadBytes(LinkageWriter::FileBytes(content)));
    EXPECT_EQ(one.snapshotCount, "0");
    EXPECT_EQ(one.timeStop, "1,234.50");
    EXPECT_EQ(one.outletStart, "NA");
    EXPECT_EQ(one.outletStop, "NA");
}

TEST(LinkageSlots, LoadingSlotOneByHandClearsTheOthers) {
    LinkageSlots slots;
    ParameterTable table;
    const std::vector<uint8_t> bytes = LinkageWriter::FileBytes(LinkageWriter::MakeContent(SmallPlan()));
    // Slots 1 .. 4 each get their own file loaded from the same bytes.
    for (int slot = 1; slot <= 4; ++slot) slots.Install(slot, LoadBytes(bytes), table, {});
    LinkageSlotOptions project;
    project.loadingFiles = true;
    // With loadingFiles set, slot 1 is replaced and the other slots stay.
    slots.Install(1, LoadBytes(bytes), table, project);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(slots.IsLoaded(slot)) << slot;
    // Installed without it, slot 1 clears slots 2 .. 4; installing slot 2 afterwards leaves slot 1
    // alone.
    slots.Install(1, LoadBytes(bytes), table, {});
    EXPECT_TRUE(slots.IsLoaded(1));
    for (int slot = 2; slot <= 4; ++slot) EXPECT_FALSE(slots.IsLoaded(slot)) << slot;
    slots.Install(2, LoadBytes(bytes), table, {});
    EXPECT_TRUE(slots.IsLoaded(1));
    // Slot numbers outside 1 .. 4 are neither loaded nor hold a file.
    EXPECT_FALSE(slots.IsLoaded(5));
    EXPECT_FALSE(slots.File(0));
}

// Each slot reads its own file: loading a second file leaves the first one's outflow, index and blocks
// as they were.
TEST(LinkageSlots, EverySlotReadsItsOwnFile) {
    LinkageContent first = LinkageWriter::MakeContent(SmallPlan());
    first.outflowMarker = true;
    first.outflowRecords = 9;
    GridPlan otherPlan = SmallPlan();
    // The second file writes one constituent over a single branch, so its records hold four
    // parameters and its outflow has no column 3.
    otherPlan.numActive = 1;
    otherPlan.waterBodies = {{BranchPlan{2, 0, 1}}};
    LinkageContent second = LinkageWriter::MakeContent(otherPlan);
    second.outflowMarker = true;
    second.outflowRecords = 2;
    // Half a unit above the default, so a read that reached the first file's data instead would
    // show.
    second.value = [](int p, int i, int k, int64_t r) {
        return 0.5f + LinkageContent::DefaultValue(p, i, k, r);
    };

    LinkageSlots slots;
    ParameterTable table;
    slots.Install(1, LoadBytes(LinkageWriter::FileBytes(first)), table, {});
    slots.Install(2, LoadBytes(LinkageWriter::FileBytes(second)), table, {});
    LinkageReader one, two;
    ASSERT_TRUE(slots.OpenReader(1, one));
    ASSERT_TRUE(slots.OpenReader(2, two));
    std::vector<float> series(9);
    ASSERT_TRUE(one.ReadOutflowSeries(0, series));
    EXPECT_EQ(series[8], first.outflowValue(8, 3));
    EXPECT_EQ(one.File().OutflowColumnMap(3), 5);
    EXPECT_EQ(two.File().OutflowColumnMap(3), LinkageFile::kNoColumn);
    float a = 0, b = 0;
    ASSERT_TRUE(one.ReadValue(2, 4, 2, 2, a));
    ASSERT_TRUE(two.ReadValue(2, 3, 2, 2, b));
    EXPECT_EQ(a, first.value(4, 2, 2, 2));
    EXPECT_EQ(b, second.value(3, 2, 2, 2));
    EXPECT_FALSE(two.ReadValue(2, 4, 2, 2, b));  // slot 2's file has no fifth parameter
    // The names of the constituent rows are those of the file loaded last.
    EXPECT_EQ(table.Row(3).Caption, "Tracer");
    EXPECT_EQ(table.Row(4).Caption, "AGE");  // beyond the second file's constituents: as before
    EXPECT_EQ(slots.NumConstituents(), 5);
}

TEST(LinkageSlots, LoadGrowsTheParameterTableAndSetsRanges) {
    struct Case {
        int constituents;
        int capacity;
    };
    // Five constituents leave the table's capacity at 29; thirty raise it to 30.
    for (const Case c : {Case{5, 29}, Case{30, 30}}) {
        GridPlan plan = SmallPlan();
        plan.numConstituents = c.constituents;
        plan.numActive = c.constituents;
        plan.records = 2;
        LinkageContent content = LinkageWriter::MakeContent(plan);
        // The two days span 55.6 - 10 = 45.6 days. The age row rounds this to 46, with a major
        // interval of a tenth, 4.6.
        content.jday = [](int64_t r) { return r == 0 ? 10.0f : 55.6f; };
        // The lower-case age name gets the same range as row 4's "AGE", so the name is matched in
        // any case.
        content.names[0] = "age";
        LinkageSlots slots;
        ParameterTable table;
        slots.Install(1, LoadBytes(LinkageWriter::FileBytes(content)), table, {});
        EXPECT_EQ(table.ConstituentCapacity(), c.capacity);
        EXPECT_EQ(table.Row(2 + c.constituents).Caption, content.names.back());
        EXPECT_EQ(table.Row(2 + c.constituents).Units, content.units.back());
        EXPECT_EQ(table.Row(3).Max, 46.0f);  // the span 45.6 days rounded
        EXPECT_FLOAT_EQ(table.Row(3).MajInt, 4.6f);
        EXPECT_EQ(table.Row(3).Min, 0.0f);
        EXPECT_EQ(table.Row(4).Max, 46.0f);  // "AGE" in any case
        // The other constituent rows get 0 .. 1 with an interval of 0.1.
        EXPECT_EQ(table.Row(5).Max, 1.0f);
        EXPECT_FLOAT_EQ(table.Row(5).MajInt, 0.1f);
        // A project keeps the ranges it set.
        table.Row(5).Max = 7.0f;
        LinkageSlotOptions project;
        project.loadingFiles = true;
        // Installed again as a project load, the row keeps the edited Max of 7.
        slots.Install(1, LoadBytes(LinkageWriter::FileBytes(content)), table, project);
        EXPECT_EQ(table.Row(5).Max, 7.0f);
    }
}

TEST(LinkageSlots, AgeOfARunWithoutSpanKeepsAUsableRange) {
    LinkageContent content = LinkageWriter::MakeContent(SmallPlan());
    content.names[0] = "Age";
    // Zero or one record gives no span of days; the age row falls back to 0 .. 1 with a positive
    // interval.
    for (int64_t records : {0, 1}) {
        content.records = records;
        LinkageSlots slots;
        ParameterTable table;
        slots.Install(1, LoadBytes(LinkageWriter::FileBytes(content)), table, {});
        EXPECT_EQ(table.Row(3).Max, 1.0f) << records;
        EXPECT_EQ(table.Row(3).Min, 0.0f) << records;
        EXPECT_GT(table.Row(3).MajInt, 0.0f) << records;
    }
}

}  // namespace
