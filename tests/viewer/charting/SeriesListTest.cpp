/*
 * Tests the series list: SeriesText writes the shown series as tab-separated text with CRLF line
 * ends, and ExportSeriesText writes the same text to a file. Other tests cover sizing and
 * resetting the list and saving its line settings to an IniStore and reading them back. Entries
 * are filled from index 1, and index 0 of each X and Y array is a placeholder that the point count
 * leaves out.
 */
#include "SeriesList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CommaLocale.h"

namespace fs = std::filesystem;
using namespace Plot_Series_Module;

namespace {

// nPoints is one less than the array size, so {0, 2} is one point at x = 2 and a single-element
// array is no points.
DataSeries Series(const std::string& legend, std::vector<double> x, std::vector<double> y) {
    DataSeries s;
    s.Legend = legend;
    s.Show = true;
    s.nPoints = static_cast<int32_t>(x.size()) - 1;
    s.XValues = std::move(x);
    s.YValues = std::move(y);
    return s;
}

// Each shown series gets a header with its count of points in range, padded with spaces, then a
// tab and the legend, followed by x and y lines for each x in range. Outflow's x values run 1..4,
// so the range 1.5..3 keeps 2 and 3 and gives count 2. Hidden is skipped because Show is false,
// and Empty, with no points, gets no header. Far's x = 100 is out of range, so it gets the header
// " 0 " alone.
TEST(SeriesText, RangeAndHeaders) {
    SeriesList list(11);
    list[1] = Series("Outflow", {0, 0, 1, 2, 3, 4}, {0, 10, 11, 12.5, -13, 14});
    // Set again to 5, the same count that Series gives for six values.
    list[1].nPoints = 5;
    list[2] = Series("Hidden", {0, 2}, {0, 1});
    list[2].Show = false;
    list[3] = Series("Empty", {0}, {0});  // no points: nothing at all
    list[4] = Series("Far", {0, 100}, {0, 1});
    // count is 10, so entries 1 to 10 are looked at.
    EXPECT_EQ(SeriesText(list, 10, 1.5, 3, false), " 2 \tOutflow\r\n2\t12.5\r\n3\t-13\r\n 0 \tFar\r\n");
    // Reversed range: headers only.
    EXPECT_EQ(SeriesText(list, 10, 3, 1.5, false), " 0 \tOutflow\r\n 0 \tFar\r\n");
    // Entries beyond count are not looked at.
    EXPECT_EQ(SeriesText(list, 1, -1e9, 1e9, false).find("Far"), std::string::npos);
}

// A leading zero is dropped (.5), large values use E notation (1E+20), and 1/3 comes out with 15
// significant digits. With the date switch on, 36526.5 becomes 01-Jan-2000 12:00, the half day
// being noon.
TEST(SeriesText, TextOfNumbersAndDates) {
    SeriesList list(11);
    list[1] = Series("A", {0, 0.5, 1e20}, {0, 0.25, 1.0 / 3.0});
    EXPECT_EQ(SeriesText(list, 1, -1e30, 1e30, false), " 2 \tA\r\n.5\t0.25\r\n1E+20\t0.333333333333333\r\n");
    list[1] = Series("D", {0, 36526.5}, {0, 7});
    EXPECT_EQ(SeriesText(list, 1, 0, 1e6, true), " 1 \tD\r\n01-Jan-2000 12:00\t7\r\n");
    // Days and values read as singles are written as those singles, not as the doubles nearest them.
    list[1] = Series("S", {0, 152.3f, 0.1f}, {0, 11.1f, -0.7f});
    // The 0.1f value also follows the leading-zero rule and comes out as .1.
    EXPECT_EQ(SeriesText(list, 1, 0, 1e6, false), " 2 \tS\r\n152.3\t11.1\r\n.1\t-0.7\r\n");
}

// nPoints claims 1000 while the arrays hold two points; output stops at the end of the arrays, and
// the header counts the 2 lines written.
TEST(SeriesText, CountClaimingMorePointsThanHeld) {
    SeriesList list(11);
    list[1] = Series("Short", {0, 1, 2}, {0, 5, 6});
    list[1].nPoints = 1000;
    EXPECT_EQ(SeriesText(list, 5, 0, 10, false), " 2 \tShort\r\n1\t5\r\n2\t6\r\n");
}

// With a comma-decimal locale active, and the test skipped when none is available, the text must
// still use points.
TEST(SeriesText, PointWhateverTheLocale) {
    SeriesList list(11);
    list[1] = Series("A", {0, 1.5}, {0, 2.25});
    CommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no comma locale available";
    EXPECT_EQ(SeriesText(list, 1, 0, 10, false), " 1 \tA\r\n1.5\t2.25\r\n");
}

TEST(ExportSeriesText, WritesFile) {
    // The process id in the name keeps runs of the test binary in parallel apart.
    const fs::path file = fs::temp_directory_path() / ("qx_series_" + std::to_string(::getpid()) + ".dat");
    SeriesList list(11);
    list[1] = Series("A", {0, 1}, {0, 2});
    ASSERT_TRUE(ExportSeriesText(file, list, 10, 0, 5, false));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, " 1 \tA\r\n1\t2\r\n");
    // The date switch is each call's own: dates, then numbers, then dates again.
    list[1] = Series("D", {0, 36526.5}, {0, 7});
    const std::string dated = " 1 \tD\r\n01-Jan-2000 12:00\t7\r\n", plain = " 1 \tD\r\n36526.5\t7\r\n";
    // Alternating the switch shows that no date setting carries over between calls. Each call
    // replaces the whole file rather than adding to it, since the full text is compared.
    for (const bool dates : {true, false, true, false}) {
        ASSERT_TRUE(ExportSeriesText(file, list, 10, 0, 1e6, dates));
        std::ifstream again(file, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
                  dates ? dated : plain)
            << dates;
    }
    fs::remove(file);
    // A path in a directory that does not exist makes the export return false.
    EXPECT_FALSE(ExportSeriesText("/nonexistent/qx/x.dat", list, 10, 0, 5, false));
}

