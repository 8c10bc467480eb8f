#include "ProjectFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ColourRamp.h"
#include "CommaLocale.h"
#include "SessionFiles.h"

using namespace SessionFiles;
namespace fs = std::filesystem;

namespace {

// Every group of options set away from its start value.
void SetOptions(ViewerSession& v) {
    ViewerSettings& s = v.Settings;
    ViewOptions& o = v.Options;
    s.StartYear = 1999;
    s.Grid_Active = false;
    s.Grid_Show = true;
    s.Grid_Label = 1;
    s.Anim_TimeStep = 0.125f;
    s.CompareTolerance = 6.5f;
    s.HWRM = 3.25f;
    s.HWRMUnits = 2;
    s.HWELUnits = 1;
    s.VerticalExag = 12.345678901234;
    s.ArrowSize = 0.2f;
    s.ScaleAuto = false;
    s.VelocityMin = 1.5e-7;
    s.WorldX = 512345.67;
    s.WorldY = 4567890.12;
    s.Opacity = 35;
    s.OpacityOutline = 80;
    s.GridInvalid = -99;
    o.Calibration.CompareUnits = {2, 1};
    o.Calibration.bUseCompareData = true;
    o.Calibration.bClipBottom = true;
    o.Calibration.bShowErrors = false;
    o.Calibration.ErrStats[3] = {"MAE:", false, 4};
    o.ProfileLimits = true;
    o.Array_Visualizer = 3;
    o.Vector = {true, 0.75f, 255, true, 0};
    o.Contour.LegendPrecisionOpt = 1;
    o.Contour.LegendPrecision = 3;
    o.Contour.LabelSpacing = 1.5f;
    o.Contour.FillContours = false;
    o.Contour.ShowLabels = false;
    o.Contour.MajorLine.LineColor = 4242;
    o.Contour.LabelText.TextSize = 9;
    o.Contour.PointPost.Series.MainSymbol.SymSize = 0.2f;
    o.Contour.PoolLine.LineThickness = 0.03f;
    o.MeasuredPost.ShowLabels = false;
    o.Contour.nSectors = 8;
    o.Contour.InvPower = 3.5f;
    o.Contour.nPts_Sector = 3;
    o.Contour.nXGrid = 41;
    o.Contour.nYGrid = 17;
    o.Kml = {17, 1234, 5678, true};
    o.TimeSeriesY.Title.Caption = "Temperature (C)";
    o.TimeSeriesY.MaxValue = 30;
    o.ProfileX.MinValue = -0.5;
    o.GeneralSeriesX.Title.Caption = "Chainage";
    o.SectionY.MajorInc = 2.5;
    v.Parameters.Row(2).Max = 28;
    v.Parameters.Row(2).Units = "deg C";
    v.Parameters.Row(5).Caption = "Salt";
    v.Parameters.Row(5).Precision = 3;
    DataSeries& series = v.Chart.SeriesChart.Series[3];
    series.nPoints = 5;
    series.Legend = "Observed";
    series.Show = true;
    series.WhichAxis = 1;
    series.MainStyle.MainLine.LineColor = 999;
    series.MainStyle.MainSymbol.SymSize = 0.3f;
    series.InvalidFlag = -1.5;
    series.Conv_Mult = 0.3048;
    series.Conv_Add = 32;
    v.Chart.Headings[1][0].Caption = "Heading one";
    v.Chart.Headings[1][1].TextBold = true;
}

void ExpectOptions(const ViewerSession& v) {
    const ViewerSettings& s = v.Settings;
    const ViewOptions& o = v.Options;
    EXPECT_EQ(s.StartYear, 1999);
    EXPECT_FALSE(s.Grid_Active);
    EXPECT_TRUE(s.Grid_Show);
    EXPECT_EQ(s.Grid_Label, 1);
    EXPECT_EQ(s.Anim_TimeStep, 0.125f);
    EXPECT_EQ(s.CompareTolerance, 6.5f);
    EXPECT_EQ(s.HWRM, 3.25f);
    EXPECT_EQ(s.HWRMUnits, 2);
    EXPECT_EQ(s.HWELUnits, 1);
    EXPECT_EQ(s.VerticalExag, 12.345678901234);  // doubles come back as doubles
    EXPECT_EQ(s.ArrowSize, 0.2f);
    EXPECT_FALSE(s.ScaleAuto);
    EXPECT_EQ(s.VelocityMin, 1.5e-7);
    EXPECT_EQ(s.WorldX, 512345.67);
    EXPECT_EQ(s.WorldY, 4567890.12);
    EXPECT_EQ(s.Opacity, 35);
    EXPECT_EQ(s.OpacityOutline, 80);
    EXPECT_EQ(s.GridInvalid, -99);
    EXPECT_EQ(o.Calibration.CompareUnits, (std::array<int16_t, 2>{2, 1}));
    EXPECT_TRUE(o.Calibration.bUseCompareData);
    EXPECT_TRUE(o.Calibration.bClipBottom);
    EXPECT_FALSE(o.Calibration.bShowErrors);
    EXPECT_EQ(o.Calibration.ErrStats[3].Label, "MAE:");
    EXPECT_FALSE(o.Calibration.ErrStats[3].Use);
    EXPECT_EQ(o.Calibration.ErrStats[3].Precision, 4);
    EXPECT_EQ(o.Calibration.ErrStats[0].Label, "Avg Err:");
    EXPECT_TRUE(o.ProfileLimits);
    EXPECT_EQ(o.Array_Visualizer, 3);
    EXPECT_TRUE(o.Vector.ShowWaterSurf);
    EXPECT_EQ(o.Vector.VectorScale, 0.75f);
    EXPECT_EQ(o.Vector.VectorColor, 255);
    EXPECT_TRUE(o.Vector.VectorFill);
    EXPECT_EQ(o.Contour.LegendPrecisionOpt, 1);
    EXPECT_EQ(o.Contour.LegendPrecision, 3);
    EXPECT_EQ(o.Contour.LabelSpacing, 1.5f);
    EXPECT_FALSE(o.Contour.FillContours);
    EXPECT_FALSE(o.Contour.ShowLabels);
    EXPECT_EQ(o.Contour.MajorLine.LineColor, 4242);
    EXPECT_EQ(o.Contour.LabelText.TextSize, 9);
    EXPECT_EQ(o.Contour.PointPost.Series.MainSymbol.SymSize, 0.2f);
    EXPECT_EQ(o.Contour.PoolLine.LineThickness, 0.03f);
    EXPECT_FALSE(o.MeasuredPost.ShowLabels);
    EXPECT_EQ(o.Contour.nSectors, 8);
    EXPECT_EQ(o.Contour.InvPower, 3.5f);
    EXPECT_EQ(o.Contour.nPts_Sector, 3);
    EXPECT_EQ(o.Contour.nXGrid, 41);
    EXPECT_EQ(o.Contour.nYGrid, 17);
    EXPECT_EQ(o.Kml.Zone, 17);
    EXPECT_EQ(o.Kml.GridBackColor, 1234);
    EXPECT_EQ(o.Kml.GridLineColor, 5678);
    EXPECT_TRUE(o.Kml.bGridTransparent);
    EXPECT_EQ(o.TimeSeriesY.Title.Caption, "Temperature (C)");
    EXPECT_EQ(o.TimeSeriesY.MaxValue, 30);
    EXPECT_EQ(o.ProfileX.MinValue, -0.5);
    EXPECT_EQ(o.GeneralSeriesX.Title.Caption, "Chainage");
    EXPECT_EQ(o.SectionY.MajorInc, 2.5);
    EXPECT_EQ(v.Parameters.Row(2).Max, 28);
    EXPECT_EQ(v.Parameters.Row(2).Units, "deg C");
    EXPECT_EQ(v.Parameters.Row(5).Caption, "Salt");
    EXPECT_EQ(v.Parameters.Row(5).Precision, 3);
    const DataSeries& series = v.Chart.SeriesChart.Series[3];
    EXPECT_EQ(series.nPoints, 5);
    EXPECT_EQ(series.Legend, "Observed");
    EXPECT_TRUE(series.Show);
    EXPECT_EQ(series.WhichAxis, 1);
    EXPECT_EQ(series.MainStyle.MainLine.LineColor, 999);
    EXPECT_EQ(series.MainStyle.MainSymbol.SymSize, 0.3f);
    EXPECT_EQ(series.InvalidFlag, -1.5);
    EXPECT_EQ(series.Conv_Mult, 0.3048);
    EXPECT_EQ(series.Conv_Add, 32);
    EXPECT_EQ(v.Chart.Headings[1][0].Caption, "Heading one");
    EXPECT_TRUE(v.Chart.Headings[1][1].TextBold);
}

TEST(ProjectFile, SaveAndOpenKeepEveryOption) {
    TempDir dir;
    const std::string project = (dir.Path() / "work.qxp").string();
    {
        Started s(dir);
        SetOptions(s.session);
        ASSERT_TRUE(s.session.SaveProject(project).IsOk());
    }
    Started s(dir);
    ASSERT_TRUE(s.session.OpenProject(project, {}).outcome.IsOk());
    ExpectOptions(s.session);

    // The same under a comma-decimal locale.
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma-decimal locale";
    const std::string again = (dir.Path() / "comma.qxp").string();
    ASSERT_TRUE(s.session.SaveProject(again).IsOk());
    const std::string text = ReadText(again);
    EXPECT_NE(text.find("Anim_TimeStep=0.125\r\n"), std::string::npos);
    EXPECT_NE(text.find("WorldY=4567890.12\r\n"), std::string::npos);
    Started t(dir);
    ASSERT_TRUE(t.session.OpenProject(again, {}).outcome.IsOk());
    ExpectOptions(t.session);
}

// The series and profile axes a project sets by hand survive the loading of its files (which clears
// slot 1 before it loads it): opened and saved unchanged, the project keeps them.
TEST(ProjectFile, ViewAxesSurviveTheLoadingOfTheProjectsFiles) {
    TempDir dir;
    const std::string file = Write(dir.Path() / "a.qxl", Content());
    const std::string project = (dir.Path() / "axes.qxp").string();
    {
        Started s(dir);
        ViewerSession& v = s.session;
        ASSERT_TRUE(v.Browse(1, file, {}).IsOk());
        for (ValueAxis* axis : {&v.Options.TimeSeriesX, &v.Options.TimeSeriesY, &v.Options.ProfileX,
                                &v.Options.ProfileY}) {
            axis->Auto = false;
            axis->MinValue = 2, axis->MaxValue = 9;
        }
        ASSERT_TRUE(v.SaveProject(project).IsOk());
    }
    const std::string written = ReadText(project);
    Started s(dir);
    ViewerSession& v = s.session;
    ASSERT_TRUE(v.OpenProject(project, {}).outcome.IsOk());
    ASSERT_TRUE(v.SlotLoaded(1));
    for (const ValueAxis* axis : {&v.Options.TimeSeriesX, &v.Options.TimeSeriesY, &v.Options.ProfileX,
                                  &v.Options.ProfileY}) {
        EXPECT_FALSE(axis->Auto);
        EXPECT_TRUE(axis->RangeSet);
        EXPECT_EQ(axis->MaxValue, 9);
    }
    ASSERT_TRUE(v.SaveProject(project).IsOk());
    EXPECT_EQ(ReadText(project), written);
    for (const char* key : {"[Time Series]", "[Profiles]"}) {
        const size_t at = written.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        const std::string section = written.substr(at, written.find("\r\n[", at + 1) + 2 - at);
        EXPECT_NE(section.find("XAxis_Auto=False\r\n"), std::string::npos) << section;
        EXPECT_NE(section.find("YAxis_Auto=False\r\n"), std::string::npos) << section;
    }
    // A slot cleared by hand still takes them back to automatic.
    v.ClearFile(1);
    EXPECT_TRUE(v.Options.ProfileX.Auto);
    EXPECT_FALSE(v.Options.ProfileY.RangeSet);
}

// The branch a view's axis range was set for is the project's: a project without the key (written before
// it was kept) leaves it unknown, whatever the project open before held.
TEST(ProjectFile, AnAxisRangeBelongsToTheBranchTheProjectNames) {
    TempDir dir;
    const std::string file = Write(dir.Path() / "a.qxl", Content());
    const std::string axes =
        "[QXLFile1]\r\nQXLFileName=a.qxl\r\nXAxis_Auto=False\r\nXAxis_MinValue=0\r\nXAxis_MaxValue=9\r\n"
        "YAxis_Auto=False\r\nYAxis_MinValue=50\r\nYAxis_MaxValue=100\r\n";
    WriteText(dir.Path() / "new.qxp", axes + "XAxis_Branch=2\r\nYAxis_Branch=3\r\n");
    WriteText(dir.Path() / "old.qxp", axes);
    Started s(dir);
    ViewerSession& v = s.session;
    ASSERT_TRUE(v.OpenProject((dir.Path() / "new.qxp").string(), {}).outcome.IsOk());
    EXPECT_EQ(v.Axes[1].KeptX.RangeBranch, 2);
    EXPECT_EQ(v.Axes[1].KeptY.RangeBranch, 3);
    EXPECT_EQ(v.Axes[1].KeptY.MaxValue, 100);
    ASSERT_TRUE(v.OpenProject((dir.Path() / "old.qxp").string(), {}).outcome.IsOk());
    EXPECT_EQ(v.Axes[1].KeptX.RangeBranch, 0);
    EXPECT_EQ(v.Axes[1].KeptY.RangeBranch, 0);
    EXPECT_EQ(v.Axes[1].KeptY.MaxValue, 100);
    // The reader itself, over axes that hold a branch: a key that is absent gives 0, not what was held.
    v.Axes[1].KeptX.RangeBranch = 2;
    v.Axes[1].KeptY.RangeBranch = 3;
    v.ProjectPath = (dir.Path() / "old.qxp").string();
    ASSERT_TRUE(QXPrePro_Module::ReadProject(v).IsOk());
    EXPECT_EQ(v.Axes[1].KeptX.RangeBranch, 0);
    EXPECT_EQ(v.Axes[1].KeptY.RangeBranch, 0);
}

TEST(ProjectFile, AbsentKeysTakeTheirDefaults) {
    TempDir dir;
    WriteText(dir.Path() / "bare.qxp", "[Config]\r\nDistanceUnits=1\r\n");
    Started s(dir);
    ViewerSession& v = s.session;
    v.Settings.WorldX = 5;
    v.Options.Kml.GridBackColor = 3;
    ASSERT_TRUE(v.OpenProject((dir.Path() / "bare.qxp").string(), {}).outcome.IsOk());
    EXPECT_TRUE(v.Settings.Grid_Show);    // shown unless the project says otherwise
    EXPECT_EQ(v.Settings.Grid_Label, 2);  // option 2
    EXPECT_TRUE(v.Settings.Grid_Active);
    EXPECT_EQ(v.Settings.Opacity, 100);
    EXPECT_EQ(v.Settings.WorldX, 0);
    EXPECT_EQ(v.Options.Kml.GridBackColor, General_Utilities::ColorWhite);
    EXPECT_EQ(v.Options.Kml.GridLineColor, General_Utilities::ColorGrey);
    EXPECT_EQ(v.Settings.GridInvalid, -9999);
    EXPECT_EQ(v.Options.Calibration.CompareUnits[0], 1);
    EXPECT_EQ(v.Settings.StartYear, QXPrePro_Module::CurrentYear());
}

// A project that is not there (a recent entry whose file was moved) is a failed open: it does not become
// the open project, so the next open asks nothing about saving it and no save writes an empty session
// under its name; the project open before stays open, and the recent list is as it was.
TEST(ProjectFile, AProjectThatIsNotThereIsNotOpened) {
    TempDir dir;
    const std::string file = Write(dir.Path() / "a.qxl", Content());
    const std::string project = (dir.Path() / "kept.qxp").string();
    const std::string gone = (dir.Path() / "gone.qxp").string();
    {
        Started s(dir);
        ASSERT_TRUE(s.session.Browse(1, file, {}).IsOk());
        ASSERT_TRUE(s.session.SaveProject(project).IsOk());
    }
    for (const bool projectOpen : {false, true}) {
        SCOPED_TRACE(projectOpen ? "a project open" : "none open");
        Started s(dir);
        ViewerSession& v = s.session;
        if (projectOpen) {
            ASSERT_TRUE(v.OpenProject(project, {}).outcome.IsOk());
        }
        const std::vector<std::string> recent = v.Program.Recent.PriorProjects;
        const ProjectOutcome missing = v.OpenProject(gone, {});
        EXPECT_EQ(missing.outcome.kind(), Outcome::Kind::FileError);
        ASSERT_EQ(missing.notices.size(), 1u);
        EXPECT_EQ(missing.notices[0].text, "The file [" + gone + "] does not exist!");
        EXPECT_EQ(v.ProjectPath, projectOpen ? project : std::string());
        EXPECT_EQ(v.StatusProject, projectOpen ? "Project: kept" : "Project: None");
        EXPECT_EQ(v.SlotLoaded(1), projectOpen);
        EXPECT_EQ(v.Program.Recent.PriorProjects, recent);
        // The next open, of a project that is there, goes ahead as any other.
        ASSERT_TRUE(v.OpenProject(project, {}).outcome.IsOk());
        EXPECT_EQ(v.ProjectPath, project);
        EXPECT_TRUE(v.SlotLoaded(1));
    }
}

// A number a project holds by hand-editing that is no number (or one beyond its field) is not read as 0:
// every number key, of records too, keeps its default and is told with the file, the line and the key.
// A damaged file tells the first few and how many more.
TEST(ProjectFile, ANumberThatIsNoNumberKeepsItsDefaultAndIsTold) {
    TempDir dir;
    const fs::path project = dir.Path() / "edited.qxp";
    WriteText(project,
              "[Config]\r\nGrid_Label=two\r\n[QXLFile1]\r\nYAxis_MaxValue=1OO\r\n[Vector_Plot]\r\n"
              "VerticalExag=10x\r\n[Parameters]\r\nParam2_Max=1x2\r\nParam2_Min=4\r\n[Coordinates]\r\n"
              "GridBackColor=white\r\nZone=99999999999\r\n[Line_Settings_1]\r\nThickness=thin\r\n");
    Started s(dir);
    ViewerSession& v = s.session;
    const float max = v.Parameters.Row(2).Max;
    const double yMax = v.Axes[1].KeptY.MaxValue;
    const int32_t zone = v.Options.Kml.Zone;
    const float thickness = v.Chart.SeriesChart.Series[1].MainStyle.MainLine.LineThickness;
    const ProjectOutcome opened = v.OpenProject(project.string(), {});
    ASSERT_TRUE(opened.outcome.IsOk()) << opened.outcome.Message();
    EXPECT_EQ(v.Settings.Grid_Label, 2);
    EXPECT_EQ(v.Axes[1].KeptY.MaxValue, yMax);
    EXPECT_EQ(v.Settings.VerticalExag, 10);
    EXPECT_EQ(v.Parameters.Row(2).Max, max);
    EXPECT_EQ(v.Parameters.Row(2).Min, 4);
    EXPECT_EQ(v.Options.Kml.GridBackColor, General_Utilities::ColorWhite);
    EXPECT_EQ(v.Options.Kml.Zone, zone);
    EXPECT_EQ(v.Chart.SeriesChart.Series[1].MainStyle.MainLine.LineThickness, thickness);
    const std::string at = "line ";
    ASSERT_EQ(opened.notices.size(), 1u);
    EXPECT_EQ(opened.notices[0].text,
              project.string() +
                  ", line 2, section [Config], key Grid_Label: \"two\" is not a number; 2 is kept.\n" + at +
                  "4, section [QXLFile1], key YAxis_MaxValue: \"1OO\" is not a number; " +
                  General_Utilities::ShortestText(yMax) + " is kept.\n" + at +
                  "12, section [Coordinates], key Zone: \"99999999999\" is beyond the field's range; " +
                  std::to_string(zone) + " is kept.\n" + at +
                  "11, section [Coordinates], key GridBackColor: \"white\" is not a number; 16777215 is "
                  "kept.\n" +
                  at + "6, section [Vector_Plot], key VerticalExag: \"10x\" is not a number; 10 is kept.\n" +
                  at + "8, section [Parameters], key Param2_Max: \"1x2\" is not a number; " +
                  General_Utilities::ShortestText(max) + " is kept.\n" + at +
                  "14, section [Line_Settings_1], key Thickness: \"thin\" is not a number; " +
                  General_Utilities::ShortestText(thickness) + " is kept.");

    // Twelve damaged values: eight told, and how many more.
    std::string many = "[Parameters]\r\n";
    for (int p = 0; p < 12; ++p) many += "Param" + std::to_string(p) + "_MajInt=x\r\n";
    WriteText(project, many);
    const ProjectOutcome again = v.OpenProject(project.string(), {});
    ASSERT_TRUE(again.outcome.IsOk());
    ASSERT_EQ(again.notices.size(), 1u);
    const std::string& text = again.notices[0].text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
    EXPECT_NE(text.find("key Param7_MajInt"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind('\n') + 1), "... and 4 more.");
}

TEST(ProjectFile, SavingKeepsWhatTheViewerDoesNotWrite) {
    TempDir dir;
    const fs::path project = dir.Path() / "kept.qxp";
    WriteText(project,
              "[Config]\r\nGrid_Label=0\r\nHand added=yes\r\n[My notes]\r\nline=first run\r\n"
              "[QXLFile1]\r\nBr7_ID=far branch\r\n");
    Started s(dir);
    ASSERT_TRUE(s.session.OpenProject(project.string(), {}).outcome.IsOk());
    s.session.Settings.Grid_Label = 1;
    ASSERT_TRUE(s.session.SaveProject(project.string()).IsOk());
    const std::string text = ReadText(project);
    // Keys already there keep their place and get the new value; the rest follows.
    EXPECT_EQ(text.rfind("[Config]\r\nGrid_Label=1\r\nHand added=yes\r\nStarting Year=", 0), 0u) << text;
    EXPECT_NE(text.find("[My notes]\r\nline=first run\r\n"), std::string::npos);
    EXPECT_NE(text.find("Br7_ID=far branch\r\n"), std::string::npos);
}

// A key line indented in front of a "[" once came back from the merge as a section header, moving
// every key after it into a bogus section: the reopened project lost its starting year.
TEST(ProjectFile, AHeaderLikeKeySurvivesTheMergeInItsSection) {
    TempDir dir;
    const fs::path project = dir.Path() / "kept.qxp";
    WriteText(project, "[Config]\r\n [x=1\r\nStarting Year=1987\r\n");
    Started s(dir);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(s.session.OpenProject(project.string(), {}).outcome.IsOk());
        EXPECT_EQ(s.session.Settings.StartYear, 1987) << "round " << round;
        ASSERT_TRUE(s.session.SaveProject(project.string()).IsOk());
    }
    EXPECT_EQ(ReadText(project).rfind("[Config]\r\n [x=1\r\nStarting Year=1987\r\n", 0), 0u)
        << ReadText(project);
}

