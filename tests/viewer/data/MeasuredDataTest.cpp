#include "MeasuredData.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <future>
#include <random>
#include <span>
#include <sstream>

#include "CommaLocale.h"
#include "Formatting.h"
#include "LinkageWriter.h"
#include "SeriesFiles.h"
#include "Unprivileged.h"

namespace {

using LinkageWriter::Load;

// Water body 1: branch 1 (segments 2..6) and its tributary branch 2 (9..11); water body 2: branch 3
// (14..17).
GridPlan Plan() {
    GridPlan plan;
    plan.waterBodies = {{BranchPlan{5, 0, 1}, BranchPlan{3, 1, 3}}, {BranchPlan{4, 0, 1}}};
    plan.kmx = 6;
    plan.numActive = 1;
    plan.records = 2;
    return plan;
}

const char* kHead = "Synthetic profiles\n 2 3\nBR  RM  DATE  TIME  DEPTH  TEMP  TRACER\n------\n";

CompareOptions Metres() {
    CompareOptions options;
    options.distanceUnits = 1;
    options.depthUnits = 1;
    options.year = 2005;
    return options;
}

TEST(CompareFile, ReadsProfilesStationsAndUnits) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    // Branch 1's segments 6, 5, 4, 3, 2 span 0..1060, ..2110, ..3150, ..4180, ..5200 m upstream of its mouth.
    CompareOptions miles;
    miles.year = 2005;
    miles.branchMouthRM = {0, 10};
    CompareData data;
    ASSERT_TRUE(MeasuredData::LoadCompareText(
        "profiles.dat", std::string(kHead) + "1, 12.5, 2005-06-01, 10:30, 2.0, 18.5, 1.25\n", *file, miles,
        data));
    EXPECT_TRUE(data.loaded);
    EXPECT_EQ(data.title, "Synthetic profiles");
    EXPECT_EQ(data.columnRow, (std::vector<int>{2, 3}));
    EXPECT_EQ(data.defaultRow, 2);
    ASSERT_EQ(data.profiles.size(), 1u);
    const MeasuredProfile& p = data.profiles[0];
    EXPECT_EQ(p.branch, 1);
    EXPECT_EQ(p.station, "12.5");  // as written
    EXPECT_EQ(p.segment, 3);       // 2.5 miles, about 4023 m, above the mouth
    EXPECT_DOUBLE_EQ(p.date, General_Utilities::DateSerial(2005, 6, 1) + 10.5 / 24);
    ASSERT_EQ(p.DepthCount(), 1u);
    EXPECT_NEAR(p.depth[0], 0.6096, 1e-4);  // 2 ft
    EXPECT_EQ(data.Value(p, 0, 0), 18.5f);
    EXPECT_EQ(data.Value(p, 0, 1), 1.25f);
}

TEST(CompareFile, ProfileBoundariesAndEdgeCases) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    struct Case {
        const char* name;
        const char* head;
        const char* lines;
        std::vector<size_t> depths;  // per profile
        std::vector<int> segments;
        const char* warning = "";  // what the load says besides
    };
    const Case cases[] = {
        {"a day number: depth in field 4", kHead, "1 500 135.25 3 18 1\n", {1}, {6}},
        {"times 0.0005 day apart: one profile",
         kHead,
         "1 500 135.25 1 18 1\n1 500 135.2505 2 17 1\n",
         {2},
         {6}},
        {"times 0.002 day apart: two profiles",
         kHead,
         "1 500 135.25 1 18 1\n1 500 135.252 2 17 1\n",
         {1, 1},
         {6, 6}},
        {"a new station", kHead, "1 500 135.25 1 18 1\n1 2000 135.25 1 17 1\n", {1, 1}, {6, 5}},
        {"beyond the upstream end",
         kHead,
         "1 9000 135.25 1 18 1\n1 9000 135.25 2 18 1\n",
         {2},
         {1},
         "profiles.dat, line 5: the station \"9000\" lies outside branch 1 (9000 m from its downstream end, "
         "which spans 0 to 5200 m): its profile is placed on segment 1. Check the branch's downstream "
         "location and the distance units."},
        {"below the mouth",
         kHead,
         "1 -5 135.25 1 18 1\n",
         {1},
         {1},
         "line 5: the station \"-5\" lies outside"},
        {"the upstream end itself", kHead, "1 5200 135.25 1 18 1\n", {1}, {1}, "\"5200\" lies outside"},
        {"just below it", kHead, "1 5199.9 135.25 1 18 1\n", {1}, {2}},
        {"the first line at distance and time 0", kHead, "1 0 0 1 18 1\n1 0 0 2 17 1\n", {2}, {6}},
        {"the same distance on another branch",
         kHead,
         "1 500 135.25 1 18 1\n3 500 135.25 1 17 1\n",
         {1, 1},
         {6, 17}},
        {"blank lines are passed over", kHead, "1 500 135.25 1 18 1\n\n   \n1 500 135.25 2 18 1\n", {2}, {6}},
        {"no temperature column", "t\n 3 5\nh\nh\n", "2 100 1 1 5 6\n", {1}, {11}},
    };
    for (const Case& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("profiles.dat", std::string(c.head) + c.lines,
                                                             *file, Metres(), data);
        ASSERT_TRUE(status) << c.name << ": " << status.Message();
        if (*c.warning)
            EXPECT_NE(status.Message().find(c.warning), std::string::npos)
                << c.name << ": " << status.Message();
        else
            EXPECT_FALSE(status.HasWarning()) << c.name << ": " << status.Message();
        ASSERT_EQ(data.profiles.size(), c.depths.size()) << c.name;
        for (size_t n = 0; n < c.depths.size(); ++n) {
            EXPECT_EQ(data.profiles[n].DepthCount(), c.depths[n]) << c.name;
            EXPECT_EQ(data.profiles[n].segment, c.segments[n]) << c.name;
        }
    }
    CompareData data;
    ASSERT_TRUE(
        MeasuredData::LoadCompareText("p.dat", "t\n 3 5\nh\nh\n2 100 1 1 5 6\n", *file, Metres(), data));
    EXPECT_EQ(data.defaultRow, 3);
    EXPECT_DOUBLE_EQ(data.profiles[0].date, General_Utilities::DateSerial(2005, 1, 1));  // model day 1
    // Without a temperature column the first column is shown first, a velocity too.
    ASSERT_TRUE(
        MeasuredData::LoadCompareText("p.dat", "t\n 1 0\nh\nh\n2 100 1 1 5 6\n", *file, Metres(), data));
    EXPECT_EQ(data.defaultRow, 1);
}

TEST(CompareFile, EmptyValuesHoldTheMissingMark) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    CompareOptions options = Metres();
    options.gridInvalid = -999.0f;
    CompareData data;
    ASSERT_TRUE(MeasuredData::LoadCompareText(
        "p.dat", std::string(kHead) + "1,500,135.25,1,,4\n1,500,135.25,2,7\n", *file, options, data));
    ASSERT_EQ(data.profiles.size(), 1u);
    EXPECT_EQ(data.Value(data.profiles[0], 0, 0), -999.0f);
    EXPECT_EQ(data.Value(data.profiles[0], 0, 1), 4.0f);
    EXPECT_EQ(data.Value(data.profiles[0], 1, 0), 7.0f);
    EXPECT_EQ(data.Value(data.profiles[0], 1, 1), -999.0f);  // a field the line does not have
}

TEST(CompareFile, FailuresNameTheLineAndKeepWhatWasRead) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    std::string manyProfiles = kHead, deepProfile = kHead;
    for (int n = 0; n <= 1000; ++n) manyProfiles += "1 500 " + std::to_string(100 + n) + " 1 18 1\n";
    for (int n = 0; n <= 200; ++n) deepProfile += "1 500 100 " + std::to_string(n) + " 18 1\n";
    std::string wide = "t\n";
    for (int n = 0; n < 26; ++n) wide += " 2";
    wide += "\nh\nh\n";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
        size_t profilesKept;
    };
    const Case cases[] = {
        {"a depth that is no number", std::string(kHead) + "1 500 100 1 18 1\n1 500 100 deep 18 1\n",
         "line 6: the depth \"deep\" is not a number.", 1},
        {"a value that is no number", std::string(kHead) + "1 500 100 1 1O 1\n", "line 5: the value \"1O\"",
         1},
        {"a branch of another grid", std::string(kHead) + "4 500 100 1 18 1\n",
         "line 5: branch \"4\" is not a branch of grid.qxl", 0},
        {"no branch", std::string(kHead) + ",500,100,1,18\n", "line 5: the branch \"\" is not a number", 0},
        {"a bad time", std::string(kHead) + "1 500 2005-06-01 noon 1 18\n",
         "line 5: the time \"noon\" after the date \"2005-06-01\" is not a time of day.", 0},
        // A date and its time in one field: the message quotes that field, not the depth after it.
        {"a date field that holds the time", std::string(kHead) + "1,500,2005-06-01 10:30,2.0,18.5,1.25\n",
         "line 5: the date \"2005-06-01 10:30\" holds a time of day, which belongs in the next field (that "
         "field holds \"2.0\").",
         0},
        // A time without its date would date the profile 30 December 1899.
        {"a time where the date belongs", std::string(kHead) + "1,500,10:30,2.0,18.5,1.25\n",
         "line 5: the date field holds the time \"10:30\" alone: the date is missing (a line gives a date "
         "and its time of day, or a day number).",
         0},
        {"a time with PM", std::string(kHead) + "1,500,6:00 PM,2.0,18.5\n",
         "line 5: the date field holds the time \"6:00 PM\" alone", 0},
        {"too short", "t\n 2\n", "the file ends after 2 lines", 0},
        {"more than 1000 profiles", manyProfiles, "line 1005: more than 1000 profiles.", 1000},
        {"more than 200 depths", deepProfile, "line 205: more than 200 depths in one profile.", 1},
        {"more than 25 columns", wide, "line 2 names more than 25 parameters.", 0},
        // Words on line 2 are passed over; a line 2 of words alone names no column to read.
        {"a parameter line without numbers", "t\nTEMP DO\nh\nh\n1 500 100 1 18 1\n",
         "line 2 names no parameter: it must hold the parameter number of each value column (0 and 1 the "
         "velocities, 2 the temperature, 2 + j constituent j).",
         0},
        {"a parameter line without fields", "t\n  ,\nh\nh\n1 500 100 1 18 1\n", "line 2 names no parameter",
         0},
        // A number on line 2 that is no row of values would name a column that cannot be drawn or
        // compared.
        {"parameter 99", "t\n2 99\nh\nh\n",
         "line 2, field 2: \"99\" names no parameter: line 2 holds the parameter number of each value "
         "column, 0 and 1 the velocities, 2 the temperature or 2 + j constituent j (up to 31).",
         0},
        {"parameter 32, one past the last", "t\n2 32\nh\nh\n", "field 2: \"32\" names no parameter", 0},
        {"parameter -1, the outflow", "t\n2 -1\nh\nh\n", "line 2, field 2: \"-1\" names no parameter", 0},
        {"parameter 2.5", "t\n2.5\nh\nh\n", "line 2, field 1: \"2.5\" names no parameter", 0},
        {"a branch of 1.9", std::string(kHead) + "1.9 500 100 1 18 1\n",
         "line 5: the branch \"1.9\" is not a whole number.", 0},
        // A day that is neither a date nor a day number would date the profile 1 January.
        {"a day that is no number", std::string(kHead) + "1 500 abc 1 18 1\n",
         "line 5: the date \"abc\" is neither a date nor a day number.", 0},
        {"an empty day", std::string(kHead) + "1,500,,1,18,1\n", "line 5: the date \"\" is neither", 0},
        // A day number beyond kMaxDayNumber names no date of the calendars the program reads.
        {"a day number past the limit", std::string(kHead) + "1 500 3000000.5 1 18 1\n",
         "line 5: the date \"3000000.5\" is neither a date nor a day number.", 0},
        {"a day number before the limit", std::string(kHead) + "1 500 -3000000.5 1 18 1\n",
         "line 5: the date \"-3000000.5\" is neither", 0},
        {"day 45 of month 13", std::string(kHead) + "1 500 13/45/2019 06:00 1 18\n",
         "line 5: the date \"13/45/2019\" is neither", 0},
        {"hour 25", std::string(kHead) + "1,500,5/5/2019 25:99,1,18\n", "line 5: the date \"5/5/2019 25:99\"",
         0},
        {"a value beyond a single", std::string(kHead) + "1 500 100 1 1e39 1\n",
         "line 5: the value \"1e39\" is beyond the range of a single-precision number.", 1},
        {"a depth beyond a single", std::string(kHead) + "1 500 100 -1e39 18 1\n",
         "line 5: the depth \"-1e39\" is beyond the range", 1},
        {"a station beyond a single", std::string(kHead) + "1 1e39 100 1 18 1\n",
         "line 5: the distance \"1e39\" is beyond the range", 0},
        // A message quotes a short, visible prefix of a field: never megabytes of it, nor a raw NUL.
        {"a branch of 200000 digits", std::string(kHead) + std::string(200000, '7') + " 500 100 1 18 1\n",
         "line 5: the branch \"777777777777777777777777...\" is not a number.", 0},
        {"a branch of 30 digits", std::string(kHead) + std::string(30, '7') + " 500 100 1 18 1\n",
         "line 5: branch \"777777777777777777777777...\" is not a branch", 0},
        {"a value holding a NUL", std::string(kHead) + "1 500 100 1 1" + std::string(1, '\0') + "8 1\n",
         "line 5: the value \"1?8\" is not a number.", 1},
    };
    for (const Case& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("profiles.dat", c.text, *file, Metres(), data);
        EXPECT_EQ(status.kind(), Outcome::Kind::Refused) << c.name;
        EXPECT_EQ(status.Message().rfind("Error loading Calibration File <profiles.dat>!\nError: ", 0), 0u)
            << c.name;
        EXPECT_NE(status.Message().find(c.reason), std::string::npos) << c.name << ": " << status.Message();
        EXPECT_NE(status.Message().find("\nAborting Load!"), std::string::npos) << c.name;
        EXPECT_FALSE(data.loaded) << c.name;
        EXPECT_EQ(data.profiles.size(), c.profilesKept) << c.name;
        EXPECT_LT(status.Message().size(), 300u) << c.name;
        EXPECT_EQ(status.Message().find('\0'), std::string::npos) << c.name;
    }
    CompareData data;
    const Outcome missing = MeasuredData::LoadCompareFile("/nonexistent/p.dat", *file, Metres(), data);
    EXPECT_EQ(missing.kind(), Outcome::Kind::FileError);
    EXPECT_NE(missing.Message().find("Error loading Calibration File </nonexistent/p.dat>!"),
              std::string::npos);
}

