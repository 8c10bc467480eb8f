/*
 * Exercises TecplotExport end to end: content from LinkageWriter is loaded, a reader is opened on
 * it, and Export writes a .plt file into a scratch folder whose text is then read back. Parse
 * splits that text on CR LF and reads the title and variables lines. For each zone it then reads
 * the header's node and element counts, the shared-coordinate flag and the title, followed by
 * exactly that many node and element lines. The tests compare counts, geometry and values with
 * expectations rebuilt from the content through CellsOf. They also check that refused or failed
 * exports leave earlier files and the folder as they were.
 */
#include "TecplotExport.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "CommaLocale.h"
#include "Formatting.h"
#include "LinkageWriter.h"
#include "SeriesFiles.h"

namespace {

// Water body 1: branch 1 (segments 2..5) with its tributary branch 2 (8..10) joining its second
// segment; water body 2: branch 3 (13..15).
GridPlan Plan() {
    // Three records, so the flags in TecplotOptions::snapshots refer to records 0 .. 2.
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{4, 0, 1}, BranchPlan{3, 1, 2}}, {BranchPlan{3, 0, 1}}};
    plan.kmx = 6;
    plan.numActive = 2;
    plan.records = 3;
    return plan;
}

// One zone as read back. shared is set when the header carries D=(1,2,3), and such a zone's node
// lines then hold only the variable, not the coordinates.
struct Zone {
    int64_t nodes = 0, elements = 0;
    bool shared = false;
    std::string title;
    std::vector<std::vector<double>> nodeLines;
    std::vector<std::vector<int64_t>> elementLines;
};

// error stays empty while the text has the expected shape; Parse sets it and either stops or
// carries on, depending on the problem.
struct Parsed {
    std::string title, variables;
    std::vector<Zone> zones;
    std::string error;
};

// Splits on spaces and skips runs of them: "  1.5  -2 " gives {"1.5", "-2"}. When no space follows
// the last item, find returns npos, substr takes the rest of the line and the loop ends.
std::vector<std::string> Items(const std::string& line) {
    std::vector<std::string> items;
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = line.find(' ', at);
        items.push_back(line.substr(at, end - at));
        at = end;
    }
    return items;
}

// Reads the integer after key, skipping spaces. It gives -1 when key is absent or no digits
// follow, since from_chars leaves v unchanged on failure. For "Zone N= 72, E= 9", "Zone N=" gives
// 72 and ", E=" gives 9.
int64_t After(const std::string& line, const std::string& key) {
    const size_t at = line.find(key);
    if (at == std::string::npos) return -1;
    int64_t v = -1;
    const char* first = line.c_str() + at + key.size();
    while (*first == ' ') ++first;
    std::from_chars(first, line.c_str() + line.size(), v);
    return v;
}

// Reads a Tecplot file of this export back; every line must end with CR LF.
Parsed Parse(const std::string& text) {
    Parsed parsed;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            // The text must end in CR LF; a trailing fragment stops parsing with this error.
            parsed.error = "a line without CR LF at the end";
            return parsed;
        }
        lines.push_back(text.substr(start, end - start));
        // A lone LF inside a CR LF line is flagged, but parsing goes on.
        if (lines.back().find('\n') != std::string::npos) parsed.error = "a bare line feed";
        start = end + 2;
    }
    if (lines.size() < 2) {
        parsed.error = "no header";
        return parsed;
    }
    parsed.title = lines[0];
    parsed.variables = lines[1];
    size_t n = 2;
    while (n < lines.size()) {
        Zone zone;
        const std::string& header = lines[n++];
        zone.nodes = After(header, "Zone N=");
        zone.elements = After(header, ", E=");
        zone.shared = header.find("D=(1,2,3)") != std::string::npos;
        const size_t quote = header.find("T=\"");
        // Takes everything from after T=" up to the header's last character, so the closing quote
        // is expected to end the line.
        zone.title = quote == std::string::npos ? "" : header.substr(quote + 3, header.size() - quote - 4);
        // Reading stops when the lines run out, so a short file shows up as fewer node or element
        // lines than its counts.
        for (int64_t i = 0; i < zone.nodes && n < lines.size(); ++i) {
            std::vector<double> values;
            for (const std::string& item : Items(lines[n++])) {
                double v = 0;
                // A non-number is recorded and read as 0, so the rest of the line still keeps its
                // positions.
                if (!General_Utilities::ParseValue(item, v)) parsed.error = "not a number: " + item;
                values.push_back(v);
            }
            zone.nodeLines.push_back(values);
        }
        for (int64_t e = 0; e < zone.elements && n < lines.size(); ++e) {
            std::vector<int64_t> nodes;
            // std::stoll throws on a non-integer, which fails the test outright.
            for (const std::string& item : Items(lines[n++])) nodes.push_back(std::stoll(item));
            zone.elementLines.push_back(nodes);
        }
        parsed.zones.push_back(std::move(zone));
    }
    return parsed;
}

