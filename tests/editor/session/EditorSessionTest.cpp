// The editor's session without a window: start-up and exit settings, open, new, save, save as, the
// recent files, the dirty state, the tools and the bathymetry, each saying what happened.
#include "EditorSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "EditorGlobals.h"
#include "FileText.h"
#include "FormOnGrid.h"
#include "NumberText.h"
#include "RecordingLauncher.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "frmGlobalParam.h"

namespace fs = std::filesystem;

// Found by gtest's printer (in the type's namespace): a failed comparison names the files.
static void PrintTo(const EditorSession::ReplacedBathymetry& r, std::ostream* os) {
    *os << r.file << " (also used by \"" << r.alsoUsedBy << "\")";
}

static void PrintTo(const clsBthFile::WidenedWidth& w, std::ostream* os) {
    *os << "water body " << w.waterBody << ", segment " << w.segment << ", layer " << w.layer << ": "
        << w.width << " -> " << w.widened;
}

namespace {

// A session over a temporary program folder, settings in memory and a launcher that starts nothing;
// it records what the session tells the window.
struct SessionTest : ::testing::Test {
    void SetUp() override {
        saved_ = {AppFolder, TemplatePath, ModelExePath, PreExePath, ViewerExePath};
        session.DirtyChanged = [this](bool dirty) { dirtyEvents.push_back(dirty); };
        session.DocumentReplaced = [this] { ++replaced; };
        session.Start(dir.Folder());
    }
    void TearDown() override {
        AppFolder = saved_[0], TemplatePath = saved_[1], ModelExePath = saved_[2], PreExePath = saved_[3];
        ViewerExePath = saved_[4];
    }
    std::string Copy(const std::string& relative) { return CopyExample(dir.Path(), relative); }

    TempDir dir{"qx_session"};
    MemorySettingsStore settings;
    RecordingLauncher launcher;
    EditorSession session{settings, launcher};
    std::vector<bool> dirtyEvents;
    int replaced = 0;

  private:
    std::array<std::string, 5> saved_;
};

TEST_F(SessionTest, StartAndExitKeepTheToolPathsAndTheRecentFiles) {
    std::ofstream(dir.Path() / "RI_Daza.nvl", std::ios::binary)
        << "[RI_Daza]\r\nQXEXE= /opt/qx/model \r\nZE_Vuzo=/opt/v\r\n";
    settings.SaveSetting("Recent File List", "MRU0", "/p/qx_con.npt");
    session.Start(dir.Path().string());  // without the trailing "/"
    EXPECT_EQ(AppFolder, dir.Folder());
    EXPECT_EQ(ModelExePath, "/opt/qx/model");
    EXPECT_EQ(PreExePath, "");
    EXPECT_EQ(TemplatePath, "Default.npt");
    EXPECT_FALSE(session.HasProject());
    EXPECT_EQ(session.Recent().Entry(0), "/p/qx_con.npt");

    PreExePath = "/opt/pre";
    session.Recent().AddToMRU("/q/qx_con.npt");
    ASSERT_TRUE(session.SaveSettings());
    EXPECT_EQ(ReadAll(dir.Path() / "RI_Daza.nvl"),
              "[RI_Daza]\r\nQXEXE=/opt/qx/model\r\nQXPRE=/opt/pre\r\nZE_Vuzo=/opt/v\r\n");
    EXPECT_EQ(settings.GetSetting("Recent File List", "MRU1", ""), "/p/qx_con.npt");

    fs::create_directory(dir.Path() / "gone");
    AppFolder = (dir.Path() / "gone" / "deeper").string() + "/";
    EXPECT_EQ(session.SaveSettings().kind(), Outcome::Kind::FileError);
}

TEST_F(SessionTest, OpenReplacesTheDocumentOnlyAfterAWholeRead) {
    clsControlFile* first = &session.Document();
    EXPECT_EQ(session.Bathymetry(), nullptr);
    const std::string path = Copy("proj/qx_con.npt");
    const Outcome opened = session.Open(path);
    ASSERT_TRUE(opened) << opened.Message();
    EXPECT_NE(&session.Document(), first);
    EXPECT_EQ(session.Document().CFFileName, path);
    EXPECT_TRUE(session.HasProject());
    EXPECT_EQ(session.Recent().Entry(0), path);
    ASSERT_NE(session.Bathymetry(), nullptr);
    EXPECT_EQ(session.Bathymetry()->CF, &session.Document());
    EXPECT_TRUE(fs::exists(path + "2"));
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(dirtyEvents, std::vector<bool>{false});

    // A file cut short: refused, naming the file; the open document, its name and the list stay.
    const std::string text = ReadAll(path);
    const fs::path bad = dir.Path() / "bad.npt";
    std::ofstream(bad, std::ios::binary) << text.substr(0, text.size() / 3);
    clsControlFile* current = &session.Document();
    current->setbDirty(true);
    const Outcome failed = session.Open(bad.string());
    EXPECT_EQ(failed.kind(), Outcome::Kind::Refused);
    EXPECT_NE(failed.Message().find(bad.string()), std::string::npos) << failed.Message();
    EXPECT_EQ(&session.Document(), current);
    EXPECT_TRUE(session.Dirty());
    EXPECT_EQ(session.Recent().Entry(0), path);
    EXPECT_EQ(replaced, 1);

    // The question about unsaved changes comes before anything is read.
    int asked = 0;
    EXPECT_TRUE(session.Open(path, [&] { return ++asked, false; }).IsCancelled());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(&session.Document(), current);
}

TEST_F(SessionTest, AFileOutOfStepWithItsCardsOpensOnlyOnYes) {
    const std::string good = Copy("good/qx_con.npt");
    ASSERT_TRUE(session.Open(good));
    clsControlFile* current = &session.Document();
    const std::string path = Copy("qx_con.npt");
    std::string text = ReadAll(path);
    text.replace(text.find("DLT CON"), 7, "DLT KON");
    WriteAll(path, text);

    // Nobody to ask: not opened, and the list of places says why.
    const Outcome refused = session.Open(path);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.Message().rfind(path + " does not read as a control file should:\n- line ", 0), 0u)
        << refused.Message();
    EXPECT_NE(refused.Message().find("found \"DLT KON "), std::string::npos) << refused.Message();

    std::vector<std::string> questions;
    bool answer = false;
    session.ConfirmOpenAnyway = [&](const std::string& q) { return questions.push_back(q), answer; };
    EXPECT_TRUE(session.Open(path).IsCancelled());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find(EditorSession::kOutOfStep), std::string::npos);
    EXPECT_EQ(questions[0].substr(questions[0].size() - std::string(EditorSession::kOpenAnyway).size()),
              EditorSession::kOpenAnyway);
    EXPECT_EQ(&session.Document(), current);
    EXPECT_EQ(session.Recent().Entry(0), good);
    EXPECT_EQ(replaced, 1);

    answer = true;
    ASSERT_TRUE(session.Open(path));
    EXPECT_NE(&session.Document(), current);
    EXPECT_EQ(session.Recent().Entry(0), path);
}