// What stored compare files hold and rely on stays readable: line ends of either kind and none at the
// end, blank lines, empty (missing) values, a spreadsheet's trailing commas, depths above the surface,
// whole numbers written with a point, -999, and every constituent of the parameter table.
TEST(CompareFile, StoredFilesStillRead) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const struct {
        const char* name;
        const char* text;
        std::vector<int> rows;
        std::vector<float> depth, value;  // of the one profile, values depth-major
    } cases[] = {
        {"CR LF, no line end at the end",
         "t\r\n 2 3\r\nh\r\nh\r\n1 500 100 1 18 1\r\n1 500 100 2 17 2",
         {2, 3},
         {1, 2},
         {18, 1, 17, 2}},
        {"blank lines and missing values",
         "t\n2,3\nh\nh\n1,500,100,1,,1\n\n  \n,,\n1,500,100,2,17\n",
         {2, 3},
         {1, 2},
         {-9999, 1, 17, -9999}},
        {"trailing commas", "t\n2,3,\nh\nh\n1,500,100,1,18,1,,,\n", {2, 3}, {1}, {18, 1}},
        {"a negative depth", "t\n 2 3\nh\nh\n1 500 100 -0.5 18 1\n", {2, 3}, {-0.5}, {18, 1}},
        {"whole numbers with a point", "t\n2.0 3\nh\nh\n1.0 500 100 1 18 1\n", {2, 3}, {1}, {18, 1}},
        {"the missing mark", "t\n 2\nh\nh\n1 500 100 1 -999\n", {2}, {1}, {-999}},
        {"the table's last constituent and a comment",
         "t\n 2, 31 ! temperature, tracer\nh\nh\n1 500 100 1 18 1\n",
         {2, 31},
         {1},
         {18, 1}},
        {"a date and a time", "t\n 2\nh\nh\n1,500,2005-06-01,10:30,1,18\n", {2}, {1}, {18}},
        {"day numbers at the limit", "t\n 2\nh\nh\n1 500 3000000 1 18\n", {2}, {1}, {18}},
        {"and at its other end", "t\n 2\nh\nh\n1 500 -3000000 1 18\n", {2}, {1}, {18}},
        // Line 2 names its columns in words too; fields that are no number are passed over.
        {"words after the parameters",
         "t\n2 5 temperature and DO\nh\nh\n1 500 100 1 18 8\n",
         {2, 5},
         {1},
         {18, 8}},
        {"a word before them", "t\nParameters 2 5\nh\nh\n1 500 100 1 18 8\n", {2, 5}, {1}, {18, 8}},
        {"a name after each", "t\n2, Temperature, 5, DO\nh\nh\n1 500 100 1 18 8\n", {2, 5}, {1}, {18, 8}},
        // Semicolons, quotes and commas that part no field of what is read leave the file as it was.
        {"semicolons on a header line and among the words of line 2",
         "t\n2 3 temperature;tracer\nBR;RM;DAY;DEPTH\nh\n1 500 100 1 18 1\n",
         {2, 3},
         {1},
         {18, 1}},
        {"a quoted word in a comment",
         "t\n 2 3 ! \"T\", tracer\nh\nh\n1,500,100,1,18,1 ! \"a, b\"\n",
         {2, 3},
         {1},
         {18, 1}},
        {"commas and blanks between fields", "t\n2, 3\nh\nh\n1, 500, 100, 1, 18, 1\n", {2, 3}, {1}, {18, 1}},
        // The velocities are rows of the parameter table as the temperature is.
        {"the velocities",
         "t\n0 1 2\nh\nh\n1 500 100 1 0.25 -0.01 18\n",
         {0, 1, 2},
         {1},
         {0.25f, -0.01f, 18}},
    };
    for (const auto& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("p.dat", c.text, *file, Metres(), data);
        ASSERT_TRUE(status) << c.name << ": " << status.Message();
        EXPECT_FALSE(status.HasWarning()) << c.name << ": " << status.Message();
        EXPECT_EQ(data.columnRow, c.rows) << c.name;
        EXPECT_EQ(data.defaultRow, 2) << c.name;  // every case has a temperature column
        ASSERT_EQ(data.profiles.size(), 1u) << c.name;
        EXPECT_EQ(data.profiles[0].depth, c.depth) << c.name;
        EXPECT_EQ(data.profiles[0].value, c.value) << c.name;
    }
    // A linkage file of more constituents than the table's 29 holds them all, and no more.
    GridPlan many = Plan();
    many.numConstituents = 40;
    const auto wide = Load(LinkageWriter::MakeContent(many));
    ASSERT_TRUE(wide);
    CompareData data;
    EXPECT_TRUE(MeasuredData::LoadCompareText("p.dat", "t\n2 42\nh\nh\n", *wide, Metres(), data));
    const Outcome past = MeasuredData::LoadCompareText("p.dat", "t\n2 43\nh\nh\n", *wide, Metres(), data);
    EXPECT_NE(past.Message().find("line 2, field 2: \"43\" names no parameter"), std::string::npos)
        << past.Message();
    EXPECT_NE(past.Message().find("(up to 42)"), std::string::npos) << past.Message();
}

// A field past the last column is not read, and the load says so. When the first data line holds
// more fields than line 2 names columns, line 2 is the likely cause (a word where a parameter number
// belongs, a column left out), or a text column of remarks where the fields past them hold text, and is
// told once, with the later lines like it; a later line that holds more than that is told on its own: a
// decimal comma ("318,5") makes one value two fields, and the value cut is named with what was read.
TEST(CompareFile, FieldsPastTheColumnsAreToldAndNotRead) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const struct {
        const char* name;
        std::string text;
        std::vector<int> rows;
        std::vector<float> value;  // of the one profile, depth-major
        std::string warning;
    } cases[] = {
        {"a decimal comma on a later line",
         std::string(kHead) + "1 500 100 1 18 1\n1,500,100,2,318,5,8.2\n",
         {2, 3},
         {18, 1, 318, 5},
         "p.dat, line 6: 7 fields, more than the 6 of a line with a day number and 2 value columns (field 7 "
         "holds \"8.2\"): the fields past the last column are not read, and \"318\" of \"318,5\" is read as "
         "value column 1 and \"5\" as value column 2: a value written with a decimal comma is two fields."},
        // Digits that a comma parted from a value: a decimal comma is the likely cause, not line 2.
        {"a decimal comma in every temperature",
         "t\n2 5\nh\nh\n1,500,100,1,11,7,8.5\n1,500,100,2,11,5,8.6\n",
         {2, 5},
         {11, 7, 11, 5},
         "p.dat, line 2 names 2 value columns, fewer than line 5 holds (3 fields after its depth; field 7 "
         "holds \"8.5\"): the likely cause is a decimal comma: a value written with one is two fields, and "
         "is read cut at its comma (\"11\" of \"11,7\" on line 5), the values after it a column late; save "
         "the file with a point in its numbers. Else line 2 names too few columns: it gives the parameter "
         "number of each value column. The fields past the last column are not read on line 5 nor on the 1 "
         "later line like it."},
        // The last value column cut as much as the first.
        {"a decimal comma in every last value",
         "t\n2 5\nh\nh\n1,500,100,1,8.5,11,7\n1,500,100,2,8.6,11,5\n",
         {2, 5},
         {8.5f, 11, 8.6f, 11},
         "p.dat, line 2 names 2 value columns, fewer than line 5 holds (3 fields after its depth; field 7 "
         "holds \"7\"): the likely cause is a decimal comma: a value written with one is two fields, and "
         "is read cut at its comma (\"11\" of \"11,7\" on line 5), the values after it a column late; save "
         "the file with a point in its numbers. Else line 2 names too few columns: it gives the parameter "
         "number of each value column. The fields past the last column are not read on line 5 nor on the 1 "
         "later line like it."},
        // Parted by tabs, digits after a value are a column of their own.
        {"a column too many after whole numbers, tab-separated",
         "t\n2 5\nh\nh\n1\t500\t100\t1\t11\t7\t8.5\n",
         {2, 5},
         {11, 7},
         "p.dat, line 2 names 2 value columns, fewer than line 5 holds (3 fields after its depth; field 7 "
         "holds \"8.5\"): line 2 is the likely cause, as it gives the parameter number of each value column. "
         "The fields past the last column are not read on line 5; if line 2 is right, a value on line 5 "
         "written with a decimal comma is two fields."},
        {"a word where a parameter belongs",
         "t\n2 abc\nh\nh\n1 500 100 1 18 5\n1 500 100 2 17 4\n\n1,500,100,3,16,\n1 500 100 4 15 2\n",
         {2},
         {18, 17, 16, 15},
         "p.dat, line 2 names 1 value column, fewer than line 5 holds (2 fields after its depth; field 6 "
         "holds \"5\"): line 2 is the likely cause, as it gives the parameter number of each value column "
         "(its field 2, \"abc\", is no number and names none). The fields past the last column are not "
         "read on line 5 nor on the 2 later lines like it."},
        {"nan among the parameters, one data line",
         "t\n2, nan\nh\nh\n1,500,2005-06-01,10:30,1,18,1,,\n",
         {2},
         {18},
         "p.dat, line 2 names 1 value column, fewer than line 5 holds (2 fields after its depth; field 7 "
         "holds \"1\"): line 2 is the likely cause, as it gives the parameter number of each value column "
         "(its field 2, \"nan\", is no number and names none). The fields past the last column are not "
         "read on line 5; if line 2 is right, a value on line 5 written with a decimal comma is two "
         "fields."},
        // The first data line leaves its last value empty (a common form): it cannot tell whether line 2
        // names its columns, and the next, filled line does.
        {"an empty last value on the first data line",
         "t\n2 abc\nh\nh\n1,500,100,1,18,\n1,500,100,2,17,4\n1,500,100,3,,3\n",
         {2},
         {18, 17, -9999},
         "p.dat, line 2 names 1 value column, fewer than line 6 holds (2 fields after its depth; field 6 "
         "holds \"4\"): line 2 is the likely cause, as it gives the parameter number of each value column "
         "(its field 2, \"abc\", is no number and names none). The fields past the last column are not "
         "read on line 6 nor on the 1 later line like it."},
        {"a word in field 1 of line 2",
         "t\nTemperature 2\nh\nh\n1 500 100 1 18 5\n",
         {2},
         {18},
         "p.dat, line 2 names 1 value column, fewer than line 5 holds (2 fields after its depth; field 6 "
         "holds \"5\"): line 2 is the likely cause, as it gives the parameter number of each value column "
         "(its field 1, \"Temperature\", is no number and names none). The fields past the last column "
         "are not read on line 5; if line 2 is right, a value on line 5 written with a decimal comma is "
         "two fields."},
        // Of two words on line 2 the first is named.
        {"two words on line 2",
         "t\nTemp 2 DO\nh\nh\n1 500 100 1 18 5\n",
         {2},
         {18},
         "p.dat, line 2 names 1 value column, fewer than line 5 holds (2 fields after its depth; field 6 "
         "holds \"5\"): line 2 is the likely cause, as it gives the parameter number of each value column "
         "(its field 1, \"Temp\", is no number and names none). The fields past the last column are not "
         "read on line 5; if line 2 is right, a value on line 5 written with a decimal comma is two "
         "fields."},
        // Any empty value field, not only the last, leaves the line undecided: the next line decides.
        {"an empty first value on the first data line",
         "t\n2 3 abc\nh\nh\n1,500,100,1,,5\n1,500,100,2,17,4,9\n",
         {2, 3},
         {-9999, 5, 17, 4},
         "p.dat, line 2 names 2 value columns, fewer than line 6 holds (3 fields after its depth; field 7 "
         "holds \"9\"): line 2 is the likely cause, as it gives the parameter number of each value column "
         "(its field 3, \"abc\", is no number and names none). The fields past the last column are not "
         "read on line 6; if line 2 is right, a value on line 6 written with a decimal comma is two "
         "fields."},
        // A filled first line that fits line 2 settles it: a later line holding more is told on its own,
        // even after a line whose last value is empty.
        {"a filled line that fits, then a decimal comma",
         std::string(kHead) + "1,500,100,1,18,\n1,500,100,2,17,2\n1,500,100,3,318,5,8.2\n",
         {2, 3},
         {18, -9999, 17, 2, 318, 5},
         "p.dat, line 7: 7 fields, more than the 6 of a line with a day number and 2 value columns (field 7 "
         "holds \"8.2\"): the fields past the last column are not read, and \"318\" of \"318,5\" is read as "
         "value column 1 and \"5\" as value column 2: a value written with a decimal comma is two fields."},
        // A line holding more fields than line 2 names decides, though a value field of it is empty: a
        // later line holding more still is told on its own.
        {"more fields than named, one of them empty",
         "t\n2\nh\nh\n1,500,100,1,,8.2\n1,500,100,2,17,8.1,7\n",
         {2},
         {-9999, 17},
         "p.dat, line 2 names 1 value column, fewer than line 5 holds (2 fields after its depth; field 6 "
         "holds \"8.2\"): line 2 is the likely cause, as it gives the parameter number of each value column. "
         "The fields past the last column are not read on line 5; if line 2 is right, a value on line 5 "
         "written with a decimal comma is two fields.\nline 6: 7 fields, more than the 5 of a line "
         "with a day number and 1 value column (field 7 holds \"7\"): the fields past the last column are "
         "not read; a value written with a decimal comma is two fields."},
        // A text column after the values, and a decimal comma among lines that each hold one field more.
        {"a text column and a decimal comma",
         std::string(kHead) + "1 500 100 1 18 1 good\n1 500 100 2 17 2 fair\n1,500,100,3,16,5,3,poor\n",
         {2, 3},
         {18, 1, 17, 2, 16, 5},
         "p.dat, line 5 holds 3 fields after its depth, where line 2 names 2 value columns: the fields past "
         "them hold a text (field 7 holds \"good\"), a column of remarks or flags, which is not read on line "
         "5 nor on the 1 later line like it.\nline 7: 8 fields, more than the 6 of a line with a day "
         "number and 2 value columns (field 8 holds \"poor\"): the fields past the last column are not read, "
         "and \"16\" of \"16,5\" is read as value column 1 and \"5\" as value column 2: a value written with "
         "a decimal comma is two fields."},
        // Padded cells, every number written with a decimal comma, few blanks after the commas: the
        // decimal comma is named wherever the cut stands.
        {"padded cells, every number with a decimal comma",
         "t\n2 5\nh\nh\n  1 ,4,372,125,25, 1 ,11,70,8,50\n  1 ,4,372,125,25, 4 ,11,50,8,60\n",
         {2, 5},
         {25, 1, 25, 4},
         "p.dat, line 2 names 2 value columns, fewer than line 5 holds (6 fields after its depth; field 10 "
         "holds \"50\"): the likely cause is a decimal comma: a value written with one is two fields, and is "
         "read cut at its comma (\"4\" of \"4,372\" on line 5), the values after it a column late; save the "
         "file with a point in its numbers. Else line 2 names too few columns: it gives the parameter number "
         "of each value column. The fields past the last column are not read on line 5 nor on the 1 later "
         "line like it."},
        // A text column after a decimal comma on the first line: the comma, not a column of remarks.
        {"a text column after a decimal comma",
         std::string(kHead) + "1, 4.372, 125.25, 1, 18,5, good\n1, 4.372, 125.25, 2, 17.5, 8.1, good\n",
         {2, 3},
         {18, 5, 17.5f, 8.1f},
         "p.dat, line 2 names 2 value columns, fewer than line 5 holds (3 fields after its depth; field 7 "
         "holds \"good\"): the likely cause is a decimal comma: a value written with one is two fields, and "
         "is read cut at its comma (\"18\" of \"18,5\" on line 5), the values after it a column late; save "
         "the file with a point in its numbers. Else line 2 names too few columns: it gives the parameter "
         "number of each value column. The fields past the last column are not read on line 5 nor on the 1 "
         "later line like it."},
    };
    for (const auto& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("p.dat", c.text, *file, Metres(), data);
        ASSERT_TRUE(status) << c.name << ": " << status.Message();
        EXPECT_EQ(status.Message(), c.warning) << c.name;
        EXPECT_TRUE(data.loaded) << c.name;
        EXPECT_EQ(data.columnRow, c.rows) << c.name;
        ASSERT_EQ(data.profiles.size(), 1u) << c.name;
        EXPECT_EQ(data.profiles[0].value, c.value) << c.name;
    }
    // Lines told on their own are told a few at a time.
    std::string many = kHead;
    for (int n = 0; n < 12; ++n) many += "1 500 100 " + std::to_string(n) + " 18 1" + (n ? " 7\n" : "\n");
    CompareData data;
    const Outcome status = MeasuredData::LoadCompareText("p.dat", many, *file, Metres(), data);
    ASSERT_TRUE(status) << status.Message();
    EXPECT_EQ(status.Message().rfind("p.dat, line 6: 7 fields", 0), 0u) << status.Message();
    EXPECT_NE(status.Message().find("\n... and 3 more."), std::string::npos) << status.Message();
    EXPECT_EQ(data.profiles[0].DepthCount(), 12u);
}

