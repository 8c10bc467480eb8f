// The contouring options: defaults, the project file's keys and their limits, and the levels.
#include "ContourSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "IniTestStore.h"

using namespace Contour_Module;
using namespace General_Utilities;

namespace {

// The options after reading one line of section "Contour_Plot" over the defaults, and what was reported.
ContourSettings LoadLine(const std::string& line, std::vector<std::string>& messages) {
    // Starts from the defaults with font Arial and colour 0, so a refused value falls back to a
    // default, such as 21 for nXGrid.
    ContourSettings s;
    SetContourDefaults(s, "Arial", 0);
    messages = LoadContourPlot(StoreOf("[Contour_Plot]\n" + line + "\n"), s, "Arial", nullptr);
    return s;
}

// Fields are set to non-default values first to show which ones SetContourDefaults resets.
// Sectors, power, grid, spacing, precision and ResetLevels go back to their defaults. Smoothing,
// colour reversal, minor labels, levels and LineJoin keep what was set.
TEST(ContourSettings, Defaults) {
    ContourSettings c;
    c.ResetLevels = false;
    c.UseSmoothing = true;
    c.ReverseColors = true;
    c.LabelMinor = true;
    c.Levels = {1, 2};
    c.nSectors = 9;
    c.LabelSpacing = 7;
    c.MajorLine.LineJoin = 3;   // not one of the defaults' sub-fields
    c.LabelText.Precision = 4;  // carried into the post label
    c.LabelText.TextBold = true;
    // The colour argument goes to the minor and bottom lines. The major and pool lines get Rgb(0,
    // 0, 128) whatever colour is passed.
    SetContourDefaults(c, "Courier", Rgb(1, 2, 3));

    EXPECT_TRUE(c.ResetLevels);
    EXPECT_EQ(c.nSectors, 4);
    EXPECT_EQ(c.InvPower, 2);
    EXPECT_EQ(c.nXGrid, 21);
    EXPECT_EQ(c.nYGrid, 11);
    EXPECT_EQ(c.LabelSpacing, 2);
    EXPECT_EQ(c.LegendPrecision, 2);
    EXPECT_TRUE(c.UseSmoothing);
    EXPECT_TRUE(c.ReverseColors);
    EXPECT_TRUE(c.LabelMinor);
    EXPECT_EQ(c.Levels, (std::vector<float>{1, 2}));
    EXPECT_EQ(c.MajorLine.LineJoin, 3);
    // Width and colour of each line: the labelled and the other contour lines, the water surface and
    // the bottom.
    struct Line {
        const char* name;
        const LineStyle& line;
        float thickness;
        General_Utilities::Colour colour;
    };
    const Line lines[] = {
        {"Major_", c.MajorLine, 0.02f, Rgb(0, 0, 128)},
        {"Minor_", c.MinorLine, 0.01f, Rgb(1, 2, 3)},
        {"WS_", c.PoolLine, 0.01f, Rgb(0, 0, 128)},
        {"BTM_", c.BottomLine, 0.02f, Rgb(1, 2, 3)},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.line.LineThickness, l.thickness);
        EXPECT_EQ(l.line.LineColor, l.colour);
        EXPECT_EQ(l.line.LinePattern, 0);
    }

    // The post label is the line label in every sub-field but size, bold, italic and colour.
    EXPECT_EQ(c.LabelText.TextFont, "Courier");
    EXPECT_FALSE(c.LabelText.TextBold);
    const TextStyle& post = c.PointPost.Label;
    EXPECT_EQ(post.TextFont, "Courier");
    EXPECT_EQ(post.TextSize, 6);
    EXPECT_FALSE(post.TextBold);
    EXPECT_TRUE(post.TextItalic);
    EXPECT_EQ(post.TextColor, Rgb(128, 128, 128));
    EXPECT_EQ(post.TextBackColor, c.LabelText.TextBackColor);
    EXPECT_EQ(post.bBox, c.LabelText.bBox);
    EXPECT_EQ(post.Precision, 4);
    EXPECT_EQ(c.PointPost.Series.MainSymbol.SymSize, 0.075f);
}

