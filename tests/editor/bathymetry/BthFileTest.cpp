#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "BthFixtures.h"
#include "BthNumbers.h"
#include "FileText.h"
#include "RealFieldSurvey.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

// Two water bodies on disk: WB 1 segments 1..`n1`, WB 2 the next `n2`.
struct OnDisk {
    TempDir dir{"bth"};
    clsControlFile cf;
    clsBthFile bf{&cf};

    OnDisk(int32_t n1, int32_t n2, int32_t kmx) {
        MakeGrid(cf, {{1, 1, 1}, {2, 2, 2}}, {{2, n1 - 1}, {n1 + 2, n1 + n2 - 1}}, n1 + n2, kmx);
        cf.CFFileName = (dir.Path() / "qx_con.npt").string();
        cf.FileNames.setBTHFN(1, "bth_1.npt");
        cf.FileNames.setBTHFN(2, "bth_2.npt");
        EXPECT_TRUE(bf.InitByCF(cf));
    }
    fs::path File(int w) const { return dir.Path() / ("bth_" + std::to_string(w) + ".npt"); }
    // A fresh object reading what is on disk.
    std::vector<Outcome> Reread(clsBthFile& again) {
        again.CF = &cf;
        EXPECT_TRUE(again.InitByCF(cf));
        return again.ReadFromFiles();
    }
};

// Every value of water body `wb` (segments first..last) in `bf` is the one in `expected`.
void ExpectSameWaterBody(const clsBthFile& bf, const clsBthFile& expected, int32_t wb, int32_t first,
                         int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
        EXPECT_EQ(bf.DLX(i), expected.DLX(i)) << i;
        EXPECT_EQ(bf.ELWS(i), expected.ELWS(i)) << i;
        EXPECT_EQ(bf.PHI0(i), expected.PHI0(i)) << i;
        EXPECT_EQ(bf.Friction(i), expected.Friction(i)) << i;
        for (int32_t k = 1; k <= bf.KMX(); ++k)
            EXPECT_EQ(bf.Width(i, k), expected.Width(i, k)) << i << ", " << k;
    }
    for (int32_t k = 1; k <= bf.KMX(); ++k) EXPECT_EQ(bf.Height(wb, k), expected.Height(wb, k)) << k;
}

TEST(BthFile, NamesResolveAgainstTheControlFilesFolderWithoutChangingTheCurrentOne) {
    const fs::path before = fs::current_path();
    clsControlFile cf;
    cf.CFFileName = "/projects/river/qx_con.npt";
    cf.FileNames.setBTHFN(1, "bth_wb1.npt");
    cf.FileNames.setBTHFN(2, "/elsewhere/bth_wb2.npt");
    clsBthFile bf(&cf);
    ASSERT_TRUE(bf.InitByCF(cf));
    EXPECT_EQ(bf.BathymetryPath(1), "/projects/river/bth_wb1.npt");
    EXPECT_EQ(bf.BathymetryPath(2), "/elsewhere/bth_wb2.npt");
    EXPECT_EQ(bf.Resolve("graph.npt"), "/projects/river/graph.npt");
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(bf.NWB(), cf.WaterBodies.NumWaterBody());
    EXPECT_EQ(bf.KMX(), cf.GlobalParam.KMX());
}