// A spreadsheet pads every row alike: a line wider than most by an empty last cell holds a field more
// than it shows (a number a comma cut in two, the values after it a column late) and is told by line,
// naming the value cut and what its parts are read as. A line as wide as the others with an empty last
// value, and a file padded alike, are clean.
TEST(CompareFile, ALineWiderThanMostByAnEmptyCellIsTold) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string head = "t\n2 5\nh\nh\n";
    const std::string wider =
        " fields, the last of them empty, where most lines hold fewer and the columns of a line with a day "
        "number and 2 value columns are 6: a spreadsheet pads every row alike, so this line holds a field "
        "more than it shows, and ";
    const std::string twoFields = ": a value written with a decimal comma is two fields.";
    const std::string bare =
        ": a comma stands between digits without the blank that follows the line's other "
        "commas, so ";
    const struct {
        const char* name;
        std::string text;
        size_t profiles;
        std::string warning;
    } cases[] = {
        {"a decimal comma on a middle line",
         head + "1,500,100,1,18.5,8.2\n1,500,100,2,9,60,\n1,500,100,3,17.5,8.0\n", 1,
         "p.dat, line 6: 7" + wider +
             "\"9\" of \"9,60\" is read as value column 1 and \"60\" as value column 2" + twoFields},
        {"a decimal comma on the last line", head + "1,500,100,1,18.5,8.2\n1,500,100,2,9,60,\n", 1,
         "p.dat, line 6: 7" + wider +
             "\"9\" of \"9,60\" is read as value column 1 and \"60\" as value column 2" + twoFields},
        // Where a comma and a blank part the fields, a comma alone between digits stands out, before the
        // values too.
        {"a decimal comma, fields parted by a comma and a blank",
         head + "1, 500, 100, 1, 18.5, 8.2\n1, 500, 100, 2, 9,60, \n1, 500, 100, 3, 17.5, 8.0\n", 1,
         "p.dat, line 6" + bare + "\"9\" of \"9,60\" is read as value column 1 and \"60\" as value column 2" +
             twoFields},
        {"a distance written with a comma",
         head + "1, 500, 100, 1, 18.5, 8.2\n1, 500, 100, 2, 17.5, 8.0\n1, 5,00, 100, 3, 17.5, \n", 2,
         "p.dat, line 7" + bare + "\"5\" of \"5,00\" is read as the distance and \"00\" as the day" +
             twoFields},
        {"no comma between digits",
         head + "1,500,100,1,18.5,8.2\n1,500,100,2,17.5,8.0\n1,500,100,3,17.5,8.1,\n", 1,
         "p.dat, line 7: 7" + wider.substr(0, wider.size() - 6) + ", and its values may stand a column late" +
             twoFields},
        {"an empty last value", head + "1, 500, 100, 1, 18.5, 8.2\n1, 500, 100, 2, 17.5, \n", 1, ""},
        // Wider than most, but no wider than its columns, or holding no value: nothing read is shifted.
        {"most lines without their last column",
         head + "1,500,100,1,18.5\n1,500,100,2,17.5,\n1,500,100,3,16.5\n1,500,100,4,,,\n1,500,100,5,15.5\n",
         1, ""},
        {"a file padded alike",
         head + "1,500,100,1,18.5,8.2,,\n1,500,100,2,17.5,,,\n1,500,100,3,16.5,7.9,,\n", 1, ""},
    };
    for (const auto& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("p.dat", c.text, *file, Metres(), data);
        ASSERT_TRUE(status) << c.name << ": " << status.Message();
        EXPECT_EQ(status.Message(), c.warning) << c.name;
        EXPECT_EQ(data.profiles.size(), c.profiles) << c.name;
    }
}

// In a file whose fields a comma and a blank part (", "), a comma without its blank between digits
// stands out whatever the line's width: a value written with a decimal comma, read as two. Each such
// line is told with the value cut and what its parts are read as, before other lines; a stray comma
// after a full line cuts nothing and is not told. Files parted by commas alone keep their rules.
TEST(CompareFile, ACommaWithoutItsBlankIsToldWhateverTheWidth) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string head = "t\n2 5\nh\nh\n";
    // 20 profile lines of one form, line `changed` (counted in the file) written as `line`.
    const auto lines = [&](const std::string& form, size_t changed = 0, const std::string& line = "") {
        std::string text = head;
        for (size_t n = 5; n < 25; ++n) {
            std::string row = form;
            row.replace(row.find('@'), 1, std::to_string(n));
            text += (n == changed ? line : row) + "\n";
        }
        return text;
    };
    const std::string cutNote =
        ": a comma stands between digits without the blank that follows the line's other commas, so \"9\" "
        "of \"9,60\" is read as value column 1 and \"60\" as value column 2: a value written with a decimal "
        "comma is two fields.";
    const std::string alone =
        " fields, parted by commas alone where most lines are parted by a comma and a blank, so \"9\" of "
        "\"9,60\" is read as value column 1 and \"60\" as value column 2: a value written with a decimal "
        "comma is two fields.";
    const struct {
        const char* name;
        std::string text;
        std::string warning;
        float temperature, oxygen;  // read from line 12 (the eighth depth)
    } cases[] = {
        {"a decimal comma in every temperature, the oxygen empty", lines("1, 4.372, 125.25, @, 9,60, "),
         [&] {
             std::string told;
             for (int n = 5; n < 13; ++n)
                 told += (n == 5 ? "p.dat, line " : "\nline ") + std::to_string(n) + cutNote;
             return told + "\n... and 12 more.";
         }(),
         9, 60},
        {"the oxygen left out where it is empty",
         lines("1, 1.712, 125.25, @, 9.30", 12, "1, 1.712, 125.25, 43, 9,60"), "p.dat, line 12" + cutNote, 9,
         60},
        {"a remark after the oxygen on most lines",
         lines("1, 1.712, 125.25, @, 9.30, 8.1, good", 12, "1, 1.712, 125.25, 43, 9,60, "),
         "p.dat, line 5 holds 3 fields after its depth, where line 2 names 2 value columns: the fields past "
         "them hold a text (field 7 holds \"good\"), a column of remarks or flags, which is not read on line "
         "5 "
         "nor on the 18 later lines like it.\nline 12" +
             cutNote,
         9, 60},
        {"a remark after a cut temperature",
         lines("1, 1.712, 125.25, @, 9.30, 8.1, good", 12, "1, 1.712, 125.25, 43, 9,60, good"),
         "p.dat, line 5 holds 3 fields after its depth, where line 2 names 2 value columns: the fields past "
         "them hold a text (field 7 holds \"good\"), a column of remarks or flags, which is not read on line "
         "5 "
         "nor on the 18 later lines like it.\nline 12: 7 fields, more than the 6 of a line with a day number "
         "and 2 value columns (field 7 holds \"good\"): the fields past the last column are not read, and "
         "\"9\" of \"9,60\" is read as value column 1 and \"60\" as value column 2: a value written with a "
         "decimal comma is two fields.",
         9, 60},
        // Sound files: a stray comma after a full line, ", " after some full lines.
        {"a stray comma after a full line",
         lines("1, 4.372, 147.75, @, 15.45, 8.58", 12, "1, 4.372, 147.75, 1, 15.45, 8.58,"), "", 15.45f,
         8.58f},
        {"a comma and a blank after some full lines",
         lines("1, 4.372, 147.75, @, 15.45, 8.58, ", 7, "1, 4.372, 147.75, 7, 15.45, 8.58"), "", 15.45f,
         8.58f},
        // Parted by commas alone, digits on either side of a comma blame nothing, and two stray ", " at
        // a line's end make no ", " line of it: it is wider than most by its empty cells.
        {"commas alone", lines("1,500,100,@,9,60"), "", 9, 60},
        {"commas alone, two stray commas and blanks",
         lines("1,500,100,@,17.5,8.1", 12, "1,500,100,43,9.5,8.1, , "),
         "p.dat, line 12: 8 fields, the last of them empty, where most lines hold fewer and the columns of a "
         "line with a day number and 2 value columns are 6: a spreadsheet pads every row alike, so this line "
         "holds a field more than it shows, and its values may stand a column late: a value written with a "
         "decimal comma is two fields.",
         9.5f, 8.1f},
        // A line typed with commas alone in a file parted by ", " is judged by the file's commas too:
        // holding more fields than most lines, or counted with a remark column, it is told.
        {"commas alone among lines without the oxygen",
         lines("1, 1.712, 125.25, @, 9.30", 12, "1,1.712,125.25,43,9,60"), "p.dat, line 12: 6" + alone, 9,
         60},
        {"commas alone before the values only",
         lines("1, 1.712, 125.25, @, 9.30", 12, "1,1.712,125.25, 43, 9,60"), "p.dat, line 12: 6" + alone, 9,
         60},
        {"commas alone among lines with a remark",
         lines("1, 1.712, 125.25, @, 9.30, 8.1, good", 12, "1,1.712,125.25,43,9,60,good"),
         "p.dat, line 5 holds 3 fields after its depth, where line 2 names 2 value columns: the fields past "
         "them hold a text (field 7 holds \"good\"), a column of remarks or flags, which is not read on line "
         "5 nor on the 18 later lines like it.\nline 12: 7" +
             alone,
         9, 60},
        {"commas alone in the dated form",
         lines("1, 1.712, 2005-06-01, 10:30, @, 9.30", 12, "1,1.712,2005-06-01,10:30,43,9,60"),
         "p.dat, line 12: 7" + alone, 9, 60},
        // As wide as most lines, a line typed with commas alone holds no more than they do.
        {"commas alone as wide as most lines",
         lines("1, 1.712, 125.25, @, 9.30, 8.1", 12, "1,1.712,125.25,43,9,8"), "", 9, 8},
    };
    for (const auto& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("p.dat", c.text, *file, Metres(), data);
        ASSERT_TRUE(status) << c.name << ": " << status.Message();
        EXPECT_EQ(status.Message(), c.warning) << c.name;
        ASSERT_EQ(data.profiles.size(), 1u) << c.name;
        ASSERT_EQ(data.profiles[0].DepthCount(), 20u) << c.name;
        EXPECT_EQ(data.Value(data.profiles[0], 7, 0), c.temperature) << c.name;
        EXPECT_EQ(data.Value(data.profiles[0], 7, 1), c.oxygen) << c.name;
    }
}

// In a line parted by a comma and a blank, every comma between the digits of two numbers is told,
// whatever the number's form (a thousands separator, a sign, a point before the comma, blanks around it)
// and whatever field it stands in (the branch, the distance, the depth, a value), naming the value
// written and what its parts are read as.
TEST(CompareFile, EveryCommaBetweenDigitsOfALinePartedByACommaAndABlankIsTold) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const auto lines = [](const std::string& changed) {
        std::string text = "t\n2 5\nh\nh\n";
        for (int n = 5; n < 25; ++n)
            text += (n == 12 ? changed : "1, 4.372, 125.25, " + std::to_string(n) + ", 9.30, ") + "\n";
        return text;
    };
    const std::string told =
        "p.dat, line 12: a comma stands between digits without the blank that follows the line's other "
        "commas, so ";
    const std::string decimal = ": a value written with a decimal comma is two fields.";
    const std::string thousands = ": a number written with a thousands separator is two fields.";
    const struct {
        const char* name;
        std::string line;  // line 12
        std::string warning;
        size_t profiles;
        std::vector<float> read;  // line 12's depth (feet), temperature and oxygen
    } cases[] = {
        {"a distance with a thousands separator",
         "1, 2,755.2, 125.25, 43, 9.60, ",
         told + "\"2\" of \"2,755.2\" is read as the distance and \"755.2\" as the day" + thousands,
         3,
         {125.25f, 43, 9.6f}},
        {"a depth with a thousands separator",
         "1, 4.372, 125.25, 43,593.000, 9.60, ",
         told + "\"43\" of \"43,593.000\" is read as the depth and \"593.000\" as value column 1" + thousands,
         1,
         {43, 593, 9.6f}},
        {"a temperature with a thousands separator",
         "1, 4.372, 125.25, 43, 1,009.60, ",
         told + "\"1\" of \"1,009.60\" is read as value column 1 and \"009.60\" as value column 2" +
             thousands,
         1,
         {43, 1, 9.6f}},
        {"a point before the comma",
         "1, 4.372, 125.25, 43, 147.949,000, ",
         told + "\"147.949\" of \"147.949,000\" is read as value column 1 and \"000\" as value column 2" +
             decimal,
         1,
         {43, 147.949f, 0}},
        {"a decimal comma in a padded cell",
         "  1 ,   4.372 ,   125.25 ,   43 ,   9,60 , ",
         told + "\"9\" of \"9,60\" is read as value column 1 and \"60\" as value column 2" + decimal,
         1,
         {43, 9, 60}},
        {"a negative value",
         "1, 4.372, 125.25, 43, -0,5, ",
         told + "\"-0\" of \"-0,5\" is read as value column 1 and \"5\" as value column 2" + decimal,
         1,
         {43, 0, 5}},
        {"a depth",
         "1, 4.372, 125.25, 4,5, 9.30, ",
         told + "\"4\" of \"4,5\" is read as the depth and \"5\" as value column 1" + decimal,
         1,
         {4, 5, 9.3f}},
        {"a branch",
         "3,0, 4.372, 125.25, 43, 10.35, ",
         told + "\"3\" of \"3,0\" is read as the branch and \"0\" as the distance" + decimal,
         3,
         {125.25f, 43, 10.35f}},
        // A comma that parts no number cuts nothing.
        {"a stray comma after a full line", "1, 4.372, 125.25, 43, 9.30,", "", 1, {43, 9.3f, -9999}},
        {"an oxygen left out", "1, 4.372, 125.25, 43, 9.30", "", 1, {43, 9.3f, -9999}},
    };
    for (const auto& c : cases) {
        CompareData data;
        const Outcome status = MeasuredData::LoadCompareText("p.dat", lines(c.line), *file, Metres(), data);
        ASSERT_TRUE(status) << c.name << ": " << status.Message();
        EXPECT_EQ(status.Message(), c.warning) << c.name;
        ASSERT_EQ(data.profiles.size(), c.profiles) << c.name;
        // Line 12 is the eighth depth of the first profile, or the first of the second.
        const MeasuredProfile& p = data.profiles[c.profiles == 1 ? 0 : 1];
        const size_t d = c.profiles == 1 ? 7 : 0;
        EXPECT_FLOAT_EQ(p.depth[d], c.read[0]) << c.name;
        EXPECT_FLOAT_EQ(data.Value(p, d, 0), c.read[1]) << c.name;
        EXPECT_FLOAT_EQ(data.Value(p, d, 1), c.read[2]) << c.name;
    }
    // A date and its time parted by a bare comma is no number cut.
    CompareData data;
    const Outcome dated = MeasuredData::LoadCompareText(
        "p.dat",
        "t\n2 5\nh\nh\n1, 4.372, 2005-06-01,10:30, 1, 9.30, 8.1\n1, 4.372, 2005-06-01,10:30, 2, 9.2, 8\n",
        *file, Metres(), data);
    ASSERT_TRUE(dated) << dated.Message();
    EXPECT_EQ(dated.Message(), "");
}

// The line limit counts data lines only; data past it are told, naming the limit and the first line
// left unread.
TEST(CompareFile, DataLinesPastTheLimitAreTold) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    std::string blanks = kHead;
    blanks += std::string(30000, '\n') + "1 500 100 1 18 1\n1 500 100 2 18 1\n";
    CompareData data;
    const Outcome blank = MeasuredData::LoadCompareText("p.dat", blanks, *file, Metres(), data);
    ASSERT_TRUE(blank) << blank.Message();
    EXPECT_FALSE(blank.HasWarning());
    ASSERT_EQ(data.profiles.size(), 1u);
    EXPECT_EQ(data.profiles[0].DepthCount(), 2u);

    // 160 profiles of 190 depths: 30400 data lines.
    std::string many = kHead;
    for (int p = 0; p < 160; ++p)
        for (int d = 0; d < 190; ++d)
            many += "1 500 " + std::to_string(100 + p) + " " + std::to_string(d) + " 18 1\n";
    const Outcome cut = MeasuredData::LoadCompareText("p.dat", many, *file, Metres(), data);
    ASSERT_TRUE(cut) << cut.Message();
    const std::string limit =
        "only the first 30000 data lines are read; 400 data lines from line 30005 on are not read, and the "
        "last profile read may be cut.";
    EXPECT_EQ(cut.Message(), "p.dat, " + limit);
    EXPECT_TRUE(data.loaded);
    ASSERT_EQ(data.profiles.size(), 158u);
    EXPECT_EQ(data.profiles.back().DepthCount(), 30000u - 157 * 190);

    // The note on lines not read stands first, however many lines are told before the limit.
    std::string cutFirst = kHead;
    for (int d = 0; d < 30010; ++d)
        cutFirst +=
            d < 9 ? "1, 500, 100, " + std::to_string(d) + ", 9,60, \n"
                  : "1, 500, " + std::to_string(101 + d / 190) + ", " + std::to_string(d % 190) + ", 18, 1\n";
    const Outcome both = MeasuredData::LoadCompareText("p.dat", cutFirst, *file, Metres(), data);
    ASSERT_TRUE(both) << both.Message();
    const std::vector<std::string_view> told = SeriesFiles::SplitLines(both.Message());
    ASSERT_EQ(told.size(), 10u) << both.Message();
    EXPECT_EQ(told[0],
              "p.dat, only the first 30000 data lines are read; 10 data lines from line 30005 on "
              "are not read, and the last profile read may be cut.");
    EXPECT_EQ(told[1].substr(0, 9), "line 5: a");
    EXPECT_EQ(told[9], "... and 1 more.");
}