// Saves changed options, including the measured points' post style, then loads them into fresh
// defaults. Every change must come back, and the load must report no messages.
TEST(ContourSettings, ProjectKeysRoundTrip) {
    ContourSettings saved;
    SetContourDefaults(saved, "Arial", 0);
    saved.LegendPrecisionOpt = 1;
    saved.LegendPrecision = 4;
    saved.LabelSpacing = 1.5f;
    saved.FillContours = false;
    saved.nSectors = 8;
    saved.InvPower = 3.5f;
    saved.nXGrid = 40;
    saved.nYGrid = 12;
    saved.MajorLine.LineColor = 255;
    saved.PointPost.ShowSymbols = false;
    saved.PoolLine.LineThickness = 0.03f;
    PostStyle measured;
    measured.ShowLabels = false;

    IniStore store;
    SaveLongProfLines(store, saved);
    SaveContourPlot(store, saved, &measured);

    // The keys in the project file's order, the measured points' between the model points' and the grid.
    std::vector<std::string> groups;
    // Each key is cut after its first underscore to name its group, for example "Major_LineColor"
    // becomes "Major_". nPts_Sector stays whole because its underscore is not a group prefix.
    // Repeats next to each other collapse, so the list records the order of the blocks.
    for (const std::string& key : KeysOf(store, "Contour_Plot")) {
        const size_t cut = key.find('_');
        std::string group = cut == std::string::npos || key == "nPts_Sector" ? key : key.substr(0, cut + 1);
        if (groups.empty() || groups.back() != group) groups.push_back(group);
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"LegendPrecisionOpt", "LegendPrecision", "LabelSpacing",
                                                "FillContours", "ShowLabels", "Major_", "Minor_",
                                                "ContLabel_", "Post_", "DataPost_", "nSectors", "InvPower",
                                                "nPts_Sector", "nXGrid", "nYGrid"}));
    // The water-surface line is saved in section Long_Prof, not Contour_Plot, with WS_LineColor as
    // its first key.
    EXPECT_EQ(KeysOf(store, "Long_Prof").front(), "WS_LineColor");

    ContourSettings loaded;
    SetContourDefaults(loaded, "Arial", 0);
    PostStyle measuredBack;
    LoadLongProfLines(store, loaded);
    EXPECT_TRUE(LoadContourPlot(store, loaded, "Arial", &measuredBack).empty());
    EXPECT_EQ(loaded.LegendPrecisionOpt, 1);
    EXPECT_EQ(loaded.LegendPrecision, 4);
    EXPECT_EQ(loaded.LabelSpacing, 1.5f);
    EXPECT_FALSE(loaded.FillContours);
    EXPECT_EQ(loaded.nSectors, 8);
    EXPECT_EQ(loaded.InvPower, 3.5f);
    EXPECT_EQ(loaded.nXGrid, 40);
    EXPECT_EQ(loaded.nYGrid, 12);
    EXPECT_EQ(loaded.MajorLine.LineColor, 255);
    EXPECT_FALSE(loaded.PointPost.ShowSymbols);
    EXPECT_EQ(loaded.PoolLine.LineThickness, 0.03f);
    EXPECT_FALSE(measuredBack.ShowLabels);
}

