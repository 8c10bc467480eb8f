#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CalibrationPages.h"
#include "CalibrationSummary.h"
#include "ColourRamp.h"
#include "Formatting.h"
#include "HeadwaterChart.h"
#include "ModelDays.h"
#include "RecordingChart.h"
#include "ViewsFixture.h"

using namespace Calibration;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The views' file (records of days 1000 to 1002.5, every half day): temperature 10 + r in every cell of
// record r; constituent 3 (row and position 5) 50 + r; the switched-off constituent 2 (position 4)
// holds 999, which no comparison may read. Measured columns: temperature, constituent 3 and
// constituent 4 (no values at all). Profiles, model days of 2000 (day 1 is 1 January 2000):
//   A  day 1001.0, segment 3: temperature 13.2, constituent 53
//   B  day 1002.0, segment 4: temperature 13.5, no constituent
//   C  day 1000.0, segment 3: no temperature, constituent 51
struct CalibrationFixture {
    ViewsFixture f{[](int p, int, int, int64_t r) {
        return p == 2 ? 10.0f + static_cast<float>(r)
               : p == 5 ? 50.0f + static_cast<float>(r)
               : p == 4 ? 999.0f
                        : 1.0f;
    }};
    CompareData data;
    ParameterTable table;
    ScratchFolder output;
    std::vector<std::string> questions;
    bool answer = true;

    CalibrationFixture() {
        data.columnRow = {2, 5, 6};
        data.defaultRow = 2;
        data.baseDate = General_Utilities::ModelDayZero(2000);
        data.missing = -9999.0f;
        data.loaded = true;
        const float none = -9999.0f;
        Add(1001.0, "12.5", 3, {13.2f, 53.0f, none});
        Add(1002.0, "7", 4, {13.5f, none, none});
        Add(1000.0, "3.25", 3, {none, 51.0f, none});
        table.Row(2).Caption = "Temperature";
        table.Row(5).Caption = "DO";
        table.Row(6).Caption = "ALG";
    }
    // A profile of two depths (1 m and 1.5 m) with the same values.
    void Add(double day, const std::string& station, int segment, std::vector<float> values) {
        MeasuredProfile p;
        p.branch = 1;
        p.station = station;
        p.segment = segment;
        p.date = data.baseDate + day;
        p.depth = {1.0f, 1.5f};
        p.value = values;
        p.value.insert(p.value.end(), values.begin(), values.end());
        data.profiles.push_back(std::move(p));
    }
    ComputeRequest Request(float toleranceHours = 12, std::vector<size_t> selected = {0, 1, 2}) {
        ComputeRequest r;
        r.reader = &f.reader;
        r.data = &data;
        r.table = &table;
        r.toleranceHours = toleranceHours;
        r.selected = std::move(selected);
        r.outputFolder = output.Path();
        r.tryNextPeriod = [this](const std::string& q) {
            questions.push_back(q);
            return answer;
        };
        return r;
    }
    std::string ComparisonFile() const { return output.File(kComparisonFileName); }
};

const char* const kRule = "------------------------------";
const char* const kHeadings = "   RM\t      Date    \t  Br \t   Seg  \tJDAY_D\tJDAY_M\t  Err\r\n";
const char* const kTabs = "  \t\t\t\t\t\t\t";

std::string Heading(const std::string& name) {
    return std::string(kRule) + " " + name + " " + kRule + "\r\n\r\n" + kHeadings;
}
std::string SummaryLines(const std::string& mean) {
    return std::string(kTabs) + "  ----------\r\n" + kTabs + mean + "\r\n\r\n";
}

}  // namespace

