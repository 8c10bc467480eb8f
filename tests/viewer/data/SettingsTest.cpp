#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "NumberText.h"
#include "ProgramSettings.h"
#include "RecentProjects.h"
#include "TempDir.h"
#include "ViewerSettings.h"

namespace fs = std::filesystem;
using namespace General_Utilities;

namespace {

IniStore Store(std::string_view text) {
    IniStore store;
    EXPECT_TRUE(store.LoadText(text));
    return store;
}

const std::vector<std::string> kFonts = {"Times New Roman", "Arial", "Courier New", "Verdana"};

// ---- Program settings -----------------------------------------------------------------------------------

// Without a fixed-pitch font in the file: "Courier New" when installed, else the first font whose glyphs
// advance alike, else (none known) the default font.
TEST(ProgramSettings, FixedPitchFontIsOneWhoseGlyphsAdvanceAlike) {
    const std::vector<std::string> fonts = {"DejaVu Sans", "Noto Sans Mono", "DejaVu Sans Mono"};
    ProgramSettings p;
    ASSERT_TRUE(LoadProgramSettings(IniStore(), p, fonts, {"Noto Sans Mono", "DejaVu Sans Mono"}));
    EXPECT_EQ(p.DefaultFont, "DejaVu Sans");
    EXPECT_EQ(p.FixedFont, "Noto Sans Mono");
    ASSERT_TRUE(LoadProgramSettings(IniStore(), p, kFonts, {"Verdana"}));
    EXPECT_EQ(p.FixedFont, "Courier New");
    ASSERT_TRUE(LoadProgramSettings(IniStore(), p, fonts, {}));
    EXPECT_EQ(p.FixedFont, "DejaVu Sans");
    ASSERT_TRUE(
        LoadProgramSettings(Store("[General]\nFixedFont=DejaVu Sans Mono\n"), p, fonts, {"Noto Sans Mono"}));
    EXPECT_EQ(p.FixedFont, "DejaVu Sans Mono");  // the file's choice stands
}

TEST(ProgramSettings, EmptyFileGivesDefaults) {
    ProgramSettings p;
    ASSERT_TRUE(LoadProgramSettings(IniStore(), p, kFonts));
    // No made-up company: the block starts empty and the logo off.
    EXPECT_EQ(p.CompanyLines, (std::array<std::string, 4>{}));
    EXPECT_FALSE(p.bUseLogo);
    EXPECT_FLOAT_EQ(p.LogoWidth, 0.5f);
    EXPECT_EQ(p.DefaultFont, "Arial");
    EXPECT_EQ(p.FixedFont, "Courier New");
    EXPECT_FLOAT_EQ(p.FixedFontSize, 8);
    EXPECT_EQ(p.Recent.MaxPriorIndex, 19);
    EXPECT_EQ(p.Recent.LastPriorIndex, -1);
    EXPECT_EQ(p.Recent.PriorProjects.size(), 20u);
}

TEST(ProgramSettings, Fonts) {
    ProgramSettings p;
    ASSERT_TRUE(LoadProgramSettings(Store("[General]\nDefaultFont=arial\n"), p, kFonts));
    EXPECT_EQ(p.DefaultFont, "Arial");  // case-sensitive: falls back
    ASSERT_TRUE(LoadProgramSettings(Store("[General]\nDefaultFont=Verdana\nFixedFont=Mono X\n"), p, kFonts));
    EXPECT_EQ(p.DefaultFont, "Verdana");
    EXPECT_EQ(p.FixedFont, "Mono X");  // not checked against the installed fonts
    ASSERT_TRUE(LoadProgramSettings(Store("[General]\nDefaultFont=Nope\n"), p, {"Zeta", "Beta"}));
    EXPECT_EQ(p.DefaultFont, "Zeta");  // no Arial: the first font
    EXPECT_EQ(p.FixedFont, "Zeta");
}

// Without "Arial" the default is the platform's general sans-serif font, never a symbol font that
// happens to sort first.
TEST(ProgramSettings, FallbackFontLeads) {
    const std::vector<std::string> installed = {"cmex10", "DejaVu Math TeX Gyre", "Serif Z", "DejaVu Sans"};
    const auto symbol = [](const std::string& f) { return f == "cmex10" || f == "DejaVu Math TeX Gyre"; };
    const struct {
        const char* sansSerif;
        const char* lead;
    } cases[] = {
        {"DejaVu Sans", "DejaVu Sans"},
        {"", "Serif Z"},  // no sans-serif font known: the first that draws letters
        {"cmex10", "Serif Z"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> fonts = FallbackFontFirst(installed, c.sansSerif, symbol);
        ASSERT_EQ(fonts.size(), installed.size()) << c.sansSerif;
        EXPECT_EQ(fonts.front(), c.lead) << c.sansSerif;
        ProgramSettings p;
        ASSERT_TRUE(LoadProgramSettings(Store("[General]\nDefaultFont=Arial\n"), p, fonts));
        EXPECT_EQ(p.DefaultFont, c.lead) << c.sansSerif;
    }
    std::vector<std::string> withArial = installed;
    withArial.push_back("Arial");
    EXPECT_EQ(ChooseDefaultFont(FallbackFontFirst(withArial, "DejaVu Sans", symbol)), "Arial");
    EXPECT_EQ(FallbackFontFirst({"cmex10"}, "", symbol), std::vector<std::string>{"cmex10"});
}

TEST(ProgramSettings, HistoryLength) {
    const struct {
        const char* value;
        int maxIndex;
    } cases[] = {{"1", 3}, {"0", 3},   {"x", 9} /* no number: the menu's 10 kept */,
                 {"2", 1}, {"25", 19}, {"20", 19},
                 {"5", 4}, {"2.5", 1}};
    for (const auto& c : cases) {
        ProgramSettings p;
        ASSERT_TRUE(LoadProgramSettings(Store(std::string("[PriorProjects]\nMaxHistory=") + c.value + "\n"),
                                        p, kFonts));
        EXPECT_EQ(p.Recent.MaxPriorIndex, c.maxIndex) << c.value;
        EXPECT_EQ(p.Recent.PriorProjects.size(), static_cast<size_t>(c.maxIndex + 1)) << c.value;
    }
}

// A history length no list can have is told with its place and leaves the menu's 10 entries, which the
// notice names; the recent projects and the other keys read on.
TEST(ProgramSettings, AHistoryBeyondItsRangeKeepsTheMenusTen) {
    for (const char* value : {"70000", "-40000", "123456789012345678901234567890"}) {
        IniStore store;
        ASSERT_TRUE(store.LoadText(std::string("[CompanyData]\nLine1=Ours\n[PriorProjects]\nMaxHistory=") +
                                       value + "\nProj1=/a/b.qxp\n",
                                   "/cfg/QX_NVL.ini"));
        ProgramSettings p;
        EXPECT_TRUE(LoadProgramSettings(store, p, kFonts)) << value;
        EXPECT_EQ(p.CompanyLines[0], "Ours");
        EXPECT_EQ(p.Recent.MaxPriorIndex, 9) << value;
        ASSERT_EQ(p.Recent.LastPriorIndex, 0) << value;
        EXPECT_EQ(p.Recent.PriorProjects[0], "/a/b.qxp");
        EXPECT_EQ(store.TakeNotes(), std::vector<std::string>{"line 4, section [PriorProjects], key "
                                                              "MaxHistory: " +
                                                              qx::QuotedPrefix(value) +
                                                              " is beyond the field's range; 10 is kept."});
    }
}

TEST(ProgramSettings, ShortEntriesSkippedAndSavedBack) {
    ProgramSettings p;
    ASSERT_TRUE(LoadProgramSettings(Store("[CompanyData]\nLogo_Use=-1\nLogoWidth=0.75\n[PriorProjects]\n"
                                          "MaxHistory=4\nProj1= /a.qxp \nProj2=ab\nProj3=/b.qxp\n"),
                                    p, kFonts));
    EXPECT_TRUE(p.bUseLogo);
    EXPECT_FLOAT_EQ(p.LogoWidth, 0.75f);
    EXPECT_EQ(p.Recent.LastPriorIndex, 1);
    EXPECT_EQ(p.Recent.PriorProjects[0], "/a.qxp");
    EXPECT_EQ(p.Recent.PriorProjects[1], "/b.qxp");

    p.bUseLogo = false;
    IniStore out;
    SaveProgramSettings(out, p);
    EXPECT_EQ(out.Text(),
              "[CompanyData]\r\nLine1=" + kDefaultCompanyLines[0] + "\r\nLine2=" + kDefaultCompanyLines[1] +
                  "\r\nLine3=" + kDefaultCompanyLines[2] + "\r\nLine4=" + kDefaultCompanyLines[3] +
                  "\r\nLogo_Use=False\r\nLogo_File=\r\nLogoWidth=0.75\r\n"
                  "[General]\r\nDefaultFont=Arial\r\nFixedFont=Courier New\r\nFixedFontSize=8\r\n"
                  "[PriorProjects]\r\nMaxHistory=4\r\nProj1=/a.qxp\r\nProj2=/b.qxp\r\n");
    ProgramSettings back;
    ASSERT_TRUE(LoadProgramSettings(out, back, kFonts));
    EXPECT_FALSE(back.bUseLogo);
}

// ---- Recent projects ------------------------------------------------------------------------------------

TEST(RecentProjects, AddMovesToFront) {
    RecentProjects r;
    r.Reset(3);
    std::string a = "  /p/a.qxp  ", b = "/p/b.qxp", c = "/p/c.qxp", d = "/p/d.qxp", e = "/p/e.qxp";
    QXPost_Module::AddRecentProject(r, a);
    EXPECT_EQ(a, "/p/a.qxp");  // trimmed in place
    QXPost_Module::AddRecentProject(r, b);
    QXPost_Module::AddRecentProject(r, c);
    EXPECT_EQ(r.PriorProjects, (std::vector<std::string>{c, b, a, ""}));
    EXPECT_EQ(r.LastPriorIndex, 2);

    std::string again = b;
    QXPost_Module::AddRecentProject(r, again);  // known: moves up, count stays
    EXPECT_EQ(r.PriorProjects, (std::vector<std::string>{b, c, a, ""}));
    EXPECT_EQ(r.LastPriorIndex, 2);
    QXPost_Module::AddRecentProject(r, again);  // already first: nothing changes
    EXPECT_EQ(r.PriorProjects, (std::vector<std::string>{b, c, a, ""}));

    QXPost_Module::AddRecentProject(r, d);
    QXPost_Module::AddRecentProject(r, e);  // full: the last drops out
    EXPECT_EQ(r.PriorProjects, (std::vector<std::string>{e, d, b, c}));
    EXPECT_EQ(r.LastPriorIndex, 3);

    std::string upper = "/P/E.QXP";  // another file in this file system
    QXPost_Module::AddRecentProject(r, upper);
    EXPECT_EQ(r.PriorProjects[0], upper);
    EXPECT_EQ(r.PriorProjects[1], e);

    std::string blank = "   ";
    QXPost_Module::AddRecentProject(r, blank);
    EXPECT_EQ(r.PriorProjects[0], upper);
}

// A project saved or opened by a relative path is listed from the root, so that the entry names it
// wherever the viewer starts next; paths from the root, of either separator or with a drive, stay.
TEST(RecentProjects, ARelativePathIsListedFromTheRoot) {
    RecentProjects r;
    r.Reset(3);
    std::string relative = " run/../set.qxp ";
    QXPost_Module::AddRecentProject(r, relative);
    const std::string absolute = (std::filesystem::current_path() / "set.qxp").string();
    EXPECT_EQ(r.PriorProjects[0], absolute);
    std::string same = absolute;
    QXPost_Module::AddRecentProject(r, same);
    EXPECT_EQ(r.LastPriorIndex, 0) << "the same entry";
    for (const char* path : {"set.qxp", "run/set.qxp", "./set.qxp", "..\\set.qxp"})
        EXPECT_TRUE(QXPost_Module::IsRelativePath(path)) << path;
    for (const char* path : {"", "/p/set.qxp", "\\p\\set.qxp", "C:\\p\\set.qxp", "c:set.qxp"})
        EXPECT_FALSE(QXPost_Module::IsRelativePath(path)) << path;
}

TEST(RecentProjects, LoweredMaximumKeepsListConsistent) {
    RecentProjects r;
    r.Reset(5);
    for (const char* p : {"/a", "/b", "/c", "/d", "/e"}) {
        std::string s = p;
        QXPost_Module::AddRecentProject(r, s);
    }
    r.MaxPriorIndex = 2;  // the menu shows fewer
    std::string f = "/f";
    QXPost_Module::AddRecentProject(r, f);
    EXPECT_EQ(r.PriorProjects, (std::vector<std::string>{"/f", "/e", "/d"}));
    EXPECT_EQ(r.LastPriorIndex, 2);
}

// ---- Viewer settings ------------------------------------------------------------------------------------

// A participant that counts its steps and notes the sections the store held when it loaded.
struct Probe {
    int loads = 0, defaults = 0, saves = 0;
    int sectionsAtLoad = -1;
    SettingsParticipant Participant() {
        SettingsParticipant p;
        p.load = [this](const IniStore& store) {
            ++loads;
            sectionsAtLoad = store.SectionCount();
            return Outcome::Ok();
        };
        p.defaults = [this](const IniStore&) { ++defaults; };
        p.save = [this](IniStore&) { ++saves; };
        return p;
    }
};

TEST(ViewerSettings, InitDefaultsThenKeys) {
    ViewerSettings s;
    ProgramSettings p;
    ParameterTable table;
    s.SegFixed = 1;
    s.bColorCells = true;
    s.BranchOffset = 7;
    IniStore store = Store(
        "[QX_NV]\nEditerPath=/opt/qx/editor\nQXEXEPath=/opt/qx/model\nMaxConstituents=40\n"
        "[Grid_Options]\nbColorCells=True\nBranchOffset=25\nSegWid_Exag=2.5\nSegLab=x\n"
        "[Color_Defaults]\nColor2=255\n[Calibration]\nDayDelta=\n");
    Probe probe;
    QXPrePro_Module::InitDefaults(
        store, {QXPrePro_Module::WorkingSettingsParticipant(s, p),
                QXPrePro_Module::ParameterTableParticipant(table, s), probe.Participant()});
    EXPECT_EQ(s.EditerPath, "/opt/qx/editor");
    EXPECT_EQ(s.QXEXEPath, "/opt/qx/model");
    EXPECT_EQ(s.MaxConstituents, 40);
    EXPECT_EQ(table.ConstituentCapacity(), 40);  // the parameter table holds 40 before any file is loaded
    EXPECT_EQ(probe.defaults, 1);
    EXPECT_EQ(probe.loads, 0);
    EXPECT_TRUE(s.bColorCells);
    EXPECT_FLOAT_EQ(s.BranchOffset, 25);
    EXPECT_DOUBLE_EQ(s.SegWid_Exag, 2.5);
    EXPECT_EQ(s.SegLab, 0);  // not a number: the default, and told
    EXPECT_EQ(store.TakeNotes(),
              std::vector<std::string>{
                  "line 9, section [Grid_Options], key SegLab: \"x\" is not a number; 0 is kept."});
    EXPECT_FLOAT_EQ(s.SegFixed, 2000);
    EXPECT_EQ(s.MaxLayers, 200);
    EXPECT_FLOAT_EQ(s.DayDelta, 0.25f);
    EXPECT_EQ(s.CellTypeColors[0], 8421504);
    EXPECT_EQ(s.CellTypeColors[2], 255);
    EXPECT_EQ(s.StartYear, QXPrePro_Module::CurrentYear());
    EXPECT_EQ(s.Grid_Label, 2);
    EXPECT_DOUBLE_EQ(s.VelocityMin, 0.00001);
}

TEST(ViewerSettings, SaveWritesEverySectionAndReadsBack) {
    TempDir dir;
    ViewerSettings s;
    ProgramSettings p;
    IniStore store;
    const fs::path path = dir.Path() / "cfg" / "QX_NVL.ini";  // the folder does not exist yet
    QXPrePro_Module::InitDefaults(store, {QXPrePro_Module::WorkingSettingsParticipant(s, p)});
    s.EditerPath = "/opt/editor";
    s.SegWid_Exag = 0.1;
    s.CellTypeColors[5] = 42;
    Probe probe;
    const SettingsParticipants parts = {ProgramSettingsParticipant(p, kFonts),
                                        QXPrePro_Module::WorkingSettingsParticipant(s, p),
                                        probe.Participant()};
    ASSERT_TRUE(QXPrePro_Module::SaveSettings(store, parts, path));
    EXPECT_EQ(store.SectionCount(), 0);
    EXPECT_EQ(probe.saves, 1);

    IniStore file;
    ASSERT_TRUE(file.LoadFile(path, false));
    std::vector<std::string> names;
    for (const IniSection& section : file.Sections()) names.push_back(section.Name());
    // The participants' sections in the participants' order.
    EXPECT_EQ(names, (std::vector<std::string>{"CompanyData", "General", "PriorProjects", "QX_NV",
                                               "Calibration", "Grid_Options", "Color_Defaults", "Config"}));
    EXPECT_EQ(file.GetValue("QX_NV", "DefaultFont"), "Arial");
    EXPECT_EQ(file.GetValue("Calibration", "DayDelta"), "0.25");
    EXPECT_EQ(file.GetValue("Grid_Options", "SegFixed"), "2000");
    EXPECT_EQ(file.GetValue("Grid_Options", "SegWid_Var"), "False");
    EXPECT_EQ(file.GetValue("Color_Defaults", "Color1"), "16777215");

    ViewerSettings back;
    ProgramSettings backProgram;
    IniStore again;
    const SettingsParticipants backParts = {ProgramSettingsParticipant(backProgram, kFonts),
                                            QXPrePro_Module::WorkingSettingsParticipant(back, backProgram)};
    ASSERT_TRUE(QXPrePro_Module::LoadSettings(again, backParts, path));
    QXPrePro_Module::InitDefaults(again, backParts);
    EXPECT_EQ(back.EditerPath, "/opt/editor");
    EXPECT_EQ(back.SegWid_Exag, 0.1);
    EXPECT_EQ(back.CellTypeColors[5], 42);
}

// The settings file is written at exit into the per-user folder, so a first start finds none: that
// is quiet, and every setting takes its default.
TEST(ViewerSettings, FirstStartWithoutAFileIsQuietAndKeepsDefaults) {
    TempDir dir;
    ProgramSettings p;
    IniStore store;
    Probe chart;
    const fs::path path = dir.Path() / "QX_NVL.ini";
    const Outcome status = QXPrePro_Module::LoadSettings(
        store, {ProgramSettingsParticipant(p, kFonts), chart.Participant()}, path);
    EXPECT_TRUE(status) << status.Message();
    EXPECT_EQ(chart.loads, 1);  // the chart defaults are still set up
    EXPECT_EQ(p.DefaultFont, "Arial");
}

// A history length beyond its range resets nothing: the keys after it, and the working settings, keep
// the file's values.
TEST(ViewerSettings, AHistoryBeyondItsRangeResetsNothing) {
    TempDir dir;
    const fs::path path = dir.Path() / "QX_NVL.ini";
    std::ofstream(path) << "[PriorProjects]\r\nMaxHistory=99999\r\n[QX_NV]\r\nMaxLayers=12\r\n";
    ViewerSettings s;
    ProgramSettings p;
    IniStore store;
    Probe before, after;
    const Outcome status = QXPrePro_Module::LoadSettings(
        store, {before.Participant(), ProgramSettingsParticipant(p, kFonts), after.Participant()}, path);
    EXPECT_TRUE(status) << status.Message();
    EXPECT_EQ(before.sectionsAtLoad, 2);
    EXPECT_EQ(after.sectionsAtLoad, 2);
    QXPrePro_Module::InitDefaults(store, {QXPrePro_Module::WorkingSettingsParticipant(s, p)});
    EXPECT_EQ(s.MaxLayers, 12);
    EXPECT_EQ(store.TakeNotes().size(), 1u);
}

// A settings file the user may not write: said to be left unwritten, and why, with no advice to save
// under another name (none would be read); the file keeps its content.
TEST(ViewerSettings, AReadOnlySettingsFileIsToldAsNotWritten) {
    TempDir dir;
    const fs::path path = dir.Path() / "QX_NVL.ini";
    std::ofstream(path) << "[QX_NV]\r\nMaxLayers=12\r\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ViewerSettings s;
    ProgramSettings p;
    IniStore store;
    const Outcome status =
        QXPrePro_Module::SaveSettings(store, {QXPrePro_Module::WorkingSettingsParticipant(s, p)}, path);
    EXPECT_EQ(status.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(
        status.Message(),
        "The settings were not written, so what this session changed in them is lost: " + path.string() +
            " is read-only, so it was not replaced. Make the file writable "
            "to save it.");
    EXPECT_EQ(status.Message().find("another name"), std::string::npos);
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[QX_NV]\r\nMaxLayers=12\r\n");
}

TEST(ViewerSettings, FailedSaveKeepsPreviousFile) {
    TempDir dir;
    const fs::path blocker = dir.Path() / "file";
    std::ofstream(blocker) << "x";
    IniStore store;
    // Its folder is a file.
    const Outcome status = QXPrePro_Module::SaveSettings(store, {}, blocker / "QX_NVL.ini");
    EXPECT_FALSE(status);
    EXPECT_NE(status.Message().find("Error saving INI file"), std::string::npos);
}

}  // namespace