// Keeps the content, the loaded file, the reader, the scratch folder and the written text
// together, so a test can export again with the same reader.
struct Exported {
    LinkageContent content;
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;
    ScratchFolder folder;
    std::string text;
    Outcome status;
};

std::unique_ptr<Exported> Export(LinkageContent content, TecplotOptions options) {
    auto e = std::make_unique<Exported>();
    e->content = std::move(content);
    // The file is loaded from the stored copy of the content, not from the moved-from argument.
    e->file = LinkageWriter::Load(e->content);
    if (!e->file || !e->reader.Open(e->file)) return nullptr;
    e->status = TecplotExport::Export(e->folder.File("grid.plt"), e->reader, options);
    // The text is read only after a successful export; otherwise it stays empty and status says
    // why.
    if (e->status) SeriesFiles::ReadTextFile(e->folder.File("grid.plt"), e->text);
    return e;
}

// The cells of a branch in the order of the export: layers from the top, segments from DS to US.
std::vector<std::pair<int, int>> CellsOf(const LinkageContent& content, int b) {
    std::vector<std::pair<int, int>> cells;
    for (int k = 1; k <= content.kmx; ++k) {
        // Only flagged cells are listed; the position of a cell in this list is its element index
        // in the zone.
        for (int i = content.BranchOf(b).ds; i >= content.BranchOf(b).us; --i) {
            if (content.cellFlag[content.Cell(k, i)] != 0) cells.emplace_back(k, i);
        }
    }
    return cells;
}