// The size is max(n, 10) + 1: 5 gives 11, 15 gives 16 and 3 gives 11. Growing keeps entries marked
// InUse and clears the others, so list[5] drops to 0 points. With the third argument true, even
// InUse entries are cleared. New entries get Palette16 colours by index.
TEST(SizeSeriesArray, NeverBelowTenAndKeepsEntriesInUse) {
    SeriesList list;
    SizeSeriesArray(list, 5, false);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[3].MainStyle.MainLine.LineColor, General_Utilities::Palette16[3]);
    EXPECT_FLOAT_EQ(list[3].MainStyle.MainLine.LineThickness, 0.001f);
    list[2].InUse = true;
    list[2].Legend = "kept";
    list[2].nPoints = 4;
    list[5].nPoints = 9;
    SizeSeriesArray(list, 15, false);
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list[2].nPoints, 4);
    EXPECT_EQ(list[5].nPoints, 0);
    EXPECT_EQ(list[15].MainStyle.MainLine.LineColor, General_Utilities::Palette16[1]);  // 15 mod 14
    SizeSeriesArray(list, 3, true);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[2].nPoints, 0);
}

// ResetSeriesList colours entries by a different rule from SizeSeriesArray: here entry 3 gets
// Palette16[2], there Palette16[3]. Entry 2 is red and entries 1 and 4 get fixed legends.
TEST(SeriesDefaults, FreshListAndLineSettings) {
    SeriesList list;
    ResetSeriesList(list);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[1].Legend, "Generated from Cross Section Data");
    EXPECT_EQ(list[4].Legend, "Reference Curve");
    EXPECT_EQ(list[2].MainStyle.MainLine.LineColor, General_Utilities::ColorRed);
    EXPECT_EQ(list[3].MainStyle.MainLine.LineColor, General_Utilities::Palette16[2]);
    EXPECT_FLOAT_EQ(list[4].MainStyle.MainLine.LineThickness, 0.02f);
    EXPECT_FLOAT_EQ(list[5].MainStyle.MainSymbol.SymSize, 0.1f);
    // The ten lines of a chart are told apart: no two share a colour.
    for (size_t a = 1; a < list.size(); ++a)
        for (size_t b = a + 1; b < list.size(); ++b)
            EXPECT_NE(list[a].MainStyle.MainLine.LineColor, list[b].MainStyle.MainLine.LineColor)
                << "entries " << a << " and " << b;

    IniStore store;
    list[3].MainStyle.MainLine.LinePattern = 4;
    list[3].MainStyle.MainSymbol.Symbol = 6;
    // One section per entry 1..10, named Line_Settings plus the entry number. Store sections count
    // from 0, so section 2 is Line_Settings3. The keys are Color, Thickness, Style, Symbol and
    // Symbol_Size, in that order.
    SaveLineSettings(store, list);
    EXPECT_EQ(store.SectionCount(), 10);
    EXPECT_EQ(store.Section(2).Name(), "Line_Settings3");
    EXPECT_EQ(store.Text().rfind("[Line_Settings1]\r\nColor=0\r\nThickness=0.01\r\nStyle=0\r\nSymbol=0\r\n"
                                 "Symbol_Size=0.1\r\n[Line_Settings2]\r\n",
                                 0),
              0u);
    SeriesList back;
    ResetSeriesList(back);
    // Loaded into a freshly reset list, the pattern and symbol changed on entry 3 come back, and
    // entry 2 stays red.
    LoadLineSettings(store, back);
    EXPECT_EQ(back[3].MainStyle.MainLine.LinePattern, 4);
    EXPECT_EQ(back[3].MainStyle.MainSymbol.Symbol, 6);
    EXPECT_EQ(back[2].MainStyle.MainLine.LineColor, General_Utilities::ColorRed);
}

TEST(SeriesDefaults, ChartStartUp) {
    // bBackgroundFrame starts false so that the test sees InitSeriesDefaults turn it on. The two
    // heading templates become bold 14 and plain 12 in the given font.
    SeriesChartState state;
    state.bBackgroundFrame = false;
    InitSeriesDefaults(state, "Verdana");
    EXPECT_EQ(state.Series.size(), 11u);
    EXPECT_TRUE(state.bBackgroundFrame);
    EXPECT_TRUE(state.HeadingStyleTemplate[0].TextBold);
    EXPECT_FLOAT_EQ(state.HeadingStyleTemplate[0].TextSize, 14);
    EXPECT_FALSE(state.HeadingStyleTemplate[1].TextBold);
    EXPECT_FLOAT_EQ(state.HeadingStyleTemplate[1].TextSize, 12);
    EXPECT_EQ(state.HeadingStyleTemplate[1].TextFont, "Verdana");
}

}  // namespace
