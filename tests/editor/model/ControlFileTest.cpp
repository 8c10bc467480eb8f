#include "clsControlFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "CardIO.h"
#include "FileText.h"
#include "TempDir.h"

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

TEST_F(ControlFileTest, UnwritableFolderIsReportedAndNothingChanges) {
    {
        clsControlFile doc;
        doc.CFFileName = (dir / "no such folder" / "qx_con.npt").string();
        doc.setbDirty(true);
        EXPECT_EQ(doc.SaveFile().kind(), Outcome::Kind::FileError);
        EXPECT_TRUE(doc.bDirty());
    }
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    WriteAll(path, "previous contents\r\n");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    clsControlFile doc;
    doc.CFFileName = path.string();
    doc.setbDirty(true);
    EXPECT_EQ(doc.SaveFile().kind(), Outcome::Kind::FileError);
    EXPECT_TRUE(doc.bDirty());
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(path), "previous contents\r\n");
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

TEST_F(ControlFileTest, MissingFileIsReported) {
    clsControlFile doc;
    doc.CFFileName = (dir / "absent.npt").string();
    const Outcome opened = doc.OpenFile();
    EXPECT_EQ(opened.kind(), Outcome::Kind::FileError);
    EXPECT_NE(opened.Message().find("absent.npt"), std::string::npos) << opened.Message();
}

TEST_F(ControlFileTest, MisnamedCardIsReportedButTheOpenCompletes) {
    clsControlFile writer;
    std::string text = writer.WriteToText();
    const size_t at = text.find("DLT CON");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "DLT KON");
    clsControlFile doc;
    const Outcome read = doc.ReadFromText("qx_con.npt", text);
    ASSERT_TRUE(read.HasWarning());
    EXPECT_EQ(read.Message().rfind("qx_con.npt: line ", 0), 0u) << read.Message();
    EXPECT_NE(read.Message().find("expected card \"DLT CON\", found \"DLT KON"), std::string::npos)
        << read.Message();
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