TEST(HeadwaterFile, LayoutChoiceAndUnits) {
    struct Case {
        const char* name;
        const char* fileName;
        const char* text;
        std::vector<double> days;
        std::vector<float> metres;
    };
    const Case cases[] = {
        {"ELO in any case: columns",
         "gauge.Elo",
         "2005-01-02 00:00 9\nh\nh\n10 328.1\n11 330\n",
         {10, 11},
         {100.0f, 100.579094f}},
        {"a date on line 2: dated", "gauge.txt", "Gauge 7\n2005-01-02 06:00 328.1\n", {2.25}, {100.0f}},
        {"the first date on line 6: columns",
         "gauge.txt",
         "a\nb\nc\n10 3.281\nx\n2005-01-02 00:00 1\n",
         {10},
         {1.0f}},
    };
    for (const Case& c : cases) {
        HeadwaterData data;
        ASSERT_TRUE(MeasuredData::LoadHeadwaterText(c.fileName, c.text, 2005, 0, data)) << c.name;
        ASSERT_EQ(data.date.size(), c.days.size()) << c.name;
        for (size_t n = 0; n < c.days.size(); ++n) {
            // Both layouts in the model's days: a column's day 10 is 10 January, 2 January 06:00 day 2.25.
            EXPECT_DOUBLE_EQ(data.date[n], General_Utilities::DateSerial(2004, 12, 31) + c.days[n]) << c.name;
            EXPECT_FLOAT_EQ(data.elevation[n], c.metres[n]) << c.name;
        }
    }
    HeadwaterData metres;
    ASSERT_TRUE(MeasuredData::LoadHeadwaterText("hw.elo", "h\nh\nh\n5 100\n", 2005, 1, metres));
    EXPECT_EQ(metres.elevation, std::vector<float>{100.0f});
    const Outcome missing = MeasuredData::LoadHeadwaterFile("/nonexistent/hw.elo", 2005, 1, metres);
    EXPECT_EQ(missing.kind(), Outcome::Kind::FileError);
    EXPECT_EQ(missing.Message().rfind("Error Reading Headwater file!  Aborting", 0), 0u);
    const Outcome huge =
        MeasuredData::LoadHeadwaterText("hw.elo", "h\nh\nh\n5 100\n6 1e999\n", 2005, 1, metres);
    EXPECT_EQ(
        huge.Message(),
        "Error Reading Headwater file!  Aborting\nhw.elo, line 5, field 2: \"1e999\" is beyond the range "
        "of a number.");
    EXPECT_EQ(huge.kind(), Outcome::Kind::Refused);
    EXPECT_TRUE(metres.date.empty());

    // The dated layout keeps the points before a bad line, and says so.
    HeadwaterData dated;
    const Outcome cut = MeasuredData::LoadHeadwaterText(
        "gauge.txt", "2005-01-02 00:00 328.1\n2005-01-03 00:00 high\n", 2005, 0, dated);
    ASSERT_TRUE(cut);
    EXPECT_EQ(
        cut.Message(),
        "Error processing the file <gauge.txt>!  Truncating at last valid point.\nline 2, field 3: \"high\" "
        "is not a number.");
    EXPECT_EQ(dated.elevation, std::vector<float>{100.0f});
}

// A field that is no number refuses a column file, naming the line and the field, rather than reading
// as 0 m or as 1 January; random bytes after the header give no points.
TEST(HeadwaterFile, NonNumbersAreRefused) {
    const std::string header = "Gauge\nsynthetic\n JDAY ELWS\n";
    const struct {
        const char* lines;
        const char* reason;
    } cases[] = {
        {"5 318.5\n6 abc\n", "line 5, field 2: \"abc\" is not a number."},
        {"5 nan\n", "line 4, field 2: \"nan\" is not a number."},
        // A decimal comma in a line whose blanks part the fields is named, never read as 318 and 5.
        {"5 318,5\n",
         "line 4, field 2: \"318,5\" is a number written with a decimal comma (or a thousands separator). "
         "The numbers of this file are written with a point (\"318.5\"): set the spreadsheet's decimal "
         "separator to a point (or its language to English) and save the file again."},
        {"abc 318.5\n", "line 4, field 1: \"abc\" is not a number."},
    };
    for (const auto& c : cases) {
        HeadwaterData data;
        const Outcome read = MeasuredData::LoadHeadwaterText("hw.elo", header + c.lines, 2005, 1, data);
        EXPECT_EQ(read.kind(), Outcome::Kind::Refused) << c.lines;
        EXPECT_EQ(read.Message(),
                  std::string("Error Reading Headwater file!  Aborting\nhw.elo, ") + c.reason);
        EXPECT_TRUE(data.date.empty()) << c.lines;
    }
    std::mt19937 random(7);
    std::string noise = header;
    for (int i = 0; i < 50000; ++i) noise += static_cast<char>(random() % 256);
    HeadwaterData data;
    const Outcome read = MeasuredData::LoadHeadwaterText("hw.elo", noise, 2005, 1, data);
    EXPECT_FALSE(read) << read.Message();
    EXPECT_TRUE(data.date.empty());
    EXPECT_LT(read.Message().size(), 200u);
}

// A number the tables cannot hold refuses the file in either layout, naming the line and the field: an
// elevation beyond a single would be kept as infinity, a column file's day of 1e15 (a finite single)
// is no date. -999, the gauge's missing mark, and the largest numbers allowed are read as written.
TEST(HeadwaterFile, NumbersBeyondTheTablesAreRefused) {
    const std::string column = "Gauge\nsynthetic\n JDAY ELWS\n";
    const std::string day = "\" is no model day: a day lies within 3000000 days of the start year.";
    const std::string single = "\" is beyond the range of a single-precision number.";
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } refused[] = {
        {"hw.elo", column + "5 318.5\n1e39 318.2\n", "hw.elo, line 5, field 1: \"1e39" + day},
        {"hw.elo", column + "1e300 318.2\n", "hw.elo, line 4, field 1: \"1e300" + day},
        {"hw.elo", column + "1e15 318.2\n", "hw.elo, line 4, field 1: \"1e15" + day},
        {"hw.elo", column + "-1e15 318.2\n", "hw.elo, line 4, field 1: \"-1e15" + day},
        {"hw.elo", column + "3000000.5 318.2\n", "hw.elo, line 4, field 1: \"3000000.5" + day},
        {"hw.elo", column + "5 1e39\n", "hw.elo, line 4, field 2: \"1e39" + single},
        {"hw.elo", column + "5 -1e39\n", "hw.elo, line 4, field 2: \"-1e39" + single},
        {"hw.elo", column + "5,1e308\n", "hw.elo, line 4, field 2: \"1e308" + single},
        {"gauge.txt", "2005-01-02 00:00 318.2\n2005-01-03 00:00 1e39\n",
         "gauge.txt, line 2, field 3: \"1e39" + single},
        {"gauge.txt", "2005-01-02,06:00,-1e39\n", "gauge.txt, line 1, field 3: \"-1e39" + single},
        {"gauge.txt", "2005-01-02 1e308\n", "gauge.txt, line 1, field 2: \"1e308" + single},
    };
    for (const auto& c : refused) {
        HeadwaterData data;
        const Outcome read = MeasuredData::LoadHeadwaterText(c.name, c.text, 2005, 1, data);
        EXPECT_EQ(read.kind(), Outcome::Kind::Refused) << c.text;
        EXPECT_EQ(read.Message(), "Error Reading Headwater file!  Aborting\n" + c.reason);
        EXPECT_TRUE(data.elevation.empty()) << c.text;
    }
    const struct {
        const char* name;
        std::string text;
        std::vector<float> metres;
    } read[] = {
        {"hw.elo", column + "5 -999\n3000000 -1e5\n-3000000 3.4e38\n", {-999.0f, -1e5f, 3.4e38f}},
        {"gauge.txt", "2005-01-02 00:00 -999\r\n2005-01-03 00:00 318.5", {-999.0f, 318.5f}},
    };
    for (const auto& c : read) {
        HeadwaterData data;
        const Outcome status = MeasuredData::LoadHeadwaterText(c.name, c.text, 2005, 1, data);
        ASSERT_TRUE(status) << status.Message();
        EXPECT_FALSE(status.HasWarning()) << status.Message();
        EXPECT_EQ(data.elevation, c.metres) << c.text;
    }
}

// What a headwater reader leaves out is a warning naming its line: the data after a column line without
// its elevation, points past the limit, a dated line without a date.
TEST(HeadwaterFile, LinesLeftOutAreTold) {
    std::string gap = "h\nh\nh\n";
    for (int n = 1; n <= 98; ++n) gap += std::to_string(n) + (n == 11 ? std::string("\n") : " 3.25\n");
    std::string many = "h\nh\nh\n";
    for (int n = 0; n < 100005; ++n) many += "1 2\n";
    const struct {
        const char* name;
        std::string text;
        size_t points;
        std::string warning;
    } cases[] = {
        {"hw.elo", gap, 10,
         "hw.elo, line 14 has no field 2, which ends the data: 88 data lines from line 14 on are not read."},
        {"hw.elo", many, 100000,
         "hw.elo, only the first 100000 points are read: 5 data lines from line 100004 on are not read."},
        {"hw.elo", "h\nh\nh\n1 2\n2 3\n\n   \n", 2, ""},  // blank lines at the end leave nothing out
        {"gauge.txt", "2005-01-02 00:00 1\nnot a date 5\n2005-01-03 00:00 2\n", 2,
         "gauge.txt, line 2: \"not a date 5\" does not begin with a date; the line is skipped."},
        // A time without its date would be dated 30 December 1899.
        {"gauge.txt", "2005-01-02 00:00 1\n 06:00 318.220\n2005-01-03 00:00 2\n", 2,
         "gauge.txt, line 2: \"06:00\" is a time without a date; the line is skipped."},
        // A line cut inside its time: the hour stands where the elevation belongs, and is read as it.
        {"gauge.txt", "2019-06-16 12:00 318.4\n* cut\n2019-06-17 12\n2019-06-18 12:00 318.6\n", 3,
         "gauge.txt, line 3: the date \"2019-06-17\" has no time of day, where line 1 has one; \"12\" is "
         "read as its value (a line cut inside its time gives the hour)."},
        // Dates without times throughout, or after a date without one, are daily values.
        {"gauge.txt", "2019-06-16,318.4\n2019-06-17,318.5\n2019-06-18 06:00,318.6\n", 3, ""},
        {"gauge.txt", "2019-06-16 12:00 318.4\n2019-06-17 12\n2019-06-18 318.6\n2019-06-19 318.7\n", 4,
         "gauge.txt, line 2: the date \"2019-06-17\" has no time of day, where line 1 has one; \"12\" is "
         "read as its value (a line cut inside its time gives the hour)."},
        // Times of the hour alone from a line on: each hour is read as the level, and every line is told.
        {"gauge.txt",
         "2019-05-24 00:00 318.5\n2019-05-24 12:00 318.6\n2019-05-25 00 318.598\n\n2019-05-25 12 318.61\n"
         "2019-05-26 00 318.62\n",
         5,
         "gauge.txt, line 3: the date \"2019-05-25\" has no time of day, where line 2 has one; \"00\" is "
         "read as its value (a line cut inside its time gives the hour). So is the first number of 2 later "
         "lines without a time of day, the last line 6."},
        // A first line cut inside its time, before the timed lines of its day.
        {"gauge.txt", "2019-04-30 0\n2019-04-30 01:00 318.5\n2019-04-30 02:00 318.6\n", 3,
         "gauge.txt, line 1: the date \"2019-04-30\" has no time of day, where line 2 has one; \"0\" is "
         "read as its value (a line cut inside its time gives the hour)."},
        // A line that is no date is quoted as it stands: joined fields would hide its commas.
        {"gauge.txt", "Date,Time,Level (ft)\n2019-06-16,06:00,318.4\n", 1,
         "gauge.txt, line 1: \"Date,Time,Level (ft)\" does not begin with a date; the line is skipped."},
        {"gauge.txt", "Gauge 12,5 km above the dam\n2019-06-16 06:00 318.4\n", 1,
         "gauge.txt, line 1: \"Gauge 12,5 km above the ...\" does not begin with a date; the line is "
         "skipped."},
        // A line here and there holding more fields than the layout reads: a decimal comma in a
        // comma-separated line is two fields, and only the first is read. The first line is told as the
        // others are.
        {"hw.elo", "h\nh\nh\n120,318.4,12\n121,318,5,12\n122,318.6\n123,318.7\n", 4,
         "hw.elo, line 5: 4 fields, more than the 2 the layout reads (field 4 holds \"12\"): only the fields "
         "the layout names are read, and \"318\" of \"318,5\" is read: a value written with a decimal comma "
         "is two fields.\nline 4: 3 fields, more than the 2 the layout reads (field 3 holds \"12\"): "
         "only the fields the layout names are read; a value written with a decimal comma is two fields."},
        {"gauge.txt", "2021-01-01,08:00,318.4\n2021-01-02,08:00,318,5,,\n2021-01-03,08:00,318.3\n", 3,
         "gauge.txt, line 2: 1 field after the value, which the layout does not read (field 4 holds \"5\"): "
         "only the fields the layout names are read, and \"318\" of \"318,5\" is read: a value written with "
         "a decimal comma is two fields."},
    };
    for (const auto& c : cases) {
        HeadwaterData data;
        const Outcome read = MeasuredData::LoadHeadwaterText(c.name, c.text, 2005, 1, data);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(read.Message(), c.warning);
        EXPECT_EQ(data.date.size(), c.points);
    }
}

// A measured data file that is a named pipe or a folder is refused at once: reading a pipe would wait
// for a writer for ever.
TEST(MeasuredFiles, NamedPipesAndFoldersAreRefusedWithoutWaiting) {
    ScratchFolder folder;
    const std::string pipe = folder.File("gauge.elo");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    for (const std::string& path : {pipe, folder.Path()}) {
        // The reason reaches the message: what the path names instead of a file.
        CompareData compare;
        const Outcome profiles = MeasuredData::LoadCompareFile(path, *file, Metres(), compare);
        EXPECT_EQ(profiles.kind(), Outcome::Kind::Refused) << path;
        EXPECT_NE(profiles.Message().find("\nError: " + path + " is "), std::string::npos)
            << profiles.Message();
        auto load = std::async(std::launch::async, [path] {
            HeadwaterData data;
            return MeasuredData::LoadHeadwaterFile(path, 2005, 1, data);
        });
        ASSERT_EQ(load.wait_for(std::chrono::seconds(10)), std::future_status::ready) << path;
        const Outcome status = load.get();
        EXPECT_FALSE(status) << path;
        EXPECT_EQ(status.Message().rfind("Error Reading Headwater file!  Aborting\n" + path + " is ", 0), 0u)
            << status.Message();
        std::string text;
        EXPECT_FALSE(SeriesFiles::ReadTextFile(path, text)) << path;
    }
}

// The series readers refuse what is no file to read, as every other reader does; only a path that
// names nothing gives no points without a word.
TEST(MeasuredFiles, SeriesReadersRefuseWhatIsNoFileToRead) {
    ScratchFolder folder;
    const std::string pipe = folder.File("gauge.txt");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, folder.Path(), std::string("/dev/null")}) {
        const Loaded<SeriesData> column = SeriesFiles::ReadColumnSeries(path, 2);
        const Loaded<SeriesData> dated = SeriesFiles::ReadDatedSeries(path, 1, 2005);
        for (const Outcome& read : {column.outcome, dated.outcome}) {
            EXPECT_EQ(read.kind(), Outcome::Kind::Refused) << path;
            EXPECT_EQ(read.Message().rfind(path + " is ", 0), 0u) << read.Message();
        }
    }
    // A file this user may not read.
    const std::string locked = folder.File("locked.elo");
    std::ofstream(locked) << "h\nh\nh\n1 2\n";
    ::chmod(locked.c_str(), 0600);
    EXPECT_TRUE(RunUnprivileged([&] {
        const Outcome read = SeriesFiles::ReadColumnSeries(locked, 2).outcome;
        HeadwaterData data;
        const Outcome headwater = MeasuredData::LoadHeadwaterFile(locked, 2005, 1, data);
        return read.kind() == Outcome::Kind::FileError && read.Message().find(locked) != std::string::npos &&
               headwater.kind() == Outcome::Kind::FileError &&
               headwater.Message().find(locked + ": the file cannot be opened") != std::string::npos;
    }));
    const Loaded<SeriesData> missing = SeriesFiles::ReadColumnSeries(folder.File("none.elo"), 2);
    EXPECT_TRUE(missing.outcome.IsOk() && !missing.outcome.HasWarning());
}