TEST_F(SessionTest, ARecentFileThatIsGoneLeavesTheListBeforeAnyQuestion) {
    const std::string a = Copy("a/qx_con.npt");
    settings.SaveSetting("Recent File List", "MRU0", (dir.Path() / "gone" / "qx_con.npt").string());
    settings.SaveSetting("Recent File List", "MRU1", a);
    session.Start(dir.Folder());
    bool asked = false;
    const Outcome gone = session.OpenRecent(0, [&] { return asked = true; });
    EXPECT_EQ(gone.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(gone.Message(), "Failed to open file.");
    EXPECT_FALSE(asked);
    EXPECT_EQ(session.Recent().Entry(0), a);
    ASSERT_TRUE(session.OpenRecent(0, [&] { return asked = true; }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(session.Document().CFFileName, a);
    EXPECT_TRUE(session.OpenRecent(7).IsCancelled());
}

// Opened by a relative path (as "QX_Zedevar37 qx_con.npt" opens it), the file is listed by its
// absolute path, so that the entry names it wherever the editor starts next. An entry kept relative
// in the settings, though the current folder leads to such a file, is not opened: which folder it
// meant is not known. It is told, naming the entry, and leaves the list before any question.
TEST_F(SessionTest, TheRecentListKeepsTheAbsolutePath) {
    const std::string path = Copy("here/qx_con.npt");
    const std::string relative = fs::relative(path, fs::current_path()).string();
    ASSERT_NE(relative.front(), '/');
    ASSERT_TRUE(session.Open(relative));
    const std::string listed = session.Recent().Entry(0);
    EXPECT_EQ(listed.front(), '/') << listed;
    EXPECT_EQ(listed, fs::path(listed).lexically_normal().string());
    EXPECT_TRUE(fs::equivalent(listed, path)) << listed;
    EXPECT_EQ(settings.GetSetting("Recent File List", "MRU0", ""), listed);

    settings.SaveSetting("Recent File List", "MRU0", relative);
    settings.SaveSetting("Recent File List", "MRU1", path);
    session.Start(dir.Folder());
    const int documents = replaced;
    bool asked = false;
    const Outcome refused = session.OpenRecent(0, [&] { return asked = true; });
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.Message().find(qx::QuotedPrefix(relative, 80) + " does not name its folder"),
              std::string::npos)
        << refused.Message();
    EXPECT_FALSE(asked);
    EXPECT_EQ(replaced, documents) << "nothing opened";
    EXPECT_EQ(session.Recent().Entry(0), path);
}

TEST_F(SessionTest, NewReadsTheTemplateBesideTheOpenFile) {
    const std::string path = Copy("proj/qx_con.npt");
    ASSERT_TRUE(session.Open(path));
    TemplatePath = "template.npt";  // a bare name: beside the open control file
    Copy("proj/template.npt");
    ASSERT_TRUE(session.New());
    EXPECT_EQ(session.Document().CFFileName, "");
    EXPECT_EQ(session.Document().WaterBodies.NumWaterBody(), 2) << "the example's water bodies";
    ASSERT_NE(session.Bathymetry(), nullptr);
    EXPECT_EQ(session.Bathymetry()->CF, &session.Document());

    // A template that is no control file leaves the empty document and says why.
    TemplatePath = (dir.Path() / "proj" / "broken.npt").string();
    std::ofstream(TemplatePath) << "not a control file\r\n";
    const Outcome made = session.New();
    ASSERT_TRUE(made);
    EXPECT_NE(made.Message().find("broken.npt"), std::string::npos) << made.Message();
    EXPECT_EQ(session.Document().WaterBodies.NumWaterBody(), 10);
}

TEST_F(SessionTest, SaveNeedsANameAndSaveAsKeepsTheOldNameWhenItFails) {
    session.Document().setbDirty(true);
    EXPECT_EQ(session.Save().kind(), Outcome::Kind::Refused);
    EXPECT_TRUE(session.Dirty());

    const fs::path folderInTheWay = dir.Path() / "taken.npt";
    fs::create_directory(folderInTheWay);
    EXPECT_EQ(session.SaveAs(folderInTheWay.string()).kind(), Outcome::Kind::Refused);
    EXPECT_EQ(session.Document().CFFileName, "");
    EXPECT_TRUE(session.Dirty());

    const std::string fresh = (dir.Path() / "fresh.npt").string();
    ASSERT_TRUE(session.SaveAs(fresh));
    EXPECT_EQ(session.Document().CFFileName, fresh);
    EXPECT_FALSE(session.Dirty());
    EXPECT_EQ(session.Recent().Entry(0), fresh);
    EXPECT_EQ(dirtyEvents, (std::vector<bool>{true, false}));

    session.Document().setbDirty(true);
    ASSERT_TRUE(session.Save());
    EXPECT_FALSE(session.Dirty());
    EXPECT_EQ(ReadAll(fresh), session.Document().WriteToText());
}

TEST_F(SessionTest, ToolsWaitForTheSaveAndTheViewerIsStartedOnTheResults) {
    const std::string path = Copy("run/qx_con.npt");
    ASSERT_TRUE(session.Open(path));
    session.Document().setbDirty(true);
    const Outcome refused = session.MayRunTools();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(refused.Message(), EditorSession::kSaveBeforeRunning);
    session.Document().setbDirty(false);
    EXPECT_TRUE(session.MayRunTools());

    std::ofstream(dir.Path() / "run" / "out.qxl") << "x";
    std::ofstream(dir.Path() / "ZE_Vuzo3") << "x";
    ViewerExePath = (dir.Path() / "ZE_Vuzo3").string();
    ToolLaunch::ViewerLaunchHooks none{[](const std::string&) { return std::string(); },
                                       [](const std::string&) { return std::string(); }};
    ASSERT_TRUE(session.LaunchViewer(path, none));
    ASSERT_EQ(launcher.starts.size(), 1u);
    EXPECT_EQ(launcher.starts[0].arguments,
              std::vector<std::string>{(dir.Path() / "run" / "out.qxl").string()});
}

TEST_F(SessionTest, ACopiedProjectBecomesTheDocumentAndARecentFile) {
    const std::string path = Copy("src/qx_con.npt");
    ASSERT_TRUE(session.Open(path));
    fs::create_directory(dir.Path() / "dst");
    ToolLaunch::ProjectCopySteps steps;
    steps.chooseDirectory = [&](const std::string&) {
        return std::optional<std::string>((dir.Path() / "dst").string());
    };
    steps.showStep = [](const std::string&) {};
    const Loaded<std::string> copied = session.CopyProject(path, steps);
    ASSERT_TRUE(copied) << copied.outcome.Message();
    const std::string target = (dir.Path() / "dst" / "qx_con.npt").string();
    EXPECT_EQ(copied.value, target);
    EXPECT_EQ(session.Document().CFFileName, target);
    EXPECT_EQ(session.Recent().Entry(0), target);
    EXPECT_EQ(ReadAll(target), ReadAll(path)) << "saved there by the session's own Save";
}

// After File > New the document has no file name, and no folder to copy: a path typed into the path
// box does not stand in for it. The copy is refused before the chooser, with the word to save first,
// and nothing is copied, named or added to the recent files.
TEST_F(SessionTest, ANewDocumentIsToldToBeSavedBeforeItsProjectIsCopied) {
    const std::string path = Copy("src/qx_con.npt");
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.New());
    ASSERT_TRUE(session.HasProject()) << "the template counts as a project, as the path box's check asks";
    session.Document().setbDirty(true);
    const fs::path dst = dir.Path() / "dst";
    fs::create_directory(dst);
    int chosen = 0;
    ToolLaunch::ProjectCopySteps steps;
    steps.chooseDirectory = [&](const std::string&) {
        ++chosen;
        return std::optional<std::string>(dst.string());
    };
    steps.showStep = [](const std::string&) {};
    const auto entries = [&] {
        std::vector<std::string> list;
        for (int i = 0; i < RecentFiles::kCount; ++i) list.push_back(session.Recent().Entry(i));
        return list;
    };
    const std::vector<std::string> recent = entries();

    const Loaded<std::string> copied = session.CopyProject(path, steps);
    EXPECT_EQ(copied.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(copied.outcome.Message(), ToolLaunch::kCopyNotSaved);
    EXPECT_EQ(chosen, 0);
    EXPECT_TRUE(fs::is_empty(dst));
    EXPECT_EQ(session.Document().CFFileName, "");
    EXPECT_TRUE(session.Dirty());
    EXPECT_EQ(entries(), recent);

    // Saved under a name, the same document is copied from that name's folder.
    const std::string named = (dir.Path() / "src" / "fresh.npt").string();
    ASSERT_TRUE(session.SaveAs(named));
    const Loaded<std::string> after = session.CopyProject(path, steps);
    ASSERT_TRUE(after) << after.outcome.Message();
    EXPECT_EQ(after.value, (dst / "fresh.npt").string());
    EXPECT_EQ(chosen, 1);
}

// The example with its bathymetry files beside it, but for those named in `without`.
struct BathymetrySessionTest : SessionTest {
    std::string CopyWithBathymetry(const std::vector<std::string>& without = {}) {
        const std::string path = CopyExampleWithBathymetry(dir.Path());
        for (const std::string& name : without) fs::remove(dir.Path() / name);
        return path;
    }
    static MergeRequest Segments(int32_t start, int32_t end, int32_t count) {
        MergeRequest r;
        r.start = start, r.end = end, r.count = count, r.style = BthMerge::Average;
        return r;
    }
    static MergeRequest Layers(int32_t wb, int32_t start, int32_t end, int32_t count) {
        MergeRequest r = Segments(start, end, count);
        r.layers = true, r.waterBody = wb;
        return r;
    }
};

// Open reads both files into the working copy; a merge changes document, object and working copy
// alike and reminds of the segment numbers; Save writes it all, and it opens again as saved.
TEST_F(BathymetrySessionTest, OpenMergeSaveAndOpenAgain) {
    const std::string path = CopyWithBathymetry();
    EXPECT_EQ(session.MergeOrSplit(Segments(25, 28, 2)).kind(), Outcome::Kind::Refused) << "not open yet";
    ASSERT_TRUE(session.Open(path));
    EXPECT_TRUE(session.CanOpenBathymetry());
    const Outcome opened = session.OpenBathymetry();
    ASSERT_TRUE(opened) << opened.Message();
    EXPECT_FALSE(opened.HasWarning()) << opened.Message();
    EXPECT_TRUE(session.BathymetryOpen());
    EXPECT_EQ(session.Bathymetry()->NWB(), session.Document().GlobalParam.NWB());
    EXPECT_EQ(session.BathymetryWork().BthWork.nIMX, 40);
    EXPECT_FALSE(session.BathymetryChangesUnsaved());

    EXPECT_TRUE(session.MergeOrSplit(Segments(25, 28, 4)).IsCancelled()) << "the count is unchanged";
    const Outcome merged = session.MergeOrSplit(Segments(25, 28, 2));
    ASSERT_TRUE(merged) << merged.Message();
    EXPECT_EQ(merged.Message(), BthMerge::kSegmentNumberWarning);
    EXPECT_EQ(session.Document().GlobalParam.IMX1(), 38);
    EXPECT_EQ(session.Bathymetry()->IMX1(), 38);
    EXPECT_EQ(session.BathymetryWork().BthWork.nIMX, 38);
    EXPECT_TRUE(session.BathymetryChangesUnsaved());
    const Outcome split = session.MergeOrSplit(Layers(2, 3, 3, 2));
    ASSERT_TRUE(split) << split.Message();
    EXPECT_FALSE(split.HasWarning()) << "layers need no reminder: " << split.Message();
    EXPECT_EQ(session.Bathymetry()->KMX(), 23);

    ASSERT_TRUE(session.Save());
    EXPECT_FALSE(session.Dirty());
    ASSERT_TRUE(session.Open(path));
    EXPECT_FALSE(session.BathymetryOpen()) << "the working copy went with the document";
    EXPECT_FALSE(session.Bathymetry()->IsRead());
    const Outcome again = session.OpenBathymetry();
    ASSERT_TRUE(again) << again.Message();
    EXPECT_FALSE(again.HasWarning()) << again.Message();
    EXPECT_EQ(session.Bathymetry()->IMX1(), 38);
    EXPECT_EQ(session.Bathymetry()->Height(2, 3), session.Bathymetry()->Height(2, 4));
}

// A file that cannot be read is named when the bathymetry opens, keeps merges away from its water
// body, and is never written: Save says it was skipped.
TEST_F(BathymetrySessionTest, AFileThatWasNotReadIsNamedAndNeverWritten) {
    const std::string path = CopyWithBathymetry({"bth_river.npt"});
    ASSERT_TRUE(session.Open(path));
    const Outcome opened = session.OpenBathymetry();
    ASSERT_TRUE(opened) << opened.Message();
    const std::string river = (dir.Path() / "bth_river.npt").string();
    EXPECT_NE(opened.Message().find(river), std::string::npos) << opened.Message();
    EXPECT_TRUE(session.BathymetryOpen());

    for (const MergeRequest& r : {Segments(5, 6, 1), Layers(2, 3, 3, 2)}) {
        const Outcome refused = session.MergeOrSplit(r);
        EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
        EXPECT_NE(refused.Message().find("water body 1 could not be read"), std::string::npos)
            << refused.Message();
    }
    EXPECT_EQ(session.Document().GlobalParam.IMX1(), 40);
    EXPECT_TRUE(session.MergeOrSplit(Layers(2, 3, 4, 1))) << "a merge within the reservoir only";

    const Outcome saved = session.Save();
    ASSERT_TRUE(saved) << saved.Message();
    EXPECT_NE(saved.Message().find(river), std::string::npos) << saved.Message();
    EXPECT_FALSE(fs::exists(river));
}

// A bathymetry file that cannot be replaced fails Save and leaves the document changed, though the
// control file was written; a grid the editor does not take opens nothing.
TEST_F(BathymetrySessionTest, AFailedWriteKeepsTheDocumentChanged) {
    const std::string path = CopyWithBathymetry();
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.OpenBathymetry());
    session.Document().setbDirty(true);
    const fs::path river = dir.Path() / "bth_river.npt";
    fs::remove(river);
    fs::create_directories(river / "in the way");
    dirtyEvents.clear();
    const Outcome saved = session.Save();
    EXPECT_EQ(saved.kind(), Outcome::Kind::FileError);
    EXPECT_NE(saved.Message().find(river.string()), std::string::npos) << saved.Message();
    EXPECT_TRUE(session.Dirty());
    ASSERT_FALSE(dirtyEvents.empty());
    EXPECT_TRUE(dirtyEvents.back());

    session.Document().GlobalParam.setKMX(0);
    const Outcome refused = session.OpenBathymetry();
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.Message().find("has no cells"), std::string::npos) << refused.Message();
    EXPECT_FALSE(session.BathymetryOpen());
    EXPECT_FALSE(session.Bathymetry()->IsRead());
}

