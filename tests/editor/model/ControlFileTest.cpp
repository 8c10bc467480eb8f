#include "clsControlFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "CardIO.h"
#include "FileText.h"
#include "TempDir.h"
#include "Unprivileged.h"

namespace fs = std::filesystem;

namespace {

class ControlFileTest : public ::testing::Test {
  protected:
    TempDir temp{"qx_cf"};
    fs::path dir = temp.Path();
    fs::path path = dir / "qx_con.npt";
};

TEST_F(ControlFileTest, SaveWritesWholeFileAndClearsDirtyOnceAtTheEnd) {
    clsControlFile doc;
    doc.CFFileName = path.string();
    std::vector<bool> events;
    doc.DirtyChange = [&](bool v) { events.push_back(v); };
    doc.setbDirty(true);
    doc.setbDirty(true);
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(events, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(doc.bDirty());
    EXPECT_EQ(ReadAll(path), doc.WriteToText());
    // No temporary file is left behind.
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(ControlFileTest, FailedSaveKeepsThePreviousFileAndTheDirtyFlag) {
    WriteAll(path, "previous contents\r\n");
    clsControlFile doc;
    doc.CFFileName = path.string();
    doc.setbDirty(true);
    doc.TimeParam.DLTINTR = "INTERPOLATE";  // nine characters: no room in an 8-column field
    const Outcome saved = doc.SaveFile();
    EXPECT_EQ(saved.kind(), Outcome::Kind::Refused);
    EXPECT_NE(saved.Message().find("\"DLT CON\""), std::string::npos) << saved.Message();
    EXPECT_NE(saved.Message().find("DLTINTR"), std::string::npos) << saved.Message();
    EXPECT_TRUE(doc.bDirty());
    EXPECT_EQ(ReadAll(path), "previous contents\r\n");
}

// A save keeps the file what it was: a link stays a link, a read-only file is not replaced, and a
// file in a folder that takes no new file is written in place, its backup copy named.
TEST_F(ControlFileTest, SavesThroughALinkOverAReadOnlyFileAndInAReadOnlyFolder) {
    {
        clsControlFile doc;
        doc.CFFileName = (dir / "no such folder" / "qx_con.npt").string();
        doc.setbDirty(true);
        EXPECT_EQ(doc.SaveFile().kind(), Outcome::Kind::FileError);
        EXPECT_TRUE(doc.bDirty());
    }
    fs::create_directory(dir / "runs");
    const fs::path real = dir / "runs" / "qx_con.npt";
    WriteAll(real, ReadAll(ExampleControlFile()));
    fs::create_symlink(real, path);
    clsControlFile doc;
    doc.CFFileName = path.string();
    ASSERT_TRUE(doc.OpenFile());
    doc.TimeParam.TMEND = 299.5f;
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadAll(real), doc.WriteToText());

    ::chmod(real.c_str(), 0444);
    doc.setbDirty(true);
    doc.TimeParam.TMEND = 250.0f;
    const Outcome refused = doc.SaveFile();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.Message().find(" is read-only, so it was not replaced"), std::string::npos)
        << refused.Message();
    EXPECT_TRUE(doc.bDirty());
    EXPECT_NE(ReadAll(real), doc.WriteToText());

    const UnprivilegedUser user = Unprivileged();
    ASSERT_EQ(::chown(real.c_str(), user.uid, user.gid), 0);
    ::chmod(real.c_str(), 0644);
    ::chmod((dir / "runs").c_str(), 0555);
    EXPECT_TRUE(RunUnprivileged([&] {
        const Outcome saved = doc.SaveFile();
        const std::string expected =
            " was written in place, because no new file can be made in its folder " +
            (dir / "runs").string() + " (" + std::strerror(EACCES) +
            "). Such a save is not atomic: had it been cut short (a crash, a kill, a "
            "full disk), the file could have held the start of the new content and the "
            "end of the old. The file as it was opened is kept in " +
            path.string() + "2.";
        const bool fine = saved.HasWarning() && saved.Message() == path.string() + expected &&
                          ReadAll(real) == doc.WriteToText() && !doc.bDirty();
        if (!fine) std::cerr << saved.Message() << "\n";
        return fine;
    }));
    ::chmod((dir / "runs").c_str(), 0755);
}

TEST_F(ControlFileTest, OpenLeavesNumberedBackups) {
    clsControlFile doc;
    doc.CFFileName = path.string();
    ASSERT_TRUE(doc.SaveFile());
    const Outcome opened = doc.OpenFile();
    EXPECT_TRUE(opened.IsOk());
    EXPECT_FALSE(opened.HasWarning());
    EXPECT_TRUE(fs::exists(dir / "qx_con.npt2"));
    doc.OpenFile();
    EXPECT_TRUE(fs::exists(dir / "qx_con.npt3"));
    EXPECT_EQ(ReadAll(dir / "qx_con.npt2"), ReadAll(path));
}

TEST_F(ControlFileTest, FailedOpenKeepsTheDocument) {
    clsControlFile writer;
    writer.TimeParam.TMSTRT = 42.0f;
    const std::string text = writer.WriteToText();

    clsControlFile doc;
    doc.TimeParam.TMSTRT = 7.0f;
    doc.CFFileName = path.string();
    const int16_t loadedBefore = ProjectLoaded;
    WriteAll(path, text.substr(0, text.size() / 2));
    const Outcome opened = doc.OpenFile();
    EXPECT_EQ(opened.kind(), Outcome::Kind::Refused);
    EXPECT_NE(opened.Message().find(path.string() + ", line "), std::string::npos) << opened.Message();
    EXPECT_NE(opened.Message().find("card \""), std::string::npos) << opened.Message();
    EXPECT_EQ(doc.TimeParam.TMSTRT, 7.0f);
    EXPECT_EQ(ProjectLoaded, loadedBefore);
    EXPECT_FALSE(fs::exists(dir / "qx_con.npt2"));

    WriteAll(path, text);
    doc.OpenFile();
    EXPECT_EQ(doc.TimeParam.TMSTRT, 42.0f);
    EXPECT_GE(ProjectLoaded, 1);
}

// What cannot be a control file is refused before anything is read into memory: a missing file, a
// folder, a named pipe (which would block the open for ever) and a file above the size limit.
TEST_F(ControlFileTest, WhatCannotBeAControlFileIsRefusedUnread) {
    ASSERT_EQ(::mkfifo((dir / "pipe.npt").c_str(), 0600), 0);
    WriteAll(dir / "huge.npt", "");
    fs::resize_file(dir / "huge.npt", clsControlFile::kMaxFileBytes + 1);  // sparse: no room on disk
    const struct {
        fs::path file;
        Outcome::Kind kind;
        const char* says;
    } cases[] = {
        {dir / "absent.npt", Outcome::Kind::FileError, ": the file cannot be opened"},
        {dir, Outcome::Kind::Refused, " is a folder, not a file"},
        {dir / "pipe.npt", Outcome::Kind::Refused, " is a named pipe (FIFO), not a file"},
        {dir / "huge.npt", Outcome::Kind::Refused,
         " is 64.0 MB long; a control file is never larger than 64.0 MB"},
    };
    for (const auto& c : cases) {
        clsControlFile doc;
        doc.CFFileName = c.file.string();
        const Outcome opened = doc.OpenFile();
        EXPECT_EQ(opened.kind(), c.kind) << c.file;
        EXPECT_EQ(opened.Message().rfind(c.file.string() + c.says, 0), 0u) << opened.Message();
    }
}

// Files out of step with their cards, as users make them by hand: each is noticed where it goes
// wrong, the question comes before anything of the document is replaced, and No leaves it as it was.
// Lines of the example file that the tests shift.
const std::string kTimeSteps = "               3 1.00000     OFF";
const std::string kBranch4Structures = "BR4            1     OFF";

TEST_F(ControlFileTest, FilesOutOfStepAreAskedAboutBeforeTheyReplaceTheDocument) {
    const std::string example = ReadAll(ExampleControlFile());
    const std::string timeData = "         60.0000 300.000    2019\r\n";
    ASSERT_NE(example.find(timeData), std::string::npos);
    const auto replaced = [&](std::string_view what, const std::string& by) {
        std::string text = example;
        text.replace(text.find(what), what.size(), by);
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        const char* finding;
        bool refused = false;  // the file ends before its last card
    } cases[] = {
        {"duplicated line", replaced(timeData, timeData + timeData),
         ": expected card \"DLT CON\", found \"\"; the values after it may be read from the wrong lines"},
        {"deleted line", replaced(timeData + "\r\n", timeData),
         ": expected card \"DLT CON\", found \"3 1.00000     OFF\"", true},
        {"text after the last card", example + "        stray.npt\r\n",
         ": text after the last card, \"stray.npt\", which is not read"},
        {"no number", replaced(timeData, "            60,5 300.000    2019\r\n"),
         ", card \"TIME CON\", field TMSTRT: \"60,5\" is not a number the model reads; it is read as 60"},
        {"too wide",
         replaced("BR2           15      20       0       8", "BR2           15      20       0   1.0E9"),
         ", card \"BRANCH G\", field DHS: \"1.0E9\" does not fit the 8 columns it is saved in"},
        // A line shifted by one column: a blank before it, or the LF of its CR LF replaced.
        {"switches shifted", replaced(kTimeSteps, " " + kTimeSteps),
         ", card \"DLT CON\", field DLTINTR: \"0     OF\" is none of the words the field takes (ON, OFF)"},
        {"count shifted", replaced(kBranch4Structures, " " + kBranch4Structures),
         ", card \"N STRUC\", field DYNELEV: \"1     OF\" is none of the words the field takes (ON, OFF)"},
        {"list shifted",
         replaced("\r\n               5      26      38", "\r\n                5      26      38"),
         ", card \"TRIB SEG\", field ITR: \"5      2\" runs across the edge of its 8 columns (read as 52)"},
        {"line end replaced", replaced("\r\nPipe1 ", "\rxPipe1 "),
         ", card \"PIPES\", field IDPI: \"0      1\" runs across the edge of its 8 columns (read as 1)"},
        {"switch misspelt", replaced("WB 1          ON      ON", "WB 1         ODF      ON"),
         ", card \"DLT LIMI\", field VISC: \"ODF\" is none of the words the field takes (ON, OFF)"},
        {"fraction in a segment", replaced("BR1            2      12", "BR1          2.5      12"),
         ", card \"BRANCH G\", field US: \"2.5\" is not a whole number; it is read as 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(path, c.text);
        clsControlFile doc;
        doc.CFFileName = path.string();
        doc.TimeParam.TMSTRT = 7.0f;
        std::vector<std::string> asked;
        const Outcome declined = doc.OpenFile([&](const std::string& findings) {
            asked.push_back(findings);
            return false;
        });
        EXPECT_EQ(doc.TimeParam.TMSTRT, 7.0f);
        EXPECT_FALSE(fs::exists(dir / "qx_con.npt2")) << "no backup of a file that was not opened";
        if (c.refused) {
            // Nothing to ask: the read cannot end; the message says where it went out of step.
            EXPECT_EQ(declined.kind(), Outcome::Kind::Refused);
            EXPECT_TRUE(asked.empty());
            EXPECT_NE(declined.Message().find("the file ends here"), std::string::npos) << declined.Message();
            EXPECT_NE(declined.Message().find("\nBefore that:\n- line "), std::string::npos)
                << declined.Message();
            EXPECT_NE(declined.Message().find(c.finding), std::string::npos) << declined.Message();
            continue;
        }
        EXPECT_TRUE(declined.IsCancelled());
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].rfind("- line ", 0), 0u) << asked[0];
        EXPECT_NE(asked[0].find(c.finding), std::string::npos) << asked[0];

        EXPECT_TRUE(doc.OpenFile([](const std::string&) { return true; }));
        EXPECT_NE(doc.TimeParam.TMSTRT, 7.0f);
        // Without a question the file is read and the findings are the warning.
        const Outcome quiet = doc.ReadFromText("qx_con.npt", c.text);
        EXPECT_EQ(quiet.Message().rfind("qx_con.npt:\n- line ", 0), 0u) << quiet.Message();
        fs::remove(dir / "qx_con.npt2");
    }
    WriteAll(path, example);
    clsControlFile doc;
    doc.CFFileName = path.string();
    const Outcome good = doc.OpenFile([](const std::string&) -> bool { throw std::logic_error("asked"); });
    EXPECT_TRUE(good.IsOk());
    EXPECT_FALSE(good.HasWarning()) << good.Message();
}