// A pairs with the record at the upper end of its tolerance, each of its three candidates lowering the
// error; B's candidates at the lower end and the next tie, and the earlier record stays. C has no
// temperature: the question, Yes, and C is listed nowhere. The statistics list each parameter's
// profiles with their mean, the constituent read from its own block (error 0, not 999's), and "NA"
// for the parameter without values; the pages take A, B and A again, each under its parameter. A
// record's day stands in "7.2" beside the measured day (1001.50, 1001.00). A's second temperature is
// -999, the measured data's missing mark: it is no measurement.
TEST(CalibrationCompute, PairsListsAndWritesByTheRules) {
    CalibrationFixture c;
    c.data.profiles[0].value[3] = -999.0f;
    const Loaded<Calibration::Summary> run = Compute(c.Request());
    ASSERT_TRUE(run) << run.outcome.Message();
    const Calibration::Summary& s = run.value;
    EXPECT_EQ(s.bestRecord, (std::vector<int64_t>{3, 3, -1}));
    ASSERT_EQ(c.questions.size(), 1u);
    EXPECT_EQ(c.questions[0], "Did not find any Temperature calibration data for 2002-09-26 00:00!  Try Next Period?");

    const std::string a = "  12.50\t 2002-09-27 0000\t  1\t      3\t1001.00\t";
    const std::string b = "   7.00\t 2002-09-28 0000\t  1\t      4\t1002.00\t";
    EXPECT_EQ(s.statisticsText, Heading("Temperature") + a + "1001.50\t   0.200\r\n" + b +
                                    "1001.50\t   0.500\r\n" + SummaryLines("   0.350") + Heading("DO") + a +
                                    "1001.50\t   0.000\r\n" + SummaryLines("   0.000") + Heading("ALG") +
                                    SummaryLines("     NA"));
    const std::string group = "\r\nDepth\tModel\tData\tAbsErr\r\n\r\n";
    const std::string comparison = a + "1000.50\t   2.200" + group + a + "1001.00\t   1.200" + group + a +
                                   "1001.50\t   0.200" + group + b + "1001.50\t   0.500" + group + "\r\n";
    EXPECT_EQ(s.comparisonText + "\r\n", comparison);
    EXPECT_EQ(ReadAll(c.ComparisonFile()), comparison);
    EXPECT_EQ(s.comparisonPath, c.ComparisonFile());

    EXPECT_EQ(s.plotList, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(s.plotColumn, (std::vector<int>{0, 0, 1}));  // A's second entry plots the constituent
    EXPECT_EQ(s.plottedColumn, 0);
    EXPECT_EQ(s.pages, 1);
    ASSERT_EQ(s.columns.size(), 3u);
    EXPECT_EQ(s.columns.at({1, 0}).record, 3);
    EXPECT_EQ(s.columns.at({1, 0}).values[2], 13.0f);
    EXPECT_EQ(s.columns.at({0, 1}).values[2], 53.0f);  // read from the constituent's block
    EXPECT_FLOAT_EQ(s.bestError[0], 0.0f);  // the error of A's last listing (the constituent)
    ASSERT_EQ(s.plotError.size(), 3u);
    EXPECT_FLOAT_EQ(s.plotError[0], 13.2f - 13.0f);
    EXPECT_FLOAT_EQ(s.plotError[1], 0.5f);
    EXPECT_FLOAT_EQ(s.plotError[2], 0.0f);
}

// The record paired is the one of the smallest mean absolute error, which here is not the one of the
// smallest root mean square error. Profile D, day 1000.5 at segment 4, measures 10, 10 and 14 at three
// depths; records 0, 1 and 2 hold 10, 11 and 12 throughout: mean absolute errors 1.33, 1.67 and 2,
// root mean square errors 2.31, 1.91 and 2.
TEST(CalibrationCompute, PairsByTheMeanAbsoluteError) {
    CalibrationFixture c;
    MeasuredProfile d;
    d.branch = 1;
    d.station = "9";
    d.segment = 4;
    d.date = c.data.baseDate + 1000.5;
    d.depth = {1.0f, 1.25f, 1.5f};
    d.value = {10, 51, -9999, 10, 51, -9999, 14, 51, -9999};
    c.data.profiles = {d};
    const Loaded<Calibration::Summary> run = Compute(c.Request(12, {0}));
    ASSERT_TRUE(run) << run.outcome.Message();
    EXPECT_EQ(run.value.bestRecord, std::vector<int64_t>{0});
    EXPECT_NEAR(run.value.bestError[0], 4.0 / 3.0, 1e-5);
}

// Tolerance 0 takes only a record of the profile's own day: B pairs with record 4, A with record 2.
TEST(CalibrationCompute, ToleranceZeroTakesTheSameDayOnly) {
    CalibrationFixture c;
    const Loaded<Calibration::Summary> run = Compute(c.Request(0, {0}));
    ASSERT_TRUE(run) << run.outcome.Message();
    EXPECT_EQ(run.value.bestRecord, (std::vector<int64_t>{2, 4, -1}));
    EXPECT_FLOAT_EQ(run.value.bestError[1], 0.5f);
}

namespace {

// A linkage file of one branch written from `content` into a folder of its own, opened for reading,
// with the compare options of measured files in model days of 2021, kilometres and metres.
struct OneBranchRun {
    ScratchFolder folder;
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;
    CompareOptions options;
    CompareData data;
    ParameterTable table;

    explicit OneBranchRun(const LinkageContent& content) {
        const std::string path = folder.File("run.qxl");
        LinkageWriter::WriteFile(path, content);
        LinkageFile::Load(path, {}, file);
        if (file) reader.Open(file);
        options.distanceUnits = options.depthUnits = 1;
        options.year = 2021;
        options.branchMouthRM = {0, 0};
        table.Row(2).Caption = "Temperature";
    }
    bool Opened() const { return file && reader.IsOpen(); }
    // Temperature alone, each profile within an hour of a record.
    ComputeRequest Request() {
        ComputeRequest request;
        request.reader = &reader;
        request.data = &data;
        request.table = &table;
        request.toleranceHours = 1;
        request.selected = {0};
        request.outputFolder = folder.Path();
        return request;
    }
};

}  // namespace

// A measured date is the model's day of it: day 1 is 1 January 00:00, so a profile read from a compare
// file as measured on 2021-04-14 at 09:30 is day 104.396 of 2021. Of two records a day apart, at
// 103.396 (temperature 10) and 104.396 (temperature 20), it pairs with the second within an hour, and
// its statistics line says so.
TEST(CalibrationCompute, AMeasuredDatePairsWithTheRecordOfItsModelDay) {
    LinkageContent content = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{3}}, 5, 2));
    content.jday = [](int64_t r) { return static_cast<float>(103.0 + static_cast<double>(r) + 9.5 / 24); };
    content.value = [](int p, int, int, int64_t r) { return p == 2 ? 10.0f + 10.0f * static_cast<float>(r) : 1.0f; };
    OneBranchRun a(content);
    ASSERT_TRUE(a.Opened());
    ASSERT_TRUE(MeasuredData::LoadCompareText("april.dat", "t\n 2\nh\nh\n1, 0, 2021-04-14, 09:30, 1.0, 20\n", *a.file,
                                              a.options, a.data));
    ASSERT_EQ(a.data.profiles.size(), 1u);
    EXPECT_NEAR(a.data.profiles[0].date - a.data.baseDate, 104 + 9.5 / 24, 1e-9);

    const Loaded<Calibration::Summary> run = Compute(a.Request());
    ASSERT_TRUE(run) << run.outcome.Message();
    EXPECT_EQ(run.value.bestRecord, std::vector<int64_t>{1});
    EXPECT_NE(run.value.statisticsText.find(" 2021-04-14 0930\t  1\t"), std::string::npos) << run.value.statisticsText;
    EXPECT_NE(run.value.statisticsText.find("\t 104.40\t"), std::string::npos) << run.value.statisticsText;
}