TEST(BthFile, WritesNothingUntilRead) {
    TempDir dir("bth");
    clsControlFile cf;
    cf.CFFileName = (dir.Path() / "qx_con.npt").string();
    clsBthFile bf(&cf);
    ASSERT_TRUE(bf.InitByCF(cf));
    EXPECT_FALSE(bf.IsRead());
    EXPECT_TRUE(bf.WriteToFiles());
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(BthFile, LineRoutines) {
    const std::vector<float> eleven{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const std::string ten = clsBthFile::FormatLine_Single10(std::span(eleven).first(10));
    EXPECT_EQ(ten.size(), 80u);
    EXPECT_EQ(ten.find('\n'), std::string::npos);
    const std::string wrapped = clsBthFile::FormatLine_Single10(eleven);
    EXPECT_EQ(wrapped, ten + "\r\n 11.0000");
    EXPECT_EQ(clsBthFile::FormatLine_Singlecsv(std::vector<float>{2.5f}), ", 2.50000");
    EXPECT_EQ(clsBthFile::FormatLine_Longcsv(std::vector<int32_t>{7, 12}), ",       7,      12");
    EXPECT_EQ(clsBthFile::FreeFormat(0.5f), " .5 ");
    EXPECT_EQ(clsBthFile::FreeFormat(-0.25f), "-.25 ");
    EXPECT_EQ(clsBthFile::FreeFormat(12.0f), " 12 ");
    // A value too long for its field takes the exponent form; the field never widens.
    EXPECT_EQ(clsBthFile::FormatLine_Single10(std::vector<float>{123456789.0f, -0.000012345f}).size(), 16u);
}

// Values with more digits than an 8-column field holds, through the writer and the reader: in the
// fixed layout every field stays 8 columns, so the values after them keep their columns and read
// back unchanged, and each long value reads back (in both layouts) as close as a 7-character text of
// it can come. Values that fit are written as they always were.
TEST(BthFile, ValuesTooLongForTheirFieldKeepTheColumns) {
    const std::vector<float> values{123456789.0f,  -1.2345678E12f, 1.0E-30f,   99999999.0f,
                                    9999999.5f,    -9999999.5f,    -1.5E-7f,   3.4E38f,
                                    -0.000012345f, 12345678.0f,    1234567.0f, -123456.7f};
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t at = 0; at <= text.size();) {
            const size_t end = std::min(text.find("\r\n", at), text.size());
            out.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        return out;
    };
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "csv" : "fixed");
        OnDisk disk(14, 5, 4);
        FillBathymetry(disk.bf);
        disk.bf.setCsvfile(1, csv);
        const std::string before = disk.bf.WriteToText(1).value;
        // Segments 2 to 13 take the values as lengths, and in reverse order as surface elevations;
        // segments 1 and 14 keep what they held.
        for (size_t i = 0; i < values.size(); ++i) {
            const auto seg = static_cast<int32_t>(i) + 2;
            disk.bf.setDLX(seg, values[i]);
            disk.bf.setELWS(seg, values[values.size() - 1 - i]);
        }
        ASSERT_TRUE(disk.bf.WriteToFile(1));
        const std::string after = ReadAll(disk.File(1));

        if (!csv) {
            const std::vector<std::string> was = lines(before), is = lines(after);
            ASSERT_EQ(is.size(), was.size());
            for (size_t l = 0; l < is.size(); ++l) {
                SCOPED_TRACE("line " + std::to_string(l + 1) + ": \"" + is[l] + "\"");
                ASSERT_EQ(is[l].size(), was[l].size());
                if (is[l] == was[l] || is[l].size() % 8 != 0) continue;
                for (size_t f = 0; f < is[l].size(); f += 8) {
                    float v = 0;
                    EXPECT_TRUE(BthNumbers::Parse(std::string_view(is[l]).substr(f, 8), v, false));
                }
            }
        }

        clsBthFile again;
        again.CF = &disk.cf;
        ASSERT_TRUE(again.InitByCF(disk.cf));
        const Outcome read = again.ReadFromFile(1);
        ASSERT_TRUE(read) << read.Message();
        for (int32_t seg : {1, 14}) {
            EXPECT_EQ(again.DLX(seg), disk.bf.DLX(seg));
            EXPECT_EQ(again.ELWS(seg), disk.bf.ELWS(seg));
        }
        for (int32_t seg = 1; seg <= 14; ++seg) {
            EXPECT_EQ(again.PHI0(seg), disk.bf.PHI0(seg));
            EXPECT_EQ(again.Width(seg, 4), disk.bf.Width(seg, 4));
        }
        for (size_t i = 0; i < values.size(); ++i) {
            const auto seg = static_cast<int32_t>(i) + 2;
            const float v = values[i];
            SCOPED_TRACE(::testing::Message() << v << " as \"" << Utilities::FormatReal(8, v) << "\"");
            const double best = RealFieldSurvey::BestError(v, 7);
            EXPECT_LE(std::fabs(static_cast<double>(again.DLX(seg)) - v), best);
            const float w = values[values.size() - 1 - i];
            EXPECT_LE(std::fabs(static_cast<double>(again.ELWS(seg)) - w), RealFieldSurvey::BestError(w, 7));
        }
        // The file read back is written again byte for byte.
        ASSERT_TRUE(again.WriteToFile(1));
        EXPECT_EQ(ReadAll(disk.File(1)), after);
    }
}

