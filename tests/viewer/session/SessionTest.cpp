#include "ViewerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "NumberText.h"
#include "ProjectFile.h"
#include "SessionFiles.h"

using namespace SessionFiles;
namespace fs = std::filesystem;

namespace {

TEST(CommandLine, Forms) {
    const struct {
        const char* text;
        CommandLine::Kind kind;
        const char* path;
    } cases[] = {
        {"\"/data/run 1.qxl\"", CommandLine::Kind::Linkage, "/data/run 1.qxl"},
        {"   /data/run.QXL  ", CommandLine::Kind::Linkage, "/data/run.QXL"},
        {"/data/set.qxp", CommandLine::Kind::Project, "/data/set.qxp"},
        {"\"/data/SET.QXP", CommandLine::Kind::Project, "/data/SET.QXP"},
        {"/data/notes.txt", CommandLine::Kind::None, ""},
        {"", CommandLine::Kind::None, ""},
        {"\"\"", CommandLine::Kind::None, ""},
        {"examples/sample.qxl", CommandLine::Kind::Linkage, "/work/examples/sample.qxl"},
        {"../b/./p.qxp", CommandLine::Kind::Project, "/b/p.qxp"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.text, "/work");
        EXPECT_EQ(line.kind, c.kind) << c.text;
        EXPECT_EQ(line.path, c.path) << c.text;
    }
}

TEST(Session, StartWithoutSettingsFileTakesTheDefaults) {
    TempDir dir;
    Started s(dir);
    EXPECT_TRUE(s.notices.empty());  // a first start has no settings file yet, and says nothing of it
    ViewerSession& v = s.session;
    EXPECT_EQ(v.StatusProject, "Project: None");
    EXPECT_FALSE(v.bLoadingFiles);
    EXPECT_TRUE(v.TabEnabled(1));
    EXPECT_FALSE(v.TabEnabled(2));
    EXPECT_FALSE(v.ViewsEnabled());
    EXPECT_EQ(v.Options.TimeSeriesX.Title.Caption, "Elapsed Time (days)");
    EXPECT_EQ(v.Options.SectionY.Title.Caption, "Elevations (m)");
    EXPECT_EQ(v.Axes[3].KeptX.Title.Caption, "Distance (m)");
    EXPECT_EQ(v.Options.Calibration.ErrStats[1].Label, "Rel Err:");
    EXPECT_EQ(v.Options.WidthRangeCaption, "Width  (m)");
    EXPECT_EQ(v.Chart.Headings[2][0].TextSize, 12);
    EXPECT_EQ(v.Parameters.ConstituentCapacity(), 29);

    // Exit writes a complete settings file, which the next start reads without a message.
    ASSERT_TRUE(v.Exit());
    const std::string text = ReadText(dir.Path() / "config" / "QX_NVL.ini");
    for (const char* section : {"[CompanyData]", "[PriorProjects]", "[ValueAxisDefaults]", "[QX_NV]",
                                "[Grid_Options]", "[Color_Defaults]", "[Line_Settings10]"})
        EXPECT_NE(text.find(section), std::string::npos) << section;
    Started again(dir);
    EXPECT_TRUE(again.notices.empty());
}

// A settings file saved as UTF-16 by another editor keeps its settings, and the start says how it was
// read; the exit writes it as UTF-8, which the next start reads without a word.
TEST(Session, ASettingsFileSavedAsUtf16IsReadAndSaysSo) {
    TempDir dir;
    fs::create_directories(dir.Path() / "config");
    const std::string utf8 = "[Grid_Options]\r\nSegFixed=1500\r\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : utf8) utf16 += std::string{c, '\0'};
    std::ofstream(dir.Path() / "config" / "QX_NVL.ini", std::ios::binary) << utf16;
    Started s(dir);
    ASSERT_EQ(s.notices.size(), 1u);
    EXPECT_NE(s.notices[0].text.find("QX_NVL.ini] is UTF-16 text; it was read as such"), std::string::npos)
        << s.notices[0].text;
    EXPECT_EQ(s.session.Settings.SegFixed, 1500.0f);
    ASSERT_TRUE(s.session.Exit());
    Started again(dir);
    EXPECT_TRUE(again.notices.empty());
    EXPECT_EQ(again.session.Settings.SegFixed, 1500.0f);
}

// A number of the settings file that is no number keeps its default and is told at start-up, with the
// file, the line and the key: those the program settings read and those the working settings read, in
// one notice. A project open reads the working settings again without telling them again.
TEST(Session, ASettingsNumberThatIsNoNumberIsToldOnceAtStart) {
    TempDir dir;
    const fs::path settings = dir.Path() / "config" / "QX_NVL.ini";
    WriteText(settings, "[CompanyData]\r\nLogoWidth=wide\r\n[Grid_Options]\r\nSegFixed=2 km\r\n");
    WriteText(dir.Path() / "a.qxp", "[Config]\r\nGrid_Label=1\r\n");
    Started s(dir);
    ViewerSession& v = s.session;
    EXPECT_EQ(v.Program.LogoWidth, 0.5f);
    EXPECT_EQ(v.Settings.SegFixed, 2000);
    ASSERT_EQ(s.notices.size(), 1u);
    EXPECT_EQ(
        s.notices[0].text,
        settings.string() +
            ", line 2, section [CompanyData], key LogoWidth: \"wide\" is not a number; "
            "0.5 is kept.\nline 4, section [Grid_Options], key SegFixed: \"2 km\" is not a number; 2000 is "
            "kept.");
    const ProjectOutcome opened = v.OpenProject((dir.Path() / "a.qxp").string(), {});
    ASSERT_TRUE(opened.outcome.IsOk());
    EXPECT_TRUE(opened.notices.empty()) << opened.notices[0].text;
    EXPECT_EQ(v.Settings.SegFixed, 2000);
}

// A history length beyond its range (a hand-edited 40000, a 30-digit number) is told with its key at
// start; the recent projects and every other key keep the file's values.
TEST(Session, AHistoryBeyondItsRangeIsToldAndResetsNothing) {
    for (const std::string value : {"40000", "123456789012345678901234567890"}) {
        TempDir dir;
        const fs::path settings = dir.Path() / "config" / "QX_NVL.ini";
        const std::string project = (dir.Path() / "a.qxp").string();
        WriteText(settings, "[PriorProjects]\r\nMaxHistory=" + value + "\r\nProj1=" + project +
                                "\r\n[Calibration]\r\nNormDelta=3\r\n[Grid_Options]\r\nSegFixed=1500\r\n");
        Started s(dir);
        ViewerSession& v = s.session;
        EXPECT_EQ(v.Settings.NormDelta, 3);
        EXPECT_EQ(v.Settings.SegFixed, 1500);
        ASSERT_EQ(v.Program.Recent.LastPriorIndex, 0);
        EXPECT_EQ(v.Program.Recent.PriorProjects[0], project);
        ASSERT_EQ(s.notices.size(), 1u);
        EXPECT_EQ(s.notices[0].text,
                  settings.string() + ", line 2, section [PriorProjects], key MaxHistory: " +
                      qx::QuotedPrefix(value) + " is beyond the field's range; 10 is kept.");
        // What the notice says is kept is what the menu shows and Exit writes.
        EXPECT_EQ(v.UpdatePriorMenus().entries, std::vector<std::string>{project});
        ASSERT_TRUE(v.Exit());
        EXPECT_NE(ReadText(settings).find("MaxHistory=10\r\n"), std::string::npos) << ReadText(settings);
        // A start that fills no recent-project menu (on a linkage file) writes the same back.
        WriteText(settings, "[PriorProjects]\r\nMaxHistory=" + value + "\r\nProj1=" + project + "\r\n");
        Started again(dir);
        ASSERT_EQ(again.notices.size(), 1u);
        EXPECT_NE(again.notices[0].text.find("; 10 is kept."), std::string::npos) << again.notices[0].text;
        EXPECT_EQ(again.session.Program.Recent.MaxPriorIndex, 9);
        ASSERT_TRUE(again.session.Exit());
        EXPECT_NE(ReadText(settings).find("MaxHistory=10\r\n"), std::string::npos) << ReadText(settings);
    }
}

TEST(Session, SlotsFillInOrder) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    Answers answers;
    const std::string a = Write(dir.Path() / "runs" / "a.qxl", Content(2, "Run A"));
    WriteText(dir.Path() / "runs" / "qx_con.npt", "control\n");
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_TRUE(v.TabEnabled(slot)) << slot;
        if (slot < 4) {
            EXPECT_FALSE(v.TabEnabled(slot + 1)) << slot;
        }
        const Outcome outcome = v.Browse(slot, a, answers.confirm());
        ASSERT_TRUE(outcome.IsOk()) << slot;
        EXPECT_TRUE(SlotNotices(outcome).empty());
        EXPECT_TRUE(v.SlotLoaded(slot));
        EXPECT_EQ(v.NumFiles, slot);
        EXPECT_EQ(v.Slot[static_cast<size_t>(slot)].PathBox, a);
    }
    EXPECT_TRUE(v.ViewsEnabled());
    EXPECT_EQ(v.StatusSaved, "Not Saved");
    // A load by hand titles the slot's plot headings with the file's first two title lines.
    EXPECT_EQ(v.Chart.Headings[2][0].Caption, "Run A");
    EXPECT_EQ(v.Chart.Headings[2][1].Caption, "second line");
    EXPECT_EQ(v.LastFileFolder, (dir.Path() / "runs").string() + "/");
    EXPECT_EQ(v.Settings.ControlFilePath, (dir.Path() / "runs" / "qx_con.npt").string());
    EXPECT_EQ(v.Slots.BranchMouthRM(2).size(), 3u);
    EXPECT_EQ(v.Slots.BranchMouthRM(2)[1], LinkageSlots::kNotSet);

    // Clearing slot 2 closes tab 3 and every tab behind it, and forgets slot 2's time-series picks, not
    // those of slot 3, which keeps its file; clearing slot 1 takes the window back to its start state
    // even with files in slots 2 to 4.
    v.Slot[2].TimeSeriesPicks.ToggleCell(3, 2, 1);
    v.Slot[3].TimeSeriesPicks.ToggleCell(3, 2, 2);
    v.ClearSlot(2);
    EXPECT_TRUE(v.Slot[2].TimeSeriesPicks.Empty());
    EXPECT_EQ(v.Slot[3].TimeSeriesPicks.Entries().at(0).branch, 2);
    EXPECT_TRUE(v.SlotLoaded(3));
    EXPECT_TRUE(v.TabEnabled(2));
    EXPECT_FALSE(v.TabEnabled(3));
    EXPECT_FALSE(v.TabEnabled(4));
    EXPECT_TRUE(v.ViewsEnabled());
    // Slots 3 and 4 keep their files behind the closed tabs, out of the views until slot 2 loads again.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(v.SlotInViews(slot), slot == 1) << slot;
    ASSERT_TRUE(v.Browse(2, a, answers.confirm()).IsOk());
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(v.TabEnabled(slot)) << slot;
    for (int slot = 1; slot <= 4; ++slot) EXPECT_TRUE(v.SlotInViews(slot)) << slot;
    v.ClearSlot(1);
    EXPECT_FALSE(v.ViewsEnabled());
    for (int slot = 2; slot <= 4; ++slot) EXPECT_FALSE(v.TabEnabled(slot)) << slot;
    EXPECT_EQ(v.FirstEnabledSlot(), 1);
    EXPECT_EQ(answers.asked, 0);
}