// Both days of a statistics line stand in "7.2", as scripts that read the files by columns expect:
// records at days 125, 125.1 (held as 125.0999985) and 08:00 of day 125 give " 125.00", " 125.10"
// and " 125.33", never the shortest texts "125", "125.1" and "125.333336". The same fields in the
// comparison file and in the detail file's profile lines.
TEST(CalibrationCompute, TheDaysStandInSevenColumnsWithTwoDecimals) {
    LinkageContent content = LinkageWriter::MakeContent(OneWaterBody({BranchPlan{3}}, 5, 3));
    content.jday = [](int64_t r) { return r == 0 ? 125.0f : r == 1 ? 125.1f : 125.0f + 8.0f / 24; };
    OneBranchRun a(content);
    ASSERT_TRUE(a.Opened());
    ASSERT_TRUE(MeasuredData::LoadCompareText(
        "days.dat", "t\n 2\nh\nh\n1, 0, 125, 1.0, 20\n1, 0, 125.1, 1.0, 20\n1, 0, 125.333333, 1.0, 20\n", *a.file,
        a.options, a.data));
    ASSERT_EQ(a.data.profiles.size(), 3u);
    ComputeRequest request = a.Request();  // each profile pairs with the record of its own time only
    request.detail = true;
    const Loaded<Calibration::Summary> run = Compute(request);
    ASSERT_TRUE(run) << run.outcome.Message();
    ASSERT_EQ(run.value.bestRecord, (std::vector<int64_t>{0, 1, 2}));
    for (const char* days : {"\t 125.00\t 125.00\t", "\t 125.10\t 125.10\t", "\t 125.33\t 125.33\t"}) {
        EXPECT_NE(run.value.statisticsText.find(days), std::string::npos) << days << "\n" << run.value.statisticsText;
        EXPECT_NE(run.value.comparisonText.find(days), std::string::npos) << days << "\n" << run.value.comparisonText;
    }
    for (const char* days : {"  125.00  125.00\n", "  125.10  125.10\n", "  125.33  125.33\n"})
        EXPECT_NE(run.value.detailText.find(days), std::string::npos) << days << "\n" << run.value.detailText;
}