// Both layouts: written, read back into a fresh object and written again give the same bytes, across
// the wrap of 10 and 11 values a block; friction 0 is written (and then held) as 0.03, and the fixed
// layout widens a layer narrower than a wetted layer below it.
TEST(BthFile, BothLayoutsRoundTripByteForByte) {
    for (const int32_t n1 : {10, 11}) {
        for (const bool csv : {false, true}) {
            SCOPED_TRACE(std::to_string(n1) + (csv ? " csv" : " fixed"));
            OnDisk disk(n1, 12, 11);
            FillBathymetry(disk.bf);
            disk.bf.setFriction(3, 0.0f);
            disk.bf.setWidth(4, 3, 5.0f);  // narrower than layer 4 below it
            disk.bf.setCsvfile(1, csv);
            ASSERT_TRUE(disk.bf.WriteToFile(1));
            EXPECT_FLOAT_EQ(disk.bf.Friction(3), 0.03f);
            EXPECT_FLOAT_EQ(disk.bf.Width(4, 3), csv ? 5.0f : disk.bf.Width(4, 4));
            const std::string first = ReadAll(disk.File(1));
            const size_t lines = static_cast<size_t>(std::count(first.begin(), first.end(), '\n'));
            // Fixed: title, 4 blocks of 2 + ceil(n/10), DZ 2 + 2, n segments of 2 + 2 lines.
            EXPECT_EQ(lines, csv ? 7u + 11u : 1u + 4u * (2u + (n1 > 10 ? 2u : 1u)) + 4u + 4u * n1);

            clsBthFile again;
            again.CF = &disk.cf;
            ASSERT_TRUE(again.InitByCF(disk.cf));
            ASSERT_TRUE(again.ReadFromFile(1)) << again.ReadFromFile(1).Message();
            EXPECT_EQ(again.csvfile(1), csv);
            EXPECT_TRUE(again.WaterBodyLoaded(1));
            EXPECT_FALSE(again.WaterBodyLoaded(2));
            EXPECT_FLOAT_EQ(again.DLX(5), disk.bf.DLX(5));
            EXPECT_FLOAT_EQ(again.Height(1, 6), disk.bf.Height(1, 6));
            EXPECT_FLOAT_EQ(again.Width(n1, 11), disk.bf.Width(n1, 11));
            ASSERT_TRUE(again.WriteToFile(1));
            EXPECT_EQ(ReadAll(disk.File(1)), first);
        }
    }
}

TEST(BthFile, FixedLayoutWideningTable) {
    struct Case {
        std::array<float, 4> widths, expected;
    };
    for (const Case& c : {Case{{10, 5, 8, 12}, {10, 12, 12, 12}}, Case{{10, 5, 8, 0}, {10, 8, 8, 0}}}) {
        OnDisk disk(5, 5, 4);
        for (int k = 1; k <= 4; ++k) disk.bf.setWidth(2, k, c.widths[static_cast<size_t>(k - 1)]);
        ASSERT_TRUE(disk.bf.WriteToText(1));
        for (int k = 1; k <= 4; ++k)
            EXPECT_FLOAT_EQ(disk.bf.Width(2, k), c.expected[static_cast<size_t>(k - 1)]);
    }
}

// What a write would widen is told beforehand, the object left alone: only in the water bodies a save
// writes in the fixed layout, and only where the 8-column text changes. FileHolds compares values,
// not texts: the same bathymetry in the other layout is held, an edited or a missing file is not.
TEST(BthFile, WidthsToWidenAndFileHolds) {
    using W = clsBthFile::WidenedWidth;
    const float justOver7 = std::nextafter(7.0f, 8.0f);
    struct Case {
        const char* name;
        std::array<float, 4> widths;
        bool csv;
        std::vector<W> expected;
    };
    for (const Case& c : {Case{"cascade", {10, 5, 8, 12}, false, {{1, 2, 2, 5, 12}, {1, 2, 3, 8, 12}}},
                          Case{"dry bottom", {10, 5, 8, 0}, false, {{1, 2, 2, 5, 8}}},
                          Case{"layer 1 never", {1, 5, 5, 5}, false, {}},
                          Case{"not in the text", {10, 7, justOver7, 0}, false, {}},
                          Case{"comma-separated", {10, 5, 8, 12}, true, {}}}) {
        SCOPED_TRACE(c.name);
        OnDisk disk(5, 5, 4);
        FillBathymetry(disk.bf);
        ASSERT_TRUE(disk.bf.WriteToFile(1));
        ASSERT_TRUE(disk.bf.WriteToFile(2));
        clsBthFile again;
        EXPECT_TRUE(again.WidthsToWiden().empty()) << "not read";
        ASSERT_TRUE(disk.Reread(again).empty());
        EXPECT_TRUE(again.WidthsToWiden().empty());
        EXPECT_TRUE(again.FileHolds(1, disk.File(1).string()));
        for (int k = 1; k <= 4; ++k) again.setWidth(2, k, c.widths[static_cast<size_t>(k - 1)]);
        again.setCsvfile(1, c.csv);
        EXPECT_EQ(again.WidthsToWiden(), c.expected);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(again.Width(2, k), c.widths[static_cast<size_t>(k - 1)]);
        EXPECT_FALSE(again.FileHolds(1, disk.File(1).string()));
        EXPECT_TRUE(again.FileHolds(2, disk.File(2).string()));
        again.setWaterBodyLoaded(1, false);
        EXPECT_TRUE(again.WidthsToWiden().empty()) << "a file not read is not written";
    }

    OnDisk disk(5, 5, 4);
    FillBathymetry(disk.bf);
    ASSERT_TRUE(disk.bf.WriteToFile(1));
    const std::string fixed = disk.File(1).string(), csv = (disk.dir.Path() / "as_csv.npt").string();
    disk.bf.setCsvfile(1, true);
    disk.cf.FileNames.setBTHFN(1, "as_csv.npt");
    ASSERT_TRUE(disk.bf.WriteToFile(1));
    EXPECT_TRUE(disk.bf.FileHolds(1, fixed));
    EXPECT_TRUE(disk.bf.FileHolds(1, csv));
    EXPECT_FALSE(disk.bf.FileHolds(1, (disk.dir.Path() / "missing.npt").string()));
    EXPECT_FALSE(disk.bf.FileHolds(2, fixed)) << "water body 2's segments are not in it";
    disk.bf.setHeight(1, 3, 0.75f);
    EXPECT_FALSE(disk.bf.FileHolds(1, fixed)) << "a layer height";
}