// A value outside its limits keeps the default and reports exactly one message. An empty value
// keeps the default silently. Some accepted edges differ from the dialog: one sector loads, and an
// inverse power of 16 loads while 16.5 does not. LegendPrecisionOpt=-1 ends as 1 without a
// message, while 2 ends as 0 with one.
TEST(ContourSettings, ProjectValuesOutOfRange) {
    struct Case {
        const char* line;
        // The field is read as a double so that int and float fields fit in one table and compare
        // against one expected value.
        std::function<double(const ContourSettings&)> field;
        double expected;
        bool reported;
    };
    const auto nXGrid = [](const ContourSettings& s) { return s.nXGrid; };
    const auto nYGrid = [](const ContourSettings& s) { return s.nYGrid; };
    const auto nSectors = [](const ContourSettings& s) { return s.nSectors; };
    const auto option = [](const ContourSettings& s) { return s.LegendPrecisionOpt; };
    const auto decimals = [](const ContourSettings& s) { return s.LegendPrecision; };
    const auto power = [](const ContourSettings& s) { return s.InvPower; };
    const auto spacing = [](const ContourSettings& s) { return s.LabelSpacing; };
    const Case cases[] = {
        {"nXGrid=40000", nXGrid, 21, true},
        {"nXGrid=1", nXGrid, 21, true},
        {"nXGrid=1000", nXGrid, 1000, false},
        {"nYGrid=-3", nYGrid, 11, true},
        {"nYGrid=abc", nYGrid, 11, true},
        {"nYGrid=", nYGrid, 11, false},
        {"nSectors=17", nSectors, 4, true},
        {"nSectors=1", nSectors, 1, false},
        {"LegendPrecisionOpt=-1", option, 1, false},
        {"LegendPrecisionOpt=2", option, 0, true},
        {"LegendPrecision=99", decimals, 2, true},
        {"LegendPrecision=0", decimals, 0, false},
        {"InvPower=0", power, 2, true},
        {"InvPower=16", power, 16, false},
        {"InvPower=16.5", power, 2, true},
        {"LabelSpacing=0", spacing, 2, true},
        {"LabelSpacing=0.5", spacing, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> messages;
        const ContourSettings s = LoadLine(c.line, messages);
        EXPECT_EQ(c.field(s), c.expected);
        EXPECT_EQ(messages.size(), c.reported ? 1u : 0u);
    }
    std::vector<std::string> messages;
    LoadLine("nXGrid=40000", messages);
    EXPECT_EQ(messages, std::vector<std::string>{"line 2, section [Contour_Plot], key nXGrid: "
                                                 "\"40000\" is not from 2 to 1000; 21 is kept."});
    // A value is quoted by a short, visible prefix: never a whole line of megabytes.
    LoadLine("nXGrid=" + std::string(100000, '9'), messages);
    EXPECT_EQ(messages, std::vector<std::string>{
                            "line 2, section [Contour_Plot], key nXGrid: \"999999999999999999999999...\" "
                            "is not from 2 to 1000; 21 is kept."});
    // Singles are told as written, not as the doubles nearest them.
    ContourSettings s;
    SetContourDefaults(s, "Arial", 0);
    // Starting from a non-default 0.1f shows that the kept value is printed as "0.1", not as the
    // longer double nearest the float. 0.001 is below the lower limit of 0.01.
    s.LabelSpacing = 0.1f;
    messages = LoadContourPlot(StoreOf("[Contour_Plot]\nLabelSpacing=0.001\n"), s, "Arial", nullptr);
    EXPECT_EQ(messages,
              std::vector<std::string>{"line 2, section [Contour_Plot], key LabelSpacing: \"0.001\" is not "
                                       "from 0.01 to 100; 0.1 is kept."});
}

// DeriveLevels takes the maximum before the minimum. An upside-down range is turned around. With
// no intervals the major becomes a tenth of the range and the minor half of that: 4 / 10 = 0.4 and
// 0.2, giving 21 levels. A minor larger than the major is exchanged with it. 1000 / 0.001 =
// 1,000,000 levels is refused.
TEST(ContourSettings, DerivedLevels) {
    struct Case {
        const char* name;
        float max, min, majInt, minInt;
        std::vector<float> levels;  // empty: refused
        float major, minor;
    };
    const Case cases[] = {
        {"intervals given", 10, 0, 2, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2, 1},
        {"range upside down", 0, 10, 5, 2.5f, {0, 2.5f, 5, 7.5f, 10}, 5, 2.5f},
        {"no intervals: tenths and halves of them",
         4,
         0,
         0,
         -1,
         {0,    0.2f, 0.4f, 0.6f, 0.8f, 1,    1.2f, 1.4f, 1.6f, 1.8f, 2,
          2.2f, 2.4f, 2.6f, 2.8f, 3,    3.2f, 3.4f, 3.6f, 3.8f, 4},
         0.4f,
         0.2f},
        {"minor larger than major: exchanged", 4, 0, 1, 2, {0, 1, 2, 3, 4}, 2, 1},
        {"no range and no intervals", 5, 5, 0, 0, {}, 0, 0},
        {"a million levels", 1000, 0, 1, 0.001f, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContourSettings s;
        // Preset values that no case expects, so a refused derivation can be shown to leave them
        // untouched.
        s.Levels = {7};
        s.MajorInterval = 3;
        s.MinorInterval = 3;
        const Outcome o = DeriveLevels(s, c.max, c.min, c.majInt, c.minInt);
        if (c.levels.empty()) {
            EXPECT_TRUE(o.IsFailure());
            EXPECT_EQ(s.Levels, std::vector<float>{7});  // left alone
            continue;
        }
        ASSERT_TRUE(o.IsOk());
        ASSERT_EQ(s.Levels.size(), c.levels.size());
        for (size_t i = 0; i < c.levels.size(); ++i) EXPECT_NEAR(s.Levels[i], c.levels[i], 1e-5);
        EXPECT_EQ(s.MajorInterval, c.major);
        EXPECT_EQ(s.MinorInterval, c.minor);
    }
}

TEST(ContourSettings, MajorLevels) {
    ContourSettings s;
    s.Levels = {0, 1, 2, 3, 4};
    s.MajorInterval = 2;
    EXPECT_TRUE(IsMajorLevel(s, 0));
    EXPECT_TRUE(IsMajorLevel(s, 4));
    EXPECT_FALSE(IsMajorLevel(s, 3));
    // There is no tolerance below a multiple: the float just below 4 counts as minor. A major
    // interval of 0 makes no level major.
    EXPECT_FALSE(IsMajorLevel(s, std::nextafter(4.0f, 0.0f)));  // a hair below a multiple is minor
    s.MajorInterval = 0;
    EXPECT_FALSE(IsMajorLevel(s, 4));
}

}  // namespace