// No ends Compute at once and writes nothing; a file without any profile of the default parameter
// writes a comparison file of one line end and aborts.
TEST(CalibrationCompute, NoAndNoDataEndCompute) {
    CalibrationFixture c;
    c.answer = false;
    const Loaded<Calibration::Summary> declined = Compute(c.Request());
    EXPECT_TRUE(declined.outcome.IsCancelled());
    EXPECT_FALSE(std::filesystem::exists(c.ComparisonFile()));

    c.answer = true;
    c.data.profiles.erase(c.data.profiles.begin(), c.data.profiles.begin() + 2);
    const Loaded<Calibration::Summary> none = Compute(c.Request());
    EXPECT_EQ(none.outcome.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(none.outcome.Message(), "Did not find any Temperature calibration data for any period!  Aborting!");
    EXPECT_EQ(ReadAll(c.ComparisonFile()), "\r\n");
}

// Nothing selected still pairs and writes the comparison file, with no statistics and no pages.
TEST(CalibrationCompute, NothingSelectedPairsOnly) {
    CalibrationFixture c;
    const Loaded<Calibration::Summary> run = Compute(c.Request(12, {}));
    ASSERT_TRUE(run);
    EXPECT_EQ(run.value.statisticsText, "");
    EXPECT_EQ(run.value.pages, 0);
    EXPECT_EQ(run.value.bestRecord[0], 3);
}

// A comparison file that cannot be written is told, naming it, and the statistics go on; the detail
// file holds its header, then per comparison the profile's line, the table and the closing mean.
TEST(CalibrationCompute, UnwritableComparisonFileAndTheDetailFile) {
    CalibrationFixture c;
    std::filesystem::create_directory(c.ComparisonFile());  // a folder where the file should go
    ComputeRequest request = c.Request(12, {1});
    request.detail = true;
    const Loaded<Calibration::Summary> run = Compute(request);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run.outcome.HasWarning());
    EXPECT_NE(run.outcome.Message().find(c.ComparisonFile()), std::string::npos) << run.outcome.Message();
    EXPECT_EQ(run.value.comparisonPath, "");
    EXPECT_NE(run.value.statisticsText.find("   0.000\r\n"), std::string::npos);

    const std::string detail = run.value.detailText;
    EXPECT_EQ(detail, ReadAll(c.output.File("ComputeDetail.dat")));
    EXPECT_EQ(detail.rfind("# RI_Daza3.7\n# Ymod = WaterSurf - Depth(iSta, j)\n", 0), 0u);
    const std::string line =
        "2002-09-27 0000 1001.00 1001.50\n" + std::string(ProfileComparison::kDetailHeader) + "\n";
    EXPECT_NE(detail.find("\n\n" + line), std::string::npos) << detail;
    EXPECT_EQ(detail.substr(detail.size() - 71), std::string(65, ' ') + "0.000\n");
    EXPECT_EQ(detail.find('\r'), std::string::npos);
}