// The same file with CR LF, LF or a carriage return alone ending its lines (a spreadsheet's "CSV
// (Macintosh)", older Mac text) gives the same values in every measured-data reader.
TEST(MeasuredFiles, EveryLineEndReadsAlike) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const auto ended = [](std::string text, const char* end) {
        std::string out;
        for (char c : text) out += c == '\n' ? std::string(end) : std::string(1, c);
        return out;
    };
    const std::string profiles = std::string(kHead) +
                                 "1,500,2005-06-01,10:30,1,18.5,1.25\n1,500,2005-06-01,10:30,2,17,\n\n"
                                 "1,1500,2005-06-02,08:00,1,16,0.5";
    const std::string dated =
        "* gauge 7\n2005-01-02 06:00 328.1\n\n2005-01-03 06:00 330\n2005-01-04 06:00 331";
    const std::string columns = "Gauge\nsynthetic\n JDAY ELWS\n10 328.1\n11 330\n12 331\n";
    for (const char* end : {"\r\n", "\r"}) {
        CompareData lf, other;
        ASSERT_TRUE(MeasuredData::LoadCompareText("p.dat", profiles, *file, Metres(), lf));
        const Outcome read =
            MeasuredData::LoadCompareText("p.dat", ended(profiles, end), *file, Metres(), other);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_FALSE(read.HasWarning()) << read.Message();
        EXPECT_EQ(other.title, "Synthetic profiles");
        EXPECT_EQ(other.columnRow, lf.columnRow);
        ASSERT_EQ(other.profiles.size(), 2u);
        for (size_t p = 0; p < 2; ++p) {
            EXPECT_EQ(other.profiles[p].date, lf.profiles[p].date);
            EXPECT_EQ(other.profiles[p].segment, lf.profiles[p].segment);
            EXPECT_EQ(other.profiles[p].depth, lf.profiles[p].depth);
            EXPECT_EQ(other.profiles[p].value, lf.profiles[p].value);
        }
        EXPECT_EQ(other.profiles[0].value, (std::vector<float>{18.5f, 1.25f, 17, -9999}));
        for (const auto& [name, text] : {std::pair{"gauge.txt", dated}, std::pair{"gauge.elo", columns}}) {
            HeadwaterData lfPoints, points;
            ASSERT_TRUE(MeasuredData::LoadHeadwaterText(name, text, 2005, 1, lfPoints));
            const Outcome headwater =
                MeasuredData::LoadHeadwaterText(name, ended(text, end), 2005, 1, points);
            ASSERT_TRUE(headwater) << name;
            EXPECT_EQ(headwater.Message(), "") << name;
            EXPECT_EQ(points.date, lfPoints.date) << name;
            EXPECT_EQ(points.elevation, lfPoints.elevation) << name;
            EXPECT_EQ(points.elevation, (std::vector<float>{328.1f, 330, 331})) << name;
        }
    }
}

// The profiles and points a load gave, for comparing two loads.
void ExpectSameProfiles(const CompareData& a, const CompareData& b, const std::string& name) {
    EXPECT_EQ(a.title, b.title) << name;
    EXPECT_EQ(a.columnRow, b.columnRow) << name;
    ASSERT_EQ(a.profiles.size(), b.profiles.size()) << name;
    for (size_t p = 0; p < a.profiles.size(); ++p) {
        EXPECT_EQ(a.profiles[p].station, b.profiles[p].station) << name;
        EXPECT_EQ(a.profiles[p].date, b.profiles[p].date) << name;
        EXPECT_EQ(a.profiles[p].depth, b.profiles[p].depth) << name;
        EXPECT_EQ(a.profiles[p].value, b.profiles[p].value) << name;
    }
}

// A spreadsheet's "CSV UTF-8" and many editors write the byte-order mark EF BB BF first: every layout
// reads such a file as the same file without it, whatever its first line is (a title, a comment, a
// point, a header).
TEST(MeasuredFiles, AByteOrderMarkReadsAsTheFileWithout) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string bom = "\xEF\xBB\xBF";
    const std::string profiles = std::string(kHead) + "1,500,2005-06-01,10:30,1,18.5,1.25\n";
    CompareData plain, marked;
    ASSERT_TRUE(MeasuredData::LoadCompareText("p.dat", profiles, *file, Metres(), plain));
    const Outcome read = MeasuredData::LoadCompareText("p.dat", bom + profiles, *file, Metres(), marked);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read.Message(), "");
    EXPECT_EQ(marked.title, "Synthetic profiles");
    ExpectSameProfiles(marked, plain, "profiles");

    const std::pair<const char*, std::string> headwater[] = {
        {"gauge.txt", "2021-01-01 08:00 318.5\n2021-01-02 08:00 318.4\n"},
        {"gauge.txt", "* gauge 7\n2021-01-01 08:00 318.5\n2021-01-02 08:00 318.4\n"},
        {"gauge.txt", "Gauge\nsynthetic\n JDAY ELWS\n10 318.5\n11 318.4\n"},  // columns: no date
        {"gauge.elo", "Gauge\nsynthetic\n JDAY ELWS\n10 318.5\n11 318.4\n"},
    };
    for (const auto& [name, text] : headwater) {
        HeadwaterData without, with;
        ASSERT_TRUE(MeasuredData::LoadHeadwaterText(name, text, 2021, 1, without));
        const Outcome status = MeasuredData::LoadHeadwaterText(name, bom + text, 2021, 1, with);
        ASSERT_TRUE(status) << status.Message();
        EXPECT_EQ(status.Message(), "") << text;
        EXPECT_EQ(with.date, without.date) << text;
        EXPECT_EQ(with.elevation, (std::vector<float>{318.5f, 318.4f})) << text;
    }
    // And from a file, through the whole-file reader.
    ScratchFolder folder;
    const std::string path = folder.File("gauge.txt");
    std::ofstream(path, std::ios::binary) << bom << "2021-01-01 08:00 318.5\r\n";
    HeadwaterData points;
    ASSERT_TRUE(MeasuredData::LoadHeadwaterFile(path, 2021, 1, points));
    EXPECT_EQ(points.elevation, std::vector<float>{318.5f});
}

// A spreadsheet that quotes its text cells, or a cell that holds the separator: a field in double
// quotes is its text without them, and a line that is one quoted cell is the line it holds.
TEST(MeasuredFiles, QuotedCellsReadAsTheirText) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string plain =
        "Synthetic profiles\n2 5    ! temperature and dissolved oxygen\nBranch, RM, Date, Time, Depth, T, "
        "DO\n---\n1,500,2005-06-01,10:30,1,18.5,8.2\n1,500,2005-06-01,10:30,2,17,7.9\n";
    const std::string quoted =
        "\"Synthetic profiles\"\n\"2 5 \xe2\x80\x94 \260C   ! temperature and dissolved oxygen\"\n"
        "\"Branch, RM, Date, Time, Depth, T, DO\"\n\"---\"\n1,500,\"2005-06-01\",\"10:30\",1,18.5,8.2\n"
        "\"1\",500,2005-06-01,\"10:30\",2,\"17\",\"7.9\" ! \"last\"\n";
    CompareData a, b;
    ASSERT_TRUE(MeasuredData::LoadCompareText("p.dat", plain, *file, Metres(), a));
    const Outcome read = MeasuredData::LoadCompareText("p.dat", quoted, *file, Metres(), b);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read.Message(), "");
    EXPECT_EQ(b.columnRow, (std::vector<int>{2, 5}));  // not 5 alone with "2 a word
    EXPECT_EQ(b.title, "Synthetic profiles");
    ExpectSameProfiles(b, a, "quoted");
    EXPECT_EQ(b.profiles[0].value, (std::vector<float>{18.5f, 8.2f, 17, 7.9f}));

    // A number is never lost to a quote: one left open holds the rest of its line.
    const struct {
        const char* name;
        const char* text;
        std::vector<float> metres;
    } headwater[] = {
        {"gauge.txt",
         "\"2021-01-01 08:00\",318.5\n\"2021-01-02\",\"08:00\",\"318.4\"\n2021-01-03,08:00,\"318.3\n",
         {318.5f, 318.4f, 318.3f}},
        {"gauge.elo",
         "\"Gauge\"\nsynthetic\n\"Day, JDAY\",ELWS\n10,\"318.5\"\n\"11\",318.4\n\"12 318.3\"\n",
         {318.5f, 318.4f, 318.3f}},
    };
    for (const auto& c : headwater) {
        HeadwaterData points;
        const Outcome status = MeasuredData::LoadHeadwaterText(c.name, c.text, 2021, 1, points);
        ASSERT_TRUE(status) << status.Message();
        EXPECT_EQ(status.Message(), "") << c.text;
        EXPECT_EQ(points.elevation, c.metres) << c.text;
        ASSERT_EQ(points.date.size(), 3u) << c.text;
        EXPECT_EQ(points.date[1] - points.date[0], 1.0) << c.text;
    }
}

// A headwater file refused, the message beginning with the file's name and `reason`, and no point kept.
void ExpectHeadwaterRefused(const std::string& name, const std::string& text, const std::string& reason) {
    HeadwaterData points;
    const Outcome read = MeasuredData::LoadHeadwaterText(name, text, 2021, 1, points);
    EXPECT_EQ(read.kind(), Outcome::Kind::Refused) << text;
    EXPECT_EQ(read.Message().rfind("Error Reading Headwater file!  Aborting\n" + name + ", " + reason, 0), 0u)
        << read.Message();
    EXPECT_TRUE(points.date.empty()) << text;
}

// A whole file saved with decimal commas, with tabs as a spreadsheet's "Text CSV" of a decimal-comma
// locale writes it, or with its numbers quoted in a comma-separated file, is refused naming the decimal
// comma and how to save the file with points: never read as other numbers (120 for 120,5).
TEST(MeasuredFiles, DecimalCommasAreRefusedByName) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string save = "The numbers of this file are written with a point (\"";
    const std::string how =
        "set the spreadsheet's decimal separator to a point (or its language to English) "
        "and save the file again.";
    const struct {
        const char* name;
        std::string text;
        std::string reason;  // after the file's name
    } headwater[] = {
        {"gauge.elo", "Gauge\nsynthetic\nJDAY\tELWS\n120,5\t318,529\n121\t318,627\n",
         "line 4, field 1: \"120,5\" is a number written with a decimal comma (or a thousands separator). " +
             save + "120.5\"): " + how},
        // Three digits after the comma: a decimal comma as much as a thousands separator, and both
        // readings are given, never only the one 1000 times the other.
        {"gauge.txt", "2021-01-01\t08:00\t318,529\t12\n2021-01-02\t08:00\t318,627\t12\n",
         "line 1, field 3: \"318,529\" is a number written with a decimal comma or a thousands separator. "
         "The numbers of this file are written with a point and no thousands separator (\"318.529\" or "
         "\"318529\"): format the cells without thousands separators, " +
             how},
        {"gauge.txt", "2021-01-01,08:00,\"111,986\"\n2021-01-02,08:00,\"111,9\"\n",
         "line 1, field 3: \"111,986\" is a number written with a decimal comma"},
        {"gauge.txt", "2021-01-01 08:00 318.5\n2021-01-02 08:00 318,4\n",
         "line 2, field 3: \"318,4\" is a number written with a decimal comma"},
        {"gauge.elo", "h\nh\nh\n120,\"318,5\"\n", "line 4, field 2: \"318,5\" is a number"},
        // Thousands separators of either locale: an elevation in feet past 1,000 formatted with them
        // would otherwise read as 1 or 1.234.
        {"gauge.txt", "2021-01-01 08:00\t1,234.5\n",
         "line 1, field 2: \"1,234.5\" is a number written with a thousands separator. The numbers of this "
         "file are written with a point and no thousands separator (\"1234.5\"): format the cells without "
         "thousands separators, " +
             how},
        {"gauge.elo", "h\nh\nh\n120\t1.234,5\n",
         "line 4, field 2: \"1.234,5\" is a number written with a thousands separator. The numbers of this "
         "file are written with a point and no thousands separator (\"1234.5\")"},
        {"gauge.txt", "2021-01-01,08:00,\"12,345,678\"\n",
         "line 1, field 3: \"12,345,678\" is a number "
         "written with a thousands separator. The numbers of this file are written with a point and no "
         "thousands separator (\"12345678\")"},
    };
    for (const auto& c : headwater) ExpectHeadwaterRefused(c.name, c.text, c.reason);
    const struct {
        std::string text, reason;
    } profiles[] = {
        {"Synthetic\n2\t5\nBranch\tRM\n---\n1\t4,372\t125,25\t1\t11,7\t8,5\n1\t4,372\t125,25\t4\t11,5\t8,6\n",
         "line 5, field 2: \"4,372\" is a number written with a decimal comma or a thousands separator. The "
         "numbers of this file are written with a point and no thousands separator (\"4.372\" or \"4372\"): "
         "format the cells without thousands separators, " +
             how},
        {"Synthetic\n2\t5\nBranch\tRM\n---\n1\t4,3\t125,25\t1\t11,7\t8,5\n",
         "line 5, field 2: \"4,3\" is a number written with a decimal comma (or a thousands separator). " +
             save + "4.3\"): " + how},
        {std::string(kHead) + "1,500,100,1,\"18,5\",1\n", "line 5, field 5: \"18,5\" is a number"},
        // In the last value column too.
        {"Synthetic\n2\t5\nBranch\tRM\n---\n1\t4.372\t125.25\t1\t11.7\t5,4\n",
         "line 5, field 6: \"5,4\" is a number written with a decimal comma"},
    };
    for (const auto& c : profiles) {
        CompareData data;
        const Outcome read = MeasuredData::LoadCompareText("p.dat", c.text, *file, Metres(), data);
        EXPECT_EQ(read.kind(), Outcome::Kind::Refused);
        EXPECT_NE(read.Message().find("\nError: " + c.reason), std::string::npos) << read.Message();
        EXPECT_TRUE(data.profiles.empty());
        EXPECT_FALSE(data.loaded);
    }
}

// A headwater file read, and what the read says.
struct HeadwaterRead {
    const char* name;
    std::string text;
    std::vector<float> metres;  // the levels read
    std::string warning;        // the whole message
};

void ExpectHeadwaterRead(std::span<const HeadwaterRead> cases, int year) {
    for (const HeadwaterRead& c : cases) {
        HeadwaterData points;
        const Outcome read = MeasuredData::LoadHeadwaterText(c.name, c.text, year, 1, points);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(read.Message(), c.warning) << c.text;
        EXPECT_EQ(points.elevation, c.metres) << c.text;
    }
}

// A spreadsheet's "Quote all text cells" pads every row with empty cells to the widest: a line whose
// quoted cell is followed by empty cells only is that cell, and a title it split at its commas is the
// cells joined again. A "!" comment that stands in a quoted cell (a commented line split at its commas)
// ends the line there; a quoted comment line of a dated file is a comment.
TEST(MeasuredFiles, PaddedRowsAndQuotedCommentsReadAsTheirText) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string body = "1,500,100,1,18.5,8.2\n1,500,100,2,17,7.9\n";
    const struct {
        const char* name;
        std::string head;
        std::string title;
        std::vector<int> rows;
    } profiles[] = {
        {"padded title and parameter line",
         "\"Sample (made from the model\",\" no survey)\",,,,\n\"2 5    ! temperature and dissolved "
         "oxygen\",,,,,\n\"Branch\",\"RM\",\"Day\",\"Depth\",\"T\",\"DO\"\n\"---\",,,,,\n",
         "Sample (made from the model, no survey)",
         {2, 5}},
        {"a comment in a quoted cell",
         "Full season\n2,\" 10 ! temperature\",\" dissolved oxygen\",,,,\nh\nh\n",
         "Full season",
         {2, 10}},
        {"a quoted title padded", "\"One title\",,,\n2 5\nh\nh\n", "One title", {2, 5}},
        {"a title padded without quotes",
         "Sample (made from the model, no survey),,,,\n2 5\nh\nh\n",
         "Sample (made from the model, no survey)",
         {2, 5}},
        {"a title padded with tabs", "Sample\t\t\n2 5\nh\nh\n", "Sample", {2, 5}},
        {"a title's own blanks", "  Sample  \n2 5\nh\nh\n", "  Sample  ", {2, 5}},
    };
    for (const auto& c : profiles) {
        CompareData data;
        const Outcome read = MeasuredData::LoadCompareText("p.dat", c.head + body, *file, Metres(), data);
        ASSERT_TRUE(read) << c.name << ": " << read.Message();
        EXPECT_EQ(read.Message(), "") << c.name;
        EXPECT_EQ(data.title, c.title) << c.name;
        EXPECT_EQ(data.columnRow, c.rows) << c.name;
        ASSERT_EQ(data.profiles.size(), 1u) << c.name;
        EXPECT_EQ(data.profiles[0].value, (std::vector<float>{18.5f, 8.2f, 17, 7.9f})) << c.name;
    }
    HeadwaterData points;
    const Outcome dated = MeasuredData::LoadHeadwaterText(
        "gauge.txt",
        "\"* gauge at the dam, read daily\",,\n2021-01-01,08:00,318.5\n\"* moved, 2 m\",,\n"
        "2021-01-02,08:00,318.4\n",
        2021, 1, points);
    ASSERT_TRUE(dated) << dated.Message();
    EXPECT_EQ(dated.Message(), "");
    EXPECT_EQ(points.elevation, (std::vector<float>{318.5f, 318.4f}));
}