// What editors make of a control file: a UTF-8 byte-order mark first opens as the file without it
// and a save writes the file as it was without it, as the model reads none; a file saved as
// UTF-16 is refused naming the encoding, not quoting its zero bytes; one whose line ends were doubled
// (every other line empty) says so wherever it goes wrong.
TEST_F(ControlFileTest, ByteOrderMarkUtf16AndDoubledLineEnds) {
    const std::string example = ReadAll(ExampleControlFile());
    const auto never = [](const std::string&) -> bool { throw std::logic_error("asked"); };
    WriteAll(path, "\xEF\xBB\xBF" + example);
    clsControlFile marked;
    marked.CFFileName = path.string();
    const Outcome opened = marked.OpenFile(never);
    ASSERT_TRUE(opened) << opened.Message();
    EXPECT_FALSE(opened.HasWarning()) << opened.Message();
    ASSERT_TRUE(marked.SaveFile());
    EXPECT_EQ(ReadAll(path), example);

    std::string utf16 = "\xFF\xFE";
    for (const char c : example) utf16 += std::string{c, '\0'};
    clsControlFile doc;
    const Outcome refused = doc.ReadFromText("qx_con.npt", utf16);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.Message().rfind("qx_con.npt is UTF-16 (little-endian) text", 0), 0u)
        << refused.Message();
    EXPECT_EQ(refused.Message().find('\0'), std::string::npos);

    std::string doubled;
    for (const char c : example) doubled += c == '\n' ? std::string("\r\n") : std::string(1, c);
    ASSERT_NE(doubled.find("\r\r\n"), std::string::npos);
    std::vector<std::string> asked;
    const Outcome read = doc.ReadFromText("qx_con.npt", doubled, [&](const std::string& findings) {
        asked.push_back(findings);
        return false;
    });
    const std::string says = read.IsCancelled() ? (asked.empty() ? std::string() : asked[0]) : read.Message();
    EXPECT_NE(says.find("\nThe file may have doubled line ends: every other line of it is empty."),
              std::string::npos)
        << says;
    EXPECT_FALSE(read.IsOk());
}