TEST(Session, LoadingSlotOneByHandEmptiesTheOthers) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    const std::string a = Write(dir.Path() / "a.qxl", Content(1, "A"));
    const std::string b = Write(dir.Path() / "b.qxl", Content(2, "B"));
    for (int slot = 1; slot <= 3; ++slot) ASSERT_TRUE(v.Browse(slot, slot == 2 ? b : a, {}).IsOk());
    Answers yes{true};
    ASSERT_TRUE(v.Browse(1, b, yes.confirm()).IsOk());
    EXPECT_EQ(yes.asked, 1);
    EXPECT_TRUE(v.SlotLoaded(1));
    for (int slot = 2; slot <= 4; ++slot) {
        EXPECT_FALSE(v.SlotLoaded(slot)) << slot;
        EXPECT_TRUE(v.Slot[static_cast<size_t>(slot)].PathBox.empty()) << slot;
    }
    EXPECT_FALSE(v.TabEnabled(3));

    // From a project (or the command line) slot 1 loads without touching the others.
    for (int slot = 2; slot <= 3; ++slot) ASSERT_TRUE(v.Browse(slot, a, {}).IsOk());
    v.bLoadingFiles = true;
    ASSERT_TRUE(v.Browse(1, a, {}).IsOk());
    v.bLoadingFiles = false;
    EXPECT_TRUE(v.SlotLoaded(2));
    EXPECT_TRUE(v.SlotLoaded(3));
}