using Replaced = std::vector<EditorSession::ReplacedBathymetry>;

// Answers Save As's question with `yes`, counting the questions.
std::function<bool(const std::string&)> Answer(bool yes, std::vector<std::string>& questions) {
    return [yes, &questions](const std::string& question) {
        questions.push_back(question);
        return yes;
    };
}

// Save of a changed document answered No at `question`, the one question asked: the control file saved,
// each bathymetry file of `before` holding what it held.
void SaveAnsweringNo(EditorSession& session, const std::string& question, std::vector<std::string>& questions,
                     const std::vector<std::pair<fs::path, std::string>>& before) {
    session.Document().setbDirty(true);
    const Outcome no = session.Save(Answer(false, questions));
    ASSERT_TRUE(no) << no.Message();
    EXPECT_FALSE(no.HasWarning()) << no.Message();
    EXPECT_EQ(questions, std::vector<std::string>{question});
    for (const auto& [file, text] : before) EXPECT_EQ(ReadAll(file), text) << file;
    EXPECT_FALSE(session.Dirty());
}

// Save As writes the bathymetry too, beside the new control file where its names lead, so that edits
// stored in the bathymetry are not lost while the document counts as saved; files of those names that
// stand in another folder already are asked about first. A bathymetry file that cannot be written
// there leaves the document changed under its new name.
TEST_F(BathymetrySessionTest, SaveAsWritesTheBathymetryBesideTheNewFile) {
    const std::string path = CopyWithBathymetry();
    const std::string riverBefore = ReadAll(dir.Path() / "bth_river.npt");
    ASSERT_TRUE(session.Open(path));
    EXPECT_EQ(session.BathymetryFilesSaveAsReplaces(path), Replaced{}) << "not read yet";
    ASSERT_TRUE(session.OpenBathymetry());
    ASSERT_NE(session.Bathymetry()->Width(2, 2), 150.0f);
    session.Bathymetry()->setWidth(2, 2, 150.0f);  // as the data view stores an edit
    session.Document().setbDirty(true);

    const std::string renamed = (dir.Path() / "renamed.npt").string();
    std::vector<std::string> questions;
    const Outcome saved = session.SaveAs(renamed, Answer(true, questions));
    ASSERT_TRUE(saved) << saved.Message();
    EXPECT_EQ(questions.size(), 1u) << "the files the old control file reads";
    EXPECT_FALSE(session.Dirty());
    const std::string riverSaved = ReadAll(dir.Path() / "bth_river.npt");
    EXPECT_TRUE(riverSaved != riverBefore);
    ASSERT_TRUE(session.Open(renamed));
    ASSERT_TRUE(session.OpenBathymetry());
    EXPECT_EQ(session.Bathymetry()->Width(2, 2), 150.0f);

    // Another folder, which holds a river file of its own already.
    fs::create_directories(dir.Path() / "moved");
    std::ofstream(dir.Path() / "moved" / "bth_river.npt") << "another project's";
    const std::string moved = (dir.Path() / "moved" / "qx_con.npt").string();
    EXPECT_EQ(session.BathymetryFilesSaveAsReplaces(moved),
              (Replaced{{(dir.Path() / "moved" / "bth_river.npt").string(), ""}}));
    session.Bathymetry()->setWidth(2, 2, 175.0f);
    session.Document().setbDirty(true);
    ASSERT_TRUE(session.SaveAs(moved, Answer(true, questions)));
    EXPECT_EQ(questions.size(), 2u);
    for (const char* name : {"bth_river.npt", "bth_reservoir.npt"})
        EXPECT_EQ(ReadAll(dir.Path() / "moved" / name),
                  session.Bathymetry()->WriteToText(std::string(name) == "bth_river.npt" ? 1 : 2).value)
            << name;
    EXPECT_EQ(ReadAll(dir.Path() / "bth_river.npt"), riverSaved) << "the old folder's stays";

    // A bathymetry file in the way: the control file is written under its new name, the rest is not.
    fs::create_directories(dir.Path() / "blocked" / "bth_reservoir.npt" / "in the way");
    const std::string blocked = (dir.Path() / "blocked" / "qx_con.npt").string();
    dirtyEvents.clear();
    const Outcome failed = session.SaveAs(blocked, Answer(true, questions));
    EXPECT_EQ(questions.size(), 2u) << "nothing stands there yet";
    EXPECT_EQ(failed.kind(), Outcome::Kind::FileError);
    EXPECT_NE(failed.Message().find("bth_reservoir.npt"), std::string::npos) << failed.Message();
    EXPECT_EQ(session.Document().CFFileName, blocked);
    EXPECT_EQ(session.Recent().Entry(0), blocked);
    EXPECT_TRUE(session.Dirty());
    ASSERT_FALSE(dirtyEvents.empty());
    EXPECT_TRUE(dirtyEvents.back());
}

