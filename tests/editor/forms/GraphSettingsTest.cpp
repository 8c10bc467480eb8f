// The graph settings of the array viewer: reading "graph.npt" (whole, short, empty, without
// hydrodynamic variables, with a long comment), the lists following the counts, and the graph
// options grid over them.
#include <gtest/gtest.h>

#include <filesystem>

#include "CodePage.h"
#include "FileText.h"
#include "FormOnGrid.h"
#include "TempDir.h"
#include "clsControlFile.h"
#include "clsGraph.h"
#include "frmGraph.h"

namespace {

std::string Right(const std::string& text, size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}
std::string Left(const std::string& text, size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// The column headings of a section, as a graph file has them.
std::string Heading(const std::string& section, const char* const (&names)[4]) {
    return Left(section, 45) + Right(names[0], 8) + Right(names[1], 8) + Right(names[2], 8) +
           Right(names[3], 8);
}

// A "graph.npt" for the counts given: item i of every section has multiplier (or format) and limits
// of its own. Each section has two heading lines: its column headings and an empty line.
std::string GraphText(int32_t ncp, int32_t nhp, int32_t ndp,
                      const std::string& comment = "  Our graph file  ") {
    std::string t = comment + "\n" + Heading("Constituent", {"CMULT", "CMIN", "CMAX", "CPLTC"}) + "\n\n";
    for (int32_t i = 1; i <= ncp; ++i)
        t += Left("Constituent " + std::to_string(i), 45) + Right(std::to_string(i) + ".5", 8) +
             Right("-" + std::to_string(i), 8) + Right(std::to_string(100 + i), 8) +
             Right(i % 2 ? "ON" : "off", 8) + "\n";
    t += "\n" + Heading("Hydrodynamic variable", {"HFMT", "HMIN", "HMAX", "HPLTC"}) + "\n";
    for (int32_t i = 1; i <= nhp; ++i)
        t += std::string(44, ' ') + Right("(F8." + std::to_string(i % 10) + ")", 9) + Right("-2", 8) +
             Right(std::to_string(200 + i), 8) + Right("ON", 8) + "\n";
    t += "\n" + Heading("Derived constituent", {"CDMULT", "CDMIN", "CDMAX", "CDPLTC"}) + "\n";
    for (int32_t i = 1; i <= ndp; ++i)
        t += std::string(45, ' ') + Right(std::to_string(i) + ".25", 8) + Right("-3", 8) +
             Right(std::to_string(300 + i), 8) + Right("ON", 8) + "\n";
    return t;
}

// The lines of a text but the last `drop`.
std::string WithoutLastLines(const std::string& text, int drop) {
    size_t end = text.size();
    for (int k = 0; k <= drop; ++k) end = text.rfind('\n', end - 1);
    return text.substr(0, end + 1);
}

struct Graph {
    clsControlFile cf;
    clsGraph graph;
    int32_t ncp = 0, nhp = 0, ndp = 0;
    Graph() {
        graph.GlobalParam = &cf.GlobalParam;
        ncp = cf.GlobalParam.NCP();
        nhp = cf.GlobalParam.NHP();
        ndp = cf.GlobalParam.NDP();
    }
};

TEST(GraphFile, AWholeFileIsReadAndFurtherLinesIgnored) {
    Graph g;
    const Outcome read = g.graph.ReadGraphFile("graph.npt", GraphText(g.ncp, g.nhp, g.ndp) + "more\nlines\n");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.HasWarning()) << read.Message();
    EXPECT_EQ(g.graph.GraphComment, "Our graph file");
    EXPECT_EQ(g.graph.CMult(2), 2.5f);
    EXPECT_EQ(g.graph.CMin(2), -2.0f);
    EXPECT_EQ(g.graph.CMax(g.ncp), 100.0f + g.ncp);
    EXPECT_EQ(g.graph.CPLTC(2), "off") << "texts keep their case";
    EXPECT_EQ(g.graph.CNameRead(3), "Constituent 3");
    EXPECT_EQ(g.graph.HFmt(4), "(F8.4)");
    EXPECT_EQ(g.graph.HMax(g.nhp), 200.0f + g.nhp);
    EXPECT_EQ(g.graph.CDMult(1), 1.25f);
    EXPECT_EQ(g.graph.CDMax(g.ndp), 300.0f + g.ndp);
    EXPECT_EQ(g.graph.CDPLTC(g.ndp), "ON");
}

// A file that ends early: what it holds is read, the rest keeps its defaults, and the warning names
// the line where it ended.
TEST(GraphFile, AShortFileLeavesTheRestAtTheirDefaults) {
    Graph g;
    const std::string whole = GraphText(g.ncp, g.nhp, g.ndp);
    const int32_t lines = 1 + 2 + g.ncp + 2 + g.nhp + 2 + g.ndp;

    Outcome read = g.graph.ReadGraphFile("graph.npt", WithoutLastLines(whole, 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Message().rfind("graph.npt, line " + std::to_string(lines) +
                                       ": the file ends before derived constituent " + std::to_string(g.ndp),
                                   0),
              0u)
        << read.Message();
    EXPECT_EQ(g.graph.CDMax(g.ndp - 1), 300.0f + g.ndp - 1);
    EXPECT_EQ(g.graph.CDMult(g.ndp), 1.0f);
    EXPECT_EQ(g.graph.CDMin(g.ndp), -1.0f);
    EXPECT_EQ(g.graph.CDMax(g.ndp), -100.0f);
    EXPECT_EQ(g.graph.CDPLTC(g.ndp), "OFF");

    // Ending among the constituents: the later ones and both other sections at their defaults.
    read = g.graph.ReadGraphFile("graph.npt", WithoutLastLines(whole, lines - 5));
    EXPECT_NE(read.Message().find("constituent 3 of"), std::string::npos) << read.Message();
    EXPECT_EQ(g.graph.CMult(2), 2.5f);
    EXPECT_EQ(g.graph.CMult(3), 1.0f);
    EXPECT_EQ(g.graph.HFmt(1), "(F10.3)");
    EXPECT_EQ(g.graph.CDMax(1), -100.0f);

    read = g.graph.ReadGraphFile("graph.npt", "");
    EXPECT_NE(read.Message().find("line 1: the file ends before the comment line"), std::string::npos);
    EXPECT_EQ(g.graph.GraphComment, clsGraph::kDefaultComment);
    EXPECT_EQ(g.graph.CPLTC(g.ncp), "OFF");
    EXPECT_EQ(g.graph.HMin(g.nhp), -1.0f);
}

TEST(GraphFile, NoHydrodynamicVariablesStillSkipsTheirHeadings) {
    Graph g;
    g.graph.countsInPlace = clsGraph::Counts{3, 0, 2};
    const Outcome read = g.graph.ReadGraphFile("graph.npt", GraphText(3, 0, 2));
    ASSERT_TRUE(read);
    EXPECT_FALSE(read.HasWarning()) << read.Message();
    EXPECT_EQ(g.graph.CDMult(2), 2.25f);
    EXPECT_THROW(g.graph.HFmt(1), std::out_of_range);
}

TEST(GraphFile, FieldsCommentsAndLineEnds) {
    Graph g;
    std::string text = GraphText(g.ncp, g.nhp, g.ndp, std::string(10, ' ') + std::string(140, 'c'));
    // Constituent 1: a multiplier after blanks in exponent form, empty limits, a line ending in CR LF.
    const size_t first = text.find("Constituent 1 ");
    const size_t end = text.find('\n', first);
    text.replace(first, end - first,
                 Left("Constituent 1", 45) + "   2.5e1" + std::string(16, ' ') + "      on\r");
    // Constituent 2's line stops inside its upper limit.
    const size_t second = text.find("Constituent 2 ");
    text.replace(second, text.find('\n', second) - second,
                 Left("Constituent 2", 45) + "     1.5    -2.5   7");
    ASSERT_TRUE(g.graph.ReadGraphFile("graph.npt", text));
    EXPECT_EQ(g.graph.GraphComment, std::string(110, 'c')) << "columns 1 to 120, trimmed";
    EXPECT_EQ(g.graph.CMult(1), 25.0f);
    EXPECT_EQ(g.graph.CMin(1), 0.0f);
    EXPECT_EQ(g.graph.CMax(1), 0.0f);
    EXPECT_EQ(g.graph.CPLTC(1), "on");
    EXPECT_EQ(g.graph.CMax(2), 7.0f);
    EXPECT_EQ(g.graph.CPLTC(2), "");
}

// The file is 8-bit text, as the control file beside it: a name that a Windows editor wrote with the
// byte ED shows that byte as "í", the fields after it stand at their byte columns, and the name turns
// back into the same bytes.
TEST(GraphFile, TextsAreEightBitText) {
    Graph g;
    std::string text = GraphText(g.ncp, g.nhp, g.ndp, "Gr\xE1" "fico");
    const size_t first = text.find("Constituent 1 ");
    text.replace(first, 45, Left("Nitr\xEDto", 45));
    const size_t format = text.find("(F8.1)");
    text.replace(format, 6, "(\xB0" "C)  ");
    ASSERT_TRUE(g.graph.ReadGraphFile("graph.npt", text));
    EXPECT_EQ(g.graph.GraphComment, "Gr\xC3\xA1" "fico");
    EXPECT_EQ(g.graph.CNameRead(1), "Nitr\xC3\xADto");
    EXPECT_EQ(g.graph.CMult(1), 1.5f) << "columns count bytes";
    EXPECT_EQ(g.graph.CPLTC(1), "ON");
    EXPECT_EQ(g.graph.HFmt(1), "(\xC2\xB0" "C)");
    EXPECT_EQ(qx::ToCodePage(g.graph.CNameRead(1)), std::optional<std::string>("Nitr\xEDto"));
}

TEST(GraphFile, TheListsFollowTheCounts) {
    Graph g;
    ASSERT_TRUE(g.graph.ReadGraphFile("graph.npt", GraphText(g.ncp, g.nhp, g.ndp)));
    const int32_t nal = g.cf.GlobalParam.NAL();
    g.cf.GlobalParam.setNAL(nal + 2);
    const int32_t more = g.cf.GlobalParam.NCP();
    ASSERT_EQ(more, g.ncp + 2);
    EXPECT_EQ(g.graph.CMult(1), 1.5f) << "the entries read stay";
    EXPECT_EQ(g.graph.CNameRead(1), "Constituent 1");
    EXPECT_EQ(g.graph.CMult(more), 1.0f) << "a new one takes the defaults";
    EXPECT_EQ(g.graph.CPLTC(more), "OFF");
    g.cf.GlobalParam.setNAL(nal);
    EXPECT_THROW(g.graph.CMult(more), std::out_of_range);
    EXPECT_EQ(g.graph.CMult(g.ncp), g.ncp + 0.5f);
}

TEST(GraphFile, ReadFromTheControlFilesFolderByItsFullPath) {
    TempDir dir("graph");
    const std::string control = CopyExample(dir.Path(), "run/qx_con.npt");
    const std::string path = clsGraph::GraphFilePath(control);
    EXPECT_EQ(std::filesystem::path(path), std::filesystem::absolute(dir.Path() / "run" / "graph.npt"));
    Graph g;
    EXPECT_EQ(g.graph.ReadFromGraphFile(path).kind(), Outcome::Kind::FileError);
    WriteAll(path, GraphText(g.ncp, g.nhp, g.ndp));
    const std::filesystem::path here = std::filesystem::current_path();
    ASSERT_TRUE(g.graph.ReadFromGraphFile(path));
    EXPECT_EQ(std::filesystem::current_path(), here);
    EXPECT_EQ(g.graph.CDMult(2), 2.25f);
}

// A graph file written with CR LF, LF or a carriage return alone reads alike, and so does one with a
// UTF-8 byte-order mark first (which takes none of the comment's 120 columns); one saved as UTF-16 is
// refused, naming the encoding.
TEST(GraphFile, EveryLineEndReadsAlikeAndUtf16IsRefused) {
    TempDir dir("graph");
    const std::string path = (dir.Path() / "graph.npt").string();
    Graph g;
    const std::string text = GraphText(g.ncp, g.nhp, g.ndp, std::string(130, 'c'));
    for (const std::string mark : {"", "\xEF\xBB\xBF"}) {
        for (const char* end : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(mark.empty() ? end : "mark");
            std::string ended = mark;
            for (char c : text) ended += c == '\n' ? std::string(end) : std::string(1, c);
            WriteAll(path, ended);
            Graph read;
            const Outcome status = read.graph.ReadFromGraphFile(path);
            ASSERT_TRUE(status) << status.Message();
            EXPECT_FALSE(status.HasWarning()) << status.Message();
            EXPECT_EQ(read.graph.GraphComment, std::string(120, 'c'));
            EXPECT_EQ(read.graph.CPLTC(1), "ON");
            EXPECT_EQ(read.graph.CMax(read.ncp), 100.0f + read.ncp);
            EXPECT_EQ(read.graph.HFmt(3), "(F8.3)");
            EXPECT_EQ(read.graph.CDMax(read.ndp), 300.0f + read.ndp);
        }
    }
    std::string utf16 = "\xFF\xFE";
    for (char c : text) utf16 += std::string{c, '\0'};
    WriteAll(path, utf16);
    const Outcome refused = g.graph.ReadFromGraphFile(path);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.Message().rfind(path + " is UTF-16 (little-endian) text", 0), 0u) << refused.Message();
}

// A blank line put into the file, doubled line ends or entries more than the counts call for shift
// every entry after them. Where the file leaves its layout (a blank line or a heading where an entry
// stands, an entry where a heading stands) is told, and the settings from there on take their
// defaults rather than values from the wrong lines.
TEST(GraphFile, WhereTheFileLeavesItsLayoutIsTold) {
    Graph g;
    const std::string whole = GraphText(g.ncp, g.nhp, g.ndp);
    const size_t third = whole.find("Constituent 3 ");
    std::string doubled;
    for (char c : whole) doubled += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
    const std::string ncp = std::to_string(g.ncp);
    const struct {
        const char* name;
        std::string text;
        std::string says;
        int32_t lastRead;  // the last constituent read from the file
    } cases[] = {
        {"a blank line among the constituents", std::string(whole).insert(third, "\n"),
         "graph.npt, line 6: a blank line stands where constituent 3 of " + ncp +
             " belongs; the file leaves its layout here, so this setting and those after it take their "
             "defaults.",
         2},
        {"doubled line ends", doubled,
         "graph.npt, line 4: a blank line stands where constituent 1 of " + ncp +
             " belongs; the file leaves its layout here, so this setting and those after it take their "
             "defaults. The file may have doubled line ends: every other line of it is empty.",
         0},
        {"a heading where an entry stands",
         std::string(whole).replace(third, whole.find('\n', third) - third,
                                    Heading("Constituent", {"CMULT", "CMIN", "CMAX", "CPLTC"})),
         "graph.npt, line 6: \"" + Left("Constituent", 40) + "...\" stands where constituent 3 of " + ncp +
             " belongs, with words where its limits stand; the file leaves its layout here",
         2},
        {"one constituent more than the counts call for", GraphText(g.ncp + 1, g.nhp, g.ndp),
         "graph.npt, line " + std::to_string(4 + g.ncp) + ": \"" +
             Left("Constituent " + std::to_string(g.ncp + 1), 40) +
             "...\" stands where the heading of the hydrodynamic variables belongs, and holds an entry's "
             "values; the file leaves its layout here",
         g.ncp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome read = g.graph.ReadGraphFile("graph.npt", c.text);
        ASSERT_TRUE(read.HasWarning());
        EXPECT_NE(read.Message().find(c.says), std::string::npos) << read.Message();
        if (c.lastRead > 0) {
            EXPECT_EQ(g.graph.CMult(c.lastRead), c.lastRead + 0.5f);
        }
        if (c.lastRead < g.ncp) {
            EXPECT_EQ(g.graph.CMult(c.lastRead + 1), 1.0f);
            EXPECT_EQ(g.graph.CNameRead(c.lastRead + 1), "");
        }
        EXPECT_EQ(g.graph.HFmt(1), "(F10.3)");
        EXPECT_EQ(g.graph.CDMax(g.ndp), -100.0f);
    }
}

TEST(GraphOptionsForm, ThreeSectionsOfSettings) {
    Graph g;
    g.graph.SetGraphFile();
    FormOnGrid f(std::make_unique<frmGraph>(g.graph), g.cf);
    const int c = g.ncp, h = g.nhp, d = g.ndp;
    EXPECT_EQ(f.grid.rows, c + h + d + 7);
    EXPECT_EQ(f.grid.cols, 6);
    EXPECT_EQ(f.Differing({{0, 0, " "},
                           {1, 0, "Constituent Name"},
                           {1, 5, "#"},
                           {2, 0, g.cf.GlobalParam.CName(1)},
                           {2, 1, "1"},
                           {2, 2, "-1"},
                           {2, 3, "-100"},
                           {2, 4, "OFF"},
                           {2, 5, "1"},
                           {c + 2, 0, ""},
                           {c + 3, 1, "HFMT"},
                           {c + 4, 1, "(F10.3)"},
                           {c + 4, 0, g.cf.GlobalParam.HName(1)},
                           {c + h + 5, 2, "CDMIN"},
                           {c + h + d + 5, 5, std::to_string(d)}}),
              std::vector<std::string>{});
    EXPECT_EQ(f.Type(c + 4, 1), EditType::Text);
    EXPECT_EQ(f.Type(c + h + 6, 2), EditType::Real) << "a derived constituent's lower limit is a number";
    EXPECT_EQ(f.Type(2, 4), EditType::OnOff);

    f.Cell(c + h + 6, 2) = "-5";
    f.Cell(3, 4) = "ON";
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_EQ(g.graph.CDMin(1), -5.0f);
    EXPECT_EQ(g.graph.CPLTC(2), "ON");
    f.Cell(c + h + 6, 2) = "low";
    EXPECT_TRUE(f.engine.setValue(f.grid));
}

}  // namespace