// A run written over File 1's file is loaded again without losing the files compared with it; another
// file in File 1 clears them only after a Yes to a question that names them.
TEST(Session, LoadingAnotherFileIntoSlotOneAsksBeforeEmptyingTheOthers) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    const std::string a = Write(dir.Path() / "runs" / "a.qxl", Content(1, "A"));
    const std::string b = Write(dir.Path() / "b.qxl", Content(2, "B"));
    const std::string c = Write(dir.Path() / "c.qxl", Content(1, "C"));
    const auto loadThree = [&] {
        for (int slot = 1; slot <= 3; ++slot) {
            Answers yes{true};
            ASSERT_TRUE(v.Browse(slot, slot == 1 ? a : slot == 2 ? b : c, yes.confirm()).IsOk()) << slot;
        }
    };
    const auto othersKept = [&] {
        return v.SlotLoaded(2) && v.SlotLoaded(3) && v.Slot[2].PathBox == b && v.Slot[3].PathBox == c &&
               v.TabEnabled(4);
    };
    loadThree();

    // No: every slot stays as it was, slot 1's file and headings among them.
    struct Asked {
        std::vector<std::string> questions;
        Confirm no() {
            return [this](const std::string& q) {
                questions.push_back(q);
                return false;
            };
        }
    };
    const std::shared_ptr<const LinkageFile> first = v.Slots.File(1);
    v.StatusSaved.clear();
    Asked browse, drop;
    EXPECT_TRUE(v.Browse(1, b, browse.no()).IsCancelled());
    EXPECT_TRUE(v.Drop(1, {b}, drop.no()).load.IsCancelled());
    for (const Asked* asked : {&browse, &drop}) {
        ASSERT_EQ(asked->questions.size(), 1u);
        const std::string& q = asked->questions[0];
        EXPECT_NE(q.find("Loading " + b + " into File 1"), std::string::npos) << q;
        EXPECT_NE(q.find("File 2: " + b), std::string::npos) << q;
        EXPECT_NE(q.find("File 3: " + c), std::string::npos) << q;
        EXPECT_EQ(q.find("File 4"), std::string::npos) << "an empty slot is not named: " << q;
    }
    EXPECT_EQ(v.Slots.File(1), first);
    EXPECT_EQ(v.Slot[1].PathBox, a);
    EXPECT_EQ(v.Chart.Headings[1][0].Caption, "A");
    EXPECT_TRUE(v.StatusSaved.empty());
    EXPECT_TRUE(othersKept());

    // The same file again, by Browse or a drop, also under another name of it, after a new run wrote
    // over it: reloaded, the others kept, nothing asked.
    Write(dir.Path() / "runs" / "a.qxl", Content(3, "A again"));
    Answers none;
    ASSERT_TRUE(v.Browse(1, a, none.confirm()).IsOk());
    EXPECT_EQ(v.Slots.File(1)->NBR(), 3);
    EXPECT_EQ(v.Chart.Headings[1][0].Caption, "A again");
    EXPECT_TRUE(othersKept());
    ASSERT_TRUE(v.Drop(1, {a}, none.confirm()).load.IsOk());
    ASSERT_TRUE(v.Browse(1, (dir.Path() / "runs" / ".." / "runs" / "a.qxl").string(), none.confirm()).IsOk());
    EXPECT_TRUE(othersKept());
    EXPECT_EQ(none.asked, 0);

    // Yes: the others are emptied. With none holding a file, nothing is asked.
    Answers yes{true};
    ASSERT_TRUE(v.Browse(1, b, yes.confirm()).IsOk());
    EXPECT_EQ(yes.asked, 1);
    for (int slot = 2; slot <= 4; ++slot) EXPECT_FALSE(v.SlotLoaded(slot)) << slot;
    ASSERT_TRUE(v.Browse(1, c, none.confirm()).IsOk());
    EXPECT_EQ(none.asked, 0);

    // A file that is not there loads nothing and so empties nothing: it asks nothing.
    loadThree();
    EXPECT_EQ(v.Browse(1, (dir.Path() / "gone.qxl").string(), none.confirm()).kind(),
              Outcome::Kind::FileError);
    EXPECT_EQ(none.asked, 0);
    EXPECT_TRUE(v.SlotLoaded(2));

    // After Clear File on File 1 no file of slot 1 is reloaded: loading even the one it held asks.
    loadThree();
    v.ClearFile(1);
    Answers no;
    EXPECT_TRUE(v.Browse(1, a, no.confirm()).IsCancelled());
    EXPECT_EQ(no.asked, 1);
    EXPECT_TRUE(v.SlotLoaded(2));

    // While a project loads, slot 1 takes another file without a question and keeps the others.
    loadThree();
    v.bLoadingFiles = true;
    ASSERT_TRUE(v.Browse(1, b, none.confirm()).IsOk());
    v.bLoadingFiles = false;
    EXPECT_EQ(none.asked, 0);
    EXPECT_TRUE(othersKept());
}