// A count read as 0 from a shifted line reads the rows it counts as empty; opened all the same and
// saved, the file keeps what those rows held.
TEST_F(ControlFileTest, ASaveKeepsTheLinesItReadAsEmpty) {
    const std::string example = ReadAll(ExampleControlFile());
    const struct {
        const std::string& shifted;
        std::vector<std::string> kept;
    } cases[] = {
        {kTimeSteps,
         {"         60.0000 150.500 250.250", "         3600.00 1800.00 900.000",
          "         0.90000 0.90000 0.90000"}},
        {kBranch4Structures,
         {"BR 4         OFF", "BR4            3", "BR4           15", "BR4        POINT", "BR4      110.000",
          "BR4      0.00000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shifted);
        std::string text = example;
        text.replace(text.find(c.shifted), c.shifted.size(), " " + c.shifted);
        WriteAll(path, text);
        clsControlFile doc;
        doc.CFFileName = path.string();
        ASSERT_TRUE(doc.OpenFile([](const std::string&) { return true; }));
        ASSERT_TRUE(doc.SaveFile());
        const std::string saved = ReadAll(path);
        for (const std::string& line : c.kept)
            EXPECT_NE(saved.find("\r\n" + line + "\r\n"), std::string::npos) << line;
        // The rows are still read as empty: the next open asks again, and the next save keeps them again.
        clsControlFile again;
        again.CFFileName = path.string();
        bool asked = false;
        ASSERT_TRUE(again.OpenFile([&](const std::string&) { return asked = true; }));
        EXPECT_TRUE(asked);
        ASSERT_TRUE(again.SaveFile());
        EXPECT_EQ(ReadAll(path), saved);
    }
}

// A title and a file name in 8-bit text (a Windows editor's "Río") read as their characters and are
// saved as the same bytes.
TEST_F(ControlFileTest, EightBitTextReadsAsItsCharactersAndSavesAsItsBytes) {
    std::string text = ReadAll(ExampleControlFile());
    const std::string title = "Example river and reservoir";
    const std::string bathymetry = "bth_river.npt";
    ASSERT_NE(text.find(title), std::string::npos);
    ASSERT_NE(text.find(bathymetry), std::string::npos);
    text.replace(text.find(title), title.size(),
                 "R\xEDo Pe\xF1"
                 "a reservoir \x80");
    text.replace(text.find(bathymetry), bathymetry.size(), "bth_r\xEDo.npt");
    WriteAll(path, text);
    clsControlFile doc;
    doc.CFFileName = path.string();
    const Outcome opened = doc.OpenFile();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened.HasWarning()) << opened.Message();
    EXPECT_EQ(doc.WaterBodies.WaterBody(1).TitleLines(1).substr(0, 24),
              "R\xC3\xADo Pe\xC3\xB1"
              "a reservoir \xE2\x82\xAC");
    EXPECT_EQ(doc.FileNames.BTHFN(1), "bth_r\xC3\xADo.npt");
    ASSERT_TRUE(doc.SaveFile());
    EXPECT_EQ(ReadAll(path), text);

    // A character the 8-bit text has no byte for is refused, naming the place; the file stays.
    doc.WaterBodies.WaterBody(1).setTitleLines(2, "\xCE\xA9 river");
    const Outcome refused = doc.SaveFile();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.Message().find("Card \"TITLE C\", row \"TITLE 2\": the text \"\xCE\xA9 river\" holds"),
              std::string::npos)
        << refused.Message();
    EXPECT_EQ(ReadAll(path), text);
}

}  // namespace