// A spreadsheet's separator hint on the first line ("sep=,", quoted or not, in any case) is named and
// passed over: the lines after it read as the layout's, and a message names the parameter line where it
// stands.
TEST(MeasuredFiles, ASeparatorHintIsNamedAndPassedOver) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string told =
        " is a spreadsheet's separator hint, which is no line of the file's layout: it "
        "is passed over.";
    CompareData data;
    Outcome read = MeasuredData::LoadCompareText(
        "p.dat", "sep=,\nSample,,\n2,5\nh\nh\n1,500,100,1,18.5,8.2\n1,500,100,2,17,7.9\n", *file, Metres(),
        data);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read.Message(), "p.dat, line 1: \"sep=,\"" + told);
    EXPECT_EQ(data.title, "Sample");
    EXPECT_EQ(data.columnRow, (std::vector<int>{2, 5}));
    ASSERT_EQ(data.profiles.size(), 1u);
    EXPECT_EQ(data.profiles[0].value, (std::vector<float>{18.5f, 8.2f, 17, 7.9f}));
    read = MeasuredData::LoadCompareText("p.dat", "\"sep=,\"\nSample\nTemperature\nh\nh\n1,500,100,1,18.5\n",
                                         *file, Metres(), data);
    EXPECT_EQ(read.kind(), Outcome::Kind::Refused);
    EXPECT_NE(read.Message().find("Error: line 3 names no parameter"), std::string::npos) << read.Message();

    const HeadwaterRead cases[] = {
        {"gauge.elo",
         "sep=,\nGauge\nsynthetic\nJDAY,ELWS\n120,318.5\n121,318.4\n",
         {318.5f, 318.4f},
         "gauge.elo, line 1: \"sep=,\"" + told},
        {"gauge.txt",
         "\"SEP=,\"\n2021-01-01,08:00,318.5\n2021-01-02,08:00,318.4\n",
         {318.5f, 318.4f},
         "gauge.txt, line 1: \"SEP=,\"" + told},
        // Not a hint: a title that begins so, or the hint on a later line.
        {"gauge.elo", "sep=, comma\nsynthetic\nh\n120,318.5\n", {318.5f}, ""},
    };
    ExpectHeadwaterRead(cases, 2021);
}

// A headwater layout reads a known number of fields: a line holding more, the first one among them, is
// told; a file whose every line holds more is told once, naming a decimal comma as the likely cause
// where digits follow the value. The values read stand (a stored file's extra column still reads).
TEST(MeasuredFiles, DecimalCommasThatACommaFileHidesAreTold) {
    const std::string every = " data lines holds more fields than the layout reads (";
    const std::string cause =
        "): only the fields the layout names are read. The likely cause is a decimal comma: a value written "
        "with one is two fields, and is read cut at its comma (";
    const std::string save =
        "); save the file with a point in its numbers. A column a stored file holds beyond the layout's is "
        "not read.";
    const HeadwaterRead cases[] = {
        {"gauge.txt",
         "2021-01-01,08:00,111,986\n2021-01-02,08:00,111,990\n2021-01-03,08:00,112,001\n",
         {111, 111, 112},
         "gauge.txt, every one of the 3" + every +
             "line 1: 1 field after the value, which the layout does not read; field 4 holds \"986\"" +
             cause + "\"111\" of \"111,986\" on line 1" + save},
        {"gauge.elo",
         "h\nh\nh\n120.00,318,380\n120.50,318,529\n",
         {318, 318},
         "gauge.elo, every one of the 2" + every +
             "line 4: 3 fields, more than the 2 the layout reads; field "
             "3 holds \"380\"" +
             cause + "\"318\" of \"318,380\" on line 4" + save},
        // On the first line alone: told as a later line is.
        {"gauge.elo",
         "h\nh\nh\n120.00,318,380\n120.50,318.529\n",
         {318, 318.529f},
         "gauge.elo, line 4: 3 fields, more than the 2 the layout reads (field 3 holds \"380\"): only the "
         "fields the layout names are read, and \"318\" of \"318,380\" is read: a value written with a "
         "decimal comma is two fields."},
        {"gauge.txt",
         "2019-04-30,00:00,318,380\n2019-05-01,00:00,318.4\n",
         {318, 318.4f},
         "gauge.txt, line 1: 1 field after the value, which the layout does not read (field 4 holds "
         "\"380\"): only the fields the layout names are read, and \"318\" of \"318,380\" is read: a value "
         "written with a decimal comma is two fields."},
        // A text column on every line: told, without a decimal comma to blame.
        {"gauge.txt",
         "2021-01-01,08:00,318.4,ok\n2021-01-02,08:00,318.5,ok\n",
         {318.4f, 318.5f},
         "gauge.txt, every one of the 2" + every +
             "line 1: 1 field after the value, which the layout does not read; field 4 holds \"ok\"): only "
             "the fields the layout names are read."},
        // A text column on every line, and one decimal comma among them: the line that differs from the
        // rest is told on its own beside the note on the file, in either layout; so is a line with a
        // number where the others hold a text.
        {"gauge.elo",
         "h\nh\nh\n120.00,318.380,Dam\n143.50,318,603,Dam\n144.00,318.700,Dam\n",
         {318.38f, 318, 318.7f},
         "gauge.elo, every one of the 3" + every +
             "line 4: 3 fields, more than the 2 the layout reads; "
             "field 3 holds \"Dam\"): only the fields the layout names are read.\nline 5: 4 "
             "fields, more than the 2 the layout reads (field 4 holds \"Dam\"): only the fields the layout "
             "names are read, and \"318\" of \"318,603\" is read: a value written with a decimal comma is "
             "two fields."},
        {"gauge.txt",
         "2021-01-01,08:00,318.380,Dam\n2021-01-02,08:00,318,603,Dam\n2021-01-03,08:00,318.7,Dam\n",
         {318.38f, 318, 318.7f},
         "gauge.txt, every one of the 3" + every +
             "line 1: 1 field after the value, which the layout does "
             "not read; field 4 holds \"Dam\"): only the fields the layout names are read.\nline "
             "2: 2 fields after the value, which the layout does not read (field 5 holds \"Dam\"): only the "
             "fields the layout names are read, and \"318\" of \"318,603\" is read: a value written with a "
             "decimal comma is two fields."},
        {"gauge.txt",
         "2021-01-01,08:00,318.38,Dam\n2021-01-02,08:00,318.4,1\n2021-01-03,08:00,318.7,Dam\n",
         {318.38f, 318.4f, 318.7f},
         "gauge.txt, every one of the 3" + every +
             "line 1: 1 field after the value, which the layout does "
             "not read; field 4 holds \"Dam\"): only the fields the layout names are read.\nline "
             "2: 1 field after the value, which the layout does not read (field 4 holds \"1\"): only the "
             "fields the layout names are read; a value written with a decimal comma is two fields."},
        // A flow column after every level, and a line wider than the others by an empty last cell: its
        // level cut at a decimal comma is told on its own, in either layout. Its twin, a line whose flow is
        // empty, holds the column as the others do.
        {"gauge.elo",
         "h\nh\nh\n120.00,318.380,25.3\n120.50,318.400,25.1\n143.50,318,603,\n144.00,318.700,24.9\n",
         {318.38f, 318.4f, 318, 318.7f},
         "gauge.elo, every one of the 4" + every +
             "line 4: 3 fields, more than the 2 the layout reads; field 3 holds \"25.3\"): only the fields "
             "the layout names are read.\nline 6: 3 fields, more than the 2 the layout reads "
             "(field 3 holds \"603\"): only the fields the layout names are read, and \"318\" of "
             "\"318,603\" is read: a value written with a decimal comma is two fields."},
        {"gauge.elo",
         "h\nh\nh\n120.00,318.380,25.3\n120.50,318.400,25.1\n143.50,318.603,\n144.00,318.700,24.9\n",
         {318.38f, 318.4f, 318.603f, 318.7f},
         "gauge.elo, every one of the 4 data lines holds more fields than the layout reads, empty on 1 of "
         "them (line 4: 3 fields, more than the 2 the layout reads; field 3 holds \"25.3\"): only the fields "
         "the layout names are read."},
        {"gauge.txt",
         "2021-01-01,08:00,318.380,25.3\n2021-01-01,09:00,318,603,\n2021-01-01,10:00,318.4,25.1\n",
         {318.38f, 318, 318.4f},
         "gauge.txt, every one of the 3" + every +
             "line 1: 1 field after the value, which the layout does not read; field 4 holds \"25.3\"): only "
             "the fields the layout names are read.\nline 2: 1 field after the value, which the "
             "layout does not read (field 4 holds \"603\"): only the fields the layout names are read, and "
             "\"318\" of \"318,603\" is read: a value written with a decimal comma is two fields."},
        // Padding alone tells nothing.
        {"gauge.elo", "h\nh\nh\n120.00,318.380,,\n120.50,318.4,,\n", {318.38f, 318.4f}, ""},
        // A remark on some lines only: the level cut at a decimal comma is named first.
        {"gauge.elo",
         "h\nh\nh\n120,318.4,gate open\n121,318.5\n122,318.6,gate open\n123,318,603\n124,318.7\n125,318.8\n",
         {318.4f, 318.5f, 318.6f, 318, 318.7f, 318.8f},
         "gauge.elo, line 7: 3 fields, more than the 2 the layout reads (field 3 holds \"603\"): only the "
         "fields the layout names are read, and \"318\" of \"318,603\" is read: a value written with a "
         "decimal comma is two fields.\nline 4: 3 fields, more than the 2 the layout reads (field "
         "3 holds \"gate open\"): only the fields the layout names are read; a value written with a decimal "
         "comma is two fields.\nline 6: 3 fields, more than the 2 the layout reads (field 3 holds "
         "\"gate open\"): only the fields the layout names are read; a value written with a decimal comma is "
         "two fields."},
        // A flag column after every value, parted by tabs or blanks: no comma parted a value, and none
        // is blamed.
        {"gauge.txt",
         "2021-01-01\t08:00\t318.380\t1\n2021-01-02\t08:00\t318.4\t1\n",
         {318.38f, 318.4f},
         "gauge.txt, every one of the 2" + every +
             "line 1: 1 field after the value, which the layout does "
             "not read; field 4 holds \"1\"): only the fields the layout names are read."},
        {"gauge.elo",
         "h\nh\nh\n120 318 1\n121 319 1\n",
         {318, 319},
         "gauge.elo, every one of the 2" + every +
             "line 4: 3 fields, more than the 2 the layout reads; field "
             "3 holds \"1\"): only the fields the layout names are read."},
        // Every level written with a thousands separator: named as the likely cause.
        {"gauge.elo",
         "h\nh\nh\n120.00,1,318.380\n120.50,1,318.529\n",
         {1, 1},
         "gauge.elo, every one of the 2" + every +
             "line 4: 3 fields, more than the 2 the layout reads; field 3 holds \"318.380\"): only the "
             "fields "
             "the layout names are read. The likely cause is a thousands separator: a number written with "
             "one "
             "is two fields, and is read cut at its comma (\"1\" of \"1,318.380\" on line 4); save the file "
             "without thousands separators in its numbers. A column a stored file holds beyond the layout's "
             "is "
             "not read."},
        // A negative value cut at its decimal comma.
        {"gauge.elo",
         "h\nh\nh\n120.00,-0,5\n120.50,-0.4\n",
         {0, -0.4f},
         "gauge.elo, line 4: 3 fields, more than the 2 the layout reads (field 3 holds \"5\"): only the "
         "fields "
         "the layout names are read, and \"-0\" of \"-0,5\" is read: a value written with a decimal comma is "
         "two fields."},
        // A comma after a value with a point parts no decimal comma.
        {"gauge.elo",
         "h\nh\nh\n120,318.380,1\n121,318.4,1\n",
         {318.38f, 318.4f},
         "gauge.elo, every one of the 2" + every +
             "line 4: 3 fields, more than the 2 the layout reads; field "
             "3 holds \"1\"): only the fields the layout names are read."},
    };
    ExpectHeadwaterRead(cases, 2021);
}

// A flow after the level on every line of a comma file, 97 data lines in either layout, and line 51
// changed: a decimal comma in a level without its flow fills the flow's cell with the cut digits, so
// the line has the file's form and only its value shows the cut; it is told beside the note on the
// file. The level alone (the flow left out) is no line to tell: the note on the file names it. A stray
// comma after a full line cuts nothing and is not blamed.
TEST(MeasuredFiles, ALineOfTheFileFormWhoseValueACommaCutIsTold) {
    const auto file = [](bool dated, int changed, const std::string& line) {
        std::string text = dated ? "" : "h\nh\nh\n";
        const int first = dated ? 1 : 4;
        for (int n = first; n < first + 97; ++n) {
            char row[64];
            if (dated)
                std::snprintf(row, sizeof row, "2021-02-%02d,%02d:00,112.%03d,15.5", 1 + n / 24, n % 24, n);
            else
                std::snprintf(row, sizeof row, "%d.50,318.%03d,15.5", 100 + n, n);
            text += (n == changed ? line : std::string(row)) + "\n";
        }
        return text;
    };
    const std::string note =
        " holds more fields than the layout reads (line 4: 3 fields, more than the 2 the layout reads; "
        "field 3 holds \"15.5\"): only the fields the layout names are read.";
    const std::string datedNote =
        " holds more fields than the layout reads (line 1: 1 field after the value, which the layout does "
        "not read; field 4 holds \"15.5\"): only the fields the layout names are read.";
    const struct {
        const char* name;
        bool dated;
        std::string line;  // line 51
        float level;       // read from it
        std::string warning;
    } cases[] = {
        {"a level cut, its flow left out", false, "143.50,318,603", 318,
         "g.elo, every one of the 97 data lines" + note +
             "\nline 51: 3 fields, more than the 2 the layout reads (field 3 holds \"603\"): only the fields "
             "the layout names are read, and \"318\" of \"318,603\" is read: a value written with a decimal "
             "comma is two fields."},
        {"the same in the dated layout", true, "2021-02-18,08:00,112,635", 112,
         "g.txt, every one of the 97 data lines" + datedNote +
             "\nline 51: 1 field after the value, which the layout does not read (field 4 holds \"635\"): "
             "only "
             "the fields the layout names are read, and \"112\" of \"112,635\" is read: a value written with "
             "a decimal comma is two fields."},
        {"the level cut before an empty flow", false, "143.50,318,603,", 318,
         "g.elo, every one of the 97 data lines" + note +
             "\nline 51: 3 fields, more than the 2 the layout reads (field 3 holds \"603\"): only the fields "
             "the layout names are read, and \"318\" of \"318,603\" is read: a value written with a decimal "
             "comma is two fields."},
        // The day cut: read as the day and the level both; padded cells hide no cut.
        {"the day cut, its flow left out", false, "143,50,318.603,", 50,
         "g.elo, every one of the 97 data lines" + note +
             "\nline 51: 3 fields, more than the 2 the layout reads (field 3 holds \"318.603\"): only the "
             "fields the layout names are read, and \"143\" of \"143,50\" is read as field 1 and \"50\" as "
             "field 2: a value written with a decimal comma is two fields."},
        {"a level cut in padded cells", false, "  143.50 ,   318,603 , ", 318,
         "g.elo, every one of the 97 data lines" + note +
             "\nline 51: 3 fields, more than the 2 the layout reads (field 3 holds \"603\"): only the fields "
             "the layout names are read, and \"318\" of \"318,603\" is read: a value written with a decimal "
             "comma is two fields."},
        {"the flow left out", false, "143.50,318.603", 318.603f,
         "g.elo, every one of the 97 data lines but line 51" + note},
        {"the flow left out, dated", true, "2021-02-18,08:00,112.635", 112.635f,
         "g.txt, every one of the 97 data lines but line 51" + datedNote},
        {"a stray comma after the flow", false, "143.50,318.603,15.5,", 318.603f,
         "g.elo, every one of the 97 data lines" + note},
        {"an empty flow", false, "143.50,318.603,", 318.603f,
         "g.elo, every one of the 97 data lines" + note.substr(0, 40) + ", empty on 1 of them" +
             note.substr(40)},
    };
    for (const auto& c : cases) {
        HeadwaterData points;
        const Outcome read = MeasuredData::LoadHeadwaterText(c.dated ? "g.txt" : "g.elo",
                                                             file(c.dated, 51, c.line), 2021, 1, points);
        ASSERT_TRUE(read) << c.name << ": " << read.Message();
        EXPECT_EQ(read.Message(), c.warning) << c.name;
        ASSERT_EQ(points.elevation.size(), 97u) << c.name;
        EXPECT_EQ(points.elevation[c.dated ? 50 : 47], c.level) << c.name;
    }
    // Two such lines, and lines without the flow: each cut line is told, the others named in the note.
    std::string two = file(false, 51, "143.50,318,603");
    two.replace(two.find("170.50,318.070,15.5"), 19, "170.50,318,070");
    two.replace(two.find("180.50,318.080,15.5"), 19, "180.50,318.080");
    two.replace(two.find("181.50,318.081,15.5"), 19, "181.50,318.081");
    HeadwaterData points;
    const Outcome read = MeasuredData::LoadHeadwaterText("g.elo", two, 2021, 1, points);
    ASSERT_TRUE(read) << read.Message();
    const std::vector<std::string_view> lines = SeriesFiles::SplitLines(read.Message());
    ASSERT_EQ(lines.size(), 3u) << read.Message();
    EXPECT_EQ(lines[0], "g.elo, every one of the 97 data lines but 2 (line 80 the first)" + note);
    EXPECT_EQ(lines[1].substr(0, 9), "line 51: ");
    EXPECT_EQ(lines[2].substr(0, 9), "line 70: ");
}