TEST(Session, AFailedLoadLeavesTheSlotEmpty) {
    TempDir dir;
    const struct {
        const char* name;
        std::string (*make)(const fs::path&);
        const char* message;
        Outcome::Kind kind;
        Notice::Icon icon;  // a file that is not there is told plainly
    } cases[] = {
        {"missing", [](const fs::path& p) { return p.string(); }, "does not exist!", Outcome::Kind::FileError,
         Notice::Icon::None},
        {"bad header", BadHeader, "Bad QXL file!  Try another.", Outcome::Kind::Refused,
         Notice::Icon::Exclamation},
        {"cut in the header", Truncated, "ends inside the header", Outcome::Kind::Refused,
         Notice::Icon::Exclamation},
    };
    for (const auto& c : cases) {
        Started s(dir);
        ViewerSession& v = s.session;
        const std::string good = Write(dir.Path() / "good.qxl", Content());
        const std::string bad = c.make(dir.Path() / (std::string(c.name) + ".qxl"));

        // Slot 1.
        Outcome outcome = v.Browse(1, bad, {});
        EXPECT_EQ(outcome.kind(), c.kind) << c.name;
        ASSERT_EQ(SlotNotices(outcome).size(), 1u) << c.name;
        EXPECT_EQ(SlotNotices(outcome)[0].icon, c.icon) << c.name;
        EXPECT_NE(SlotNotices(outcome)[0].text.find(c.message), std::string::npos)
            << SlotNotices(outcome)[0].text;
        EXPECT_NE(SlotNotices(outcome)[0].text.find(bad), std::string::npos) << "names the file";
        EXPECT_FALSE(v.SlotLoaded(1));
        EXPECT_TRUE(v.Slot[1].PathBox.empty());
        EXPECT_FALSE(v.ViewsEnabled());
        EXPECT_FALSE(v.TabEnabled(2));
        EXPECT_EQ(v.NumFiles, 0);

        // Slot 2 after a good slot 1: slot 1 stays, slot 2 is empty and tab 3 closed.
        ASSERT_TRUE(v.Browse(1, good, {}).IsOk());
        ASSERT_TRUE(v.Browse(2, good, {}).IsOk());
        outcome = v.Browse(2, bad, {});
        EXPECT_FALSE(outcome.IsOk());
        EXPECT_TRUE(v.SlotLoaded(1));
        EXPECT_FALSE(v.SlotLoaded(2));
        EXPECT_FALSE(v.TabEnabled(3));
        EXPECT_TRUE(v.ViewsEnabled());
    }
}

TEST(Session, LargeGridAsksFirst) {
    TempDir dir;
    Started s(dir);
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{20001, 0, 1}}};
    plan.kmx = 1;
    plan.numConstituents = 0;
    plan.numActive = 0;
    plan.records = 1;
    const std::string big = Write(dir.Path() / "big.qxl", LinkageWriter::MakeContent(plan));
    Answers no;
    Outcome outcome = s.session.Browse(1, big, no.confirm());
    EXPECT_EQ(no.asked, 1);
    EXPECT_TRUE(outcome.IsCancelled());
    EXPECT_TRUE(SlotNotices(outcome).empty());  // the user said No: nothing more to say
    EXPECT_FALSE(s.session.SlotLoaded(1));
    Answers yes{true};
    outcome = s.session.Browse(1, big, yes.confirm());
    EXPECT_TRUE(outcome.IsOk());
    EXPECT_EQ(s.session.Slots.File(1)->IMX(), 20003);
}