// Save As under a new name beside the control file would write the bathymetry over the very files
// the old control file reads, which would then read the edits: it asks first, naming those files and
// that control file, and a No (or no one to ask) writes neither the new control file nor any
// bathymetry file. A Save As that fails keeps the old name, and the next one asks as the first did.
TEST_F(BathymetrySessionTest, SaveAsBesideTheOldFileAsksBeforeReplacingTheBathymetryItReads) {
    const std::string path = CopyWithBathymetry();
    const fs::path river = dir.Path() / "bth_river.npt", reservoir = dir.Path() / "bth_reservoir.npt";
    const std::string riverBefore = ReadAll(river), reservoirBefore = ReadAll(reservoir);
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.OpenBathymetry());
    session.Bathymetry()->setWidth(2, 2, 150.0f);  // as the data view stores an edit
    session.Document().setbDirty(true);

    const std::string newcon2 = (dir.Path() / "newcon2.npt").string();
    EXPECT_EQ(session.BathymetryFilesSaveAsReplaces(newcon2),
              (Replaced{{river.string(), path}, {reservoir.string(), path}}));
    EXPECT_EQ(session.BathymetryFilesSaveAsReplaces(path), Replaced{}) << "under its own name it is Save";

    const auto nothingWritten = [&](const char* when) {
        EXPECT_FALSE(fs::exists(newcon2)) << when;
        EXPECT_EQ(ReadAll(river), riverBefore) << when;
        EXPECT_EQ(ReadAll(reservoir), reservoirBefore) << when;
        EXPECT_EQ(session.Document().CFFileName, path) << when;
        EXPECT_EQ(session.Recent().Entry(0), path) << when;
        EXPECT_TRUE(session.Dirty()) << when;
    };
    std::vector<std::string> questions;
    EXPECT_TRUE(session.SaveAs(newcon2, Answer(false, questions)).IsCancelled());
    ASSERT_EQ(questions.size(), 1u);
    for (const std::string& named : {river.string(), reservoir.string(), path})
        EXPECT_NE(questions[0].find(named), std::string::npos) << named << " in: " << questions[0];
    nothingWritten("No");
    const Outcome unasked = session.SaveAs(newcon2);
    EXPECT_EQ(unasked.kind(), Outcome::Kind::Refused);
    EXPECT_NE(unasked.Message().find(river.string() + ", read by " + path + " too"), std::string::npos)
        << unasked.Message();
    nothingWritten("no one to ask");

    // A folder where the new control file would go: Yes, and the save fails before any bathymetry.
    const fs::path taken = dir.Path() / "taken.npt";
    fs::create_directory(taken);
    EXPECT_EQ(session.SaveAs(taken.string(), Answer(true, questions)).kind(), Outcome::Kind::Refused);
    EXPECT_EQ(questions.size(), 2u);
    nothingWritten("failed");

    const Outcome saved = session.SaveAs(newcon2, Answer(true, questions));
    ASSERT_TRUE(saved) << saved.Message();
    ASSERT_EQ(questions.size(), 3u);
    EXPECT_EQ(questions[2], questions[0]);
    EXPECT_EQ(ReadAll(river), session.Bathymetry()->WriteToText(1).value);
    EXPECT_EQ(session.Document().CFFileName, newcon2);
    EXPECT_FALSE(session.Dirty());
    EXPECT_EQ(session.BathymetryFilesSaveAsReplaces(newcon2), Replaced{}) << "its own files now";
}