// Each water body keeps the layout it was read in; a file that could not be read is never written,
// and the save says which files it left alone.
TEST(BthFile, MixedLayoutsAndUnreadFiles) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    ASSERT_TRUE(disk.bf.WriteToFile(1));
    ASSERT_TRUE(disk.bf.WriteToFile(2));
    const std::string fixedText = ReadAll(disk.File(1)), csvText = ReadAll(disk.File(2));
    ASSERT_EQ(csvText.front(), '$');

    clsBthFile again;
    EXPECT_TRUE(disk.Reread(again).empty());
    EXPECT_FALSE(again.csvfile(1));
    EXPECT_TRUE(again.csvfile(2));
    EXPECT_TRUE(fs::exists(disk.File(1).string() + "2"));  // numbered backups
    ASSERT_TRUE(again.WriteToFiles());
    EXPECT_EQ(ReadAll(disk.File(1)), fixedText);
    EXPECT_EQ(ReadAll(disk.File(2)), csvText);

    // Water body 2's file goes bad: reading reports it, saving leaves it as it is.
    std::ofstream(disk.File(2), std::ios::binary) << "$ broken\r\nSEG#\r\n";
    clsBthFile third;
    const std::vector<Outcome> report = disk.Reread(third);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].Message().find("water body #2"), std::string::npos) << report[0].Message();
    EXPECT_TRUE(fs::exists(disk.File(2).string() + "3"));
    EXPECT_TRUE(third.IsRead());
    const Outcome saved = third.WriteToFiles();
    EXPECT_TRUE(saved.HasWarning());
    EXPECT_NE(saved.Message().find(disk.File(2).string()), std::string::npos) << saved.Message();
    EXPECT_EQ(ReadAll(disk.File(2)), "$ broken\r\nSEG#\r\n");
    EXPECT_EQ(ReadAll(disk.File(1)), fixedText);
}

// Malformed files are refused with the file and the line; the water body keeps what it held.
TEST(BthFile, MalformedFilesNameTheFileAndLine) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    const std::string fixed = disk.bf.WriteToText(1).value;
    const std::string csv = disk.bf.WriteToText(2).value;
    const auto replaceLine = [](std::string text, int line, const std::string& with) {
        size_t at = 0;
        for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
        return text.replace(at, text.find('\r', at) - at, with);
    };
    struct Case {
        const char* name;
        int wb;
        std::string text;
        std::string expect;
    };
    const std::vector<Case> cases = {
        {"letters in a fixed field", 1, replaceLine(fixed, 4, "   12.00    abc"),
         "line 4: field 2 of the DLX values (\"abc\")"},
        {"fixed file cut short", 1, fixed.substr(0, fixed.size() / 2),
         "the file has 19 lines; 6 segments and 5 layers need 34"},
        {"short csv row", 2, replaceLine(csv, 3, "DLX, 1, 2"),
         "line 3: 7 values were expected for the DLX row, the line holds 2"},
        {"letters in a csv layer row", 2, replaceLine(csv, 9, " 1 ,x"), "line 9: value 1 of layer 2 (\"x\")"},
        {"csv without layer rows", 2, csv.substr(0, csv.find("LAYERH")), "the file has 6 lines"},
        {"a number beyond single precision", 1, replaceLine(fixed, 4, "  1.0E99"),
         "(\"1.0E99\") is not a number"},
        {"blank lines only", 1,
         [] {
             std::string blank;
             for (int i = 0; i < 131; ++i) blank += "\r\n";
             return blank;
         }(),
         "bth.npt: every value field of the file is blank; it holds no bathymetry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clsBthFile bf(&disk.cf);
        ASSERT_TRUE(bf.InitByCF(disk.cf));
        const Outcome read = bf.ReadFromText(c.wb, "bth.npt", c.text);
        ASSERT_FALSE(read);
        EXPECT_NE(read.Message().find("bth.npt"), std::string::npos) << read.Message();
        EXPECT_NE(read.Message().find(c.expect), std::string::npos) << read.Message();
        EXPECT_FALSE(bf.WaterBodyLoaded(c.wb));
        EXPECT_FLOAT_EQ(bf.DLX(c.wb == 1 ? 2 : 9), 0.0f);  // nothing of the failed file was taken
    }
}