TEST(Session, DroppedItems) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    const std::string a = Write(dir.Path() / "a.qxl", Content(1, "A"));
    const std::string b = Write(dir.Path() / "b.qxl", Content(2, "B"));
    fs::create_directories(dir.Path() / "empty");
    WriteText(dir.Path() / "proj" / "z.qxp", "");
    WriteText(dir.Path() / "proj" / "m.QXP", "");

    EXPECT_EQ(v.Drop(1, {(dir.Path() / "empty").string()}, {}).kind, DropOutcome::Kind::Nothing);
    EXPECT_FALSE(v.SlotLoaded(1));

    DropOutcome project = v.Drop(1, {(dir.Path() / "proj").string(), a}, {});
    EXPECT_EQ(project.kind, DropOutcome::Kind::Project);
    EXPECT_EQ(project.path, (dir.Path() / "proj" / "m.QXP").string());
    EXPECT_EQ(v.Drop(1, {(dir.Path() / "proj" / "z.qxp").string()}, {}).kind, DropOutcome::Kind::Project);

    // Two files: the second is loaded; the headings stay as they were.
    v.Chart.Headings[1][0].Caption = "kept";
    DropOutcome two = v.Drop(1, {a, b}, {});
    ASSERT_EQ(two.kind, DropOutcome::Kind::Linkage);
    EXPECT_TRUE(two.load.IsOk());
    EXPECT_EQ(v.Slots.File(1)->NBR(), 2);
    EXPECT_EQ(v.Slot[1].PathBox, b);
    EXPECT_EQ(v.Chart.Headings[1][0].Caption, "kept");
    EXPECT_TRUE(v.TabEnabled(2));

    // A file name keeps its letter case as dropped.
    const std::string upper = Write(dir.Path() / "Upper.QXL", Content(1, "U"));
    EXPECT_TRUE(v.Drop(1, {upper}, {}).load.IsOk());
    EXPECT_EQ(v.Slot[1].PathBox, upper);

    // A file that is not there: a message and an empty slot.
    DropOutcome gone = v.Drop(1, {(dir.Path() / "gone.qxl").string()}, {});
    EXPECT_FALSE(gone.load.IsOk());
    EXPECT_TRUE(Mentions(SlotNotices(gone.load), "gone.qxl> does not exist!"));
    EXPECT_FALSE(v.SlotLoaded(1));
    EXPECT_FALSE(v.ViewsEnabled());
}

TEST(Session, ProjectOpenLoadsItsSlotsAndMeasuredData) {
    TempDir dir;
    const std::string a = Write(dir.Path() / "a.qxl", Content(2, "A"));
    const std::string b = Write(dir.Path() / "run1" / "b.qxl", Content(1, "B"));
    WriteText(dir.Path() / "profiles.dat",
              "Synthetic profiles\n 2\nBR RM DATE TIME DEPTH TEMP\n---\n"
              "1, 0.1, 2005-06-01, 10:30, 1.0, 18.5\n1, 0.1, 2005-06-01, 10:30, 2.0, 18.0\n");
    WriteText(dir.Path() / "gage.elo", "h\nh\nh\n152 100.5\n153 100.7\n");
    const std::string project = (dir.Path() / "set.qxp").string();
    {
        Started s(dir);
        ViewerSession& v = s.session;
        ASSERT_TRUE(v.Browse(1, a, {}).IsOk());
        ASSERT_TRUE(v.Browse(2, b, {}).IsOk());
        v.Settings.CompareFile = (dir.Path() / "profiles.dat").string();
        v.Settings.HeadwaterFile = (dir.Path() / "gage.elo").string();
        v.Settings.StartYear = 2005;
        v.Settings.HWRMUnits = 1;
        v.Settings.HWRM = 1500;
        v.Options.Calibration.CompareUnits = {1, 1};
        v.Slots.BranchMouthRM(1)[1] = 0;
        v.Slots.BranchMouthRM(1)[2] = 12.5f;
        v.BranchID = {"", "Main stem", "Side arm"};
        v.Chart.Headings[2][1].TextSize = 17;
        v.Axes[1].KeptX.Title.Caption = "Along the river (m)";
        const Outcome saved = v.SaveProject(project);
        ASSERT_TRUE(saved.IsOk()) << saved.Message();
        EXPECT_EQ(v.StatusProject, "Project: set.qxp");
    }
    Started s(dir);
    ViewerSession& v = s.session;
    const ProjectOutcome opened = v.OpenProject(project, {});
    ASSERT_TRUE(opened.outcome.IsOk());
    EXPECT_TRUE(opened.notices.empty()) << opened.notices[0].text;
    EXPECT_EQ(v.StatusProject, "Project: set");
    EXPECT_TRUE(v.StatusSaved.empty());
    EXPECT_TRUE(v.SlotLoaded(1));
    EXPECT_TRUE(v.SlotLoaded(2));
    EXPECT_FALSE(v.SlotLoaded(3));
    EXPECT_EQ(v.Slot[2].PathBox, b);
    EXPECT_EQ(v.Slots.BranchMouthRM(1)[2], 12.5f);
    EXPECT_EQ(v.BranchID[2], "Side arm");
    EXPECT_EQ(v.Chart.Headings[2][1].TextSize, 17);
    EXPECT_EQ(v.Chart.Headings[1][0].Caption, "A");
    EXPECT_EQ(v.Axes[1].WorkX.Title.Caption, "Along the river (m)");
    EXPECT_TRUE(v.Compare.loaded);
    EXPECT_EQ(v.Compare.profiles.size(), 1u);
    EXPECT_EQ(v.Headwater.elevation.size(), 2u);
    EXPECT_GT(v.Options.Calibration.HWSegment, 0);
    EXPECT_TRUE(v.CalibStatsEnabled());
    EXPECT_EQ(v.Program.Recent.PriorProjects[0], project);

    // What the measured data's readers leave out reaches the user, as their failures do: a station
    // outside its branch, a gage file whose third point lacks its elevation.
    WriteText(
        dir.Path() / "profiles.dat",
        "Synthetic profiles\n 2\nBR RM DATE TIME DEPTH TEMP\n---\n1, -5, 2005-06-01, 10:30, 1.0, 18.5\n");
    WriteText(dir.Path() / "gage.elo", "h\nh\nh\n152 100.5\n153 100.7\n154\n155 100.9\n");
    const ProjectOutcome warned = v.OpenProject(project, {});
    ASSERT_TRUE(warned.outcome.IsOk());
    ASSERT_EQ(warned.notices.size(), 2u);
    EXPECT_EQ(warned.notices[0].icon, Notice::Icon::Information);
    EXPECT_NE(warned.notices[0].text.find("line 5: the station \"-5\" lies outside branch 1"),
              std::string::npos)
        << warned.notices[0].text;
    EXPECT_EQ(warned.notices[1].icon, Notice::Icon::Information);
    EXPECT_EQ(warned.notices[1].text,
              (dir.Path() / "gage.elo").string() +
                  ", line 6 has no field 2, which ends the data: 2 data lines from line 6 "
                  "on are not read.");
    EXPECT_TRUE(v.Compare.loaded);
    EXPECT_EQ(v.Headwater.elevation.size(), 2u);
}