// The river's file with segment 3, layer 3 at 100.000 over 104.400 in layer 4: the fixed layout's
// writer widens it to 104.400 (layers 1 to 5 of segment 3 were 0, 113.4, 108.9, 104.4, 99.9).
// The one place in `file` that holds `from` given `to` instead.
void ReplaceOnce(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadAll(file);
    ASSERT_NE(text.find(from), std::string::npos);
    ASSERT_EQ(text.find(from), text.rfind(from)) << "one place only";
    text.replace(text.find(from), from.size(), to);
    WriteAll(file, text);
}

void NarrowSegment3Layer3(const fs::path& river) {
    ReplaceOnce(river, " 113.400 108.900 104.400", " 113.400 100.000 104.400");
}

// Save never widens a width unasked: the question comes before anything is written and names the
// file, the segment, the layer, the width and the width it would get. No writes the control file and
// leaves both bathymetry files byte for byte, the document saved (its bathymetry is what the files
// hold); the next Save asks again, and Yes writes the widened width, which the object and the working
// copy then hold as well. Nothing left to widen asks nothing. With no one to ask the answer is No, and
// a bathymetry that no longer matches its files keeps the document changed, the files named.
TEST_F(BathymetrySessionTest, SaveAsksBeforeItWidensAWidthAndNoLeavesTheBathymetryFiles) {
    const std::string path = CopyWithBathymetry();
    const fs::path river = dir.Path() / "bth_river.npt", reservoir = dir.Path() / "bth_reservoir.npt";
    NarrowSegment3Layer3(river);
    const std::string riverBefore = ReadAll(river), reservoirBefore = ReadAll(reservoir);
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.OpenBathymetry());
    int written = 0;
    session.BathymetryWritten = [&] { ++written; };
    const std::string question = std::string(EditorSession::kWidenIntro) + "\n" + river.string() +
                                 " (water body 1):\n    segment 3, layer 3: 100.000 would become 104.400\n" +
                                 EditorSession::kWidenAsk;
    EXPECT_EQ(session.WideningQuestion(path), question);

    // End Julian Date changed, as its form's OK stores it.
    session.Document().TimeParam.TMEND = 250.5f;
    std::vector<std::string> questions;
    ASSERT_NO_FATAL_FAILURE(
        SaveAnsweringNo(session, question, questions, {{river, riverBefore}, {reservoir, reservoirBefore}}));
    EXPECT_EQ(written, 0);
    EXPECT_EQ(session.Bathymetry()->Width(3, 3), 100.0f);
    clsControlFile back;
    back.CFFileName = path;
    ASSERT_TRUE(back.OpenFile());
    EXPECT_EQ(back.TimeParam.TMEND, 250.5f);

    session.Document().TimeParam.TMEND = 251.0f;
    session.Document().setbDirty(true);
    const Outcome yes = session.Save(Answer(true, questions));
    ASSERT_TRUE(yes) << yes.Message();
    ASSERT_EQ(questions.size(), 2u) << "asked again";
    EXPECT_EQ(questions[1], question);
    EXPECT_NE(ReadAll(river).find(" 113.400 104.400 104.400"), std::string::npos);
    EXPECT_EQ(ReadAll(reservoir), reservoirBefore);
    EXPECT_EQ(session.Bathymetry()->Width(3, 3), 104.4f);
    EXPECT_EQ(session.BathymetryWork().BthWork.fB(2, 2), 104.4f) << "the views show what was written";
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(session.Dirty());

    session.Document().setbDirty(true);
    ASSERT_TRUE(session.Save(Answer(false, questions)));
    EXPECT_EQ(questions.size(), 2u) << "nothing to widen";

    // An edit stored into the bathymetry that would be widened, and no one to ask.
    session.Bathymetry()->setWidth(3, 3, 90.0f);
    session.Document().setbDirty(true);
    const std::string riverSaved = ReadAll(river);
    const Outcome unasked = session.Save();
    ASSERT_TRUE(unasked) << unasked.Message();
    EXPECT_EQ(unasked.Message(), std::string(EditorSession::kBathymetryLeft) + "\n" +
                                     EditorSession::kBathymetryDiffers + "\n    " + river.string() +
                                     " (water body 1)");
    EXPECT_EQ(ReadAll(river), riverSaved);
    EXPECT_TRUE(session.Dirty()) << "the edit is not saved";
}