TEST(CalibrationPages, CountsLabelsAndAxisRules) {
    for (const auto& [entries, pages] : std::vector<std::pair<size_t, int>>{{0, 0}, {1, 1}, {8, 1}, {9, 2}, {17, 3}})
        EXPECT_EQ(PageCount(entries), pages) << entries;
    for (const auto& [step, decimals] : std::vector<std::pair<double, int>>{
             {2, 0}, {2.5, 1}, {0.5, 2}, {0.01, 3}, {0.005, 3}, {0.001, 5}, {1e-5, 6}, {1e-7, 8}})
        EXPECT_EQ(LabelDecimalsFor(step), decimals) << step;

    CalibrationFixture c;
    c.data.profiles[2].date = c.data.profiles[0].date + 0.4;  // C at A's segment on A's day
    EXPECT_EQ(PanelLabel(c.data, 0), " 1, Seg:3  2002-09-27 00:00");
    EXPECT_EQ(PanelLabel(c.data, 2), " 3, Seg:3  2002-09-27 09:36");
    EXPECT_EQ(PanelLabel(c.data, 1), "Seg:4  2002-09-28");

    ValueAxis y;
    y.Auto = false;
    ApplyElevationBoxes(y, "100", "90", "2");
    EXPECT_EQ(y.MaxValue, 100);
    EXPECT_EQ(y.MinValue, 90);
    EXPECT_EQ(y.MinorInc, 1);
    EXPECT_TRUE(y.RangeSet);
    ApplyElevationBoxes(y, "95", "95", "1");  // equal texts: automatic
    EXPECT_TRUE(y.Auto);

    // The table keeps its direction; the elevation axis takes the styles but keeps its title.
    ParameterRow reversed;
    reversed.Max = 0;
    reversed.Min = 30;
    ValueAxis x, edited;
    edited.MaxValue = 25;
    edited.MinValue = 5;
    edited.MajorInc = 5;
    edited.MinorInc = 1;
    edited.Title.Caption = "Temp";
    edited.Title.TextSize = 14;
    y.Title.Caption = "Elevation (m)";
    StoreValueAxis(edited, x, y, reversed);
    EXPECT_EQ(reversed.Max, 5);
    EXPECT_EQ(reversed.Min, 25);
    EXPECT_EQ(reversed.MajInt, -5);
    EXPECT_EQ(y.Title.Caption, "Elevation (m)");
    EXPECT_EQ(y.Title.TextSize, 14);
}

// The page draws every listed panel from what Compute kept: the model column of the paired record and
// the measured values, without reading the file (the reader is closed first).
TEST(CalibrationPages, DrawsFromWhatComputeKept) {
    CalibrationFixture c;
    Loaded<Calibration::Summary> run = Compute(c.Request());
    ASSERT_TRUE(run);
    c.f.reader.Close();
    const PanelModel model = ModelOfPanel(*c.f.file, 3, run.value.columns.at({0, 0}));
    ASSERT_FALSE(model.values.empty());
    for (float v : model.values) EXPECT_EQ(v, 13.0f);
    for (float e : model.elevations) EXPECT_LT(e, run.value.columns.at({0, 0}).surface);

    c.table.Row(2).Max = 20;
    c.table.Row(2).MajInt = 5;
    c.table.Row(5).Min = 40;
    c.table.Row(5).Max = 60;
    c.table.Row(5).MajInt = 10;
    ValueAxis x, y;
    x.LabelDecimals = -999;
    PageSettings settings;
    settings.xAxis = &x;
    settings.yAxis = &y;
    settings.table = &c.table;
    PageInput input{c.f.file.get(), &c.data, &run.value, &settings};
    RecordingChart recording;
    recording.page.LeftMargin = 1;
    recording.page.bShowBorder = false;
    recording.chart.State.OutputState = Plotting_Module::PlotOutputState::Metafile;
    const Outcome drawn = DrawPage(recording.chart, recording.picture, input, 1);
    EXPECT_TRUE(drawn) << drawn.Message();
    const auto m = recording.End();
    ASSERT_TRUE(m);
    const auto count = [&m](const QString& text) {
        int n = 0;
        for (const Plotting_Module::MetaRecord& r : m->Records())
            n += r.kind == Plotting_Module::MetaRecord::Kind::Text && r.text.contains(text);
        return n;
    };
    EXPECT_EQ(x.Title.Caption, "Temperature");  // taken from the table at the first panel
    EXPECT_EQ(x.MaxValue, 20);                  // the constituent's panel leaves the axis as it is
    EXPECT_TRUE(x.RangeSet && y.RangeSet);
    // Each panel plots the parameter of its entry: two temperature panels, then A's constituent.
    EXPECT_EQ(count("Temperature"), 2);
    EXPECT_EQ(count("DO"), 1);
    EXPECT_EQ(count("60"), 1);  // the constituent's axis reaches 60
    EXPECT_EQ(count("Abs Err: "), 3);
    EXPECT_EQ(count("Abs Err: 0.20"), 1);
    EXPECT_EQ(count("Abs Err: 0.50"), 1);
    EXPECT_EQ(count("Abs Err: 0.00"), 1);
    EXPECT_EQ(count("Seg:3  2002-09-27"), 2);
    EXPECT_EQ(count("Seg:4  2002-09-28"), 1);
    EXPECT_EQ(recording.page.LeftMargin, 1.0f);  // the margins are back
}