TEST(Session, ProjectWithAMissingSecondFileLoadsSlotOneOnly) {
    TempDir dir;
    const std::string a = Write(dir.Path() / "a.qxl", Content());
    Write(dir.Path() / "c.qxl", Content());
    WriteText(dir.Path() / "p.qxp",
              "[QXLFile1]\r\nQXLFileName=a.qxl\r\n[QXLFile2]\r\nQXLFileName=gone.qxl\r\n"
              "[QXLFile3]\r\nQXLFileName=c.qxl\r\n");
    Started s(dir);
    ViewerSession& v = s.session;
    const ProjectOutcome opened = v.OpenProject((dir.Path() / "p.qxp").string(), {});
    EXPECT_TRUE(opened.outcome.IsOk());
    EXPECT_TRUE(Mentions(opened.notices, "gone.qxl> does not exist!"));
    EXPECT_TRUE(v.SlotLoaded(1));
    EXPECT_FALSE(v.SlotLoaded(2));
    EXPECT_FALSE(v.SlotLoaded(3));
    EXPECT_EQ(v.ProjectSlotPaths[2], (dir.Path() / "gone.qxl").string());
    EXPECT_TRUE(v.ProjectSlotPaths[3].empty());

    // A missing slot 1 loads nothing at all.
    WriteText(dir.Path() / "q.qxp",
              "[QXLFile1]\r\nQXLFileName=gone.qxl\r\n[QXLFile2]\r\nQXLFileName=a.qxl\r\n");
    EXPECT_TRUE(v.OpenProject((dir.Path() / "q.qxp").string(), {}).outcome.IsOk());
    EXPECT_FALSE(v.SlotLoaded(1));
    EXPECT_FALSE(v.SlotLoaded(2));
}

// A file that is no project, or cannot be read, is refused before anything of the open project is
// given up: its slots, its name (the next save's) and the recent list stay as they were.
TEST(Session, AFileThatIsNoProjectIsRefusedAndChangesNothing) {
    TempDir dir;
    std::string huge;
    for (int n = 0; n <= IniStore::kMaxCount; ++n) huge += "[s" + std::to_string(n) + "]\n";
    WriteText(dir.Path() / "huge.qxp", huge);
    WriteText(dir.Path() / "README", "# Notes\n\nkey = value\n[not a project]\nx=1\n");
    WriteText(dir.Path() / "empty.qxp", "");
    const std::string a = Write(dir.Path() / "a.qxl", Content());
    WriteText(dir.Path() / "set.qxp", "[qxlfile1]\r\nQXLFileName=a.qxl\r\n");  // any letter case
    Started s(dir);
    ViewerSession& v = s.session;
    const std::string project = (dir.Path() / "set.qxp").string();
    ASSERT_TRUE(v.OpenProject(project, {}).outcome.IsOk());
    ASSERT_TRUE(v.Browse(2, a, {}).IsOk());
    const struct {
        const char* name;
        const char* says;
    } cases[] = {{"README", "is not a ZE_Vuzo project"},
                 {"empty.qxp", "is not a ZE_Vuzo project"},
                 {"huge.qxp", "Bad QX Post Configuration File!"}};
    for (const auto& c : cases) {
        const std::string path = (dir.Path() / c.name).string();
        const ProjectOutcome opened = v.OpenProject(path, {});
        EXPECT_TRUE(opened.outcome.IsFailure()) << c.name;
        ASSERT_EQ(opened.notices.size(), 1u) << c.name;
        EXPECT_NE(opened.notices[0].text.find(c.says), std::string::npos) << opened.notices[0].text;
        EXPECT_NE(opened.notices[0].text.find(path), std::string::npos) << opened.notices[0].text;
        EXPECT_TRUE(v.SlotLoaded(1) && v.SlotLoaded(2)) << c.name;
        EXPECT_EQ(v.ProjectPath, project) << c.name;
        EXPECT_EQ(v.StatusProject, "Project: set") << c.name;
        EXPECT_EQ(v.UpdatePriorMenus().entries, std::vector<std::string>{project}) << c.name;
    }
    // Every section a project is written with counts as one.
    IniStore written;
    QXPrePro_Module::StoreProject(v, written, dir.Folder());
    for (const IniSection& section : written.Sections()) {
        const std::vector<std::string>& known = QXPrePro_Module::ProjectSections();
        EXPECT_NE(std::find(known.begin(), known.end(), section.Name()), known.end()) << section.Name();
    }
}