namespace {

TEST(ControlFileDocument, NewDocumentHoldsItsDefaultCounts) {
    clsControlFile doc;
    EXPECT_EQ(doc.WaterBodies.NumWaterBody(), 10);
    EXPECT_EQ(doc.Branches.NumBranch(), 10);
    EXPECT_EQ(doc.Gates.NumGate(), 1);
    EXPECT_EQ(doc.WLCs.NumNPU(), 1);
    EXPECT_EQ(doc.Pipes.NumPipe(), 0);
    EXPECT_EQ(doc.Weirs.NumWeir(), 0);
    EXPECT_EQ(doc.Tributaries.NTR(), 0);
    EXPECT_EQ(doc.GlobalParam.NPI(), 1);
    EXPECT_EQ(doc.GlobalParam.IMX1(), 50);
    EXPECT_EQ(doc.GlobalParam.KMX(), 30);
    EXPECT_EQ(doc.FileNames.NTR, 1);
}

// The file carries the collections' own counts, so what is written reads back in step, and a
// second save is the same as the first.
TEST(ControlFileDocument, WrittenFileReadsBackInStep) {
    clsControlFile doc;
    const std::string first = doc.WriteToText();
    EXPECT_EQ(doc.GlobalParam.NPI(), 0);
    EXPECT_EQ(doc.GlobalParam.NTR(), 0);

    clsControlFile back;
    EXPECT_FALSE(back.ReadFromText("qx_con.npt", first).HasWarning());
    EXPECT_EQ(back.Pipes.NumPipe(), 0);
    EXPECT_EQ(back.Tributaries.NTR(), 0);
    EXPECT_EQ(back.WaterBodies.NumWaterBody(), 10);
    // The first save of a new document writes blank switches that read back as "OFF" (the
    // structure switch, the epiphyton and macrophyte switches); from then on saves are identical.
    const std::string second = back.WriteToText();
    clsControlFile again;
    again.ReadFromText("qx_con.npt", second);
    EXPECT_EQ(again.WriteToText(), second);
}

TEST(ControlFileDocument, CountsOfTheFileSizeTheCollections) {
    clsControlFile small;
    small.WaterBodies.setNumWaterBody(2);
    small.Branches.setNumBranch(3);
    small.Pipes.setNumPipe(2);
    small.Pipes.Pipe(2).IUSeg = 17;
    const std::string text = small.WriteToText();

    clsControlFile doc;  // holds 10 water bodies and 10 branches
    doc.ReadFromText("qx_con.npt", text);
    EXPECT_EQ(doc.WaterBodies.NumWaterBody(), 2);
    EXPECT_EQ(doc.Branches.NumBranch(), 3);
    EXPECT_EQ(doc.FileNames.NWB, 2);
    EXPECT_EQ(doc.FileNames.NBR, 3);
    EXPECT_EQ(doc.Pipes.NumPipe(), 2);
    EXPECT_EQ(doc.Pipes.Pipe(2).IUSeg, 17);
    EXPECT_EQ(ProjectLoaded, 10);
}

// A count held in two places is set in one call; a refused count changes neither place.
TEST(ControlFileDocument, CountSettersKeepTheCollectionAndTheGlobalCountTogether) {
    using Counted = clsControlFile::Counted;
    for (const Counted kind : clsControlFile::kCounted) {
        clsControlFile doc;
        doc.SetCountOf(kind, 3);
        EXPECT_EQ(doc.CountOf(kind), 3);
        EXPECT_EQ(doc.GlobalCountOf(kind), 3);
        EXPECT_THROW(doc.SetCountOf(kind, -1), std::invalid_argument);
        EXPECT_EQ(doc.CountOf(kind), 3);
        EXPECT_EQ(doc.GlobalCountOf(kind), 3);
        doc.SetCountOf(kind, 0);
        EXPECT_EQ(doc.GlobalCountOf(kind), 0);
    }
    clsControlFile doc;
    doc.SetCountOf(Counted::Pipes, 2);
    EXPECT_EQ(doc.Pipes.NumPipe(), 2);
    EXPECT_EQ(doc.GlobalParam.NPI(), 2);
    doc.SetCountOf(Counted::Tributaries, 4);
    EXPECT_EQ(doc.Tributaries.NTR(), 4);
    EXPECT_EQ(doc.GlobalParam.NTR(), 4);
    EXPECT_EQ(doc.FileNames.NTR, 4) << "the per-tributary file names follow the count";
}

TEST(ControlFileDocument, CardNamesDoNotSteerTheRead) {
    clsControlFile doc;
    doc.TimeParam.TMEND = 123.5f;
    std::string text = doc.WriteToText();
    text.replace(text.find("TIME CON"), 8, "TIME XXX");
    clsControlFile back;
    const Outcome read = back.ReadFromText("f", text);
    EXPECT_NE(read.Message().find("TIME CON"), std::string::npos);
    EXPECT_EQ(back.TimeParam.TMEND, 123.5f);
}

// One line duplicated or deleted anywhere, as a slip of the hand makes it, never opens silently: the
// read is refused, or it notices the place.
TEST(ControlFileDocument, EveryDuplicatedOrDeletedLineIsNoticed) {
    clsControlFile source;
    source.WaterBodies.setNumWaterBody(1);
    source.Branches.setNumBranch(1);
    source.FileNames.setWDOFN("wdo.opt");  // no blank last line
    const std::string text = source.WriteToText();
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find("\r\n", at) + 2;
        lines.push_back(std::string_view(text).substr(at, end - at));
        at = end;
    }
    std::vector<std::string> silent;
    for (size_t i = 0; i < lines.size(); ++i) {
        for (const bool duplicate : {true, false}) {
            std::string edited;
            for (size_t j = 0; j < lines.size(); ++j) {
                if (j != i || duplicate) edited += lines[j];
                if (j == i && duplicate) edited += lines[j];
            }
            clsControlFile doc;
            const Outcome read = doc.ReadFromText("f", edited);
            if (read.IsOk() && !read.HasWarning())
                silent.push_back((duplicate ? "duplicated line " : "deleted line ") + std::to_string(i + 1));
        }
    }
    EXPECT_GT(lines.size(), 400u);
    EXPECT_EQ(silent, std::vector<std::string>{});
}