// A file of either layout reads alike whether its lines end with CR LF (as the editor writes them),
// LF or a carriage return alone (a spreadsheet's "CSV (Macintosh)"); one saved as UTF-16 is refused,
// naming the encoding, and nothing of it is taken.
TEST(BthFile, EveryLineEndReadsAlikeAndUtf16IsRefused) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    const int32_t range[3][2] = {{0, 0}, {1, 6}, {7, 13}};
    for (const int32_t wb : {1, 2}) {
        SCOPED_TRACE(wb == 2 ? "csv" : "fixed");
        const std::string written = disk.bf.WriteToText(wb).value;
        ASSERT_NE(written.find("\r\n"), std::string::npos);
        for (const char* end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(end[1] ? "CR LF" : end[0] == '\n' ? "LF" : "CR");
            std::string text;
            for (size_t i = 0; i < written.size(); ++i) {
                const bool crlf = written.compare(i, 2, "\r\n") == 0;
                text += crlf ? std::string(end) : std::string(1, written[i]);
                i += crlf;
            }
            clsBthFile bf(&disk.cf);
            ASSERT_TRUE(bf.InitByCF(disk.cf));
            const Outcome read = bf.ReadFromText(wb, "bth.npt", text);
            ASSERT_TRUE(read) << read.Message();
            EXPECT_EQ(bf.csvfile(wb), wb == 2);
            ExpectSameWaterBody(bf, disk.bf, wb, range[wb][0], range[wb][1]);
        }
        std::string utf16 = "\xFF\xFE";
        for (char c : written) utf16 += std::string{c, '\0'};
        clsBthFile bf(&disk.cf);
        ASSERT_TRUE(bf.InitByCF(disk.cf));
        const Outcome refused = bf.ReadFromText(wb, "bth.npt", utf16);
        EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
        EXPECT_NE(refused.Message().find("\nbth.npt is UTF-16 (little-endian) text"), std::string::npos)
            << refused.Message();
        EXPECT_FALSE(bf.WaterBodyLoaded(wb));
    }
}

// The lines of a text the editor wrote (CR LF), each passed through `change`, joined again with CR LF.
template <class F>
std::string EachLine(const std::string& text, F change) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at);
        out += change(text.substr(at, end - at)) + "\r\n";
        at = end + 2;
    }
    return out;
}

// A comma-separated file as a spreadsheet saves it again: every cell without the blanks around it,
// every row padded with empty cells to the widest, the title cell in double quotes, and every other
// text cell too when `quoteText` is set.
std::string AsSpreadsheetSaves(const std::string& csv, bool quoteText) {
    std::vector<std::vector<std::string>> rows;
    size_t widest = 0;
    EachLine(csv, [&](const std::string& line) {
        std::vector<std::string> cells;
        for (size_t at = 0;;) {
            const size_t comma = line.find(',', at);
            std::string cell = line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
            cells.push_back(cell.substr(cell.find_first_not_of(' '),
                                        cell.find_last_not_of(' ') + 1 - cell.find_first_not_of(' ')));
            if (comma == std::string::npos) break;
            at = comma + 1;
        }
        widest = std::max(widest, cells.size());
        rows.push_back(std::move(cells));
        return std::string();
    });
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r].resize(widest);
        for (size_t c = 0; c < widest; ++c) {
            float v = 0;
            const std::string& cell = rows[r][c];
            const bool text = !cell.empty() && !BthNumbers::Parse(cell, v, false);
            out +=
                (c > 0 ? "," : "") + ((r == 0 && c == 0) || (quoteText && text) ? "\"" + cell + "\"" : cell);
        }
        out += "\r\n";
    }
    return out;
}

const std::string kMark = "\xEF\xBB\xBF";
// Water body 1 of OnDisk(6, 7, 5) runs over segments 1 to 6, water body 2 over 7 to 13.
const int32_t kRange[3][2] = {{0, 0}, {1, 6}, {7, 13}};