TEST(TecplotExport, ZonesCountsAndValuesReadBack) {
    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // Dividing by 7 gives long decimals; layer 4 of segment 3 holds the file's invalid -9999.
    content.value = [](int p, int i, int k, int64_t r) {
        return k == 4 && i == 3 ? -9999.0f : LinkageContent::DefaultValue(p, i, k, r) / 7.0f;
    };
    TecplotOptions options;
    options.position = 3;
    // Records 0 and 2 only. With three branches that makes six zones: zone z is branch z % 3 + 1
    // at record snapshots[z / 3].
    options.snapshots = {true, false, true};
    options.gridInvalid = -99.0f;
    const auto e = Export(content, options);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->status) << e->status.Message();
    const Parsed parsed = Parse(e->text);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_EQ(parsed.title, "TITLE = \"DATA SET TITLE\"");
    EXPECT_EQ(parsed.variables, "VARIABLES = \"X\", \"Y\", \"Z\", \"VAR\"");
    ASSERT_EQ(parsed.zones.size(), 6u);

    const int64_t snapshots[] = {0, 2};
    for (size_t z = 0; z < parsed.zones.size(); ++z) {
        const Zone& zone = parsed.zones[z];
        const int b = static_cast<int>(z % 3) + 1;
        const int64_t r = snapshots[z / 3];
        const auto cells = CellsOf(content, b);
        const std::string what = "zone " + std::to_string(z + 1);
        EXPECT_EQ(zone.title, "Branch " + std::to_string(b) + ", " +
                                  General_Utilities::FormatGrouped(content.jday(r), 3));
        EXPECT_EQ(zone.elements, static_cast<int64_t>(cells.size())) << what;
        // Each element is a brick with 8 nodes of its own, so N is 8 times E.
        EXPECT_EQ(zone.nodes, 8 * zone.elements) << what;
        EXPECT_FALSE(zone.shared) << what;  // several branches: every zone carries its own coordinates
        ASSERT_EQ(zone.nodeLines.size(), static_cast<size_t>(zone.nodes)) << what;
        ASSERT_EQ(zone.elementLines.size(), static_cast<size_t>(zone.elements)) << what;
        for (size_t c = 0; c < cells.size(); ++c) {
            const auto [k, i] = cells[c];
            const int w = content.WaterbodyOfSegment(i);
            const float h = content.Thickness(w, k);
            const float centre = content.cellElevation[content.Plane(k, i)];
            // A cell counts as wet when its top (centre plus half its thickness) lies below that
            // record's surface; otherwise gridInvalid is expected.
            const bool wet = centre + h / 2.0 < content.surface(i, r);
            const float value = wet ? content.value(3, i, k, r) : -99.0f;
            for (int node = 0; node < 8; ++node) {
                const std::vector<double>& line = zone.nodeLines[8 * c + static_cast<size_t>(node)];
                ASSERT_EQ(line.size(), 4u) << what;
                // Nodes 0 .. 3 form the bottom face and nodes 4 .. 7 the top face.
                EXPECT_NEAR(line[2], node < 4 ? centre - h / 2 : centre + h / 2, 1e-4) << what;
                // The tolerance is relative because the values span several orders of magnitude.
                EXPECT_NEAR(line[3], value, std::fabs(value) * 1e-6) << what << " cell " << k << "," << i;
                // Later zones carry the coordinates of their branch's first zone.
                if (z >= 3) {
                    const std::vector<double>& first =
                        parsed.zones[z - 3].nodeLines[8 * c + static_cast<size_t>(node)];
                    EXPECT_EQ(line[0], first[0]);
                    EXPECT_EQ(line[1], first[1]);
                }
            }
            std::vector<int64_t> element;
            // Element c lists its own nodes 8c + 1 .. 8c + 8, counted from 1; the second element,
            // for example, is 9 .. 16.
            for (int64_t n = 8 * static_cast<int64_t>(c) + 1; n <= 8 * static_cast<int64_t>(c) + 8; ++n)
                element.push_back(n);
            EXPECT_EQ(zone.elementLines[c], element) << what;
        }
    }
    // Layer 2 holds the surface: its cells are not wholly under water. Layer 4 of segment 3 holds the
    // file's invalid value and is written as it stands.
    EXPECT_EQ(parsed.zones[0].nodeLines[0][3], -99.0);
    // Written values are followed by a space before the CR LF.
    EXPECT_NE(e->text.find(" -9999 \r\n"), std::string::npos);
}

TEST(TecplotExport, OneBranchSharesCoordinatesWithTheZoneBefore) {
    GridPlan plan = Plan();
    // One water body with a single branch of three segments, so the zones differ only by record.
    plan.waterBodies = {{BranchPlan{3, 0, 1}}};
    TecplotOptions options;
    options.snapshots = {true, true, true};
    const auto e = Export(LinkageWriter::MakeContent(plan), options);
    ASSERT_TRUE(e);
    ASSERT_TRUE(e->status) << e->status.Message();
    const Parsed parsed = Parse(e->text);
    ASSERT_EQ(parsed.zones.size(), 3u);
    EXPECT_FALSE(parsed.zones[0].shared);
    for (size_t z = 1; z < 3; ++z) {
        EXPECT_TRUE(parsed.zones[z].shared);
        // A sharing zone's node lines carry only VAR.
        for (const auto& line : parsed.zones[z].nodeLines) EXPECT_EQ(line.size(), 1u);
    }
    // Offset 60 is the length of the two header lines with their CR LF (26 + 34), so the first
    // zone header follows them directly; it has 72 nodes, 8 for each of its 9 elements.
    EXPECT_EQ(e->text.find("Zone N= 72, E= 9, F=FEPOINT, ET=BRICK, T=\"Branch 1, 100.000\"\r\n"), 60u);
    // The next record's zone shows its own day but reuses the first zone's coordinates.
    EXPECT_NE(e->text.find("Zone N= 72, E= 9, D=(1,2,3), F=FEPOINT, ET=BRICK, T=\"Branch 1, 100.500\"\r\n"),
              std::string::npos);
}