// A blank put before the first data line of any card of the example, as a slip of the hand or a line
// end replaced by another byte puts it, never opens silently into other values: the read notes it,
// or it reads the same document (a title, a file name, a row without values).
TEST(ControlFileDocument, EveryCardsFirstLineShiftedByAColumnIsNoticed) {
    const std::string example = ReadAll(ExampleControlFile());
    clsControlFile original;
    ASSERT_FALSE(original.ReadFromText("f", example).HasWarning());
    const std::string written = original.WriteToText();
    std::vector<size_t> starts;
    for (size_t at = 0; at < example.size(); at = example.find('\n', at) + 1) {
        starts.push_back(at);
        if (example.find('\n', at) == std::string::npos) break;
    }
    std::vector<std::string> silent;
    size_t tried = 0;
    for (size_t i = 2; i < starts.size(); ++i) {
        // The line after a card's separating line and header line (the title lines among them).
        if (example.compare(starts[i - 2], 2, "\r\n") != 0) continue;
        ++tried;
        std::string shifted = example;
        shifted.insert(starts[i], " ");
        clsControlFile doc;
        const Outcome read = doc.ReadFromText("f", shifted);
        if (read.IsOk() && !read.HasWarning() && doc.WriteToText() != written)
            silent.push_back("line " + std::to_string(i + 1));
    }
    EXPECT_GT(tried, 150u);
    EXPECT_EQ(silent, std::vector<std::string>{});
}