// What a spreadsheet or an editor makes of a file reads as the file itself: a byte-order mark first
// (the layout is chosen by the character after it), the title cell or every text cell in quotes,
// cells trimmed and rows padded with empty cells to the widest. A save writes the layout as the
// editor writes it, without the mark and the quotes.
TEST(BthFile, SpreadsheetFormsReadAsTheFileWritten) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    const std::string fixed = disk.bf.WriteToText(1).value, csv = disk.bf.WriteToText(2).value;
    const struct {
        const char* name;
        int32_t wb;
        std::string text;
    } cases[] = {
        {"mark, fixed layout", 1, kMark + fixed},
        {"mark, comma-separated", 2, kMark + csv},
        {"title quoted, rows padded", 2, AsSpreadsheetSaves(csv, false)},
        {"every text cell quoted, after a mark", 2, kMark + AsSpreadsheetSaves(csv, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsBthFile bf(&disk.cf);
        ASSERT_TRUE(bf.InitByCF(disk.cf));
        const Outcome read = bf.ReadFromText(c.wb, "bth.npt", c.text);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_FALSE(read.HasWarning()) << read.Message();
        EXPECT_EQ(bf.csvfile(c.wb), c.wb == 2);
        ExpectSameWaterBody(bf, disk.bf, c.wb, kRange[c.wb][0], kRange[c.wb][1]);
        EXPECT_EQ(bf.WriteToText(c.wb).value, c.wb == 1 ? fixed : csv);
    }

    // Opened from disk and saved: the files carry no mark.
    WriteAll(disk.File(1), kMark + fixed);
    WriteAll(disk.File(2), kMark + AsSpreadsheetSaves(csv, true));
    clsBthFile again;
    EXPECT_TRUE(disk.Reread(again).empty());
    ASSERT_TRUE(again.WriteToFiles());
    EXPECT_EQ(ReadAll(disk.File(1)), fixed);
    EXPECT_EQ(ReadAll(disk.File(2)), csv);
}

// A spreadsheet of a decimal-comma locale saves CSV with semicolons between the cells, and "Text
// (tab-delimited)" has tabs there: such a file is refused naming its separator and the ones the
// layout takes, whether its numbers have a point or a comma, and nothing of it is taken.
TEST(BthFile, SemicolonsAndTabsAreNamed) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    const std::string csv = disk.bf.WriteToText(2).value;
    const auto swap = [](std::string text, char from, char to) {
        std::replace(text.begin(), text.end(), from, to);
        return text;
    };
    const std::string semicolons = swap(csv, ',', ';'), tabs = swap(csv, ',', '\t');
    const struct {
        const char* name;
        std::string text;
        const char* separator;
    } cases[] = {
        {"semicolons", semicolons, "semicolons"},
        {"semicolons and decimal commas", swap(semicolons, '.', ','), "semicolons"},
        {"semicolons, title quoted, after a mark", kMark + swap(AsSpreadsheetSaves(csv, false), ',', ';'),
         "semicolons"},
        {"tabs", tabs, "tabs"},
        {"tabs and decimal commas", swap(tabs, '.', ','), "tabs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsBthFile bf(&disk.cf);
        ASSERT_TRUE(bf.InitByCF(disk.cf));
        const Outcome read = bf.ReadFromText(2, "bth.npt", c.text);
        ASSERT_EQ(read.kind(), Outcome::Kind::Refused) << read.Message();
        EXPECT_NE(
            read.Message().find(std::string("bth.npt, line 3: the DLX row is separated by ") + c.separator),
            std::string::npos)
            << read.Message();
        EXPECT_NE(
            read.Message().find("The comma-separated layout takes commas between the values (blanks and "
                                "tabs may stand around them) and a point in each number."),
            std::string::npos)
            << read.Message();
        EXPECT_FALSE(bf.WaterBodyLoaded(2));
        EXPECT_EQ(bf.DLX(9), 0.0f);
    }
}

// A decimal comma in the comma-separated layout splits a number in two; read as it stands, the first
// values of each row would be taken for the segments without a word. A row with more values than
// belong there reads with a warning that says so (as one from a grid of more segments does); a quoted
// number with a comma is refused, saying that numbers are written with a point.
TEST(BthFile, DecimalCommasAreNeverTakenWithoutAWord) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    const std::string csv = disk.bf.WriteToText(2).value;
    std::string commas = csv;
    std::replace(commas.begin(), commas.end(), '.', ',');
    int line = 0;
    const std::string oneMore =
        EachLine(csv, [&](const std::string& text) { return text + (++line == 4 ? ", 1" : ""); });
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"decimal commas", commas,
         "bth.npt, line 3: the DLX row holds 14 values after its label where 7 belong (one "
         "for each of 7 segments): the first 7 were read."},
        {"one value more, in a layer row",
         EachLine(
             csv,
             [](const std::string& text) { return text.rfind(" 1.25 ,", 0) == 0 ? text + ", 4" : text; }),
         "bth.npt, line 8: layer 1 holds 9 values after its height where 8 belong (the widths of 7 segments "
         "and "
         "the layer number): the first 7 were read. Either the file belongs to a grid of more segments, or "
         "its "
         "numbers are written with a decimal comma (\"12,5\" is two values here), where the layout takes a "
         "point "
         "(one more line alike)"},
        {"one value more, in the ELWS row", oneMore, "line 4: the ELWS row holds 8 values"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clsBthFile bf(&disk.cf);
        ASSERT_TRUE(bf.InitByCF(disk.cf));
        const Outcome read = bf.ReadFromText(2, "bth.npt", c.text);
        ASSERT_TRUE(read.HasWarning()) << read.Message();
        EXPECT_NE(read.Message().find(c.says), std::string::npos) << read.Message();
        EXPECT_NE(read.Message().find("or its numbers are written with a decimal comma"), std::string::npos);
    }

    clsBthFile bf(&disk.cf);
    ASSERT_TRUE(bf.InitByCF(disk.cf));
    const std::string quoted = EachLine(AsSpreadsheetSaves(csv, false), [](const std::string& text) {
        return text.rfind("DLX,", 0) == 0 ? "DLX,\"12,5\"" + text.substr(text.find(',', 4)) : text;
    });
    const Outcome refused = bf.ReadFromText(2, "bth.npt", quoted);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(
        refused.Message().find(
            "line 3: value 1 of the DLX row (\"12,5\") is a number written with a decimal comma (or a "
            "thousands separator), where the layout takes a point and no thousands separator (\"12.5\"). "
            "Set the spreadsheet's decimal separator to a point (or its language to English) and save the "
            "file again as CSV with the comma as separator."),
        std::string::npos)
        << refused.Message();
}