TEST(TecplotExport, EmptyExportsAndEmptyBranches) {
    TecplotOptions none;
    // With no snapshot chosen, only the two header lines are written.
    none.snapshots = {false, false, false};
    const auto empty = Export(LinkageWriter::MakeContent(Plan()), none);
    ASSERT_TRUE(empty && empty->status);
    EXPECT_EQ(empty->text, "TITLE = \"DATA SET TITLE\"\r\nVARIABLES = \"X\", \"Y\", \"Z\", \"VAR\"\r\n");

    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // Clearing every flag of branch 2 leaves it without a single cell.
    for (int i = content.BranchOf(2).us; i <= content.BranchOf(2).ds; ++i) {
        for (int k = 1; k <= content.kmx; ++k) content.cellFlag[content.Cell(k, i)] = 0;
    }
    TecplotOptions first;
    first.snapshots = {true};
    const auto e = Export(content, first);
    ASSERT_TRUE(e && e->status);
    const Parsed parsed = Parse(e->text);
    ASSERT_EQ(parsed.zones.size(), 3u);
    // The empty branch still gets a zone header with N and E of 0, and the next zone header
    // follows at once.
    EXPECT_NE(e->text.find("Zone N= 0, E= 0, F=FEPOINT, ET=BRICK, T=\"Branch 2, 100.000\"\r\nZone N="),
              std::string::npos);
}

// Branch 1 starts at the origin and runs along +x; its tributary leaves it at a right angle.
TEST(TecplotExport, PlanLayoutAlongBranchAngles) {
    TecplotOptions options;
    options.snapshots = {true};
    // A fixed width of 100 puts the first corner at y = -50, half the width from the axis.
    options.segFixed = 100.0f;
    const auto e = Export(LinkageWriter::MakeContent(Plan()), options);
    ASSERT_TRUE(e && e->status);
    const Parsed parsed = Parse(e->text);
    const LinkageContent& content = e->content;
    // The first cell of branch 1: layer 2 of segment DS = 5, whose downstream corner P0 lies at the origin.
    const auto& p = parsed.zones[0].nodeLines;
    // dlx is indexed from 0, so dlx[4] is the length of segment 5.
    EXPECT_NEAR(p[0][0], 0.0, 1e-2);
    EXPECT_NEAR(p[0][1], -50.0, 1e-3);
    EXPECT_NEAR(p[1][0] - p[0][0], content.dlx[4], 1e-3);  // P1 = P0 + DLX along x
    EXPECT_NEAR(p[1][1], p[0][1], 1e-3);
    EXPECT_NEAR(p[2][1] - p[1][1], 100.0, 1e-3);  // P2 across the width
    // Branch 2 runs along y.
    const auto& q = parsed.zones[1].nodeLines;
    EXPECT_NEAR(q[1][0], q[0][0], 1e-2);
    // Branch 2's first cell lies in its DS segment, hence dlx[DS - 1].
    EXPECT_NEAR(std::fabs(q[1][1] - q[0][1]), content.dlx[static_cast<size_t>(content.BranchOf(2).ds - 1)],
                1e-2);

    // Widths from the model, exaggerated.
    options.segWidVar = true;
    options.segWidExag = 2.0f;
    const auto wide = Export(LinkageWriter::MakeContent(Plan()), options);
    ASSERT_TRUE(wide && wide->status);
    const Parsed parsedWide = Parse(wide->text);
    const auto& c = parsedWide.zones[0].nodeLines;
    EXPECT_NEAR(c[2][1] - c[1][1], 2.0 * content.cellWidth[content.Cell(2, 5)], 1e-3);
}

TEST(TecplotExport, WrittenWithAPointInACommaLocale) {
    CommaLocale comma;
    // Skipped where no comma-decimal locale can be set.
    if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // A day of 1234.5 gives the title a thousands comma, "1,234.500", which must not carry over
    // into the node values.
    content.jday = [](int64_t r) { return 1234.5f + static_cast<float>(r); };
    content.value = [](int, int i, int k, int64_t) {
        return 0.5f + static_cast<float>(i) + 0.25f * static_cast<float>(k);
    };
    TecplotOptions options;
    options.snapshots = {true};
    const auto e = Export(content, options);
    ASSERT_TRUE(e && e->status);
    EXPECT_NE(e->text.find("T=\"Branch 1, 1,234.500\""), std::string::npos);
    // The node block runs from just after the first zone header to the next zone header.
    const size_t zone = e->text.find("\r\n", e->text.find("Zone")) + 2;
    const std::string nodes = e->text.substr(zone, e->text.find("Zone", zone) - zone);
    EXPECT_EQ(nodes.find(','), std::string::npos);
    // 0.5 + 5 + 0.25 * 3 gives 6.25.
    EXPECT_NE(nodes.find(" 6.25 \r\n"), std::string::npos);  // layer 3 of segment 5
    const Parsed parsed = Parse(e->text);
    EXPECT_TRUE(parsed.error.empty()) << parsed.error;
}