// The last field of any data line moved one column right, as a slip of the hand does it, never opens
// silently into other values: its last character stands past the card's fields, where nothing is read
// ("2019" read as 201, a count of 10 as 1), and the read notes it, or it reads the same document.
TEST(ControlFileDocument, EveryDataLinesLastFieldMovedRightIsNoticed) {
    const std::string example = ReadAll(ExampleControlFile());
    clsControlFile original;
    ASSERT_FALSE(original.ReadFromText("f", example).HasWarning());
    const std::string written = original.WriteToText();
    // The data lines of the cards of 8-column fields: after the header of "GRID", before the file
    // names, which are whole names.
    const size_t from = example.find('\n', example.find("\r\nGRID ") + 2) + 1;
    const size_t to = example.find("\r\nRSI FILE");
    ASSERT_LT(from, to);
    std::vector<std::string> silent;
    size_t tried = 0, lineNumber = 1;
    for (size_t at = 0; at < example.size(); ++lineNumber) {
        const size_t end = example.find("\r\n", at);
        const std::string_view line = std::string_view(example).substr(at, end - at);
        const size_t start = at;
        at = end + 2;
        const size_t last = line.find_last_not_of(' ');
        // Data lines only: a header line follows its card's empty separating line.
        if (start < from || start > to || last == std::string_view::npos || last < 8 ||
            example.compare(start - 4, 4, "\r\n\r\n") == 0)
            continue;
        ++tried;
        std::string moved = example;
        moved.insert(start + 8 + (last - 8) / 8 * 8, " ");
        clsControlFile doc;
        const Outcome read = doc.ReadFromText("f", moved);
        if (read.IsOk() && !read.HasWarning() && doc.WriteToText() != written)
            silent.push_back("line " + std::to_string(lineNumber) + ": " + std::string(line));
    }
    EXPECT_GT(tried, 200u);
    EXPECT_EQ(silent, std::vector<std::string>{});

    // The year of the time control, as the place names it.
    std::string year = example;
    year.replace(year.find(" 300.000    2019"), 16, " 300.000     2019");
    clsControlFile doc;
    const Outcome read = doc.ReadFromText("f", year);
    EXPECT_NE(read.Message().find("line 28, card \"TIME CON\", after field YEAR: \"9\" stands after the line's "
                                  "last field, where nothing is read; the line may be shifted"),
              std::string::npos)
        << read.Message();
}