// A file whose line ends were doubled (every other line empty) is refused where the first empty line
// stands in place of values, in either layout, and the message says the line ends may be doubled:
// a small grid in the fixed layout would otherwise read without a word, from the wrong lines. One
// empty line of values in a file of single line ends reads as zeros, with a warning.
TEST(BthFile, DoubledLineEndsAreNamed) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    disk.bf.setCsvfile(2, true);
    const auto doubled = [](const std::string& text) {
        return EachLine(text, [](const std::string& line) { return line + "\r"; });
    };
    const struct {
        int32_t wb;
        const char* says;
    } cases[] = {
        {1, "bth.npt, line 4: the line where the DLX values should stand is empty."},
        {2, "bth.npt, line 4: the line where the ELWS row should stand is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wb);
        const std::string text = doubled(disk.bf.WriteToText(c.wb).value);
        ASSERT_NE(text.find("\r\r\n"), std::string::npos);
        clsBthFile bf(&disk.cf);
        ASSERT_TRUE(bf.InitByCF(disk.cf));
        const Outcome read = bf.ReadFromText(c.wb, "bth.npt", text);
        ASSERT_EQ(read.kind(), Outcome::Kind::Refused) << read.Message();
        EXPECT_NE(
            read.Message().find(std::string(c.says) +
                                " The file may have doubled line ends: every other line of it is empty."),
            std::string::npos)
            << read.Message();
        EXPECT_FALSE(bf.WaterBodyLoaded(c.wb));
    }

    int line = 0;
    const std::string emptied = EachLine(disk.bf.WriteToText(1).value, [&](const std::string& text) {
        return ++line == 4 ? std::string() : text;
    });
    clsBthFile bf(&disk.cf);
    ASSERT_TRUE(bf.InitByCF(disk.cf));
    const Outcome read = bf.ReadFromText(1, "bth.npt", emptied);
    ASSERT_TRUE(read.HasWarning()) << read.Message();
    EXPECT_EQ(read.Message(),
              "bth.npt, line 4: the line of the DLX values is empty, so its values read as 0; a "
              "blank line put into the file shifts every line after it");
    EXPECT_EQ(bf.DLX(1), 0.0f);
    EXPECT_EQ(bf.ELWS(1), disk.bf.ELWS(1));

    // A blank line put in before line 4 shifts every line after it: the file fails at the next label,
    // and the message names the empty line as well, the cause of it.
    line = 0;
    const std::string inserted = EachLine(disk.bf.WriteToText(1).value, [&](const std::string& text) {
        return ++line == 4 ? "\r\n" + text : text;
    });
    clsBthFile shifted(&disk.cf);
    ASSERT_TRUE(shifted.InitByCF(disk.cf));
    const Outcome failed = shifted.ReadFromText(1, "bth.npt", inserted);
    ASSERT_EQ(failed.kind(), Outcome::Kind::Refused) << failed.Message();
    EXPECT_NE(failed.Message().find("\nBefore it: line 4: the line of the DLX values is empty, so its "
                                    "values read as 0; a blank line put into the file shifts every line after it."),
              std::string::npos)
        << failed.Message();
}