TEST(ProjectFile, PathsRelativeToTheProjectFolder) {
    TempDir dir;
    const fs::path home = dir.Path() / "study";
    const std::string a = Write(home / "a.qxl", Content(1, "A"));
    const std::string b = Write(home / "run1" / "b.qxl", Content(2, "B"));
    const std::string outside = Write(dir.Path() / "other" / "c.qxl", Content(1, "C"));
    WriteText(home / "obs" / "profiles.dat", "t\n 2\nh\nh\n");
    {
        Started s(dir);
        ViewerSession& v = s.session;
        ASSERT_TRUE(v.Browse(1, a, {}).IsOk());
        ASSERT_TRUE(v.Browse(2, b, {}).IsOk());
        ASSERT_TRUE(v.Browse(3, outside, {}).IsOk());
        v.Settings.CompareFile = (home / "obs" / "profiles.dat").string();
        ASSERT_TRUE(v.SaveProject((home / "p.qxp").string()).IsOk());
    }
    const std::string text = ReadText(home / "p.qxp");
    EXPECT_NE(text.find("QXLFileName=a.qxl\r\n"), std::string::npos);
    EXPECT_NE(text.find("QXLFileName=./run1/b.qxl\r\n"), std::string::npos);
    EXPECT_NE(text.find("QXLFileName=" + outside + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("CompareFile=./obs/profiles.dat\r\n"), std::string::npos);

    // Moved together with its files, the project still finds them.
    const fs::path moved = dir.Path() / "moved";
    fs::rename(home, moved);
    Started s(dir);
    ViewerSession& v = s.session;
    ASSERT_TRUE(v.OpenProject((moved / "p.qxp").string(), {}).outcome.IsOk());
    EXPECT_EQ(v.Slot[1].PathBox, (moved / "a.qxl").string());
    EXPECT_EQ(v.Slot[2].PathBox, (moved / "run1" / "b.qxl").string());
    EXPECT_EQ(v.Slot[3].PathBox, outside);
    EXPECT_EQ(v.Settings.CompareFile, (moved / "obs" / "profiles.dat").string());

    // Saved elsewhere, the paths are relative to the new folder.
    ASSERT_TRUE(v.SaveProject((moved / "run1" / "q.qxp").string()).IsOk());
    EXPECT_NE(ReadText(moved / "run1" / "q.qxp").find("QXLFileName=b.qxl\r\n"), std::string::npos);
}

TEST(ProjectFile, SeriesEntries) {
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    SeriesList& list = v.Chart.SeriesChart.Series;
    list[1].nPoints = 0;
    list[1].MainStyle.MainLine.LineColor = 11;
    list[2].nPoints = 1;
    list[3].nPoints = 2;
    list[3].MainStyle.MainLine.LineColor = 33;
    list[3].MainStyle.MainSymbol.SymSize = 0.25f;
    list[3].Conv_Mult = 2;
    list[3].InvalidFlag = -5;
    const fs::path project = dir.Path() / "series.qxp";
    ASSERT_TRUE(v.SaveProject(project.string()).IsOk());
    const std::string text = ReadText(project);
    EXPECT_EQ(text.find("[Line_Settings_1]"), std::string::npos);  // entries with 0 or 1 points are left out
    EXPECT_EQ(text.find("[Line_Settings_2]"), std::string::npos);
    EXPECT_NE(text.find("[Line_Settings_3]\r\nLegend=Active Edit Bth\r\n"), std::string::npos);

    ASSERT_TRUE(v.OpenProject(project.string(), {}).outcome.IsOk());
    // Entry 4 is not in the file: it keeps the style in force (the start values here, no settings file
    // having been written), not entry 3's.
    EXPECT_EQ(list[4].MainStyle.MainLine.LineColor, General_Utilities::Palette16[3]);
    EXPECT_EQ(list[4].MainStyle.MainSymbol.SymSize, 0.1f);
    EXPECT_EQ(list[4].InvalidFlag, -999);
    EXPECT_EQ(list[4].Conv_Mult, 1);
    EXPECT_EQ(list[3].MainStyle.MainLine.LineColor, 33);
    EXPECT_EQ(list[3].MainStyle.MainSymbol.SymSize, 0.25f);
    EXPECT_EQ(list[3].Conv_Mult, 2);
    EXPECT_EQ(list[3].InvalidFlag, -5);
    EXPECT_FALSE(list[4].Show);

    IniStore store;
    ASSERT_TRUE(
        store.LoadText("[Line_Settings_2]\nShow=yes\nSymbol_Size=0.4\n[Contour_Plot]\nFillContours=True\n"));
    QXPrePro_Module::ApplyProject(v, store);
    EXPECT_TRUE(list[2].Show);
    EXPECT_EQ(list[2].MainStyle.MainSymbol.SymSize, 0.4f);
    EXPECT_TRUE(v.Options.Contour.FillContours);
}

// A project without line settings (as most are) leaves the ten series lines of the settings file as
// they were, through the open and the exit that saves them again.
TEST(ProjectFile, AProjectWithoutLineSettingsKeepsTheSeriesLines) {
    TempDir dir;
    std::string settings;
    for (int n = 1; n <= 10; ++n)
        settings += "[Line_Settings" + std::to_string(n) + "]\r\nColor=" + std::to_string(1000 + n) +
                    "\r\nThickness=0.03\r\nStyle=" + std::to_string(n % 3) + "\r\n";
    WriteText(dir.Path() / "config" / "QX_NVL.ini", settings);
    Started s(dir);
    ViewerSession& v = s.session;
    const fs::path project = dir.Path() / "plain.qxp";
    WriteText(project, "[Config]\r\nStarting Year=2005\r\n");
    ASSERT_TRUE(v.OpenProject(project.string(), {}).outcome.IsOk());
    for (int n = 1; n <= 10; ++n) {
        const LineStyle& line = v.Chart.SeriesChart.Series[static_cast<size_t>(n)].MainStyle.MainLine;
        EXPECT_EQ(line.LineColor, 1000 + n) << n;
        EXPECT_EQ(line.LinePattern, n % 3) << n;
        EXPECT_FLOAT_EQ(line.LineThickness, 0.03f) << n;
    }
    ASSERT_TRUE(v.Exit());
    const std::string saved = ReadText(dir.Path() / "config" / "QX_NVL.ini");
    EXPECT_NE(saved.find("[Line_Settings2]\r\nColor=1002\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[Line_Settings10]\r\nColor=1010\r\n"), std::string::npos);
}

TEST(ProjectFile, ContourOptionsReadAndWriteBackByteForByte) {
    // A project with contour options away from their defaults, some at their limits, in forms other
    // than the writer's (blanks, "no", "-1", a half to round); saved over itself it must come out as
    // the file beside it, which holds what earlier releases wrote for it.
    const fs::path data = fs::path(QX_SOURCE_DIR) / "tests" / "viewer" / "session" / "data";
    TempDir dir;
    Started s(dir);
    ViewerSession& v = s.session;
    const fs::path project = dir.Path() / "contour.qxp";
    WriteText(project, ReadText(data / "contour_options.qxp"));
    v.ProjectPath = project.string();
    const Outcome read = QXPrePro_Module::ReadProject(v);
    ASSERT_TRUE(read.IsOk()) << read.Message();
    EXPECT_FALSE(read.HasWarning()) << read.Message();
    EXPECT_EQ(v.Options.Contour.nXGrid, 40);
    EXPECT_EQ(v.Options.Contour.nYGrid, 1000);
    EXPECT_EQ(v.Options.Contour.InvPower, 0.1f);
    EXPECT_EQ(v.Options.Contour.BottomLine.LineThickness, 0.05f);
    EXPECT_EQ(v.Options.MeasuredPost.Series.MainSymbol.SymColor, 65280);
    ASSERT_TRUE(QXPrePro_Module::WriteProject(v).IsOk());
    EXPECT_EQ(ReadText(project), ReadText(data / "contour_options_saved.qxp"));
}

TEST(ProjectFile, ContourOptionsOutsideTheirLimitsAreToldAndKept) {
    TempDir dir;
    const fs::path project = dir.Path() / "limits.qxp";
    WriteText(project,
              "[Contour_Plot]\r\nnXGrid=1\r\nInvPower=0\r\nnSectors=12\r\nLabelSpacing=lots\r\n"
              "LegendPrecisionOpt=-1\r\n");
    Started s(dir);
    ViewerSession& v = s.session;
    const ProjectOutcome opened = v.OpenProject(project.string(), {});
    ASSERT_TRUE(opened.outcome.IsOk()) << opened.outcome.Message();
    // One notice, a line for each refused value, naming the line, the section and the key, the file named
    // once, at its head.
    ASSERT_EQ(opened.notices.size(), 1u);
    EXPECT_EQ(
        opened.notices[0].text,
        project.string() +
            ", line 5, section [Contour_Plot], key LabelSpacing: \"lots\" is not from 0.01 to 100; 2 is "
            "kept.\nline 3, section [Contour_Plot], key InvPower: \"0\" is not greater than 0 and at most "
            "16; "
            "2 is kept.\nline 2, section [Contour_Plot], key nXGrid: \"1\" is not from 2 to 1000; 21 is "
            "kept.");
    const Contour_Module::ContourSettings& c = v.Options.Contour;
    EXPECT_EQ(c.nXGrid, 21);
    EXPECT_EQ(c.InvPower, 2);
    EXPECT_EQ(c.LabelSpacing, 2);
    EXPECT_EQ(c.nSectors, 12);
    EXPECT_EQ(c.LegendPrecisionOpt, 1);  // True as a Boolean writer stores it: the fixed format

    // Saved, the project holds the values in force, which read back without a word.
    ASSERT_TRUE(v.SaveProject(project.string()).IsOk());
    const std::string text = ReadText(project);
    EXPECT_EQ(text.rfind("[Contour_Plot]\r\nnXGrid=21\r\nInvPower=2\r\nnSectors=12\r\nLabelSpacing=2\r\n"
                         "LegendPrecisionOpt=1\r\n",
                         0),
              0u)
        << text;
    EXPECT_TRUE(v.OpenProject(project.string(), {}).notices.empty());
}

}  // namespace