// A file cut inside its last line reads whole all the same, the file name of that line shorter: the
// read says that the file ends inside the line. A file whose last line ends as lines do says nothing.
TEST(ControlFileDocument, AFileCutInsideItsLastLineIsNoticed) {
    clsControlFile source;
    source.WaterBodies.setNumWaterBody(1);
    source.Branches.setNumBranch(1);
    source.FileNames.setWDOFN("wdo.opt");
    const std::string text = source.WriteToText();
    ASSERT_EQ(text.substr(text.size() - 9), "wdo.opt\r\n");
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    const std::string where = "line " + std::to_string(lines) + ", card \"WDO FILE\": the file ends inside this line";
    for (const size_t cut : {5, 2}) {
        clsControlFile doc;
        const Outcome read = doc.ReadFromText("f", text.substr(0, text.size() - cut));
        EXPECT_TRUE(read.IsOk());
        EXPECT_NE(read.Message().find(where + " (\"" + std::string(cut == 5 ? "wdo." : "wdo.opt") +
                                      "\"), without its line end; it may have been cut short"),
                  std::string::npos)
            << read.Message();
    }
    for (const std::string& whole : {text, text.substr(0, text.size() - 1), text + "\r\n  "}) {
        clsControlFile doc;
        const Outcome read = doc.ReadFromText("f", whole);
        EXPECT_TRUE(read.IsOk() && !read.HasWarning()) << read.Message();
    }
}

// A file cut anywhere fails with the line and card, never a crash, and the document keeps what it
// held.
TEST(ControlFileDocument, EveryTruncationFailsCleanly) {
    clsControlFile source;
    source.WaterBodies.setNumWaterBody(2);
    source.Branches.setNumBranch(2);
    const std::string text = source.WriteToText();
    size_t lines = 0;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
        if (at == 0 && lines > 0) break;
        const std::string cut = text.substr(0, at);
        clsControlFile doc;
        doc.TimeParam.TMEND = -1.0f;
        if (at + 1 < text.size()) {
            EXPECT_EQ(doc.ReadFromText("cut.npt", cut).kind(), Outcome::Kind::Refused)
                << "cut at byte " << at;
            EXPECT_EQ(doc.TimeParam.TMEND, -1.0f);
        }
        ++lines;
        if (text.find('\n', at) == std::string::npos) break;
    }
    EXPECT_GT(lines, 500u);
}

}  // namespace