TEST(BthFile, CountsTheEditorCannotHoldAreRefused) {
    struct Case {
        int32_t imx, kmx;
        const char* expect;
    };
    for (const Case& c :
         {Case{40, 0, "has no cells"}, Case{40, 40000, "larger than"}, Case{30000, 30000, "larger than"}}) {
        clsControlFile cf;
        cf.GlobalParam.setIMX1(c.imx);
        cf.GlobalParam.setKMX(c.kmx);
        clsBthFile bf(&cf);
        const Outcome init = bf.InitByCF(cf);
        ASSERT_FALSE(init);
        EXPECT_NE(init.Message().find(c.expect), std::string::npos) << init.Message();
        EXPECT_EQ(bf.KMX(), 0);
    }
    // A water body of two segments is refused, naming the file.
    clsControlFile cf;
    MakeGrid(cf, {{1, 1, 1}}, {{2, 1}}, 10, 4);
    clsBthFile bf(&cf);
    ASSERT_TRUE(bf.InitByCF(cf));
    const Outcome two = bf.ReadFromText(1, "small.npt", "x\r\n");
    EXPECT_NE(two.Message().find("small.npt: Segment Error! Segments in Branch <= 2"), std::string::npos)
        << two.Message();
    // A branch beyond the grid is refused before anything is read.
    MakeGrid(cf, {{1, 1, 1}}, {{2, 30}}, 10, 4);
    const Outcome outside = bf.ReadFromText(1, "far.npt", "x\r\n");
    EXPECT_NE(outside.Message().find("outside the grid's segments 1 to 10"), std::string::npos)
        << outside.Message();
}

// A file that cannot be replaced is reported by name and left as it was; the other water bodies are
// still written, and no temporary file stays behind.
TEST(BthFile, FailedWriteIsReportedAndTheOthersAreWritten) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    ASSERT_TRUE(disk.bf.WriteToFile(1));
    ASSERT_TRUE(disk.bf.WriteToFile(2));
    clsBthFile again;
    ASSERT_TRUE(disk.Reread(again).empty());
    const std::string second = ReadAll(disk.File(2));
    // Water body 1's name now leads to a folder, which no file can replace.
    fs::remove(disk.File(1));
    fs::create_directories(disk.File(1) / "inside");
    again.setELWS(9, 151.5f);
    const Outcome saved = again.WriteToFiles();
    ASSERT_EQ(saved.kind(), Outcome::Kind::FileError);
    EXPECT_NE(saved.Message().find(disk.File(1).string()), std::string::npos) << saved.Message();
    EXPECT_TRUE(fs::is_directory(disk.File(1) / "inside"));
    EXPECT_NE(ReadAll(disk.File(2)), second);  // water body 2 was written all the same
    for (const auto& entry : fs::directory_iterator(disk.dir.Path()))
        EXPECT_EQ(entry.path().string().find(".saving-"), std::string::npos) << entry.path();
}

// The bathymetry files are saved by the editor's one save routine: a file behind a link is replaced
// where it stands and the link stays; a read-only file is not replaced and the save says so.
TEST(BthFile, ALinkStaysALinkAndAReadOnlyFileIsKept) {
    OnDisk disk(6, 7, 5);
    FillBathymetry(disk.bf);
    fs::create_directory(disk.dir.Path() / "shared");
    const fs::path real = disk.dir.Path() / "shared" / "bth_1.npt";
    ASSERT_TRUE(disk.bf.WriteToFile(1));
    ASSERT_TRUE(disk.bf.WriteToFile(2));
    fs::rename(disk.File(1), real);
    fs::create_symlink(real, disk.File(1));
    fs::permissions(disk.File(2), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    clsBthFile again;
    ASSERT_TRUE(disk.Reread(again).empty());
    const std::string first = ReadAll(real), second = ReadAll(disk.File(2));
    again.setELWS(3, 151.5f);  // water body 1
    again.setELWS(9, 151.5f);  // water body 2
    const Outcome saved = again.WriteToFiles();
    ASSERT_EQ(saved.kind(), Outcome::Kind::FileError);
    EXPECT_NE(saved.Message().find(disk.File(2).string() + " is read-only"), std::string::npos)
        << saved.Message();
    EXPECT_EQ(ReadAll(disk.File(2)), second);
    EXPECT_TRUE(fs::is_symlink(disk.File(1)));
    EXPECT_NE(ReadAll(real), first);
}

}  // namespace