TEST(TecplotExport, ReplacesTheFileOnlyWhenComplete) {
    TecplotOptions options;
    options.snapshots = {true};
    const auto e = Export(LinkageWriter::MakeContent(Plan()), options);
    ASSERT_TRUE(e && e->status);
    const std::string path = e->folder.File("grid.plt");
    // Puts other bytes in place so the test can see that a complete export replaces them.
    LinkageWriter::WriteBytes(path, {'o', 'l', 'd'});
    ASSERT_TRUE(TecplotExport::Export(path, e->reader, options));
    std::string text;
    ASSERT_TRUE(SeriesFiles::ReadTextFile(path, text));
    EXPECT_EQ(text, e->text);

    options.position = 5;  // the file has positions 0 .. 4
    const Outcome refused = TecplotExport::Export(path, e->reader, options);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.Message().find("no position 5"), std::string::npos);
    options.position = 2;
    // A folder that does not exist gives a file error that names the path.
    const Outcome nowhere = TecplotExport::Export(e->folder.File("missing/grid.plt"), e->reader, options);
    EXPECT_EQ(nowhere.kind(), Outcome::Kind::FileError);
    EXPECT_NE(nowhere.Message().find("missing/grid.plt cannot be saved"), std::string::npos)
        << nowhere.Message();
    // Only grid.plt may remain after the refused and the failed exports.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(e->folder.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

// Lengths that a file holds as finite numbers may still lay cells out at infinity: such an export is
// refused, naming the cell. A previous file stays as it was and the message says so; where no file
// stood, none is made and the message claims no previous file.
TEST(TecplotExport, CellsAtNoFinitePlaceAreRefused) {
    LinkageContent content = LinkageWriter::MakeContent(Plan());
    // Each length of 3.0e38 is a finite float, but positions are built by adding lengths along the
    // branch, and the sum no longer fits.
    for (float& dlx : content.dlx) dlx = 3.0e38f;
    TecplotOptions options;
    options.snapshots = {true, true};
    const auto e = Export(content, options);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->status.kind(), Outcome::Kind::Refused);
    // Branch 1 runs from DS down: its second segment ends beyond the largest single.
    const int second = content.BranchOf(1).ds - 1;
    EXPECT_NE(e->status.Message().find("The Tecplot file was not written: the cell of layer 2 of segment " +
                                       std::to_string(second) + " (branch 1)"),
              std::string::npos)
        << e->status.Message();

    struct Case {
        const char* name;
        bool fileStood;
        const char* says;
        const char* saysNot;
    };
    // One case writes to a fresh path and the other over a file holding "old"; the message has to
    // match what was on disk, and the disk has to match the message.
    for (const Case c : {Case{"a new file", false, "; no file was made.", "previous file"},
                         Case{"over a file", true, "; the previous file is unchanged.", "no file was made"}}) {
        const std::string path = e->folder.File(std::string(c.name) + ".plt");
        if (c.fileStood) LinkageWriter::WriteBytes(path, {'o', 'l', 'd'});
        const Outcome refused = TecplotExport::Export(path, e->reader, options);
        EXPECT_EQ(refused.kind(), Outcome::Kind::Refused) << c.name;
        const std::string& message = refused.Message();
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.find(c.saysNot), std::string::npos) << c.name << ": " << message;
        std::string text;
        // Where no file stood, the refused export makes none.
        EXPECT_EQ(std::filesystem::exists(path), c.fileStood) << c.name;
        if (c.fileStood) {
            ASSERT_TRUE(SeriesFiles::ReadTextFile(path, text));
            EXPECT_EQ(text, "old");
        }
    }
}

}  // namespace