TEST(Session, UnreadableProjectIsNotReplacedBySave) {
    TempDir dir;
    std::string text;
    for (int n = 0; n <= IniStore::kMaxCount; ++n) text += "[s" + std::to_string(n) + "]\n";
    WriteText(dir.Path() / "huge.qxp", text);
    Started s(dir);
    ViewerSession& v = s.session;

    // Nor is such a file replaced by a save.
    const Outcome saved = v.SaveProject((dir.Path() / "huge.qxp").string());
    EXPECT_TRUE(saved.IsFailure());
    EXPECT_EQ(ReadText(dir.Path() / "huge.qxp"), text);
}

TEST(Session, EveryProjectStartsFromTheSettingsFile) {
    TempDir dir;
    WriteText(dir.Path() / "config" / "QX_NVL.ini",
              "[Grid_Options]\r\nSegFixed=1234\r\nbColorCells=True\r\n");
    WriteText(dir.Path() / "a.qxp", "[Config]\r\nGrid_Label=1\r\n");
    WriteText(dir.Path() / "b.qxp", "[Config]\r\nGrid_Label=0\r\n");
    Started s(dir);
    ViewerSession& v = s.session;
    EXPECT_EQ(v.Settings.SegFixed, 1234);
    ASSERT_TRUE(v.OpenProject((dir.Path() / "a.qxp").string(), {}).outcome.IsOk());
    v.Settings.SegFixed = 5;  // changed while the project is open
    ASSERT_TRUE(v.OpenProject((dir.Path() / "b.qxp").string(), {}).outcome.IsOk());
    EXPECT_EQ(v.Settings.SegFixed, 1234);
    EXPECT_TRUE(v.Settings.bColorCells);
    EXPECT_EQ(v.Settings.Grid_Label, 0);
}

TEST(Session, RecentProjectOrder) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    std::vector<std::string> paths;
    for (const char* name : {"one", "two", "three"}) {
        paths.push_back((dir.Path() / (std::string(name) + ".qxp")).string());
        WriteText(paths.back(), "[Config]\r\nGrid_Label=1\r\n");
        ASSERT_TRUE(v.OpenProject(paths.back(), {}).outcome.IsOk());
    }
    EXPECT_EQ(v.UpdatePriorMenus().entries, (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    ASSERT_TRUE(v.OpenProject(paths[2], {}).outcome.IsOk());  // already at the top: no change
    EXPECT_EQ(v.UpdatePriorMenus().entries, (std::vector<std::string>{paths[2], paths[1], paths[0]}));
    ASSERT_TRUE(v.OpenProject(paths[0], {}).outcome.IsOk());  // the third moves to the top
    EXPECT_EQ(v.UpdatePriorMenus().entries, (std::vector<std::string>{paths[0], paths[2], paths[1]}));

    // The menu holds ten entries at most.
    v.Program.Recent.Reset(19);
    for (int n = 0; n < 15; ++n) {
        std::string path = "/p/" + std::to_string(n) + ".qxp";
        QXPost_Module::AddRecentProject(v.Program.Recent, path);
    }
    const RecentMenu menu = v.UpdatePriorMenus();
    EXPECT_TRUE(menu.enabled);
    ASSERT_EQ(menu.entries.size(), 10u);
    EXPECT_EQ(menu.entries[0], "/p/14.qxp");
    v.Program.Recent.Reset(3);
    EXPECT_FALSE(v.UpdatePriorMenus().enabled);
}

// A recent project kept relative by an earlier version is refused, though the current folder leads to
// such a project: which folder it meant is not known. Nothing changes, the recent list included.
TEST(Session, ARelativeRecentProjectIsNotLookedForInTheCurrentFolder) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    const std::string project = (dir.Path() / "set.qxp").string();
    WriteText(project, "[Config]\r\nGrid_Label=1\r\n");
    ASSERT_TRUE(v.OpenProject(project, {}).outcome.IsOk());
    const std::string relative = fs::relative(project, fs::current_path()).string();
    ASSERT_NE(relative.front(), '/');
    const ProjectOutcome refused = v.OpenProject(relative, {});
    EXPECT_EQ(refused.outcome.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(refused.notices.size(), 1u);
    EXPECT_EQ(refused.notices[0].icon, Notice::Icon::Critical);
    EXPECT_NE(refused.notices[0].text.find(" does not name its folder"), std::string::npos)
        << refused.notices[0].text;
    EXPECT_EQ(v.ProjectPath, project);
    EXPECT_EQ(v.UpdatePriorMenus().entries, std::vector<std::string>{project});
}

// A recent entry is looked at before the question about the open project: a relative one is refused
// in the words of the open and leaves the list, the entries after it moving up; an absolute one is
// handed on as it stands, and a position past the list gives nothing.
TEST(Session, ARelativeRecentEntryIsRefusedAndLeavesTheList) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    for (const char* entry : {"/p/last.qxp", "/p/middle.qxp", "/p/first.qxp"}) {
        std::string path = entry;
        QXPost_Module::AddRecentProject(v.Program.Recent, path);
    }
    v.Program.Recent.PriorProjects[1] = "runs/middle.qxp";  // as an earlier version kept it
    v.UpdatePriorMenus();  // the menu's ten positions, as the window holds them
    const size_t positions = v.Program.Recent.PriorProjects.size();
    std::string path = "unchanged";
    const ProjectOutcome refused = v.RecentProject(1, path);
    EXPECT_EQ(refused.outcome.kind(), Outcome::Kind::Refused);
    ASSERT_EQ(refused.notices.size(), 1u);
    EXPECT_EQ(refused.notices[0].text, v.OpenProject("runs/middle.qxp", {}).notices.at(0).text);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(v.UpdatePriorMenus().entries, (std::vector<std::string>{"/p/first.qxp", "/p/last.qxp"}));
    EXPECT_EQ(v.Program.Recent.PriorProjects.size(), positions);

    // An absolute entry that is gone is refused in the words of the open, before anything else, and
    // stays in the list (its drive may come back); one that is there is handed on as it stands.
    const ProjectOutcome gone = v.RecentProject(1, path);
    EXPECT_TRUE(gone.outcome.IsFailure());
    ASSERT_EQ(gone.notices.size(), 1u);
    EXPECT_EQ(gone.notices[0].text, "The file [/p/last.qxp] does not exist!");
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(v.UpdatePriorMenus().entries, (std::vector<std::string>{"/p/first.qxp", "/p/last.qxp"}));
    const std::string there = (dir.Path() / "last.qxp").string();
    WriteText(there, "[Config]\r\nGrid_Label=1\r\n");
    v.Program.Recent.PriorProjects[1] = there;
    EXPECT_TRUE(v.RecentProject(1, path).outcome.IsOk());
    EXPECT_EQ(path, there);
    for (const int past : {2, -1})
        EXPECT_EQ(v.RecentProject(past, path).outcome.kind(), Outcome::Kind::Cancelled);
    EXPECT_EQ(v.UpdatePriorMenus().entries.size(), 2u);
}