// Elevation labels seven characters wide ("1150.00") and a 12 pt title: each panel leaves the room they
// need on its left, so that every upright title stands left of its labels and clear of the page border
// and the panel before, which end at the column's start (the exported page: 9 in, no margins, columns
// every 2.2 in from 0.1 in).
TEST(CalibrationPages, ElevationTitlesStandClearOfLabelsAndBorder) {
    CalibrationFixture c;
    Loaded<Calibration::Summary> run = Compute(c.Request());
    ASSERT_TRUE(run);
    ValueAxis x, y;
    y.Auto = false;
    y.RangeSet = true;
    y.MinValue = 1000, y.MaxValue = 1250, y.MajorInc = 25;
    y.LabelDecimals = 2;
    y.Title.Caption = "Elevation (m)";
    y.Title.TextSize = 12;
    PageSettings settings;
    settings.xAxis = &x;
    settings.yAxis = &y;
    settings.table = &c.table;
    settings.elevationMax = "1250";
    settings.elevationMin = "1000";
    settings.elevationStep = "25";
    PageInput input{c.f.file.get(), &c.data, &run.value, &settings};
    RecordingChart recording;
    recording.chart.State.OutputState = Plotting_Module::PlotOutputState::Metafile;
    Plotting_Module::Chart& chart = recording.chart;
    const PageLayout l =
        LayoutPage(kExportWidth, kExportHeight, 0, 0, 0, 0, false, 0.2, ElevationRoom(chart, input));
    for (int column = 0; column < kPageColumns; ++column) {
        const Plotting_Module::AxisLayout axis = Plotting_Module::LayoutYAxis(
            l.PanelLeft(0, column), 1, l.panelHeight, y, 0, 1.0, -1, chart.AxisContextForTarget());
        double titleFarEdge = 1e9, labelsLeft = 1e9;
        for (const Plotting_Module::AxisStep& step : axis.steps) {
            if (step.kind != Plotting_Module::AxisStep::Kind::Label) continue;
            TextStyle label = step.label;
            const Plotting_Module::TextExtent size = chart.MeasureText(label);
            if (label.Caption == "Elevation (m)")
                titleFarEdge = step.x1 - size.height;  // turned upright, its height lies left of its place
            else
                labelsLeft = std::min(labelsLeft, step.x1 - size.width);  // right-aligned at their place
        }
        ASSERT_LT(titleFarEdge, 1e9);
        EXPECT_GE(titleFarEdge, 0.1 + column * l.columnPitch) << column;
        EXPECT_LT(titleFarEdge + 0.1, labelsLeft) << column;
    }
    EXPECT_GT(l.leftRoom, 0.5);
    EXPECT_NEAR(l.PanelLeft(0, 1) + l.panelWidth + 0.1, 0.1 + 2 * l.columnPitch, 1e-9);

    // The page drawn so: every title whole on the page and left of its labels.
    ASSERT_TRUE(DrawPage(chart, recording.picture, input, 1));
    const auto m = recording.End();
    ASSERT_TRUE(m);
    std::vector<const Plotting_Module::MetaRecord*> titles, labels;
    for (const Plotting_Module::MetaRecord& r : m->Records()) {
        if (r.kind != Plotting_Module::MetaRecord::Kind::Text) continue;
        if (r.text == "Elevation (m)") titles.push_back(&r);
        if (r.text == "1150.00") labels.push_back(&r);
    }
    ASSERT_EQ(titles.size(), 3u);
    ASSERT_EQ(labels.size(), 3u);
    const auto byX = [](const Plotting_Module::MetaRecord* a, const Plotting_Module::MetaRecord* b) {
        return a->origin.x < b->origin.x;
    };
    std::sort(titles.begin(), titles.end(), byX);
    std::sort(labels.begin(), labels.end(), byX);
    for (size_t i = 0; i < titles.size(); ++i) {
        EXPECT_GE(titles[i]->origin.x - m->Font(titles[i]->font).height, 0) << i;
        EXPECT_LT(titles[i]->origin.x, labels[i]->origin.x) << i;
    }
}

