// The settings file end to end: the data layer's procedures with the chart engine's participants.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "StyleRecordsSettings.h"
#include "TempDir.h"
#include "ViewerSettings.h"

namespace fs = std::filesystem;

namespace {

// Gathers one session's settings store, records, font list and participants, together with the
// file path that Start remembers and Exit writes back to.
struct Viewer {
    IniStore store;
    ViewerSettings settings;
    ProgramSettings program;
    ChartSettings chart;
    std::vector<std::string> fonts = {"Arial", "Courier New"};
    // Built in the constructor from the records and the font list declared above it. Declaration
    // order makes those members exist before the participants are made, so this field must stay
    // below them.
    SettingsParticipants participants;
    fs::path path;

    // The settings file's parts as the session lists them, without those of the views.
    Viewer()
        : participants{General_Utilities::ProgramSettingsParticipant(program, fonts),
                       Plotting_Module::PlotDefaultsParticipant(chart, program, fonts),
                       QXPrePro_Module::WorkingSettingsParticipant(settings, program),
                       Plotting_Module::SeriesLinesParticipant(chart, program)} {}
    // Returns the outcome of the load alone. InitDefaults runs afterwards whatever that outcome
    // was, so a missing file still leaves every participant with its defaults.
    Outcome Start(const fs::path& file) {
        path = file;
        Outcome s = QXPrePro_Module::LoadSettings(store, participants, path);
        QXPrePro_Module::InitDefaults(store, participants);
        return s;
    }
    // Writes to the path set by Start, so Start must be called first.
    Outcome Exit() { return QXPrePro_Module::SaveSettings(store, participants, path); }
};

// Reads the file into a fresh store and lists its section names in the store's order. A failed
// load is recorded as a test failure, and the list is then returned empty.
std::vector<std::string> SectionNames(const fs::path& file) {
    IniStore store;
    EXPECT_TRUE(store.LoadFile(file, false));
    std::vector<std::string> names;
    for (const IniSection& s : store.Sections()) names.push_back(s.Name());
    return names;
}

// The QX_Tools folder is never created here, so a passing Exit shows that saving makes the missing
// folder.
TEST(ChartSettings, FirstStartWritesCompleteFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "QX_Tools" / "QX_NVL.ini";
    Viewer v;
    EXPECT_TRUE(v.Start(file));  // no file yet on a first start: quiet
    EXPECT_EQ(v.chart.SeriesChart.Series.size(), 11u);
    EXPECT_EQ(v.chart.Headings[4][2].TextSize, 14);  // headings got the template
    EXPECT_TRUE(v.chart.WorkingValueAxis.Auto);
    EXPECT_EQ(v.chart.WorkingValueAxis.LabelDecimals, -999);
    ASSERT_TRUE(v.Exit());
    // Thirteen named sections come first, then Line_Settings1 to Line_Settings10. That makes ten
    // line sections, although the chart holds 11 series.
    std::vector<std::string> expected = {
        "CompanyData",       "General",          "PriorProjects",   "General_Plot", "PlotBorder",
        "ValueAxisDefaults", "DateAxisDefaults", "LogAxisDefaults", "QX_NV",        "Calibration",
        "Grid_Options",      "Color_Defaults",   "Config"};
    for (int n = 1; n <= 10; ++n) expected.push_back("Line_Settings" + std::to_string(n));
    EXPECT_EQ(SectionNames(file), expected);

    // The second start finds everything, the plot defaults included.
    Viewer again;
    EXPECT_TRUE(again.Start(file));
    // A separate store reads the written file directly, so the check covers what was saved rather
    // than what the second session holds.
    IniStore written;
    ASSERT_TRUE(written.LoadFile(file, false));
    EXPECT_EQ(written.GetValue("LogAxisDefaults", "Grid1_LineColor"), "8421504");
}

TEST(ChartSettings, PlotLabelsTakeEffectButAreNotWritten) {
    TempDir dir;
    const fs::path file = dir.Path() / "QX_NVL.ini";
    // Opened in binary so the CRLF line ends reach the file exactly as written.
    std::ofstream(file, std::ios::binary) << "[PlotLabels]\r\nPlotLabel0_FontName=Courier New\r\n"
                                             "PlotLabel1_FontSize=9\r\nPlotLabel1_FontBold=True\r\n";
    Viewer v;
    ASSERT_TRUE(v.Start(file));
    // PlotLabel0 and PlotLabel1 set Headings[1][0] and Headings[1][1]. Headings[2] is not named in
    // the file and keeps Arial.
    EXPECT_EQ(v.chart.Headings[1][0].TextFont, "Courier New");
    EXPECT_FLOAT_EQ(v.chart.Headings[1][1].TextSize, 9);
    EXPECT_TRUE(v.chart.Headings[1][1].TextBold);
    EXPECT_EQ(v.chart.Headings[2][0].TextFont, "Arial");
    ASSERT_TRUE(v.Exit());
    const std::vector<std::string> names = SectionNames(file);
    EXPECT_EQ(std::find(names.begin(), names.end(), "PlotLabels"), names.end());
}

TEST(ChartSettings, UserLineStylesAndFontsSurviveRestart) {
    TempDir dir;
    const fs::path file = dir.Path() / "QX_NVL.ini";
    {
        Viewer v;
        v.Start(file);
        v.chart.SeriesChart.Series[3].MainStyle.MainLine.LineColor = 4242;
        v.chart.SeriesChart.Series[3].MainStyle.MainLine.LineThickness = 0.05f;
        v.program.DefaultFont = "Courier New";
        v.program.DefaultColor = 99;
        v.chart.Plot.ValueAxisDefaults.Title.TextSize = 11;
        std::string project = "/data/run/p.qxp";
        QXPost_Module::AddRecentProject(v.program.Recent, project);
        ASSERT_TRUE(v.Exit());
    }
    Viewer v;
    ASSERT_TRUE(v.Start(file));
    EXPECT_EQ(v.chart.SeriesChart.Series[3].MainStyle.MainLine.LineColor, 4242);
    EXPECT_FLOAT_EQ(v.chart.SeriesChart.Series[3].MainStyle.MainLine.LineThickness, 0.05f);
    // This series was not edited, so its legend shows that the unchanged series keep their
    // defaults across the restart.
    EXPECT_EQ(v.chart.SeriesChart.Series[1].Legend, "Generated from Cross Section Data");
    EXPECT_EQ(v.program.DefaultFont, "Courier New");
    EXPECT_EQ(v.program.DefaultColor, 99);
    EXPECT_FLOAT_EQ(v.chart.Plot.ValueAxisDefaults.Title.TextSize, 11);
    EXPECT_EQ(v.program.Recent.PriorProjects[0], "/data/run/p.qxp");
}

}  // namespace