TEST(Session, StartFilesFromTheCommandLine) {
    TempDir dir;
    const std::string a = Write(dir.Path() / "a.qxl", Content(1, "A"));
    {
        Started s(dir, "\"a.qxl\"");
        EXPECT_EQ(s.line.kind, CommandLine::Kind::Linkage);
        EXPECT_TRUE(s.session.bLoadingFiles);
        EXPECT_TRUE(s.session.LoadStartFiles(s.line, {}).empty());
        EXPECT_FALSE(s.session.bLoadingFiles);
        EXPECT_TRUE(s.session.SlotLoaded(1));
        // Titled from the file, as Browse titles it.
        EXPECT_EQ(s.session.Chart.Headings[1][0].Caption, "A");
        EXPECT_EQ(s.session.Chart.Headings[1][1].Caption, "second line");
        s.session.Chart.Headings[1][0].Caption = "Own heading";
        s.session.Settings.Grid_Label = 0;
        ASSERT_TRUE(s.session.SaveProject((dir.Path() / "p.qxp").string()).IsOk());
    }
    {
        Started s(dir, (dir.Path() / "p.QXP").string());
        EXPECT_EQ(s.line.kind, CommandLine::Kind::Project);
        // File names keep their letter case: p.QXP is not p.qxp, and no project is open.
        EXPECT_TRUE(Mentions(s.session.LoadStartFiles(s.line, {}), "does not exist!"));
        EXPECT_EQ(s.session.ProjectPath, "");
        EXPECT_EQ(s.session.StatusProject, "Project: None");
    }
    Started s(dir, (dir.Path() / "p.qxp").string());
    EXPECT_TRUE(s.session.LoadStartFiles(s.line, {}).empty());
    EXPECT_TRUE(s.session.SlotLoaded(1));
    EXPECT_EQ(s.session.Settings.Grid_Label, 0);
    EXPECT_EQ(s.session.Chart.Headings[1][0].Caption, "Own heading");  // a project keeps its own
    EXPECT_EQ(s.session.StatusProject, "Project: p");
    Started none(dir, "readme.txt");
    EXPECT_FALSE(none.session.bLoadingFiles);
    EXPECT_TRUE(none.session.LoadStartFiles(none.line, {}).empty());
    EXPECT_FALSE(none.session.SlotLoaded(1));
}

TEST(Session, ExitDeletesOnlyTheViewersOwnTemporaryFiles) {
    TempDir dir;
    Started s(dir);
    const fs::path own = General_Utilities::ViewerTempFile(1);
    ASSERT_FALSE(own.empty());
    WriteText(own, "copy");
    WriteText(dir.Path() / "temp1.QXL", "a user's file");
    ASSERT_TRUE(s.session.Exit());
    EXPECT_FALSE(fs::exists(own));
    EXPECT_TRUE(fs::exists(dir.Path() / "temp1.QXL"));
}

}  // namespace