// A control file that cannot be written after a Yes writes no bathymetry and widens nothing in the
// object, so the next Save asks again; the answer covers every water body of the fixed layout, here
// the reservoir too (read in the comma-separated layout, it is written as the fixed one when told so).
TEST_F(BathymetrySessionTest, AFailedSaveWidensNothingAndTheNextOneAsksAgain) {
    const std::string path = CopyWithBathymetry();
    const fs::path river = dir.Path() / "bth_river.npt";
    NarrowSegment3Layer3(river);
    const std::string riverBefore = ReadAll(river);
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.OpenBathymetry());
    session.Bathymetry()->setCsvfile(2, false);
    session.Bathymetry()->setWidth(25, 4, 400.0f);  // over 468.2 in layer 5
    session.Document().setbDirty(true);
    EXPECT_EQ(session.Bathymetry()->WidthsToWiden(),
              (std::vector<clsBthFile::WidenedWidth>{{1, 3, 3, 100.0f, 104.4f}, {2, 25, 4, 400.0f, 468.2f}}));

    const std::string original = ReadAll(path);
    fs::remove(path);
    fs::create_directories(fs::path(path) / "in the way");
    std::vector<std::string> questions;
    EXPECT_TRUE(session.Save(Answer(true, questions)).IsFailure());
    ASSERT_EQ(questions.size(), 1u) << "asked before anything was written";
    const std::string reservoirFile = (dir.Path() / "bth_reservoir.npt").string();
    for (const std::string& named : {river.string() + " (water body 1):", reservoirFile + " (water body 2):",
                                     std::string("segment 25, layer 4: 400.000 would become 468.200")})
        EXPECT_NE(questions[0].find(named), std::string::npos) << named << " in: " << questions[0];
    EXPECT_EQ(ReadAll(river), riverBefore);
    EXPECT_EQ(session.Bathymetry()->Width(3, 3), 100.0f);
    EXPECT_TRUE(session.Dirty());

    fs::remove_all(path);
    WriteAll(path, original);
    ASSERT_TRUE(session.Save(Answer(true, questions)));
    EXPECT_EQ(questions.size(), 2u);
    EXPECT_NE(ReadAll(river).find(" 113.400 104.400 104.400"), std::string::npos);
    EXPECT_NE(ReadAll(reservoirFile).find(" 468.200 468.200"), std::string::npos) << "fixed layout now";
    EXPECT_FALSE(session.Dirty());
}

// Save As asks as Save does, about the files beside the new name and after the question about
// replacing files there: No writes the new control file alone, and as no bathymetry stands beside it
// the outcome names the files as missing and the document stays changed; Yes writes them there,
// widened.
TEST_F(BathymetrySessionTest, SaveAsAsksBeforeItWidensToo) {
    const std::string path = CopyWithBathymetry();
    NarrowSegment3Layer3(dir.Path() / "bth_river.npt");
    const std::string riverBefore = ReadAll(dir.Path() / "bth_river.npt");
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.OpenBathymetry());
    fs::create_directories(dir.Path() / "moved");
    const fs::path moved = dir.Path() / "moved" / "qx_con.npt";
    const fs::path movedRiver = dir.Path() / "moved" / "bth_river.npt";
    std::vector<std::string> replaced, widened;
    const Outcome no = session.SaveAs(moved.string(), Answer(true, replaced), Answer(false, widened));
    ASSERT_TRUE(no) << no.Message();
    EXPECT_TRUE(replaced.empty()) << "nothing stands there";
    ASSERT_EQ(widened.size(), 1u);
    EXPECT_EQ(widened[0], session.WideningQuestion(moved.string()));
    EXPECT_NE(widened[0].find(movedRiver.string() + " (water body 1):"), std::string::npos) << widened[0];
    EXPECT_TRUE(fs::exists(moved));
    EXPECT_FALSE(fs::exists(movedRiver));
    // Not "do not hold": there is nothing there yet.
    EXPECT_EQ(no.Message(), std::string(EditorSession::kBathymetryLeft) + "\n" +
                                EditorSession::kBathymetryMissing + "\n    " + movedRiver.string() +
                                " (water body 1)\n    " +
                                (dir.Path() / "moved" / "bth_reservoir.npt").string() + " (water body 2)");
    EXPECT_TRUE(session.Dirty());
    EXPECT_EQ(ReadAll(dir.Path() / "bth_river.npt"), riverBefore);

    ASSERT_TRUE(session.SaveAs(moved.string(), Answer(true, replaced), Answer(true, widened)));
    EXPECT_EQ(widened.size(), 2u);
    EXPECT_NE(ReadAll(movedRiver).find(" 113.400 104.400 104.400"), std::string::npos);
    EXPECT_FALSE(session.Dirty());
    EXPECT_EQ(ReadAll(dir.Path() / "bth_river.npt"), riverBefore) << "the old folder's stays";
}

// Segment `seg` narrowed so that the fixed layout widens exactly one of its widths: layer 2 (1.00000)
// to the 5.00000 of the layers below it.
void NarrowLayer2(clsBthFile& bth, int32_t seg) {
    bth.setWidth(seg, 1, 10.0f);
    bth.setWidth(seg, 2, 1.0f);
    for (int32_t k = 3; k <= bth.KMX(); ++k) bth.setWidth(seg, k, 5.0f);
}

// The lines that name a value one by one.
size_t NamedLines(const std::string& question) {
    size_t n = 0;
    for (size_t at = question.find("\n    segment "); at != std::string::npos;
         at = question.find("\n    segment ", at + 1))
        ++n;
    return n;
}