// A spreadsheet writes a level of 318.00 as "318": beside a column of whole numbers (flows, a 0/1 flag)
// such a line reads as the others' columns do, and is named in one note as a line that may hold a
// decimal comma, not told by line; nor is its whole day taken for a day cut at its comma.
TEST(MeasuredFiles, WholeLevelsBesideAWholeNumberColumnAreNamedInOneNote) {
    const auto lines = [](bool dated) {
        std::string text = dated ? "" : "h\nh\nh\n";
        for (int n = 0; n < 97; ++n) {
            const bool whole = n % 8 == 5;  // 12 lines
            char row[64];
            if (dated)
                std::snprintf(row, sizeof row,
                              whole ? "2021-%02d-%02d,08:00,318,1" : "2021-%02d-%02d,08:00,318.%03d,1",
                              1 + n / 28, 1 + n % 28, n);
            else
                std::snprintf(row, sizeof row, whole ? "%d,318,1%03d" : "%d.5,318.%03d,1%03d", 100 + n,
                              whole ? n : n, n);
            text += std::string(row) + "\n";
        }
        return text;
    };
    const struct {
        bool dated;
        std::string warning;
    } cases[] = {
        {false,
         "g.elo, every one of the 97 data lines holds more fields than the layout reads (line 4: 3 fields, "
         "more "
         "than the 2 the layout reads; field 3 holds \"1000\"): only the fields the layout names are "
         "read.\nline "
         "9 and 11 more lines may hold a number written with a decimal comma or a thousands separator: "
         "\"318\" "
         "of \"318,1005\" is read, as the fields after it fit the columns of the other lines as they are; a "
         "value so written is read cut at its comma."},
        {true,
         "g.txt, every one of the 97 data lines holds more fields than the layout reads (line 1: 1 field "
         "after "
         "the value, which the layout does not read; field 4 holds \"1\"): only the fields the layout names "
         "are "
         "read.\nline 6 and 11 more lines may hold a number written with a decimal comma or a thousands "
         "separator: \"318\" of \"318,1\" is read, as the fields after it fit the columns of the other lines "
         "as they are; a value so written is read cut at its comma."},
    };
    for (const auto& c : cases) {
        HeadwaterData points;
        const Outcome read =
            MeasuredData::LoadHeadwaterText(c.dated ? "g.txt" : "g.elo", lines(c.dated), 2021, 1, points);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(read.Message(), c.warning);
        ASSERT_EQ(points.elevation.size(), 97u);
        EXPECT_EQ(points.elevation[5], 318);
        EXPECT_EQ(points.date[5] - points.date[4], c.dated ? 1 : 0.5);
    }
}

// A comma with nothing after it parts nothing: a line whose blanks part its fields reads as without it,
// in every layout, and the file reads on.
TEST(MeasuredFiles, AStrayCommaAfterABlankPartedLinePartsNothing) {
    const HeadwaterRead cases[] = {
        {"gauge.elo",
         "h\nh\nh\n135.50   318.470\n136.00   318.478,\n136.50   318.490\n",
         {318.47f, 318.478f, 318.49f},
         ""},
        {"gauge.elo",
         "h\nh\nh\n135.50\t318.470\n136.00\t318.478 , \n136.50\t318.490\n",
         {318.47f, 318.478f, 318.49f},
         ""},
        {"gauge.txt",
         "2019-04-30 00:00 318.380\n2019-04-30 01:00 318.381,\n2019-04-30 02:00 318.382\n",
         {318.38f, 318.381f, 318.382f},
         ""},
    };
    ExpectHeadwaterRead(cases, 2019);
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    CompareData data;
    const Outcome read = MeasuredData::LoadCompareText(
        "p.dat", std::string(kHead) + "1 500 100 1 18 1\n1 500 100 2 17 2,\n1 500 100 3 16 3\n", *file,
        Metres(), data);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(read.Message(), "");
    ASSERT_EQ(data.profiles.size(), 1u);
    EXPECT_EQ(data.profiles[0].value, (std::vector<float>{18, 1, 17, 2, 16, 3}));
}

// Lines of many forms past the layout are told as other notes are: the note on the whole file, then at
// most eight lines and how many more, in either layout, so that a message stays a few lines, and the
// file is named once, however deep its folder.
TEST(MeasuredFiles, LinesOfManyFormsAreToldAFewAtATime) {
    for (const bool dated : {false, true}) {
        std::string text = dated ? "" : "h\nh\nh\n";
        for (int i = 0; i < 200; ++i) {
            char start[24];
            std::snprintf(start, sizeof start, dated ? "2021-01-01,%02d:%02d," : "%d.%02d,", i / 60, i % 60);
            text += start;
            text += "318.5";
            for (int extra = 0; extra <= i % 8; ++extra)
                text += ",a long remark on the gauge " + std::to_string(extra);
            text += "\n";
        }
        // In a folder 200 characters deep: the file is named once, at the head.
        const std::string name = "/" + std::string(199, 'd') + (dated ? "/g.txt" : "/g.elo");
        HeadwaterData points;
        const Outcome read = MeasuredData::LoadHeadwaterText(name, text, 2021, 1, points);
        ASSERT_TRUE(read) << read.Message();
        EXPECT_EQ(points.elevation.size(), 200u);
        const std::vector<std::string_view> lines = SeriesFiles::SplitLines(read.Message());
        ASSERT_EQ(lines.size(), 10u) << read.Message();
        EXPECT_EQ(lines[0].rfind(name + ", every one of the 200 data lines", 0), 0u) << lines[0];
        for (size_t k = 1; k < 9; ++k) EXPECT_EQ(lines[k].rfind("line ", 0), 0u) << lines[k];
        EXPECT_EQ(lines[9], "... and 167 more.");
        EXPECT_LT(read.Message().size(), 2500u);
    }
}

// Only the fields a reader takes decide: a number written with a comma in a column no reader takes (a
// quoted thousands group, a decimal comma in a tab-separated text column) reads, told as a field too
// many; a comma in a text column after the numbers makes no separator of a blank-separated line. In a
// field read, a comma before three digits is named with both its readings.
TEST(MeasuredFiles, OnlyTheFieldsReadDecide) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const struct {
        const char* name;
        const char* text;
        float metres;
        const char* told;  // a part of the warning; "" for none
    } reads[] = {
        {"gauge.elo", "h\nh\nh\n120.00,318.38,\"1,250\"\n", 318.38f, "field 3 holds \"1,250\""},
        {"gauge.elo", "h\nh\nh\n120.00\t318.38\t1,250\n", 318.38f, "field 3 holds \"1,250\""},
        {"gauge.txt", "2021-01-01,08:00,318.38,\"1,250\"\n", 318.38f, "field 4 holds \"1,250\""},
        {"gauge.txt", "2021-01-01\t08:00\t318.38\t12,5\n", 318.38f, "field 4 holds \"12,5\""},
        {"gauge.elo", "h\nh\nh\n120.00   318.380   Dam, upstream\n", 318.38f, "field 4 holds \"upstream\""},
        {"gauge.txt", "2021-01-01 08:00 318.380 Dam, upstream\n", 318.38f, "field 5 holds \"upstream\""},
    };
    for (const auto& c : reads) {
        HeadwaterData points;
        const Outcome read = MeasuredData::LoadHeadwaterText(c.name, c.text, 2021, 1, points);
        ASSERT_TRUE(read) << c.text << read.Message();
        EXPECT_NE(read.Message().find(c.told), std::string::npos) << read.Message();
        EXPECT_EQ(points.elevation, std::vector<float>{c.metres}) << c.text;
    }
    CompareData data;
    const Outcome profiles = MeasuredData::LoadCompareText(
        "p.dat", std::string(kHead) + "1,500,100,1,18.5,1,\"1,250\"\n1,500,100,2,17,2,\"1,250\"\n", *file,
        Metres(), data);
    ASSERT_TRUE(profiles) << profiles.Message();
    EXPECT_NE(profiles.Message().find("holds \"1,250\""), std::string::npos) << profiles.Message();
    ASSERT_EQ(data.profiles.size(), 1u);
    EXPECT_EQ(data.profiles[0].value, (std::vector<float>{18.5f, 1, 17, 2}));

    // In a field read: a lone comma before three digits reads either way, whatever the file's other
    // numbers; both readings are given, as a spreadsheet writes such a cell in a "#,##0" format
    // (`120,"1,318"`) as much as with a decimal comma.
    const std::string either =
        " is a number written with a decimal comma or a thousands separator. The "
        "numbers of this file are written with a point and no thousands separator (";
    ExpectHeadwaterRefused(
        "gauge.elo", "h\nh\nh\n120.50,\"1,250\"\n",
        "line 4, field 2: \"1,250\"" + either +
            "\"1.250\" or \"1250\"): format the cells "
            "without thousands separators, set the spreadsheet's decimal separator to a point");
    ExpectHeadwaterRefused("gauge.elo", "h\nh\nh\n120,\"1,318\"\n",
                           "line 4, field 2: \"1,318\"" + either + "\"1.318\" or \"1318\")");
    ExpectHeadwaterRefused("gauge.txt", "2021-01-01 00:00 318.380\n2021-01-01 01:00 318,603\n",
                           "line 2, field 3: \"318,603\"" + either + "\"318.603\" or \"318603\")");
    ExpectHeadwaterRefused("gauge.txt", "2021-01-01,08:00,\"318,5\",7\n",
                           "line 1, field 3: \"318,5\" is a number written with a decimal comma");
    // A comma in a text column after the level parts no fields of a line parted by blanks: the level's
    // decimal comma is named.
    ExpectHeadwaterRefused("gauge.elo", "h\nh\nh\n143.50   318,603   Dam, upstream\n",
                           "line 4, field 2: \"318,603\"" + either + "\"318.603\" or \"318603\")");
}

// What a reader says names the field at fault: a semicolon after a dated value, two lines of one date
// without a time in a row; a title that begins with a date and a semicolon makes no dated file.
TEST(MeasuredFiles, MessagesNameTheFieldAtFault) {
    const HeadwaterRead cases[] = {
        {"gauge.txt",
         "2019-04-30 00:00 318.380; first reading\n2019-05-01 00:00 318.4\n",
         {318.4f},
         "gauge.txt, line 1: field 3, \"318.380;\", holds a semicolon, which parts no fields of this file "
         "(its fields are separated by commas, tabs or blanks); the line is skipped."},
        {"gauge.txt",
         "2019-05-24 12:00 318.5\n2019-05-25 12\n2019-05-25 0\n2019-05-26 12:00 318.6\n",
         {318.5f, 12, 0, 318.6f},
         "gauge.txt, line 2: the date \"2019-05-25\" has no time of day, where line 1 has one; \"12\" is "
         "read as its value (a line cut inside its time gives the hour). So is the first number of 1 later "
         "line "
         "without a time of day, the last line 3."},
        {"gauge.txt",
         "2019-05-01; gauge at the dam\nDay Level\n---\n120 318.5\n121 318.6\n",
         {318.5f, 318.6f},
         ""},
    };
    ExpectHeadwaterRead(cases, 2019);
}

// The one split of a line: its fields, the numbers written with a comma among them, and the first field
// of a line parted by semicolons.
TEST(MeasuredFiles, ALineIsSplitOnce) {
    using Fields = std::vector<std::string>;
    const struct {
        const char* line;
        Fields fields;
        std::vector<size_t> commaNumbers;
        const char* semicolonFirst;
    } cases[] = {
        {"1, 4.372, 125.25, 1, 11.70, 8.50", {"1", "4.372", "125.25", "1", "11.70", "8.50"}, {}, ""},
        {"120,5\t318,529", {"120,5", "318,529"}, {1, 2}, ""},
        {"5 318,5", {"5", "318,5"}, {2}, ""},
        // A comma in a text after the numbers parts nothing, so the decimal comma before it is one.
        {"1\t318,5\tgood, clear", {"1", "318,5", "good, clear"}, {2}, ""},
        {"143.50   318,603   Dam, upstream", {"143.50", "318,603", "Dam,", "upstream"}, {2}, ""},
        // A comma that stands in no number and in no text parts fields.
        {"1\t318,5\t2,3,4", {"1", "318", "5", "2", "3", "4"}, {}, ""},
        {"120.00   318.380   Dam, upstream", {"120.00", "318.380", "Dam,", "upstream"}, {}, ""},
        {"2021-01-01 08:00,318.5", {"2021-01-01 08:00", "318.5"}, {}, ""},
        {"2021-01-01,08:00,\"111,986\",\"a;b\"", {"2021-01-01", "08:00", "111,986", "a;b"}, {3}, ""},
        {"2021-01-01;08:00;\"318;5\"", {"2021-01-01;08:00;\"318;5\""}, {}, "2021-01-01"},
        {"\"2 5    ! temperature\",,,", {"2", "5"}, {}, ""},
        {"\"a  \" ,\"b\"", {"a  ", "b"}, {}, ""},
        {"2,\" 10 ! temperature\",\" dissolved oxygen\",,", {"2", " 10"}, {}, ""},
        // In a line with quotes every comma decides, not only the last: the first parts fields here.
        {"\"12\",5 318,5", {"12", "5 318", "5"}, {}, ""},
        {"2019-01-01 00:15,318.00", {"2019-01-01 00:15", "318.00"}, {}, ""},
    };
    for (const auto& c : cases) {
        const SeriesFiles::MeasuredLine split = SeriesFiles::SplitMeasuredLine(c.line);
        EXPECT_EQ(split.fields, c.fields) << c.line;
        EXPECT_EQ(split.commaNumbers, c.commaNumbers) << c.line;
        EXPECT_EQ(split.semicolonFirst, c.semicolonFirst) << c.line;
    }
    // A time alone is digits and a colon; a date or a text that begins with the colon is none.
    for (const auto& [text, alone] :
         {std::pair{"08:00", true}, std::pair{" 6:00 PM", true}, std::pair{":30", false},
          std::pair{"2021-01-01", false}, std::pair{"12", false}, std::pair{"", false}})
        EXPECT_EQ(SeriesFiles::IsTimeAlone(text), alone) << text;
}