// A measured date before the first record takes the first record, one after the last the last one, and
// one between two records their interpolation; of equal differences the earlier stays the largest.
TEST(HeadwaterComparison, InterpolatesAndKeepsTheEarlierLargest) {
    ViewsFixture f;
    const double base = General_Utilities::ModelDayZero(2000);
    const float first = f.content.surface(2, 0), last = f.content.surface(2, ViewsFixture::kRecords - 1);
    HeadwaterData h;
    // A point in the last interval, on the model's line, is interpolated there too (delta 0).
    h.date = {base + 999.0, base + 1000.25, base + 1002.25, base + 1005.0};
    const float between = (f.content.surface(2, 0) + f.content.surface(2, 1)) / 2;
    const float inLast = General_Utilities::Interpolate(1002.25, 1002.0, f.content.surface(2, 4), 1002.5,
                                                        f.content.surface(2, 5));
    ASSERT_NE(inLast, last);
    h.elevation = {first - 1.0f, between, inLast, last + 1.0f};
    const Loaded<HeadwaterResult> r = CompareHeadwaters(f.reader, h, 2, 2000);
    ASSERT_TRUE(r) << r.outcome.Message();
    EXPECT_NEAR(r.value.averageDelta, 2.0 / 4.0, 3e-5);
    EXPECT_NEAR(r.value.largestDelta, 1.0, 1e-5);
    EXPECT_EQ(r.value.largestDate, base + 999.0);
    EXPECT_EQ(r.value.notes[0], "Average Absolute Delta: 0.500");
    // Half the points outside the model's period: they are told.
    EXPECT_EQ(r.outcome.Message(),
              "2 of the 4 measured elevations lie outside the model's period (2002-09-26 00:00 to 2002-09-28 "
              "12:00): they are compared with the model's first or last record.");
    EXPECT_EQ(r.value.notes[1], " Maximum Surface Delta: 1.000");
    EXPECT_EQ(r.value.notes[2], "   @ Date:  999.00,  2002-09-25 00:00");
    ASSERT_EQ(r.value.modelDates.size(), static_cast<size_t>(ViewsFixture::kRecords));
    EXPECT_EQ(r.value.modelDates[1], base + 1000.5);

    SeriesChartState chart;
    EXPECT_EQ(FillHeadwaterSeries(chart, r.value, 2), 7);
    EXPECT_EQ(chart.Series[6].Legend, "Measured");
    EXPECT_EQ(chart.Series[7].Legend, "Seg:  2");
    EXPECT_EQ(chart.Series[6].MainStyle.MainLine.LineColor, General_Utilities::ColorBlue);
    EXPECT_EQ(chart.Series[7].MainStyle.MainLine.LineColor, General_Utilities::ColorRed);
    for (const int s : {kMeasuredSeries, kModelSeries}) {
        EXPECT_EQ(chart.Series[static_cast<size_t>(s)].MainStyle.MainLine.LineThickness, 0.02f) << s;
        EXPECT_TRUE(chart.Series[static_cast<size_t>(s)].InUse && chart.Series[static_cast<size_t>(s)].Show)
            << s;
    }
    EXPECT_EQ(chart.Series[6].nPoints, 4);
    EXPECT_EQ(chart.Series[7].XValues[1], base + 1000.0);
    EXPECT_TRUE(chart.bSeriesXIsDate && chart.SeriesDateAxis.Auto);
    EXPECT_EQ(chart.SeriesAxes[0].Title.Caption, "Elevation (meters)");
    // The series text writes dates whatever the switch said before.
    chart.bSeriesXIsDate = false;
    const std::string text = Plot_Series_Module::SeriesText(chart.Series, 7, base, base + 2000, true);
    EXPECT_NE(text.find("25-Sep-2002 00:00"), std::string::npos) << text;

    // Fewer than half outside is no news; nothing overlapping is said so.
    HeadwaterData most = h;
    most.date.erase(most.date.begin());
    most.elevation.erase(most.elevation.begin());
    const Loaded<HeadwaterResult> within = CompareHeadwaters(f.reader, most, 2, 2000);
    EXPECT_TRUE(within.outcome.IsOk() && !within.outcome.HasWarning()) << within.outcome.Message();
    h.date = {base + 900.0, base + 901.0};
    h.elevation = {first, first};
    EXPECT_EQ(
        CompareHeadwaters(f.reader, h, 2, 2000).outcome.Message(),
        "None of the 2 measured elevations lies within the model's period (2002-09-26 00:00 to 2002-09-28 "
        "12:00): nothing overlaps, and every difference is taken from the model's first or last record.");
    h.date.resize(1);
    h.elevation.resize(1);
    EXPECT_EQ(CompareHeadwaters(f.reader, h, 2, 2000).outcome.Message(), "Not enough measured points to compare!");
}