// The question names the first 20 values one by one, each under its file (a segment's friction before
// its widths), and then every file that holds more, with their count, and the count of all: here
// exactly 20 and 21 widths of one file, 20 of the river and 5 of the reservoir, frictions among them,
// 20 widths and frictions beyond them (in the same file, and all that a second file holds), and a
// friction alone in the comma-separated layout.
TEST_F(BathymetrySessionTest, TheQuestionNamesTwentyValuesAndEveryFileWithTheRest) {
    const std::string path = CopyWithBathymetry();
    const std::string river = (dir.Path() / "bth_river.npt").string();
    const std::string reservoir = (dir.Path() / "bth_reservoir.npt").string();
    ASSERT_TRUE(session.Open(path));
    struct Row {
        const char* name;
        int32_t riverWidths;      // segments 1.. of the river
        int32_t reservoirWidths;  // segments 22.. of the reservoir, written in the fixed layout
        std::vector<int32_t> zeroFrictions;
        size_t named;
        std::string tail;  // after the last named value, before the last question
    };
    const std::string second = "\n" + reservoir + " (water body 2):";
    const Row rows[] = {
        {"exactly 20", 20, 0, {}, 20, ""},
        {"21", 21, 0, {}, 20, "\n    and 1 more width\n21 widths in all."},
        {"20 and 5 in the second file",
         20,
         5,
         {},
         20,
         second + "\n    5 widths, not listed one by one\n25 widths in all."},
        {"frictions among them",
         18,
         5,
         {1, 30},
         20,
         "\n    and 4 more widths and 1 more friction\n23 widths and 2 frictions in all."},
        // 20 widths: the frictions alone take the list past 20.
        {"a friction past 20 widths",
         20,
         -1,
         {21},
         20,
         "\n    and 1 more friction\n20 widths and 1 friction in all."},
        {"frictions alone in the second file past 20",
         20,
         -1,
         {23, 40},
         20,
         second + "\n    2 frictions, not listed one by one\n20 widths and 2 frictions in all."},
        {"a friction of the comma-separated layout", 0, -1, {30}, 1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(session.OpenBathymetry());  // the files as they are
        clsBthFile& bth = *session.Bathymetry();
        if (row.reservoirWidths >= 0) bth.setCsvfile(2, false);
        for (int32_t s = 1; s <= row.riverWidths; ++s) NarrowLayer2(bth, s);
        for (int32_t s = 22; s < 22 + row.reservoirWidths; ++s) NarrowLayer2(bth, s);
        for (int32_t s : row.zeroFrictions) bth.setFriction(s, 0.0f);
        const std::string question = session.WideningQuestion(path);
        const std::string first =
            row.riverWidths > 0 ? river + " (water body 1):" : reservoir + " (water body 2):";
        EXPECT_EQ(
            question.rfind(std::string(EditorSession::kWidenIntro) + "\n" + first + "\n    segment ", 0), 0u)
            << question;
        EXPECT_EQ(NamedLines(question), row.named) << question;
        const size_t last = question.rfind("\n    segment ");
        ASSERT_NE(last, std::string::npos) << question;
        EXPECT_EQ(question.substr(question.find('\n', last + 1)), row.tail + "\n" + EditorSession::kWidenAsk)
            << question;
    }
    ASSERT_TRUE(session.OpenBathymetry());
    session.Bathymetry()->setFriction(1, 0.0f);
    NarrowLayer2(*session.Bathymetry(), 1);
    EXPECT_EQ(session.WideningQuestion(path),
              std::string(EditorSession::kWidenIntro) + "\n" + river +
                  " (water body 1):\n    segment 1: friction 0 would become "
                  "0.03\n    segment 1, layer 2: 1.00000 would become 5.00000\n" +
                  EditorSession::kWidenAsk);
}

// A friction of 0 is asked about as a width is, in a water body's last segment (the river's 21) as in
// any other: No leaves both files byte for byte and, as they hold what the editor does, the document
// saved; Yes writes 0.03, which the object and the data view's working copy then hold. The river's
// frictions are 0.040, ten a line.
TEST_F(BathymetrySessionTest, AFrictionOfZeroIsAskedAboutAsTheWidthsAre) {
    struct Row {
        int32_t segment;
        std::string held, zero, written;  // the river's text around the friction: 0.04, 0 and 0.03 there
    };
    const std::string five = "Friction\r\n 0.04000 0.04000 0.04000 0.04000 ";
    const Row rows[] = {
        {5, five + "0.04000", five + "0.00000", five + "0.03000"},
        {21, "\r\n 0.04000\r\n\r\nDZ", "\r\n 0.00000\r\n\r\nDZ", "\r\n 0.03000\r\n\r\nDZ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("segment " + std::to_string(row.segment));
        const std::string path = CopyWithBathymetry();
        const fs::path river = dir.Path() / "bth_river.npt", reservoir = dir.Path() / "bth_reservoir.npt";
        ReplaceOnce(river, row.held, row.zero);
        const std::string riverBefore = ReadAll(river), reservoirBefore = ReadAll(reservoir);
        ASSERT_TRUE(session.Open(path));
        ASSERT_TRUE(session.OpenBathymetry());
        const std::string question = std::string(EditorSession::kWidenIntro) + "\n" + river.string() +
                                     " (water body 1):\n    segment " + std::to_string(row.segment) +
                                     ": friction 0 would become 0.03\n" + EditorSession::kWidenAsk;
        std::vector<std::string> questions;
        ASSERT_NO_FATAL_FAILURE(SaveAnsweringNo(session, question, questions,
                                                {{river, riverBefore}, {reservoir, reservoirBefore}}));
        EXPECT_EQ(session.Bathymetry()->Friction(row.segment), 0.0f);

        session.Document().setbDirty(true);
        ASSERT_TRUE(session.Save(Answer(true, questions)));
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_NE(ReadAll(river).find(row.written), std::string::npos);
        EXPECT_EQ(session.Bathymetry()->Friction(row.segment), 0.03f);
        EXPECT_EQ(session.BathymetryWork().BthWork.Friction(row.segment - 1), 0.03f)
            << "the data view takes it as written";
        EXPECT_EQ(session.WideningQuestion(path), "");
    }
}

// After Yes, a bathymetry file that cannot be written widens nothing and defaults no friction in the
// editor: the object and the data view's working copy keep what they held, each value in its own
// place (in a water body's first segment too), the document stays changed, and the next Save asks
// again and writes them.
TEST_F(BathymetrySessionTest, AFileThatCannotBeWrittenAfterYesChangesNothingInTheEditor) {
    struct Row {
        const char* file;
        int32_t waterBody, segment;
    };
    const Row rows[] = {{"bth_river.npt", 1, 3}, {"bth_river.npt", 1, 1}, {"bth_reservoir.npt", 2, 22}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.file) + ", segment " + std::to_string(row.segment));
        const std::string path = CopyWithBathymetry();
        const fs::path file = dir.Path() / row.file;
        const std::string before = ReadAll(file);
        ASSERT_TRUE(session.Open(path));
        ASSERT_TRUE(session.OpenBathymetry());
        clsBthFile& bth = *session.Bathymetry();
        bth.setCsvfile(2, false);  // the reservoir's widths are widened too
        NarrowLayer2(bth, row.segment);
        bth.setFriction(row.segment, 0.0f);
        session.BathymetryWork().TakeWrittenValues(bth);  // as the data view stores an edit
        session.Document().setbDirty(true);
        fs::remove(file);
        fs::create_directories(file / "in the way");

        std::vector<std::string> questions;
        EXPECT_EQ(session.Save(Answer(true, questions)).kind(), Outcome::Kind::FileError);
        ASSERT_EQ(questions.size(), 1u);
        const clsBthData& work = session.BathymetryWork().BthWork;
        const int32_t i = row.segment - 1;
        EXPECT_EQ(bth.Width(row.segment, 2), 1.0f);
        EXPECT_EQ(bth.Friction(row.segment), 0.0f);
        EXPECT_EQ(work.fB(i, 1), 1.0f) << "the data view shows no width a file holds";
        EXPECT_EQ(work.Friction(i), 0.0f);
        EXPECT_TRUE(session.Dirty());

        fs::remove_all(file);
        WriteAll(file, before);
        ASSERT_TRUE(session.Save(Answer(true, questions)));
        ASSERT_EQ(questions.size(), 2u) << "asked again";
        EXPECT_EQ(questions[1], questions[0]);
        EXPECT_EQ(work.fB(i, 1), 5.0f);
        EXPECT_EQ(work.Friction(i), 0.03f);
        EXPECT_FALSE(session.Dirty());
        ASSERT_TRUE(session.OpenBathymetry());
        EXPECT_EQ(session.Bathymetry()->Width(row.segment, 2), 5.0f) << "as the file holds it";
        EXPECT_EQ(session.Bathymetry()->Friction(row.segment), 0.03f);
    }
}