// The default CSV of a decimal-comma locale parts its cells with semicolons: every reader refuses it
// naming the semicolons and the separators it reads, rather than loading no point without a word.
TEST(MeasuredFiles, SemicolonsAreRefusedByName) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const std::string why =
        "), as a spreadsheet saves CSV where the decimal separator is a comma. The fields of this file are "
        "separated by commas, tabs or blanks and its numbers written with a point: save the file again with "
        "the comma (or a tab) as the field separator and a point as the decimal separator (set the "
        "spreadsheet's decimal separator to a point, or its language to English).";
    const struct {
        const char* name;
        const char* text;
        std::string reason;
    } headwater[] = {
        {"gauge.txt", "2021-01-01;08:00;318,5\n2021-01-02;08:00;318,4\n",
         "line 1: the fields are separated by semicolons (\"2021-01-01;08:00;318,5\"" + why},
        {"gauge.txt", "Gauge;7\nDay;Level\nm;m\n120;318,5\n",
         "line 4: the fields are separated by semicolons (\"120;318,5\"" + why},
        {"gauge.elo", "h\nh\nh\n120;318\n", "line 4: the fields are separated by semicolons (\"120;318\")"},
    };
    for (const auto& c : headwater) ExpectHeadwaterRefused(c.name, c.text, c.reason);
    const struct {
        std::string text, reason;
    } profiles[] = {
        {std::string(kHead) + "1;500;2005-06-01;10:30;1;18,5;1,25\n",
         "line 5: the fields are separated by semicolons (\"1;500;2005-06-01;10:30;1;18,5;1,...\"" + why},
        {"t\n2;5\nh\nh\n1;500;100;1;18;8\n",
         "line 2 names no parameter: the fields are separated by semicolons (\"2;5\"" + why},
    };
    for (const auto& c : profiles) {
        CompareData data;
        const Outcome read = MeasuredData::LoadCompareText("p.dat", c.text, *file, Metres(), data);
        EXPECT_EQ(read.kind(), Outcome::Kind::Refused);
        EXPECT_NE(read.Message().find("\nError: " + c.reason + "\nAborting Load!"), std::string::npos)
            << read.Message();
    }
    // A semicolon where the first field is no number or date is some text: a header, a comment.
    HeadwaterData points;
    const Outcome header =
        MeasuredData::LoadHeadwaterText("gauge.txt", "Day;Level\nm;m\nx\n120 318.5\n", 2021, 1, points);
    ASSERT_TRUE(header) << header.Message();
    EXPECT_EQ(points.elevation, std::vector<float>{318.5f});
}

// Every other line empty (line ends doubled, CR CR LF): a reader that a blank line stops or shifts says
// that the line ends may be doubled; one that passes over blank lines reads the file as it is.
TEST(MeasuredFiles, DoubledLineEndsAreNamed) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ASSERT_TRUE(file);
    const auto doubled = [](const std::string& text) {
        std::string out;
        for (char c : text) out += c == '\n' ? std::string("\r\r\n") : std::string(1, c);
        return out;
    };
    const std::string hint = " The file may have doubled line ends: every other line of it is empty.";
    CompareData profiles;
    const Outcome compare = MeasuredData::LoadCompareText(
        "p.dat", doubled(std::string(kHead) + "1 500 100 1 18 1\n1 500 100 2 17 1\n"), *file, Metres(),
        profiles);
    EXPECT_EQ(compare.kind(), Outcome::Kind::Refused);
    EXPECT_NE(compare.Message().find("line 2 names no parameter: it must hold the parameter number of each "
                                     "value column (0 and 1 the velocities, 2 the temperature, 2 + j "
                                     "constituent j)." +
                                     hint + "\nAborting Load!"),
              std::string::npos)
        << compare.Message();
    // An empty line 2 of a file whose other lines are not empty gives no such hint.
    const Outcome single =
        MeasuredData::LoadCompareText("p.dat", "t\n\nh\nh\n1 500 100 1 18 1\n", *file, Metres(), profiles);
    EXPECT_EQ(single.Message().find("doubled"), std::string::npos) << single.Message();

    HeadwaterData points;
    const Outcome column = MeasuredData::LoadHeadwaterText(
        "gauge.elo", doubled("Gauge\nsynthetic\n JDAY ELWS\n10 318.5\n11 318.4\n"), 2021, 1, points);
    ASSERT_TRUE(column) << column.Message();
    EXPECT_EQ(column.Message(),
              "gauge.elo, line 4 begins with 8 blanks, which ends the data: 3 data lines from line 4 on are "
              "not read." +
                  hint);
    const Outcome dated = MeasuredData::LoadHeadwaterText(
        "gauge.txt", doubled("2021-01-01 08:00 318.5\n2021-01-02 08:00 318.4\n"), 2021, 1, points);
    ASSERT_TRUE(dated) << dated.Message();
    EXPECT_EQ(dated.Message(), "");
    EXPECT_EQ(points.elevation, (std::vector<float>{318.5f, 318.4f}));
}

// A file saved as UTF-16 (a spreadsheet's "Unicode text") is refused, naming the encoding, rather than
// read as bytes of which every other one is a zero.
TEST(MeasuredFiles, Utf16IsRefusedNamingTheEncoding) {
    const auto file = Load(LinkageWriter::MakeContent(Plan()));
    ScratchFolder folder;
    const std::string text = "Gauge\r\nsynthetic\r\n JDAY\tELWS\r\n10\t328.1\r\n";
    for (const bool little : {true, false}) {
        // Little-endian with its byte-order mark, big-endian without one.
        std::string utf16 = little ? "\xFF\xFE" : "";
        for (char c : text) utf16 += little ? std::string{c, '\0'} : std::string{'\0', c};
        const std::string path = folder.File(little ? "le.elo" : "be.elo");
        std::ofstream(path, std::ios::binary) << utf16;
        const std::string encoding = path + " is UTF-16 (" + (little ? "little" : "big") + "-endian) text";
        HeadwaterData points;
        const Outcome headwater = MeasuredData::LoadHeadwaterFile(path, 2005, 1, points);
        EXPECT_EQ(headwater.kind(), Outcome::Kind::Refused);
        EXPECT_EQ(headwater.Message().rfind("Error Reading Headwater file!  Aborting\n" + encoding, 0), 0u)
            << headwater.Message();
        EXPECT_TRUE(points.date.empty());
        CompareData profiles;
        const Outcome compare = MeasuredData::LoadCompareFile(path, *file, Metres(), profiles);
        EXPECT_EQ(compare.kind(), Outcome::Kind::Refused);
        EXPECT_NE(compare.Message().find("\nError: " + encoding), std::string::npos) << compare.Message();
        const Outcome series = SeriesFiles::ReadDatedSeries(path, 1, 2005).outcome;
        EXPECT_EQ(series.kind(), Outcome::Kind::Refused);
        EXPECT_EQ(series.Message().rfind(encoding, 0), 0u) << series.Message();
    }
}

// Segment 3 of branch 1: layer centres at top - 1.75, - 3.0625, - 4.5, - 6.0625 for layers 2 .. 5 (the
// top at 99.625), cells in layers 2 .. 5, temperature 10 k in layer k.
struct ComparisonFixture {
    LinkageContent content;
    std::shared_ptr<const LinkageFile> file;
    LinkageReader reader;
    CompareData data;

    explicit ComparisonFixture(float layerTwo = 20.0f, float version = 3.8f) {
        content = LinkageWriter::MakeContent(Plan());
        content.version = version;
        content.value = [layerTwo](int, int, int k, int64_t) {
            return k == 2 ? layerTwo : 10.0f * static_cast<float>(k);
        };
        file = Load(content);
        if (file) (void)reader.Open(file);
        data.columnRow = {2};
        data.missing = -9999.0f;
    }
    MeasuredProfile Profile(std::vector<float> depths, std::vector<float> values) const {
        MeasuredProfile p;
        p.branch = 1;
        p.segment = 3;
        p.depth = std::move(depths);
        p.value = std::move(values);
        return p;
    }
};

// Surface 98.125. 2 m down lies between the centres of layers 3 (96.5625) and 4 (95.125): 30 + 0.4375 /
// 1.4375 x 10; 1 m down between layers 2 (97.875) and 3: 20 + 0.75 / 1.3125 x 10. 2.5 m has no value, 0.1 m
// lies above every centre searched (layer 1, which has no cell) and 8 m below the bottom (92.75).
TEST(ProfileComparison, InterpolatesBetweenLayerCentres) {
    ComparisonFixture f;
    ASSERT_TRUE(f.reader.IsOpen());
    const float surface = 98.125f;
    // -999 is the measured data's missing mark, whatever the load's own missing value.
    const MeasuredProfile profile =
        f.Profile({2.0f, 2.5f, 0.1f, 8.0f, 1.0f, 1.5f}, {35.0f, -9999.0f, 20.0f, 99.0f, 24.0f, -999.0f});
    ProfileComparison comparison;
    EXPECT_FALSE(comparison.Statistics());
    ASSERT_TRUE(comparison.Compare(f.reader, 1, 2, 3, surface, profile, f.data, 0));
    EXPECT_EQ(comparison.Count(), 2);
    // One error above the model, one below it.
    const double e1 = 35.0 - (30.0 + 0.4375 / 1.4375 * 10.0), e2 = 24.0 - (20.0 + 0.75 / 1.3125 * 10.0);
    ASSERT_LT(e2, 0);
    const auto statistics = comparison.Statistics();
    ASSERT_TRUE(statistics);
    EXPECT_NEAR((*statistics)[0], (e1 + e2) / 2, 1e-5);
    EXPECT_NEAR((*statistics)[1], (e1 - e2) / 59.0 * 100.0, 1e-4);
    EXPECT_NEAR((*statistics)[2], std::sqrt((e1 * e1 + e2 * e2) / 2), 1e-5);
    EXPECT_NEAR((*statistics)[3], (e1 - e2) / 2, 1e-5);
    const CompareRanges& ranges = comparison.LastRanges();
    EXPECT_TRUE(ranges.any);
    EXPECT_EQ(ranges.minValue, 24.0f);
    EXPECT_EQ(ranges.maxValue, 35.0f);
    EXPECT_EQ(ranges.minElevation, 96.125f);
    EXPECT_EQ(ranges.maxElevation, 97.125f);

    // A second profile without a reset adds to the sums; a reset starts them afresh.
    ASSERT_TRUE(comparison.Compare(f.reader, 0, 2, 3, surface, f.Profile({2.0f}, {35.0f}), f.data, 0));
    EXPECT_EQ(comparison.Count(), 3);
    comparison.Reset();
    ASSERT_TRUE(comparison.Compare(f.reader, 0, 2, 3, surface, f.Profile({2.0f}, {0.0f}), f.data, 0));
    EXPECT_EQ(comparison.Count(), 1);
    EXPECT_EQ((*comparison.Statistics())[1], 9999.0f);  // observed sum 0
}

// The file's inactive-cell value in the layer above the measurement extends the profile to the surface
// with the value of the layer below (the model gives 30). A 0 counts as such only in a file whose
// inactive value is 0 (version 3.7); elsewhere it is a value: 0.5 m down lies between layer 2 (97.875,
// 0) and layer 3 (96.5625, 30), 0.25 / 1.3125 of the way.
TEST(ProfileComparison, ExtendsToTheSurface) {
    const struct {
        float layerTwo, version;
        double meanError;
    } cases[] = {{-9999.0f, 3.8f, 1.0}, {0.0f, 3.7f, 1.0}, {0.0f, 3.8f, 31.0 - 0.25 / 1.3125 * 30.0}};
    for (const auto& c : cases) {
        ComparisonFixture f(c.layerTwo, c.version);
        ASSERT_EQ(f.file->InvalidValue(), c.version == 3.7f ? 0.0f : -9999.0f);
        ProfileComparison comparison;
        ASSERT_TRUE(comparison.Compare(f.reader, 0, 2, 3, 98.125f, f.Profile({0.5f}, {31.0f}), f.data, 0));
        ASSERT_EQ(comparison.Count(), 1) << c.layerTwo;
        EXPECT_NEAR((*comparison.Statistics())[0], c.meanError, 1e-5) << c.layerTwo << " " << c.version;
    }
}

// A profile that compares no depth leaves the statistics unset; two layers whose centres stand at one
// elevation give the upper one's value rather than a division by zero; a detail line whose number does
// not fit its field widens it rather than cutting the number.
TEST(ProfileComparison, NoDepthNoZeroDivisionWholeNumbers) {
    ComparisonFixture f;
    ProfileComparison comparison;
    ASSERT_TRUE(comparison.Compare(f.reader, 0, 2, 3, 98.125f, f.Profile({8.0f}, {35.0f}), f.data, 0));
    EXPECT_EQ(comparison.Count(), 0);
    EXPECT_FALSE(comparison.Statistics());

    LinkageContent flat = f.content;
    for (int k = 1; k <= flat.kmx; ++k) flat.cellElevation[flat.Plane(k, 3)] = 95.0f;
    const auto file = LinkageWriter::Load(flat);
    ASSERT_TRUE(file);
    std::vector<float> model(static_cast<size_t>(file->KMX()));
    for (int k = 1; k <= file->KMX(); ++k) model[static_cast<size_t>(k - 1)] = 10.0f * static_cast<float>(k);
    ScratchFolder folder;
    const std::string output = folder.Path();
    ASSERT_TRUE(
        comparison.CompareColumn(*file, model, 3, 98.0f, f.Profile({3.5f}, {123456.0f}), f.data, 0, &output));
    ASSERT_EQ(comparison.Count(), 1);
    EXPECT_TRUE(std::isfinite((*comparison.Statistics())[3]));
    std::string text;
    ASSERT_TRUE(SeriesFiles::ReadTextFile(folder.File("ComputeDetail.dat"), text));
    EXPECT_NE(text.find(" 123456.000"), std::string::npos) << text;
}

TEST(ProfileComparison, RefusesWhatTheFileDoesNotHold) {
    ComparisonFixture f;
    ProfileComparison comparison;
    const MeasuredProfile profile = f.Profile({2.0f}, {35.0f});
    EXPECT_FALSE(comparison.Compare(f.reader, 2, 2, 3, 98.125f, profile, f.data, 0));  // no record 2
    EXPECT_FALSE(comparison.Compare(f.reader, 0, 4, 3, 98.125f, profile, f.data, 0));  // no position 4
    EXPECT_FALSE(comparison.Compare(f.reader, 0, 2, 3, 98.125f, profile, f.data, 1));  // no column 2
    EXPECT_EQ(comparison.Count(), 0);
}

// The heading shows the minute reached, and the record's day cut to two decimals in 7 columns, as the
// measured day beside it (125.1, held as 125.0999985, is not cut to 125.09).
TEST(ProfileComparison, DetailHeadingShowsTheMinuteAndTheRecordsDay) {
    const double time = (10 * 3600 + 29 * 60 + 45) / 86400.0;  // 10:29:45 is not yet 10:30
    EXPECT_EQ(MeasuredData::DetailHeading(General_Utilities::DateSerial(2005, 6, 1) + time,
                                          General_Utilities::DateSerial(2005, 1, 1), 151.4399f),
              "2005-06-01 1029  151.44  151.43\n");
    for (const auto& [day, text] : std::vector<std::pair<float, std::string>>{{125.0f, " 125.00"},
                                                                              {125.1f, " 125.10"},
                                                                              {125.0f + 8.0f / 24, " 125.33"},
                                                                              {125.999f, " 125.99"},
                                                                              {1000.5f, "1000.50"},
                                                                              {3.0f, "   3.00"},
                                                                              {-0.001f, "   0.00"},
                                                                              {-2.1f, "  -2.10"},
                                                                              {12345.67f, " 12345.67"}})
        EXPECT_EQ(MeasuredData::DayField(day), text) << day;
}

TEST(ProfileComparison, AppendsTheDetailTableToTheOutputFolder) {
    ComparisonFixture f;
    ScratchFolder folder;
    ProfileComparison comparison;
    const std::string output = folder.Path();
    ASSERT_TRUE(MeasuredData::AppendComputeDetail(
        output, MeasuredData::DetailHeading(General_Utilities::DateSerial(2005, 6, 1) + 0.4375,
                                            General_Utilities::DateSerial(2005, 1, 1), 151.4399f)));
    {
        CommaLocale comma;
        ASSERT_TRUE(comparison.Compare(f.reader, 1, 2, 3, 98.125f, f.Profile({2.0f, 8.0f}, {35.0f, 1.0f}),
                                       f.data, 0, &output));
        ASSERT_TRUE(
            comparison.Compare(f.reader, 1, 2, 3, 98.125f, f.Profile({8.0f}, {1.0f}), f.data, 0, &output));
    }
    std::string text;
    ASSERT_TRUE(SeriesFiles::ReadTextFile(folder.File("ComputeDetail.dat"), text));
    const std::string closing = std::string(65, ' ') + "1.957\n";
    EXPECT_EQ(text,
              "2005-06-01 1030  151.44  151.43\n"
              "  iLay    Ymod      Y2      Y1     T2     T1    Tmod    Tobs   Abs Err\n"
              "     3  96.125  95.125  96.563 40.000 30.000  33.043  35.000     1.957\n" +
                  closing + closing);
    EXPECT_EQ(MeasuredData::ComputeDetailPath(""), "ComputeDetail.dat");

    const std::string nowhere = folder.File("missing/folder");
    EXPECT_FALSE(
        comparison.Compare(f.reader, 1, 2, 3, 98.125f, f.Profile({2.0f}, {35.0f}), f.data, 0, &nowhere));
}

}  // namespace