// A headwater elevation written as -999 or less is no water level, in feet as in metres: the point is
// left out of the differences, the statistics and the chart, and the fourth note says how many. Just
// above the mark is a value. The other points lie on the model's line (delta about 0), so one mark
// taken as a level would show as a difference of hundreds of metres.
TEST(HeadwaterComparison, AMarkedElevationIsLeftOut) {
    ViewsFixture f;
    const double base = General_Utilities::ModelDayZero(2000);
    const auto text = [&f](int units, const std::string& marked) {
        std::string t = "Headwater\nDay Elevation\n---\n";
        for (int r = 0; r < 4; ++r) {
            const double level = f.content.surface(2, r) * (units == 0 ? 3.281 : 1.0);
            t += General_Utilities::FormatFixed(1000.0 + 0.5 * r, 2, 0) + "  " +
                 (r == 2 ? marked : General_Utilities::FormatFixed(level, 5, 0)) + "\n";
        }
        return t;
    };
    const struct {
        int units;
        const char* marked;
        size_t leftOut;
    } cases[] = {{1, "-999", 1}, {1, "-5000", 1}, {1, "-998.9", 0}, {0, "-999", 1}, {0, "-999.5", 1}, {0, "-998.9", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.units) + " " + c.marked);
        HeadwaterData h;
        ASSERT_TRUE(MeasuredData::LoadHeadwaterText("h.npt", text(c.units, c.marked), 2000, c.units, h));
        ASSERT_EQ(h.date.size(), 4u);  // the reader keeps the mark as a value
        const Loaded<HeadwaterResult> r = CompareHeadwaters(f.reader, h, 2, 2000);
        ASSERT_TRUE(r) << r.outcome.Message();
        EXPECT_EQ(r.value.leftOut, c.leftOut);
        EXPECT_EQ(r.value.measuredDates.size(), 4 - c.leftOut);
        SeriesChartState chart;
        FillHeadwaterSeries(chart, r.value, 2);
        EXPECT_EQ(chart.Series[kMeasuredSeries].nPoints, static_cast<int>(4 - c.leftOut));
        if (c.leftOut == 0) {
            EXPECT_GT(std::fabs(r.value.largestDelta), 300);
            EXPECT_EQ(r.value.notes[3], "");
            continue;
        }
        EXPECT_NEAR(r.value.averageDelta, 0, 1e-4);
        EXPECT_NEAR(r.value.largestDelta, 0, 1e-4);
        EXPECT_EQ(r.value.notes[0], "Average Absolute Delta: 0.000");
        EXPECT_EQ(r.value.notes[3], "   Left out: 1 of 4 measured elevations, -999 or less (missing)");
        EXPECT_EQ(std::count(r.value.measuredDates.begin(), r.value.measuredDates.end(), base + 1001.0), 0);
    }

    // Fewer than two points left: not enough, and the refusal says why.
    HeadwaterData h;
    ASSERT_TRUE(MeasuredData::LoadHeadwaterText("h.npt", "h\nh\nh\n1000 -999\n1000.5 93.5\n1001 -9999\n", 2000, 1, h));
    EXPECT_EQ(CompareHeadwaters(f.reader, h, 2, 2000).outcome.Message(),
              "Not enough measured points to compare!\nLeft out: 2 of 3 measured elevations, -999 or less (missing).");
}

TEST(HeadwaterComparison, DateTicksFollowTheirUnit) {
    const double d = General_Utilities::DateSerial(2005, 1, 15) + 0.3;
    EXPECT_EQ(DateTicks(d, d + 70, "m", 1),
              (std::vector<double>{General_Utilities::DateSerial(2005, 2, 1), General_Utilities::DateSerial(2005, 3, 1)}));
    EXPECT_EQ(DateTicks(d, d + 1, "d", 1), (std::vector<double>{General_Utilities::DateSerial(2005, 1, 16)}));
    const std::vector<double> weeks = DateTicks(d, d + 14, "ww", 1);
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(General_Utilities::FormatDate(weeks[0], "yyyy-mm-dd"), "2005-01-16");  // a Sunday
    EXPECT_EQ(DateTicks(d, d + 0.25, "h", 2).size(), 3u);
    EXPECT_EQ(DateTicks(d, d + 1e6, "d", 1).size(), 1000u);
}