// After No the files are compared with the editor's bathymetry value by value: an edit of any of
// them (a segment's length, surface elevation, orientation or friction, a width, a layer height)
// keeps the document changed, the file named, so that Exit asks; with the edit undone the files hold
// it again. A water body whose file was never read (the reservoir's is missing) is passed over.
TEST_F(BathymetrySessionTest, AfterNoEveryValueDecidesWhetherTheFilesHoldTheBathymetry) {
    const std::string path = CopyWithBathymetry({"bth_reservoir.npt"});
    const fs::path river = dir.Path() / "bth_river.npt";
    NarrowSegment3Layer3(river);
    const std::string riverBefore = ReadAll(river);
    ASSERT_TRUE(session.Open(path));
    ASSERT_TRUE(session.OpenBathymetry());
    clsBthFile& bth = *session.Bathymetry();
    ASSERT_FALSE(bth.WaterBodyLoaded(2));
    struct Row {
        const char* name;
        std::function<float()> get;
        std::function<void(float)> set;
    };
    const Row rows[] = {
        {"length", [&] { return bth.DLX(4); }, [&](float v) { bth.setDLX(4, v); }},
        {"surface elevation", [&] { return bth.ELWS(4); }, [&](float v) { bth.setELWS(4, v); }},
        {"orientation", [&] { return bth.PHI0(4); }, [&](float v) { bth.setPHI0(4, v); }},
        {"friction", [&] { return bth.Friction(4); }, [&](float v) { bth.setFriction(4, v); }},
        {"width", [&] { return bth.Width(5, 2); }, [&](float v) { bth.setWidth(5, 2, v); }},
        {"layer height", [&] { return bth.Height(1, 2); }, [&](float v) { bth.setHeight(1, 2, v); }},
    };
    const std::string named = std::string(EditorSession::kBathymetryLeft) + "\n" +
                              EditorSession::kBathymetryDiffers + "\n    " + river.string() +
                              " (water body 1)";
    std::vector<std::string> questions;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const float held = row.get();
        row.set(held + 0.25f);
        session.Document().setbDirty(true);
        const Outcome edited = session.Save(Answer(false, questions));
        ASSERT_TRUE(edited) << edited.Message();
        EXPECT_EQ(edited.Message(), named);
        EXPECT_TRUE(session.Dirty());
        row.set(held);
        const Outcome undone = session.Save(Answer(false, questions));
        ASSERT_TRUE(undone) << undone.Message();
        EXPECT_FALSE(undone.HasWarning()) << undone.Message();
        EXPECT_FALSE(session.Dirty());
    }
    EXPECT_EQ(questions.size(), 2 * std::size(rows));
    EXPECT_EQ(ReadAll(river), riverBefore);
}

}  // namespace

// The graph settings: read when the control file is opened, from graph.npt beside it (the process's
// folder left alone), with a numbered copy; not again by the bathymetry; each opened document has its
// own.
TEST_F(SessionTest, OpeningAControlFileReadsTheGraphSettingsBesideIt) {
    const std::string path = Copy("run/qx_con.npt");
    const fs::path graph = dir.Path() / "run" / "graph.npt";
    EXPECT_EQ(session.Graphics(), nullptr) << "no control file opened yet";
    // A file for the example's counts but one line short: the rest keeps its defaults, with a word.
    clsControlFile example;
    example.CFFileName = path;
    ASSERT_TRUE(example.OpenFile());
    const int32_t ncp = example.GlobalParam.NCP();
    std::string text = "Settings of the example\n\n\n";
    for (int32_t i = 1; i <= ncp; ++i) text += std::string(45, ' ') + "     2.0\n";
    WriteAll(graph, text);
    const fs::path here = fs::current_path();

    const Outcome opened = session.Open(path);
    ASSERT_TRUE(opened);
    EXPECT_NE(opened.Message().find(graph.string() + ", line " + std::to_string(ncp + 4)), std::string::npos)
        << opened.Message();
    EXPECT_EQ(fs::current_path(), here);
    ASSERT_NE(session.Graphics(), nullptr);
    EXPECT_EQ(session.Graphics()->GraphComment, "Settings of the example");
    EXPECT_EQ(session.Graphics()->CMult(ncp), 2.0f);
    EXPECT_EQ(session.Graphics()->HFmt(1), "(F10.3)");
    EXPECT_TRUE(fs::exists(graph.string() + "2")) << "a numbered copy, as of every file read";

    WriteAll(graph, "Changed since\n");
    session.OpenBathymetry();
    EXPECT_EQ(session.Graphics()->GraphComment, "Settings of the example") << "read once, with the file";

    ASSERT_TRUE(session.Open(path));
    ASSERT_NE(session.Graphics(), nullptr);
    EXPECT_EQ(session.Graphics()->GraphComment, "Changed since") << "the next open reads it again";
    ASSERT_TRUE(session.New());
    EXPECT_EQ(session.Graphics(), nullptr) << "a new document has none";
}

// The dimensions form's OK with a new number of segments or layers: the word to open the bathymetry
// again comes only while it is open, and only for those two counts.
TEST_F(BathymetrySessionTest, ANewGridWhileTheBathymetryIsOpenAsksToOpenItAgain) {
    ASSERT_TRUE(session.Open(CopyWithBathymetry()));
    clsControlFile& cf = session.Document();
    // The dimensions form's rows: NWB, NBR, KMX, IMX, NDAY, values in column 2.
    auto okWith = [&](int row, const std::string& text) {
        FormOnGrid f(std::make_unique<frmGlobalParam>(), cf);
        f.Cell(row, 2) = text;
        EXPECT_FALSE(f.engine.setValue(f.grid));
        return session.GridChangeWarning(f.engine.StoredFields());
    };
    EXPECT_EQ(session.GridChangeWarning({"IMX", "KMX"}), std::nullopt) << "no bathymetry open";
    ASSERT_TRUE(session.OpenBathymetry());
    EXPECT_EQ(okWith(3, "42"), std::string(EditorSession::kReopenBathymetry));
    EXPECT_EQ(cf.GlobalParam.IMX1(), 42);
    EXPECT_EQ(okWith(2, std::to_string(cf.GlobalParam.KMX() + 1)),
              std::string(EditorSession::kReopenBathymetry));
    EXPECT_EQ(okWith(4, "7"), std::nullopt) << "the output dates leave the grid as it is";
    EXPECT_EQ(okWith(3, "42"), std::nullopt) << "the same number is no change";
    // Saved before it is opened again, the bathymetry goes out on the grid it was read with.
    const Outcome saved = session.Save();
    EXPECT_TRUE(saved) << saved.Message();
    session.CloseBathymetry();
    EXPECT_EQ(okWith(3, "43"), std::nullopt) << "its views have closed";
}
